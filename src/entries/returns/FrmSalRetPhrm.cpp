// The sales return window: its controls, loading and options, the reset to
// idle, the stored return shown, the return gathered for the writer, the
// checks before a save, the guards of Edit and Delete and the godown change.

#include "entries/returns/FrmSalRetPhrm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/returns/srline.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/stock/stock.h"
#include "settings/companyoptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::returns {

namespace {

// Sets up the sales return window and supplies the steps that the shared return form calls back
// into. loadSettings fills settings, and SetProp then lays out the grid from them, so the options
// must be read first. A stored return enters through showDocument and leaves through
// gatherDocument, with the grid holding the lines in between. The guards rest on shared state:
// dtBillDate is the date a batch is judged by, intGdnId the former godown, and blnOneGdn whether
// lines in other godowns can still be taken out. batchAllows asks whether a batch can spare its
// stock, for the guards here and for the grid's key, quantity, unit and delete checks.
const QString kFormName = QStringLiteral("FrmSalRetPhrm");
const QString kMessage = QStringLiteral("Message");

db::Connection& year() { return *ctx().gCnYear; }

} // namespace

// Texts and controls are set up here. Options, column layout and lists are left to loadSettings,
// SetProp and FillLists, so nothing in build() may depend on settings.
FrmSalRetPhrm::FrmSalRetPhrm(QWidget* parent)
    : ReturnForm({kFormName, QStringLiteral("Sales Return"), 11910, 6855, 20, 5, QStringLiteral("2"),
                  QStringLiteral("1"), QStringLiteral("Sales Return Report")},
                 parent)
{
    rules.newQuestion = QStringLiteral("Do you want to add new document?");
    rules.upLabel = QStringLiteral("Up Click ");
    rules.downLabel = QStringLiteral("Down Click ");
    rules.lastOfSeries = QStringLiteral("Last document of the series");
    rules.firstOfSeries = QStringLiteral("First document of the series");
    rules.noRecordsTitle = QStringLiteral("Search document");
    // Up from the series' last return starts it again at its first.
    rules.walkFromLastWraps = true;
    rules.deleteQuestion = QStringLiteral("Are you sure to delete the document?");
    // The labels of a trapped failure while the window opens.
    rules.setPropLabel = QStringLiteral("SetProperties ");
    rules.loadingLabel = QStringLiteral("Loding ");
    build();
}

FrmSalRetPhrm::~FrmSalRetPhrm() = default;

const itemdocs::DocProfile& FrmSalRetPhrm::profile() const { return itemdocs::salesReturnProfile(); }

void FrmSalRetPhrm::build()
{
    addDateRow(false);
    numberRow()->addStretch();

    auto* head = new QGridLayout;
    body()->addLayout(head);
    addPartyRow(head, QStringLiteral("DueDays"), QStringLiteral("DueDate"));
    CboGdn = comboBox("CboGdn");
    CboCost = comboBox("CboCost");
    TxtBillNo = lineBox("TxtBillNo", 20);
    TxtBillNo->setMaximumWidth(160);
    dtpBillDt = datePicker("dtpBillDt");
    placeBoxes(head,
               {{CboGdn, QStringLiteral("Godown")},
                {CboCost, QStringLiteral("Cost")},
                {TxtBillNo, QStringLiteral("Old Bill No :")},
                {dtpBillDt, QStringLiteral("Bill Date")}},
               1, 4);

    buildGrid(true);
    // The grid reports a date taken in its editor through this hook. afterDate ignores columns
    // other than the expiry, then works the line and the totals out again.
    FG->afterDate = [this](int row, int col) { afterDate(row, col); };

    const FooterRow foot = addFooterRow();
    txtRmk = lineBox("txtRmk");
    placeBoxes(foot.left, {{txtRmk, QStringLiteral("Narration")}}, 0, 1);
    foot.left->setRowStretch(1, 1);
    // The list must exist before the boxes are wired to CalSalRetTotals, which reads both CboTax
    // and the footer.
    CboTax = comboBox("CboTax", false);
    footer = new ChargeFooter(returnCharges(),
                              {{"LblGross", "Gross"}, {"LblTotFG", "Free Goods Total"}, {"LblNet", "Net"},
                               {"LblRndNet", "Rounded Net"}, {"LblRound", ""}, {"LblTotMRP", ""}},
                              this);
    foot.row->addWidget(footer, 1);
    // Charge pair 1 is the sales tax (the bill copy puts the bill's tax rate and value there), so
    // its caption is emptied and the tax type list takes that place in the footer's grid.
    footer->captionLabel(1)->clear();
    footer->grid()->addWidget(CboTax, 1, 0);
    wireReturnBoxes([this] { CalSalRetTotals(); }, TxtBillNo);
    // The free goods rate stays as typed.
    footer->keepTypedText(kPairFreeGoods * 2);
    // Leaving the old bill's number copies that bill; the focus always goes on.
    ui::onValidate(TxtBillNo, [this] {
        TxtBillNo_Validate();
        return true;
    });
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void FrmSalRetPhrm::loadSettings()
{
    FG->resetGrid(kSRGridCols);
    // One options text carries both digits: the tax base and the tax position. The position
    // decides whether tax is worked out in the footer, per line or not at all, which the layout,
    // the reset and the totals all ask about.
    const QString ext1 = formOptions(kFormName, QStringLiteral("GetSetting "));
    settings.intTaxBase = optionDigit(ext1, 6);
    settings.intTaxPos = optionDigit(ext1, 4);
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Discount options"));
    step(QStringLiteral("GetSetting "), [this] {
        const Context& c = ctx();
        // Without an options row the three settings keep the values they had. A company type of
        // zero or less is then told to the user below, but the window goes on loading.
        if (const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*c.gCnSys, c.gNewId)) {
            settings.intCompType = int(db::leadingNumber(o->companyType));
            settings.roundingStep = o->roundingStep;
            settings.roundingStyle = o->roundingStyle;
        }
    });
    if (settings.intCompType <= 0)
        ui::MsgBox(QStringLiteral("Company type is not defined."), ui::vbInformation, kMessage);
}

void FrmSalRetPhrm::SetProp()
{
    // The 25 captions stand in column order counted from 0, so "Bal. Stk.", the sixth, is column
    // 5. Cells are reached through the col constants, so a caption added or moved here needs the
    // same change there and in srColumnNames().
    layReturnGrid(
        [](const QString& batchCap, const QString& expiryCap) {
            return QStringLiteral("Sr.|Prod.Code|Product Name                                          |") + batchCap
                   + QStringLiteral("  |") + expiryCap
                   + QStringLiteral("    |Bal. Stk.      |>Qty      |>Free Qty|Unit        |>Rate        |>Amount           "
                                    "|>Disc Rate|>Disc Val|Tax Type    |>STaxRate      |>STaxVal         |>Total Amount"
                                    "|>Stockist Rate|>Retail Rate|>MRP        |PrdId|UnitId|PrdEntId|TaxId|PrdNoCtrl");
        },
        srColumnNames(), colPrdId, settings.taxInFooter());
    // Company types 2 and 3 hide the stockist rate, and type 3 hides the retail rate as well. A
    // width of 0 takes the column from view, but its cell is still filled and read like the
    // others.
    if (settings.intCompType == 2 || settings.intCompType == 3)
        FG->setColWidth(colStkRate, 0);
    if (settings.intCompType == 3)
        FG->setColWidth(colRetRate, 0);
    for (int col : {colPrdCode, colBatchNo})
        FG->setColKind(col, ItemGrid::KindText);
    for (int col : {colPrdName, colUnit, colTaxType})
        FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(colExpiry, ItemGrid::KindDate);
    for (int col : {colQty, colFreeQty, colRate, colAmount, colDiscRate, colDiscVal, colTaxRate, colTaxVal, colStkRate,
                    colRetRate, colMRP})
        FG->setColKind(col, ItemGrid::KindNumber);
    // These cells are filled by code, and gridKeyGuard turns keys away from them. Apart from the
    // stock and the total they hold the ids and the batch control behind the texts shown, and the
    // guards and look-ups read those ids rather than the names.
    for (int col : {colBalStk, colTotAmt, colPrdId, colUnitId, colPrdEntId, colTaxTypeId, colBatchCtrl})
        FG->setColKind(col, ItemGrid::KindLocked);
}

void FrmSalRetPhrm::FillLists()
{
    fillTaxTypeLists(kSRTaxTypes);
}

// ---------------------------------------------------------------- reset and states

void FrmSalRetPhrm::clearDocument()
{
    hideGridEditors();
    clearReturnFooter(settings.taxPerLine());
    totals = SRTotals();
    clearParty();
    firstCostGdn();
    CboTax->setCurrentIndex(0);
    blnNewBill = false;
    // Back to true, or the mark left by a former return over several godowns would go on refusing
    // Edit and Delete.
    blnOneGdn = true;
    defaultPrefixInto(QStringLiteral("SetFormDefault "));
    setDocState(DocState::Idle);
}

// ---------------------------------------------------------------- a stored return shown

void FrmSalRetPhrm::showDocument(const itemdocs::ItemDoc& d)
{
    // Starts as true for each return shown; ShowSalRetLines turns it false when it meets a line
    // that can no longer be taken out of its own godown.
    blnOneGdn = true;
    showReturnHeader(d);
    TxtBillNo->setText(d.BillNo);
    dtpBillDt->setValue(d.BillDate);
    showFooterTaxType(d);
    // The first line's godown counts before the header's, which serves only a return without
    // lines. It is kept in intGdnId so that godownChanged can later test the batches against the
    // godown the goods are leaving.
    const qint64 godown = d.lines.empty() ? d.GdnId : d.lines.front().PGdnId;
    intGdnId = godown;
    showGodown(godown);
    // The lines come last because they read the cost centre and the godown from CboCost and
    // CboGdn.
    ShowSalRetLines(d);
}

// The stored lines with their batches and stock; the footer as stored (the
// net from its charges, the rounded net with the stored round-off).
void FrmSalRetPhrm::ShowSalRetLines(const itemdocs::ItemDoc& d)
{
    const Context& c = ctx();
    beginShownLines();
    // The first entry of the list, or no entry at all, stands for no cost centre and gives 0.
    const qint64 cost = CboCost->currentIndex() > 0 ? tagId(CboCost) : 0;
    // The stock column: one look-up per godown the lines lie in.
    std::map<qint64, std::vector<long>> byGodown;
    for (const itemdocs::ItemLine& x : d.lines)
        byGodown[x.PGdnId].push_back(long(x.PrdId));
    std::map<qint64, std::unordered_map<long, QString>> stock;
    // If the look-up fails, the map lacks those entries and the stock cells come out empty, while
    // the lines are still shown.
    step(QStringLiteral("Displaying "), [&] {
        for (const auto& [godown, products] : byGodown)
            stock[godown] = stockTexts(products, godown, cost);
    });
    const qint64 firstGodown = tagId(CboGdn);
    showStoredLines(d, [&](int row, const itemdocs::ItemLine& x) {
        SRLine l = lineAt(row);
        l.set(colBalStk, stock[x.PGdnId][long(x.PrdId)]);
        l.put2(colDiscVal, x.Disc1Val);
        // The stored line keeps these figures under other names: ExRate and ExPUnit hold the tax
        // rate and value, Disc2Rate and Disc2Val the stockist and retail rates. gatherSalRetLine
        // makes the way back, so the two must agree.
        l.put2(colTaxRate, x.ExRate);
        l.put2(colTaxVal, x.ExPUnit);
        l.put2(colStkRate, x.Disc2Rate);
        l.put2(colRetRate, x.Disc2Val);
        // The total is not taken from a stored field but worked out again. A rate of 10 for 5
        // pieces with 6 tax and 2 discount gives 50 + 6 - 2 = 54; free pieces add nothing.
        l.put2(colTotAmt, x.Rate * x.Qty + x.ExPUnit - x.Disc1Val);
        // Only the first character of PrdExt5 is the tax type's code; the name shown is looked up
        // from it.
        const QString code = x.PrdExt5.left(1);
        l.set(colTaxTypeId, code);
        l.set(colTaxType, srTaxName(int(db::leadingNumber(code))));
        // The batch the line moved, else the batch of its number and expiry, else none.
        qint64 batch = x.PrdEntId;
        if (batch <= 0 && !x.RgEntNo.trimmed().isEmpty())
            batch = services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                 services::batches::parseExpiry(x.RgPgNo));
        l.putPlain(colPrdEntId, double(batch));
        // The row must be written before the godown test below, because batchAllows reads the
        // batch, unit and product from the grid and not from l.
        putLine(row, l);
        // A line in another godown whose stock is gone since makes the return one not to edit.
        if (x.PGdnId != firstGodown && batch > 0 && !batchAllows(row, 0, 0, x.PGdnId))
            blnOneGdn = false;
    });
    // The free goods value shows as it does while the lines are typed.
    footer->setFigure(QStringLiteral("LblTotFG"), SalRetLineSums(FG->lines<SRLine>(), settings).totFG);
}

// ---------------------------------------------------------------- the return gathered

itemdocs::ItemDoc FrmSalRetPhrm::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    // The header goes first because it sets d.GdnId, which each line is given below. A return
    // saved from here therefore hands one godown to its lines.
    gatherReturnHeader(d, settings.taxInFooter());
    d.BillNo = TxtBillNo->text();
    d.BillDate = dtpBillDt->value();
    // The window offers no boxes for these dates, so they take today's date.
    d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.FreightType.clear();
    // Row 0 holds the headings and the last row is the empty one for the next entry, so the goods
    // lie in rows 1 to rows() - 2. With three lines rows() is 5 and the loop runs from 1 to 3.
    for (int r = 1; r <= FG->rows() - 2; ++r)
        d.lines.push_back(gatherSalRetLine(lineAt(r), settings, d.GdnId));
    return d;
}

// ---------------------------------------------------------------- checks before a save

bool FrmSalRetPhrm::ValidateSalRet()
{
    if (!checkHeaderBeforeSave())
        return false;
    const Context& c = ctx();
    const QDate stored = m_shown ? m_shown->DocDate : QDate();
    // Only a stored return moved to a later date needs the batch test. If 10 pieces came in on the
    // 5th and were issued on the 7th, moving the return to the 10th would leave the 7th at -10.
    const bool movedLater = !blnNewBill && m_shown && DTPDate->value() > stored;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, colAmount) <= 0) {
            ui::MsgBox(QStringLiteral("Amount can not be zero."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        // Tested apart from the amount, since the discount can use it up: an amount of 100 with a
        // discount of 100 and no tax passes the first test and fails here.
        if (FG->num(r, colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        // A receipt dated later may leave an issue between the two dates uncovered.
        const long batch = long(FG->num(r, colPrdEntId));
        if (movedLater && batch > 0
            && !ChkBatchLater(c.gCnYear.get(), c.gNewId, c.gYearId, stored, DTPDate->value(), int(tagId(CboGdn)), 1,
                              int(FG->num(r, colUnitId)), long(FG->num(r, colPrdId)), batch,
                              QString::number(lngTrnId), kSalesReturnDocId)) {
            ui::MsgBox(QStringLiteral("Date can not be changed. Balance quantity is becoming 'Negative'"),
                       ui::vbCritical, kMessage);
            focusLine(r);
            return false;
        }
    }
    return checkTotalsBeforeSave(true);
}

// ---------------------------------------------------------------- guards

bool FrmSalRetPhrm::batchAllows(int row, double newQty, int unitId, qint64 godown) const
{
    // A line without a stored batch has no earlier stock that others could have used, so any
    // change to it is allowed.
    const long batch = long(FG->num(row, colPrdEntId));
    if (batch <= 0)
        return true;
    const Context& c = ctx();
    // A godown below 0 means the one in CboGdn and a unitId of 0 means the line's own unit. A
    // newQty of 0 asks whether the whole line may go. The answer is as of dtBillDate, so callers
    // must have set that date first.
    return AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, dtBillDate, int(godown >= 0 ? godown : tagId(CboGdn)), 1,
                        unitId > 0 ? unitId : int(FG->num(row, colUnitId)), long(FG->num(row, colPrdId)), batch,
                        QString::number(lngTrnId), kSalesReturnDocId, newQty);
}

bool FrmSalRetPhrm::editAllowed()
{
    if (!ItemDocForm::editAllowed())
        return false;
    // The mark was worked out when the return was shown; the batches are not asked again here.
    if (!blnOneGdn) {
        ui::MsgBox(QStringLiteral("This document is saved as multiple godown product. Editing this may result in "
                                  "negative balance quantity."),
                   ui::vbCritical, kMessage);
        return false;
    }
    return true;
}

bool FrmSalRetPhrm::deleteAllowed()
{
    if (!ItemDocForm::deleteAllowed())
        return false;
    if (!blnOneGdn) {
        ui::MsgBox(QStringLiteral("This document is saved as multiple godown product. Deleting this may result in "
                                  "negative balance quantity."),
                   ui::vbCritical, kMessage);
        return false;
    }
    // Every returned batch must stand its return taken out again, as of the stored date.
    dtBillDate = m_shown->DocDate;
    // Each line is asked with 0 as its new quantity, so one batch that is needed elsewhere stops
    // the delete of the whole return.
    for (int r = 1; r <= FG->rows() - 2; ++r)
        if (!batchAllows(r, 0)) {
            ui::MsgBox(QStringLiteral("Can't Delete. Some Transactions are using this entry."), ui::vbCritical);
            return false;
        }
    return true;
}

// Another godown for the goods: the former godown must stand this return's
// batches taken out of it; the stock column follows the new godown.
bool FrmSalRetPhrm::godownChanged(qint64 gdnId)
{
    // A new return has no stored date, so the batches are judged by the date now in the window.
    // For a stored one dtBillDate stays as it was.
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    // Nothing is tested when the godown is the same or no former one is known. The test names
    // intGdnId outright, because the default would take the godown now in CboGdn.
    if (gdnId != intGdnId && intGdnId > 0)
        for (int r = 1; r <= FG->rows() - 2; ++r)
            if (!batchAllows(r, 0, 0, intGdnId)) {
                ui::MsgBox(QStringLiteral("Can't Change. Some Transactions are using this entry."), ui::vbCritical);
                return false;
            }
    // UpdBalStk reads the godown from CboGdn and not from gdnId, so the box must already hold the
    // new one when this runs.
    UpdBalStk();
    return true;
}

namespace {
// Building this object at program start is what registers the window under its name. It stands
// below kFormName in the same file because such objects are built in the order they are written,
// and the name must be ready.
const app::RegisterWindow regSalesReturn(kFormName, [](QWidget* p) { return new FrmSalRetPhrm(p); });
} // namespace

} // namespace vv::entries::returns
