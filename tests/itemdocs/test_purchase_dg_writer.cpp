// The item-document writer with the profile of the purchase bill entered
// with a godown per line: each line's godown on its line, stock line and
// batch row, the header taking the first line's; batch rows only for
// batch-controlled products; a re-save writing every line again under new
// ids; "Don't Update Stock"; a number clash; the delete; failures leaving
// nothing behind.

#include "itemdocs_fixture.h"

#include "services/itemdocs/reader.h"

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::ItemLine;
using itemdocs::SaveResult;

class PurchaseDgWriterTest : public ItemDocTest {
protected:
    static ItemLine dgLine(int srNo, qint64 product, int unit, double qty, double free, double rate, double mrp,
                           qint64 godown)
    {
        ItemLine l = line(srNo, product, unit, qty, free, rate);
        l.MRPRate = mrp;
        l.PGdnId = godown;
        l.PrdExt5.clear();
        l.Qty4 = 0;
        return l;
    }

    // "P"/7 of four lines in three godowns: a loose product in godown 2 with
    // its tax, batch N1 in strips (second unit) in godown 3, the same batch
    // typed in another case in boxes in godown 1, and a product without
    // batches in strips in godown 1.
    static ItemDoc dgBill()
    {
        ItemDoc d;
        d.DocPref = "P";
        d.DocNo = 7;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 9;   // no header godown: the first line's is taken
        d.DCGRN = 5;   // nor a note
        d.LinkId = 3;
        d.DocId = 92;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "30";
        d.BillNo = "SB-9";
        d.BillDate = QDate(2024, 5, 30);
        d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.UserId = -1;
        d.CostId = 1;
        ItemLine a = dgLine(1, Loose, Strip, 10, 2, 5, 8, 2);
        a.ExRate = 5;
        a.ExPUnit = 2.5;
        d.lines.push_back(a);
        ItemLine b = dgLine(2, Batched, Strip, 5, 2, 2.5, 4, 3);
        b.batchCtrl = true;
        b.RgEntNo = "N1";
        b.RgPgNo = "31/Dec/2026";
        d.lines.push_back(b);
        ItemLine c = dgLine(3, Batched, Box, 2, 0, 24, 48, 1);
        c.batchCtrl = true;
        c.RgEntNo = "n1 ";
        c.RgPgNo = "31/Dec/2026";
        d.lines.push_back(c);
        d.lines.push_back(dgLine(4, Boxed, Strip, 6, 0, 3, 0, 1));
        d.netAmount = 131;  // 52.50 + 12.50 + 48.00 + 18.00
        return d;
    }

    static SaveResult saveDg(const ItemDoc& d)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.save(d, itemdocs::purchaseDgProfile());
    }
    static SaveResult removeDg(qint64 spId)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.remove(spId, itemdocs::purchaseDgProfile());
    }
    static ItemDoc stored(qint64 spId)
    {
        const std::optional<ItemDoc> d = itemdocs::readDocument(year(), mst(), spId);
        EXPECT_TRUE(d.has_value());
        return d ? *d : ItemDoc{};
    }
};

const QString kSP = "Select SPId, DocPref, DocNo, DocId, GdnId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, File1Id, "
                    "DCGRN, LinkId from SP where SPId > 1 order by SPId";
const QString kSPDet = "Select SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
                       "ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt4, Qty1, PGdnId from SPDet order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, PartyId, GdnId, CostId from SF1 order by SF1Id";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 "
                     "order by SF2Id";
const QString kBatches = "Select PrdEntId, PrdId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId";
const QString kBatchRows = "Select PrdEntDetId, PrdEntId, GdnId, DocId, SpId, SpDetId, SF1Id, SF2Id, PrdQty, UnitId, "
                           "PrdRate, Qty1, Rate1, Rate2, MRPRate, Ext from PrdEntDet where PrdEntDetId > 1 "
                           "order by PrdEntDetId";
const QString kVoucher = "Select 'F1', File1Id, DocId, GrpId, ActId, ActEffect, DocAmt from File1 union all "
                         "Select 'F2', File2Id, File1Id, GrpId, ActId, ActEffect, Amt from File2";
const QString kLinks = "Select MdlDefMId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM order by MdlDefMId";

QStringList snapshot()
{
    QStringList out;
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEnt", "PrdEntDet", "File1", "File2", "MdlsDefM", "AgA1",
                          "AgA2"})
        out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(
                   ctx().gCnYear->query(QStringLiteral("Select Count(*) from ") + QLatin1String(t)).field(0, 0).toInt());
    return out;
}

TEST_F(PurchaseDgWriterTest, EachLineMovesInItsOwnGodownAndTheHeaderTakesTheFirst)
{
    const SaveResult r = saveDg(dgBill());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.SPId, 2);
    EXPECT_FALSE(r.numberChanged);
    EXPECT_EQ(r.billwiseActId, Party);  // the dialog comes after the commit
    EXPECT_FALSE(year().inTransaction());
    EXPECT_EQ(rows(kSP), QStringList{"2|P|7|92|2|100|10|7|3|10|1|1|0|0"});
    // No serial, no retail code; base values in the first unit (Box = 12 Strips).
    EXPECT_EQ(rows(kSPDet), (QStringList{"1|2|1|501|10|1|5|12|5|8||5|2.5||||2|2",
                                         "2|2|2|503|5|1|2.5|0.58|30|4||0|0|N1|31/Dec/2026||2|3",
                                         "3|2|3|503|2|2|24|2|24|48||0|0|n1 |31/Dec/2026||0|1",
                                         "4|2|4|502|6|1|3|0.5|36|0||0|0||||0|1"}));
    EXPECT_EQ(rows(kSF1), QStringList{"1|P|7|92|10|2|1"});
    EXPECT_EQ(rows(kSF2), (QStringList{"1|1|1|501|12|1|5|12|5|2", "2|1|2|503|7|1|2.5|0.58|30|3",
                                       "3|1|3|503|2|2|24|2|24|1", "4|1|4|502|6|1|3|0.5|36|1"}));
    // One batch N1 for both of its lines (written as the last line typed
    // it), moved in godowns 3 and 1; the products without batches have no
    // batch rows.
    EXPECT_EQ(rows(kBatches), (QStringList{"7|503|B1|30/Jun/2026", "8|503|n1 |31/Dec/2026"}));
    EXPECT_EQ(rows(kBatchRows), (QStringList{"2|8|3|92|2|2|1|2|7|1|2.5|0|0|0|4|", "3|8|1|92|2|3|1|3|2|2|24|0|0|0|48|"}));
    EXPECT_DOUBLE_EQ(year().query("Select BasQty from PrdEntDet where PrdEntDetId = 2").field(0, 0).toDouble(),
                     7.0 / 12.0);
    EXPECT_EQ(rows(kVoucher), (QStringList{"F1|1|92|100|10|2|131", "F2|1|1|7|3|1|131"}));
    EXPECT_EQ(rows(kLinks), (QStringList{"1|2|1|1", "2|2|2|1"}));
}

TEST_F(PurchaseDgWriterTest, ReSaveWritesEveryLineAgainAndKeepsTheHeaderIds)
{
    ASSERT_TRUE(saveDg(dgBill()).ok());
    ItemDoc d = stored(2);
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.heldSF1Id, 1);
    d.lines.pop_back();  // the line without batches goes
    d.lines[0].Qty = 20;
    d.lines[2].PGdnId = 2;  // the boxes move to godown 2
    d.netAmount = 163;
    const SaveResult r = saveDg(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.SPId, 2);
    EXPECT_EQ(r.SF1Id, 1);
    EXPECT_EQ(r.File1Id, 1);
    EXPECT_EQ(r.link1Id, 1);
    EXPECT_EQ(r.link2Id, 2);
    EXPECT_EQ(rows("Select SpDetId, SrNo, Qty, PGdnId from SPDet order by SpDetId"),
              (QStringList{"5|1|20|2", "6|2|5|3", "7|3|2|2"}));
    EXPECT_EQ(rows("Select SF2Id, SF1Id, SrNo, Qty, PGdnId from SF2 order by SF2Id"),
              (QStringList{"5|1|1|22|2", "6|1|2|7|3", "7|1|3|2|2"}));
    EXPECT_EQ(rows("Select PrdEntDetId, PrdEntId, GdnId, SpDetId, SF2Id from PrdEntDet where PrdEntDetId > 1 "
                   "order by PrdEntDetId"),
              (QStringList{"4|8|3|6|6", "5|8|2|7|7"}));
    EXPECT_EQ(rows(kSF1), QStringList{"1|P|7|92|10|2|1"});
    EXPECT_EQ(rows(kVoucher), (QStringList{"F1|1|92|100|10|2|163", "F2|1|1|7|3|1|163"}));
    EXPECT_EQ(rows(kLinks), (QStringList{"1|2|1|1", "2|2|2|1"}));

    // "Don't Update Stock" on the stored bill: its stock entry goes, the
    // batch rows carry no stock ids and the stock link points to 0.
    d = stored(2);
    d.UpStk = "2";
    ASSERT_TRUE(saveDg(d).ok());
    EXPECT_EQ(count("SF1"), 0);
    EXPECT_EQ(count("SF2"), 0);
    EXPECT_EQ(rows("Select SF1Id, SF2Id, GdnId from PrdEntDet where PrdEntDetId > 1 order by PrdEntDetId"),
              (QStringList{"0|0|3", "0|0|2"}));
    EXPECT_EQ(rows(kLinks), (QStringList{"1|2|1|1", "2|2|2|0"}));
    EXPECT_EQ(rows("Select UpStk, GdnId from SP where SPId = 2"), QStringList{"2|2"});
}

TEST_F(PurchaseDgWriterTest, NewBillWithoutStockAndATakenNumber)
{
    // "P"/1 is taken by the stored purchase of the fixture: the next number.
    ItemDoc d = dgBill();
    d.DocPref = " p";
    d.DocNo = 1;
    d.UpStk = "2";
    const SaveResult r = saveDg(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(r.numberChanged);
    EXPECT_EQ(r.DocNo, 2);
    EXPECT_EQ(rows("Select DocPref, DocNo, UpStk from SP where SPId = 2"), QStringList{" p|2|2"});
    EXPECT_EQ(count("SF1"), 0);
    EXPECT_EQ(count("SF2"), 0);
    EXPECT_EQ(rows("Select SF1Id, SF2Id, GdnId, DocNo from PrdEntDet where PrdEntDetId > 1 order by PrdEntDetId"),
              (QStringList{"0|0|3|2", "0|0|1|2"}));
    EXPECT_EQ(rows(kLinks), (QStringList{"1|2|1|1", "2|2|2|0"}));
}

TEST_F(PurchaseDgWriterTest, FormerPartysItemGoesInsideTheSave)
{
    ASSERT_TRUE(saveDg(dgBill()).ok());
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 92, 'P', 7, '2024-06-01', 10, '2', 131)");
    ItemDoc d = stored(2);
    d.Act1Id = d.CNTId = Other;
    const SaveResult r = saveDg(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.billwiseActId, Other);
    EXPECT_TRUE(r.billwiseEdited);
    EXPECT_EQ(count("AgA1"), 0);
}

TEST_F(PurchaseDgWriterTest, DeleteDropsOnlyTheBatchesLeftWithoutMovements)
{
    const QStringList before = snapshot();
    const SaveResult first = saveDg(dgBill());
    ItemDoc second = dgBill();
    second.DocNo = 8;
    const SaveResult other = saveDg(second);
    ASSERT_TRUE(first.ok() && other.ok());
    // N1 is still moved by "P"/8.
    ASSERT_TRUE(removeDg(first.SPId).ok());
    EXPECT_EQ(rows(kBatches), (QStringList{"7|503|B1|30/Jun/2026", "8|503|n1 |31/Dec/2026"}));
    EXPECT_EQ(rows("Select distinct SpId from PrdEntDet where PrdEntDetId > 1"), QStringList{"3"});
    const SaveResult r = removeDg(other.SPId);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rows(kBatches), QStringList{"7|503|B1|30/Jun/2026"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(int(removeDg(other.SPId).status), int(SaveResult::Status::Deleted));
}

struct FailureCase {
    const char* name;
    std::function<void(ItemDoc&)> prepare;
    SaveResult::Status status;
    QString message;  // the message begins with this
};

TEST_F(PurchaseDgWriterTest, FailuresLeaveNothingBehind)
{
    const std::vector<FailureCase> cases{
        // After batch N1 was created for the second line.
        {"failure on the third line",
         [](ItemDoc&) {
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON PrdEntDet WHEN NEW.SpDetId = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full"},
        {"stored bill deleted meanwhile",
         [](ItemDoc& d) {
             d.SPId = 40;
             d.heldSF1Id = d.heldFile1Id = d.heldLink1Id = d.heldLink2Id = 3;
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText},
        {"batch line without a batch number",
         [](ItemDoc& d) { d.lines[1].RgEntNo = " "; },
         SaveResult::Status::Refused, "Please enter the batch number of Batched Caps"},
        // Each line moves in its own godown, so each must be in the masters.
        {"a line's godown not in the masters",
         [](ItemDoc& d) { d.lines[2].PGdnId = 9; },
         SaveResult::Status::Refused, "Godown of Batched Caps not found in the master."},
        {"a line without a godown",
         [](ItemDoc& d) { d.lines[0].PGdnId = 0; },
         SaveResult::Status::Refused, "Godown of Loose Tabs not found in the master."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        ItemDoc d = dgBill();
        c.prepare(d);
        const QStringList before = snapshot();
        const SaveResult r = saveDg(d);
        EXPECT_EQ(int(r.status), int(c.status));
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(rows(kBatches), QStringList{"7|503|B1|30/Jun/2026"});
        EXPECT_FALSE(year().inTransaction());
    }
}

} // namespace
} // namespace vv::test
