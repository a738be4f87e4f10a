/*
 * Serves any range of a ledger run's text lines without keeping the rows in memory. The
 * constructor scans the run once and keeps only an index: the first line of each row, the order
 * number that starts each block, the cash book's breaks and the sums. Later, lines() turns line
 * numbers into row numbers, reads just those rows and formats them, adding the trailer after the
 * last row. This works only while the line counts taken in the scan equal the lines the formatters
 * really make.
 */
#include "reports/books/runlines.h"

#include "common/context.h"
#include "reports/books/cashtext.h"
#include "reports/books/ledgertext.h"
#include "services/reports/workrun.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vv::reports {

namespace {

// What the index needs of a row, read in place.
struct IndexRow {
    qint64 order = 0;
    bool ordered = true;  // a RowNo above the last one's
    bool narration = false, cheque = false;
    LedgerRow row;  // its date, marker and amounts
};

// One IndexRow is reused for the whole scan, so a callback must copy what it needs; the reference
// holds the next row's values after it returns.
void scanIndex(db::Connection& work, qint64 runId, const std::function<void(const IndexRow&)>& fn)
{
    const QString sql = QStringLiteral("SELECT RowNo, DocDate, DocIND, length(Narration) > 0, length(ChNo) > 0, "
                                       "DrAmt, CrAmt, BalAmt FROM ActLedg WHERE ")
                        + kActLedg.runColumn + QStringLiteral(" = ?") + runOrder(kActLedg);
    IndexRow r;
    bool first = true;
    work.scan(sql, {runId}, [&](const db::Connection::RowView& v) {
        const qint64 order = v.whole(0);
        // The first row may have any number, later ones must exceed the row before: 1, 2, 2 marks
        // the third as unordered. A null RowNo is always unordered.
        r.ordered = !v.isNull(0) && (first || order > r.order);
        first = false;
        r.order = order;
        r.row.docDate = v.date(1);
        v.textInto(2, r.row.docInd);
        r.narration = v.integer(3) != 0;
        r.cheque = v.integer(4) != 0;
        r.row.drAmt = v.number(5);
        r.row.crAmt = v.number(6);
        r.row.balAmt = v.number(7);
        fn(r);
        return true;
    });
}

// The cash book's walk over the index: where its breaks fall and what they show.
class IndexWalk : public CashBookVisitor {
public:
    std::map<size_t, CarryForward>& breaks;
    std::vector<quint32>& firstLine;
    qint64 lines = 0;
    // The row being fed to the walk. It carries the narration and cheque flags, which a LedgerRow
    // alone does not tell the index.
    const IndexRow* current = nullptr;
    // A break is announced before the row it precedes, so it waits here until that row's index is
    // known.
    std::optional<CarryForward> pending;
    CarryForward closingState;
    LedgerSums totals;

    IndexWalk(std::map<size_t, CarryForward>& b, std::vector<quint32>& f) : breaks(b), firstLine(f) {}

    void periodBreak(const CarryForward& s) override { pending = s; }
    void row(const LedgerRow&, size_t index) override
    {
        firstLine.push_back(static_cast<quint32>(lines));
        if (pending) {
            breaks.emplace(index, *pending);
            lines += kCashBreakLines;
            pending.reset();
        }
        lines += cashRowLineCount(current->narration, current->cheque);
    }
    void closing(const CarryForward& s, const LedgerSums& t) override
    {
        closingState = s;
        totals = t;
    }
};

} // namespace

LedgerRunLines::LedgerRunLines(db::Connection& work, qint64 runId, std::optional<CashPeriod> cashPeriod)
    : m_work(work), m_runId(runId), m_period(cashPeriod)
{
    bool ordered = true;
    const auto noteOrder = [&](const IndexRow& r) {
        ordered = ordered && r.ordered;
        // Keeps the order number of rows 0, kBlockRows, 2 * kBlockRows and so on, so readRows can
        // start near a row instead of at the top. It must run before the row's entry is added to
        // m_firstLine, whose size is the row's index here.
        if (m_firstLine.size() % kBlockRows == 0)
            m_blockOrder.push_back(r.order);
    };
    qint64 lines = 0;
    if (m_period) {
        IndexWalk walk(m_breaks, m_firstLine);
        CashBookWalk cash(*m_period, walk);
        scanIndex(work, runId, [&](const IndexRow& r) {
            noteOrder(r);
            // Must be set before cash.add, since the walk's row() reads it.
            walk.current = &r;
            cash.add(r.row);
        });
        // Ends the walk; the closing state and totals are copied only after it.
        cash.finish();
        m_closing = walk.closingState;
        m_sums = walk.totals;
        lines = walk.lines;
    } else {
        scanIndex(work, runId, [&](const IndexRow& r) {
            noteOrder(r);
            m_firstLine.push_back(static_cast<quint32>(lines));
            lines += ledgerRowLineCount(r.narration, r.cheque);
            m_sums.add(r.row);
        });
    }
    // Rows are read by their order number: a run without one in increasing
    // order is no run of our builds, and is not shown.
    if (!ordered)
        throw std::runtime_error("The rows of the run are not in order");
    const qint64 total = lines + (m_period ? kCashClosingLines : kLedgerTotalLines);
    if (total > std::numeric_limits<int>::max())
        throw std::runtime_error("The run has too many lines to show");
    m_rowLines = static_cast<int>(lines);
    m_lines = static_cast<int>(total);
    // Taken last on purpose: if the constructor throws, the destructor does not run, and a hold
    // taken earlier would never be released.
    holdRun(kActLedg, m_runId);
}

LedgerRunLines::~LedgerRunLines() { releaseRun(ctx().gCnWork.get(), kActLedg, m_runId); }

void LedgerRunLines::readRows(size_t first, size_t count, std::vector<LedgerRow>& out) const
{
    // With B for kBlockRows, first = 2B + 5 gives block 2 and skip 5: reading starts at the
    // block's first row and the five rows before the wanted one are passed over.
    const size_t block = first / kBlockRows;
    const size_t skip = first - block * kBlockRows;
    size_t seen = 0;
    // The rows stay where the hold keeps them once the run's owner let them go.
    forEachLedgerRowFrom(m_work, heldRows(kActLedg, m_runId), m_blockOrder[block], static_cast<qint64>(skip + count),
                         [&](const LedgerRow& r) {
                             if (seen++ >= skip)
                                 out.push_back(r);
                         });
}

void LedgerRunLines::rowLines(size_t k, const LedgerRow& row, std::vector<ui::ListLine>& out) const
{
    if (!m_period) {
        ledgerRowLines(row, out);
        return;
    }
    // Break lines come before the row's own, in the order the index counted them.
    if (const auto b = m_breaks.find(k); b != m_breaks.end())
        cashBreakLines(b->second, out);
    cashRowLines(row, k, out);
}

void LedgerRunLines::trailerLines(std::vector<ui::ListLine>& out) const
{
    if (m_period)
        cashClosingLines(m_closing, m_sums, out);
    else
        ledgerTotalLines(m_sums, out);
}

void LedgerRunLines::lines(int first, int count, std::vector<ui::ListLine>& out)
{
    if (count <= 0)
        return;
    const int end = first + count;
    std::vector<ui::ListLine> made;
    int madeFrom = m_rowLines;  // the line `made` starts at
    if (first < m_rowLines) {
        // The rows whose lines the range touches: from the row of its first
        // line to the row of its last.
        const auto rowOf = [this](int line) {
            return static_cast<size_t>(std::upper_bound(m_firstLine.begin(), m_firstLine.end(), quint32(line))
                                       - m_firstLine.begin() - 1);
        };
        const size_t k0 = rowOf(first);
        const size_t k1 = rowOf(std::min(end, m_rowLines) - 1);
        std::vector<LedgerRow> rows;
        rows.reserve(k1 - k0 + 1);
        readRows(k0, k1 - k0 + 1, rows);
        for (size_t i = 0; i < rows.size(); ++i)
            rowLines(k0 + i, rows[i], made);
        madeFrom = static_cast<int>(m_firstLine[k0]);
    }
    // The resize puts the trailer's first line exactly at m_rowLines, the position the index gives
    // it. When the range starts inside the trailer, or the run is empty, no rows were read and the
    // size is 0.
    if (end > m_rowLines) {
        // The trailer follows the last row's lines.
        made.resize(static_cast<size_t>(m_rowLines - madeFrom));
        trailerLines(made);
    }
    // made may begin before first, because whole rows are formatted: with madeFrom 10 and first
    // 12, copying starts at element 2. Positions past the end of made become blank lines, so the
    // caller still gets count lines.
    for (int line = first; line < end; ++line) {
        const size_t at = static_cast<size_t>(line - madeFrom);
        out.push_back(at < made.size() ? std::move(made[at]) : ui::ListLine{});
    }
}

} // namespace vv::reports
