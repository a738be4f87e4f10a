#pragma once
// Cash deposits (kind 62) and cash withdrawals (kind 63): one File1 header on
// the bank account and one File2 line on the built-in cash account (ActId 1,
// group 2), the deposit also with the notes and coins counted in File4. No
// bill-wise adjustment, no link rows. No window and no message: refusals and
// failures are thrown as vouchers::PostingError, whose message() the window
// shows. Numbers (next number, number check, default prefix) are the voucher
// service's (voucherposting.h), which serves every kind.

#include "services/vouchers/voucherposting.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::vouchers::cash {

inline constexpr int Deposit = 62;
inline constexpr int Withdrawal = 63;
inline constexpr qint64 CashAccount = 1;
inline constexpr qint64 CashGroup = 2;

// One row of the notes and coins: the face value in rupees as text ("500"),
// or "-1" for the coins row, whose count is the value of the coins in rupees.
struct Denomination {
    QString note;
    double nos = 0;

    bool coins() const { return note.trimmed() == QLatin1String("-1"); }
    double amount() const;  // face value times count; the coins' value
};

struct CashVoucher {
    int docId = Deposit;
    qint64 file1Id = 0;   // 0 for a new voucher
    QString docPref;      // as typed
    qint64 docNo = 0;
    QDate docDate;
    qint64 bankActId = 0;
    double amount = 0;
    QString docRmk;
    QString chqNo;        // withdrawal: required, stored as typed
    qint64 costId = 0;    // 0 for none
    std::vector<Denomination> notes;  // deposit: the grid's rows in order, counts of 0 included
};

// The field a refusal sends the user back to.
enum class Field { None, Bank, Amount, Cheque };
struct Refusal {
    QString message;
    Field field = Field::None;
};

// The checks before a save, in the order the user meets them.
std::optional<Refusal> check(const CashVoucher& v);

// The denominations total in paise (counts of 0 add nothing).
qint64 notesPaise(const std::vector<Denomination>& notes);

struct CashSaveResult {
    qint64 file1Id = 0;
    qint64 docNo = 0;       // the number stored (a taken number is replaced)
    bool renumbered = false;
};

// Saves a new voucher (file1Id 0) or an edited one in one transaction (inside
// a transaction the caller holds, under a savepoint of it). A new
// voucher whose number is taken gets the largest number of its prefix plus
// one; an edited one keeps its id, kind, prefix and number. An edited one that
// another workstation deleted meanwhile is refused as Deleted, nothing
// written. `v` takes the id and number stored.
CashSaveResult save(const Books& b, CashVoucher& v);

// Deletes File4, File2 and File1 rows of the voucher in one transaction.
void remove(const Books& b, qint64 file1Id);

struct ShownCash {
    CashVoucher v;              // notes: the stored File4 rows in stored order
    qint64 grpId = 0;           // File1.GrpId
    QString bankCode, bankName;
    double balance = 0;         // closing balance of the bank at the voucher date
};
// The voucher; nullopt when there is none. The balance is the one of the
// voucher's cost centre (`selectedCostId` when it has none; 0 all).
std::optional<ShownCash> load(const Books& b, qint64 file1Id, qint64 selectedCostId = 0);

// The denominations of the masters file, Note descending (coins, -1, last).
std::vector<int> noteList(db::Connection& mst);

} // namespace vv::vouchers::cash
