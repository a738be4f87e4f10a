#pragma once
// A company with its year (1 April 2024 - 31 March 2025) open, a
// batch-controlled product sold in strips (first unit) and boxes of 10, and
// small writers of its batches, their receipts and issues, parties of each
// type, and the company's own type.

#include "common/context.h"
#include "services/batches/batchlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <gtest/gtest.h>

namespace vv::test {

// The unit and rates of a batch movement.
struct Rates {
    int unit = 1;       // Strip
    double free = 0;     // Qty1 of the movement
    double basRate = 0;  // purchase rate per first unit
    double rate1 = 0;    // stockist rate per movement unit
    double rate2 = 0;    // retail rate per movement unit
    double mrp = 0;      // MRP per movement unit
};

class BatchPickTest : public OpenCompanyTest {
protected:
    static constexpr long Caps = 601;  // first unit Strip (1), second Box (2); 1 Box = 10 Strips
    static constexpr int Strip = 1, Box = 2;
    static constexpr int Godown = 1, OtherGodown = 2;

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& m = mst();
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str'), (2, 'Box', 'Box')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
                  "VALUES (601, 1, 'AMOXY CAPS', 1, 2, '1')");
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (901, 1, 601, 2, 1, 10)");
        setCompanyType(2);  // a stockist
    }

    static db::Connection& year() { return *ctx().gCnYear; }
    static db::Connection& mst() { return *ctx().gCnMst; }
    static QDate d(int month, int day) { return QDate(month >= 4 ? 2024 : 2025, month, day); }

    static void setCompanyType(int type)
    {
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = ? WHERE NewId = 1",
                              {QStringLiteral("000000000%1").arg(type)});
    }
    // A party account of a type (0: no details row).
    static long party(long id, int type)
    {
        mst().execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (?, 1, ?, 4)",
                      {id, QStringLiteral("Party %1").arg(id)});
        if (type > 0)
            mst().execute("INSERT OR REPLACE INTO ActDet (ActId, MWLL) VALUES (?, ?)", {id, QString::number(type)});
        return id;
    }

    static long batch(const QString& number, const QString& isoExpiry, long product = Caps)
    {
        const long id = year().query("SELECT coalesce(max(PrdEntId), 0) + 1 FROM PrdEnt").field(0, 0).toInt();
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (?, 1, ?, ?, ?)",
                       {id, product, number, isoExpiry.isEmpty() ? db::Value() : db::Value(isoExpiry)});
        return id;
    }
    static long header(int kind, const QDate& date, const QString& upStk = "1")
    {
        const long id = year().query("SELECT coalesce(max(SPId), 0) + 1 FROM SP").field(0, 0).toInt();
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocDate, UpStk) "
                       "VALUES (?, 1, 1, 1, 1, ?, ?, ?)",
                       {id, kind, date, upStk});
        return id;
    }
    // A movement of the batch; receipts carry rates. Returns the document's SPId.
    static long move(long batchId, int kind, const QDate& date, double basQty, const Rates& r = {},
                     long spId = 0, int godown = Godown, const QString& upStk = "1")
    {
        if (spId == 0)
            spId = kind == 99 ? 1 : header(kind, date, upStk);
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                       "BasQty, UnitId, Qty1, BasRate, Rate1, Rate2, MRPRate) VALUES ((SELECT coalesce(max(PrdEntDetId), "
                       "0) + 1 FROM PrdEntDet), ?, 1, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {batchId, godown, kind, spId, date, basQty, r.unit, r.free, r.basRate, r.rate1, r.rate2, r.mrp});
        return spId;
    }
    static long receive(long batchId, const QDate& date, double basQty, const Rates& r = {})
    {
        return move(batchId, 92, date, basQty, r);
    }

    static services::batches::PickerListArgs args(long party = 0, long spId = 0)
    {
        services::batches::PickerListArgs a;
        a.productId = Caps;
        a.asOf = d(3, 31);
        a.spId = spId;
        a.companyId = 1;
        a.yearId = 1;
        a.godownId = Godown;
        a.locationId = 1;
        a.partyId = party;
        return a;
    }
    static services::batches::PickerList list(services::batches::PickerKind kind, long party = 0, long spId = 0)
    {
        return services::batches::pickerList(year(), mst(), *ctx().gCnSys, args(party, spId), kind);
    }
};

} // namespace vv::test
