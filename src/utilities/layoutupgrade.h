#pragma once
// The layout upgrade of a company's files: the statements that bring a
// masters, year, settings and system file made from an older template to the
// current layout, kept as data, and the runner that applies them one by one.
// Every statement can run again: tables and indexes are created only when
// missing, a column that is there already makes its statement fail harmlessly,
// and the fills give the same result a second time.

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace vv::db {
class Connection;
}

namespace vv::utilities {

enum class LayoutFile { Masters, Year, Settings, System };

struct LayoutStatement {
    LayoutFile file;
    QString sql;
    bool bindsCompany = false;  // its one parameter is the open company's id
    bool script = false;        // several statements, run together in one transaction
};

// Every statement, masters file first, then the year, settings and system
// files, each in the order the upgrade applies them.
const std::vector<LayoutStatement>& layoutStatements();

// The files the upgrade works on; a missing one is reported, not skipped silently.
struct LayoutTargets {
    db::Connection* masters = nullptr;
    db::Connection* year = nullptr;
    db::Connection* settings = nullptr;
    db::Connection* system = nullptr;
};

struct LayoutFailure {
    LayoutFile file;
    QString sql;
    QString description;
    // The file as a whole could not be worked on (another workstation holds
    // it, it is damaged or cannot be written): said once for the file, whose
    // later statements are not tried.
    bool wholeFile = false;
};

// True when a statement failed only because its work is done already: the
// table, index or column exists, or the column it drops is gone.
bool failedBecauseDone(const QString& sql, const QString& description);

// Runs every statement without a transaction, each taking effect on its own,
// and goes on after a failure (but for a file whose whole-file fault was met). Returns the failures that have another reason
// than work already done.
std::vector<LayoutFailure> UpgradeLayout(const LayoutTargets& files, int companyId);

// "TABLE.COLUMN" (upper case) of every column the upgrade adds to a table of
// an older layout: a file may lack those and still be one the program can
// bring up to date.
QSet<QString> columnsAddedByUpgrade();

// "masters file", "year file"…, for the messages.
QString layoutFileName(LayoutFile file);

// The lines of the report after the run: a whole-file fault as its file and
// its description (which file, what to do), any other failure with its
// statement.
QStringList layoutFailureLines(const std::vector<LayoutFailure>& failures);

} // namespace vv::utilities
