// The recalculation of stored documents and their re-posting by the dated
// posting definitions.

#include "fixture.h"
#include "services/maintenance/recalc.h"
#include "services/sales/recalcline.h"

namespace vv {
namespace {

using test::dumpRows;

class RecalcTest : public test::MaintenanceTest {
protected:
    // Runs one class and returns how many documents it went through. The setup is loaded again at
    // each call, so options and definitions a test changes between two runs count in the second. A
    // failure leaves as an exception.
    int recalc(maintenance::RecalcClass c)
    {
        const maintenance::RecalcSetup setup = maintenance::loadRecalcSetup();
        maintenance::MaintenanceRun run;
        return maintenance::recalcClass(maintenance::recalcKinds(c), maintenance::recalcMarkKind(c), setup, run);
    }
    int sales() { return recalc(maintenance::RecalcClass::Sales); }
    QStringList lineFigures()
    {
        // The figures are compared as text of two decimals, which keeps binary fractions out of
        // the comparison. The order is first discount, third discount, tax, tax rate.
        return dumpRows(year(), "SELECT SpDetId, printf('%.2f', Disc1Val), printf('%.2f', Disc3Val), "
                                "printf('%.2f', ExPUnit), printf('%.2f', ExRate) FROM SPDet ORDER BY SpDetId");
    }
    QStringList header(qint64 id = 1)
    {
        // The order is discount, tax, added charge, deduction and round-off; a positive round-off
        // was added to the total.
        return dumpRows(year(), QStringLiteral("SELECT printf('%.2f', DiscVal), printf('%.2f', STaxVal), "
                                               "printf('%.2f', AddOthVal), printf('%.2f', LessOthVal), "
                                               "printf('%.2f', RoundUp) FROM SP WHERE SPId = %1")
                                    .arg(id));
    }
};

// ---- Lines ----

struct LineCase {
    const char* name;
    // Its members stand in the order quantity, rate, first and third discount rate, tax rate,
    // add-on and the product's tax mark.
    services::sales::RecalcLineIn in;
    double disc1, disc3, exPUnit, net;
};

TEST_F(RecalcTest, LinesAreRecomputedByOneRuleInTheRoutineAndInTheStatement)
{
    // The "vat" case step by step: 10 at 12.50 is 125.00; 10 % off is 12.50, leaving 112.50; 2 %
    // of that is 2.25, leaving 110.25; 5 % tax is 5.5125, kept as 5.51; the net is 115.76. With
    // mark "0" the rate of 12.5 gives no tax on the line. The add-on counts once for the line, not
    // per piece: 30.00 + 1.50.
    const LineCase cases[] = {
        {"vat", {10, 12.50, 10, 2, 5, 0, "1"}, 12.50, 2.25, 5.51, 115.76},
        {"footer tax", {4, 25, 0, 0, 12.5, 0, "0"}, 0, 0, 0, 100.00},
        // A CST line keeps its tax and the line net counts it.
        {"cst", {10, 100, 0, 0, 2, 0, "2"}, 0, 0, 20.00, 1020.00},
        {"add-on", {3, 10, 0, 0, 0, 1.5, "1"}, 0, 0, 0, 31.50},
        // Halves go away from zero as the figure reads.
        {"half", {1, 2.675, 0, 0, 0, 0, "1"}, 0, 0, 0, 2.68},
        {"half discount", {1, 10.05, 50, 0, 0, 0, "0"}, 5.03, 0, 0, 5.02},
    };
    // One document carries all the cases, a line each, and the run further down recomputes them
    // together. Its count of 1 is documents, not lines.
    doc({});
    for (const LineCase& c : cases) {
        const services::sales::RecalcLineOut o = services::sales::recalcLine(c.in);
        EXPECT_DOUBLE_EQ(o.disc1, c.disc1) << c.name;
        EXPECT_DOUBLE_EQ(o.disc3, c.disc3) << c.name;
        EXPECT_DOUBLE_EQ(o.exPUnit(), c.exPUnit) << c.name;
        EXPECT_DOUBLE_EQ(o.net, c.net) << c.name;
        line({1, c.in.qty, c.in.rate, c.in.disc1Rate, c.in.disc3Rate, c.in.prdExt5 == "1" ? "1" : c.in.prdExt5 == "2" ? "2" : "0",
              c.in.exRate, c.in.addOn});
    }
    // The statement writes the same figures; the stored line net reads them back.
    ASSERT_EQ(sales(), 1);
    // Rows come back in the order the lines were entered, which is what lets row i be held against
    // case i. The size is asserted first so that the loop cannot run past the cases.
    const db::Recordset rs = year().query(QStringLiteral("SELECT Disc1Val, Disc3Val, ExPUnit, %1 FROM SPDet ORDER BY SpDetId")
                                              .arg(services::sales::storedLineNetSql()));
    ASSERT_EQ(rs.size(), std::size(cases));
    for (size_t i = 0; i < rs.size(); ++i) {
        EXPECT_DOUBLE_EQ(rs.field(i, 0).toDouble(), cases[i].disc1) << cases[i].name;
        EXPECT_DOUBLE_EQ(rs.field(i, 1).toDouble(), cases[i].disc3) << cases[i].name;
        EXPECT_DOUBLE_EQ(rs.field(i, 2).toDouble(), cases[i].exPUnit) << cases[i].name;
        EXPECT_DOUBLE_EQ(rs.field(i, 3).toDouble(), cases[i].net) << cases[i].name;
    }
}

TEST_F(RecalcTest, AFooterTaxLineAfterAVatLineCarriesNoTaxAndTheFooterClearsEveryRate)
{
    doc({});
    // The same figures as the "vat" case above, here followed by a line marked "0" with the same
    // rate of 5. A tax carried over from one line to the next would show as 5.00 on the second
    // line.
    line({1, 10, 12.50, 10, 2, "1", 5});
    line({1, 2, 50, 0, 0, "0", 5});
    ASSERT_EQ(sales(), 1);
    // Tax in the footer: every ExRate written 0, the VAT line's tax computed at the rate read.
    EXPECT_EQ(lineFigures(), QStringList({"1|12.50|2.25|5.51|0.00", "2|0.00|0.00|0.00|0.00"}));
}

TEST_F(RecalcTest, TaxInTheProductsKeepsTheRatesAndWritesNoHeaderTax)
{
    setOptions("0102100001");
    doc({.taxRate = 5});
    line({1, 10, 100, 0, 0, "1", 5});
    ASSERT_EQ(sales(), 1);
    // 5 % of 1000.00 is 50.00 on the line, and the rate stays at 5.00. The document's own rate of
    // 5 must not tax the bill a second time, so the header's tax is 0.00 and the voucher is 1000 +
    // 50 = 1050.00.
    EXPECT_EQ(lineFigures(), QStringList({"1|0.00|0.00|50.00|5.00"}));
    EXPECT_EQ(header(), QStringList({"0.00|0.00|0.00|0.00|0.00"}));
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1050.00"}));
}

// ---- Headers ----

TEST_F(RecalcTest, AWholesaleBillIsRoundedAndAReturnIsNot)
{
    // The rate is chosen to leave a fraction: 4.96 % of 1000.00 is 49.60, so the bill's 1049.60
    // needs 0.40 to reach 1050.00. The return has the same figures and keeps its fraction, with a
    // round-off of 0.00.
    doc({.id = 1, .taxRate = 4.96});
    line({1, 10, 100});
    doc({.id = 2, .kind = 96, .pref = "R", .own = Sales, .taxRate = 4.96});
    line({2, 10, 100});
    ASSERT_EQ(sales(), 1);
    ASSERT_EQ(recalc(maintenance::RecalcClass::SalesReturn), 1);
    EXPECT_EQ(header(1), QStringList({"0.00|49.60|0.00|0.00|0.40"}));
    EXPECT_EQ(header(2), QStringList({"0.00|49.60|0.00|0.00|0.00"}));
    // T 1050.00 on the bill, B 1049.60 on the return (a return is on the purchase side).
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1050.00", "2|96|R|1|100|2|1049.60"}));
}

TEST_F(RecalcTest, APurchaseKeepsItsStoredAddChargeAndCountsItInTheTotal)
{
    // The added charge is given as an amount without a rate, so the run has nothing to compute it
    // from and has to take the stored 25.00.
    doc({.kind = 92, .pref = "P", .party = Creditor, .own = Purchase, .discRate = 10, .taxRate = 5, .addVal = 25,
         .lessRate = 2});
    line({1, 10, 100});
    ASSERT_EQ(recalc(maintenance::RecalcClass::Purchase), 1);
    // Discount 100.00 of 1000.00; VAT 5 % of 900.00 = 45.00; less 2 % of 900 + 45 + 25 = 19.40;
    // B = 900 + 45 + 25 − 19.40 = 950.60, rounded to 951.00.
    EXPECT_EQ(header(), QStringList({"100.00|45.00|25.00|19.40|0.40"}));
    EXPECT_EQ(voucherRows(), QStringList({"1|92|P|1|101|2|951.00"}));
}

TEST_F(RecalcTest, OtherTaxTypesKeepTheirTaxInTheTotal)
{
    // 4 % of 1000.00 is 40.00, and the total of 1040.00 is already whole, so the round-off is zero
    // and the voucher shows the tax alone.
    doc({.kind = 87, .taxRate = 4, .taxType = "3"});
    line({1, 10, 100});
    ASSERT_EQ(sales(), 1);
    EXPECT_EQ(header(), QStringList({"0.00|40.00|0.00|0.00|0.00"}));
    EXPECT_EQ(voucherRows(), QStringList({"1|87|A|1|100|1|1040.00"}));
}

// ---- Re-posting ----

TEST_F(RecalcTest, WithoutADefinitionTheVoucherHasTwoSides)
{
    doc({.taxRate = 5});
    line({1, 10, 100});
    ASSERT_EQ(sales(), 1);
    // A voucher row reads voucher, document kind, prefix, number, party account, side and amount.
    // Side 1 is debit and 2 is credit.
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1050.00"}));
    // The voucher's header is the party's side, so the single line here is the other one: account
    // 2 credited with the whole 1050.00, tax included. The last field is empty on the main line
    // and filled on the lines that are split off.
    EXPECT_EQ(lineRows(), QStringList({"1|6|2|2|1050.00|"}));
    // A new voucher gets its link.
    EXPECT_EQ(dumpRows(year(), "SELECT MdlId, MdlEntType, MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, EngnFrTrnId, "
                               "EngnToTrnId FROM MdlsDefM"),
              QStringList({"20|1|1|1|1|FY042003.MDB|1|1"}));
}

// The two flags choose which tax account the definition in force names; the lines are the expected
// voucher lines in the order written.
struct SplitCase {
    const char* name;
    double taxRate;
    bool vatAccount, cstAccount;
    QStringList lines;
};

TEST_F(RecalcTest, TheDefinitionInForceSplitsTheTaxAndTheRoundOff)
{
    // In the second case the total is 1050.00: 1000.00 for sales, 49.60 of tax and 0.40 of
    // round-off, each on its own line. The first case has a whole total, so no round-off line is
    // expected.
    const SplitCase cases[] = {
        {"vat 5", 5, true, false, {"1|6|2|2|1000.00|", "1|24|27|2|50.00|7"}},
        {"vat 4.96", 4.96, true, false, {"1|6|2|2|1000.00|", "1|24|27|2|49.60|7", "1|8|26|2|0.40|17"}},
        // Nothing of CST to split: the round-off stays on the main line.
        {"cst account only", 4.96, false, true, {"1|6|2|2|1050.00|"}},
    };
    for (const SplitCase& c : cases) {
        // Documents and definitions are cleared for each case, so document 1 can be entered again.
        // Vouchers and links are not cleared here, and the expected lines carry voucher 1 in every
        // case.
        year().execute("DELETE FROM SP");
        year().execute("DELETE FROM SPDet");
        set().execute("DELETE FROM TaxSet1");
        set().execute("DELETE FROM TaxSet2");
        doc({.taxRate = c.taxRate});
        line({1, 10, 100});
        // An older definition, and one of another kind, are not in force.
        definition(93, "2024-04-01", {{2, "1", CstAct}});
        definition(92, "2024-05-01", {{2, "1", Vat}});
        // The bill is dated 10 June, so the definition of 1 June is the latest that counts. It
        // replaces the April one as a whole: when it names only the CST account, the VAT is not
        // split by the April entry but stays on the main line.
        if (c.vatAccount)
            definition(93, "2024-06-01", {{2, "1", Vat}});
        if (c.cstAccount)
            definition(93, "2024-06-01", {{2, "2", CstAct}});
        // A later definition does not count yet.
        definition(93, "2024-07-01", {{2, "1", CstAct}});
        ASSERT_EQ(sales(), 1) << c.name;
        EXPECT_EQ(lineRows(), c.lines) << c.name;
    }
}

TEST_F(RecalcTest, ACstLineTaxIsKeptAndSplitOff)
{
    // The line is taxed at 2 % of 1000.00. Its rate is written 0 while the 20.00 stays on the
    // line, goes into the total of 1020.00 and is credited to the account named here.
    definition(93, "2024-04-01", {{2, "2", CstAct}});
    doc({});
    line({1, 10, 100, 0, 0, "2", 2});
    ASSERT_EQ(sales(), 1);
    EXPECT_EQ(lineFigures(), QStringList({"1|0.00|0.00|20.00|0.00"}));
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1020.00"}));
    EXPECT_EQ(lineRows(), QStringList({"1|6|2|2|1000.00|", "1|24|103|2|20.00|22"}));
}

TEST_F(RecalcTest, APurchaseDiscountIsCreditAndAReturnTurnsEverySide)
{
    // Both kinds get the same discount account, so the only difference between the two vouchers is
    // the side. On the purchase, 1000.00 debited equals 900.00 to the party plus 100.00 of
    // discount; on the return each of the three changes sides.
    definition(92, "2024-04-01", {{1, "", DiscountAct}});
    definition(97, "2024-04-01", {{1, "", DiscountAct}});
    doc({.id = 1, .kind = 92, .pref = "P", .party = Creditor, .own = Purchase, .discRate = 10});
    line({1, 10, 100});
    doc({.id = 2, .kind = 97, .pref = "D", .party = Creditor, .own = Purchase, .discRate = 10});
    line({2, 10, 100});
    ASSERT_EQ(recalc(maintenance::RecalcClass::Purchase), 1);
    ASSERT_EQ(recalc(maintenance::RecalcClass::PurchaseReturn), 1);
    EXPECT_EQ(voucherRows(), QStringList({"1|92|P|1|101|2|900.00", "2|97|D|1|101|1|900.00"}));
    EXPECT_EQ(lineRows(), QStringList({"1|7|3|1|1000.00|", "1|9|102|2|100.00|6", "2|7|3|2|1000.00|",
                                       "2|9|102|1|100.00|6"}));
}

// The new voucher stands at the document's location and cost centre (not
// the working location's), as the books of either read it.
TEST_F(RecalcTest, AnUnlinkedDocumentGetsAVoucherThatTheNextRunReuses)
{
    doc({});
    line({1, 10, 100});
    line({1, 5, 100});
    ctx().gLocId = 1;
    year().execute("UPDATE SP SET LocId = 2, CostId = 3 WHERE SPId = 1");
    ASSERT_EQ(sales(), 1);
    EXPECT_EQ(dumpRows(year(), "SELECT LocId, CostId FROM File1"), QStringList({"2|3"}));
    const QStringList first = voucherRows();
    // The second line goes from 5 to 20 pieces, so the bill goes from 1000 + 500 to 1000 + 2000.
    // The voucher keeps its number and there is still one link, which shows that the second run
    // found the voucher instead of adding one.
    year().execute("UPDATE SPDet SET Qty = 20 WHERE SpDetId = 2");
    ASSERT_EQ(sales(), 1);
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|3000.00"}));
    EXPECT_EQ(first, QStringList({"1|93|A|1|100|1|1500.00"}));
    EXPECT_EQ(lineRows(), QStringList({"1|6|2|2|3000.00|"}));
    EXPECT_EQ(year().query("SELECT count(*) FROM MdlsDefM")[0].toInt(), 1);
}

TEST_F(RecalcTest, AnUnchangedRunWritesEveryVoucherLineAgainAndAChangeReachesThem)
{
    definition(93, "2024-04-01", {{2, "1", Vat}});
    doc({.taxRate = 4.96});
    line({1, 10, 100});
    doc({.id = 2, .no = 2});
    line({2, 5, 100});
    ASSERT_EQ(sales(), 2);
    // Unlike lineRows(), this includes each line's own id and date, the two fields that tell a
    // line written again from one left alone.
    const auto ids = [this] {
        return dumpRows(year(), "SELECT File2Id, File1Id, ActId, printf('%.2f', Amt), ChqNo, ChqDate FROM File2 "
                                "ORDER BY File2Id");
    };
    // A date in the past is put on every line, so that a line which survived the next run would
    // still show it.
    year().execute("UPDATE File2 SET ChqDate = '2024-06-10'");
    ASSERT_EQ(ids(), QStringList({"1|1|2|1000.00||2024-06-10", "2|1|27|49.60|7|2024-06-10",
                                  "3|1|26|0.40|17|2024-06-10", "4|2|2|500.00||2024-06-10"}));
    // Nothing changed, yet each voucher's lines are deleted and written
    // again, each under the next id and dated today.
    ASSERT_EQ(sales(), 2);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(ids(), QStringList({"5|1|2|1000.00||" + today, "6|1|27|49.60|7|" + today, "7|1|26|0.40|17|" + today,
                                  "8|2|2|500.00||" + today}));
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1050.00", "2|93|A|2|100|1|500.00"}));
    EXPECT_EQ(year().query("SELECT count(*) FROM MdlsDefM")[0].toInt(), 2);
    // 20 at 100 is 2000.00 and 4.96 % of it is 99.20. The party is debited 2099.00, so the missing
    // 0.20 has to be debited to the round-off account for the sides to agree.
    year().execute("UPDATE SPDet SET Qty = 20 WHERE SpId = 1");
    ASSERT_EQ(sales(), 2);
    // B 2099.20 rounds down: the round-off is a debit.
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|2099.00", "2|93|A|2|100|1|500.00"}));
    EXPECT_EQ(lineRows(), QStringList({"1|6|2|2|2000.00|", "1|24|27|2|99.20|7", "1|8|26|1|0.20|17",
                                       "2|6|2|2|500.00|"}));
    // The day totals hold the new vouchers alone: the party debited, sales,
    // VAT credited, the round-off (0.40 credit before) now a debit.
    const char* days = "SELECT ActId, DocDay, printf('%.2f', Amt) FROM ActDay WHERE abs(Amt) >= 0.005 "
                       "ORDER BY ActId, DocDay";
    // Debits are positive and credits negative, so the rows of a day add up to zero. Account 100
    // holds both bills, 2099.00 + 500.00. The query leaves out totals that have come back to
    // nothing, so a row emptied by the re-posting does not matter.
    EXPECT_EQ(dumpRows(year(), days), QStringList({"2|2024-06-10|-2500.00", "26|2024-06-10|0.20",
                                                   "27|2024-06-10|-99.20", "100|2024-06-10|2599.00"}));
    const char* items = "SELECT DocNo, DocDate, DueDate, printf('%.2f', DocAmt) FROM AgA1 ORDER BY DocNo";
    EXPECT_EQ(dumpRows(year(), items),
              QStringList({"1|2024-06-10|2024-07-10|2099.00", "2|2024-06-10|2024-07-10|500.00"}));
    // A bill moved to another day takes its item and its day totals along.
    year().execute("UPDATE SP SET DocDate = '2024-06-12', DueDays = 10 WHERE SPId = 1");
    // The voucher's date is moved together with the bill's. With 10 due days the item falls due on
    // 22 June, while the other bill keeps its 30 days.
    year().execute("UPDATE File1 SET DocDate = '2024-06-12' WHERE File1Id = 1");
    ASSERT_EQ(sales(), 2);
    EXPECT_EQ(dumpRows(year(), items),
              QStringList({"1|2024-06-12|2024-06-22|2099.00", "2|2024-06-10|2024-07-10|500.00"}));
    // The old day must give up all of the moved bill: only the second bill's 500.00 remains on 10
    // June, on both sides, and the accounts of tax and round-off appear on 12 June alone.
    EXPECT_EQ(dumpRows(year(), days),
              QStringList({"2|2024-06-10|-500.00", "2|2024-06-12|-2000.00", "26|2024-06-12|0.20",
                           "27|2024-06-12|-99.20", "100|2024-06-10|500.00", "100|2024-06-12|2099.00"}));
}

// The first voucher's lines 1, 2 and 6 around the second's 4: once they are
// gone the largest id is 4, so they come back as 5, 6 and 7 (6 among them)
// and the second voucher's line as 8.
TEST_F(RecalcTest, AVoucherWhoseLineIdIsAmongItsNewOnesIsWrittenAgainAllTheSame)
{
    definition(93, "2024-04-01", {{2, "1", Vat}});
    doc({.taxRate = 4.96});
    line({1, 10, 100});
    doc({.id = 2, .no = 2});
    line({2, 5, 100});
    ASSERT_EQ(sales(), 2);
    // The first voucher's third line is moved behind the second voucher's line, so the ids of the
    // two vouchers interleave.
    year().execute("UPDATE File2 SET File2Id = 6 WHERE File2Id = 3");
    ASSERT_EQ(sales(), 2);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(dumpRows(year(), "SELECT File2Id, File1Id, ActId, printf('%.2f', Amt), ChqNo, ChqDate FROM File2 "
                               "ORDER BY File2Id"),
              QStringList({"5|1|2|1000.00||" + today, "6|1|27|49.60|7|" + today, "7|1|26|0.40|17|" + today,
                           "8|2|2|500.00||" + today}));
}

TEST_F(RecalcTest, TheBillwiseItemFollowsTheTotalButACashBillHasNone)
{
    doc({.id = 1});
    line({1, 10, 100});
    // This bill is made out to the cash account, so there is nothing to collect later; it counts
    // as recalculated but must add no row to the items.
    doc({.id = 2, .no = 2, .party = Cash});
    line({2, 3, 100});
    ASSERT_EQ(sales(), 2);
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, DocPref, DocNo, DueDate, File1Id, ActId, ActEffect, printf('%.2f', DocAmt) "
                               "FROM AgA1"),
              QStringList({"93|A|1|2024-07-10|1|100|1|1000.00"}));
}

TEST_F(RecalcTest, ATotalBelowWhatAReceiptAdjustedGivesTheExcessBack)
{
    doc({});
    line({1, 10, 100});
    ASSERT_EQ(sales(), 1);
    // A receipt of 800.00 settles 800.00 of the bill.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, File1Id, ActId, "
                   "ActEffect, DocAmt) VALUES (2, 1, 1, 1, 15, 'R', 1, '2024-06-11', 9, 100, '2', 0)");
    // The adjustment row ties 800.00 of the receipt to the bill's item. The receipt's own item
    // above holds 0, since nothing of it is left on account.
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, File1Id, "
                   "ActId, ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 15, 'R', 1, '2024-06-11', 9, 100, '2', "
                   "800, 800)");
    // Halving the quantity brings the bill to 500.00, which is 300.00 less than was settled
    // against it. The adjustment shrinks to 500.00 and the 300.00 goes to the receipt's item, so
    // the receipt still adds up to 800.00.
    year().execute("UPDATE SPDet SET Qty = 5");
    ASSERT_EQ(sales(), 1);
    // The bill's item is 500.00, settled whole; the receipt holds 300.00 on account.
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, DocId, printf('%.2f', DocAmt) FROM AgA1 ORDER BY AgA1Id"),
              QStringList({"1|93|500.00", "2|15|300.00"}));
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, DocId, printf('%.2f', AdjAmt) FROM AgA2"), QStringList({"1|15|500.00"}));
}

// ---- Failures ----

QStringList everything(db::Connection& y)
{
    // Whole rows are taken, every column of them, so a change to a field that no other test looks
    // at also shows in the comparison.
    QStringList rows;
    for (const char* t : {"SP", "SPDet", "File1", "File2", "MdlsDefM", "AgA1", "AgA2"})
        rows += dumpRows(y, QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2").arg(QLatin1String(t)));
    return rows;
}

TEST_F(RecalcTest, AFailureInsideTheClassLeavesEveryDocumentAsItWas)
{
    // With 5 % tax the three bills come to 105.00, 210.00 and 315.00. Only the third matches the
    // trigger's amount, so two documents have been posted by the time the error comes, and they
    // have to be undone as well.
    for (int id = 1; id <= 3; ++id) {
        doc({.id = id, .no = id, .taxRate = 5});
        line({id, double(id), 100});
    }
    // These values are ones the run would overwrite: without a discount rate the 7 becomes 0, and
    // with tax in the footer so does the rate. Recomputed lines that outlived the failure would
    // therefore differ from the rows read next.
    year().execute("UPDATE SPDet SET Disc1Val = 7, ExRate = 5");
    const QStringList before = everything(year());
    // The third document's voucher line cannot be written.
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON File2 WHEN NEW.Amt = 315 BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    try {
        sales();
        FAIL() << "no error";
    } catch (const maintenance::RecalcError& e) {
        // The error names the document by prefix and number, and carries the database's own
        // message.
        EXPECT_EQ(e.document, "A3");
        EXPECT_TRUE(e.info.description.contains("refused")) << e.info.description.toStdString();
    }
    EXPECT_EQ(everything(year()), before);
    // A transaction left open here would keep the year's file locked and get in the way of the
    // next run.
    EXPECT_FALSE(year().inTransaction());
    // A re-run redoes the class.
    year().execute("DROP TRIGGER refuse");
    EXPECT_EQ(sales(), 3);
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 3);
}

TEST_F(RecalcTest, AnotherWorkstationHoldingTheYearMakesTheClassFailWhole)
{
    doc({});
    line({1, 10, 100});
    const QStringList before = everything(year());
    auto other = folder->open(QFileInfo(ctx().gYearDbPath).fileName());
    // BEGIN IMMEDIATE takes the write lock of the database at once, and only one connection can
    // hold it. The run can still read the year but cannot write to it until the COMMIT.
    other->execute("BEGIN IMMEDIATE");
    other->execute("UPDATE SP SET DocRmk = 'typed' WHERE SPId = 1");
    EXPECT_THROW(sales(), maintenance::RecalcError);
    other->execute("COMMIT");
    // Only the number of rows is compared, because the other connection's remark has been saved in
    // between and the contents rightly differ.
    EXPECT_EQ(everything(year()).size(), before.size());
    EXPECT_EQ(dumpRows(year(), "SELECT DocRmk FROM SP"), QStringList({"typed"}));
    // Once that workstation saved, the class goes through on its figures.
    EXPECT_EQ(sales(), 1);
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1000.00"}));
}

// ---- Pattis ----

class PattiTest : public test::MaintenanceTest {
protected:
    void patti(qint64 id, double net, double com, double ham = 0)
    {
        // The id serves as the document number too. The 15 due days from 1 August make the item
        // due on 16 August. Of the deductions only the first two can be set, the others are 0.
        year().execute("INSERT INTO Patti1 (Patti1Id, NewId, OldId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                       "DocRmk, DueDays, NetAmt, ComAmt, HamAmt, KirAmt, TolAmt, ChatAmt, WarAmt, OthExp, Ext1) VALUES "
                       "(?, 1, 1, 220, 'PT', ?, '2024-08-01', 5, 101, 'lot 7', '15', ?, ?, ?, 0, 0, 0, 0, 0, 0)",
                       {id, id, net, com, ham});
    }
    int post()
    {
        maintenance::MaintenanceRun run;
        return maintenance::postPattis(run);
    }
};

TEST_F(PattiTest, ThePartyIsCreditedTheNetAndThePattiAccountDebitedWithThePostedDeductions)
{
    // Only the first deduction has an account. The patti account is debited 900 + 100 = 1000.00;
    // against it stand 900.00 to the party and 100.00 to the deduction's account. The second
    // deduction of 40 appears on no line and does not raise the debit.
    definition(220, "2024-04-01", {{8, "", Tds}});
    patti(1, 900, 100, 40);  // no account for the second deduction: it stays in the net
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(voucherRows(), QStringList({"1|220|PT|1|101|2|900.00"}));
    EXPECT_EQ(lineRows(), QStringList({"1|7|30|1|1000.00|", "1|8|29|2|100.00|25"}));
    EXPECT_EQ(dumpRows(year(), "SELECT MdlId, MdlFrTrnId, EngnId, EngnFrTrnId FROM MdlsDefM"), QStringList({"26|1|1|1"}));
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, DueDate, ActId, ActEffect, printf('%.2f', DocAmt) FROM AgA1"),
              QStringList({"220|2024-08-16|101|2|900.00"}));
    // An unchanged re-run deletes the lines and writes them again dated
    // today, each under the largest id left plus one.
    year().execute("UPDATE File2 SET ChqDate = '2024-08-01'");
    ASSERT_EQ(post(), 1);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // With a single patti no line is left once its own are deleted, so the ids start at 1 again.
    EXPECT_EQ(dumpRows(year(), "SELECT File2Id, printf('%.2f', Amt), ChqDate FROM File2 ORDER BY File2Id"),
              QStringList({"1|1000.00|" + today, "2|100.00|" + today}));
    // A re-run reuses the voucher and rewrites its lines.
    year().execute("UPDATE Patti1 SET NetAmt = 800");
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(voucherRows(), QStringList({"1|220|PT|1|101|2|800.00"}));
    EXPECT_EQ(lineRows(), QStringList({"1|7|30|1|900.00|", "1|8|29|2|100.00|25"}));
    EXPECT_EQ(year().query("SELECT count(*) FROM MdlsDefM")[0].toInt(), 1);
}

TEST_F(PattiTest, ADeductionWithoutAnAccountStaysInTheNet)
{
    // The definition names an account for the second deduction, which is 0 here, and none for the
    // first, which is 100. Neither gives a line, and the debit is the bare net of 900.00.
    definition(220, "2024-04-01", {{9, "", Tds}});
    patti(1, 900, 100);
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(lineRows(), QStringList({"1|7|30|1|900.00|"}));
}

// The Patti account's line is the net and the posted deductions as they
// stand, so the voucher balances to the last fraction stored.
TEST_F(PattiTest, ThePattiLineIsTheNetAndTheDeductionsAsStored)
{
    definition(220, "2024-04-01", {{8, "", Tds}});
    // Both amounts are exact in binary, so their sum of 1000.375 is too. The query prints three
    // decimals, since two would hide a line that had been rounded.
    patti(1, 900.125, 100.25);
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(dumpRows(year(), "SELECT ActId, ActEffect, printf('%.3f', Amt) FROM File2 ORDER BY File2Id"),
              QStringList({"30|1|1000.375", "29|2|100.250"}));
}

// A deduction counts when it comes to a paisa: 0.004 would post a line that
// shows 0.00 on its account while it holds 0.004, so it stays in the net.
TEST_F(PattiTest, ADeductionBelowAPaisaPostsNoLine)
{
    definition(220, "2024-04-01", {{8, "", Tds}, {9, "", DiscountAct}});
    // Both deductions have an account, so the amount alone decides. The debit is 900 + 50 =
    // 950.000: the dropped 0.004 must be missing there too, or the voucher would not balance.
    patti(1, 900, 0.004, 50);
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(dumpRows(year(), "SELECT ActId, ActEffect, printf('%.3f', Amt), ChqNo FROM File2 ORDER BY File2Id"),
              QStringList({"30|1|950.000|", "102|2|50.000|26"}));
}

TEST_F(PattiTest, WithoutADefinitionOnlyTheHeaderIsWritten)
{
    definition(220, "2024-09-01", {{8, "", Tds}});  // after the patti's date
    patti(1, 900, 100);
    // The patti still counts as posted although its voucher has no lines, and it gets no billwise
    // item either.
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(voucherRows(), QStringList({"1|220|PT|1|101|2|900.00"}));
    EXPECT_TRUE(lineRows().isEmpty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM AgA1").isEmpty());
}

TEST_F(PattiTest, AFailingPattiLeavesNoneOfThePassPosted)
{
    definition(220, "2024-04-01", {{8, "", Tds}});
    patti(1, 900, 100);
    patti(2, 500, 50);
    // The second patti's main line is 500 + 50 = 550, so the first one has been posted when the
    // trigger refuses. Its voucher, lines and link must go too, which holds only if the pass is
    // undone as one.
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON File2 WHEN NEW.Amt = 550 BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(post(), maintenance::RecalcError);
    EXPECT_TRUE(voucherRows().isEmpty());
    EXPECT_TRUE(lineRows().isEmpty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM MdlsDefM").isEmpty());
}

} // namespace
} // namespace vv
