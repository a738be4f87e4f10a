/*
 * Builds, for each kind of calling window, a map from grid columns to values of a picked batch,
 * and gives a picker the helpers to apply it. A document id is resolved to a window, the window to
 * its item grid and date, and these to a filled target; nullopt at any step means there is nowhere
 * to write. The cell writer then turns each mapped value into text for one row. The duplicate
 * check, expiry notice and row insertion are separate helpers that act only on what they are
 * passed.
 */
#include "entries/common/batchtarget.h"

#include "app/windowregistry.h"
#include "entries/sales/salesgrid.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "common/libnum.h"
#include "services/taxes/taxes.h"

#include <QDateEdit>
#include <QWidget>

namespace vv::entries::common {

using V = BatchValue;

namespace {
// Fields not set here keep the struct's defaults: no split, taken batches refused, no
// completeRows. The two column arguments are both plain ints, balance first and then batch id, so
// swapping them still compiles.
BatchTarget base(ui::FlexGrid& grid, const QDate& docDate, int docId, int balCol, int idCol, bool expiryRule)
{
    BatchTarget t;
    t.grid = &grid;
    t.docDate = docDate;
    t.docId = docId;
    // Each map in okCells must write Balance to this column and BatchId to batchIdCol, because the
    // caller reads the balance back to learn whether a batch was taken and the duplicate check
    // reads the id.
    t.batchBalCol = balCol;
    t.batchIdCol = idCol;
    t.qtyCol = 6;
    t.expiryRule = expiryRule;
    return t;
}
} // namespace

BatchTarget invoiceTarget(ui::FlexGrid& grid, const QDate& docDate, int docId)
{
    using namespace sales;
    BatchTarget t = base(grid, docDate, docId, colBatchBal, colPrdEntId, true);
    t.split = true;
    t.okCells = {{colBatchNo, V::BatchNo},  {colExpiry, V::Expiry},    {colUnit, V::UnitName},
                 {colQty, V::Zero},         {colRate, V::SaleRate},    {colBasRate, V::SaleRate},
                 {colBatchBal, V::Balance}, {colUnitId, V::UnitId},    {colPrdEntId, V::BatchId},
                 {colMRP, V::Mrp},          {colPurRate, V::PurRate}};
    // Differs from okCells in two places: the product name is written too, and the quantity is the
    // batch's share of the split instead of 0.
    t.splitCells = {{colPrdName, V::ProductName}, {colBatchNo, V::BatchNo},  {colExpiry, V::Expiry},
                    {colUnit, V::UnitName},       {colQty, V::SplitQty},     {colRate, V::SaleRate},
                    {colBasRate, V::SaleRate},    {colBatchBal, V::Balance}, {colUnitId, V::UnitId},
                    {colPrdEntId, V::BatchId},    {colMRP, V::Mrp},          {colPurRate, V::PurRate}};
    return t;
}

// The challan grid: 17 product id, 18 batch balance, 19 unit id, 21 list
// rate, 22 batch id, 23 MRP, 25 MRP per first unit, 27 purchase rate.
BatchTarget challanTarget(ui::FlexGrid& grid, const QDate& docDate)
{
    BatchTarget t = base(grid, docDate, 95, 18, 22, true);
    // With no split here, the quantity typed in the picker goes straight to column 6, capped at
    // the batch balance.
    t.okCells = {{3, V::BatchNo},  {4, V::Expiry},  {5, V::UnitName}, {6, V::PickedQty}, {8, V::SaleRate},
                 {21, V::SaleRate}, {18, V::Balance}, {19, V::UnitId}, {22, V::BatchId}, {23, V::Mrp},
                 {25, V::Mrp},      {27, V::PurRate}};
    return t;
}

// The purchase return grid: 15 MRP, 17 batch balance, 18 unit id, 20 rate,
// 21 batch id, 23 MRP. Its rates are the batch's purchase rate.
BatchTarget purchaseReturnTarget(ui::FlexGrid& grid, const QDate& docDate)
{
    // The expiry rule is off, so an expired batch can still be taken for a return.
    BatchTarget t = base(grid, docDate, 97, 17, 21, false);
    t.okCells = {{3, V::BatchNo},  {4, V::Expiry},  {5, V::UnitName}, {6, V::Balance},  {17, V::Balance},
                 {18, V::UnitId},  {7, V::PurRate}, {20, V::PurRate}, {21, V::BatchId}, {15, V::Mrp},
                 {23, V::Mrp}};
    return t;
}

// The transfer grid: 15 stockist rate, 16 retail rate, 17 MRP, 19 batch
// balance, 20 unit id, 22 rate, 23 batch id, 25 MRP.
BatchTarget transferTarget(ui::FlexGrid& grid, const QDate& docDate)
{
    BatchTarget t = base(grid, docDate, 191, 19, 23, false);
    t.okCells = {{3, V::BatchNo},    {4, V::Expiry},    {5, V::UnitName},  {6, V::Balance},   {19, V::Balance},
                 {20, V::UnitId},    {7, V::PartyRate}, {22, V::PartyRate}, {23, V::BatchId}, {17, V::Mrp},
                 {25, V::Mrp},       {15, V::PartyRate}, {16, V::PartyRate}};
    return t;
}

// The older invoice grid: 17 batch balance, 18 unit id, 20 rate, 21 batch
// id, 22 MRP, 24 MRP, 26 purchase rate.
BatchTarget olderInvoiceTarget(ui::FlexGrid& grid, const QDate& docDate)
{
    BatchTarget t = base(grid, docDate, 93, 17, 21, true);
    t.okCells = {{3, V::BatchNo},   {4, V::Expiry},   {5, V::UnitName},  {6, V::Balance}, {17, V::Balance},
                 {18, V::UnitId},   {8, V::SaleRate}, {20, V::SaleRate}, {21, V::BatchId}, {22, V::Mrp},
                 {24, V::Mrp},      {26, V::PurRate}};
    return t;
}

BatchTarget perLineGodownTarget(ui::FlexGrid& grid, const QDate& docDate, int docId)
{
    BatchTarget t = base(grid, docDate, docId, 16, 21, false);
    // This layout sits one column to the right of the other numbered grids, so the default of 6
    // would point at the unit name.
    t.qtyCol = 7;
    t.okCells = {{4, V::BatchNo},  {5, V::Expiry},   {6, V::UnitName}, {7, V::Balance},  {16, V::Balance},
                 {17, V::UnitId},  {8, V::FirstMrp}, {20, V::FirstMrp}, {21, V::BatchId}};
    return t;
}

std::optional<WindowGrid> windowGrid(QWidget* window)
{
    if (!window)
        return std::nullopt;
    auto* grid = window->findChild<ui::FlexGrid*>(QStringLiteral("FG"));
    if (!grid)
        return std::nullopt;
    // The date starts out invalid and stays so when the window has no DTPDate; only a missing grid
    // makes the lookup fail.
    WindowGrid g{grid, {}};
    if (auto* date = window->findChild<QDateEdit*>(QStringLiteral("DTPDate")))
        g.docDate = date->date();
    return g;
}

namespace {
QWidget* liveWindow(const QString& name) { return app::WindowRegistry::instance().shared(name); }
} // namespace

std::optional<BatchTarget> invoicePickerTarget(int docId, QWidget* parentFrm)
{
    if (docId == sales::kWholesaleDocId || docId == sales::kRetailDocId) {
        const auto g = windowGrid(parentFrm);
        if (!g)
            return std::nullopt;
        return invoiceTarget(*g->grid, g->docDate, docId);
    }
    if (docId == 95) {
        // The caller is preferred when it is itself a challan window, so its own grid is filled
        // and not that of the registered instance.
        QWidget* w = parentFrm && parentFrm->objectName() == kChallanWindow ? parentFrm : liveWindow(kChallanWindow);
        const auto g = windowGrid(w);
        if (!g)
            return std::nullopt;
        return challanTarget(*g->grid, g->docDate);
    }
    return std::nullopt;
}

std::optional<BatchTarget> returnsPickerTarget(int docId)
{
    const QString name = docId == 93    ? kOlderInvoiceWindow
                         : docId == 97  ? kPurchaseReturnWindow
                         : docId == 191 ? kTransferWindow
                                        : QString();
    // Any id other than 93, 97 or 191 ends here, which is why the default branch of the switch
    // below can only mean 191.
    if (name.isEmpty())
        return std::nullopt;
    const auto g = windowGrid(liveWindow(name));
    if (!g)
        return std::nullopt;
    switch (docId) {
    case 93: return olderInvoiceTarget(*g->grid, g->docDate);
    case 97: return purchaseReturnTarget(*g->grid, g->docDate);
    default: return transferTarget(*g->grid, g->docDate);
    }
}

// PickedBatch holds references, so the row and list must outlive this call. Values with a listed
// text are passed on as listed; the others are formatted here.
QString batchValueText(BatchValue value, const PickedBatch& b)
{
    const services::batches::PickerRow& r = b.row;
    switch (value) {
    case V::ProductName: return b.list.productName;
    case V::BatchNo: return r.batchNo;
    case V::BatchId: return QString::number(r.batchId);
    case V::Expiry: return r.expiryText;
    case V::UnitName: return b.list.unitShortName;
    case V::UnitId: return QString::number(b.list.unitId);
    case V::Zero: return QStringLiteral("0");
    case V::Balance: return r.balanceText;
    case V::SplitQty:
        // With 30 left to place and a balance of 12, the row gets the balance text; with 5 left,
        // it gets 5.
        return b.splitQty <= r.balance ? services::batches::plainNumber(b.splitQty) : r.balanceText;
    case V::PickedQty:
        // Unlike SplitQty, a quantity of 0 or less counts as none typed and yields the whole
        // balance.
        return b.splitQty > 0 && b.splitQty <= r.balance ? services::batches::plainNumber(b.splitQty) : r.balanceText;
    case V::SaleRate: return r.partyRate != 0 ? r.partyRateText : r.mrpText;
    case V::PartyRate: return r.partyRateText;
    case V::PurRate: return r.purRateText;
    case V::Mrp: return r.mrpText;
    case V::Balance2: return FmtNum(r.balance, 2);
    case V::TaxName: return services::taxes::taxTypeName(r.taxCode);
    case V::TaxRate: return FmtNum(r.taxRate, 2);
    case V::TaxCode: return QString::number(r.taxCode);
    case V::FirstMrp: return r.firstMrpText;
    }
    return {};
}

void writeBatchCells(ui::FlexGrid& grid, int row, const std::vector<BatchCell>& cells, const PickedBatch& b)
{
    for (const BatchCell& c : cells)
        grid.setTextMatrix(row, c.col, batchValueText(c.value, b));
}

int duplicateBatchRow(const ui::FlexGrid& grid, int idCol, long batchId, int currentRow)
{
    // Row 0 is the heading, so starting at 1 leaves 0 free to mean that no other row holds the
    // batch. Ids are compared as numbers, not as text.
    for (int r = 1; r < grid.rows(); ++r)
        if (r != currentRow && db::leadingNumber(grid.textMatrix(r, idCol)) == static_cast<double>(batchId))
            return r;
    return 0;
}

std::optional<ExpiryNotice> expiryNotice(const QDate& docDate, const QDate& expiry)
{
    if (!expiry.isValid())
        return std::nullopt;
    const int months = services::batches::monthsToExpiry(docDate, expiry);
    // The tests run from the lowest month count up, and only a negative one refuses. For example,
    // 0 gives the this-month notice, 3 still gives a notice and 4 gives none.
    if (months < 0)
        return ExpiryNotice{true, QStringLiteral("This Product is expird."), ui::vbCritical};
    if (months == 0)
        return ExpiryNotice{false, QStringLiteral("This product is expiring this month"), ui::vbInformation};
    if (months <= 3)
        return ExpiryNotice{false,
                            QStringLiteral("This product is expiring in next ") + QString::number(months)
                                + QStringLiteral(" month"),
                            ui::vbInformation};
    return std::nullopt;
}

void insertGridRow(ui::FlexGrid& grid, int row)
{
    const int rows = grid.rows();
    // The grid grows first so that the last row has somewhere to move.
    grid.setRows(rows + 1);
    const int cols = grid.cols();
    // Copying runs from the bottom up so that no row is overwritten before it has moved. With 4
    // rows and an insert at 2, row 3 goes to 4, then row 2 to 3; the other direction would repeat
    // row 2 downwards. Only cell text is moved.
    for (int r = rows; r > row; --r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r, c, grid.textMatrix(r - 1, c));
    // The row still holds the text just copied down, so it is blanked last.
    for (int c = 0; c < cols; ++c)
        grid.setTextMatrix(row, c, QString());
}

} // namespace vv::entries::common
