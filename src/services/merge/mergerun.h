#pragma once
// The context of one merge run: what was chosen, what each step committed
// and what was refused. The log is made from it after the last commit.

#include "services/merge/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vv::merge {

// Who and where the rows are written: the open company, year and location
// and the user.
struct MergeTarget {
    int companyId = 0, yearId = 0, locId = 1, userId = 0;
};

struct MergeRun {
    QString folder;
    int sourceCompany = 0, sourceYear = 0;
    QDate sourceFrom, sourceTo;
    MergeTarget target;
    // The merge's or the import's differences; the merge's when not set.
    const RunVariant* variant = nullptr;
    const RunVariant& v() const { return variant ? *variant : mergeVariant(); }

    // The log's lines after its head, in order: a step's text and its count
    // ("Terms Merged : ", 4), or a line of its own (count -1: "Accounts", "").
    std::vector<std::pair<QString, qint64>> lines;
    // A row not written, a line each: what it is, where it stood and why.
    QStringList refusals;
    // Failing statements, the step's word first ("(Accounts) " …), shown once
    // after the run.
    QStringList errors;

    void line(const QString& text, qint64 count = -1) { lines.emplace_back(text, count); }
    QStringList logBody() const;
};

} // namespace vv::merge
