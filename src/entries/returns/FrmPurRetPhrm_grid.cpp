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
#include "entries/common/lineunit.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::returns {

using namespace pr;

namespace {

db::Connection& mst() { return *ctx().gCnMst; }

// "Quantity of Selected Product" over the return's grid: one batch of the
// godown taken by OK into the current row with its whole balance, none by Cancel.
class PurchaseReturnBatchPicker : public BatchPicker {
public:
    bool pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap&,
              const BatchPickRequest& req) override
    {
        common::frmPhrmQtyNew dlg(parentFrm);
        dlg.setTarget(common::purchaseReturnTarget(grid, req.docDate));
        dlg.showPhrmQty(req.prdId, req.yearEnd, long(req.spId), req.companyId, req.yearId, int(req.gdnId), req.locId,
                        req.unitId, long(req.partyId));
        dlg.exec();
        return db::leadingNumber(grid.textMatrix(row, colBatchBal)) > 0;
    }
};

} // namespace

void registerPurchaseReturnBatchPicker()
{
    setBatchPicker(kPurchaseReturnDocId, std::make_unique<PurchaseReturnBatchPicker>());
    setBatchPicker(kPurchaseReturnDocId, std::make_unique<common::PerLineGodownPicker>(kPurchaseReturnDocId),
                   PickerLayout::GodownPerLine);
}

PRLine FrmPurRetPhrm::lineAt(int row) const { return FG->lineAt<PRLine>(row); }

void FrmPurRetPhrm::putLine(int row, const PRLine& line) { FG->putLine(row, line); }

int FrmPurRetPhrm::footerTaxCode() const
{
    return CboTax && CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0;
}

const services::units::UnitConverter& FrmPurRetPhrm::unitsFor(long prdId)
{
    auto it = m_units.find(prdId);
    if (it == m_units.end())
        it = m_units.emplace(prdId, std::make_unique<services::units::UnitConverter>(mst(), ctx().gNewId, prdId)).first;
    return *it->second;
}

double FrmPurRetPhrm::firstUnits(const PRLine& l, double qty)
{
    const long prd = long(l.num(colPrdId));
    return unitsFor(prd).qtyOrKeep(prd, int(l.num(colUnitId)), 0, qty);
}

void FrmPurRetPhrm::setBatchKinds(bool batchControlled)
{
    FG->setColKind(col("colBatchNo"), batchControlled ? ItemGrid::KindLocked : ItemGrid::KindText);
    FG->setColKind(col("colExpiry"), batchControlled ? ItemGrid::KindLocked : ItemGrid::KindDate);
}

// ---------------------------------------------------------------- totals

void FrmPurRetPhrm::CalPurRetTotals()
{
    try {
        if (CboTax->currentIndex() < 0)
            CboTax->setCurrentIndex(0);
        std::vector<PRLine> rows;
        rows.reserve(size_t(FG->rows()));
        for (int r = 1; r < FG->rows(); ++r)
            rows.push_back(lineAt(r));
        PRFooter f;
        for (int p = 0; p < 4; ++p) {
            f.pairs.rate[size_t(p)] = footer->rate(p);
            f.pairs.value[size_t(p)] = footer->value(p);
        }
        f.taxType = footerTaxCode();
        totals = returns::CalPurRetTotals(rows, f, footer->intEditSrc, settings, totals.net);
        for (int p = 0; p < 4; ++p)
            footer->setPair(p, f.pairs.rate[size_t(p)], f.pairs.value[size_t(p)]);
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
    const PRLine l = lineAt(row);
    if ((col == colBatchNo || col == colExpiry) && l.cell[colBatchCtrl] == QLatin1String("1"))
        return false;
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    auto refuse = [this](const QString& text, int icon, const QString& title) {
        ui::MsgBox(text, icon, title);
        FG->setFocus();
        return false;
    };
    if (lineGodown(row) == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown."), ui::vbInformation, QStringLiteral("Message"));
        focusIfShown(CboGdn);
        return false;
    }
    if (col >= colBatchNo && l.cell[colPrdId].trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    if (col >= colRate && l.num(colQty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    if (col >= colDiscRate && l.num(colAmount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    if (col >= colTaxType && l.num(colAmount) - l.num(colDiscVal) == 0)
        return refuse(QStringLiteral("Amount and Discount can not be same."), ui::vbExclamation, kValidationCaption);
    if (key == '\'')
        key = 0;
    return true;
}

void FrmPurRetPhrm::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName) {
        ShowProduct(key);
        return;
    }
    if (col == colUnit) {
        FillUnitCombo(long(FG->num(row, colPrdId)));
        FG->openListEditor(CboUnit1, key);
        return;
    }
    if (col == colTaxType)
        FG->openListEditor(cboTaxType, key);
}

// Enter in a cell's text editor: an empty text closes the editor with
// nothing written (the code cell's empty text takes the line off); an
// accepted text moves on to the next cell.
bool FrmPurRetPhrm::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode)
            return SelectPrdByCode(row, text) || text.isEmpty();
        if (text.isEmpty())
            return true;
        PRLine l = lineAt(row);
        const PRCellResult r = commitCell(l, col, text, settings,
                                          [this](const PRLine& x, double q) { return firstUnits(x, q); });
        if (!r.accepted) {
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, r.icon, r.title);
            return false;
        }
        putLine(row, l);
        CalPurRetTotals();
        if (!FG->IsLastCol(col))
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
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        removeGridLine(row);
    FG->setFocus();
}

void FrmPurRetPhrm::removeGridLine(int row)
{
    FG->RemoveGridRow(row, FG->rows() - 2, FG->cols() - 1);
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

bool FrmPurRetPhrm::SelectPrdByCode(int row, const QString& text)
{
    try {
        if (productCodeCleared(row, text))
            return true;
        const std::optional<ProductPick> p = productOfCode(text);
        if (!p)
            return false;
        if (placeProduct(row, *p)) {
            FG->setTextMatrix(row, colPrdCode, text);
            FG->moveRight();
        } else {
            FG->txtGrid->clear();
        }
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

void FrmPurRetPhrm::ShowProduct(int keyAscii)
{
    try {
        const int row = FG->row();
        const std::optional<ProductPick> p = productFromList(row, keyAscii);
        if (!p)
            return;
        if (placeProduct(row, *p)) {
            FG->setCurrentCell(row, colPrdName);
            FG->moveRight();
        }
        FG->setFocus();
    } catch (...) {
        trapped(QStringLiteral("Show Product "));
    }
}

// The line filled from the product with the rate proposed for the return's
// date, party and godown; the entry row follows; a batch-controlled
// product's batch is picked, and the line goes again when none is.
bool FrmPurRetPhrm::placeProduct(int row, const ProductPick& pick)
{
    Context& c = ctx();
    PRProduct p;
    p.prdId = pick.prdId;
    p.code = pick.code;
    p.name = pick.name;
    p.unitId = pick.unitId;
    p.unitName = pick.unitName;
    p.batchCtrl = pick.batchCtrl;
    p.rate = GetPrdRate(c.gCnMst.get(), DTPDate->value(), pick.prdId, pick.unitId, long(tagId(TxtParty)),
                        int(lineGodown(row)), 2, c.gNewId, 0);
    PRLine l = lineAt(row);
    fillProductLine(l, p, settings);
    putLine(row, l);
    CalPurRetTotals();
    FG->ensureEntryRow(colPrdId);
    const bool batched = pick.batchCtrl == QLatin1String("1");
    setBatchKinds(batched);
    if (!batched)
        return true;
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
