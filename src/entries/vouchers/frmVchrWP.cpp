#include "entries/vouchers/frmVchrWP.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/vouchers/voucherposting.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/balances/balances.h"
#include "services/billwise/billwise.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace vv::vouchers {

namespace {

const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCap = QStringLiteral("Validation Message");
const QString kAmtFormat = QStringLiteral("%1");

// The header accounts a kind takes: receipts and payments go through cash or a
// bank; a journal or note header is never cash nor personal (a personal
// account posts only under another account).
const char* const kCashOrBank = "g.ActGrpType in ('CASH', 'BANK')";
const char* const kNotCashNorPersonal = "coalesce(g.ActGrpType, '') not in ('CASH', 'PERS')";
// Under accounts are never cash, bank or personal, in every kind.
const QString kUnderCond = QStringLiteral("coalesce(g.ActGrpType, '') not in ('CASH', 'BANK', 'PERS')");
const QString kLineCond = QStringLiteral("coalesce(g.ActGrpType, '') <> 'PERS'");

const VchrKind kKinds[] = {
    {67, "frmRecVchrWP", "Receipt Voucher (WP)", "Received By Account :",
     "Sr.|Acct. Code     |Received from Account                                              |>Balance Amount     "
     "|>Credit Amount            |Act Id|Under Act Id|Grp Type|   ",
     9, 5, 6, 7, 8, 4, false, "Credit Amount should not be zero.", true, true, true, kCashOrBank, true, false, false,
     VchrKind::Link::SalesBill, false, false},
    {68, "frmPayVchrWP", "Payment Voucher (WP)", "Pay By Account :",
     "Sr.|Acct. Code     |Paid to                                                                 |>Balance Amount     "
     "|>Debit Amount            |Under Acct. Code|Under Account Name                  |Balance Amount|Act Id"
     "|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, 7, true, "Debit Amount should not be zero.", false, false, false, kCashOrBank, true, false,
     false, VchrKind::Link::Commission, false, false},
    {69, "frmJVWP", "Journal Voucher (WP)", "Account :",
     "Sr.|Acct. Code     |Account Name                                                               "
     "|>Balance Amount     |>Debit Amount            "
     "|Under Acct. Code|Under Account Name                  |Balance Amount|Act Id|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, 7, true, "", false, false, false, kNotCashNorPersonal, false, true, true,
     VchrKind::Link::SalesBill, false, true},
    {70, "frmJVDbtWP", "Debit Note (WP)", "Account :",
     "Sr.|Acct. Code     |Account Name                                                               "
     "|>Balance Amount     |>Credit Amount            "
     "|Under Acct. Code|Under Account Name                  |Balance Amount|Act Id|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, 7, true, "Credit Amount should not be zero.", false, false, false, kNotCashNorPersonal, false,
     true, false, VchrKind::Link::None, true, true},
    {71, "frmJVCdtWP", "Credit Note (WP)", "Account :",
     "Sr.|Acct. Code     |Account Name                                                               "
     "|>Balance Amount     |>Debit Amount            "
     "|Under Acct. Code|Under Account Name                  |Balance Amount|Act Id|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, 7, true, "Debit Amount should not be zero.", false, false, false, kNotCashNorPersonal, false,
     true, false, VchrKind::Link::None, true, true},
};

QString amt(double v) { return QString::number(billwise::round2(v), 'f', 2); }

// An account's name in a name list: the list's own entry, so a list dropped
// on it starts there and Enter keeps it.
void showListName(QComboBox* list, const QString& name)
{
    const int i = name.isEmpty() ? -1 : list->findText(name, Qt::MatchFixedString);
    list->setCurrentIndex(i);
    if (i < 0)
        list->setEditText(name);
}

const QString kCashBank = QStringLiteral("'CASH', 'BANK'");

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

} // namespace

const VchrKind* vchrKind(int docId)
{
    for (const VchrKind& k : kKinds)
        if (k.docId == docId)
            return &k;
    return nullptr;
}

frmVchrWP::frmVchrWP(int docId, QWidget* parent) : QWidget(parent), m_kind(vchrKind(docId))
{
    setObjectName(QString::fromLatin1(m_kind->windowName));
    setWindowTitle(QString::fromLatin1(m_kind->caption));
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(6480));
    move(0, ui::twipsToPixels(500));
    build();
    setGridLayout();
    FillLists();
    Reset();
    installChecks();
}

frmVchrWP::~frmVchrWP() = default;

void frmVchrWP::build()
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
    auto combo = [this](const char* name, bool editable = true) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    txtDocNo[0] = line("txtDocNo_0");
    txtDocNo[1] = line("txtDocNo_1");
    txtDocNo[0]->setMaxLength(20);
    txtDocNo[1]->setMaxLength(20);
    txtDocNo[1]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    dtpDate = new ui::DatePicker(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    cmdUp = new QPushButton(QStringLiteral("\u25B2"), this);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdDown = new QPushButton(QStringLiteral("\u25BC"), this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    top->addWidget(label(QStringLiteral("Voucher No. :")), 0, 0);
    auto* nos = new QHBoxLayout;
    nos->addWidget(txtDocNo[0]);
    nos->addWidget(txtDocNo[1]);
    nos->addWidget(cmdUp);
    nos->addWidget(cmdDown);
    top->addLayout(nos, 0, 1);
    top->addWidget(label(QStringLiteral("Date :")), 0, 2);
    top->addWidget(dtpDate, 0, 3);

    txtActCode = line("txtActCode");
    cmbActName = combo("cmbActName");
    lblBalance = new QLabel(this);
    lblBalance->setObjectName(QStringLiteral("lblBalance"));
    lblBalance->setMinimumWidth(120);
    top->addWidget(label(QString::fromLatin1(m_kind->headerCaption)), 1, 0);
    auto* act = new QHBoxLayout;
    act->addWidget(txtActCode, 1);
    act->addWidget(cmbActName, 3);
    top->addLayout(act, 1, 1);
    top->addWidget(label(QStringLiteral("Balance :")), 1, 2);
    top->addWidget(lblBalance, 1, 3);

    int r = 2;
    if (m_kind->cheque) {
        txtChqNo = line("txtChqNo");
        dtpCheque = new ui::DatePicker(this);
        dtpCheque->setObjectName(QStringLiteral("dtpCheque"));
        top->addWidget(label(QStringLiteral("Cheque No. :")), r, 0);
        top->addWidget(txtChqNo, r, 1);
        top->addWidget(label(QStringLiteral("Cheque Date :")), r, 2);
        top->addWidget(dtpCheque, r, 3);
        ++r;
    }
    if (m_kind->typedAmount) {
        txtAmt = line("txtAmt");
        txtAmt->setAlignment(Qt::AlignRight);
        auto* amount = new QHBoxLayout;
        amount->addWidget(txtAmt, 1);
        if (m_kind->sideChoice) {
            cmbCrDr = combo("cmbCrDr", false);
            amount->addWidget(cmbCrDr);
        }
        amount->addStretch(2);
        top->addWidget(label(QStringLiteral("Amount :")), r, 0);
        top->addLayout(amount, r, 1);
        if (m_kind->sideLabels) {
            // The header's side and the lines' side, fixed by the kind.
            const bool debitNote = m_kind->docId == 70;
            const QString debit = QStringLiteral("Debit"), credit = QStringLiteral("Credit");
            top->addWidget(label(debitNote ? debit : credit), r, 2);
            top->addWidget(label(debitNote ? credit : debit), r, 3);
        }
        ++r;
    }
    if (m_kind->drawnBank) {
        txtBnkCode = line("txtBnkCode");
        cmbBnkName = combo("cmbBnkName");
        cboBnkList = combo("cboBnkList", false);
        auto* bank = new QHBoxLayout;
        bank->addWidget(txtBnkCode, 1);
        bank->addWidget(cmbBnkName, 3);
        top->addWidget(label(QStringLiteral("Drawn On Bank :")), r, 0);
        top->addLayout(bank, r, 1);
        top->addWidget(label(QStringLiteral("Bank Deposit List")), r, 2);
        top->addWidget(cboBnkList, r, 3);
        ++r;
    }
    CboCost = combo("CboCost");
    top->addWidget(label(QStringLiteral("Cost")), r, 2);
    top->addWidget(CboCost, r, 3);
    txtRmk = line("txtRmk");
    top->addWidget(label(QStringLiteral("Narration :")), r, 0);
    top->addWidget(txtRmk, r, 1);
    if (m_kind->narrationList) {
        cmbRmk = combo("cmbRmk");
        top->addWidget(cmbRmk, r, 1);
        cmbRmk->hide();
    }

    Fg = new ui::FlexGrid(this);
    Fg->setObjectName(QStringLiteral("Fg"));
    root->addWidget(Fg, 1);
    txtGrid = new QLineEdit(Fg);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    txtGrid->setFocusPolicy(Qt::ClickFocus);
    cmbAct = combo("cmbAct");
    cmbAct->setParent(Fg);
    if (m_kind->underColumns) {
        cmbUnderAct = combo("cmbUnderAct");
        cmbUnderAct->setParent(Fg);
    }

    auto* foot = new QHBoxLayout;
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(120);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    foot->addStretch();
    foot->addWidget(label(QStringLiteral("Total :")));
    foot->addWidget(lblTotal);
    root->addLayout(foot);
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
    connect(cmdUp, &QPushButton::clicked, this, [this] {
        if (commandMayAct())
            walk(true);
    });
    connect(cmdDown, &QPushButton::clicked, this, [this] {
        if (commandMayAct())
            walk(false);
    });

    // Keys: Enter moves on, except where the grid and its editors take it.
    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            if (active == txtDocNo[0] || active == txtDocNo[1] || active == txtActCode || active == cmbActName
                || active == CboCost || (txtAmt && active == txtAmt)) {
                if (key == '\'')
                    key = 0;
            }
            ui::EnterToTab(active, key);
        },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            if (active == txtDocNo[0] && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
                walk(key == Qt::Key_PageUp);
                txtDocNo[0]->setFocus();
                key = 0;
                return;
            }
            if (cmbRmk && active == txtRmk && key == Qt::Key_F5) {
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
    if (txtAmt)
        ui::onKeyPress(txtAmt, [](int& k) {
            if (!(k >= 46 && k <= 57) && k != ui::KeyAsciiEnter && k != ui::KeyAsciiBack)
                k = 0;
        });
    connect(Fg, &ui::FlexGrid::keyPress, this, [this](int k) { gridKeyPress(k); });
    connect(Fg, &ui::FlexGrid::keyDown, this, [this](int k, Qt::KeyboardModifiers) { gridKeyDown(k); });
    connect(Fg, &ui::FlexGrid::leaveCell, this, [this] {
        txtGrid->hide();
        m_prevRow = Fg->row();
    });
    connect(Fg, &ui::FlexGrid::enterCell, this, [this] {
        if (Fg->row() != m_prevRow && m_prevRow > 0 && m_prevRow < Fg->rows() && !ChkGridRow(m_prevRow)) {
            const int back = m_prevRow;
            QTimer::singleShot(0, this, [this, back] { Fg->setRow(back); Fg->setFocus(); });
        }
    });
    ui::onKeyPress(txtGrid, [this](int& k) {
        if (k == '\'') { k = 0; return; }
        if (Fg->col() == 4 && !((k >= 46 && k <= 57) || k == ui::KeyAsciiBack || k == ui::KeyAsciiEnter)) {
            k = 0;
            return;
        }
        if (k == ui::KeyAsciiEnter) { k = 0; txtGridEnter(); }
    });
    ui::onKeyPress(cmbAct, [this](int& k) {
        if (k == '\'') k = 0;
        else if (k == ui::KeyAsciiEnter) { k = 0; cmbActEnter(); }
    });
    if (cmbUnderAct)
        ui::onKeyPress(cmbUnderAct, [this](int& k) {
            if (k == '\'') k = 0;
            else if (k == ui::KeyAsciiEnter) { k = 0; cmbUnderActEnter(); }
        });
    if (cmbRmk)
        ui::onKeyPress(cmbRmk, [this](int& k) {
            if (k == ui::KeyAsciiEnter) {
                k = 0;
                txtRmk->setText(cmbRmk->currentText());
                cmbRmk->hide();
                txtRmk->setFocus();
            }
        });
    for (QLineEdit* e : {txtDocNo[0], txtDocNo[1], txtActCode, txtChqNo, txtBnkCode, txtAmt})
        if (e)
            ui::onFocus(e, [e] { e->selectAll(); });
    for (QComboBox* c : {cmbActName, CboCost, cmbBnkName, cboBnkList})
        if (c)
            ui::setDropDownOnFocus(c);
    // The narration list, once left, hands its pick to the narration.
    if (cmbRmk)
        ui::onFocus(cmbRmk, [this] { ui::dropDown(cmbRmk); }, [this] {
            if (cmbRmk->isHidden())
                return;
            txtRmk->setText(cmbRmk->currentText());
            cmbRmk->hide();
        });
    // An editor left without Enter closes; the grid takes the focus back.
    ui::onFocus(txtGrid, {}, [this] {
        if (m_gridEdit)
            return;
        txtGrid->hide();
        if (Fg->isEnabled())
            Fg->setFocus();
    });
    for (QComboBox* c : {cmbAct, cmbUnderAct})
        if (c)
            ui::onFocus(c, [c] { ui::dropDown(c); }, [this, c] {
                // The list's own drop-down taking the focus is no leaving of the list.
                const QWidget* f = QApplication::focusWidget();
                if (f && (f == c->view() || c->view()->isAncestorOf(f)))
                    return;
                c->hide();
                Fg->setFocus();
            });
}

void frmVchrWP::setGridLayout()
{
    Fg->clear();
    Fg->setRows(2);
    Fg->setCols(m_kind->cols);
    Fg->setFormatString(QString::fromLatin1(m_kind->format));
    if (m_kind->underColumns)
        for (int c = 5; c <= 7; ++c)
            m_underWidths[c - 5] = Fg->colWidth(c);
    for (int c = 5; c < m_kind->cols; ++c)
        Fg->setColWidth(c, 0);
    Fg->setTextMatrix(1, 0, QStringLiteral("1"));
    // A row is at least as high as the list editor laid over it.
    Fg->setRowHeightMin(ui::pixelsToTwips(cmbAct->sizeHint().height()));
    for (QWidget* w : {static_cast<QWidget*>(Fg), static_cast<QWidget*>(txtGrid), static_cast<QWidget*>(cmbAct)})
        ui::setTag(w, ui::NoEnterTag);
    if (cmbUnderAct)
        ui::setTag(cmbUnderAct, ui::NoEnterTag);
    closeSeries();
}

void frmVchrWP::FillLists()
{
    const int co = ctx().gNewId;
    auto names = [&](QComboBox* c, const QString& cond) {
        c->clear();
        const db::Recordset rs = mstDb().query(QStringLiteral("Select a.ActName from ActMst a join ActGrpMst g on "
                                                              "a.ActGrpId = g.ActGrpId where a.NewId = ? and ")
                                                   + cond + QStringLiteral(" order by a.ActName"),
                                               {co});
        for (const auto& row : rs.rows())
            c->addItem(row[0].toString());
    };
    CboCost->clear();
    const db::Recordset costs =
        mstDb().query(QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"), {co});
    for (const auto& row : costs.rows())
        CboCost->addItem(row[0].toString(), row[1].toInt());
    names(cmbActName, headerCond());
    names(cmbAct, kLineCond);
    if (cmbBnkName)
        names(cmbBnkName, QStringLiteral("g.ActGrpType = 'BANK'"));
    if (cmbUnderAct)
        names(cmbUnderAct, kUnderCond);
    if (cmbCrDr) {
        cmbCrDr->clear();
        cmbCrDr->addItems({QStringLiteral("Credit"), QStringLiteral("Debit")});
        setSide(QStringLiteral("Credit"));
    }
    if (cboBnkList) {
        cboBnkList->clear();
        for (int i = 1; i <= 3; ++i)
            cboBnkList->addItem(QStringLiteral("List - %1").arg(i), i);
    }
    if (cmbRmk) {
        cmbRmk->clear();
        const db::Recordset rs =
            yearDb().query(QStringLiteral("Select DocRmk from File1 where DocId = '67' and NewId = ?"), {co});
        for (const auto& row : rs.rows())
            cmbRmk->addItem(row[0].toString());
    }
}

// ---------------------------------------------------------------- states

void frmVchrWP::clearControls()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
}

void frmVchrWP::setEntryEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, txtActCode, cmbActName, txtRmk, CboCost, txtChqNo,
                                                      dtpCheque, txtBnkCode, cmbBnkName, cboBnkList, txtAmt,
                                                      cmbCrDr, Fg})
        if (w)
            w->setEnabled(on);
}

void frmVchrWP::setIdleButtons()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo[0], txtDocNo[1], cmdUp, cmdDown, cmdVchr[0],
                                                      cmdVchr[3], cmdVchr[7], cmdVchr[8]})
        w->setEnabled(true);
    for (int i : {1, 2, 4, 5, 6})
        cmdVchr[i]->setEnabled(false);
}

void frmVchrWP::Reset()
{
    clearControls();
    setEntryEnabled(false);
    setIdleButtons();
    txtGrid->hide();
    cmbAct->hide();
    if (cmbUnderAct)
        cmbUnderAct->hide();
    if (cmbRmk)
        cmbRmk->hide();
    dtpDate->setValue(QDate::currentDate());
    if (dtpCheque)
        dtpCheque->setValue(QDate::currentDate());
    lblTotal->clear();
    lblBalance->clear();
    Fg->setRows(1);
    Fg->setRows(2);
    Fg->setTextMatrix(1, 0, QStringLiteral("1"));
    showUnderColumns();
    m_file1Id = 0;
    m_headerActId = m_headerGrpId = m_bankActId = 0;
    m_source = SourceLink();
    m_linkId = 0;
    if (cmbCrDr)
        setSide(QStringLiteral("Credit"));
    m_new = m_linkedEdit = false;
    m_prevRow = 1;
    if (CboCost->count() > 0)
        CboCost->setCurrentIndex(0);
    m_costId = selectedCostId();
    txtDocNo[0]->setText(defaultPrefix(Books::fromContext(), m_kind->docId));
    if (m_kind->docId == 68)
        closeSeries();
}

void frmVchrWP::refillNumber()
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

void frmVchrWP::enterNewState()
{
    const QuietFocus quiet(m_checking);  // the number fields may hold the focus while they are disabled
    closeSeries();
    m_newDocPref = txtDocNo[0]->text();
    m_newDocNo = typedNumber(txtDocNo[1]->text());
    const QString pref = m_newDocPref, no = txtDocNo[1]->text();
    setEntryEnabled(true);
    clearControls();
    if (CboCost->count() > 0)
        CboCost->setCurrentIndex(0);
    m_costId = selectedCostId();
    m_linkedEdit = false;
    m_source = SourceLink();
    m_linkId = 0;
    m_file1Id = 0;
    lblBalance->clear();
    lblTotal->clear();
    m_headerActId = m_headerGrpId = m_bankActId = 0;
    Fg->setRows(1);
    Fg->setRows(2);
    Fg->setTextMatrix(1, 0, QStringLiteral("1"));
    showUnderColumns();
    if (cmbCrDr)
        setSide(QStringLiteral("Credit"));
    txtDocNo[0]->setText(pref);
    txtDocNo[1]->setText(no);
    txtDocNo[0]->setEnabled(false);
    txtDocNo[1]->setEnabled(false);
    for (int i : {0, 1, 2, 3, 4})
        cmdVchr[i]->setEnabled(false);
    cmdVchr[5]->setEnabled(true);
    cmdVchr[6]->setEnabled(true);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    chequeByGroup();
    dtpDate->setFocus();
    m_new = true;
}

// ---------------------------------------------------------------- numbering

bool frmVchrWP::txtDocNo0_Validate()
{
    txtDocNo[1]->setText(QString::number(nextNumber(Books::fromContext(), m_kind->docId, txtDocNo[0]->text())));
    closeSeries();
    return true;
}

bool frmVchrWP::txtDocNo1_Validate()
{
    if (txtDocNo[1]->text().trimmed().isEmpty()) {
        // Nothing on screen any more: no id, nothing to edit, delete or print.
        txtDocNo[0]->clear();
        clearControls();
        m_file1Id = 0;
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
        Show();
        m_new = false;
        return true;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to add new voucher?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("New Voucher"))
        == ui::vbYes) {
        enterNewState();
        return true;
    }
    refillNumber();
    m_new = false;
    return false;
}

bool frmVchrWP::dtpDate_Validate()
{
    const QDate d = dtpDate->value();
    if (d.isValid())
        dtpDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    return true;
}

// ---------------------------------------------------------------- buttons

void frmVchrWP::cmdVchr_Click(int index)
{
    // Cancel and Close act whatever the control left; every other command only
    // once it passed its check.
    if (index != 7 && index != 8 && !commandMayAct())
        return;
    // The check may have changed the state: a button it disabled does not act.
    if (!cmdVchr[index]->isEnabled())
        return;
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
        if (Saving()) {
            ctx().gDocId = m_kind->docId;
            openByName(QStringLiteral("RptVoucherWP"));
        }
        break;
    case 6: Saving(); break;
    case 7:
        Reset();
        closeSeries();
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

void frmVchrWP::doEdit()
{
    if (!ChkEditDelPass(ctx().gUserId, m_docDate))
        return;
    const QuietFocus quiet(m_checking);  // the number fields may hold the focus while they are disabled
    // A journal that carries a sales bill's own figure (LinkId 5) is changed
    // only through that bill.
    if (m_kind->sideChoice && m_source.spId > 0 && m_linkId == 5) {
        ui::MsgBox(QStringLiteral("Can't Edit. This voucher is entered from Sales Bill '") + m_source.billNo
                       + QStringLiteral("'"),
                   ui::vbCritical, QStringLiteral("Edit Message"));
        return;
    }
    m_new = false;
    setEntryEnabled(true);
    for (int i : {0, 1, 2, 3, 4})
        cmdVchr[i]->setEnabled(false);
    cmdVchr[5]->setEnabled(true);
    cmdVchr[6]->setEnabled(true);
    txtDocNo[0]->setEnabled(false);
    txtDocNo[1]->setEnabled(false);
    dtpDate->setFocus();
    chequeByGroup();
    closeSeries();
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    refillNumber();
    const bool linked = m_kind->link == VchrKind::Link::SalesBill    ? m_source.spId > 0
                        : m_kind->link == VchrKind::Link::Commission ? m_source.commEntId > 0
                                                                      : false;
    if (linked) {
        if (m_kind->link == VchrKind::Link::SalesBill)
            ui::MsgBox(QStringLiteral("This voucher is entered from Sales Bill '") + m_source.billNo
                           + QStringLiteral("' ; Editing this amount, will also change amount in Bill."),
                       ui::vbExclamation, QStringLiteral("Warning"));
        else if (m_source.mdlId == 17)
            ui::MsgBox(QStringLiteral("This Voucher is entered from Commission entry of date '")
                           + m_source.commDate.toString(QStringLiteral("dd/MM/yyyy"))
                           + QStringLiteral("' ; Editing this amount, will also change amount in Bill."),
                       ui::vbExclamation, QStringLiteral("Warning"));
        for (QWidget* w : std::initializer_list<QWidget*>{txtRmk, dtpDate, txtActCode, cmbActName, txtChqNo,
                                                          dtpCheque, txtBnkCode, cmbBnkName, cmbCrDr})
            if (w)
                w->setEnabled(false);
        m_linkedEdit = true;
    }
}

void frmVchrWP::doDelete()
{
    if (!ChkEditDelPass(ctx().gUserId, m_docDate))
        return;
    refillNumber();
    const QString cont = QStringLiteral("\n Continue Process?");
    if (m_kind->link == VchrKind::Link::SalesBill && m_source.spId > 0) {
        if (ui::MsgBox(QStringLiteral("This Voucher is entered from Sales Bill '") + m_source.billNo
                           + QStringLiteral("' ; Deleting this will also change amount in Bill.") + cont,
                       ui::vbYesNo + ui::vbDefaultButton2 + ui::vbExclamation, QStringLiteral("Warning"))
            != ui::vbYes)
            return;
    } else if (m_kind->link == VchrKind::Link::Commission && m_source.commEntId > 0) {
        const QString q = m_source.mdlId == 17
                              ? QStringLiteral("This Voucher is entered from Commission of Date '")
                                    + m_source.commDate.toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral("' ; Deleting this will also delete commission entry.")
                              : QStringLiteral("This Voucher is entered from another document ; Deleting this "
                                               "will also change that document.");
        if (ui::MsgBox(q + cont, ui::vbYesNo + ui::vbDefaultButton2 + ui::vbExclamation, QStringLiteral("Warning"))
            != ui::vbYes)
            return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete this Voucher?"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbQuestion, QStringLiteral("Confirmation Message"))
        != ui::vbYes)
        return;
    try {
        remove(Books::fromContext(), m_file1Id);
    } catch (const PostingError& e) {
        ui::MsgBox(e.message(), ui::vbExclamation, QStringLiteral("Informative message"));
        if (e.kind() == PostingError::Kind::Deleted)
            Reset();
        return;
    }
    ui::MsgBox(QStringLiteral("Voucher Deleted."), ui::vbInformation);
    Reset();
    if (m_seriesOpen && m_kind->docId != 68 && !readSeries())
        closeSeries();
    txtDocNo[0]->setFocus();
}

bool frmVchrWP::openByName(const QString& name)
{
    if (!app::WindowRegistry::instance().contains(name)) {
        app::showNotAvailable();
        return false;
    }
    QWidget* w = app::WindowRegistry::instance().create(name, this);
    if (!w)
        return false;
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

void frmVchrWP::doSearch()
{
    if (m_file1Id > 0)
        refillNumber();
    ctx().gDocId = m_kind->docId;
    if (!app::WindowRegistry::instance().contains(QStringLiteral("frmSearchVchrWP"))) {
        app::showNotAvailable();
        return;
    }
    QWidget* w = app::WindowRegistry::instance().create(QStringLiteral("frmSearchVchrWP"), this);
    if (!w)
        return;
    w->setProperty("callerWindow", QVariant::fromValue<QObject*>(this));
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // The dialog may delete itself once closed.
        QPointer<QDialog> alive(d);
        d->exec();
        delete alive.data();
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
    if (m_file1Id < 1) {
        txtDocNo[1]->clear();
        txtDocNo[0]->setFocus();
        return;
    }
    Show();
    closeSeries();
}

void frmVchrWP::doPrint()
{
    refillNumber();
    ctx().gDocId = m_kind->docId;
    ctx().gSpId = m_file1Id;  // this voucher, whatever another window showed last
    ctx().gAmtInWords = VxToWords(lblTotal->text().toDouble(), 0) + QStringLiteral(" Only");
    openByName(QStringLiteral("RptVoucherWP"));
}

// ---------------------------------------------------------------- series

bool frmVchrWP::readSeries()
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

void frmVchrWP::walk(bool up)
{
    if (!m_seriesOpen) {
        readSeries();
        if (m_series.empty()) {
            ui::MsgBox(QStringLiteral("No records"), ui::vbInformation);
            clearControls();
            m_file1Id = 0;
            for (int i : {1, 2, 4})
                cmdVchr[i]->setEnabled(false);
            if (!up)
                Reset();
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
    Show();
}

// ---------------------------------------------------------------- show

void frmVchrWP::Show()
{
    std::optional<ShownVoucher> s;
    try {
        s = load(Books::fromContext(), m_file1Id, selectedCostId());
    } catch (const PostingError& e) {
        ui::MsgBox(e.message(), ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    }
    if (!s) {
        ui::MsgBox(QStringLiteral("Somebody else has deleted this record."), ui::vbInformation);
        Reset();
        return;
    }
    const Voucher& v = s->v;
    ctx().gSpId = m_file1Id;
    txtDocNo[0]->setText(v.docPref);
    txtDocNo[1]->setText(QString::number(v.docNo));
    dtpDate->setValue(v.docDate);
    m_docDate = v.docDate;
    m_headerActId = v.actId;
    m_headerGrpId = account(v.actId).grpId;
    txtRmk->setText(v.docRmk);
    if (txtChqNo) {
        txtChqNo->setText(v.chqNo);
        dtpCheque->setValue(v.chqDate.isValid() ? v.chqDate : v.docDate);
    }
    if (txtAmt)
        txtAmt->setText(FmtNum(v.amount, 2));
    if (cmbCrDr)
        setSide(v.actEffect == QLatin1String("1") ? QStringLiteral("Debit") : QStringLiteral("Credit"));
    m_linkId = v.linkId;
    m_bankActId = v.drawnBank;
    // The cost centre first, so every balance shown is the voucher's own.
    m_costId = v.costId;
    if (v.costId > 0)
        if (const int i = CboCost->findData(v.costId); i >= 0)
            CboCost->setCurrentIndex(i);
    if (cboBnkList)
        cboBnkList->setCurrentIndex(cboBnkList->findData(v.depositList));
    lblBalance->setText(FmtDrCr(s->actBalance));
    txtActCode->setText(s->actCode);
    showListName(cmbActName, s->actName);
    if (txtBnkCode) {
        txtBnkCode->setText(s->bankCode);
        showListName(cmbBnkName, s->bankName);
    }
    Fg->setRows(1);
    for (const ShownLine& l : s->lines) {
        const int r = Fg->rows();
        Fg->setRows(r + 1);
        Fg->setTextMatrix(r, 0, QString::number(r));
        Fg->setTextMatrix(r, 1, l.code);
        Fg->setTextMatrix(r, 2, l.name);
        Fg->setTextMatrix(r, 3, FmtDrCr(l.balance));
        Fg->setTextMatrix(r, 4, amt(l.line.amount));
        Fg->setTextMatrix(r, m_kind->idCol, QString::number(l.line.lineActId));
        Fg->setTextMatrix(r, m_kind->underIdCol, QString::number(l.line.underActId));
        Fg->setTextMatrix(r, m_kind->grpCol, l.line.personal() ? QStringLiteral("PERS") : QString());
        Fg->setTextMatrix(r, m_kind->plainAmtCol, amt(l.line.amount));
        if (m_kind->underColumns && l.line.personal()) {
            Fg->setTextMatrix(r, 5, l.underCode);
            Fg->setTextMatrix(r, 6, l.underName);
            Fg->setTextMatrix(r, 7, FmtDrCr(l.underBalance));
        }
    }
    const int last = Fg->rows();
    Fg->setRows(last + 1);
    Fg->setTextMatrix(last, 0, QString::number(last));
    m_source = v.source;
    showUnderColumns();
    CalcTotal();
    for (int i : {1, 2, 4})
        cmdVchr[i]->setEnabled(true);
    Fg->setEnabled(true);
    m_linkedEdit = false;
}

// ---------------------------------------------------------------- header

frmVchrWP::Acct frmVchrWP::lookup(const QString& by, const QString& text, const QString& typeCond) const
{
    Acct a;
    const db::Recordset rs = mstDb().query(
        QStringLiteral("Select a.ActId, a.ActUsrCode1, a.ActName, a.ActGrpId, upper(trim(coalesce(g.ActGrpType, ''))) "
                       "from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId where a.NewId = ? and upper(trim(a.")
            + by + QStringLiteral(")) = ? and ") + typeCond + QStringLiteral(" limit 1"),
        {ctx().gNewId, text.trimmed().toUpper()});
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.code = rs[1].toString();
        a.name = rs[2].toString();
        a.grpId = rs[3].toInt();
        a.grpType = rs[4].toString();
    }
    return a;
}

frmVchrWP::Acct frmVchrWP::account(qint64 id) const
{
    Acct a;
    const db::Recordset rs = mstDb().query(
        QStringLiteral("Select a.ActId, a.ActUsrCode1, a.ActName, a.ActGrpId, upper(trim(coalesce(g.ActGrpType, ''))) "
                       "from ActMst a left join ActGrpMst g on a.ActGrpId = g.ActGrpId where a.ActId = ?"),
        {id});
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.code = rs[1].toString();
        a.name = rs[2].toString();
        a.grpId = rs[3].toInt();
        a.grpType = rs[4].toString();
    }
    return a;
}

qint64 frmVchrWP::selectedCostId() const
{
    return CboCost->currentIndex() >= 0 ? CboCost->currentData().toLongLong() : 0;
}

QString frmVchrWP::balanceText(qint64 actId) const
{
    Context& c = ctx();
    return FmtDrCr(ZNActBal(actId, dtpDate->value(), QStringLiteral("Cl"), c.gCnYear.get(), c.gCnMst.get(), c.gNewId,
                            c.gYearId, c.gSttsId, static_cast<int>(selectedCostId())));
}

bool frmVchrWP::costChosen() const
{
    if (CboCost->currentIndex() >= 0)
        return true;
    // A balance is always one cost centre's: without one chosen none is shown.
    ui::MsgBox(QStringLiteral("Plesae check whether you have selected the cost center? If not then please select "
                              "the cost center then proceed."),
               ui::vbExclamation, QStringLiteral("Informative message"));
    return false;
}

QString frmVchrWP::headerCond() const { return QString::fromLatin1(m_kind->headerTypes); }

bool frmVchrWP::onAnyLine(qint64 actId) const
{
    if (onOtherLine(actId, -1))
        return true;
    if (m_kind->underColumns)
        for (int r = 1; r <= Fg->rows() - 2; ++r)
            if (Fg->textMatrix(r, m_kind->underIdCol).toLongLong() == actId)
                return true;
    return false;
}

bool frmVchrWP::onOtherLine(qint64 actId, int exceptRow) const
{
    for (int r = 1; r <= Fg->rows() - 2; ++r)
        if (r != exceptRow && Fg->textMatrix(r, m_kind->idCol).toLongLong() == actId)
            return true;
    return false;
}

void frmVchrWP::chequeByGroup()
{
    if (!txtChqNo)
        return;
    const bool bank = m_headerActId > 0 && account(m_headerActId).grpType == QLatin1String("BANK");
    txtChqNo->setEnabled(bank);
    dtpCheque->setEnabled(bank);
    if (txtBnkCode) {
        txtBnkCode->setEnabled(bank);
        cmbBnkName->setEnabled(bank);
    }
    if (!bank) {
        txtChqNo->clear();
        dtpCheque->setValue(QDate::currentDate());
        if (txtBnkCode) {
            txtBnkCode->clear();
            cmbBnkName->setEditText(QString());
            m_bankActId = 0;
        }
    }
}

bool frmVchrWP::txtActCode_Validate()
{
    if (txtActCode->text().trimmed().isEmpty())
        return true;
    const Acct a = lookup(QStringLiteral("ActUsrCode1"), txtActCode->text(), headerCond());
    if (a.id == 0) {
        ui::MsgBox(QStringLiteral("There is no Account with this code!"), ui::vbExclamation, kValidation);
        txtActCode->selectAll();
        return false;
    }
    if (onAnyLine(a.id)) {
        ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
        return false;
    }
    m_headerActId = a.id;
    m_headerGrpId = a.grpId;
    showListName(cmbActName, a.name);
    lblBalance->clear();  // never another account's balance beside this one
    if (!costChosen())
        return true;
    lblBalance->setText(balanceText(a.id));
    chequeByGroup();
    return true;
}

bool frmVchrWP::cmbActName_Validate()
{
    if (cmbActName->currentText().trimmed().isEmpty()) {
        txtActCode->clear();
        m_headerActId = m_headerGrpId = 0;
        lblBalance->clear();
        chequeByGroup();
        return true;
    }
    const Acct a = lookup(QStringLiteral("ActName"), cmbActName->currentText(), headerCond());
    if (a.id == 0) {
        ui::MsgBox(QStringLiteral("There is no Account with this name!"), ui::vbExclamation, kValidation);
        return false;
    }
    if (onAnyLine(a.id)) {
        ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
        return false;
    }
    m_headerActId = a.id;
    m_headerGrpId = a.grpId;
    txtActCode->setText(a.code);
    lblBalance->clear();  // never another account's balance beside this one
    if (!costChosen())
        return true;
    lblBalance->setText(balanceText(a.id));
    chequeByGroup();
    return true;
}

bool frmVchrWP::txtBnkCode_Validate()
{
    if (!txtBnkCode || txtBnkCode->text().trimmed().isEmpty())
        return true;
    const Acct a = lookup(QStringLiteral("ActUsrCode1"), txtBnkCode->text(),
                          QStringLiteral("g.ActGrpType in (") + kCashBank + QStringLiteral(")"));
    if (a.id == 0) {
        ui::MsgBox(QStringLiteral("There is no Account with this code!"), ui::vbExclamation, kValidation);
        txtBnkCode->selectAll();
        return false;
    }
    m_bankActId = a.id;
    showListName(cmbBnkName, a.name);
    return true;
}

bool frmVchrWP::cmbBnkName_Validate()
{
    if (!cmbBnkName)
        return true;
    if (cmbBnkName->currentText().trimmed().isEmpty()) {
        txtBnkCode->clear();
        m_bankActId = 0;
        return true;
    }
    const Acct a = lookup(QStringLiteral("ActName"), cmbBnkName->currentText(), QStringLiteral("g.ActGrpType = 'BANK'"));
    if (a.id == 0) {
        ui::MsgBox(QStringLiteral("There is no Account with this name!"), ui::vbExclamation, kValidation);
        return false;
    }
    m_bankActId = a.id;
    txtBnkCode->setText(a.code);
    return true;
}

bool frmVchrWP::CboCost_Validate()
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

// ---------------------------------------------------------------- amount and side (journal, notes)

bool frmVchrWP::txtAmt_Validate()
{
    if (txtAmt)
        txtAmt->setText(FmtNum(db::leadingNumber(txtAmt->text()), 2));
    return true;
}

bool frmVchrWP::cmbCrDr_Validate()
{
    applySide();
    return true;
}

void frmVchrWP::setSide(const QString& text)
{
    if (!cmbCrDr)
        return;
    cmbCrDr->setCurrentIndex(cmbCrDr->findText(text));
    applySide();
}

// "Credit" puts the header on the credit side and the lines on the debit
// side; any other text the other way round.
void frmVchrWP::applySide()
{
    if (!cmbCrDr)
        return;
    const bool credit = cmbCrDr->currentText() == QLatin1String("Credit");
    m_actEffect = credit ? QStringLiteral("2") : QStringLiteral("1");
    // The caption keeps the blanks of the layout string, as the notes' fixed one does.
    Fg->setTextMatrix(0, 4, credit ? QStringLiteral("Debit Amount            ")
                                   : QStringLiteral("Credit Amount            "));
}

QString frmVchrWP::zeroAmountMessage() const
{
    if (!m_kind->sideChoice)
        return QString::fromLatin1(m_kind->zeroAmount);
    return m_actEffect == QLatin1String("2") ? QStringLiteral("Debit Amount should not be zero.")
                                             : QStringLiteral("Credit Amount should not be zero.");
}

// ---------------------------------------------------------------- grid

bool frmVchrWP::viewingOnly() const { return !m_new && cmdVchr[1]->isEnabled(); }

bool frmVchrWP::ChkGridRow(int row)
{
    if (row < 1 || row >= Fg->rows() || Fg->textMatrix(row, m_kind->idCol).toLongLong() <= 0)
        return true;
    if (Fg->textMatrix(row, 4).toDouble() <= 0) {
        ui::MsgBox(zeroAmountMessage(), ui::vbInformation, kValidation);
        return false;
    }
    if (m_kind->underColumns && Fg->textMatrix(row, m_kind->grpCol).trimmed().toUpper() == QLatin1String("PERS")
        && Fg->textMatrix(row, m_kind->underIdCol).toLongLong() <= 0) {
        ui::MsgBox(QStringLiteral("Enter Under Account name."), ui::vbExclamation, kValidationCap);
        return false;
    }
    return true;
}

bool frmVchrWP::Fg_Validate()
{
    m_prevRow = Fg->row();
    return ChkGridRow(Fg->row());
}

void frmVchrWP::CalcTotal()
{
    lblTotal->clear();
    if (Fg->rows() - 2 < 1)
        return;
    qint64 paise = 0;
    for (int r = 1; r <= Fg->rows() - 2; ++r)
        paise += billwise::paise(Fg->textMatrix(r, 4).toDouble());
    lblTotal->setText(amt(paise / 100.0));
}

void frmVchrWP::gridKeyPress(int k)
{
    if (viewingOnly() || !(m_new || !cmdVchr[1]->isEnabled()) || !Fg->isEnabled())
        return;
    const int col = Fg->col(), row = Fg->row();
    if (k == ui::KeyAsciiEnter) {
        Fg->moveRight();
        if (col == m_kind->homeCol || (col == 4 && m_kind->homeCol == 4))
            Fg->moveHome();
        return;
    }
    const bool editable = col == 1 || col == 2 || col == 4 || (m_kind->underColumns && (col == 5 || col == 6));
    if (!editable)
        return;
    if (col > 2 && Fg->textMatrix(row, m_kind->idCol).toLongLong() <= 0) {
        ui::MsgBox(QStringLiteral("Please select the Account first."), ui::vbInformation, kValidation);
        Fg->setFocus();
        return;
    }
    if (k == '\'')
        k = 0;
    // The journal ignores every column but the amount in linked editing
    // before it looks at the line; the payment says first that a line is not personal.
    if (m_kind->sideChoice && m_linkedEdit && col != 4)
        return;
    if (m_kind->underColumns && (col == 5 || col == 6)
        && Fg->textMatrix(row, m_kind->grpCol).trimmed().toUpper() != QLatin1String("PERS")) {
        ui::MsgBox(QStringLiteral("Selected account is not Personal account."), ui::vbInformation, kValidationCap);
        Fg->setFocus();
        return;
    }
    if (m_linkedEdit && col != 4)
        return;
    m_gridEdit = false;
    if (col == 2)
        Fg->openListEditor(cmbAct, k);
    else if (col == 6 && cmbUnderAct)
        Fg->openListEditor(cmbUnderAct, k);
    else {
        txtGrid->setAlignment(col == 4 ? Qt::AlignRight : Qt::AlignLeft);
        Fg->openTextEditor(txtGrid, k, col == 4);
    }
}

void frmVchrWP::gridKeyDown(int key)
{
    if (key != Qt::Key_Delete || viewingOnly() || !(Fg->col() == 1 || Fg->col() == 2))
        return;
    const int row = Fg->row();
    if (Fg->textMatrix(row, m_kind->idCol).toLongLong() <= 0)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the account entry?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
        == ui::vbYes)
        delGridRow(row);
    Fg->setFocus();
}

void frmVchrWP::delGridRow(int row)
{
    for (int r = row; r <= Fg->rows() - 2; ++r)
        for (int c = 1; c < Fg->cols(); ++c)
            Fg->setTextMatrix(r, c, Fg->textMatrix(r + 1, c));
    Fg->setRows(Fg->rows() - 1);
    CalcTotal();
    showUnderColumns();
}

void frmVchrWP::setLineAccount(int row, const Acct& a)
{
    Fg->setTextMatrix(row, m_kind->idCol, QString::number(a.id));
    Fg->setTextMatrix(row, 1, a.code);
    Fg->setTextMatrix(row, 2, a.name);
    Fg->setTextMatrix(row, 3, costChosen() ? balanceText(a.id) : QString());
    Fg->setTextMatrix(row, m_kind->grpCol, a.grpType);
    if (a.grpType != QLatin1String("PERS")) {
        Fg->setTextMatrix(row, m_kind->underIdCol, QString());
        if (m_kind->underColumns)
            for (int c : {5, 6, 7})
                Fg->setTextMatrix(row, c, QString());
    }
    appendRowIfLastFilled();
    showUnderColumns();
}

// The under account's code, name and balance are shown while a line is
// personal, and take no room otherwise.
void frmVchrWP::showUnderColumns()
{
    if (!m_kind->underColumns)
        return;
    bool personal = false;
    for (int r = 1; r <= Fg->rows() - 2 && !personal; ++r)
        personal = Fg->textMatrix(r, m_kind->grpCol).trimmed().toUpper() == QLatin1String("PERS");
    for (int c = 5; c <= 7; ++c)
        Fg->setColWidth(c, personal ? m_underWidths[c - 5] : 0);
}

void frmVchrWP::appendRowIfLastFilled()
{
    const int last = Fg->rows() - 1;
    if (Fg->textMatrix(last, m_kind->idCol).toLongLong() > 0) {
        Fg->setRows(last + 2);
        Fg->setTextMatrix(last + 1, 0, QString::number(last + 1));
    }
}

void frmVchrWP::txtGridEnter()
{
    m_gridEdit = true;
    const int row = Fg->row(), col = Fg->col();
    const QString text = txtGrid->text();
    auto close = [this] {
        txtGrid->clear();
        txtGrid->hide();
        Fg->setFocus();
    };
    const QString& lineCond = kLineCond;
    if (col == 1) {
        if (text.trimmed().isEmpty()) {
            for (int c : {1, 2, m_kind->idCol})
                Fg->setTextMatrix(row, c, QString());
            if (row < Fg->rows() - 1)
                delGridRow(row);
            close();
            return;
        }
        const Acct a = lookup(QStringLiteral("ActUsrCode1"), text, lineCond);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no Account with this code!"), ui::vbExclamation, kValidation);
            return;
        }
        if (a.id == m_headerActId) {
            ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
            return;
        }
        if (!m_kind->repeatLines && onOtherLine(a.id, row)) {
            ui::MsgBox(QStringLiteral("This account is already selected."), ui::vbExclamation,
                       QStringLiteral("validation Message"));
            return;
        }
        setLineAccount(row, a);
        Fg->setTextMatrix(row, 1, text);
        close();
        Fg->moveRight();
        return;
    }
    if (col == 4) {
        if (text.trimmed().isEmpty()) {
            close();
            return;
        }
        if (text.toDouble() == 0)
            return;
        Fg->setTextMatrix(row, 4, amt(text.toDouble()));
        CalcTotal();
        close();
        Fg->setCol(1);
        return;
    }
    if (col == 5 && m_kind->underColumns) {
        if (text.trimmed().isEmpty()) {
            for (int c : {5, 6, 9, 7})
                Fg->setTextMatrix(row, c, QString());
            close();
            return;
        }
        const Acct a = lookup(QStringLiteral("ActUsrCode1"), text, kUnderCond);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no Account with this code!"), ui::vbExclamation, kValidation);
            return;
        }
        if (a.id == m_headerActId) {  // it would post the header account on both sides
            ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
            return;
        }
        Fg->setTextMatrix(row, 9, QString::number(a.id));
        Fg->setTextMatrix(row, 6, a.name);
        Fg->setTextMatrix(row, 7, costChosen() ? balanceText(a.id) : QString());
        Fg->setTextMatrix(row, 5, text);
        close();
        Fg->moveRight();
        return;
    }
    Fg->setTextMatrix(row, col, text);
    close();
}

void frmVchrWP::cmbActEnter()
{
    m_gridEdit = true;
    const int row = Fg->row();
    const QString text = cmbAct->currentText();
    if (text.trimmed().isEmpty()) {
        for (int c : {1, 2, 3, m_kind->idCol, m_kind->grpCol})
            Fg->setTextMatrix(row, c, QString());
        if (row < Fg->rows() - 1)
            delGridRow(row);
    } else {
        const Acct a = lookup(QStringLiteral("ActName"), text, kLineCond);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no Account with this name!"), ui::vbExclamation, kValidation);
            return;
        }
        if (a.id == m_headerActId) {
            ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
            return;
        }
        if (!m_kind->repeatLines && onOtherLine(a.id, row)) {
            ui::MsgBox(QStringLiteral("This account is already selected."), ui::vbExclamation,
                       QStringLiteral("validation Message"));
            return;
        }
        setLineAccount(row, a);
        Fg->moveRight();
    }
    cmbAct->hide();
    Fg->setFocus();
}

void frmVchrWP::cmbUnderActEnter()
{
    m_gridEdit = true;
    const int row = Fg->row();
    const QString text = cmbUnderAct->currentText();
    if (text.trimmed().isEmpty()) {
        for (int c : {9, 6, 5, 7})
            Fg->setTextMatrix(row, c, QString());
    } else {
        const Acct a = lookup(QStringLiteral("ActName"), text, kUnderCond);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no Account with this name!"), ui::vbExclamation, kValidation);
            return;
        }
        if (a.id == m_headerActId) {  // it would post the header account on both sides
            ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
            return;
        }
        Fg->setTextMatrix(row, 6, a.name);
        Fg->setTextMatrix(row, 9, QString::number(a.id));
        Fg->setTextMatrix(row, 5, a.code);
        Fg->setTextMatrix(row, 7, costChosen() ? balanceText(a.id) : QString());
        Fg->moveRight();
    }
    cmbUnderAct->hide();
    Fg->setFocus();
}

// ---------------------------------------------------------------- save

Voucher frmVchrWP::gather() const
{
    Voucher v;
    v.docId = m_kind->docId;
    v.file1Id = m_new ? 0 : m_file1Id;
    v.docPref = m_new ? m_newDocPref : txtDocNo[0]->text();
    v.docNo = m_new ? m_newDocNo : typedNumber(txtDocNo[1]->text());
    v.docDate = dtpDate->value();
    v.actId = m_headerActId;
    v.docRmk = txtRmk->text();
    if (txtChqNo) {
        v.chqNo = txtChqNo->text();
        v.chqDate = dtpCheque->value();
    }
    v.actEffect = m_actEffect;  // the journal's; the other kinds' side is their own
    v.linkId = m_linkId;
    v.drawnBank = m_bankActId;
    v.depositList = cboBnkList && cboBnkList->currentIndex() >= 0 ? cboBnkList->currentData().toInt() : 0;
    v.costId = m_costId;
    v.source = m_source;
    qint64 paise = 0;
    for (int r = 1; r <= Fg->rows() - 2; ++r) {
        VoucherLine l;
        l.lineActId = Fg->textMatrix(r, m_kind->idCol).toLongLong();
        l.underActId = Fg->textMatrix(r, m_kind->underIdCol).toLongLong();
        l.amount = Fg->textMatrix(r, 4).toDouble();
        if (l.lineActId <= 0)
            continue;
        paise += billwise::paise(l.amount);
        v.lines.push_back(l);
    }
    // The amount is the one declared where the kind has one; the lines must make it up.
    v.amount = txtAmt ? billwise::round2(db::leadingNumber(txtAmt->text())) : paise / 100.0;
    return v;
}

bool frmVchrWP::Saving()
{
    m_saved = false;
    txtGrid->hide();
    cmbAct->hide();
    if (cmbUnderAct)
        cmbUnderAct->hide();
    if (!Fg_Validate())
        return false;
    Voucher v = gather();
    if (v.docNo < 0) {
        ui::MsgBox(QStringLiteral("Voucher number is too large."), ui::vbExclamation, kValidation);
        return false;
    }
    SaveResult r;
    try {
        r = save(Books::fromContext(), v);
    } catch (const PostingError& e) {
        if (e.kind() == PostingError::Kind::Refused) {
            showRefusal(e.message());
            focusRefusal(e.message());
        } else {
            ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("Informative message"));
        }
        return false;
    }
    // Committed: from here on the voucher is stored whatever the dialogs do.
    m_saved = true;
    ctx().gSpId = r.file1Id;
    ctx().gAmtInWords = VxToWords(v.amount, 0) + QStringLiteral(" Only");
    QStringList failed;
    for (const BillwiseDialog& d : r.dialogs) {
        try {
            entries::FrmBilAdjDoc* dlg = entries::FrmBilAdjDoc::instance();
            dlg->PopGrid(d.doc, d.mode == billwise::LoadMode::New ? 1 : 2);
            dlg->exec();
            if (!dlg->saved()) {
                entries::FrmBilAdjDoc::Unload();
                failed << account(d.who.actId).name;
            }
        } catch (...) {
            entries::FrmBilAdjDoc::Unload();
            failed << account(d.who.actId).name;
        }
    }
    const KindInfo* info = kindInfo(m_kind->docId);
    ui::MsgBox(QString::fromLatin1(info ? info->savedMessage : "Voucher Saved."), ui::vbInformation);
    if (!failed.isEmpty())
        ui::MsgBox(QStringLiteral("Bill-wise adjustment not saved for: ") + failed.join(QStringLiteral(", "))
                       + QStringLiteral(". Please adjust it through Bills Adjustment."),
                   ui::vbExclamation, QStringLiteral("Informative message"));
    Reset();
    txtDocNo[0]->setFocus();
    return true;
}

// ---------------------------------------------------------------- focus and lifecycle

// A refused save's message with its box: a zero line is information, the
// journal's titled in small letters; no line at all "validation Message".
void frmVchrWP::showRefusal(const QString& message)
{
    if (message.endsWith(QLatin1String("should not be zero.")))
        ui::MsgBox(message, ui::vbInformation, m_kind->sideChoice ? kValidation : kValidationCap);
    else if (message.startsWith(QLatin1String("Enter atleast one")))
        ui::MsgBox(message, ui::vbExclamation, QStringLiteral("validation Message"));
    else if (message == QLatin1String("Voucher number is too large."))
        ui::MsgBox(message, ui::vbExclamation, kValidation);
    else
        ui::MsgBox(message, ui::vbExclamation, kValidationCap);
}

// The control a refused save points at.
void frmVchrWP::focusRefusal(const QString& message)
{
    QWidget* to = nullptr;
    if (message == QLatin1String("Enter Account name."))
        to = txtActCode;
    else if (message == QLatin1String("Amount can not be zero.")
             || message == QLatin1String("Total Amount is not matching with entered Amout."))
        to = txtAmt;
    else if (message == QLatin1String("Enter Cheque No."))
        to = txtChqNo;
    else if (message == QLatin1String("Enter Bank Name."))
        to = txtBnkCode;
    else if (message.startsWith(QLatin1String("Enter atleast one")) || message.endsWith(QLatin1String("should not be zero.")))
        to = Fg;
    if (!to || !to->isEnabled())
        return;
    if (to == Fg)
        for (int r = 1; r <= Fg->rows() - 2; ++r)
            if (Fg->textMatrix(r, m_kind->idCol).toLongLong() > 0 && Fg->textMatrix(r, 4).toDouble() <= 0) {
                Fg->setRow(r);
                break;
            }
    to->setFocus();
}

// Checks on leaving a control: a refusal keeps the focus on it. Cancel and
// Close leave without them; going into the grid's own editors is no leaving
// of the grid.
void frmVchrWP::installChecks()
{
    // A check runs alone: the focus the window moves itself meanwhile (a
    // control it disables, the date it focuses) runs no other check.
    auto checked = [this](bool (frmVchrWP::*check)()) {
        return [this, check] {
            if (m_checking)
                return true;
            const QuietFocus quiet(m_checking);
            return (this->*check)();
        };
    };
    ui::setCausesValidation(cmdVchr[7], false);
    ui::setCausesValidation(cmdVchr[8], false);
    ui::onValidate(txtDocNo[0], checked(&frmVchrWP::txtDocNo0_Validate));
    ui::onValidate(txtDocNo[1], checked(&frmVchrWP::txtDocNo1_Validate));
    ui::onValidate(dtpDate, checked(&frmVchrWP::dtpDate_Validate));
    ui::onValidate(txtActCode, checked(&frmVchrWP::txtActCode_Validate));
    ui::onValidate(cmbActName, checked(&frmVchrWP::cmbActName_Validate));
    ui::onValidate(CboCost, checked(&frmVchrWP::CboCost_Validate));
    ui::onValidate(Fg, [this, rowCheck = checked(&frmVchrWP::Fg_Validate)] {
        // The grid lays its editors over itself from outside: going into one
        // of them is no leaving of the grid.
        QWidget* to = QApplication::focusWidget();
        for (QWidget* editor : std::initializer_list<QWidget*>{txtGrid, cmbAct, cmbUnderAct})
            if (editor && to && (to == editor || editor->isAncestorOf(to)))
                return true;
        return rowCheck();
    });
    if (txtBnkCode)
        ui::onValidate(txtBnkCode, checked(&frmVchrWP::txtBnkCode_Validate));
    if (cmbBnkName)
        ui::onValidate(cmbBnkName, checked(&frmVchrWP::cmbBnkName_Validate));
    if (txtAmt)
        ui::onValidate(txtAmt, checked(&frmVchrWP::txtAmt_Validate));
    if (cmbCrDr)
        ui::onValidate(cmbCrDr, checked(&frmVchrWP::cmbCrDr_Validate));
}

// A command acts once the control being left passed its check; a command
// given without moving the focus (its shortcut key) checks that control first.
bool frmVchrWP::commandMayAct() { return ui::validateActive(this); }

void frmVchrWP::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (ctx().gMdlTrnId > 0) {
        m_file1Id = ctx().gMdlTrnId;
        Show();
        ctx().gMdlTrnId = 0;
    }
}

void frmVchrWP::closeEvent(QCloseEvent* event)
{
    closeSeries();
    QWidget::closeEvent(event);
}

namespace {
const app::RegisterWindow regRec(QStringLiteral("frmRecVchrWP"), [](QWidget* p) { return new frmVchrWP(67, p); });
const app::RegisterWindow regPay(QStringLiteral("frmPayVchrWP"), [](QWidget* p) { return new frmVchrWP(68, p); });
const app::RegisterWindow regJV(QStringLiteral("frmJVWP"), [](QWidget* p) { return new frmVchrWP(69, p); });
const app::RegisterWindow regDbt(QStringLiteral("frmJVDbtWP"), [](QWidget* p) { return new frmVchrWP(70, p); });
const app::RegisterWindow regCdt(QStringLiteral("frmJVCdtWP"), [](QWidget* p) { return new frmVchrWP(71, p); });
} // namespace

} // namespace vv::vouchers
