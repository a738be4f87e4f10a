// The batch movement rebuild: lines and opening rows without a movement row
// get one (and their batch when it is missing); nothing that exists changes.

#include "common/context.h"
#include "services/batches/rebuild.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmUpDatPhrm.h"

#include <QProgressBar>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::dumpRows;
namespace batches = vv::services::batches;

namespace {

class RebuildTest : public vv::test::OpenCompanyTest {
protected:
    db::Connection& year() const { return *ctx().gCnYear; }
    batches::RebuildScope scope() const { return {ctx().gNewId, ctx().gYearId, 1, QDate(2024, 4, 1)}; }
    batches::RebuildResult rebuild(const batches::RebuildProgress& p = {}) const
    {
        return batches::rebuildMovements(year(), ctx().gCnMst.get(), scope(), p);
    }

    void doc(int spId, int docId, const char* date = "2024-05-10") const
    {
        year().execute("Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo, CostId, UserId) "
                       "values (?, ?, ?, ?, ?, 'A', ?, 3, 7)",
                       {spId, ctx().gNewId, ctx().gYearId, docId, date, spId * 10});
    }
    void line(int spDetId, int spId, int prdId, const char* batch, const char* expiry, int srNo = 0) const
    {
        year().execute("Insert into SPDet (SpDetId, SpId, SrNo, PrdId, RgEntNo, RgPgNo, PGdnId, Qty, Qty1, Rate, "
                       "UnitId, BasQty, BasRate, MRPRate) values (?, ?, ?, ?, ?, ?, 2, 10, 2, 15.5, 1, 12, 15.5, 30)",
                       {spDetId, spId, srNo, prdId, batch, expiry});
    }
    void batch(int id, int prdId, const char* no, const char* expiry) const
    {
        year().execute("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) values (?, ?, ?, ?, ?)",
                       {id, ctx().gNewId, prdId, no, expiry});
    }
    QStringList rows() const
    {
        return dumpRows(year(), "Select PrdEntDetId, PrdEntId, SpId, SpDetId, SF1Id, SF2Id, DocId, DocDate, DocPref, "
                                "DocNo, PrdQty, Rate1 from PrdEntDet order by PrdEntDetId");
    }
    QStringList batchRows() const
    {
        return dumpRows(year(), "Select PrdEntId, PrdId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId");
    }
};

TEST_F(RebuildTest, AddsWhatIsMissingAndASecondRunNothing)
{
    batch(5, 100, "B12", "2026-06-30");
    // A purchase: one line whose batch differs only in case and blanks, one
    // whose batch row is gone, one already carrying its movement row.
    doc(1, 92);
    line(11, 1, 100, " b12 ", "2026-06-30");
    line(12, 1, 200, "X9", "2027-01-31");
    line(13, 1, 300, "OLD", "2026-01-31");
    year().execute("Insert into PrdEntDet (PrdEntDetId, PrdEntId, SpId, SpDetId, DocId) values (40, 77, 1, 13, 92)");
    // A sale linked to a stock entry whose first line is of another product.
    doc(2, 93, "2024-06-01");
    line(21, 2, 100, "B12", "2026-06-30", 2);
    year().execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (1, 20, 2, 2, 60)");
    year().execute("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId) values (601, 60, 1, 300), (602, 60, 2, 100)");
    // Neither a quotation nor a transfer is walked.
    doc(3, 77), line(31, 3, 100, "B12", "2026-06-30");
    doc(4, 191), line(41, 4, 100, "B12", "2026-06-30");
    // A batch-wise opening row.
    year().execute("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, PrdExt1, PrdExt2, GdnId, Qty, Rate, "
                   "UnitId, BasQty, BasRate, Rate3, CostId, UserId) values (8, ?, ?, 99, 100, 'B12', '2026-06-30', "
                   "2, 4, 11, 1, 4, 11, 20, 1, 7)",
                   {ctx().gNewId, ctx().gYearId});

    int last = -1, maximum = -1;
    const batches::RebuildResult first = rebuild([&](int v, int m) { last = v, maximum = m; });
    EXPECT_TRUE(first.failures.isEmpty()) << first.failures.join('\n').toStdString();
    EXPECT_EQ(first.documents, 2);
    EXPECT_EQ(first.openingRows, 1);
    EXPECT_EQ(maximum, 3);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(first.batchesAdded, 1);
    EXPECT_EQ(first.rowsAdded, 4);

    EXPECT_EQ(batchRows(), QStringList({"5|100|B12|2026-06-30", "6|200|X9|31/Jan/2027"}));
    // The sale names the stock line of its own product, not the entry's first.
    EXPECT_EQ(rows(), QStringList({"40|77|1|13|<null>|<null>|92|<null>|<null>|<null>|<null>|<null>", "41|5|1|11|0|0|92|2024-05-10|A|10|12|0",
                                   "42|6|1|12|0|0|92|2024-05-10|A|10|12|0",
                                   "43|5|2|21|60|602|93|2024-06-01|A|20|12|0",
                                   "44|5|8|0|0|0|99|2024-04-01||0|4|0"}))
        << rows().join('\n').toStdString();

    const QStringList before = rows() + batchRows();
    const batches::RebuildResult second = rebuild();
    EXPECT_EQ(second.rowsAdded, 0);
    EXPECT_EQ(second.batchesAdded, 0);
    EXPECT_EQ(rows() + batchRows(), before);
}

TEST_F(RebuildTest, AnExpiryThatIsNoDateMatchesByNumberAndMakesNoFreshBatchEachRun)
{
    batch(5, 100, "B12", "2026-06-30");
    doc(1, 92);
    line(11, 1, 100, "b12", "N/A");
    line(12, 1, 200, "Z1", "");
    const batches::RebuildResult first = rebuild();
    EXPECT_EQ(first.rowsAdded, 2);
    EXPECT_EQ(first.batchesAdded, 1);  // Z1 gets a batch dated today
    EXPECT_EQ(dumpRows(year(), "Select SpDetId, PrdEntId from PrdEntDet order by SpDetId"),
              QStringList({"11|5", "12|6"}));
    EXPECT_EQ(year().query("Select RgPgNo from PrdEnt where PrdEntId = 6")[0].toString(),
              QDate::currentDate().toString(QStringLiteral("dd/MMM/yyyy")));
    const batches::RebuildResult second = rebuild();
    EXPECT_EQ(second.batchesAdded + second.rowsAdded, 0);
}

TEST_F(RebuildTest, RateOfTheBatchIsTheLatestReceiptUpToTheDate)
{
    batch(5, 100, "B12", "2026-06-30");
    // Two receipts of the batch; the later one lies after the sale.
    year().execute("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "DocDate, UnitId, Rate1, Rate2) values (1, 5, ?, ?, 2, 1, 92, 90, 901, '2024-05-01', 1, 8.456, 9), "
                   "(2, 5, ?, ?, 2, 1, 92, 91, 911, '2024-07-01', 1, 50, 60)",
                   {ctx().gNewId, ctx().gYearId, ctx().gNewId, ctx().gYearId});
    doc(2, 93, "2024-06-01");
    line(21, 2, 100, "B12", "2026-06-30");
    rebuild();
    EXPECT_EQ(dumpRows(year(), "Select Rate1, Rate2 from PrdEntDet where SpDetId = 21"), QStringList({"8.46|9"}));
}

// Each line's rates come from the receipts before it in the walk, those
// the rebuild itself adds among them: the latest day on or before the
// line's (the highest Rate1, then Rate2, on one day; a missing rate lowest),
// in the line's godown when it names one.
TEST_F(RebuildTest, RatesFollowTheReceiptsBeforeEachLineTheRebuildsOwnAmongThem)
{
    batch(5, 100, "B12", "2026-06-30");
    year().execute("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "DocDate, UnitId, Rate1, Rate2) values "
                   "(1, 5, ?1, ?2, 2, 1, 92, 90, 901, '2024-05-01', 1, 8, 9), "
                   "(2, 5, ?1, ?2, 2, 1, 94, 90, 902, '2024-05-01', 1, 12, 3), "
                   "(3, 5, ?1, ?2, 3, 1, 99, 91, 0, '2024-05-03', 1, 30, 31), "
                   "(4, 5, ?1, ?2, 2, 1, 92, 92, 921, '2024-07-01', 1, 50, 60), "
                   "(5, 5, ?1, ?2, 2, 1, 92, 93, 931, '2024-04-20', 1, null, 7), "
                   "(6, 5, ?1, ?2, 2, 1, 93, 94, 941, '2024-05-04', 1, 99, 99), "
                   "(7, 5, ?1, ?2, 2, 2, 92, 95, 951, '2024-05-04', 1, 77, 77)",
                   {ctx().gNewId, ctx().gYearId});
    const struct {
        int spId, docId;
        const char* date;
        int godown;
        const char* rates;
    } lines[] = {
        {1, 93, "2024-05-02", 2, "12|3"},  // same day: the higher Rate1
        {2, 92, "2024-05-05", 4, "0|0"},   // no receipt in godown 4; the row itself receives
        {3, 93, "2024-05-06", 0, "0|0"},   // every godown: the purchase just rebuilt is the latest
        {4, 93, "2024-05-06", 3, "30|31"}, // the opening row of godown 3
        {5, 93, "2024-04-25", 2, "0|7"},   // a missing Rate1 reads as 0
    };
    for (const auto& l : lines) {
        doc(l.spId, l.docId, l.date);
        year().execute("Insert into SPDet (SpDetId, SpId, PrdId, RgEntNo, RgPgNo, PGdnId, Qty, Rate, UnitId) "
                       "values (?, ?, 100, 'B12', '2026-06-30', ?, 1, 10, 1)",
                       {l.spId * 10, l.spId, l.godown});
    }
    EXPECT_EQ(rebuild().rowsAdded, 5);
    for (const auto& l : lines)
        EXPECT_EQ(dumpRows(year(), QString("Select Rate1, Rate2 from PrdEntDet where SpDetId = %1").arg(l.spId * 10)),
                  QStringList{l.rates})
            << l.spId;
}

TEST_F(RebuildTest, AFailingLineIsUndoneWholeAndTheOthersStay)
{
    doc(1, 92);
    line(11, 1, 100, "N1", "2026-06-30");
    line(12, 1, 200, "N2", "2026-06-30");
    line(13, 1, 300, "N3", "2026-06-30");
    year().execute("Create Trigger planted Before Insert on PrdEntDet When NEW.SpDetId = 12 "
                   "Begin Select Raise(Abort, 'planted failure'); End");
    const batches::RebuildResult r = rebuild();
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains("planted failure")) << r.failures[0].toStdString();
    EXPECT_TRUE(r.failures[0].contains("line 12")) << r.failures[0].toStdString();
    EXPECT_EQ(r.rowsAdded, 2);
    // Line 12's batch went with its row; the ids stay dense.
    EXPECT_EQ(batchRows(), QStringList({"1|100|N1|30/Jun/2026", "2|300|N3|30/Jun/2026"}));
    EXPECT_EQ(dumpRows(year(), "Select PrdEntDetId, PrdEntId, SpDetId from PrdEntDet order by 1"),
              QStringList({"1|1|11", "2|2|13"}));
    EXPECT_FALSE(year().inTransaction());

    year().execute("Drop Trigger planted");
    EXPECT_EQ(rebuild().rowsAdded, 1);
}

// A document has one stock link; with two the look-up fails: the library's
// message shows and the document's lines carry stock ids 0.
TEST_F(RebuildTest, ADocumentWithTwoStockLinksGetsStockIdsZeroAndTheLibraryMessage)
{
    batch(5, 100, "B12", "2026-06-30");
    doc(2, 93, "2024-06-01");
    line(21, 2, 100, "B12", "2026-06-30", 1);
    line(22, 2, 100, "B12", "2026-06-30", 2);
    year().execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values "
                   "(1, 20, 2, 2, 60), (2, 20, 2, 2, 61)");
    year().execute("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId) values (601, 60, 1, 100), (611, 61, 1, 100)");
    // A document with one link beside it keeps its ids.
    doc(3, 93, "2024-06-02");
    line(31, 3, 100, "B12", "2026-06-30", 1);
    year().execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (3, 20, 3, 2, 70)");
    year().execute("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId) values (701, 70, 1, 100)");

    QProgressBar bar;
    test::scripted().expect("Vantrel library detected following error.", ui::vbOK,
                            "Vantrel internal error (LibFun01/01)");
    UpdatingEntries(&bar);
    EXPECT_EQ(dumpRows(year(), "Select SpDetId, SF1Id, SF2Id from PrdEntDet order by SpDetId"),
              QStringList({"21|0|0", "22|0|0", "31|70|701"}));
}

// Every row of every table of a file.
QStringList everyRow(db::Connection& cn)
{
    QStringList rows;
    const db::Recordset tables = cn.query("select name from sqlite_master where type = 'table' and name not like "
                                          "'sqlite%' order by name");
    for (const auto& t : tables.rows())
        rows += dumpRows(cn, QString("select '%1', * from \"%1\" order by rowid").arg(t[0].toString()));
    return rows;
}

// The whole of Update Database run again on the year it left: nothing in
// any of the company's files changes.
TEST_F(RebuildTest, ASecondUpdateOnAnUnchangedYearChangesNothing)
{
    batch(5, 100, "B12", "2026-06-30");
    doc(1, 92);
    line(11, 1, 100, "B12", "2026-06-30");
    line(12, 1, 200, "", "");  // a product without batches
    doc(2, 93, "2024-06-01");
    line(21, 2, 100, "b12 ", "2026-06-30");
    line(22, 2, 200, "", "");
    year().execute("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, PrdExt1, PrdExt2, GdnId, Qty, Rate, "
                   "UnitId, BasQty, BasRate, Rate3, CostId, UserId) values (8, ?1, ?2, 99, 100, 'B12', '2026-06-30', "
                   "2, 4, 11, 1, 4, 11, 20, 1, 7), (9, ?1, ?2, 99, 200, '', '', 2, 3, 5, 1, 3, 5, 6, 1, 7)",
                   {ctx().gNewId, ctx().gYearId});
    const auto files = [] {
        Context& c = ctx();
        return everyRow(*c.gCnMst) + everyRow(*c.gCnYear) + everyRow(*c.gCnSet) + everyRow(*c.gCnSys);
    };
    test::scripted().setLenient(true);
    utilities::frmUpDatPhrm first;
    EXPECT_TRUE(first.runUpdate().isEmpty());
    const QStringList after = files();
    EXPECT_EQ(year().query("Select Count(*) from PrdEntDet")[0].toInt(), 6);
    utilities::frmUpDatPhrm second;
    EXPECT_TRUE(second.runUpdate().isEmpty());
    test::scripted().setLenient(false);
    EXPECT_EQ(files().join('\n').toStdString(), after.join('\n').toStdString());
}

TEST_F(RebuildTest, LibraryRoutineRunsTheBarToTheEnd)
{
    year().execute("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, PrdExt1, PrdExt2) "
                   "values (1, ?, ?, 99, 100, 'B1', '2026-06-30'), (2, ?, ?, 99, 100, 'B2', '2026-06-30')",
                   {ctx().gNewId, ctx().gYearId, ctx().gNewId, ctx().gYearId});
    QProgressBar bar;
    bar.setVisible(false);
    UpdatingEntries(&bar);
    EXPECT_EQ(bar.maximum(), 2);
    EXPECT_EQ(bar.value(), 2);
    EXPECT_EQ(year().query("Select Count(*) from PrdEntDet where DocId = 99 and DocDate = ?",
                           {db::Value(ctx().gFinYrFrom)})[0]
                  .toInt(),
              2);
}

} // namespace
