/*
 * Seeds a company with fixed ids, then builds, saves and reads back item documents, so that tests
 * can compare stored rows literally. SetUp fills two databases: the masters through mst() and the
 * entries through year(). A test takes creditBill(), or assembles a document from line(), changes
 * what it needs and hands it to save(), which runs ItemDocWriter with the sales profile of the
 * document's kind; rows() and count() then read the year file. Between the cases of a table
 * resetYear() clears what saves left but keeps the seeded purchase and batch, because batch lines
 * refer to them by id.
 */
#pragma once
// A company with its year open, and the masters and batch a sales bill
// needs: a party in a debtors group, the cash account, three godowns, three
// products (one unit; box and strip; box and strip with batches) and one
// received batch.

#include "common/context.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "support/program_folder.h"

#include <QDate>
#include <gtest/gtest.h>

namespace vv::test {

class ItemDocTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Party = 10;
    static constexpr qint64 Other = 11;
    static constexpr qint64 Loose = 501;   // first unit Strip only
    static constexpr qint64 Boxed = 502;   // first unit Box, second Strip; 1 Box = 12 Strips
    static constexpr qint64 Batched = 503; // as Boxed, batch-controlled
    static constexpr int Box = 2, Strip = 1;

    void SetUp() override
    {
        // The base has to run first: mst() and year() dereference connections held by ctx().
        OpenCompanyTest::SetUp();
        db::Connection& m = mst();
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (2, 1, 'Cash', 'CASH')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (1, 1, 'Cash', 2)");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Ramesh Stores', 100)");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (11, 1, 'Kiran Medicals', 100)");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main'), (2, 1, 1, 'Back'), "
                  "(3, 1, 1, 'Cold Room')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Box', 'Box')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(501, 1, 'Loose Tabs', 1, 0, '0'), (502, 1, 'Boxed Syrup', 2, 1, '0'), "
                  "(503, 1, 'Batched Caps', 2, 1, '1')");
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES "
                  "(1, 1, 502, 2, 1, 12), (2, 1, 503, 2, 1, 12)");
        // Batch B1 of the batched product, received in boxes at 24.00 / 30.00.
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (7, 1, 503, 'B1', '30/Jun/2026')");
        // The purchase behind batch B1 takes SPId 1, so the first document saved after it is
        // expected under SPId 2.
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
                       "VALUES (1, 1, 1, 1, 92, '2024-04-10', 'P', 1, '1')");
        // The receipt is 10 boxes in godown 1, which is 120 strips at the factor of 12.
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, BasQty, Rate1, Rate2) "
                       "VALUES (1, 7, 1, 1, 1, 1, 92, 1, 0, '2024-04-10', 10, 2, 10, 24, 30)");
    }

    static db::Connection& year() { return *ctx().gCnYear; }
    static db::Connection& mst() { return *ctx().gCnMst; }

    // typedRate fills both Qty4 and Rate, so a line whose typed rate includes tax has to lower
    // Rate afterwards. The line starts without a batch: for a batch product the caller sets
    // batchCtrl, PrdEntId, RgEntNo and RgPgNo.
    static itemdocs::ItemLine line(int srNo, qint64 product, int unit, double qty, double free, double typedRate)
    {
        itemdocs::ItemLine l;
        l.SrNo = srNo;
        l.PrdId = product;
        l.UnitId = unit;
        l.Qty = qty;
        l.Qty1 = free;
        l.Qty4 = typedRate;
        l.Rate = typedRate;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        return l;
    }

    // A wholesale credit bill "S"/5 of three lines: first unit, second unit, a batch line.
    static itemdocs::ItemDoc creditBill()
    {
        itemdocs::ItemDoc d;
        d.DocPref = "S";
        d.DocNo = 5;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.DocId = 93;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "30";
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.UserId = -1;
        d.CostId = 1;
        d.FreightType = "";
        d.lines.push_back(line(1, Loose, Strip, 5, 1, 10));
        d.lines.push_back(line(2, Boxed, Strip, 5, 0, 3.1));
        itemdocs::ItemLine b = line(3, Batched, Strip, 7, 0, 2.5);
        // The id, number and expiry text repeat the seeded PrdEnt row 7, so the line and its batch
        // agree.
        b.batchCtrl = true;
        b.PrdEntId = 7;
        b.RgEntNo = "B1";
        b.RgPgNo = "30/Jun/2026";
        d.lines.push_back(b);
        d.netAmount = 83.0;  // 50.00 + 15.50 + 17.50
        return d;
    }

    itemdocs::SaveResult save(const itemdocs::ItemDoc& d)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        w.onKeyClash = [this] { ++keyClashNotices; };
        return w.save(d, itemdocs::salesProfile(d.DocId));
    }

    // The year file back as SetUp left it, for the next case of a table.
    static void resetYear()
    {
        db::Connection& y = year();
        // Triggers go first, since a leftover one that aborts deletes would stop the clean-up
        // itself. Only PrdEnt 7 and PrdEntDet 1 are spared, so a batch added by a derived fixture
        // is deleted too. The masters stay as they are.
        for (const char* sql :
             {"DROP TRIGGER IF EXISTS clash", "DROP TRIGGER IF EXISTS fail", "DELETE FROM SP WHERE SPId <> 1",
              "DELETE FROM SPDet", "DELETE FROM SF1", "DELETE FROM SF2", "DELETE FROM PrdEntDet WHERE PrdEntDetId <> 1",
              "DELETE FROM PrdEnt WHERE PrdEntId <> 7", "DELETE FROM File1", "DELETE FROM File2",
              "DELETE FROM MdlsDefM", "DELETE FROM AgA1", "DELETE FROM AgA2"})
            y.execute(QString::fromLatin1(sql));
    }

    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
    static qint64 count(const QString& table)
    {
        // The name is pasted into the SQL as it stands, so a caller can append a condition, as in
        // "PrdEntDet where DocId = 118".
        return year().query(QStringLiteral("Select Count(*) from ") + table).field(0, 0).toInt();
    }

    // Adds up over all saves of one test; resetYear() does not set it back.
    int keyClashNotices = 0;
};

} // namespace vv::test
