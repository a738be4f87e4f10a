// The cash book: the rows its build writes for the cash cases, the walk
// every output reads them by (breaks, carry-forward state, totals), and the
// drawing on a test printer.

#include "cash_fixture.h"

#include "reports/common/pagedrawing.h"
#include "services/reports/cashperiods.h"
#include "common/print_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vv;
using vv::reports::CashPeriod;
using vv::reports::LedgerRow;
using vv::test::CashTest;

namespace {

TEST_F(CashTest, RowsOfTheCashCases)
{
    const qint64 sale = voucher("1", "S", 7, {2024, 5, 2}, Cash, "1", 100, {{Sales, "2", 100}});
    const qint64 deposit = voucher("70", "D", 3, {2024, 5, 3}, Bank, "1", 500, {{Cash, "2", 500, "to bank"}});
    const qint64 payment = voucher("68", "P", 4, {2024, 5, 4}, Cash, "2", 300,
                                   {{Rent, "1", 100, "May rent"}, {Wages, "1", 200, "wages"}});
    const auto id = [](qint64 v) { return QString::number(v); };
    // DocIND | Particulars | InnerCol | DrAmt | CrAmt | BalAmt | TrnId, then the narration.
    const QStringList expected{
        "0|Opening Balance|0|0|0|0|0|",
        " |Counter Sales|0|100|0|100|" + id(sale) + "|",
        " |City Bank|0|0|500|-400|" + id(deposit) + "|",
        " |(As per following detail)|0|0|300|-700|" + id(payment) + "|",
        " |Shop Rent|-100|0|0|0|" + id(payment) + "|May rent",
        "1|Wages|-200|0|0|0|" + id(payment) + "|",
    };
    const qint64 run = build(request(Cash));
    EXPECT_EQ(test::dumpRows(work(), QStringLiteral("SELECT DocIND, Particulars, InnerCol, DrAmt, CrAmt, BalAmt, "
                                                    "TrnId, Narration FROM ActLedg WHERE ActLedgId = %1 ORDER BY RowNo")
                                         .arg(run)),
              expected);
    // The reader gives the same rows back in write order, with the numbers the outputs print.
    const std::vector<LedgerRow> read = reports::readLedger(work(), run);
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[3].docNo, "P4");
    EXPECT_EQ(read[3].docType, "PMNT");
    EXPECT_FALSE(read[4].docDate.isValid());

    // A cost centre: its own opening and vouchers only.
    opening(Cash, 50, 1);
    const qint64 branch = voucher("67", "R", 9, {2024, 6, 1}, Cash, "1", 70, {{A, "2", 70}}, {}, {}, 0, 1);
    EXPECT_EQ(rows(build(request(Cash, {2024, 4, 1}, {2025, 3, 31}, 1), run)),
              QStringList({"0|Opening Balance|0|50|0|0|0", " |Arun Medicals|0|70|0|120|" + id(branch)}));
}

LedgerRow dated(const QDate& d, double bal, double dr = 0, double cr = 0, const char* ind = " ")
{
    LedgerRow r;
    r.docDate = d;
    r.balAmt = bal;
    r.drAmt = dr;
    r.crAmt = cr;
    r.docInd = ind;
    return r;
}
LedgerRow detail(double inner)
{
    LedgerRow r;
    r.docInd = "1";
    r.innerCol = inner;
    return r;
}

// Events as text: R<index>, B<balance><label>, C<balance><label> with the four totals.
class Events : public reports::CashBookVisitor {
public:
    QStringList out;
    void periodBreak(const reports::CarryForward& s) override
    {
        out << QStringLiteral("B%1%2 %3/%4").arg(s.balance).arg(s.label()).arg(s.debitSide()).arg(s.creditSide());
    }
    void row(const LedgerRow&, size_t i) override { out << QStringLiteral("R%1").arg(i); }
    void closing(const reports::CarryForward& s, const reports::LedgerSums& t) override
    {
        out << QStringLiteral("C%1%2 %3/%4 %5/%6")
                   .arg(s.balance)
                   .arg(s.label())
                   .arg(t.periodDr)
                   .arg(t.periodCr)
                   .arg(t.grandDr)
                   .arg(t.grandCr);
    }
};

TEST(CashWalker, BreaksStateAndTotalsAsEventTables)
{
    const QDate open(2024, 4, 1), may10(2024, 5, 10), may11(2024, 5, 11), jun10(2024, 6, 10), jun12(2024, 6, 12);
    struct Case {
        const char* name;
        CashPeriod period;
        std::vector<LedgerRow> rows;
        QStringList events;
    } cases[] = {
        // Two on one day, the second with detail rows, one on the next: one break, before the third.
        {"daily",
         CashPeriod::Daily,
         {dated(open, 0, 1000, 0, "0"), dated(may10, 1500, 500), dated(may10, 1200, 0, 300), detail(-100),
          detail(-200), dated(may11, 1100, 0, 100)},
         {"R0", "R1", "R2", "R3", "R4", "B1200 Cr 0/1200", "R5", "C1100 Cr 500/400 1500/400"}},
        {"monthly within one month",
         CashPeriod::Monthly,
         {dated(open, 0, 1000, 0, "0"), dated(may10, 1500, 500), dated(may10, 1200, 0, 300), detail(-100),
          detail(-200), dated(may11, 1100, 0, 100)},
         {"R0", "R1", "R2", "R3", "R4", "R5", "C1100 Cr 500/400 1500/400"}},
        // The first voucher months after the from date: no break after the opening row.
        {"first voucher in a later month",
         CashPeriod::Monthly,
         {dated(open, 0, 0, 0, "0"), dated(jun10, 50, 50), dated(jun12, 80, 30)},
         {"R0", "R1", "R2", "C80 Cr 80/0 80/0"}},
        // A zero balance at the break shows no amount; a credit balance closes on the debit side.
        {"zero balance at a break",
         CashPeriod::Daily,
         {dated(open, 0, 200, 0, "0"), dated(jun10, 0, 0, 200), dated(jun12, -60, 0, 60)},
         {"R0", "R1", "B0 Cr 0/0", "R2", "C60 Dr 0/260 200/260"}},
        {"the opening row alone", CashPeriod::Daily, {dated(open, 0, 1000, 0, "0")}, {"R0", "C0 Cr 0/0 1000/0"}},
    };
    for (const Case& c : cases) {
        Events e;
        reports::walkCashBook(c.rows, c.period, e);
        EXPECT_EQ(e.out, c.events) << c.name;
    }
}

// The drawn texts that are not blank: page, x, y, text (trimmed), bold.
QStringList drawnList(const std::vector<print::PageCanvas::Drawn>& drawn)
{
    QStringList out;
    for (const auto& d : drawn)
        if (!d.rule && !d.text.trimmed().isEmpty())
            out << QStringLiteral("%1 %2 %3 %4%5").arg(d.page).arg(d.x).arg(d.y).arg(d.bold ? "*" : "").arg(d.text.trimmed());
    return out;
}

class CashDrawingTest : public CashTest {
protected:
    // The example's rows as the build writes them.
    std::vector<LedgerRow> exampleRows()
    {
        cashExample();
        return reports::readLedger(work(), build(request(Cash)));
    }
    reports::BookDrawing cash(CashPeriod p = CashPeriod::Daily)
    {
        return {reports::DrawnBook::Cash, p, "Counter Cash", {2024, 4, 1}, {2025, 3, 31}, 1};
    }
    std::vector<print::PageCanvas::Drawn> draw(const std::vector<LedgerRow>& rows, const reports::BookDrawing& d,
                                                double height, int* sheets = nullptr)
    {
        std::vector<print::PageCanvas::Drawn> kept;
        {
            test::FakeCanvas canvas(height, &kept);
            reports::drawBook(canvas, rows, d);
            EXPECT_TRUE(canvas.ended);
            if (sheets)
                *sheets = canvas.pagesStarted;
        }
        // Every text stands inside its sheet: no line fell off the paper's end.
        for (const auto& k : kept)
            EXPECT_LT(k.y + 200, height + 1) << k.text.toStdString();
        return kept;
    }
};

QString S(int n) { return QString(n, ' '); }

// The example drawn on sheets of 3400 twips (characters 100 twips wide and
// lines 200 high at size 10, 240 at size 12): the footer's closing line would
// fall on the sheet's end, so it opens the second sheet under the
// continuation heading, and the totals follow it there.
TEST_F(CashDrawingTest, ATwoSheetCashBookIsItsHandWorkedList)
{
    int sheets = 0;
    const auto drawn = draw(exampleRows(), cash(), 3400, &sheets);
    EXPECT_EQ(sheets, 2);
    const QStringList expected{
        "1 0 200 *Tarnvale Medicals",
        "1 0 440 12 Mill Road Near Bus Stand",
        "1 0 640 Kochi-682001, Kerala, . Phone: 0484 220011,",
        "1 0 1040 Daily Cash Ledger of Counter Cash",
        "1 0 1240 From:01/04/2024  To:31/03/2025" + QString(80, ' ') + "Page 1",
        "1 0 1640 *Date" + S(7) + "DocNo" + S(9) + "DocType Particulars" + S(46) + "InnerCol" + S(9) + "Dr Amt" + S(9)
            + "Cr Amt",
        "1 400 2040 01/04/24",
        "1 3500 2040 Opening Balance",
        "1 8000 2040 1000",
        "1 400 2240 10/05/24",
        "1 1300 2240 R1",
        "1 2700 2240 RCPT",
        "1 3500 2240 Arun Medicals",
        "1 8000 2240 500",
        "1 3500 2440 Closing Balance C/F",
        "1 9400 2440 1500 Cr",
        "1 3500 2640 " + QString(95, '-'),
        "1 3500 2840 Opening Balance B/F",
        "1 8000 2840 1500 Dr",
        "1 400 3040 11/05/24",
        "1 1300 3040 P1",
        "1 2700 3040 PMNT",
        "1 3500 3040 Deepak Agencies",
        "1 9400 3040 200",
        "2 0 200 *Tarnvale Medicals",
        "2 0 640 Daily Cash Ledger of Counter Cash",
        "2 0 840 From:01/04/2024  To:31/03/2025" + QString(80, ' ') + "Page 2",
        "2 3500 1440 Closing Balance C/F",
        "2 9400 1440 1300 Cr",
        "2 2800 1840 Page Total without opening balance :",
        "2 6800 1840 500",
        "2 8100 1840 200",
        "2 2800 2040 Page total with opening balance :",
        "2 6800 2040 1500",
        "2 8100 2040 200",
        "2 2800 2440 *Periodic Total :",
        "2 6800 2440 *500",
        "2 8100 2440 *200",
        "2 2800 2640 *Grand Total :",
        "2 6800 2640 *1500",
        "2 8100 2640 *200",
    };
    QStringList got = drawnList(drawn);
    // The rules of 150 hyphens stand at the left margin: 1440, 1840 on the first sheet; 1040, 1640, 2240 on the second.
    QStringList rules;
    for (const QString& l : got)
        if (l.endsWith(QString(150, '-')))
            rules << l.section(' ', 0, 2);
    got.erase(std::remove_if(got.begin(), got.end(), [](const QString& l) { return l.endsWith(QString(150, '-')); }),
              got.end());
    EXPECT_EQ(rules, QStringList({"1 0 1440", "1 0 1840", "2 0 1040", "2 0 1640", "2 0 2240"}));
    EXPECT_EQ(got, expected);
    // The company line is centred in 120 characters at 12 points.
    EXPECT_EQ(drawn.front().text, S(51) + "Tarnvale Medicals" + S(51));
    EXPECT_EQ(drawn.front().size, 12);
}

TEST_F(CashDrawingTest, ABreakAtTheSheetsEndGoesUnderTheContinuationHeading)
{
    // Sheets of 2600 twips: the break's carry-forward line would stand at 2440.
    const auto drawn = draw(exampleRows(), cash(), 2600);
    const QStringList got = drawnList(drawn);
    const int cf = got.indexOf(QRegularExpression(".* Closing Balance C/F"));
    ASSERT_GE(cf, 3);
    EXPECT_EQ(got[cf], "2 3500 1440 Closing Balance C/F");
    EXPECT_EQ(got[cf - 1], "2 0 1040 " + QString(150, '-'));
    EXPECT_EQ(got[cf - 2], "2 0 840 From:01/04/2024  To:31/03/2025" + QString(80, ' ') + "Page 2");
    EXPECT_EQ(got[cf + 1], "2 9400 1440 1500 Cr");
}

TEST_F(CashDrawingTest, OneSheetRunOpeningRowAloneAndNoPrinter)
{
    // The default printer: a run of the opening row alone on one sheet, no blank sheet after it.
    opening(Cash, 1000);
    const std::vector<LedgerRow> rows = reports::readLedger(work(), build(request(Cash)));
    test::ScopedPrinters printers;
    reports::printBook(rows, cash(CashPeriod::Monthly));
    EXPECT_EQ(printers->documents, 1);
    const QStringList got = drawnList(printers->drawn);
    EXPECT_TRUE(got.contains("1 0 1040 Monthly Cash Ledger of Counter Cash"));
    for (const QString& l : got)
        EXPECT_TRUE(l.startsWith("1 ")) << l.toStdString();
    // The closing line without amounts; the totals without the opening row print "0".
    const int closing = got.indexOf(QRegularExpression(".* Closing Balance C/F"));
    ASSERT_GT(closing, 0);
    EXPECT_EQ(got[closing + 1], "1 0 2440 " + QString(150, '-'));
    EXPECT_TRUE(got[closing + 2].contains("Page Total without")) << got[closing + 2].toStdString();
    const int periodic = got.indexOf(QRegularExpression(".*Periodic Total :"));
    ASSERT_GT(periodic, 0);
    const QString y = got[periodic].section(' ', 2, 2);
    EXPECT_EQ(got.mid(periodic, 6), QStringList({"1 2800 " + y + " *Periodic Total :", "1 6800 " + y + " *0",
                                                  "1 8100 " + y + " *0",
                                                  "1 2800 " + QString::number(y.toInt() + 200) + " *Grand Total :",
                                                  "1 6800 " + QString::number(y.toInt() + 200) + " *1000",
                                                  "1 8100 " + QString::number(y.toInt() + 200) + " *0"}));
    // "Grand Total :" is right-aligned in 15; a longer label is printed whole.
    for (const auto& d : printers->drawn) {
        if (d.text.trimmed() == "Grand Total :")
            EXPECT_EQ(d.text, "  Grand Total :");
        if (d.text.trimmed() == "Periodic Total :")
            EXPECT_EQ(d.text, "Periodic Total :");
    }

    // A second print from the same run: its totals are its own.
    reports::printBook(rows, cash(CashPeriod::Monthly));
    EXPECT_EQ(drawnList(printers->drawn), got);

    // Without a printer each drawing step says so and the next goes on.
    printers->noPrinter = true;
    for (const char* step : {"(Print Head1W) 482 ", "(Print DetailW) 482 ", "(Print FooterW) 482 "})
        test::scripted().expect(step, ui::vbOK, "Information Message");
    reports::printBook(rows, cash());
    test::scripted().verify();
}

TEST_F(CashDrawingTest, ABankBookOverTwoSheetsContinuesUnderItsHeading)
{
    opening(Bank, 100);
    for (int i = 1; i <= 12; ++i)
        voucher("67", "R", 10000 + i, QDate(2024, 5, i), Bank, "1", i, {{A, "2", static_cast<double>(i)}},
                i == 3 ? "third" : QString(), i == 3 ? "CH3" : QString(), i == 3 ? Bank : 0);
    const std::vector<LedgerRow> rows = reports::readLedger(work(), build(request(Bank, {2024, 5, 1}, {2024, 5, 31})));
    reports::BookDrawing d{reports::DrawnBook::Bank, CashPeriod::Monthly, "City Bank", {2024, 5, 1}, {2024, 5, 31}, 1};
    int sheets = 0;
    const QStringList got = drawnList(draw(rows, d, 4000, &sheets));
    EXPECT_EQ(sheets, 2);
    // First sheet: the bank's own heading and columns.
    EXPECT_EQ(got.mid(3, 4), QStringList({"1 0 1040 Bank Ledger of City Bank",
                                          "1 0 1240 From:01/05/2024  To:31/05/2024" + QString(80, ' ') + "Page 1 Of 2",
                                          "1 0 1440 " + QString(150, '-'),
                                          "1 0 1640 *Date" + S(6) + "DocNo DocType  Particulars" + S(36) + "InnerCol"
                                              + S(9) + "Dr Amt" + S(9) + "Cr Amt" + S(8) + "Bal Amt"}));
    // The number keeps its first five characters after the leading blank; the balance its side.
    EXPECT_TRUE(got.contains("1 1300 2240 R1000")) << got.join('\n').toStdString();
    EXPECT_TRUE(got.contains("1 9400 2240 101 Dr"));
    // The narration and the cheque at 2800 in the smaller font.
    EXPECT_TRUE(got.contains("1 2800 2840 third"));
    EXPECT_TRUE(got.contains("1 2800 3000 City Bank  Ch.No. CH3"));
    // Second sheet: the continuation heading (no rule under it) with its own number of the two, then the rows go on.
    const int second = got.indexOf(QRegularExpression("2 .*"));
    ASSERT_GT(second, 0);
    EXPECT_EQ(got.mid(second, 3), QStringList({"2 0 200 *Tarnvale Medicals", "2 0 640 Bank Ledger of City Bank",
                                               "2 0 840 From:01/05/2024  To:31/05/2024" + QString(80, ' ')
                                                   + "Page 2 Of 2"}));
    EXPECT_EQ(got[second + 3].section(' ', 0, 2), "2 400 1040");
    EXPECT_TRUE(got.contains("2 2800 " + got.last().section(' ', 2, 2) + " *Grand Total :"));
    EXPECT_TRUE(got.last().endsWith(" *0"));
    EXPECT_TRUE(got.contains(QRegularExpression("2 6800 \\d+ \\*178")));  // 100 + 1 + … + 12
}

} // namespace
