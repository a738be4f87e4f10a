/*
 * Carries what the voucher windows share: it builds controls, checks them as the focus leaves, and
 * moves the window between idle, viewing, new and editing. A typed number leads to showStored when
 * the voucher exists and to enterNewState when the clerk agrees to add it. Button commands pass
 * through cmdVchr_Click, which settles open input before acting. The derived window supplies hooks
 * such as showStored, resetIdle and save. m_file1Id names the voucher on screen, 0 for none, while
 * m_series and m_seriesPos remember the place of the walk. Controls must exist before finishBuild
 * wires them.
 */
#include "entries/vouchers/vouchershell.h"

#include "common/context.h"
#include "common/editguard.h"
#include "common/handover.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "common/masterlists.h"
#include "entries/common/opendialog.h"
#include "entries/vouchers/vouchersearch.h"
#include "platform/db/connection.h"
#include "platform/ui/closing.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "platform/ui/numbers.h"
#include "services/balances/balances.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <limits>

namespace vv::vouchers {

namespace {

// The context's connections are used without a test, so they must be open before a window looks
// anything up.
db::Connection& yearDb() { return *ctx().gCnYear; }
db::Connection& mstDb() { return *ctx().gCnMst; }

// Null is never contained, so the focus widget can be passed as it comes.
bool contains(const std::vector<QWidget*>& v, const QWidget* w)
{
    return w && std::find(v.begin(), v.end(), w) != v.end();
}

// readAcct reads these columns by position, so their order is fixed. A query built on them must
// name the account table a and the group table g.
const QString kAcctColumns =
    QStringLiteral("Select a.ActId, a.ActUsrCode1, a.ActName, a.ActGrpId, upper(trim(coalesce(g.ActGrpType, ''))) ");

} // namespace

VoucherShell::VoucherShell(int docId, const QString& windowName, const QString& title, Placement at,
                           QWidget* parent)
    : QWidget(parent), m_docId(docId)
{
    // Sets the frame alone; the controls come from the build methods below. Placement is given in
    // twips and converted to pixels.
    setObjectName(windowName);
    setWindowTitle(title);
    resize(ui::twipsToPixels(at.width), ui::twipsToPixels(at.height));
    move(ui::twipsToPixels(at.left), ui::twipsToPixels(at.top));
}

VoucherShell::~VoucherShell() = default;

// ---------------------------------------------------------------- building

QLabel* VoucherShell::caption(const QString& text) { return new QLabel(text, this); }

QLineEdit* VoucherShell::lineBox(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QComboBox* VoucherShell::listBox(const char* name, bool editable)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    // Without this Qt would add typed text to the list when Enter is pressed, and a wrong name
    // would then look like a master entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QHBoxLayout* VoucherShell::buildNumberBoxes(bool captions)
{
    txtDocNo[0] = lineBox("txtDocNo_0");
    txtDocNo[1] = lineBox("txtDocNo_1");
    for (QLineEdit* e : txtDocNo)
        e->setMaxLength(20);
    // Keeps pasted text to digits as well; the key filter in finishBuild sees key presses only.
    // Empty text is allowed, since emptying the box has a meaning of its own in
    // txtDocNo1_Validate.
    txtDocNo[1]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    auto* row = new QHBoxLayout;
    if (captions)
        row->addWidget(caption(QStringLiteral("Prefix")));
    row->addWidget(txtDocNo[0]);
    if (captions)
        row->addWidget(caption(QStringLiteral("No")));
    row->addWidget(txtDocNo[1]);
    return row;
}

// A window that does not call this has no walk: walk and the Page Up and Page Down keys test cmdUp
// first.
void VoucherShell::buildWalk(QHBoxLayout* row)
{
    cmdUp = new QPushButton(QStringLiteral("\u25B2"), this);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdDown = new QPushButton(QStringLiteral("\u25BC"), this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    // Their keys: Page Up and Page Down in the number box.
    cmdUp->setToolTip(QStringLiteral("Previous voucher (Page Up)"));
    cmdDown->setToolTip(QStringLiteral("Next voucher (Page Down)"));
    row->addWidget(cmdUp);
    row->addWidget(cmdDown);
    // A click settles an open cell editor and the active control first, as the other commands do.
    connect(cmdUp, &QPushButton::clicked, this, [this] {
        if (commandMayAct())
            walk(true);
    });
    connect(cmdDown, &QPushButton::clicked, this, [this] {
        if (commandMayAct())
            walk(false);
    });
}

void VoucherShell::buildDate()
{
    dtpDate = new ui::DatePicker(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
}

void VoucherShell::buildBalance()
{
    lblBalance = new QLabel(this);
    lblBalance->setObjectName(QStringLiteral("lblBalance"));
    lblBalance->setMinimumWidth(120);
}

void VoucherShell::buildTotal(QBoxLayout* into)
{
    auto* foot = new QHBoxLayout;
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(120);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    foot->addStretch();
    foot->addWidget(caption(QStringLiteral("Total :")));
    foot->addWidget(lblTotal);
    into->addLayout(foot);
}

void VoucherShell::buildCommandButtons(QBoxLayout* into)
{
    auto* buttons = new QHBoxLayout;
    // The position in this list is the command's number. cmdVchr_Click, resetShell, clearShown and
    // lockNumbers all rely on it, so a caption cannot be moved alone.
    const char* captions[9] = {"&New", "&Edit", "&Delete", "Sea&rch", "&Print", "S&ave && Print", "&Save",
                               "&Cancel", "C&lose"};
    for (int i = 0; i < 9; ++i) {
        cmdVchr[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdVchr[i]->setObjectName(QStringLiteral("cmdVchr_%1").arg(i));
        buttons->addWidget(cmdVchr[i]);
        connect(cmdVchr[i], &QPushButton::clicked, this, [this, i] { cmdVchr_Click(i); });
    }
    into->addLayout(buttons);
    // Cancel and Close skip the focus checks. Otherwise a clerk with a refused value in a box
    // could not get out of the window.
    ui::setCausesValidation(cmdVchr[7], false);
    ui::setCausesValidation(cmdVchr[8], false);
}

QComboBox* VoucherShell::buildNarrationList()
{
    cmbRmk = listBox("cmbRmk");
    // Stays hidden until F5 in the narration calls for it. Windows without this list leave cmbRmk
    // null, and the shared code tests for that.
    cmbRmk->hide();
    return cmbRmk;
}

void VoucherShell::addCellEditor(QWidget* editor, std::function<void()> enter, bool list)
{
    // The enter action is kept so that commitOpenEditor can take the text when a command is given.
    // It is expected to hide the editor once the value is accepted.
    m_editors.push_back({editor, std::move(enter)});
    // Enter belongs to the editor itself and must not move the focus on as it does in other
    // controls.
    ui::setTag(editor, ui::NoEnterTag);
    // Stays null unless the caller asks for a list, so a combo box registered without that flag is
    // handled like a text box.
    auto* combo = list ? qobject_cast<QComboBox*>(editor) : nullptr;
    ui::onFocus(
        editor, combo ? std::function<void()>([combo] { ui::dropDown(combo); }) : std::function<void()>(),
        [this, editor, combo] {
            const QWidget* to = QApplication::focusWidget();
            // The list's own drop-down taking the focus is no leaving of the list.
            if (combo && to && (to == combo->view() || combo->view()->isAncestorOf(to)))
                return;
            // After a refused Enter the text stays for the clerk to mend.
            if (!combo && m_gridEdit)
                return;
            // A command takes what is typed or drops it.
            if (isCommand(to))
                return;
            // Leaving hides the editor without calling its enter action, so what was typed is not
            // taken on this path.
            editor->hide();
            if (!combo && !Fg->isEnabled())
                return;
            Fg->setFocus();
        });
}

bool VoucherShell::intoCellEditor(const QWidget* to) const
{
    // The ancestor test covers an editable list, where the focus sits in the line edit inside it.
    for (const CellEditor& e : m_editors)
        if (to && (to == e.editor || e.editor->isAncestorOf(to)))
            return true;
    return false;
}

// The check returns true to let the focus go and false to keep it. A null control is skipped, so
// finishBuild can name controls that some windows do not have.
void VoucherShell::onLeaving(QWidget* control, std::function<bool()> check)
{
    if (!control)
        return;
    // A check runs alone: the focus the window moves itself meanwhile (a
    // control it disables, the date it focuses) runs no other check.
    ui::onValidate(control, [this, check = std::move(check)] {
        // A check set off from within another one passes at once, and the outer check alone
        // decides.
        if (m_checking)
            return true;
        const QuietFocus quiet(m_checking);
        // What a look-up does not trap itself is said here, the focus kept:
        // it never leaves the window.
        try {
            return check();
        } catch (...) {
            const ErrInfo e = currentErrInfo();
            ui::MsgBox(QStringLiteral("(Validating) ") + e.description + QStringLiteral(" ") + QString::number(e.number)
                           + QStringLiteral(" ") + e.source,
                       ui::vbExclamation, QStringLiteral("Informative message"));
            return false;
        }
    });
}

// Selects the whole text on entry, so typing replaces the old value. Null boxes are skipped.
void VoucherShell::selectAllOnFocus(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* e : boxes)
        if (e)
            ui::onFocus(e, [e] { e->selectAll(); });
}

// Just records the controls; the key preview in finishBuild reads this list at each key press, so
// it may be filled before or after that call.
void VoucherShell::dropApostropheIn(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        if (w)
            m_noApostrophe.push_back(w);
}

// To be called once the window's controls have been created. A control that is still null here is
// passed over and gets no filter or check later.
void VoucherShell::finishBuild()
{
    // Keys: Enter moves on, except where the grid and its editors take it.
    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            // Setting the key to 0 swallows it. The parent is looked at too because in an editable
            // list the focus is in the inner line edit.
            if (key == '\''
                && (contains(m_noApostrophe, active) || (active && contains(m_noApostrophe, active->parentWidget()))))
                key = 0;
            ui::EnterToTab(active, key);
        },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            // Works while the prefix box has the focus. The focus is put back afterwards because
            // showing a voucher may move it, and the clerk would lose the keys for the next step.
            if (cmdUp && active == txtDocNo[0] && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
                walk(key == Qt::Key_PageUp);
                txtDocNo[0]->setFocus();
                key = 0;
                return;
            }
            if (cmbRmk && active == txtRmk && key == Qt::Key_F5) {
                // The hook runs before the list appears, so the window can prepare it.
                narrationListShown();
                cmbRmk->show();
                cmbRmk->raise();
                cmbRmk->setFocus();
                key = 0;
                return;
            }
            ui::EnterToTabDn(active, key);
        });
    // Digits, Enter and Backspace pass; any other character is dropped before it reaches the box.
    ui::onKeyPress(txtDocNo[1], [](int& k) {
        if (!(k >= '0' && k <= '9') && k != ui::KeyAsciiEnter && k != ui::KeyAsciiBack)
            k = 0;
    });
    if (txtAmt)
        ui::onKeyPress(txtAmt, [](int& k) {
            if (!ui::isFigureKey(k) && k != ui::KeyAsciiEnter && k != ui::KeyAsciiBack)
                k = 0;
        });
    selectAllOnFocus({txtDocNo[0], txtDocNo[1], txtBnkCode, txtAmt});
    for (QComboBox* c : {CboCost, cmbBnkName})
        if (c)
            ui::setDropDownOnFocus(c);
    if (cmbRmk) {
        // The narration list hands its pick to the narration on Enter and once left.
        ui::onKeyPress(cmbRmk, [this](int& k) {
            if (k != ui::KeyAsciiEnter)
                return;
            k = 0;
            txtRmk->setText(cmbRmk->currentText());
            // Hidden before the focus moves, so the leaving handler below returns at once and does
            // not take the pick a second time.
            cmbRmk->hide();
            txtRmk->setFocus();
        });
        ui::setDropDownOnFocus(cmbRmk);
        ui::onFocus(cmbRmk, {}, [this] {
            if (cmbRmk->isHidden())
                return;
            const QWidget* to = QApplication::focusWidget();
            // The list's own drop-down taking the focus is no leaving of the list.
            if (to && (to == cmbRmk->view() || cmbRmk->view()->isAncestorOf(to)))
                return;
            // Leaving with Tab or the mouse takes the pick just as Enter does.
            txtRmk->setText(cmbRmk->currentText());
            cmbRmk->hide();
            // Leaving it for another box of the window goes back to the narration;
            // a command acts on what was taken.
            if (to && isAncestorOf(to) && !isCommand(to))
                txtRmk->setFocus();
        });
    }
    // Leaving the prefix always proposes the next free number, also over a
    // voucher on screen.
    onLeaving(txtDocNo[0], [this] { return txtDocNo0_Validate(); });
    onLeaving(txtDocNo[1], [this] { return txtDocNo1_Validate(); });
    onLeaving(dtpDate, [this] { return dtpDate_Validate(); });
    onLeaving(CboCost, [this] { return CboCost_Validate(); });
    onLeaving(txtBnkCode, [this] { return txtBnkCode_Validate(); });
    onLeaving(cmbBnkName, [this] { return cmbBnkName_Validate(); });
}

// ---------------------------------------------------------------- lists and look-ups

void VoucherShell::fillCosts()
{
    // The item data must be the CostId, because selectedCostId and selectCost work with it and not
    // with the name.
    fillMasterList(CboCost, MasterKind::CostCentre,
                   QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"), {ctx().gNewId});
}

void VoucherShell::fillNames(QComboBox* list, const QString& typeCond)
{
    // typeCond goes into the statement as it stands, as a condition on g. It must be SQL written
    // in the program, and it cannot be empty because an "and" stands before it.
    fillMasterList(list, MasterKind::Account,
                   QStringLiteral("Select a.ActName from ActMst a join ActGrpMst g on "
                                  "a.ActGrpId = g.ActGrpId where a.NewId = ? and ")
                       + typeCond + QStringLiteral(" order by upper(a.ActName), a.ActId"),
                   {ctx().gNewId}, false);
}

VoucherShell::Acct VoucherShell::readAcct(const db::Recordset& rs)
{
    // An empty result gives an Acct with id 0, which the checks read as "not found".
    Acct a;
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.code = rs[1].toString();
        a.name = rs[2].toString();
        a.grpId = rs[3].toInt();
        a.grpType = rs[4].toString();
    }
    return a;
}

// A look-up whose query fails shows the query library's message and finds
// nothing.
VoucherShell::Acct VoucherShell::lookup(const QString& by, const QString& text, const QString& typeCond) const
{
    // The column name in by becomes part of the statement, while the typed text is bound after
    // trimming and upper-casing. If several accounts match, the one with the lowest ActId is
    // taken.
    try {
        return readAcct(mstDb().query(kAcctColumns
                                          + QStringLiteral("from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                                                           "where a.NewId = ? and upper(trim(a.")
                                          + by + QStringLiteral(")) = ? and ") + typeCond
                                          + QStringLiteral(" order by a.ActId limit 1"),
                                      {ctx().gNewId, text.trimmed().toUpper()}));
    } catch (...) {
        showFldValError(currentErrInfo());
        return {};
    }
}

// The left join finds an account even when its group is missing; its group type is then empty. No
// type condition applies here, unlike in lookup.
VoucherShell::Acct VoucherShell::account(qint64 id) const
{
    try {
        return readAcct(mstDb().query(
            kAcctColumns + QStringLiteral("from ActMst a left join ActGrpMst g on a.ActGrpId = g.ActGrpId where a.ActId = ?"),
            {id}));
    } catch (...) {
        showFldValError(currentErrInfo());
        return {};
    }
}

void VoucherShell::sayNoAccount(bool byCode)
{
    ui::MsgBox(byCode ? QStringLiteral("There is no Account with this code!")
                      : QStringLiteral("There is no Account with this name!"),
               ui::vbExclamation, kValidation);
}

// An account's name in a name list: the list's own entry, so a list dropped
// on it starts there and Enter keeps it.
void VoucherShell::showListName(QComboBox* list, const QString& name)
{
    // The whole text is matched without regard to case. An empty name clears the selection.
    const int i = name.isEmpty() ? -1 : list->findText(name, Qt::MatchFixedString);
    list->setCurrentIndex(i);
    // A name the list does not hold is still shown as text. This has to follow
    // setCurrentIndex(-1), which empties the edit field.
    if (i < 0)
        list->setEditText(name);
}

qint64 VoucherShell::selectedCostId() const
{
    // 0 stands for no cost centre chosen.
    return CboCost->currentIndex() >= 0 ? CboCost->currentData().toLongLong() : 0;
}

void VoucherShell::firstCost()
{
    // Callers clear the list first, so the selection is made again here. With an empty list
    // m_costId becomes 0.
    if (CboCost->count() > 0)
        CboCost->setCurrentIndex(0);
    m_costId = selectedCostId();
}

void VoucherShell::selectCost(qint64 costId)
{
    // The id is recorded even when the list does not hold it. The list then keeps its earlier
    // selection, so m_costId and selectedCostId can differ.
    m_costId = costId;
    if (costId > 0)
        if (const int i = CboCost->findData(costId); i >= 0)
            CboCost->setCurrentIndex(i);
}

// The closing balance at the voucher date in the cost centre chosen (every
// cost centre when none is).
QString VoucherShell::balanceText(qint64 actId) const
{
    Context& c = ctx();
    return FmtDrCr(ZNActBal(actId, dtpDate->value(), QStringLiteral("Cl"), c.gCnYear.get(), c.gCnMst.get(), c.gNewId,
                            c.gYearId, c.gSttsId, static_cast<int>(selectedCostId())));
}

// A number typed into the number box as a voucher number; -1 when too large.
qint64 VoucherShell::typedNumber(const QString& text)
{
    // "0001200" gives 1200 and empty text gives 0. The zeros are dropped first so that they do not
    // count towards the length.
    QString digits = text.trimmed();
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Eleven or more digits are too large whatever they are, and stopping here keeps the
    // conversion within 64 bits.
    if (digits.size() > 10)
        return -1;
    const qint64 n = digits.toLongLong();
    // Ten digits may still pass the limit: 3000000000 is above 2147483647 and gives -1.
    return n > std::numeric_limits<qint32>::max() ? -1 : n;
}

bool VoucherShell::CboCost_Validate()
{
    const QString t = CboCost->currentText().trimmed().toUpper();
    // An emptied box is accepted and means no cost centre.
    if (t.isEmpty()) {
        m_costId = 0;
        CboCost->setCurrentIndex(-1);
        return true;
    }
    // Typed "main" finds "Main": both sides are trimmed and upper-cased. Selecting the entry also
    // replaces the typed spelling with the master's.
    for (int i = 0; i < CboCost->count(); ++i)
        if (CboCost->itemText(i).trimmed().toUpper() == t) {
            CboCost->setCurrentIndex(i);
            m_costId = CboCost->itemData(i).toLongLong();
            return true;
        }
    // The earlier id is dropped as well, so a refused name does not leave the former cost centre
    // behind it.
    m_costId = 0;
    ui::MsgBox(QStringLiteral("Cost Name not found in the master."), ui::vbInformation, kValidationCap);
    return false;
}

bool VoucherShell::txtBnkCode_Validate()
{
    // An empty code passes and leaves the bank as it was; emptying the name is what drops the
    // bank.
    if (!txtBnkCode || txtBnkCode->text().trimmed().isEmpty())
        return true;
    const Acct a = lookup(QStringLiteral("ActUsrCode1"), txtBnkCode->text(), bankCond(false));
    if (a.id == 0)
        sayNoAccount(true);
    // bankRefused is asked only about an account that was found. Nothing is stored on this path,
    // so the bank chosen before stays.
    if (a.id == 0 || bankRefused(a)) {
        txtBnkCode->selectAll();
        return false;
    }
    // Code, name and the recorded bank change together, and only after the account is accepted.
    showListName(cmbBnkName, a.name);
    takeBank(a);
    return true;
}

bool VoucherShell::cmbBnkName_Validate()
{
    if (!cmbBnkName)
        return true;
    // Without a name there is no bank, so the code goes too.
    if (cmbBnkName->currentText().trimmed().isEmpty()) {
        txtBnkCode->clear();
        dropBank();
        return true;
    }
    // The by-name condition may differ from the one used for the code; the derived window decides
    // through bankCond.
    const Acct a = lookup(QStringLiteral("ActName"), cmbBnkName->currentText(), bankCond(true));
    if (a.id == 0) {
        sayNoAccount(false);
        return false;
    }
    txtBnkCode->setText(a.code);
    takeBank(a);
    return true;
}

// ---------------------------------------------------------------- states

void VoucherShell::clearControls()
{
    // The line edit inside a combo box is left out, as the loop below empties it together with the
    // selection.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
}

// Brings the shared controls back to the idle state. An open series is left alone, which lets
// doDelete continue it; callers that want it ended call closeSeries themselves.
void VoucherShell::resetShell()
{
    clearControls();
    setEntryEnabled(false);
    // Follows setEntryEnabled(false) so that whatever the hook switched off, the controls needed
    // to start again are usable: the number boxes, the walk, New, Search, Cancel and Close.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo[0], txtDocNo[1], cmdUp, cmdDown, cmdVchr[0],
                                                      cmdVchr[3], cmdVchr[7], cmdVchr[8]})
        if (w)
            w->setEnabled(true);
    // Edit, Delete, Print and both save commands need a voucher on screen or an entry under way.
    for (int i : {1, 2, 4, 5, 6})
        cmdVchr[i]->setEnabled(false);
    for (const CellEditor& e : m_editors)
        e.editor->hide();
    if (cmbRmk)
        cmbRmk->hide();
    dtpDate->setValue(QDate::currentDate());
    if (lblTotal)
        lblTotal->clear();
    lblBalance->clear();
    m_file1Id = 0;
    dropBank();
    m_state = State::Idle;
    // clearControls has removed the selection, so the default cost centre is chosen again.
    firstCost();
    // Comes after the clearing, which would otherwise wipe the proposed prefix.
    txtDocNo[0]->setText(defaultPrefix(Books::fromContext(), m_docId));
}

// Empties the window without changing its state. With m_file1Id at 0 there is nothing to edit,
// delete or print, so those commands go off with it.
void VoucherShell::clearShown()
{
    clearControls();
    controlsCleared();
    m_file1Id = 0;
    for (int i : {1, 2, 4})
        cmdVchr[i]->setEnabled(false);
}

void VoucherShell::enterNewState()
{
    const QuietFocus quiet(m_checking);  // the number boxes may hold the focus while they are disabled
    closeSeries();
    // Kept in members for the new voucher, apart from the boxes.
    m_newDocPref = txtDocNo[0]->text();
    m_newDocNo = typedNumber(txtDocNo[1]->text());
    // The boxes are emptied with the other controls below, so their text is held here and put back
    // afterwards.
    const QString pref = m_newDocPref, no = txtDocNo[1]->text();
    setEntryEnabled(true);
    clearControls();
    controlsCleared();
    firstCost();
    m_file1Id = 0;
    dropBank();
    lblBalance->clear();
    if (lblTotal)
        lblTotal->clear();
    txtDocNo[0]->setText(pref);
    txtDocNo[1]->setText(no);
    lockNumbers();
    for (const CellEditor& e : m_editors)
        e.editor->hide();
    if (cmbRmk)
        cmbRmk->hide();
    // The derived window prepares its own part once the shared part is empty and the number is
    // back in place.
    newEntry();
    dtpDate->setFocus();
    // Set last, so the hooks called above still see the state the window came from.
    m_state = State::New;
}

void VoucherShell::beginEdit()
{
    const QuietFocus quiet(m_checking);  // the number boxes may hold the focus while they are disabled
    setEntryEnabled(true);
    lockNumbers();
    // The clerk may have typed another number over the one shown. The stored one is read back so
    // that the locked boxes name the voucher being edited.
    refillNumber();
    // The series is read afresh at the next walk, after whatever the edit changes.
    closeSeries();
    for (const CellEditor& e : m_editors)
        e.editor->hide();
    if (cmbRmk)
        cmbRmk->hide();
    dtpDate->setFocus();
    m_state = State::Editing;
}

void VoucherShell::lockNumbers()
{
    // While an entry is under way the number is fixed, and New, Edit, Delete, Search and Print are
    // off. Cancel and Close are not touched here.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo[0], txtDocNo[1], cmdUp, cmdDown, cmdVchr[0],
                                                      cmdVchr[1], cmdVchr[2], cmdVchr[3], cmdVchr[4]})
        if (w)
            w->setEnabled(false);
    cmdVchr[5]->setEnabled(true);
    cmdVchr[6]->setEnabled(true);
}

void VoucherShell::refillNumber()
{
    if (m_file1Id <= 0) {
        txtDocNo[0]->clear();
        txtDocNo[1]->clear();
        return;
    }
    const db::Recordset rs =
        yearDb().query(QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"), {m_file1Id});
    // A voucher deleted meanwhile leaves both boxes empty.
    txtDocNo[0]->setText(rs.empty() ? QString() : rs[0].toString());
    txtDocNo[1]->setText(rs.empty() ? QString() : rs[1].toString());
}

void VoucherShell::closeSeries()
{
    m_seriesOpen = false;
    m_series.clear();
    m_seriesNos.clear();
}

void VoucherShell::showHeader(const QString& pref, qint64 no, const QDate& date, qint64 costId)
{
    // The id must already be in m_file1Id when this is called.
    ctx().gSpId = m_file1Id;
    txtDocNo[0]->setText(pref);
    txtDocNo[1]->setText(QString::number(no));
    dtpDate->setValue(date);
    // The stored date is kept apart from the picker, which the clerk may change.
    m_docDate = date;
    // The voucher's own cost centre is selected; none keeps the selection.
    selectCost(costId);
}

void VoucherShell::voucherGone()
{
    ui::MsgBox(QStringLiteral("Somebody else has deleted this record."), ui::vbInformation);
    resetIdle();
}

void VoucherShell::loadFailed(const QString& message) { ui::MsgBox(message, ui::vbExclamation, kInformative); }

// ---------------------------------------------------------------- numbering

bool VoucherShell::txtDocNo0_Validate()
{
    // Never keeps the focus: even with no number left the clerk can go on, with the number box
    // empty.
    try {
        txtDocNo[1]->setText(QString::number(nextNumber(Books::fromContext(), m_docId, txtDocNo[0]->text())));
    } catch (const PostingError& e) {
        // A series with no number left: the clerk types another prefix.
        txtDocNo[1]->clear();
        showRefusal(e.message());
    }
    // The series was read for the prefix that stood here before.
    closeSeries();
    return true;
}

bool VoucherShell::txtDocNo1_Validate()
{
    if (txtDocNo[1]->text().trimmed().isEmpty()) {
        // Nothing on screen any more: no id, nothing to edit, delete or print.
        txtDocNo[0]->clear();
        clearShown();
        numberEmptied();
        return true;
    }
    // -1 is the mark for a number above the 32-bit limit, so the voucher is not looked up at all.
    const qint64 no = typedNumber(txtDocNo[1]->text());
    if (no < 0) {
        ui::MsgBox(QStringLiteral("Voucher number is too large."), ui::vbExclamation, kValidation);
        return false;
    }
    const qint64 id = findByNumber(Books::fromContext(), m_docId, txtDocNo[0]->text(), no);
    if (id > 0) {
        // Set before the call, because showStored takes the voucher to load from it.
        m_file1Id = id;
        showStored();
        return true;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to add new voucher?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("New Voucher"))
        == ui::vbYes) {
        enterNewState();
        return true;
    }
    // After a No the boxes go back to the voucher on screen, or become empty if there is none, and
    // the focus stays for another number.
    refillNumber();
    return false;
}

bool VoucherShell::dtpDate_Validate()
{
    // This check corrects and never refuses: a valid date is passed through FitDtInFinYr with the
    // limits of the open year, and an invalid one is left as it is.
    const QDate d = dtpDate->value();
    if (d.isValid())
        dtpDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    return true;
}

// ---------------------------------------------------------------- commands

bool VoucherShell::isCommand(const QWidget* w) const
{
    // Null, as when no widget has the focus, is no command.
    if (!w)
        return false;
    if (w == cmdUp || w == cmdDown)
        return true;
    return std::find(std::begin(cmdVchr), std::end(cmdVchr), w) != std::end(cmdVchr);
}

QWidget* VoucherShell::openEditor() const
{
    // isHidden tells whether the editor itself was hidden, whatever the state of the window around
    // it.
    for (const CellEditor& e : m_editors)
        if (!e.editor->isHidden())
            return e.editor;
    return nullptr;
}

// What the clerk typed into a cell and sees there is taken as Enter takes it.
bool VoucherShell::commitOpenEditor()
{
    QWidget* open = openEditor();
    if (!open)
        return true;
    for (const CellEditor& e : m_editors)
        if (e.editor == open)
            e.enter();
    // A hidden editor is the sign that its enter action accepted the text. No open editor at all
    // also counts as accepted.
    if (open->isHidden())
        return true;
    open->setFocus();  // refused: the text stays for the clerk to mend
    return false;
}

// A command acts once the open cell editor is taken and the control being
// left passed its check; a command given without moving the focus (its
// shortcut key) checks that control first.
bool VoucherShell::commandMayAct() { return commitOpenEditor() && ui::validateActive(this); }

void VoucherShell::cmdVchr_Click(int index)
{
    // The click can also be called from code, so a disabled button is respected here and not just
    // by Qt.
    if (index < 0 || index > 8 || !cmdVchr[index]->isEnabled())
        return;
    // Cancel and Close act whatever is typed; every other command only once
    // it is taken.
    if (index != 7 && index != 8 && !commandMayAct())
        return;
    // Taking it may have changed the state: a command it disabled does not act.
    if (!cmdVchr[index]->isEnabled())
        return;
    switch (index) {
    case 0:
        // New acts as if the clerk had left both number boxes in turn: the first check proposes
        // the next free number, and the second finds it unused and asks whether to add it.
        txtDocNo0_Validate();
        txtDocNo1_Validate();
        break;
    case 1: doEdit(); break;
    case 2: doDelete(); break;
    case 3: doSearch(); break;
    case 4: doPrint(); break;
    case 5:
        // The period is tested first, so nothing is stored for a locked date, and nothing is
        // printed unless the save succeeded.
        if (dateUnlocked() && save()) {
            ctx().gDocId = m_docId;
            printVoucher();
        }
        break;
    case 6:
        if (dateUnlocked())
            save();
        break;
    case 7: cancel(); break;
    case 8: quit(); break;
    default: break;
    }
}

bool VoucherShell::dateUnlocked() { return ChkLockedPeriod(ctx().gUserId, dtpDate->value()); }

void VoucherShell::cancel()
{
    // Whatever was typed is dropped without a question.
    resetIdle();
    closeSeries();
    // A window can keep the focus elsewhere by answering false to resetTakesFocus.
    if (resetTakesFocus())
        txtDocNo[0]->setFocus();
}

void VoucherShell::doDelete()
{
    if (!deleteMayStart())
        return;
    // No is the default button, so a hasty Enter does not delete.
    if (ui::MsgBox(QStringLiteral("Are you sure to delete this Voucher?"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbQuestion, QStringLiteral("Confirmation Message"))
        != ui::vbYes)
        return;
    try {
        removeStored();
    } catch (const PostingError& e) {
        ui::MsgBox(e.message(), ui::vbExclamation, kInformative);
        // If the voucher is already gone there is nothing left to show. After any other posting
        // error it stays on screen.
        if (e.kind() == PostingError::Kind::Deleted)
            resetIdle();
        return;
    }
    ui::MsgBox(QStringLiteral("Voucher Deleted."), ui::vbInformation);
    resetIdle();
    // An open series is read again; it ends when nothing is left in it.
    if (m_seriesOpen && !readSeries())
        closeSeries();
    if (resetTakesFocus())
        txtDocNo[0]->setFocus();
}

void VoucherShell::doSearch()
{
    // Puts back the stored number in case another was typed over it.
    if (m_file1Id > 0)
        refillNumber();
    ctx().gDocId = m_docId;
    // The dialog hands the pick back through lngFile1Id.
    const SearchKind* k = searchKind(m_docId);
    if (!k || !entries::openModal(this, QString::fromLatin1(k->dialog)))
        return;
    // Nothing was picked and nothing was on screen before. If a voucher was on screen and the
    // dialog changed nothing, its id is still set and it is shown again below.
    if (m_file1Id < 1) {
        txtDocNo[1]->clear();
        txtDocNo[0]->setFocus();
        return;
    }
    showStored();
    // The pick may lie outside the series walked so far.
    closeSeries();
}

void VoucherShell::doPrint()
{
    // The boxes are brought back to the stored number before it is printed.
    refillNumber();
    ctx().gDocId = m_docId;
    ctx().gSpId = m_file1Id;  // this voucher, whatever another window showed last
    // The amount in words is worked out now from the derived window's printedAmount, replacing
    // what an earlier voucher left in the context.
    ctx().gAmtInWords = VxToWords(printedAmount(), 0) + QStringLiteral(" Only");
    printVoucher();
}

// Every voucher kind prints through one dialog, shown for the clerk.
void VoucherShell::printVoucher()
{
    entries::PrintRequest r;
    r.dialog = QStringLiteral("RptVoucherWP");
    r.mode = 3;
    entries::openPrintDialog(this, r);
}

// Close asks before the window goes; No keeps it as it was, a cell being
// typed in too.
bool VoucherShell::mayClose()
{
    if (ui::MsgBox(QStringLiteral("Are you sure to quit?"), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
        return true;
    if (QWidget* open = openEditor())
        open->setFocus();
    return false;
}

void VoucherShell::quit()
{
    if (!mayClose())
        return;
    closeSeries();
    // Asked once: the close that follows goes through.
    const QPointer<VoucherShell> self(this);
    // closeEvent sees this flag and does not ask again.
    m_quitting = true;
    // Inside the main window the surrounding frame is closed; closing the inner widget alone would
    // leave that frame behind.
    if (QWidget* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        close();
    // The window can outlive the close. The flag is then cleared so that the next close asks
    // again.
    if (self)
        m_quitting = false;
}

// ---------------------------------------------------------------- save

void VoucherShell::saveDone(qint64 file1Id, double amount)
{
    m_saved = true;
    // The context keeps the id and the amount in words for printing, as the window itself is
    // emptied after a save.
    ctx().gSpId = file1Id;
    ctx().gAmtInWords = VxToWords(amount, 0) + QStringLiteral(" Only");
}

void VoucherShell::saveFinished(const QString& message, const QString& warning)
{
    ui::MsgBox(message, ui::vbInformation);
    if (!warning.isEmpty())
        ui::MsgBox(warning, ui::vbExclamation, kInformative);
    // From here on the controls are empty, so whatever is printed afterwards has to come from the
    // context.
    resetIdle();
    txtDocNo[0]->setFocus();
}

// A failed save keeps the window as it was. Another workstation in the way
// and a failed commit are told as help; an edit of a voucher deleted
// meanwhile ends without a word.
void VoucherShell::saveFailed(const PostingError& e)
{
    switch (e.kind()) {
    case PostingError::Kind::Refused:
        showRefusal(e.message());
        break;
    case PostingError::Kind::Deleted:
        break;
    case PostingError::Kind::Busy:
    case PostingError::Kind::NotCommitted:
        ui::MsgBox(e.message(), ui::vbInformation, QStringLiteral("Help message - Save bill after some time"));
        break;
    default:
        ui::MsgBox(e.message(), ui::vbExclamation, kInformative);
        break;
    }
}

void VoucherShell::showRefusal(const QString& message) { ui::MsgBox(message, ui::vbExclamation, kValidationCap); }

// ---------------------------------------------------------------- series

bool VoucherShell::readSeries()
{
    const Books b = Books::fromContext();
    QString sql = QStringLiteral("Select File1Id, DocNo from File1 where NewId = ? And OldId = ? And DocId = ? "
                                 "And SttsId = ?");
    // Bound in the order of the question marks; the prefix is added at the end only when its
    // condition is.
    db::Params p{b.companyId, b.yearId, QString::number(m_docId), b.sttsId};
    const QString pref = txtDocNo[0]->text().trimmed().toUpper();
    // With an empty prefix box the series covers every prefix of the kind, sorted by prefix and
    // then by number.
    if (!pref.isEmpty()) {
        sql += QStringLiteral(" And upper(trim(DocPref)) = ?");
        p.push_back(pref);
    }
    sql += QStringLiteral(" order by upper(trim(DocPref)), DocNo, File1Id");
    m_series.clear();
    m_seriesNos.clear();
    const db::Recordset rs = yearDb().query(sql, p);
    for (const auto& row : rs.rows()) {
        // Ids and numbers are filled side by side: the same index means the same voucher in both
        // lists.
        m_series.push_back(row[0].toInt());
        m_seriesNos.push_back(row[1].toInt());
    }
    // Starts at the first voucher. Whether the series counts as open is left to the caller.
    m_seriesPos = 0;
    return !m_series.empty();
}

void VoucherShell::walk(bool up)
{
    // In the new and editing states a step would overwrite an unsaved entry, so nothing happens.
    if (!cmdUp || (m_state != State::Idle && m_state != State::Viewing))
        return;
    if (!m_seriesOpen) {
        if (!readSeries()) {
            ui::MsgBox(QStringLiteral("No records"), ui::vbInformation, noRecordsTitle());
            clearShown();
            if (!up)
                resetIdle();
            return;
        }
        m_seriesOpen = true;
        // From the voucher on screen one step on; from the end, or from none, the first.
        const QString typed = txtDocNo[1]->text().trimmed();
        if (!typed.isEmpty()) {
            const qint64 no = typedNumber(typed);
            // With numbers 4, 5 and 7 and 5 in the box, up gives 7 and down gives 4. With 7 in the
            // box up gives 4, as does a number not in the series, because the position stays 0.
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
        // At either end the position stays, and the same voucher is shown again after the message.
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
    // The series is not empty here, and the position is kept within it by the tests above.
    m_file1Id = m_series[m_seriesPos];
    showStored();
}

// ---------------------------------------------------------------- lifecycle

void VoucherShell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window is shown again after being hidden or minimised; a document handed over is taken at
    // the first showing only.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    takeHandOver();
}

void VoucherShell::takeHandOver()
{
    // Both states hold input that is not stored yet, and takeHandedDocument is told so.
    const bool unsaved = m_state == State::New || m_state == State::Editing;
    const qint64 id = takeHandedDocument(unsaved, QStringLiteral("voucher"));
    if (id <= 0)
        return;
    // The unfinished entry is dropped only once there is a voucher to show in its place.
    if (unsaved)
        resetIdle();
    closeSeries();
    m_file1Id = id;
    showStored();
}

// Closed by its title bar or from outside, the window asks what Close asks
// (once: the close Close itself makes goes through). The program unloading
// its windows has asked the clerk already.
void VoucherShell::closeEvent(QCloseEvent* event)
{
    if (!m_quitting && !ui::unloadingWindows() && !mayClose()) {
        // An ignored close event keeps the window open with its contents.
        event->ignore();
        return;
    }
    closeSeries();
    QWidget::closeEvent(event);
}

} // namespace vv::vouchers
