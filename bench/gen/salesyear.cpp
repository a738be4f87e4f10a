#include "gen/salesyear.h"

#include "gen/itemyear.h"
#include "gen/largeyear.h"

#include <QDir>
#include <QTemporaryDir>

namespace vv::bench {

StockYear& salesYear()
{
    static QTemporaryDir dir;
    static StockYear y = [] {
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        if (!kept.isEmpty())
            QDir().mkpath(kept);
        StockYear s = makeStockYear(kept.isEmpty() ? dir.path() : kept);
        addItemLines(s);
        // The generator writes without waiting for the disk; saves are measured as the program writes.
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        m.execute("UPDATE PrdMst SET PrdNoCtrl = CASE WHEN PrdId BETWEEN 101 AND 110 THEN '1' ELSE '0' END "
                  "WHERE PrdId BETWEEN 101 AND 120");
        // Timed saves write only their own pages.
        for (const char* name : {"masters.db", "year.db", "definitions.db"})
            syncToDisk(QDir(s.folder).filePath(name));
        return s;
    }();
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
        l.Qty4 = l.Rate = 10;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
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
