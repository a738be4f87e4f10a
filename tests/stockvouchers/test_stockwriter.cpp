// The stock-only profile of the writer: the exact SF1, SF2, PrdEnt and
// PrdEntDet rows of each kind, numbering on SF1, re-saves, deletes, another
// workstation's delete, forced failures, and the stock position a voucher
// moves.

#include "stockvoucher_fixture.h"

#include "services/stock/stock.h"
#include "services/units/units.h"
#include "platform/ui/validate.h"

namespace vv::test {
namespace {

// Saves, re-saves and deletes stock shortage and excess vouchers, then compares the stored rows
// with literal text. The queries name their columns in a fixed order and sort by id, so one
// expected string stands for one row, its columns parted by bars. A test builds a document with
// voucher() and line(), hands it to save() or remove(), and reads the tables back. The SPId a save
// returns is the SF1Id of the voucher, and later re-saves, reads and deletes go by it. Expected
// ids count from 1, so a test depends on the tables it reads starting empty.
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
                     "DocDate, PartyId, LinkId, SttsId, SF1Ext from SF1 order by SF1Id";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId from SF2 "
                     "order by SF2Id";
// RgEntNo holds the batch number and RgPgNo the expiry, both as text. The expiry therefore reads
// 2025-06-30 or 30/Jun/2025, depending on who wrote it last.
const QString kPrdEnt = "Select PrdEntId, NewId, PrdId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId";
const QString kBatchRows = "Select PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, "
                           "SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate from PrdEntDet "
                           "order by PrdEntDetId";

class StockWriterTest : public StockVoucherTest {};

TEST_F(StockWriterTest, WritesEachKindsRowsExactly)
{
    // The four lists are the full expected contents of their tables, so an extra row fails a case
    // as surely as a wrong one.
    struct Case {
        const char* name;
        ItemDoc doc;
        QStringList sf1, sf2, prdEnt, batchRows;
    };
    // A plain shortage: one line in the first unit, one in a second unit
    // (24 strips at 1.50 are 2 boxes at 18.00).
    ItemDoc plain = voucher(82);
    // The conversion keeps the line's value: 24 x 1.50 and 2 x 18.00 are both 36. Qty and Rate
    // stay as typed, while BasQty and BasRate hold the converted pair.
    plain.lines = {line(1, Loose, Strip, 5, 2), line(2, Boxed, Strip, 24, 1.5)};
    // A batch excess: a new batch, and the stored batch B1 typed in another case with blanks.
    // The batch-wise kinds leave SF1Ext and SF2Ext unwritten; the plain kinds write them empty.
    ItemDoc excess = voucher(101, "E", 4);
    // Six strips of a twelve-strip box give BasQty 0.5 and BasRate 24, so a base quantity may be a
    // fraction.
    excess.lines = {line(1, Batched, Box, 3, 20, "N1", "31/Dec/2025"), line(2, Batched, Strip, 6, 2, " b1 ", "30/Jun/2025")};
    // A batch shortage: its batch rows carry no rate.
    ItemDoc shortage = voucher(100, "", 7);
    // With no godown and no cost centre the rows must hold 0, not null: GdnId and CostId in SF1,
    // PGdnId in SF2 and GdnId in PrdEntDet.
    shortage.GdnId = 0;
    shortage.CostId = 0;
    shortage.lines = {line(1, Batched, Box, 2, 18, "B1", "30/Jun/2025")};
    // B1 is seeded first and has PrdEntId 1, so the new N1 gets 2 although it is on the first
    // line. Typing " b1 " finds the stored batch, keeps its id and overwrites its number and
    // expiry as typed. In the batch shortage PrdRate is 0, yet BasRate still holds 18.
    const std::vector<Case> cases{
        {"plain shortage", plain,
         {"1|S|1|1|1|0|1|-1|1|1|82|2024-06-01|0|0|1|"},
         {"1|1|1|501|5|1|2||5|2|1", "2|1|2|502|24|1|1.5||2|18|1"},
         {"1|1|503|B1|2025-06-30"},
         {}},
        {"batch excess", excess,
         {"1|E|4|1|1|0|1|-1|1|1|101|2024-06-01|0|0|1|<null>"},
         {"1|1|1|503|3|2|20|<null>|3|20|1", "2|1|2|503|6|1|2|<null>|0.5|24|1"},
         {"1|1|503| b1 |30/Jun/2025", "2|1|503|N1|31/Dec/2025"},
         {"1|2|1|1|1|1|101|0|0|1|1|2024-06-01|E|4|3|2|20|3|20",
          "2|1|1|1|1|1|101|0|0|1|2|2024-06-01|E|4|6|1|2|0.5|24"}},
        {"batch shortage", shortage,
         {"1||7|1|1|0|1|-1|0|0|100|2024-06-01|0|0|1|<null>"},
         {"1|1|1|503|2|2|18|<null>|2|18|0"},
         {"1|1|503|B1|30/Jun/2025"},
         {"1|1|1|1|0|1|100|0|0|1|1|2024-06-01||7|2|2|0|2|18"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the tables lets ids begin at 1 again for the next case; without it the literal
        // rows would match the first case alone.
        for (const char* t : {"SF1", "SF2", "PrdEnt", "PrdEntDet"})
            year().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The plain shortage needs this batch as well: its expected PrdEnt row shows that a plain
        // kind leaves batches untouched.
        batch("B1", "2025-06-30", 0);
        const SaveResult r = save(c.doc);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(r.SPId, 1);
        EXPECT_EQ(rows(kSF1), c.sf1);
        EXPECT_EQ(rows(kSF2), c.sf2);
        EXPECT_EQ(rows(kPrdEnt), c.prdEnt);
        EXPECT_EQ(rows(kBatchRows), c.batchRows);
        // Nothing but the stock engine: no item document, voucher or link.
        for (const char* t : {"SP", "SPDet", "File1", "File2", "MdlsDefM", "AgA1"})
            EXPECT_EQ(rows(QStringLiteral("Select count(*) from ") + QLatin1String(t)), QStringList{"0"}) << t;
    }
}

TEST_F(StockWriterTest, RefusesBeforeBeginWhatNoVoucherCanHold)
{
    struct Case {
        const char* name;
        ItemDoc doc;
        QString message;
    };
    ItemDoc noLines = voucher(82);
    ItemDoc noBatch = voucher(101);
    // Blanks alone count as no batch number.
    noBatch.lines = {line(1, Batched, Box, 1, 1, "  ")};
    ItemDoc noConversion = voucher(82);
    // Loose is saved in strips elsewhere; a box has no conversion for it, so no base quantity can
    // be worked out.
    noConversion.lines = {line(1, Loose, Box, 1, 1)};
    ItemDoc outside = voucher(83);
    // One day after 31 March 2025, so the case sits right at the edge of the year.
    outside.DocDate = QDate(2025, 4, 1);
    outside.lines = {line(1, Loose, Strip, 1, 1)};
    const std::vector<Case> cases{
        {"no line", noLines, "Please select at least one product."},
        {"no batch number", noBatch, "Please enter the batch number of BATCHED CAPS"},
        {"no conversion", noConversion, services::units::kNoConversionText},
        {"outside the year", outside, "Date is out of financial year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveResult r = save(c.doc);
        // Refused is kept apart from Failed, which is what a database error gives.
        EXPECT_EQ(r.status, SaveResult::Status::Refused);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(rows("Select count(*) from SF1"), QStringList{"0"});
    }
    // An empty expiry is no refusal.
    ItemDoc noExpiry = voucher(101);
    noExpiry.lines = {line(1, Batched, Box, 1, 1, "X9")};
    ASSERT_TRUE(save(noExpiry).ok());
    // The expiry is stored as empty text, not null. Id 1 also shows that the refused cases before
    // it left no batch behind.
    EXPECT_EQ(rows(kPrdEnt), QStringList{"1|1|503|X9|"});
}

TEST_F(StockWriterTest, ReSaveKeepsTheHeaderAndWritesTheLinesAgain)
{
    ItemDoc d = voucher(101, "e", 3);
    d.lines = {line(1, Batched, Box, 3, 20, "N1", "31/Dec/2025"), line(2, Batched, Box, 1, 20, "N2", "")};
    const SaveResult first = save(d);
    ASSERT_TRUE(first.ok());
    // Reading back must restore the batch number, expiry and PrdEntId of a line, since the re-save
    // below starts from this copy.
    std::optional<ItemDoc> stored = itemdocs::readStockVoucher(year(), first.SPId);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 2u);
    EXPECT_EQ(stored->lines[0].RgEntNo, "N1");
    EXPECT_EQ(stored->lines[0].RgPgNo, "31/Dec/2025");
    EXPECT_EQ(stored->lines[0].PrdEntId, 1);

    // Fewer lines, another date and godown; the number handed is ignored.
    ItemDoc again = *stored;
    again.DocNo = 99;
    again.DocPref = "X";
    again.GdnId = 2;
    again.DocDate = QDate(2024, 7, 1);
    // N1 is named again by its number, and the rows below must still point to PrdEntId 1 instead
    // of a second N1.
    again.lines = {line(1, Batched, Box, 5, 21, "N1", "31/Dec/2025")};
    const SaveResult r = save(again);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.SPId, first.SPId);
    // SF1Id, prefix e and number 3 survive, while the date and godown follow the new document.
    EXPECT_EQ(rows(kSF1), QStringList{"1|e|3|1|1|0|1|-1|2|1|101|2024-07-01|0|0|1|<null>"});
    EXPECT_EQ(rows(kSF2), QStringList{"1|1|1|503|5|2|21|<null>|5|21|2"});
    // The batch row is rebuilt from the changed header too: godown 2 and the July date, under the
    // kept number.
    EXPECT_EQ(rows(kBatchRows), QStringList{"1|1|1|1|2|1|101|0|0|1|1|2024-07-01|e|3|5|2|21|5|21"});
    // The batch of the removed line stays until the voucher is deleted.
    EXPECT_EQ(rows("Select count(*) from PrdEnt"), QStringList{"2"});
}

TEST_F(StockWriterTest, TakenNumberTakesTheNextOfItsPrefix)
{
    ItemDoc a = voucher(83, "AB", 1);
    a.lines = {line(1, Loose, Strip, 1, 1)};
    ASSERT_TRUE(save(a).ok());
    // " ab" is the series of "AB": the typed 1 is taken, 2 is stored, the prefix as typed.
    ItemDoc b = voucher(83, " ab", 1);
    b.lines = a.lines;
    const SaveResult r = save(b);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.DocNo, 2);
    EXPECT_TRUE(r.numberChanged);
    // Another kind's number 1, and another prefix's, are free.
    ItemDoc other = voucher(82, "AB", 1);
    other.lines = a.lines;
    EXPECT_EQ(save(other).DocNo, 1);
    ItemDoc c = voucher(83, "C", 1);
    c.lines = a.lines;
    EXPECT_EQ(save(c).DocNo, 1);
    EXPECT_EQ(rows("Select DocPrefix, DocNo, DocId from SF1 order by SF1Id"),
              (QStringList{"AB|1|83", " ab|2|83", "AB|1|82", "C|1|83"}));
    const itemdocs::Series s{1, 1, 83, true};
    // Blanks and case are ignored on lookup, so "ab " sees numbers 1 and 2 and gives 3.
    EXPECT_EQ(itemdocs::nextNumber(year(), s, "ab "), 3);
    // The answer is the SF1Id of the holder, here the row stored as " ab" with number 2.
    EXPECT_EQ(itemdocs::numberHolder(year(), s, "Ab", 2), 2);
    // C belongs to the latest voucher of kind 83; AB has the higher number but is older.
    EXPECT_EQ(itemdocs::defaultPrefix(year(), s), "C");
}

TEST_F(StockWriterTest, AnotherWorkstationsDeleteIsRefusedAndWritesNothing)
{
    ItemDoc d = voucher(100);
    d.lines = {line(1, Batched, Box, 2, 18, "B1", "30/Jun/2025")};
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok());
    // The other workstation deletes it through its own connection.
    {
        // A second connection to the same database file. The braces close it before the re-save,
        // so it can hold no lock by then.
        db::Connection other(ctx().gCnYear->path());
        ASSERT_TRUE(itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(r.SPId, itemdocs::stockVoucherProfile(100)).ok());
    }
    ItemDoc again = d;
    again.SPId = r.SPId;
    // The stale id must not be taken for a new voucher, which would bring the deleted one back.
    const SaveResult gone = save(again);
    EXPECT_EQ(gone.status, SaveResult::Status::Deleted);
    EXPECT_EQ(gone.message, itemdocs::kGoneText);
    // PrdEnt is left out because a delete keeps the batches.
    for (const char* t : {"SF1", "SF2", "PrdEntDet"})
        EXPECT_EQ(rows(QStringLiteral("Select count(*) from ") + QLatin1String(t)), QStringList{"0"}) << t;
    // Deleting it again says it is gone.
    EXPECT_EQ(remove(100, r.SPId).status, SaveResult::Status::Deleted);
}

TEST_F(StockWriterTest, AFailurePartWayLeavesNothing)
{
    batch("B1", "2025-06-30", 0);
    ItemDoc d = voucher(101);
    d.lines = {line(1, Batched, Box, 3, 20, "N1", "31/Dec/2025"), line(2, Batched, Box, 1, 20, "B1", "30/Jun/2025"),
               line(3, Batched, Box, 1, 20, "N3", "")};
    // By the third line the header and two lines may already be written. ABORT undoes just the
    // failing statement, so the writer's own rollback has to remove the rest.
    year().execute("CREATE TRIGGER fail_third BEFORE INSERT ON SF2 WHEN NEW.SrNo = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    const SaveResult r = save(d);
    EXPECT_EQ(r.status, SaveResult::Status::Failed);
    EXPECT_TRUE(r.message.contains("forced")) << r.message.toStdString();
    for (const char* t : {"SF1", "SF2", "PrdEntDet"})
        EXPECT_EQ(rows(QStringLiteral("Select count(*) from ") + QLatin1String(t)), QStringList{"0"}) << t;
    // N1 is gone, and the expiry of B1 is back to 2025-06-30, so changes to an existing batch are
    // rolled back as well.
    EXPECT_EQ(rows(kPrdEnt), QStringList{"1|1|503|B1|2025-06-30"});

    // A stored voucher's failed re-save keeps it whole.
    year().execute("DROP TRIGGER fail_third");
    d.lines.pop_back();
    const SaveResult stored = save(d);
    ASSERT_TRUE(stored.ok());
    const QStringList before = rows(kSF2) + rows(kBatchRows) + rows(kSF1);
    // This relies on the re-save giving its lines SF2Id 1 and 2 again; with other ids the trigger
    // would not fire and the save would succeed.
    year().execute("CREATE TRIGGER fail_second BEFORE INSERT ON PrdEntDet WHEN NEW.SF2Id = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    ItemDoc again = d;
    again.SPId = stored.SPId;
    // The new date makes a header update that escaped the rollback show up in the comparison.
    again.DocDate = QDate(2024, 9, 9);
    EXPECT_EQ(save(again).status, SaveResult::Status::Failed);
    EXPECT_EQ(rows(kSF2) + rows(kBatchRows) + rows(kSF1), before);

    // A failing delete keeps it whole too.
    year().execute("CREATE TRIGGER fail_delete BEFORE DELETE ON PrdEntDet BEGIN SELECT RAISE(ABORT, 'forced'); END");
    EXPECT_EQ(remove(101, stored.SPId).status, SaveResult::Status::Failed);
    EXPECT_EQ(rows(kSF2) + rows(kBatchRows) + rows(kSF1), before);
}

TEST_F(StockWriterTest, DeleteRemovesTheVoucherAndKeepsItsBatches)
{
    batch("B1", "2025-06-30", 5);  // held by opening stock
    ItemDoc d = voucher(101);
    d.lines = {line(1, Batched, Box, 3, 20, "N1", "31/Dec/2025"), line(2, Batched, Box, 1, 20, "B1", "30/Jun/2025")};
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok());
    const SaveResult gone = remove(101, r.SPId);
    ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
    for (const char* t : {"SF1", "SF2"})
        EXPECT_EQ(rows(QStringLiteral("Select count(*) from ") + QLatin1String(t)), QStringList{"0"}) << t;
    // The opening stock row of B1 belongs to no voucher, so the filter passes over it.
    EXPECT_EQ(rows("Select count(*) from PrdEntDet where SF1Id > 0"), QStringList{"0"});
    // A batch only this voucher used stays too.
    EXPECT_EQ(rows(kPrdEnt), (QStringList{"1|1|503|B1|30/Jun/2025", "2|1|503|N1|31/Dec/2025"}));
}

TEST_F(StockWriterTest, VouchersMoveTheStockPositionByTheirKind)
{
    const services::stock::KindLists kinds = services::stock::KindLists::fromContext();
    auto pos = [&](long prd) {
        // The closing date lies after the vouchers' date, so what they move is counted.
        return services::stock::position(year(), *ctx().gCnMst, {1, 1, 0, 0, 0, 0}, kinds, prd,
                                         services::PosKind::Closing, QDate(2025, 3, 31));
    };
    // The moves figure is signed and in the product's base unit, not the unit typed.
    struct Case {
        int kind;
        long product;
        ItemLine l;
        double moves;
    };
    // Twenty-four strips of Boxed are 2 boxes, hence -2. The order matters for N1: kind 101 brings
    // in 10 boxes before kind 100 takes out 4.
    const std::vector<Case> cases{
        {83, Loose, line(1, Loose, Strip, 10, 2), 10},
        {101, Batched, line(1, Batched, Box, 10, 2, "N1", ""), 10},
        {82, Boxed, line(1, Boxed, Strip, 24, 1), -2},
        {100, Batched, line(1, Batched, Box, 4, 2, "N1", ""), -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Vouchers of earlier cases stay stored, so a case is judged by the difference: Batched
        // goes from 10 to 6, which is -4.
        const double before = pos(c.product);
        ItemDoc d = voucher(c.kind);
        d.lines = {c.l};
        ASSERT_TRUE(save(d).ok());
        EXPECT_DOUBLE_EQ(pos(c.product) - before, c.moves);
        // The direction in the profile must agree with the sign of the movement, which is worked
        // out separately from the kind lists.
        EXPECT_EQ(itemdocs::stockVoucherProfile(c.kind).stock == itemdocs::StockDirection::In, c.moves > 0);
    }
}

} // namespace
} // namespace vv::test
