#pragma once
// Bulk deletion of a company's data: the open year's transactions, with the
// company's accounts or products, only the cash business of chosen kinds, or
// everything but the opening figures.
//
// One step: the masters file is the connection's main file and the year file
// is attached, so both commit together or not at all. Questions come before
// the step (cashQuestions), refusals after it (the result).

#include "common/liberrors.h"
#include "services/maintenance/run.h"

#include <QString>
#include <set>
#include <stdexcept>
#include <vector>

namespace vv::maintenance {

enum class DeleteOption { AccountsAndTransactions, ProductsAndTransactions, Transactions, CashOnly, AllButOpening };

// The kinds of the cash deletion.
struct CashKinds {
    bool sale = false, salesReturn = false, purchase = false, purchaseReturn = false, dc = false, grn = false,
         receipt = false, payment = false;
};

// One statement of an emptying list: a table of the masters or year file,
// emptied whole or where the condition holds.
struct Emptying {
    bool year = false;
    const char* table;
    const char* condition = nullptr;
};
enum class EmptyingList { Accounts, Products, Transactions, AllButOpening };
const std::vector<Emptying>& emptyingList(EmptyingList list);

// A cash voucher made from a bill or a commission entry: it goes only when
// the clerk says Yes to its text.
struct CashQuestion {
    qint64 file1Id = 0;
    QString text;
};
std::vector<CashQuestion> cashQuestions(const CashKinds& kinds);

// A refusal of a cash document, shown after the commit (critical icon).
struct DeleteNotice {
    QString text;
    QString title;
};

// A failing statement, after both files were rolled back: the list's label
// ("Deleteing transactions" or "Delete products") and the error.
struct DeleteFailure : std::runtime_error {
    DeleteFailure(QString l, ErrInfo e) : std::runtime_error(e.description.toStdString()), list(std::move(l)), info(std::move(e)) {}
    QString list;
    ErrInfo info;
};

// Runs the option. `yes` holds the vouchers the clerk let go (cashQuestions).
// Returns the refusals of the cash deletion. Throws DeleteFailure.
std::vector<DeleteNotice> deleteData(DeleteOption option, const CashKinds& kinds, const std::set<qint64>& yes,
                                     MaintenanceRun& run);

} // namespace vv::maintenance
