/*
 * Matches source rows to target rows by name, ignoring case and outer blanks. The constructor
 * scans both tables once; remap then goes from source id to source name to target id and remembers
 * the answer, while added keeps the target side current.
 */
#include "services/merge/namemap.h"

namespace vv::merge {

QString nameKey(const QString& name)
{
    // Blanks only, as the masters' own name checks trim them.
    qsizetype b = 0, e = name.size();
    while (b < e && name.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && name.at(e - 1) == QLatin1Char(' '))
        --e;
    return name.mid(b, e - b).toUpper();
}

NameMap::NameMap(db::Connection& target, int targetCompany, db::Connection& source, const NameTable& t) : m_table(t)
{
    const QString cols = QStringLiteral("select ") + t.idCol + QStringLiteral(", ") + t.nameCol
                         + QStringLiteral(" from ") + t.table;
    const QString sql = t.companyScope ? cols + QStringLiteral(" where NewId = ?") : cols;
    const db::Params p = t.companyScope ? db::Params{targetCompany} : db::Params{};
    target.scan(sql, p, [&](const db::Connection::RowView& r) {
        added(r.text(1), r.integer(0));
        return true;
    });
    // No company filter here, even when the target scan has one.
    source.scan(cols, {}, [&](const db::Connection::RowView& r) {
        m_source.insert(r.integer(0), r.text(1));
        return true;
    });
}

qint64 NameMap::find(const QString& name) const { return m_target.value(nameKey(name), 0); }

void NameMap::added(const QString& name, qint64 id)
{
    // A remembered 0 may stand for the very name now added, so the answers are worked out afresh.
    if (!m_remapped.isEmpty())
        m_remapped.clear();
    const QString k = nameKey(name);
    // Among equal keys the lowest id wins in any order: 7 then 3 keeps 3.
    auto it = m_target.find(k);
    if (it == m_target.end())
        m_target.insert(k, id);
    else if (id < it.value())
        it.value() = id;
}

QString NameMap::sourceName(qint64 sourceId) const { return m_source.value(sourceId); }

qint64 NameMap::remap(qint64 sourceId) const
{
    if (sourceId == 0)
        return 0;
    const auto it = m_remapped.constFind(sourceId);
    if (it != m_remapped.cend())
        return it.value();
    // An id absent from the source gives an empty name, looked up like any other; a miss is
    // remembered as 0.
    const qint64 id = find(sourceName(sourceId));
    m_remapped.insert(sourceId, id);
    return id;
}

} // namespace vv::merge
