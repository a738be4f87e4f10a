#pragma once
// The year the item-document benchmarks save into, and the pieces their
// documents are built from: number 1 of 1 December 2024, lines of products
// 101 onwards, batches as the generator stored them.

#include "gen/stockyear.h"
#include "services/itemdocs/itemdoc.h"

#include <functional>

namespace vv::bench {

// The folder a program generates its year in: VEVARE_BENCH_YEAR (with
// `below` under it, for a program whose year differs), made when missing,
// keeps the year between runs; without it, a temporary folder removed when
// the program ends.
QString yearFolder(const QString& below = {});

// The stock year in yearFolder(below), with the item-document lines when
// `itemLines`, both files written with full sync and opened as the program
// opens a company's working files; `fill` adds the program's own masters and
// rows, then both files are written to the disk.
StockYear makeWorkingYear(bool itemLines, const std::function<void(StockYear&)>& fill, const QString& below = {});

// Party group 100 (`group`, a party group), its account 10 (`party`) and
// godown 1 "Main" of location 1.
void addPartyAndGodown(db::Connection& masters, const QString& group = QStringLiteral("Debtors"),
                       const QString& party = QStringLiteral("Party"));

// Document `prefix`/1 of 1 December 2024 of kind `docId` in the year's
// company and year, from godown 1 and cost centre 1, for account `party`,
// by user -1.
itemdocs::ItemDoc documentHead(const StockYear& y, const QString& prefix, int docId, qint64 party = 10);

// Line i + 1 of the document: product 101 + i in `unitId`, `qty` at `rate`.
itemdocs::ItemLine productLine(int i, int unitId, double qty, double rate);

// The product's first unit.
int firstUnit(const StockYear& y, qint64 product);

// The product's first stored batch: its id, number and expiry.
struct StoredBatch {
    qint64 id = 0;
    QString number;
    QString expiry;
};
StoredBatch firstBatch(const StockYear& y, qint64 product);

// The batch of line `l` (of index `i`): when `stored`, its product's first
// stored batch, its number typed in lower case; otherwise a batch not stored
// yet, numbered `newPrefix` and the index, expiring 31/Mar/2026.
void typedBatch(const StockYear& y, itemdocs::ItemLine& l, int i, bool stored, const QString& newPrefix);

} // namespace vv::bench
