#include "entries/sales/FrmSalesPhrmI.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/formdef.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "common/printsettings.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/common/batchpicker.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/patientframe.h"
#include "masters/accounts/addparty.h"
#include "masters/general/lclcostset.h"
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
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace vv::entries::sales {

namespace {

const QString kInfoMsg = QStringLiteral("Inforamtion Message");
const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCap = QStringLiteral("Validation Message");
const QString kWalkIn = QStringLiteral("Walk In");
const QString kCaption = QStringLiteral("Sales Bill\\Invoice");
const QString kRetailCaption = QStringLiteral("Sales Bill/ Invoice - Walk In");
const QString kPurchaseKinds = QStringLiteral("92,94,96,99,101,117,119");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// The column names of the grid, by column.
std::vector<QString> columnNames()
{
    return {"colSrNo",    "colPrdCode",  "colPrdName",    "colBatchNo",   "colExpiry",     "colUnit",
            "colQty",     "colFreeQty",  "colRate",       "colActRate",   "colAmount",     "colDiscRate",
            "colDiscVal", "colDisc2Rate", "colDisc2Val",  "colTaxType",   "colTaxRate",    "colTaxVal",
            "colAddOnFG", "colAddOther", "colLessOther",  "colTotAmt",    "colPrdId",      "colBatchBal",
            "colUnitId",  "colBatchCtrl", "colBasRate",   "colPrdEntId",  "colMRP",        "colTaxTypeId",
            "colBasMRP",  "colProfit",   "colPurRate",    "colDCNo",      "colDCId",       "colOldQty",
            "colSavedDisc2Val"};
}

// One character of an option string as a number (a blank or letter reads 0).
int optionDigit(const QString& text, int position)
{
    const QString c = text.mid(position - 1, 1);
    return c.isEmpty() ? 0 : int(db::leadingNumber(c));
}

// The name of a code in the invoice's tax type list ("" when not listed).
QString invoiceTaxName(int code)
{
    for (const SalesTaxType& t : kSalesTaxTypes)
        if (t.code == code)
            return QString::fromLatin1(t.name);
    return {};
}

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

// An expiry cell: "dd/MMM/yyyy" from the date editor, "dd-MMM-yyyy" from the picker.
QDate cellDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd/MMM/yyyy", "dd-MMM-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QLocale::c().toDate(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

// What a new line is filled from: the rate, tax and purchase history of the
// product for the bill's date, party and godown.
class WindowSources : public LineSources {
public:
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
    double lastProductValue(long prdId, int kind, int selector) override
    {
        try {
            return services::rates::lastProductValue(year(), prdId, kind, ctx().gNewId, ctx().gYearId, selector);
        } catch (...) {
            return 0;
        }
    }

private:
    QDate m_date;
    qint64 m_party, m_godown;
};

struct Account {
    qint64 id = 0;
    QString name, code, grpType;
};

Account accountWhere(const QString& column, const QString& text, const QString& extra = QString())
{
    Account a;
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActId, a.ActName, a.ActUsrCode1, g.ActGrpType from ActMst a left join ActGrpMst g "
                       "on a.ActGrpId = g.ActGrpId where a.NewId = ? and upper(trim(a.")
            + column + QStringLiteral(")) = upper(trim(?))") + extra + QStringLiteral(" order by a.ActId"),
        {ctx().gNewId, text});
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.name = rs[1].toString();
        a.code = rs[2].toString();
        a.grpType = rs[3].toString().trimmed().toUpper();
    }
    return a;
}

Account accountById(qint64 id)
{
    Account a;
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActId, a.ActName, a.ActUsrCode1, g.ActGrpType from ActMst a left join ActGrpMst g "
                       "on a.ActGrpId = g.ActGrpId where a.ActId = ?"),
        {id});
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.name = rs[1].toString();
        a.code = rs[2].toString();
        a.grpType = rs[3].toString().trimmed().toUpper();
    }
    return a;
}

QStringList cashTypes() { return {"ASST", "LIAB", "EMPY", "PRTY", "CASH"}; }
QStringList creditTypes() { return {"ASST", "LIAB", "EMPY", "PRTY"}; }

void showTrapped(const QString& label)
{
    try {
        throw;
    } catch (const std::exception& e) {
        ui::MsgBox(label + QStringLiteral("0 ") + QString::fromUtf8(e.what()), ui::vbInformation, kInfoMsg);
    } catch (...) {
        ui::MsgBox(label + QStringLiteral("0 Unknown error"), ui::vbInformation, kInfoMsg);
    }
}

} // namespace

FrmSalesPhrmI::FrmSalesPhrmI(QWidget* parent) : ItemDocWindow(parent)
{
    setObjectName(QStringLiteral("FrmSalesPhrmI"));
    setWindowTitle(kCaption);
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(7425));
    move(ui::twipsToPixels(50), 0);
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    build();
    initBatchPart();
}

FrmSalesPhrmI::~FrmSalesPhrmI() = default;

const services::units::UnitConverter& FrmSalesPhrmI::unitsFor(long prdId)
{
    auto it = m_units.find(prdId);
    if (it == m_units.end())
        it = m_units.emplace(prdId, std::make_unique<services::units::UnitConverter>(mst(), ctx().gNewId, prdId)).first;
    return *it->second;
}

QLabel* FrmSalesPhrmI::labelled(QWidget* control, const QString& caption)
{
    auto* l = new QLabel(caption, this);
    m_labels[control] = l;
    return l;
}

void FrmSalesPhrmI::hideWith(QWidget* control, bool hidden)
{
    control->setVisible(!hidden);
    if (const auto it = m_labels.find(control); it != m_labels.end())
        it->second->setVisible(!hidden);
}

void FrmSalesPhrmI::build()
{
    auto line = [this](const char* name, int maxLen = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLen > 0)
            e->setMaxLength(maxLen);
        return e;
    };
    auto combo = [this](const char* name, bool editable = true) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto date = [this](const char* name) {
        auto* d = new ui::DatePicker(this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };

    DTPDate = date("DTPDate");
    optCredit = new QRadioButton(QStringLiteral("Credit"), this);
    optCredit->setObjectName(QStringLiteral("optCredit"));
    optCash = new QRadioButton(QStringLiteral("Cash"), this);
    optCash->setObjectName(QStringLiteral("optCash"));
    numberRow()->addWidget(labelled(DTPDate, QStringLiteral("Date")));
    numberRow()->addWidget(DTPDate);
    numberRow()->addWidget(optCredit);
    numberRow()->addWidget(optCash);
    lblRateSys = new QLabel(this);
    lblRateSys->setObjectName(QStringLiteral("lblRateSys"));
    numberRow()->addWidget(lblRateSys);
    numberRow()->addStretch();

    auto* head = new QGridLayout;
    body()->addLayout(head);
    TxtParty = line("TxtParty");
    TxtParty->setMaximumWidth(90);
    CmbParty = combo("CmbParty");
    LblPrty = labelled(CmbParty, QStringLiteral("Party"));
    TxtDueDays = line("TxtDueDays");
    TxtDueDays->setMaximumWidth(50);
    DTPDueDate = date("DTPDueDate");
    CboGdn = combo("CboGdn");
    CboCost = combo("CboCost");
    CboArea = combo("CboArea");
    TxtSalCode = line("TxtSalCode");
    TxtSalCode->setMaximumWidth(90);
    CboSalName = combo("CboSalName");
    TxtDcNo = line("TxtDcNo", 20);
    CmdDC = new QPushButton(QStringLiteral("..."), this);
    CmdDC->setObjectName(QStringLiteral("CmdDC"));
    CmdDC->setMaximumWidth(28);
    DTPDCDate = date("DTPDCDate");
    TxtOrderNo = line("TxtOrderNo", 20);
    DTPOrderDate = date("DTPOrderDate");
    TxtDispDocNo = line("TxtDispDocNo", 20);
    DTPDispDocDate = date("DTPDispDocDate");
    TxtDispTrue = line("TxtDispTrue", 50);
    TxtDestination = line("TxtDestination", 50);
    TxtTermDelevary = line("TxtTermDelevary", 50);
    ChkUpStk = new QCheckBox(QStringLiteral("Don't Update Stock"), this);
    ChkUpStk->setObjectName(QStringLiteral("ChkUpStk"));

    auto* party = new QHBoxLayout;
    party->addWidget(TxtParty);
    party->addWidget(CmbParty, 1);
    head->addWidget(LblPrty, 0, 0);
    head->addLayout(party, 0, 1, 1, 3);
    head->addWidget(labelled(TxtDueDays, QStringLiteral("DueDays")), 0, 4);
    head->addWidget(TxtDueDays, 0, 5);
    head->addWidget(labelled(DTPDueDate, QStringLiteral("DueDate")), 0, 6);
    head->addWidget(DTPDueDate, 0, 7);
    head->addWidget(labelled(CboGdn, QStringLiteral("Godown")), 1, 0);
    head->addWidget(CboGdn, 1, 1);
    head->addWidget(labelled(CboCost, QStringLiteral("Cost")), 1, 2);
    head->addWidget(CboCost, 1, 3);
    head->addWidget(labelled(CboArea, QStringLiteral("Sales Area")), 1, 4);
    head->addWidget(CboArea, 1, 5);
    auto* sman = new QHBoxLayout;
    sman->addWidget(TxtSalCode);
    sman->addWidget(CboSalName, 1);
    head->addWidget(labelled(TxtSalCode, QStringLiteral("Sales Man")), 1, 6);
    head->addLayout(sman, 1, 7);
    m_labels[CboSalName] = m_labels[TxtSalCode];
    auto* dc = new QHBoxLayout;
    dc->addWidget(TxtDcNo);
    dc->addWidget(CmdDC);
    head->addWidget(labelled(TxtDcNo, QStringLiteral("DC No")), 2, 0);
    head->addLayout(dc, 2, 1);
    head->addWidget(labelled(DTPDCDate, QStringLiteral("DC Date")), 2, 2);
    head->addWidget(DTPDCDate, 2, 3);
    head->addWidget(labelled(TxtOrderNo, QStringLiteral("Order No")), 2, 4);
    head->addWidget(TxtOrderNo, 2, 5);
    head->addWidget(labelled(DTPOrderDate, QStringLiteral("Order Date")), 2, 6);
    head->addWidget(DTPOrderDate, 2, 7);
    head->addWidget(labelled(TxtDispDocNo, QStringLiteral("Dispatch Doc No")), 3, 0);
    head->addWidget(TxtDispDocNo, 3, 1);
    head->addWidget(labelled(DTPDispDocDate, QStringLiteral("Dispatch Date")), 3, 2);
    head->addWidget(DTPDispDocDate, 3, 3);
    head->addWidget(labelled(TxtDispTrue, QStringLiteral("Dispatch Through")), 3, 4);
    head->addWidget(TxtDispTrue, 3, 5);
    head->addWidget(labelled(TxtDestination, QStringLiteral("Destination")), 3, 6);
    head->addWidget(TxtDestination, 3, 7);
    head->addWidget(labelled(TxtTermDelevary, QStringLiteral("Terms Of Delivery")), 4, 0);
    head->addWidget(TxtTermDelevary, 4, 1, 1, 3);
    head->addWidget(ChkUpStk, 4, 4, 1, 2);

    buildPatientFrame(head, 5);  // the patient frame and the doctor and patient labels

    buildGrid();

    picMsg = new QLabel(this);
    picMsg->setObjectName(QStringLiteral("picMsg"));
    body()->addWidget(picMsg);

    // The footer: narration, tax list and freight, the five charges and the figures.
    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    auto* left = new QGridLayout;
    foot->addLayout(left);
    txtRmk = line("txtRmk");
    CboTax = combo("CboTax", false);
    CmbFrieghtType = combo("CmbFrieghtType", false);
    TxtFrieghtValue = line("TxtFrieghtValue");
    left->addWidget(labelled(txtRmk, QStringLiteral("Narration")), 0, 0);
    left->addWidget(txtRmk, 0, 1);
    left->addWidget(labelled(CmbFrieghtType, QStringLiteral("Frieght Type")), 1, 0);
    left->addWidget(CmbFrieghtType, 1, 1);
    left->addWidget(labelled(TxtFrieghtValue, QStringLiteral("Frieght Value")), 2, 0);
    left->addWidget(TxtFrieghtValue, 2, 1);
    left->addWidget(CboTax, 3, 1);
    footer = new ChargeFooter(
        {{{"TxtDiscRate", "TxtDiscVal", " Discount ", "LblGross"},
          {"TxtSTaxRate", "TxtSTaxVal", "Tax", "LblTotMRP"},
          {"TxtAORate", "TxtAOVal", "Add Other", "LblGross"},
          {"TxtLORate", "TxtLOVal", "Less Other", "LblGross"},
          {"TxtFGRate", "TxtFGVal", "Add on Free Goods", "LblTotFG"}}},
        {{"LblGross", "Gross"}, {"LblNet", "Net"}, {"LblRound", "Round Off"}, {"LblRndNet", "Rounded Net"},
         {"LblTotMRP", "MRP Total"}, {"LblTotFG", "Free Goods Total"}, {"LblNetPrft", "Total Profit"}},
        this);
    foot->addWidget(footer, 1);
    footer->recalc = [this] { CalBillTotals(); };
    footer->grid()->addWidget(CboTax, 1, 0);

    // Header keys and checks.
    dropQuotesIn({TxtParty, CmbParty, CboGdn, CboCost, CboArea, TxtSalCode, CboSalName, TxtDcNo, TxtOrderNo,
                  TxtDispDocNo, TxtDispTrue, TxtDestination, TxtTermDelevary, txtRmk, CboDrName, CboPatName, TxtAdd1,
                  TxtCity});
    ui::onKeyPress(TxtDueDays, [](int& k) {
        if (!(k >= '0' && k <= '9') && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter)
            k = 0;
    });
    ui::onKeyPress(TxtFrieghtValue, [](int& k) {
        if (!(k >= 46 && k <= 57) && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter)
            k = 0;
    });
    for (QComboBox* c : {CmbParty, CboGdn, CboCost, CboArea, CboSalName, CboTax, CmbFrieghtType, CboPatName, CboDrName})
        ui::setDropDownOnFocus(c);
    for (QLineEdit* e : {TxtDueDays, TxtSalCode, TxtDcNo, TxtOrderNo, TxtDispDocNo, TxtDispTrue, TxtDestination,
                         TxtTermDelevary, TxtFrieghtValue, TxtAdd1, TxtCity})
        ui::onFocus(e, [e] { e->selectAll(); });
    ui::onFocus(TxtParty, [this] { TxtParty_GotFocus(); });
    ui::onValidate(TxtParty, [this] { return TxtParty_Validate(); });
    wireChallanImport();
    ui::onValidate(CmbParty, [this] { return CmbParty_Validate(); });
    ui::onValidate(CboGdn, [this] { return CboGdn_Validate(); });
    ui::onValidate(CboCost, [this] { return CboCost_Validate(); });
    ui::onValidate(CboArea, [this] { return CboArea_Validate(); });
    ui::onValidate(TxtSalCode, [this] { return TxtSalCode_Validate(); });
    ui::onValidate(CboSalName, [this] { return CboSalName_Validate(); });
    ui::onValidate(DTPDate, [this] { return DTPDate_Validate(); });
    ui::onValidate(CboTax, [this] {
        footer->intEditSrc = kEditSrcLines;
        CalBillTotals();
        return true;
    });
    connect(optCash, &QRadioButton::clicked, this, [this] { optCash_Click(); });
    connect(optCredit, &QRadioButton::clicked, this, [this] { optCredit_Click(); });
    connect(TxtDueDays, &QLineEdit::textEdited, this, [this] {
        DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
    });
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this] {
        if (DTPDueDate->hasFocus() && DTPDate->value().isValid() && DTPDueDate->value().isValid())
            TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    });

    registerInputs({FG});
}

void FrmSalesPhrmI::buildGrid()
{
    FG = new ItemGrid(this);
    FG->setObjectName(QStringLiteral("FG"));
    body()->addWidget(FG, 1);
    CboUnit1 = new QComboBox(FG);
    CboUnit1->setObjectName(QStringLiteral("CboUnit1"));
    CboUnit1->setEditable(true);
    CboUnit1->setInsertPolicy(QComboBox::NoInsert);
    CboUnit1->hide();
    cboTaxType = new QComboBox(FG);
    cboTaxType->setObjectName(QStringLiteral("cboTaxType"));
    cboTaxType->hide();
    FG->addEditor(CboUnit1);
    FG->addEditor(cboTaxType);
    wireGrid();
}

// ---------------------------------------------------------------- loading

void FrmSalesPhrmI::showEvent(QShowEvent* event)
{
    ItemDocWindow::showEvent(event);
    Load();
}

void FrmSalesPhrmI::changeEvent(QEvent* event)
{
    ItemDocWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_loaded)
        return;
    if (m_backFromModal) {
        m_backFromModal = false;
        return;
    }
    QTimer::singleShot(0, this, [self = QPointer<FrmSalesPhrmI>(this)] {
            if (self)
                self->firstActivation();
        });
}

void FrmSalesPhrmI::firstActivation()
{
    if (retail() && blnFirstActivate) {
        blnFirstActivate = false;
        if (intCashActId > 0 && docState() == DocState::New) {
            DTPDate->setValue(QDate::currentDate());
            selectById(CmbParty, intCashActId);
            CmbParty_Validate();
        }
    }
    if (!FG->isEnabled() || !FG->acceptsKeys())
        return;
    for (int r = 1; r < FG->rows(); ++r)
        if (FG->num(r, colPrdId) <= 0) {
            FG->setFocus();
            FG->setCurrentCell(r, colPrdName);
            return;
        }
}

void FrmSalesPhrmI::setLocalDocId(int docId)
{
    if (!m_loaded) {
        intLocalDocId = docId;
        return;
    }
    Context& c = ctx();
    if (docId != intLocalDocId || c.gMdlTrnId <= 0)
        return;
    if (docState() != DocState::Idle && docState() != DocState::Shown)
        return;
    const qint64 id = c.gMdlTrnId;
    c.gMdlTrnId = 0;
    if (showStored(id))
        blnSeriesOpen = false;
}

void FrmSalesPhrmI::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    settings.intLocalDocId = intLocalDocId;
    blnFirstActivate = true;
    intCashActId = 0;
    FG->clear();
    FG->setRows(2);
    FG->setCols(kSalesGridCols);
    ReadSalSettings();
    try {
        SetProp();
        FG->setTextMatrix(1, 0, QStringLiteral("1"));
    } catch (...) {
        showTrapped(QStringLiteral("Set Prop "));
    }
    try {
        FillLists();
    } catch (...) {
        showTrapped(QStringLiteral("Populating "));
    }
    clearInputs();
    ClearSalBill();
    ApplyFormDef(this, kWholesaleDocId);
    SetRetailLayout();
    if (retail()) {
        cmdNew();
        if (intCashActId > 0) {
            DTPDate->setValue(QDate::currentDate());
            selectById(CmbParty, intCashActId);
            CmbParty_Validate();
        }
    }
    Context& c = ctx();
    if (c.gMdlTrnId > 0) {
        const qint64 id = c.gMdlTrnId;
        c.gMdlTrnId = 0;
        if (showStored(id))
            blnSeriesOpen = false;
    }
}

void FrmSalesPhrmI::ReadSalSettings()
{
    Context& c = ctx();
    QString ext1;
    try {
        const db::Recordset rs = c.gCnSet->query(
            QStringLiteral("Select Ext1 from FormDef where upper(trim(FormName)) = ? and NewId = ? and OldId = ?"),
            {QStringLiteral("FRMSALESPHRMI"), c.gNewId, c.gYearId});
        if (!rs.empty())
            ext1 = rs[0].toString();
    } catch (...) {
        showTrapped(QStringLiteral("Read Settings "));
    }
    settings.intLocalDocId = intLocalDocId;
    settings.intTaxPos = optionDigit(ext1, 4);
    settings.intTaxOnMRP = optionDigit(ext1, 6);
    settings.intAddColOpt = optionDigit(ext1, 20);
    try {
        const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*c.gCnSys, c.gNewId);
        if (o) {
            if (intLocalDocId == kWholesaleDocId)
                intPrnMode = int(db::leadingNumber(o->wholesaleBillPrinting));
            settings.strRateSys = o->salesRatePickUp;
            intGenRateMem = int(db::leadingNumber(o->generalRateMemory));
            intPrtyRateMem = int(db::leadingNumber(o->partyRateMemory));
            settings.roundingStep = o->roundingStep;
            settings.roundingStyle = o->roundingStyle;
            if (intLocalDocId == kRetailDocId)
                intPrnMode = int(db::leadingNumber(o->retailBillPrinting));
        }
    } catch (...) {
        showTrapped(QStringLiteral("Read Settings "));
    }
    if (settings.strRateSys == QLatin1String("0"))
        lblRateSys->setText(QStringLiteral("Pick rate from purchase"));
    else if (settings.strRateSys == QLatin1String("9"))
        lblRateSys->setText(QStringLiteral("Pick rate from general rate definition"));
    else if (settings.strRateSys == QLatin1String("A"))
        lblRateSys->setText(QStringLiteral("Pick rate from party's rate definition"));
    if (settings.intTaxPos <= 0)
        ui::MsgBox(QStringLiteral("You had not defined where you want tax, in footer or in products.")
                       + QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select 'Tax options'"),
                   ui::vbInformation, QStringLiteral("Informative message"));
}

void FrmSalesPhrmI::SetProp()
{
    for (const QString& n : {"LblGross", "LblNet", "LblRndNet", "LblRound", "LblTotMRP", "LblTotFG", "LblNetPrft"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
    for (QWidget* w : {static_cast<QWidget*>(FG->txtGrid), static_cast<QWidget*>(CboUnit1),
                       static_cast<QWidget*>(FG->DTPFgDate), static_cast<QWidget*>(cboTaxType),
                       static_cast<QWidget*>(FG)})
        ui::setTag(w, ui::NoEnterTag);
    const Context& c = ctx();
    const QString batchCap = c.gBatchCap.isEmpty() ? QStringLiteral("Batch No.     ") : c.gBatchCap;
    const QString expiryCap = c.gExpiryCap.isEmpty() ? QStringLiteral("Expiry Date   ") : c.gExpiryCap;
    FG->setFormatString(
        QStringLiteral("Sr.|Prod.Code|Product Name                                                     |") + batchCap
        + QStringLiteral("   |") + expiryCap + QStringLiteral("      ")
        + QStringLiteral("|Unit            |>Qty       |>Free Qty  |>Rate        |>Actual Rate|>Amount           "
                         "|>Disc Rate|>Disc value |>Disc Rate 2|>Disc value 2 |>TaxType  |>STax Rate|>STax value ")
        + QStringLiteral("|>Add On FG |>Add Other|>Less Other|>Tot Amount       |   |   |   |   |   |   "
                         "|>MRP             |   |   |>Profit      |PurRate|DC No   |DCId   | | "));
    FG->setColumnNames(columnNames());
    FG->setRowHeightMin(ui::pixelsToTwips(masters::products::FrmPrdSelect::shared()->cmbPrd->sizeHint().height()));
    if (retail())
        FG->setColWidth(colPrdCode, 0);
    for (int col : {colPrdId, colUnitId, colBatchCtrl, colBasRate, colPrdEntId, colBatchBal, colTaxTypeId,
                    colBasMRP, colPurRate, colDCId, colAddOther, colLessOther, colOldQty})
        FG->setColWidth(col, 0);
    if (settings.intAddColOpt == 0)
        FG->setColWidth(colAddOnFG, 0);
    else if (settings.intAddColOpt == 1)
        FG->setTextMatrix(0, colAddOnFG, QStringLiteral("Add other"));
    if (settings.intTaxPos != 2)
        for (int col : {colTaxType, colTaxRate, colTaxVal})
            FG->setColWidth(col, 0);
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
    const int co = ctx().gNewId;
    auto taxes = [](QComboBox* c) {
        c->clear();
        for (const SalesTaxType& t : kSalesTaxTypes)
            c->addItem(QString::fromLatin1(t.name), t.code);
    };
    taxes(CboTax);
    CboTax->setCurrentIndex(0);
    taxes(cboTaxType);
    cboTaxType->setCurrentIndex(-1);
    CmbFrieghtType->clear();
    CmbFrieghtType->addItems({QStringLiteral("To Pay"), QStringLiteral("Paid")});
    auto fill = [co](QComboBox* c, const QString& sql, bool ids) {
        c->clear();
        const db::Recordset rs = mst().query(sql, {co});
        for (const auto& row : rs.rows())
            ids ? c->addItem(row[0].toString(), row[1].toInt()) : c->addItem(row[0].toString());
    };
    fill(CboGdn, QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? order by GdnName"), true);
    fill(CboCost, QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"), true);
    fill(CboArea, QStringLiteral("Select AreaName from AreaMst where NewId = ? order by AreaName"), false);
    fill(CboSalName,
         QStringLiteral("Select ActName, ActId from ActMst where NewId = ? and ActGrpId = 23 order by ActName"), true);
    // The cash account is the last "Cash Account" in name order of the cash-bill list.
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                       "where a.NewId = ? and a.ActId not in (13, 14) and g.ActGrpType in "
                       "('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by a.ActName"),
        {co});
    for (const auto& row : rs.rows())
        if (row[0].toString().trimmed().toUpper() == QLatin1String("CASH ACCOUNT"))
            intCashActId = row[1].toInt();
    fillPartyList(true);
}

void FrmSalesPhrmI::fillPartyList(bool cash)
{
    CmbParty->clear();
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                       "where a.NewId = ? and ")
            + (cash ? QStringLiteral("a.ActId <> 13 and g.ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH')")
                    : QStringLiteral("a.ActId not in (13, 14) and g.ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY')"))
            + QStringLiteral(" order by a.ActName"),
        {ctx().gNewId});
    for (const auto& row : rs.rows())
        CmbParty->addItem(row[0].toString(), row[1].toInt());
    CmbParty->setCurrentIndex(-1);
    CmbParty->setEditText(QString());
}

void FrmSalesPhrmI::selectById(QComboBox* combo, qint64 id)
{
    const int i = combo->findData(int(id));
    combo->setCurrentIndex(i);
    if (i < 0 && combo->isEditable())
        combo->setEditText(QString());
}

void FrmSalesPhrmI::clearInputs()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && e->parentWidget() != FG
            && !qobject_cast<QDateEdit*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : findChildren<QComboBox*>()) {
        if (c == CboUnit1 || c == cboTaxType)
            continue;
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
    ChkUpStk->setChecked(false);
    footer->clearAll();
    FG->resetLines();
    picMsg->clear();
}

void FrmSalesPhrmI::ClearSalBill()
{
    Context& c = ctx();
    FG->hideEditors();
    CboUnit1->hide();
    cboTaxType->hide();
    setTagId(TxtDcNo, 0);
    setTagId(TxtParty, 0);
    CmbParty->setEditText(QString());
    setTagId(LblDrName, 0);
    lblDoctor->clear();
    lblPatient->clear();
    patient->clearForNextBill();
    const bool footerTax = settings.intTaxPos != 2;
    CboTax->setVisible(footerTax);
    footer->rateBox(1)->setVisible(footerTax);
    footer->valueBox(1)->setVisible(footerTax);
    footer->captionLabel(1)->setVisible(footerTax);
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
    m_units.clear();
    intGdnId = 0;
    lngAct1Id = 0;
    if (CboCost->count() > 0) {
        CboCost->setCurrentIndex(0);
        setTagId(CboCost, CboCost->itemData(0).toInt());
    }
    if (CboGdn->count() > 0) {
        CboGdn->setCurrentIndex(0);
        setTagId(CboGdn, CboGdn->itemData(0).toInt());
        intGdnId = CboGdn->itemData(0).toInt();
    }
    blnNewBill = false;
    blnFromDC = false;
    CmbFrieghtType->setCurrentIndex(0);
    CboTax->setCurrentIndex(0);
    optCash->setChecked(true);
    optCash_Click();
    try {
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {c.gNewId, c.gYearId, intLocalDocId}));
    } catch (...) {
        showTrapped(QStringLiteral("Default "));
    }
    SetRetailLayout();
    dtBillDate = DTPDate->value();
    SetCostGdn();
    setBatchKinds(false);
    setDocState(DocState::Idle);
    FG->setAcceptsKeys(false);
}

void FrmSalesPhrmI::SetCostGdn()
{
    try {
        const std::optional<masters::LocalDefaults> d = masters::computerDefaults(*ctx().gCnSet, ctx().gNewId);
        if (d) {
            selectById(CboCost, d->costId);
            selectById(CboGdn, d->gdnId);
            setTagId(CboCost, d->costId);
            setTagId(CboGdn, d->gdnId);
            intGdnId = d->gdnId;
            return;
        }
        ui::MsgBox(QStringLiteral("You had set Godown and Cost Center name for this computer. ")
                       + QStringLiteral("Please goto menu 'Utilities\\Settings - Rounding, Printing & Others' in "
                                        "'Printer/Other' section ")
                       + QStringLiteral("and click on 'Computer wise setting'.")
                       + QStringLiteral("In 'Computer name type your computer name, and select the one godown and "
                                        "cost center and save"),
                   ui::vbInformation, QStringLiteral("Information message"));
        ui::MsgBox(QStringLiteral("You had not set Cost center and Godown for this computer. The first Cost center "
                                  "and Godown will be considered."),
                   ui::vbInformation, QStringLiteral("Information message"));
        if (CboCost->count() > 0) {
            CboCost->setCurrentIndex(0);
            setTagId(CboCost, CboCost->itemData(0).toInt());
        }
        if (CboGdn->count() > 0) {
            CboGdn->setCurrentIndex(0);
            setTagId(CboGdn, CboGdn->itemData(0).toInt());
            intGdnId = CboGdn->itemData(0).toInt();
        }
    } catch (...) {
        showTrapped(QStringLiteral("SetCostGdn "));
    }
}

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
             TxtDueDays, DTPDueDate, TxtDcNo, CmdDC, DTPDCDate, TxtDestination, CboArea, DTPDispDocDate, TxtDispTrue,
             TxtDispDocNo, TxtSalCode, CboSalName, TxtOrderNo, DTPOrderDate, CboCost, CboGdn, TxtTermDelevary,
             ChkUpStk, CmbFrieghtType, TxtFrieghtValue, CboTax})
        hideWith(w, true);
    for (const QString& n : {"LblNetPrft", "LblTotFG"}) {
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

void FrmSalesPhrmI::ClrRetailFlds(int row)
{
    if (!retail())
        return;
    if (row > 0 && row < FG->rows())
        for (int col : {colFreeQty, colAddOther, colLessOther, colMRP})
            FG->setTextMatrix(row, col, QStringLiteral("0"));
    for (QLineEdit* e : {TxtDueDays, TxtDcNo, TxtDispTrue, TxtSalCode, TxtOrderNo, TxtDispDocNo, TxtTermDelevary,
                         TxtFrieghtValue})
        e->setText(QStringLiteral("0"));
    TxtDestination->clear();
    for (QComboBox* c : {CboArea, CboSalName, CmbFrieghtType, CboTax})
        c->setCurrentIndex(-1);
    ChkUpStk->setChecked(false);
}

// ---------------------------------------------------------------- states and commands

void FrmSalesPhrmI::stateApplied(DocState state)
{
    // The patient fields and the challan button come with later work; the
    // footer boxes only show the bill's charges for now.
    for (QWidget* w : std::initializer_list<QWidget*>{CboPatName, CboDrName, TxtAdd1, TxtCity, CmdDC, CboTax})
        w->setEnabled(false);
    footer->setBoxesEnabled(false);
    batchStateApplied(state);
    fremDoctor->setEnabled(true);
    FG->setAcceptsKeys(state == DocState::New || state == DocState::Edit);
    patientStateApplied(state);
}

void FrmSalesPhrmI::onCommand(Command c)
{
    if (batchCommand(c))
        return;
    switch (c) {
    case CmdNew: cmdNew(); break;
    case CmdSave: cmdSave(); break;
    case CmdCancel: cmdCancel(); break;
    case CmdClose:
        if (ui::MsgBox(closeQuestion, ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
            blnSeriesOpen = false;
            closeWindow();
        }
        break;
    default: break;
    }
}

void FrmSalesPhrmI::cmdNew()
{
    try {
        prefixLeft();
        numberLeft();
        blnNewBill = true;
        if (retail() && intCashActId > 0) {
            DTPDate->setValue(QDate::currentDate());
            selectById(CmbParty, intCashActId);
            CmbParty_Validate();
        }
    } catch (...) {
        showTrapped(QStringLiteral("(New Click) "));
    }
}

void FrmSalesPhrmI::cmdCancel()
{
    try {
        blnSeriesOpen = false;
        lngTrnId = 0;
        clearInputs();
        ClearSalBill();
        if (TxtDocPrefix->isEnabled() && TxtDocPrefix->isVisible())
            TxtDocPrefix->setFocus();
        blnNewBill = false;
        if (retail()) {
            setWindowTitle(kRetailCaption);
            patientWalkIn();
        }
    } catch (...) {
        showTrapped(QStringLiteral("Cancel Click "));
    }
}

void FrmSalesPhrmI::cmdSave()
{
    try {
        SaveSalBill();
        if (retail() && blnSaved && intCashActId > 0) {
            cmdNew();
            setWindowTitle(kRetailCaption);
            patientWalkIn();
        }
    } catch (...) {
        showTrapped(QStringLiteral("Saving "));
    }
}

// ---------------------------------------------------------------- numbering

bool FrmSalesPhrmI::prefixLeft()
{
    if (!TxtDocPrefix->isEnabled() || m_inNumber)
        return true;
    try {
        blnSeriesOpen = false;
        TxtDocNo->setText(QString::number(
            itemdocs::nextNumber(year(), {ctx().gNewId, ctx().gYearId, intLocalDocId}, TxtDocPrefix->text())));
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
    }
    return true;
}

bool FrmSalesPhrmI::numberLeft()
{
    if (!TxtDocNo->isEnabled() || m_inNumber)
        return true;
    m_inNumber = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inNumber};
    try {
        const QString typed = TxtDocNo->text().trimmed();
        if (typed.isEmpty()) {
            TxtDocPrefix->clear();
            clearInputs();
            ClearSalBill();
            return true;
        }
        const itemdocs::Series s{ctx().gNewId, ctx().gYearId, intLocalDocId};
        const qint64 holder = itemdocs::numberHolder(year(), s, TxtDocPrefix->text(), typed.toLongLong());
        if (holder > 0) {
            showStored(holder);
            return true;
        }
        const bool yes = retail()
                         || ui::MsgBox(QStringLiteral("Do you want to add new Sales bill?"), ui::vbYesNo + ui::vbQuestion,
                                       QStringLiteral("Question"))
                                == ui::vbYes;
        if (yes) {
            enterNewBill();
            return true;
        }
        if (m_shown) {
            TxtDocNo->setText(QString::number(m_shown->DocNo));
            TxtDocPrefix->setText(m_shown->DocPref);
        } else {
            TxtDocNo->clear();
            TxtDocPrefix->clear();
        }
        blnNewBill = false;
        return false;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

// The up and down buttons walk the stored bills of the kind (of the prefix
// when one is typed) in their stored order.
void FrmSalesPhrmI::walk(bool up)
{
    try {
        if (blnSeriesOpen && !m_series.empty()) {
            if (up) {
                if (m_seriesPos + 1 >= m_series.size())
                    ui::MsgBox(QStringLiteral("Last Bill of the series"), ui::vbInformation);
                else
                    ++m_seriesPos;
            } else if (m_seriesPos == 0) {
                ui::MsgBox(QStringLiteral("First Bill of the series"), ui::vbInformation);
            } else {
                --m_seriesPos;
            }
        } else {
            const Context& c = ctx();
            const QString prefix = TxtDocPrefix->text();
            m_series.clear();
            const db::Recordset rs = year().query(
                QStringLiteral("Select SPId, DocNo from SP where NewId = ? and OldId = ? and DocId = ?")
                    + (prefix.isEmpty() ? QString() : QStringLiteral(" and upper(trim(DocPref)) = upper(trim(?))"))
                    + QStringLiteral(" order by SPId"),
                prefix.isEmpty() ? db::Params{c.gNewId, c.gYearId, intLocalDocId}
                                 : db::Params{c.gNewId, c.gYearId, intLocalDocId, prefix});
            for (const auto& row : rs.rows())
                m_series.emplace_back(row[0].toInt(), row[1].toInt());
            if (m_series.empty()) {
                ui::MsgBox(QStringLiteral("No records"), ui::vbInformation, QStringLiteral("Search Bill"));
                blnSeriesOpen = false;
                clearInputs();
                ClearSalBill();
                return;
            }
            blnSeriesOpen = true;
            m_seriesPos = 0;
            const QString typed = TxtDocNo->text().trimmed();
            if (!typed.isEmpty())
                for (size_t i = 0; i < m_series.size(); ++i)
                    if (m_series[i].second == typed.toLongLong()) {
                        m_seriesPos = up ? (i + 1 < m_series.size() ? i + 1 : 0) : (i > 0 ? i - 1 : 0);
                        break;
                    }
        }
        showStored(m_series[m_seriesPos].first);
    } catch (...) {
        showTrapped(up ? QStringLiteral("Up Click ") : QStringLiteral("Down Click"));
    }
}

void FrmSalesPhrmI::enterNewBill()
{
    blnSeriesOpen = false;
    const QString pref = TxtDocPrefix->text(), no = TxtDocNo->text();
    clearInputs();
    ClearSalBill();
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    TxtDocPrefix->setText(pref);
    TxtDocNo->setText(no);
    setDocState(DocState::New);
    if (DTPDate->isVisible() && DTPDate->isEnabled())
        DTPDate->setFocus();
    blnNewBill = true;
}

bool FrmSalesPhrmI::showStored(qint64 spId)
{
    try {
        const std::optional<itemdocs::ItemDoc> doc = itemdocs::readDocument(year(), mst(), spId);
        if (!doc)
            return false;
        clearInputs();
        ShowSalBill(*doc);
        setDocState(DocState::Shown);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Displaying "));
        return false;
    }
}

// ---------------------------------------------------------------- header boxes

void FrmSalesPhrmI::optCash_Click()
{
    if (!optCash->isVisible() && isVisible())
        return;
    TxtParty->clear();
    setTagId(TxtParty, 0);
    fillPartyList(true);
}

void FrmSalesPhrmI::optCredit_Click()
{
    if (!optCredit->isVisible() && isVisible())
        return;
    TxtParty->clear();
    setTagId(TxtParty, 0);
    fillPartyList(false);
}

void FrmSalesPhrmI::TxtParty_GotFocus()
{
    if (optCash->isChecked()) {
        selectById(CmbParty, 1);
        ui::setTag(CmbParty, QStringLiteral("1"));
        setTagId(TxtParty, 1);
        TxtParty->setText(QStringLiteral("CASH"));
    }
    TxtParty->selectAll();
}

bool FrmSalesPhrmI::partyTypeListed(qint64 actId, bool cash) const
{
    const Account a = accountById(actId);
    return (cash ? cashTypes() : creditTypes()).contains(a.grpType);
}

bool FrmSalesPhrmI::TxtParty_Validate()
{
    try {
        const QString code = TxtParty->text();
        if (code.isEmpty())
            return true;
        const Account a = accountWhere(QStringLiteral("ActUsrCode1"), code);
        lngActId = a.id;
        // "CASH" put in by the box itself on a cash bill names the cash account,
        // whatever code that account carries.
        if (lngActId == 0 && optCash->isChecked() && tagId(TxtParty) == 1
            && code.trimmed().compare(QLatin1String("CASH"), Qt::CaseInsensitive) == 0) {
            lngActId = 1;
            selectById(CmbParty, 1);
            blnAddParty = false;
            return true;
        }
        if (lngActId == 0) {
            ui::MsgBox(QStringLiteral("There is no party with this code."));
            return false;
        }
        if (!partyTypeListed(a.id, optCash->isChecked())) {
            ui::MsgBox(QStringLiteral("There is no party with this code."));
            setTagId(TxtParty, 0);
            CmbParty->setEditText(QString());
            return false;
        }
        setTagId(TxtParty, a.id);
        const int i = CmbParty->findData(int(a.id));
        if (i >= 0)
            CmbParty->setCurrentIndex(i);
        else
            CmbParty->setEditText(a.name);
        blnAddParty = false;
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::CmbParty_Validate()
{
    try {
        const QString name = CmbParty->currentText();
        if (name.isEmpty()) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
            blnAddParty = false;
            return true;
        }
        const bool cash = optCash->isChecked();
        const Account a = accountWhere(QStringLiteral("ActName"), name);
        lngActId = a.id;
        if (a.id > 0 && (cash ? cashTypes() : creditTypes()).contains(a.grpType)) {
            if (blnAddParty)
                CmbParty->addItem(name.toUpper(), int(a.id));
            blnAddParty = false;
            TxtParty->setText(a.code);
            setTagId(TxtParty, a.id);
            return true;
        }
        if (ui::MsgBox(QStringLiteral("There is no party with this name.") + QLatin1Char('\n')
                           + QStringLiteral(" Do you want to add new one?"),
                       ui::vbYesNo + ui::vbQuestion)
            == ui::vbYes) {
            blnAddParty = true;
            masters::AddParty(name.toUpper(), 4);
            return false;
        }
        if (a.id > 0) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
        }
        blnAddParty = false;
        return false;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::CboGdn_Validate()
{
    try {
        const QString text = CboGdn->currentText();
        if (text.isEmpty()) {
            setTagId(CboGdn, 0);
            return true;
        }
        const qint64 id = masters::godownIdByName(mst(), ctx().gNewId, text);
        setTagId(CboGdn, id);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("Godown Name not found in the master."), ui::vbInformation, kValidationCap);
            return false;
        }
        if (id == intGdnId || intGdnId <= 0 || FG->rows() < 3) {
            intGdnId = id;
            return true;
        }
        if (ui::MsgBox(QStringLiteral("Changing godown will remove all selected products.")
                           + QStringLiteral("Do You want to proceed?"),
                       ui::vbYesNo + ui::vbQuestion)
            != ui::vbYes)
            return false;
        intGdnId = id;
        FG->resetLines();
        CalBillTotals();
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::CboCost_Validate()
{
    try {
        const QString text = CboCost->currentText();
        if (text.isEmpty()) {
            setTagId(CboCost, 0);
            return true;
        }
        const qint64 id = masters::costIdByName(mst(), ctx().gNewId, text);
        setTagId(CboCost, id);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("Cost Name not found in the master."), ui::vbInformation, kValidationCap);
            return false;
        }
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::CboArea_Validate()
{
    try {
        const QString text = CboArea->currentText().trimmed();
        if (text.isEmpty()) {
            setTagId(CboArea, 0);
            return true;
        }
        const db::Recordset rs = mst().query(
            QStringLiteral("Select AreaId from AreaMst where NewId = ? and upper(trim(AreaName)) = upper(trim(?))"),
            {ctx().gNewId, text});
        const qint64 id = rs.empty() ? 0 : rs[0].toInt();
        setTagId(CboArea, id);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("Area Name not found in the master."), ui::vbInformation, QStringLiteral("Message"));
            return false;
        }
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::TxtSalCode_Validate()
{
    try {
        const QString code = TxtSalCode->text().trimmed();
        if (code.isEmpty())
            return true;
        const Account a = accountWhere(QStringLiteral("ActUsrCode1"), code, QStringLiteral(" and a.ActGrpId = 23"));
        setTagId(TxtSalCode, a.id);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("Sales Man Code not found in the master."), ui::vbInformation,
                       QStringLiteral("Message"));
            return false;
        }
        SetCboVal(CboSalName, 0, a.name);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::CboSalName_Validate()
{
    try {
        const QString name = CboSalName->currentText().trimmed();
        if (name.isEmpty()) {
            ui::setTag(TxtSalCode, QStringLiteral("0"));
            TxtSalCode->clear();
            return true;
        }
        const Account a = accountWhere(QStringLiteral("ActName"), name, QStringLiteral(" and a.ActGrpId = 23"));
        setTagId(TxtSalCode, a.id);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("Sales Man Name not found in the master."), ui::vbInformation,
                       QStringLiteral("Message"));
            return false;
        }
        TxtSalCode->setText(a.code);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmSalesPhrmI::DTPDate_Validate()
{
    const QDate d = DTPDate->value();
    if (d.isValid())
        DTPDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
    return true;
}

// ---------------------------------------------------------------- grid

SalesLine FrmSalesPhrmI::lineAt(int row) const
{
    SalesLine l;
    for (int c = 0; c < kSalesGridCols; ++c)
        l.cell[size_t(c)] = FG->textMatrix(row, c);
    return l;
}

void FrmSalesPhrmI::putLine(int row, const SalesLine& line)
{
    for (int c = 0; c < kSalesGridCols; ++c)
        if (FG->textMatrix(row, c) != line.cell[size_t(c)])
            FG->setTextMatrix(row, c, line.cell[size_t(c)]);
}

int FrmSalesPhrmI::footerTaxCode() const { return CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0; }

LineContext FrmSalesPhrmI::lineContext(const services::units::UnitConverter* units) const
{
    LineContext c{settings};
    c.footerTaxRate = footer->rate(1);
    c.footerTaxType = footerTaxCode();
    c.units = units;
    return c;
}

void FrmSalesPhrmI::setBatchKinds(bool batchControlled)
{
    FG->setColKind(colBatchNo, batchControlled ? ItemGrid::KindLocked : ItemGrid::KindText);
    FG->setColKind(colExpiry, batchControlled ? ItemGrid::KindLocked : ItemGrid::KindDate);
}

void FrmSalesPhrmI::nextLine(int row)
{
    if (row + 1 < FG->rows())
        FG->setCurrentCell(row + 1, colPrdName);
}

void FrmSalesPhrmI::wireGrid()
{
    FG->rowCheck = [this](int row) { return ChkLineQty(row); };
    FG->onEnter = [this](int row, int col) { gridEnter(row, col); };
    FG->keyGuard = [this](int row, int col, int& key) { return gridKeyGuard(row, col, key); };
    FG->openList = [this](int row, int col, int key) { gridOpenList(row, col, key); };
    FG->commitText = [this](int row, int col, const QString& text) { return gridCommitText(row, col, text); };
    connect(FG, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    connect(FG, &ui::FlexGrid::enterCell, this, [this] {
        CboUnit1->hide();
    });
    ui::onKeyPress(CboUnit1, [this](int& k) {
        if (k == '\'')
            k = 0;
        else if (k == ui::KeyAsciiEnter) {
            k = 0;
            unitEnter();
        }
    });
    ui::setDropDownOnFocus(CboUnit1);
    ui::onFocus(CboUnit1, {}, [this] {
        if (!FG->cellDone()) {
            CboUnit1->hide();
            if (FG->isEnabled())
                FG->setFocus();
        }
    });
    ui::onKeyPress(cboTaxType, [this](int& k) {
        if (k == '\'')
            k = 0;
        else if (k == ui::KeyAsciiEnter) {
            k = 0;
            taxTypeEnter();
        }
    });
    ui::setDropDownOnFocus(cboTaxType);
}

void FrmSalesPhrmI::gridEnter(int row, int col)
{
    if (retail() && col == colQty) {
        nextLine(row);
        return;
    }
    FG->moveRight();
    if (col == colPrdName && FG->num(row, colPrdId) <= 0 && FG->rows() >= 3) {
        ui::focusNextControl(FG);
        return;
    }
    if (FG->IsLastCol(col)) {
        FG->moveHome();
        FG->moveDown();
    }
}

bool FrmSalesPhrmI::gridKeyGuard(int row, int col, int& key)
{
    const SalesLine l = lineAt(row);
    if ((col == colBatchNo || col == colExpiry) && l.batchControlled())
        return false;
    if (FG->colKind(col) == ItemGrid::KindLocked)
        return false;
    const auto challanRefusal = [](const QString& no) {
        ui::MsgBox(QStringLiteral("Can't Edit or Delete product.") + QLatin1Char('\n')
                       + QStringLiteral("This product is imported from DC: '") + no + QLatin1Char('\''),
                   ui::vbInformation, QStringLiteral("Information Message"));
    };
    if (l.num(colDCId) > 0 && col >= 1 && col <= 7) {
        challanRefusal(l.cell[colDCNo]);
        FG->setFocus();
        return false;
    }
    if (tagId(TxtDcNo) > 0 && col >= 1 && col <= 7) {
        challanRefusal(TxtDcNo->text());
        FG->setFocus();
        return false;
    }
    if (tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown."), ui::vbOKOnly, QStringLiteral("Message"));
        if (CboGdn->isEnabled() && CboGdn->isVisible())
            CboGdn->setFocus();
        return false;
    }
    if (col >= 3 && l.cell[colPrdId].trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the product first."), ui::vbOKOnly, kValidation);
        FG->setFocus();
        return false;
    }
    if (col == colDisc2Rate || col == colDisc2Val) {
        ui::MsgBox(QStringLiteral("This is Tax reverse calculated discount. You can not change it."), ui::vbOKOnly,
                   QStringLiteral("Informative message..."));
        FG->setFocus();
        return false;
    }
    if (col > 12 && l.num(colAmount) > 0 && l.num(colAmount) - l.num(colDiscVal) <= 0) {
        ui::MsgBox(QStringLiteral("Discount can not be greater or same as Amount."), ui::vbExclamation, kValidationCap);
        FG->setFocus();
        return false;
    }
    if (col > 8 && l.num(colQty) == 0)
        return false;
    if (col == colAmount && settings.taxOnRate()
        && ((settings.taxInFooter() && footerTaxCode() == kTaxInclusive)
            || (!settings.taxInFooter() && int(l.num(colTaxTypeId)) == kTaxInclusive)))
        return false;
    if (key == '\'')
        key = 0;
    footer->intEditSrc = kEditSrcLines;
    return true;
}

void FrmSalesPhrmI::gridOpenList(int row, int col, int key)
{
    if (FG->colWidth(col) == 0 || (key == ui::KeyAsciiBack && FG->textMatrix(row, col).isEmpty()))
        return;
    if (col == colPrdName) {
        SelectPrdByName(key);
        if (retail() && FG->num(FG->row(), colPrdId) > 0)
            FG->setCol(colQty);
        return;
    }
    if (col == colUnit) {
        FillUnitCombo(long(FG->num(row, colPrdId)));
        FG->openListEditor(CboUnit1, key);
        return;
    }
    if (col == colTaxType) {
        FG->placeOver(cboTaxType, false);
    }
}

bool FrmSalesPhrmI::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode) {
            if (!SelectPrdByCode(text))
                return false;
            if (row < FG->rows() && FG->num(row, colPrdId) > 0)
                FG->setTextMatrix(row, colPrdCode, text);
            return true;
        }
        if (!text.isEmpty())
            footer->intEditSrc = kEditSrcLines;
        SalesLine l = lineAt(row);
        const long prd = long(l.num(colPrdId));
        const CellResult r = CommitGridCell(l, col, text, lineContext(prd > 0 ? &unitsFor(prd) : nullptr));
        if (!r.accepted) {
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, ui::vbInformation, r.title);
            return false;
        }
        putLine(row, l);
        CalBillTotals();
        if (!text.isEmpty() && ((retail() && col == colQty) || col == colRate)) {
            FG->txtGrid->hide();
            nextLine(row);
        }
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Key Press "));
        return true;
    }
}

void FrmSalesPhrmI::gridKeyDown(int key)
{
    if (key != Qt::Key_Delete || !FG->acceptsKeys())
        return;
    const int row = FG->row(), col = FG->col();
    if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
        return;
    if (FG->num(row, colDCId) > 0 || tagId(TxtDcNo) > 0) {
        const QString no = FG->num(row, colDCId) > 0 ? FG->textMatrix(row, colDCNo) : TxtDcNo->text();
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
    FG->RemoveGridRow(row, FG->rows() - 2, FG->cols() - 1);
    CalBillTotals();
}

bool FrmSalesPhrmI::ChkLineQty(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, colPrdId) <= 0)
        return true;
    if (FG->num(row, colQty) == 0 && FG->num(row, colFreeQty) == 0) {
        ui::MsgBox(QStringLiteral("Qty and Free Qty both can not zero."), ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    if (FG->num(row, colQty) > 0 && FG->num(row, colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbOKOnly, kValidation);
        return false;
    }
    return true;
}

void FrmSalesPhrmI::FillUnitCombo(long prdId)
{
    CboUnit1->clear();
    const db::Recordset rs = mst().query(
        QStringLiteral("Select PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst where PrdId = ?"), {qint64(prdId)});
    if (rs.empty())
        return;
    for (int i = 0; i < 3; ++i) {
        const int unit = rs[i].toInt();
        if (unit == 0)
            continue;
        const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {unit});
        CboUnit1->addItem(u.empty() ? QString() : u[0].toString(), unit);
    }
}

void FrmSalesPhrmI::unitEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    const QString typed = CboUnit1->currentText();
    auto close = [this] {
        CboUnit1->hide();
        FG->setFocus();
    };
    if (typed.isEmpty()) {
        FG->setTextMatrix(row, colUnitId, QString());
        FG->setTextMatrix(row, colUnit, QString());
        close();
        return;
    }
    int found = -1;
    for (int i = 0; i < CboUnit1->count(); ++i)
        if (CboUnit1->itemText(i).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    if (found < 0) {
        FG->setCellDone(false);
        ui::MsgBox(QStringLiteral("The following Unit not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbOKOnly, QStringLiteral("Informative message"));
        return;
    }
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
    const CellResult r =
        ChangeLineUnit(l, CboUnit1->itemData(found).toInt(), CboUnit1->itemText(found), lineContext(&units));
    if (!r.accepted) {
        FG->setCellDone(false);
        ui::MsgBox(r.message, ui::vbInformation, r.title);
        return;
    }
    putLine(row, l);
    CalBillTotals();
    FG->moveRight();
    close();
}

void FrmSalesPhrmI::taxTypeEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    auto close = [this] {
        cboTaxType->hide();
        FG->setFocus();
    };
    if (cboTaxType->currentText().isEmpty() && cboTaxType->currentIndex() < 0) {
        FG->setTextMatrix(row, colTaxTypeId, QString());
        FG->setTextMatrix(row, colTaxType, QString());
        close();
        return;
    }
    if (cboTaxType->currentIndex() < 0)
        return;
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
    ChangeLineTaxType(l, cboTaxType->currentData().toInt(), cboTaxType->currentText(), lineContext(&units));
    putLine(row, l);
    CalBillTotals();
    FG->moveRight();
    close();
}

bool FrmSalesPhrmI::SelectPrdByCode(const QString& text)
{
    const int row = FG->row();
    try {
        if (text.trimmed().isEmpty()) {
            FG->setTextMatrix(row, colPrdCode, QString());
            FG->setTextMatrix(row, colPrdName, QString());
            if (row < FG->rows() - 1)
                removeLine(row);
            return true;
        }
        const db::Recordset rs = mst().query(
            QStringLiteral("Select PrdId, PrdName, PrdUnit1Id, PrdNoCtrl, PrdCode from PrdMst where NewId = ? and "
                           "upper(trim(PrdCode)) = upper(trim(?)) order by PrdId"),
            {ctx().gNewId, text});
        if (rs.empty() || rs[0].toInt() < 1) {
            ui::MsgBox(QStringLiteral("There is no product with this code!"), ui::vbInformation, kValidation);
            return false;
        }
        PickedProduct p;
        p.prdId = long(rs[0].toInt());
        p.name = rs[1].toString();
        p.unitId = rs[2].toInt();
        p.batchCtrl = rs[3].toString().trimmed();
        p.code = rs[4].toString();
        const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {p.unitId});
        p.unitName = u.empty() ? QString() : u[0].toString();
        m_prdId = p.prdId;
        SalesLine l = lineAt(row);
        const services::units::UnitConverter& units = unitsFor(p.prdId);
        WindowSources src(DTPDate->value(), tagId(TxtParty), tagId(CboGdn));
        FillProductLine(l, PickedBy::Code, p, src, lineContext(&units));
        putLine(row, l);
        afterProductPlaced(PickedBy::Code, row);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("(Product code) "));
        return true;
    }
}

void FrmSalesPhrmI::SelectPrdByName(int keyAscii)
{
    try {
        int row = FG->row();
        if (row != FG->rows() - 1) {
            if (ui::MsgBox(QStringLiteral("If you want to change the existing selected product then ")
                               + QLatin1Char('\r')
                               + QStringLiteral(" You will have to reselect all products, do you want to continue?"),
                           ui::vbYesNo + ui::vbQuestion)
                != ui::vbYes)
                return;
            FG->resetLines();
            CalBillTotals();
            row = 1;
            FG->setCurrentCell(1, colPrdName);
        }
        auto* p = masters::products::FrmPrdSelect::shared();
        p->txtPrd->setText(masters::products::FrmPrdSelect::seedText(keyAscii, FG->textMatrix(row, colPrdName)));
        p->frmMe = this;
        p->fgMe = FG;
        p->showModal();
        m_backFromModal = true;
        if (p->txtPrd->text().isEmpty()) {
            FG->setTextMatrix(row, colPrdId, QString());
            FG->setTextMatrix(row, colPrdName, QString());
            if (row < FG->rows() - 1)
                removeLine(row);
            return;
        }
        const long id = p->txtPrdId->text().toLong();
        if (id == 0)
            return;
        PickedProduct pick;
        pick.prdId = id;
        pick.name = p->txtPrd->text();
        pick.code = p->TxtPrdCode->text();
        pick.unitId = p->TxtUnit1->text().toInt();
        pick.batchCtrl = p->TxtNoCtl->text().trimmed();
        pick.rowNumber = row;
        const db::Recordset u =
            mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {pick.unitId});
        pick.unitName = u.empty() ? QString() : u[0].toString();
        m_prdId = id;
        SalesLine l = lineAt(row);
        const services::units::UnitConverter& units = unitsFor(id);
        WindowSources src(DTPDate->value(), tagId(TxtParty), tagId(CboGdn));
        FillProductLine(l, PickedBy::Name, pick, src, lineContext(&units));
        putLine(row, l);
        if (l.num(colTaxTypeId) > 0)
            cboTaxType->setCurrentIndex(cboTaxType->findData(int(l.num(colTaxTypeId))));
        afterProductPlaced(PickedBy::Name, row);
        picMsg->setText(ShowLstSal(id, long(tagId(TxtParty)), ctx().gCnYear.get(), DTPDate->value()));
    } catch (...) {
        showTrapped(QStringLiteral("Show Product "));
    }
}

// After a product is placed on a row: the totals, the entry row, and the
// batch picker for a batch-controlled product (given up when none is
// registered or nothing is chosen).
void FrmSalesPhrmI::afterProductPlaced(PickedBy by, int row)
{
    m_pickBy = by;
    CalBillTotals();
    FG->ensureEntryRow(colPrdId);
    const bool batched = FG->textMatrix(row, colBatchCtrl).trimmed() == QLatin1String("1");
    setBatchKinds(batched);
    if (!batched)
        return;
    Context& c = ctx();
    BatchPicker* picker = batchPicker(intLocalDocId);
    bool picked = false;
    if (picker) {
        const int formerDocId = c.gDocId;
        c.gDocId = intLocalDocId;
        BatchPickRequest req;
        req.prdId = long(FG->num(row, colPrdId));
        req.yearEnd = c.gFinYrTo;
        req.docDate = DTPDate->value();
        req.spId = lngTrnId;
        req.companyId = c.gNewId;
        req.yearId = c.gYearId;
        req.gdnId = tagId(CboGdn);
        req.locId = c.gLocId;
        req.unitId = 0;
        req.partyId = tagId(TxtParty);
        req.docId = intLocalDocId;
        ItemGrid* grid = FG;
        picked = picker->pick(this, *FG, row, [grid](const QString& name) { return grid->colOf(name); }, req);
        m_backFromModal = true;
        c.gDocId = formerDocId;
    }
    if (!picked || FG->num(row, colBatchBal) <= 0) {
        removeLine(row);
        return;
    }
    SalesLine l = lineAt(row);
    const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
    WindowSources src(DTPDate->value(), tagId(TxtParty), tagId(CboGdn));
    RecalcBatchLine(l, by, src, lineContext(&units));
    putLine(row, l);
    CalBillTotals();
}

void FrmSalesPhrmI::CalBillTotals()
{
    try {
        std::vector<SalesLine> rows;
        rows.reserve(size_t(FG->rows()));
        for (int r = 1; r < FG->rows(); ++r)
            rows.push_back(lineAt(r));
        SalesFooter f;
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
        footer->setFigure(QStringLiteral("LblGross"), totals.gross);
        footer->setFigure(QStringLiteral("LblTotFG"), totals.totFG);
        footer->setFigure(QStringLiteral("LblTotMRP"), totals.totMRP);
        footer->setFigure(QStringLiteral("LblNetPrft"), totals.netPrft);
        footer->setFigure(QStringLiteral("LblNet"), totals.net);
        footer->setFigure(QStringLiteral("LblRndNet"), totals.rndNet);
        footer->setFigure(QStringLiteral("LblRound"), totals.round);
        if (!totals.roundingMessage.isEmpty())
            ui::MsgBox(totals.roundingMessage);
    } catch (...) {
        showTrapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- checks and save

bool FrmSalesPhrmI::ValidateSalBill()
{
    Context& c = ctx();
    auto onLine = [this](int row) {
        FG->setFocus();
        FG->setCurrentCell(row, colPrdName);
    };
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    if (tagId(TxtParty) == 0) {
        ui::MsgBox(QStringLiteral("Please select the party."), ui::vbOKOnly, kValidation);
        TxtParty->setFocus();
        return false;
    }
    if (TxtDocNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the document number."), ui::vbOKOnly, kValidation);
        if (TxtDocNo->isEnabled() && TxtDocNo->isVisible())
            TxtDocNo->setFocus();
        return false;
    }
    if (tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown."), ui::vbOKOnly, QStringLiteral("Message"));
        if (CboGdn->isEnabled() && CboGdn->isVisible())
            CboGdn->setFocus();
        return false;
    }
    if (FG->rows() <= 2) {
        ui::MsgBox(QStringLiteral("Please select at least one product."), ui::vbOKOnly, kValidation);
        FG->setFocus();
        return false;
    }
    beginStockChecks();
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const double qty = FG->num(r, colQty), free = FG->num(r, colFreeQty);
        if (qty == 0 && free == 0) {
            ui::MsgBox(QStringLiteral("Qty and Free Qty can not be zero."), ui::vbOKOnly, kValidationCap);
            onLine(r);
            return false;
        }
        if (qty > 0 && FG->num(r, colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbOKOnly, kValidationCap);
            onLine(r);
            return false;
        }
        if (!CheckLineStock(r))
            return false;
    }
    if (footer->figure(QStringLiteral("LblNet")) <= 0) {
        ui::MsgBox(QStringLiteral("The net value is zero."), ui::vbOKOnly, kValidation);
        FG->setFocus();
        return false;
    }
    if (DTPDate->isVisible() && DTPDueDate->isVisible() && DTPDueDate->value() < DTPDate->value()) {
        ui::MsgBox(QStringLiteral("The due date should be greather than or equal to document date"), ui::vbOKOnly,
                   kValidation);
        if (DTPDueDate->isEnabled() && DTPDueDate->isVisible())
            DTPDueDate->setFocus();
        return false;
    }
    return true;
}

itemdocs::ItemDoc FrmSalesPhrmI::gather() const
{
    const Context& c = ctx();
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    if (!blnNewBill && m_shown) {
        d.SPId = m_shown->SPId;
        d.heldSF1Id = m_shown->heldSF1Id;
        d.heldFile1Id = m_shown->heldFile1Id;
        d.heldLink1Id = m_shown->heldLink1Id;
        d.heldLink2Id = m_shown->heldLink2Id;
        d.formerAct1Id = m_shown->formerAct1Id;
    }
    d.DocPref = TxtDocPrefix->text();
    d.DocNo = TxtDocNo->text().trimmed().toLongLong();
    d.NewId = c.gNewId;
    d.OldId = c.gYearId;
    d.SttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    d.LocId = c.gLocId;
    d.GdnId = tagId(CboGdn);
    d.SManId = tagId(TxtSalCode);
    d.DocId = intLocalDocId;
    d.DocDate = DTPDate->value();
    const qint64 party = tagId(TxtParty);
    d.Act1Id = optCash->isChecked() ? 1 : party;
    d.CNTId = party;
    d.DueDays = TxtDueDays->text();
    d.DcNo = TxtDcNo->text();
    d.DcDate = DTPDCDate->value();
    d.PONo = TxtOrderNo->text();
    d.PODate = DTPOrderDate->value();
    d.DispThrough = TxtDispTrue->text();
    d.DispDocNo = TxtDispDocNo->text();
    d.DispDocDate = DTPDispDocDate->value();
    d.Destination = TxtDestination->text();
    d.TermsDelevary = TxtTermDelevary->text();
    d.BillDate = today;
    d.DiscRate = footer->rate(0);
    d.DiscVal = footer->value(0);
    if (settings.intTaxPos != 2) {
        d.STaxRate = footer->rate(1);
        d.STaxVal = footer->value(1);
    }
    d.STaxType = CboTax->currentIndex() >= 0 ? QString::number(CboTax->currentData().toInt()) : QString();
    d.TOTRate = footer->rate(4);
    d.TOTVal = footer->value(4);
    d.AddOthRate = footer->rate(2);
    d.AddOthVal = footer->value(2);
    d.LessOthRate = footer->rate(3);
    d.LessOthVal = footer->value(3);
    d.RoundUp = footer->figure(QStringLiteral("LblRound"));
    d.IssDate = today;
    d.IssTime = QString::number(tagId(LblDrName));
    d.RemvDate = today;
    d.RemvTime = QString::number(tagId(CboArea));
    d.DocRmk = txtRmk->text();
    d.VehNo = lblDoctor->text();
    d.LRDate = today;
    // Neither entry shown: no freight type.
    const QString freight = CmbFrieghtType->currentText();
    d.FreightType = freight == QLatin1String("To Pay") ? QStringLiteral("1")
                    : freight == QLatin1String("Paid") ? QStringLiteral("2")
                                                       : QString();
    d.FreightVal = db::leadingNumber(TxtFrieghtValue->text());
    d.TPTName = lblPatient->text();
    d.UpStk = ChkUpStk->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.DCGRN = tagId(TxtDcNo);
    d.UserId = c.gUserId;
    d.CostId = tagId(CboCost);
    d.netAmount = footer->figure(QStringLiteral("LblRndNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const SalesLine l = lineAt(r);
        itemdocs::ItemLine x;
        x.SrNo = int(l.num(colSrNo));
        x.PrdId = qint64(l.num(colPrdId));
        x.Qty = l.num(colQty);
        x.UnitId = int(l.num(colUnitId));
        x.Rate = l.num(colActRate);
        x.MRPRate = l.num(colMRP);
        x.Disc1Rate = l.num(colDiscRate);
        x.Disc1Val = l.num(colDiscVal);
        x.Disc2Rate = l.num(colPurRate);
        x.Disc2Val = l.num(colSavedDisc2Val);
        if (settings.intTaxPos == 2) {
            x.ExRate = l.num(colTaxRate);
            x.ExPUnit = l.num(colTaxVal);
        }
        x.RgEntNo = l.cell[colBatchNo];
        const QDate exp = cellDate(l.cell[colExpiry]);
        x.RgPgNo = exp.isValid() ? dateText(exp) : QString();
        x.PrdExt5 = settings.intTaxPos == 1 ? QStringLiteral("0") : l.cell[colTaxTypeId].trimmed().left(1);
        x.Qty1 = l.num(colFreeQty);
        x.Qty4 = l.num(colRate);
        x.PGdnId = d.GdnId;
        x.LnkDocNo = l.cell[colDCNo] + QLatin1Char(' ');
        x.LnkTrnId = qint64(l.num(colDCId));
        x.AddOnFG = l.num(colAddOnFG);
        if (intLocalDocId == kRetailDocId) {
            x.Disc3Rate = l.num(colDisc2Rate);
            x.Disc3Val = l.num(colDisc2Val);
        }
        x.batchCtrl = l.batchControlled();
        x.PrdEntId = qint64(l.num(colPrdEntId));
        d.lines.push_back(x);
    }
    return d;
}

void FrmSalesPhrmI::showFailure(const itemdocs::SaveResult& r)
{
    const int icon = r.icon == itemdocs::SaveResult::Icon::Information ? ui::vbInformation : ui::vbExclamation;
    ui::MsgBox(r.message, icon, r.title);
}

void FrmSalesPhrmI::SaveSalBill()
{
    Context& c = ctx();
    blnSaved = false;
    FG->hideEditors();
    if (!ValidateSalBill())
        return;
    for (int r = 1; r < FG->rows(); ++r)
        ClrRetailFlds(r);
    const itemdocs::ItemDoc doc = gather();
    itemdocs::SaveResult r;
    try {
        itemdocs::ItemDocWriter writer(year(), mst());
        writer.onKeyClash = [] { ui::MsgBox(itemdocs::kKeyClashText); };
        r = writer.save(doc, itemdocs::salesProfile(intLocalDocId));
    } catch (...) {
        showTrapped(QStringLiteral("(Saving): "));
        return;
    }
    if (!r.ok()) {
        if (r.status == itemdocs::SaveResult::Status::Deleted)
            c.gLastDocDate = doc.DocDate;
        showFailure(r);
        return;
    }
    TxtDocNo->setText(QString::number(r.DocNo));
    lngTrnId = r.SPId;
    lngActId = doc.Act1Id;
    runBillwise(doc, r);
    patient->save(r.SPId, doc.DocDate);
    rememberRates(doc, r);
    blnSaved = true;
    c.gSpId = long(r.SPId);
    c.gAmtInWords = VxToWords(doc.netAmount, 0);
    c.gLastDocDate = doc.DocDate;
    clearInputs();
    ClearSalBill();
    if (TxtDocPrefix->isEnabled() && TxtDocPrefix->isVisible())
        TxtDocPrefix->setFocus();
}

// The party's bill-wise adjustment, after the commit (the removal of a former
// party's item and the shrink ran inside the save).
void FrmSalesPhrmI::runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r)
{
    if (r.billwiseActId <= 0 || r.billwiseShrunk)
        return;
    Context& c = ctx();
    try {
        FrmBilAdjDoc* dlg = FrmBilAdjDoc::instance();
        dlg->PopGrid(c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, r.billwiseActId, QStringLiteral("1"),
                     c.gLocId, intLocalDocId, r.DocPref, r.DocNo, doc.DocDate, doc.dueDate(), QStringLiteral("2"),
                     r.File1Id, doc.netAmount, r.billwiseEdited ? QStringLiteral("2") : QStringLiteral("1"));
        dlg->exec();
        m_backFromModal = true;
    } catch (...) {
        FrmBilAdjDoc::Unload();
        showTrapped(QStringLiteral("Bill Adjustment "));
    }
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
    if (doc.SManId > 0)
        m.accounts.push_back(long(doc.SManId));
    m.accounts.push_back(doc.CNTId == 1 ? 0 : long(doc.CNTId));
    m.generalFlag = intGenRateMem;
    m.partyFlag = intPrtyRateMem;
    UpRatePrd(ctx().gCnYear.get(), ctx().gCnMst.get(), long(r.SPId), m);
}

// ---------------------------------------------------------------- showing a stored bill

void FrmSalesPhrmI::ShowSalBill(const itemdocs::ItemDoc& d)
{
    try {
        footer->clearAll();
        blnOtherSettings = false;
        m_shown = d;
        lngTrnId = d.SPId;
        TxtDocPrefix->setText(d.DocPref);
        TxtDocNo->setText(QString::number(d.DocNo));
        DTPDate->setValue(d.DocDate);
        dtBillDate = d.DocDate;
        TxtDueDays->setText(d.DueDays);
        DTPDueDate->setValue(d.DocDate.addDays(qint64(db::leadingNumber(d.DueDays))));
        if (d.Grp1Id == 2) {
            optCash->setChecked(true);
            optCash_Click();
        } else {
            optCredit->setChecked(true);
            optCredit_Click();
        }
        const Account party = accountById(d.CNTId);
        const int pi = CmbParty->findData(int(d.CNTId));
        if (pi >= 0)
            CmbParty->setCurrentIndex(pi);
        else
            CmbParty->setEditText(party.name);
        TxtParty->setText(party.code);
        setTagId(TxtParty, d.CNTId);
        lngAct1Id = d.Act1Id;
        setTagId(TxtSalCode, d.SManId);
        if (d.SManId > 0) {
            const Account s = accountById(d.SManId);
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
        TxtDestination->setText(d.Destination);
        DTPDCDate->setValue(d.DcDate);
        TxtDispDocNo->setText(d.DispDocNo);
        TxtDispTrue->setText(d.DispThrough);
        DTPDispDocDate->setValue(d.DispDocDate);
        TxtFrieghtValue->setText(FmtNum(d.FreightVal, 2));
        TxtOrderNo->setText(d.PONo);
        DTPOrderDate->setValue(d.PODate);
        TxtTermDelevary->setText(d.TermsDelevary);
        CmbFrieghtType->setCurrentIndex(d.FreightType == QLatin1String("1")   ? 0
                                        : d.FreightType == QLatin1String("2") ? 1
                                                                              : -1);
        const int ti = CboTax->findData(int(db::leadingNumber(d.STaxType)));
        CboTax->setCurrentIndex(ti >= 0 ? ti : 0);
        footer->setPair(0, d.DiscRate, d.DiscVal);
        footer->setPair(1, d.STaxRate, d.STaxVal);
        footer->setPair(2, d.AddOthRate, d.AddOthVal);
        footer->setPair(3, d.LessOthRate, d.LessOthVal);
        footer->setPair(4, d.TOTRate, d.TOTVal);
        footer->setFigure(QStringLiteral("LblRound"), d.RoundUp);
        setTagId(CboCost, d.CostId);
        selectById(CboCost, d.CostId);
        intGdnId = d.GdnId;
        setTagId(CboGdn, d.GdnId);
        selectById(CboGdn, d.GdnId);
        txtRmk->setText(d.DocRmk);
        ChkUpStk->setChecked(d.UpStk == QLatin1String("2"));
        SetRetailLayout();
        patient->showFor(d.SPId);
        ShowSalBillLines(d);
        // The footer discount keeps the amount stored with the bill (its rate is
        // kept with two decimals only, and the amount worked out from it again
        // could be a paisa off what was saved).
        footer->intEditSrc = 1;
        CalBillTotals();
        footer->intEditSrc = kEditSrcLines;
        if (blnOtherSettings)
            ui::MsgBox(QStringLiteral("This bill was saved in different settings. To keep this setting you must edit "
                                      "and save this document, other wise the the data will be saved as per earlier "
                                      "setting olny."),
                       ui::vbInformation, QStringLiteral("Informative message"));
        blnOtherSettings = false;
        lngTemp = lngTrnId;
    } catch (...) {
        showTrapped(QStringLiteral("Displaying "));
    }
}

void FrmSalesPhrmI::ShowSalBillLines(const itemdocs::ItemDoc& d)
{
    Context& c = ctx();
    blnFromDC = false;
    FG->setRows(1);
    double gross = 0, totFG = 0, totMRP = 0, prft = 0;
    const bool taxInProducts = settings.intTaxPos == 2;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        SalesLine l;
        try {
            const db::Recordset p = mst().query(
                QStringLiteral("Select PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId = ?"), {x.PrdId});
            const db::Recordset u =
                mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {x.UnitId});
            l.putPlain(colSrNo, x.SrNo);
            l.set(colPrdCode, p.empty() ? QString() : p[0].toString());
            l.set(colPrdName, p.empty() ? QString() : p[1].toString());
            l.putPlain(colUnitId, x.UnitId);
            l.set(colUnit, u.empty() ? QString() : u[0].toString());
            l.putPlain(colQty, x.Qty);
            l.putPlain(colOldQty, x.Qty);
            l.putPlain(colFreeQty, x.Qty1);
            l.put2(colActRate, x.Rate);
            l.put2(colRate, x.Qty4 != 0 ? x.Qty4 : x.Rate);
            l.put2(colAmount, x.Qty * x.Rate);
            l.put2(colDiscRate, x.Disc1Rate);
            l.put2(colDiscVal, x.Disc1Val);
            if (intLocalDocId == kRetailDocId) {
                l.put3(colDisc2Rate, x.Disc3Rate);
                l.put2(colDisc2Val, x.Disc3Val);
            }
            if (taxInProducts) {
                const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
                l.putPlain(colTaxTypeId, code);
                l.set(colTaxType, invoiceTaxName(code));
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
                const double q = l.num(colQty), rt = l.num(colRate), dv = l.num(colDiscVal), t = l.num(colTaxRate);
                const double per = rt - dv / q;
                if (per != 0) {
                    const double net = per / (1 + t / 100);
                    l.put3(colDisc2Rate, 100 - net * 100 / per);
                    l.put2(colDisc2Val, l.num(colDisc2Rate) * (rt * q - dv) / 100);
                }
            }
            l.putPlain(colPrdId, x.PrdId);
            l.set(colBatchNo, x.RgEntNo);
            const QDate exp = cellDate(x.RgPgNo);
            l.set(colExpiry, exp.isValid() ? dateText(exp) : QString());
            l.set(colBatchCtrl, p.empty() ? QString() : p[2].toString().trimmed());
            qint64 batch = 0;
            if (l.batchControlled()) {
                batch = services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo, exp);
                services::batches::BatchScope scope{c.gNewId, c.gYearId, int(d.GdnId), c.gLocId, 0};
                double bal = batch > 0 ? services::batches::batchBalance(year(), mst(), scope, long(batch),
                                                                         services::PosKind::Closing, c.gFinYrTo)
                                             .balance()
                                       : 0;
                if (batch > 0 && d.updatesStock()) {
                    const db::Recordset own = year().query(
                        QStringLiteral("Select Sum(BasQty) from PrdEntDet where SpId = ? and PrdEntId = ? and +DocId = ?"),
                        {d.SPId, batch, intLocalDocId});
                    if (!own.empty())
                        bal += own[0].toDouble();
                }
                l.putPlain(colBatchBal, bal);
                services::rates::BatchRateScope rs{c.gNewId, c.gYearId, int(d.GdnId), c.gLocId};
                l.put2(colPurRate, services::rates::batchPurchaseRate(year(), rs, long(x.PrdId), long(batch), d.DocDate));
            } else {
                l.set(colBatchBal, QStringLiteral("0"));
                l.put2(colPurRate, PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, d.DocDate, long(x.PrdId),
                                                kPurchaseKinds, QStringLiteral("Tns"), QStringLiteral("Pur"),
                                                int(d.GdnId), c.gLocId, x.UnitId));
            }
            l.putPlain(colBasRate, x.BasRate);
            l.putPlain(colPrdEntId, batch);
            l.put2(colMRP, x.MRPRate);
            const services::units::UnitConverter& units = unitsFor(long(x.PrdId));
            try {
                const double perBase = units.qty(long(x.PrdId), x.UnitId, 0, 1);
                l.put2(colBasMRP, perBase != 0 ? x.MRPRate / perBase : x.MRPRate);
            } catch (...) {
                l.put2(colBasMRP, x.MRPRate);
            }
            try {
                l.put2(colProfit, CalPrft(long(x.PrdId), l.num(colPurRate), l.num(colRate), l.num(colQty),
                                          x.UnitId, &units));
            } catch (...) {
            }
            l.set(colDCNo, x.LnkDocNo.trimmed());
            l.putPlain(colDCId, x.LnkTrnId);
            l.putPlain(colSavedDisc2Val, x.Disc2Val);
            if (retail())
                sales::ClrRetailFlds(l);
            if (x.LnkTrnId > 0)
                blnFromDC = true;
            // The line total by its own cells (a tax-inclusive line counts its tax once).
            l.put2(colTotAmt, LineTotal(l, settings));
        } catch (...) {
            showTrapped(QStringLiteral("Displaying "));
        }
        putLine(row, l);
        gross += l.num(colTotAmt);
        totFG += l.num(colFreeQty) * (settings.taxOnRate() ? l.num(colActRate) : l.num(colMRP));
        totMRP += l.num(colQty) * l.num(colMRP);
        prft += l.num(colProfit);
        footer->setFigure(QStringLiteral("LblGross"), gross);
        footer->setFigure(QStringLiteral("LblTotFG"), totFG);
        footer->setFigure(QStringLiteral("LblTotMRP"), totMRP);
        footer->setFigure(QStringLiteral("LblNetPrft"), prft);
    }
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, 0, QString::number(last));
    const double net = gross - footer->value(0) + footer->value(1) + footer->value(2) - footer->value(3)
                       + footer->value(4);
    footer->setFigure(QStringLiteral("LblNet"), net);
    footer->setFigure(QStringLiteral("LblRndNet"), net + footer->figure(QStringLiteral("LblRound")));
}

namespace {
const app::RegisterWindow regSales(QStringLiteral("FrmSalesPhrmI"), [](QWidget* p) { return new FrmSalesPhrmI(p); });
} // namespace

} // namespace vv::entries::sales
