#include "platform/ui/reportlist.h"

#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace vv::ui;

namespace {

QStringList column(const ReportList& l, int col)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.text(r, col);
    return out;
}

// A voucher list as the search dialogs fill it: number, date, the id and the
// date as sortable text in hidden columns.
class VoucherList : public ::testing::Test {
protected:
    void SetUp() override
    {
        lvw.addColumn("Voucher No", 1500);
        lvw.addColumn("Voucher Date", 1500);
        lvw.addColumn("File1Id", 0);
        lvw.addColumn("AscDate", 0);
        lvw.addColumn("Amount", 1200, Qt::AlignRight);
        lvw.addItem({"RC  9", "02/04/2024", "11", "2024/04/02", "100.00"});
        lvw.addItem({"RC  10", "31/03/2025", "12", "2025/03/31", "50.00"});
        lvw.addItem({"rc  1", "15/01/2025", "13", "2025/01/15", "75.00"});
    }
    ReportList lvw;
};

TEST_F(VoucherList, ColumnsKeepWidthsAndZeroWidthHides)
{
    EXPECT_EQ(lvw.columnCount(), 5);
    EXPECT_EQ(lvw.columnCaption(3), "AscDate");
    EXPECT_EQ(lvw.colWidth(0), 1500);
    EXPECT_EQ(lvw.columnWidth(0), 100);  // pixels
    EXPECT_TRUE(lvw.isColumnHidden(2));
    EXPECT_FALSE(lvw.isColumnHidden(4));
    EXPECT_EQ(lvw.colAlignment(4), Qt::AlignRight);
    EXPECT_EQ(lvw.text(1, 2), "12");  // hidden cells still hold their values

    lvw.setColWidth(4, 0);
    EXPECT_TRUE(lvw.isColumnHidden(4));
    lvw.setColWidth(2, 1200);
    EXPECT_FALSE(lvw.isColumnHidden(2));

    EXPECT_THROW(lvw.addItem(QStringList(6, "x")), std::out_of_range);
    EXPECT_THROW(lvw.text(3, 0), std::out_of_range);
    EXPECT_THROW(lvw.setText(0, 5, "x"), std::out_of_range);
}

TEST_F(VoucherList, SortsAsTextWithoutCaseAndKeepsSortingNewRows)
{
    lvw.setSortKey(0);
    lvw.setSorted(true);
    // Text order: within one prefix number 10 comes before number 9.
    EXPECT_EQ(column(lvw, 0), QStringList({"rc  1", "RC  10", "RC  9"}));

    lvw.setSortKey(3);  // the hidden date text gives calendar order
    EXPECT_EQ(column(lvw, 2), QStringList({"11", "13", "12"}));
    lvw.setSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(column(lvw, 2), QStringList({"12", "13", "11"}));

    const int row = lvw.addItem({"RC  2", "01/06/2024", "14", "2024/06/01", "1.00"});
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column(lvw, 2), QStringList({"12", "13", "14", "11"}));
    // A row whose key equals another's comes after it, as a fresh sort would place it.
    lvw.addItem({"RC  3", "01/06/2024", "16", "2024/06/01", "1.00"});
    EXPECT_EQ(column(lvw, 2), QStringList({"12", "13", "14", "16", "11"}));
    lvw.setSortOrder(Qt::AscendingOrder);
    EXPECT_EQ(column(lvw, 2), QStringList({"11", "14", "16", "13", "12"}));

    // Unsorted, rows stay where they are put.
    lvw.setSorted(false);
    EXPECT_EQ(lvw.addItem({"RC  0", "", "15", "2099/01/01", ""}), 5);
}

// Many rows at once: appended in order while unsorted, in their place when
// sorted, and the highlighted row stays highlighted through the sort.
TEST_F(VoucherList, AddItemsAppendsThenSortsOnce)
{
    lvw.addItems({{"RC  2", "", "20", "2024/05/01", ""}, {"RC  11", "", "21", "2024/05/02", ""}});
    EXPECT_EQ(column(lvw, 2), QStringList({"11", "12", "13", "20", "21"}));
    EXPECT_THROW(lvw.addItems({QStringList(6, "x")}), std::out_of_range);
    EXPECT_EQ(lvw.rowCount(), 5);

    lvw.setSelectedRow(0);  // RC  9
    lvw.setSorted(true);
    lvw.addItems({{"rc  0", "", "22", "2024/05/03", ""}});
    EXPECT_EQ(column(lvw, 0), QStringList({"rc  0", "rc  1", "RC  10", "RC  11", "RC  2", "RC  9"}));
    EXPECT_EQ(lvw.text(lvw.selectedRow(), 2), "11");
}

TEST_F(VoucherList, CellColourAndBoldStayOnTheirCell)
{
    lvw.setForeColor(1, 4, Qt::red);
    lvw.setBold(1, 4, true);
    EXPECT_EQ(lvw.foreColor(1, 4), QColor(Qt::red));
    EXPECT_TRUE(lvw.isBold(1, 4));
    EXPECT_FALSE(lvw.isBold(1, 0));
    EXPECT_FALSE(lvw.isBold(0, 4));
    EXPECT_FALSE(lvw.foreColor(1, 0).isValid());
    EXPECT_EQ(lvw.topLevelItem(1)->font(4).bold(), true);
}

// A row as the tree's own items and the view see it: its texts, its
// column's alignment unless the cell has its own, and changes made through
// the item, the list or the model alike.
TEST_F(VoucherList, RowsShowTheirTextsAndAlignmentToTheView)
{
    QTreeWidgetItem* row = lvw.topLevelItem(1);  // RC  10
    EXPECT_EQ(row->text(0), "RC  10");
    EXPECT_EQ(row->data(4, Qt::DisplayRole).toString(), "50.00");
    EXPECT_EQ(row->data(4, Qt::EditRole).toString(), "50.00");
    EXPECT_EQ(row->textAlignment(4), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(row->data(0, Qt::TextAlignmentRole).isValid()) << "a left column's cell shows as unset";
    row->setTextAlignment(4, Qt::AlignHCenter);
    EXPECT_EQ(row->textAlignment(4), int(Qt::AlignHCenter));

    QAbstractItemModel* m = lvw.model();
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "31/03/2025");
    EXPECT_EQ(m->data(m->index(2, 4), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(m->setData(m->index(1, 0), "RC  12", Qt::EditRole));
    EXPECT_EQ(lvw.text(1, 0), "RC  12");
    row->setText(1, "01/04/2025");
    EXPECT_EQ(lvw.text(1, 1), "01/04/2025");
    lvw.setText(1, 3, "2025/04/01");
    EXPECT_EQ(row->text(3), "2025/04/01");
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), "2025/04/01");
    lvw.setForeColor(1, 2, Qt::red);
    const std::unique_ptr<QTreeWidgetItem> copy(row->clone());
    EXPECT_EQ(copy->text(0), "RC  12");
    EXPECT_EQ(copy->text(4), "50.00");
    EXPECT_EQ(copy->foreground(2).color(), QColor(Qt::red));

    // A row given fewer texts than columns holds empty cells, which can be filled.
    lvw.addItem(QStringList{"RC  3"});
    EXPECT_EQ(lvw.text(3, 4), "");
    lvw.setText(3, 4, "5.00");
    EXPECT_EQ(lvw.text(3, 4), "5.00");
    EXPECT_EQ(lvw.findItems("rc  3", Qt::MatchFixedString).size(), 1);
}

// With grid lines a line is drawn under every row and at the right of every
// column; without them the cells run into each other.
TEST_F(VoucherList, GridLinesAreDrawnBetweenRowsAndColumnsWhenAsked)
{
    lvw.resize(400, 150);
    lvw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lvw));
    const QRect first = lvw.visualItemRect(lvw.topLevelItem(0));
    const int columnEnd = lvw.header()->sectionViewportPosition(0) + lvw.header()->sectionSize(0) - 1;
    const QRgb line = lvw.palette().color(QPalette::Mid).rgb();
    auto pixels = [&] {
        const QImage shot = lvw.viewport()->grab().toImage();
        return std::pair{shot.pixel(first.right() - 3, first.bottom()), shot.pixel(columnEnd, first.center().y())};
    };
    const auto plain = pixels();
    EXPECT_NE(plain.first, line);
    EXPECT_NE(plain.second, line);
    lvw.setGridLines(true);
    const auto lined = pixels();
    EXPECT_EQ(lined.first, line);
    EXPECT_EQ(lined.second, line);
}

TEST(ReportListChecks, UserTicksRaiseItemCheckProgramTicksDoNot)
{
    QWidget w;
    auto* lvw = new ReportList(&w);
    lvw->resize(400, 200);
    lvw->setCheckBoxes(true);
    lvw->addColumn("Product", 3000);
    lvw->addColumn("PrdId", 0);
    lvw->addItem({"Aspirin", "1"});
    lvw->addItem({"Paracetamol", "2"});
    std::vector<int> ticked;
    QObject::connect(lvw, &ReportList::itemCheck, [&](int row) { ticked.push_back(row); });

    lvw->setChecked(0, true);
    EXPECT_TRUE(lvw->isChecked(0));
    EXPECT_TRUE(ticked.empty());

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    lvw->setFocus();
    lvw->setSelectedRow(1);
    QTest::keyClick(lvw, Qt::Key_Space);
    EXPECT_TRUE(lvw->isChecked(1));
    EXPECT_EQ(ticked, std::vector<int>({1}));
    EXPECT_EQ(lvw->selectedRow(), 1);

    // Renaming a row is no tick.
    lvw->setText(1, 0, "Paracetamol 500");
    EXPECT_EQ(ticked.size(), 1u);

    const QRect r = lvw->visualItemRect(lvw->topLevelItem(1));
    EXPECT_EQ(lvw->hitTest(r.center()), 1);
    EXPECT_EQ(lvw->hitTest(QPoint(5, lvw->viewport()->height() - 2)), -1);
}

TEST(ReportListHeader, ClickOnAColumnReportsItAndSortsNothingByItself)
{
    QWidget w;
    auto* lvw = new ReportList(&w);
    lvw->addColumn("Name", 1500);
    lvw->addColumn("Code", 1500);
    lvw->addItem({"b", "1"});
    lvw->addItem({"a", "2"});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int clicked = -1;
    QObject::connect(lvw, &ReportList::columnClick, [&](int col) { clicked = col; });
    QHeaderView* h = lvw->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(column(*lvw, 0), QStringList({"b", "a"}));
}

} // namespace

namespace {

// Many rows at once land where one-by-one adding puts them, sorted or not,
// equal keys in the order given; ticks come unticked.
TEST(ReportListBulk, AddItemsMatchesAddingOneByOne)
{
    const std::vector<QStringList> rows = {{"b", "1"}, {"A", "2"}, {"c", "3"}, {"a", "4"}, {"B", "5"}};
    for (const bool sorted : {false, true}) {
        ReportList one, bulk;
        for (ReportList* l : {&one, &bulk}) {
            l->addColumn("Name");
            l->addColumn("Id", 0);
            l->setCheckBoxes(true);
            l->setSorted(sorted);
        }
        for (const QStringList& r : rows)
            one.addItem(r);
        bulk.addItems(rows);
        EXPECT_EQ(column(bulk, 1), column(one, 1)) << sorted;
        EXPECT_FALSE(bulk.isChecked(0));
    }
    // Rows added together outlive each other in any order: removed one by
    // one, taken out and kept after their list is gone, or cleared.
    std::unique_ptr<QTreeWidgetItem> kept;
    {
        ReportList l;
        l.addColumn("Name");
        l.addColumn("Id", 0);
        l.addItems(rows);
        l.removeItem(0);
        kept.reset(l.takeTopLevelItem(1));
        l.addItems(rows);
        EXPECT_EQ(column(l, 1), QStringList({"2", "4", "5", "1", "2", "3", "4", "5"}));
        l.clearItems();
        l.addItems(rows);
        EXPECT_EQ(l.rowCount(), 5);
    }
    EXPECT_EQ(kept->text(1), "3");
    kept.reset();
    ReportList narrow;
    narrow.addColumn("Name");
    EXPECT_THROW(narrow.addItems({{"a"}, {"b", "too many"}}), std::out_of_range);
    EXPECT_EQ(narrow.rowCount(), 0);
}

} // namespace
