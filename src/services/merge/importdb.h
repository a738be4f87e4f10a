#pragma once
// Products (with their part entries, base unit and groups), customers and
// suppliers added to the open company from "Import.mdb", a database the user
// filled, in a folder the user chose. The file is opened for reading only and
// only by its plain name in that folder; it must be an SQLite database.
//
// One import is one transaction on the masters file and each source row one
// savepoint in it. Everything is saved through the masters' own services, so
// their checks stay: a row a service refuses is left out whole and named, and
// the other rows go in. Any other failure (a statement failing, the file
// locked by another workstation) rolls the whole import back and is thrown.
// Nothing the company holds is changed: a name it has already is not added
// again, so a second import of the same file adds nothing.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace vv::merge {

inline constexpr const char* kImportFileName = "Import.mdb";
inline const QString kImportNotFound = QStringLiteral("Database 'Import.mdb' not found in the Selected path.");

// The import database is missing, is no database, or lacks a table or column
// the import reads; nothing was written. The text is the message shown.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// "Import.mdb" (its name in any case) as a plain file of the folder; empty
// when the folder has none.
QString importFilePath(const QString& folder);

struct ImportTarget {
    int companyId = 0, yearId = 0, locId = 0, userId = 0;
};

struct ImportOutcome {
    qint64 rows = 0;       // rows read from the table
    qint64 added = 0;      // products or accounts added
    QStringList refused;   // "Row 12 of Products in <path>: <the service's message>"
};

// Told of each row done (done, total) while the import's transaction is open.
using ImportProgress = std::function<void(int, int)>;

enum class PartyKind { Customers = 1, Suppliers = 2 };

// Imports the table Products of the folder's "Import.mdb".
ImportOutcome importProducts(const QString& folder, db::Connection& mst, const ImportTarget& target,
                             const ImportProgress& progress = {});
// Imports the table Customers (accounts of group 4) or Suppliers (group 5).
ImportOutcome importParties(const QString& folder, PartyKind kind, db::Connection& mst, const ImportTarget& target,
                            const ImportProgress& progress = {});

// The line told after "Data Imported succesfully.": what was added, then the
// rows left out.
QString importSummary(const ImportOutcome& outcome, const QString& what);

} // namespace vv::merge
