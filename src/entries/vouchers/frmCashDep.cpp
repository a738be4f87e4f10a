/*
 * Runs cash deposits and cash withdrawals through one window class on top of VoucherShell, with a
 * row of kKinds deciding which controls exist. A deposit gets the grid of denominations, a
 * withdrawal the cheque number; later code tests Fg and txtChq to tell which it has. Showing a
 * voucher loads it from the cash service into the controls, editing completes the grid, and saving
 * gathers the controls into a CashVoucher that is checked before it is posted. The bank's account
 * id is kept in a member beside the visible text, and the save uses the id.
 */
#include "entries/vouchers/frmCashDep.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "services/vouchers/cashposting.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "services/balances/balances.h"
#include "services/billwise/billwise.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::vouchers {

namespace {

// The first row doubles as the fallback of kindOf, so its position matters. The windows keep
// pointers to these rows, which live as long as the program.
const CashKind kKinds[] = {
    {cash::Deposit, "frmCashDep", "Cash Deposit", "Deposit In Bank :", 11910, 6480, 0, true, false},
    {cash::Withdrawal, "frmCashWi", "Cash Withdraw", "Withdrawal from Bank :", 10920, 4740, 500, false, true},
};

const CashKind& kindOf(int docId) { return cashKind(docId) ? *cashKind(docId) : kKinds[0]; }

db::Connection& mstDb() { return *ctx().gCnMst; }

QString amt(double v) { return FmtNum(billwise::round2(v), 2); }

// A count as plain number text: 2, 12.5.
QString plain(double v) { return db::numberText(v); }

} // namespace

const CashKind* cashKind(int docId)
{
    for (const CashKind& k : kKinds)
        if (k.docId == docId)
            return &k;
    return nullptr;
}

// build must run first, since PopCombo fills the lists it creates and ClearCash fills its grid.
// The base class is constructed before m_kind is set, hence the repeated kindOf calls in its
// arguments.
frmCashDep::frmCashDep(int docId, QWidget* parent)
    : VoucherShell(kindOf(docId).docId, QString::fromLatin1(kindOf(docId).windowName),
                   QString::fromLatin1(kindOf(docId).caption),
                   {kindOf(docId).widthTwips, kindOf(docId).heightTwips, kindOf(docId).leftTwips, 500}, parent),
      m_kind(&kindOf(docId))
{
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
    QHBoxLayout* nos = buildNumberBoxes(true);
    if (m_kind->notes)
        buildWalk(nos);
    top->addLayout(nos, 0, 0, 1, 2);
    buildDate();
    top->addWidget(caption(QStringLiteral("Date :")), 0, 2);
    top->addWidget(dtpDate, 0, 3);

    txtBnkCode = lineBox("txtBnkCode");
    cmbBnkName = listBox("cmbBnkName");
    auto* bank = new QHBoxLayout;
    bank->addWidget(txtBnkCode, 1);
    bank->addWidget(cmbBnkName, 3);
    top->addWidget(caption(QString::fromLatin1(m_kind->bankCaption)), 1, 0);
    top->addLayout(bank, 1, 1);
    buildBalance();
    top->addWidget(caption(QStringLiteral("Balance :")), 1, 2);
    top->addWidget(lblBalance, 1, 3);
    int r = 2;
    if (m_kind->cheque) {
        txtChq = lineBox("txtChq");
        top->addWidget(caption(QStringLiteral("Check No. :")), r, 0);
        top->addWidget(txtChq, r, 1);
        ++r;
    }
    txtAmt = lineBox("txtAmt");
    txtAmt->setAlignment(Qt::AlignRight);
    ui::setNumberRule(txtAmt, ui::NumberRule{QStringLiteral("Amount")});
    top->addWidget(caption(QStringLiteral("Amount :")), r, 0);
    top->addWidget(txtAmt, r, 1);
    CboCost = listBox("CboCost");
    top->addWidget(caption(QStringLiteral("Cost")), r, 2);
    top->addWidget(CboCost, r, 3);
    ++r;
    txtRmk = lineBox("txtRmk");
    top->addWidget(caption(QStringLiteral("Narration :")), r, 0);
    top->addWidget(txtRmk, r, 1, 1, 3);
    // Shares the cells of txtRmk, so the list lies over the narration box instead of taking a row
    // of its own.
    top->addWidget(buildNarrationList(), r, 1, 1, 3);

    if (m_kind->notes) {
        root->addWidget(caption(QStringLiteral("Denominations :")));
        Fg = new ui::FlexGrid(this);
        Fg->setObjectName(QStringLiteral("Fg"));
        root->addWidget(Fg, 1);
        // A child of the grid, so it moves and is disabled along with it, and setEntryEnabled
        // needn't handle it.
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
        buildTotal(root);
    } else {
        root->addStretch();
    }
    buildCommandButtons(root);

    // No apostrophe where the text reaches a look-up (the withdrawal's prefix takes any).
    dropApostropheIn({m_kind->notes ? txtDocNo[0] : nullptr, txtDocNo[1], txtBnkCode, cmbBnkName, CboCost});
    selectAllOnFocus({txtChq});
    if (Fg)
        addCellEditor(txtGrid, [this] { txtGridEnter(); });
    finishBuild();
    onLeaving(txtAmt, [this] { return txtAmt_Validate(); });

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
                            || (isCoinsRow(Fg->row()) ? ui::isFigureKey(k) : (k >= '0' && k <= '9'));
            if (!ok)
                k = 0;
        });
    }
}

void frmCashDep::PopCombo()
{
    // Separate try blocks, so a failure on the cost list still lets the bank list fill.
    try {
        fillCosts();
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
    try {
        fillNames(cmbBnkName, bankCond(true));
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
}

// ---------------------------------------------------------------- states

void frmCashDep::setEntryEnabled(bool on)
{
    // findChildren goes down the whole tree, so the parent test limits this to direct children;
    // nested widgets follow their parent. Labels are left out and don't grey.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w) && w->parentWidget() == this)
            w->setEnabled(on);
}

// Row 0 is the heading, so the old row count is both the new row's index and its serial number:
// with the heading and two notes, the next gets 3. The value -1 stands for coins.
void frmCashDep::appendNote(int note)
{
    const int r = Fg->rows();
    Fg->setRows(r + 1);
    Fg->setTextMatrix(r, ColSr, QString::number(r));
    Fg->setTextMatrix(r, ColNote, note == -1 ? QStringLiteral("Coins") : QString::number(note));
    Fg->setTextMatrix(r, ColNos, QStringLiteral("0"));
    Fg->setTextMatrix(r, ColAmt, QStringLiteral("0.00"));
}

void frmCashDep::FillNotes()
{
    if (!Fg)
        return;
    // Drops all but the heading. If reading the notes fails, the grid stays at that and the error
    // has been shown.
    Fg->setRows(1);
    std::vector<int> notes;
    try {
        notes = cash::noteList(mstDb());
    } catch (...) {
        showStepError(QStringLiteral("Pop combo"), currentErrInfo());
    }
    for (const int n : notes)
        appendNote(n);
    if (Fg->rows() > 1)
        Fg->setCurrentCell(1, ColNos);
}

void frmCashDep::ClearCash()
{
    resetShell();
    FillNotes();
}

// Nothing on screen any more: no bank, no balance, no total.
void frmCashDep::numberEmptied()
{
    dropBank();
    if (lblTotal)
        lblTotal->clear();
}

// ---------------------------------------------------------------- bank and amount

QString frmCashDep::bankCond(bool byName) const
{
    // By code a cash account too, by name a bank only.
    return byName ? QStringLiteral("upper(trim(g.ActGrpType)) = 'BANK'")
                  : QStringLiteral("upper(trim(g.ActGrpType)) in ('CASH', 'BANK')");
}

// The built-in cash account is always the other side.
bool frmCashDep::bankRefused(const Acct& a)
{
    // bankCond admits cash accounts by code, so the built-in one has to be stopped here by id;
    // another cash account passes.
    if (a.id != cash::CashAccount)
        return false;
    ui::MsgBox(QStringLiteral("Cash Account can not be selected."), ui::vbExclamation, kValidation);
    return true;
}

// The account id kept here is what SaveCash posts, whatever the name box shows, so both are set
// together.
void frmCashDep::takeBank(const Acct& a)
{
    showListName(cmbBnkName, a.name);
    m_bankActId = a.id;
    m_bankGrpId = a.grpId;
    lblBalance->setText(balanceText(a.id));
}

void frmCashDep::dropBank()
{
    m_bankActId = m_bankGrpId = 0;
    lblBalance->clear();
}

// Runs on leaving the box and again in SaveCash, which can start while the focus is still in it.
// An empty box passes and stays empty; 12.5 becomes 12.50.
bool frmCashDep::txtAmt_Validate()
{
    if (!ui::checkNumber(txtAmt))
        return false;
    if (!txtAmt->text().isEmpty())
        txtAmt->setText(FmtNum(db::leadingNumber(txtAmt->text()), 2));
    return true;
}

void frmCashDep::narrationListShown() { cmbRmk->setEditText(txtRmk->text()); }

double frmCashDep::printedAmount() const { return db::leadingNumber(txtAmt->text()); }

// ---------------------------------------------------------------- grid

bool frmCashDep::isCoinsRow(int row) const
{
    // Coins are recognised by the text in the note column, so that text must match what appendNote
    // and ShowCash write. Row 0 and rows past the end are never coins.
    return Fg && row > 0 && row < Fg->rows()
           && Fg->textMatrix(row, ColNote).trimmed().compare(QLatin1String("Coins"), Qt::CaseInsensitive) == 0;
}

void frmCashDep::gridKeyPress(int k)
{
    // A stored voucher is only shown: its grid takes no keys.
    if (!Fg || (!isNew() && !isEditing()) || !Fg->isEnabled())
        return;
    if (k == ui::KeyAsciiEnter) {
        // Read before moving, because moveRight changes the column; Enter on the amount column
        // goes on to moveHome.
        const int col = Fg->col();
        Fg->moveRight();
        if (col == ColAmt)
            Fg->moveHome();
        return;
    }
    // The serial, note and amount columns are filled by code, so typing is taken in the count
    // column alone.
    if (Fg->col() != ColNos)
        return;
    EditNoteCell(k);
}

void frmCashDep::EditNoteCell(int k)
{
    if (k == ui::KeyAsciiBack && Fg->textMatrix(Fg->row(), Fg->col()).isEmpty())
        return;
    m_gridEdit = false;
    Fg->openTextEditor(txtGrid, k, true, ui::NumberKeys::Amount);
}

void frmCashDep::txtGridEnter()
{
    m_gridEdit = true;
    // A command takes what is typed as Enter does: by the number rule.
    if (!Fg->takeNumber(txtGrid))
        return;
    // Row and text are taken now, since the editor is cleared and the row may move on below.
    const int row = Fg->row();
    const QString text = txtGrid->text();
    CalcNoteRow(row, text);
    const double v = ui::numberValue(text);
    // Coins are rupees and paise and get two decimals, notes a plain count: 12.5 shows as 12.50 in
    // the coins row, 3 as 3 beside a note.
    Fg->setTextMatrix(row, ColNos, isCoinsRow(row) || Fg->textMatrix(row, ColNote).toDouble() <= 0 ? FmtNum(v, 2)
                                                                                                  : plain(v));
    txtGrid->clear();
    txtGrid->hide();
    Fg->setFocus();
    if (row < Fg->rows() - 1)
        Fg->setRow(row + 1);
    m_gridEdit = false;
}

// A note's amount is face times count: 500 with 3 gives 1500.00. The text Coins converts to 0, so
// that row takes the typed figure itself as its amount, 12.5 giving 12.50.
void frmCashDep::CalcNoteRow(int row, const QString& typed)
{
    const double face = Fg->textMatrix(row, ColNote).toDouble();
    const double v = ui::numberValue(typed);
    Fg->setTextMatrix(row, ColAmt, face > 0 ? amt(face * v) : amt(v));
    CalcNoteTotal();
}

void frmCashDep::CalcNoteTotal()
{
    if (!Fg)
        return;
    // Summed in whole paise so that binary fractions don't build up: 1500.00 and 12.50 add as
    // 150000 and 1250, and 151250 is shown as 1512.50.
    qint64 paise = 0;
    for (int r = 1; r < Fg->rows(); ++r)
        paise = billwise::addPaise(paise, billwise::paise(Fg->textMatrix(r, ColAmt).toDouble()));
    lblTotal->setText(FmtNum(paise / 100.0, 2));
}

// A stored voucher shows just its saved rows, so editing adds a row with count 0 for the
// denominations it lacks. Rows already there keep their counts, and the zero amounts leave the
// total as it is.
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
        // Notes are compared by value and coins by their own test, because the text Coins would
        // convert to 0. Given a stored 500 and a list of 500 and 100, only 100 is appended.
        for (int r = 1; r < Fg->rows() && !found; ++r)
            found = n == -1 ? isCoinsRow(r) : !isCoinsRow(r) && Fg->textMatrix(r, ColNote).toDouble() == n;
        if (!found)
            appendNote(n);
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
        setEntryEnabled(false);
    }
    const std::optional<cash::ShownCash> s =
        loadShown([this] { return cash::load(Books::fromContext(), m_file1Id, selectedCostId()); });
    if (!s)
        return;
    const cash::CashVoucher& v = s->v;
    // The voucher's own cost centre is selected; its balance is the one shown.
    showHeader(v.docPref, v.docNo, v.docDate, v.costId);
    m_bankActId = v.bankActId;
    m_bankGrpId = s->grpId;
    txtAmt->setText(amt(v.amount));
    txtRmk->setText(v.docRmk);
    if (txtChq)
        txtChq->setText(v.chqNo);
    lblBalance->setText(FmtDrCr(s->balance));
    txtBnkCode->setText(s->bankCode);
    showListName(cmbBnkName, s->bankName);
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
        // Enabling it doesn't open it to typing: gridKeyPress ignores keys while the voucher is
        // only viewed.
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
        // The focus goes back only if the control still exists, is enabled, belongs to this window
        // and nothing else has taken the focus meanwhile.
        if (had && had->isEnabled() && isAncestorOf(had) && !QApplication::focusWidget())
            had->setFocus();
    }
    setState(State::Viewing);
}

// ---------------------------------------------------------------- buttons

void frmCashDep::doEdit()
{
    if (m_file1Id <= 0 || !ChkEditDelPass(ctx().gUserId, m_docDate))
        return;
    beginEdit();
    completeNotes();
}

bool frmCashDep::deleteMayStart()
{
    if (m_file1Id <= 0)
        return false;
    // The deposit asks for the password first, the withdrawal shows the number first.
    if (!m_kind->notes)
        refillNumber();
    if (!ChkEditDelPass(ctx().gUserId, m_docDate))
        return false;
    if (m_kind->notes)
        refillNumber();
    return true;
}

void frmCashDep::removeStored() { cash::remove(Books::fromContext(), m_file1Id); }

// ---------------------------------------------------------------- save

bool frmCashDep::SaveCash()
{
    // Reset first, so an early return can't leave a true from an earlier save.
    m_saved = false;
    if (!isNew() && !isEditing())
        return false;
    if (txtGrid)
        txtGrid->hide();
    dtpDate_Validate();
    if (!txtAmt_Validate())
        return false;
    cash::CashVoucher v;
    v.docId = m_kind->docId;
    v.file1Id = isNew() ? 0 : m_file1Id;
    // A new voucher takes the number kept in the members, not the text of the boxes; an edited one
    // takes the boxes, so its number can be changed there.
    v.docPref = isNew() ? m_newDocPref : txtDocNo[0]->text();
    v.docNo = isNew() ? m_newDocNo : typedNumber(txtDocNo[1]->text());
    v.docDate = dtpDate->value();
    v.bankActId = m_bankActId;
    v.amount = db::leadingNumber(txtAmt->text());
    v.docRmk = txtRmk->text();
    if (txtChq)
        v.chqNo = txtChq->text();
    v.costId = m_costId;
    // Rows with count 0 go along as well. Coins travel as -1, the same value appendNote shows as
    // Coins.
    if (Fg)
        for (int r = 1; r < Fg->rows(); ++r)
            v.notes.push_back({isCoinsRow(r) ? QStringLiteral("-1") : Fg->textMatrix(r, ColNote).trimmed(),
                               Fg->textMatrix(r, ColNos).toDouble()});
    // Checked before anything is posted; a refusal leaves the voucher on screen and puts the focus
    // on the bank, amount or cheque box it names, so it can be corrected.
    if (const std::optional<cash::Refusal> no = cash::check(v)) {
        showRefusal(no->message);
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
        saveFailed(e);
        return false;
    }
    saveDone(v.file1Id, v.amount);
    saveFinished(QStringLiteral("Voucher Saved."));
    return true;
}

namespace {
// Both names open the same class, and the document id passed selects the row of kKinds.
const app::RegisterWindow regDep(QStringLiteral("frmCashDep"), [](QWidget* p) { return new frmCashDep(62, p); });
const app::RegisterWindow regWi(QStringLiteral("frmCashWi"), [](QWidget* p) { return new frmCashDep(63, p); });
} // namespace

} // namespace vv::vouchers
