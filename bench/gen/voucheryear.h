#pragma once
// A year of accounting vouchers for the voucher benchmarks, written by bulk
// SQL into a year file made by the program's own layouts (BenchFolder).

#include "platform/db/connection.h"

namespace vv::bench {

// `count` vouchers of the five voucher kinds in turn (File1 kinds "67" to
// "71", prefixes "R", "P", "J", "D", "C", numbers 1 upwards per kind), dated
// over the year 1 April 2024 to 31 March 2025, each with three File2 lines of
// 100 on the accounts firstAccount … firstAccount + accounts − 1 in turn (the
// header takes the next one). Ids follow the largest already there; relies on
// nothing else (the accounts need not exist for the rows to be read).
void addVouchers(db::Connection& year, int companyId, int yearId, int count, qint64 firstAccount, int accounts);

} // namespace vv::bench
