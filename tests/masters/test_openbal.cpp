/*
 * Tests the functions under the opening balance window without the window: totals, saving,
 * loading, the two system accounts and the value of the opening stock. A row in memory has a
 * positive amount and a credit flag, while in OpBal a credit is negative. A save replaces the rows
 * of one cost centre as a whole, adds account 13 for the difference and 14 for the stock value,
 * and hands back the bill-wise items still to be made. These are stored afterwards through
 * billwise::loadNew and billwise::save, one after the other.
 */
#include "openbal_fixture.h"
#include "services/balances/balances.h"
#include "services/billwise/billwise.h"

using namespace vv;
using namespace vv::masters;
using vv::test::dumpRows;

namespace {

using OpenBalService = vv::test::OpenBalTest;

TEST_F(OpenBalService, TheDifferenceAndTheSystemRowsFollowTheStockValue)
{
    // Rent's debit of 1000 and Till's credit of 1500 leave 500 to fill. A stock of 500 fills it
    // and row 13 is not written; 200 leaves 300 Dr; 900 is 400 too much, so the difference turns
    // to Cr and is stored as -400.
    struct Case {
        double stock;
        QString diff;
        QStringList rows;
    } cases[] = {
        {500, "0.00 Dr", {"43|1000.00", "42|-1500.00", "14|500.00"}},
        {200, "300.00 Dr", {"43|1000.00", "42|-1500.00", "13|300.00", "14|200.00"}},
        {0, "500.00 Dr", {"43|1000.00", "42|-1500.00", "13|500.00"}},
        {-20, "520.00 Dr", {"43|1000.00", "42|-1500.00", "13|520.00"}},
        {900, "400.00 Cr", {"43|1000.00", "42|-1500.00", "13|-400.00", "14|900.00"}},
    };
    const std::vector<OpRow> rows{row(Rent, 1000, false), row(Till, 1500, true)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        EXPECT_EQ(FmtDrCr(calOpTotals(rows, c.stock).diff), c.diff);
        // Neither Rent nor Till is a party, so no bill-wise item is handed back. Each pass
        // replaces the rows of the pass before.
        EXPECT_TRUE(saveOpBal(year(), mst(), who(), Main, rows, c.stock, QDate(2024, 5, 1)).empty());
        EXPECT_EQ(stored(Main), c.rows);
        // A negative stock value writes no row for 14, so only then do the rows not sum to zero.
        if (c.stock >= 0)
            EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', sum(OpAmt)) FROM OpBal WHERE CostId = 1"), QStringList{"0.00"});
    }
    // Every row carries the company, year, location, user, status and the year's first day.
    EXPECT_EQ(dumpRows(year(), "SELECT DISTINCT NewId, OldId, LocId, UserId, SttsId, DocPref, DocNo, DocDate FROM OpBal"),
              QStringList{QString("1|%1|1|-1|1||0|%2").arg(ctx().gYearId).arg(ctx().gFinYrFrom.toString(Qt::ISODate))});
    // The difference is compared in paise.
    EXPECT_EQ(calOpTotals({row(Rent, 0.1, false), row(Rent, 0.2, false), row(Till, 0.3, true)}, 0).diff, 0.0);
    // A stock value too large to keep, standing in its box before it is refused, is still a
    // debit beyond every other: the difference does not wrap round to a credit.
    for (const double huge : {1e20, 99999999999999999.0})
        EXPECT_LT(calOpTotals({row(Rent, 1000, false), row(Till, 1500, true)}, huge).diff, -1e15) << huge;
}

TEST_F(OpenBalService, ACreditComesBackAsItsAmountMarkedCrAndTheSystemRowsStayApart)
{
    OpRow cr = row(Till, 250, true, "float");
    saveOpBal(year(), mst(), who(), Main, {cr, row(Rent, 100, false)}, 75.5, QDate(2024, 5, 1));
    // 100 and 75.50 against a credit of 250 leave a difference of 74.50.
    EXPECT_EQ(stored(Main), (QStringList{"42|-250.00", "43|100.00", "13|74.50", "14|75.50"}));
    const OpLoaded back = loadOpBal(year(), mst(), who(), Main);
    // Only the two rows entered come back; 13 is dropped and 14 returns as the stock value.
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].actId, Till);
    EXPECT_EQ(back.rows[0].amount, 250);
    EXPECT_TRUE(back.rows[0].credit);
    EXPECT_EQ(back.rows[0].code, "CA");
    EXPECT_EQ(back.rows[0].name, "TILL");
    EXPECT_EQ(back.rows[0].remark, "float");
    EXPECT_FALSE(back.rows[1].credit);
    EXPECT_EQ(back.stockValue, 75.5);
    // A cost centre without a row for account 14 has no stock value at all, which is not the same
    // as zero.
    EXPECT_FALSE(loadOpBal(year(), mst(), who(), Branch).stockValue);
    // The read leaves the year file as it was: nothing attached stays behind.
    EXPECT_EQ(year().query("SELECT count(*) FROM pragma_database_list")[0].toInt(), 1);
}

TEST_F(OpenBalService, TypedAmountsTakeTheirLeadingNumber)
{
    // Reading stops at the first character that cannot belong to the number: "12/5" gives 12 and
    // "1.25.3" gives 1.25. Text with no leading number gives 0.
    const std::pair<QString, double> cases[] = {{"12/5", 12}, {"", 0}, {"/", 0}, {".5", 0.5}, {"1.25.3", 1.25}, {"007", 7}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(typedAmount(text), value) << text.toStdString();
}

TEST_F(OpenBalService, AFailurePartWayLeavesTheStoredRowsAndTheBillwiseItemsAsTheyWere)
{
    saveOpBal(year(), mst(), who(), Main, {row(Ramesh, 700, false), row(Rent, 300, false)}, 0, QDate(2024, 5, 1));
    billwise::Allocation a = billwise::loadNew(year(), mst(), openingItem(who(), Ramesh, false, 700, QDate(2024, 5, 1)));
    billwise::save(year(), mst(), a);
    const QStringList before = stored(Main);
    ASSERT_EQ(items(), QStringList{"40|1|700.00"});

    // The second grid row cannot be written.
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON OpBal WHEN NEW.ActId = 42 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Kiran comes before Till, whose insert is refused, so the failure strikes part way. Ramesh's
    // rows and his item must both be back after the rollback.
    EXPECT_THROW(saveOpBal(year(), mst(), who(), Main, {row(Kiran, 50, true), row(Till, 20, false)}, 0, QDate(2024, 5, 1)),
                 db::Error);
    EXPECT_FALSE(year().inTransaction());
    EXPECT_EQ(stored(Main), before);
    EXPECT_EQ(items(), QStringList{"40|1|700.00"});
}

TEST_F(OpenBalService, PartyRowsAreHandedOverInGridOrderThenTheSamePartiesOfOtherCostCentres)
{
    saveOpBal(year(), mst(), who(), Branch, {row(Ramesh, 300, true), row(Kiran, 90, false)}, 0, QDate(2024, 5, 1));
    // Till and Rent are not parties and give no item. Ramesh gives two, because his rows in the
    // two cost centres run in opposite directions.
    const auto items = saveOpBal(year(), mst(), who(), Main,
                                 {row(Till, 10, false), row(Ramesh, 1000, false), row(Rent, 5, false)}, 0,
                                 QDate(2024, 5, 2));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].actId, Ramesh);
    EXPECT_EQ(items[0].ownEffect, billwise::Debit);
    // The entries to settle against are those of the opposite direction, so a debit lists credits.
    EXPECT_EQ(items[0].listEffect, billwise::Credit);
    EXPECT_EQ(items[0].amount, 1000);
    EXPECT_EQ(items[0].docId, -1);
    EXPECT_EQ(items[0].docNo, 0);
    EXPECT_EQ(items[0].file1Id, 0);
    // The item is dated on the first day of the year, while the date passed to the save becomes
    // its due date.
    EXPECT_EQ(items[0].docDate, ctx().gFinYrFrom);
    EXPECT_EQ(items[0].dueDate, QDate(2024, 5, 2));
    // The branch's row of the same party, whose item went with the removal; not Kiran's.
    EXPECT_EQ(items[1].actId, Ramesh);
    EXPECT_EQ(items[1].ownEffect, billwise::Credit);
    EXPECT_EQ(items[1].amount, 300);
}

TEST_F(OpenBalService, RowsOfOnePartyAndDirectionMakeOneItemOfTheirSum)
{
    saveOpBal(year(), mst(), who(), Branch, {row(Ramesh, 400, false)}, 0, QDate(2024, 5, 1));
    const auto handed = saveOpBal(year(), mst(), who(), Main,
                                  {row(Ramesh, 1000, false), row(Kiran, 20, true), row(Ramesh, 0.5, false)}, 0,
                                  QDate(2024, 5, 1));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].actId, Ramesh);
    // 1000 and 0.50 from this grid and 400 from the branch, all debits, make one item of 1400.50.
    // It takes the place of the party's first row, before Kiran.
    EXPECT_EQ(handed[0].amount, 1400.5);
    EXPECT_EQ(handed[1].actId, Kiran);
    // Stored one after the other, the item holds every row of the party.
    for (const billwise::DocIdentity& d : handed)
        billwise::save(year(), mst(), billwise::loadNew(year(), mst(), d));
    EXPECT_EQ(this->items(), (QStringList{"40|1|1400.50", "41|2|20.00"}));
}

TEST_F(OpenBalService, TheSystemAccountsAreMadeSureOfWithEveryColumn)
{
    mst().execute("DELETE FROM ActMst WHERE ActId IN (13, 14)");
    ensureOpSysActs(mst(), who());
    // The second call must find both accounts and add nothing.
    ensureOpSysActs(mst(), who());
    EXPECT_EQ(vv::test::dumpRows(mst(), "SELECT ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, ActUsrCode1, "
                                        "ActUsrCode2, Mstts, UserId FROM ActMst WHERE ActId IN (13, 14) ORDER BY ActId"),
              (QStringList{QString("13|1|%1|1|Opening Balance Difference|ASST|19|OPBDIF|0|0|-1").arg(ctx().gYearId),
                           QString("14|1|%1|1|Closing Stock Value|ASST|19|CLSTK|0|0|-1").arg(ctx().gYearId)}));
    // An existing account keeps what it holds.
    mst().execute("UPDATE ActMst SET ActName = 'OP DIFF' WHERE ActId = 13");
    ensureOpSysActs(mst(), who());
    EXPECT_EQ(vv::test::dumpRows(mst(), "SELECT ActName FROM ActMst WHERE ActId = 13"), QStringList{"OP DIFF"});
}

TEST_F(OpenBalService, TheOpeningStockValueIsQuantityTimesRateOfTheYear)
{
    // With no stock rows the result is empty, not zero.
    EXPECT_FALSE(openingStockValue(year(), 1, ctx().gYearId));
    year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, CostId, Qty, Rate) VALUES "
                   "(1, 1, ?, 1, 1, 10, 2.5), (2, 1, ?, 2, 2, 4, 100), (3, 2, ?, 1, 1, 1, 999)",
                   {ctx().gYearId, ctx().gYearId, ctx().gYearId});
    // 10 x 2.50 and 4 x 100 make 425, over all godowns and cost centres. The third row belongs to
    // company 2 and is left out.
    EXPECT_EQ(openingStockValue(year(), 1, ctx().gYearId), 425.0);
}

} // namespace
