/*
 * Tests Printing, which turns a list into a text file with printer control bytes or into pages
 * drawn on a canvas. The fixture fills the shared context and a settings database, and lets a
 * plain file stand in for the LPT1 port. Each test builds an LvwList by hand or from a widget,
 * sets up the printers and the expected messages, then calls Printing and reads back the file, the
 * port or the drawn items. The second argument picks text (0) or drawn pages (1); in text mode a
 * third argument of 1 keeps the output off the port.
 */
#include "common/context.h"
#include "common/lvwprint.h"
#include "data/layouts.h"
#include "print_fixture.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include "platform/ui/reportlist.h"
#include <gtest/gtest.h>
#include "printing/golden.h"

using namespace vv;
using vv::test::scripted;

namespace {

// Control bytes expected in the printed lines. Each takes a place in the byte array but none on
// paper, so an 80-column line is 81 bytes long.
const char kNormal = 18, kCondensed = 15, kDouble = 14;

class LvwPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is shared by the whole process, so it is reset before it is filled; values
        // left by another test would otherwise show up in the heading.
        resetContext();
        Context& c = ctx();
        c.gAppPath = dir.path();
        c.gNewId = 1;
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Kottayam";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompLine1 = "DL 20/123";
        c.gCompPhone = "0484 22";
        c.gCompLine2 = "TIN 3201";
        data::createFromLayout(dir.filePath("X1.sdb"), "companysettings");
        c.gCnSet = std::make_unique<db::Connection>(dir.filePath("X1.sdb"));
        // NewId 1 matches gNewId above, and PrintName LPT1 leads to the file registered in
        // printers->ports below.
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', '')");
        port = dir.filePath("lpt1.dev");
        // Creates the port file empty, so a test can tell that nothing was sent by reading "" from
        // it.
        QFile(port).open(QIODevice::WriteOnly);
        printers->ports["LPT1"] = port;
    }
    // Runs before the fixture's members are destroyed, so the context is reset while the temporary
    // folder still exists.
    void TearDown() override { resetContext(); }

    QString printFile() const { return dir.filePath("LvwPrint.txt"); }
    // The lines of the printed file, without their CR LF.
    QList<QByteArray> lines() const
    {
        const QByteArray all = test::readAll(printFile());
        EXPECT_TRUE(all.endsWith("\r\n"));
        QList<QByteArray> out;
        // Each round resumes two bytes on, past the CR LF. Bytes after the last CR LF would be
        // left out, which is why the ending is checked first.
        for (qsizetype from = 0, at; (at = all.indexOf("\r\n", from)) >= 0; from = at + 2)
            out << all.mid(from, at - from);
        return out;
    }

    // Builds parties + 5 rows: a group heading, three fixed entries, the parties and a total. The
    // fixed entries cover a plain number, a text too long for its column, a word in the amount
    // column and a negative amount.
    static LvwList ledger(int parties)
    {
        LvwList l;
        // Widths are in twips, 1440 to the inch. Alignment 1 means right-aligned, and width 0
        // marks a hidden column.
        l.columns = {{"Date", 1440, 0}, {"Particulars", 2880, 0}, {"Amount", 1440, 1}, {"Id", 0, 0}};
        l.tag = "Ledger of Ravi Medicals~From 01/04/2005 to 31/03/2006~not a title";
        l.rows.push_back({{"Sales Accounts", "", " ", "77"}, true});  // the hidden column does not count
        l.rows.push_back({{"01/04/2005", "Ravi Medicals", "1234.5", "1"}, false});
        l.rows.push_back({{"02/04/2005", "A very long particulars text that is cut", "Nil", "2"}, false});
        l.rows.push_back({{"03/04/2005", "Cash", "-7", "3"}, false});
        for (int i = 1; i <= parties; ++i)
            l.rows.push_back({{QString("0%1/04/2005").arg(i + 3), QString("Party %1").arg(i), "100", ""}, false});
        // Bold like the group heading, but with text beyond the first column, so it prints as an
        // ordinary row in bold.
        l.rows.push_back({{"", "Total", "1,500", ""}, true});
        return l;
    }

    QTemporaryDir dir;
    test::ScopedPrinters printers;
    QString port;
};

TEST_F(LvwPrintTest, TextModeMatchesTheGoldenFileAndGoesToThePort)
{
    // At six lines an inch a line is 240 twips high, so 4800 twips make 20 lines. Less the 13 that
    // are not rows this leaves 7, and the nine rows of ledger(4) run on to a second page.
    printers->pageHeight = 20 / 6.0 * 1440;  // 20 lines: a page holds 7 rows
    Printing(ledger(4), 0, 0);

    const QByteArray printed = test::readAll(printFile());
    const QString goldenPath = VV_FINDTESTDATA("golden/lvwprint_ledger.txt");
    const QByteArray golden = test::readAll(goldenPath);
    // On a difference the actual bytes go to the temp folder for comparison with the golden file.
    // ADD_FAILURE does not end the test, so the port is still checked.
    if (printed != golden) {
        QFile out(QDir::temp().filePath("lvwprint_ledger.actual.txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write(printed);
        ADD_FAILURE() << "LvwPrint.txt differs from " << goldenPath.toStdString() << "; written to "
                      << out.fileName().toStdString();
    }
    EXPECT_EQ(test::readAll(port), printed);  // the same bytes reach the printer
}

// With the default page of 66 lines a page takes 66 - 13 = 53 rows. They fill indexes 11 to 63,
// the closing rule is 64 and the second heading starts at 65, so 60 rows leave 7 for page two.
TEST_F(LvwPrintTest, PageHoldsLinesLessThirteenRows)
{
    LvwList l;
    l.columns = {{"Sl", 720, 1}, {"Qty", 1440, 1}};  // the first column prints left-aligned all the same
    l.tag = "Stock Movement~";
    for (int i = 1; i <= 60; ++i)
        l.rows.push_back({{QString::number(i), QString::number(i)}, false});
    Printing(l, 0, 1);

    const QList<QByteArray> all = lines();
    const QByteArray rule = QByteArray(1, kNormal) + QByteArray(80, '-');
    // Heading: 2 empty, name, address, city, empty, title, page, rule, column heads, rule.
    EXPECT_EQ(all[6], QByteArray(1, kNormal) + "Stock Movement" + QByteArray(66, ' '));
    EXPECT_EQ(all[7], QByteArray(1, kNormal) + QByteArray(65, ' ') + "Page No - 1");
    // At ten characters an inch 720 twips are 5 places and 1440 are 10, the last being the blank
    // between columns. The right-aligned column shows 1 as 1.00; the first column keeps its text
    // as it is.
    EXPECT_EQ(all[11], QByteArray(1, kNormal) + "1    " + "     1.00 ");
    EXPECT_EQ(all[63], QByteArray(1, kNormal) + "53   " + "    53.00 ");  // the 53rd row
    EXPECT_EQ(all[64], rule);
    EXPECT_EQ(all[65], "");  // the next page's heading
    EXPECT_EQ(all[72], QByteArray(1, kNormal) + QByteArray(65, ' ') + "Page No - 2");
    EXPECT_EQ(all[76], QByteArray(1, kNormal) + "54   " + "    54.00 ");
    // The last page: 7 rows, the rule, then empty lines up to the page length.
    EXPECT_EQ(all[83], rule);
    // The last page has 11 heading lines, 7 rows and a rule, 19 in all, and 48 empty lines follow.
    // The sum is 132, twice 66.
    EXPECT_EQ(all.size(), 65 + 11 + 7 + 1 + (66 - 19 + 1));
    for (qsizetype i = 84; i < all.size(); ++i)
        EXPECT_EQ(all[i], "") << i;
    EXPECT_EQ(test::readAll(port), "");  // kept in the folder only
}

// Nine columns of 1440 twips are nine inches, too wide for normal pitch. The pitch changes but
// each column keeps its 10 places.
TEST_F(LvwPrintTest, WideListsPrintCondensedWithTheSameWidths)
{
    LvwList l;
    for (int i = 0; i < 9; ++i)
        l.columns.push_back({QString("Col%1").arg(i), 1440, i == 0 ? 0 : 1});
    l.rows.push_back({{"a", "1", "x", "2.5", "", "", "", "", ""}, false});
    l.rows.push_back({{"short"}, false});  // fewer sub-items than columns: blank cells, no message
    // The two titles sit on either side of the limit: 80 characters switch to condensed and are
    // padded to 130, while 79 stay at normal pitch and are padded to 80.
    l.tag = QString(80, 'T') + "~" + QString(79, 'U') + "~";
    ctx().gCompName = QString(20, 'N');
    Printing(l, 0, 1);

    const QList<QByteArray> all = lines();
    EXPECT_EQ(all[2], QByteArray(18, ' ') + kDouble + QByteArray(20, 'N'));
    EXPECT_EQ(all[6], QByteArray(1, kCondensed) + QByteArray(80, 'T') + QByteArray(50, ' '));
    EXPECT_EQ(all[7], QByteArray(1, kNormal) + QByteArray(79, 'U') + ' ');
    // A second title moves everything below it down by one, so the column heads are at index 10
    // and the first row at 12.
    const QByteArray heads = all[10];
    EXPECT_EQ(heads[0], kCondensed);
    EXPECT_EQ(heads.size(), 1 + 9 * 10);
    EXPECT_TRUE(heads.startsWith(QByteArray(1, kCondensed) + "Col0      " + "     Col1 "));
    // Numbers in right-aligned columns get two decimals, a text such as "x" is just moved right,
    // and the five empty cells still take their 50 places.
    EXPECT_EQ(all[12], QByteArray(1, kCondensed) + "a         " + "     1.00 " + "        x " + "     2.50 "
                           + QByteArray(50, ' '));
    EXPECT_EQ(all[13], QByteArray(1, kCondensed) + "short     " + QByteArray(80, ' '));

    ctx().gCompName = QString(60, 'L');
    Printing(l, 0, 1);
    // The blanks before the name shrink as it grows: 18 for 20 characters, 16.5 for 22. At 60
    // characters there is no room left and the line starts with the control byte. Index 2 holds
    // the new name because each run writes the file afresh.
    EXPECT_EQ(lines()[2], QByteArray(1, kDouble) + QByteArray(60, 'L'));
    ctx().gCompName = QString(22, 'M');  // 16.5 blanks: halves go to the even number
    Printing(l, 0, 1);
    EXPECT_EQ(lines()[2], QByteArray(16, ' ') + kDouble + QByteArray(22, 'M'));

    // Eight inches of columns still print at normal pitch.
    l.columns.pop_back();
    // The rows still hold up to nine cells for the eight columns that are left; the columns decide
    // what is printed.
    Printing(l, 0, 1);
    EXPECT_EQ(lines()[10][0], kNormal);
    EXPECT_EQ(lines()[12][0], kNormal);
}

TEST_F(LvwPrintTest, TextGoesToAnInstalledPrinterOrReportsTheFailure)
{
    printers->installed = {"Dot Matrix"};
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'dot matrix'");
    printers->installed = {"dot matrix"};
    Printing(ledger(1), 0, 0);
    EXPECT_EQ(printers->jobs["dot matrix"], test::readAll(printFile()));

    // A port that leads nowhere: the message, and the file stays for another try.
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'LPT1'");
    // The folder "gone" is never created, so opening the port fails. The text file is written
    // before that, which is why it can still be read below.
    printers->ports["LPT1"] = dir.filePath("gone/lpt1");
    scripted().expect("(Printing) 75 Path/File access error", ui::vbOK, "Information Message");
    Printing(ledger(1), 0, 0);
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    EXPECT_TRUE(QFile::exists(printFile()));
    EXPECT_FALSE(test::readAll(printFile()).isEmpty());

    // Any other mode prints nothing.
    QFile::remove(printFile());
    Printing(ledger(1), 2, 0);
    EXPECT_FALSE(QFile::exists(printFile()));
}

// Draws on a short canvas to force page breaks, then checks that each text ends above the foot and
// that each page repeats the company name, its number and the foot rule.
TEST_F(LvwPrintTest, PrinterModePagesNeverSplitARow)
{
    printers->canvasHeight = 4000;
    LvwList l = ledger(21);  // 25 rows
    l.tag = "Ledger~";
    Printing(l, 1, 0);

    ASSERT_EQ(printers->documents, 1);
    const auto& drawn = printers->drawn;
    // The bottom margin is 360 twips. A text's lower edge is its y plus its size in points times
    // 20, as a point is 20 twips.
    const double foot = 4000 - 360;
    int pages = 0;
    for (const auto& d : drawn) {
        pages = std::max(pages, d.page);
        if (!d.rule) {
            EXPECT_LE(d.y + d.size * 20, foot) << d.text.toStdString() << " page " << d.page;
        }
    }
    EXPECT_EQ(pages, 3);
    for (int p = 1; p <= 3; ++p) {
        const auto has = [&](auto pred) { return std::any_of(drawn.begin(), drawn.end(), pred); };
        EXPECT_TRUE(has([&](const auto& d) { return d.page == p && d.text == QString(" Page No:-%1").arg(p); }));
        EXPECT_TRUE(has([&](const auto& d) { return d.page == p && d.rule && d.y == foot && d.x2 == 11520; }));
        EXPECT_TRUE(has([&](const auto& d) {
            // Centres 17 characters of 120 twips: (11520 - 2040) / 2 = 4740, and with the left
            // margin of 360 the name starts at 5100.
            return d.page == p && d.text == "Tarnvale Medicals" && d.bold && d.size == 12 && d.y == 360
                   && d.x == 360 + (11520 - 17 * 120) / 2.0;
        }));
    }
    // Gives the first drawn item with this text. If there is none it records a failure and returns
    // an empty item, so the callers never dereference the end iterator.
    auto find = [&](const QString& text) {
        const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == text; });
        EXPECT_NE(it, drawn.end()) << text.toStdString();
        return it == drawn.end() ? test::FakeCanvas::Drawn{} : *it;
    };
    // The amount is right-aligned in its column, x = 360 + 1440 + 2880.
    const auto amount = find("1234.50");
    // "1234.50" is 7 characters of 90 twips, 630 in all, so it starts at 4680 + 1440 - 630 = 5490.
    EXPECT_DOUBLE_EQ(amount.x, 4680 + 1440 - 7 * 90);
    EXPECT_FALSE(amount.bold);
    // Cut to the column: "Particulars" text at 90 twips a character holds 32 characters.
    find("A very long particulars text tha");
    // The group heading is bold and cut to the first column; the total row is an ordinary bold row.
    const auto group = find("Sales Accounts");
    EXPECT_TRUE(group.bold);
    // The cell holds "1,500": the comma is read as a thousands separator and dropped when the
    // amount is formatted.
    EXPECT_TRUE(find("1500.00").bold);
    EXPECT_EQ(find("Party 21").page, 3);
}

TEST_F(LvwPrintTest, PrinterModeFailures)
{
    LvwList l = ledger(0);
    // Two cells for four columns. Drawn pages report a missing cell, unlike text mode, which
    // prints it blank. The message is scripted twice, and the document is still printed.
    l.rows.push_back({{"05/04/2005", "Short row"}, false});
    scripted().expect("(Print WDetails) 35600 Index out of bounds", ui::vbOK, "Information Message");
    scripted().expect("(Print WDetails) 35600 Index out of bounds", ui::vbOK, "Information Message");
    Printing(l, 1, 0);
    EXPECT_EQ(printers->documents, 1);

    printers->noPrinter = true;
    scripted().expect("(Printing) 482 Printer error", ui::vbOK, "Information Message");
    Printing(l, 1, 0);
}

TEST_F(LvwPrintTest, TreeWidgetListPrintsOnARealPage)
{
    QTreeWidget tree;
    tree.setColumnCount(4);
    tree.setHeaderLabels({"Product", "Batch", "Qty", "Id"});
    tree.headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    tree.headerItem()->setTextAlignment(1, Qt::AlignHCenter);
    tree.setColumnWidth(0, 192);
    tree.setColumnWidth(1, 96);
    tree.setColumnWidth(2, 96);
    tree.setColumnHidden(3, true);
    tree.setProperty("Tag", "Stock Position~");
    auto* group = new QTreeWidgetItem(&tree, QStringList{"Tablets"});
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    new QTreeWidgetItem(&tree, QStringList{"Crocin 500", "B12", "40", "7"});

    const LvwList l = LvwFromTree(tree);
    ASSERT_EQ(l.columns.size(), 4u);
    // A pixel counts as 15 twips, so 192 pixels become 2880. A hidden column gets width 0, yet its
    // cells stay in the row so that the indexes match the columns.
    EXPECT_EQ(l.columns[0].width, 2880);
    EXPECT_EQ(l.columns[2].alignment, 1);
    // Alignment 2 stands for centred, beside 0 for left and 1 for right.
    EXPECT_EQ(l.columns[1].alignment, 2);
    EXPECT_EQ(l.columns[3].width, 0);
    EXPECT_TRUE(l.rows[0].bold);
    EXPECT_EQ(l.rows[1].cells, (QStringList{"Crocin 500", "B12", "40", "7"}));
    EXPECT_EQ(l.tag, "Stock Position~");

    // With a PDF file set the pages are really rendered, and the drawn items are recorded as well,
    // so both can be checked.
    printers->pdfFile = dir.filePath("list.pdf");
    Printing(tree, 1, 0);
    EXPECT_TRUE(test::readAll(printers->pdfFile).startsWith("%PDF"));
    const auto& drawn = printers->drawn;
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& d) { return d.text == "40.00"; }));
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& d) { return d.text == "Tablets" && d.bold; }));

    Printing(tree, 0, 1);
    EXPECT_TRUE(lines()[11].endsWith("Tablets"));
}

TEST_F(LvwPrintTest, ReportListGivesItsOwnTwips)
{
    ui::ReportList list;
    list.addColumn("Party", 2000);
    list.addColumn("Balance", 1000, Qt::AlignRight);
    list.addColumn("ActId", 0);
    list.setProperty("Tag", "Outstanding~");
    list.addItem(QStringList{"Sundry Debtors"});
    list.setBold(0, 0, true);
    list.addItem(QStringList{"Ravi Medicals Ltd", "250", "11"});

    const LvwList l = LvwFromTree(list);
    ASSERT_EQ(l.columns.size(), 3u);
    // Through whole pixels 2000 twips would become 133 pixels and come back as 1995.
    EXPECT_EQ(l.columns[0].width, 2000);  // not rounded through pixels
    EXPECT_EQ(l.columns[1].width, 1000);
    EXPECT_EQ(l.columns[1].alignment, 1);
    EXPECT_EQ(l.columns[2].width, 0);
    EXPECT_TRUE(l.rows[0].bold);
    EXPECT_FALSE(l.rows[1].bold);

    Printing(list, 0, 1);
    const QList<QByteArray> all = lines();
    // A group heading in text mode carries two control bytes, and it is not padded to the width of
    // the columns.
    EXPECT_EQ(all[11], QByteArray(1, kDouble) + kCondensed + "Sundry Debtors");
    // 2000 twips: 13 characters; 1000 twips: 6 characters; the hidden column: its blank only.
    EXPECT_EQ(all[12], QByteArray(1, kNormal) + "Ravi Medicals " + "250.00 " + " ");
}

} // namespace
