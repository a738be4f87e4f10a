#pragma once
// The lines of a run of ActLedg on the ledger and cash ledger screens, read
// from the work table by row number as they come into view.
//
// Opening the source reads the run once for its index: where each row's
// lines begin (a row's narration and cheque lines follow it; a cash book's
// period break puts its three lines before the row), the carry-forward state
// of each break and the sums of the total lines. A block of lines is made
// when it is shown: its rows are read by their order number and made into
// lines by the screens' own line routines, so what a line shows has one
// definition whichever way the run is read. The screen keeps its lines after
// the run's owner built again or closed: the run is held while it is shown.

#include "platform/db/connection.h"
#include "platform/ui/runlist.h"
#include "services/reports/cashperiods.h"
#include "services/reports/ledger.h"

#include <map>
#include <optional>
#include <vector>

namespace vv::reports {

class LedgerRunLines : public ui::LineSource {
public:
    // The ledger screen's lines (no period), or the cash ledger's with its
    // period breaks. Reads the run's index; throws what the work file throws.
    LedgerRunLines(db::Connection& work, qint64 runId, std::optional<CashPeriod> cashPeriod = std::nullopt);
    // The run stays in the work table while the source shows it (holdRun):
    // an owner that built again or closed meanwhile leaves its rows to the
    // source, which deletes them when it goes.
    ~LedgerRunLines() override;
    LedgerRunLines(const LedgerRunLines&) = delete;
    LedgerRunLines& operator=(const LedgerRunLines&) = delete;

    int lineCount() const override { return m_lines; }
    void lines(int first, int count, std::vector<ui::ListLine>& out) override;

    qint64 runId() const { return m_runId; }
    size_t rowCount() const { return m_firstLine.size(); }

private:
    // The run's rows [first, first + count), in order.
    void readRows(size_t first, size_t count, std::vector<LedgerRow>& out) const;
    // The lines of row `k`, its break's first.
    void rowLines(size_t k, const LedgerRow& row, std::vector<ui::ListLine>& out) const;
    void trailerLines(std::vector<ui::ListLine>& out) const;

    static constexpr size_t kBlockRows = 64;
    db::Connection& m_work;
    qint64 m_runId;
    std::optional<CashPeriod> m_period;
    std::vector<quint32> m_firstLine;     // the first line of each row (its break included)
    std::vector<qint64> m_blockOrder;     // the RowNo of each block's first row
    std::map<size_t, CarryForward> m_breaks;  // the rows a break comes before, and what it shows
    CarryForward m_closing;
    LedgerSums m_sums;
    int m_rowLines = 0;  // the lines before the trailer
    int m_lines = 0;
};

} // namespace vv::reports
