/*
 * Keeps the four footer captions of one company and document kind in a CapSet row. Reading and
 * storing pick that row with the same filter and order, so where several rows match, the one with
 * the lowest CapSetId is both shown and rewritten.
 */
#include "settings/footercaptions.h"

#include "platform/db/nextid.h"
#include "platform/db/transaction.h"

namespace vv::settings {


FooterCaptions readFooterCaptions(db::Connection& cnSet, int companyId, int docId)
{
    FooterCaptions caps;
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select FldCap2, FldCap3, FldCap4, FldCap5 from CapSet where NewId = ? and DocId = ? "
                       "order by CapSetId"),
        {companyId, docId});
    // The array runs two behind the column numbers: caps[0] is FldCap2, caps[3] is FldCap5.
    if (!rs.empty())
        for (int i = 0; i < 4; ++i)
            caps[static_cast<size_t>(i)] = rs[i].toString();
    return caps;
}

void storeFooterCaptions(db::Connection& cnSet, int companyId, int docId, const FooterCaptions& caps)
{
    db::Transaction tx(cnSet);
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select CapSetId from CapSet where NewId = ? and DocId = ? order by CapSetId"),
        {companyId, docId});
    // The insert below writes the keys alone, so new and existing rows both get their captions
    // from the one update.
    const qint64 id = rs.empty() ? db::nextId(cnSet, QStringLiteral("CapSet"), QStringLiteral("CapSetId")) : rs[0].toInt();
    if (rs.empty())
        cnSet.execute(QStringLiteral("Insert into CapSet (CapSetId, NewId, DocId) values (?, ?, ?)"),
                      {id, companyId, docId});
    cnSet.execute(QStringLiteral("Update CapSet set NewId = ?, DocId = ?, FldCap1 = ?, FldCap2 = ?, FldCap3 = ?, "
                                 "FldCap4 = ?, FldCap5 = ? where CapSetId = ?"),
                  {companyId, docId, QString(), caps[0], caps[1], caps[2], caps[3], id});
    tx.commit();
}

} // namespace vv::settings
