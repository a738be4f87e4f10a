// The ledger and cash ledger screens' lines read from the run by row number:
// whatever slice is asked for, across blocks of rows, they are the lines of
// the run read through from its start, breaks and narration lines included;
// and the run stays readable while a screen holds it after its owner let it go.

#include "cash_fixture.h"

#include "reports/books/cashtext.h"
#include "reports/books/ledgertext.h"
#include "reports/books/runlines.h"
#include "services/reports/workrun.h"

#include <gtest/gtest.h>

using namespace vv;
using vv::reports::CashPeriod;
using vv::reports::LedgerRow;
using vv::test::CashTest;

namespace {

QString joined(const ui::ListLine& l)
{
    QStringList bold, red;
    for (int c : l.boldColumns)
        bold << QString::number(c);
    for (int c : l.redColumns)
        red << QString::number(c);
    return l.cells.join(u'|') + QStringLiteral(" b") + bold.join(u',') + QStringLiteral(" r") + red.join(u',');
}

// The lines of a run read through from its start, as the screens made them
// when they filled a whole list.
class ThroughLines : public reports::CashBookVisitor {
public:
    std::vector<ui::ListLine> out;
    void periodBreak(const reports::CarryForward& s) override { reports::cashBreakLines(s, out); }
    void row(const LedgerRow& r, size_t i) override { reports::cashRowLines(r, i, out); }
    void closing(const reports::CarryForward& s, const reports::LedgerSums& t) override
    {
        reports::cashClosingLines(s, t, out);
    }
};

class RunLinesTest : public CashTest {
protected:
    // 300 receipts of 10 into cash, two a day: every third with a narration,
    // every fifth with a cheque; every seventh a payment of 40 in two lines.
    qint64 busyBook()
    {
        opening(Cash, 1000);
        for (int i = 0; i < 300; ++i) {
            const QDate d = QDate(2024, 4, 2).addDays(i / 2);
            const QString rmk = i % 3 == 0 ? QStringLiteral("note %1").arg(i) : QString();
            const QString chq = i % 5 == 0 ? QStringLiteral("C%1").arg(i) : QString();
            if (i % 7 == 0)
                voucher("68", "P", i, d, Cash, "2", 40, {{Rent, "1", 15, rmk}, {Wages, "1", 25}}, rmk, chq, Bank);
            else
                voucher("67", "R", i, d, Cash, "1", 10, {{A, "2", 10}}, rmk, chq, Bank);
        }
        return build(request(Cash));
    }

    std::vector<ui::ListLine> through(qint64 run, std::optional<CashPeriod> period)
    {
        const std::vector<LedgerRow> rows = reports::readLedger(work(), run);
        if (period) {
            ThroughLines t;
            reports::walkCashBook(rows, *period, t);
            return t.out;
        }
        std::vector<ui::ListLine> out;
        reports::LedgerSums sums;
        for (const LedgerRow& r : rows) {
            reports::ledgerRowLines(r, out);
            sums.add(r);
        }
        reports::ledgerTotalLines(sums, out);
        return out;
    }
};

TEST_F(RunLinesTest, AnySliceIsTheLinesOfTheRunReadThrough)
{
    const qint64 run = busyBook();
    for (const std::optional<CashPeriod> period :
         {std::optional<CashPeriod>(), std::optional(CashPeriod::Daily), std::optional(CashPeriod::Monthly)}) {
        SCOPED_TRACE(period ? (*period == CashPeriod::Daily ? "daily" : "monthly") : "ledger");
        const std::vector<ui::ListLine> expected = through(run, period);
        reports::LedgerRunLines source(work(), run, period);
        ASSERT_EQ(source.lineCount(), static_cast<int>(expected.size()));
        // Slices that start and end inside rows, across blocks of rows, up to the total lines.
        const int n = source.lineCount();
        for (auto [first, count] : std::vector<std::pair<int, int>>{
                 {0, n}, {0, 1}, {1, 3}, {63, 70}, {200, 1}, {255, 2}, {256, 256}, {n - 3, 3}, {n - 1, 1}}) {
            std::vector<ui::ListLine> got;
            source.lines(first, count, got);
            ASSERT_EQ(got.size(), static_cast<size_t>(count)) << first;
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(joined(got[size_t(i)]), joined(expected[size_t(first + i)])) << "line " << first + i;
        }
    }
}

TEST_F(RunLinesTest, TheFirstLinesByHand)
{
    // Opening 1000; R0 is a payment of 40 (i % 7 == 0) with a narration and a
    // cheque, in two lines; R1 a receipt of 10 on the same day; R2 the next day.
    const qint64 run = busyBook();
    reports::LedgerRunLines daily(work(), run, CashPeriod::Daily);
    std::vector<ui::ListLine> got;
    daily.lines(0, 11, got);
    const QStringList expected{
        "01/04/2024|||Opening Balance| |1000| |0|0|0",
        "02/04/2024|P0|PMNT|(As per following detail)| | |40|1|68|14",
        QStringLiteral("| | |note 0| | | | | | "),
        QStringLiteral("| | |City Bank  Ch.No. C0| | | | | | "),
        QStringLiteral("|||Shop Rent|15Cr| | |1|68|14"),
        QStringLiteral("| | |note 0| | | | | | "),
        QStringLiteral("|||Wages|25Cr| | |1|68|14"),
        QStringLiteral("02/04/2024|R1|RCPT|Arun Medicals| |10| |2|67|14"),
        // The day changes before the third voucher: 1000 - 40 + 10 = 970, carried on the credit side.
        QStringLiteral(" | | |Closing Balance C/F| | |970 Cr| | | "),
        QStringLiteral(" | | | | | | | | | "),
        QStringLiteral("| | |Opening Balance B/F| |970 Dr| | | | "),
    };
    ASSERT_EQ(got.size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(got[size_t(i)].cells.join(u'|'), expected[i]) << "line " << i;
    EXPECT_EQ(got[0].boldColumns, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(got[8].redColumns, std::vector<int>{6});
}

TEST_F(RunLinesTest, AHeldRunIsReadAfterItsOwnerLetItGoAndLeavesNothingBehind)
{
    const qint64 run = busyBook();
    auto source = std::make_unique<reports::LedgerRunLines>(work(), run);
    const int n = source->lineCount();
    std::vector<ui::ListLine> before;
    source->lines(n - 40, 40, before);

    // The owner builds again: its new run is there, the old id reads nothing,
    // and the screen still reads the old lines.
    const qint64 next = build(request(Cash), run);
    EXPECT_GT(next, run);
    EXPECT_TRUE(rows(run).isEmpty());
    std::vector<ui::ListLine> after;
    source->lines(n - 40, 40, after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(joined(after[i]), joined(before[i]));

    // The screen lets go: the old rows are deleted, the new run stays whole.
    const int nextRows = static_cast<int>(rows(next).size());
    source.reset();
    EXPECT_EQ(work().query("SELECT count(*) FROM ActLedg")[0].toInt(), nextRows);

    // A run the screen lets go of while its owner still has it stays.
    source = std::make_unique<reports::LedgerRunLines>(work(), next);
    source.reset();
    EXPECT_EQ(static_cast<int>(rows(next).size()), nextRows);
}

// The two screens' columns: captions and widths in twips, the Date column
// 1100 wide in both.
TEST(BookScreenColumns, CaptionsAndWidths)
{
    auto shape = [](const std::vector<reports::ScreenColumn>& cols) {
        QStringList out;
        for (const reports::ScreenColumn& c : cols)
            out << c.caption + u' ' + QString::number(c.widthTwips);
        return out;
    };
    EXPECT_EQ(shape(reports::ledgerColumns()),
              (QStringList{"Date 1100", "Doc No 900", "Type 750", "Particulars 2500", "Inner Col 1300", "Debit Amt 1400",
                           "Credit Amt 1400", "Balance Amt 1600", "TrnId 0", "DocId 0", "MdlId 0"}));
    EXPECT_EQ(shape(reports::cashColumns()),
              (QStringList{"Date 1100", "DocNo 900", "Type 750", "Particulars 4300", "InnerCol 1300", "DebitAmt 1300",
                           "Credit Amt 1300", "TrnId 0", "DocId 0", "MdlId 0"}));
}

} // namespace
