// The trading sales bill's grid: its keys and guards, the cells' commits,
// products by code and by name with their stock and rate, the unit and tax
// type lists, the line godown, the row check, line removal and the totals.

#include "entries/trading/FrmSalesBill.h"

#include "common/context.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"
#include "services/units/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::trading {

TBLine FrmSalesBill::lineAt(int row) const
{
    TBLine l;
    for (int c = 0; c < cols().count; ++c)
        l.cell << (row < FG->rows() ? FG->textMatrix(row, c) : QString());
    return l;
}

void FrmSalesBill::putLine(int row, const TBLine& l)
{
    for (int c = 0; c < cols().count && c < l.cell.size(); ++c)
        if (FG->textMatrix(row, c) != l.cell[c])
            FG->setTextMatrix(row, c, l.cell[c]);
}

// The product's closing stock as of the bill date in a godown (0: every
// godown), for the bill's cost centre, and the first unit's short name.
QString FrmSalesBill::stockText(long prdId, qint64 gdnId, bool twoDecimals) const
{
    const Context& c = ctx();
    const double qty = GetPos(DTPDate->value(), DTPDate->value(), prdId, c.gCnYear.get(), QStringLiteral("Cl"), c.gNewId,
                              c.gYearId, int(gdnId), c.gLocId, 0, int(tagId(CboCost)), 0);
    const QString unit = GetUnit(prdId, 1);
    // A product without a first unit shows the bare figure with two decimals.
    if (unit.isEmpty())
        return FmtNum(qty, 2);
    const QString n = twoDecimals ? FmtNum(qty, 2) : db::numberText(qty);
    return n + QLatin1Char(' ') + unit;
}

double FrmSalesBill::lineRate(int row, long prdId, int unitId) const
{
    const Context& c = ctx();
    return GetPrdRate(c.gCnMst.get(), DTPDate->value(), prdId, unitId, long(tagId(TxtParty)), int(lineGodown(row)), 2,
                      c.gNewId, 0);
}

// ---------------------------------------------------------------- totals

void FrmSalesBill::CalcBillTotals()
{
    try {
        const TBCols& c = cols();
        std::vector<double> lineTotals;
        for (int r = 1; r < FG->rows(); ++r)
            lineTotals.push_back(FG->num(r, c.total));
        FooterPairs pairs;
        for (int p = 0; p < 4; ++p) {
            pairs.rate[size_t(p)] = footer->rate(p);
            pairs.value[size_t(p)] = footer->value(p);
        }
        const Context& ctxv = ctx();
        totals = billTotals(lineTotals, pairs, footer->intEditSrc, m_perLine || settings.intTaxPos == 1,
                            [&](double net) { return RoundNet(ctxv.gCnSys.get(), ctxv.gNewId, net, -1); });
        for (int p = 0; p < 4; ++p)
            footer->setPair(p, pairs.rate[size_t(p)], pairs.value[size_t(p)]);
        footer->setFigure(QStringLiteral("LblGross"), totals.gross);
        footer->setFigure(QStringLiteral("LblNet"), totals.rounded);
        TxtRound->setText(FmtNum(totals.round, 2));
    } catch (...) {
        trapped(QStringLiteral("Validating "));
    }
}

// ---------------------------------------------------------------- keys

void FrmSalesBill::gridEnter(int, int col)
{
    FG->moveRight();
    if (col == cols().total)
        FG->moveHome();
}

bool FrmSalesBill::gridKeyGuard(int row, int col, int& key)
{
    const TBCols& c = cols();
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    const TBLine l = lineAt(row);
    auto refuse = [this](const QString& text, int icon, const QString& title) {
        ui::MsgBox(text, icon, title);
        FG->setFocus();
        return false;
    };
    if (col > c.name && l.text(c.prdId).trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    if (col > c.qty && col != c.godown && l.num(c.qty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    if (col >= c.discRate && l.num(c.amount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    if (!m_perLine && col >= c.taxType && l.num(c.discVal) == l.num(c.amount))
        return refuse(QStringLiteral("Discount can not be same as Amount."), ui::vbExclamation, kValidationCaption);
    if (key == '\'')
        key = 0;
    return true;
}

void FrmSalesBill::gridOpenList(int row, int col, int key)
{
    const TBCols& c = cols();
    if (col == c.name) {
        productList->open(row, key);
    } else if (col == c.godown) {
        godownList->open(row, key);
    } else if (col == c.unit) {
        FillUnitCombo(long(FG->num(row, c.prdId)));
        FG->openListEditor(CboUnit1, key);
    } else if (col == c.taxType) {
        FG->openListEditor(cboTaxType, key);
        // Opened by a letter the list takes its entry; otherwise the line's type, VAT for none.
        if (key <= ' ')
            cboTaxType->setCurrentIndex(std::max(0, cboTaxType->findData(int(FG->num(row, c.taxCode)))));
    }
}

bool FrmSalesBill::gridCommitText(int row, int col, const QString& text)
{
    const TBCols& c = cols();
    try {
        if (col == c.code) {
            if (productCodeCleared(row, text))
                return true;
            const std::optional<ProductPick> p = productOfCode(text);
            if (!p)
                return false;
            fillProduct(row, p->prdId, true);
            FG->setTextMatrix(row, c.code, text);
            FG->moveRight();
            return true;
        }
        TBLine l = lineAt(row);
        const TBCellResult r = commitCell(l, c, col, text, settings.intTaxPos);
        if (text.isEmpty()) {
            // An emptied editor runs its cell's rule on 0 and closes, the cell
            // keeping its text: the quantity, rate and amount refuse and
            // nothing changes; a discount or tax becomes 0.00 beside it.
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, ui::vbInformation, kValidationTitle);
            if (r.accepted) {
                putLine(row, l);
                CalcBillTotals();
            }
            return true;
        }
        if (!r.accepted) {
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, ui::vbInformation, kValidationTitle);
            return false;
        }
        l.set(col, editorText(c, col, text));
        putLine(row, l);
        CalcBillTotals();
        if (!FG->IsLastCol(col))
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesBill::lineCheck(int row)
{
    if (row < 1 || row >= FG->rows() || FG->textMatrix(row, cols().prdId).trimmed().isEmpty())
        return true;
    if (FG->num(row, cols().total) > 0)
        return true;
    ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
    return false;
}

void FrmSalesBill::gridDeleteKey(int row, int col)
{
    if ((col != cols().code && col != cols().name) || FG->num(row, cols().prdId) <= 0)
        return;
    removeLineAsked(row);
}

void FrmSalesBill::removeGridLine(int row)
{
    FG->removeLine(row);
    CalcBillTotals();
}

// ---------------------------------------------------------------- products, units, tax types, godowns

// The product on the line: its code or name, first unit, the stock, one of
// it at the rate for the party and the line's godown, the line worked out.
void FrmSalesBill::fillProduct(int row, long prdId, bool byCode)
{
    const TBCols& c = cols();
    const std::optional<ProductPick> p = productById(prdId);
    if (!p)
        return;
    TBLine l = lineAt(row);
    l.set(c.prdId, QString::number(prdId));
    l.set(byCode ? c.name : c.code, byCode ? p->name : p->code);
    const int unit = p->unitId;
    l.set(c.unitId, QString::number(unit));
    l.set(c.unit, p->unitName);
    l.set(c.stock, stockText(prdId, lineGodown(row), false));
    l.set(c.qty, QStringLiteral("1.00"));
    l.put2(c.rate, lineRate(row, prdId, unit));
    recalcFromQty(l, c, settings.intTaxPos);
    putLine(row, l);
    CalcBillTotals();
    FG->ensureEntryRow(c.prdId);
}

bool FrmSalesBill::unitTaken(int row, int unitId, const QString& name)
{
    const TBCols& c = cols();
    TBLine l = lineAt(row);
    l.set(c.unit, name);
    l.set(c.unitId, QString::number(unitId));
    l.put2(c.rate, lineRate(row, long(l.num(c.prdId)), unitId));
    recalcFromQty(l, c, settings.intTaxPos);
    putLine(row, l);
    CalcBillTotals();
    return true;
}

bool FrmSalesBill::taxTypeTaken(int row, int code, const QString& name)
{
    FG->setTextMatrix(row, cols().taxType, name);
    FG->setTextMatrix(row, cols().taxCode, QString::number(code));
    FG->ensureEntryRow(cols().prdId);
    return true;
}

// A godown chosen on the line: its stock, its rate for the party, the line worked out.
void FrmSalesBill::godownTaken(int row, qint64 gdnId)
{
    const TBCols& c = cols();
    TBLine l = lineAt(row);
    const long prd = long(l.num(c.prdId));
    l.set(c.stock, stockText(prd, gdnId, true));
    l.put2(c.rate, lineRate(row, prd, int(l.num(c.unitId))));
    l.put2(c.amount, l.num(c.qty) * l.num(c.rate));
    lineTail(l, c, 1);
    putLine(row, l);
    CalcBillTotals();
    FG->moveRight();
    FG->setFocus();
}

} // namespace vv::entries::trading
