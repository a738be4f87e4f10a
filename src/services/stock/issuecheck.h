#pragma once
// The batch stock checks of a sales bill or a delivery challan before it is
// saved. Only batch-controlled lines are tested, and none under "Don't
// Update Stock". A line's issue is its quantity plus free quantity, in the
// product's first unit.
//
// A sales bill's line whose issue rose above its issue as loaded (0 for a
// new line or another batch):
//   - issuing more than the batch holds at the year's end is asked about
//     (Yes writes a stock-log row and the checks go on);
//   - issuing more than the batch holds on the bill date is refused.
// A bill moved to a later date has every batch line checked against the
// balance on the new date.
//
// A challan asks about every batch line issuing more than the batch holds
// at the year's end (its log rows say "DC"); nothing is refused.
//
// A transfer and a purchase return refuse every batch line issuing more
// than the batch holds at the year's end ("Product Quantity is more than
// balance quantity"); nothing is asked.
//
// Balances are the batch's in the line's godown (a line naming none: the
// document's) and location, with the
// document's own issue of the batch added back (a bill's up to the date
// asked, a challan's up to its own date), so an edited document counts only
// its change. The checker reads everything it needs in a few set-based
// queries when it is made; next() then walks the lines without a message:
// the window shows what it returns.

#include "platform/db/connection.h"
#include "services/stock/stocklog.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace vv::services::stock {

struct IssueCheckLine {
    int row = 0;             // the grid row, handed back with the outcome
    QString productName;
    QString batchNo;
    long productId = 0;
    long batchId = 0;
    int unitId = 0;          // the line's unit, 0 for the first unit
    double qty = 0;
    double freeQty = 0;
    bool batchCtrl = false;
    int godownId = 0;        // the godown the line issues from; 0 the document's
};

struct IssueCheckInput {
    // Return: the purchase return, refused as the transfer is.
    enum class Mode { Sale, Challan, Transfer, Return } mode = Mode::Sale;
    int companyId = 0;
    int yearId = 0;
    int docId = 93;          // the document's kind
    long spId = 0;           // the stored bill, 0 for a new one
    QDate billDate;
    QDate keptBillDate;      // the date the window kept when the bill was cleared or shown
    QDate yearEnd;
    int godownId = 0;
    int locationId = 0;
    bool dontUpdateStock = false;
    QString docPref;
    long docNo = 0;
    QString partyName;
    std::vector<IssueCheckLine> lines;
};

struct IssueCheckOutcome {
    enum class Kind { Pass, Ask, Refuse } kind = Kind::Pass;
    int row = 0;
    QString text;
    QString title;
    int buttons = 0;         // message buttons and icon
    StockLogEntry logRow;    // Ask: the row to log when the answer is Yes
    QString productName;     // Ask: for the log routine
};

class IssueCheck {
public:
    IssueCheck(db::Connection& year, db::Connection& mst, IssueCheckInput input);

    // The next question or refusal, or Pass once every line is through.
    // After an Ask answered Yes, call next() again to go on.
    IssueCheckOutcome next();

private:
    using GodownBatch = std::pair<int, long>;
    double balance(const IssueCheckLine& l, bool atYearEnd) const;
    int godownOf(const IssueCheckLine& l) const { return l.godownId > 0 ? l.godownId : m_in.godownId; }

    IssueCheckInput m_in;
    std::vector<double> m_issue;       // per line, first unit
    std::map<long, double> m_loaded;   // the stored bill's issue of each batch
    std::map<GodownBatch, double> m_yearEnd;  // balance at the year's end, own issue added back
    std::map<GodownBatch, double> m_onDate;   // balance on the bill date, own issue added back
    size_t m_line = 0;
    int m_step = 0;                    // within a line: 0 year end, 1 bill date, 2 later date
};

// The window's routine: runs the checks, asking and logging through the
// callbacks; false at the first "No" or refusal (its row in `failedRow`).
bool runIssueChecks(IssueCheck& check, const std::function<int(const IssueCheckOutcome&)>& show,
                    const std::function<void(const IssueCheckOutcome&)>& log, int* failedRow = nullptr);

} // namespace vv::services::stock

namespace vv {

// The checks with the system's messages and stock log, on the working
// context's connections; false when the bill may not be saved.
bool CheckSalBillStock(const services::stock::IssueCheckInput& input, int* failedRow = nullptr);

} // namespace vv
