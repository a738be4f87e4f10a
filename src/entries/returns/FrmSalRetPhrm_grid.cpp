// The sales return's grid: its key guards, the cells' commits with the stock
// checks of a stored batch, the unit and tax-type lists, the expiry editor,
// products by code and by name, the stock column, the row check, Delete and
// the totals.

#include "entries/returns/FrmSalRetPhrm.h"

#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/returns/srline.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/batches/batches.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::returns {

namespace {

// Turns what is typed or picked in the grid into checked lines and fresh totals. gridKeyGuard
// decides whether a cell may be changed. The commit methods then take a copy of the line with
// lineAt, let the line arithmetic change it, write it back with putLine and call CalSalRetTotals,
// which reads the grid again. That order matters: totals taken before putLine would miss the
// change. A refused change drops the copy, so the row stays as it was. Quantity, unit and delete
// steps ask batchAllows first, which judges by the dtBillDate that the key methods set for a new
// return.
const QString kMessage = QStringLiteral("Message");
const QString kNegativeQty = QStringLiteral("New Quantity results in  negative stock.");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

// Gives a copy of the row; changes to it reach the grid only through putLine.
SRLine FrmSalRetPhrm::lineAt(int row) const { return FG->lineAt<SRLine>(row); }

void FrmSalRetPhrm::putLine(int row, const SRLine& line) { FG->putLine(row, line); }

// No entry chosen gives code 0.
int FrmSalRetPhrm::footerTaxCode() const { return CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0; }

// ---------------------------------------------------------------- totals

void FrmSalRetPhrm::CalSalRetTotals()
{
    try {
        // A list with no entry chosen is put on its first one, so that a tax type is set before
        // the footer is worked out.
        if (CboTax->currentIndex() < 0)
            CboTax->setCurrentIndex(0);
        std::vector<SRLine> rows = FG->lines<SRLine>();
        SRFooter f;
        f.pairs = footer->pairs();
        f.taxType = footerTaxCode();
        // The returns:: is needed because the method of the same name hides the free function.
        // That function gets the footer's pairs, the box last edited and the net now shown, and it
        // may change the pairs in f, which is why they are written back next.
        totals = returns::CalSalRetTotals(rows, f, footer->intEditSrc, settings, footer->figure(QStringLiteral("LblNet")));
        footer->setPairs(f.pairs);
        footer->setFigure(QStringLiteral("LblGross"), totals.gross);
        footer->setFigure(QStringLiteral("LblTotFG"), totals.totFG);
        footer->label(QStringLiteral("LblTotMRP"))->setText(SRLine::plainText(totals.totMRP));
        // With no tax position set the net stays as it was, empty included.
        if (settings.taxInFooter() || settings.taxPerLine())
            footer->setFigure(QStringLiteral("LblNet"), totals.net);
        footer->setFigure(QStringLiteral("LblRndNet"), totals.rndNet);
        footer->setFigure(QStringLiteral("LblRound"), totals.round);
        // The figures are already shown when a rounding message comes up.
        if (!totals.roundingMessage.isEmpty())
            ui::MsgBox(totals.roundingMessage);
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- stock and rates

std::unordered_map<long, QString> FrmSalRetPhrm::stockTexts(const std::vector<long>& products, qint64 godown,
                                                            qint64 cost) const
{
    const Context& c = ctx();
    std::unordered_map<long, QString> out;
    // With no products there is nothing to ask, and neither database is queried.
    if (products.empty())
        return out;
    services::stock::StockScope scope;
    scope.companyId = c.gNewId;
    scope.yearId = c.gYearId;
    scope.godownId = int(godown);
    scope.locationId = 1;
    scope.costId = int(cost);
    const auto pos = services::stock::positions(year(), mst(), scope, services::stock::KindLists::fromContext(),
                                                services::PosKind::Closing, DTPDate->value(), 0, products);
    // The ids are joined into one JSON array text such as [12,15], so a single bound parameter
    // carries a list of any length.
    QStringList ids;
    for (long p : products)
        ids << QString::number(p);
    // The unit shown is the product's first unit, which need not be the one on the line. The left
    // join keeps products whose unit is not found.
    std::unordered_map<long, QString> units;
    mst().forEach(QStringLiteral("Select p.PrdId, u.UnitSName from PrdMst p left join UnitMst u on u.UnitId = "
                                 "p.PrdUnit1Id where p.PrdId in (Select value from json_each(?))"),
                  {QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]")},
                  [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                      units[long(r[0].toInt())] = r[1].toString();
                      return true;
                  });
    // Each product asked for gets a text, with 0 where no position came back, so callers may use
    // at() for the products they passed. A stock of 12.5 with the unit Box reads "12.50 Box".
    for (long p : products) {
        const auto it = pos.find(p);
        out[p] = FmtNum(it == pos.end() ? 0 : it->second, 2) + QStringLiteral(" ") + units[p];
    }
    return out;
}

void FrmSalRetPhrm::UpdBalStk()
{
    try {
        std::vector<long> products;
        for (int r = 1; r <= FG->rows() - 2; ++r)
            products.push_back(long(FG->num(r, colPrdId)));
        // One look-up serves all the lines, for the godown and cost centre now in the boxes and
        // the window's date. Lines of the same product share one text.
        const auto texts = stockTexts(products, tagId(CboGdn), tagId(CboCost));
        for (int r = 1; r <= FG->rows() - 2; ++r)
            FG->setTextMatrix(r, colBalStk, texts.at(long(FG->num(r, colPrdId))));
        CalSalRetTotals();
    } catch (...) {
        trapped(QStringLiteral("Updating "));
    }
}

// The rate depends on the date, party and godown in the window as well as on the product and unit.
// It is asked for when a product is placed or a unit is changed.
double FrmSalRetPhrm::defaultRate(long prdId, int unitId) const
{
    const Context& c = ctx();
    return GetPrdRate(c.gCnMst.get(), DTPDate->value(), prdId, unitId, long(tagId(TxtParty)), int(tagId(CboGdn)), 1,
                      c.gNewId, 0);
}

// ---------------------------------------------------------------- keys

// Enter moves one cell right; from the MRP back to the line's first cell.
void FrmSalRetPhrm::gridEnter(int row, int col)
{
    if (col == colMRP)
        FG->setCurrentCell(row, colPrdCode);
    else
        FG->moveRight();
}

bool FrmSalRetPhrm::gridKeyGuard(int row, int col, int& key)
{
    // Must come before the batch test below, which judges by this date; a stored return keeps the
    // date it already has.
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    const SRLine l = lineAt(row);
    // A stored batch since issued keeps its product, batch and expiry.
    if (col >= colPrdCode && col <= colExpiry && !batchAllows(row, 0))
        return refuseCell(QStringLiteral("Can't Delete/Change. Some Transactions are using this entry."),
                          ui::vbCritical, QString());
    // The code and name cells stay open on an empty line, since they are where the product is
    // chosen.
    if (col >= colBatchNo && l.cell[colPrdId].trimmed().isEmpty())
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    // The expiry test starts at the stock column, so a wrong expiry can still be corrected. A
    // difference of 3 calendar months passes and 4 is refused; an empty or unreadable expiry is
    // not tested.
    const QDate expiry = services::batches::parseExpiry(l.cell[colExpiry]);
    if (col >= colBalStk && !l.cell[colExpiry].trimmed().isEmpty() && expiry.isValid()
        && calendarMonths(expiry, DTPDate->value()) > 3)
        return refuseCell(QStringLiteral("Can't return. Medicine is expired before 3 month"), ui::vbInformation,
                          kMessage);
    if (!figuresGuard(row, col, colFreeQty, colDiscRate))
        return false;
    // The key comes by reference, so an apostrophe is turned into no key while the cell itself is
    // still allowed.
    if (key == '\'')
        key = 0;
    return true;
}

// The tax-type list opens on the line's own type.
void FrmSalRetPhrm::gridOpenList(int row, int col, int key)
{
    // The entry is chosen after the list has been opened. A code that is not in the list gives
    // index -1 and leaves nothing chosen.
    openLineList(row, col, key);
    if (col == colTaxType)
        cboTaxType->setCurrentIndex(cboTaxType->findData(int(FG->num(row, colTaxTypeId))));
}

// Enter in a cell's text editor. An emptied code takes the line off; on
// another emptied cell the column's check still runs on the empty text (an
// emptied tax rate is 0, with no tax) and the cursor stays; an accepted text
// moves on to the next cell.
bool FrmSalRetPhrm::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode)
            return SelectPrdByCode(row, text);
        // Remembered because a refused empty text still returns true, while a refused typed text
        // returns false.
        const bool emptied = text.isEmpty();
        if (emptied && col == colBatchNo)
            return true;
        SRLine l = lineAt(row);
        if (col == colBatchNo) {
            // The product's batch of that number (the first of its expiries), 0 for a new one.
            const db::Recordset b = year().query(
                QStringLiteral("Select PrdEntId, RgPgNo from PrdEnt where PrdId = ? and NewId = ? and "
                               "upper(trim(RgEntNo)) = upper(trim(?)) order by PrdEntId limit 1"),
                {l.num(colPrdId), ctx().gNewId, text});
            // With no match the id becomes 0, and batchAllows then lets any quantity pass because
            // no stored batch is touched. A match also brings its own expiry into the line.
            l.putPlain(colPrdEntId, b.empty() ? 0.0 : b[0].toDouble());
            if (!b.empty())
                l.set(colExpiry, ItemGrid::dateText(services::batches::parseExpiry(b[1].toString())));
        }
        // Both quantities draw on the same batch, so each is tested together with the other: 10
        // typed beside 2 free asks about 12.
        const double typed = db::leadingNumber(text);
        // A stored batch must stand the new quantity wherever its stock went since.
        if (col == colQty && typed > 0 && !batchAllows(row, typed + l.num(colFreeQty))) {
            ui::MsgBox(kNegativeQty, ui::vbInformation, kMessage);
            return false;
        }
        // A free quantity of 0 is tested too, since it lowers what the batch received; a main
        // quantity of 0 skips its test and goes straight to commitCell.
        if (col == colFreeQty && typed >= 0 && !batchAllows(row, l.num(colQty) + typed)) {
            ui::MsgBox(kNegativeQty, ui::vbInformation, kMessage);
            return false;
        }
        // commitCell works on the copy l, so a text it does not accept leaves the grid untouched.
        const SRCellResult r = commitCell(l, col, text, settings);
        if (!accepted(r))
            return emptied;
        putLine(row, l);
        CalSalRetTotals();
        if (!emptied)
            gridEnter(row, col);
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

void FrmSalRetPhrm::afterDate(int row, int col)
{
    if (col != colExpiry)
        return;
    try {
        SRLine l = lineAt(row);
        const QString text = l.cell[colExpiry].trimmed();
        // An emptied expiry is passed on as a null date, so expiryTaken also runs when the date is
        // cleared.
        expiryTaken(l, text.isEmpty() ? QDate() : services::batches::parseExpiry(text), DTPDate->value(), settings);
        putLine(row, l);
        CalSalRetTotals();
    } catch (...) {
        trapped(QStringLiteral("Key Down "));
    }
}

void FrmSalRetPhrm::gridDeleteKey(int row, int)
{
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    // A quantity of 0 asks whether the batch can do without this line altogether.
    if (!batchAllows(row, 0)) {
        ui::MsgBox(QStringLiteral("Can't Delete. Some Transactions are using this entry."), ui::vbCritical);
        FG->setFocus();
        return;
    }
    removeLineAsked(row);
}

void FrmSalRetPhrm::removeGridLine(int row)
{
    // The line must be gone before the totals are taken, or it would still be counted.
    FG->removeLine(row);
    CalSalRetTotals();
}

bool FrmSalRetPhrm::lineCheck(int row)
{
    // A row without a product, such as the empty entry row, may be left freely.
    if (FG->num(row, colPrdId) <= 0)
        return true;
    if (FG->num(row, colAmount) > 0 && FG->num(row, colTotAmt) > 0)
        return true;
    ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
    return false;
}

bool FrmSalRetPhrm::unitTaken(int row, int unitId, const QString& name)
{
    SRLine l = lineAt(row);
    // The same number in another unit is a different stock: 10 boxes changed to 10 strips may no
    // longer cover what was issued. The new unit is therefore passed along with the unchanged
    // quantities.
    if (!batchAllows(row, l.num(colQty) + l.num(colFreeQty), unitId)) {
        ui::MsgBox(QStringLiteral("New Quantity results in negative stock."), ui::vbInformation, kMessage);
        return false;
    }
    changeUnit(l, unitId, name, defaultRate(long(l.num(colPrdId)), unitId), settings);
    putLine(row, l);
    CalSalRetTotals();
    return true;
}

bool FrmSalRetPhrm::taxTypeTaken(int row, int code, const QString& name)
{
    SRLine l = lineAt(row);
    changeTaxType(l, code, name, settings);
    putLine(row, l);
    CalSalRetTotals();
    return true;
}

// ---------------------------------------------------------------- products

// The line filled from the product with its stock and default rate; the
// batch, expiry, free quantity, discount rate, tax and rates typed stay.
bool FrmSalRetPhrm::placePicked(int row, const ProductPick& pick, bool)
{
    SRProduct p;
    p.prdId = pick.prdId;
    p.code = pick.code;
    p.name = pick.name;
    p.batchCtrl = pick.batchCtrl;
    p.unitId = pick.unitId;
    p.unitName = pick.unitName;
    // at() finds the entry because stockTexts fills one for the product it was asked about.
    p.stockText = stockTexts({pick.prdId}, tagId(CboGdn), tagId(CboCost)).at(pick.prdId);
    p.rate = defaultRate(pick.prdId, pick.unitId);
    SRLine l = lineAt(row);
    fillProductLine(l, p, settings);
    putLine(row, l);
    CalSalRetTotals();
    // The grid must end in an empty row. The loops over the lines stop at rows() - 2, so without
    // it the line just filled would be left out of the stock update, the checks and the save.
    FG->ensureEntryRow(colPrdId);
    return true;
}

} // namespace vv::entries::returns
