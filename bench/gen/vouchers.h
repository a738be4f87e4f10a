#pragma once
// Accounting rows of a large year, written by bulk SQL into a company's year
// file: opening balances, voucher headers (File1) with their lines (File2),
// and a party's bill-wise open items (AgA1) with adjustments against some of
// them (AgA2). Deterministic for given counts. The accounts come from the
// masters (addAccounts of largeyear.h); nothing here reads them.

#include "platform/db/connection.h"

#include <QDate>
#include <vector>

namespace vv::bench {

struct VoucherSize {
    int lines = 1000000;        // File2 rows
    int linesPerVoucher = 4;
    qint64 busyAccount = 0;     // takes about busyEntries headers and lines
    int busyEntries = 100000;
};

// An opening balance for every account, then the vouchers over the year that
// begins on `from`, their accounts drawn from `accounts` (the busy account
// also on about busyEntries of the headers and lines together).
void addVouchers(db::Connection& year, int companyId, int yearId, const QDate& from,
                 const std::vector<qint64>& accounts, const VoucherSize& size);

// `items` invoices (debits) open on the party, each of 1,000.00; every third
// partly settled (300.00) by a receipt's adjustment, every tenth settled whole.
void addOpenItems(db::Connection& year, int companyId, int yearId, const QDate& from, qint64 party, int items);

} // namespace vv::bench
