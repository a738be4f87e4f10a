#include "support/challan_fixture.h"

#include "platform/db/transaction.h"

namespace vv::test {

namespace {
qint64 nextId(db::Connection& y, const char* table, const char* col)
{
    return y.query(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2")
                       .arg(QString::fromLatin1(col), QString::fromLatin1(table)))
        .field(0, 0)
        .toInt();
}
} // namespace

long writeChallan(db::Connection& y, const Challan& c)
{
    db::Transaction tx(y);
    const qint64 sp = nextId(y, "SP", "SPId");
    const qint64 sf1 = nextId(y, "SF1", "SF1Id");
    qint64 det = nextId(y, "SPDet", "SpDetId");
    qint64 sf2 = nextId(y, "SF2", "SF2Id");
    qint64 batchRow = nextId(y, "PrdEntDet", "PrdEntDetId");
    y.execute(QStringLiteral("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, DocId, DocDate, "
                             "Act1Id, CNTId, LinkId, UpStk, DCGRN, CostId, UserId) "
                             "VALUES (?, ?, ?, ?, ?, '1', ?, ?, 95, ?, ?, ?, 0, '1', 0, ?, -1)"),
              {sp, c.docPref, c.docNo, c.companyId, c.yearId, c.locationId, c.godownId, c.docDate, c.partyId,
               c.partyId, c.costId});
    y.execute(QStringLiteral("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, LocId, UserId, GdnId, CostId, "
                             "DocId, DocDate, PartyId, LinkId, SttsId) VALUES (?, ?, ?, ?, ?, ?, -1, ?, ?, 95, ?, ?, 0, 1)"),
              {sf1, c.docPref, c.docNo, c.companyId, c.yearId, c.locationId, c.godownId, c.costId, c.docDate,
               c.partyId});
    int srNo = 1;
    for (const ChallanLine& l : c.lines) {
        const qint64 d = det++;
        const qint64 s = sf2++;
        const double basRate = l.basQty != 0 ? l.rate * l.qty / l.basQty : l.rate;
        y.execute(QStringLiteral("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, "
                                 "MRPRate, RgEntNo, RgPgNo, PrdExt5, Qty1, Qty4, PGdnId, LnkTrnId) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, 0)"),
                  {d, sp, srNo, l.productId, l.qty, l.unitId, l.rate, l.basQty, basRate, l.mrp, l.batchNo, l.expiry,
                   l.freeQty, l.rate, c.godownId});
        y.execute(QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, "
                                 "PGdnId, Qty1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {s, sf1, srNo, l.productId, l.qty + l.freeQty, l.unitId, l.rate, l.basQty, basRate, c.godownId,
                   l.freeQty});
        if (l.batchId > 0)
            y.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, "
                                     "SpDetId, SF1Id, SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, "
                                     "BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 95, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, "
                                     "?, ?, -1)"),
                      {batchRow++, l.batchId, c.companyId, c.yearId, c.godownId, c.locationId, sp, d, sf1, s,
                       c.docDate, c.docPref, c.docNo, l.qty + l.freeQty, l.rate, l.unitId, l.basQty, basRate, l.mrp,
                       c.costId});
        ++srNo;
    }
    tx.commit();
    return static_cast<long>(sp);
}

} // namespace vv::test
