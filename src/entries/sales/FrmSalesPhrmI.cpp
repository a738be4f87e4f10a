/*
 * Runs the entry window for sales bills, wholesale and walk-in retail, from building the boxes
 * through line entry to saving and showing a stored bill. The grid holds the lines: lineAt copies
 * a row into a SalesLine, a line routine works on the copy, putLine writes it back and
 * CalBillTotals recomputes lines and footer together. Placing a product may open the batch picker,
 * which can end in the line being removed again. Settings must be read before the grid is laid
 * out, because the tax position and column options decide which columns and footer boxes are seen.
 * Saving goes through validateDocument, gatherDocument and documentSaved; ShowSalBill takes the
 * stored document back onto the same boxes. The retail kind hides much of the header and holds
 * those fields at neutral values.
 */
#include "entries/sales/FrmSalesPhrmI.h"

#include "platform/ui/selectall.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/formdef.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "common/printsettings.h"
#include "entries/common/batchpicker.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/patientframe.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keyboardreturn.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "platform/ui/wholetext.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/linevalues.h"
#include "services/rates/ratememory.h"
#include "services/rates/rates.h"
#include "services/sales/sales.h"
#include "services/units/units.h"
#include "settings/companyoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::entries::sales {

namespace {

const QString kInfoMsg = QStringLiteral("Inforamtion Message");
const QString kRetailCaption = QStringLiteral("Sales Bill/ Invoice - Walk In");
// Used by both look-ups through PrdCurRateNo, the one for a new line and the one for a stored line
// without batch control. A change here moves the purchase rate, and with it the profit, of both.
const QString kPurchaseKinds = QStringLiteral("92,94,96,99,101,117,119");

// Both helpers dereference the connection held by the context, so it has to be set before the
// first look-up of this window runs.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// What a new line is filled from: the rate, tax and purchase history of the
// product for the bill's date, party and godown.
class WindowSources : public LineSources {
public:
    // Date, party and godown are frozen when the object is made, so one is built for each product
    // placed or batch picked. One kept longer would go on answering for the former header. The
    // company, year and connections, by contrast, are read from the context at each call.
    WindowSources(QDate date, qint64 party, qint64 godown) : m_date(date), m_party(party), m_godown(godown) {}
    double lastTrnRate(long prdId, int unitId, int mode) override
    {
        Context& c = ctx();
        return GetLastTrnRate(c.gCnSys.get(), c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, m_date, prdId,
                              QStringLiteral("92"), long(m_party), int(m_godown), c.gLocId, unitId, mode);
    }
    double genSalRate(long prdId) override { return GetGenSalRate(prdId, m_date, ctx().gNewId, ctx().gCnMst.get()); }
    double partySalRate(long prdId) override
    {
        return GetPrtySalRate(long(m_party), prdId, m_date, ctx().gNewId, ctx().gCnMst.get());
    }
    double purchaseRate(long prdId) override
    {
        Context& c = ctx();
        return PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, m_date, prdId, kPurchaseKinds,
                            QStringLiteral("Tns"), QStringLiteral("Pur"), int(m_godown), c.gLocId, 0);
    }
    // A failing look-up is told ("(Fun 01/18) ") and answers 0.
    double lastProductValue(long prdId, int kind, int selector) override
    {
        Context& c = ctx();
        return GetLastPrdVal2(c.gCnYear.get(), prdId, kind, c.gNewId, c.gYearId, 1, selector, m_date);
    }
    // A look-up that throws is answered with nullopt and no message, so filling the line can go on
    // without the product's tax. The caller cannot tell a failure from an absent tax by this
    // value.
    std::optional<services::taxes::LineTaxOf> productTax(long prdId) override
    {
        try {
            return services::taxes::productTaxOn(*ctx().gCnMst, ctx().gNewId, prdId, m_date);
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    QDate m_date;
    qint64 m_party, m_godown;
};

} // namespace

namespace {

// A salesman's name of the usual width, and the width of its list.
constexpr int kSalesmanNameChars = 9;
constexpr int kSalesmanListTwips = 1560;
// The room between the header's columns (and between the salesman's code and name).
constexpr int kHeaderColumnGap = 2;
// The salesman's code keeps the width it had beside a narrower name.
constexpr int kSalesmanCodeTwips = 600;

} // namespace

FrmSalesPhrmI::FrmSalesPhrmI(QWidget* parent) : ItemDocForm(parent)
{
    setObjectName(QStringLiteral("FrmSalesPhrmI"));
    setWindowTitle(QStringLiteral("Sales Bill\\Invoice"));
    // Sizes are given in twips, 1/1440 of an inch. At 96 dots per inch a pixel is 15 twips, so
    // 11745 by 7425 comes to 783 by 495 pixels.
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(7425));
    move(ui::twipsToPixels(50), 0);
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    rules.newQuestion = QStringLiteral("Do you want to add new Sales bill?");
    rules.errorTitle = kInfoMsg;
    rules.costGdnErrorTitle = QStringLiteral("Information Message");
    rules.downLabel = QStringLiteral("Down Click");
    rules.cancelLabel = QStringLiteral("Cancel Click ");
    rules.deleteKeyLabel = QStringLiteral("Key Down ");
    rules.walkFromLastWraps = true;
    rules.noRecordsResetsOnUp = true;
    rules.deleteRestartsSeries = true;
    rules.searchFocusesNumber = true;
    rules.creditPartyTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"), QStringLiteral("PRTY")};
    // The lists offer the group type "EMPLY"; the checks of a typed name or code take "EMPY".
    rules.partyListTypes = kEmplyPartyList;
    rules.creditPartyListTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPLY"),
                                  QStringLiteral("PRTY")};
    // The same two account ids are left out by the cash account query in FillLists; the two places
    // have to be changed together.
    rules.creditPartyListExcluded = QStringLiteral("13,14");
    rules.addPartyGroup = 4;
    rules.costGdnNoticeIcon = ui::vbInformation;
    rules.billwiseOwnEffect = QStringLiteral("1");
    rules.billwisePartyEffect = QStringLiteral("2");
    // Until mapRoles has run, each role stands in the column of its own number. That gives the
    // role table usable entries before the grid has its column names.
    for (int r = 0; r < kSalesGridCols; ++r)
        m_roleCol[size_t(r)] = r;
    // The boxes exist only after this call; the steps below it already use txtRmk, so they cannot
    // be moved above it.
    build();
    // The narration is added to, never typed over: it keeps its text when entered.
    ui::keepCursorOnEntry(txtRmk);
    initBatchPart();
}

// Looked up at each call by the current document id, so it follows setLocalDocId for as long as
// the window is not loaded.
const itemdocs::DocProfile& FrmSalesPhrmI::profile() const { return itemdocs::salesProfile(intLocalDocId); }

FrmSalesPhrmI::~FrmSalesPhrmI() = default;

// Boxes are made first and placed afterwards. Qt's focus chain follows the order in which widgets
// are made, while the layout decides only where they stand, so moving a line that makes a box can
// change the order of the keys even though the window looks the same.
void FrmSalesPhrmI::build()
{
    addDateRow(true);
    lblRateSys = new QLabel(this);
    lblRateSys->setObjectName(QStringLiteral("lblRateSys"));
    numberRow()->addWidget(lblRateSys);
    numberRow()->addStretch();

    auto* head = new QGridLayout;
    body()->addLayout(head);
    LblPrty = addPartyRow(head, QStringLiteral("DueDays"), QStringLiteral("DueDate"));
    CboGdn = comboBox("CboGdn");
    CboCost = comboBox("CboCost");
    CboArea = comboBox("CboArea");
    TxtSalCode = lineBox("TxtSalCode");
    TxtSalCode->setMaximumWidth(90);
    CboSalName = comboBox("CboSalName");
    TxtDcNo = lineBox("TxtDcNo", 20);
    CmdDC = searchButton("CmdDC");
    DTPDCDate = datePicker("DTPDCDate");
    dispatch = new DispatchFields(this);
    dispatch->buildBoxes();
    TxtOrderNo = dispatch->TxtOrderNo;
    DTPOrderDate = dispatch->DTPOrderDate;
    upStockBox();

    // The salesman's name shows a name of two words whole ("RAVI KUMAR", as
    // wide as nine capitals): its list has that width, its code keeps its
    // own, and the header's columns stand closer so the last column, the
    // salesman's, has the room inside the window's own width; what is left
    // over goes to that column.
    ui::fitName(CboSalName, kSalesmanNameChars, ui::twipsToPixels(kSalesmanListTwips));
    TxtSalCode->setMinimumWidth(ui::twipsToPixels(kSalesmanCodeTwips));
    head->setHorizontalSpacing(kHeaderColumnGap);
    head->setColumnStretch(7, 1);
    auto* sman = new QHBoxLayout;
    sman->setSpacing(kHeaderColumnGap);
    sman->addWidget(TxtSalCode);
    sman->addWidget(CboSalName, 1);
    auto* dc = new QHBoxLayout;
    dc->addWidget(TxtDcNo);
    dc->addWidget(CmdDC);
    // Twelve entries at four pairs a row, starting in row 1, fill rows 1 to 3. That is why the
    // delivery terms stand in row 4 and the patient frame begins at row 5; a thirteenth entry
    // would need both moved down. The salesman is the fourth pair and so ends in column 7, the one
    // given the stretch above.
    placeBoxes(head,
               {{CboGdn, QStringLiteral("Godown")},
                {CboCost, QStringLiteral("Cost")},
                {CboArea, QStringLiteral("Sales Area")},
                {TxtSalCode, QStringLiteral("Sales Man"), sman},
                {TxtDcNo, QStringLiteral("DC No"), dc},
                {DTPDCDate, QStringLiteral("DC Date")},
                {TxtOrderNo, QStringLiteral("Order No")},
                {DTPOrderDate, QStringLiteral("Order Date")},
                {dispatch->TxtDispDocNo, QStringLiteral("Dispatch Doc No")},
                {dispatch->DTPDispDocDate, QStringLiteral("Dispatch Date")},
                {dispatch->TxtDispTrue, QStringLiteral("Dispatch Through")},
                {dispatch->TxtDestination, QStringLiteral("Destination")}},
               1, 4);
    // The name list has no caption of its own. Entering the code's label for it lets a look-up by
    // either box find the same label, and it has to come after the boxes are placed, when that
    // label exists.
    m_labels[CboSalName] = m_labels[TxtSalCode];
    head->addWidget(labelled(dispatch->TxtTermDelevary, QStringLiteral("Terms Of Delivery")), 4, 0);
    head->addWidget(dispatch->TxtTermDelevary, 4, 1, 1, 3);
    head->addWidget(ChkUpStk, 4, 4, 1, 2);

    buildPatientFrame(head, 5);  // the patient frame and the doctor and patient labels

    buildGrid(true);

    picMsg = new QLabel(this);
    picMsg->setObjectName(QStringLiteral("picMsg"));
    body()->addWidget(picMsg);

    // The footer: narration, tax list and freight, the five charges and the figures.
    const FooterRow foot = addFooterRow();
    // Made in the order Enter walks them: the tax list before the freight.
    txtRmk = lineBox("txtRmk");
    CboTax = comboBox("CboTax", false);
    dispatch->buildFreight();
    placeBoxes(foot.left,
               {{txtRmk, QStringLiteral("Narration")},
                {dispatch->CmbFrieghtType, QStringLiteral("Frieght Type")},
                {dispatch->TxtFrieghtValue, QStringLiteral("Frieght Value")}},
               0, 1);
    footer = new ChargeFooter(
        standardCharges(),
        {{"LblGross", "Gross"}, {"LblNet", "Net"}, {"LblRound", "Round Off"}, {"LblRndNet", "Rounded Net"},
         {"LblTotMRP", "MRP Total"}, {"LblTotFG", "Free Goods Total"}, {"LblNetPrft", "Total Profit"}},
        this);
    foot.row->addWidget(footer, 1);
    // The footer is handed the calculation of the whole bill because its charges depend on the
    // lines, which live in the grid and not in the footer.
    footer->recalc = [this] { CalBillTotals(); };
    footer->grid()->addWidget(CboTax, 1, 0);

    // Header keys and checks.
    wireHeader();
    dropQuotesIn({TxtDcNo, CboDrName, CboPatName, TxtAdd1, TxtCity});
    for (QComboBox* c : {CboPatName, CboDrName})
        ui::setDropDownOnFocus(c);
    for (QLineEdit* e : {TxtDcNo, TxtAdd1, TxtCity})
        ui::onFocus(e, [e] { e->selectAll(); });
    ui::onFocus(TxtParty, [this] { TxtParty_GotFocus(); });
    wireChallanImport();
    connect(optCash, &QRadioButton::clicked, this, [this] { optCash_Click(); });
    connect(optCredit, &QRadioButton::clicked, this, [this] { optCredit_Click(); });

    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void FrmSalesPhrmI::changeEvent(QEvent* event)
{
    ItemDocWindow::changeEvent(event);
    if (!ui::activatedAnew(this, event) || !loaded())
        return;
    if (m_backFromModal) {
        m_backFromModal = false;
        return;
    }
    // Put off to the next turn of the event loop, so the focus is set after the activation event
    // has been dealt with. The window may be deleted in between, which the QPointer catches.
    QTimer::singleShot(0, this, [self = QPointer<FrmSalesPhrmI>(this)] {
            if (self)
                self->firstActivation();
        });
}

// Runs at later activations too, not just the first. Only the cash account part is limited to one
// run, by blnFirstActivate, which loadSettings sets again. The flag is dropped even when no cash
// account was found or the bill is not new, so that part is not tried a second time.
void FrmSalesPhrmI::firstActivation()
{
    // The row being written by the open batch picker has to stay the current one.
    if (m_inPicker)
        return;
    if (retail() && blnFirstActivate) {
        blnFirstActivate = false;
        if (intCashActId > 0 && docState() == DocState::New) {
            DTPDate->setValue(QDate::currentDate());
            selectById(CmbParty, intCashActId);
            CmbParty_Validate();
        }
    }
    // The cursor goes to the first line without a product, also on a grid
    // that cannot take the focus (idle: disabled); only the focus then stays.
    // A shown bill's grid takes no keys and keeps the focus where it is:
    // leaving the number boxes would propose another number over the bill.
    for (int r = 1; r < FG->rows(); ++r)
        if (FG->num(r, gc(colPrdId)) <= 0) {
            if (FG->isEnabled() && FG->acceptsKeys())
                FG->setFocus();
            FG->setCurrentCell(r, gc(colPrdName));
            return;
        }
}

void FrmSalesPhrmI::setLocalDocId(int docId)
{
    // A loaded window keeps its kind.
    if (!loaded())
        intLocalDocId = docId;
}

void FrmSalesPhrmI::loadSettings()
{
    settings.intLocalDocId = intLocalDocId;
    blnFirstActivate = true;
    // Zero stands for no cash account known. FillLists puts in the real id; while it is zero, the
    // steps that start a retail bill on the cash account are skipped.
    intCashActId = 0;
    // A retail bill starts on a free number without asking.
    if (retail())
        rules.newQuestion.clear();
    FG->resetGrid(kSalesGridCols);
    ReadSalSettings();
}

// The entry-form customisation, then a retail bill opens new on the cash account.
void FrmSalesPhrmI::applyCustomisation()
{
    // Both kinds of bill use the definition kept under the wholesale id. SetRetailLayout comes
    // after it so that boxes the definition leaves visible are still hidden on a retail bill.
    ApplyFormDef(this, kWholesaleDocId);
    SetRetailLayout();
    if (!retail())
        return;
    cmdNew();
    if (intCashActId > 0) {
        DTPDate->setValue(QDate::currentDate());
        selectById(CmbParty, intCashActId);
        CmbParty_Validate();
    }
}

// The print mode of the window's kind among the company's options: position
// 35 of NewRes1 for a wholesale bill, 26 of NewRes2 for a retail one.
int FrmSalesPhrmI::printModeOf(const settings::CompanyOptions& o) const
{
    if (intLocalDocId == kWholesaleDocId)
        return int(db::leadingNumber(o.wholesaleBillPrinting));
    if (intLocalDocId == kRetailDocId)
        return int(db::leadingNumber(o.retailBillPrinting));
    // Another document id leaves the print mode as it stands.
    return intPrnMode;
}

// Fills the settings that the layout, the line routines and the totals work from. When no company
// options are found, the former values stay. When the reading fails midway, the failure is told,
// the fields already taken keep their new values and the rest their old ones. The rate label is
// set afterwards from whatever strRateSys then holds, and a code other than 0, 9 or A leaves its
// text unchanged.
void FrmSalesPhrmI::ReadSalSettings()
{
    Context& c = ctx();
    const QString ext1 = formOptions(formName(), QStringLiteral("Validating "));
    settings.intLocalDocId = intLocalDocId;
    settings.intTaxPos = optionDigit(ext1, 4);
    settings.intTaxOnMRP = optionDigit(ext1, 6);
    settings.intAddColOpt = optionDigit(ext1, 20);
    try {
        const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*c.gCnSys, c.gNewId);
        if (o) {
            intPrnMode = printModeOf(*o);
            settings.strRateSys = o->salesRatePickUp;
            intGenRateMem = int(db::leadingNumber(o->generalRateMemory));
            intPrtyRateMem = int(db::leadingNumber(o->partyRateMemory));
            settings.roundingStep = o->roundingStep;
            settings.roundingStyle = o->roundingStyle;
        }
    } catch (...) {
        trapped(QStringLiteral("Validating "));
    }
    if (settings.strRateSys == QLatin1String("0"))
        lblRateSys->setText(QStringLiteral("Pick rate from purchase"));
    else if (settings.strRateSys == QLatin1String("9"))
        lblRateSys->setText(QStringLiteral("Pick rate from general rate definition"));
    else if (settings.strRateSys == QLatin1String("A"))
        lblRateSys->setText(QStringLiteral("Pick rate from party's rate definition"));
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Tax options"));
}

// The bill's figures are cleared with the window; the grid's batch and
// expiry captions are the ones set at start-up.
void FrmSalesPhrmI::prepareLayout(QString& batchCap, QString& expiryCap)
{
    for (const QString& n : QStringList{"LblGross", "LblNet", "LblRndNet", "LblRound", "LblTotMRP", "LblTotFG", "LblNetPrft"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
    const Context& c = ctx();
    batchCap = c.gBatchCap.isEmpty() ? QStringLiteral("Batch No.     ") : c.gBatchCap;
    expiryCap = c.gExpiryCap.isEmpty() ? QStringLiteral("Expiry Date   ") : c.gExpiryCap;
}

void FrmSalesPhrmI::SetProp()
{
    QString batchCap, expiryCap;
    prepareLayout(batchCap, expiryCap);
    // A bar parts the columns, the sign > aligns to the right and the blanks in a caption widen
    // its column. The captions have to come in the same order as salesColumnNames, whose names are
    // laid over them right after; a column added to one needs its place in the other.
    FG->setFormatString(
        QStringLiteral("Sr.|Prod.Code|Product Name                                                     |") + batchCap
        + QStringLiteral("   |") + expiryCap + QStringLiteral("      ")
        + QStringLiteral("|Unit            |>Qty       |>Free Qty  |>Rate        |>Actual Rate|>Amount           "
                         "|>Disc Rate|>Disc value |>Disc Rate 2|>Disc value 2 |>TaxType  |>STax Rate|>STax value ")
        + QStringLiteral("|>Add On FG |>Add Other|>Less Other|>Tot Amount       |   |   |   |   |   |   "
                         "|>MRP             |   |   |>Profit      |PurRate|DC No   |DCId   | | "));
    FG->setColumnNames(salesColumnNames());
    // Needs the column names set just above, since it finds the columns by them.
    mapRoles();
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    // A row is made at least as high as the product list of the selection window wants to be, so
    // that a list opened over a cell fits into its row.
    FG->setRowHeightMin(ui::pixelsToTwips(masters::products::FrmPrdSelect::shared()->cmbPrd->sizeHint().height()));
    if (retail())
        FG->setColWidth(colPrdCode, 0);
    // A width of 0 hides a column but keeps its cells. The ids, base rates and batch data stored
    // there are read back by lineAt and go into the saved bill, so these columns must not be
    // dropped from the grid.
    for (int col : {colPrdId, colUnitId, colBatchCtrl, colBasRate, colPrdEntId, colBatchBal, colTaxTypeId,
                    colBasMRP, colPurRate, colDCId, colAddOther, colLessOther, colOldQty})
        FG->setColWidth(col, 0);
    // 0 hides the column, 1 shows it under the caption "Add other", and other values leave it
    // shown as "Add On FG".
    if (settings.intAddColOpt == 0)
        FG->setColWidth(colAddOnFG, 0);
    else if (settings.intAddColOpt == 1)
        FG->setTextMatrix(0, colAddOnFG, QStringLiteral("Add other"));
    // Position 2 means that tax is kept line by line, so the three tax columns are shown only
    // then. ClearSalBill does the reverse for the footer's tax boxes.
    if (settings.intTaxPos != 2)
        for (int col : {colTaxType, colTaxRate, colTaxVal})
            FG->setColWidth(col, 0);
    // The kind decides how a cell is edited, and gridKeyGuard refuses keys in a locked column. For
    // the batch number and expiry date these are starting values: setBatchKinds locks or opens
    // them as products are placed.
    for (int col : {colPrdCode, colBatchNo})
        FG->setColKind(col, ItemGrid::KindText);
    for (int col : {colPrdName, colUnit, colTaxType})
        FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(colExpiry, ItemGrid::KindDate);
    for (int col : {colQty, colFreeQty, colRate, colAmount, colDiscRate, colDiscVal, colDisc2Rate, colDisc2Val,
                    colTaxRate, colTaxVal, colAddOnFG, colMRP})
        FG->setColKind(col, ItemGrid::KindNumber);
    for (int col : {colActRate, colTotAmt, colPrdId, colBatchBal, colUnitId, colBatchCtrl, colBasRate, colPrdEntId,
                    colTaxTypeId, colBasMRP, colProfit, colPurRate, colDCNo, colDCId, colSavedDisc2Val})
        FG->setColKind(col, ItemGrid::KindLocked);
    for (int col : {colSrNo, colAddOther, colLessOther, colOldQty})
        FG->setColKind(col, ItemGrid::KindNone);
}

void FrmSalesPhrmI::FillLists()
{
    // The tax code is kept as the item's data, and the rest of the window reads and finds entries
    // by that data. The position in the list therefore carries no meaning and may change.
    auto taxes = [](QComboBox* c) {
        c->clear();
        for (const SalesTaxType& t : kSalesTaxTypes)
            c->addItem(QString::fromLatin1(t.name), t.code);
    };
    taxes(CboTax);
    CboTax->setCurrentIndex(0);
    taxes(cboTaxType);
    cboTaxType->setCurrentIndex(-1);
    if (optCash)
        optCash->setChecked(true);
    fillHeaderLists();
    // The cash account is the last "Cash Account" in name order of the cash-bill list.
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                       "where a.NewId = ? and a.ActId not in (13, 14) and g.ActGrpType in "
                       "('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by upper(a.ActName), a.ActId"),
        {ctx().gNewId});
    // The loop runs on after a match, so the later row wins: with two accounts of this name, ids 5
    // and 9 in that order, 9 is kept. Without a match intCashActId stays as it was.
    for (const auto& row : rs.rows())
        if (row[0].toString().trimmed().toUpper() == QLatin1String("CASH ACCOUNT"))
            intCashActId = row[1].toInt();
}

void FrmSalesPhrmI::inputsCleared() { picMsg->clear(); }

// Brings the window back to an empty, idle bill. The order matters in places: the tax and free
// goods boxes are first shown by the tax position and only then hidden again for a retail bill,
// and the bill date is taken over after the date boxes have their defaults. The document state is
// set last, on a window already cleared.
void FrmSalesPhrmI::ClearSalBill()
{
    Context& c = ctx();
    placePatientFrame();
    fremDoctor->setEnabled(true);
    hideGridEditors();
    setTagId(TxtDcNo, 0);
    clearParty();
    setTagId(LblDrName, 0);
    lblDoctor->clear();
    lblPatient->clear();
    patient->clearForNextBill();
    // With the tax position at 2 the tax stands in the lines and the footer's tax pair is hidden;
    // otherwise it is shown. Pair 4, the free goods charge, is shown for position 1 and hidden for
    // 2, and other positions leave it as it is.
    const bool footerTax = settings.intTaxPos != 2;
    CboTax->setVisible(footerTax);
    footer->rateBox(1)->setVisible(footerTax);
    footer->valueBox(1)->setVisible(footerTax);
    // The tax list stands in the place of the tax pair's caption.
    footer->captionLabel(1)->hide();
    if (settings.intTaxPos == 1 || settings.intTaxPos == 2)
        for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(4), footer->rateBox(4),
                                                          footer->valueBox(4)})
            w->setVisible(settings.intTaxPos == 1);
    SetDtpDefaults(this);
    footer->clearAll();
    footer->intEditSrc = kEditSrcLines;
    totals = SalesTotals();
    lngTrnId = 0;
    m_shown.reset();
    forgetUnits();
    intGdnId = 0;
    lngAct1Id = 0;
    firstCostGdn();
    blnNewBill = false;
    blnFromDC = false;
    dispatch->firstFreightType();
    CboTax->setCurrentIndex(0);
    optCash->setChecked(true);
    // Checking a radio button from code does not emit clicked, so the handler is called by hand.
    // Without it the party list would not be refilled for a cash bill.
    optCash_Click();
    // A failing look-up of the prefix is told, and the clearing still goes on to the end. Left to
    // escape, it would leave the window half cleared and not idle.
    try {
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {c.gNewId, c.gYearId, intLocalDocId}));
    } catch (...) {
        trapped(QStringLiteral("Set Default "));
    }
    SetRetailLayout();
    dtBillDate = DTPDate->value();
    SetCostGdn();
    setBatchKinds(false);
    setDocState(DocState::Idle);
    FG->setAcceptsKeys(false);
}

// Hiding goes one way: for a wholesale bill this hides the doctor frame and returns without
// showing anything again. That holds because a loaded window keeps its kind. It is called after
// the customisation, after clearing and while a stored bill is shown, as each of these may have
// filled or shown boxes that a retail bill does without.
void FrmSalesPhrmI::SetRetailLayout()
{
    patient->setRetail(retail());
    if (!retail()) {
        fremDoctor->hide();
        return;
    }
    fremDoctor->show();
    for (QWidget* w : std::initializer_list<QWidget*>{lblDoctor, lblPatient, LblDrName, LblPatName})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             TxtDueDays, DTPDueDate, TxtDcNo, CmdDC, DTPDCDate, dispatch->TxtDestination, CboArea,
             dispatch->DTPDispDocDate, dispatch->TxtDispTrue, dispatch->TxtDispDocNo, TxtSalCode, CboSalName,
             TxtOrderNo, DTPOrderDate, CboCost, CboGdn, dispatch->TxtTermDelevary, ChkUpStk,
             dispatch->CmbFrieghtType, dispatch->TxtFrieghtValue, CboTax})
        hideWith(w, true);
    for (const QString& n : QStringList{"LblNetPrft", "LblTotFG"}) {
        footer->label(n)->hide();
        footer->labelCaption(n)->hide();
    }
    for (int p : {1, 4}) {
        footer->captionLabel(p)->hide();
        footer->rateBox(p)->hide();
        footer->valueBox(p)->hide();
    }
    for (int col : {colFreeQty, colActRate, colAmount, colAddOnFG, colAddOther, colLessOther, colBatchBal,
                    colBatchCtrl, colBasRate, colPrdEntId, colMRP, colTaxTypeId, colBasMRP, colProfit, colPurRate,
                    colDCNo, colDCId})
        FG->setColWidth(col, 0);
    ClrRetailFlds(1);
}

// Sets the fields a retail bill does not use to neutral values; a wholesale bill is left
// untouched. A row of 0, or one outside the grid, means header and footer alone, which is how
// CalBillTotals calls it. A row inside the grid also has its free quantity, other charges and MRP
// set to 0.
void FrmSalesPhrmI::ClrRetailFlds(int row)
{
    if (!retail())
        return;
    if (row > 0 && row < FG->rows())
        for (int col : {colFreeQty, colAddOther, colLessOther, colMRP})
            FG->setTextMatrix(row, col, QStringLiteral("0"));
    for (QLineEdit* e : {TxtDueDays, TxtDcNo, dispatch->TxtDispTrue, TxtSalCode, TxtOrderNo, dispatch->TxtDispDocNo,
                         dispatch->TxtTermDelevary, dispatch->TxtFrieghtValue})
        e->setText(QStringLiteral("0"));
    dispatch->TxtDestination->clear();
    for (QComboBox* c : {CboArea, CboSalName, dispatch->CmbFrieghtType, CboTax})
        c->setCurrentIndex(-1);
    ChkUpStk->setChecked(false);
    // A walk-in bill carries no footer tax and no free goods charge.
    for (int p : {1, 4})
        footer->setPair(p, 0, 0);
}

// ---------------------------------------------------------------- states and commands

void FrmSalesPhrmI::stateApplied(DocState state)
{
    // Everything of the bill's own off first: the batch and patient parts below
    // open the footer, the tax list, the challan button and the patient fields
    // again while the bill is new or edited.
    for (QWidget* w : std::initializer_list<QWidget*>{CboPatName, CboDrName, TxtAdd1, TxtCity, CmdDC, CboTax})
        w->setEnabled(false);
    footer->setBoxesEnabled(false);
    batchStateApplied(state);
    fremDoctor->setEnabled(true);
    FG->setAcceptsKeys(state == DocState::New || state == DocState::Edit);
    patientStateApplied(state);
}

// New on a retail bill starts it on the cash account at once.
void FrmSalesPhrmI::newCommandDone()
{
    blnNewBill = true;
    if (retail() && intCashActId > 0) {
        DTPDate->setValue(QDate::currentDate());
        selectById(CmbParty, intCashActId);
        CmbParty_Validate();
    }
}

// The New command (F8) of a retail bill puts the cursor into the patient's name.
void FrmSalesPhrmI::onCommand(Command c)
{
    // The base class runs the command first. The cursor is moved only if that ended in a new bill,
    // so a New that was refused leaves the focus where it is.
    ItemDocForm::onCommand(c);
    if (c == CmdNew && retail() && intCashActId > 0 && docState() == DocState::New && CboPatName->isEnabled()
        && fremDoctor->isVisible())
        CboPatName->setFocus();
}

void FrmSalesPhrmI::cancelled()
{
    if (!retail())
        return;
    setWindowTitle(kRetailCaption);
    patientWalkIn();
}

// A retail bill saved goes straight on to the next walk-in bill.
void FrmSalesPhrmI::saveCommandDone(bool saved, bool printed)
{
    if (!saved || !retail() || (!printed && intCashActId <= 0))
        return;
    if (!printed) {
        cmdNew();
        setWindowTitle(kRetailCaption);
        patientWalkIn();
        return;
    }
    runCommand(CmdNew);
    if (intCashActId > 0) {
        DTPDate->setValue(QDate::currentDate());
        SetCboVal(CmbParty, int(intCashActId), QString());
        CmbParty_Validate();
        if (CboPatName->isEnabled() && fremDoctor->isVisible())
            CboPatName->setFocus();
    }
}

// ---------------------------------------------------------------- numbering

// ---------------------------------------------------------------- header boxes

void FrmSalesPhrmI::optCash_Click()
{
    if (!optCash->isVisible() && isVisible())
        return;
    TxtParty->clear();
    setTagId(TxtParty, 0);
    fillPartyList();
}

void FrmSalesPhrmI::optCredit_Click()
{
    if (!optCredit->isVisible() && isVisible())
        return;
    TxtParty->clear();
    setTagId(TxtParty, 0);
    fillPartyList();
}

// On a cash bill, entering the code box puts in account 1 under the text "CASH", if that option is
// on. The id left in the box's tag is what takeUnknownPartyCode later looks for, so the tag and
// the text have to be set together.
void FrmSalesPhrmI::TxtParty_GotFocus()
{
    if (m_cashCodeOnFocus && optCash->isChecked()) {
        selectById(CmbParty, 1);
        ui::setTag(CmbParty, QStringLiteral("1"));
        setTagId(TxtParty, 1);
        TxtParty->setText(QStringLiteral("CASH"));
    }
    TxtParty->selectAll();
}

// "CASH" put in by the party code box itself on a cash bill names the cash
// account, whatever code that account carries.
bool FrmSalesPhrmI::takeUnknownPartyCode(const QString& code)
{
    // The text is compared without regard to case or outer blanks, so " cash " passes as well. The
    // tag has to be 1 besides: the word standing over another party's id is not taken, and neither
    // is it on a credit bill.
    if (!optCash->isChecked() || tagId(TxtParty) != 1 || code.trimmed().compare(QLatin1String("CASH"), Qt::CaseInsensitive) != 0)
        return false;
    lngActId = 1;
    selectById(CmbParty, 1);
    blnAddParty = false;
    return true;
}


// ---------------------------------------------------------------- grid

void FrmSalesPhrmI::mapRoles()
{
    const std::vector<QString> names = salesColumnNames();
    for (int r = 0; r < kSalesGridCols; ++r)
        m_roleCol[size_t(r)] = FG->colOf(names[size_t(r)]);
}

// The reverse of the role table; -1 answers a column that carries no role.
int FrmSalesPhrmI::roleOf(int col) const
{
    for (int r = 0; r < kSalesGridCols; ++r)
        if (m_roleCol[size_t(r)] == col)
            return r;
    return -1;
}

// A grid without the actual-rate column bills at the rate typed.
SalesLine FrmSalesPhrmI::lineAt(int row) const
{
    SalesLine l;
    for (int r = 0; r < kSalesGridCols; ++r) {
        int c = gc(r);
        // The rate stands in for the missing column when reading only. putLine finds no column for
        // that role and writes nothing back, so the copied value stays inside the calculation.
        if (c < 0 && r == colActRate)
            c = gc(colRate);
        if (c >= 0)
            l.cell[size_t(r)] = FG->textMatrix(row, c);
    }
    return l;
}

// The line onto its row; what its routine could not work out is told first.
void FrmSalesPhrmI::putLine(int row, const SalesLine& line)
{
    for (const LineNotice& n : line.notices)
        ui::MsgBox(n.text, n.icon, n.title.isEmpty() ? rules.errorTitle : n.title);
    // Cells whose text is unchanged are not written. CalBillTotals sends the whole grid through
    // here after each change, so this spares most cells a needless update.
    for (int r = 0; r < kSalesGridCols; ++r)
        if (const int c = gc(r); c >= 0 && FG->textMatrix(row, c) != line.cell[size_t(r)])
            FG->setTextMatrix(row, c, line.cell[size_t(r)]);
}

// Nothing chosen counts as code 0. That is the normal case on a retail bill, where ClrRetailFlds
// takes the selection away.
int FrmSalesPhrmI::footerTaxCode() const { return CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0; }

// Gathers what a line routine needs besides the line itself. The converter is only pointed to, so
// it has to outlive the context. It may be null: gridCommitText passes null for a line without a
// product.
LineContext FrmSalesPhrmI::lineContext(const services::units::UnitConverter* units) const
{
    LineContext c{settings};
    c.footerTaxRate = footer->rate(1);
    c.footerTaxType = footerTaxCode();
    c.units = units;
    return c;
}

// The kind belongs to the whole column, not to a line, so it follows the product placed last.
// gridKeyGuard therefore asks the line as well, which keeps a batch-controlled line closed while
// the column is open for another product.
void FrmSalesPhrmI::setBatchKinds(bool batchControlled)
{
    FG->setColKind(gc(colBatchNo), batchControlled ? ItemGrid::KindLocked : ItemGrid::KindText);
    FG->setColKind(gc(colExpiry), batchControlled ? ItemGrid::KindLocked : ItemGrid::KindDate);
}

void FrmSalesPhrmI::nextLine(int row)
{
    if (row + 1 < FG->rows())
        FG->setCurrentCell(row + 1, gc(colPrdName));
}

// The column passed in is the one being left, so the tests below hold although the cursor has
// already moved right. On a retail bill Enter in the quantity goes straight to the next line. An
// empty product name leaves the grid only from three rows on, that is the caption row, one line
// and the entry row; a bill without lines keeps the cursor in the grid.
void FrmSalesPhrmI::gridEnter(int row, int col)
{
    if (retail() && col == gc(colQty)) {
        nextLine(row);
        return;
    }
    FG->moveRight();
    if (col == gc(colPrdName) && FG->num(row, gc(colPrdId)) <= 0 && FG->rows() >= 3) {
        ui::focusNextControl(FG);
        return;
    }
    if (FG->IsLastCol(col)) {
        FG->moveHome();
        FG->moveDown();
    }
}

// Decides whether a key may start editing a cell; false refuses it. The order of the checks sets
// which message the user sees: closed cells are refused silently first, then come the challan, the
// godown, the product and the discount. The key is passed by reference so that it can be changed
// on the way.
bool FrmSalesPhrmI::gridKeyGuard(int row, int col, int& key)
{
    const SalesLine l = lineAt(row);
    if ((col == gc(colBatchNo) || col == gc(colExpiry)) && l.batchControlled())
        return false;
    if (FG->colKind(col) == ItemGrid::KindLocked)
        return false;
    const auto challanRefusal = [this](const QString& no) {
        return refuseCell(QStringLiteral("Can't Edit or Delete product.") + QLatin1Char('\n')
                              + QStringLiteral("This product is imported from DC: '") + no + QLatin1Char('\''),
                          ui::vbInformation, QStringLiteral("Information Message"));
    };
    // Columns 1 to 7, counted as in SetProp's captions, run from the product code to the free
    // quantity. These are fixed for a line that came from a challan, while rate and discounts can
    // still be changed. The challan may be known on the line or in the bill's header; the line's
    // own number is named first.
    if (l.num(colDCId) > 0 && col >= 1 && col <= 7)
        return challanRefusal(l.cell[colDCNo]);
    if (tagId(TxtDcNo) > 0 && col >= 1 && col <= 7)
        return challanRefusal(TxtDcNo->text());
    if (tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown."), ui::vbOKOnly, QStringLiteral("Message"));
        if (CboGdn->isEnabled() && CboGdn->isVisible())
            CboGdn->setFocus();
        return false;
    }
    if (col >= 3 && l.cell[colPrdId].trimmed().isEmpty())
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbOKOnly, kValidationTitle);
    if (col == gc(colDisc2Rate) || col == gc(colDisc2Val))
        return refuseCell(QStringLiteral("This is Tax reverse calculated discount. You can not change it."),
                          ui::vbOKOnly, QStringLiteral("Informative message..."));
    // Column 12 is the discount value, so the discount cells themselves stay open to put the
    // figure right. With an amount of 500 and a discount of 500 nothing is left and the later
    // columns are refused; with a discount of 450 they open.
    if (col > 12 && l.num(colAmount) > 0 && l.num(colAmount) - l.num(colDiscVal) <= 0)
        return refuseCell(QStringLiteral("Discount can not be greater or same as Amount."), ui::vbExclamation,
                          kValidationCaption);
    if (col > 8 && l.num(colQty) == 0)
        return false;
    // Whether the tax is inclusive is read from the footer's list or from the line's own tax type,
    // depending on where the settings keep the tax.
    if (col == gc(colAmount) && settings.taxOnRate()
        && ((settings.taxInFooter() && footerTaxCode() == kTaxInclusive)
            || (!settings.taxInFooter() && int(l.num(colTaxTypeId)) == kTaxInclusive)))
        return false;
    // The quote is swallowed, not refused: the key goes on as 0 and editing may begin. The header
    // boxes named in dropQuotesIn are kept free of quotes in the same spirit.
    if (key == '\'')
        key = 0;
    return true;
}

// The product list of the name cell picks through the invoice's own choosing
// (a retail line then goes to its quantity); the unit and tax-type lists are
// the shared ones.
void FrmSalesPhrmI::gridOpenList(int row, int col, int key)
{
    if (col != gc(colPrdName)) {
        openLineList(row, col, key);
        return;
    }
    SelectPrdByName(key);
    // Reads the row from the grid again instead of using the argument, since SelectPrdByName may
    // have emptied the grid and started over at row 1.
    if (retail() && FG->num(FG->row(), gc(colPrdId)) > 0)
        FG->setCol(gc(colQty));
}

bool FrmSalesPhrmI::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == gc(colPrdCode)) {
            if (!SelectPrdByCode(text))
                return false;
            // The line may be gone by now, as pickLineBatch removes one that was left without a
            // batch. Row and product are therefore tested before the typed code is written.
            if (row < FG->rows() && FG->num(row, gc(colPrdId)) > 0)
                FG->setTextMatrix(row, gc(colPrdCode), text);
            return true;
        }
        // Marks the lines as the source of the change, so the totals do not go on treating a
        // footer figure as the one last edited. An empty text changes no source.
        if (!text.isEmpty())
            footer->intEditSrc = kEditSrcLines;
        SalesLine l = lineAt(row);
        const long prd = long(l.num(colPrdId));
        // The routine works on the copy, which reaches the grid only when the entry is accepted. A
        // refused entry thus leaves the row as it was.
        const CellResult r = CommitGridCell(l, roleOf(col), text, lineContext(prd > 0 ? &unitsFor(prd) : nullptr));
        if (!r.accepted) {
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, ui::vbInformation, r.title);
            return false;
        }
        putLine(row, l);
        CalBillTotals();
        if (!text.isEmpty() && ((retail() && col == gc(colQty)) || col == gc(colRate))) {
            FG->txtGrid->hide();
            nextLine(row);
        }
        return true;
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

void FrmSalesPhrmI::gridDeleteKey(int row, int)
{
    if (FG->num(row, gc(colDCId)) > 0 || tagId(TxtDcNo) > 0) {
        const QString no = FG->num(row, gc(colDCId)) > 0 ? FG->textMatrix(row, gc(colDCNo)) : TxtDcNo->text();
        ui::MsgBox(QStringLiteral("Can't Edit or Delete product.") + QLatin1Char('\n')
                       + QStringLiteral("This product is imported from DC: '") + no + QLatin1Char('\''),
                   ui::vbInformation, QStringLiteral("Information Message"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        removeLine(row);
    FG->setFocus();
}

void FrmSalesPhrmI::removeLine(int row)
{
    FG->removeLine(row);
    CalBillTotals();
}

// Rows outside the grid and rows without a product pass, which lets the cursor leave the entry
// row. A line of free goods alone is fine: quantity 0 with 5 free passes, while quantity 2 with a
// total of 0 is refused.
bool FrmSalesPhrmI::ChkLineQty(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, gc(colPrdId)) <= 0)
        return true;
    if (FG->num(row, gc(colQty)) == 0 && FG->num(row, gc(colFreeQty)) == 0) {
        ui::MsgBox(QStringLiteral("Qty and Free Qty both can not zero."), ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    if (FG->num(row, gc(colQty)) > 0 && FG->num(row, gc(colTotAmt)) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbOKOnly, kValidationTitle);
        return false;
    }
    return true;
}

// The change is tried on a copy. If the routine does not accept the unit, its message is shown and
// the row keeps its former unit and figures.
bool FrmSalesPhrmI::unitTaken(int row, int unitId, const QString& name)
{
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
    const CellResult r = ChangeLineUnit(l, unitId, name, lineContext(&units));
    if (!r.accepted) {
        ui::MsgBox(r.message, ui::vbInformation, r.title);
        return false;
    }
    putLine(row, l);
    CalBillTotals();
    return true;
}

bool FrmSalesPhrmI::taxTypeTaken(int row, int code, const QString& name)
{
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
    ChangeLineTaxType(l, code, name, lineContext(&units));
    putLine(row, l);
    CalBillTotals();
    return true;
}

// A product picked on a row (by its code or from the list) fills the line
// from the rate and tax history of the bill's party and godown.
void FrmSalesPhrmI::placeProduct(int row, const ProductPick& pick, PickedBy by)
{
    PickedProduct p;
    p.prdId = pick.prdId;
    p.name = pick.name;
    p.code = pick.code;
    p.unitId = pick.unitId;
    p.unitName = pick.unitName;
    p.batchCtrl = pick.batchCtrl;
    p.rowNumber = by == PickedBy::Name ? row : 0;
    m_prdId = p.prdId;
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(p.prdId);
    WindowSources src(DTPDate->value(), tagId(TxtParty), tagId(CboGdn));
    FillProductLine(l, by, p, src, lineContext(&units));
    // The line must be on the grid before afterProductPlaced runs, because that reads the batch
    // control flag from the row and not from this copy.
    putLine(row, l);
    if (by == PickedBy::Name && l.num(colTaxTypeId) > 0)
        cboTaxType->setCurrentIndex(cboTaxType->findData(int(l.num(colTaxTypeId))));
    afterProductPlaced(by, row);
}

bool FrmSalesPhrmI::SelectPrdByCode(const QString& text)
{
    const int row = FG->row();
    return takeProductCodeSaying(
        row, text, [] { showStepError(QStringLiteral("Product code"), currentErrInfo()); },
        [&](const ProductPick& p) { placeProduct(row, p, PickedBy::Code); });
}

void FrmSalesPhrmI::SelectPrdByName(int keyAscii)
{
    try {
        int row = FG->row();
        // When this option is on, changing a product above the last row starts the bill's lines
        // over, after a question. The last row is the entry row and can be filled freely. After
        // the reset the old row number no longer holds, so the pick goes on in row 1.
        if (m_reselectAllByName && row != FG->rows() - 1) {
            if (ui::MsgBox(QStringLiteral("If you want to change the existing selected product then ")
                               + QLatin1Char('\r')
                               + QStringLiteral(" You will have to reselect all products, do you want to continue?"),
                           ui::vbYesNo + ui::vbQuestion)
                != ui::vbYes)
                return;
            FG->resetLines();
            CalBillTotals();
            row = 1;
            FG->setCurrentCell(1, gc(colPrdName));
        }
        const std::optional<ProductPick> p = productFromList(row, keyAscii);
        if (!p)
            return;
        placeProduct(row, *p, PickedBy::Name);
        picMsg->setText(ShowLstSal(p->prdId, long(tagId(TxtParty)), ctx().gCnYear.get(), DTPDate->value()));
    } catch (...) {
        trapped(QStringLiteral("Show Product "));
    }
}

// After a product is placed on a row: the totals, the entry row, and the
// batch picker for a batch-controlled product (given up when none is
// registered or nothing is chosen).
void FrmSalesPhrmI::afterProductPlaced(PickedBy by, int row)
{
    m_pickBy = by;
    CalBillTotals();
    // Keeps an empty row at the end of the grid. ValidateSalBill and gatherDocument stop one row
    // short of the end and rely on it; without the entry row they would pass over the last real
    // line.
    FG->ensureEntryRow(gc(colPrdId));
    const bool batched = FG->textMatrix(row, gc(colBatchCtrl)).trimmed() == QLatin1String("1");
    setBatchKinds(batched);
    if (!batched)
        return;
    pickLineBatch(by, row, tagId(CboGdn));
}

// The batch picker over a batch line, in the godown given; a line the
// picker left without a batch is removed, a picked one recomputed.
void FrmSalesPhrmI::pickLineBatch(PickedBy by, int row, qint64 gdnId)
{
    Context& c = ctx();
    const int formerDocId = c.gDocId;
    c.gDocId = intLocalDocId;
    BatchPickRequest req;
    req.prdId = long(FG->num(row, gc(colPrdId)));
    req.yearEnd = c.gFinYrTo;
    req.docDate = DTPDate->value();
    req.spId = lngTrnId;
    req.companyId = c.gNewId;
    req.yearId = c.gYearId;
    req.gdnId = gdnId;
    req.locId = c.gLocId;
    req.unitId = 0;
    req.partyId = tagId(TxtParty);
    req.docId = intLocalDocId;
    bool picked = false;
    // While the picker is open the cursor stays on the row it writes,
    // whatever activation the window sees meanwhile.
    m_inPicker = true;
    try {
        picked = pickBatch(row, req);
    } catch (...) {
        m_inPicker = false;
        c.gDocId = formerDocId;
        throw;
    }
    m_inPicker = false;
    // The picker's closing activates this window again; the flag makes changeEvent pass over that
    // one activation.
    m_backFromModal = true;
    c.gDocId = formerDocId;
    if (!picked || FG->num(row, gc(colBatchBal)) <= 0) {
        removeLine(row);
        return;
    }
    batchLinePicked(by, row, gdnId);
}

// The rate look-ups use the godown the batch was picked from, given by the caller, not the one the
// header shows at this moment.
void FrmSalesPhrmI::batchLinePicked(PickedBy by, int row, qint64 gdnId)
{
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
    WindowSources src(DTPDate->value(), tagId(TxtParty), gdnId);
    RecalcBatchLine(l, by, src, lineContext(&units));
    putLine(row, l);
    CalBillTotals();
}

bool FrmSalesPhrmI::pickBatch(int row, const BatchPickRequest& req)
{
    BatchPicker* picker = batchPicker(intLocalDocId);
    // Without a picker nothing is picked, and pickLineBatch then removes the line.
    if (!picker)
        return false;
    ItemGrid* grid = FG;
    return picker->pick(this, *FG, row, [grid](const QString& name) { return grid->colOf(name); }, req);
}

// Reads all rows and footer pairs into copies, calculates on these and writes them back. If the
// calculation throws, the grid's lines and the footer pairs have not yet been overwritten by it.
// Row r of the grid is element r - 1 of the vector, as row 0 holds the captions.
void FrmSalesPhrmI::CalBillTotals()
{
    try {
        // A walk-in bill's totals run on its neutral header values.
        ClrRetailFlds(0);
        std::vector<SalesLine> rows;
        rows.reserve(size_t(FG->rows()));
        for (int r = 1; r < FG->rows(); ++r)
            rows.push_back(lineAt(r));
        SalesFooter f;
        // The order has to match the footer's pair numbers: 0 discount, 1 tax, 2 add other, 3 less
        // other, 4 free goods. Other methods use 1 and 4 directly, so reordering here would put
        // figures into the wrong boxes.
        FooterPair* pairs[ChargeFooter::kPairs] = {&f.disc, &f.tax, &f.addOther, &f.lessOther, &f.freeGoods};
        for (int p = 0; p < ChargeFooter::kPairs; ++p) {
            pairs[p]->rate = footer->rate(p);
            pairs[p]->value = footer->value(p);
        }
        f.taxType = footerTaxCode();
        totals = sales::CalBillTotals(rows, f, footer->intEditSrc, settings);
        for (int r = 1; r < FG->rows(); ++r)
            putLine(r, rows[size_t(r - 1)]);
        for (int p = 0; p < ChargeFooter::kPairs; ++p)
            footer->setPair(p, pairs[p]->rate, pairs[p]->value);
        showRoundedTotals(totals);
        if (settings.olderForm)
            if (QLabel* mrp = footer->label(QStringLiteral("LblTotMRP")))
                mrp->setText(PlainNum(totals.totMRP));
        for (const LineNotice& n : totals.notices)
            ui::MsgBox(n.text, n.icon, n.title);
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- checks and save

// A bill that passed its checks runs every line through the retail rules
// before it is gathered.
bool FrmSalesPhrmI::validateDocument()
{
    if (!ValidateSalBill())
        return false;
    for (int r = 1; r < FG->rows(); ++r)
        ClrRetailFlds(r);
    return true;
}

bool FrmSalesPhrmI::ValidateSalBill()
{
    if (!checkHeaderBeforeSave())
        return false;
    beginStockChecks();
    // The last row is the empty entry row and is left out. A grid of 4 rows has the captions in 0,
    // lines in 1 and 2 and the entry row in 3, so the loop runs over 1 and 2. The first line that
    // fails gets the focus and ends the check.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const double qty = FG->num(r, gc(colQty)), free = FG->num(r, gc(colFreeQty));
        if (qty == 0 && free == 0) {
            ui::MsgBox(QStringLiteral("Qty and Free Qty can not be zero."), ui::vbOKOnly, kValidationCaption);
            focusLine(r);
            return false;
        }
        if (qty > 0 && FG->num(r, gc(colTotAmt)) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbOKOnly, kValidationCaption);
            focusLine(r);
            return false;
        }
        if (!CheckLineStock(r))
            return false;
    }
    return checkTotalsBeforeSave(false);
}

// Builds the document to be stored from the header and the lines. Several fields carry something
// other than their names say: IssTime holds the doctor's id, RemvTime the sales area's id, VehNo
// the doctor label's text and TPTName the patient label's. ShowSalBill reads the area back from
// RemvTime, so writer and reader must change together.
itemdocs::ItemDoc FrmSalesPhrmI::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    gatherHeader(d);
    // Comes after gatherHeader so that it overrules the footer's tax: with tax kept in the lines,
    // a header tax would be stored beside it.
    if (settings.intTaxPos == 2) {
        d.STaxRate = 0;
        d.STaxVal = 0;
    }
    d.DcNo = TxtDcNo->text();
    d.DcDate = DTPDCDate->value();
    d.BillDate = today;
    d.STaxType = CboTax->currentIndex() >= 0 ? QString::number(CboTax->currentData().toInt()) : QString();
    d.IssDate = today;
    d.IssTime = QString::number(tagId(LblDrName));
    d.RemvDate = today;
    d.RemvTime = QString::number(tagId(CboArea));
    d.VehNo = lblDoctor->text();
    d.LRDate = today;
    d.TPTName = lblPatient->text();
    d.DCGRN = tagId(TxtDcNo);
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const SalesLine l = lineAt(r);
        itemdocs::ItemLine x = gatherLine(r);
        // The second discount's fields are put to other use here: the rate holds the line's
        // purchase rate, and the value is the stored figure carried through from ShowSalBillLines
        // unchanged. The discount worked back from the tax goes into the third pair, on retail
        // bills only.
        x.Disc2Rate = l.num(colPurRate);
        x.Disc2Val = l.num(colSavedDisc2Val);
        if (!settings.lineTaxCounts())
            x.ExRate = x.ExPUnit = 0;
        // One character of the tax type is stored, and the display reads just that one back.
        x.PrdExt5 = settings.intTaxPos == 1 ? QStringLiteral("0") : l.cell[colTaxTypeId].trimmed().left(1);
        x.PGdnId = d.GdnId;
        // The challan number is stored with a blank after it; ShowSalBillLines trims it off again.
        x.LnkDocNo = l.cell[colDCNo] + QLatin1Char(' ');
        x.LnkTrnId = qint64(l.num(colDCId));
        x.AddOnFG = l.num(colAddOnFG);
        if (intLocalDocId == kRetailDocId) {
            x.Disc3Rate = l.num(colDisc2Rate);
            x.Disc3Val = l.num(colDisc2Val);
        }
        d.lines.push_back(x);
    }
    return d;
}

// The rate memory of the saved bill's lines, in its own transaction on the
// masters file after the commit; a failure there leaves the bill saved.
void FrmSalesPhrmI::rememberRates(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r)
{
    if (intGenRateMem != 1 && intPrtyRateMem != 1)
        return;
    services::rates::RateMemory m;
    m.companyId = ctx().gNewId;
    m.date = doc.DocDate;
    // A salesman, if there is one, comes before the party in the list of accounts. Party 1, the id
    // the code box uses for cash, is passed as 0. Salesman 12 with party 40 gives 12 and 40; no
    // salesman and party 1 gives just 0.
    if (doc.SManId > 0)
        m.accounts.push_back(long(doc.SManId));
    m.accounts.push_back(doc.CNTId == 1 ? 0 : long(doc.CNTId));
    m.generalFlag = intGenRateMem;
    m.partyFlag = intPrtyRateMem;
    UpRatePrd(ctx().gCnYear.get(), ctx().gCnMst.get(), long(r.SPId), m);
}


// After the commit: the patient row and the rate memory, each in its own
// transaction; a failure there leaves the bill saved.
void FrmSalesPhrmI::documentSaved(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r)
{
    patient->save(r.SPId, doc.DocDate);
    rememberRates(doc, r);
}

// ---------------------------------------------------------------- showing a stored bill

void FrmSalesPhrmI::ShowSalBill(const itemdocs::ItemDoc& d)
{
    try {
        footer->clearAll();
        blnOtherSettings = false;
        m_shown = d;
        lngTrnId = d.SPId;
        if (d.Grp1Id == 2) {
            optCash->setChecked(true);
            optCash_Click();
        } else {
            optCredit->setChecked(true);
            optCredit_Click();
        }
        showHeader(d);
        showParty(d.CNTId);
        lngAct1Id = d.Act1Id;
        setTagId(TxtSalCode, d.SManId);
        if (d.SManId > 0) {
            const PartyAccount s = accountById(d.SManId);
            TxtSalCode->setText(s.code);
            SetCboVal(CboSalName, 0, s.name);
        }
        const qint64 area = qint64(db::leadingNumber(d.RemvTime));
        setTagId(CboArea, area);
        if (area > 0) {
            const db::Recordset a = mst().query(QStringLiteral("Select AreaName from AreaMst where AreaId = ?"), {area});
            if (!a.empty())
                SetCboVal(CboArea, 0, a[0].toString());
        }
        TxtDcNo->setText(d.DcNo);
        setTagId(TxtDcNo, d.DCGRN);
        DTPDCDate->setValue(d.DcDate);
        // A tax code not found in the list falls back to the first entry.
        const int ti = CboTax->findData(int(db::leadingNumber(d.STaxType)));
        CboTax->setCurrentIndex(ti >= 0 ? ti : 0);
        intGdnId = d.GdnId;
        showGodown(d.GdnId);
        SetRetailLayout();
        patient->showFor(d.SPId);
        ShowSalBillLines(d);
        showStoredTotals();
        // The mark is set while the lines are shown, when a bill holds line tax or a free goods
        // charge although the present settings keep no tax in the lines. Such figures are shown as
        // 0, hence the notice, if this window gives it.
        if (blnOtherSettings && m_warnsOtherSettings)
            ui::MsgBox(QStringLiteral("This bill was saved in different settings. To keep this setting you must edit "
                                      "and save this document, other wise the the data will be saved as per earlier "
                                      "setting olny."),
                       ui::vbInformation, QStringLiteral("Informative message"));
        blnOtherSettings = false;
        lngTemp = lngTrnId;
    } catch (...) {
        trapped(QStringLiteral("Displaying "));
    }
}

// An example of the difference: a discount of 100.00 on 1234.50 is 8.10 percent at two decimals,
// and 8.10 percent of 1234.50 gives back 99.99. The source is set back to the lines afterwards, so
// the next change of a line is calculated in the usual way.
void FrmSalesPhrmI::showStoredTotals()
{
    // The footer discount keeps the amount stored with the bill (its rate is
    // kept with two decimals only, and the amount worked out from it again
    // could be a paisa off what was saved).
    footer->intEditSrc = 1;
    CalBillTotals();
    footer->intEditSrc = kEditSrcLines;
}

void FrmSalesPhrmI::ShowSalBillLines(const itemdocs::ItemDoc& d)
{
    Context& c = ctx();
    blnFromDC = false;
    beginShownLines();
    const bool taxInProducts = settings.intTaxPos == 2;
    // Completes one row from its stored line. It starts from lineAt and reads quantity and rate
    // without setting them, so these cells must already stand in the row when it is called.
    const auto fill = [&](int row, const itemdocs::ItemLine& x) {
        SalesLine l = lineAt(row);
        // The line goes back onto its row as far as it was worked out, also when a step fails.
        const auto back = qScopeGuard([&] { putLine(row, l); });
        l.putPlain(colOldQty, x.Qty);
        l.put2(colDiscVal, x.Disc1Val);
        if (intLocalDocId == kRetailDocId) {
            l.put3(colDisc2Rate, x.Disc3Rate);
            l.put2(colDisc2Val, x.Disc3Val);
        }
        if (taxInProducts) {
            const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
            l.putPlain(colTaxTypeId, code);
            l.set(colTaxType, QString::fromLatin1(salesTaxName(code)));
            l.put2(colTaxRate, x.ExRate);
            l.put2(colTaxVal, x.ExPUnit);
            l.put2(colAddOnFG, x.AddOnFG);
        } else {
            if (x.ExPUnit > 0 || x.AddOnFG > 0)
                blnOtherSettings = true;
            l.set(colTaxTypeId, QStringLiteral("0"));
            l.set(colTaxType, QString());
            l.set(colTaxRate, QStringLiteral("0"));
            l.set(colTaxVal, QStringLiteral("0"));
            l.set(colAddOnFG, QStringLiteral("0"));
        }
        if (retail())
            sales::ClrRetailFlds(l);
        // The stored tax-reverse discount of a retail line follows its rate.
        if (retail() && l.num(colTaxRate) > 0 && l.num(colQty) > 0) {
            // Works the tax back out of the price left after discount. With quantity 10, rate 112,
            // no discount and 12 percent tax, per is 112 and net is 100, which gives a discount of
            // 10.714 percent and 120.00 in value. A discount that uses up the whole rate makes per
            // 0, and the division is skipped.
            const double q = l.num(colQty), rt = l.num(colRate), dv = l.num(colDiscVal), t = l.num(colTaxRate);
            const double per = rt - dv / q;
            if (per != 0) {
                const double net = per / (1 + t / 100);
                l.put3(colDisc2Rate, 100 - net * 100 / per);
                l.put2(colDisc2Val, l.num(colDisc2Rate) * (rt * q - dv) / 100);
            }
        }
        const QDate exp = services::batches::parseExpiry(x.RgPgNo);
        qint64 batch = 0;
        // Each look-up on its own: one that fails says so, leaves its cell as
        // it was, and the line's other cells are filled.
        const QString showing = QStringLiteral("Displaying ");
        if (l.batchControlled()) {
            // batch stays 0 when this look-up fails. The balance is then shown as 0 and the line
            // carries 0 as its batch id.
            step(showing, [&] { batch = services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo, exp); });
            step(showing, [&] {
                services::batches::BatchScope scope{c.gNewId, c.gYearId, int(d.GdnId), c.gLocId, 0};
                double bal = batch > 0 ? services::batches::batchBalance(year(), mst(), scope, long(batch),
                                                                         services::PosKind::Closing, c.gFinYrTo)
                                             .balance()
                                       : 0;
                // The closing balance of a bill that updates stock is already lessened by the bill
                // itself, so its own quantity of the batch is added back. With 30 left after a
                // bill of 20, the line shows 50, the quantity open to this bill. The sum covers
                // the whole bill, also when the batch stands on several lines.
                if (batch > 0 && d.updatesStock()) {
                    const db::Recordset own = year().query(
                        QStringLiteral("Select Sum(BasQty) from PrdEntDet where SpId = ? and PrdEntId = ? and +DocId = ?"),
                        {d.SPId, batch, intLocalDocId});
                    if (!own.empty())
                        bal += own[0].toDouble();
                }
                l.putPlain(colBatchBal, bal);
            });
            step(showing, [&] {
                l.put2(colPurRate,
                       services::rates::batchFirstReceiptRate(year(), c.gNewId, c.gYearId, long(batch), d.DocDate));
            });
        } else {
            l.set(colBatchBal, QStringLiteral("0"));
            l.put2(colPurRate, PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, d.DocDate, long(x.PrdId),
                                            kPurchaseKinds, QStringLiteral("Tns"), QStringLiteral("Pur"),
                                            int(d.GdnId), c.gLocId, x.UnitId));
        }
        l.putPlain(colBasRate, x.BasRate);
        l.putPlain(colPrdEntId, batch);
        step(showing, [&] {
            const services::units::UnitConverter& units = unitsFor(long(x.PrdId));
            try {
                // Brings the stored MRP, given per unit of the line, down to the base unit. For a
                // pack of 10 with an MRP of 50 the result is 5.00. When the conversion fails or
                // gives 0, the MRP is taken as stored.
                const double perBase = units.qty(long(x.PrdId), x.UnitId, 0, 1);
                l.put2(colBasMRP, perBase != 0 ? x.MRPRate / perBase : x.MRPRate);
            } catch (...) {
                l.put2(colBasMRP, x.MRPRate);
            }
            // A profit that cannot be worked out leaves its cell as it was and shows no message;
            // the bill itself does not depend on it.
            try {
                l.put2(colProfit, CalPrft(long(x.PrdId), l.num(colPurRate), l.num(colRate), l.num(colQty),
                                          x.UnitId, &units));
            } catch (...) {
            }
        });
        l.set(colDCNo, x.LnkDocNo.trimmed());
        l.putPlain(colDCId, x.LnkTrnId);
        l.putPlain(colSavedDisc2Val, x.Disc2Val);
        if (retail())
            sales::ClrRetailFlds(l);
        if (x.LnkTrnId > 0)
            blnFromDC = true;
        // The line total by its own cells (a tax-inclusive line counts its tax once).
        l.put2(colTotAmt, LineTotal(l, settings));
    };
    showStoredLines(d, fill, settings.taxOnRate() ? FreeGoodsAt::Rate : FreeGoodsAt::MRP);
}

namespace {
// Enters the window under its name when the program starts. A window is made only when the
// function given here is called.
const app::RegisterWindow regSales(QStringLiteral("FrmSalesPhrmI"), [](QWidget* p) { return new FrmSalesPhrmI(p); });
} // namespace

} // namespace vv::entries::sales
