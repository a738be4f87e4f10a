#include "entries/purchase/FrmPurPhrmI.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/formdef.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmSrchPhrmDoc.h"
#include "entries/common/itemgrid.h"
#include "entries/purchase/purchasefill.h"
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
#include "services/itemdocs/lastpurchase.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/retailcode.h"
#include "services/itemdocs/writer.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"
#include "services/units/units.h"
#include "settings/companyoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QVBoxLayout>

namespace vv::entries::purchase {

namespace {

const QString kInfoMsg = QStringLiteral("Information Message");
const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCap = QStringLiteral("Validation Message");
const QString kPrintDialog = QStringLiteral("RptPhrmBill");
const QString kGridUsed = QStringLiteral("Can't Delete/Change. Some Transactions are using this entry.");
const QString kDeleteUsed = QStringLiteral("Can't Delete. Some Transactions are using this entry.");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

std::vector<QString> columnNames()
{
    return {"colSrNo",     "colPrdCode",  "colPrdName",   "colBatchNo",  "colExpiry",   "colBalStk",  "colQty",
            "colFreeQty",  "colUnit",     "colRate",      "colActRate",  "colMRP",      "colAmount",  "colDiscRate",
            "colDiscVal",  "colDiscRate2", "colDiscVal2", "colAdd",      "colTaxType",  "colTaxRate", "colTaxVal",
            "colTotAmt",   "colStkRate",  "colRetRate",   "colPrdId",    "colUnitId",   "colPrdEntId", "colTaxTypeId",
            "colSpDetId",  "colBatchCtrl", "colGRNNo",    "colGRNId"};
}

int optionDigit(const QString& text, int position)
{
    const QString c = text.mid(position - 1, 1);
    return c.isEmpty() ? 0 : int(db::leadingNumber(c));
}

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

struct Account {
    qint64 id = 0;
    QString name, code, grpType;
};

Account accountWhere(const QString& column, const QString& text)
{
    Account a;
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActId, a.ActName, a.ActUsrCode1, g.ActGrpType from ActMst a left join ActGrpMst g "
                       "on a.ActGrpId = g.ActGrpId where a.NewId = ? and upper(trim(a.")
            + column + QStringLiteral(")) = upper(trim(?)) order by a.ActId"),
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

// The account group types a supplier may have.
const QStringList& partyTypes()
{
    static const QStringList t{"ASST", "LIAB", "EMPY", "PRTY", "CASH"};
    return t;
}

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

void showLineMessages(const std::vector<LineMessage>& messages)
{
    for (const LineMessage& m : messages)
        ui::MsgBox(m.text, m.buttons, m.title);
}

} // namespace

FrmPurPhrmI::FrmPurPhrmI(QWidget* parent) : ItemDocWindow(parent)
{
    setObjectName(QStringLiteral("FrmPurPhrmI"));
    setWindowTitle(QStringLiteral("Purchase"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(7270));
    move(ui::twipsToPixels(20), 0);
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    build();
}

FrmPurPhrmI::~FrmPurPhrmI() = default;

QLabel* FrmPurPhrmI::labelled(QWidget* control, const QString& caption)
{
    auto* l = new QLabel(caption, this);
    m_labels[control] = l;
    return l;
}

void FrmPurPhrmI::hideWith(QWidget* control, bool hidden)
{
    control->setVisible(!hidden);
    if (const auto it = m_labels.find(control); it != m_labels.end())
        it->second->setVisible(!hidden);
}

void FrmPurPhrmI::selectById(QComboBox* combo, qint64 id)
{
    const int i = combo->findData(int(id));
    combo->setCurrentIndex(i);
    if (i < 0 && combo->isEditable())
        combo->setEditText(QString());
}

void FrmPurPhrmI::build()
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
    numberRow()->addStretch();
    CmdPrintLbl = new QPushButton(QStringLiteral("Print La&bels"), this);
    CmdPrintLbl->setObjectName(QStringLiteral("CmdPrintLbl"));
    numberRow()->addWidget(CmdPrintLbl);

    auto* head = new QGridLayout;
    body()->addLayout(head);
    TxtParty = line("TxtParty");
    TxtParty->setMaximumWidth(90);
    CmbParty = combo("CmbParty");
    TxtDueDays = line("TxtDueDays");
    TxtDueDays->setMaximumWidth(50);
    DTPDueDate = date("DTPDueDate");
    TxtBillNo = line("TxtBillNo", 20);
    DTPBillDate = date("DTPBillDate");
    TxtOrderNo = line("TxtOrderNo", 20);
    DTPOrderDate = date("DTPOrderDate");
    txtGRNNo = line("txtGRNNo", 20);
    CmdGRN = new QPushButton(QStringLiteral("..."), this);
    CmdGRN->setObjectName(QStringLiteral("CmdGRN"));
    CmdGRN->setMaximumWidth(28);
    DTPGRNDate = date("DTPGRNDate");
    CboGdn = combo("CboGdn");
    CboCost = combo("CboCost");
    ChkUpStk = new QCheckBox(QStringLiteral("Don't Update Stock"), this);
    ChkUpStk->setObjectName(QStringLiteral("ChkUpStk"));

    auto* party = new QHBoxLayout;
    party->addWidget(TxtParty);
    party->addWidget(CmbParty, 1);
    head->addWidget(labelled(CmbParty, QStringLiteral("Party")), 0, 0);
    head->addLayout(party, 0, 1, 1, 3);
    head->addWidget(labelled(TxtDueDays, QStringLiteral("Due Days")), 0, 4);
    head->addWidget(TxtDueDays, 0, 5);
    head->addWidget(labelled(DTPDueDate, QStringLiteral("Due Date")), 0, 6);
    head->addWidget(DTPDueDate, 0, 7);
    head->addWidget(labelled(TxtBillNo, QStringLiteral("Party Bill No")), 1, 0);
    head->addWidget(TxtBillNo, 1, 1);
    head->addWidget(labelled(DTPBillDate, QStringLiteral("Bill Date")), 1, 2);
    head->addWidget(DTPBillDate, 1, 3);
    head->addWidget(labelled(TxtOrderNo, QStringLiteral("Order No")), 1, 4);
    head->addWidget(TxtOrderNo, 1, 5);
    head->addWidget(labelled(DTPOrderDate, QStringLiteral("Order Date")), 1, 6);
    head->addWidget(DTPOrderDate, 1, 7);
    auto* grn = new QHBoxLayout;
    grn->addWidget(txtGRNNo);
    grn->addWidget(CmdGRN);
    head->addWidget(labelled(txtGRNNo, QStringLiteral("GRN No")), 2, 0);
    head->addLayout(grn, 2, 1);
    head->addWidget(labelled(DTPGRNDate, QStringLiteral("GRN Date")), 2, 2);
    head->addWidget(DTPGRNDate, 2, 3);
    head->addWidget(labelled(CboGdn, QStringLiteral("Godown")), 2, 4);
    head->addWidget(CboGdn, 2, 5);
    head->addWidget(labelled(CboCost, QStringLiteral("Cost")), 2, 6);
    head->addWidget(CboCost, 2, 7);
    head->addWidget(ChkUpStk, 3, 0, 1, 3);

    buildGrid();

    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    auto* left = new QGridLayout;
    foot->addLayout(left);
    txtRmk = line("txtRmk");
    CboTax = combo("CboTax", false);
    left->addWidget(labelled(txtRmk, QStringLiteral("Narration")), 0, 0);
    left->addWidget(txtRmk, 0, 1);
    footer = new ChargeFooter(
        {{{"TxtDiscRate", "TxtDiscVal", " Discount ", "LblGross"},
          {"TxtSTaxRate", "TxtSTaxVal", "Tax", "LblTotMRP"},
          {"TxtAORate", "TxtAOVal", "Add Other", "LblGross"},
          {"TxtLORate", "TxtLOVal", "Less Other", "LblGross"},
          {"TxtFGRate", "TxtFGVal", "Add on Free Goods", "LblTotFG"}}},
        {{"LblGross", "Gross"}, {"LblNet", "Net"}, {"LblRound", "Round Amount"}, {"LblRndNet", "Rounded Net"},
         {"LblTotMRP", "MRP Total"}, {"LblTotFG", "Free Goods Total"}},
        this);
    foot->addWidget(footer, 1);
    footer->grid()->addWidget(CboTax, 1, 0);
    footer->captionLabel(1)->hide();
    footer->recalc = [this] { CalPurTotals(); };
    // With the footer tax included in the rate the discount boxes take no keys.
    footer->dropKey = [this](int code, int) {
        return (code == boxDiscRate || code == boxDiscVal) && settings.intTaxPos == 1
               && footerTaxCode() == kTaxInclusive;
    };

    dropQuotesIn({TxtParty, CmbParty, CboGdn, CboCost, TxtOrderNo, TxtBillNo, txtRmk});
    ui::onKeyPress(TxtDueDays, [](int& k) {
        if (!(k >= '0' && k <= '9') && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter)
            k = 0;
    });
    for (QComboBox* c : {CmbParty, CboGdn, CboCost, CboTax})
        ui::setDropDownOnFocus(c);
    for (QLineEdit* e : {TxtDueDays, TxtBillNo, TxtOrderNo, TxtParty})
        ui::onFocus(e, [e] { e->selectAll(); });
    ui::onValidate(TxtParty, [this] { return TxtParty_Validate(); });
    ui::onValidate(CmbParty, [this] { return CmbParty_Validate(); });
    ui::onValidate(CboGdn, [this] { return CboGdn_Validate(); });
    ui::onValidate(CboCost, [this] { return CboCost_Validate(); });
    ui::onValidate(DTPDate, [this] { return DTPDate_Validate(); });
    ui::onValidate(CboTax, [this] {
        footer->intEditSrc = kMarkerGrid;
        CalPurTotals();
        return true;
    });
    connect(TxtDueDays, &QLineEdit::textEdited, this, [this] {
        DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
    });
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this] {
        if (DTPDueDate->hasFocus() && DTPDate->value().isValid() && DTPDueDate->value().isValid())
            TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    });
    connect(CmdGRN, &QPushButton::clicked, this, [] {});
    connect(CmdPrintLbl, &QPushButton::clicked, this, [] {});
    wireGrnImport();

    registerInputs({FG});
}

void FrmPurPhrmI::buildGrid()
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

void FrmPurPhrmI::showEvent(QShowEvent* event)
{
    ItemDocWindow::showEvent(event);
    Load();
}

void FrmPurPhrmI::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (isGrn() && windowTitle() == QLatin1String("Purchase"))
        setWindowTitle(QStringLiteral("GRN"));
    FG->clear();
    FG->setRows(2);
    FG->setCols(kPurchaseGridCols);
    GetSetting();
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
    SetFormDefault();
    applyCustomisation();
    Context& c = ctx();
    if (c.gMdlTrnId > 0) {
        const qint64 id = c.gMdlTrnId;
        c.gMdlTrnId = 0;
        try {
            if (showStored(id))
                closeSeries();
        } catch (...) {
            showTrapped(QStringLiteral("Loading "));
        }
    }
    c.gMdlTrnId = 0;
}

void FrmPurPhrmI::FormDef()
{
    if (!isGrn())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{txtGRNNo, CmdGRN, DTPGRNDate, TxtBillNo, DTPBillDate, ChkUpStk})
        hideWith(w, true);
}

void FrmPurPhrmI::GetSetting()
{
    Context& c = ctx();
    QString ext1;
    try {
        const db::Recordset rs = c.gCnSet->query(
            QStringLiteral("Select Ext1 from FormDef where upper(trim(FormName)) = ? and NewId = ? and OldId = ?"),
            {QStringLiteral("FRMPURPHRMI"), c.gNewId, c.gYearId});
        if (!rs.empty())
            ext1 = rs[0].toString();
    } catch (...) {
        showTrapped(QStringLiteral("Get Setting "));
    }
    settings.localDocId = localDocId;
    settings.intTaxPos = optionDigit(ext1, 4);
    settings.intTaxOnMRP = optionDigit(ext1, 6);
    try {
        if (const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*c.gCnSys, c.gNewId)) {
            intCompType = int(db::leadingNumber(o->companyType));
            settings.roundingStep = o->roundingStep;
            settings.roundingStyle = o->roundingStyle;
        }
    } catch (...) {
        showTrapped(QStringLiteral("Get Setting "));
    }
    if (settings.intTaxPos <= 0)
        ui::MsgBox(QStringLiteral("You had not defined where you want tax, in footer or in products.")
                       + QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select 'Tax options'"),
                   ui::vbInformation, QStringLiteral("Informative message"));
    if (intCompType <= 0)
        ui::MsgBox(QStringLiteral("Company type is not defined."), ui::vbOKOnly, QStringLiteral("Message"));
}

void FrmPurPhrmI::SetProp()
{
    const Context& c = ctx();
    const QString batchCap = c.gBatchCap.isEmpty() ? QStringLiteral("Batch No.     ") : c.gBatchCap;
    const QString expiryCap = c.gExpiryCap.isEmpty() ? QStringLiteral("Expiry Date   ") : c.gExpiryCap;
    FG->setFormatString(
        QStringLiteral("Sr.    |Prod.Code    |Product Name                                                    |") + batchCap
        + QStringLiteral("|") + expiryCap
        + QStringLiteral("            |Bal. Stk.        |>Qty      |>Free Qty|Unit        |>Rate        |>Actual Rate|>MRP        ")
        + QStringLiteral("|>Amount           |>Disc Rate|>Disc Val|>Disc Rate2|>Disc Val2|>Add   |Tax Type   |>Tax %      "
                         "|>Tax Val         ")
        + QStringLiteral("|>Total Amount|>Stockist Rate|>Retail Rate|PrdId|UnitId|PrdEntId|DetId|PrdNoCtrl|TaxId|GRN No    "
                         "|GRN Id"));
    FG->setColumnNames(columnNames());
    FG->setRowHeightMin(ui::pixelsToTwips(masters::products::FrmPrdSelect::shared()->cmbPrd->sizeHint().height()));
    for (int col : {colPrdId, colUnitId, colPrdEntId, colTaxTypeId, colSpDetId, colBatchCtrl, colGRNId})
        FG->setColWidth(col, 0);
    // With the tax in the footer the line's tax columns, and its Add amount
    // (which rides in the tax value), are not used.
    if (!settings.taxInProducts())
        for (int col : {colAdd, colTaxType, colTaxRate, colTaxVal})
            FG->setColWidth(col, 0);
    if (intCompType == 2 || intCompType == 3)
        FG->setColWidth(colStkRate, 0);
    if (intCompType == 3)
        FG->setColWidth(colRetRate, 0);
    for (int col = 1; col < kPurchaseGridCols; ++col) {
        switch (columnKind(col)) {
        case ColKind::Text: FG->setColKind(col, ItemGrid::KindText); break;
        case ColKind::Number: FG->setColKind(col, ItemGrid::KindNumber); break;
        case ColKind::List: FG->setColKind(col, ItemGrid::KindList); break;
        case ColKind::Date: FG->setColKind(col, ItemGrid::KindDate); break;
        case ColKind::ReadOnly: FG->setColKind(col, ItemGrid::KindLocked); break;
        }
    }
    FG->setColKind(colSrNo, ItemGrid::KindNone);
}

void FrmPurPhrmI::FillLists()
{
    const int co = ctx().gNewId;
    CboTax->clear();
    for (const PurchaseTaxType& t : kFooterTaxTypes)
        CboTax->addItem(QString::fromLatin1(t.name), t.code);
    CboTax->setCurrentIndex(0);
    cboTaxType->clear();
    for (const PurchaseTaxType& t : kLineTaxTypes)
        cboTaxType->addItem(QString::fromLatin1(t.name), t.code);
    cboTaxType->setCurrentIndex(-1);
    auto fill = [co](QComboBox* c, const QString& sql) {
        c->clear();
        const db::Recordset rs = mst().query(sql, {co});
        for (const auto& row : rs.rows())
            c->addItem(row[0].toString(), row[1].toInt());
    };
    fill(CboGdn, QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? order by GdnName"));
    fill(CboCost, QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"));
    fillPartyList();
}

void FrmPurPhrmI::fillPartyList()
{
    CmbParty->clear();
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                       "where a.NewId = ? and a.ActId <> 13 and g.ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', "
                       "'CASH') order by a.ActName"),
        {ctx().gNewId});
    for (const auto& row : rs.rows())
        CmbParty->addItem(row[0].toString(), row[1].toInt());
    CmbParty->setCurrentIndex(-1);
    CmbParty->setEditText(QString());
}

void FrmPurPhrmI::clearInputs()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && e != TxtDocPrefix && e != TxtDocNo
            && e->parentWidget() != FG && e != FG->txtGrid && !qobject_cast<QDateEdit*>(e->parentWidget()))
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
}

void FrmPurPhrmI::SetFormDefault()
{
    try {
        FG->hideEditors();
        CboUnit1->hide();
        cboTaxType->hide();
        optCredit->setChecked(true);
        applyTaxLayout();
        SetDtpDefaults(this);
        footer->clearAll();
        footer->intEditSrc = kMarkerGrid;
        totals = PurchaseTotals();
        lngTrnId = 0;
        m_shown.reset();
        setTagId(txtGRNNo, 0);
        setTagId(TxtParty, 0);
        CmbParty->setEditText(QString());
        blnNewBill = false;
        blnEditAllowed = true;
        blnGRNLines = false;
        removedLines.clear();
        intGdnId = 0;
        if (CboCost->count() > 0) {
            CboCost->setCurrentIndex(0);
            setTagId(CboCost, CboCost->itemData(0).toInt());
        }
        if (CboGdn->count() > 0) {
            CboGdn->setCurrentIndex(0);
            setTagId(CboGdn, CboGdn->itemData(0).toInt());
            intGdnId = CboGdn->itemData(0).toInt();
        }
        CboTax->setCurrentIndex(0);
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {ctx().gNewId, ctx().gYearId, localDocId}));
    } catch (...) {
        showTrapped(QStringLiteral("Set form default "));
    }
    SetCostGdn();
    dtBillDate = DTPDate->value();
    setDocState(DocState::Idle);
}

// The entry-form customisation of the purchase (it serves the goods-received
// note too). Its grid rows number the columns as a grid without the Add
// column did: a row from column 17 on names the column after it here. The
// fields follow the rows as they stand; the grid rows are applied by that
// numbering.
void FrmPurPhrmI::applyCustomisation()
{
    QStringList heads;
    std::vector<int> widths;
    for (int c = 0; c < FG->cols(); ++c) {
        heads << FG->textMatrix(0, c);
        widths.push_back(FG->colWidth(c));
    }
    ApplyFormDef(this, kPurchaseDocId);
    for (int c = 0; c < FG->cols(); ++c) {
        if (FG->textMatrix(0, c) != heads[c])
            FG->setTextMatrix(0, c, heads[c]);
        if (FG->colWidth(c) != widths[size_t(c)])
            FG->setColWidth(c, widths[size_t(c)]);
    }
    try {
        const db::Recordset rs = ctx().gCnSet->query(
            QStringLiteral("Select FormDef2.CtrlName2, FormDef2.Required, FormDef2.CtrlCaption from FormDef1, FormDef2 "
                           "where FormDef1.FormDef1Id = FormDef2.FormDef1Id and FormDef1.NewId = ? and "
                           "FormDef1.DocId = ? and upper(trim(FormDef2.CtrlType)) = 'FG' order by FormDef2.FormDef2Id"),
            {ctx().gNewId, kPurchaseDocId});
        for (const auto& row : rs.rows()) {
            const int n = int(db::leadingNumber(row[0].toString()));
            const int col = n >= colAdd ? n + 1 : n;
            if (col < 1 || col >= kPurchaseGridCols)
                continue;
            if (row[1].toInt() == 0)
                FG->setColWidth(col, 0);
            else
                FG->setTextMatrix(0, col, row[2].toString());
        }
    } catch (...) {
        showTrapped(QStringLiteral("Loading "));
    }
    // The customisation may list the footer tax: it follows the tax position.
    applyTaxLayout();
}

void FrmPurPhrmI::applyTaxLayout()
{
    const bool footerTax = settings.intTaxPos != 2;
    CboTax->setVisible(footerTax);
    footer->rateBox(1)->setVisible(footerTax);
    footer->valueBox(1)->setVisible(footerTax);
}

void FrmPurPhrmI::SetCostGdn()
{
    try {
        if (const std::optional<masters::LocalDefaults> d = masters::computerDefaults(*ctx().gCnSet, ctx().gNewId)) {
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
                   ui::vbOKOnly, QStringLiteral("Information message"));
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

// ---------------------------------------------------------------- states and commands

void FrmPurPhrmI::stateApplied(DocState state)
{
    const bool entering = state == DocState::New || state == DocState::Edit;
    // The goods-received-note import and the labels come with later work.
    CmdGRN->setEnabled(false);
    CmdPrintLbl->setEnabled(false);
    grnStateApplied(state);
    FG->setAcceptsKeys(entering);
}

void FrmPurPhrmI::onCommand(Command c)
{
    switch (c) {
    case CmdNew: cmdNew(); break;
    case CmdEdit: cmdEdit(); break;
    case CmdDelete: cmdDelete(); break;
    case CmdSave: cmdSave(false); break;
    case CmdSavePrint: cmdSave(true); break;
    case CmdPrint: cmdPrint(); break;
    case CmdSearch: cmdSearch(); break;
    case CmdCancel: cmdCancel(); break;
    case CmdClose:
        if (ui::MsgBox(closeQuestion, ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
            closeSeries();
            closeWindow();
        }
        break;
    }
}

void FrmPurPhrmI::closeSeries()
{
    blnSeriesOpen = false;
    series.clear();
    seriesPos = -1;
}

void FrmPurPhrmI::cmdNew()
{
    try {
        prefixLeft();
        numberLeft();
    } catch (...) {
        showTrapped(QStringLiteral("(New Click) "));
    }
}

void FrmPurPhrmI::cmdCancel()
{
    try {
        closeSeries();
        lngTrnId = 0;
        clearInputs();
        SetFormDefault();
        if (TxtDocPrefix->isEnabled() && TxtDocPrefix->isVisible())
            TxtDocPrefix->setFocus();
        blnNewBill = false;
    } catch (...) {
        showTrapped(QStringLiteral("Canceling "));
    }
}

void FrmPurPhrmI::cmdSave(bool thenPrint)
{
    try {
        SavePurBill();
        if (thenPrint && blnSaved) {
            ctx().gDocId = localDocId;
            openPrintDialog();
        }
    } catch (...) {
        showTrapped(QStringLiteral("(Saving): "));
    }
}

void FrmPurPhrmI::putBackStoredNumber()
{
    if (m_shown) {
        TxtDocNo->setText(QString::number(m_shown->DocNo));
        TxtDocPrefix->setText(m_shown->DocPref);
    }
}

void FrmPurPhrmI::cmdPrint()
{
    try {
        putBackStoredNumber();
        Context& c = ctx();
        c.gDocId = localDocId;
        c.gSpId = long(lngTrnId);
        c.gAmtInWords = VxToWords(footer->figure(QStringLiteral("LblRndNet")), 0);
        openPrintDialog();
    } catch (...) {
        showTrapped(QStringLiteral("Printing "));
    }
}

// The print dialog of item documents, modal, once it is registered.
void FrmPurPhrmI::openPrintDialog()
{
    app::WindowRegistry& reg = app::WindowRegistry::instance();
    if (!reg.contains(kPrintDialog)) {
        app::showNotAvailable();
        return;
    }
    QWidget* w = reg.create(kPrintDialog, this);
    if (!w)
        return;
    w->setWindowTitle(QStringLiteral("Purchase Voucher Report"));
    w->setWindowFlag(Qt::Dialog);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        QPointer<QDialog> alive(d);
        d->exec();
        delete alive.data();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

// ---------------------------------------------------------------- numbering

bool FrmPurPhrmI::prefixLeft()
{
    if (!TxtDocPrefix->isEnabled() || m_inNumber)
        return true;
    try {
        closeSeries();
        TxtDocNo->setText(QString::number(
            itemdocs::nextNumber(year(), {ctx().gNewId, ctx().gYearId, localDocId}, TxtDocPrefix->text())));
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
    }
    return true;
}

bool FrmPurPhrmI::numberLeft()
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
            SetFormDefault();
            return true;
        }
        const itemdocs::Series s{ctx().gNewId, ctx().gYearId, localDocId};
        const qint64 holder = itemdocs::numberHolder(year(), s, TxtDocPrefix->text(), typed.toLongLong());
        if (holder > 0) {
            showStored(holder);
            return true;
        }
        if (ui::MsgBox(QStringLiteral("Do you want to add new purchase voucher?"), ui::vbYesNo + ui::vbQuestion,
                       QStringLiteral("Question"))
            == ui::vbYes) {
            enterNewBill();
            return true;
        }
        if (m_shown) {
            putBackStoredNumber();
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

void FrmPurPhrmI::enterNewBill()
{
    closeSeries();
    const QString pref = TxtDocPrefix->text(), no = TxtDocNo->text();
    clearInputs();
    SetFormDefault();
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    TxtDocPrefix->setText(pref);
    TxtDocNo->setText(no);
    setDocState(DocState::New);
    if (DTPDate->isVisible() && DTPDate->isEnabled())
        DTPDate->setFocus();
    blnNewBill = true;
    dtBillDate = DTPDate->value();
}

bool FrmPurPhrmI::showStored(qint64 spId)
{
    try {
        const std::optional<itemdocs::ItemDoc> doc = itemdocs::readDocument(year(), mst(), spId);
        if (!doc || doc->lines.empty())
            return false;
        clearInputs();
        ShowPurBill(*doc);
        setDocState(DocState::Shown);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Displaying "));
        return false;
    }
}

// ---------------------------------------------------------------- header boxes

bool FrmPurPhrmI::TxtParty_Validate()
{
    try {
        const QString code = TxtParty->text();
        if (code.isEmpty())
            return true;
        const Account a = accountWhere(QStringLiteral("ActUsrCode1"), code);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no party with this code."));
            return false;
        }
        if (!partyTypes().contains(a.grpType)) {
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
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmPurPhrmI::CmbParty_Validate()
{
    try {
        const QString name = CmbParty->currentText();
        if (name.isEmpty()) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
            return true;
        }
        const Account a = accountWhere(QStringLiteral("ActName"), name);
        if (a.id > 0 && partyTypes().contains(a.grpType)) {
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
            masters::AddParty(name, 5);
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

bool FrmPurPhrmI::CboGdn_Validate()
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
        if (blnNewBill)
            dtBillDate = DTPDate->value();
        Context& c = ctx();
        if (id != intGdnId && intGdnId > 0) {
            for (int r = 1; r <= FG->rows() - 2; ++r) {
                if (FG->num(r, colPrdEntId) <= 0)
                    continue;
                if (!AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, dtBillDate, int(intGdnId), c.gLocId,
                                  int(FG->num(r, colUnitId)), long(FG->num(r, colPrdId)),
                                  long(FG->num(r, colPrdEntId)), QString::number(lngTrnId), localDocId, 0)) {
                    ui::MsgBox(QStringLiteral("Can't Change godown. Some Transactions are using this entry."),
                               ui::vbCritical);
                    return false;
                }
            }
        }
        for (int r = 1; r <= FG->rows() - 2; ++r)
            if (FG->num(r, colPrdId) > 0)
                FG->setTextMatrix(
                    r, colBalStk,
                    PlainNum(GetPos(DTPDate->value(), DTPDate->value(), long(FG->num(r, colPrdId)), c.gCnYear.get(),
                                    QStringLiteral("CL"), c.gNewId, c.gYearId, int(id), c.gLocId, 0,
                                    int(tagId(CboCost)), 0)));
        CalPurTotals();
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmPurPhrmI::CboCost_Validate()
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

bool FrmPurPhrmI::DTPDate_Validate()
{
    const QDate d = DTPDate->value();
    if (d.isValid())
        DTPDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
    return true;
}

// ---------------------------------------------------------------- grid

PurchaseLine FrmPurPhrmI::lineAt(int row) const
{
    PurchaseLine l;
    for (int c = 0; c < kPurchaseGridCols; ++c)
        l.cell[size_t(c)] = FG->textMatrix(row, c);
    return l;
}

void FrmPurPhrmI::putLine(int row, const PurchaseLine& line)
{
    for (int c = 0; c < kPurchaseGridCols; ++c)
        if (FG->textMatrix(row, c) != line.cell[size_t(c)])
            FG->setTextMatrix(row, c, line.cell[size_t(c)]);
}

int FrmPurPhrmI::footerTaxCode() const { return CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0; }

bool FrmPurPhrmI::taxInclusive(const PurchaseLine& l) const
{
    return settings.intTaxPos == 1 ? footerTaxCode() == kTaxInclusive
                                   : settings.intTaxPos == 2 && int(l.num(colTaxTypeId)) == kTaxInclusive;
}

PurLineContext FrmPurPhrmI::lineContext() const
{
    PurLineContext c{settings};
    c.footerTaxRate = footer->rate(1);
    c.footerTaxType = footerTaxCode();
    c.allowEditDel = [this](const PurchaseLine& l, double newQty) {
        Context& x = ctx();
        return AllowEditDel(x.gCnYear.get(), x.gNewId, x.gYearId, dtBillDate, int(tagId(CboGdn)), x.gLocId,
                            int(l.num(colUnitId)), long(l.num(colPrdId)), long(l.num(colPrdEntId)),
                            QString::number(lngTrnId), localDocId, newQty);
    };
    return c;
}

// The last shown column before the hidden ids: Enter there goes to the next line.
static int lastEntryCol(const ItemGrid& g)
{
    for (int c = colPrdId - 1; c > 0; --c)
        if (g.colWidth(c) > 0)
            return c;
    return colRetRate;
}

void FrmPurPhrmI::wireGrid()
{
    FG->rowCheck = [this](int row) { return CheckFGRow(row); };
    FG->onEnter = [this](int row, int col) { gridEnter(row, col); };
    FG->keyGuard = [this](int row, int col, int& key) { return gridKeyGuard(row, col, key); };
    FG->openList = [this](int row, int col, int key) { gridOpenList(row, col, key); };
    FG->commitText = [this](int row, int col, const QString& text) { return gridCommitText(row, col, text); };
    connect(FG, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    connect(FG, &ui::FlexGrid::enterCell, this, [this] {
        CboUnit1->hide();
        cboTaxType->hide();
    });
    ui::onKeyPress(CboUnit1, [this](int& k) {
        if (k == '\'')
            k = 0;
        else if (k == ui::KeyAsciiEnter) {
            k = 0;
            unitEnter();
        }
    });
    ui::onFocus(CboUnit1, [this] { ui::dropDown(CboUnit1); }, [this] {
        // The list's own drop-down taking the focus is no leaving of the list.
        const QWidget* f = QApplication::focusWidget();
        if (f && (f == CboUnit1->view() || CboUnit1->view()->isAncestorOf(f)))
            return;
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
    ui::onFocus(cboTaxType, [this] { ui::dropDown(cboTaxType); });
}

void FrmPurPhrmI::gridEnter(int row, int col)
{
    if (col == colPrdName && FG->num(row, colPrdId) <= 0) {
        ui::focusNextControl(FG);
        return;
    }
    if (col == lastEntryCol(*FG)) {
        if (row + 1 < FG->rows())
            FG->setCurrentCell(row + 1, colPrdCode);
        return;
    }
    FG->moveRight();
}

// The two locks of lines taken from goods-received notes.
bool FrmPurPhrmI::grnLocked(int row, int col, bool forDelete)
{
    if (col < 1 || col > 8)
        return false;
    if (tagId(txtGRNNo) > 0) {
        ui::MsgBox((forDelete ? QStringLiteral("Can't Delete product name.") : QStringLiteral("Can't Edit/Delete product name."))
                       + QLatin1Char('\n') + QStringLiteral("Product is imported from selected GRN."),
                   ui::vbInformation, QStringLiteral("Imformation message"));
        return true;
    }
    if (FG->num(row, colGRNId) > 0) {
        ui::MsgBox((forDelete ? QStringLiteral("Can't Delete product.") : QStringLiteral("Can't Edit or Delete product."))
                       + QLatin1Char('\n') + QStringLiteral("This product is imported from GRN: '")
                       + FG->textMatrix(row, colGRNNo) + QLatin1Char('\''),
                   ui::vbCritical, QStringLiteral("Message"));
        return true;
    }
    return false;
}

// A line whose stored batch later documents use keeps its product and batch:
// the batch check shows its message, then the refusal.
bool FrmPurPhrmI::storedBatchGuard(int row, const QString& refusal)
{
    if (FG->num(row, colPrdEntId) <= 0)
        return true;
    if (lineContext().allowEditDel(lineAt(row), 0))
        return true;
    ui::MsgBox(refusal, ui::vbCritical);
    return false;
}

bool FrmPurPhrmI::gridKeyGuard(int row, int col, int& key)
{
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    const PurchaseLine l = lineAt(row);
    auto refuse = [this](const QString& text, int icon, const QString& title) {
        ui::MsgBox(text, icon, title);
        FG->setFocus();
        return false;
    };
    if (grnLocked(row, col, false)) {
        FG->setFocus();
        return false;
    }
    if (col >= 1 && col <= 4 && !storedBatchGuard(row, kGridUsed)) {
        FG->setFocus();
        return false;
    }
    if (col >= 3 && !l.hasProduct())
        return refuse(QStringLiteral("Please select the product first."), ui::vbInformation, kValidation);
    if (col >= 8 && l.num(colQty) + l.num(colFreeQty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCap);
    if (col >= 13 && l.num(colAmount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCap);
    if ((col == colTaxRate || col == colTaxVal) && l.num(colMRP) == 0)
        return refuse(QStringLiteral("Please enter MRP Rate of the product."), ui::vbInformation,
                      QStringLiteral("Message"));
    if (col == colAmount && settings.taxOnRate() && taxInclusive(l))
        return false;
    if (key == '\'')
        key = 0;
    footer->intEditSrc = kMarkerGrid;
    return true;
}

void FrmPurPhrmI::gridOpenList(int row, int col, int key)
{
    if (FG->colWidth(col) == 0 || (key == ui::KeyAsciiBack && FG->textMatrix(row, col).isEmpty()))
        return;
    if (col == colPrdName) {
        SelectPrdByName(key);
        return;
    }
    if (col == colUnit) {
        FillUnitCbo(long(FG->num(row, colPrdId)));
        CboUnit1->setCurrentIndex(CboUnit1->findData(int(FG->num(row, colUnitId))));
        FG->openListEditor(CboUnit1, key);
        return;
    }
    if (col == colTaxType) {
        FG->setCellDone(false);
        cboTaxType->setCurrentIndex(cboTaxType->findData(int(FG->num(row, colTaxTypeId))));
        FG->placeOver(cboTaxType, false);
        cboTaxType->show();
        cboTaxType->raise();
        cboTaxType->setFocus();
    }
}

bool FrmPurPhrmI::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode) {
            if (!SelectPrdByCode(text))
                return false;
            if (!text.isEmpty() && row < FG->rows() && FG->num(row, colPrdId) > 0) {
                FG->setTextMatrix(row, colPrdCode, text);
                FG->moveRight();
            }
            return true;
        }
        if (!text.isEmpty())
            footer->intEditSrc = kMarkerGrid;
        PurchaseLine l = lineAt(row);
        const CellResult r = CommitGridCell(l, col, text, lineContext());
        showLineMessages(r.messages);
        if (!r.accepted)
            return false;
        putLine(row, l);
        CalPurTotals();
        if (text.isEmpty())
            return true;
        const int last = lastEntryCol(*FG);
        if (col == colAmount) {
            int next = colTaxType;
            while (next < colPrdId && FG->colWidth(next) == 0)
                ++next;
            FG->setCurrentCell(row, next < colPrdId ? next : last);
        } else if (col == last) {
            FG->txtGrid->hide();
            if (row + 1 < FG->rows())
                FG->setCurrentCell(row + 1, colPrdCode);
        } else {
            FG->moveRight();
        }
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Key Press "));
        return true;
    }
}

void FrmPurPhrmI::gridKeyDown(int key)
{
    if (key != Qt::Key_Delete || !FG->acceptsKeys())
        return;
    try {
        const int row = FG->row(), col = FG->col();
        if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
            return;
        if (grnLocked(row, col, true) || !storedBatchGuard(row, kDeleteUsed)) {
            FG->setFocus();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure to delete the ") + FG->textMatrix(row, colPrdName),
                       ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
            == ui::vbYes)
            DelFGRow(row);
        FG->setFocus();
    } catch (...) {
        showTrapped(QStringLiteral("FG Keydown "));
    }
}

void FrmPurPhrmI::DelFGRow(int row)
{
    if (row < 1 || row >= FG->rows() - 1)
        return;
    removedLines.push_back(qint64(FG->num(row, colSpDetId)));
    FG->RemoveGridRow(row, FG->rows() - 2, FG->cols() - 1);
    CalPurTotals();
}

bool FrmPurPhrmI::CheckFGRow(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, colPrdId) <= 0)
        return true;
    if (FG->num(row, colQty) <= 0 && FG->num(row, colFreeQty) <= 0) {
        ui::MsgBox(QStringLiteral("Quantity and free quantity both can not be zero."), ui::vbInformation, kValidation);
        return false;
    }
    if (FG->num(row, colMRP) <= 0) {
        ui::MsgBox(QStringLiteral("Enter MRP Rate of the product"), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

void FrmPurPhrmI::FillUnitCbo(long prdId)
{
    try {
        CboUnit1->clear();
        const db::Recordset rs = mst().query(
            QStringLiteral("Select p.PrdUnit1Id, p.PrdUnit1Id2, p.PrdUnit1Id3, u1.UnitSName, u2.UnitSName, "
                           "u3.UnitSName from PrdMst p left join UnitMst u1 on u1.UnitId = p.PrdUnit1Id "
                           "left join UnitMst u2 on u2.UnitId = p.PrdUnit1Id2 "
                           "left join UnitMst u3 on u3.UnitId = p.PrdUnit1Id3 where p.PrdId = ?"),
            {qint64(prdId)});
        if (rs.empty())
            return;
        for (int i = 0; i < 3; ++i) {
            const int unit = rs[i].toInt();
            if (unit != 0)
                CboUnit1->addItem(rs[i + 3].toString(), unit);
        }
    } catch (...) {
        showTrapped(QStringLiteral("Populating "));
    }
}

void FrmPurPhrmI::unitEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    const QString typed = CboUnit1->currentText();
    auto close = [this] {
        CboUnit1->hide();
        FG->setFocus();
    };
    try {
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
                       ui::vbInformation, QStringLiteral("Informative message"));
            return;
        }
        PurchaseLine l = lineAt(row);
        const int unit = CboUnit1->itemData(found).toInt();
        if (l.batchStored()) {
            PurchaseLine asked = l;
            asked.putPlain(colUnitId, unit);
            if (!lineContext().allowEditDel(asked, l.num(colQty) + l.num(colFreeQty))) {
                FG->setCellDone(false);
                ui::MsgBox(QStringLiteral("New Quantity results in negative stock."), ui::vbInformation,
                           QStringLiteral("Message"));
                return;
            }
        }
        Context& c = ctx();
        const double rate = GetPrdRate(c.gCnMst.get(), DTPDate->value(), long(l.num(colPrdId)), unit,
                                       long(tagId(TxtParty)), int(tagId(CboGdn)), services::rates::kPurchase,
                                       c.gNewId, 0);
        const CellResult r = ChangeLineUnit(l, unit, CboUnit1->itemText(found), rate, lineContext());
        showLineMessages(r.messages);
        putLine(row, l);
        CalPurTotals();
        FG->moveRight();
        close();
    } catch (...) {
        showTrapped(QStringLiteral("Key Press "));
    }
}

void FrmPurPhrmI::taxTypeEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    auto close = [this] {
        cboTaxType->hide();
        FG->setFocus();
    };
    try {
        if (cboTaxType->currentText().isEmpty() && cboTaxType->currentIndex() < 0) {
            FG->setTextMatrix(row, colTaxTypeId, QString());
            FG->setTextMatrix(row, colTaxType, QString());
            close();
            return;
        }
        if (cboTaxType->currentIndex() < 0)
            return;
        PurchaseLine l = lineAt(row);
        const CellResult r =
            ChangeLineTaxType(l, cboTaxType->currentData().toInt(), cboTaxType->currentText(), lineContext());
        showLineMessages(r.messages);
        putLine(row, l);
        CalPurTotals();
        FG->moveRight();
        close();
    } catch (...) {
        showTrapped(QStringLiteral("Key Press "));
    }
}

QString FrmPurPhrmI::stockText(long prdId) const
{
    const Context& c = ctx();
    const int cost = CboCost->currentIndex() >= 0 ? CboCost->currentData().toInt() : 0;
    const double stock = GetPos(DTPDate->value(), DTPDate->value(), prdId, c.gCnYear.get(), QStringLiteral("CL"),
                                c.gNewId, c.gYearId, int(tagId(CboGdn)), c.gLocId, 0, cost, 0);
    return FmtNum(stock, 2) + QLatin1Char(' ') + GetUnit(prdId, 1);
}

// A product chosen on a row (by code or by name): the line is filled and the
// entry row follows.
void FrmPurPhrmI::fillProduct(int row, long prdId, const QString& name, const QString& code)
{
    Context& c = ctx();
    const db::Recordset rs = mst().query(
        QStringLiteral("Select p.PrdUnit1Id, p.PrdNoCtrl, u.UnitSName from PrdMst p left join UnitMst u "
                       "on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
        {qint64(prdId)});
    PurchaseProduct p;
    p.prdId = prdId;
    p.name = name;
    p.code = code;
    if (!rs.empty()) {
        p.unitId = rs[0].toInt();
        p.batchCtrl = rs[1].toString();
        p.unitName = rs[2].toString();
    }
    p.stockText = stockText(prdId);
    itemdocs::LastPurchaseFill fill;
    try {
        itemdocs::LastPurchaseQuery q;
        q.companyId = c.gNewId;
        q.yearId = c.gYearId;
        q.productId = prdId;
        q.partyId = tagId(TxtParty);
        q.unitId = p.unitId;
        q.godownId = tagId(CboGdn);
        q.date = DTPDate->value();
        q.docId = localDocId;
        itemdocs::PurchaseTaxLayout tax;
        tax.position = settings.intTaxPos;
        tax.base = settings.taxOnRate() ? 2 : 1;
        tax.footerTaxCode = QString::number(footerTaxCode());
        fill = itemdocs::GetLstPurRate(mst(), year(), q, tax);
    } catch (...) {
        showTrapped(QStringLiteral("Get LstPurRate "));
    }
    PurchaseLine l = lineAt(row);
    const CellResult r = FillPrdLine(l, p, fill, lineContext());
    showLineMessages(r.messages);
    putLine(row, l);
    CalPurTotals();
    FG->ensureEntryRow(colPrdId);
}

bool FrmPurPhrmI::SelectPrdByCode(const QString& text)
{
    const int row = FG->row();
    try {
        if (text.trimmed().isEmpty()) {
            FG->setTextMatrix(row, colPrdCode, QString());
            FG->setTextMatrix(row, colPrdName, QString());
            FG->setTextMatrix(row, colPrdId, QString());
            if (row < FG->rows() - 1)
                DelFGRow(row);
            return true;
        }
        const db::Recordset rs = mst().query(
            QStringLiteral("Select PrdId, PrdName from PrdMst where NewId = ? and upper(trim(PrdCode)) = "
                           "upper(trim(?)) order by PrdId"),
            {ctx().gNewId, text});
        if (rs.empty() || rs[0].toInt() < 1) {
            ui::MsgBox(QStringLiteral("There is no product with this code!"), ui::vbInformation, kValidation);
            return false;
        }
        fillProduct(row, long(rs[0].toInt()), rs[1].toString(), text);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

void FrmPurPhrmI::SelectPrdByName(int keyAscii)
{
    try {
        const int row = FG->row();
        auto* p = masters::products::FrmPrdSelect::shared();
        p->txtPrd->setText(masters::products::FrmPrdSelect::seedText(keyAscii, FG->textMatrix(row, colPrdName)));
        p->frmMe = this;
        p->fgMe = FG;
        p->showModal();
        if (p->txtPrd->text().isEmpty()) {
            FG->setTextMatrix(row, colPrdId, QString());
            FG->setTextMatrix(row, colPrdName, QString());
            if (row < FG->rows() - 1)
                DelFGRow(row);
            return;
        }
        const long id = p->txtPrdId->text().toLong();
        if (id == 0)
            return;
        fillProduct(row, id, p->txtPrd->text(), p->TxtPrdCode->text());
        FG->setCurrentCell(row, colPrdName);
        FG->moveRight();
        FG->setFocus();
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
    }
}

void FrmPurPhrmI::CalPurTotals()
{
    try {
        if (CboTax->currentIndex() < 0 && CboTax->count() > 0)
            CboTax->setCurrentIndex(0);
        std::vector<PurchaseLine> rows;
        rows.reserve(size_t(FG->rows()));
        for (int r = 1; r < FG->rows(); ++r)
            rows.push_back(lineAt(r));
        PurchaseFooter f;
        for (int b = 0; b < kFooterBoxes; ++b) {
            f.box[size_t(b)] = b % 2 == 0 ? footer->rate(b / 2) : footer->value(b / 2);
            f.remembered[size_t(b)] = footer->accepted[size_t(b)];
        }
        f.taxType = footerTaxCode();
        totals = purchase::CalPurTotals(rows, f, footer->intEditSrc, settings);
        for (int r = 1; r < FG->rows(); ++r)
            putLine(r, rows[size_t(r - 1)]);
        // Every box takes what the totals worked out, but the one being typed
        // in keeps its text (the next key goes on from it).
        for (int b = 0; b < kFooterBoxes; ++b) {
            footer->accepted[size_t(b)] = f.remembered[size_t(b)];
            if (b == footer->intEditSrc)
                continue;
            QLineEdit* box = b % 2 == 0 ? footer->rateBox(b / 2) : footer->valueBox(b / 2);
            const QString text = FmtNum(f.box[size_t(b)], 2);
            if (box->text() != text)
                box->setText(text);
        }
        footer->setFigure(QStringLiteral("LblGross"), totals.gross);
        footer->setFigure(QStringLiteral("LblTotFG"), totals.totFG);
        footer->label(QStringLiteral("LblTotMRP"))->setText(totals.totMRPText());
        footer->setFigure(QStringLiteral("LblNet"), totals.net);
        footer->setFigure(QStringLiteral("LblRndNet"), totals.rndNet);
        footer->setFigure(QStringLiteral("LblRound"), totals.round);
        showLineMessages(totals.messages);
        if (!totals.roundingMessage.isEmpty())
            ui::MsgBox(totals.roundingMessage);
    } catch (...) {
        showTrapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- checks and save

bool FrmPurPhrmI::ValidatePurBill()
{
    Context& c = ctx();
    auto onLine = [this](int row) {
        FG->setFocus();
        FG->setCurrentCell(row, colPrdName);
    };
    auto focus = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    if (tagId(TxtParty) == 0) {
        ui::MsgBox(QStringLiteral("Please select the party."), ui::vbInformation, kValidation);
        focus(TxtParty);
        return false;
    }
    if (TxtDocNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the document number."), ui::vbInformation, kValidation);
        focus(TxtDocNo);
        return false;
    }
    if (tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown."), ui::vbInformation, QStringLiteral("Message"));
        focus(CboGdn);
        return false;
    }
    if (FG->rows() <= 2) {
        ui::MsgBox(QStringLiteral("Please select at least one product."), ui::vbInformation, kValidation);
        FG->setFocus();
        return false;
    }
    // The lines: a batch number for every batch line, a rate on every bill
    // line with a quantity, and a question for an expiry before the date.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const PurchaseLine l = lineAt(r);
        if (!l.hasProduct())
            continue;
        if (l.cell[colBatchCtrl].trimmed() == QLatin1String("1") && l.cell[colBatchNo].trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter the batch number of ") + l.cell[colPrdName], ui::vbInformation,
                       kValidation);
            onLine(r);
            return false;
        }
        if (!isGrn() && l.num(colQty) > 0 && l.num(colRate) == 0) {
            ui::MsgBox(QStringLiteral("Rate can not be zero."), ui::vbInformation, kValidation);
            onLine(r);
            return false;
        }
        const QDate exp = services::batches::parseExpiry(l.cell[colExpiry]);
        if (l.cell[colBatchCtrl].trimmed() == QLatin1String("1") && exp.isValid() && exp < DTPDate->value()
            && ui::MsgBox(QStringLiteral("The expiry date of batch No. ") + l.cell[colBatchNo]
                              + QStringLiteral(" is before the document date. Do you want to save?"),
                          ui::vbYesNo + ui::vbQuestion, QStringLiteral("Question"))
                   != ui::vbYes) {
            onLine(r);
            return false;
        }
    }
    // A supplier's bill number entered before in another purchase of the year.
    if (!isGrn() && !TxtBillNo->text().trimmed().isEmpty()) {
        const db::Recordset rs = year().query(
            QStringLiteral("Select DocPref, DocNo from SP where NewId = ? and OldId = ? and DocId = ? and CNTId = ? "
                           "and upper(trim(BillNo)) = upper(trim(?)) and SPId <> ? order by SPId limit 1"),
            {c.gNewId, c.gYearId, localDocId, tagId(TxtParty), TxtBillNo->text(), blnNewBill ? 0 : lngTrnId});
        if (!rs.empty()
            && ui::MsgBox(QStringLiteral("Party Bill No. ") + TxtBillNo->text().trimmed()
                              + QStringLiteral(" is already entered in purchase voucher ") + rs[0].toString()
                              + rs[1].toString() + QStringLiteral(". Do you want to save?"),
                          ui::vbYesNo + ui::vbQuestion, QStringLiteral("Question"))
                   != ui::vbYes) {
            focus(TxtBillNo);
            return false;
        }
    }
    if (!blnNewBill && m_shown && DTPDate->value() > m_shown->DocDate) {
        for (int r = 1; r <= FG->rows() - 2; ++r) {
            if (FG->num(r, colPrdEntId) <= 0)
                continue;
            if (!ChkBatchLater(c.gCnYear.get(), c.gNewId, c.gYearId, m_shown->DocDate, DTPDate->value(),
                               int(tagId(CboGdn)), c.gLocId, int(FG->num(r, colUnitId)), long(FG->num(r, colPrdId)),
                               long(FG->num(r, colPrdEntId)), QString::number(lngTrnId), localDocId)) {
                ui::MsgBox(QStringLiteral("Date can not be changed. Balance quantity is becoming 'Negative'"),
                           ui::vbCritical, QStringLiteral("Message"));
                FG->setRow(r);
                FG->setFocus();
                return false;
            }
        }
    }
    if (footer->figure(QStringLiteral("LblGross")) <= 0) {
        ui::MsgBox(QStringLiteral("The gross value of voucher is zero."), ui::vbInformation, kValidation);
        FG->setFocus();
        return false;
    }
    if (footer->figure(QStringLiteral("LblNet")) <= 0) {
        ui::MsgBox(QStringLiteral("The net value is zero."), ui::vbInformation, kValidation);
        FG->setFocus();
        return false;
    }
    if (DTPDueDate->value() < DTPDate->value()) {
        ui::MsgBox(QStringLiteral("The due date should be greather than or equal to document date"),
                   ui::vbInformation, kValidation);
        focus(DTPDueDate);
        return false;
    }
    return true;
}

itemdocs::ItemDoc FrmPurPhrmI::gather() const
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
    d.SttsId = QStringLiteral("1");
    d.LocId = c.gLocId;
    d.GdnId = tagId(CboGdn);
    d.SManId = 0;
    d.DocId = localDocId;
    d.DocDate = DTPDate->value();
    const qint64 party = tagId(TxtParty);
    d.Act1Id = optCash->isChecked() ? 1 : party;
    d.CNTId = party;
    d.DueDays = TxtDueDays->text();
    d.DcNo = txtGRNNo->text();
    d.DcDate = DTPGRNDate->value();
    d.PONo = TxtOrderNo->text();
    d.PODate = DTPOrderDate->value();
    d.BillNo = TxtBillNo->text();
    d.BillDate = DTPBillDate->value();
    d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.IssTime = d.RemvTime = QStringLiteral("00:00");
    d.DiscRate = footer->rate(0);
    d.DiscVal = footer->value(0);
    if (settings.intTaxPos != 2) {
        d.STaxRate = footer->rate(1);
        d.STaxVal = footer->value(1);
    }
    d.STaxType = QString::number(footerTaxCode());
    d.TOTRate = footer->rate(4);
    d.TOTVal = footer->value(4);
    d.AddOthRate = footer->rate(2);
    d.AddOthVal = footer->value(2);
    d.LessOthRate = footer->rate(3);
    d.LessOthVal = footer->value(3);
    d.RoundUp = footer->figure(QStringLiteral("LblRound"));
    d.DocRmk = txtRmk->text();
    d.UpStk = ChkUpStk->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.DCGRN = tagId(txtGRNNo);
    d.UserId = c.gUserId;
    d.CostId = tagId(CboCost);
    d.netAmount = footer->figure(QStringLiteral("LblRndNet"));
    d.retail = itemdocs::readRetailScheme(*c.gCnSys, *c.gCnSet, c.gNewId, c.gYearId);
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const PurchaseLine l = lineAt(r);
        if (!l.hasProduct())
            continue;
        itemdocs::ItemLine x;
        x.SpDetId = qint64(l.num(colSpDetId));
        x.SrNo = int(l.num(colSrNo));
        x.PrdId = qint64(l.num(colPrdId));
        x.Qty = l.num(colQty);
        x.UnitId = int(l.num(colUnitId));
        x.Rate = l.num(colActRate);
        x.Disc1Rate = l.num(colDiscRate);
        x.Disc1Val = l.num(colDiscVal);
        x.Disc3Rate = l.num(colDiscRate2);
        x.Disc3Val = l.num(colDiscVal2);
        x.Disc2Rate = x.Rate1 = l.num(colStkRate);
        x.Disc2Val = x.Rate2 = l.num(colRetRate);
        if (settings.intTaxPos == 2) {
            x.ExRate = l.num(colTaxRate);
            x.ExPUnit = l.num(colTaxVal);
        }
        x.RgEntNo = l.cell[colBatchNo];
        const QDate exp = services::batches::parseExpiry(l.cell[colExpiry]);
        x.RgPgNo = exp.isValid() ? dateText(exp) : QString();
        x.PrdExt5 = settings.intTaxPos == 1 ? QStringLiteral("0") : l.cell[colTaxTypeId].trimmed().left(1);
        x.MRPRate = l.num(colMRP);
        x.Qty1 = l.num(colFreeQty);
        x.Qty4 = l.num(colRate);
        x.PGdnId = d.GdnId;
        x.LnkDocNo = l.cell[colGRNNo];
        x.LnkTrnId = qint64(l.num(colGRNId));
        x.ExVal = l.num(colAdd);
        x.batchCtrl = l.cell[colBatchCtrl].trimmed() == QLatin1String("1");
        x.PrdEntId = qint64(l.num(colPrdEntId));
        d.lines.push_back(x);
    }
    return d;
}

void FrmPurPhrmI::SavePurBill()
{
    Context& c = ctx();
    blnSaved = false;
    FG->hideEditors();
    if (!ValidatePurBill())
        return;
    itemdocs::ItemDoc doc;
    itemdocs::SaveResult r;
    try {
        doc = gather();
        itemdocs::ItemDocWriter writer(year(), mst());
        r = writer.save(doc, itemdocs::purchaseProfile(localDocId));
    } catch (...) {
        showTrapped(QStringLiteral("(Saving): "));
        return;
    }
    if (!r.ok()) {
        if (r.status == itemdocs::SaveResult::Status::Deleted)
            c.gLastDocDate = doc.DocDate;
        ui::MsgBox(r.message, r.icon == itemdocs::SaveResult::Icon::Information ? ui::vbInformation : ui::vbExclamation,
                   r.title);
        return;
    }
    TxtDocNo->setText(QString::number(r.DocNo));
    lngTrnId = r.SPId;
    lngTemp = r.SPId;
    runBillwise(doc, r);
    blnSaved = true;
    c.gSpId = long(r.SPId);
    // The amount in words is that of the rounded net, as the voucher carries.
    c.gAmtInWords = VxToWords(doc.netAmount, 0);
    c.gLastDocDate = doc.DocDate;
    clearInputs();
    SetFormDefault();
    if (TxtDocPrefix->isEnabled() && TxtDocPrefix->isVisible())
        TxtDocPrefix->setFocus();
}

// The party's bill-wise adjustment, after the commit (the removal of a former
// party's item and the shrink ran inside the save).
void FrmPurPhrmI::runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r)
{
    if (isGrn() || r.billwiseActId <= 0 || r.billwiseShrunk)
        return;
    Context& c = ctx();
    try {
        FrmBilAdjDoc* dlg = FrmBilAdjDoc::instance();
        dlg->PopGrid(c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, r.billwiseActId, QStringLiteral("2"),
                     c.gLocId, localDocId, r.DocPref, r.DocNo, doc.DocDate, doc.dueDate(), QStringLiteral("1"),
                     r.File1Id, doc.netAmount, r.billwiseEdited ? QStringLiteral("2") : QStringLiteral("1"));
        dlg->exec();
    } catch (...) {
        FrmBilAdjDoc::Unload();
        showTrapped(QStringLiteral("Bill Adjustment "));
    }
}

// ---------------------------------------------------------------- edit and delete

bool FrmPurPhrmI::editGuards(bool forEdit)
{
    const Context& c = ctx();
    const QString tail = QStringLiteral("'\nis prepared using this GRN.\n\nTo edit/delete this GRN, first you need to "
                                        "delete the purchase voucher.");
    auto dmy = [](const QDate& v) { return QLocale::c().toString(v, QStringLiteral("dd-MM-yyyy")); };
    const db::Recordset made = year().query(
        QStringLiteral("Select DocPref, DocNo, DocDate from SP where DocId = 92 and DCGRN = ? order by SPId limit 1"),
        {lngTrnId});
    if (!made.empty()) {
        ui::MsgBox((forEdit ? QStringLiteral("Can't Edit/Update/Delete, becuase purchase voucher ")
                            : QStringLiteral("Can't Edit/Update/Delete, because purchase voucher "))
                       + QLatin1Char('\'') + made[0].toString() + made[1].toString() + QStringLiteral(" Dated ")
                       + dmy(made[2].toDate()) + tail,
                   ui::vbInformation, kValidation);
        return false;
    }
    const db::Recordset own = year().query(QStringLiteral("Select LinkId from SP where SPId = ?"), {lngTrnId});
    const qint64 link = own.empty() ? 0 : own[0].toInt();
    if (link >= 1) {
        const db::Recordset p =
            year().query(QStringLiteral("Select DocPref, DocNo, DocDate from SP where SPId = ?"), {link});
        const QString ref = p.empty() ? QString()
                                      : p[0].toString() + p[1].toString() + QStringLiteral("  Dated: ")
                                            + dmy(p[2].toDate());
        ui::MsgBox(QStringLiteral("Can't Edit/Update/Delete, because purchase voucher ") + QLatin1Char('\'') + ref
                       + tail,
                   ui::vbInformation, kValidation);
        return false;
    }
    return ChkEditDelPass(c.gUserId, m_shown ? m_shown->DocDate : DTPDate->value());
}

void FrmPurPhrmI::cmdEdit()
{
    try {
        if (!m_shown || !editGuards(true))
            return;
        if (!blnEditAllowed) {
            ui::MsgBox(QStringLiteral("This document is saved as multiple godown product. Editing this may result in "
                                      "negative balance quantity."),
                       ui::vbCritical, QStringLiteral("Message"));
            return;
        }
        closeSeries();
        setDocState(DocState::Edit);
        ChkUpStk->setEnabled(tagId(txtGRNNo) <= 0 && !blnGRNLines);
        FG->hideEditors();
        blnNewBill = false;
        dtBillDate = m_shown->DocDate;
        putBackStoredNumber();
        if (DTPDate->isVisible() && DTPDate->isEnabled())
            DTPDate->setFocus();
    } catch (...) {
        showTrapped(QStringLiteral("Editing "));
    }
}

void FrmPurPhrmI::cmdDelete()
{
    try {
        if (!m_shown || !editGuards(false))
            return;
        putBackStoredNumber();
        if (!blnEditAllowed) {
            ui::MsgBox(QStringLiteral("This document is saved as multiple godown product. Deleting this may result in "
                                      "negative balance quantity."),
                       ui::vbCritical, QStringLiteral("Message"));
            return;
        }
        Context& c = ctx();
        // A batch that later documents draw on keeps this receipt.
        for (int r = 1; r <= FG->rows() - 2; ++r) {
            if (FG->num(r, colPrdEntId) <= 0)
                continue;
            if (!AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, m_shown->DocDate, int(tagId(CboGdn)), c.gLocId,
                              int(FG->num(r, colUnitId)), long(FG->num(r, colPrdId)), long(FG->num(r, colPrdEntId)),
                              QString::number(lngTrnId), localDocId, 0)) {
                ui::MsgBox(kDeleteUsed, ui::vbCritical);
                return;
            }
        }
        if (ui::MsgBox(QStringLiteral("Are you sure to delete the bill?"), ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
            return;
        DeletePurBill();
    } catch (...) {
        showTrapped(QStringLiteral("Deleting "));
    }
}

void FrmPurPhrmI::DeletePurBill()
{
    itemdocs::ItemDocWriter writer(year(), mst());
    const itemdocs::SaveResult r = writer.remove(lngTrnId, itemdocs::purchaseProfile(localDocId));
    if (!r.ok()) {
        ui::MsgBox(r.message, ui::vbInformation, r.title.isEmpty() ? kInfoMsg : r.title);
        if (r.status != itemdocs::SaveResult::Status::Deleted)
            return;
    }
    clearInputs();
    SetFormDefault();
    if (TxtDocPrefix->isEnabled() && TxtDocPrefix->isVisible())
        TxtDocPrefix->setFocus();
    if (blnSeriesOpen) {
        const qint64 gone = r.SPId;
        for (size_t i = 0; i < series.size(); ++i)
            if (series[i] == gone) {
                series.erase(series.begin() + qsizetype(i));
                if (seriesPos >= int(i))
                    --seriesPos;
                break;
            }
        if (series.empty())
            closeSeries();
    }
}

// ---------------------------------------------------------------- search and series

void FrmPurPhrmI::cmdSearch()
{
    try {
        if (lngTrnId > 0)
            putBackStoredNumber();
        blnNewBill = false;
        Context& c = ctx();
        const int former = c.gDocId;
        c.gDocId = localDocId;
        c.gSrchDocId = 0;
        {
            frmSrchPhrmDoc dlg(this);
            dlg.exec();
        }
        c.gDocId = former;
        const qint64 id = c.gSrchDocId > 0 ? qint64(c.gSrchDocId) : lngTrnId;
        if (id > 0 && showStored(id)) {
            closeSeries();
            return;
        }
        TxtDocNo->clear();
        TxtDocPrefix->setFocus();
    } catch (...) {
        showTrapped(QStringLiteral("Searching "));
    }
}

void FrmPurPhrmI::walk(bool up)
{
    try {
        if (blnSeriesOpen) {
            if (up) {
                if (++seriesPos >= int(series.size())) {
                    ui::MsgBox(QStringLiteral("Last Bill of the series"), ui::vbInformation);
                    seriesPos = int(series.size()) - 1;
                }
            } else if (--seriesPos < 0) {
                ui::MsgBox(QStringLiteral("First Bill of the series"), ui::vbInformation);
                seriesPos = 0;
            }
        } else {
            const Context& c = ctx();
            const QString prefix = TxtDocPrefix->text().trimmed();
            const db::Recordset rs = year().query(
                QStringLiteral("Select SPId, DocNo from SP where NewId = ? and OldId = ? and DocId = ?")
                    + (prefix.isEmpty() ? QString() : QStringLiteral(" and upper(trim(DocPref)) = upper(trim(?))"))
                    + QStringLiteral(" order by SPId"),
                prefix.isEmpty() ? db::Params{c.gNewId, c.gYearId, localDocId}
                                 : db::Params{c.gNewId, c.gYearId, localDocId, prefix});
            if (rs.empty()) {
                ui::MsgBox(QStringLiteral("No records"), ui::vbInformation, QStringLiteral("Search Bill"));
                clearInputs();
                if (!up)
                    SetFormDefault();
                return;
            }
            series.clear();
            int found = -1;
            const QString no = TxtDocNo->text().trimmed();
            for (size_t i = 0; i < rs.size(); ++i) {
                series.push_back(rs.field(i, 0).toInt());
                if (found < 0 && !no.isEmpty() && rs.field(i, 1).toString().trimmed() == no)
                    found = int(i);
            }
            blnSeriesOpen = true;
            if (found < 0)
                seriesPos = 0;
            else
                seriesPos = up ? std::min(found + 1, int(series.size()) - 1) : std::max(found - 1, 0);
        }
        showStored(series[size_t(seriesPos)]);
    } catch (...) {
        showTrapped(up ? QStringLiteral("Up Click ") : QStringLiteral("Down Key "));
    }
}

// ---------------------------------------------------------------- showing a stored document

void FrmPurPhrmI::ShowPurBill(const itemdocs::ItemDoc& d)
{
    try {
        blnEditAllowed = true;
        footer->clearAll();
        m_shown = d;
        lngTrnId = d.SPId;
        TxtDocPrefix->setText(d.DocPref);
        TxtDocNo->setText(d.DocNo > 0 ? QString::number(d.DocNo) : QString());
        DTPDate->setValue(d.DocDate);
        dtBillDate = d.DocDate;
        TxtDueDays->setText(d.DueDays);
        DTPDueDate->setValue(d.DocDate.addDays(qint64(db::leadingNumber(d.DueDays))));
        const qint64 party = d.CNTId == 0 ? d.Act1Id : d.CNTId;
        const Account a = accountById(party);
        const int pi = CmbParty->findData(int(party));
        if (pi >= 0)
            CmbParty->setCurrentIndex(pi);
        else
            CmbParty->setEditText(a.name);
        TxtParty->setText(a.code);
        setTagId(TxtParty, party);
        setTagId(txtGRNNo, d.DCGRN);
        txtGRNNo->setText(d.DcNo);
        DTPGRNDate->setValue(d.DcDate);
        TxtOrderNo->setText(d.PONo);
        DTPOrderDate->setValue(d.PODate);
        TxtBillNo->setText(d.BillNo);
        DTPBillDate->setValue(d.BillDate);
        footer->setPair(0, d.DiscRate, d.DiscVal);
        footer->setPair(1, d.STaxRate, d.STaxVal);
        footer->setPair(2, d.AddOthRate, d.AddOthVal);
        footer->setPair(3, d.LessOthRate, d.LessOthVal);
        footer->setPair(4, d.TOTRate, d.TOTVal);
        footer->setFigure(QStringLiteral("LblRound"), d.RoundUp);
        const int ti = CboTax->findData(int(db::leadingNumber(d.STaxType)));
        CboTax->setCurrentIndex(ti >= 0 ? ti : 0);
        intGdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
        selectById(CboGdn, intGdnId);
        setTagId(CboGdn, intGdnId);
        setTagId(CboCost, d.CostId);
        if (d.CostId == 0 && CboCost->count() > 0)
            CboCost->setCurrentIndex(0);
        else
            selectById(CboCost, d.CostId);
        txtRmk->setText(d.DocRmk);
        ChkUpStk->setChecked(d.UpStk == QLatin1String("2"));
        if (d.Act1Id == 1 && d.Grp1Id == 2)
            optCash->setChecked(true);
        else
            optCredit->setChecked(true);
        ShowPurBillLines(d);
        footer->intEditSrc = kMarkerGrid;
        lngTemp = lngTrnId;
    } catch (...) {
        showTrapped(QStringLiteral("Displaying "));
    }
}

void FrmPurPhrmI::ShowPurBillLines(const itemdocs::ItemDoc& d)
{
    Context& c = ctx();
    blnGRNLines = false;
    FG->setRows(1);
    double gross = 0, totFG = 0, totMRP = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        PurchaseLine l;
        try {
            const db::Recordset p = mst().query(
                QStringLiteral("Select PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId = ?"), {x.PrdId});
            const db::Recordset u =
                mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {x.UnitId});
            l.putPlain(colSpDetId, x.SpDetId);
            l.putPlain(colSrNo, x.SrNo);
            l.set(colPrdCode, p.empty() ? QString() : p[0].toString());
            l.set(colPrdName, p.empty() ? QString() : p[1].toString());
            l.set(colBatchNo, x.RgEntNo);
            const QDate exp = services::batches::parseExpiry(x.RgPgNo);
            l.set(colExpiry, exp.isValid() ? dateText(exp) : QString());
            l.set(colBalStk,
                  FmtNum(GetPos(DTPDate->value(), DTPDate->value(), long(x.PrdId), c.gCnYear.get(),
                                QStringLiteral("CL"), c.gNewId, c.gYearId, int(x.PGdnId), c.gLocId, 0,
                                int(tagId(CboCost)), 0),
                         2)
                      + QLatin1Char(' ') + GetUnit(long(x.PrdId), 1));
            l.putPlain(colQty, x.Qty);
            l.putPlain(colFreeQty, x.Qty1);
            l.put2(colActRate, x.Rate);
            l.put2(colMRP, x.MRPRate);
            l.put2(colAmount, x.Qty * x.Rate);
            l.put2(colDiscRate, x.Disc1Rate);
            l.put2(colDiscVal, l.num(colDiscRate) * l.num(colAmount) / 100);
            l.put2(colDiscRate2, x.Disc3Rate);
            l.put2(colDiscVal2, l.num(colDiscRate2) * (l.num(colAmount) - l.num(colDiscVal)) / 100);
            l.set(colBatchCtrl, p.empty() ? QString() : p[2].toString().trimmed());
            l.put2(colAdd, x.ExVal.value_or(0));
            const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
            l.putPlain(colTaxTypeId, code);
            l.set(colTaxType, lineTaxName(code == 0 ? 1 : code));
            l.put2(colTaxRate, x.ExRate);
            l.put2(colTaxVal, x.ExPUnit);
            l.put2(colRate, x.Qty4 != 0 ? x.Qty4 : x.Rate);
            l.putPlain(colPrdId, x.PrdId);
            l.putPlain(colUnitId, x.UnitId);
            l.set(colUnit, u.empty() ? QString() : u[0].toString());
            l.put2(colStkRate, x.Disc2Rate);
            l.put2(colRetRate, x.Disc2Val);
            l.set(colGRNNo, x.LnkDocNo.trimmed());
            l.putPlain(colGRNId, x.LnkTrnId);
            if (x.LnkTrnId > 0)
                blnGRNLines = true;
            qint64 batch = x.PrdEntId;
            if (batch <= 0 && l.cell[colBatchCtrl] == QLatin1String("1"))
                batch = services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo, exp);
            l.putPlain(colPrdEntId, batch);
            // The total by the line's own cells: a tax included in the MRP counts once.
            l.put2(colTotAmt, LineTotal(l, settings));
        } catch (...) {
            showTrapped(QStringLiteral("Display Body "));
        }
        putLine(row, l);
        gross += l.num(colTotAmt);
        totFG += l.num(colFreeQty) * (settings.taxOnRate() ? l.num(colActRate) : l.num(colMRP));
        totMRP += l.num(colQty) * l.num(colMRP);
        footer->setFigure(QStringLiteral("LblGross"), gross);
        footer->setFigure(QStringLiteral("LblTotFG"), totFG);
        footer->setFigure(QStringLiteral("LblTotMRP"), totMRP);
        // A line kept in another godown than the header's: its batch must still move.
        if (x.PGdnId != intGdnId && l.num(colPrdEntId) > 0
            && !AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, d.DocDate, int(x.PGdnId), c.gLocId, x.UnitId,
                             long(x.PrdId), long(l.num(colPrdEntId)), QString::number(d.SPId), localDocId, 0))
            blnEditAllowed = false;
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
const app::RegisterWindow regPurchase(QStringLiteral("FrmPurPhrmI"), [](QWidget* p) { return new FrmPurPhrmI(p); });
} // namespace

} // namespace vv::entries::purchase
