#pragma once
// Account balances from the opening balances (OpBal) and the accounting
// engine (File1 headers, File2 lines) of the open year file. A balance is
// signed: positive a debit balance, negative a credit one. Nothing is cached.
//
// The plain functions throw; ZNActBal and ZNActOrCr are the library forms the
// windows call, which show "ZNActBal " / "ZNActOrCr " with the error and count
// a failed part as 0.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <unordered_map>
#include <vector>

namespace vv::balances {

// "OP" takes the vouchers before the date, "CL" those up to and including it
// (any letter case); any other kind takes every voucher of the year file.
// Cost centre 0 is every cost centre. Rounded to two decimals.
double accountBalance(db::Connection& year, qint64 actId, const QDate& date, const QString& kind, int companyId,
                      int yearId, int costId);

// Every account's balance as on the date, in one query; accounts without any
// row are missing (balance 0).
std::unordered_map<qint64, double> allBalances(db::Connection& year, const QDate& date, const QString& kind,
                                               int companyId, int yearId, int costId);

// The debit ("DR") or credit ("CR") total of a period: mode 1 from..to, mode
// 2 the calendar month of `from`, any other mode the whole year file. The
// opening side counts only when `from` is the first day of the year.
// The balances of the accounts asked, in one query; an account without any
// row is missing (balance 0).
std::unordered_map<qint64, double> accountBalances(db::Connection& year, const std::vector<qint64>& actIds,
                                                   const QDate& date, const QString& kind, int companyId, int yearId,
                                                   int costId);

// Every account's balance by cost centre as on the date, in one pass over
// each table: for each cost centre asked, the balances allBalances gives for
// it (accounts without any row missing).
std::unordered_map<qint64, std::unordered_map<qint64, double>>
balancesByCostCentre(db::Connection& year, const QDate& date, const QString& kind, int companyId, int yearId,
                     const std::vector<qint64>& costIds);

double periodTotal(db::Connection& year, qint64 actId, const QDate& from, const QDate& to, const QString& side,
                   int companyId, int yearId, int mode, int costId, const QDate& yearFrom);

} // namespace vv::balances

namespace vv {

// Library forms over the working context's first day of the year; the
// connection arguments the callers pass are the year file (masters unused).
double ZNActBal(qint64 actId, const QDate& date, const QString& kind, db::Connection* cnYear, db::Connection* cnMst,
                int companyId, int yearId, const QString& sttsId, int costId);
double ZNActOrCr(qint64 actId, const QDate& from, const QDate& to, const QString& side, db::Connection* cnYear,
                 db::Connection* cnMst, int companyId, int yearId, const QString& sttsId, int mode, int costId);

// The amount with two decimals and " Dr" (zero and above) or " Cr" (below zero).
QString FmtDrCr(double amount);

} // namespace vv
