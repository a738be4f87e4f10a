#pragma once
// Account deletion: an account goes only while nothing refers to it. The
// check walks every financial year of the company (years::forEachYear, each
// year file on a private read-only connection) and looks in each year for
// documents, vouchers, stock entries, books, opening balances and bill-wise
// items naming the account, then in the masters file (posting accounts,
// product sources, party-wise rates) and the company settings file (posting
// definitions). A table missing from a file means that file holds no such
// rows. Errors are thrown (years::YearFileError for a year file that cannot be
// read, db::Error otherwise); the window reports them.

#include "platform/db/connection.h"

#include <QString>
#include <optional>

namespace vv::masters {

struct ActDelFiles {
    db::Connection& sys;  // OldMst
    db::Connection& mst;  // company masters file
    db::Connection& set;  // company settings file
    QString folder;       // program folder of the year files
};

// Where the account is first found in use ("SP", "File2.DrawnBank",
// "PrtyWRate", …): the years oldest first, in each year its own tables and
// then the masters; nullopt when nothing uses it.
std::optional<QString> actFirstUse(const ActDelFiles& files, int companyId, qint64 actId);

// True when nothing uses the account.
inline bool CanDelAct(const ActDelFiles& files, int companyId, qint64 actId)
{
    return !actFirstUse(files, companyId, actId).has_value();
}

// Removes the account and its details row in one transaction.
void deleteAct(db::Connection& mst, qint64 actId);

} // namespace vv::masters
