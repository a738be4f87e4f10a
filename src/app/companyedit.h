#pragma once
// Maintenance of the company and year records after creation: editing the
// open company's row, and removing a financial year or a company with its
// years, their rows and their files.

#include "app/company.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vv::app {

// The company type (1 Super Stockist, 2 Stockist, 3 Retail Shop) kept at
// position 10 of the option string; 0 when that position holds none.
int companyTypeOf(const QString& option);
// The option string with only position 10 replaced by the type. A string
// shorter than nine characters is first filled up with "0", so the type
// always lands at position 10.
QString optionWithType(const QString& option, int typeId);

// The stored row of a company (Null columns as empty text, the type from the
// option string; the period is not part of it); nothing when there is no row.
std::optional<CompanyInfo> readCompany(int companyId);

enum class EditResult { Saved, NoType, Failed };
// Writes the edited fields into the company's row in one transaction: the
// texts as typed, position 10 of the option string, the second option string
// untouched. Shows the messages of a refusal or a failure (then nothing is kept).
EditResult saveCompanyEdit(int companyId, const CompanyInfo& info);

// The tree of companies (by name) and their years (by first date).
struct YearNode {
    int id = 0;
    QString text;
};
struct CompanyNode {
    int id = 0;
    QString text;
    std::vector<YearNode> years;
};
std::vector<CompanyNode> companyTree();
QString yearNodeText(const QDate& from, const QDate& to);

// What a deletion removes: a whole company (yearId 0) or one of its years.
struct DeletionTarget {
    int companyId = 0;
    int yearId = 0;
};

// Why the target cannot be removed now, as the message to show; empty when it
// can. The open company and year are refused, and so are files that the
// company connections still hold while work windows use them.
QString deletionRefusal(const DeletionTarget& target, bool workWindowsOpen);

struct DeletionResult {
    bool deleted = false;     // the rows are gone
    QStringList notDeleted;   // files that could not be deleted (with the reason)
};
// Removes the rows in one transaction on the system file and, once that is
// committed, the files: each year's file and, for a company, its own five
// files. A file missing from the folder is passed over; a file that could not
// be deleted, a year file name that is not a plain name of the program folder,
// and a year file that another year still names are kept and listed. An error
// before the commit is shown and leaves everything as it was.
DeletionResult deleteCompanyOrYear(const DeletionTarget& target);

} // namespace vv::app
