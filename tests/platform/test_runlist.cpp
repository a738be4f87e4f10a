// The list of a long run: its lines come from its source a block at a time
// as they are shown or read, styling included, and the view never asks for
// the lines it does not show.

#include "platform/ui/reportlist.h"
#include "platform/ui/runlist.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

using namespace vv::ui;

namespace {

// Line i reads "L<i>" in column 0 and "<i*2>" in the amount column; every
// tenth line is bold in column 0, every seventh red in column 1. It notes
// every line it was asked for.
class CountingSource : public LineSource {
public:
    explicit CountingSource(int n, std::set<int>& asked) : m_n(n), m_asked(asked) {}
    int lineCount() const override { return m_n; }
    void lines(int first, int count, std::vector<ListLine>& out) override
    {
        EXPECT_GE(first, 0);
        EXPECT_LE(first + count, m_n);
        for (int i = first; i < first + count; ++i) {
            m_asked.insert(i);
            ListLine l{{QStringLiteral("L%1").arg(i), QString::number(i * 2), QStringLiteral("id%1").arg(i)}, {}, {}};
            if (i % 10 == 0)
                l.boldColumns.push_back(0);
            if (i % 7 == 0)
                l.redColumns.push_back(1);
            out.push_back(std::move(l));
        }
    }

private:
    int m_n;
    std::set<int>& m_asked;
};

class RunListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.addColumn("Particulars", 2500);
        list.addColumn("Amount", 1400, Qt::AlignRight);
        list.addColumn("TrnId", 0);
        list.resize(400, 300);
    }
    RunList list;
    std::set<int> asked;
};

TEST_F(RunListTest, AMillionLinesAreReadOnlyWhereTheyAreShown)
{
    constexpr int kLines = 1000000;
    list.setSource(std::make_unique<CountingSource>(kLines, asked));
    ASSERT_EQ(list.rowCount(), kLines);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QApplication::processEvents();
    // The first screenful, in whole blocks: nowhere near the whole run.
    EXPECT_TRUE(asked.count(0));
    EXPECT_LT(asked.size(), 2000u);
    EXPECT_LT(*asked.rbegin(), 2000);

    // A line far down is read with its block, styled as its source says.
    asked.clear();
    EXPECT_EQ(list.text(700000, 0), "L700000");
    EXPECT_EQ(list.text(700001, 1), "1400002");
    EXPECT_TRUE(list.isBold(700000, 0));
    EXPECT_FALSE(list.isBold(700001, 0));
    EXPECT_EQ(list.foreColor(700007, 1), QColor(Qt::red));
    EXPECT_FALSE(list.foreColor(700008, 1).isValid());
    EXPECT_LT(asked.size(), 2000u);
    EXPECT_TRUE(asked.count(700000));

    // Ctrl+End takes the keyboard to the last line, which is shown.
    list.setFocus();
    list.setSelectedRow(0);
    asked.clear();
    QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(list.selectedRow(), kLines - 1);
    EXPECT_TRUE(asked.count(kLines - 1));
    EXPECT_LT(asked.size(), 2000u);
}

TEST_F(RunListTest, ColumnsSelectionAndBoundsAreTheReportListsOwn)
{
    list.setSource(std::make_unique<CountingSource>(300, asked));
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnCaption(1), "Amount");
    EXPECT_EQ(list.colWidth(0), 2500);
    EXPECT_EQ(list.colAlignment(1), Qt::AlignRight);
    EXPECT_TRUE(list.isColumnHidden(2));
    EXPECT_EQ(list.text(299, 2), "id299");  // hidden cells hold their values

    EXPECT_EQ(list.selectedRow(), -1);
    list.setSelectedRow(257);  // past the first block
    EXPECT_EQ(list.selectedRow(), 257);
    list.setSelectedRow(-1);
    EXPECT_EQ(list.selectedRow(), -1);

    EXPECT_THROW(list.text(300, 0), std::out_of_range);
    EXPECT_THROW(list.text(0, 3), std::out_of_range);
    EXPECT_THROW(list.setSelectedRow(300), std::out_of_range);

    // A new source replaces the lines; none leaves an empty list.
    list.setSource(std::make_unique<CountingSource>(5, asked));
    EXPECT_EQ(list.rowCount(), 5);
    list.setSource(nullptr);
    EXPECT_EQ(list.rowCount(), 0);
}

// The report list takes a line's bold cells and colours with the line.
TEST(ReportListLines, StyledLinesKeepTheirBoldAndColours)
{
    ReportList l;
    l.addColumn("A");
    l.addColumn("B");
    l.addLines({{{"x", "1"}, {0}, {1}},
                {{"y", "2"}, {}, {}, {{0, QColor(Qt::blue)}}}});
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_TRUE(l.isBold(0, 0));
    EXPECT_FALSE(l.isBold(0, 1));
    EXPECT_EQ(l.foreColor(0, 1), QColor(Qt::red));
    EXPECT_EQ(l.foreColor(1, 0), QColor(Qt::blue));
    EXPECT_FALSE(l.foreColor(1, 1).isValid());
    // A style for a column the list lacks is refused, and nothing is added.
    EXPECT_THROW(l.addLines({{{"z"}, {2}, {}}}), std::out_of_range);
    EXPECT_EQ(l.rowCount(), 2);
}

} // namespace
