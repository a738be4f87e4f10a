#include "entries/vouchers/frmCashDep.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/vouchers/cashposting.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/balances/balances.h"
#include "services/billwise/billwise.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <limits>

namespace vv::vouchers {

namespace {

const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCap = QStringLiteral("Validation Message");

const CashKind kKinds[] = {
    {cash::Deposit, "frmCashDep", "Cash Deposit", "Deposit In Bank :", 11910, 6480, 0, true, false},
    {cash::Withdrawal, "frmCashWi", "Cash Withdraw", "Withdrawal from Bank :", 10920, 4740, 500, false, true},
};

db::Connection& yearDb() { return *ctx().gCnYear; }
db::Connection& mstDb() { return *ctx().gCnMst; }

// A number typed into the number field as a voucher number; -1 when too large.
qint64 typedNumber(const QString& text)
{
    QString digits = text.trimmed();
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 10)
        return -1;
    const qint64 n = digits.toLongLong();
    return n > std::numeric_limits<qint32>::max() ? -1 : n;
}

QString amt(double v) { return FmtNum(billwise::round2(v), 2); }

// A count as plain number text: 2, 12.5.
QString plain(double v) { return QString::number(v, 'g', 15); }

} // namespace

const CashKind* cashKind(int docId)
{
    for (const CashKind& k : kKinds)
        if (k.docId == docId)
            return &k;
    return nullptr;
}

frmCashDep::frmCashDep(int docId, QWidget* parent)
    : QWidget(parent), m_kind(cashKind(docId) ? cashKind(docId) : &kKinds[0])
{
    setObjectName(QString::fromLatin1(m_kind->windowName));
    setWindowTitle(QString::fromLatin1(m_kind->caption));
    resize(ui::twipsToPixels(m_kind->widthTwips), ui::twipsToPixels(m_kind->heightTwips));
    move(ui::twipsToPixels(m_kind->leftTwips), ui::twipsToPixels(500));
    build();
    PopCombo();
    ClearCash();
}

frmCashDep::~frmCashDep() = default;

void frmCashDep::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    root->addLayout(top);
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    auto line = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    txtDocNo[0] = line("txtDocNo_0");
    txtDocNo[1] = line("txtDocNo_1");
    txtDocNo[0]->setMaxLength(20);
    txtDocNo[1]->setMaxLength(20);
    txtDocNo[1]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    auto* nos = new QHBoxLayout;
    nos->addWidget(label(QStringLiteral("Prefix")));
    nos->addWidget(txtDocNo[0]);
    nos->addWidget(label(QStringLiteral("No")));
    nos->addWidget(txtDocNo[1]);
    if (m_kind->notes) {
        cmdUp = new QPushButton(QStringLiteral("\u25B2"), this);
        cmdUp->setObjectName(QStringLiteral("cmdUp"));
        cmdDown = new QPushButton(QStringLiteral("\u25BC"), this);
        cmdDown->setObjectName(QStringLiteral("cmdDown"));
        nos->addWidget(cmdUp);
        nos->addWidget(cmdDown);
        connect(cmdUp, &QPushButton::clicked, this, [this] { walk(true); });
        connect(cmdDown, &QPushButton::clicked, this, [this] { walk(false); });
    }
    top->addLayout(nos, 0, 0, 1, 2);
    dtpDate = new ui::DatePicker(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    top->addWidget(label(QStringLiteral("Date :")), 0, 2);
    top->addWidget(dtpDate, 0, 3);

    txtBnkCode = line("txtBnkCode");
    cmbBnkName = combo("cmbBnkName");
    auto* bank = new QHBoxLayout;
    bank->addWidget(txtBnkCode, 1);
    bank->addWidget(cmbBnkName, 3);
    top->addWidget(label(QString::fromLatin1(m_kind->bankCaption)), 1, 0);
    top->addLayout(bank, 1, 1);
    lblBalance = new QLabel(this);
    lblBalance->setObjectName(QStringLiteral("lblBalance"));
    lblBalance->setMinimumWidth(120);
    top->addWidget(label(QStringLiteral("Balance :")), 1, 2);
    top->addWidget(lblBalance, 1, 3);
    int r = 2;
    if (m_kind->cheque) {
        txtChq = line("txtChq");
        top->addWidget(label(QStringLiteral("Check No. :")), r, 0);
        top->addWidget(txtChq, r, 1);
        ++r;
    }
    txtAmt = line("txtAmt");
    txtAmt->setAlignment(Qt::AlignRight);
    top->addWidget(label(QStringLiteral("Amount :")), r, 0);
    top->addWidget(txtAmt, r, 1);
    CboCost = combo("CboCost");
    top->addWidget(label(QStringLiteral("Cost")), r, 2);
    top->addWidget(CboCost, r, 3);
    ++r;
    txtRmk = line("txtRmk");
    cmbRmk = combo("cmbRmk");
    top->addWidget(label(QStringLiteral("Narration :")), r, 0);
    top->addWidget(txtRmk, r, 1, 1, 3);
    top->addWidget(cmbRmk, r, 1, 1, 3);
    cmbRmk->hide();

    if (m_kind->notes) {
        root->addWidget(label(QStringLiteral("Denominations :")));
        Fg = new ui::FlexGrid(this);
        Fg->setObjectName(QStringLiteral("Fg"));
        root->addWidget(Fg, 1);
        txtGrid = new QLineEdit(Fg);
        txtGrid->setObjectName(QStringLiteral("txtGrid"));
        txtGrid->setAlignment(Qt::AlignRight);
        txtGrid->setFocusPolicy(Qt::ClickFocus);
        txtGrid->hide();
        const QFont verdana(QStringLiteral("Verdana"));
        Fg->setFont(verdana);
        txtGrid->setFont(verdana);
        Fg->setFormatString(QStringLiteral("Sr.|>Note Type      |>No.s /Rs. for Coins      |>Amount              "
                                           "                        |"));
        Fg->setCols(GridCols);
        Fg->setRowHeightMin(txtGrid->sizeHint().height() * 15);
        ui::setTag(Fg, ui::NoEnterTag);
        ui::setTag(txtGrid, ui::NoEnterTag);
        auto* foot = new QHBoxLayout;
        lblTotal = new QLabel(this);
        lblTotal->setObjectName(QStringLiteral("lblTotal"));
        lblTotal->setMinimumWidth(120);
        lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        foot->addStretch();
        foot->addWidget(label(QStringLiteral("Total :")));
        foot->addWidget(lblTotal);
        root->addLayout(foot);
    } else {
        root->addStretch();
    }

    auto* buttons = new QHBoxLayout;
    const char* captions[9] = {"&New", "&Edit", "&Delete", "Sea&rch", "&Print", "S&ave && Print", "&Save",
                               "&Cancel", "C&lose"};
    for (int i = 0; i < 9; ++i) {
        cmdVchr[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdVchr[i]->setObjectName(QStringLiteral("cmdVchr_%1").arg(i));
        buttons->addWidget(cmdVchr[i]);
        connect(cmdVchr[i], &QPushButton::clicked, this, [this, i] { cmdVchr_Click(i); });
    }
    root->addLayout(buttons);
    ui::setCausesValidation(cmdVchr[7], false);
    ui::setCausesValidation(cmdVchr[8], false);

    // Keys: Enter moves on, except in the grid and its editor; no apostrophe
    // where the text reaches a look-up (the withdrawal's prefix takes any).
    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            const bool noQuote = (active == txtDocNo[0] && m_kind->notes) || active == txtDocNo[1]
                                 || active == txtBnkCode || active == cmbBnkName || active == CboCost
                                 || (active && (active->parentWidget() == cmbBnkName
                                                || active->parentWidget() == CboCost));
            if (noQuote && key == '\'')
                key = 0;
            ui::EnterToTab(active, key);
        },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            if (m_kind->notes && active == txtDocNo[0] && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
                walk(key == Qt::Key_PageUp);
                txtDocNo[0]->setFocus();
                key = 0;
                return;
            }
            if (active == txtRmk && key == Qt::Key_F5) {
                cmbRmk->setEditText(txtRmk->text());
                cmbRmk->show();
                cmbRmk->raise();
                cmbRmk->setFocus();
                key = 0;
                return;
            }
            ui::EnterToTabDn(active, key);
        });
    ui::onKeyPress(txtDocNo[1], [](int& k) {
        if (!(k >= '0' && k <= '9') && k != ui::KeyAsciiEnter && k != ui::KeyAsciiBack)
            k = 0;
    });
    ui::onKeyPress(txtAmt, [](int& k) {
        if (!(k >= 46 && k <= 57) && k != ui::KeyAsciiEnter && k != ui::KeyAsciiBack)
            k = 0;
    });
    auto rmkBack = [this] {
        txtRmk->setText(cmbRmk->currentText());
        cmbRmk->hide();
        txtRmk->setFocus();
    };
    ui::onKeyPress(cmbRmk, [rmkBack](int& k) {
        if (k == ui::KeyAsciiEnter) {
            k = 0;
            rmkBack();
        }
    });
    ui::onFocus(cmbRmk, {}, [this] {
        if (cmbRmk->isVisible()) {
            txtRmk->setText(cmbRmk->currentText());
            cmbRmk->hide();
        }
    });
    for (QLineEdit* e : {txtDocNo[0], txtDocNo[1], txtBnkCode, txtAmt, txtChq})
        if (e)
            ui::onFocus(e, [e] { e->selectAll(); });
    for (QComboBox* c : {cmbBnkName, CboCost, cmbRmk})
        ui::setDropDownOnFocus(c);

    ui::onValidate(txtDocNo[0], [this] { return txtDocNo0_Validate(); });
    ui::onValidate(txtDocNo[1], [this] { return txtDocNo1_Validate(); });
    ui::onValidate(dtpDate, [this] { return dtpDate_Validate(); });
    ui::onValidate(txtBnkCode, [this] { return txtBnkCode_Validate(); });
    ui::onValidate(cmbBnkName, [this] { return cmbBnkName_Validate(); });
    ui::onValidate(CboCost, [this] { return CboCost_Validate(); });
    ui::onValidate(txtAmt, [this] { return txtAmt_Validate(); });

    if (Fg) {
        connect(Fg, &ui::FlexGrid::keyPress, this, [this](int k) { gridKeyPress(k); });
        connect(Fg, &ui::FlexGrid::leaveCell, this, [this] { txtGrid->hide(); });
        ui::onKeyPress(txtGrid, [this](int& k) {
            if (k == ui::KeyAsciiEnter) {
                k = 0;
                txtGridEnter();
                return;
            }
            // The coins row takes rupees and paise, the notes whole numbers.
            const bool ok = k == ui::KeyAsciiBack
                            || (isCoinsRow(Fg->row()) ? (k >= 46 && k <= 57) : (k >= '0' && k <= '9'));
            if (!ok)
                k = 0;
        });
        // An editor left without Enter closes; the cell keeps its value.
        ui::onFocus(txtGrid, {}, [this] {
            if (m_gridEdit)
                return;
            txtGrid->hide();
            if (Fg->isEnabled())
                Fg->setFocus();
        });
    }
}

void frmCashDep::PopCombo()
{
    const int co = ctx().gNewId;
    try {
        CboCost->clear();
        const db::Recordset costs = mstDb().query(
            QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"), {co});
        for (const auto& row : costs.rows())
            CboCost->addItem(row[0].toString(), row[1].toInt());
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
    try {
        cmbBnkName->clear();
        const db::Recordset rs = mstDb().query(
            QStringLiteral("Select a.ActName from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                           "where a.NewId = ? and upper(trim(g.ActGrpType)) = 'BANK' order by a.ActName"),
            {co});
        for (const auto& row : rs.rows())
            cmbBnkName->addItem(row[0].toString());
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
}

// ---------------------------------------------------------------- states

void frmCashDep::clearControls()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

void frmCashDep::setAllEnabled(bool on)
{
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w) && w->parentWidget() == this)
            w->setEnabled(on);
}

void frmCashDep::FillNotes()
{
    if (!Fg)
        return;
    Fg->setRows(1);
    std::vector<int> notes;
    try {
        notes = cash::noteList(mstDb());
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
    for (const int n : notes) {
        const int r = Fg->rows();
        Fg->setRows(r + 1);
        Fg->setTextMatrix(r, ColSr, QString::number(r));
        Fg->setTextMatrix(r, ColNote, n == -1 ? QStringLiteral("Coins") : QString::number(n));
        Fg->setTextMatrix(r, ColNos, QStringLiteral("0"));
        Fg->setTextMatrix(r, ColAmt, QStringLiteral("0.00"));
    }
    if (Fg->rows() > 1)
        Fg->setCurrentCell(1, ColNos);
}

void frmCashDep::ClearCash()
{
    cmbBnkName->setEditText(QString());
    clearControls();
    setAllEnabled(false);
    m_bankActId = m_bankGrpId = 0;
    FillNotes();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdUp, cmdDown, txtDocNo[0], txtDocNo[1], cmdVchr[0],
                                                      cmdVchr[3], cmdVchr[7], cmdVchr[8]})
        if (w)
            w->setEnabled(true);
    if (txtGrid)
        txtGrid->hide();
    cmbRmk->hide();
    dtpDate->setValue(QDate::currentDate());
    if (lblTotal)
        lblTotal->clear();
    lblBalance->clear();
    m_file1Id = 0;
    m_state = State::Idle;
    if (CboCost->count() > 0)
        CboCost->setCurrentIndex(0);
    m_costId = selectedCostId();
    txtDocNo[0]->setText(defaultPrefix(Books::fromContext(), m_kind->docId));
}

void frmCashDep::refillNumber()
{
    if (m_file1Id <= 0) {
        txtDocNo[0]->clear();
        txtDocNo[1]->clear();
        return;
    }
    const db::Recordset rs =
        yearDb().query(QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"), {m_file1Id});
    txtDocNo[0]->setText(rs.empty() ? QString() : rs[0].toString());
    txtDocNo[1]->setText(rs.empty() ? QString() : rs[1].toString());
}

void frmCashDep::enterNewState()
{
    closeSeries();
    m_newDocPref = txtDocNo[0]->text();
    m_newDocNo = typedNumber(txtDocNo[1]->text());
    const QString pref = m_newDocPref, no = txtDocNo[1]->text();
    setAllEnabled(true);
    clearControls();
    FillNotes();
    if (CboCost->count() > 0)
        CboCost->setCurrentIndex(0);
    m_costId = selectedCostId();
    cmbBnkName->setEditText(QString());
    m_bankActId = m_bankGrpId = 0;
    m_file1Id = 0;
    lblBalance->clear();
    if (lblTotal)
        lblTotal->clear();
    txtDocNo[0]->setText(pref);
    txtDocNo[1]->setText(no);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo[0], txtDocNo[1], cmdVchr[0], cmdVchr[1], cmdVchr[2],
                                                      cmdVchr[3], cmdVchr[4], cmdUp, cmdDown})
        if (w)
            w->setEnabled(false);
    if (txtGrid)
        txtGrid->hide();
    cmbRmk->hide();
    dtpDate->setFocus();
    m_state = State::New;
}

// ---------------------------------------------------------------- numbering

bool frmCashDep::txtDocNo0_Validate()
{
    txtDocNo[1]->setText(QString::number(nextNumber(Books::fromContext(), m_kind->docId, txtDocNo[0]->text())));
    closeSeries();
    return true;
}

bool frmCashDep::txtDocNo1_Validate()
{
    if (txtDocNo[1]->text().trimmed().isEmpty()) {
        // Nothing on screen any more: no id, nothing to edit, delete or print.
        txtDocNo[0]->clear();
        clearControls();
        FillNotes();
        m_file1Id = 0;
        m_bankActId = m_bankGrpId = 0;
        lblBalance->clear();
        if (lblTotal)
            lblTotal->clear();
        for (int i : {1, 2, 4})
            cmdVchr[i]->setEnabled(false);
        return true;
    }
    const qint64 no = typedNumber(txtDocNo[1]->text());
    if (no < 0) {
        ui::MsgBox(QStringLiteral("Voucher number is too large."), ui::vbExclamation, kValidation);
        return false;
    }
    const qint64 id = findByNumber(Books::fromContext(), m_kind->docId, txtDocNo[0]->text(), no);
    if (id > 0) {
        m_file1Id = id;
        ShowCash();
        return true;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to add new voucher?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("New Voucher"))
        == ui::vbYes) {
        enterNewState();
        return true;
    }
    refillNumber();
    return false;
}

bool frmCashDep::dtpDate_Validate()
{
    const QDate d = dtpDate->value();
    if (d.isValid())
        dtpDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    return true;
}

// ---------------------------------------------------------------- header

frmCashDep::Acct frmCashDep::lookup(const QString& by, const QString& text, const QString& typeCond) const
{
    Acct a;
    const db::Recordset rs = mstDb().query(
        QStringLiteral("Select a.ActId, a.ActUsrCode1, a.ActName, a.ActGrpId from ActMst a join ActGrpMst g "
                       "on a.ActGrpId = g.ActGrpId where a.NewId = ? and upper(trim(a.")
            + by + QStringLiteral(")) = ? and ") + typeCond + QStringLiteral(" order by a.ActId limit 1"),
        {ctx().gNewId, text.trimmed().toUpper()});
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.code = rs[1].toString();
        a.name = rs[2].toString();
        a.grpId = rs[3].toInt();
    }
    return a;
}

qint64 frmCashDep::selectedCostId() const
{
    return CboCost->currentIndex() >= 0 ? CboCost->currentData().toLongLong() : 0;
}

QString frmCashDep::balanceText(qint64 actId) const
{
    // The balance of the cost centre chosen (0, every cost centre, when none).
    Context& c = ctx();
    return FmtDrCr(ZNActBal(actId, dtpDate->value(), QStringLiteral("Cl"), c.gCnYear.get(), c.gCnMst.get(), c.gNewId,
                            c.gYearId, c.gSttsId, static_cast<int>(selectedCostId())));
}

void frmCashDep::showBankName(const QString& name)
{
    // The list's own entry, so a dropped list starts on it.
    const int i = cmbBnkName->findText(name, Qt::MatchFixedString);
    if (i >= 0)
        cmbBnkName->setCurrentIndex(i);
    else {
        cmbBnkName->setCurrentIndex(-1);
        cmbBnkName->setEditText(name);
    }
}

void frmCashDep::takeBank(const Acct& a)
{
    m_bankActId = a.id;
    m_bankGrpId = a.grpId;
    lblBalance->setText(balanceText(a.id));
}

bool frmCashDep::txtBnkCode_Validate()
{
    if (txtBnkCode->text().trimmed().isEmpty())
        return true;
    const Acct a = lookup(QStringLiteral("ActUsrCode1"), txtBnkCode->text(),
                          QStringLiteral("upper(trim(g.ActGrpType)) in ('CASH', 'BANK')"));
    if (a.id == 0) {
        ui::MsgBox(QStringLiteral("There is no Account with this code!"), ui::vbExclamation, kValidation);
        txtBnkCode->selectAll();
        return false;
    }
    // The built-in cash account is always the other side.
    if (a.id == cash::CashAccount) {
        ui::MsgBox(QStringLiteral("Cash Account can not be selected."), ui::vbExclamation, kValidation);
        txtBnkCode->selectAll();
        return false;
    }
    showBankName(a.name);
    takeBank(a);
    return true;
}

bool frmCashDep::cmbBnkName_Validate()
{
    if (cmbBnkName->currentText().trimmed().isEmpty()) {
        m_bankActId = m_bankGrpId = 0;
        txtBnkCode->clear();
        lblBalance->clear();
        return true;
    }
    const Acct a = lookup(QStringLiteral("ActName"), cmbBnkName->currentText(),
                          QStringLiteral("upper(trim(g.ActGrpType)) = 'BANK'"));
    if (a.id == 0) {
        ui::MsgBox(QStringLiteral("There is no Account with this name!"), ui::vbExclamation, kValidation);
        return false;
    }
    txtBnkCode->setText(a.code);
    showBankName(a.name);
    takeBank(a);
    return true;
}

bool frmCashDep::CboCost_Validate()
{
    const QString t = CboCost->currentText().trimmed().toUpper();
    if (t.isEmpty()) {
        m_costId = 0;
        CboCost->setCurrentIndex(-1);
        return true;
    }
    for (int i = 0; i < CboCost->count(); ++i)
        if (CboCost->itemText(i).trimmed().toUpper() == t) {
            CboCost->setCurrentIndex(i);
            m_costId = CboCost->itemData(i).toLongLong();
            return true;
        }
    m_costId = 0;
    ui::MsgBox(QStringLiteral("Cost Name not found in the master."), ui::vbInformation, kValidationCap);
    return false;
}

bool frmCashDep::txtAmt_Validate()
{
    if (!txtAmt->text().isEmpty())
        txtAmt->setText(FmtNum(txtAmt->text().toDouble(), 2));
    return true;
}

// ---------------------------------------------------------------- grid

bool frmCashDep::isCoinsRow(int row) const
{
    return Fg && row > 0 && row < Fg->rows()
           && Fg->textMatrix(row, ColNote).trimmed().compare(QLatin1String("Coins"), Qt::CaseInsensitive) == 0;
}

void frmCashDep::gridKeyPress(int k)
{
    // A stored voucher is only shown: its grid takes no keys.
    if (!Fg || (m_state != State::New && m_state != State::Editing) || !Fg->isEnabled())
        return;
    if (k == ui::KeyAsciiEnter) {
        const int col = Fg->col();
        Fg->moveRight();
        if (col == ColAmt)
            Fg->moveHome();
        return;
    }
    if (Fg->col() != ColNos)
        return;
    EditNoteCell(k);
}

void frmCashDep::EditNoteCell(int k)
{
    if (k == ui::KeyAsciiBack && Fg->textMatrix(Fg->row(), Fg->col()).isEmpty())
        return;
    // Space: the cell's text; Backspace: less its last character; "." to "9"
    // that character; any other key an empty editor.
    if (k != ui::KeyAsciiSpace && k != ui::KeyAsciiBack && !(k >= 46 && k <= 57))
        k = 0;
    m_gridEdit = false;
    Fg->openTextEditor(txtGrid, k, true);
}

void frmCashDep::txtGridEnter()
{
    m_gridEdit = true;
    const int row = Fg->row();
    const QString text = txtGrid->text();
    CalcNoteRow(row, text);
    const double v = text.toDouble();
    Fg->setTextMatrix(row, ColNos, isCoinsRow(row) || Fg->textMatrix(row, ColNote).toDouble() <= 0 ? FmtNum(v, 2)
                                                                                                  : plain(v));
    txtGrid->clear();
    txtGrid->hide();
    Fg->setFocus();
    if (row < Fg->rows() - 1)
        Fg->setRow(row + 1);
    m_gridEdit = false;
}

void frmCashDep::CalcNoteRow(int row, const QString& typed)
{
    const double face = Fg->textMatrix(row, ColNote).toDouble();
    const double v = typed.toDouble();
    Fg->setTextMatrix(row, ColAmt, face > 0 ? amt(face * v) : amt(v));
    CalcNoteTotal();
}

void frmCashDep::CalcNoteTotal()
{
    if (!Fg)
        return;
    qint64 paise = 0;
    for (int r = 1; r < Fg->rows(); ++r)
        paise += billwise::paise(Fg->textMatrix(r, ColAmt).toDouble());
    lblTotal->setText(FmtNum(paise / 100.0, 2));
}

void frmCashDep::completeNotes()
{
    if (!Fg)
        return;
    std::vector<int> notes;
    try {
        notes = cash::noteList(mstDb());
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
    // Missing denominations follow the stored ones, by value downwards, coins last.
    for (const int n : notes) {
        bool found = false;
        for (int r = 1; r < Fg->rows() && !found; ++r)
            found = n == -1 ? isCoinsRow(r) : !isCoinsRow(r) && Fg->textMatrix(r, ColNote).toDouble() == n;
        if (found)
            continue;
        const int r = Fg->rows();
        Fg->setRows(r + 1);
        Fg->setTextMatrix(r, ColSr, QString::number(r));
        Fg->setTextMatrix(r, ColNote, n == -1 ? QStringLiteral("Coins") : QString::number(n));
        Fg->setTextMatrix(r, ColNos, QStringLiteral("0"));
        Fg->setTextMatrix(r, ColAmt, QStringLiteral("0.00"));
    }
}

// ---------------------------------------------------------------- show

void frmCashDep::ShowCash()
{
    // The control the clerk is on, given back once the number fields and the
    // buttons are enabled again (disabling it loses the keyboard).
    const QPointer<QWidget> had = QApplication::focusWidget();
    if (m_kind->notes)
        FillNotes();
    else {
        clearControls();
        setAllEnabled(false);
    }
    std::optional<cash::ShownCash> s;
    try {
        s = cash::load(Books::fromContext(), m_file1Id, selectedCostId());
    } catch (const PostingError& e) {
        ui::MsgBox(e.message(), ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    }
    if (!s) {
        ui::MsgBox(QStringLiteral("Somebody else has deleted this record."), ui::vbInformation);
        ClearCash();
        return;
    }
    const cash::CashVoucher& v = s->v;
    ctx().gSpId = m_file1Id;
    txtDocNo[0]->setText(v.docPref);
    txtDocNo[1]->setText(QString::number(v.docNo));
    dtpDate->setValue(v.docDate);
    m_docDate = v.docDate;
    m_bankActId = v.bankActId;
    m_bankGrpId = s->grpId;
    txtAmt->setText(amt(v.amount));
    txtRmk->setText(v.docRmk);
    if (txtChq)
        txtChq->setText(v.chqNo);
    // The voucher's own cost centre is selected; its balance is the one shown.
    m_costId = v.costId;
    if (v.costId > 0)
        if (const int i = CboCost->findData(v.costId); i >= 0)
            CboCost->setCurrentIndex(i);
    lblBalance->setText(FmtDrCr(s->balance));
    txtBnkCode->setText(s->bankCode);
    showBankName(s->bankName);
    if (Fg) {
        Fg->setRows(1);
        for (const cash::Denomination& d : v.notes) {
            const int r = Fg->rows();
            Fg->setRows(r + 1);
            Fg->setTextMatrix(r, ColSr, QString::number(r));
            Fg->setTextMatrix(r, ColNos, plain(d.nos));
            Fg->setTextMatrix(r, ColNote, d.coins() ? QStringLiteral("Coins") : d.note);
            Fg->setTextMatrix(r, ColAmt, amt(d.amount()));
        }
        CalcNoteTotal();
        Fg->setEnabled(true);
        for (int i : {1, 2, 4})
            cmdVchr[i]->setEnabled(true);
    } else {
        txtDocNo[0]->setEnabled(true);
        txtDocNo[1]->setEnabled(true);
        for (QPushButton* b : cmdVchr)
            b->setEnabled(true);
        cmdVchr[5]->setEnabled(false);
        cmdVchr[6]->setEnabled(false);
        if (had && had->isEnabled() && isAncestorOf(had) && !QApplication::focusWidget())
            had->setFocus();
    }
    m_state = State::Viewing;
}

// ---------------------------------------------------------------- buttons

void frmCashDep::cmdVchr_Click(int index)
{
    switch (index) {
    case 0:
        txtDocNo0_Validate();
        txtDocNo1_Validate();
        break;
    case 1: doEdit(); break;
    case 2: doDelete(); break;
    case 3: doSearch(); break;
    case 4: doPrint(); break;
    case 5:
        if (SaveCash()) {
            ctx().gDocId = m_kind->docId;
            openByName(QStringLiteral("RptVoucherWP"));
        }
        break;
    case 6: SaveCash(); break;
    case 7:
        ClearCash();
        closeSeries();
        if (m_kind->notes)
            txtDocNo[0]->setFocus();
        break;
    case 8:
        if (ui::MsgBox(QStringLiteral("Are you sure to quit?"), ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
            closeSeries();
            if (QWidget* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
                sub->close();
            else
                close();
        }
        break;
    default: break;
    }
}

void frmCashDep::doEdit()
{
    if (m_file1Id <= 0 || !ChkEditDelPass(ctx().gUserId, m_docDate))
        return;
    setAllEnabled(true);
    completeNotes();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdVchr[0], cmdVchr[1], cmdVchr[2], cmdVchr[3], cmdVchr[4],
                                                      txtDocNo[0], txtDocNo[1], cmdUp, cmdDown})
        if (w)
            w->setEnabled(false);
    refillNumber();
    closeSeries();
    if (txtGrid)
        txtGrid->hide();
    cmbRmk->hide();
    dtpDate->setFocus();
    m_state = State::Editing;
}

void frmCashDep::doDelete()
{
    if (m_file1Id <= 0)
        return;
    // The deposit asks for the password first, the withdrawal shows the number first.
    if (m_kind->notes) {
        if (!ChkEditDelPass(ctx().gUserId, m_docDate))
            return;
        refillNumber();
    } else {
        refillNumber();
        if (!ChkEditDelPass(ctx().gUserId, m_docDate))
            return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete this Voucher?"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbQuestion, QStringLiteral("Confirmation Message"))
        != ui::vbYes)
        return;
    try {
        cash::remove(Books::fromContext(), m_file1Id);
    } catch (const PostingError& e) {
        ui::MsgBox(e.message(), ui::vbExclamation, QStringLiteral("Informative message"));
        if (e.kind() == PostingError::Kind::Deleted)
            ClearCash();
        return;
    }
    ui::MsgBox(QStringLiteral("Voucher Deleted."), ui::vbInformation);
    ClearCash();
    if (m_kind->notes) {
        if (m_seriesOpen && !readSeries())
            closeSeries();
        txtDocNo[0]->setFocus();
    }
}

bool frmCashDep::openByName(const QString& name)
{
    if (!app::WindowRegistry::instance().contains(name)) {
        app::showNotAvailable();
        return false;
    }
    QWidget* w = app::WindowRegistry::instance().create(name, this);
    if (!w)
        return false;
    w->setProperty("callerWindow", QVariant::fromValue<QObject*>(this));
    w->setWindowFlag(Qt::Dialog);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // The dialog may delete itself once closed.
        QPointer<QDialog> alive(d);
        d->exec();
        delete alive.data();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
    return true;
}

void frmCashDep::doSearch()
{
    if (m_file1Id > 0)
        refillNumber();
    ctx().gDocId = m_kind->docId;
    if (!openByName(QStringLiteral("frmSearchVchr")))
        return;
    if (m_file1Id < 1) {
        txtDocNo[1]->clear();
        txtDocNo[0]->setFocus();
        return;
    }
    ShowCash();
    closeSeries();
}

void frmCashDep::doPrint()
{
    refillNumber();
    ctx().gDocId = m_kind->docId;
    ctx().gSpId = m_file1Id;  // this voucher, whatever another window showed last
    ctx().gAmtInWords = VxToWords(txtAmt->text().toDouble(), 0) + QStringLiteral(" Only");
    openByName(QStringLiteral("RptVoucherWP"));
}

// ---------------------------------------------------------------- save

bool frmCashDep::SaveCash()
{
    m_saved = false;
    if (m_state != State::New && m_state != State::Editing)
        return false;
    if (txtGrid)
        txtGrid->hide();
    dtpDate_Validate();
    txtAmt_Validate();
    cash::CashVoucher v;
    v.docId = m_kind->docId;
    v.file1Id = m_state == State::New ? 0 : m_file1Id;
    v.docPref = m_state == State::New ? m_newDocPref : txtDocNo[0]->text();
    v.docNo = m_state == State::New ? m_newDocNo : typedNumber(txtDocNo[1]->text());
    v.docDate = dtpDate->value();
    v.bankActId = m_bankActId;
    v.amount = txtAmt->text().toDouble();
    v.docRmk = txtRmk->text();
    if (txtChq)
        v.chqNo = txtChq->text();
    v.costId = m_costId;
    if (Fg)
        for (int r = 1; r < Fg->rows(); ++r)
            v.notes.push_back({isCoinsRow(r) ? QStringLiteral("-1") : Fg->textMatrix(r, ColNote).trimmed(),
                               Fg->textMatrix(r, ColNos).toDouble()});
    if (const std::optional<cash::Refusal> no = cash::check(v)) {
        ui::MsgBox(no->message, ui::vbExclamation, kValidationCap);
        if (no->field == cash::Field::Bank)
            txtBnkCode->setFocus();
        else if (no->field == cash::Field::Amount)
            txtAmt->setFocus();
        else if (no->field == cash::Field::Cheque && txtChq)
            txtChq->setFocus();
        return false;
    }
    try {
        cash::save(Books::fromContext(), v);
    } catch (const PostingError& e) {
        const bool refused = e.kind() == PostingError::Kind::Refused;
        ui::MsgBox(e.message(), refused ? ui::vbExclamation : ui::vbCritical,
                   refused ? kValidationCap : QStringLiteral("Informative message"));
        return false;
    }
    m_saved = true;
    ctx().gSpId = v.file1Id;
    ctx().gAmtInWords = VxToWords(v.amount, 0) + QStringLiteral(" Only");
    ui::MsgBox(QStringLiteral("Voucher Saved."), ui::vbInformation);
    ClearCash();
    txtDocNo[0]->setFocus();
    return true;
}

// ---------------------------------------------------------------- series

bool frmCashDep::readSeries()
{
    const Books b = Books::fromContext();
    QString sql = QStringLiteral("Select File1Id, DocNo from File1 where NewId = ? And OldId = ? And DocId = ? "
                                 "And SttsId = ?");
    db::Params p{b.companyId, b.yearId, QString::number(m_kind->docId), b.sttsId};
    const QString pref = txtDocNo[0]->text().trimmed().toUpper();
    if (!pref.isEmpty()) {
        sql += QStringLiteral(" And upper(trim(DocPref)) = ?");
        p.push_back(pref);
    }
    sql += QStringLiteral(" order by upper(trim(DocPref)), DocNo, File1Id");
    m_series.clear();
    m_seriesNos.clear();
    const db::Recordset rs = yearDb().query(sql, p);
    for (const auto& row : rs.rows()) {
        m_series.push_back(row[0].toInt());
        m_seriesNos.push_back(row[1].toInt());
    }
    m_seriesPos = 0;
    return !m_series.empty();
}

void frmCashDep::walk(bool up)
{
    if (!m_kind->notes || (m_state != State::Idle && m_state != State::Viewing))
        return;
    if (!m_seriesOpen) {
        readSeries();
        if (m_series.empty()) {
            ui::MsgBox(QStringLiteral("No records"), ui::vbInformation, QStringLiteral("Search Cash Deposit"));
            clearControls();
            FillNotes();
            m_file1Id = 0;
            for (int i : {1, 2, 4})
                cmdVchr[i]->setEnabled(false);
            if (!up)
                ClearCash();
            return;
        }
        m_seriesOpen = true;
        m_seriesPos = 0;
        const QString typed = txtDocNo[1]->text().trimmed();
        if (!typed.isEmpty()) {
            const qint64 no = typedNumber(typed);
            for (size_t i = 0; i < m_seriesNos.size(); ++i)
                if (m_seriesNos[i] == no) {
                    if (up && i + 1 < m_series.size())
                        m_seriesPos = i + 1;
                    else if (!up && i > 0)
                        m_seriesPos = i - 1;
                    break;
                }
        }
    } else if (up) {
        if (m_seriesPos + 1 >= m_series.size())
            ui::MsgBox(QStringLiteral("Last record of the series"), ui::vbInformation);
        else
            ++m_seriesPos;
    } else {
        if (m_seriesPos == 0)
            ui::MsgBox(QStringLiteral("First record of the series"), ui::vbInformation);
        else
            --m_seriesPos;
    }
    m_file1Id = m_series[m_seriesPos];
    ShowCash();
}

// ---------------------------------------------------------------- lifecycle

void frmCashDep::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (ctx().gMdlTrnId > 0) {
        m_file1Id = ctx().gMdlTrnId;
        ShowCash();
        ctx().gMdlTrnId = 0;
    }
}

void frmCashDep::closeEvent(QCloseEvent* event)
{
    closeSeries();
    QWidget::closeEvent(event);
}

namespace {
const app::RegisterWindow regDep(QStringLiteral("frmCashDep"), [](QWidget* p) { return new frmCashDep(62, p); });
const app::RegisterWindow regWi(QStringLiteral("frmCashWi"), [](QWidget* p) { return new frmCashDep(63, p); });
} // namespace

} // namespace vv::vouchers
