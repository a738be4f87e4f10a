#include "entries/returns/FrmPurRetPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/common/lineunit.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::returns {

using namespace dg;

namespace {

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

FrmPurRetPhrmDG::FrmPurRetPhrmDG(QWidget* parent) : FrmPurRetPhrm(true, parent)
{
    setObjectName(QStringLiteral("FrmPurRetPhrmDG"));
    rules.newQuestion = QStringLiteral("Do you want to add new Purchase Voucher?");
    // A name an account of another group type bears is offered in group 5.
    rules.addPartyGroupWhenNamed = 5;
    productList = new ProductNameList(FG, colPrdCode, colPrdName, colPrdId);
    productList->taken = [this](int row, long prdId) { fillProduct(row, prdId, false); };
    productList->removeLine = [this](int row) { removeGridLine(row); };
    cmbPrd = productList->list();
    godownList = new LineGodown(FG, LineGodown::Form::Names, colGodown, colGdnId);
    godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
    CboGdn = godownList->list();
}

FrmPurRetPhrmDG::~FrmPurRetPhrmDG() = default;

const itemdocs::DocProfile& FrmPurRetPhrmDG::profile() const { return itemdocs::purchaseReturnDgProfile(); }

FrmPurRetPhrm::LineCols FrmPurRetPhrmDG::lineCols() const
{
    return {colPrdId, colPrdName, colBatchNo, colBatchCtrl, colPrdEntId, colUnitId, colQty, colTotAmt};
}

qint64 FrmPurRetPhrmDG::lineGodown(int row) const { return qint64(FG->num(row, colGdnId)); }

DGLine FrmPurRetPhrmDG::lineAtDG(int row) const { return FG->lineAt<DGLine>(row); }

// The window reads no entry-form options: every line has its tax, and so has the footer.
void FrmPurRetPhrmDG::loadSettings()
{
    FG->clear();
    FG->setRows(2);
    FG->setCols(kGridCols);
    settings = PRSettings{2, 2};
}

void FrmPurRetPhrmDG::SetProp()
{
    const Context& c = ctx();
    const QString batchCap = c.gBatchCap.isEmpty() ? QStringLiteral("Batch No.     ") : c.gBatchCap;
    const QString expiryCap = c.gExpiryCap.isEmpty() ? QStringLiteral("Expiry Date   ") : c.gExpiryCap;
    const QString sp = QStringLiteral(" ");
    FG->setFormatString(QStringLiteral("Sr.|Prod.Code|Product Name") + sp.repeated(22) + QStringLiteral("|Godown")
                        + sp.repeated(13) + QStringLiteral("|") + batchCap + sp.repeated(5) + QStringLiteral("|")
                        + expiryCap + sp.repeated(11) + QStringLiteral("|Unit") + sp.repeated(8)
                        + QStringLiteral("|>Qty") + sp.repeated(7) + QStringLiteral("|>Rate") + sp.repeated(8)
                        + QStringLiteral("|>Amount") + sp.repeated(11) + QStringLiteral("|>Disc Rate|>Disc value ")
                        + QStringLiteral("|>STax Rate|>STax value |>Tot Amount") + sp.repeated(7)
                        + QStringLiteral("|   |   |   |   |   |   |   "));
    FG->setCols(kGridCols);
    FG->setColumnNames({"colSrNo",     "colPrdCode", "colPrdName", "colGodown",   "colBatchNo",   "colExpiry",
                        "colUnit",     "colQty",     "colRate",    "colAmount",   "colDiscRate",  "colDiscVal",
                        "colTaxRate",  "colTaxVal",  "colTotAmt",  "colPrdId",    "colBatchBal",  "colUnitId",
                        "colBatchCtrl", "colGdnId",  "colBasRate", "colPrdEntId"});
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    for (int col = colPrdId; col < kGridCols; ++col)
        FG->setColWidth(col, 0);
    for (int col : {colPrdCode, colBatchNo})
        FG->setColKind(col, ItemGrid::KindText);
    for (int col : {colPrdName, colGodown, colUnit})
        FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(colExpiry, ItemGrid::KindDate);
    for (int col = colQty; col <= colTaxVal; ++col)
        FG->setColKind(col, ItemGrid::KindNumber);
    for (int col = colTotAmt; col < kGridCols; ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    for (const QString& n : QStringList{"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void FrmPurRetPhrmDG::FillLists()
{
    fillHeaderLists();
    productList->fill(mst(), ctx().gNewId);
}

// ---------------------------------------------------------------- totals

void FrmPurRetPhrmDG::CalPurRetTotals()
{
    try {
        std::vector<DGLine> rows;
        for (int r = 1; r < FG->rows(); ++r)
            rows.push_back(lineAtDG(r));
        FooterPairs pairs;
        for (int p = 0; p < 4; ++p) {
            pairs.rate[size_t(p)] = footer->rate(p);
            pairs.value[size_t(p)] = footer->value(p);
        }
        const DGTotals t = calcDGTotals(rows, pairs, footer->intEditSrc);
        for (int p = 0; p < 4; ++p)
            footer->setPair(p, pairs.rate[size_t(p)], pairs.value[size_t(p)]);
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
        totals.gross = t.gross;
        totals.net = t.net;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
    }
}

// ---------------------------------------------------------------- keys

bool FrmPurRetPhrmDG::gridKeyGuard(int row, int col, int& key)
{
    const DGLine l = lineAtDG(row);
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
    if (col > colPrdName && l.cell[colPrdId].trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    if (col >= colBatchNo && l.num(colGdnId) == 0)
        return refuse(QStringLiteral("Enter godown of the product."), ui::vbExclamation, kValidationCaption);
    if (col >= colRate && l.num(colQty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    if (col >= colDiscRate && l.num(colAmount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    if (key == '\'')
        key = 0;
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    return true;
}

void FrmPurRetPhrmDG::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName)
        productList->open(row, key);
    else if (col == colGodown)
        godownList->open(row, key);
    else if (col == colUnit) {
        FillUnitCombo(long(FG->num(row, colPrdId)));
        FG->openListEditor(CboUnit1, key);
    }
}

bool FrmPurRetPhrmDG::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode)
            return SelectPrdByCodeDG(row, text) || text.isEmpty();
        if (text.isEmpty())
            return true;
        DGLine l = lineAtDG(row);
        const DGCellResult r = commitDgCell(l, col, text, [this](const DGLine& x, double q) {
            const long prd = long(x.num(colPrdId));
            return unitsFor(prd).qtyOrKeep(prd, int(x.num(colUnitId)), 0, q);
        });
        if (!r.accepted) {
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, r.icon, r.title);
            return false;
        }
        FG->putLine(row, l);
        CalPurRetTotals();
        if (!FG->IsLastCol(col))
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

// A line with a product needs a positive total and its godown.
bool FrmPurRetPhrmDG::lineCheck(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, colPrdId) <= 0)
        return true;
    if (FG->num(row, colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
        return false;
    }
    if (FG->num(row, colGdnId) <= 0) {
        ui::MsgBox(QStringLiteral("Enter Godown of the product."), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

void FrmPurRetPhrmDG::gridDeleteKey(int row, int col)
{
    if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        removeGridLine(row);
    FG->setFocus();
}

bool FrmPurRetPhrmDG::unitTaken(int row, int unitId, const QString& name)
{
    DGLine l = lineAtDG(row);
    const long prd = long(l.num(colPrdId));
    const services::units::UnitConverter& units = unitsFor(prd);
    const LineUnitFactor own = lineUnitFactor(&units, prd, int(l.num(colUnitId)), unitId);
    if (!own.ok && l.cell[colBatchCtrl] != QLatin1String("1")) {
        ui::MsgBox(own.message, ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    changeDgUnit(l, unitId, name, units.qtyOrKeep(prd, 0, unitId, 1), own.factor);
    FG->putLine(row, l);
    CalPurRetTotals();
    return true;
}

// ---------------------------------------------------------------- products and godowns

double FrmPurRetPhrmDG::lineRate(int row) const
{
    const Context& c = ctx();
    return GetPrdRate(c.gCnMst.get(), DTPDate->value(), long(FG->num(row, colPrdId)), int(FG->num(row, colUnitId)),
                      long(tagId(TxtParty)), int(FG->num(row, colGdnId)), 2, c.gNewId, 0);
}

bool FrmPurRetPhrmDG::SelectPrdByCodeDG(int row, const QString& text)
{
    try {
        if (productCodeCleared(row, text))
            return true;
        const std::optional<ProductPick> p = productOfCode(text);
        if (!p)
            return false;
        FG->setTextMatrix(row, colPrdCode, text);
        fillProduct(row, p->prdId, true);
        FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

// Another product on a line takes its godown, batch and figures off first;
// the godown (and the batch) are chosen again.
void FrmPurRetPhrmDG::fillProduct(int row, long prdId, bool byCode)
{
    const db::Recordset rs = mst().query(
        QStringLiteral("Select p.PrdName, p.PrdCode, p.PrdUnit1Id, p.PrdNoCtrl, u.UnitSName from PrdMst p "
                       "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
        {prdId});
    if (rs.empty())
        return;
    DGLine l = lineAtDG(row);
    if (l.num(colPrdId) != prdId)
        for (int col = colGodown; col < kGridCols; ++col)
            l.set(col, QString());
    l.putPlain(colPrdId, double(prdId));
    if (byCode)
        l.set(colPrdName, rs[0].toString());
    else
        l.set(colPrdCode, rs[1].toString());
    l.putPlain(colUnitId, double(rs[2].toInt()));
    l.set(colUnit, rs[4].toString());
    l.set(colBatchCtrl, rs[3].isNull() ? QString() : rs[3].toString());
    l.put2(colQty, l.cell[colBatchCtrl] == QLatin1String("1") ? 0 : 1);
    FG->putLine(row, l);
    FG->setNum(row, colRate, lineRate(row));
    l = lineAtDG(row);
    dgLineAmounts(l);
    FG->putLine(row, l);
    CalPurRetTotals();
    FG->ensureEntryRow(colPrdId);
}

// The line's godown chosen: the rate there, and for a batch-controlled
// product its batch picked in that godown (the line goes when none is).
void FrmPurRetPhrmDG::godownTaken(int row, qint64 gdn)
{
    FG->setNum(row, colRate, lineRate(row));
    DGLine l = lineAtDG(row);
    dgLineAmounts(l);
    FG->putLine(row, l);
    const bool batched = l.cell[colBatchCtrl] == QLatin1String("1");
    setBatchKinds(batched);
    if (batched) {
        if (!pickRowBatch(row, kPurchaseReturnDocId, gdn, tagId(TxtParty), blnNewBill ? 0 : lngTrnId, true)) {
            removeGridLine(row);
            FG->setFocus();
            return;
        }
        DGLine picked = lineAtDG(row);
        dgLineAmounts(picked);
        FG->putLine(row, picked);
    }
    CalPurRetTotals();
    FG->setFocus();
    FG->moveRight();
}

// ---------------------------------------------------------------- a stored return shown and gathered

void FrmPurRetPhrmDG::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    lngActId = d.Act1Id;
    TxtDcNo->setText(d.DcNo);
    DTPDCDate->setValue(d.DcDate);
    ShowPurRetLinesDG(d);
}

void FrmPurRetPhrmDG::ShowPurRetLinesDG(const itemdocs::ItemDoc& d)
{
    const Context& c = ctx();
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            DGLine l = lineAtDG(row);
            const db::Recordset g = mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {x.PGdnId});
            l.putPlain(colGdnId, double(x.PGdnId));
            l.set(colGodown, g.empty() ? QString() : g[0].toString());
            l.put2(colDiscVal, x.Disc1Val);
            l.put2(colTaxRate, x.ExRate);
            l.put2(colTaxVal, x.ExPUnit);
            l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
            qint64 batch = 0;
            if (l.cell[colBatchCtrl] == QLatin1String("1")) {
                batch = x.PrdEntId > 0 ? x.PrdEntId
                                       : services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                                      services::batches::parseExpiry(x.RgPgNo));
                l.putPlain(colBatchBal, storedBatchBalance(d.SPId, batch, x.PGdnId));
                // The batch's first receipt's MRP per first unit.
                l.put2(colBasRate, GetBatchDocRate(c.gCnYear.get(), c.gNewId, c.gYearId, long(x.PrdId), long(batch),
                                                   d.DocDate, int(x.PGdnId), c.gLocId, 1));
            } else {
                l.set(colBatchBal, QStringLiteral("0"));
                l.set(colBasRate, QStringLiteral("0"));
            }
            l.putPlain(colPrdEntId, double(batch));
            FG->putLine(row, l);
        });
        gross += FG->num(row, colTotAmt);
    }
    endShownLines(gross);
    totals.gross = footer->figure(QStringLiteral("LblGross"));
    totals.net = footer->figure(QStringLiteral("LblNet"));
}

itemdocs::ItemDoc FrmPurRetPhrmDG::gatherDocument() const
{
    itemdocs::ItemDoc d = FrmPurRetPhrm::gatherDocument();
    // The footer tax always stands; no tax type, no header godown of its own.
    d.STaxRate = footer->rate(1);
    d.STaxVal = footer->value(1);
    d.STaxType.clear();
    d.GdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
    return d;
}

namespace {
const app::RegisterWindow regPurchaseReturnDg(QStringLiteral("FrmPurRetPhrmDG"),
                                              [](QWidget* p) { return new FrmPurRetPhrmDG(p); });
} // namespace

} // namespace vv::entries::returns
