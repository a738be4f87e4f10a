/*
 * Decides line by line whether a document issues more of a batch than the batch holds. The
 * constructor converts the issues and reads all the balances; from then on next() works from
 * memory, keeping its place in m_line and m_step between calls. This lets the caller show a
 * question and then carry on: runIssueChecks() drives the loop through callbacks, and
 * CheckSalBillStock() supplies the message box, the log and the connections. The balances are a
 * snapshot taken at construction, so a changed document needs a new IssueCheck.
 */
#include "services/stock/issuecheck.h"

#include "common/context.h"
#include "platform/ui/messages.h"
#include "services/batches/batches.h"
#include "services/batches/batchlist.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <QLocale>
#include <cmath>
#include <set>

namespace vv::services::stock {

namespace {

// Rounds to two decimals, halves away from zero, so 7.128 becomes 7.13.
double round2(double v) { return std::round(v * 100.0) / 100.0; }
// Quantities summed from stored doubles: a hair's difference is none.
bool below(double balance, double issue) { return issue - balance > 1e-9; }

QString num(double v) { return batches::plainNumber(v); }

} // namespace

// The steps build on each other: issues first, then the balances, then the document's own issue
// added to them, and rounding last, so that it acts on the finished sums.
IssueCheck::IssueCheck(db::Connection& year, db::Connection& mst, IssueCheckInput input) : m_in(std::move(input))
{
    // Sets, because a batch may stand on several lines; each is then asked for once per godown.
    std::set<long> products;
    std::map<int, std::set<long>> batchesByGodown;
    for (const IssueCheckLine& l : m_in.lines)
        if (l.batchCtrl) {
            products.insert(l.productId);
            batchesByGodown[godownOf(l)].insert(l.batchId);
        }

    // Each line's issue in the first unit, free quantity included.
    const units::UnitConverter cnv(mst, m_in.companyId, std::vector<long>(products.begin(), products.end()));
    m_issue.reserve(m_in.lines.size());
    for (const IssueCheckLine& l : m_in.lines) {
        // Lines without batch control keep their quantity unconverted, as next() passes over them
        // without using it.
        double issue = l.qty + l.freeQty;
        if (l.batchCtrl && l.unitId > 0)
            issue = cnv.qtyOrKeep(l.productId, l.unitId, 0, issue);
        // Every line gets an entry, batch-controlled or not, because next() reads m_issue by the
        // line's index.
        m_issue.push_back(issue);
    }
    if (m_in.dontUpdateStock || products.empty())
        return;

    // The balances of the document's batches at the year's end and, for a
    // bill, on its date: one query per godown the lines issue from.
    // A challan, a transfer and a return count their own issue up to their
    // date and look at the year's end only.
    const bool challan = m_in.mode != IssueCheckInput::Mode::Sale;
    // The results are keyed by godown and batch together, since one batch can lie in several
    // godowns with a balance in each.
    for (const auto& [godown, batchIds] : batchesByGodown) {
        const batches::BatchScope scope{m_in.companyId, m_in.yearId, godown, m_in.locationId, 0};
        const std::vector<long> ids(batchIds.begin(), batchIds.end());
        for (const auto& b : batches::balancesOfBatches(year, mst, scope, ids, m_in.yearEnd))
            m_yearEnd[{godown, b.batchId}] = b.parts.balance();
        if (!challan)
            for (const auto& b : batches::balancesOfBatches(year, mst, scope, ids, m_in.billDate))
                m_onDate[{godown, b.batchId}] = b.parts.balance();
    }

    // The stored document's own issue of each batch: all of it (the issue as
    // loaded), and what of it counts on each date in each godown of the location.
    if (m_in.spId > 0) {
        // The stored issue has already lowered the balance, so it is added back. With 4 left at
        // the year's end and 10 issued by the stored bill, 14 are available: raising the line to
        // 14 passes, 15 is asked about.
        const QDate ownUpTo = challan ? m_in.billDate : m_in.yearEnd;
        // The two dates come first because their placeholders stand in the select list, ahead of
        // those in the WHERE clause.
        db::Params params{isoDayAfter(ownUpTo), isoDayAfter(m_in.billDate), m_in.spId, m_in.docId};
        // total() gives 0 where sum() would give null, which matters when no row of a group lies
        // before the date. The plus before DocId keeps SQLite from using an index on that column.
        year.forEach(QStringLiteral("SELECT PrdEntId, GdnId, LocId, total(BasQty), "
                                    "total(CASE WHEN DocDate < ? THEN BasQty END), "
                                    "total(CASE WHEN DocDate < ? THEN BasQty END) "
                                    "FROM PrdEntDet WHERE SpId = ? AND +DocId = ? GROUP BY PrdEntId, GdnId, LocId"),
                     params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         const long id = static_cast<long>(r[0].toInt());
                         const int godown = static_cast<int>(r[1].toInt());
                         // The loaded issue counts the batch across all godowns and locations,
                         // whereas the balances below take back only what was issued at the
                         // document's location.
                         m_loaded[id] += r[3].toDouble();
                         if (r[2].toInt() == m_in.locationId) {
                             m_yearEnd[{godown, id}] += r[4].toDouble();
                             m_onDate[{godown, id}] += r[5].toDouble();
                         }
                         return true;
                     });
    }
    // A transfer compares the batch's balance as it stands.
    if (m_in.mode != IssueCheckInput::Mode::Transfer)
        for (auto& [id, v] : m_yearEnd)
            v = round2(v);
    for (auto& [id, v] : m_onDate)
        v = round2(v);
}

// A batch without an entry counts as holding nothing, so any issue above 0 exceeds it.
double IssueCheck::balance(const IssueCheckLine& l, bool atYearEnd) const
{
    const auto& m = atYearEnd ? m_yearEnd : m_onDate;
    const auto it = m.find({godownOf(l), l.batchId});
    return it == m.end() ? 0 : it->second;
}

// Each pass of the loop takes one step of one line. A sales line goes through steps 0, 1 and 2, a
// challan line through step 0 only, and a transfer or return line is settled in a single pass.
IssueCheckOutcome IssueCheck::next()
{
    using Kind = IssueCheckOutcome::Kind;
    const QString title = QStringLiteral("Message");
    // Under dontUpdateStock the constructor has read no balances, so the loop must not start; the
    // outcome is then Pass.
    while (!m_in.dontUpdateStock && m_line < m_in.lines.size()) {
        const IssueCheckLine& l = m_in.lines[m_line];
        const double issue = m_issue[m_line];
        const auto loaded = m_loaded.find(l.batchId);
        // A challan's every batch line is asked about; a bill's only when its issue rose.
        const bool challan = m_in.mode == IssueCheckInput::Mode::Challan;
        const bool transfer =
            m_in.mode == IssueCheckInput::Mode::Transfer || m_in.mode == IssueCheckInput::Mode::Return;
        // With 10 loaded for the batch, a sales line now issuing 8 has not risen and skips steps 0
        // and 1, while one issuing 12 takes both. A batch not in the stored document counts as 0
        // loaded.
        const bool raised = challan || below(loaded == m_loaded.end() ? 0 : loaded->second, issue);
        // The step moves on before anything is returned, so the call after a Yes continues with
        // the bill date check of the same line instead of asking again.
        const int step = m_step++;
        if (transfer) {
            // The place moves to the next line before a possible return, for the same reason.
            ++m_line;
            m_step = 0;
            if (l.batchCtrl && below(balance(l, true), issue))
                return {Kind::Refuse, l.row, QStringLiteral("Product Quantity is more than balance quantity"), title,
                        ui::vbCritical, {}, {}};
            continue;
        }
        // This also ends a line whose steps are used up; resetting m_step makes the next line
        // start at the year's end check.
        if (!l.batchCtrl || step > (challan ? 0 : 2)) {
            ++m_line;
            m_step = 0;
            continue;
        }
        if (step == 0 && raised) {
            // The year's end is only asked about, and a Yes does not spare a sales line the bill
            // date check that follows.
            const double bal = balance(l, true);
            if (below(bal, issue)) {
                IssueCheckOutcome o;
                o.kind = Kind::Ask;
                o.row = l.row;
                o.title = title;
                o.buttons = ui::vbYesNo;
                o.text = QStringLiteral("Issuing quantity is more than balance quantity") + u'\r'
                         + QStringLiteral("Product Name : ") + l.productName + u'\r'
                         + QStringLiteral("Balance quantity : ") + num(bal) + u'\r'
                         + QStringLiteral("Issuing quantity : ") + num(l.qty + l.freeQty) + u'\r'
                         + QStringLiteral("Do you want to continue");
                o.productName = l.productName;
                o.logRow.companyId = m_in.companyId;
                o.logRow.label = challan ? QStringLiteral("DC") : QStringLiteral("SALES");
                o.logRow.docPref = m_in.docPref;
                o.logRow.docNo = m_in.docNo;
                o.logRow.docDate = m_in.billDate;
                o.logRow.party = m_in.partyName;
                o.logRow.balanceQty = issue;
                o.logRow.issueQty = l.qty;
                return o;
            }
        } else if (step == 1 && raised) {
            const double bal = balance(l, false);
            if (below(bal, issue))
                return {Kind::Refuse, l.row,
                        QStringLiteral("Product Quantity on Date ")
                            + QLocale::c().toString(m_in.billDate, QStringLiteral("dd-MMM-yyyy"))
                            + QStringLiteral(" is more than balance quantity. Batch No: ") + l.batchNo
                            + QStringLiteral(" Product: ") + l.productName + QStringLiteral(" Balance Qty: ")
                            + num(bal) + QStringLiteral(" Invoice Qty: ") + num(l.qty),
                        title, ui::vbCritical, {}, {}};
        } else if (step == 2 && m_in.keptBillDate.isValid() && m_in.billDate > m_in.keptBillDate) {
            // This step does not look at `raised`. A risen line has already met the same balance
            // in step 1, so the step matters for lines left unchanged or lowered, whose batch may
            // hold less on the later date. Without a valid kept date it is skipped.
            const double bal = balance(l, false);
            if (below(bal, issue))
                return {Kind::Refuse, l.row,
                        QStringLiteral("Product Quantity is more than balance quantity. Product: ") + l.productName
                            + QStringLiteral(" Balance Qty: ") + num(bal) + QStringLiteral(" Invoice Qty: ")
                            + num(l.qty),
                        title, ui::vbCritical, {}, {}};
        }
    }
    // A default outcome is Pass; m_line stays at the end, so further calls give Pass again.
    return {};
}

// Returns true only after next() reports Pass, and leaves `failedRow` untouched in that case.
// `failedRow` may be null.
bool runIssueChecks(IssueCheck& check, const std::function<int(const IssueCheckOutcome&)>& show,
                    const std::function<void(const IssueCheckOutcome&)>& log, int* failedRow)
{
    for (;;) {
        const IssueCheckOutcome o = check.next();
        switch (o.kind) {
        case IssueCheckOutcome::Kind::Pass: return true;
        case IssueCheckOutcome::Kind::Ask:
            // Any answer other than Yes stops the checks, including a closed message box.
            if (show(o) != ui::vbYes) {
                if (failedRow)
                    *failedRow = o.row;
                return false;
            }
            // Logged as soon as the question is answered, so rows for earlier lines have already
            // gone to the log when a later line is refused.
            log(o);
            break;
        case IssueCheckOutcome::Kind::Refuse:
            // The answer is ignored here, because a refusal leaves nothing to choose.
            show(o);
            if (failedRow)
                *failedRow = o.row;
            return false;
        }
    }
}

} // namespace vv::services::stock

namespace vv {

bool CheckSalBillStock(const services::stock::IssueCheckInput& input, int* failedRow)
{
    using namespace services::stock;
    auto& c = ctx();
    // The constructor takes the input by value, so the caller's copy stays as it was.
    IssueCheck check(services::opened(c.gCnYear.get()), services::opened(c.gCnMst.get()), input);
    return runIssueChecks(
        check, [](const IssueCheckOutcome& o) { return ui::MsgBox(o.text, o.buttons, o.title); },
        [](const IssueCheckOutcome& o) {
            const StockLogEntry& e = o.logRow;
            SaveStkLog(e.label, e.docPref, e.docNo, e.docDate, e.party, o.productName, e.balanceQty, e.issueQty);
        },
        failedRow);
}

} // namespace vv
