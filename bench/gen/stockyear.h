#pragma once
// A large year for the stock and batch benchmarks, written by bulk SQL into a
// masters and a year file made from the program's own layouts: products with
// two units and a conversion, opening stock, stock-engine documents of the in,
// out and other kinds over the year, item document headers, and batches with
// their movements. Deterministic for a given size.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace vv::bench {

struct StockYearSize {
    int products = 10000;
    int stockLines = 1000000;
    int openingRows = 20000;
    int linesPerDocument = 10;
    int movementRows = 1000000;  // batch movements
    int batchesPerProduct = 5;
    int busyProductLines = 2000;    // stock lines of the busy product
    int busyProductBatches = 200;   // batches of the batch-picker product
    int guardIssues = 2000;         // issues of the guarded batch
};

struct StockYear {
    QString folder;
    std::unique_ptr<db::Connection> masters, year;
    int companyId = 1;
    int yearId = 1;
    QDate from{2024, 4, 1};
    QDate to{2025, 3, 31};
    std::vector<int> inKinds, outKinds;  // from the definitions layout
    std::vector<long> products;
    long busyProduct = 0;    // exactly busyProductLines stock lines
    long batchProduct = 0;   // busyProductBatches batches
    long guardBatch = 0;     // a batch with guardIssues issues after its receipt
    long guardReceipt = 0;   // the SPId of that receipt
};

// Builds the year in `folder` (which must exist); a folder that holds one
// made before with the same size is opened as it is.
// The year of that size, in a folder of its own under `folder` (StockYear::folder),
// made when no complete one is there.
StockYear makeStockYear(const QString& folder, const StockYearSize& size = {});

// The year of that size for this program alone, in
// VEVARE_BENCH_YEAR/programs/<program>: copied the first time from the one
// kept for every program in VEVARE_BENCH_YEAR (made there first when
// missing), then kept between runs with what the program wrote into it, so
// programs of one run that write into their year never wait for each other.
// Without VEVARE_BENCH_YEAR, a year in a temporary folder.
StockYear programStockYear(const StockYearSize& size = {});

// Item document lines (SPDet) for the year's stock lines, one per stock line
// on the document of the same id, with rates by product (5 to 54.50 per first
// unit) and MRP at one and a half times the rate. A year that has lines keeps them.
void addDocumentLines(StockYear& year);

} // namespace vv::bench
