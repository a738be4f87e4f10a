// The transfer's grid: its keys and guards, the cells' commits, the unit and
// tax-type lists, products by code and by name with the batch picker for a
// batch-controlled one, the stockist and retail rates, line removal and the
// net.

#include "entries/transfer/FrmGdn191.h"

#include "common/context.h"
#include "common/libcombo.h"
#include "entries/common/batchpicker.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "entries/common/targetpicker.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/batches/batches.h"
#include "services/rates/linevalues.h"
#include "services/rates/rates.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::transfer {

namespace {

db::Connection& year() { return *ctx().gCnYear; }

const QString kValidationMsg = QStringLiteral("Validation message");

} // namespace

// "Quantity of Selected Product" over the transfer's grid: a batch of the From godown.
void registerTransferBatchPicker()
{
    setBatchPicker(kTransferOut, std::make_unique<common::TargetBatchPicker<common::frmPhrmQtyNew>>(
                                     common::transferTarget, colBatchBal));
}

TrnLine FrmGdn191::lineAt(int row) const { return FG->lineAt<TrnLine>(row); }

void FrmGdn191::putLine(int row, const TrnLine& line) { FG->putLine(row, line); }

void FrmGdn191::CalcTotal()
{
    try {
        double net = 0;
        for (int r = 1; r < FG->rows(); ++r)
            net += FG->num(r, colTotAmt);
        footer->setFigure(QStringLiteral("LblNet"), net);
    } catch (...) {
        trapped(QStringLiteral("(Calculating) "));
    }
}

void FrmGdn191::DelGridRow(int row)
{
    FG->removeLine(row);
    CalcTotal();
}

// ---------------------------------------------------------------- keys

// Enter moves one cell right, and from the MRP to the next line's first cell.
void FrmGdn191::gridEnter(int, int col)
{
    FG->moveRight();
    if (col == colMRP) {
        FG->moveHome();
        FG->moveDown();
    }
}

bool FrmGdn191::gridKeyGuard(int row, int col, int& key)
{
    if (!cellOpen(row, col) || !godownGuard(tagId(CboGdn)))
        return false;
    if (col >= colBatchNo && FG->num(row, colPrdId) <= 0)
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationMsg);
    if (!figuresGuard(row, col, colRate, colDiscRate, colTaxType))
        return false;
    if (key == '\'')
        key = 0;
    return true;
}

// The product list over the name cell; the tax-type list opens on the line's own type.
void FrmGdn191::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName) {
        productList->open(row, key);
        return;
    }
    openLineList(row, col, key);
    if (col == colTaxType)
        SetCboVal(cboTaxType, long(FG->num(row, colTaxTypeId)), QString());
}

// Enter in a cell's text editor: the column's rule takes the value (false
// keeps the editor open); a column without a rule takes it as typed.
bool FrmGdn191::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode)
            return GetPrdByCode(text) || text.isEmpty();
        TrnLine l = lineAt(row);
        const double v = db::leadingNumber(text);
        const long prd = long(l.num(colPrdId));
        switch (col) {
        case colQty: {
            if (v <= 0)
                return text.isEmpty();
            if (l.cell[colBatchCtrl] == QLatin1String("1")) {
                int from = int(l.num(colUnitId)), to = 0;
                if (GetCnvQty(ctx().gNewId, prd, from, to, v) > l.num(colBatchBal)) {
                    ui::MsgBox(QStringLiteral("This is more than balance quantity!"), ui::vbInformation,
                               kValidationMsg);
                    return false;
                }
            }
            l.putPlain(colQty, v);
            recalcLine(l, settings);
            break;
        }
        case colRate:
            if (v < 0)
                return false;
            l.put2(colRate, v);
            recalcLine(l, settings);
            break;
        case colAmount:
            if (v < 0)
                return false;
            if (l.num(colQty) != 0)
                l.put2(colRate, v / l.num(colQty));
            l.put2(colDiscVal, v * l.num(colDiscRate) / 100);
            l.put2(colAmount, v);
            recalcTax(l, settings);
            recalcTotal(l, settings);
            break;
        case colTaxRate:
            l.put2(colTaxRate, v);
            recalcTax(l, settings);
            recalcTotal(l, settings, true);
            break;
        case colTaxVal: {
            l.put2(colTaxVal, v);
            const double base = settings.intTaxBase == 2 ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal)
                                                         : l.num(colQty) * l.num(colMRP);
            l.put2(colTaxRate, CalcTax(base, 0, v, int(l.num(colTaxTypeId))));
            recalcTotal(l, settings, true);
            break;
        }
        case colBatchNo: l.set(colBatchNo, text); break;
        default: l.put2(col, v); break;
        }
        putLine(row, l);
        CalcTotal();
        if (!text.isEmpty()) {
            FG->moveRight();
            if (col == colMRP) {
                FG->moveHome();
                FG->moveDown();
            }
        }
        return true;
    } catch (...) {
        trapped(QStringLiteral("(Validating) "));
        return true;
    }
}

void FrmGdn191::gridDeleteKey(int row, int)
{
    removeLineAsked(row);
}

// The whole available quantity of the batch in the chosen unit, at the
// batch's rate and MRP converted to it; the stockist and retail rates read
// again in it.
bool FrmGdn191::unitTaken(int row, int unitId, const QString& name)
{
    TrnLine l = lineAt(row);
    const int co = ctx().gNewId;
    const long prd = long(l.num(colPrdId));
    l.set(colUnit, name);
    l.putPlain(colUnitId, unitId);
    int from = 0, to = unitId;
    l.putPlain(colQty, GetCnvQty(co, prd, from, to, l.num(colBatchBal)));
    from = 0;
    to = unitId;
    l.put2(colRate, CnvRate(co, prd, from, to, 1, l.num(colBasRate)));
    from = 0;
    to = unitId;
    l.put2(colMRP, CnvRate(co, prd, from, to, 1, l.num(colBasMRP)));
    recalcAmount(l);
    recalcDiscount(l);
    recalcTax(l, settings);
    recalcTotal(l, settings, true);
    putLine(row, l);
    GetStkRate(row);
    CalcTotal();
    return true;
}

bool FrmGdn191::taxTypeTaken(int row, int code, const QString& name)
{
    TrnLine l = lineAt(row);
    l.set(colTaxType, name);
    l.putPlain(colTaxTypeId, code);
    recalcTax(l, settings);
    recalcTotal(l, settings);
    putLine(row, l);
    CalcTotal();
    return true;
}

// ---------------------------------------------------------------- products

bool FrmGdn191::GetPrdByCode(const QString& text) { return productByCode(FG->row(), text); }

// The line filled from the product: its unit and batch control, quantity
// 0 for a batch line and 1 otherwise, the general sales rate (by code, or
// from the list left without Enter, the From godown's rate first), and from
// the list the tax of its latest
// transfer, else of its latest purchase or its opening stock; then the
// entry row, and the batch picked for a batch-controlled product (the line
// goes again when none is).
bool FrmGdn191::placePicked(int row, const ProductPick& pick, bool byCode)
{
    Context& c = ctx();
    const QDate date = DTPDate->value();
    TrnLine l = lineAt(row);
    l.set(colPrdName, pick.name);
    l.putPlain(colPrdId, double(pick.prdId));
    l.set(colPrdCode, pick.code);
    l.putPlain(colUnitId, pick.unitId);
    l.set(colUnit, pick.unitName);
    l.set(colBatchCtrl, pick.batchCtrl);
    const bool batched = pick.batchCtrl == QLatin1String("1");
    l.set(colQty, batched ? QStringLiteral("0.00") : QStringLiteral("1.00"));
    if (!byCode) {
        double type = 0;
        for (const int kind : {kTransferOut, 92, 99}) {
            type = GetLastPrdVal2(c.gCnYear.get(), pick.prdId, kind, c.gNewId, c.gYearId, 1,
                                  services::rates::kSelTaxType, kind == 99 ? c.gFinYrTo : date);
            if (type >= 1)
                break;
        }
        const int code = int(type);
        l.putPlain(colTaxTypeId, code);
        SetCboVal(cboTaxType, code, QString());
        l.set(colTaxType, cboTaxType->currentIndex() >= 0 ? cboTaxType->currentText() : QString());
        l.put2(colTaxRate, GetLastPrdVal2(c.gCnYear.get(), pick.prdId, kTransferOut, c.gNewId, c.gYearId, 1,
                                          services::rates::kSelTaxRate, date));
    }
    const bool godownRate = byCode || m_listLeft;
    l.put2(colRate, GetPrdRate(c.gCnMst.get(), date, pick.prdId, pick.unitId, 0, godownRate ? int(tagId(CboGdn)) : 0,
                               2, c.gNewId, 0));
    recalcLine(l, settings);
    putLine(row, l);
    CalcTotal();
    FG->ensureEntryRow(colPrdId);
    setBatchKinds(batched);
    if (batched) {
        if (!pickBatch(row)) {
            DelGridRow(row);
            return false;
        }
        TrnLine picked = lineAt(row);
        recalcLine(picked, settings);
        putLine(row, picked);
        CalcTotal();
    }
    GetStkRate(row);
    return true;
}

// The From godown's batches, the transfer on the window counting its own issue back.
bool FrmGdn191::pickBatch(int row)
{
    return pickRowBatch(row, kTransferOut, tagId(CboGdn), 0, blnNewBill ? 0 : lngTrnId);
}

// The latest purchase line of the product, batch number and expiry up to the
// date; the expiry is compared as a date, whatever form each side wrote it in.
void FrmGdn191::GetStkRate(int row)
{
    try {
        const Context& c = ctx();
        TrnLine l = lineAt(row);
        const long prd = long(l.num(colPrdId));
        const QDate expiry = services::batches::parseExpiry(l.cell[colExpiry]);
        const int unit = int(l.num(colUnitId));
        const db::Recordset rs = year().query(
            QStringLiteral("Select d.RgPgNo, d.UnitId, d.Disc2Rate, d.Disc2Val from SP s join SPDet d on s.SPId = "
                           "d.SpId where s.NewId = ? and s.OldId = ? and s.DocId = 92 and d.PrdId = ? and "
                           "upper(trim(d.RgEntNo)) = upper(trim(?)) and s.DocDate <= ? "
                           "order by s.DocDate desc, s.SPId desc"),
            {c.gNewId, c.gYearId, qint64(prd), l.cell[colBatchNo], DTPDate->value()});
        l.set(colStkRate, QStringLiteral("0"));
        l.set(colRetRate, QStringLiteral("0"));
        for (size_t i = 0; i < rs.size(); ++i) {
            const QDate stored = services::batches::parseExpiry(rs.field(i, 0).toString());
            if (stored != expiry)
                continue;
            int from = int(rs.field(i, 1).toInt()), to = unit;
            const double stk = rs.field(i, 2).toDouble(), ret = rs.field(i, 3).toDouble();
            if (from == unit) {
                l.put2(colStkRate, stk);
                l.put2(colRetRate, ret);
            } else {
                l.put2(colStkRate, CnvRate(c.gNewId, prd, from, to, 1, stk));
                from = int(rs.field(i, 1).toInt());
                to = unit;
                l.put2(colRetRate, CnvRate(c.gNewId, prd, from, to, 1, ret));
            }
            break;
        }
        putLine(row, l);
    } catch (...) {
        trapped(QStringLiteral("(GetStkRate) "));
    }
}

} // namespace vv::entries::transfer
