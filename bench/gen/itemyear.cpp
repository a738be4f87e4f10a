/*
 * Derives document headers, lines and stock links from the entries already in the year, in one
 * transaction, so that the test for an existing SPDet row can stand for the whole job.
 */
#include "gen/itemyear.h"

#include "platform/db/transaction.h"

namespace vv::bench {

void addItemLines(StockYear& y)
{
    db::Connection& yr = *y.year;
    if (yr.query(QStringLiteral("SELECT 1 FROM SPDet LIMIT 1")).size() > 0)
        return;
    db::Transaction tx(yr);
    yr.execute(QStringLiteral("UPDATE SP SET DocPref = 'S', DocNo = SPId, GdnId = 1, Act1Id = 10, CNTId = 10"));
    // Each entry is taken to own ten consecutive SF2 ids, so SrNo restarts per document: SF2Id 23
    // of SF1Id 3 gives 23 - 20 = 3.
    yr.execute(QStringLiteral(
        "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, Qty1, Qty4, "
        "PGdnId, RgEntNo, RgPgNo, PrdExt5, LnkTrnId) "
        "SELECT SF2Id, SF1Id, SF2Id - (SF1Id - 1) * 10, PrdId, Qty, UnitId, 10, BasQty, 10, 12, Qty1, 10, PGdnId, "
        "'', '', '0', 0 FROM SF2"));
    yr.execute(QStringLiteral(
        "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
        "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) "
        "SELECT SPId, 20, '1', DocDate, DocDate, SPId, SPId, 2, 'FY042003.MDB', '1', SPId, SPId FROM SP"));
    tx.commit();
}

} // namespace vv::bench
