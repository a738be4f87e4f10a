/*
 * Fetches the in document, then gathers the batch ids of the out document's lines, reads their
 * balances and adds the transfer's own issue on top. Both steps write into the same map, so the
 * balances must be assigned before the issue is added.
 */
#include "entries/transfer/trnshow.h"

#include "entries/transfer/trngrid.h"
#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"

namespace vv::entries::transfer {

StoredTransfer readTransferRest(db::Connection& year, db::Connection& mst, const itemdocs::ItemDoc& out,
                                const QDate& yearEnd, int locationId)
{
    StoredTransfer t;
    // The in document takes its lines from the out document's; its header
    // and the ids its save reuses are all the window keeps of it.
    const qint64 inId = itemdocs::numberHolder(year, {out.NewId, out.OldId, kTransferIn}, out.DocPref, out.DocNo);
    if (inId > 0)
        t.in = itemdocs::readHeld(year, inId);
    std::vector<long> ids;
    for (const itemdocs::ItemLine& x : out.lines)
        if (x.batchCtrl && x.PrdEntId > 0)
            ids.push_back(long(x.PrdEntId));
    if (ids.empty())
        return t;
    const services::batches::BatchScope scope{out.NewId, out.OldId, int(out.GdnId), locationId, 0};
    for (const auto& b : services::batches::balancesOfBatches(year, mst, scope, ids, yearEnd))
        t.available[b.batchId] = b.parts.balance();
    year.forEach(QStringLiteral("Select PrdEntId, total(BasQty) from PrdEntDet where SpId = ? and +DocId = ? "
                                "group by PrdEntId"),
                 {out.SPId, kTransferOut}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     // Adding through operator[] starts a batch at 0 if no balance came back for
                     // it. A batch with balance 5 of which this transfer issued 3 ends at 8.
                     t.available[long(r[0].toInt())] += r[1].toDouble();
                     return true;
                 });
    return t;
}

} // namespace vv::entries::transfer
