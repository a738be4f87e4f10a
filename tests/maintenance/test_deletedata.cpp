// Bulk deletion of a company's data.

#include "fixture.h"
#include "services/maintenance/deletedata.h"

#include <QFileInfo>

namespace vv {
namespace {

using maintenance::DeleteOption;
using test::dumpRows;

// Each option is expected to empty every table in this list unless its case names the table in
// yearKept. A table added here is therefore also filled, checked and included in the snapshots.
const char* const kYearTables[] = {"AgA1", "AgA2", "CommEnt", "File1", "File2", "File3", "File4", "File1FldDet",
                                   "SF1", "SF2", "SP", "SPDet", "SPTerm", "MdlsDefM", "OpBal", "OpStk", "PrdEnt",
                                   "PrdEntDet", "TblExt1", "TblExt2", "SPOrd", "SPOrdDet", "PatInfo", "TempTbl",
                                   "TempTblLedg"};
// Expected to be emptied by the accounts option alone; the other options must leave the rows in
// place.
const char* const kAccountTables[] = {"ActDet", "ActLimit", "ActDef1", "ActDef2"};
const char* const kProductTables[] = {"PrdMst", "PrdDet", "PrdDetFld", "PrdDisc", "PrdFld", "PrdFldValMst",
                                      "PrdGrpMn", "PrdGrpMst", "PrdSetDet", "PrdSetMst", "PrdMst1", "PrdMst2",
                                      "PrdMst3", "PrdMst4", "PrdMst5", "PrdSource", "PrdTax", "PrtyWRate"};

class DeleteDataTest : public test::MaintenanceTest {
protected:
    // Puts at least one row in every listed table, since an emptied table can only be told from an
    // untouched one if it held something. Group 31 is the first id above the built-in groups,
    // which end at 30.
    void fillEveryTable()
    {
        for (const char* t : kYearTables)
            year().execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
        for (const char* t : kAccountTables)
            mst().execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
        for (const char* t : kProductTables)
            mst().execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
        mst().execute("INSERT INTO ActGrpMst (ActGrpId, ActGrpName, ActGrpType) VALUES (31, 'Chemists', 'PRTY')");
    }
    // The default condition 1 is true for every row, so without a condition the whole table is
    // counted.
    int rows(db::Connection& cn, const QString& table, const QString& where = QStringLiteral("1"))
    {
        return int(cn.query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where))[0].toInt());
    }
    // The yes set holds the File1Id of each voucher whose question was answered Yes. Left at their
    // defaults, the arguments tick no kind of cash document and confirm no voucher.
    std::vector<maintenance::DeleteNotice> run(DeleteOption o, const maintenance::CashKinds& k = {},
                                               const std::set<qint64>& yes = {})
    {
        maintenance::MaintenanceRun r;
        return maintenance::deleteData(o, k, yes, r);
    }
    // Takes a snapshot for comparing before and after a run. Each row starts with its table's
    // name, so equal values in two tables cannot be mistaken for each other. Of the masters, four
    // tables are read.
    QStringList both()
    {
        QStringList all;
        for (const char* t : kYearTables)
            all += dumpRows(year(), QStringLiteral("SELECT '%1', * FROM %1").arg(QLatin1String(t)));
        for (const char* t : {"ActMst", "ActGrpMst", "ActDet", "PrdMst"})
            all += dumpRows(mst(), QStringLiteral("SELECT '%1', * FROM %1").arg(QLatin1String(t)));
        return all;
    }
};

// States what one option should do: the two flags say whether the account and product tables end
// up empty, and yearKept names the year tables that must still hold rows. The name only labels
// failures.
struct OptionCase {
    const char* name;
    DeleteOption option;
    bool accounts, products;
    std::vector<const char*> yearKept;
};

TEST_F(DeleteDataTest, EachOptionEmptiesItsTablesAndKeepsTheRest)
{
    const OptionCase cases[] = {
        {"accounts", DeleteOption::AccountsAndTransactions, true, false, {}},
        {"products", DeleteOption::ProductsAndTransactions, false, true, {}},
        {"transactions", DeleteOption::Transactions, false, false, {}},
        {"all but opening", DeleteOption::AllButOpening, false, false,
         {"File1FldDet", "OpBal", "OpStk", "SPOrd", "SPOrdDet", "PatInfo", "TempTbl", "TempTblLedg"}},
    };
    for (const OptionCase& c : cases) {
        // Every case starts from filled tables, and the end of the loop body restores that
        // starting point for the next one.
        fillEveryTable();
        run(c.option);
        for (const char* t : kYearTables) {
            // The names are compared as text, because equal literals in two arrays need not share
            // an address.
            const bool kept = std::find_if(c.yearKept.begin(), c.yearKept.end(),
                                           [&](const char* k) { return QLatin1String(k) == QLatin1String(t); })
                              != c.yearKept.end();
            // Checks both directions at once. For OpBal, all but opening must leave rows, while
            // transactions must leave none.
            EXPECT_EQ(rows(year(), t) > 0, kept) << c.name << " " << t;
        }
        for (const char* t : kAccountTables)
            EXPECT_EQ(rows(mst(), t) == 0, c.accounts) << c.name << " " << t;
        for (const char* t : kProductTables)
            EXPECT_EQ(rows(mst(), t) == 0, c.products) << c.name << " " << t;
        // The built-in accounts and groups stay.
        EXPECT_EQ(rows(mst(), "ActMst", "ActId > 30") == 0, c.accounts) << c.name;
        EXPECT_EQ(rows(mst(), "ActGrpMst", "ActGrpId > 30") == 0, c.accounts) << c.name;
        EXPECT_EQ(rows(mst(), "ActMst", "ActId in (1, 2, 3, 26, 30)"), 5) << c.name;
        EXPECT_GT(rows(mst(), "ActGrpMst", "ActGrpId <= 30"), 20) << c.name;
        // The accounts case has removed accounts 100 to 103. The later cases expect accounts above
        // 30 to remain, so without these two rows they would fail for a reason of their own.
        if (c.accounts) {
            mst().execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES "
                          "(100, 1, 1, 'Ravi Medicals', 4), (101, 1, 1, 'Deccan Pharma', 5)");
        }
        // Clears what the option kept, so leftover rows do not carry over into the next case.
        for (const char* t : kYearTables)
            year().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char* t : kAccountTables)
            mst().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char* t : kProductTables)
            mst().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // fillEveryTable inserts group 31 with a fixed id, so it has to be gone before the next
        // round.
        mst().execute("DELETE FROM ActGrpMst WHERE ActGrpId = 31");
    }
}

TEST_F(DeleteDataTest, AFailingStatementLeavesBothFilesAsTheyWere)
{
    fillEveryTable();
    const QStringList before = both();
    // ABORT undoes only the statement that failed and leaves the transaction open, so the earlier
    // deletions disappear only if the run rolls back. The trigger fires per row, which is why
    // PrdEntDet must have been filled first.
    year().execute("CREATE TRIGGER refuse BEFORE DELETE ON PrdEntDet BEGIN SELECT RAISE(ABORT, 'refused'); END");
    try {
        run(DeleteOption::AccountsAndTransactions);
        FAIL() << "no error";
    } catch (const maintenance::DeleteFailure& f) {
        EXPECT_EQ(f.list, "Deleteing transactions");
        EXPECT_TRUE(f.info.description.contains("refused"));
    }
    EXPECT_EQ(both(), before);
    // The trigger on the year file is still there. That the failure is reported for the products
    // shows that they are deleted before the transactions.
    mst().execute("CREATE TRIGGER refuseProducts BEFORE DELETE ON PrdTax BEGIN SELECT RAISE(ABORT, 'no'); END");
    try {
        run(DeleteOption::ProductsAndTransactions);
        FAIL() << "no error";
    } catch (const maintenance::DeleteFailure& f) {
        EXPECT_EQ(f.list, "Delete products");
    }
    EXPECT_EQ(both(), before);
    // A failed run must also end its transactions, or later work on these connections would join
    // them.
    EXPECT_FALSE(year().inTransaction());
    EXPECT_FALSE(mst().inTransaction());
}

TEST_F(DeleteDataTest, AnotherWorkstationSavingMeanwhileMakesTheDeletionFailWhole)
{
    fillEveryTable();
    const QStringList before = both();
    auto other = folder->open(QFileInfo(ctx().gYearDbPath).fileName());
    // Takes SQLite's write lock at once, before anything is written, so the deletion meets a file
    // it cannot write to.
    other->execute("BEGIN IMMEDIATE");
    other->execute("INSERT INTO SP (SPId, DocId) VALUES (77, 93)");
    EXPECT_THROW(run(DeleteOption::AccountsAndTransactions), maintenance::DeleteFailure);
    // The other connection's bill is not committed yet, so it does not show in this count. The
    // four accounts are 100 to 103, untouched in the masters although the obstacle was in the year
    // file.
    EXPECT_EQ(both().size(), before.size());
    EXPECT_EQ(rows(mst(), "ActMst", "ActId > 30"), 4);
    other->execute("COMMIT");
    // Once it saved, the deletion takes its bill too.
    run(DeleteOption::AccountsAndTransactions);
    EXPECT_EQ(rows(year(), "SP"), 0);
    EXPECT_EQ(rows(mst(), "ActMst", "ActId > 30"), 0);
}

// ---- Cash business ----

class CashDeleteTest : public DeleteDataTest {
protected:
    // Ties three records together by id: the MdlsDefM row leads from bill 5 to voucher 1, and the
    // AgA2 row sets 400 of that voucher against item 1. Receipt 2 has no such rows, so it stands
    // for the plain case.
    void SetUp() override
    {
        DeleteDataTest::SetUp();
        // A credit bill A1 of 1000.00 (its bill-wise item open) and a cash
        // receipt R1 of 400.00 made from it, settling 400.00 of it.
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                       "AmtRct) VALUES (5, 1, 1, 1, 93, 'A', 1, '2024-06-10', 4, 100, 400)");
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, "
                       "ActEffect, DocAmt) VALUES (1, 1, 1, 1, 93, 'A', 1, '2024-06-10', 100, '1', 1000)");
        receipt(1, "15", 1, 400);
        year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, EngnFrTrnId) VALUES "
                       "(1, 20, 1, 5, 1)");
        year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                       "File1Id, ActId, ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 15, 'R', 1, '2024-06-11', "
                       "1, 100, '2', 400, 400)");
        // A cash receipt made from nothing.
        receipt(2, "67", 2, 50);
    }
    // Writes a voucher of one line, where header and line share the id. The header carries the
    // cash account with effect 1, the line the debtor with effect 2, both for the same amount.
    void receipt(qint64 id, const char* kind, qint64 no, double amount)
    {
        year().execute("INSERT INTO File1 (File1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, GrpId, ActId, "
                       "ActEffect, DocAmt) VALUES (?, 1, 1, 1, ?, 'R', ?, '2024-06-11', 2, 1, '1', ?)",
                       {id, kind, no, amount});
        year().execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) VALUES (?, ?, 4, 100, '2', ?)",
                       {id, id, amount});
    }
    // This one tick covers both receipt kinds stored above, 15 and 67.
    static maintenance::CashKinds receipts()
    {
        maintenance::CashKinds k;
        k.receipt = true;
        return k;
    }
};

TEST_F(CashDeleteTest, AReceiptFromABillAsksAndItsGoingLeavesTheBillWhollyOutstanding)
{
    const auto questions = maintenance::cashQuestions(receipts());
    // Two receipts exist but only the one linked to a bill asks; receipt 2 goes without a
    // question.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].file1Id, 1);
    EXPECT_EQ(questions[0].text, "Receipt Voucher 'R1' Dated 11-06-2024 is entered from Sales Bill 'A 1' ; Deleting "
                                 "this will also change amount in Bill.\n Continue to delete this voucher? Press 'No' "
                                 "button to skip this voucher.");
    EXPECT_TRUE(run(DeleteOption::CashOnly, receipts(), {1}).empty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM File1").isEmpty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM File2").isEmpty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM MdlsDefM").isEmpty());
    // The deleted receipt's amount is taken off the bill: 400.00 less 400.00 leaves 0.00.
    EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', AmtRct) FROM SP"), QStringList({"0.00"}));
    // 1000.00 outstanding: no adjustment is left against the bill.
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, printf('%.2f', DocAmt) FROM AgA1"), QStringList({"1|1000.00"}));
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM AgA2").isEmpty());
}

TEST_F(CashDeleteTest, AReceiptAnsweredNoStaysWithItsLinesAndTheOthersGo)
{
    // An empty yes set means the question about receipt 1 was answered No. Receipt 2 was never
    // asked about, so it is deleted all the same.
    run(DeleteOption::CashOnly, receipts(), {});
    EXPECT_EQ(dumpRows(year(), "SELECT File1Id FROM File1"), QStringList({"1"}));
    EXPECT_EQ(dumpRows(year(), "SELECT File2Id FROM File2"), QStringList({"1"}));
    EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', AmtRct) FROM SP"), QStringList({"400.00"}));
    EXPECT_EQ(rows(year(), "AgA2"), 1);
}

TEST_F(CashDeleteTest, AChallanThatABillWasMadeFromIsRefusedAndOnlyCashDocumentsGo)
{
    // Group 2 makes a cash document and group 4 a credit one. The last argument is the SPId of the
    // challan a bill was made from, or 0 for none. Each document gets one detail row with its own
    // id.
    auto cashDoc = [&](qint64 id, int kind, const char* pref, qint64 no, qint64 grp, qint64 dcgrn) {
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                       "DCGRN) VALUES (?, 1, 1, 1, ?, ?, ?, '2024-07-01', ?, 1, ?)",
                       {id, kind, pref, no, grp, dcgrn});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, Qty) VALUES (?, ?, 1)", {id, id});
    };
    cashDoc(10, 10, "C", 3, 2, 0);   // a cash trading challan
    cashDoc(11, 7, "B", 9, 2, 10);   // the cash bill made from it
    cashDoc(12, 95, "D", 4, 2, 0);   // a cash challan: not tested
    cashDoc(13, 95, "D", 5, 4, 0);   // a credit challan: not visited
    // The bill's voucher and stock entry go with it.
    year().execute("INSERT INTO File1 (File1Id, DocId, GrpId, ActId) VALUES (20, '7', 2, 1)");
    year().execute("INSERT INTO File2 (File2Id, File1Id, ActId) VALUES (20, 20, 2)");
    year().execute("INSERT INTO SF1 (SF1Id, DocId) VALUES (30, 7)");
    year().execute("INSERT INTO SF2 (SF2Id, SF1Id) VALUES (30, 30)");
    // Both links start at bill 11: the first leads to voucher 20, the second to stock entry 30.
    year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, EngnFrTrnId) VALUES "
                   "(20, 2, 1, 11, 20), (21, 2, 2, 11, 30)");
    maintenance::CashKinds k;
    k.dc = true;
    const auto notices = run(DeleteOption::CashOnly, k, {});
    // Challan 10 is refused because bill 11 names it in DCGRN. A refusal comes back as a notice
    // and does not stop the run, so challan 12 is still deleted.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Can't Delete DC 'C3' Dated 01-07-2024. Sales bill 'B9 Dated 01-07-2024' is prepared "
                               "using this challan.");
    EXPECT_EQ(notices[0].title, "");
    // Of the four new documents only 12 is gone: 10 was refused, 11 is a bill and not ticked, and
    // 13 belongs to a credit party.
    EXPECT_EQ(dumpRows(year(), "SELECT SPId FROM SP ORDER BY SPId"), QStringList({"5", "10", "11", "13"}));
    EXPECT_EQ(dumpRows(year(), "SELECT SpDetId FROM SPDet ORDER BY SpDetId"), QStringList({"10", "11", "13"}));
    // The cash bill goes with its voucher, stock entry and links.
    maintenance::CashKinds sales;
    sales.sale = true;
    EXPECT_TRUE(run(DeleteOption::CashOnly, sales, {}).empty());
    // Bill 11 goes, while challan 10 stays because only sales are ticked. Bill 5 is a sale too,
    // but on credit.
    EXPECT_EQ(dumpRows(year(), "SELECT SPId FROM SP ORDER BY SPId"), QStringList({"5", "10", "13"}));
    EXPECT_EQ(dumpRows(year(), "SELECT File1Id FROM File1 ORDER BY File1Id"), QStringList({"1", "2"}));
    EXPECT_EQ(dumpRows(year(), "SELECT File2Id FROM File2 ORDER BY File2Id"), QStringList({"1", "2"}));
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM SF1").isEmpty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM SF2").isEmpty());
    // Links 20 and 21 went with bill 11; link 1, from bill 5 to its receipt, is untouched.
    EXPECT_EQ(dumpRows(year(), "SELECT MdlDefMId FROM MdlsDefM"), QStringList({"1"}));
}

TEST_F(CashDeleteTest, AReceiptDeletedByAnotherWorkstationAfterTheQuestionIsPassedOver)
{
    ASSERT_EQ(maintenance::cashQuestions(receipts()).size(), 1u);
    auto other = folder->open(QFileInfo(ctx().gYearDbPath).fileName());
    // Removes the voucher, its line and its link, but leaves the bill's received amount alone, so
    // any later change to that amount would come from the run itself.
    other->execute("DELETE FROM File2 WHERE File1Id = 1");
    other->execute("DELETE FROM File1 WHERE File1Id = 1");
    other->execute("DELETE FROM MdlsDefM WHERE MdlDefMId = 1");
    // The yes set still names voucher 1, which no longer exists. The run must neither throw nor
    // give a notice, and must still delete receipt 2.
    EXPECT_TRUE(run(DeleteOption::CashOnly, receipts(), {1}).empty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM File1").isEmpty());
    // The bill is as the other workstation left it.
    EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', AmtRct) FROM SP"), QStringList({"400.00"}));
}

// Cash receipts are present here, so the unchanged snapshot shows that the ticks decide what goes,
// not the option alone.
TEST_F(CashDeleteTest, NothingTickedDeletesNothing)
{
    const QStringList before = both();
    EXPECT_TRUE(run(DeleteOption::CashOnly).empty());
    EXPECT_EQ(both(), before);
}

} // namespace
} // namespace vv
