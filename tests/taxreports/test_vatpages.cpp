// The A4 pages of the standard VAT computation for 60 bills: the canvas's
// drawn list (rules, the P.T.O. footer, the grand totals), the text mode
// against its golden file, and "Window Mode" of the standard screen printing
// the pages.

#include "taxreports/vat_fixture.h"

#include "common/print_fixture.h"
#include "printing/golden.h"
#include "reports/tax/taxscreens.h"
#include "reports/tax/vatpages.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

namespace vv::test {
namespace {

using reports::TaxField;
using Drawn = print::PageCanvas::Drawn;

// Bill i of 60, dated 10/04/2024 to Arun: one VAT 4 % line of 10 x i with tax 0.4 x i.
// Totals: VAT 4 % basic 18300.00, value 732.00, net 19032.00.
class VatPagesTest : public VatTest {
protected:
    void SetUp() override
    {
        VatTest::SetUp();
        for (int i = 1; i <= 60; ++i)
            bill(93, "S", i, "2024-04-10", Arun, {{"1", 4, 10.0 * i, 0.4 * i}});
        criteria.from = {2024, 4, 1};
        criteria.to = {2024, 4, 30};
        criteria.docClass = 1;
        for (TaxField f : {TaxField::DocDate, TaxField::BillNo, TaxField::Party, TaxField::Vat4Bas, TaxField::Vat4Val,
                           TaxField::NetAmt, TaxField::LSTNo, TaxField::Vat5Bas, TaxField::BillNoNew})
            criteria.columns.set(f, true);  // the last three are not A4 columns for sales
        breakup = reports::standardBreakup(year(), ctx().gMstDbPath, {1, criteria.from, criteria.to, 1, 1, "All Tax", -1});
    }
    reports::VatPagesCriteria criteria;
    reports::VatBreakup breakup;
};

// A VAT line at 5 % prints under VAT Other, on its bill's line and in the
// grand totals, so the printed row adds up to its net.
TEST_F(VatTest, FivePerCentPrintsUnderVatOther)
{
    bill(93, "S", 1, "2024-04-10", Arun, {{"1", 5, 200, 10}, {"1", 4, 100, 4}});
    reports::VatPagesCriteria c;
    c.from = {2024, 4, 1};
    c.to = {2024, 4, 30};
    c.docClass = 1;
    for (TaxField f : {TaxField::BillNo, TaxField::Vat4Bas, TaxField::Vat4Val, TaxField::VatOthBas,
                       TaxField::VatOthVal, TaxField::NetAmt})
        c.columns.set(f, true);
    const reports::VatBreakup r = reports::standardBreakup(year(), ctx().gMstDbPath, {1, c.from, c.to, 1, 1, "All Tax", -1});
    const QStringList lines = reports::vatA4Lines(r, c);
    const QString amounts = QStringLiteral("         100.00           4.00         200.00          10.00         314.00");
    EXPECT_TRUE(lines.contains(QChar(15) + QStringLiteral("S1      ") + amounts)) << lines.join('\n').toStdString();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QChar(15) + QString(8, ' ') + amounts);
}

TEST_F(VatPagesTest, WindowModeRulesFooterAndGrandTotals)
{
    std::vector<Drawn> drawn;
    {
        FakeCanvas canvas(9000, &drawn);  // 33 bills to a page at 200 twips a line
        reports::drawVatPages(canvas, breakup, criteria);
    }
    const auto texts = [&](int page, const QString& t) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return !d.rule && d.page == page && d.text == t; });
    };
    // Each page: its heading rules from 360 to 11520.
    for (int page : {1, 2}) {
        const auto full = std::count_if(drawn.begin(), drawn.end(), [&](const Drawn& d) {
            return d.rule && d.page == page && d.x == 360 && d.x2 == 11520 && d.y == d.y2;
        });
        EXPECT_EQ(full, page == 1 ? 2 : 4) << page;  // page 2 adds the two rules of the grand total
        EXPECT_EQ(texts(page, "Tarnvale Medicals"), 1);
        EXPECT_EQ(texts(page, QStringLiteral(" Page No:-%1").arg(page)), 1);
        EXPECT_EQ(texts(page, "DocDate"), 1);
        EXPECT_EQ(texts(page, "Basic"), 1);
        EXPECT_EQ(texts(page, "Value"), 1);
    }
    EXPECT_EQ(texts(1, "S33"), 1);
    EXPECT_EQ(texts(2, "S34"), 1);
    EXPECT_EQ(texts(1, "10-04-2024"), 33);
    EXPECT_EQ(texts(2, "10-04-2024"), 27);
    EXPECT_EQ(texts(1, "LST-101"), 0);  // no A4 column
    EXPECT_EQ(texts(1, "Bill No"), 0);  // the supplier's bill for purchases only
    // The footer: a rule from 360 to 10520, " P.T.O. " at 10550 on its line; page 1 only.
    const auto pto = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.text == " P.T.O. "; });
    ASSERT_NE(pto, drawn.end());
    EXPECT_EQ(pto->page, 1);
    EXPECT_EQ(pto->x, 10550);
    const Drawn& rule = *(pto - 1);
    EXPECT_TRUE(rule.rule);
    EXPECT_EQ(rule.x, 360);
    EXPECT_EQ(rule.x2, 10520);
    EXPECT_EQ(rule.y, pto->y);
    EXPECT_EQ(texts(2, " P.T.O. "), 0);
    // The grand totals, bold, after the last bill, right-aligned in their columns.
    const auto total = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.text == "19032.00"; });
    ASSERT_NE(total, drawn.end());
    EXPECT_EQ(total->page, 2);
    EXPECT_TRUE(total->bold);
    // Net Amt: after 1270 + 670 + 2370 of text columns and two amounts of 1070.
    EXPECT_DOUBLE_EQ(total->x, 360 + 1270 + 670 + 2370 + 1070 + 1070 + 1000 - 8 * 100);
    EXPECT_EQ(texts(2, "18300.00"), 1);
    EXPECT_EQ(texts(2, "732.00"), 1);
    EXPECT_TRUE(drawn.back().rule);
    EXPECT_GT(drawn.back().y, total->y);
}

// Every column switched on: the amounts that do not fit beside the bill's own
// columns continue on following sets of pages, none drawn past the right edge.
// The bill's own columns end at 360 + 1270 + 670 + 2370 = 4670; an amount
// column takes its width plus 70.
TEST_F(VatPagesTest, WindowModeContinuesColumnsThatDoNotFitOnFollowingPages)
{
    for (int f = 0; f < reports::kTaxFieldCount; ++f)
        criteria.columns.set(static_cast<TaxField>(f), true);
    struct Case {
        const char* sheet;
        double width;
        double edge;             // the rules' right end
        int sets;                // of two pages each (33 bills to a page)
        int vat4Set, netSet;     // the set printing VAT 4% and the one printing Net Amt
    };
    // Portrait: 5 excise and service columns of 1270 (to 11020), then 6 up to
    // VAT 4% value (to 11220), 6 up to CST value, and the last 4.
    // Landscape, 4932 twips wider: 9 to VAT 0%, 11 to Round, Net Amt alone.
    const Case cases[] = {{"portrait", 11906, 11520, 4, 2, 4}, {"landscape", 16838, 16452, 3, 2, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sheet);
        std::vector<Drawn> drawn;
        {
            FakeCanvas canvas(9000, &drawn, k.width);
            reports::drawVatPages(canvas, breakup, criteria);
        }
        const int pages = 2 * k.sets;
        EXPECT_EQ(drawn.back().page, pages);
        const auto on = [&](const QString& t) {
            QList<int> at;
            for (const Drawn& d : drawn)
                if (!d.rule && d.text == t)
                    at << d.page;
            return at;
        };
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(on(QStringLiteral(" Page No:-%1").arg(page)), QList<int>{page});
        QList<int> everyPage, secondPages, allButLast;
        for (int page = 1; page <= pages; ++page) {
            everyPage << page;
            if (page % 2 == 0)
                secondPages << page;
            if (page < pages)
                allButLast << page;
        }
        EXPECT_EQ(on("DocDate"), everyPage);       // the bill's own columns on every set
        EXPECT_EQ(on("S60"), secondPages);         // every bill on every set
        EXPECT_EQ(on(" P.T.O. "), allButLast);
        EXPECT_EQ(on("Excise Duty").size(), 6);    // three columns, first set only
        EXPECT_EQ(on("Excise Duty").first(), 1);
        EXPECT_EQ(on("18300.00"), QList<int>{2 * k.vat4Set});  // each set closes with its own totals
        EXPECT_EQ(on("732.00"), QList<int>{2 * k.vat4Set});
        EXPECT_EQ(on("19032.00"), QList<int>{2 * k.netSet});
        EXPECT_EQ(on("Net Amt"), (QList<int>{2 * k.netSet - 1, 2 * k.netSet}));
        for (const Drawn& d : drawn)
            EXPECT_LE(d.rule ? d.x2 : d.x + d.text.size() * d.size * 10, k.edge)
                << d.text.toStdString() << " page " << d.page;
    }
}

TEST_F(VatPagesTest, TextModeMatchesItsGoldenFile)
{
    ScopedPrinters printers;
    Context& c = ctx();
    c.gPrnFldr = folder->path();
    reports::printVatA4Text(breakup, criteria);
    QFile golden(VV_FINDTESTDATA("golden/TaxA4.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(readAll(folder->file("TaxA4.txt")), golden.readAll());
}

// Text mode: the company name centred for double width, the heading lines
// as wide as the switched-on columns, and the grand-total line blank under
// the bill's own columns.
TEST_F(VatPagesTest, TextModeCentresTheNameWidensTheHeadingAndTotalsUnderTheAmounts)
{
    const struct {
        const char* name;
        int lead;
    } names[] = {{"Tarnvale Medicals Co", 18}, {"Tarnvale Medicals Ltd.", 16},
                 {"Tarnvale Medical and Surgical Distributors of Kochi Ltd", 0}};
    for (const auto& n : names) {
        ctx().gCompName = QString::fromLatin1(n.name);
        const QStringList lines = reports::vatA4Lines(breakup, criteria);
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[2], QString(n.lead, ' ') + QChar(14) + ctx().gCompName) << n.name;
    }

    // The grand totals: 12 + 8 + 30 blanks, then each amount in 15 characters.
    const QStringList lines = reports::vatA4Lines(breakup, criteria);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 2], QChar(15) + QString(50, ' ') + "       18300.00" + "         732.00"
                                           + "       19032.00");

    // Every switch on: 12 + 8 + 30 + 21 x 15 characters, the supplier's bill
    // number (8 more) for purchases alone.
    reports::VatPagesCriteria all = criteria;
    for (int f = 0; f < reports::kTaxFieldCount; ++f)
        all.columns.set(static_cast<TaxField>(f), true);
    const struct {
        int docClass;
        int width;
    } classes[] = {{1, 365}, {2, 373}, {4, 365}};
    for (const auto& k : classes) {
        all.docClass = k.docClass;
        const QStringList head = reports::vatA4Lines(reports::VatBreakup{}, all);
        ASSERT_GT(head.size(), 10);
        EXPECT_EQ(head[9].size(), 1 + k.width) << k.docClass;
        EXPECT_EQ(head[10].size(), 1 + k.width) << k.docClass;
        EXPECT_EQ(head[9].contains("Bill No"), k.docClass == 2) << k.docClass;
    }
}

TEST_F(VatPagesTest, StandardScreenWindowModePrintsThePages)
{
    ScopedPrinters printers;
    printers->canvasHeight = 9000;
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    reports::TaxScreenCriteria c;
    c.FrDate = criteria.from;
    c.ToDate = criteria.to;
    auto* s = new reports::RptLvTax(c, nullptr);
    s->show();
    QApplication::processEvents();
    s->optWinMode->setChecked(true);
    QTest::keyClick(s->cmdPrint, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(300);
    QApplication::processEvents();
    EXPECT_EQ(printers->documents, 1);
    EXPECT_TRUE(printers->landscape());  // "&Landscape", chosen when the screen opens
    const auto& d = printers->drawn;
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const Drawn& x) { return x.text == " P.T.O. "; }));
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const Drawn& x) { return x.text == "19032.00" && x.bold; }));

    // Without a printer: the step's message, nothing else.
    printers->noPrinter = true;
    scripted().expect("(Displaying) 482 Printer error", ui::vbOK, "Information Message");
    QTest::keyClick(s->cmdPrint, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(300);
    QApplication::processEvents();
    s->close();
}

} // namespace
} // namespace vv::test
