// The item-document writer with the sales return's profile, the lines
// gathered from the return's grid cells: the exact rows a return writes
// (stock in, a stored batch found by number and expiry and rewritten as
// typed, a new batch created, the party credited against the sales account
// with the rounded net), the tax in the footer and per line, a stored
// return written again under its ids, the delete keeping the batch it
// created, and failures leaving the year file as it was.

#include "itemdocs_fixture.h"

#include "entries/returns/srline.h"
#include "services/itemdocs/reader.h"

#include <functional>

namespace vv::test {
namespace {

namespace sr = entries::returns;
using itemdocs::ItemDoc;
using itemdocs::SaveResult;

const QString kSP = "Select SPId, DocPref, DocNo, DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, File1Id, GdnId, "
                    "CostId, BillNo, BillDate, STaxType, TOTRate, TOTVal, AddOthVal, RoundUp from SP where DocId = 96";
const QString kSPDet = "Select SpDetId, SrNo, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, MRPRate, Disc2Rate, "
                       "Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt5, PGdnId, Qty4 from SPDet order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, DocDate, PartyId, GdnId, CostId from SF1";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 "
                     "order by SF2Id";
const QString kBatches = "Select PrdEntId, PrdId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId";
const QString kMoves = "Select PrdEntDetId, PrdEntId, GdnId, SpId, SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, "
                       "PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Rate1, Rate2, MRPRate, CostId from PrdEntDet "
                       "where DocId = 96 order by PrdEntDetId";
const QString kFile1 = "Select File1Id, DocPref, DocNo, DocId, ActId, GrpId, ActEffect, DocAmt, CostId from File1";
const QString kFile2 = "Select File2Id, File1Id, ActId, GrpId, ActEffect, Amt, ACostId from File2";
const QString kLinks = "Select MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM order by MdlDefMId";

class SalesReturnWriterTest : public ItemDocTest {
protected:
    void SetUp() override
    {
        ItemDocTest::SetUp();
        freshYear();
    }
    // The year as SetUp leaves it, with the party's batch B12 as a purchase stored it.
    static void freshYear()
    {
        resetYear();
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (8, 1, 503, 'B12', '2006-03-15')");
    }

    // A grid line of the return: product, unit, quantity, free, rate, MRP.
    static sr::SRLine cells(int srNo, qint64 product, int unit, double qty, double free, double rate, double mrp)
    {
        sr::SRLine l;
        l.set(sr::colSrNo, QString::number(srNo));
        l.set(sr::colPrdId, QString::number(product));
        l.set(sr::colUnitId, QString::number(unit));
        l.putPlain(sr::colQty, qty);
        l.put2(sr::colFreeQty, free);
        l.put2(sr::colRate, rate);
        l.put2(sr::colAmount, qty * rate);
        l.put2(sr::colMRP, mrp);
        l.set(sr::colBatchCtrl, product == Batched ? "1" : "0");
        return l;
    }
    // Return SR/1 of 1 June from the party into godown 1: stored batch B12
    // typed "b12" (10 boxes and 2 free at the stockist and retail rates 20
    // and 30), a new batch N7 in strips, and a product without batches.
    static std::vector<sr::SRLine> grid()
    {
        sr::SRLine b12 = cells(1, Batched, Box, 10, 2, 25, 40);
        b12.set(sr::colBatchNo, "b12");
        b12.set(sr::colExpiry, "15/Mar/2006");
        b12.set(sr::colPrdEntId, "8");
        b12.put2(sr::colStkRate, 20);
        b12.put2(sr::colRetRate, 30);
        b12.set(sr::colTaxTypeId, "1");
        b12.put2(sr::colTaxRate, 5);
        b12.put2(sr::colTaxVal, 12.5);
        sr::SRLine n7 = cells(2, Batched, Strip, 24, 0, 2.5, 4);
        n7.set(sr::colBatchNo, "N7");
        n7.set(sr::colExpiry, "31/Dec/2026");
        n7.set(sr::colPrdEntId, "0");
        return {b12, n7, cells(3, Loose, Strip, 5, 0, 10, 0)};
    }
    static ItemDoc salesReturn(int taxPos = 1)
    {
        sr::SRSettings s;
        s.intTaxPos = taxPos;
        ItemDoc d;
        d.DocPref = "SR";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = 96;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.DueDays = "0";
        d.BillNo = "S5";
        d.BillDate = QDate(2024, 5, 20);
        d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.STaxType = "1";
        d.TOTRate = 1;
        d.TOTVal = 0.8;
        d.AddOthVal = 0.4;
        d.RoundUp = -1.2;
        d.UserId = -1;
        for (const sr::SRLine& l : grid())
            d.lines.push_back(sr::gatherSalRetLine(l, s, d.GdnId));
        d.netAmount = 360;  // 250 + 60 + 50 + 0.40 + 0.80, rounded
        return d;
    }
    static SaveResult save(const ItemDoc& d)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.save(d, itemdocs::salesReturnProfile());
    }
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "PrdEnt", "File1", "File2", "MdlsDefM", "AgA1"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(count(QLatin1String(t)));
        out << rows(kBatches);
        return out;
    }
};

TEST_F(SalesReturnWriterTest, WritesTheReturnsRows)
{
    struct Case {
        const char* name;
        int taxPos;
        std::map<QString, QStringList> rows;
    };
    const std::vector<Case> cases{
        {"tax in the footer",
         1,
         {{kSP, {"2|SR|1|96|100|10|6|2|0|1|1|1|1|S5|2024-05-20|1|1|0.8|0.4|-1.2"}},
          // Quantity and free quantity apart; the lines carry no tax of their own and type "0".
          {kSPDet,
           {"1|1|503|10|2|2|25|12|25|40|20|30|0|0|b12|15/Mar/2006|0|1|0",
            "2|2|503|24|0|1|2.5|2|30|4|0|0|0|0|N7|31/Dec/2026|0|1|0", "3|3|501|5|0|1|10|5|10|0|0|0|0|0|||0|1|0"}},
          // The stock entry names the party (the return keeps no party box).
          {kSF1, {"1|SR|1|96|2024-06-01|10|1|1"}},
          {kSF2, {"1|1|1|503|12|2|2|25|12|25|1", "2|1|2|503|24|0|1|2.5|2|30|1", "3|1|3|501|5|0|1|10|5|10|1"}},
          // B12 found whatever the case of the typed number and rewritten as typed; N7 created.
          {kBatches, {"7|503|B1|30/Jun/2026", "8|503|b12|15/Mar/2006", "9|503|N7|31/Dec/2026"}},
          // Quantity and free quantity come in together; the batch row keeps no free quantity of its own.
          {kMoves,
           {"2|8|1|2|1|1|1|2024-06-01|SR|1|12|2|25|12|25|0|20|30|40|1",
            "3|9|1|2|2|1|2|2024-06-01|SR|1|24|1|2.5|2|30|0|0|0|4|1"}},
          // The party credited with the rounded net, the sales account debited.
          {kFile1, {"1|SR|1|96|10|100|2|360|1"}},
          {kFile2, {"1|1|2|6|1|360|1"}},
          {kLinks, {"1|20|2|1|1", "2|20|2|2|1"}}}},
        {"tax per line",
         2,
         {{kSPDet,
           {"1|1|503|10|2|2|25|12|25|40|20|30|5|12.5|b12|15/Mar/2006|1|1|0",
            "2|2|503|24|0|1|2.5|2|30|4|0|0|0|0|N7|31/Dec/2026||1|0", "3|3|501|5|0|1|10|5|10|0|0|0|0|0||||1|0"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshYear();
        const SaveResult r = save(salesReturn(c.taxPos));
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(r.SPId, 2);
        EXPECT_EQ(r.File1Id, 1);
        // The party's item is adjusted after the commit.
        EXPECT_EQ(r.billwiseActId, Party);
        EXPECT_FALSE(r.billwiseEdited);
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
    }
    // Another expiry day of the same number is another batch.
    freshYear();
    ItemDoc d = salesReturn();
    d.lines[0].RgPgNo = "16/Mar/2006";
    ASSERT_TRUE(save(d).ok());
    EXPECT_EQ(rows("Select PrdEntId, RgEntNo, RgPgNo from PrdEnt where PrdEntId >= 8 order by PrdEntId"),
              (QStringList{"8|B12|2006-03-15", "9|b12|16/Mar/2006", "10|N7|31/Dec/2026"}));
}

TEST_F(SalesReturnWriterTest, StoredReturnKeepsItsIdsAndItsCreatedBatchOutlivesIt)
{
    const SaveResult first = save(salesReturn());
    ASSERT_TRUE(first.ok());
    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
    ASSERT_TRUE(stored);
    // The line of the new batch taken off, the first one's quantity lowered; another party.
    stored->lines.erase(stored->lines.begin() + 1);
    stored->lines[0].Qty = 8;
    stored->Act1Id = Other;
    stored->netAmount = 250;
    const SaveResult again = save(*stored);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(again.SPId, first.SPId);
    EXPECT_EQ(again.SF1Id, first.SF1Id);
    EXPECT_EQ(again.File1Id, first.File1Id);
    EXPECT_EQ(again.link1Id, first.link1Id);
    EXPECT_EQ(again.link2Id, first.link2Id);
    EXPECT_TRUE(again.billwiseEdited);
    EXPECT_EQ(again.billwiseActId, Other);
    EXPECT_EQ(rows("Select SpDetId, SrNo, Qty from SPDet order by SpDetId"), (QStringList{"4|1|8", "5|3|5"}));
    EXPECT_EQ(rows("Select SF2Id, Qty from SF2 order by SF2Id"), (QStringList{"4|10", "5|5"}));
    EXPECT_EQ(rows("Select PrdEntDetId, PrdEntId, SpDetId, PrdQty, Rate1, Rate2 from PrdEntDet where DocId = 96"),
              QStringList{"4|8|4|10|20|30"});
    EXPECT_EQ(rows("Select ActId, DocAmt from File1"), QStringList{"11|250"});
    EXPECT_EQ(rows("Select Amt from File2"), QStringList{"250"});
    // The batch the removed line created stays.
    EXPECT_EQ(rows("Select PrdEntId from PrdEnt where RgEntNo = 'N7'"), QStringList{"9"});

    ASSERT_TRUE(itemdocs::ItemDocWriter(year(), mst()).remove(first.SPId, itemdocs::salesReturnProfile()).ok());
    for (const char* t : {"SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(count(QLatin1String(t)), 0) << t;
    EXPECT_EQ(rows("Select SPId from SP"), QStringList{"1"});
    EXPECT_EQ(rows("Select PrdEntDetId from PrdEntDet"), QStringList{"1"});
    EXPECT_EQ(rows(kBatches), (QStringList{"7|503|B1|30/Jun/2026", "8|503|b12|15/Mar/2006", "9|503|N7|31/Dec/2026"}));
}

// A cash account keeps no bill-wise item: the voucher alone.
TEST_F(SalesReturnWriterTest, CashPartyTakesNoBillwiseStep)
{
    ItemDoc d = salesReturn();
    d.Act1Id = 1;
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.billwiseActId, 0);
    EXPECT_EQ(rows("Select ActId, GrpId, ActEffect, DocAmt from File1"), QStringList{"1|2|2|360"});
    EXPECT_EQ(rows("Select PartyId from SF1"), QStringList{"1"});
}

TEST_F(SalesReturnWriterTest, RefusalsAndFailuresWriteNothing)
{
    struct FailureCase {
        const char* name;
        std::function<void(ItemDoc&)> prepare;
        SaveResult::Status status;
        QString message;  // the message begins with this
        QString title;
    };
    const std::vector<FailureCase> cases{
        {"batch line without its number",
         [](ItemDoc& d) { d.lines[1].RgEntNo = "  "; },
         SaveResult::Status::Refused, "Please enter the batch number of Batched Caps", "Validation message"},
        {"product no master has",
         [](ItemDoc& d) { d.lines[2].PrdId = 999; },
         SaveResult::Status::Refused, "Product of line 3 not found in the master.", "Validation message"},
        {"stored return deleted meanwhile",
         [](ItemDoc& d) {
             d.SPId = 40;
             d.heldSF1Id = d.heldFile1Id = 3;
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText, ""},
        {"failure after two lines",
         [](ItemDoc&) {
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full", "Informative message"},
        // A return's save is not repeated after a key clash.
        {"key clash",
         [](ItemDoc&) {
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SF2 "
                            "BEGIN INSERT INTO SF2 (SF2Id) VALUES (NEW.SF2Id); END");
         },
         SaveResult::Status::Failed, "(Saving): ", "Informative message"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        year().execute("DROP TRIGGER IF EXISTS fail");
        ItemDoc d = salesReturn();
        c.prepare(d);
        const QStringList before = snapshot();
        const SaveResult r = save(d);
        EXPECT_EQ(int(r.status), int(c.status));
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(year().inTransaction());
    }
    year().execute("DROP TRIGGER IF EXISTS fail");
    // Another workstation holding the year file: the return's own words, no
    // document id, ending at the full stop.
    db::Connection other(year().path());
    other.execute("BEGIN IMMEDIATE");
    db::Connection mine(year().path(), 100);
    const SaveResult busy = itemdocs::ItemDocWriter(mine, mst()).save(salesReturn(), itemdocs::salesReturnProfile());
    other.execute("ROLLBACK");
    EXPECT_EQ(int(busy.status), int(SaveResult::Status::Busy));
    EXPECT_EQ(busy.message, "Someone else on network is working on same bill OR same data. Please save "
                            "this bill after some time.");

    // A delete meanwhile is reported as a failed delete, and takes nothing away.
    const SaveResult stored = save(salesReturn());
    ASSERT_TRUE(stored.ok()) << stored.message.toStdString();
    const QStringList kept = snapshot();
    other.execute("BEGIN IMMEDIATE");
    const SaveResult gone = itemdocs::ItemDocWriter(mine, mst()).remove(stored.SPId, itemdocs::salesReturnProfile());
    other.execute("ROLLBACK");
    EXPECT_EQ(int(gone.status), int(SaveResult::Status::Failed));
    EXPECT_TRUE(gone.message.startsWith("Deleting ")) << gone.message.toStdString();
    EXPECT_EQ(gone.title, "Information Message");
    EXPECT_EQ(snapshot(), kept);
}

} // namespace
} // namespace vv::test
