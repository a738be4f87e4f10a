/*
 * Prepares one stock year for saving sales bills and builds the bill to save. salesYear changes
 * the masters on its first call and hands out the same year afterwards; salesBill takes its
 * batches from the year connection it is given. Both rely on products 101 to 120.
 */
#include "gen/salesyear.h"

#include "gen/itemdocyear.h"
#include "gen/largeyear.h"

#include <QDir>

namespace vv::bench {

StockYear& salesYear()
{
    static StockYear y = makeWorkingYear(true, [](StockYear& s) {
        db::Connection& m = *s.masters;
        addPartyAndGodown(m);
        m.execute("UPDATE PrdMst SET PrdNoCtrl = CASE WHEN PrdId BETWEEN 101 AND 110 THEN '1' ELSE '0' END "
                  "WHERE PrdId BETWEEN 101 AND 120");
        syncToDisk(QDir(s.folder).filePath("definitions.db"));
    });
    return y;
}

itemdocs::ItemDoc salesBill(db::Connection& year, int companyId, int yearId)
{
    itemdocs::ItemDoc d;
    d.DocPref = "S";
    d.DocNo = 1;  // taken: the number check gives the next one
    d.NewId = companyId;
    d.OldId = yearId;
    d.GdnId = 1;
    d.DocId = 93;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 10;
    d.DueDays = "30";
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.UserId = -1;
    d.netAmount = 2000;
    for (int i = 0; i < 20; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        // Qty4 times Rate is 100 a line, so the twenty lines come to the netAmount of 2000.
        l.Qty4 = l.Rate = 10;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        // Products 101 to 110, which salesYear gave PrdNoCtrl '1'; each needs a PrdEnt row in the
        // year.
        if (i < 10) {
            l.batchCtrl = true;
            const db::Recordset b = year.query("SELECT PrdEntId, RgEntNo FROM PrdEnt WHERE PrdId = ? LIMIT 1", {l.PrdId});
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString();
        }
        d.lines.push_back(l);
    }
    return d;
}

} // namespace vv::bench
