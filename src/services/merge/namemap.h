#pragma once
// Merge by name and remap by name. A master row of the source is copied only
// when the open company has no row of the same name, both names with their
// leading and trailing blanks removed and upper-cased; a key of a copied row
// names the target row that bears the name of the row it named in the source.
// Each table's names are read once per run, the target's within the company
// when the table keeps one, the source's by id whatever their company, and
// the map is told of every row added, so a name test sees the rows added
// before it.

#include "platform/db/connection.h"

#include <QHash>
#include <QString>

namespace vv::merge {

// A master table by its id and name columns; `companyScope` when its rows
// carry the company id in NewId.
struct NameTable {
    QString table, idCol, nameCol;
    bool companyScope = false;
};

// The key a name is compared by: blanks at both ends removed, upper-cased.
QString nameKey(const QString& name);

class NameMap {
public:
    NameMap() = default;
    NameMap(db::Connection& target, int targetCompany, db::Connection& source, const NameTable& t);

    const NameTable& table() const { return m_table; }
    // The target row of that name; 0 when none (several: the lowest id).
    qint64 find(const QString& name) const;
    // Records a row just added to the target.
    void added(const QString& name, qint64 id);
    // The name of a source row; empty when there is none (or the key is 0).
    QString sourceName(qint64 sourceId) const;
    // The target id for a source key; 0 when its name is not in the target.
    qint64 remap(qint64 sourceId) const;

private:
    NameTable m_table;
    QHash<QString, qint64> m_target;
    QHash<qint64, QString> m_source;
    // Source keys already remapped, forgotten whenever a row is added.
    mutable QHash<qint64, qint64> m_remapped;
};

} // namespace vv::merge
