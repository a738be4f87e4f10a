#pragma once
// The voucher registers of the work table JVTempReg: the day book of a
// period, the journal, debit-note and credit-note registers, and the income
// and expense summaries. One build serves every kind; the kinds differ only
// in the row of kRegisterKinds.
//
// A register run holds, per voucher, its header row (the File1 account and
// DocAmt on the header's side) followed by one row per File2 line (the line
// account and Amt on the other side). The vouchers and their lines are read
// in one left join before the work file's write lock is taken; names come
// from one ActMst read.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vv::reports {

inline const WorkTable kJVTempReg{QStringLiteral("JVTempReg"), QStringLiteral("TempId"), QString()};

enum class RegisterKind { DayBook, JV, DebitNote, CreditNote };

struct RegisterKindSpec {
    RegisterKind kind;
    QStringList docIds;  // File1.DocId; empty: every kind
    bool dayBook;        // SrNo, DocId and OpAmt, and the full line rows
};

const RegisterKindSpec& registerKind(RegisterKind kind);

struct RegisterRequest {
    RegisterKind kind = RegisterKind::DayBook;
    QDate from, to;
    bool prefixFilter = false;
    QString prefix;  // compared trimmed and upper-cased, bound
    int companyId = 1, yearId = 1;
    QString sttsId = QStringLiteral("1");
};

struct RegisterResult {
    qint64 runId = 0;     // 0: no voucher, nothing written (the previous run dropped)
    qint64 vouchers = 0;
    std::vector<qint64> withoutLines;  // File1Id of vouchers that have no File2 line
    // JV, debit and credit notes: a voucher without lines ends the build; the
    // run holds the rows of the vouchers up to it (its header row the last).
    bool endedWithoutLines = false;
};

RegisterResult buildRegister(db::Connection& year, db::Connection& mst, db::Connection& work,
                             const RegisterRequest& r, qint64 previousRun, const Progress& progress = {});

// The income ("INCO") and expense ("EXPN") summaries: one row per account of
// the group type with postings in the period in the window's kinds (receipts
// '15'/'67' for income, payments '16'/'68' for expenses): its header and line
// postings, each on its own side, and OpAmt the sum of its opening rows dated
// in the period.
enum class SummaryKind { Income, Expense };

struct SummaryRequest {
    SummaryKind kind = SummaryKind::Income;
    QDate from, to;
    int companyId = 1, yearId = 1;
    QString sttsId = QStringLiteral("1");
};

struct SummaryResult {
    qint64 runId = 0;
    qint64 rows = 0;
    qint64 accounts = 0;  // the company's accounts of the group type
    bool anyOpening = false;  // an opening figure in the period (rows or not)
    bool hasRows() const { return rows > 0 || anyOpening; }
};

SummaryResult buildSummary(db::Connection& year, db::Connection& mst, db::Connection& work, const SummaryRequest& r,
                           qint64 previousRun, const Progress& progress = {});

// The kinds and group type of a summary.
QStringList summaryDocIds(SummaryKind kind);
QString summaryGroupType(SummaryKind kind);

} // namespace vv::reports
