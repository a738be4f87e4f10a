#pragma once
// Opening balances of accounts per cost centre (OpBal in the year file):
// OpAmt positive is a debit balance, negative a credit one. Account 14
// ("Closing Stock Value") carries a cost centre's opening stock value and
// account 13 ("Opening Balance Difference") the amount that brings the cost
// centre's rows to a zero sum; both are made sure of in the masters file.
// Plain functions over the connections; errors are thrown and the window
// reports them. Amounts are compared in whole paise.

#include "platform/db/connection.h"
#include "services/billwise/billwise.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::masters {

inline constexpr qint64 OpDiffActId = 13;
inline constexpr qint64 ClStkActId = 14;

// Who writes, and the year the rows belong to.
struct OpBalWho {
    int companyId = 0;  // NewId
    int yearId = 0;     // OldId
    int locId = 1;
    int userId = 0;
    QString sttsId = QStringLiteral("1");
    QDate yearFrom;     // DocDate of every row
};

// Adds accounts 13 and 14 when missing, with every column, in one transaction.
void ensureOpSysActs(db::Connection& mst, const OpBalWho& who);

struct OpCost {
    int id = 0;
    QString name;
};
// The cost centres of the company and location, by name.
std::vector<OpCost> listOpCosts(db::Connection& mst, int companyId, int locId);
// The cost centre of that name (trimmed, without regard to case); 0 when none.
int findOpCost(db::Connection& mst, int companyId, int locId, const QString& name);

struct OpAccount {
    qint64 id = 0;
    QString code;  // ActUsrCode1, Null as empty
    QString name;
};
// The company's accounts by name, without regard to case.
std::vector<OpAccount> listOpAccounts(db::Connection& mst, int companyId);
// By code or by name, trimmed and without regard to case.
std::optional<OpAccount> findOpAccountByCode(db::Connection& mst, int companyId, const QString& code);
std::optional<OpAccount> findOpAccountByName(db::Connection& mst, int companyId, const QString& name);

// One row as the grid shows it.
struct OpRow {
    qint64 actId = 0;
    QString code;
    QString name;
    double amount = 0;    // never negative
    bool credit = false;  // "Cr"; anything else is a debit
    QString remark;
};

struct OpLoaded {
    std::vector<OpRow> rows;          // the cost centre's rows other than 13 and 14, in stored order
    std::optional<double> stockValue; // the sum of account 14's rows; nullopt when there is none
};
// One query over the year file joined to the masters file.
OpLoaded loadOpBal(db::Connection& year, db::Connection& mst, const OpBalWho& who, int costId);

// The company's opening stock of the year, Qty × Rate over every godown and
// cost centre; nullopt when there is none.
std::optional<double> openingStockValue(db::Connection& year, int companyId, int yearId);

struct OpTotals {
    double dr = 0;
    double cr = 0;
    double diff = 0;  // cr − (dr + stock): positive means account 13 is debited
};
OpTotals calOpTotals(const std::vector<OpRow>& rows, double stockValue);

// The leading number of a typed amount ("12/5" is 12); 0 when none.
double typedAmount(const QString& text);

// The opening item of a party row, as the bill-wise adjustment takes it.
billwise::DocIdentity openingItem(const OpBalWho& who, qint64 actId, bool credit, double amount, const QDate& dueDate);

// Rewrites the cost centre's rows in one transaction: the bill-wise opening
// items of its parties (and of the grid's parties) removed, its stored rows
// deleted, every grid row written, then account 13 when the difference is
// not 0.00 and account 14 when the stock value is above zero. Nothing is
// written when anything fails. Returns the opening items to hand to the
// bill-wise adjustment after the commit, in order: the party rows of the grid,
// then the rows of the same parties in the year's other cost centres (their
// items went with the removal). An opening item is known by its party and
// direction only, so rows of one party and direction make one item of their
// sum, at the place of the first. `dueDate` is today.
std::vector<billwise::DocIdentity> saveOpBal(db::Connection& year, db::Connection& mst, const OpBalWho& who,
                                             int costId, const std::vector<OpRow>& rows, double stockValue,
                                             const QDate& dueDate);

// A balance brought from another company's year (the merge), its account and
// cost centre already found in this company.
struct OpBalCopy {
    qint64 actId = 0;
    int costId = 0;
    QString docPref;
    qint64 docNo = 0;
    QDate docDate;
    double amount = 0;  // signed: below zero is a credit
    QString remark;
};
// Adds the balance beside the year's rows, changing none, all or nothing
// under a savepoint inside the caller's transaction. A party's opening item
// is one per party and direction, as the window keeps it: the party's rows
// in that direction, this one with them, make its amount, taken wholly on
// account. Returns whether the account is a party (an item was written).
bool addCopiedOpBal(db::Connection& year, db::Connection& mst, const OpBalWho& who, const OpBalCopy& row,
                    const QDate& dueDate);

} // namespace vv::masters
