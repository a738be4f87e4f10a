#include "services/itemdocs/numbering.h"

#include "platform/db/nextid.h"

namespace vv::itemdocs {

namespace {

// The table a series is numbered on: the item document's SP, or a stock
// voucher's SF1 (its prefix column spelt DocPrefix).
struct SeriesTable {
    QString table, pref, id;
};
const SeriesTable& tableOf(const Series& s)
{
    static const SeriesTable sp{QStringLiteral("SP"), QStringLiteral("DocPref"), QStringLiteral("SPId")};
    static const SeriesTable sf1{QStringLiteral("SF1"), QStringLiteral("DocPrefix"), QStringLiteral("SF1Id")};
    return s.stockOnly ? sf1 : sp;
}

} // namespace

QString defaultPrefix(db::Connection& year, const Series& s)
{
    const SeriesTable& t = tableOf(s);
    const db::Recordset rs = year.query(
        QStringLiteral("Select ") + t.pref + QStringLiteral(" from ") + t.table
            + QStringLiteral(" where NewId = ? and OldId = ? and DocId = ? order by DocDate desc, ") + t.id
            + QStringLiteral(" desc limit 1"),
        {s.companyId, s.yearId, s.docId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

qint64 nextNumber(db::Connection& year, const Series& s, const QString& prefix)
{
    // Both sides through the same SQL functions, so the index on the
    // expression serves the look-up and the comparison is the stored one.
    const SeriesTable& t = tableOf(s);
    const db::Recordset rs = year.query(
        QStringLiteral("Select Max(DocNo) from ") + t.table
            + QStringLiteral(" where NewId = ? and OldId = ? and DocId = ? and upper(trim(") + t.pref
            + QStringLiteral(")) = upper(trim(?))"),
        {s.companyId, s.yearId, s.docId, prefix});
    const std::optional<qint64> next = db::numberAfter(rs.empty() ? db::Value() : rs.field(0, 0), kLargestDocNo);
    if (!next)
        throw SeriesFull();
    return *next;
}

qint64 numberHolder(db::Connection& year, const Series& s, const QString& prefix, qint64 number)
{
    const SeriesTable& t = tableOf(s);
    const db::Recordset rs = year.query(
        QStringLiteral("Select ") + t.id + QStringLiteral(" from ") + t.table
            + QStringLiteral(" where NewId = ? and OldId = ? and DocId = ? and upper(trim(") + t.pref
            + QStringLiteral(")) = upper(trim(?)) and DocNo = ? limit 1"),
        {s.companyId, s.yearId, s.docId, prefix, number});
    return rs.empty() ? 0 : rs.field(0, 0).toInt();
}

qint64 freeNumber(db::Connection& year, const Series& s, const QString& prefix, qint64 typed)
{
    return numberHolder(year, s, prefix, typed) == 0 ? typed : nextNumber(year, s, prefix);
}

} // namespace vv::itemdocs
