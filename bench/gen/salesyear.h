#pragma once
// The stock year with item-document lines, made ready for new sales bills
// (a party in a debtors group, a godown, ten batch-controlled products among
// the first twenty) and opened as the program opens a company's working
// files; and the 20-line sales bill the save benchmarks write into it.

#include "gen/stockyear.h"
#include "services/itemdocs/itemdoc.h"

namespace vv::bench {

// Made once per process, in the folder VEVARE_BENCH_YEAR names (kept between
// runs) or else in a temporary folder; synced to the disk before it is handed out.
StockYear& salesYear();

// A new 20-line sales bill "S" of the generator's company and year: half of
// its lines batch lines (each of the product's first batch), 2,000.00 in all.
itemdocs::ItemDoc salesBill(db::Connection& year, int companyId, int yearId);
inline itemdocs::ItemDoc salesBill(StockYear& y) { return salesBill(*y.year, y.companyId, y.yearId); }

} // namespace vv::bench
