// Reprocessing the derived rows of stored documents: the reset, the posting
// rebuild with the bill-wise step, the batch rebuild, and the recalculation
// of first-unit figures; each all or nothing.

#include "support/killed_child.h"
#include "itemdocs/itemdocs_fixture.h"

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "platform/db/transaction.h"
#include "services/maintenance/reprocess.h"
#include "services/maintenance/unitrecalc.h"
#include "services/sales/lineamounts.h"
#include "services/sales/linevalue.h"
#include "support/scripted_messages.h"
#include "utilities/FrmRPUC.h"
#include "utilities/frmReproc.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <csignal>

namespace vv {
namespace {

using test::lines;
using test::dumpRows;

// ---- The line value ----

struct LineCase {
    // Passed to SCOPED_TRACE, so that a failed comparison names the row it came from.
    const char* name;
    // disc1 and disc3 are amounts, not percentages. The window routine gets their sum, the stored
    // line keeps them in two columns, and tax is likewise the amount for the whole line.
    double rate, qty, disc1, disc3, tax, addOn;
    // The leading digit is the tax code handed to the window routine. The stored line carries the
    // whole text, so the definition under test has to read the code out of it.
    const char* ext5;
    // taxPos goes to the window routine alone. The stored line has no such field, which is why the
    // footer row must carry a tax of 0 for both sides to agree.
    int taxPos, taxBase;
    // The two values differ just where there is an add-on: 37.25 for the sale and 36.75 for the
    // purchase, which leaves the 0.50 out.
    double sales, purchase;  // the values by hand
};

// The windows total a line while it is typed by CalTotAmt; a stored line is
// read through the one definition of a line's amounts. Both give the same
// value for the line as the window stores it (with the tax in the footer the
// line keeps no tax of its own).
TEST(LineValue, TheDefinitionOfAStoredLineEqualsTheWindowsRoutine)
{
    // By hand, the discount row is 40 - 4 - 1 + 1.75 = 36.75, plus 0.50 add-on on a sale. Code 6
    // with base 1 leaves the 50.00 tax out (1000), while the same code with base 2 adds it (1050).
    // The row without a code still adds its tax: 37.50 + 2 = 39.50.
    const LineCase cases[] = {
        // 10 x 100.00 with VAT 5 % (50.00), tax in the products: 1050.00.
        {"tax in products", 100, 10, 0, 0, 50, 0, "1VAT", 2, 2, 1050, 1050},
        {"tax in footer", 100, 10, 0, 0, 0, 0, "0", 1, 2, 1000, 1000},
        {"included on MRP", 100, 10, 0, 0, 50, 0, "6RSTI", 2, 1, 1000, 1000},
        {"type 6 on rate", 100, 10, 0, 0, 50, 0, "6RSTI", 2, 2, 1050, 1050},
        {"discounts and add-on", 40, 1, 4, 1, 1.75, 0.5, "1", 2, 2, 37.25, 36.75},
        {"no tax type", 12.5, 3, 0, 0, 2, 0, "", 2, 1, 39.5, 39.5},
    };
    // The process id in the name keeps test processes running at the same time from opening one
    // another's file.
    auto cn = db::Connection::create(QDir::temp().filePath("linevalue-%1.sdb").arg(QCoreApplication::applicationPid()));
    // The SQL text is evaluated against this table, so it must have each column the net expression
    // names. DocId holds the document kind, 93 or 92.
    cn->execute("CREATE TABLE L (DocId INTEGER, Rate REAL, Qty REAL, Disc1Val REAL, Disc2Val REAL, Disc3Val REAL, "
                "ExPUnit REAL, AddOnFG REAL, PrdExt5 TEXT)");
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // "1VAT" gives 1 and "6RSTI" gives 6. The empty text gives 0, because toInt returns 0 for
        // text that is no number.
        const int code = QString(c.ext5).left(1).toInt();
        // The sale passes the add-on. The purchase call below omits the last three arguments and
        // relies on their defaults.
        EXPECT_DOUBLE_EQ(services::sales::CalTotAmt(c.rate, c.qty, c.disc1 + c.disc3, c.tax, code, c.taxPos, c.taxBase,
                                                    c.addOn, 0, 0),
                         c.sales);
        EXPECT_DOUBLE_EQ(services::sales::CalTotAmt(c.rate, c.qty, c.disc1 + c.disc3, c.tax, code, c.taxPos, c.taxBase),
                         c.purchase);
        // Both tax bases get the row's value, so one rules object serves the sale and the purchase
        // pass.
        services::lines::LineRules rules;
        rules.salesTaxBase = rules.purchaseTaxBase = c.taxBase;
        for (const int kind : {93, 92}) {
            SCOPED_TRACE(kind);
            const double expected = kind == 93 ? c.sales : c.purchase;
            // The table holds one row at a time, so the first row of the query below is the line
            // of this kind.
            cn->execute("DELETE FROM L");
            // The purchase keeps no add-on value; Disc2Val holds a rate on both kinds.
            cn->execute("INSERT INTO L VALUES (?, ?, ?, ?, 99, ?, ?, ?, ?)",
                        {kind, c.rate, c.qty, c.disc1, c.disc3, c.tax, kind == 93 ? c.addOn : 0, QString(c.ext5)});
            // First the SQL form of the definition, used as a select expression. The C++ form is
            // checked on the same figures below, so the two cannot drift apart unnoticed.
            EXPECT_DOUBLE_EQ(cn->query("SELECT " + services::lines::lineSql("L", "L", rules).net + " FROM L")[0].toDouble(),
                             expected);
            // Disc2Val is 99 here as in the table. If either form took it for a discount, the net
            // would miss by 99.
            itemdocs::ItemLine l;
            l.Rate = c.rate;
            l.Qty = c.qty;
            l.Disc1Val = c.disc1;
            l.Disc2Val = 99;
            l.Disc3Val = c.disc3;
            l.ExPUnit = c.tax;
            l.AddOnFG = kind == 93 ? c.addOn : 0;
            l.PrdExt5 = c.ext5;
            EXPECT_DOUBLE_EQ(services::lines::lineAmounts(kind, l, rules).net, expected);
        }
    }
    const QString path = cn->path();
    // The connection is closed before the file is removed, since some platforms refuse to delete
    // an open file. The path is copied first because cn is null afterwards.
    cn.reset();
    QFile::remove(path);
}

// ---- The posting rebuild ----

// Tax in the products, on the rate. A credit bill S/1 to the debtor 101
// (10 x 100.00 with 50.00 VAT and 2 free, 1 x 40.00 less 4.00 and 1.00 with
// 1.75 tax and 0.50 add-on, rounding -0.25: 1087.00); a cash bill S/2
// (2 x 50.00 with 5.00 tax less 5.00 bill discount: 100.00); a "Don't Update
// Stock" bill S/3 (200.00 + 10.00); a purchase P/4 from the creditor 102
// (20 x 30.00 less 30.00 with 28.50 tax, 1.50 other additions: 600.00); and
// a bill S/5 after the range. The debtor's receipt R/1 of 500.00 is open.
class PostingTest : public test::OpenCompanyTest {
protected:
    // The base set-up comes first because it opens the company that the statements below write to.
    // The rows go in by plain SQL, so no postings exist until a test calls run().
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        // The expected vouchers carry this SttsId. The child process and the tests that log in or
        // reopen the company set it again for themselves.
        ctx().gSttsId = "1";
        ctx().gUserId = 7;
        // The group ids 4 and 5 are repeated by hand as Grp1Id in the documents below, and the
        // expected vouchers show them beside the account.
        mst().execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES (101, 1, 1, 'Debtor', 4), "
                      "(102, 1, 1, 'Creditor', 5)");
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'A')");
        // Unit 5 is the product's first unit and also the unit of each line det() writes, so
        // quantities need no conversion in these tests.
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdType, PrdNoCtrl, PrdUnit1Id) VALUES "
                      "(1, 1, 'Amoxy', '1', '0', 5)");
        // Any row for the form goes first, whatever its case or padding, so that the one inserted
        // next is the sole match.
        ctx().gCnSet->execute("DELETE FROM FormDef WHERE upper(trim(FormName)) = 'FRMPURPHRMI'");
        // The name is stored in lower case with blanks around it. The SELECT has an aggregate and
        // no GROUP BY, so it yields exactly one row even from an empty table, and coalesce then
        // makes the id 1.
        ctx().gCnSet->execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) SELECT "
                              "coalesce(max(FormDefId), 0) + 1, 1, 1, ' frmpurphrmi ', '000202' FROM FormDef");
        // The document total is the line values less the bill discount, plus other additions and
        // rounding. Here that is 1050.00 + 37.25 - 0.25 = 1087.00.
        doc(1, 93, "S", 1, "2024-05-10", "1", 101, 4, 0, 0, -0.25);
        det(11, 1, 1, 10, 2, 100, 0, 0, 50, "1VAT", 0);
        det(12, 1, 2, 1, 0, 40, 4, 1, 1.75, "1VAT", 0.5);
        // Party 1 in group 2 makes this the cash bill: 2 x 50.00 + 5.00 - 5.00 = 100.00. It gets a
        // voucher but no bill-wise item.
        doc(2, 93, "S", 2, "2024-06-01", "1", 1, 2, 5, 0, 0);
        det(21, 2, 1, 2, 0, 50, 0, 0, 5, "1", 0);
        // UpStk "2" instead of "1" suppresses the stock entry. The voucher and the bill-wise item
        // are still expected.
        doc(3, 93, "S", 3, "2024-07-01", "2", 101, 4, 0, 0, 0);
        det(31, 3, 1, 1, 0, 200, 0, 0, 10, "1", 0);
        // 20 x 30.00 - 30.00 + 28.50 + 1.50 = 600.00. Its date is the earliest of all, yet it is
        // expected after the sales, so the rebuild does not number by date across the two kinds.
        doc(4, 92, "P", 4, "2024-04-15", "1", 102, 5, 0, 1.5, 0);
        det(41, 4, 1, 20, 0, 30, 30, 0, 28.5, "1", 0);
        // One day after the default end date of run(), so this bill shows whether the range is
        // kept.
        doc(5, 93, "S", 5, "2024-12-01", "1", 101, 4, 0, 0, 0);
        det(51, 5, 1, 1, 0, 9, 0, 0, 0, "1", 0);
        // The receipt has effect '2', opposite to the '1' of the debtor's bills, which lets a bill
        // be set against it. It is put into AgA1 directly and names no voucher (File1Id 0).
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, "
                       "GrpId, ActId, ActEffect, DocAmt) VALUES (1, 1, 1, 1, 19, 'R', 1, '2024-05-20', '2024-05-20', 0, "
                       "4, 101, '2', 500)");
    }
    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    // Godown, cost centre, user and due days are fixed and the tax totals are 0, so the arguments
    // alone decide the document total. The id is chosen by the caller because det() refers to it.
    void doc(int id, int kind, const char* pref, int no, const char* date, const char* upStk, int party, int group,
             double disc, double addOth, double roundUp)
    {
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, UpStk, Act1Id, "
                       "Grp1Id, GdnId, CostId, UserId, DocRmk, DueDays, DiscVal, STaxVal, SurVal, TOTVal, AddOthVal, "
                       "LessOthVal, RoundUp) VALUES (?, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, 1, 1, 7, '', '30', ?, 0, 0, 0, "
                       "?, 0, ?)",
                       {id, kind, pref, no, date, upStk, party, group, disc, addOth, roundUp});
    }
    void det(int id, int doc, int srNo, double qty, double free, double rate, double disc1, double disc3, double tax,
             const char* ext5, double addOn)
    {
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, "
                       "PGdnId, Disc1Val, Disc3Val, ExPUnit, PrdExt5, AddOnFG) VALUES (?, ?, ?, 1, ?, ?, 5, ?, ?, ?, "
                       "1, ?, ?, ?, ?, ?)",
                       {id, doc, srNo, qty, free, rate, qty + free, rate, disc1, disc3, tax, ext5, addOn});
    }
    // Each call uses a new MaintenanceRun, so a run that threw leaves nothing behind for the next.
    // The default range ends on 30 November and takes in four of the five documents.
    maintenance::ReprocessResult run(bool sales = true, bool purchase = true, bool batchWise = false,
                                     QDate to = QDate(2024, 11, 30))
    {
        maintenance::MaintenanceRun r;
        return maintenance::reprocess({QDate(2024, 4, 1), to}, {sales, purchase}, batchWise, r);
    }
    // A text picture of the tables the rebuild writes for stock, vouchers and links, in id order,
    // so a different numbering shows up too. ChqDate is compared with today inside the query and
    // printed as 1, which keeps the expected text free of the current date.
    QStringList postings()
    {
        QStringList out;
        out << dumpRows(year(), "SELECT SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, "
                                "DocId, DocDate, PartyId, LinkId, SttsId, SF1Ext FROM SF1 ORDER BY 1")
            << dumpRows(year(), "SELECT SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId, "
                                "Qty1 FROM SF2 ORDER BY 1")
            << dumpRows(year(), "SELECT File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, "
                                "DocTime, DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, DrawnBank, LnId, "
                                "LinkId, CostId, ChqDate = date('now', 'localtime') FROM File1 ORDER BY 1")
            << dumpRows(year(), "SELECT File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, DrawnBank, DocRmk, "
                                "File2Ext, ACostId FROM File2 ORDER BY 1")
            << dumpRows(year(), "SELECT MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, "
                                "EngnId, EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId FROM MdlsDefM ORDER BY 1")
            << dumpRows(year(), "SELECT SPId, File1Id FROM SP ORDER BY 1");
        return out;
    }
    // Open items first, then the adjustments joined to the item they reduce. A row "93|1|19|1|500"
    // reads: bill 1 of kind 93 took 500 from item 1 of kind 19. That bill's own item then shows
    // 1087 - 500 = 587.
    QStringList bills()
    {
        QStringList out = dumpRows(year(), "SELECT DocId, DocNo, ActId, ActEffect, DocAmt, File1Id FROM AgA1 "
                                           "ORDER BY DocId, DocNo");
        out << dumpRows(year(), "SELECT a.DocId, a.DocNo, i.DocId, i.DocNo, a.AdjAmt FROM AgA2 a JOIN AgA1 i "
                                "ON i.AgA1Id = a.AgA1Id ORDER BY a.DocId, a.DocNo, i.DocId");
        return out;
    }
    // Adds AgA1 and AgA2 with all their columns, ids included. Two equal results therefore mean
    // that rows were kept or rewritten identically, not just that the totals agree.
    QStringList all()
    {
        QStringList out = postings();
        out << bills() << dumpRows(year(), "SELECT * FROM AgA1 ORDER BY 1") << dumpRows(year(), "SELECT * FROM AgA2 ORDER BY 1");
        return out;
    }
};

TEST_F(PostingTest, TheRebuildWritesEachDocumentsStockEntryVoucherLinksAndBills)
{
    // Sales and purchases in one run over the default range.
    const maintenance::ReprocessResult r = run();
    // S/3 counts as a document although it gets no stock entry.
    EXPECT_EQ(r.documents, 4);
    EXPECT_TRUE(r.reset);
    // The ids run in the order of writing: the sales by number, then the purchase. S/3 uses up no
    // stock id, so P/4 has stock entry 3 but voucher 4, and its two links name 3 and 4
    // accordingly.
    EXPECT_EQ(lines(postings()),
              lines({// SF1: none for the "Don't Update Stock" bill S/3
                     "1|S|1|1|1|0|1|7|1|1|93|2024-05-10|101|0|0|", "2|S|2|1|1|0|1|7|1|1|93|2024-06-01|1|0|0|",
                     "3|P|4|1|1|0|1|7|1|1|92|2024-04-15|102|0|0|",
                     // SF2: the free quantity in Qty
                     "1|1|1|1|12|5|100||12|100|1|2", "2|1|2|1|1|5|40||1|40|1|0", "3|2|1|1|2|5|50||2|50|1|0",
                     "4|3|1|1|20|5|30||20|30|1|0",
                     // File1: the bill totals
                     "1|S|1|1|1|1|1|7|0|2024-05-10|00:00|93|4|101|1|1087|||0|0|0|1|1",
                     "2|S|2|1|1|1|1|7|0|2024-06-01|00:00|93|2|1|1|100|||0|0|0|1|1",
                     "3|S|3|1|1|1|1|7|0|2024-07-01|00:00|93|4|101|1|210|||0|0|0|1|1",
                     "4|P|4|1|1|1|1|7|0|2024-04-15|00:00|92|5|102|2|600|||0|0|0|1|1",
                     // File2: the sales and purchase accounts
                     "1|1|6|2|2|1087||0|||1", "2|2|6|2|2|100||0|||1", "3|3|6|2|2|210||0|||1", "4|4|7|3|1|600||0|||1",
                     // Links: stock then voucher; the stock link of S/3 names 0
                     "1|20|1|2024-05-10|2024-05-10|1|1|2|FY042003.MDB|1|1|1",
                     "2|20|1|2024-05-10|2024-05-10|1|1|1|FY042003.MDB|1|1|1",
                     "3|20|1|2024-06-01|2024-06-01|2|2|2|FY042003.MDB|1|2|2",
                     "4|20|1|2024-06-01|2024-06-01|2|2|1|FY042003.MDB|1|2|2",
                     "5|20|1|2024-07-01|2024-07-01|3|3|2|FY042003.MDB|1|0|0",
                     "6|20|1|2024-07-01|2024-07-01|3|3|1|FY042003.MDB|1|3|3",
                     "7|20|1|2024-04-15|2024-04-15|4|4|2|FY042003.MDB|1|3|3",
                     "8|20|1|2024-04-15|2024-04-15|4|4|1|FY042003.MDB|1|4|4",
                     // Each document names its voucher; S/5 lies after the range
                     "1|1", "2|2", "3|3", "4|4", "5|<null>"}));
    // The cash bill has no bill-wise rows; S/1 takes the open receipt.
    EXPECT_EQ(lines(bills()), lines({"19|1|101|2|500|0", "92|4|102|2|600|4", "93|1|101|1|587|1", "93|3|101|1|210|3",
                                     "93|1|19|1|500"}));
}

// The bar's maximum is the five lines of the range's four documents; its
// value counts the documents, one after each that another follows, so it
// stays short of full.
TEST_F(PostingTest, TheBarCountsLinesAndMovesByDocument)
{
    // Each call of the bar is recorded as it comes, repeats included.
    std::vector<std::pair<int, int>> shown;
    maintenance::RunView view;
    view.bar = [&](int value, int maximum) { shown.emplace_back(value, maximum); };
    {
        // The view is handed over on construction, so its callback must be set before this. The
        // inner scope ends the run before the record is examined.
        maintenance::MaintenanceRun r(view);
        maintenance::reprocess({QDate(2024, 4, 1), QDate(2024, 11, 30)}, {true, true}, false, r);
    }
    ASSERT_FALSE(shown.empty());
    std::vector<int> values;
    for (const auto& [value, maximum] : shown) {
        // The maximum must be the same from the first call on: 2 lines of S/1 and one each of S/2,
        // S/3 and P/4 make 5.
        EXPECT_EQ(maximum, 5);
        // Repeated calls with the same value collapse into one, so the test fixes the order of the
        // values and not how often the bar is redrawn.
        if (values.empty() || values.back() != value)
            values.push_back(value);
    }
    // Four documents have three that are followed by another, hence 3 as the last value.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PostingTest, ARunAgainGivesOneSetAndReallocatesInPlace)
{
    run();
    // Taken after the first run, so it already holds S/1 at 587 with 500 taken from the receipt.
    const QStringList first = all();
    const maintenance::ReprocessResult again = run();
    EXPECT_EQ(again.documents, 4);
    // The second run has to replace its own earlier rows under the same ids and must not take the
    // receipt's 500 a second time.
    EXPECT_EQ(lines(all()), lines(first));
}

TEST_F(PostingTest, ATotalBelowWhatOthersAdjustedShrinksTheirAdjustments)
{
    // The purchase needs its bill-wise item first, because the payment below refers to that item's
    // id.
    run();
    // A payment adjusted the whole 600.00 of P/4; the line falls to 15 x 30.00.
    const qint64 item = year().query("SELECT AgA1Id FROM AgA1 WHERE DocId = 92")[0].toInt();
    // The adjustment belongs to another document, kind 16, and not to the purchase. The rebuild
    // may reduce it but has to keep the row, which is looked up by its id 90 at the end.
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, "
                   "ActEffect, DocAmt, AdjAmt) VALUES (90, ?, 1, 1, 1, 16, 'Y', 1, '2024-05-01', 102, '1', 600, 600)",
                   {item});
    // Discount and tax are cleared too, so the new total is 15 x 30.00 + 1.50 other additions =
    // 451.50.
    year().execute("UPDATE SPDet SET Qty = 15, Disc1Val = 0, ExPUnit = 0 WHERE SpDetId = 41");
    // Purchases alone; the sales documents are outside this run.
    run(false, true);
    EXPECT_EQ(year().query("SELECT DocAmt FROM File1 WHERE DocId = '92'")[0].toDouble(), 451.5);
    EXPECT_EQ(year().query("SELECT DocAmt FROM AgA1 WHERE DocId = 92")[0].toDouble(), 451.5);
    // The payment had adjusted 600.00, more than the item is now worth, so its adjustment is cut
    // to the new total of 451.50.
    EXPECT_EQ(year().query("SELECT AdjAmt FROM AgA2 WHERE AgA2Id = 90")[0].toDouble(), 451.5);
}

TEST_F(PostingTest, TheResetAloneRemovesTheRangesStockEntriesAndVouchersOnly)
{
    run();
    // Links and bill-wise rows are captured because the reset by itself must leave both alone,
    // including the links of documents whose postings it removes.
    const QStringList links = dumpRows(year(), "SELECT * FROM MdlsDefM ORDER BY 1");
    const QStringList billRows = bills();
    {
        maintenance::MaintenanceRun r;
        const maintenance::ReprocessScope s = maintenance::reprocessScope();
        // resetPostings writes through the step it is given, so it has to be called inside step(),
        // which is handed the year's connection.
        r.step("reset", QString(), year(), [&](maintenance::MaintenanceStep& step) {
            maintenance::resetPostings(step, s, {QDate(2024, 5, 1), QDate(2024, 6, 30)}, {true, true});
        });
    }
    // S/1 and S/2 lie in May and June; S/3 and P/4 keep theirs.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT DocId, DocNo FROM SF1 ORDER BY SF1Id")), "92|4");
    EXPECT_EQ(lines(dumpRows(year(), "SELECT DocId, DocNo FROM File1 ORDER BY File1Id")), lines({"93|3", "92|4"}));
    // File2 has no date or kind in this check: its rows must go along with their vouchers 1 and 2,
    // leaving those of S/3 and P/4.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT File1Id FROM File2 ORDER BY 1")), lines({"3", "4"}));
    // The remaining line is that of P/4. S/3 keeps its voucher but never had stock lines.
    EXPECT_EQ(year().query("SELECT count(*) FROM SF2")[0].toInt(), 1);
    EXPECT_EQ(lines(dumpRows(year(), "SELECT * FROM MdlsDefM ORDER BY 1")), lines(links));
    EXPECT_EQ(lines(bills()), lines(billRows));
}

TEST_F(PostingTest, AFailureOrAnotherWorkstationLeavesTheYearAsItWas)
{
    run();
    // Without a changed line a completed run would write the same rows again, and the comparisons
    // below could not tell it from one that was undone.
    year().execute("UPDATE SPDet SET Rate = 110 WHERE SpDetId = 11");
    const QStringList before = all();
    // A refused voucher line; a refused bill-wise write of the last step.
    for (const char* trigger :
         {"CREATE TRIGGER refuse BEFORE INSERT ON File2 WHEN NEW.Amt = 600 BEGIN SELECT RAISE(ABORT, 'refused'); END;",
          "CREATE TRIGGER refuse BEFORE UPDATE ON AgA1 BEGIN SELECT RAISE(ABORT, 'refused'); END; "
          "CREATE TRIGGER refuse2 BEFORE INSERT ON AgA1 BEGIN SELECT RAISE(ABORT, 'refused'); END;"}) {
        // The amount 600 is the voucher of P/4, written last, so the first trigger strikes when
        // the sales are already rebuilt. The second script refuses both inserts and updates on
        // AgA1, whichever way the bill-wise step writes.
        year().executeScript(trigger);
        // The error must reach the caller, and the rows must be back as before in the same
        // session, without reopening the year.
        EXPECT_THROW(run(), db::Error) << trigger;
        EXPECT_EQ(lines(all()), lines(before)) << trigger;
        year().executeScript("DROP TRIGGER IF EXISTS refuse; DROP TRIGGER IF EXISTS refuse2;");
    }
    {
        // A second connection to the same file stands for the other workstation. Its uncommitted
        // update holds SQLite's write lock, so the run fails although the changed bill S/5 is
        // outside the range.
        auto other = folder->open("T11.sdb");
        db::Transaction tx(*other);
        other->execute("UPDATE SP SET DocRmk = 'typed' WHERE SPId = 5");
        EXPECT_THROW(run(), db::Error);
        EXPECT_EQ(lines(all()), lines(before));
        // Committing frees the lock; the run after this block needs it to succeed.
        tx.commit();
    }
    // With no trigger and no lock the same run now works: 10 x 110.00 + 50.00 + 37.25 - 0.25 =
    // 1187.00, so the failures left nothing that blocks a later run.
    run();
    EXPECT_EQ(year().query("SELECT DocAmt FROM File1 WHERE DocNo = 1 AND DocId = '93'")[0].toDouble(), 1187);
}

// Run by the kill test in a process of its own: reprocesses the folder's
// year and kills itself at the named point.
TEST(ReprocessChild, DISABLED_ReprocessesUntilKilled)
{
    // Holds the folder and the kill point when a kill test started this process. In an ordinary
    // run it is empty and the test skips itself, even if disabled tests are asked for.
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    // Armed before the program starts, so the point is in place by the time the run passes it.
    killAtMaintenanceStep(killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main));
    ctx().gSttsId = "1";
    // rfind with position 0 tests for a prefix. Points whose name begins with "batch" lie in the
    // batch step, which runs only when this flag is set.
    const bool batchWise = killAt.rfind("batch", 0) == 0;
    maintenance::MaintenanceRun run;
    maintenance::reprocess({QDate(2024, 4, 1), QDate(2024, 11, 30)}, {true, true}, batchWise, run);
    // Reached only if the process was not killed, for example because the point's name matches no
    // step. The failure keeps such a point from passing as a real kill.
    ADD_FAILURE() << "the run never reached " << killAt;
}

// Takes its documents from PostingTest and the name of the kill point as parameter.
class ReprocessKillTest : public PostingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReprocessKillTest, AKilledRunLeavesTheYearAsItWas)
{
    // A complete set of postings must exist first, so that the killed run has something to delete
    // and half replace.
    run();
    year().execute("UPDATE SPDet SET Rate = 110 WHERE SpDetId = 11");
    const QStringList before = all();
    // The batch movements are not part of all(), but the batch points kill the run after these
    // rows were deleted, so they are compared separately.
    const QStringList moves = dumpRows(year(), "SELECT * FROM PrdEntDet ORDER BY 1");
    // The window and the context are given up before the child works on the same folder, so this
    // process does not hold the year while the child runs.
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("ReprocessChild", folder->path(), GetParam()));

    // The company is opened afresh, as a clerk would after a crash. SQLite discards an unfinished
    // transaction at the next access to the file, and the comparisons below see the result of
    // that.
    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    // The values from SetUp went with the old context, so they are set again before the last run.
    ctx().gSttsId = "1";
    ctx().gUserId = 7;
    EXPECT_EQ(lines(all()), lines(before));
    EXPECT_EQ(lines(dumpRows(year(), "SELECT * FROM PrdEntDet ORDER BY 1")), lines(moves));
    // A final run shows that the interrupted one left the year usable: S/1 now comes to 1187.00 at
    // the new rate of 110.00.
    run();
    EXPECT_EQ(year().query("SELECT DocAmt FROM File1 WHERE DocNo = 1 AND DocId = '93'")[0].toDouble(), 1187);
}

// The points go from the first deletion to the finished postings, then into the batch step, so the
// child dies at different depths of the work.
INSTANTIATE_TEST_SUITE_P(Points, ReprocessKillTest,
                         ::testing::Values("reset stock", "reprocess stock", "reprocess vouchers", "reprocess chunk 1",
                                           "reprocess done", "batch rows deleted", "batch step Purchase"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "reset stock" becomes "reset_stock". The parameter itself
                             // keeps its blanks, because the child compares the kill point by that
                             // text.
                             std::string s = info.param;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });

// ---- The window, driven by the clerk's keys from the Main menu ----

class ReprocessWindowTest : public PostingTest {
protected:
    // Opens the window through its menu entry and returns null when it is missing or hidden, so
    // callers assert on the result before using it.
    utilities::frmReproc* open()
    {
        // Today lies after the open year: the To date becomes its last day.
        test::scripted().expect("Date is after the selected financial year.");
        // The message appears while the menu entry is being handled, so it has to be scripted
        // before the trigger.
        mainWindow->menuItem("mnuRepro1")->trigger();
        auto* w = mainWindow->findChild<utilities::frmReproc*>("frmReproc");
        return w && w->isVisible() ? w : nullptr;
    }
    // Space on the focused control works for buttons and check boxes alike. On a check box it
    // toggles, so a second press would untick it. The assertion leaves just this helper, hence the
    // ASSERT_NO_FATAL_FAILURE around the calls.
    static void press(QWidget* w, const char* name)
    {
        auto* control = w->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Space);
    }
    // Ctrl+A selects the old date so that the typed one replaces it, and Tab leaves the field as a
    // clerk does. Dates are typed day first.
    static void typeDate(QWidget* w, const char* name, const char* text)
    {
        auto* picker = w->findChild<QWidget*>(name);
        ASSERT_NE(picker, nullptr) << name;
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, text);
        QTest::keyClick(picker, Qt::Key_Tab);
    }
};

TEST_F(ReprocessWindowTest, RefusalsChangeNothingAndReprocessRebuildsThenCloses)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    // Set after the login, since the vouchers need it and the login comes later than SetUp.
    ctx().gSttsId = "1";
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Reprocess Entries");
    // No run has taken place yet, so any posting that a refused attempt wrote would show against
    // this.
    const QStringList before = all();
    // Nothing ticked.
    test::scripted().expect("Please select document option", ui::vbOK, "Please select document option");
    // The reset key checks the boxes before it asks anything, so one message is scripted. The
    // process key below asks for confirmation first and then refuses.
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdReset"));
    test::scripted()
        .expect("Are you sure you want to start process?", ui::vbYes, "Confirmation question")
        .expect("Please select at least one transaction type.", ui::vbOK, "Transaction not selected");
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdProc"));
    // No answered No.
    ASSERT_NO_FATAL_FAILURE(press(w, "chkSalPhrm"));
    test::scripted().expect("Are you sure you want to start process?", ui::vbNo);
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdProc"));
    // To before From.
    ASSERT_NO_FATAL_FAILURE(typeDate(w, "DTPToDt", "01/04/2024"));
    // From is now 2 April and To 1 April. The dates are checked only after the question is
    // answered Yes, so both messages are scripted in that order.
    ASSERT_NO_FATAL_FAILURE(typeDate(w, "DTPFrDt", "02/04/2024"));
    test::scripted()
        .expect("Are you sure you want to start process?", ui::vbYes)
        .expect("To date should be either more than or equal to from date.", ui::vbOK, "Date are wrong");
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdProc"));
    EXPECT_EQ(lines(all()), lines(before));
    // A range without documents: reset, then nothing found; the window stays.
    ASSERT_NO_FATAL_FAILURE(typeDate(w, "DTPToDt", "03/04/2024"));
    test::scripted()
        .expect("Are you sure you want to start process?", ui::vbYes)
        .expect("Data has been reset successfully.", ui::vbOK, "Reset successfull")
        .expect("Not found any transaction from your selected options.", ui::vbOK, "Not found any transaction");
    // The range is 2 to 3 April and the earliest document is of 15 April. The reset still runs and
    // reports before the search comes up empty.
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdProc"));
    // An empty result leaves the window open for another range; a completed run closes it, as the
    // end of this test checks.
    EXPECT_TRUE(w->isVisible());
    // Both kinds over the range up to November.
    ASSERT_NO_FATAL_FAILURE(press(w, "chkPurPhrm"));
    ASSERT_NO_FATAL_FAILURE(typeDate(w, "DTPFrDt", "01/04/2024"));
    ASSERT_NO_FATAL_FAILURE(typeDate(w, "DTPToDt", "30/11/2024"));
    test::scripted()
        .expect("Are you sure you want to start process?", ui::vbYes)
        .expect("Data has been reset successfully.")
        .expect("Reprocess of data completed.", ui::vbOK, "Reprocess completed.");
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdProc"));
    // The same four totals as when reprocess() is called directly. The sales box is still ticked
    // from before, so both kinds are included.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT DocId, DocNo, DocAmt FROM File1 ORDER BY File1Id")),
              lines({"93|1|1087", "93|2|100", "93|3|210", "92|4|600"}));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ReprocessWindowTest, TheBatchBoxRebuildsTheBatchRowsAndTheUnitWindowRecalculates)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "BasQty) VALUES (1, 0, 1, 1, 1, 1, 93, 1, 11, 99)");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // The batch box alone. The window still says that no document option is ticked, but then goes
    // on to the batch step, so both messages are expected.
    ASSERT_NO_FATAL_FAILURE(press(w, "chkRepBatch"));
    test::scripted()
        .expect("Are you sure you want to start process?", ui::vbYes)
        .expect("Please select document option")
        .expect("Batch wise stock reporcess completed successfully", ui::vbOK, "Information message");
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdProc"));
    EXPECT_TRUE(w->isVisible());
    // The label keeps the name of the last step, which shows that the rebuild went through to its
    // end.
    EXPECT_EQ(w->findChild<QLabel*>("lblInfo")->text().toStdString(), "Transfer out");
    // Every line has its one movement again; the stray row is gone.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT SpId, SpDetId, PrdQty, GdnId FROM PrdEntDet ORDER BY SpId, SpDetId")),
              lines({"1|11|12|1", "1|12|1|1", "2|21|2|1", "3|31|1|1", "4|41|20|1", "5|51|1|1"}));
    // The batch step left the window open, so it is closed here by its own key.
    ASSERT_NO_FATAL_FAILURE(press(w, "cmdClose"));
    EXPECT_FALSE(w->isVisible());

    // The unit window: its one key runs the recalculation; the rows were
    // typed with BasQty as Qty + Qty1 (10 + 2 free), and so they stay.
    mainWindow->menuItem("mnuRUC1")->trigger();
    auto* u = mainWindow->findChild<utilities::FrmRPUC*>("FrmRPUC");
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(u->isVisible());
    ASSERT_NO_FATAL_FAILURE(press(u, "CmdOk"));
    EXPECT_EQ(year().query("SELECT BasQty FROM SPDet WHERE SpDetId = 11")[0].toDouble(), 12);
    // Unlike a completed reprocess, the recalculation leaves its window open.
    EXPECT_TRUE(u->isVisible());
    ASSERT_NO_FATAL_FAILURE(press(u, "CmdCancel"));
    EXPECT_FALSE(u->isVisible());
}

// ---- The batch rebuild ----

// Documents saved through the writer: a purchase receiving B1 and a new N7,
// a per-line-godown purchase into Back, a wholesale and a retail sale, an
// excess and a shortage voucher; then the batch rows deleted and rebuilt.
class BatchRebuildTest : public test::ItemDocTest {
protected:
    // The fixture's own documents and batches are removed, so that the counts and batch rows in
    // the tests come from what each test saves itself.
    void SetUp() override
    {
        test::ItemDocTest::SetUp();
        // The document headers name cost centre 1, so it has to exist in the master.
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main')");
        // Every batch comes from the documents below.
        year().execute("DELETE FROM PrdEntDet");
        year().execute("DELETE FROM PrdEnt");
        year().execute("DELETE FROM SP");
    }
    // RgEntNo carries the batch number and RgPgNo its expiry as text. The two rates are put in the
    // Disc2 fields and in Rate1 and Rate2 alike. PrdEntId stays unset; a sale fills it in
    // afterwards.
    static itemdocs::ItemLine batchLine(int srNo, int unit, double qty, double rate, const char* no, const char* expiry,
                                        int godown = 1)
    {
        itemdocs::ItemLine l = line(srNo, Batched, unit, qty, 0, rate);
        l.batchCtrl = true;
        l.RgEntNo = no;
        l.RgPgNo = expiry;
        l.PGdnId = godown;
        l.MRPRate = 40;
        l.Disc2Rate = l.Rate1 = 26;
        l.Disc2Val = l.Rate2 = 31;
        return l;
    }
    // What all the documents share. Callers change the account for stock vouchers (0) and the
    // retail sale (1), and add lines and the net amount themselves.
    static itemdocs::ItemDoc header(int kind, const char* pref, int no, QDate date)
    {
        itemdocs::ItemDoc d;
        d.DocPref = pref;
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.DocId = kind;
        d.DocDate = date;
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "0";
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DispDocDate = date;
        d.UserId = -1;
        d.CostId = 1;
        return d;
    }
    // The comparison is exact, so the number must be given as the batch was first saved: "n7", not
    // the "N7" of the later sale. It can be called only after the purchase that creates the batch.
    qint64 batchOf(const char* no)
    {
        return year().query("SELECT PrdEntId FROM PrdEnt WHERE RgEntNo = ?", {QString(no)})[0].toInt();
    }
    // The order matters: the purchases create the batches whose ids the sales lines carry. The six
    // documents have 8 lines, each with one batch movement.
    void saveAll()
    {
        itemdocs::ItemDocWriter w(year(), mst());
        itemdocs::ItemDoc p = header(92, "P", 1, QDate(2024, 5, 1));
        p.lines = {batchLine(1, Box, 10, 24, "B1", "30/Jun/2026"), batchLine(2, Strip, 24, 2.5, "n7", "31/Jan/2027")};
        ASSERT_TRUE(w.save(p, itemdocs::purchaseProfile(92)).ok());
        // The header names godown 1 and the line godown 2. With this profile the line's godown has
        // to decide where the goods go.
        itemdocs::ItemDoc g = header(92, "P", 2, QDate(2024, 5, 2));
        g.lines = {batchLine(1, Box, 4, 25, "B1", "30/Jun/2026", 2)};
        ASSERT_TRUE(w.save(g, itemdocs::purchaseDgProfile()).ok());
        itemdocs::ItemDoc e = header(101, "E", 1, QDate(2024, 5, 3));
        e.Act1Id = e.CNTId = 0;
        e.lines = {batchLine(1, Box, 2, 20, "B1", "30/Jun/2026")};
        const itemdocs::SaveResult excess = w.save(e, itemdocs::stockVoucherProfile(101));
        ASSERT_TRUE(excess.ok()) << excess.message.toStdString();
        itemdocs::ItemDoc s = header(93, "S", 1, QDate(2024, 6, 1));
        // 30 strips at 3.00 and one box at 36.00 give the net amount of 126 set below. Selling
        // strips of a batch bought in boxes brings the unit conversion into the stored figures.
        itemdocs::ItemLine sold = batchLine(1, Strip, 30, 3, "B1", "30/Jun/2026");
        sold.PrdEntId = batchOf("B1");
        itemdocs::ItemLine soldN = batchLine(2, Box, 1, 36, "N7", "31/Jan/2027");
        soldN.PrdEntId = batchOf("n7");
        s.lines = {sold, soldN};
        s.netAmount = 126;
        ASSERT_TRUE(w.save(s, itemdocs::salesProfile(93)).ok());
        itemdocs::ItemDoc r = header(210, "C", 1, QDate(2024, 6, 2));
        r.Act1Id = r.CNTId = 1;
        itemdocs::ItemLine retail = batchLine(1, Strip, 6, 3, "B1", "30/Jun/2026", 2);
        retail.PrdEntId = batchOf("B1");
        // For the retail sale the godown is set in the header as well as in the line.
        r.GdnId = 2;
        r.lines = {retail};
        r.netAmount = 18;
        ASSERT_TRUE(w.save(r, itemdocs::salesProfile(210)).ok());
        itemdocs::ItemDoc x = header(100, "X", 1, QDate(2024, 6, 3));
        x.Act1Id = x.CNTId = 0;
        // The shortage line gives the batch by number and expiry, without an id, and has no rate.
        // Its 5 strips are no whole number of boxes, which the rounding test uses.
        x.lines = {batchLine(1, Strip, 5, 0, "B1", "30/Jun/2026")};
        ASSERT_TRUE(w.save(x, itemdocs::stockVoucherProfile(100)).ok());
    }
    // The columns both write alike; Qty1, Ext, SalRate and ExumRate are set
    // by the rebuild's own rule (the line's free quantity and retail code, 0).
    QStringList moves()
    {
        // The row's own id is left out, since a rebuilt movement need not get its old number.
        // Figures are rounded to 6 places because converted values such as 5/12 do not compare
        // exactly, and empty Qty2 and Qty3 count as 0.
        return dumpRows(year(), "SELECT PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, "
                                "DocDate, DocPref, DocNo, round(PrdQty, 6), UnitId, round(PrdRate, 6), round(BasQty, 6), "
                                "round(BasRate, 6), coalesce(Qty2, 0), coalesce(Qty3, 0), round(Rate1, 6), "
                                "round(Rate2, 6), MRPRate, CostId, UserId FROM PrdEntDet "
                                "ORDER BY DocId, SpId, SpDetId, SF2Id");
    }
};

TEST_F(BatchRebuildTest, DeletingAndRebuildingGivesTheWritersRowsBack)
{
    ASSERT_NO_FATAL_FAILURE(saveAll());
    const QStringList saved = moves();
    // Were the movements missing at this point, the comparison after the rebuild would match two
    // empty lists.
    ASSERT_EQ(saved.size(), 8);
    // The rebuild must find these batches again and not create or alter any.
    const QStringList batches = dumpRows(year(), "SELECT * FROM PrdEnt ORDER BY 1");
    // The per-line-godown purchase moves in Back, the retail sale too.
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEntDet WHERE GdnId = 2")[0].toInt(), 2);
    // An unknown kind's rows are not the rebuild's: they stay.
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, DocId, BasQty) VALUES (900, 7, 1, 1, 77, 1)");
    {
        maintenance::MaintenanceRun run;
        const maintenance::ReprocessScope s = maintenance::reprocessScope();
        QStringList steps;
        // The callback collects the step names in the order they are announced.
        run.step("batches", QString(), year(), [&](maintenance::MaintenanceStep& step) {
            maintenance::rebuildBatchRows(step, mst(), s, [&](const QString& n) { steps << n; });
        });
        // The opening stock step is announced first even though this year has no opening rows.
        EXPECT_EQ(steps.first().toStdString(), "Opening stock");
        EXPECT_TRUE(steps.contains("Shortage of stock"));
    }
    // moves() lists each kind, so the extra row of kind 77 has to go before the comparison with
    // the saved rows.
    year().execute("DELETE FROM PrdEntDet WHERE PrdEntDetId = 900");
    EXPECT_EQ(lines(moves()), lines(saved));
    EXPECT_EQ(lines(dumpRows(year(), "SELECT * FROM PrdEnt ORDER BY 1")), lines(batches));
}

TEST_F(BatchRebuildTest, MissingBatchesAreCreatedOnceAndTheOpeningRowsComeBack)
{
    ASSERT_NO_FATAL_FAILURE(saveAll());
    // Opening rows of batches nobody has, one of them of another kind than
    // the batch-wise opening stock (an imported year's), and the purchase's
    // N7 gone. Each opening row moves under its own kind.
    year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, PrdExt1, PrdExt2, Qty, UnitId, "
                   "Rate, BasQty, BasRate, RefId, Rate1, Rate2, Rate3, CostId, UserId) VALUES "
                   "(1, 1, 1, 1, 1, 99, 503, 'OP1', '31/Mar/2026', 3, 2, 20, 3, 20, 1, 21, 22, 23, 1, 7), "
                   "(2, 1, 1, 2, 1, 85, 503, 'OP2', '', 4, 2, 18, 4, 18, 1, 0, 0, 0, 1, 7)");
    // upper() is needed because the batch is stored as "n7". Its movements stay behind and point
    // to an id that no longer exists.
    year().execute("DELETE FROM PrdEnt WHERE upper(RgEntNo) = 'N7'");
    // Twice: the second run writes the same rows, none twice.
    for (int pass = 0; pass < 2; ++pass) {
        maintenance::MaintenanceRun run;
        const maintenance::ReprocessScope s = maintenance::reprocessScope();
        run.step("batches", QString(), year(),
                 [&](maintenance::MaintenanceStep& step) { maintenance::rebuildBatchRows(step, mst(), s); });
    }
    // The purchase wrote "n7" and the sale "N7", yet one batch comes back, in the purchase's
    // spelling: the match ignores case. A second pass that did not find these batches would list
    // them twice.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT RgEntNo, RgPgNo FROM PrdEnt WHERE RgEntNo <> 'B1' ORDER BY 1")),
              lines({"OP1|31/Mar/2026", "OP2|", "n7|31/Jan/2027"}));
    // An opening movement has its OpStkId as SpId and the first day of the year as date. Rate1,
    // Rate2 and Rate3 arrive as Rate1, Rate2 and MRPRate: 21, 22 and 23 for OP1.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT e.RgEntNo, d.DocId, d.SpId, d.GdnId, d.DocDate, d.PrdQty, d.Rate1, d.Rate2, "
                                     "d.MRPRate FROM PrdEntDet d JOIN PrdEnt e ON e.PrdEntId = d.PrdEntId "
                                     "WHERE e.RgEntNo LIKE 'OP%' ORDER BY 1")),
              "OP1|99|1|1|2024-04-01|3|21|22|23\n"
              "OP2|85|2|2|2024-04-01|4|0|0|0");
    // One movement from the purchase and one from the sale, both tied to the recreated batch, and
    // not four after two passes.
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEntDet d JOIN PrdEnt e ON e.PrdEntId = d.PrdEntId "
                           "WHERE upper(e.RgEntNo) = 'N7'")[0].toInt(), 2);
}

// ---- Unit conversion ----

TEST_F(BatchRebuildTest, ANewConversionReachesEveryFirstUnitFigure)
{
    ASSERT_NO_FATAL_FAILURE(saveAll());
    // 1 box = 12 strips becomes 1 box = 10 strips (Box is the first unit):
    // a strip is now a tenth of a box, and opening rows in strips follow.
    year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Rate, BasQty, "
                   "BasRate, RefId) VALUES (1, 1, 1, 1, 1, 99, 503, 5, 1, 3, 0, 0, 1), "
                   "(2, 1, 1, 1, 1, 84, 503, 5, 1, 3, 0, 0, 2)");
    // The change is made after the documents were saved, so their stored figures still rest on 12
    // strips to the box.
    mst().execute("UPDATE UnitCnv SET Factor = 10 WHERE PrdId = 503");
    {
        maintenance::MaintenanceRun run;
        // The step works on the year; the conversions are read through the master connection
        // passed in.
        run.step("units", QString(), year(), [&](maintenance::MaintenanceStep& step) {
            maintenance::recalcUnits(step, mst(), {1, 1});
        });
    }
    // 30 strips sold at 3.00: 3 boxes at 30.00; 24 strips bought at 2.50.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT d.SrNo, d.BasQty, d.BasRate FROM SPDet d JOIN SP s ON s.SPId = d.SpId "
                                     "WHERE s.DocId = 93 ORDER BY 1")),
              lines({"1|3|30", "2|1|36"}));
    // The stock lines follow with the same figures as the document lines: 30 / 10 = 3 boxes, 3.00
    // x 10 = 30.00 each. A line already in boxes stays at 1 and 36.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT f.BasQty, f.BasRate FROM SF2 f JOIN SF1 h ON h.SF1Id = f.SF1Id "
                                     "WHERE h.DocId = 93 ORDER BY f.SrNo")),
              lines({"3|30", "1|36"}));
    EXPECT_EQ(lines(dumpRows(year(), "SELECT round(BasQty, 6), round(BasRate, 6) FROM PrdEntDet WHERE DocId = 93 "
                                     "ORDER BY SpDetId")),
              lines({"3|30", "1|36"}));
    // The opening entry's row follows; a row of kind 84 (not its own) stays.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT OpStkId, BasQty, BasRate FROM OpStk ORDER BY 1")),
              lines({"1|0.5|30", "2|0|0"}));
    // The shortage voucher's 5 strips are half a box.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT f.BasQty FROM SF2 f JOIN SF1 h ON h.SF1Id = f.SF1Id WHERE h.DocId = 100")),
              "0.5");
    // Run again with nothing changed: no row is written.
    for (const char* t : {"OpStk", "SPDet", "SF2", "PrdEntDet"})
        year().execute(QString("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(t));
    maintenance::MaintenanceRun run;
    // The triggers abort any update of the four tables, so finishing without an exception proves
    // that unchanged rows are skipped.
    EXPECT_NO_THROW(run.step("units", QString(), year(), [&](maintenance::MaintenanceStep& step) {
        maintenance::recalcUnits(step, mst(), {1, 1});
    }));
}

TEST_F(BatchRebuildTest, FreeGoodsStayInEveryBaseQuantity)
{
    // A purchase of 24 strips + 6 free at 2.50 (free goods in Qty1), and a
    // trading bill of 5 strips + 2 free at 3.10 (free goods in Qty3).
    itemdocs::ItemDocWriter w(year(), mst());
    itemdocs::ItemDoc p = header(92, "P", 1, QDate(2024, 5, 1));
    itemdocs::ItemLine bought = batchLine(1, Strip, 24, 2.5, "F1", "30/Jun/2026");
    // 24 + 6 = 30 strips is the quantity to convert. Using Qty alone would give 2.4 boxes at the
    // later factor of 10 in place of 3.
    bought.Qty1 = 6;
    p.lines = {bought};
    ASSERT_TRUE(w.save(p, itemdocs::purchaseProfile(92)).ok());
    itemdocs::ItemDoc t = header(7, "TB", 1, QDate(2024, 6, 1));
    t.STaxType = "1";
    itemdocs::ItemLine sold = line(1, Boxed, Strip, 5, 0, 3.1);
    // This profile keeps free goods in another field than the purchase, so the recalculation has
    // to choose the field by document kind: 5 + 2 = 7 strips.
    sold.Qty3 = 2;
    t.lines = {sold};
    // 5 x 3.10; the 2 free strips are not charged.
    t.netAmount = 15.5;
    const itemdocs::SaveResult saved = w.save(t, itemdocs::tradingProfile());
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();

    // Each call is a run and a step of its own, as when the window's key is pressed again.
    const auto recalc = [&] {
        maintenance::MaintenanceRun run;
        run.step("units", QString(), year(),
                 [&](maintenance::MaintenanceStep& step) { maintenance::recalcUnits(step, mst(), {1, 1}); });
    };
    // On and off must alternate: creating a trigger that exists, or dropping one that does not, is
    // itself an error in SQLite.
    const auto refuseUpdates = [&](bool on) {
        for (const char* t : {"OpStk", "SPDet", "SF2", "PrdEntDet"})
            year().execute(on ? QString("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                        "'refused'); END")
                                    .arg(t)
                              : QString("DROP TRIGGER refuse_%1").arg(t));
    };
    // The conversions as the writer used them: the figures are its own, so
    // nothing is written.
    refuseUpdates(true);
    // For the purchase the figures are 30 / 12 = 2.5 boxes at 30.00. If the recalculation left out
    // the free goods it would want to write here, and the trigger would refuse.
    EXPECT_NO_THROW(recalc());
    refuseUpdates(false);

    // A box becomes 10 strips: 30 strips are 3 boxes at 25.00, 7 strips are
    // 0.7 box at 31.00, in the line, its stock line and its batch row alike.
    mst().execute("UPDATE UnitCnv SET Factor = 10 WHERE PrdId IN (502, 503)");
    recalc();
    // Completes both queries below, which is why each gives its header table the alias s. Ordering
    // by kind puts the trading bill, 7, before the purchase, 92.
    const char* kinds = " s.DocId IN (92, 7) ORDER BY s.DocId";
    EXPECT_EQ(lines(dumpRows(year(), QString("SELECT s.DocId, d.BasQty, d.BasRate FROM SPDet d JOIN SP s "
                                             "ON s.SPId = d.SpId WHERE") + kinds)),
              lines({"7|0.7|31", "92|3|25"}));
    EXPECT_EQ(lines(dumpRows(year(), QString("SELECT s.DocId, d.BasQty, d.BasRate FROM SF2 d JOIN SF1 s "
                                             "ON s.SF1Id = d.SF1Id WHERE") + kinds)),
              lines({"7|0.7|31", "92|3|25"}));
    // The purchase is the one document here with a batch-controlled line, so it alone has a
    // movement: 30 strips as 3 boxes at 2.50 x 10 = 25.00.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT round(BasQty, 6), round(BasRate, 6) FROM PrdEntDet WHERE DocId = 92")),
              "3|25");

    // Run again with nothing changed: no row is written.
    refuseUpdates(true);
    EXPECT_NO_THROW(recalc());
}

TEST_F(BatchRebuildTest, AThirdOfAUnitIsStoredWithTwoDecimalsAndAFailureChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(saveAll());
    // A factor of 3 gives quantities that two decimals cannot hold, so the stored rounding becomes
    // visible.
    mst().execute("UPDATE UnitCnv SET Factor = 3 WHERE PrdId = 503");
    // All three tables are captured, because the failure is provoked in one of them and the other
    // two must be undone with it.
    const QStringList before = dumpRows(year(), "SELECT * FROM SPDet ORDER BY 1")
                               + dumpRows(year(), "SELECT * FROM SF2 ORDER BY 1")
                               + dumpRows(year(), "SELECT * FROM PrdEntDet ORDER BY 1");
    year().execute("CREATE TRIGGER refuse BEFORE UPDATE ON PrdEntDet BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        maintenance::MaintenanceRun run;
        // The exception has to leave step(), which tells the caller that nothing was kept,
        // including what was already written to the lines and stock lines.
        EXPECT_THROW(run.step("units", QString(), year(),
                              [&](maintenance::MaintenanceStep& step) { maintenance::recalcUnits(step, mst(), {1, 1}); }),
                     db::Error);
    }
    EXPECT_EQ(lines(dumpRows(year(), "SELECT * FROM SPDet ORDER BY 1") + dumpRows(year(), "SELECT * FROM SF2 ORDER BY 1")
                    + dumpRows(year(), "SELECT * FROM PrdEntDet ORDER BY 1")),
              lines(before));
    // With the trigger gone the same recalculation goes through, so the failed attempt does not
    // stand in the way of the next.
    year().execute("DROP TRIGGER refuse");
    {
        maintenance::MaintenanceRun run;
        run.step("units", QString(), year(),
                 [&](maintenance::MaintenanceStep& step) { maintenance::recalcUnits(step, mst(), {1, 1}); });
    }
    // 1 box = 3 strips: the shortage's 5 strips are 1.67 boxes, unrounded in its batch row.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT f.BasQty FROM SF2 f JOIN SF1 h ON h.SF1Id = f.SF1Id WHERE h.DocId = 100")),
              "1.67");
    // 5 / 3 is compared to within 1e-9; the 1.67 of the stock line would fail here by about 0.003.
    EXPECT_NEAR(year().query("SELECT BasQty FROM PrdEntDet WHERE DocId = 100")[0].toDouble(), 5.0 / 3, 1e-9);
    // Qty changes but BasQty does not, so the line's stored base figure is stale until the next
    // run. The line with the lowest id in unit 1 is the purchase's strip line.
    year().execute("UPDATE SPDet SET Qty = 1 WHERE SpDetId = (SELECT min(SpDetId) FROM SPDet WHERE UnitId = 1)");
    {
        maintenance::MaintenanceRun run;
        run.step("units", QString(), year(),
                 [&](maintenance::MaintenanceStep& step) { maintenance::recalcUnits(step, mst(), {1, 1}); });
    }
    // One strip is a third of a box, stored as 0.33. The line is picked by the same subquery as in
    // the update, so both refer to one row.
    EXPECT_EQ(lines(dumpRows(year(), "SELECT BasQty FROM SPDet WHERE SpDetId = (SELECT min(SpDetId) FROM SPDet "
                                     "WHERE UnitId = 1)")),
              "0.33");
}

} // namespace
} // namespace vv
