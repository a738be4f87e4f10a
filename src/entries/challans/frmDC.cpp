// The trading challan window: its controls, the reset to idle, the grid's
// keys, cells and lists, the totals, the checks before a save, a stored
// challan shown and the challan gathered for the writer, the trading bill's
// guard of Edit and Delete, the search and the print dialog.

#include "entries/challans/frmDC.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/gridline.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"
#include "platform/ui/twips.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"
#include "services/units/units.h"
#include "platform/ui/wholetext.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vv::entries::challans {

namespace {

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

QString plain(double v) { return GridLine<1>::plainText(v); }

} // namespace

frmDC::frmDC(QWidget* parent) : frmDC(false, parent) {}

frmDC::frmDC(bool godownPerLine, QWidget* parent) : ItemDocForm(parent)
{
    setObjectName(QStringLiteral("frmDC"));
    setWindowTitle(QStringLiteral("DC"));
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(6660));
    move(ui::twipsToPixels(10), 0);
    plainCaptions();
    docLabel();
    closeQuestion = QStringLiteral("Are you sure to Quit?");
    closeDefaultNo = true;
    // Cancel drops an unsaved challan without asking.
    cancelQuestion.clear();
    rules.newQuestion = QStringLiteral("Do you want to add new delivery challan?");
    rules.searchDocList = 1;  // the kind's item documents of the company and year
    rules.lastOfSeries = QStringLiteral("Last DC of the series");
    rules.firstOfSeries = QStringLiteral("First DC of the series");
    rules.noRecordsTitle = QStringLiteral("Search DC");
    rules.walkFromLastWraps = true;
    // A challan is read with its lines: a header without any is not found.
    rules.showNeedsLines = true;
    rules.addPartyGroup = 4;
    // The name list offers the accounts of group types ASST, LIAB, EMPLY,
    // PRTY and CASH, account 13 among them; the checks take EMPY.
    rules.partyListTypes = kEmplyPartyList;
    rules.partyListExcluded.clear();
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    // A product or unit name the lists do not hold: the typed name first.
    rules.typedTextFirst = true;
    rules.zeroNumberRefused = true;
    rules.setsLastDocDate = false;
    rules.printCaption = QStringLiteral("Delivery Challan Report");
    rules.deleteQuestion = QStringLiteral("Are you sure to delete this DC?");
    rules.headerGodown = !godownPerLine;
    // A challan may leave the header's godown empty: it is saved with godown 0.
    rules.godownRequired = false;
    if (godownPerLine)
        m_c = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    build(godownPerLine);
}

frmDC::~frmDC() = default;

const itemdocs::DocProfile& frmDC::profile() const { return itemdocs::tradingChallanProfile(!rules.headerGodown); }

void frmDC::build(bool godownPerLine)
{
    QGridLayout* head = addDispatchHeader(godownPerLine);
    // Godown and cost centre lead the header's second row; the order and
    // dispatch particulars follow, two boxes to a row, so that the header
    // fits the window's own width.
    std::vector<PlacedBox> boxes;
    if (CboGdn)
        boxes.emplace_back(CboGdn, QStringLiteral("Godown"));
    boxes.emplace_back(CboCost, QStringLiteral("Cost"));
    boxes.emplace_back(TxtOrderNo, QStringLiteral("Order No"));
    boxes.emplace_back(DTPOrderDate, QStringLiteral("Order Date"));
    boxes.emplace_back(dispatch->TxtDispDocNo, QStringLiteral("Dispatch Doc No"));
    boxes.emplace_back(dispatch->DTPDispDocDate, QStringLiteral("Dispatch Date"));
    boxes.emplace_back(dispatch->TxtDispTrue, QStringLiteral("Dispatch Through"));
    boxes.emplace_back(dispatch->TxtDestination, QStringLiteral("Destination"));
    boxes.emplace_back(dispatch->TxtTermDelevary, QStringLiteral("Terms Of Delivery"));
    // The masters' names show whole.
    for (QComboBox* list : {CboGdn, CboCost})
        if (list)
            list->setMinimumWidth(140);
    placeBoxes(head, boxes, 1, 2);
    for (ui::DatePicker* d : {DTPDate, DTPDueDate, DTPOrderDate, dispatch->DTPDispDocDate})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    buildGrid(false);
    productList = new ProductNameList(FG, m_c.prdCode, m_c.prdName, m_c.prdId);
    productList->taken = [this](int row, long prdId) { FillPrdRow(row, prdId, false); };
    productList->removeLine = [this](int row) { removeGridLine(row); };
    productList->notFoundIcon = rules.listIcon;
    productList->typedFirst = rules.typedTextFirst;
    productList->enterEmptyRemovesLine = true;
    CboPrd = productList->list();

    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    auto* left = new QGridLayout;
    foot->addLayout(left, 1);
    txtRmk = lineBox("txtRmk");
    dispatch->buildFreight();
    TxtRound = lineBox("TxtRound");
    ui::fitFigure(TxtRound);
    // The rounding difference may be typed over: a signed figure of two decimals, kept as it is shown.
    ui::setNumberBox(TxtRound, ui::NumberRule{QStringLiteral("Rounded To"), 12, true, true, 2});
    ui::onValidate(TxtRound, [this] { return ui::checkNumber(TxtRound); });
    const std::pair<QWidget*, const char*> footBoxes[] = {{txtRmk, "Narration"},
                                                         {dispatch->CmbFrieghtType, "Frieght Type"},
                                                         {dispatch->TxtFrieghtValue, "Frieght Value"}};
    int at = 0;
    for (const auto& [box, caption] : footBoxes) {
        left->addWidget(labelled(box, QString::fromLatin1(caption)), at, 0);
        left->addWidget(box, at++, 1);
    }
    // One charge: the discount; the rounding difference beside the net.
    footer = new ChargeFooter(standardCharges(), {{"LblGross", "Gross"}, {"LblNet", "Net"}}, this);
    foot->addWidget(footer, 1);
    for (int p = 1; p < ChargeFooter::kPairs; ++p)
        for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(p), footer->rateBox(p), footer->valueBox(p)})
            w->hide();
    auto* round = new QGridLayout;
    foot->addLayout(round);
    round->addWidget(labelled(TxtRound, QStringLiteral("Rounded To")), 0, 0);
    round->addWidget(TxtRound, 0, 1);
    round->setRowStretch(1, 1);
    footer->recalc = [this] {
        // The box typed last decides which side of the discount follows the lines.
        if (footer->intEditSrc == 0)
            discMode = DiscMode::Rate;
        else if (footer->intEditSrc == 1)
            discMode = DiscMode::Value;
        CalcDCTotals();
    };

    wireHeader();
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void frmDC::loadSettings()
{
    FG->resetGrid(m_c.count);
}

QString frmDC::gridFormat() const
{
    const QString sp = QStringLiteral(" ");
    return QStringLiteral("Sr.|Prod.Code |Product Name") + sp.repeated(66) + QStringLiteral("|Bal.Stk.") + sp.repeated(2)
           + QStringLiteral("|>Qty") + sp.repeated(9) + QStringLiteral("|Unit") + sp.repeated(9) + QStringLiteral("|>Rate")
           + sp.repeated(19) + QStringLiteral("|>Amount") + sp.repeated(17) + QStringLiteral("|   |   ");
}

std::vector<QString> frmDC::gridColumnNames() const
{
    return {"colSrNo", "colPrdCode", "colPrdName", "colStock", "colQty", "colUnit", "colRate", "colAmount", "colPrdId",
            "colUnitId"};
}

void frmDC::SetProp()
{
    FG->setFormatString(gridFormat());
    FG->setCols(m_c.count);
    FG->setColumnNames(gridColumnNames());
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    QFont f = FG->font();
    f.setFamily(QStringLiteral("Verdana"));
    FG->setFont(f);
    FG->setRowHeightMin(ui::pixelsToTwips(CboPrd->sizeHint().height()));
    FG->setColKind(m_c.prdCode, ItemGrid::KindText);
    for (int col : {m_c.prdName, m_c.unit, m_c.godown})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindList);
    for (int col : {m_c.qty, m_c.rate, m_c.amount})
        FG->setColKind(col, ItemGrid::KindNumber);
    for (int col : {m_c.stock, m_c.prdId, m_c.unitId, m_c.gdnId})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindLocked);
    for (int col : {m_c.prdId, m_c.unitId, m_c.gdnId})
        if (col >= 0)
            FG->setColWidth(col, 0);
    for (const QString& n : QStringList{"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void frmDC::FillLists()
{
    fillHeaderLists();
    productList->fill(mst(), ctx().gNewId);
}

// ---------------------------------------------------------------- reset and states

// The idle defaults. The date pickers take theirs once, when the window
// opens: a new challan starts with the dates last shown.
void frmDC::SetDCDefaults()
{
    FG->hideEditors();
    CboUnit1->hide();
    CboPrd->hide();
    clearParty();
    if (!m_datesSet) {
        SetDtpDefaults(this);
        m_datesSet = true;
    }
    firstCostGdn();
    lngTrnId = 0;
    m_shown.reset();
    blnNewBill = false;
    blnAddParty = false;
    discMode = DiscMode::None;
    footer->clearAll();
    dispatch->CmbFrieghtType->setCurrentIndex(dispatch->CmbFrieghtType->findText(QStringLiteral("Paid")));
    defaultPrefixInto(QStringLiteral("Default "));
    setDocState(DocState::Idle);
}


// ---------------------------------------------------------------- lines

qint64 frmDC::lineGodown(int) const { return tagId(CboGdn); }

QString frmDC::stockText(long prdId, qint64 gdnId, bool twoDecimals) const
{
    const Context& c = ctx();
    const QDate date = DTPDate->value();
    const double stock = GetPos(date, date, prdId, c.gCnYear.get(), QStringLiteral("CL"), c.gNewId, c.gYearId,
                                int(gdnId), c.gLocId, 0, int(tagId(CboCost)), 0);
    return (twoDecimals ? FmtNum(stock, 2) : plain(stock)) + QLatin1Char(' ') + GetUnit(prdId, 1);
}

double frmDC::lineRate(int row, long prdId, int unitId) const
{
    const Context& c = ctx();
    return GetPrdRate(c.gCnMst.get(), DTPDate->value(), prdId, unitId, long(tagId(TxtParty)), int(lineGodown(row)), 2,
                      c.gNewId, 0);
}

void frmDC::lineChanged(int row)
{
    FG->setTextMatrix(row, m_c.amount, FmtNum(FG->num(row, m_c.qty) * FG->num(row, m_c.rate), 2));
    CalcDCTotals();
}

// A product put on the line, by its code or by its name: its first unit,
// one of it at the rate for the challan's date, party and the line's
// godown, and the stock beside it; the entry row follows.
void frmDC::FillPrdRow(int row, long prdId, bool byCode)
{
    try {
        const db::Recordset p = mst().query(
            QStringLiteral("Select p.PrdName, p.PrdCode, p.PrdUnit1Id, u.UnitSName from PrdMst p left join UnitMst u "
                           "on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
            {qint64(prdId)});
        if (p.empty())
            return;
        FG->setTextMatrix(row, m_c.prdId, QString::number(prdId));
        if (byCode)
            FG->setTextMatrix(row, m_c.prdName, p[0].toString());
        else
            FG->setTextMatrix(row, m_c.prdCode, p[1].toString());
        // The stock: with two decimals for a product by name in a window with a godown per line.
        FG->setTextMatrix(row, m_c.stock, stockText(prdId, lineGodown(row), m_c.godown >= 0 && !byCode));
        const int unit = int(p[2].toInt());
        FG->setTextMatrix(row, m_c.unitId, QString::number(unit));
        FG->setTextMatrix(row, m_c.unit, p[3].toString());
        FG->setTextMatrix(row, m_c.qty, QStringLiteral("1.00"));
        FG->setTextMatrix(row, m_c.rate, FmtNum(lineRate(row, prdId, unit), 2));
        lineChanged(row);
        FG->ensureEntryRow(m_c.prdId);
    } catch (...) {
        trapped(QStringLiteral("Show Product "));
    }
}

void frmDC::removeGridLine(int row)
{
    FG->RemoveGridRow(row, FG->rows() - 2, m_c.count - 1);
    CalcDCTotals();
}

// ---------------------------------------------------------------- grid keys and cells

void frmDC::gridEnter(int, int col)
{
    FG->moveRight();
    if (col == m_c.amount)
        FG->moveHome();
}

bool frmDC::gridKeyGuard(int row, int col, int& key)
{
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    auto refuse = [this](const QString& text) {
        ui::MsgBox(text, ui::vbInformation, kValidationTitle);
        FG->setFocus();
        return false;
    };
    if (col > m_c.prdName && FG->num(row, m_c.prdId) <= 0)
        return refuse(QStringLiteral("Please select the product first."));
    if (col >= m_c.unit && col <= m_c.amount && FG->num(row, m_c.qty) <= 0)
        return refuse(QStringLiteral("Quantity can not be zero."));
    if (key == '\'')
        key = 0;
    return true;
}

void frmDC::gridOpenList(int row, int col, int key)
{
    if (col == m_c.prdName) {
        productList->open(row, key);
    } else if (col == m_c.unit) {
        FillUnitCombo(long(FG->num(row, m_c.prdId)));
        FG->openListEditor(CboUnit1, key);
    }
}

// Enter in a cell's editor: a product code, or the quantity, rate or amount
// with the other figure of the line worked out from it. An accepted text
// moves on (from the amount to the line's first cell).
bool frmDC::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == m_c.prdCode) {
            if (productCodeCleared(row, text))
                return true;
            const std::optional<ProductPick> p = productOfCode(text);
            if (!p)
                return false;
            FillPrdRow(row, p->prdId, true);
            FG->setTextMatrix(row, m_c.prdCode, text);
            FG->moveRight();
            return true;
        }
        const double v = db::leadingNumber(text);
        if (col == m_c.qty) {
            if (text.isEmpty())
                return true;
            if (v <= 0)
                return false;
            FG->setTextMatrix(row, m_c.qty, plain(v));
            lineChanged(row);
        } else if (col == m_c.rate) {
            FG->setTextMatrix(row, m_c.rate, FmtNum(v, 2));
            FG->setTextMatrix(row, m_c.amount, FmtNum(v * FG->num(row, m_c.qty), 2));
            CalcDCTotals();
        } else if (col == m_c.amount) {
            const double qty = FG->num(row, m_c.qty);
            FG->setTextMatrix(row, m_c.rate, FmtNum(qty != 0 ? v / qty : 0, 2));
            FG->setTextMatrix(row, m_c.amount, FmtNum(v, 2));
            CalcDCTotals();
        }
        if (!text.isEmpty()) {
            if (col == m_c.amount)
                FG->moveHome();
            else
                FG->moveRight();
        }
        return true;
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

void frmDC::gridDeleteKey(int row, int)
{
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        removeGridLine(row);
    FG->setFocus();
}

// Another unit reads the rate for it; the quantity stays as typed.
bool frmDC::unitTaken(int row, int unitId, const QString& name)
{
    FG->setTextMatrix(row, m_c.unit, name);
    FG->setTextMatrix(row, m_c.unitId, QString::number(unitId));
    FG->setTextMatrix(row, m_c.rate, FmtNum(lineRate(row, long(FG->num(row, m_c.prdId)), unitId), 2));
    lineChanged(row);
    return true;
}

bool frmDC::ChkRowQty(int row)
{
    if (FG->num(row, m_c.prdId) > 0 && FG->num(row, m_c.qty) <= 0) {
        ui::MsgBox(QStringLiteral("Quantity should not be zero."), ui::vbInformation, kValidationTitle);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- totals and checks

void frmDC::CalcDCTotals()
{
    try {
        std::vector<double> amounts;
        for (int r = 1; r < FG->rows(); ++r)
            amounts.push_back(FG->num(r, m_c.amount));
        TCDiscount disc{footer->rate(0), footer->value(0)};
        const Context& c = ctx();
        const TCTotals t = challans::CalcDCTotals(amounts, discMode, disc, [&c](double net) {
            return RoundNet(c.gCnSys.get(), c.gNewId, net, -1);
        });
        footer->setPair(0, disc.rate, disc.value);
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
        TxtRound->setText(FmtNum(t.round, 2));
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

// Date, party, number, godown and lines as every kind checks them; then
// every line's quantity and the due date. A trading challan takes a
// quantity above the stock.
bool frmDC::ValidateDC()
{
    if (!checkHeaderBeforeSave())
        return false;
    for (int r = 1; r <= FG->rows() - 2; ++r)
        if (FG->num(r, m_c.qty) <= 0) {
            ui::MsgBox(QStringLiteral("Quantity can not be zero."), ui::vbInformation, kValidationCaption);
            FG->setFocus();
            FG->setCurrentCell(r, m_c.qty);
            return false;
        }
    // A challan may be worth nothing, never less.
    if (refuseNegativeNet())
        return false;
    if (DTPDueDate->value() < DTPDate->value()) {
        ui::MsgBox(QStringLiteral("The due date should be greather than or equal to document date"), ui::vbInformation,
                   kValidationTitle);
        focusIfShown(DTPDueDate);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- a stored challan shown and gathered

void frmDC::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    discMode = DiscMode::None;
    showHeader(d);
    showParty(d.Act1Id);
    if (rules.headerGodown) {
        intGdnId = d.GdnId;
        showGodown(d.GdnId);
    }
    TxtRound->setText(FmtNum(d.RoundUp, 2));
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            showLineExtra(row, x);
            FG->setTextMatrix(row, m_c.qty, FmtNum(x.Qty, 2));
            FG->setTextMatrix(row, m_c.stock, stockText(long(x.PrdId), lineGodown(row), m_c.godown >= 0));
        });
        gross += FG->num(row, m_c.amount);
    }
    endShownLines(gross);
    // The stored rounding difference, not the company's rule as it stands now.
    footer->setFigure(QStringLiteral("LblNet"),
                      storedNet(footer->figure(QStringLiteral("LblGross")), footer->value(0), d.RoundUp));
}

itemdocs::ItemDoc frmDC::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    gatherHeader(d);
    d.CNTId = 0;
    d.DcNo = d.STaxType = d.VehNo = d.LRNo = d.BillNo = QString();
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.IssTime = d.RemvTime = QStringLiteral("00:00");
    // The transporter's name is the dispatched-through text.
    d.TPTName = d.DispThrough;
    d.UpStk = QStringLiteral("1");
    d.RoundUp = db::leadingNumber(TxtRound->text());
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x = gatherLine(r);
        x.PGdnId = lineGodown(r);
        x.MRPRate = 0;
        x.PrdExt5 = QString();
        d.lines.push_back(x);
    }
    return d;
}

// ---------------------------------------------------------------- guards, search, print

// The trading bill that took the challan over (0 for none).
qint64 frmDC::heldByBill() const
{
    const db::Recordset rs = year().query(
        QStringLiteral("Select SPId from SP where DocId = 7 and DCGRN = ? order by SPId limit 1"), {lngTrnId});
    return rs.empty() ? 0 : rs[0].toInt();
}

namespace {

// "S4 Dated 03-06-2024": the bill's prefix and number, and its date.
QString billReference(qint64 spId)
{
    const db::Recordset rs = year().query(
        QStringLiteral("Select DocPref || DocNo || ' Dated ' || strftime('%d-%m-%Y', DocDate) from SP where SPId = ?"),
        {spId});
    return rs.empty() ? QString() : rs[0].toString();
}

bool refusedForBill(qint64 bill, const QString& lead)
{
    if (bill <= 0)
        return false;
    ui::MsgBox(lead + billReference(bill) + QStringLiteral("' is prepared using this challan."), ui::vbCritical);
    return true;
}

} // namespace

bool frmDC::editAllowed()
{
    putBackStoredNumber();
    return !refusedForBill(heldByBill(), QStringLiteral("Can't Edit/Update. Sales bill '")) && ItemDocForm::editAllowed();
}

bool frmDC::deleteAllowed()
{
    putBackStoredNumber();
    return !refusedForBill(heldByBill(), QStringLiteral("Can't Delete. Sales bill '")) && ItemDocForm::deleteAllowed();
}

PrintRequest frmDC::printRequest() const
{
    PrintRequest r;
    r.dialog = QStringLiteral("RptSalesBill");
    r.caption = rules.printCaption;
    return r;
}

double frmDC::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

namespace {
const app::RegisterWindow regDC(QStringLiteral("frmDC"), [](QWidget* p) { return new frmDC(p); });
} // namespace

} // namespace vv::entries::challans
