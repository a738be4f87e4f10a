#include "entries/sales/FrmSalesPhrm.h"

#include "entries/sales/shownlines.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "services/batches/batches.h"
#include "services/rates/rates.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/itemdocs/profile.h"
#include "services/stock/issuecheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vv::entries::sales {

namespace {

const QString kValidationCap = QStringLiteral("Validation Message");

// The column names of the older grid, by column.
std::vector<QString> olderColumnNames()
{
    return {"colSrNo",    "colPrdCode", "colPrdName",  "colBatchNo",  "colExpiry",    "colUnit",
            "colQty",     "colFreeQty", "colRate",     "colAmount",   "colDiscRate",  "colDiscVal",
            "colTaxType", "colTaxRate", "colTaxVal",   "colTotAmt",   "colPrdId",     "colBatchBal",
            "colUnitId",  "colBatchCtrl", "colBasRate", "colPrdEntId", "colMRP",      "colTaxTypeId",
            "colBasMRP",  "colProfit",  "colPurRate",  "colDCNo",     "colDCId"};
}

} // namespace

FrmSalesPhrm::FrmSalesPhrm(QWidget* parent) : FrmSalesPhrmI(parent)
{
    setObjectName(QStringLiteral("FrmSalesPhrm"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(7170));
    // One product may stand on several lines, and a name chosen again on a
    // line only replaces that line.
    m_reselectAllByName = false;
    m_warnsOtherSettings = false;
    // The party code box only selects its text when entered.
    m_cashCodeOnFocus = false;
    // Only the cash party list leaves out account 13.
    rules.creditPartyListExcluded = QString();
    // Up on a prefix without bills only clears the boxes; Down also resets them.
    rules.noRecordsResetsOnUp = false;
    rules.checkIcon = ui::vbInformation;
    // A challan's number typed while a stored bill is edited is copied too.
    rules.sourceByNumberOnEdit = true;
    rules.copyKeepsFooterAsTyped = true;
    rules.printCaption = QStringLiteral("Sales Invoice");
    rules.savePrintCaption = QStringLiteral("Sales Invoice Report");
    for (QWidget* w : std::initializer_list<QWidget*>{lblRateSys, picMsg, CmdDC, fremDoctor})
        w->hide();
    // The command buttons carry their own captions and answer to their
    // letters only, no function keys; Save&Print prints the bill saved and
    // goes on with no new bill.
    plainCaptions();
    setFunctionKeys(false);
    // The footer boxes take their keys whatever the figures beneath them:
    // a box typed while its base is nothing works nothing out.
    footer->dropKey = {};
    // The free-goods percent keeps its text as typed when it is left.
    footer->keepTypedText(kPairFreeGoods * 2);
    // The round-off and MRP-total figures stand without captions of their own.
    for (const char* name : {"LblRound", "LblTotMRP"})
        footer->labelCaption(QString::fromLatin1(name))->hide();
    // The doctor and patient of a stored bill stand in the header, read
    // only, without captions of their own.
    lblDoctor->setVisible(true);
    lblPatient->setVisible(true);
    LblDrName->hide();
    LblPatName->hide();
}

const itemdocs::DocProfile& FrmSalesPhrm::profile() const { return itemdocs::olderSalesProfile(); }

double FrmSalesPhrm::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

void FrmSalesPhrm::ReadSalSettings()
{
    FrmSalesPhrmI::ReadSalSettings();
    olderSettings();
    settings.intAddColOpt = 0;
    settings.strRateSys.clear();  // rates from the latest purchase line
}

void FrmSalesPhrm::olderSettings()
{
    settings.olderForm = true;
    intGenRateMem = 0;
    intPrtyRateMem = 0;
    intPrnMode = 3;
    lblRateSys->clear();
}

void FrmSalesPhrm::SetProp()
{
    layOlderGrid(older::kCols, olderColumnNames(), [](const QString& batchCap, const QString& expiryCap) {
        return QStringLiteral("Sr.|Prod.Code|Product Name                                                              |")
               + batchCap + QStringLiteral("   |") + expiryCap + QStringLiteral("      ")
               + QStringLiteral("|Unit            |>Qty       |>Free Qty  |>Rate        |>Amount           "
                                "|>Disc Rate|>Disc value |>TaxType  |>STax Rate|>STax value |>Tot Amount       "
                                "|   |   |   |   |   |   |>MRP             |   |   |>Profit      |PurRate|DC No|DCId");
    });
    for (int role : {colPrdId, colBatchBal, colUnitId, colBatchCtrl, colBasRate, colPrdEntId, colTaxTypeId, colBasMRP,
                     colPurRate, colDCNo, colDCId})
        FG->setColWidth(gc(role), 0);
    if (settings.intTaxPos == 1)
        for (int col : {older::colTaxType, older::colTaxRate, older::colTaxVal})
            FG->setColWidth(col, 0);
    setOlderKinds({colPrdName, colUnit, colTaxType},
                  {colQty, colFreeQty, colRate, colAmount, colDiscRate, colDiscVal, colTaxRate, colTaxVal},
                  older::colTotAmt);
}

void FrmSalesPhrm::layOlderGrid(int cols, std::vector<QString> names, const Heading& heading)
{
    QString batchCap, expiryCap;
    prepareLayout(batchCap, expiryCap);
    FG->setCols(cols);
    FG->setFormatString(heading(batchCap, expiryCap));
    FG->setColumnNames(std::move(names));
    mapRoles();
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(masters::products::FrmPrdSelect::shared()->cmbPrd->sizeHint().height()));
}

void FrmSalesPhrm::setOlderKinds(std::initializer_list<int> lists, std::initializer_list<int> numbers, int lockedFrom)
{
    for (int role : {colPrdCode, colBatchNo})
        FG->setColKind(gc(role), ItemGrid::KindText);
    for (int role : lists)
        FG->setColKind(gc(role), ItemGrid::KindList);
    FG->setColKind(gc(colExpiry), ItemGrid::KindDate);
    for (int role : numbers)
        FG->setColKind(gc(role), ItemGrid::KindNumber);
    for (int col = lockedFrom; col < FG->cols(); ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    FG->setColKind(0, ItemGrid::KindNone);
}

// The tax kinds of the older form: the invoice's without "S.Tax".
void FrmSalesPhrm::FillLists()
{
    FrmSalesPhrmI::FillLists();
    for (QComboBox* c : {CboTax, cboTaxType}) {
        const int i = c->findData(9);
        if (i >= 0)
            c->removeItem(i);
    }
    CboTax->setCurrentIndex(0);
    cboTaxType->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- showing a stored bill

// The doctor is the account the bill names in IssTime, else the name it
// keeps in VehNo; the patient its TPTName. A re-save writes them back.
void FrmSalesPhrm::showDocument(const itemdocs::ItemDoc& d)
{
    ShowSalBill(d);
    const qint64 doctor = qint64(db::leadingNumber(d.IssTime));
    const PartyAccount a = doctor > 0 ? accountById(doctor) : PartyAccount{};
    setTagId(LblDrName, a.id > 0 ? doctor : 0);
    lblDoctor->setText(a.id > 0 ? a.name : d.VehNo);
    lblPatient->setText(d.TPTName);
}

void FrmSalesPhrm::ShowSalBillLines(const itemdocs::ItemDoc& d)
{
    Context& c = ctx();
    blnFromDC = false;
    beginShownLines();
    std::vector<ShownLine> shown;
    step(QStringLiteral("Displaying "), [&] {
        shown = readShownLines(*c.gCnYear, *c.gCnMst, d,
                               {c.gNewId, c.gYearId, int(d.GdnId), c.gLocId, c.gFinYrTo});
    });
    const bool lineTax = settings.lineTaxCounts();
    double gross = 0, totFG = 0, totMRP = 0, prft = 0;
    const auto fill = [&](SalesLine& l, const itemdocs::ItemLine& x, const ShownLine& s) {
        try {
            l.putPlain(colFreeQty, x.Qty1);
            l.put2(colActRate, x.Rate);
            const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
            l.putPlain(colTaxTypeId, code);
            l.set(colTaxType, QString::fromLatin1(salesTaxName(code)));
            l.put2(colTaxRate, lineTax ? x.ExRate : 0);
            l.put2(colTaxVal, lineTax ? x.ExPUnit : 0);
            l.put2(colMRP, x.MRPRate);
            l.putPlain(colBasRate, x.BasRate);
            const bool batched = l.batchControlled();
            l.putPlain(colPrdEntId, batched ? x.PrdEntId : 0);
            l.putPlain(colBatchBal, batched ? s.batchBal : 0);
            const services::units::UnitConverter& units = unitsFor(long(x.PrdId));
            l.put2(colPurRate, batched ? s.purRate
                                       : PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, d.DocDate, long(x.PrdId),
                                                      QStringLiteral("92,94,96,99,101,117,119"), QStringLiteral("Tns"),
                                                      QStringLiteral("Pur"), int(d.GdnId), c.gLocId, 0));
            try {
                const double perFirst = x.UnitId != 0 ? units.qty(long(x.PrdId), x.UnitId, 0, 1) : 1;
                l.put2(colBasMRP, perFirst != 0 ? x.MRPRate / perFirst : x.MRPRate);
            } catch (...) {
                l.put2(colBasMRP, x.MRPRate);
            }
            try {
                l.put2(colProfit, CalPrft(long(x.PrdId), l.num(colPurRate), l.num(colRate), l.num(colQty), x.UnitId,
                                          &units));
            } catch (...) {
            }
            l.set(colDCNo, x.LnkDocNo.trimmed());
            l.putPlain(colDCId, x.LnkTrnId);
            if (x.LnkTrnId > 0)
                blnFromDC = true;
            l.put2(colTotAmt, LineTotal(l, settings));
        } catch (...) {
            trapped(QStringLiteral("Displaying "));
        }
    };
    showOlderLines(d, shown, fill, [&](int, const SalesLine& l, const itemdocs::ItemLine&) {
        gross += l.num(colTotAmt);
        totFG += l.num(colFreeQty) * (settings.taxOnRate() ? l.num(colRate) : l.num(colMRP));
        totMRP += l.num(colQty) * l.num(colMRP);
        prft += l.num(colProfit);
    });
    footer->setFigure(QStringLiteral("LblTotFG"), totFG);
    footer->setFigure(QStringLiteral("LblTotMRP"), totMRP);
    footer->setFigure(QStringLiteral("LblNetPrft"), prft);
    endShownLines(gross);
}

void FrmSalesPhrm::showOlderLines(const itemdocs::ItemDoc& d, const std::vector<ShownLine>& shown,
                                  const StoredFill& fill, const StoredPlaced& placed)
{
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const itemdocs::ItemLine& x = d.lines[i];
        const ShownLine s = i < shown.size() ? shown[i] : ShownLine{};
        const int row = FG->rows();
        FG->setRows(row + 1);
        SalesLine l;
        l.putPlain(colSrNo, x.SrNo);
        l.set(colPrdCode, s.code);
        l.set(colPrdName, s.name);
        l.set(colBatchCtrl, s.batchCtrl);
        l.set(colBatchNo, x.RgEntNo);
        l.set(colExpiry, ItemGrid::dateText(services::batches::parseExpiry(x.RgPgNo)));
        l.putPlain(colPrdId, x.PrdId);
        l.putPlain(colUnitId, x.UnitId);
        l.set(colUnit, s.unitName);
        l.putPlain(colQty, x.Qty);
        l.put2(colRate, x.Rate);
        l.put2(colAmount, x.Qty * x.Rate);
        l.put2(colDiscRate, x.Disc1Rate);
        l.put2(colDiscVal, x.Disc1Val);
        fill(l, x, s);
        putLine(row, l);
        placed(row, l, x);
    }
}

// ---------------------------------------------------------------- grid

void FrmSalesPhrm::gridEnter(int row, int col)
{
    FG->moveRight();
    if (col == gc(colPrdName) && FG->num(row, gc(colPrdId)) <= 0) {
        ui::focusNextControl(FG);
        return;
    }
    if (col == older::colMRP || FG->IsLastCol(col)) {
        FG->moveHome();
        FG->moveDown();
    }
}

bool FrmSalesPhrm::gridCommitText(int row, int col, const QString& text)
{
    if (!FrmSalesPhrmI::gridCommitText(row, col, text))
        return false;
    // A code whose line the batch picker gave up leaves nothing to move on from.
    if (text.isEmpty() || row >= FG->rows() || (col == gc(colPrdCode) && FG->num(row, gc(colPrdId)) <= 0))
        return true;
    FG->setCurrentCell(row, col);
    FG->moveRight();
    return true;
}

void FrmSalesPhrm::gridOpenList(int row, int col, int key)
{
    if (col != gc(colPrdName)) {
        FrmSalesPhrmI::gridOpenList(row, col, key);
        return;
    }
    if (!m_names) {
        m_names = new ProductNameList(FG, gc(colPrdCode), gc(colPrdName), gc(colPrdId));
        m_names->notFoundIcon = ui::vbInformation;
        // The product placed moves the cursor itself, before its batch is picked.
        m_names->movesRight = false;
        m_names->taken = [this](int at, long prdId) {
            if (const std::optional<ProductPick> p = productById(prdId))
                placeProduct(at, *p, PickedBy::Name);
        };
        m_names->removeLine = [this](int at) { removeGridLine(at); };
        m_names->fill(*ctx().gCnMst, ctx().gNewId);
    }
    m_names->open(row, key);
}

void FrmSalesPhrm::afterProductPlaced(PickedBy by, int row)
{
    if (by == PickedBy::Name) {
        FG->setCurrentCell(row, gc(colPrdName));
        FG->moveRight();
    }
    FrmSalesPhrmI::afterProductPlaced(by, row);
}

bool FrmSalesPhrm::gridKeyGuard(int row, int col, int& key)
{
    const SalesLine l = lineAt(row);
    if ((col == gc(colBatchNo) || col == gc(colExpiry)) && l.batchControlled())
        return false;
    if (FG->colKind(col) == ItemGrid::KindLocked)
        return false;
    if (rules.headerGodown && !godownGuard(tagId(CboGdn)))
        return false;
    if (col >= 3 && !l.hasProduct())
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    // A cell after the quantity needs it, one from the discount rate on the
    // amount, one after the discount value an amount the discount leaves.
    if (!lineCellAllowed(row, col, l) || !figuresGuard(row, col, gc(colQty) + 1, gc(colDiscRate), gc(colDiscVal) + 1))
        return false;
    if (key == '\'')
        key = 0;
    footer->intEditSrc = kEditSrcLines;
    return true;
}

bool FrmSalesPhrm::lineCellAllowed(int, int col, const SalesLine& l)
{
    if (l.batchControlled() && tagId(TxtDcNo) > 0
        && (col == gc(colPrdCode) || col == gc(colPrdName) || col == gc(colUnit) || col == gc(colQty)))
        return refuseCell(QStringLiteral("Can't Edit/Delete product name.") + QLatin1Char('\n')
                              + QStringLiteral("Product is imported from selected DC."),
                          ui::vbCritical, QStringLiteral("Message"));
    return true;
}

bool FrmSalesPhrm::lineCheck(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, gc(colPrdId)) <= 0)
        return true;
    if (FG->num(row, gc(colTotAmt)) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
        return false;
    }
    return true;
}

// "Quantity of Selected Product" over this window's grid and columns.
bool FrmSalesPhrm::pickBatch(int row, const BatchPickRequest& req)
{
    common::frmPhrmQtyNew dlg(this);
    dlg.setTarget(common::olderInvoiceTarget(*FG, req.docDate));
    dlg.showPhrmQty(req.prdId, req.yearEnd, long(req.spId), req.companyId, req.yearId, int(req.gdnId), req.locId,
                    req.unitId, long(req.partyId));
    dlg.exec();
    return FG->num(row, gc(colBatchBal)) > 0;
}

// A typed challan's line, as the invoice copies it, then taxed and totalled
// by the older form's rules (the rate as billed, the tax by the line's type).
void FrmSalesPhrm::fillSourceLine(int row, const itemdocs::ItemDoc& dc, const itemdocs::ItemLine& x, bool fromList)
{
    FrmSalesPhrmI::fillSourceLine(row, dc, x, fromList);
    SalesLine l = lineAt(row);
    const long prd = long(l.num(colPrdId));
    // A challan's line is billed at its own rate, not at the rate typed on it.
    if (x.Rate != 0) {
        l.put2(colRate, x.Rate);
        int from = x.UnitId, to = 0;
        l.putPlain(colBasRate, CnvRate(ctx().gNewId, prd, from, to, 1, x.Rate));
    }
    // Amount, discount, tax and total of the rate billed: no line tax with
    // the tax in the footer, else the tax of its rate or MRP by its type.
    const double rate = l.num(colRate);
    l.put2(colActRate, rate);
    l.put2(colAmount, rate * x.Qty);
    l.put2(colDiscVal, l.num(colAmount) * x.Disc1Rate / 100);
    if (settings.taxInFooter()) {
        l.set(colTaxRate, QStringLiteral("0"));
        l.set(colTaxVal, QStringLiteral("0"));
    } else {
        l.put2(colTaxRate, x.ExRate);
        const double base = settings.taxOnRate() ? l.num(colQty) * rate - l.num(colDiscVal) : l.num(colQty) * x.MRPRate;
        l.put2(colTaxVal, CalcTax(base, x.ExRate, 0, int(l.num(colTaxTypeId))));
    }
    l.put2(colTotAmt, x.Qty * rate - l.num(colDiscVal) + l.num(colTaxVal));
    l.set(colProfit, QString());
    l.set(colPurRate, QString());
    putLine(row, l);
}

// ---------------------------------------------------------------- checks and save

bool FrmSalesPhrm::validateDocument() { return checkHeaderBeforeSave() && checkLines() && checkTotalsBeforeSave(true); }

// Line by line, in grid order: its total, what the form's line needs and,
// for a batch line, no batch twice and the issue (quantity and free
// quantity, first unit) within the batch's closing stock in its godown with
// this bill's own issue counted back; the first line that fails says so.
bool FrmSalesPhrm::checkLines()
{
    const Context& c = ctx();
    // Refused outright, nothing asked, whatever the bill's date. Each line's
    // stock stands alone (no batch is on two lines), so the first short
    // line is known before the walk.
    services::stock::IssueCheckInput in = stockCheckInput();
    in.mode = services::stock::IssueCheckInput::Mode::Transfer;
    issueGodowns(in);
    services::stock::IssueCheck check(*c.gCnYear, *c.gCnMst, std::move(in));
    const services::stock::IssueCheckOutcome stock = check.next();
    const int shortRow = stock.kind == services::stock::IssueCheckOutcome::Kind::Pass ? -1 : stock.row;
    const int last = FG->rows() - 2;
    for (int r = 1; r <= last; ++r) {
        const SalesLine l = lineAt(r);
        if (l.num(colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCap);
            focusLine(r);
            return false;
        }
        if (!lineReadyToSave(r)) {
            focusLine(r);
            return false;
        }
        if (!l.batchControlled())
            continue;
        for (int o = 1; o <= last; ++o)
            if (o != r && FG->num(o, gc(colPrdEntId)) == l.num(colPrdEntId)) {
                ui::MsgBox(QStringLiteral("Product with same Batch no & Expiry date."), ui::vbInformation,
                           kValidationCap);
                focusLine(r);
                return false;
            }
        if (r == shortRow) {
            ui::MsgBox(QStringLiteral("Product Quantity is more than balance quantity"), ui::vbCritical,
                       QStringLiteral("Message"));
            focusLine(r);
            return false;
        }
    }
    return true;
}

// The invoice's gathering, less what the older form does not keep: no
// purchase rate or rate as typed on the lines, no add-on free goods.
itemdocs::ItemDoc FrmSalesPhrm::gatherDocument() const
{
    itemdocs::ItemDoc d = FrmSalesPhrmI::gatherDocument();
    for (itemdocs::ItemLine& x : d.lines) {
        x.Disc2Rate = 0;
        x.Disc2Val = 0;
        x.Qty4 = 0;
        x.AddOnFG = 0;
    }
    return d;
}

namespace {
const app::RegisterWindow regOlder(QStringLiteral("FrmSalesPhrm"), [](QWidget* p) { return new FrmSalesPhrm(p); });
} // namespace

} // namespace vv::entries::sales
