#pragma once
// One merge run: the chosen source year checked, the master steps in one
// transaction on the open company's masters file, and the log written after
// the last commit.

#include "services/maintenance/run.h"
#include "services/merge/mergerun.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"

#include <QDateTime>

namespace vv::merge {

struct MergeChoice {
    bool masters = false;
    TransactionChoice transactions;
};

// What the log's head names: the source caption and the open company and year.
struct LogNames {
    QDateTime at;
    QString sourceCaption, companyName;
    QDate yearFrom, yearTo;
};

struct MergeOutcome {
    QString logFailure;       // the log's path and reason when it could not be written
    QString settingsFailure;  // why the opening stock value could not be written
};

inline const QString kYearGone = QStringLiteral("The year chosen is no longer in the source data.");

// Runs the ticked steps for run.sourceCompany / run.sourceYear. A year that
// the source system file no longer holds throws SourceError(kYearGone), and
// a source masters or year file that is missing, damaged or lacks its
// tables throws SourceError naming it, before anything is written. The masters commit first, then the year; a
// failure of either transaction rolls that file back and is thrown on, and
// no log is written. After the year's commit, when opening stock was ticked,
// the year's opening stock value goes into `settings` (when given) as the
// opening-stock save writes it: when rows were merged, or when the stored
// value is not the year's (a run cut off before it wrote it).
// The hook hears "masters committed" and "year committed" after each commit.
MergeOutcome runMerge(MergeRun& run, MergeSource& src, db::Connection& mst, db::Connection& year,
                      const QString& programFolder, const MergeChoice& choice, const LogNames& names,
                      const OpenYear& open, maintenance::MaintenanceRun& frame, db::Connection* settings = nullptr);

} // namespace vv::merge
