// The delivery challan's grid: its keys and guards, the cells' commits, the
// unit and tax-type lists, products by code and by name with the batch
// picker for a batch-controlled one, line removal and the totals.

#include "entries/challans/FrmDCPhrm.h"

#include "common/context.h"
#include "entries/common/batchpicker.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/common/frmPhrmQtyI.h"
#include "entries/common/itemgrid.h"
#include "entries/common/targetpicker.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::challans {

namespace {

const QString kPurchaseKinds = QStringLiteral("92,94,96,99,101,117,119");

} // namespace

// "Quantity of Selected Product" over the challan's grid.
void registerChallanBatchPicker()
{
    setBatchPicker(kChallanDocId, std::make_unique<common::TargetBatchPicker<common::frmPhrmQtyI>>(
                                      common::challanTarget, colBatchBal, [](common::frmPhrmQtyI& dlg, QWidget* parentFrm) {
                                          dlg.setIntDecide(0);
                                          dlg.ParentFrm = parentFrm;
                                      }));
    setBatchPicker(kChallanDocId, std::make_unique<common::PerLineGodownPicker>(kChallanDocId),
                   PickerLayout::GodownPerLine);
}

DCLine FrmDCPhrm::lineAt(int row) const { return FG->lineAt<DCLine>(row); }

void FrmDCPhrm::putLine(int row, const DCLine& line) { FG->putLine(row, line); }

int FrmDCPhrm::footerTaxCode() const { return CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0; }

DCContext FrmDCPhrm::lineContext(long prdId)
{
    DCContext c{settings};
    c.footerTaxRate = footer->rate(1);
    c.footerTaxValue = footer->value(1);
    c.footerTaxType = footerTaxCode();
    c.units = prdId > 0 ? &unitsFor(prdId) : nullptr;
    return c;
}

// ---------------------------------------------------------------- totals

void FrmDCPhrm::CalcDCPhrmTotals()
{
    try {
        if (CboTax->currentIndex() < 0)
            CboTax->setCurrentIndex(0);
        std::vector<DCLine> rows = FG->lines<DCLine>();
        const FooterPairs shown = footer->pairs();
        DCFooter f{shown.rate, shown.value};
        f.taxType = footerTaxCode();
        // The totals convert no units: the lines' own figures are summed.
        const DCContext c{settings, f.rate[1], f.value[1], f.taxType, nullptr};
        totals = challans::CalcDCPhrmTotals(rows, f, footer->intEditSrc, c);
        FG->putLines(rows);
        footer->setPairs({f.rate, f.value});
        showRoundedTotals(totals);
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- keys

// Enter on the name cell of a line without a product leaves the grid; else
// the next cell, and after the profit the next line's first cell.
void FrmDCPhrm::gridEnter(int row, int col)
{
    if (col == colPrdName && FG->textMatrix(row, colPrdId).trimmed().isEmpty()) {
        ui::focusNextControl(FG);
        return;
    }
    FG->moveRight();
    if (col == colProfit) {
        FG->moveHome();
        FG->moveDown();
    }
}

bool FrmDCPhrm::gridKeyGuard(int row, int col, int& key)
{
    if (!cellOpen(row, col) || !godownGuard(tagId(CboGdn)))
        return false;
    const DCLine l = lineAt(row);
    if (col > colPrdName && l.num(colPrdId) <= 0)
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    if (!figuresGuard(row, col, colFreeQty, -1))
        return false;
    if (col >= colTaxRate && l.cell[colTaxTypeId].trimmed().isEmpty())
        return refuseCell(QStringLiteral("Please Select Tax Type."), ui::vbExclamation, kValidationCaption);
    if (col > colDiscVal && l.num(colAmount) > 0 && l.num(colAmount) - l.num(colDiscVal) <= 0)
        return refuseCell(QStringLiteral("Discount can not be greater or same as Amount."), ui::vbExclamation,
                      kValidationCaption);
    // A tax-included line takes no discount, nor an amount when the tax is on the rate.
    const int type = settings.taxInFooter() ? footerTaxCode() : int(l.num(colTaxTypeId));
    if (type == kTaxIncluded
        && (col == colDiscRate || col == colDiscVal || (col == colAmount && settings.taxOnRate())))
        return false;
    if (key == '\'')
        key = 0;
    return true;
}

// Enter in a cell's text editor: an empty text is taken as its column's
// commit takes it and the editor closes whatever it answers; an accepted
// text moves on to the next cell.
bool FrmDCPhrm::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode) {
            const bool accepted = ChkDCPrdCode(text);
            return accepted || text.isEmpty();
        }
        DCLine l = lineAt(row);
        const DCCellResult r = commitCell(l, col, text, lineContext(long(l.num(colPrdId))));
        if (!accepted(r))
            return text.isEmpty();
        putLine(row, l);
        CalcDCPhrmTotals();
        if (!text.isEmpty() && !FG->IsLastCol(col))
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

void FrmDCPhrm::gridDeleteKey(int row, int)
{
    removeLineAsked(row);
}

void FrmDCPhrm::DelGridRow(int row)
{
    FG->removeLine(row);
    CalcDCPhrmTotals();
}

bool FrmDCPhrm::unitTaken(int row, int unitId, const QString& name)
{
    DCLine l = lineAt(row);
    changeUnit(l, unitId, name, lineContext(long(l.num(colPrdId))));
    putLine(row, l);
    CalcDCPhrmTotals();
    return true;
}

bool FrmDCPhrm::taxTypeTaken(int row, int code, const QString& name)
{
    DCLine l = lineAt(row);
    changeTaxType(l, code, name, lineContext(long(l.num(colPrdId))));
    putLine(row, l);
    CalcDCPhrmTotals();
    return true;
}

// ---------------------------------------------------------------- products

bool FrmDCPhrm::ChkDCPrdCode(const QString& text) { return productByCode(FG->row(), text); }

// The line filled from the product with the rates proposed for the
// challan's date, party and godown; the entry row follows; a
// batch-controlled product's batch is picked, and the line goes again
// when none is.
bool FrmDCPhrm::placePicked(int row, const ProductPick& pick, bool)
{
    Context& c = ctx();
    const QDate date = DTPDate->value();
    const long party = long(tagId(TxtParty));
    const int godown = int(tagId(CboGdn));
    DCProduct p;
    p.prdId = pick.prdId;
    p.code = pick.code;
    p.name = pick.name;
    p.unitId = pick.unitId;
    p.unitName = pick.unitName;
    p.batchCtrl = pick.batchCtrl;
    p.rate = GetLastTrnRate(c.gCnSys.get(), c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, date, pick.prdId,
                            QStringLiteral("92"), party, godown, c.gLocId, pick.unitId, 1);
    p.mrp = GetLastTrnRate(c.gCnSys.get(), c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, date, pick.prdId,
                           QStringLiteral("92"), party, godown, c.gLocId, pick.unitId, 2);
    p.purRate = PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, date, pick.prdId, kPurchaseKinds,
                             QStringLiteral("Tns"), QStringLiteral("Pur"), godown, c.gLocId, 0);
    DCLine l = lineAt(row);
    fillProductLine(l, p, lineContext(pick.prdId));
    putLine(row, l);
    CalcDCPhrmTotals();
    FG->ensureEntryRow(colPrdId);
    const bool batched = pick.batchCtrl == QLatin1String("1");
    setBatchKinds(batched);
    if (!batched)
        return true;
    if (!pickBatch(row)) {
        DelGridRow(row);
        return false;
    }
    DCLine picked = lineAt(row);
    recalcPickedBatch(picked, lineContext(pick.prdId));
    putLine(row, picked);
    CalcDCPhrmTotals();
    return true;
}

// The batch picker of kind 95 over the row; false when no batch came (none
// registered, cancelled, or an expired batch refused).
bool FrmDCPhrm::pickBatch(int row)
{
    return pickRowBatch(row, kChallanDocId, tagId(CboGdn), tagId(TxtParty), lngTrnId);
}

} // namespace vv::entries::challans
