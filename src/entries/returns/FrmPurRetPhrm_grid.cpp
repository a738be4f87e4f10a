// The purchase return's grid: its keys and guards, the cells' commits, the
// unit and tax-type lists, products by code and by name with the batch
// picker for a batch-controlled one, the row check, line removal and the
// totals.

#include "entries/returns/FrmPurRetPhrm.h"

#include "common/context.h"
#include "entries/common/batchpicker.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/common/itemgrid.h"
#include "entries/common/targetpicker.h"
#include "entries/common/lineunit.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::returns {

using namespace pr;

// "Quantity of Selected Product" over the return's grid: a batch of the
// godown with its whole balance.
void registerPurchaseReturnBatchPicker()
{
    setBatchPicker(kPurchaseReturnDocId, std::make_unique<common::TargetBatchPicker<common::frmPhrmQtyNew>>(
                                             common::purchaseReturnTarget, colBatchBal));
    setBatchPicker(kPurchaseReturnDocId, std::make_unique<common::PerLineGodownPicker>(kPurchaseReturnDocId),
                   PickerLayout::GodownPerLine);
}

PRLine FrmPurRetPhrm::lineAt(int row) const { return FG->lineAt<PRLine>(row); }

void FrmPurRetPhrm::putLine(int row, const PRLine& line) { FG->putLine(row, line); }

int FrmPurRetPhrm::footerTaxCode() const
{
    return CboTax && CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0;
}

double FrmPurRetPhrm::firstUnits(const PRLine& l, double qty)
{
    const long prd = long(l.num(colPrdId));
    return unitsFor(prd).qtyOrKeep(prd, int(l.num(colUnitId)), 0, qty);
}

// ---------------------------------------------------------------- totals

void FrmPurRetPhrm::CalPurRetTotals()
{
    try {
        if (CboTax->currentIndex() < 0)
            CboTax->setCurrentIndex(0);
        std::vector<PRLine> rows = FG->lines<PRLine>();
        PRFooter f;
        f.pairs = footer->pairs(4);
        f.taxType = footerTaxCode();
        totals = returns::CalPurRetTotals(rows, f, footer->intEditSrc, settings, totals.net);
        footer->setPairs(f.pairs, 4);
        footer->setFigure(QStringLiteral("LblGross"), totals.gross);
        footer->label(QStringLiteral("LblTotMRP"))->setText(PRLine::plainText(totals.totMRP));
        if (settings.taxInFooter() || settings.taxPerLine())
            footer->setFigure(QStringLiteral("LblNet"), totals.net);
    } catch (...) {
        trapped(QStringLiteral("Validating "));
    }
}

// ---------------------------------------------------------------- keys

// Enter moves one cell right; on the line total back to the row's first cell.
void FrmPurRetPhrm::gridEnter(int, int col)
{
    FG->moveRight();
    if (col == colTotAmt)
        FG->moveHome();
}

bool FrmPurRetPhrm::gridKeyGuard(int row, int col, int& key)
{
    if (!cellOpen(row, col) || !godownGuard(lineGodown(row)))
        return false;
    if (col >= colBatchNo && FG->textMatrix(row, colPrdId).trimmed().isEmpty())
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    if (!figuresGuard(row, col, colRate, colDiscRate, colTaxType))
        return false;
    if (key == '\'')
        key = 0;
    return true;
}

// Enter in a cell's text editor. The code cell's empty text takes the line
// off; on another emptied cell the column's check still runs on the empty
// text (an emptied discount or tax is 0, an emptied quantity, rate or amount
// leaves the line) and the cursor stays; an accepted text moves on.
bool FrmPurRetPhrm::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode)
            return SelectPrdByCode(row, text) || text.isEmpty();
        const bool emptied = text.isEmpty();
        if (emptied && col == colBatchNo)
            return true;
        PRLine l = lineAt(row);
        const PRCellResult r = commitCell(l, col, text, settings,
                                          [this](const PRLine& x, double q) { return firstUnits(x, q); });
        if (!accepted(r))
            return emptied;
        putLine(row, l);
        CalPurRetTotals();
        if (!emptied && !FG->IsLastCol(col))
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

// A line with a product and no positive total is not left.
bool FrmPurRetPhrm::lineCheck(int row)
{
    if (row < 1 || row >= FG->rows() || FG->textMatrix(row, colPrdId).trimmed().isEmpty())
        return true;
    if (FG->num(row, colTotAmt) > 0)
        return true;
    ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
    return false;
}

void FrmPurRetPhrm::gridDeleteKey(int row, int col)
{
    if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
        return;
    removeLineAsked(row);
}

void FrmPurRetPhrm::removeGridLine(int row)
{
    FG->removeLine(row);
    CalPurRetTotals();
}

bool FrmPurRetPhrm::unitTaken(int row, int unitId, const QString& name)
{
    PRLine l = lineAt(row);
    const long prd = long(l.num(colPrdId));
    const services::units::UnitConverter& units = unitsFor(prd);
    // A batch line takes its balance in the new unit; a line without batches converts its own figures.
    const LineUnitFactor own = lineUnitFactor(&units, prd, int(l.num(colUnitId)), unitId);
    if (!own.ok && l.cell[colBatchCtrl] != QLatin1String("1")) {
        ui::MsgBox(own.message, ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    changeUnit(l, unitId, name, units.qtyOrKeep(prd, 0, unitId, 1), own.factor, settings);
    putLine(row, l);
    CalPurRetTotals();
    return true;
}

bool FrmPurRetPhrm::taxTypeTaken(int row, int code, const QString& name)
{
    PRLine l = lineAt(row);
    changeTaxType(l, code, name, settings);
    putLine(row, l);
    CalPurRetTotals();
    return true;
}

// ---------------------------------------------------------------- products

// The line filled from the product with the rate proposed for the return's
// date, party and godown; the entry row follows; a batch-controlled
// product's batch is picked, and the line goes again when none is.
bool FrmPurRetPhrm::placePicked(int row, const ProductPick& pick, bool)
{
    Context& c = ctx();
    const PRProduct p{pick.prdId, pick.code, pick.name, pick.batchCtrl, pick.unitName, pick.unitId,
                      GetPrdRate(c.gCnMst.get(), DTPDate->value(), pick.prdId, pick.unitId, long(tagId(TxtParty)),
                                 int(lineGodown(row)), 2, c.gNewId, 0)};
    PRLine l = lineAt(row);
    fillProductLine(l, p, settings);
    putLine(row, l);
    CalPurRetTotals();
    FG->ensureEntryRow(colPrdId);
    // Once a batch-controlled product is entered, no line's batch and expiry
    // cells take a key until the window is opened again.
    const bool batched = pick.batchCtrl == QLatin1String("1");
    if (!batched)
        return true;
    setBatchKinds(true);
    if (!pickRowBatch(row, kPurchaseReturnDocId, lineGodown(row), tagId(TxtParty), blnNewBill ? 0 : lngTrnId)) {
        removeGridLine(row);
        return false;
    }
    PRLine picked = lineAt(row);
    pickedBatchLine(picked, settings);
    putLine(row, picked);
    CalPurRetTotals();
    return true;
}

} // namespace vv::entries::returns
