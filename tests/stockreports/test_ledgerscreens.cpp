// The grouped list of the stock ledgers: a run of two main groups whose sub
// groups share a name, a negative opening and a negative balance, shown with
// its headings, colours and totals in order, and printed in Text Mode.

#include "stockledger_fixture.h"

#include "../common/print_fixture.h"
#include "common/lvwprint.h"
#include "printing/golden.h"
#include "platform/ui/reportlist.h"
#include "reports/common/groupedlist.h"
#include "reports/stock/ledgerscreens.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace vv;
using namespace vv::reports;

namespace {

// Writes ledger rows straight into StkLdgr instead of calling build(), so the screen is tested
// apart from the ledger's own calculation. Run 7 is the one with two main groups; run 8 must stay
// out of its display.
class LedgerScreenTest : public vv::test::StockLedgerFixture {
protected:
    void SetUp() override
    {
        // Must come first: the insert below needs the work connection that the base class
        // prepares.
        StockLedgerFixture::SetUp();
        // SLId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, PartyName, OpQty, ClStk,
        // RctQty, IsuQty, Rate, TrnId, DocId, MdlId, Unit. Stored out of order: the screen orders them.
        work().execute(
            "INSERT INTO StkLdgr (SLId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, "
            "PartyName, OpQty, ClStk, RctQty, IsuQty, Rate, TrnId, DocId, MdlId, Unit) VALUES "
            "(7, 3, 2, 'BETA SYRUP', 'GENERAL', 'BETA', '2024-04-09', 'B 7', 'SAL', 'Bright Chemist', 0, -4, 0, 4, 8, "
            "12, 93, 0, 'Bottle'),"
            "(7, 1, 1, 'AMOX 250', 'GENERAL', 'ALPHA', '2024-04-02', '', 'OPST', 'Opening Stock', -3, -3, 0, 0, 5, -1, "
            "99, 0, 'Strip'),"
            "(7, 2, 1, 'AMOX 250', 'GENERAL', 'ALPHA', '2024-04-05', 'A 12', 'PUR', 'Apex Traders', -3, 7, 10, 0, 6, "
            "11, 92, 0, 'Strip'),"
            // another window's run
            "(8, 4, 1, 'AMOX 250', 'GENERAL', 'ALPHA', '2024-04-05', 'A 12', 'PUR', 'Apex Traders', 0, 9, 9, 0, 6, "
            "11, 92, 0, 'Strip')");
    }
};

// What one list row must look like. Columns missing from bold must not be bold, whereas columns
// missing from colours are simply not checked.
struct Expected {
    QString cells;  // the twelve cells joined by "|"
    std::vector<int> bold;
    std::vector<std::pair<int, QColor>> colours;
};

// Blue belongs to the product lines and magenta to the sub-group lines.
const QColor blue(Qt::blue), magenta(Qt::magenta);

// ALPHA and BETA both hold a sub group GENERAL. If a break looked at the sub-group name alone,
// BETA's sale would fall under ALPHA's sub total, giving 4.00 issued there instead of 0.00.
TEST_F(LedgerScreenTest, TwoMainGroupsWithTheSameSubGroupNameEachCloseTheirOwnSubGroup)
{
    LedgerScreen screen(LVWStkLdg());
    // Godown 0 with no name gives the "For All Godowns" ending.
    const QString heading = ledgerScreenHeading(LVWStkLdg(), d(4, 2), d(4, 30), 0, QString());
    EXPECT_EQ(heading, " Stock Ledger  From : 02/04/2024 To : 30/04/2024   For All Godowns");
    screen.showRun(work(), 7, heading);
    EXPECT_EQ(screen.heading(0)->text(), heading);
    // The printable ledger keeps its heading plus "~" in Tag; the free-quantity screen, which has
    // no print button, leaves Tag empty.
    EXPECT_EQ(screen.list->property("Tag").toString(), heading + "~");

    // A blank cell holds one space, not an empty string. ALPHA's receipts total is the opening -3
    // plus the purchase of 10, so 7.00, the same as its last balance. The rate stands beside the
    // receipt for the opening and the purchase, and beside the issue for the sale. An empty row
    // separates the main groups, with none after the last.
    const std::vector<Expected> expected{
        {" | | |ALPHA| | | | | | | | ", {3}, {}},
        {" | | |  GENERAL| | | | | | | | ", {3}, {{3, magenta}}},
        {" | | |    AMOX 250| Strip| | | | | | | ", {}, {{3, blue}}},
        // the negative opening shows no receipt and still counts in the totals
        {"02/04/2024| |OPST|Opening Stock| |5.00| | |-3.00|-1|99|0", {}, {}},
        {"05/04/2024|A 12|PUR|Apex Traders|10.00|6.00| | |7.00|11|92|0", {}, {}},
        {" | | |Product Total|7.00| |0.00| | | | | ", {}, {{3, blue}, {4, blue}, {6, blue}}},
        {" | | |Sub Group Total|7.00| |0.00| | | | | ", {3, 4, 6}, {{3, magenta}, {4, magenta}, {6, magenta}}},
        {" | | |Main Group Total|7.00| |0.00| | | | | ", {3, 4, 6}, {}},
        {" | | | | | | | | | | | ", {}, {}},
        {" | | |BETA| | | | | | | | ", {3}, {}},
        {" | | |  GENERAL| | | | | | | | ", {3}, {{3, magenta}}},
        {" | | |    BETA SYRUP| Bottle| | | | | | | ", {}, {{3, blue}}},
        {"09/04/2024|B 7|SAL|Bright Chemist| | |4.00|8.00|-4.00|12|93|0", {}, {}},
        {" | | |Product Total|0.00| |4.00| | | | | ", {}, {{3, blue}, {4, blue}, {6, blue}}},
        {" | | |Sub Group Total|0.00| |4.00| | | | | ", {3, 4, 6}, {{3, magenta}, {4, magenta}, {6, magenta}}},
        {" | | |Main Group Total|0.00| |4.00| | | | | ", {3, 4, 6}, {}},
    };
    ui::ReportList& list = *screen.list;
    // Stops the test on a wrong count, since the loop below indexes expected by list row.
    ASSERT_EQ(list.rowCount(), int(expected.size()));
    for (int r = 0; r < list.rowCount(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r + 1);
        const Expected& e = expected[size_t(r)];
        QStringList cells;
        for (int c = 0; c < kStockLedgerColumns; ++c)
            cells << list.text(r, c);
        // Comparing the joined row makes a failure print the whole line rather than one cell.
        EXPECT_EQ(cells.join('|'), e.cells);
        for (int c = 0; c < kStockLedgerColumns; ++c) {
            // Checked both ways, so stray bold on a data row fails too.
            const bool bold = std::find(e.bold.begin(), e.bold.end(), c) != e.bold.end();
            EXPECT_EQ(list.isBold(r, c), bold) << "column " << c;
        }
        for (const auto& [c, colour] : e.colours)
            EXPECT_EQ(list.foreColor(r, c), colour) << "column " << c;
    }
}

TEST_F(LedgerScreenTest, TextModePrintMatchesTheGoldenFile)
{
    Context& c = ctx();
    // Fixed company details keep the printed text from depending on what the context held before.
    c.gCompName = "Tarnvale Medicals";
    c.gCompAdd1 = "12 Mill Road";
    c.gCompAdd2 = "Kottayam";
    c.gCompCity = "Kochi";
    c.gCompPin = "682001";
    c.gCompState = "Kerala";
    c.gCompLine1 = "DL 20/123";
    c.gCompPhone = "0484 22";
    c.gCompLine2 = "TIN 3201";
    test::ScopedPrinters printers;
    // This gives 9600. The 6.0 matters: with integer division 40 / 6 would be 6 and the height
    // 8640.
    printers->pageHeight = 40 / 6.0 * 1440;

    LedgerScreen screen(LVWStkLdg());
    screen.showRun(work(), 7, ledgerScreenHeading(LVWStkLdg(), d(4, 2), d(4, 30), 0, QString()));
    Printing(*screen.list, 0, 1);  // the file stays in the program folder

    // Read only after Printing has written the file. The comparison is by bytes, so line endings
    // and trailing blanks count as well.
    const QByteArray printed = test::readAll(QDir(c.gAppPath).filePath("LvwPrint.txt"));
    const QString goldenPath = VV_FINDTESTDATA("golden/LvwStkLdg.txt");
    if (printed != test::readAll(goldenPath)) {
        // Keeps the differing output outside the source tree, where it can be compared with the
        // golden file. WriteOnly replaces what an earlier failure left there.
        QFile out(QDir::temp().filePath("LvwStkLdg.actual.txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write(printed);
        ADD_FAILURE() << "LvwPrint.txt differs from " << goldenPath.toStdString() << "; written to "
                      << out.fileName().toStdString();
    }
}

// Uses run 8, which has a single purchase, to check where this ledger differs from the stock
// ledger: its window title, its date format and the missing print button.
TEST_F(LedgerScreenTest, FreeQuantityScreenShowsItsDatesAndHasNoPrint)
{
    LedgerScreen screen(LVWFrQtyLdg());
    EXPECT_EQ(screen.cmdPrint, nullptr);
    EXPECT_EQ(screen.windowTitle(), "Free Qty Ledger");
    // A godown number with a name ends the heading with that name. The heading still says Stock
    // Ledger although the window title does not.
    const QString heading = ledgerScreenHeading(LVWFrQtyLdg(), d(4, 2), d(4, 30), 2, "Back");
    EXPECT_EQ(heading, " Stock Ledger  From : 02-Apr-2024 To : 30-Apr-2024   For Godown Back");
    screen.showRun(work(), 8, heading);
    EXPECT_TRUE(screen.list->property("Tag").toString().isEmpty());
    // Three headings, one entry and three totals make 7, so row 3 is the purchase and row 4 the
    // product total.
    ASSERT_EQ(screen.list->rowCount(), 7);
    EXPECT_EQ(screen.list->text(3, slDate), "05-Apr-2024");
    EXPECT_EQ(screen.list->text(4, slRecQty), "9.00");

    // An empty run: the heading alone.
    screen.showRun(work(), 99, heading);
    // The seven rows of the previous run must be gone, and without a grand total nothing takes
    // their place.
    EXPECT_EQ(screen.list->rowCount(), 0);
    EXPECT_EQ(screen.heading(0)->text(), heading);
}

// The same filler with a profile whose data row is the product (the movement
// screens): no product level, a grand total that also ends an empty list.
TEST(GroupedList, ProductRowsWithGrandTotalAndTheMainGroupBreak)
{
    // groupedLines needs only a profile and rows, so this test uses no database or screen.
    GroupedListProfile p;
    p.columns = 3;
    p.labelColumn = 0;
    // Amounts pair with these columns by position: the first is summed into column 1, the second
    // into column 2.
    p.totalColumns = {1, 2};
    p.main.heading = true;
    p.main.total = true;
    p.main.totalCaption = "Main group Total";
    p.sub.heading = true;
    p.sub.headingSuffix = "  ";
    p.sub.total = true;
    p.sub.totalCaption = "  Sub group Total";
    p.grand.total = true;
    p.grand.totalCaption = "Grand Total";
    p.grand.totalStyle.bold = true;
    // Cell text and amounts are given separately. Data rows show the text unchanged, as "10",
    // while totals are summed from the amounts and formatted, as "12.00".
    auto row = [](QString main, QString sub, QString name, double a, double b) {
        GroupedRow r;
        r.mainGroup = main;
        r.subGroup = sub;
        r.line.cells = {name + "    ", QString::number(a), QString::number(b)};
        r.amounts = {a, b};
        return r;
    };
    // "general " continues "GENERAL": case and trailing blanks do not open a new group. P3 does
    // start a new one, because its main group changed.
    const std::vector<GroupedRow> rows{row("A", "GENERAL", "P1", 10, 1), row("A", "general ", "P2", 2, 0),
                                       row("B", "GENERAL", "P3", 5, 2)};
    QStringList shown;
    for (const ScreenLine& l : groupedLines(p, rows))
        shown << l.cells.join('|');
    // Main group A gives 10 + 2 = 12 and 1 + 0 = 1; with B's 5 and 2 the grand total is 17 and 3.
    // The grand total follows B's total directly, without an empty row.
    EXPECT_EQ(shown, QStringList({"A| | ", "GENERAL  | | ", "P1    |10|1", "P2    |2|0", "  Sub group Total|12.00|1.00",
                                  "Main group Total|12.00|1.00", " | | ", "B| | ", "GENERAL  | | ", "P3    |5|2",
                                  "  Sub group Total|5.00|2.00", "Main group Total|5.00|2.00",
                                  "Grand Total|17.00|3.00"}));
    // With no rows there is no group to open or close, yet the grand total is still written, with
    // zeros.
    const std::vector<ScreenLine> empty = groupedLines(p, {});
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].cells.join('|'), "Grand Total|0.00|0.00");
    // The bold of the grand total covers the label column and both total columns.
    EXPECT_EQ(empty[0].boldColumns, (std::vector<int>{0, 1, 2}));
}

} // namespace
