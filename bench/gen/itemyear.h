#pragma once
// The stock year with item-document lines: one SPDet line per stock line
// (the generator's documents are their own stock entries, SF1Id = SPId),
// numbered headers and the stock links, added by bulk SQL.

#include "gen/stockyear.h"

namespace vv::bench {

// Adds the lines, numbers and links once; a year that has them is left as it is.
void addItemLines(StockYear& y);

} // namespace vv::bench
