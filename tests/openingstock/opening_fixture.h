#pragma once
// The item-document company with what opening stock adds: two cost
// centres, batch B1 stored as a purchase stores it (expiry as a date), and
// helpers for an entry of godown 1, cost centre 1.

#include "itemdocs/itemdocs_fixture.h"

namespace vv::test {

class OpeningTest : public ItemDocTest {
protected:
    void SetUp() override
    {
        ItemDocTest::SetUp();
        mst().execute("INSERT OR REPLACE INTO CostMst (CostId, NewId, LocId, CostName) VALUES "
                      "(1, 1, 1, 'Head Office'), (2, 1, 1, 'Branch')");
        mst().execute("UPDATE PrdMst SET PrdCode = CASE PrdId WHEN 501 THEN 'LT' WHEN 502 THEN 'BS' ELSE 'BC' END");
        year().execute("UPDATE PrdEnt SET RgPgNo = '2026-06-30' WHERE PrdEntId = 7");
    }

    static itemdocs::OpeningEntry entry(qint64 gdn = 1, qint64 cost = 1)
    {
        itemdocs::OpeningEntry e;
        e.NewId = 1;
        e.OldId = 1;
        e.GdnId = gdn;
        e.CostId = cost;
        e.UserId = -1;
        e.yearStart = QDate(2024, 4, 1);
        return e;
    }

    static itemdocs::OpeningLine opLine(int srNo, qint64 product, int unit, double qty, double rate,
                                        const QString& batch = QString(), const QString& expiry = QString())
    {
        itemdocs::OpeningLine l;
        l.SrNo = srNo;
        l.PrdId = product;
        l.UnitId = unit;
        l.Qty = qty;
        l.Rate = rate;
        l.PrdExt1 = batch;
        l.PrdExt2 = expiry;
        return l;
    }

    static itemdocs::OpeningSaveResult saveOpening(const itemdocs::OpeningEntry& e, db::Connection* settings = nullptr)
    {
        return itemdocs::ItemDocWriter(year(), mst()).saveOpening(e, itemdocs::openingStockProfile(), settings);
    }

    static QStringList openingSnapshot()
    {
        QStringList out;
        for (const char* sql : {"Select * from OpStk order by OpStkId", "Select * from PrdEnt order by PrdEntId",
                                "Select * from PrdEntDet order by PrdEntDetId"})
            out << dumpRows(year(), QString::fromLatin1(sql));
        return out;
    }
};

} // namespace vv::test
