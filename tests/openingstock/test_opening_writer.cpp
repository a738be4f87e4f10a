// The writer's opening-stock save: the exact OpStk, PrdEnt and PrdEntDet
// rows of typed lines, the key that moves a stored row, removals, the cost
// centre repair, the stock value in the settings file, and every failure
// leaving the year file as it was.

#include "opening_fixture.h"

#include "platform/db/transaction.h"

namespace vv::test {
namespace {

using itemdocs::OpeningEntry;
using itemdocs::OpeningLine;
using itemdocs::SaveResult;

// The case tables hold these rows as text joined by |, in this column order, so a column added or
// moved here shifts the values in each expected opStk string. In the first case the tail 6|7|8|0|2
// is Rate1 to Rate4 and then Qty1.
const QString kOpStk = "Select OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, UnitId, "
                       "Rate, BasQty, BasRate, TaxType, TaxRate, TaxVal, RefId, CostId, UserId, Rate1, Rate2, Rate3, "
                       "Rate4, Qty1 from OpStk order by OpStkId";
const QString kPrdEnt = "Select PrdEntId, NewId, PrdId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId";
// The filter on DocId 99 leaves only opening-stock movements. SpId carries the OpStkId of the row
// a movement belongs to, and MRPRate carries the line's Rate3: a line with Rate3 = 8 ends in
// 8|1|-1, the MRP, the cost centre and the user.
const QString kMovement = "Select PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, "
                          "SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Rate1, "
                          "Rate2, MRPRate, CostId, UserId from PrdEntDet where DocId = 99 order by PrdEntDetId";

class OpeningWriterTest : public OpeningTest {};

// Saves one line per case into cleared tables and compares the full rows of all three. A field
// written to the wrong column shows up as a shifted value in the joined text.
TEST_F(OpeningWriterTest, WritesEachLinesRowBatchAndMovement)
{
    struct Case {
        const char* name;
        OpeningLine line;
        QStringList opStk, prdEnt, movement;
    };
    OpeningLine first = opLine(1, Loose, Strip, 10, 5, "A1", "31/Mar/2026");
    // The rates and the extra quantity get different values, so two columns swapped by the writer
    // cannot pass unnoticed.
    first.Qty1 = 2;
    first.Rate1 = 6;
    first.Rate2 = 7;
    first.Rate3 = 8;
    first.TaxType = "1";
    first.TaxRate = 4;
    first.TaxVal = 2;
    // The unit conversion must keep the amount: 24 × 1.50 and 2 × 18.00 are both 36.00. The
    // entered pair goes to Qty and Rate, the converted pair to BasQty and BasRate.
    const OpeningLine second = opLine(1, Boxed, Strip, 24, 1.5, "S9", "15/Jan/2027");
    const OpeningLine noExpiry = opLine(1, Loose, Strip, 3, 2);
    const std::vector<Case> cases{
        // The free quantity stays on the row; the movement holds the quantity alone.
        {"first unit, free quantity, tax", first,
         {"1|1|1|1|1|99|1|501|A1|31/Mar/2026|10|1|5|10|5|1|4|2|1|1|-1|6|7|8|0|2"},
         {"7|1|503|B1|2026-06-30", "8|1|501|A1|31/Mar/2026"},
         {"2|8|1|1|1|1|99|1|0|0|0|2024-04-01||0|10|1|5|10|5|0|6|7|8|1|-1"}},
        // 24 strips at 1.50 are 2 boxes at 18.00; the line keeps its unit.
        {"second unit", second,
         {"1|1|1|1|1|99|1|502|S9|15/Jan/2027|24|1|1.5|2|18|0|0|0|1|1|-1|0|0|0|0|0"},
         {"7|1|503|B1|2026-06-30", "8|1|502|S9|15/Jan/2027"},
         {"2|8|1|1|1|1|99|1|0|0|0|2024-04-01||0|24|1|1.5|2|18|0|0|0|0|1|-1"}},
        {"no batch, no expiry", noExpiry,
         {"1|1|1|1|1|99|1|501|||3|1|2|3|2|0|0|0|1|1|-1|0|0|0|0|0"},
         {"7|1|503|B1|2026-06-30", "8|1|501||"},
         {"2|8|1|1|1|1|99|1|0|0|0|2024-04-01||0|3|1|2|3|2|0|0|0|0|1|-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases expect the same new ids (row 1, batch 8, movement 2), which holds only when
        // the rows of the case before are gone.
        year().execute("DELETE FROM OpStk");
        year().execute("DELETE FROM PrdEntDet WHERE DocId = 99");
        // Batch 7 is in each expected prdEnt list and must survive the clearing; the new batch
        // then gets 8.
        year().execute("DELETE FROM PrdEnt WHERE PrdEntId <> 7");
        OpeningEntry e = entry();
        e.lines.push_back(c.line);
        const auto r = saveOpening(e);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(rows(kOpStk), c.opStk);
        EXPECT_EQ(rows(kPrdEnt), c.prdEnt);
        EXPECT_EQ(rows(kMovement), c.movement);
    }
}

// A stored row of another godown and cost centre.
void storeRow(qint64 id, qint64 product, const QString& batch, const QString& expiry, double mrp, qint64 gdn,
              qint64 cost, qint64 movementId, qint64 batchId)
{
    // Writes a row and its movement directly, past the writer. No batch is inserted, so batchId
    // has to name one that is there already, such as 7. The quantity is 4 at 20 in both tests that
    // total it, and the MRP goes to Rate3.
    db::Connection& y = *ctx().gCnYear;
    y.execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, "
              "UnitId, Rate, BasQty, BasRate, RefId, CostId, Rate3, Qty1) VALUES (?, 1, 1, ?, 1, 99, 1, ?, ?, ?, 4, 2, "
              "20, 4, 20, 1, ?, ?, 0)",
              {id, gdn, product, batch, expiry, cost, mrp});
    // The row's id is bound to SpId; that link lets a save find the movement of the row it
    // changes.
    y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, DocDate, "
              "PrdQty, UnitId, BasQty, CostId) VALUES (?, ?, 1, 1, ?, 1, 99, ?, 0, '2024-04-01', 4, 2, 4, ?)",
              {movementId, batchId, gdn, id, cost});
}

// A line that agrees with a stored row in product, batch number (in any case), expiry and MRP
// takes over that row, although its godown and cost centre differ. A different MRP makes it a new
// row.
TEST_F(OpeningWriterTest, TheKeyMovesAStoredRowOfAnotherGodownAndAnotherMrpAddsOne)
{
    storeRow(5, Batched, "B1", "30/Jun/2026", 30, 2, 2, 20, 7);
    // The batch number in another case, the expiry as the purchase writes it.
    OpeningLine l = opLine(1, Batched, Box, 6, 22, "b1", "30/Jun/2026");
    // Equal to the stored MRP, which the match depends on.
    l.Rate3 = 30;
    OpeningEntry e = entry();
    e.lines.push_back(l);
    ASSERT_TRUE(saveOpening(e).ok());
    // Row 5 keeps its id while godown and cost centre go from 2 to 1, the quantity from 4 to 6 and
    // the rate from 20 to 22.
    EXPECT_EQ(rows("Select OpStkId, GdnId, CostId, PrdExt1, Qty, Rate from OpStk"), QStringList{"5|1|1|b1|6|22"});
    EXPECT_EQ(rows("Select PrdEntDetId, PrdEntId, GdnId, CostId, SpId, PrdQty from PrdEntDet where DocId = 99"),
              QStringList{"20|7|1|1|5|6"});
    // The batch is found and takes the line's form of its number.
    EXPECT_EQ(rows(kPrdEnt), QStringList{"7|1|503|b1|30/Jun/2026"});

    // Only the MRP changes, so row 5 stays at 30 and row 6 is added with movement 21. Both
    // movements point to batch 7, as the MRP does not tell batches apart.
    e.lines[0].Rate3 = 31;
    ASSERT_TRUE(saveOpening(e).ok());
    EXPECT_EQ(rows("Select OpStkId, GdnId, Rate3 from OpStk order by OpStkId"), (QStringList{"5|1|30", "6|1|31"}));
    EXPECT_EQ(rows("Select PrdEntDetId, SpId, PrdEntId from PrdEntDet where DocId = 99 order by PrdEntDetId"),
              (QStringList{"20|5|7", "21|6|7"}));
}

// One save does three things here: it removes row 5, adds a line, and afterwards gives row 6 a
// cost centre and writes the stock value.
TEST_F(OpeningWriterTest, RemovalsCostCentreRepairAndStockValue)
{
    storeRow(5, Batched, "B1", "30/Jun/2026", 30, 1, 1, 20, 7);
    storeRow(6, Boxed, "", "", 0, 2, 0, 21, 7);  // carried forward without a cost centre
    OpeningEntry e = entry();
    // A removal names the row and its movement together: row 5, movement 20.
    e.removals.push_back({5, 20});
    OpeningLine l = opLine(1, Loose, Strip, 10, 2.5, "N1", "01/Jan/2027");
    e.lines.push_back(l);
    const auto r = saveOpening(e, ctx().gCnSet.get());
    ASSERT_TRUE(r.ok());
    // An empty message here means that the steps after the commit, the stock value and the cost
    // centre repair, went through too.
    EXPECT_TRUE(r.afterCommit.message.isEmpty());
    // The removed row and its movement go; its batch stays.
    EXPECT_EQ(rows("Select OpStkId, CostId from OpStk order by OpStkId"), (QStringList{"6|1", "7|1"}));
    EXPECT_EQ(rows("Select PrdEntDetId from PrdEntDet where DocId = 99 order by PrdEntDetId"),
              (QStringList{"21", "22"}));
    EXPECT_EQ(rows("Select PrdEntId from PrdEnt order by PrdEntId"), (QStringList{"7", "8"}));
    // Sum(Qty × Rate) of every opening row of the year: 4 × 20 + 10 × 2.50.
    EXPECT_EQ(dumpRows(*ctx().gCnSet, "Select NewId, OldId, OpStkValBS, OpStkVal, ClStkVal from StkSet"),
              QStringList{"1|1|105|0|0"});
    // A second save rewrites the same settings row.
    e.removals.clear();
    // The line finds its own row 7 again and changes it: 4 × 20 + 20 × 2.50 = 130. Had it been
    // added as another row, the value would be 155.
    e.lines[0].Qty = 20;
    ASSERT_TRUE(saveOpening(e, ctx().gCnSet.get()).ok());
    EXPECT_EQ(dumpRows(*ctx().gCnSet, "Select Count(*), Max(OpStkValBS) from StkSet"), QStringList{"1|130"});
}

TEST_F(OpeningWriterTest, RefusalsAndFailuresLeaveNothingWritten)
{
    // Each case asks for the removal of this row, so the snapshot also proves that a removal is
    // undone or never made.
    storeRow(5, Batched, "B1", "30/Jun/2026", 30, 1, 1, 20, 7);
    struct Case {
        const char* name;
        // Runs on the finished entry of three lines; it may change the entry or put a trigger into
        // the year file.
        std::function<void(OpeningEntry&)> prepare;
        SaveResult::Status status;
        QString message;
    };
    const std::vector<Case> cases{
        {"line without a product", [](OpeningEntry& e) { e.lines[1].PrdId = 0; }, SaveResult::Status::Refused,
         "Please select the product first."},
        {"unknown godown", [](OpeningEntry& e) { e.GdnId = 9; }, SaveResult::Status::Refused,
         "Select Godown of the product."},
        {"unknown cost centre", [](OpeningEntry& e) { e.CostId = 9; }, SaveResult::Status::Refused,
         "Select cost enter."},
        {"failure after two rows",
         [](OpeningEntry&) {
             // The trigger lets serial numbers 1 and 2 through and aborts on 3, so there are rows
             // to roll back.
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON OpStk WHEN NEW.SrNo = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full"},
        // Another workstation deleted the shown row meanwhile.
        {"stored row gone",
         [](OpeningEntry& e) {
             // Only row 5 is stored, so id 44 names a row that does not exist.
             e.lines[0].OpStkId = 44;
             e.removals.push_back({5, 20});
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        year().execute("DROP TRIGGER IF EXISTS fail");
        OpeningEntry e = entry();
        e.removals.push_back({5, 20});
        for (int i = 1; i <= 3; ++i)
            e.lines.push_back(opLine(i, Loose, Strip, i, 1, QStringLiteral("R%1").arg(i), "01/Jan/2027"));
        // Must come before the snapshot, which is then taken of the state the save starts from.
        c.prepare(e);
        const QStringList before = openingSnapshot();
        const auto r = saveOpening(e, ctx().gCnSet.get());
        EXPECT_EQ(int(r.status), int(c.status));
        // Only the beginning is compared, as the text may go on after the database's own words.
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(openingSnapshot(), before);
        EXPECT_EQ(dumpRows(*ctx().gCnSet, "Select Count(*) from StkSet"), QStringList{"0"});
        EXPECT_FALSE(year().inTransaction());
    }
}

// The lines are committed first; then the stock value goes into the
// settings file and the rows without a cost centre get the first, each on
// its own. A failure of either stops the save there and is said, the lines
// staying saved: a failing stock value leaves the repair undone, a failing
// repair leaves the stock value written.
TEST_F(OpeningWriterTest, AFailureAfterTheLinesCommitKeepsThemAndSaysSo)
{
    struct Case {
        const char* name;
        // The connection whose file gets the trigger; it also has to be the one that drops it.
        db::Connection* failing;
        const char* trigger;
        // The count of StkSet rows afterwards: 0 when the stock value itself fails, 1 when it was
        // written before the repair failed.
        QStringList stkSet;
    };
    const std::vector<Case> cases{
        {"the stock value", ctx().gCnSet.get(),
         "CREATE TRIGGER fail BEFORE INSERT ON StkSet BEGIN SELECT RAISE(ABORT, 'disk is full'); END", {"0"}},
        {"the cost-centre repair", ctx().gCnYear.get(),
         "CREATE TRIGGER fail BEFORE UPDATE OF CostId ON OpStk WHEN OLD.CostId = 0 "
         "BEGIN SELECT RAISE(ABORT, 'disk is full'); END",
         {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases expect ids 6 and 7, so the rows of the first must go before the second.
        year().execute("DELETE FROM OpStk");
        year().execute("DELETE FROM PrdEntDet WHERE DocId = 99");
        ctx().gCnSet->execute("DELETE FROM StkSet");
        storeRow(6, Boxed, "", "", 0, 2, 0, 21, 7);  // carried forward without a cost centre
        c.failing->execute(c.trigger);
        OpeningEntry e = entry();
        e.lines.push_back(opLine(1, Loose, Strip, 10, 2.5, "N1", "01/Jan/2027"));
        const auto r = saveOpening(e, ctx().gCnSet.get());
        c.failing->execute("DROP TRIGGER fail");
        // ok() speaks for the lines alone. A caller has to look at afterCommit as well to learn
        // that a later step failed.
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(int(r.afterCommit.status), int(SaveResult::Status::Failed));
        EXPECT_TRUE(r.afterCommit.message.startsWith("(Saving): disk is full")) << r.afterCommit.message.toStdString();
        EXPECT_TRUE(r.afterCommit.message.endsWith("Please save this bill after some time."));
        EXPECT_EQ(r.afterCommit.title, "Informative message");
        EXPECT_EQ(int(r.afterCommit.icon), int(SaveResult::Icon::Exclamation));
        // Row 6 still has cost centre 0 in both cases: in the first the repair is never reached,
        // in the second it is aborted.
        EXPECT_EQ(rows("Select OpStkId, PrdId, CostId from OpStk order by OpStkId"),
                  (QStringList{"6|502|0", "7|501|1"}));
        EXPECT_EQ(rows("Select SpId from PrdEntDet where DocId = 99 order by SpId"), (QStringList{"6", "7"}));
        EXPECT_EQ(dumpRows(*ctx().gCnSet, "Select Count(*) from StkSet"), c.stkSet);
        EXPECT_FALSE(year().inTransaction());
        EXPECT_FALSE(ctx().gCnSet->inTransaction());
    }
}

TEST_F(OpeningWriterTest, LockOfAnotherWorkstationIsReported)
{
    const QString path = year().path();
    db::Connection other(path);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing a row, so another
    // connection can read but not write.
    other.execute("BEGIN IMMEDIATE");
    db::Connection mine(path, 100);
    OpeningEntry e = entry();
    e.lines.push_back(opLine(1, Loose, Strip, 1, 1));
    // The writer is built on the second connection, so its write meets the lock held by the first.
    const auto r = itemdocs::ItemDocWriter(mine, mst()).saveOpening(e, itemdocs::openingStockProfile());
    // Releases the lock before the checks; nothing was written under it.
    other.execute("ROLLBACK");
    EXPECT_EQ(int(r.status), int(SaveResult::Status::Busy));
    // The message ends with the path of the locked file.
    EXPECT_EQ(r.message, "Someone else on network is working on same bill OR same data. Please save this bill after "
                         "some time.\n" + path);
    EXPECT_EQ(rows("Select Count(*) from OpStk"), QStringList{"0"});
}

} // namespace
} // namespace vv::test
