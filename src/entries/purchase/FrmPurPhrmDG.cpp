/*
 * Runs a purchase entry grid whose lines carry their own godown, on top of the header, saving and
 * batch checks inherited from FrmPurPhrmI. An edit passes gridKeyGuard, is written by
 * gridCommitText or a list callback, reworks its line, and ends in CalPurTotalsDG, which sums the
 * lines and works the footer out again. Line data lives in the grid, with ids in hidden columns
 * that the checks, the rate lookup and gatherDocument read back. footer->intEditSrc names the
 * footer box being typed in, so a grid edit has to reset it before the totals run. The last grid
 * row is the blank entry row, which is why validation and saving stop at rows() - 2.
 */
#include "entries/purchase/FrmPurPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/footerpairs.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "platform/ui/numbers.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace vv::entries::purchase {


namespace {

const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCap = QStringLiteral("Validation Message");
const QString kInformative = QStringLiteral("Informative message");
const QString kInUse = QStringLiteral("Can't Delete. Some Transactions are using this entry.");

// The connection is fetched from the context at each call and not kept, so the context must
// already hold one when a query is made.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

double round2(double v) { return RoundNum(v, 2); }

// An id without a row in UnitMst gives an empty name, so the unit cell is left blank instead of
// raising an error.
QString unitName(int unitId)
{
    const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {unitId});
    return u.empty() ? QString() : u[0].toString();
}

} // namespace

// ---------------------------------------------------------------- arithmetic

DgLineFigures dgLineFigures(double qty, double rate, double taxRate)
{
    // Each step starts from the rounded figure before it, so the total equals the sum of the two
    // figures shown. Quantity 3 at 10.33 with 5 per cent tax gives 30.99, then 1.5495 rounded to
    // 1.55, then 32.54.
    DgLineFigures f;
    f.amount = round2(qty * rate);
    f.taxVal = round2(f.amount * taxRate / 100);
    f.total = round2(f.amount + f.taxVal);
    return f;
}

// The footer argument goes in and comes out: its pairs are copied into the shared pair arithmetic
// and the results are copied back over them. An empty line list is allowed and gives a gross of 0.
DgTotals CalPurTotalsDG(const std::vector<double>& lineTotals, DgFooter& f, int marker)
{
    double total = 0;
    for (double t : lineTotals)
        total += t;
    // The footer's four pairs, the tax a plain percentage of the gross less the discount.
    FooterPairs pairs;
    for (size_t p = 0; p < f.rate.size(); ++p) {
        pairs.rate[p] = f.rate[p];
        pairs.value[p] = f.value[p];
    }
    FooterBases bases;
    // The pairs are worked on the unrounded sum, while the net below starts from the rounded gross
    // that is shown.
    bases.gross = total;
    // This count has to agree with the size of DgFooter's arrays, which bounds both copy loops.
    bases.pairs = 4;
    workFooterPairs(pairs, bases, marker);
    for (size_t p = 0; p < f.rate.size(); ++p) {
        f.rate[p] = pairs.rate[p];
        f.value[p] = pairs.value[p];
    }
    DgTotals r;
    r.gross = round2(total);
    r.net = footerNet(pairs, r.gross, true);
    return r;
}

// ---------------------------------------------------------------- building

FrmPurPhrmDG::FrmPurPhrmDG(QWidget* parent) : FrmPurPhrmI(Variant::GodownPerLine, parent)
{
    // The base constructor has already run build() for this variant, so the grid and the footer
    // exist here and can be wired. The rules set below replace the values the base constructor
    // gave them.
    setObjectName(QStringLiteral("FrmPurPhrmDG"));
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(6855));
    rules.addPartyUpper = true;
    rules.checkIcon = ui::vbOKOnly;
    rules.listIcon = ui::vbOKOnly;
    rules.setsLastDocDate = false;
    productList = new ProductNameList(FG, dg::colPrdCode, dg::colPrdName, dg::colPrdId);
    // The name is already on the line when it comes from this list, so byCode is false and
    // fillFromProduct adds the code instead.
    productList->taken = [this](int row, long prdId) { fillFromProduct(row, prdId, false); };
    productList->removeLine = [this](int row) { removeLine(row); };
    cmbPrd = productList->list();
    godownList = new LineGodown(FG, LineGodown::Form::NamesWithStock, dg::colGodown, dg::colGdnId);
    godownList->productCol = dg::colPrdId;
    godownList->stockText = [this](long prdId, qint64 gdn) { return balanceText(prdId, gdn); };
    godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
    // build() makes no header godown box for this variant, so the inherited pointer is set to the
    // list over the grid. FillLists uses it and needs it set by then.
    CboGdn = godownList->list();
    // build() hands the footer a recalculation only in the header-godown case, so this variant has
    // to supply its own.
    footer->recalc = [this] { CalPurTotalsDG(); };
    // Footer boxes: digits, ".", "/", Backspace and Enter.
    footer->dropKey = [](int, int k) { return !ui::isFigureKey(k) && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter; };
}

FrmPurPhrmDG::~FrmPurPhrmDG() = default;

const itemdocs::DocProfile& FrmPurPhrmDG::profile() const { return itemdocs::purchaseDgProfile(); }

// Read back from the footer label, so it is the net as last put on screen.
double FrmPurPhrmDG::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

// The base class's date and delete checks ask for a line's godown through this call. Answering
// with the line's own id makes them test the batch where it was received.
qint64 FrmPurPhrmDG::lineGodown(int row) const { return qint64(FG->num(row, dg::colGdnId)); }

// The captions, the column names and the dg constants describe the same twenty columns in the same
// order. A column added or moved must be changed in all three, and given a kind below.
void FrmPurPhrmDG::SetProp()
{
    const QString batchCap = ItemGrid::batchCaption();
    const QString expiryCap = ItemGrid::expiryCaption();
    FG->resetGrid(dg::kCols);
    FG->setFormatString(QStringLiteral("Sr.|Prod.Code|Product Name                      |") + batchCap
                        + QStringLiteral("     |") + expiryCap
                        + QStringLiteral("            |Godown                      |Bal. Stk.      |>Qty      "
                                         "|>Free Qty|Unit        ")
                        + QStringLiteral("|>Rate        |>Amount           |STaxRate      |STaxVal         "
                                         "|Total Amount|MRP        ")
                        + QStringLiteral("|PrdId|GdnId|UnitId|PrdEntId"));
    // The base class finds the batch, unit and product columns by these names in its batch checks,
    // because its own grid numbers them differently.
    FG->setColumnNames({"colSrNo", "colPrdCode", "colPrdName", "colBatchNo", "colExpiry", "colGodown", "colBalStk",
                        "colQty", "colFreeQty", "colUnit", "colRate", "colAmount", "colTaxRate", "colTaxVal",
                        "colTotAmt", "colMRP", "colPrdId", "colGdnId", "colUnitId", "colPrdEntId"});
    // The hidden ids form one unbroken run from column 16 to 19. A visible column placed inside
    // that run would be hidden with them.
    for (int col = dg::colPrdId; col <= dg::colPrdEntId; ++col)
        FG->setColWidth(col, 0);
    // Rows are made at least as high as the product list, which is laid over a cell.
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    for (int col : {dg::colPrdCode, dg::colBatchNo})
        FG->setColKind(col, ItemGrid::KindText);
    for (int col : {dg::colPrdName, dg::colGodown, dg::colUnit})
        FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(dg::colExpiry, ItemGrid::KindDate);
    for (int col : {dg::colQty, dg::colFreeQty, dg::colRate, dg::colAmount, dg::colTaxRate, dg::colTaxVal, dg::colMRP})
        FG->setColKind(col, ItemGrid::KindNumber);
    // gridKeyGuard turns keys away from locked columns: their contents are looked up or worked out
    // from other cells.
    for (int col : {dg::colSrNo, dg::colBalStk, dg::colTotAmt, dg::colPrdId, dg::colGdnId, dg::colUnitId, dg::colPrdEntId})
        FG->setColKind(col, ItemGrid::KindLocked);
    for (const QString& n : QStringList{"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void FrmPurPhrmDG::FillLists()
{
    fillHeaderLists();
    // No godown is preselected. A line stays without one until the clerk chooses, and both
    // lineCheck and ValidatePurBillDG refuse such a line.
    CboGdn->setCurrentIndex(-1);
    productList->fill(mst(), ctx().gNewId);
}

// The defaults after loading, saving, deleting, cancelling and clearing the
// number: no default godown, tax choice, cash option or date.
void FrmPurPhrmDG::clearDocument()
{
    Context& c = ctx();
    FG->hideEditors();
    // The id and the stored copy are cleared together. The base class's date check takes an empty
    // m_shown to mean that there is no earlier date to compare with.
    lngTrnId = 0;
    m_shown.reset();
    footer->clearAll();
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    TxtParty->clear();
    setTagId(TxtParty, 0);
    CmbParty->setCurrentIndex(-1);
    CmbParty->setEditText(QString());
    firstCostGdn();
    blnNewBill = false;
    // The prefix comes from the database. A failure is reported here and the window still reaches
    // the idle state below.
    try {
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {c.gNewId, c.gYearId, dg::kDocId}));
    } catch (...) {
        trapped(QStringLiteral("Default "));
    }
    setDocState(DocState::Idle);
}

// ---------------------------------------------------------------- commands

// ---------------------------------------------------------------- numbering

// ---------------------------------------------------------------- header

// ---------------------------------------------------------------- grid

void FrmPurPhrmDG::gridEnter(int, int col)
{
    // MRP is the last shown column, with just the hidden ids to its right, so Enter goes to the
    // code column instead of further right.
    if (col == dg::colMRP)
        FG->setCol(dg::colPrdCode);
    else
        FG->moveRight();
}

// Asks whether the stored batch can stand at newQty, which is quantity plus free quantity; 0
// stands for the line being removed or turned into something else. A unitId of 0 means the unit
// now on the line.
bool FrmPurPhrmDG::batchAllows(int row, double newQty, int unitId)
{
    const long batch = long(FG->num(row, dg::colPrdEntId));
    // A line not yet stored has no batch that other documents could have drawn on, so it passes
    // without a query.
    if (batch <= 0)
        return true;
    const Context& c = ctx();
    // The check runs as of dtBillDate and in the line's own godown, so both must be current before
    // the call.
    return AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, dtBillDate, int(FG->num(row, dg::colGdnId)), c.gLocId,
                        unitId > 0 ? unitId : int(FG->num(row, dg::colUnitId)), long(FG->num(row, dg::colPrdId)), batch,
                        QString::number(lngTrnId), dg::kDocId, newQty);
}

bool FrmPurPhrmDG::gridKeyGuard(int row, int col, int& key)
{
    // The date of a new bill can still be changed in the header, so it is copied again before
    // batchAllows uses it.
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    if (FG->colKind(col) == ItemGrid::KindLocked || FG->colKind(col) == ItemGrid::KindNone)
        return false;
    // Code, name, batch, expiry and godown say which stock was received. Changing one takes the
    // whole quantity away from the old batch, so the test is made with 0; quantities and the unit
    // are tested when they are committed.
    if (col >= dg::colPrdCode && col <= dg::colGodown && FG->num(row, dg::colPrdEntId) > 0 && !batchAllows(row, 0)) {
        ui::MsgBox(QStringLiteral("Can't Delete/Change. Some Transactions are using this entry."), ui::vbCritical);
        return false;
    }
    if (col > dg::colPrdName && FG->num(row, dg::colPrdId) <= 0) {
        ui::MsgBox(QStringLiteral("Please select the product first."), ui::vbOKOnly, kValidation);
        return false;
    }
    // The test looks at Qty alone, so a line of free goods only cannot go past the quantity
    // column.
    if (col >= dg::colFreeQty && FG->num(row, dg::colQty) == 0) {
        ui::MsgBox(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCap);
        return false;
    }
    // The tax figures are worked from the amount, and a typed tax value is divided by it to find
    // the rate.
    if (col >= dg::colTaxRate && FG->num(row, dg::colAmount) == 0) {
        ui::MsgBox(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCap);
        return false;
    }
    // An apostrophe is swallowed but the cell still opens, because the method goes on to return
    // true.
    if (key == '\'')
        key = 0;
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    return true;
}

void FrmPurPhrmDG::gridOpenList(int row, int col, int key)
{
    if (col == dg::colPrdName) {
        productList->open(row, key);
        return;
    }
    if (col == dg::colUnit) {
        // The units offered depend on the product, so the shared list is filled afresh each time
        // it is opened.
        FillUnitCombo(long(FG->num(row, dg::colPrdId)));
        FG->openListEditor(CboUnit1, key);
        return;
    }
    if (col == dg::colGodown)
        godownList->open(row, key);
}

// Date, party, product, unit and godown all go into the lookup. The unit and godown ids are read
// from the grid, so they must be written to the row before this is called.
double FrmPurPhrmDG::productRate(int row) const
{
    return GetPrdRate(ctx().gCnMst.get(), DTPDate->value(), long(FG->num(row, dg::colPrdId)), int(FG->num(row, dg::colUnitId)),
                      long(tagId(TxtParty)), int(FG->num(row, dg::colGdnId)), 1, ctx().gNewId, 0);
}

// Works forward from quantity, rate and tax rate, so it replaces an amount or tax value typed by
// hand. The branches for those cells in gridCommitText avoid it for that reason.
void FrmPurPhrmDG::recalcLine(int row)
{
    const DgLineFigures f = dgLineFigures(FG->num(row, dg::colQty), FG->num(row, dg::colRate), FG->num(row, dg::colTaxRate));
    FG->setNum(row, dg::colAmount, f.amount);
    FG->setNum(row, dg::colTaxVal, f.taxVal);
    FG->setNum(row, dg::colTotAmt, f.total);
    // The change came from a line, so the footer must not treat a box as being typed in when the
    // totals run.
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalPurTotalsDG();
}

void FrmPurPhrmDG::fillFromProduct(int row, qint64 prdId, bool byCode)
{
    const db::Recordset rs =
        mst().query(QStringLiteral("Select PrdName, PrdCode, PrdUnit1Id from PrdMst where PrdId = ?"), {prdId});
    // An unknown product leaves the line as it was.
    if (rs.empty())
        return;
    FG->setTextMatrix(row, dg::colPrdId, QString::number(prdId));
    // Just the half the clerk did not enter is filled in: the name after a code, the code after a
    // name.
    if (byCode)
        FG->setTextMatrix(row, dg::colPrdName, rs[0].toString());
    else
        FG->setTextMatrix(row, dg::colPrdCode, rs[1].toString());
    FG->setTextMatrix(row, dg::colBalStk, balanceText(long(prdId), qint64(FG->num(row, dg::colGdnId))));
    const int unit = int(rs[2].toInt());
    // The unit id goes in before productRate is called, since the rate is looked up for that unit.
    FG->setTextMatrix(row, dg::colUnitId, QString::number(unit));
    FG->setTextMatrix(row, dg::colUnit, unitName(unit));
    // Choosing a product starts the quantity again at 1, also on a line that had another product
    // before.
    FG->setTextMatrix(row, dg::colQty, QStringLiteral("1.00"));
    FG->setNum(row, dg::colRate, productRate(row));
    recalcLine(row);
    FG->ensureEntryRow(dg::colPrdId);
}

// False refuses the text; true accepts it. Each branch reworks what depends on its cell, and the
// refusals return before the editor is hidden and the cursor moves on.
bool FrmPurPhrmDG::gridCommitText(int row, int col, const QString& text)
{
    try {
        // Emptied text changes nothing except in the code cell, where the shared handling for a
        // cleared code takes over.
        if (text.isEmpty()) {
            if (col == dg::colPrdCode)
                productCodeCleared(row, text);
            return true;
        }
        footer->intEditSrc = ChargeFooter::kEditSrcNone;
        const double v = db::leadingNumber(text);
        switch (col) {
        case dg::colPrdCode: {
            const std::optional<ProductPick> p = productOfCode(text);
            if (!p)
                return false;
            FG->setTextMatrix(row, dg::colPrdCode, text);
            fillFromProduct(row, p->prdId, true);
            break;
        }
        case dg::colBatchNo: FG->setTextMatrix(row, dg::colBatchNo, text); break;
        case dg::colQty:
            if (v <= 0)
                return false;
            // Free goods were received into the same batch, so they count. Cutting the quantity to
            // 6 with 2 free asks whether the batch can stand at 8.
            if (!batchAllows(row, v + FG->num(row, dg::colFreeQty))) {
                ui::MsgBox(QStringLiteral("New Quantity results in  negative stock."), ui::vbOKOnly,
                           QStringLiteral("Message"));
                return false;
            }
            FG->setTextMatrix(row, dg::colQty, db::numberText(v));
            recalcLine(row);
            break;
        case dg::colFreeQty:
            if (!batchAllows(row, FG->num(row, dg::colQty) + v)) {
                ui::MsgBox(QStringLiteral("New Quantity results in  negative stock."), ui::vbOKOnly,
                           QStringLiteral("Message"));
                return false;
            }
            // Free quantity has no part in the amount, so the line and the footer are not worked
            // out again.
            FG->setNum(row, dg::colFreeQty, v);
            break;
        case dg::colRate:
            if (v <= 0)
                return false;
            FG->setNum(row, dg::colRate, v);
            recalcLine(row);
            break;
        // The typed amount stands and the rate follows from it: 50 for a quantity of 4 gives
        // 12.50, and 5 per cent tax gives 2.50 and a total of 52.50. Calling recalcLine here could
        // change the typed figure, as 3 at 33.33 would turn 100 into 99.99.
        case dg::colAmount: {
            if (v <= 0)
                return false;
            FG->setNum(row, dg::colAmount, v);
            const double qty = FG->num(row, dg::colQty);
            if (qty != 0)
                FG->setNum(row, dg::colRate, v / qty);
            const double tax = round2(v * FG->num(row, dg::colTaxRate) / 100);
            FG->setNum(row, dg::colTaxVal, tax);
            FG->setNum(row, dg::colTotAmt, v + tax);
            CalPurTotalsDG();
            break;
        }
        // Worked from the amount cell and not from quantity times rate, so an amount typed by hand
        // survives a change of tax rate.
        case dg::colTaxRate: {
            FG->setNum(row, dg::colTaxRate, v);
            const double amount = FG->num(row, dg::colAmount);
            const double tax = round2(amount * v / 100);
            FG->setNum(row, dg::colTaxVal, tax);
            FG->setNum(row, dg::colTotAmt, amount + tax);
            CalPurTotalsDG();
            break;
        }
        // The reverse of the branch above: a tax of 15 on an amount of 300 gives a rate of 5. With
        // an amount of 0 the division is skipped and the old rate stays.
        case dg::colTaxVal: {
            FG->setNum(row, dg::colTaxVal, v);
            const double amount = FG->num(row, dg::colAmount);
            if (amount != 0)
                FG->setNum(row, dg::colTaxRate, v * 100 / amount);
            FG->setNum(row, dg::colTotAmt, amount + v);
            CalPurTotalsDG();
            break;
        }
        default: FG->setNum(row, col, v); break;
        }
        FG->txtGrid->hide();
        gridEnter(row, col);
        return true;
    } catch (...) {
        // After a failure the text counts as accepted; the error has been reported by then.
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

// The line's godown taken: its stock and rate there.
void FrmPurPhrmDG::godownTaken(int row, qint64 gdn)
{
    // The new rate depends on the godown id in the row, so the list must have written it before
    // calling this.
    FG->setTextMatrix(row, dg::colBalStk, balanceText(qint64(FG->num(row, dg::colPrdId)), gdn));
    FG->setNum(row, dg::colRate, productRate(row));
    recalcLine(row);
    FG->setFocus();
    FG->moveRight();
}

bool FrmPurPhrmDG::unitTaken(int row, int unit, const QString& name)
{
    // The same figures are tested in the new unit before anything is written, so a refusal leaves
    // the line in its old unit.
    if (!batchAllows(row, FG->num(row, dg::colQty) + FG->num(row, dg::colFreeQty), unit)) {
        ui::MsgBox(QStringLiteral("New Quantity results in negative stock."), ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    FG->setTextMatrix(row, dg::colUnit, name);
    FG->setTextMatrix(row, dg::colUnitId, QString::number(unit));
    FG->setNum(row, dg::colRate, productRate(row));
    recalcLine(row);
    return true;
}

bool FrmPurPhrmDG::lineCheck(int row)
{
    // Heading, out-of-range and product-less rows pass, which lets the cursor leave the blank
    // entry row.
    if (row < 1 || row >= FG->rows() || FG->num(row, dg::colPrdId) <= 0)
        return true;
    if (FG->num(row, dg::colGdnId) <= 0) {
        ui::MsgBox(QStringLiteral("Select Godown of the product."), ui::vbOKOnly, kValidation);
        return false;
    }
    if (FG->num(row, dg::colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbOKOnly, kValidation);
        return false;
    }
    return true;
}

void FrmPurPhrmDG::gridDeleteKey(int row, int)
{
    // A batch in use ends the matter before the question is asked. The question itself has No as
    // its default button.
    if (FG->num(row, dg::colPrdEntId) > 0 && !batchAllows(row, 0)) {
        ui::MsgBox(kInUse, ui::vbCritical);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
        == ui::vbYes)
        removeLine(row);
    FG->setFocus();
}

void FrmPurPhrmDG::removeLine(int row)
{
    // The range ends at the last filled line, so the blank entry row below it is kept.
    FG->RemoveGridRow(row, FG->rows() - 2, dg::kCols - 1);
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalPurTotalsDG();
}

// ---------------------------------------------------------------- totals and checks

// A footer pair as the totals worked it out; the box the user is typing in
// keeps its text (the shell's setPair would rewrite it under the cursor).
void FrmPurPhrmDG::putPair(int pair, double rate, double value)
{
    // Even markers are rate boxes and odd ones value boxes. For the tax pair (1), marker 2 means
    // its rate is being typed, so just the value is written; marker 3 is the reverse. Any other
    // marker rewrites both boxes.
    const int typing = footer->intEditSrc;
    if (typing == pair * 2) {
        footer->valueBox(pair)->setText(FmtNum(value, 2));
        // The accepted figure is kept in step with the box, as setPair is bypassed here.
        footer->accepted[size_t(pair * 2 + 1)] = round2(value);
    } else if (typing == pair * 2 + 1) {
        footer->rateBox(pair)->setText(FmtNum(rate, 2));
        footer->accepted[size_t(pair * 2)] = round2(rate);
    } else {
        footer->setPair(pair, rate, value);
    }
}

void FrmPurPhrmDG::CalPurTotalsDG()
{
    try {
        std::vector<double> totals;
        // The blank entry row is included and adds nothing while its total is empty.
        for (int r = 1; r < FG->rows(); ++r)
            totals.push_back(FG->num(r, dg::colTotAmt));
        DgFooter f;
        for (int p = 0; p < 4; ++p) {
            f.rate[size_t(p)] = footer->rate(p);
            f.value[size_t(p)] = footer->value(p);
        }
        // The namespace is spelled out because the member function of the same name hides the free
        // one.
        const DgTotals t = purchase::CalPurTotalsDG(totals, f, footer->intEditSrc);
        for (int p = 0; p < 4; ++p)
            putPair(p, f.rate[size_t(p)], f.value[size_t(p)]);
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

// Stops at the first fault and puts the cursor on the line concerned. The header comes first, then
// the lines from top to bottom, then the totals.
bool FrmPurPhrmDG::ValidatePurBillDG()
{
    if (!checkHeaderBeforeSave())
        return false;
    // Row 0 is the heading and the last row is the entry row: with two lines the grid has four
    // rows and r runs over 1 and 2.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, dg::colGdnId) <= 0) {
            ui::MsgBox(QStringLiteral("Select Godown of the product."), ui::vbOKOnly, kValidationCap);
            focusLine(r);
            return false;
        }
        if (FG->num(r, dg::colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbOKOnly, kValidationCap);
            focusLine(r);
            return false;
        }
        // Each line is checked whole before the next: its batch under a later date too.
        if (!batchAllowsDateChange(r))
            return false;
    }
    return checkTotalsBeforeSave(true);
}

// ---------------------------------------------------------------- save and delete

itemdocs::ItemDoc FrmPurPhrmDG::gatherDocument() const
{
    itemdocs::ItemDoc d;
    gatherPurchaseHeader(d);
    // The party is the bill's own account (Act1Id): this window keeps none in CNTId.
    d.CNTId = 0;
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x = gatherLine(r);
        x.PGdnId = qint64(FG->num(r, dg::colGdnId));
        d.lines.push_back(x);
    }
    // Batch rows only for batch-controlled products.
    for (itemdocs::ItemLine& l : d.lines) {
        // A product whose row is gone is taken as not batch-controlled, so no batch row is asked
        // for.
        const db::Recordset p = mst().query(QStringLiteral("Select PrdNoCtrl from PrdMst where PrdId = ?"), {l.PrdId});
        l.batchCtrl = !p.empty() && p[0].toString().trimmed() == QLatin1String("1");
    }
    return d;
}

// ---------------------------------------------------------------- showing a stored bill

void FrmPurPhrmDG::ShowPurBillDG(const itemdocs::ItemDoc& d)
{
    footer->setFigure(QStringLiteral("LblGross"), 0);
    footer->setFigure(QStringLiteral("LblNet"), 0);
    showPurchaseHeader(d);
    blnNewBill = false;
    // Act1Id is used because gatherDocument stores CNTId as 0 for this window.
    showParty(d.Act1Id);
    ShowPurBillLinesDG(d);
}

void FrmPurPhrmDG::ShowPurBillLinesDG(const itemdocs::ItemDoc& d)
{
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& l : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        // Each line has its own guard: one that fails is reported, keeps its row as far as it was
        // filled, and the next is still shown. Its total joins the gross in the last step, so a
        // failed line is not counted.
        try {
            showStoredLine(row, l);
            const db::Recordset g =
                mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {l.PGdnId});
            FG->setTextMatrix(row, dg::colGdnId, QString::number(l.PGdnId));
            // A godown missing from the master shows a blank name while its id stays on the line.
            FG->setTextMatrix(row, dg::colGodown, g.empty() ? QString() : g[0].toString());
            FG->setTextMatrix(row, dg::colBalStk, balanceText(long(l.PrdId), l.PGdnId));
            FG->setNum(row, dg::colTaxRate, l.ExRate);
            FG->setNum(row, dg::colTaxVal, l.ExPUnit);
            // The grid has no discount column, so a stored line discount shows just as a lower
            // total. For example 10 at 12.50 with tax 6.25 and discount 5 gives 126.25.
            const double total = round2(l.Qty * l.Rate + l.ExPUnit - l.Disc1Val);
            FG->setNum(row, dg::colTotAmt, total);
            FG->setTextMatrix(row, dg::colPrdEntId, QString::number(l.PrdEntId));
            gross += total;
        } catch (...) {
            trapped(QStringLiteral("Displaying "));
        }
    }
    endShownLines(gross);
}
namespace {
// Registration happens when the program's static objects are set up, before any window is asked
// for by this name.
const app::RegisterWindow regPurDg(QStringLiteral("FrmPurPhrmDG"), [](QWidget* p) { return new FrmPurPhrmDG(p); });
} // namespace

} // namespace vv::entries::purchase
