#pragma once
// The two-sided statements of PLStd (work file): the profit and loss account
// and the balance sheet, with their section results in PLStdDiff.
//
// Each build reads every figure first (one balances::periodTotals call for
// the profit and loss account; one allBalances and one periodTotals call for
// the balance sheet), places the entries on their sides in memory, then
// writes the run and its PLStdDiff rows through replaceRun in one transaction:
// a failure leaves the window's previous run as it was.
//
// Placing:
//   profit and loss  debit entries (side 1) are appended; credit entries
//                    (side 2) go into the section's next credit row: the first
//                    into the section's first row, each later one into the row
//                    after the previous credit entry, a new row when there is
//                    none.
//   balance sheet    each side fills from the top: an entry goes into the
//                    first row whose side is free (group and account id 0).
//
// Amounts are whole paise inside the readers; the rows keep doubles.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <functional>
#include <QString>
#include <unordered_map>
#include <vector>

namespace vv::reports {

inline const WorkTable kPLStd{QStringLiteral("PLStd"), QStringLiteral("PLStdId"), QStringLiteral("SrNo")};

struct StatementRow {
    qint64 srNo = 0;
    int sec = 1;
    QString part1 = QStringLiteral(" ");
    double val1 = 0;
    QString part2 = QStringLiteral(" ");
    double val2 = 0;
    qint64 grpId1 = 0, actId1 = 0, grpId2 = 0, actId2 = 0;
};

// The rows of a statement being placed.
class TwoSided {
public:
    struct Entry {
        QString part;
        double val = 0;
        qint64 grpId = 0, actId = 0;
    };
    // Profit and loss.
    void appendDebit(int sec, const Entry& e);
    void placeCredit(int sec, const Entry& e);
    // Balance sheet: side 1 or 2 from the top.
    void placeFromTop(int side, const Entry& e);
    // A new last row with the entry on `side`, the other side empty.
    void appendRow(int sec, int side, const Entry& e);

    const std::vector<StatementRow>& rows() const { return m_rows; }

private:
    std::vector<StatementRow> m_rows;
    int m_creditSec = 0;
    size_t m_nextCredit = 0;  // row index of the section's next credit entry
};

struct PNLRequest {
    QDate from, to;
    int costId = 0;  // 0: every cost centre
    bool detail = false;
    double openingStock = 0, closingStock = 0;
    int companyId = 1, yearId = 1;
    QDate yearFrom;  // the open year's first day
};

// The rows of the profit and loss account, without writing them.
std::vector<StatementRow> placePNL(db::Connection& year, db::Connection& mst, const PNLRequest& r,
                                   const Progress& progress = {});
// Builds a new run (PLStd and PLStdDiff) in place of `previousRun`.
qint64 BuildPNL(db::Connection& year, db::Connection& mst, db::Connection& work, const PNLRequest& r,
                qint64 previousRun, const Progress& progress = {});

// The PLStdDiff rows of rows in a run: per section, the previous section's
// credit total minus its debit total (account lines not counted).
struct SectionDiff {
    int sec = 1;
    double preDiff = 0;
};
std::vector<SectionDiff> FillPLStdDiff(const std::vector<StatementRow>& rows);

// Drops a run of PLStd and its PLStdDiff rows in one transaction.
void dropStatementRun(db::Connection& work, qint64 runId);

std::vector<StatementRow> readStatementRows(db::Connection& work, qint64 runId);

// The reading rule of the profit and loss account: the rows, the gross result
// when the section changes, the net result after the last row.
struct StatementItem {
    enum Kind { Row, Gross, Net } kind = Row;
    const StatementRow* row = nullptr;
    qint64 result = 0;          // Gross: C - D; Net: C - D (paise)
    qint64 debit = 0, credit = 0;  // D and C at that point
};
std::vector<StatementItem> readStatement(const std::vector<StatementRow>& rows);

// Balance sheet.
struct BSRequest {
    QDate asOn;
    int costId = 0;
    bool detail = false;
    double openingStock = 0, closingStock = 0;
    int companyId = 1, yearId = 1;
    QDate yearFrom;
    // Called when the capital group has no account, as the build comes to
    // it and before any row is written (no transaction open).
    std::function<void()> noCapital;
};

// The year's profit from its first day to the as-on date, in paise; sales
// and incomes signed as the profit and loss account counts them.
qint64 CalcBSProfit(db::Connection& year, db::Connection& mst, const BSRequest& r, const Progress& progress = {});

struct BSResult {
    std::vector<StatementRow> rows;
    qint64 profit = 0;  // paise
    bool hasCapital = true;
};
BSResult placeBS(db::Connection& year, db::Connection& mst, const BSRequest& r, const Progress& progress = {});

struct BSRun {
    qint64 runId = 0;
    qint64 profit = 0;
    bool hasCapital = true;
};
BSRun BuildBS(db::Connection& year, db::Connection& mst, db::Connection& work, const BSRequest& r,
              qint64 previousRun, const Progress& progress = {});

// The capital accounts' shares in hundredths of a percent, by account: the
// sum over every cost centre (costId 0) or the share of one.
std::unordered_map<qint64, qint64> capitalShares(db::Connection& mst, int costId);

// A decimal number in plain text: no separators, trailing zeros dropped.
QString plainHundredths(qint64 hundredths);

inline const QString kNoCapital =
    QStringLiteral("There is no any capital account. The balance sheet may not tally.\nPlease create capital account.");

} // namespace vv::reports
