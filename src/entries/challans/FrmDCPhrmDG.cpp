#include "entries/challans/FrmDCPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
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
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/stock/issuecheck.h"
#include "services/units/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::challans {


namespace {

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

FrmDCPhrmDG::FrmDCPhrmDG(QWidget* parent) : FrmDCPhrm(true, parent)
{
    setObjectName(QStringLiteral("FrmDCPhrmDG"));
    setWindowTitle(QStringLiteral("Delivery Challan"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(6825));
    closeQuestion.clear();
    rules.newQuestion = QStringLiteral("Do you want to add new DC?");
    rules.lastOfSeries = QStringLiteral("Last DC of the series");
    rules.firstOfSeries = QStringLiteral("First DC of the series");
    rules.noRecordsTitle = QStringLiteral("Search DC");
    rules.printCaption = QStringLiteral("Delivery Challan Report");
    rules.setsLastDocDate = false;
    productList = new ProductNameList(FG, dg::colPrdCode, dg::colPrdName, dg::colPrdId);
    productList->taken = [this](int row, long prdId) { fillProduct(row, prdId, false); };
    productList->removeLine = [this](int row) { removeGridLine(row); };
    cmbPrd = productList->list();
    godownList = new LineGodown(FG, LineGodown::Form::Names, dg::colGodown, dg::colGdnId);
    godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
    CboGdn = godownList->list();
    footer->recalc = [this] { CalcDCPhrmDGTotals(); };
}

FrmDCPhrmDG::~FrmDCPhrmDG() = default;

const itemdocs::DocProfile& FrmDCPhrmDG::profile() const { return itemdocs::challanDgProfile(); }

DCDGLine FrmDCPhrmDG::lineAtDG(int row) const { return FG->lineAt<DCDGLine>(row); }

// No entry-form options: every line has its tax, and so has the footer.
void FrmDCPhrmDG::loadSettings()
{
    FG->clear();
    FG->setRows(2);
    FG->setCols(dg::kGridCols);
}

void FrmDCPhrmDG::SetProp()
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
    FG->setCols(dg::kGridCols);
    FG->setColumnNames({"colSrNo",      "colPrdCode", "colPrdName", "colGodown",  "colBatchNo",  "colExpiry",
                        "colUnit",      "colQty",     "colRate",    "colAmount",  "colDiscRate", "colDiscVal",
                        "colTaxRate",   "colTaxVal",  "colTotAmt",  "colPrdId",   "colBatchBal", "colUnitId",
                        "colBatchCtrl", "colGdnId",   "colBasRate", "colPrdEntId"});
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    for (int col = dg::colPrdId; col < dg::kGridCols; ++col)
        FG->setColWidth(col, 0);
    FG->setColKind(dg::colPrdCode, ItemGrid::KindText);
    for (int col : {dg::colPrdName, dg::colGodown, dg::colUnit})
        FG->setColKind(col, ItemGrid::KindList);
    for (int col = dg::colQty; col <= dg::colTaxVal; ++col)
        FG->setColKind(col, ItemGrid::KindNumber);
    for (int col = dg::colTotAmt; col < dg::kGridCols; ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    setDGBatchKinds(false);
    for (const QString& n : QStringList{"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void FrmDCPhrmDG::setDGBatchKinds(bool batchControlled)
{
    FG->setColKind(dg::colBatchNo, batchControlled ? ItemGrid::KindLocked : ItemGrid::KindText);
    FG->setColKind(dg::colExpiry, batchControlled ? ItemGrid::KindLocked : ItemGrid::KindDate);
}

void FrmDCPhrmDG::FillLists()
{
    fillHeaderLists();
    productList->fill(mst(), ctx().gNewId);
}

// The reset: the date pickers take their defaults once, when the window
// opens, and keep what they hold afterwards; no godown is chosen.
void FrmDCPhrmDG::clearDocument()
{
    Context& c = ctx();
    FG->hideEditors();
    CboUnit1->hide();
    cmbPrd->hide();
    CboGdn->hide();
    setTagId(TxtParty, 0);
    CmbParty->setEditText(QString());
    if (!m_datesSet) {
        SetDtpDefaults(this);
        m_datesSet = true;
    }
    footer->clearAll();
    totals = DCTotals();
    lngTrnId = 0;
    m_shown.reset();
    firstCostGdn();
    blnNewBill = false;
    dispatch->firstFreightType();
    step(QStringLiteral("Default "), [&] {
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {c.gNewId, c.gYearId, kChallanDocId}));
    });
    setDGBatchKinds(false);
    setDocState(DocState::Idle);
}

// ---------------------------------------------------------------- totals

void FrmDCPhrmDG::CalcDCPhrmDGTotals()
{
    try {
        std::vector<DCDGLine> rows;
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
        trapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- keys

// Enter one cell right; on the line total back to the same line's first cell.
void FrmDCPhrmDG::gridEnter(int, int col)
{
    FG->moveRight();
    if (col == dg::colTotAmt)
        FG->moveHome();
}

bool FrmDCPhrmDG::gridKeyGuard(int row, int col, int& key)
{
    const DCDGLine l = lineAtDG(row);
    if ((col == dg::colBatchNo || col == dg::colExpiry) && l.cell[dg::colBatchCtrl] == QLatin1String("1"))
        return false;
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    auto refuse = [this](const QString& text, int icon, const QString& title) {
        ui::MsgBox(text, icon, title);
        FG->setFocus();
        return false;
    };
    if (col > dg::colPrdName && l.cell[dg::colPrdId].trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    if (col >= dg::colBatchNo && l.num(dg::colGdnId) == 0)
        return refuse(QStringLiteral("Enter godown of the product."), ui::vbExclamation, kValidationCaption);
    if (col >= dg::colRate && l.num(dg::colQty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    if (col >= dg::colDiscRate && l.num(dg::colAmount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    if (key == '\'')
        key = 0;
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    return true;
}

void FrmDCPhrmDG::gridOpenList(int row, int col, int key)
{
    if (col == dg::colPrdName)
        productList->open(row, key);
    else if (col == dg::colGodown)
        godownList->open(row, key);
    else if (col == dg::colUnit) {
        FillUnitCombo(long(FG->num(row, dg::colPrdId)));
        FG->openListEditor(CboUnit1, key);
    }
}

bool FrmDCPhrmDG::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == dg::colPrdCode)
            return SelectPrdByCodeDG(row, text) || text.isEmpty();
        if (text.isEmpty())
            return true;
        DCDGLine l = lineAtDG(row);
        const DGCellResult r = commitDgCell(l, col, text, [this](const DCDGLine& x, double q) {
            const long prd = long(x.num(dg::colPrdId));
            return unitsFor(prd).qtyOrKeep(prd, int(x.num(dg::colUnitId)), 0, q);
        });
        if (!r.accepted) {
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, r.icon, r.title);
            return false;
        }
        FG->putLine(row, l);
        CalcDCPhrmDGTotals();
        if (!FG->IsLastCol(col))
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

// A line with a product needs a positive total and its godown; the row
// check and the save both refuse a line that moves stock in no godown.
bool FrmDCPhrmDG::lineCheck(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, dg::colPrdId) <= 0)
        return true;
    if (FG->num(row, dg::colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
        return false;
    }
    if (FG->num(row, dg::colGdnId) <= 0) {
        ui::MsgBox(QStringLiteral("Enter Godown of the product."), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

void FrmDCPhrmDG::gridDeleteKey(int row, int col)
{
    if ((col != dg::colPrdCode && col != dg::colPrdName) || FG->num(row, dg::colPrdId) <= 0)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        removeGridLine(row);
    FG->setFocus();
}

void FrmDCPhrmDG::removeGridLine(int row)
{
    FG->RemoveGridRow(row, FG->rows() - 2, FG->cols() - 1);
    CalcDCPhrmDGTotals();
}

// A batch line takes its whole balance at the batch's MRP in the new unit;
// a line without batches keeps its own quantity and rate, converted.
bool FrmDCPhrmDG::unitTaken(int row, int unitId, const QString& name)
{
    DCDGLine l = lineAtDG(row);
    const long prd = long(l.num(dg::colPrdId));
    const services::units::UnitConverter& units = unitsFor(prd);
    const LineUnitFactor own = lineUnitFactor(&units, prd, int(l.num(dg::colUnitId)), unitId);
    if (!own.ok && l.cell[dg::colBatchCtrl] != QLatin1String("1")) {
        ui::MsgBox(own.message, ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    changeDgUnit(l, unitId, name, units.qtyOrKeep(prd, 0, unitId, 1), own.factor);
    FG->putLine(row, l);
    CalcDCPhrmDGTotals();
    return true;
}

// ---------------------------------------------------------------- products and godowns

double FrmDCPhrmDG::lineRate(int row) const
{
    const Context& c = ctx();
    return GetPrdRate(c.gCnMst.get(), DTPDate->value(), long(FG->num(row, dg::colPrdId)), int(FG->num(row, dg::colUnitId)),
                      long(tagId(TxtParty)), int(FG->num(row, dg::colGdnId)), 2, c.gNewId, 0);
}

bool FrmDCPhrmDG::SelectPrdByCodeDG(int row, const QString& text)
{
    try {
        if (productCodeCleared(row, text))
            return true;
        const std::optional<ProductPick> p = productOfCode(text);
        if (!p)
            return false;
        FG->setTextMatrix(row, dg::colPrdCode, text);
        fillProduct(row, p->prdId, true);
        FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

// Another product on a line takes its godown, batch and figures off.
void FrmDCPhrmDG::fillProduct(int row, long prdId, bool byCode)
{
    const db::Recordset rs = mst().query(
        QStringLiteral("Select p.PrdName, p.PrdCode, p.PrdUnit1Id, p.PrdNoCtrl, u.UnitSName from PrdMst p "
                       "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
        {prdId});
    if (rs.empty())
        return;
    DCDGLine l = lineAtDG(row);
    if (l.num(dg::colPrdId) != prdId)
        for (int col = dg::colGodown; col < dg::kGridCols; ++col)
            l.set(col, QString());
    l.putPlain(dg::colPrdId, double(prdId));
    if (byCode)
        l.set(dg::colPrdName, rs[0].toString());
    else
        l.set(dg::colPrdCode, rs[1].toString());
    l.putPlain(dg::colUnitId, double(rs[2].toInt()));
    l.set(dg::colUnit, rs[4].toString());
    l.set(dg::colBatchCtrl, rs[3].isNull() ? QString() : rs[3].toString());
    l.put2(dg::colQty, l.cell[dg::colBatchCtrl] == QLatin1String("1") ? 0 : 1);
    FG->putLine(row, l);
    FG->setNum(row, dg::colRate, lineRate(row));
    l = lineAtDG(row);
    dgLineAmounts(l);
    FG->putLine(row, l);
    CalcDCPhrmDGTotals();
    FG->ensureEntryRow(dg::colPrdId);
}

// The line's godown chosen: its rate there, and for a batch-controlled
// product its batch picked in that godown (the line goes when none is).
void FrmDCPhrmDG::godownTaken(int row, qint64 gdn)
{
    FG->setNum(row, dg::colRate, lineRate(row));
    DCDGLine l = lineAtDG(row);
    dgLineAmounts(l);
    FG->putLine(row, l);
    const bool batched = l.cell[dg::colBatchCtrl] == QLatin1String("1");
    setDGBatchKinds(batched);
    if (batched) {
        if (!pickRowBatch(row, kChallanDocId, gdn, tagId(TxtParty), blnNewBill ? 0 : lngTrnId, true)) {
            removeGridLine(row);
            FG->setFocus();
            return;
        }
        DCDGLine picked = lineAtDG(row);
        dgLineAmounts(picked);
        FG->putLine(row, picked);
    }
    CalcDCPhrmDGTotals();
    FG->setFocus();
    FG->moveRight();
}

// ---------------------------------------------------------------- checks before a save

bool FrmDCPhrmDG::ValidateDCPhrmDG()
{
    try {
        return checkHeaderBeforeSave() && checkDGLines() && checkTotalsBeforeSave(true);
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return false;
    }
}

// Per line, in order: its godown (a line in no godown would move stock
// nowhere), its total, the same batch on another
// line, the batch's balance in the line's godown (all read at once). A
// refusal, never a question.
bool FrmDCPhrmDG::checkDGLines()
{
    const Context& c = ctx();
    services::stock::IssueCheckInput in;
    in.mode = services::stock::IssueCheckInput::Mode::Return;
    in.companyId = c.gNewId;
    in.yearId = c.gYearId;
    in.docId = kChallanDocId;
    in.spId = blnNewBill ? 0 : long(lngTrnId);
    in.billDate = DTPDate->value();
    in.yearEnd = c.gFinYrTo;
    in.godownId = 0;
    in.locationId = c.gLocId;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->textMatrix(r, dg::colBatchCtrl) != QLatin1String("1") || FG->num(r, dg::colGdnId) <= 0)
            continue;
        services::stock::IssueCheckLine x{r,
                                          FG->textMatrix(r, dg::colPrdName),
                                          FG->textMatrix(r, dg::colBatchNo),
                                          long(FG->num(r, dg::colPrdId)),
                                          long(FG->num(r, dg::colPrdEntId)),
                                          int(FG->num(r, dg::colUnitId)),
                                          FG->num(r, dg::colQty),
                                          0,
                                          true};
        x.godownId = int(FG->num(r, dg::colGdnId));
        in.lines.push_back(x);
    }
    std::optional<services::stock::IssueCheckOutcome> refusal;
    if (!in.lines.empty()) {
        services::stock::IssueCheck check(year(), mst(), in);
        const services::stock::IssueCheckOutcome o = check.next();
        if (o.kind != services::stock::IssueCheckOutcome::Kind::Pass)
            refusal = o;
    }
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, dg::colGdnId) <= 0) {
            ui::MsgBox(QStringLiteral("Enter Godown of the product."), ui::vbInformation, QStringLiteral("Message"));
            focusLine(r);
            return false;
        }
        if (FG->num(r, dg::colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        if (FG->textMatrix(r, dg::colBatchCtrl) != QLatin1String("1"))
            continue;
        for (int o = 1; o <= FG->rows() - 2; ++o)
            if (o != r && FG->textMatrix(o, dg::colBatchCtrl) == QLatin1String("1")
                && FG->num(o, dg::colPrdEntId) == FG->num(r, dg::colPrdEntId)) {
                ui::MsgBox(QStringLiteral("Product with same Batch no & Expiry date."), ui::vbInformation,
                           kValidationCaption);
                focusLine(r);
                return false;
            }
        if (refusal && refusal->row == r) {
            ui::MsgBox(refusal->text, refusal->buttons, refusal->title);
            focusLine(r);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- a stored challan shown and gathered

void FrmDCPhrmDG::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    LoadDCPhrmDGLines(d);
}

void FrmDCPhrmDG::LoadDCPhrmDGLines(const itemdocs::ItemDoc& d)
{
    const Context& c = ctx();
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            DCDGLine l = lineAtDG(row);
            const db::Recordset g = mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {x.PGdnId});
            l.putPlain(dg::colGdnId, double(x.PGdnId));
            l.set(dg::colGodown, g.empty() ? QString() : g[0].toString());
            l.put2(dg::colDiscVal, x.Disc1Val);
            l.put2(dg::colTaxRate, x.ExRate);
            l.put2(dg::colTaxVal, x.ExPUnit);
            l.put2(dg::colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
            qint64 batch = 0;
            if (l.cell[dg::colBatchCtrl] == QLatin1String("1")) {
                batch = x.PrdEntId > 0 ? x.PrdEntId
                                       : services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                                      services::batches::parseExpiry(x.RgPgNo));
                double bal = 0;
                if (batch > 0) {
                    const services::batches::BatchScope scope{c.gNewId, c.gYearId, int(x.PGdnId), c.gLocId, 0};
                    bal = services::batches::batchBalance(year(), mst(), scope, long(batch),
                                                          services::PosKind::Closing, c.gFinYrTo)
                              .balance();
                    // What this challan takes of the batch in that godown is there for it.
                    const db::Recordset own = year().query(
                        QStringLiteral("Select total(BasQty) from PrdEntDet where SpId = ? and PrdEntId = ? and "
                                       "GdnId = ? and +DocId = ?"),
                        {d.SPId, batch, x.PGdnId, kChallanDocId});
                    if (!own.empty())
                        bal += own[0].toDouble();
                }
                l.putPlain(dg::colBatchBal, bal);
                l.put2(dg::colBasRate, GetBatchDocRate(c.gCnYear.get(), c.gNewId, c.gYearId, long(x.PrdId), long(batch),
                                                   d.DocDate, int(x.PGdnId), c.gLocId, 1));
            } else {
                l.set(dg::colBatchBal, QStringLiteral("0"));
                l.set(dg::colBasRate, QStringLiteral("0"));
            }
            l.putPlain(dg::colPrdEntId, double(batch));
            FG->putLine(row, l);
        });
        gross += FG->num(row, dg::colTotAmt);
    }
    endShownLines(gross);
    totals.gross = footer->figure(QStringLiteral("LblGross"));
    totals.net = footer->figure(QStringLiteral("LblNet"));
}

itemdocs::ItemDoc FrmDCPhrmDG::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    gatherHeader(d);
    d.CNTId = 0;
    d.DcNo.clear();
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.STaxType.clear();
    d.IssTime = QStringLiteral("00:00");
    d.VehNo.clear();
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r)
        d.lines.push_back(gatherDGLine(lineAtDG(r)));
    d.GdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
    return d;
}

namespace {
const app::RegisterWindow regChallanDg(QStringLiteral("FrmDCPhrmDG"), [](QWidget* p) { return new FrmDCPhrmDG(p); });
} // namespace

} // namespace vv::entries::challans
