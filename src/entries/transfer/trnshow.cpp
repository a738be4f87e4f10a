#include "entries/transfer/trnshow.h"

#include "entries/transfer/trngrid.h"
#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"

namespace vv::entries::transfer {

StoredTransfer readTransferRest(db::Connection& year, db::Connection& mst, const itemdocs::ItemDoc& out,
                                const QDate& yearEnd, int locationId)
{
    StoredTransfer t;
    t.in = itemdocs::readByNumber(year, mst, {out.NewId, out.OldId, kTransferIn}, out.DocPref, out.DocNo);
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
                     t.available[long(r[0].toInt())] += r[1].toDouble();
                     return true;
                 });
    return t;
}

} // namespace vv::entries::transfer
