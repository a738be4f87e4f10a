#pragma once
// Where a batch picker writes the batch it took: the calling window's item
// grid, its document date, and which of its columns receive which value of
// the picked list row. Each calling kind has its own map; the picker knows
// none of their columns.
//
// After the picker closes, a batch balance above 0 in the row means a batch
// was taken; 0 or empty means the caller gives the line up.

#include "platform/ui/flexgrid.h"
#include "services/batches/batchlist.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vv::entries::common {

// A value of the picked list row (or of the picker) that a cell receives.
enum class BatchValue {
    ProductName,  // the picker's product caption
    BatchNo,      // as listed
    BatchId,      // the batch id (PrdEntId)
    Expiry,       // the expiry text as listed
    UnitName,     // short name of the product's first unit
    UnitId,       // that unit's id
    Zero,         // "0": the quantity is typed in the grid afterwards
    Balance,      // the batch balance as listed
    SplitQty,     // the split's quantity for the row: the remainder, at most the balance
    PickedQty,    // the quantity typed in the picker, at most the balance; none typed: the balance
    SaleRate,     // the party's rate, or the MRP when that is 0, two decimals
    PartyRate,    // the party's rate as listed
    PurRate,      // the purchase rate as listed
    Mrp,          // the MRP as listed (two decimals)
    Balance2,     // the batch balance with two decimals
    TaxName,      // name of the latest receipt's tax type
    TaxRate,      // its percent, two decimals
    TaxCode,      // its type code
    FirstMrp,     // the MRP of the batch's first receipt (godown-per-line list), two decimals
};

struct BatchCell {
    int col;
    BatchValue value;
};

struct BatchTarget {
    QPointer<ui::FlexGrid> grid;
    QDate docDate;          // the expiry rule's date
    int docId = 0;          // the calling kind
    int batchBalCol = 0;    // 0 written here on Cancel and on a refused expired batch
    int batchIdCol = 0;     // the duplicate check compares batch ids here
    int qtyCol = 6;
    bool expiryRule = true; // refuse expired batches, warn of near expiry
    bool split = false;     // a typed quantity is spread over the batches
    bool refusesTakenBatch = true;  // a batch another row holds is refused
    std::vector<BatchCell> okCells;     // a single batch taken by OK
    std::vector<BatchCell> splitCells;  // each batch of a split
    // Completes the rows the picker wrote (as if each were typed): the
    // caller's line routines. Given the rows in the order they were written.
    std::function<void(const std::vector<int>& rows)> completeRows;
};

// The sales invoice (93 wholesale, 210 retail), grid of the invoice's columns.
BatchTarget invoiceTarget(ui::FlexGrid& grid, const QDate& docDate, int docId = 93);
// The delivery challan (95).
BatchTarget challanTarget(ui::FlexGrid& grid, const QDate& docDate);
// The purchase return (97).
BatchTarget purchaseReturnTarget(ui::FlexGrid& grid, const QDate& docDate);
// The inter cost-centre transfer (191).
BatchTarget transferTarget(ui::FlexGrid& grid, const QDate& docDate);
// The older wholesale invoice (93 of the second picker).
BatchTarget olderInvoiceTarget(ui::FlexGrid& grid, const QDate& docDate);
// The windows with a godown per line (97, 95, 93), whose grids share one
// layout: 4 batch, 5 expiry, 6 unit name, 7 quantity, 8 rate, 16 batch
// balance, 17 unit id, 20 batch rate, 21 batch id. The balance is the
// quantity, the first receipt's MRP the rate.
BatchTarget perLineGodownTarget(ui::FlexGrid& grid, const QDate& docDate, int docId);

// The names of the calling windows.
inline const QString kChallanWindow = QStringLiteral("FrmDCPhrm");
inline const QString kPurchaseReturnWindow = QStringLiteral("FrmPurRetPhrm");
inline const QString kTransferWindow = QStringLiteral("FrmGdn191");
inline const QString kOlderInvoiceWindow = QStringLiteral("FrmSalesPhrm");

// The grid "FG" and the date "DTPDate" of a window (an invalid date when it
// has no date picker); nullopt without the grid.
struct WindowGrid {
    ui::FlexGrid* grid = nullptr;
    QDate docDate;
};
std::optional<WindowGrid> windowGrid(QWidget* window);

// The target of the invoice-and-challan picker by the document kind of the
// moment: 93 and 210 the calling window's, 95 the challan window's (the
// calling window when it is one, else the challan's live instance).
std::optional<BatchTarget> invoicePickerTarget(int docId, QWidget* parentFrm);
// The target of the returns-and-transfers picker by the document kind of the
// moment: the live instance of the older invoice (93), the purchase return
// (97) or the transfer (191).
std::optional<BatchTarget> returnsPickerTarget(int docId);

// What a picker writes for one batch: the list row and the picker's captions.
struct PickedBatch {
    const services::batches::PickerRow& row;
    const services::batches::PickerList& list;
    double splitQty = 0;  // the split's remaining quantity, or the quantity typed for one batch
};
QString batchValueText(BatchValue value, const PickedBatch& batch);
void writeBatchCells(ui::FlexGrid& grid, int row, const std::vector<BatchCell>& cells, const PickedBatch& batch);

// The first other row (1 to Rows - 1, the current row skipped) whose batch-id
// column holds the batch; 0 when none.
int duplicateBatchRow(const ui::FlexGrid& grid, int idCol, long batchId, int currentRow);
inline const QString kDuplicateBatchText = QStringLiteral("Product with same Batch No & expiry date already selected.");

// The expiry rule of a single batch taken: refused below 0 months, a notice
// for 0 to 3 months, nothing beyond or without an expiry.
struct ExpiryNotice {
    bool refused = false;
    QString text;
    int icon = 0;
};
std::optional<ExpiryNotice> expiryNotice(const QDate& docDate, const QDate& expiry);

// Inserts an empty row at `row` (the rows from there on move down by one).
void insertGridRow(ui::FlexGrid& grid, int row);

} // namespace vv::entries::common
