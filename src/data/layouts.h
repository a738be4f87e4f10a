#pragma once
// The table layouts of every kind of database file, kept as SQL, and the
// creation of a missing fixed file or template from them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace vv::data {

// A file that ships in the program folder, and the layout it is made from.
struct ShippedFile {
    QString fileName;  // as the program names it, e.g. "VXSYSDB.MDB"
    QString layout;    // the layout kind, e.g. "system"
};

// Every shipped file: the fixed files, the templates of the working files and
// the six company templates.
const std::vector<ShippedFile>& shippedFiles();

// The SQL of a layout kind ("system", "definitions", "serverinfo", "filelist",
// "work", "stocklog", "masters", "margins", "companysettings", "security",
// "spare", "year"); empty when there is none. "daytotals" is the part of the
// year layout that keeps each account's totals by day (its table, the
// triggers that keep it and its fill); it may run again on a year file.
QString layoutScript(const QString& layout);

// Creates the database file `path` from a layout, tables and shipped rows, in
// one go: the file appears under its name only when it is complete. Throws
// vv::db::Error on failure.
void createFromLayout(const QString& path, const QString& layout);

// Creates each shipped file missing from the folder; returns the names created.
QStringList ensureShippedFiles(const QString& folder);

// The layout kind of a data file of the program folder by its name, in any
// case: a shipped file's own, "work" and "stocklog" for the working files
// "DataWork.mdb" and "StockLog.mdb", and for a company's files "M", "F", "X",
// "S" or "P" and its year files "T", each followed by digits and ".sdb".
// Empty for any other name.
QString layoutOfDataFile(const QString& name);

// The tables that every file of a layout kind holds from its making on, also
// one made before a later layout upgrade: a file without them is no file of
// that kind (an empty file holds none). Empty for an unknown kind.
QStringList keyTables(const QString& layout);

// The columns of each table of a layout kind as the program makes it now,
// by the table's name in upper case; empty for an unknown kind.
const QHash<QString, QStringList>& layoutColumns(const QString& layout);

} // namespace vv::data
