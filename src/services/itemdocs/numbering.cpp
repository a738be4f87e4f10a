#include "services/itemdocs/numbering.h"

#include "platform/db/nextid.h"

namespace vv::itemdocs {

QString defaultPrefix(db::Connection& year, const Series& s)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select DocPref from SP where NewId = ? and OldId = ? and DocId = ? "
                       "order by DocDate desc, SPId desc limit 1"),
        {s.companyId, s.yearId, s.docId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

qint64 nextNumber(db::Connection& year, const Series& s, const QString& prefix)
{
    // Both sides through the same SQL functions, so the index on the
    // expression serves the look-up and the comparison is the stored one.
    const db::Recordset rs = year.query(
        QStringLiteral("Select Max(DocNo) from SP where NewId = ? and OldId = ? and DocId = ? "
                       "and upper(trim(DocPref)) = upper(trim(?))"),
        {s.companyId, s.yearId, s.docId, prefix});
    const std::optional<qint64> next = db::numberAfter(rs.empty() ? db::Value() : rs.field(0, 0), kLargestDocNo);
    if (!next)
        throw SeriesFull();
    return *next;
}

qint64 numberHolder(db::Connection& year, const Series& s, const QString& prefix, qint64 number)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? "
                       "and upper(trim(DocPref)) = upper(trim(?)) and DocNo = ? limit 1"),
        {s.companyId, s.yearId, s.docId, prefix, number});
    return rs.empty() ? 0 : rs.field(0, 0).toInt();
}

qint64 freeNumber(db::Connection& year, const Series& s, const QString& prefix, qint64 typed)
{
    return numberHolder(year, s, prefix, typed) == 0 ? typed : nextNumber(year, s, prefix);
}

} // namespace vv::itemdocs
