#pragma once
// The two runs over another folder's company: the merge (a folder kept by
// this version) and the import (a folder kept by the previous version). They
// are one run; what differs is said here once, a struct per step, and each
// step reads its own part. Nothing else in the run asks which one it is.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vv::itemdocs {
struct DocProfile;
}

namespace vv::merge {

struct MastersVariant {
    // Locations, godowns and cost centres are copied after the products.
    bool locationsGodownsCostCentres = true;
    // An account comes with its details (ActDet).
    bool accountDetails = true;
    // An added account names the open location and the user; without, both 0.
    bool accountLocationAndUser = true;
    // A product's second and third unit and a dated rate's unit are found by
    // name; without, they are 0.
    bool otherUnits = true;
    // A product comes with its godown rates and unit conversions.
    bool godownRatesAndConversions = true;
};

struct OpeningVariant {
    int stockKind = 99;       // the source's opening-stock rows of this kind (DocId)
    std::optional<qint64> fixedGodown;   // none: the source godown found by name
    std::optional<qint64> fixedCost;     // none: found by name (balances too)
    bool ratesAndTax = true;  // Rate1 to Rate5 and the tax columns come over
    // The base quantity and rate: the source's BasQty and BasRate (true) or
    // its Qty and Rate as they stand (false).
    bool baseCopied = true;
    // The save of a copied row: its kind and whether it writes batches.
    const itemdocs::DocProfile* (*profile)() = nullptr;
};

struct StockVoucherVariant {
    std::optional<qint64> fixedGodown;  // header and lines; none: found by name
    std::optional<qint64> fixedCost;
    bool keepsSalesman = true;          // false: salesman 0
};

// Read by the accounting-voucher step. The engine links that mark a
// document's accounting entry are those of the run's modules.
struct VoucherVariant {
    // Header CostId and every line's ACostId; none: the header's found by
    // name and the lines without one, as the voucher windows save them.
    std::optional<qint64> fixedCost;
};

// Read by the item-document and quotation steps.
struct DocumentVariant {
    bool remapsSalesman = true;     // false: salesman 0
    std::optional<qint64> fixedGodown;         // header and line godown; none: found by name
    std::optional<qint64> fixedCost;           // bills' header, every stock entry, the voucher
    std::optional<qint64> fixedChallanCost;    // challan and GRN header (their stock entry takes fixedCost)
    // false: the voucher's salesman and its line's cost centre stay Null,
    // and so does a bill's stock entry's user (a challan's or GRN's names it).
    bool voucherSalesman = true;
    bool voucherLineCost = true;
    bool billStockUser = true;
    bool batches = true;            // batch rows found or made per line
    // A bill's lines read by their line numbers; false: as the source keeps
    // them, as challans, GRNs and quotations always are.
    bool billLinesBySrNo = true;
    int linkModule = 20;            // MdlId of the engine links
    // The profile a copied document of that kind is saved with; none: the
    // document is refused and named.
    const itemdocs::DocProfile* (*profile)(int docId) = nullptr;
};

struct RunVariant {
    QString logName;           // in the program folder
    std::vector<int> modules;  // the DocIdDef modules whose kinds are copied
    // The type codes whose DocIdDef rows are found by the code as stored,
    // letter case aside; every other code is compared trimmed too.
    QStringList untrimmedTypes;
    // The run reads copies of the source files brought to our layout in a
    // temporary folder, never the files themselves.
    bool copiesSource = false;
    MastersVariant masters;
    OpeningVariant opening;
    StockVoucherVariant stockVouchers;
    VoucherVariant vouchers;
    DocumentVariant documents;
};

const RunVariant& mergeVariant();
const RunVariant& importVariant();

} // namespace vv::merge
