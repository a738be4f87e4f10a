#include "entries/purchase/FrmPurPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmSrchPhrmDoc.h"
#include "entries/common/itemgrid.h"
#include "masters/accounts/addparty.h"
#include "masters/general/lclcostset.h"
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
#include "services/rates/rates.h"
#include "services/stock/stock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::entries::purchase {

using namespace dg;

namespace {

const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCap = QStringLiteral("Validation Message");
const QString kInformative = QStringLiteral("Informative message");
const QString kInfoMsg = QStringLiteral("Information Message");
const QString kInUse = QStringLiteral("Can't Delete. Some Transactions are using this entry.");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

double round2(double v) { return FmtNum(v, 2).toDouble(); }

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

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

// A failing step shows its label, the error number and the description.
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

struct Account {
    qint64 id = 0;
    QString name, code;
};

// Accounts the party list holds: assets, liabilities, employees, parties
// and cash, apart from account 13.
const QString kPartyFilter =
    QStringLiteral(" and a.ActId <> 13 and g.ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH')");

Account partyWhere(const QString& column, const QString& text)
{
    Account a;
    const db::Recordset rs = mst().query(
        QStringLiteral("Select a.ActId, a.ActName, a.ActUsrCode1 from ActMst a join ActGrpMst g on a.ActGrpId = "
                       "g.ActGrpId where a.NewId = ? and upper(trim(a.")
            + column + QStringLiteral(")) = upper(trim(?))") + kPartyFilter + QStringLiteral(" order by a.ActId"),
        {ctx().gNewId, text});
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.name = rs[1].toString();
        a.code = rs[2].toString();
    }
    return a;
}

QString unitName(int unitId)
{
    const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {unitId});
    return u.empty() ? QString() : u[0].toString();
}

} // namespace

// ---------------------------------------------------------------- arithmetic

DgLineFigures dgLineFigures(double qty, double rate, double taxRate)
{
    DgLineFigures f;
    f.amount = round2(qty * rate);
    f.taxVal = round2(f.amount * taxRate / 100);
    f.total = round2(f.amount + f.taxVal);
    return f;
}

DgTotals CalPurTotalsDG(const std::vector<double>& lineTotals, DgFooter& f, int marker)
{
    double total = 0;
    for (double t : lineTotals)
        total += t;
    DgTotals r;
    r.gross = round2(total);
    auto& rate = f.rate;
    auto& value = f.value;
    auto base = [&] { return total - value[0]; };
    auto others = [&] {
        value[1] = round2(base() * rate[1] / 100);
        value[2] = round2(base() * rate[2] / 100);
        value[3] = round2(base() * rate[3] / 100);
    };
    switch (marker) {
    case 1:
        if (total > 0) {
            rate[0] = round2(value[0] * 100 / total);
            others();
        }
        break;
    case 2: value[1] = round2(base() * rate[1] / 100); break;
    case 4: value[2] = round2(base() * rate[2] / 100); break;
    case 6: value[3] = round2(base() * rate[3] / 100); break;
    case 3:
    case 5:
    case 7: {
        // A rate from its typed value; without a base it stays as it is.
        const int pair = (marker - 1) / 2;
        if (total > 0 && base() != 0)
            rate[size_t(pair)] = round2(value[size_t(pair)] * 100 / base());
        break;
    }
    default:  // -1 (a line changed) and 0 (the discount rate)
        value[0] = round2(total * rate[0] / 100);
        others();
        break;
    }
    r.net = round2(r.gross - value[0] + value[1] + value[2] - value[3]);
    return r;
}

// ---------------------------------------------------------------- building

FrmPurPhrmDG::FrmPurPhrmDG(QWidget* parent) : ItemDocWindow(parent)
{
    setObjectName(QStringLiteral("FrmPurPhrmDG"));
    setWindowTitle(QStringLiteral("Purchase"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(6855));
    move(ui::twipsToPixels(20), 0);
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    build();
}

FrmPurPhrmDG::~FrmPurPhrmDG() = default;

void FrmPurPhrmDG::build()
{
    auto line = [this](const char* name, int maxLen = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLen > 0)
            e->setMaxLength(maxLen);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto date = [this](const char* name) {
        auto* d = new ui::DatePicker(this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    DTPDate = date("DTPDate");
    numberRow()->addWidget(label(QStringLiteral("Date")));
    numberRow()->addWidget(DTPDate);
    numberRow()->addStretch();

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
    DTPGRNDate = date("DTPGRNDate");
    CboCost = combo("CboCost");
    ChkUpStk = new QCheckBox(QStringLiteral("Don't Update Stock"), this);
    ChkUpStk->setObjectName(QStringLiteral("ChkUpStk"));

    auto* head = new QGridLayout;
    body()->addLayout(head);
    auto* party = new QHBoxLayout;
    party->addWidget(TxtParty);
    party->addWidget(CmbParty, 1);
    head->addWidget(label(QStringLiteral("Party")), 0, 0);
    head->addLayout(party, 0, 1, 1, 3);
    head->addWidget(label(QStringLiteral("DueDays")), 0, 4);
    head->addWidget(TxtDueDays, 0, 5);
    head->addWidget(label(QStringLiteral("DueDate")), 0, 6);
    head->addWidget(DTPDueDate, 0, 7);
    head->addWidget(label(QStringLiteral("Party Bill No")), 1, 0);
    head->addWidget(TxtBillNo, 1, 1);
    head->addWidget(label(QStringLiteral("Bill Date")), 1, 2);
    head->addWidget(DTPBillDate, 1, 3);
    head->addWidget(label(QStringLiteral("Order No")), 1, 4);
    head->addWidget(TxtOrderNo, 1, 5);
    head->addWidget(label(QStringLiteral("Order Date")), 1, 6);
    head->addWidget(DTPOrderDate, 1, 7);
    head->addWidget(label(QStringLiteral("GRN No")), 2, 0);
    head->addWidget(txtGRNNo, 2, 1);
    head->addWidget(label(QStringLiteral("GRN Date")), 2, 2);
    head->addWidget(DTPGRNDate, 2, 3);
    head->addWidget(label(QStringLiteral("Cost")), 2, 4);
    head->addWidget(CboCost, 2, 5);
    head->addWidget(ChkUpStk, 2, 6, 1, 2);

    buildGrid();

    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    auto* left = new QGridLayout;
    foot->addLayout(left);
    txtRmk = line("txtRmk");
    left->addWidget(label(QStringLiteral("Narration")), 0, 0);
    left->addWidget(txtRmk, 0, 1);
    // The shell's footer has five pairs; this bill uses four.
    footer = new ChargeFooter({{{"TxtDiscRate", "TxtDiscVal", " Discount ", "LblGross"},
                                {"TxtSTaxRate", "TxtSTaxVal", "S.Tax ", "LblGross"},
                                {"TxtAORate", "TxtAOVal", "Add Other", "LblGross"},
                                {"TxtLORate", "TxtLOVal", "Less Other", "LblGross"},
                                {"TxtUnused", "TxtUnusedVal", "", "LblGross"}}},
                              {{"LblGross", "Gross"}, {"LblNet", "Net"}}, this);
    for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(4), footer->rateBox(4), footer->valueBox(4)})
        w->hide();
    foot->addWidget(footer, 1);
    footer->recalc = [this] { CalPurTotalsDG(); };
    // Footer boxes: digits, ".", "/", Backspace and Enter.
    footer->dropKey = [](int, int k) { return !(k >= 46 && k <= 57) && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter; };

    dropQuotesIn({TxtParty, CmbParty, CboCost, TxtBillNo, TxtOrderNo, txtGRNNo, txtRmk});
    ui::onKeyPress(TxtDueDays, [](int& k) {
        if (!(k >= '0' && k <= '9') && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter)
            k = 0;
    });
    for (QComboBox* c : {CmbParty, CboCost})
        ui::setDropDownOnFocus(c);
    for (QLineEdit* e : {TxtParty, TxtDueDays, TxtBillNo, TxtOrderNo, txtGRNNo, txtRmk})
        ui::onFocus(e, [e] { e->selectAll(); });
    ui::onValidate(TxtParty, [this] { return TxtParty_Validate(); });
    ui::onValidate(CmbParty, [this] { return CmbParty_Validate(); });
    ui::onValidate(CboCost, [this] { return CboCost_Validate(); });
    ui::onValidate(DTPDate, [this] { return DTPDate_Validate(); });
    connect(TxtDueDays, &QLineEdit::textEdited, this, [this] {
        DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
    });
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this] {
        if (DTPDueDate->hasFocus() && DTPDate->value().isValid() && DTPDueDate->value().isValid())
            TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    });

    registerInputs({FG});
}

void FrmPurPhrmDG::buildGrid()
{
    FG = new ItemGrid(this);
    FG->setObjectName(QStringLiteral("FG"));
    body()->addWidget(FG, 1);
    auto list = [this](const char* name, bool editable) {
        auto* c = new QComboBox(FG);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->hide();
        FG->addEditor(c);
        ui::setTag(c, ui::NoEnterTag);
        return c;
    };
    cmbPrd = list("cmbPrd", true);
    CboUnit1 = list("CboUnit1", true);
    CboGdn = list("CboGdn", false);  // takes no typed key
    wireGrid();
}

void FrmPurPhrmDG::showEvent(QShowEvent* event)
{
    ItemDocWindow::showEvent(event);
    Load();
}

void FrmPurPhrmDG::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    try {
        SetProp();
    } catch (...) {
        showTrapped(QStringLiteral("Set Prop "));
    }
    try {
        FillLists();
    } catch (...) {
        showTrapped(QStringLiteral("Populating "));
    }
    clearForm();
    setDefaults();
    Context& c = ctx();
    if (c.gMdlTrnId > 0) {
        const qint64 id = c.gMdlTrnId;
        c.gMdlTrnId = 0;
        showStored(id);
    }
}

void FrmPurPhrmDG::SetProp()
{
    const Context& c = ctx();
    const QString batchCap = c.gBatchCap.isEmpty() ? QStringLiteral("Batch No.     ") : c.gBatchCap;
    const QString expiryCap = c.gExpiryCap.isEmpty() ? QStringLiteral("Expiry Date   ") : c.gExpiryCap;
    FG->clear();
    FG->setRows(2);
    FG->setCols(kCols);
    FG->setFormatString(QStringLiteral("Sr.|Prod.Code|Product Name                      |") + batchCap
                        + QStringLiteral("     |") + expiryCap
                        + QStringLiteral("            |Godown                      |Bal. Stk.      |>Qty      "
                                         "|>Free Qty|Unit        ")
                        + QStringLiteral("|>Rate        |>Amount           |STaxRate      |STaxVal         "
                                         "|Total Amount|MRP        ")
                        + QStringLiteral("|PrdId|GdnId|UnitId|PrdEntId"));
    FG->setColumnNames({"colSrNo", "colPrdCode", "colPrdName", "colBatchNo", "colExpiry", "colGodown", "colBalStk",
                        "colQty", "colFreeQty", "colUnit", "colRate", "colAmount", "colTaxRate", "colTaxVal",
                        "colTotAmt", "colMRP", "colPrdId", "colGdnId", "colUnitId", "colPrdEntId"});
    for (int col = colPrdId; col <= colPrdEntId; ++col)
        FG->setColWidth(col, 0);
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    for (int col : {colPrdCode, colBatchNo})
        FG->setColKind(col, ItemGrid::KindText);
    for (int col : {colPrdName, colGodown, colUnit})
        FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(colExpiry, ItemGrid::KindDate);
    for (int col : {colQty, colFreeQty, colRate, colAmount, colTaxRate, colTaxVal, colMRP})
        FG->setColKind(col, ItemGrid::KindNumber);
    for (int col : {colSrNo, colBalStk, colTotAmt, colPrdId, colGdnId, colUnitId, colPrdEntId})
        FG->setColKind(col, ItemGrid::KindLocked);
    for (const QString& n : {"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void FrmPurPhrmDG::FillLists()
{
    const int co = ctx().gNewId;
    auto fill = [co](QComboBox* c, const QString& sql) {
        c->clear();
        const db::Recordset rs = mst().query(sql, {co});
        for (const auto& row : rs.rows())
            c->addItem(row[0].toString(), row[1].toInt());
        c->setCurrentIndex(-1);
    };
    fill(CboGdn, QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? order by GdnName"));
    fill(CboCost, QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"));
    fill(CmbParty, QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                                  "where a.NewId = ?")
                       + kPartyFilter + QStringLiteral(" order by a.ActName"));
    fill(cmbPrd, QStringLiteral("Select PrdName, PrdId from PrdMst where NewId = ? order by PrdName"));
}

// Empties every input, the grid back to one numbered row.
void FrmPurPhrmDG::clearForm()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && e != TxtDocPrefix && e != TxtDocNo
            && e->parentWidget() != FG && !qobject_cast<QDateEdit*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : {CmbParty, CboCost}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ChkUpStk->setChecked(false);
    footer->clearAll();
    FG->resetLines();
}

void FrmPurPhrmDG::setDefaults()
{
    Context& c = ctx();
    FG->hideEditors();
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPrd, CboUnit1, CboGdn})
        w->hide();
    lngTrnId = 0;
    m_shown.reset();
    footer->clearAll();
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    TxtParty->clear();
    setTagId(TxtParty, 0);
    CmbParty->setCurrentIndex(-1);
    CmbParty->setEditText(QString());
    if (CboCost->count() > 0) {
        CboCost->setCurrentIndex(0);
        setTagId(CboCost, CboCost->itemData(0).toInt());
    }
    blnNewBill = false;
    try {
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {c.gNewId, c.gYearId, kDocId}));
    } catch (...) {
        showTrapped(QStringLiteral("Default "));
    }
    setDocState(DocState::Idle);
}

void FrmPurPhrmDG::stateApplied(DocState state)
{
    FG->setAcceptsKeys(state == DocState::New || state == DocState::Edit);
    footer->setBoxesEnabled(state == DocState::New || state == DocState::Edit);
}

// ---------------------------------------------------------------- commands

void FrmPurPhrmDG::onCommand(Command c)
{
    try {
        switch (c) {
        case CmdNew:
            prefixLeft();
            numberLeft();
            break;
        case CmdEdit: cmdEdit(); break;
        case CmdDelete: cmdDelete(); break;
        case CmdPrint: cmdPrint(); break;
        case CmdSave: SavePurBillDG(); break;
        case CmdSavePrint:
            if (SavePurBillDG())
                printBill();
            break;
        case CmdCancel: cmdCancel(); break;
        case CmdSearch: cmdSearch(); break;
        case CmdClose:
            if (ui::MsgBox(closeQuestion, ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
                m_seriesOpen = false;
                closeWindow();
            }
            break;
        }
    } catch (...) {
        showTrapped(QStringLiteral("Command "));
    }
}

void FrmPurPhrmDG::cmdCancel()
{
    m_seriesOpen = false;
    lngTrnId = 0;
    clearForm();
    setDefaults();
    if (TxtDocPrefix->isEnabled())
        TxtDocPrefix->setFocus();
}

void FrmPurPhrmDG::cmdEdit()
{
    if (!m_shown || !ChkEditDelPass(ctx().gUserId, m_shown->DocDate))
        return;
    m_seriesOpen = false;
    setDocState(DocState::Edit);
    for (Command c : {CmdNew, CmdEdit, CmdDelete, CmdSearch, CmdPrint})
        button(c)->setEnabled(false);
    FG->hideEditors();
    DTPDate->setFocus();
    const db::Recordset rs = year().query(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), {lngTrnId});
    if (!rs.empty()) {
        TxtDocPrefix->setText(rs[0].toString());
        TxtDocNo->setText(rs[1].toString());
    }
}

void FrmPurPhrmDG::cmdDelete()
{
    if (!m_shown || !ChkEditDelPass(ctx().gUserId, m_shown->DocDate))
        return;
    const db::Recordset rs = year().query(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), {lngTrnId});
    if (!rs.empty()) {
        TxtDocPrefix->setText(rs[0].toString());
        TxtDocNo->setText(rs[1].toString());
    }
    DeletePurBillDG();
}

void FrmPurPhrmDG::cmdSearch()
{
    Context& c = ctx();
    if (m_shown) {
        TxtDocNo->setText(QString::number(m_shown->DocNo));
        TxtDocPrefix->setText(m_shown->DocPref);
    }
    blnNewBill = false;
    c.gDocId = kDocId;
    c.gSrchDocId = 0;
    {
        frmSrchPhrmDoc dlg(this);
        dlg.exec();
    }
    const qint64 picked = c.gSrchDocId;
    if (picked > 0 && showStored(picked)) {
        m_seriesOpen = false;
        return;
    }
    if (!m_shown) {
        TxtDocNo->clear();
        TxtDocPrefix->setFocus();
    }
}

void FrmPurPhrmDG::cmdPrint()
{
    if (!m_shown)
        return;
    const db::Recordset rs = year().query(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), {lngTrnId});
    if (!rs.empty()) {
        TxtDocPrefix->setText(rs[0].toString());
        TxtDocNo->setText(rs[1].toString());
    }
    Context& c = ctx();
    c.gSpId = long(lngTrnId);
    c.gAmtInWords = VxToWords(footer->figure(QStringLiteral("LblNet")), 0);
    printBill();
}

// The bill print dialog, "Purchase Voucher Report", for gSpId.
void FrmPurPhrmDG::printBill()
{
    ctx().gDocId = kDocId;
    app::WindowRegistry& reg = app::WindowRegistry::instance();
    if (!reg.contains(QStringLiteral("RptPhrmBill"))) {
        ui::MsgBox(QStringLiteral("This window is not available yet."), ui::vbInformation,
                   QStringLiteral("Information message"));
        return;
    }
    QWidget* w = reg.create(QStringLiteral("RptPhrmBill"), this);
    if (!w)
        return;
    w->setWindowTitle(QStringLiteral("Purchase Voucher Report"));
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        delete d;
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

// ---------------------------------------------------------------- numbering

bool FrmPurPhrmDG::prefixLeft()
{
    if (!TxtDocPrefix->isEnabled() || m_inNumber)
        return true;
    try {
        m_seriesOpen = false;
        TxtDocNo->setText(QString::number(
            itemdocs::nextNumber(year(), {ctx().gNewId, ctx().gYearId, kDocId}, TxtDocPrefix->text())));
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
    }
    return true;
}

bool FrmPurPhrmDG::numberLeft()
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
            clearForm();
            setDefaults();
            TxtDocNo->clear();
            return true;
        }
        const itemdocs::Series s{ctx().gNewId, ctx().gYearId, kDocId};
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
            TxtDocNo->setText(QString::number(m_shown->DocNo));
            TxtDocPrefix->setText(m_shown->DocPref);
        }
        return false;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

void FrmPurPhrmDG::enterNewBill()
{
    m_seriesOpen = false;
    const QString pref = TxtDocPrefix->text(), no = TxtDocNo->text();
    clearForm();
    setDefaults();
    TxtDocPrefix->setText(pref);
    TxtDocNo->setText(no);
    setDocState(DocState::New);
    DTPDate->setFocus();
    blnNewBill = true;
    dtCheckDate = DTPDate->value();
}

void FrmPurPhrmDG::walk(bool up)
{
    if (!TxtDocPrefix->isEnabled())
        return;
    try {
        if (!m_seriesOpen) {
            m_series.clear();
            std::vector<qint64> numbers;
            year().forEach(QStringLiteral("Select SPId, DocNo from SP where NewId = ? and OldId = ? and DocId = ? "
                                          "and upper(trim(DocPref)) = upper(trim(?)) order by SPId"),
                           {ctx().gNewId, ctx().gYearId, kDocId, TxtDocPrefix->text()},
                           [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                               m_series.push_back(r[0].toInt());
                               numbers.push_back(r[1].toInt());
                               return true;
                           });
            if (m_series.empty()) {
                ui::MsgBox(QStringLiteral("No records"), ui::vbInformation, QStringLiteral("Search Bill"));
                clearForm();
                if (!up)
                    setDefaults();
                return;
            }
            m_seriesOpen = true;
            const int last = int(m_series.size()) - 1;
            m_seriesPos = 0;
            const QString typed = TxtDocNo->text().trimmed();
            for (int i = 0; !typed.isEmpty() && i <= last; ++i)
                if (numbers[size_t(i)] == typed.toLongLong()) {
                    m_seriesPos = up ? std::min(i + 1, last) : std::max(i - 1, 0);
                    break;
                }
        } else {
            const int last = int(m_series.size()) - 1;
            if (up && ++m_seriesPos > last) {
                ui::MsgBox(QStringLiteral("Last Bill of the series"), ui::vbInformation);
                m_seriesPos = last;
            } else if (!up && --m_seriesPos < 0) {
                ui::MsgBox(QStringLiteral("First Bill of the series"), ui::vbInformation);
                m_seriesPos = 0;
            }
        }
        const bool open = m_seriesOpen;
        showStored(m_series[size_t(m_seriesPos)]);
        m_seriesOpen = open;
    } catch (...) {
        showTrapped(QStringLiteral("Series "));
    }
}

// ---------------------------------------------------------------- header

bool FrmPurPhrmDG::TxtParty_Validate()
{
    try {
        const QString code = TxtParty->text();
        if (code.isEmpty())
            return true;
        const Account a = partyWhere(QStringLiteral("ActUsrCode1"), code);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no party with this code."));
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

bool FrmPurPhrmDG::CmbParty_Validate()
{
    try {
        const QString name = CmbParty->currentText();
        if (name.isEmpty()) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
            return true;
        }
        const Account a = partyWhere(QStringLiteral("ActName"), name);
        if (a.id > 0) {
            TxtParty->setText(a.code);
            setTagId(TxtParty, a.id);
            return true;
        }
        if (ui::MsgBox(QStringLiteral("There is no party with this name.") + QLatin1Char('\n')
                           + QStringLiteral(" Do you want to add new one?"),
                       ui::vbYesNo + ui::vbQuestion)
            == ui::vbYes)
            masters::AddParty(name.toUpper(), 5);
        return false;
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
        return true;
    }
}

bool FrmPurPhrmDG::CboCost_Validate()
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

bool FrmPurPhrmDG::DTPDate_Validate()
{
    const QDate d = DTPDate->value();
    if (d.isValid())
        DTPDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
    return true;
}

// ---------------------------------------------------------------- grid

void FrmPurPhrmDG::wireGrid()
{
    FG->rowCheck = [this](int row) { return rowCheck(row); };
    FG->onEnter = [this](int row, int col) { gridEnter(row, col); };
    FG->keyGuard = [this](int row, int col, int& key) { return gridKeyGuard(row, col, key); };
    FG->openList = [this](int row, int col, int key) { gridOpenList(row, col, key); };
    FG->commitText = [this](int row, int col, const QString& text) { return gridCommitText(row, col, text); };
    connect(FG, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) { gridKeyDown(key); });

    // The product list: Enter takes the name; leaving it without Enter too.
    ui::onKeyPress(cmbPrd, [this](int& k) {
        if (k == '\'')
            k = 0;
        else if (k == ui::KeyAsciiEnter) {
            k = 0;
            productByName(true);
        }
    });
    connect(cmbPrd, &QComboBox::activated, this, [this] {
        if (cmbPrd->isVisible())
            productByName(true);
    });
    ui::onFocus(cmbPrd, [this] { ui::dropDown(cmbPrd); }, [this] {
        if (!m_listDone && cmbPrd->isVisible() && !cmbPrd->view()->isVisible())
            productByName(false);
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
        if (!m_listDone && !CboUnit1->view()->isVisible()) {
            CboUnit1->hide();
            if (FG->isEnabled())
                FG->setFocus();
        }
    });

    ui::onKeyPress(CboGdn, [this](int& k) {
        if (k == ui::KeyAsciiEnter)
            godownEnter();
        k = 0;  // the godown list takes no typed key
    });
    connect(CboGdn, &QComboBox::activated, this, [this] {
        if (CboGdn->isVisible())
            godownEnter();
    });
    ui::onFocus(CboGdn, [this] { ui::dropDown(CboGdn); }, [this] {
        if (!CboGdn->view()->isVisible())
            CboGdn->hide();
    });
}

void FrmPurPhrmDG::gridEnter(int, int col)
{
    if (col == colMRP)
        FG->setCol(colPrdCode);
    else
        FG->moveRight();
}

bool FrmPurPhrmDG::batchAllows(int row, double newQty, int unitId)
{
    const long batch = long(FG->num(row, colPrdEntId));
    if (batch <= 0)
        return true;
    const Context& c = ctx();
    const QDate date = blnNewBill || !m_shown ? dtCheckDate : m_shown->DocDate;
    return AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, date, int(FG->num(row, colGdnId)), c.gLocId,
                        unitId > 0 ? unitId : int(FG->num(row, colUnitId)), long(FG->num(row, colPrdId)), batch,
                        QString::number(lngTrnId), kDocId, newQty);
}

bool FrmPurPhrmDG::gridKeyGuard(int row, int col, int& key)
{
    if (blnNewBill)
        dtCheckDate = DTPDate->value();
    if (FG->colKind(col) == ItemGrid::KindLocked || FG->colKind(col) == ItemGrid::KindNone)
        return false;
    if (col >= colPrdCode && col <= colGodown && FG->num(row, colPrdEntId) > 0 && !batchAllows(row, 0)) {
        ui::MsgBox(QStringLiteral("Can't Delete/Change. Some Transactions are using this entry."), ui::vbCritical);
        return false;
    }
    if (col > colPrdName && FG->num(row, colPrdId) <= 0) {
        ui::MsgBox(QStringLiteral("Please select the product first."), ui::vbOKOnly, kValidation);
        return false;
    }
    if (col >= colFreeQty && FG->num(row, colQty) == 0) {
        ui::MsgBox(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCap);
        return false;
    }
    if (col >= colTaxRate && FG->num(row, colAmount) == 0) {
        ui::MsgBox(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCap);
        return false;
    }
    if (key == '\'')
        key = 0;
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    return true;
}

void FrmPurPhrmDG::gridOpenList(int row, int col, int key)
{
    m_listDone = false;
    if (col == colPrdName) {
        FG->openListEditor(cmbPrd, key);
        if (key == ui::KeyAsciiSpace || key == ui::KeyAsciiBack || key == 0) {
            const int i = cmbPrd->findData(int(FG->num(row, colPrdId)));
            if (i >= 0)
                cmbPrd->setCurrentIndex(i);
        }
        return;
    }
    if (col == colUnit) {
        FillUnitCombo(long(FG->num(row, colPrdId)));
        FG->openListEditor(CboUnit1, key);
        return;
    }
    if (col == colGodown) {
        FillLineGdnList(long(FG->num(row, colPrdId)));
        CboGdn->setCurrentIndex(CboGdn->findData(int(FG->num(row, colGdnId))));
        FG->placeOver(CboGdn, false);
    }
}

// The closing stock, a blank and unit 1's name; all godowns for godown 0.
QString FrmPurPhrmDG::balanceText(qint64 prdId, qint64 gdnId) const
{
    const Context& c = ctx();
    const db::Recordset p = mst().query(QStringLiteral("Select PrdUnit1Id from PrdMst where PrdId = ?"), {prdId});
    const int unit = p.empty() ? 0 : int(p[0].toInt());
    const double pos = GetPos(DTPDate->value(), DTPDate->value(), long(prdId), c.gCnYear.get(), QStringLiteral("CL"),
                              c.gNewId, c.gYearId, int(gdnId), c.gLocId, unit, int(tagId(CboCost)), 0);
    return FmtNum(pos, 2) + QLatin1Char(' ') + unitName(unit);
}

double FrmPurPhrmDG::productRate(int row) const
{
    return GetPrdRate(ctx().gCnMst.get(), DTPDate->value(), long(FG->num(row, colPrdId)), int(FG->num(row, colUnitId)),
                      long(tagId(TxtParty)), int(FG->num(row, colGdnId)), 1, ctx().gNewId, 0);
}

void FrmPurPhrmDG::recalcLine(int row)
{
    const DgLineFigures f = dgLineFigures(FG->num(row, colQty), FG->num(row, colRate), FG->num(row, colTaxRate));
    FG->setNum(row, colAmount, f.amount);
    FG->setNum(row, colTaxVal, f.taxVal);
    FG->setNum(row, colTotAmt, f.total);
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalPurTotalsDG();
}

void FrmPurPhrmDG::fillFromProduct(int row, qint64 prdId, bool byCode)
{
    const db::Recordset rs =
        mst().query(QStringLiteral("Select PrdName, PrdCode, PrdUnit1Id from PrdMst where PrdId = ?"), {prdId});
    if (rs.empty())
        return;
    FG->setTextMatrix(row, colPrdId, QString::number(prdId));
    if (byCode)
        FG->setTextMatrix(row, colPrdName, rs[0].toString());
    else
        FG->setTextMatrix(row, colPrdCode, rs[1].toString());
    FG->setTextMatrix(row, colBalStk, balanceText(prdId, qint64(FG->num(row, colGdnId))));
    const int unit = int(rs[2].toInt());
    FG->setTextMatrix(row, colUnitId, QString::number(unit));
    FG->setTextMatrix(row, colUnit, unitName(unit));
    FG->setTextMatrix(row, colQty, QStringLiteral("1.00"));
    FG->setNum(row, colRate, productRate(row));
    recalcLine(row);
    FG->ensureEntryRow(colPrdId);
}

bool FrmPurPhrmDG::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (text.isEmpty()) {
            if (col == colPrdCode) {
                FG->setTextMatrix(row, colPrdCode, QString());
                FG->setTextMatrix(row, colPrdName, QString());
                FG->setTextMatrix(row, colPrdId, QString());
                if (row < FG->rows() - 1)
                    removeLine(row);
            }
            return true;
        }
        footer->intEditSrc = ChargeFooter::kEditSrcNone;
        const double v = db::leadingNumber(text);
        switch (col) {
        case colPrdCode: {
            const db::Recordset rs = mst().query(
                QStringLiteral("Select PrdId from PrdMst where NewId = ? and upper(trim(PrdCode)) = upper(trim(?)) "
                               "order by PrdId"),
                {ctx().gNewId, text});
            if (rs.empty()) {
                ui::MsgBox(QStringLiteral("There is no product with this code!"), ui::vbInformation, kValidation);
                return false;
            }
            FG->setTextMatrix(row, colPrdCode, text);
            fillFromProduct(row, rs[0].toInt(), true);
            break;
        }
        case colBatchNo: FG->setTextMatrix(row, colBatchNo, text); break;
        case colQty:
            if (v <= 0)
                return false;
            if (!batchAllows(row, v + FG->num(row, colFreeQty))) {
                ui::MsgBox(QStringLiteral("New Quantity results in  negative stock."), ui::vbOKOnly,
                           QStringLiteral("Message"));
                return false;
            }
            FG->setTextMatrix(row, colQty, QString::number(v));
            recalcLine(row);
            break;
        case colFreeQty:
            if (!batchAllows(row, FG->num(row, colQty) + v)) {
                ui::MsgBox(QStringLiteral("New Quantity results in  negative stock."), ui::vbOKOnly,
                           QStringLiteral("Message"));
                return false;
            }
            FG->setNum(row, colFreeQty, v);
            break;
        case colRate:
            if (v <= 0)
                return false;
            FG->setNum(row, colRate, v);
            recalcLine(row);
            break;
        case colAmount: {
            if (v <= 0)
                return false;
            FG->setNum(row, colAmount, v);
            const double qty = FG->num(row, colQty);
            if (qty != 0)
                FG->setNum(row, colRate, v / qty);
            const double tax = round2(v * FG->num(row, colTaxRate) / 100);
            FG->setNum(row, colTaxVal, tax);
            FG->setNum(row, colTotAmt, v + tax);
            CalPurTotalsDG();
            break;
        }
        case colTaxRate: {
            FG->setNum(row, colTaxRate, v);
            const double amount = FG->num(row, colAmount);
            const double tax = round2(amount * v / 100);
            FG->setNum(row, colTaxVal, tax);
            FG->setNum(row, colTotAmt, amount + tax);
            CalPurTotalsDG();
            break;
        }
        case colTaxVal: {
            FG->setNum(row, colTaxVal, v);
            const double amount = FG->num(row, colAmount);
            if (amount != 0)
                FG->setNum(row, colTaxRate, v * 100 / amount);
            FG->setNum(row, colTotAmt, amount + v);
            CalPurTotalsDG();
            break;
        }
        default: FG->setNum(row, col, v); break;
        }
        FG->txtGrid->hide();
        gridEnter(row, col);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Key Press "));
        return true;
    }
}

// The product list's name: Enter, or the list left without Enter.
bool FrmPurPhrmDG::productByName(bool enter)
{
    m_listDone = true;
    const int row = FG->row();
    const QString typed = cmbPrd->currentText();
    auto close = [this] {
        cmbPrd->hide();
        FG->setFocus();
    };
    if (typed.trimmed().isEmpty()) {
        FG->setTextMatrix(row, colPrdId, QString());
        FG->setTextMatrix(row, colPrdName, QString());
        FG->setTextMatrix(row, colPrdCode, QString());
        close();
        if (!enter && row < FG->rows() - 1)
            removeLine(row);
        return true;
    }
    int found = -1;
    for (int i = 0; i < cmbPrd->count(); ++i)
        if (cmbPrd->itemText(i).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    if (found < 0) {
        ui::MsgBox(QStringLiteral("The following product not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbOKOnly, QStringLiteral("Informative message"));
        m_listDone = false;
        QTimer::singleShot(0, cmbPrd, [this] {
            if (cmbPrd->isVisible())
                cmbPrd->setFocus();
        });
        return false;
    }
    FG->setTextMatrix(row, colPrdName, cmbPrd->itemText(found));
    fillFromProduct(row, cmbPrd->itemData(found).toInt(), false);
    close();
    if (enter)
        FG->moveRight();
    return true;
}

void FrmPurPhrmDG::FillLineGdnList(long prdId)
{
    CboGdn->clear();
    const db::Recordset rs = mst().query(
        QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? and coalesce(LocId, ?) = ? order by GdnName"),
        {ctx().gNewId, ctx().gLocId, ctx().gLocId});
    for (const auto& r : rs.rows())
        CboGdn->addItem(r[0].toString() + QLatin1Char(' ') + balanceText(prdId, r[1].toInt()), r[1].toInt());
    CboGdn->addItem(QStringLiteral(" "), 0);
}

void FrmPurPhrmDG::godownEnter()
{
    const int row = FG->row();
    const int i = CboGdn->currentIndex();
    if (i < 0) {
        ui::MsgBox(QStringLiteral("Please Select Godown"), ui::vbInformation);
        return;
    }
    m_listDone = true;
    CboGdn->hidePopup();
    const qint64 gdn = CboGdn->itemData(i).toInt();
    FG->setTextMatrix(row, colGodown, CboGdn->itemText(i));
    FG->setTextMatrix(row, colGdnId, QString::number(gdn));
    FG->setTextMatrix(row, colBalStk, balanceText(qint64(FG->num(row, colPrdId)), gdn));
    FG->setNum(row, colRate, productRate(row));
    recalcLine(row);
    CboGdn->hide();
    FG->setFocus();
    FG->moveRight();
}

void FrmPurPhrmDG::FillUnitCombo(long prdId)
{
    CboUnit1->clear();
    const db::Recordset rs = mst().query(
        QStringLiteral("Select PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst where PrdId = ?"), {qint64(prdId)});
    if (rs.empty())
        return;
    for (int i = 0; i < 3; ++i) {
        const int unit = int(rs[i].toInt());
        if (unit != 0)
            CboUnit1->addItem(unitName(unit), unit);
    }
}

void FrmPurPhrmDG::unitEnter()
{
    m_listDone = true;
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
        m_listDone = false;
        ui::MsgBox(QStringLiteral("The following Unit not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbOKOnly, kInformative);
        return;
    }
    const int unit = CboUnit1->itemData(found).toInt();
    if (!batchAllows(row, FG->num(row, colQty) + FG->num(row, colFreeQty), unit)) {
        m_listDone = false;
        ui::MsgBox(QStringLiteral("New Quantity results in negative stock."), ui::vbOKOnly, QStringLiteral("Message"));
        return;
    }
    FG->setTextMatrix(row, colUnit, CboUnit1->itemText(found));
    FG->setTextMatrix(row, colUnitId, QString::number(unit));
    FG->setNum(row, colRate, productRate(row));
    recalcLine(row);
    close();
    FG->moveRight();
}

bool FrmPurPhrmDG::rowCheck(int row)
{
    if (row < 1 || row >= FG->rows() || FG->num(row, colPrdId) <= 0)
        return true;
    if (FG->num(row, colGdnId) <= 0) {
        ui::MsgBox(QStringLiteral("Select Godown of the product."), ui::vbOKOnly, kValidation);
        return false;
    }
    if (FG->num(row, colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbOKOnly, kValidation);
        return false;
    }
    return true;
}

void FrmPurPhrmDG::gridKeyDown(int key)
{
    if (key != Qt::Key_Delete || !FG->acceptsKeys())
        return;
    const int row = FG->row(), col = FG->col();
    if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
        return;
    if (FG->num(row, colPrdEntId) > 0 && !batchAllows(row, 0)) {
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
    FG->RemoveGridRow(row, FG->rows() - 2, kCols - 1);
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalPurTotalsDG();
}

// ---------------------------------------------------------------- totals and checks

// A footer pair as the totals worked it out; the box the user is typing in
// keeps its text (the shell's setPair would rewrite it under the cursor).
void FrmPurPhrmDG::putPair(int pair, double rate, double value)
{
    const int typing = footer->intEditSrc;
    if (typing == pair * 2) {
        footer->valueBox(pair)->setText(FmtNum(value, 2));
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
        for (int r = 1; r < FG->rows(); ++r)
            totals.push_back(FG->num(r, colTotAmt));
        DgFooter f;
        for (int p = 0; p < 4; ++p) {
            f.rate[size_t(p)] = footer->rate(p);
            f.value[size_t(p)] = footer->value(p);
        }
        const DgTotals t = purchase::CalPurTotalsDG(totals, f, footer->intEditSrc);
        for (int p = 0; p < 4; ++p)
            putPair(p, f.rate[size_t(p)], f.value[size_t(p)]);
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
    } catch (...) {
        showTrapped(QStringLiteral("Calculating "));
    }
}

bool FrmPurPhrmDG::ValidatePurBillDG()
{
    const Context& c = ctx();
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
        if (TxtDocNo->isEnabled())
            TxtDocNo->setFocus();
        return false;
    }
    if (FG->rows() <= 2) {
        ui::MsgBox(QStringLiteral("Please select at least one product."), ui::vbOKOnly, kValidation);
        return false;
    }
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, colGdnId) <= 0) {
            ui::MsgBox(QStringLiteral("Select Godown of the product."), ui::vbOKOnly, kValidationCap);
            onLine(r);
            return false;
        }
        if (FG->num(r, colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbOKOnly, kValidationCap);
            onLine(r);
            return false;
        }
        if (!blnNewBill && m_shown && m_shown->DocDate > DTPDate->value() && FG->num(r, colPrdEntId) > 0
            && !ChkBatchLater(c.gCnYear.get(), c.gNewId, c.gYearId, m_shown->DocDate, DTPDate->value(),
                              int(FG->num(r, colGdnId)), c.gLocId, int(FG->num(r, colUnitId)),
                              long(FG->num(r, colPrdId)), long(FG->num(r, colPrdEntId)), QString::number(lngTrnId),
                              kDocId)) {
            ui::MsgBox(QStringLiteral("Date can not be changed. Balance quantity is becoming 'Negative'"),
                       ui::vbCritical, QStringLiteral("Message"));
            onLine(r);
            return false;
        }
    }
    if (footer->figure(QStringLiteral("LblGross")) <= 0) {
        ui::MsgBox(QStringLiteral("The gross value of voucher is zero."), ui::vbOKOnly, kValidation);
        return false;
    }
    if (footer->figure(QStringLiteral("LblNet")) <= 0) {
        ui::MsgBox(QStringLiteral("The net value is zero."), ui::vbOKOnly, kValidation);
        return false;
    }
    if (DTPDueDate->value() < DTPDate->value()) {
        ui::MsgBox(QStringLiteral("The due date should be greather than or equal to document date"), ui::vbOKOnly,
                   kValidation);
        DTPDueDate->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- save and delete

itemdocs::ItemDoc FrmPurPhrmDG::gather() const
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
    d.DocId = kDocId;
    d.DocDate = DTPDate->value();
    d.Act1Id = tagId(TxtParty);
    // The stock entry names the supplier through the party box's account.
    d.CNTId = d.Act1Id;
    d.DueDays = TxtDueDays->text();
    d.DcNo = txtGRNNo->text();
    d.DcDate = DTPGRNDate->value();
    d.PONo = TxtOrderNo->text();
    d.PODate = DTPOrderDate->value();
    d.BillNo = TxtBillNo->text();
    d.BillDate = DTPBillDate->value();
    d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.DiscRate = footer->rate(0);
    d.DiscVal = footer->value(0);
    d.STaxRate = footer->rate(1);
    d.STaxVal = footer->value(1);
    d.AddOthRate = footer->rate(2);
    d.AddOthVal = footer->value(2);
    d.LessOthRate = footer->rate(3);
    d.LessOthVal = footer->value(3);
    d.DocRmk = txtRmk->text();
    d.UpStk = ChkUpStk->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.UserId = c.gUserId;
    d.CostId = tagId(CboCost);
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    std::vector<qint64> ids;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x;
        x.SrNo = int(FG->num(r, colSrNo));
        x.PrdId = qint64(FG->num(r, colPrdId));
        x.Qty = FG->num(r, colQty);
        x.UnitId = int(FG->num(r, colUnitId));
        x.Rate = FG->num(r, colRate);
        x.ExRate = FG->num(r, colTaxRate);
        x.ExPUnit = FG->num(r, colTaxVal);
        x.RgEntNo = FG->textMatrix(r, colBatchNo);
        const QDate exp = cellDate(FG->textMatrix(r, colExpiry));
        x.RgPgNo = exp.isValid() ? dateText(exp) : QString();
        x.MRPRate = FG->num(r, colMRP);
        x.Qty1 = FG->num(r, colFreeQty);
        x.PGdnId = qint64(FG->num(r, colGdnId));
        x.PrdEntId = qint64(FG->num(r, colPrdEntId));
        d.lines.push_back(x);
    }
    // Batch rows only for batch-controlled products.
    for (itemdocs::ItemLine& l : d.lines) {
        const db::Recordset p = mst().query(QStringLiteral("Select PrdNoCtrl from PrdMst where PrdId = ?"), {l.PrdId});
        l.batchCtrl = !p.empty() && p[0].toString().trimmed() == QLatin1String("1");
    }
    return d;
}

bool FrmPurPhrmDG::SavePurBillDG()
{
    Context& c = ctx();
    FG->hideEditors();
    if (!ValidatePurBillDG())
        return false;
    const itemdocs::ItemDoc doc = gather();
    itemdocs::SaveResult r;
    try {
        itemdocs::ItemDocWriter writer(year(), mst());
        r = writer.save(doc, itemdocs::purchaseDgProfile());
    } catch (...) {
        showTrapped(QStringLiteral("(Saving): "));
        return false;
    }
    if (!r.ok()) {
        ui::MsgBox(r.message, r.icon == itemdocs::SaveResult::Icon::Information ? ui::vbInformation : ui::vbExclamation,
                   r.title);
        return false;
    }
    TxtDocNo->setText(QString::number(r.DocNo));
    runBillwise(doc, r);
    c.gSpId = long(r.SPId);
    c.gAmtInWords = VxToWords(doc.netAmount, 0);
    m_seriesOpen = false;
    clearForm();
    setDefaults();
    TxtDocPrefix->setFocus();
    return true;
}

// The party's bill-wise adjustment, after the commit; what needs no user
// (the former party's item removed, an item cut to its new amount) ran
// inside the save.
void FrmPurPhrmDG::runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r)
{
    if (r.billwiseActId <= 0 || r.billwiseShrunk)
        return;
    Context& c = ctx();
    try {
        FrmBilAdjDoc* dlg = FrmBilAdjDoc::instance();
        dlg->PopGrid(c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, r.billwiseActId, QStringLiteral("1"),
                     c.gLocId, kDocId, r.DocPref, r.DocNo, doc.DocDate, doc.dueDate(), QStringLiteral("2"), r.File1Id,
                     doc.netAmount, r.billwiseEdited ? QStringLiteral("2") : QStringLiteral("1"));
        dlg->exec();
    } catch (...) {
        FrmBilAdjDoc::Unload();
        showTrapped(QStringLiteral("Bill Adjustment "));
    }
}

bool FrmPurPhrmDG::DeletePurBillDG()
{
    if (!m_shown)
        return false;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, colPrdEntId) <= 0)
            continue;
        const Context& c = ctx();
        if (!AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, m_shown->DocDate, int(FG->num(r, colGdnId)), c.gLocId,
                          int(FG->num(r, colUnitId)), long(FG->num(r, colPrdId)), long(FG->num(r, colPrdEntId)),
                          QString::number(lngTrnId), kDocId, 0)) {
            ui::MsgBox(kInUse, ui::vbCritical);
            return false;
        }
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the bill?"), ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return false;
    itemdocs::SaveResult r;
    try {
        itemdocs::ItemDocWriter writer(year(), mst());
        r = writer.remove(lngTrnId, itemdocs::purchaseDgProfile());
    } catch (...) {
        showTrapped(QStringLiteral("Deleting "));
        return false;
    }
    if (!r.ok()) {
        ui::MsgBox(r.message, ui::vbExclamation, r.title);
        return false;
    }
    clearForm();
    setDefaults();
    TxtDocPrefix->setFocus();
    if (m_seriesOpen) {
        m_series.erase(std::remove(m_series.begin(), m_series.end(), r.SPId), m_series.end());
        m_seriesPos = std::min(m_seriesPos, int(m_series.size()) - 1);
        m_seriesOpen = !m_series.empty();
    }
    return true;
}

// ---------------------------------------------------------------- showing a stored bill

bool FrmPurPhrmDG::showStored(qint64 spId)
{
    try {
        const std::optional<itemdocs::ItemDoc> doc = itemdocs::readDocument(year(), mst(), spId);
        if (!doc)
            return false;
        clearForm();
        ShowPurBillDG(*doc);
        setDocState(DocState::Shown);
        return true;
    } catch (...) {
        showTrapped(QStringLiteral("Displaying "));
        return false;
    }
}

void FrmPurPhrmDG::ShowPurBillDG(const itemdocs::ItemDoc& d)
{
    footer->setFigure(QStringLiteral("LblGross"), 0);
    footer->setFigure(QStringLiteral("LblNet"), 0);
    m_shown = d;
    lngTrnId = d.SPId;
    blnNewBill = false;
    TxtDocPrefix->setText(d.DocPref);
    TxtDocNo->setText(QString::number(d.DocNo));
    DTPDate->setValue(d.DocDate);
    TxtDueDays->setText(d.DueDays);
    DTPDueDate->setValue(d.dueDate());
    const db::Recordset a =
        mst().query(QStringLiteral("Select ActName, ActUsrCode1 from ActMst where ActId = ?"), {d.Act1Id});
    const int pi = CmbParty->findData(int(d.Act1Id));
    if (pi >= 0)
        CmbParty->setCurrentIndex(pi);
    else
        CmbParty->setEditText(a.empty() ? QString() : a[0].toString());
    TxtParty->setText(a.empty() ? QString() : a[1].toString());
    setTagId(TxtParty, d.Act1Id);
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
    setTagId(CboCost, d.CostId);
    const int ci = CboCost->findData(int(d.CostId));
    CboCost->setCurrentIndex(ci);
    if (ci < 0)
        CboCost->setEditText(QString());
    txtRmk->setText(d.DocRmk);
    ChkUpStk->setChecked(d.UpStk.trimmed() == QLatin1String("2"));
    ShowPurBillLinesDG(d);
}

void FrmPurPhrmDG::ShowPurBillLinesDG(const itemdocs::ItemDoc& d)
{
    FG->setRows(1);
    FG->setRows(int(d.lines.size()) + 2);
    double gross = 0;
    int row = 0;
    for (const itemdocs::ItemLine& l : d.lines) {
        ++row;
        try {
            const db::Recordset p =
                mst().query(QStringLiteral("Select PrdCode, PrdName from PrdMst where PrdId = ?"), {l.PrdId});
            const db::Recordset g =
                mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {l.PGdnId});
            QStringList cells;
            for (int c = 0; c < kCols; ++c)
                cells << QString();
            cells[colSrNo] = QString::number(l.SrNo);
            cells[colPrdCode] = p.empty() ? QString() : p[0].toString();
            cells[colPrdName] = p.empty() ? QString() : p[1].toString();
            cells[colBatchNo] = l.RgEntNo;
            const QDate exp = cellDate(l.RgPgNo);
            cells[colExpiry] = exp.isValid() ? dateText(exp) : QString();
            cells[colGdnId] = QString::number(l.PGdnId);
            cells[colGodown] = g.empty() ? QString() : g[0].toString();
            cells[colBalStk] = balanceText(l.PrdId, l.PGdnId);
            cells[colQty] = db::Value(l.Qty).toString();
            cells[colFreeQty] = db::Value(l.Qty1).toString();
            cells[colRate] = FmtNum(l.Rate, 2);
            cells[colMRP] = FmtNum(l.MRPRate, 2);
            cells[colAmount] = FmtNum(l.Qty * l.Rate, 2);
            cells[colTaxRate] = FmtNum(l.ExRate, 2);
            cells[colTaxVal] = FmtNum(l.ExPUnit, 2);
            const double total = round2(l.Qty * l.Rate + l.ExPUnit - l.Disc1Val);
            cells[colTotAmt] = FmtNum(total, 2);
            cells[colPrdId] = QString::number(l.PrdId);
            cells[colUnitId] = QString::number(l.UnitId);
            cells[colUnit] = unitName(l.UnitId);
            cells[colPrdEntId] = QString::number(l.PrdEntId);
            FG->setRowCells(row, cells);
            gross += total;
        } catch (...) {
            showTrapped(QStringLiteral("Displaying "));
        }
    }
    const int last = FG->rows() - 1;
    FG->setTextMatrix(last, 0, QString::number(last));
    footer->setFigure(QStringLiteral("LblGross"), gross);
    footer->setFigure(QStringLiteral("LblNet"),
                      gross - footer->value(0) + footer->value(1) + footer->value(2) - footer->value(3));
    FG->setEnabled(true);
}

namespace {
const app::RegisterWindow regPurDg(QStringLiteral("FrmPurPhrmDG"), [](QWidget* p) { return new FrmPurPhrmDG(p); });
} // namespace

} // namespace vv::entries::purchase
