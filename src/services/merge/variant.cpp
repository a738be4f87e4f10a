/*
 * Fills the settings of the two runs as plain data. The merge keeps the defaults of the step
 * structs and adds its log, module, type codes and profiles; the import switches off what its
 * source does not keep and puts fixed values in place of lookups. Each accessor builds its variant
 * on the first call and returns that same object afterwards, so a step may hold the reference for
 * the whole run.
 */
#include "services/merge/variant.h"

#include "services/itemdocs/profile.h"
#include "services/merge/documents.h"

namespace vv::merge {

namespace {

const itemdocs::DocProfile* mergeOpening() { return &itemdocs::openingStockProfile(); }
const itemdocs::DocProfile* importOpening() { return &itemdocs::importedOpeningStockProfile(); }

RunVariant merge()
{
    RunVariant v;
    v.logName = QStringLiteral("KMerge.log");
    v.modules = {20};
    v.untrimmedTypes = {QStringLiteral("SLRT"), QStringLiteral("PRRT"), QStringLiteral("EXST"), QStringLiteral("SHST")};
    v.opening.profile = mergeOpening;
    v.documents.profile = mergeDocumentProfile;
    return v;
}

// The previous version keeps no salesman, godown, cost centre or batch on
// its documents and stock rows: godown 1 and cost centre 1 stand for them.
RunVariant import()
{
    RunVariant v;
    v.logName = QStringLiteral("KImp.log");
    // The list of untrimmed type codes stays empty here, so an import compares every type code
    // trimmed.
    v.modules = {2, 6};
    v.copiesSource = true;
    v.masters.locationsGodownsCostCentres = false;
    v.masters.accountDetails = false;
    v.masters.accountLocationAndUser = false;
    v.masters.otherUnits = false;
    v.masters.godownRatesAndConversions = false;
    v.opening.stockKind = 85;
    v.opening.fixedGodown = 1;
    v.opening.fixedCost = 1;
    v.opening.ratesAndTax = false;
    v.opening.baseCopied = false;
    v.opening.profile = importOpening;
    v.stockVouchers.fixedGodown = 1;
    v.stockVouchers.fixedCost = 1;
    v.stockVouchers.keepsSalesman = false;
    v.vouchers.fixedCost = 1;
    v.documents.remapsSalesman = false;
    v.documents.fixedGodown = 1;
    v.documents.fixedCost = 1;
    // A set 0 differs from an empty optional: 0 itself is the value for these headers, while
    // fixedCost still gives 1 to their stock entries.
    v.documents.fixedChallanCost = 0;
    v.documents.voucherSalesman = false;
    v.documents.voucherLineCost = false;
    v.documents.billStockUser = false;
    v.documents.batches = false;
    v.documents.billLinesBySrNo = false;
    v.documents.linkModule = 2;
    v.documents.profile = itemdocs::importDocProfile;
    return v;
}

} // namespace

const RunVariant& mergeVariant()
{
    static const RunVariant v = merge();
    return v;
}

const RunVariant& importVariant()
{
    static const RunVariant v = import();
    return v;
}

} // namespace vv::merge
