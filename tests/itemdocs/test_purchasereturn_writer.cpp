// The item-document writer with the purchase return's profiles: the exact
// rows of a return sent back out of a stored batch and of a line without
// batches, a stored return written again under its ids, the supplier's
// debit, the godown of each line with a godown per line, and every refusal,
// failure and concurrent change leaving nothing half written.

#include "itemdocs_fixture.h"

#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"

#include <functional>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::SaveResult;

const QString kSP = "Select SPId, DocPref, DocNo, DocId, GdnId, CostId, Act1Id, Grp1Id, Act2Id, Grp2Id, CNTId, "
                    "STaxType, File1Id, UpStk from SP where DocId = 97 order by SPId";
const QString kSPDet = "Select SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RgEntNo, "
                       "PrdExt5, PGdnId from SPDet order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, GdnId, PartyId from SF1 order by SF1Id";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, BasQty, PGdnId from SF2 order by SF2Id";
const QString kBatchRows = "Select PrdEntDetId, PrdEntId, GdnId, SpId, SpDetId, SF2Id, DocId, PrdQty, PrdRate, "
                           "UnitId, BasQty, BasRate, Rate1, Rate2, MRPRate from PrdEntDet where DocId = 97 "
                           "order by PrdEntDetId";
const QString kFile1 = "Select File1Id, DocPref, DocNo, DocId, ActId, GrpId, ActEffect, DocAmt from File1";
const QString kFile2 = "Select File2Id, File1Id, ActId, GrpId, ActEffect, Amt from File2";

class PurchaseReturnWriterTest : public ItemDocTest {
protected:
    static constexpr qint64 Drops = 504;  // first unit Strip, a Case of 10 strips; batch-controlled
    static constexpr int Case = 3;

    void SetUp() override
    {
        ItemDocTest::SetUp();
        mst().execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (3, 'Case', 'Cs')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                      "(504, 1, 'Cased Drops', 1, 3, '1')");
        mst().execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES "
                      "(3, 1, 504, 3, 1, 10)");
        // Batch D5 of the drops: 12 strips bought into godown 1 and 8 into godown 2.
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES "
                       "(8, 1, 504, 'D5', '31/Dec/2026')");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                       "SpDetId, DocDate, PrdQty, UnitId, BasQty, Rate1, Rate2) VALUES "
                       "(2, 8, 1, 1, 1, 1, 92, 1, 0, '2024-04-10', 12, 1, 12, 4, 5), "
                       "(3, 8, 1, 1, 2, 1, 92, 1, 0, '2024-04-10', 8, 1, 8, 4, 5)");
    }

    // Return R/1 of 1 June to Ramesh Stores out of godown 1: one case of
    // batch D5 at 50.00 (MRP 60.00 a case) and 4 boxes of the syrup at 3.00,
    // net 62.00 with the footer's VATE.
    static ItemDoc purchaseReturn()
    {
        ItemDoc d;
        d.DocPref = "R";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.DocId = 97;
        d.DocDate = QDate(2024, 6, 1);
        d.GdnId = 1;
        d.CostId = 1;
        d.Act1Id = Party;
        d.CNTId = 0;
        d.STaxType = "1";
        d.UpStk = "1";
        d.UserId = -1;
        itemdocs::ItemLine b = line(1, Drops, Case, 1, 0, 50);
        b.MRPRate = 60;
        b.batchCtrl = true;
        b.PrdEntId = 8;
        b.RgEntNo = "D5";
        b.RgPgNo = "31/Dec/2026";
        d.lines.push_back(b);
        itemdocs::ItemLine plain = line(2, Boxed, Box, 4, 0, 3);
        d.lines.push_back(plain);
        d.netAmount = 62;
        return d;
    }

    static SaveResult save(const ItemDoc& d, const itemdocs::DocProfile& p = itemdocs::purchaseReturnProfile())
    {
        return itemdocs::ItemDocWriter(year(), mst()).save(d, p);
    }
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "PrdEnt", "File1", "File2", "MdlsDefM", "AgA1"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(count(QLatin1String(t)));
        return out;
    }
    // Batch D5's balance in strips in a godown at the year's end.
    static double balance(int godown)
    {
        const QDate end(2025, 3, 31);
        return BalQty(&year(), 1, 1, 1, 8, end, godown, 1, 0, "CL") + BalQty(&year(), 2, 1, 1, 8, end, godown, 1, 0, "CL")
               - BalQty(&year(), 3, 1, 1, 8, end, godown, 1, 0, "CL");
    }
};

TEST_F(PurchaseReturnWriterTest, AReturnWritesItsRowsAndDebitsTheSupplier)
{
    const SaveResult r = save(purchaseReturn());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const std::map<QString, QStringList> expected{
        // The party with no party box; the purchase account and its group opposite.
        {kSP, {"2|R|1|97|1|1|10|100|3|7|0|1|1|1"}},
        // One case is 10 strips at 5.00 a strip; 4 boxes stay 4 at 3.00 (their own first unit).
        {kSPDet, {"1|2|1|504|1|3|50|10|5|60|D5|0|1", "2|2|2|502|4|2|3|4|3|0||0|1"}},
        {kSF1, {"1|R|1|97|1|10"}},
        {kSF2, {"1|1|1|504|1|3|10|1", "2|1|2|502|4|2|4|1"}},
        // The picked batch moves out of the godown: no rates of its own, the line's MRP.
        {kBatchRows, {"4|8|1|2|1|1|97|1|50|3|10|5|0|0|60"}},
        {kFile1, {"1|R|1|97|10|100|1|62"}},
        {kFile2, {"1|1|3|7|2|62"}},
    };
    for (const auto& [sql, want] : expected)
        EXPECT_EQ(rows(sql), want) << sql.toStdString();
    // No batch made; the line without batches has no batch row.
    EXPECT_EQ(count("PrdEnt"), 2);
    EXPECT_EQ(rows("Select Count(*) from PrdEntDet where DocId = 97 and SpDetId = 2"), QStringList{"0"});
    EXPECT_EQ(rows("Select EngnId, EngnFrTrnId from MdlsDefM order by EngnId"), (QStringList{"1|1", "2|1"}));
    EXPECT_DOUBLE_EQ(balance(1), 2);
    EXPECT_DOUBLE_EQ(balance(2), 8);
    EXPECT_EQ(r.billwiseActId, Party);
}

TEST_F(PurchaseReturnWriterTest, AResaveRewritesTheLinesUnderTheSameIdsAndADeleteGivesTheBatchBack)
{
    const SaveResult first = save(purchaseReturn());
    ASSERT_TRUE(first.ok());
    ItemDoc d = *itemdocs::readDocument(year(), mst(), first.SPId);
    d.lines.pop_back();
    d.lines[0].Qty = 12;
    d.lines[0].UnitId = Strip;
    d.lines[0].Rate = 5;
    d.netAmount = 60;
    const SaveResult again = save(d);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(again.SPId, first.SPId);
    EXPECT_EQ(again.SF1Id, first.SF1Id);
    EXPECT_EQ(again.File1Id, first.File1Id);
    EXPECT_EQ(rows("Select SrNo, Qty, BasQty from SPDet"), QStringList{"1|12|12"});
    EXPECT_EQ(rows("Select Qty from SF2"), QStringList{"12"});
    EXPECT_EQ(rows("Select PrdEntId, BasQty from PrdEntDet where DocId = 97"), QStringList{"8|12"});
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"60"});
    EXPECT_EQ(rows("Select Amt from File2"), QStringList{"60"});
    EXPECT_DOUBLE_EQ(balance(1), 0);

    ASSERT_TRUE(itemdocs::ItemDocWriter(year(), mst()).remove(first.SPId, itemdocs::purchaseReturnProfile()).ok());
    for (const char* t : {"SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(count(QLatin1String(t)), 0) << t;
    EXPECT_EQ(count("PrdEnt"), 2);
    EXPECT_DOUBLE_EQ(balance(1), 12);
}

// With a godown per line each line's stock and batch row move in its own
// godown; the header takes the first line's.
TEST_F(PurchaseReturnWriterTest, AGodownPerLineMovesEachLineInItsOwnGodown)
{
    ItemDoc d = purchaseReturn();
    d.GdnId = 0;
    d.lines[0].PGdnId = 2;
    d.lines[0].Qty = 8;
    d.lines[0].UnitId = Strip;
    d.lines[0].Rate = 5;
    itemdocs::ItemLine fromMain = d.lines[0];
    fromMain.SrNo = 3;
    fromMain.PGdnId = 1;
    fromMain.Qty = 2;
    d.lines.push_back(fromMain);
    d.netAmount = 62;
    const SaveResult r = save(d, itemdocs::purchaseReturnDgProfile());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rows("Select GdnId from SP where DocId = 97"), QStringList{"2"});
    EXPECT_EQ(rows("Select GdnId from SF1"), QStringList{"2"});
    EXPECT_EQ(rows("Select SrNo, PGdnId from SF2 order by SrNo"), (QStringList{"1|2", "2|1", "3|1"}));
    EXPECT_EQ(rows("Select SpDetId, GdnId, BasQty from PrdEntDet where DocId = 97 order by SpDetId"),
              (QStringList{"1|2|8", "3|1|2"}));
    EXPECT_DOUBLE_EQ(balance(1), 10);
    EXPECT_DOUBLE_EQ(balance(2), 0);
}

TEST_F(PurchaseReturnWriterTest, RefusalsAndFailuresWriteNothing)
{
    struct FailureCase {
        const char* name;
        std::function<void(ItemDoc&)> prepare;
        SaveResult::Status status;
        QString message;  // the message begins with this
    };
    const std::vector<FailureCase> cases{
        // The picked batch must be the line product's (batch 7 is the capsules').
        {"batch of another product",
         [](ItemDoc& d) { d.lines[0].PrdEntId = 7; },
         SaveResult::Status::BatchNotFound, "Batch No. D5 of Cased Drops is not found."},
        {"stored return deleted meanwhile",
         [](ItemDoc& d) {
             d.SPId = 40;
             d.heldSF1Id = d.heldFile1Id = 3;
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText},
        {"failure after two lines",
         [](ItemDoc& d) {
             d.lines.push_back(line(3, Loose, Strip, 1, 0, 2));
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full"},
        {"key clash, not repeated",
         [](ItemDoc&) {
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SF2 "
                            "BEGIN INSERT INTO SF2 (SF2Id) VALUES (NEW.SF2Id); END");
         },
         SaveResult::Status::Failed, "(Saving): "},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        year().execute("DROP TRIGGER IF EXISTS fail");
        ItemDoc d = purchaseReturn();
        c.prepare(d);
        const QStringList before = snapshot();
        const SaveResult r = save(d);
        EXPECT_EQ(int(r.status), int(c.status));
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(year().inTransaction());
    }
    year().execute("DROP TRIGGER IF EXISTS fail");
    // Another workstation holding the year file: no document id in the words.
    db::Connection other(year().path());
    other.execute("BEGIN IMMEDIATE");
    db::Connection mine(year().path(), 100);
    const SaveResult busy = itemdocs::ItemDocWriter(mine, mst()).save(purchaseReturn(),
                                                                      itemdocs::purchaseReturnProfile());
    other.execute("ROLLBACK");
    EXPECT_EQ(int(busy.status), int(SaveResult::Status::Busy));
    EXPECT_FALSE(busy.message.contains("Id:")) << busy.message.toStdString();
}

} // namespace
} // namespace vv::test
