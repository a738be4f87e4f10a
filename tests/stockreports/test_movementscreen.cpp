// The stock movement list screen: a run of two sub groups shown under its
// headings with the sub-group, main-group and grand totals, the value and
// sales columns shown by the report's options, an empty run with its grand
// total of zeros, and the Text Mode print against its golden text.

#include "services/services_fixture.h"

#include "../common/print_fixture.h"
#include "common/lvwprint.h"
#include "printing/golden.h"
#include "platform/ui/reportlist.h"
#include "reports/stock/LVWStkMnt.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace vv;
using namespace vv::reports;

namespace {

class MovementScreenTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // StkId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, OpQty, RctQty, IsuQty, ClStk, Rate, Unit, SalQty, SalRate;
        // stored out of order, with another window's run.
        ctx().gCnWork->execute(
            "INSERT INTO StkMnt (StkId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, OpQty, RctQty, IsuQty, ClStk, Rate, Unit, "
            "SalQty, SalRate) VALUES "
            "(5, 1, 'PARACETAMOL 500', 'Tablets', 'Medicines', 10, 100, 30, 80, 1.25, 'Str', 30, 2), "
            "(5, 2, 'COUGH SYRUP', 'Liquids', 'Medicines', 0, 20, 0, 20, 40, 'Str', 0, 0), "
            "(6, 3, 'ASPIRIN', 'Tablets', 'Medicines', 0, 0, 0, -4, 9, 'Str', 0, 0)");
    }
    static QString heading() { return stockMovementHeading(d(4, 1), d(3, 31), 0, QString()); }
    static QStringList shown(const LVWStkMnt& s)
    {
        QStringList out;
        for (int r = 0; r < s.list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < kStockMovementColumns; ++c)
                cells << s.list->text(r, c);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(MovementScreenTest, GroupsTotalsAndTheColumnsOfTheOptions)
{
    LVWStkMnt screen;
    EXPECT_EQ(screen.windowTitle(), "Stock Movement");
    EXPECT_EQ(heading(), " Stock Movement  From : 01/04/2024 To : 31/03/2025   For All Godowns");
    screen.FillStkMntList(*ctx().gCnWork, 5, heading(), false, true);
    EXPECT_EQ(screen.heading(0)->text(), heading());
    EXPECT_EQ(screen.list->property("Tag").toString(), heading() + "~");
    EXPECT_EQ(screen.list->colWidth(smValue), 0);
    EXPECT_EQ(screen.list->colWidth(smSalesQty), 1050);
    EXPECT_EQ(shown(screen), QStringList({
                                 "Medicines| | | | | | | | | ",
                                 "Liquids  | | | | | | | | | ",
                                 "COUGH SYRUP    |Str|0.00|20.00| |20.00|800.00|0.00|0.00|2",
                                 "  Sub group Total| |0.00|20.00|0.00|20.00|800.00|0.00|0.00| ",
                                 " | | | | | | | | | ",
                                 "Tablets  | | | | | | | | | ",
                                 "PARACETAMOL 500    |Str|10.00|100.00|30.00|80.00|100.00|30.00|60.00|1",
                                 "  Sub group Total| |10.00|100.00|30.00|80.00|100.00|30.00|60.00| ",
                                 "Main group Total| |10.00|120.00|30.00|100.00|900.00|30.00|60.00| ",
                                 "Grand Total| |10.00|120.00|30.00|100.00|900.00|30.00|60.00| ",
                             }));
    // A negative closing shows no value, yet its value -4 x 9 enters every total.
    screen.FillStkMntList(*ctx().gCnWork, 6, heading(), true, false);
    EXPECT_EQ(screen.list->colWidth(smValue), 1200);
    EXPECT_EQ(screen.list->colWidth(smSalesVal), 0);
    EXPECT_EQ(shown(screen), QStringList({
                                 "Medicines| | | | | | | | | ",
                                 "Tablets  | | | | | | | | | ",
                                 "ASPIRIN    |Str|0.00| | |-4.00|0.00|0.00|0.00|3",
                                 "  Sub group Total| |0.00|0.00|0.00|-4.00|-36.00|0.00|0.00| ",
                                 "Main group Total| |0.00|0.00|0.00|-4.00|-36.00|0.00|0.00| ",
                                 "Grand Total| |0.00|0.00|0.00|-4.00|-36.00|0.00|0.00| ",
                             }));
    // An empty run: the grand total of zeros alone, bold.
    screen.FillStkMntList(*ctx().gCnWork, 99, heading(), true, true);
    EXPECT_EQ(shown(screen), QStringList({"Grand Total| |0.00|0.00|0.00|0.00|0.00|0.00|0.00| "}));
    EXPECT_TRUE(screen.list->isBold(0, smProduct));
    EXPECT_TRUE(screen.list->isBold(0, smSalesVal));
}

// A main-group change closes the sub group first: main A's "GENERAL" and
// main B's "General" each have their own heading and sub total (10, then 5),
// not one sub total of 15 across the two main groups.
TEST_F(MovementScreenTest, TwoMainGroupsWithTheSameSubGroupNameEachCloseTheirOwnSubGroup)
{
    ctx().gCnWork->execute(
        "INSERT INTO StkMnt (StkId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, OpQty, RctQty, IsuQty, ClStk, Rate, Unit, "
        "SalQty, SalRate) VALUES (7, 1, 'A1', 'GENERAL', 'A', 0, 10, 0, 10, 0, 'Str', 0, 0), "
        "(7, 2, 'B1', 'General', 'B', 0, 5, 0, 5, 0, 'Str', 0, 0)");
    LVWStkMnt screen;
    screen.FillStkMntList(*ctx().gCnWork, 7, heading(), false, false);
    EXPECT_EQ(shown(screen), QStringList({
                                 "A| | | | | | | | | ",
                                 "GENERAL  | | | | | | | | | ",
                                 "A1    |Str|0.00|10.00| |10.00|0.00|0.00|0.00|1",
                                 "  Sub group Total| |0.00|10.00|0.00|10.00|0.00|0.00|0.00| ",
                                 "Main group Total| |0.00|10.00|0.00|10.00|0.00|0.00|0.00| ",
                                 " | | | | | | | | | ",
                                 "B| | | | | | | | | ",
                                 "General  | | | | | | | | | ",
                                 "B1    |Str|0.00|5.00| |5.00|0.00|0.00|0.00|2",
                                 "  Sub group Total| |0.00|5.00|0.00|5.00|0.00|0.00|0.00| ",
                                 "Main group Total| |0.00|5.00|0.00|5.00|0.00|0.00|0.00| ",
                                 "Grand Total| |0.00|15.00|0.00|15.00|0.00|0.00|0.00| ",
                             }));
}

TEST_F(MovementScreenTest, TextModePrintMatchesTheGoldenFile)
{
    Context& c = ctx();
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
    printers->pageHeight = 40 / 6.0 * 1440;
    ctx().gCnWork->execute("UPDATE StkMnt SET SalQty = 0");

    LVWStkMnt screen;
    screen.FillStkMntList(*ctx().gCnWork, 5, heading(), true, false);
    Printing(*screen.list, 0, 1);  // the file stays in the program folder

    const QByteArray printed = test::readAll(QDir(c.gAppPath).filePath("LvwPrint.txt"));
    EXPECT_EQ(printed.toStdString(), test::readAll(VV_FINDTESTDATA("golden/LvwStkMnt.txt")).toStdString());
}

} // namespace
