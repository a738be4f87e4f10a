#pragma once
// Set-based debit and credit totals of the accounting engine for the
// drill-down of the statements: every account over a period, one account
// month by month, day by day, and the voucher lines of one day. Each is one
// grouped pass, never a query per account, month or day; the figures equal
// ZNActOrCr (mode 1 and 2) and ZNActBal ("CL") to the paisa.
//
// Totals are unrounded sums, as ZNActOrCr gives them; balances are rounded
// to two decimals, as ZNActBal gives them. Cost centre 0 is every cost
// centre; a cost centre restricts the headers (File1.CostId) and the
// opening balances (OpBal.CostId).

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <unordered_map>
#include <vector>

namespace vv::balances {

struct Scope {
    int companyId = 1;
    int yearId = 1;
    int costId = 0;
    QDate yearFrom;  // the open year's first day: its opening amounts count on it
};

struct DrCr {
    double dr = 0, cr = 0;
};

// Every account's debit and credit totals from..to (both included); the
// opening amounts of each sign are added when `from` is the year's first day.
std::unordered_map<qint64, DrCr> periodTotals(db::Connection& year, const QDate& from, const QDate& to,
                                             const Scope& scope);

struct PeriodRow {
    QDate date;  // the first day of the month, or the day
    double dr = 0, cr = 0;
    double balance = 0;  // closing balance at the end of the month or day
};

// The twelve months from the year's first month: the debit and credit of
// each calendar month (the first with the opening amounts when the year
// begins on its first day) and the balance at each month's end.
std::vector<PeriodRow> monthTotals(db::Connection& year, qint64 actId, const Scope& scope);

// The days of the month of `month` with a debit or a credit (rounded to the
// paisa), with the balance at each day's end; the year's first day counts its
// opening amounts.
std::vector<PeriodRow> dayTotals(db::Connection& year, qint64 actId, const QDate& month, const Scope& scope);

struct DayLine {
    qint64 file1Id = 0, file2Id = 0;
    QString docPref;
    qint64 docNo = 0;
    int docId = 0;
    qint64 otherActId = 0;  // the account on the other side
    QString otherName;
    bool debit = true;
    double amt = 0;
};

// The voucher lines of one day that touch the account (status `sttsId`),
// in date and voucher order: a line whose header is the account names the
// line's account, one whose line is the account names the header's; each
// line once.
std::vector<DayLine> dayLines(db::Connection& year, db::Connection& mst, qint64 actId, const QDate& day,
                              const QString& sttsId, const Scope& scope);

} // namespace vv::balances
