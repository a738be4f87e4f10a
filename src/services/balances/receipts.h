#pragma once
// A party's last receipt: the account summaries of the bills (the previous
// balance, the balance with this bill and the last payment) print its amount
// and date.

#include "platform/db/connection.h"

#include <QDate>

namespace vv::balances {

struct LastReceipt {
    double amount = 0;  // the receipt's line on the party; 0 when there is none
    QDate date;         // invalid when there is none
    bool found() const { return date.isValid(); }
};

// The latest receipt voucher (kind 67) of the company dated on or before
// `upTo` with a line on the party; among receipts of that date the one with
// the highest File1Id. Read through the index of the party's lines. Throws
// db::Error.
LastReceipt lastReceipt(db::Connection& year, int companyId, qint64 partyId, const QDate& upTo);

} // namespace vv::balances
