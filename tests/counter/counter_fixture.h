#pragma once
// The company of the item-document tests with what a counter day needs: a
// batch product sold by the strip of 10 tablets (first unit the tablet) with
// 100 tablets of batch T1 received, and helpers to register customers and
// stage their lines in the work file.

#include "itemdocs/itemdocs_fixture.h"

#include "entries/counter/counterline.h"
#include "entries/counter/counterstage.h"
#include "masters/patients/patinfo.h"

// Rows compared as one text, so that a failure shows them.
#define EXPECT_ROWS(actual, ...) \
    EXPECT_EQ((actual).join(QStringLiteral(" / ")).toStdString(), (QStringList __VA_ARGS__).join(QStringLiteral(" / ")).toStdString())

namespace vv::test {

class CounterTest : public ItemDocTest {
protected:
    static constexpr qint64 Tabs = 510;   // first unit Tablet, second Strip; 1 Strip = 10 Tablets; batches
    static constexpr int Tablet = 3;
    static constexpr long T1 = 20;        // batch of Tabs, 100 tablets received at MRP 2.50 a tablet
    const QDate day{2024, 6, 1};

    void SetUp() override
    {
        ItemDocTest::SetUp();
        mst().execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (3, 'Tablet', 'Tab')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
                      "VALUES (510, 1, 'TT10', 'Tabs Ten', 3, 1, '1')");
        mst().execute("UPDATE PrdMst SET PrdCode = 'LT' WHERE PrdId = 501");
        mst().execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (10, 1, 510, 1, 3, 10)");
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (20, 1, 510, 'T1', '31/Dec/2025')");
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, PrdExt5, ExRate) VALUES (900, 1, 1, 510, '1', 5)");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, BasQty, BasRate, MRPRate, Rate1, Rate2) "
                       "VALUES (20, 20, 1, 1, 1, 1, 92, 1, 900, '2024-04-10', 100, 3, 100, 1.8, 2.5, 0, 0)");
    }

    static db::Connection& work() { return *ctx().gCnWork; }

    // Registers the next customer of the day as the patient dialog does.
    masters::patients::CounterCustomer addCustomer(const QString& patient, const QDate& on)
    {
        masters::patients::PatInfoEntry e;
        e.patName = patient;
        e.drName = QStringLiteral("Dr Rao");
        return masters::patients::AddCntCust(work(), year(), e, on,
                                             masters::patients::NextCustNo(work(), on));
    }

    // A staged line of a customer: quantity and free in the line's unit.
    static entries::counter::CntStagedItem item(qint64 salCntId, long prd, int unit, double qty, double free,
                                                double rate, long batch = 0)
    {
        entries::counter::CntStagedItem s;
        s.salCntId = salCntId;
        s.prdId = prd;
        s.unitId = unit;
        s.qty = qty;
        s.free = free;
        s.rate = rate;
        s.prdEntId = batch;
        s.noCtrl = batch > 0 ? QStringLiteral("1") : QStringLiteral("0");
        s.basQty = qty + free;
        s.basRate = rate;
        return s;
    }

    static QStringList workRows(const QString& sql) { return dumpRows(work(), sql); }
};

} // namespace vv::test
