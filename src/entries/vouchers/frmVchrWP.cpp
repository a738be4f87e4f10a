/*
 * Runs the receipt, payment, journal, debit note and credit note windows, kinds 67 to 71, as one
 * class steered by a table row for each kind. Typed accounts are looked up and their ids kept, the
 * header's in m_headerActId and the lines' in zero-width grid columns; gather() turns these and
 * the visible boxes into a Voucher, Saving() stores it and then runs the bill-wise dialogs, and
 * Show() fills the window the other way round. The grid keeps its heading in row 0 and a blank
 * entry row last, so loops over the lines end at rows() - 2. m_source and m_linkId carry a stored
 * voucher's tie to a bill or commission from Show() through editing to the save.
 */
#include "entries/vouchers/frmVchrWP.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "services/vouchers/voucherposting.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "services/balances/balances.h"
#include "services/billwise/billwise.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::vouchers {

namespace {

// The header accounts a kind takes: receipts and payments go through cash or a
// bank; a journal or note header is never cash nor personal (a personal
// account posts only under another account).
const char* const kCashOrBank = "g.ActGrpType in ('CASH', 'BANK')";
// The coalesce keeps accounts whose group has no type: in SQL a null compared with not in gives
// null, and the row would drop out of the list.
const char* const kNotCashNorPersonal = "coalesce(g.ActGrpType, '') not in ('CASH', 'PERS')";
// Under accounts are never cash, bank or personal, in every kind.
const QString kUnderCond = QStringLiteral("coalesce(g.ActGrpType, '') not in ('CASH', 'BANK', 'PERS')");
// Used for accounts typed or picked on a line. A stored voucher may still hold a personal line;
// Show marks it PERS, and the under-account handling works from that mark.
const QString kLineCond = QStringLiteral("coalesce(g.ActGrpType, '') <> 'PERS'");
// The payment and the debit note take a personal under account typed by name.
const char* const kNotCashNorBank = "coalesce(g.ActGrpType, '') not in ('CASH', 'BANK')";

// The numbers after the heading string are the column count and the places of Act Id, Under Act
// Id, Grp Type and the nameless last column. The receipt's nine columns put them at 5 to 8; in the
// twelve-column layouts the under account's code, name and balance take 5 to 7 and push them to 8
// to 11. The methods below also use the literal columns 1 to 7 and 9, so moving a heading means
// changing those as well.
const VchrKind kKinds[] = {
    {67, "frmRecVchrWP", "Receipt Voucher (WP)", "Received By Account :",
     "Sr.|Acct. Code     |Received from Account                                              |>Balance Amount     "
     "|>Credit Amount            |Act Id|Under Act Id|Grp Type|   ",
     9, 5, 6, 7, 8, false, "Credit Amount should not be zero.", true, true, true, kCashOrBank, true, false, false,
     VchrKind::Link::SalesBill, false, false},
    {68, "frmPayVchrWP", "Payment Voucher (WP)", "Pay By Account :",
     "Sr.|Acct. Code     |Paid to                                                                 |>Balance Amount     "
     "|>Debit Amount            |Under Acct. Code|Under Account Name                  |Balance Amount|Act Id"
     "|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, true, "Debit Amount should not be zero.", false, false, false, kCashOrBank, true, false,
     false, VchrKind::Link::Commission, false, false, kNotCashNorBank},
    {69, "frmJVWP", "Journal Voucher (WP)", "Account :",
     "Sr.|Acct. Code     |Account Name                                                               "
     "|>Balance Amount     |>Debit Amount            "
     "|Under Acct. Code|Under Account Name                  |Balance Amount|Act Id|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, true, "", false, false, false, kNotCashNorPersonal, false, true, true,
     VchrKind::Link::SalesBill, false, true},
    {70, "frmJVDbtWP", "Debit Note (WP)", "Account :",
     "Sr.|Acct. Code     |Account Name                                                               "
     "|>Balance Amount     |>Credit Amount            "
     "|Under Acct. Code|Under Account Name                  |Balance Amount|Act Id|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, true, "Credit Amount should not be zero.", false, false, false, kNotCashNorPersonal, false,
     true, false, VchrKind::Link::None, true, true, kNotCashNorBank},
    {71, "frmJVCdtWP", "Credit Note (WP)", "Account :",
     "Sr.|Acct. Code     |Account Name                                                               "
     "|>Balance Amount     |>Debit Amount            "
     "|Under Acct. Code|Under Account Name                  |Balance Amount|Act Id|Under Act Id|Grp Type|   ",
     12, 8, 9, 10, 11, true, "Debit Amount should not be zero.", false, false, false, kNotCashNorPersonal, false,
     true, false, VchrKind::Link::None, true, true},
};


QString amt(double v) { return QString::number(billwise::round2(v), 'f', 2); }

// The year's connection must be open before this is called, as the pointer is dereferenced here.
db::Connection& yearDb() { return *ctx().gCnYear; }

// For the constructor's base class arguments, which are worked out before m_kind is set. The kind
// must be one of the table's.
const VchrKind& kindOf(int docId) { return *vchrKind(docId); }

} // namespace

// Returns a pointer into the static table, so it stays valid for the whole run and nobody deletes
// it.
const VchrKind* vchrKind(int docId)
{
    for (const VchrKind& k : kKinds)
        if (k.docId == docId)
            return &k;
    // A kind outside the table gives null; docIds 62 and 63, the cash windows, are such.
    return nullptr;
}

// docId picks the table row and must be 67 to 71. The base class gets the window name and caption
// from that row before this class has any member of its own.
frmVchrWP::frmVchrWP(int docId, QWidget* parent)
    : VoucherShell(docId, QString::fromLatin1(kindOf(docId).windowName), QString::fromLatin1(kindOf(docId).caption),
                   {11910, 6480, 0, 500}, parent),
      m_kind(vchrKind(docId))
{
    // The order counts. The layout measures cmbAct, so the controls come first; FillLists sets the
    // side, which writes the heading of column 4, so it follows the format string that would
    // overwrite it; Reset then empties boxes and lists that already exist.
    build();
    setGridLayout();
    FillLists();
    Reset();
    installChecks();
}

frmVchrWP::~frmVchrWP() = default;

// Controls that a kind does not have stay null, and the other methods mostly test the pointer
// instead of the kind. A new optional control needs the same test wherever it is used.
void frmVchrWP::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    root->addLayout(top);
    QHBoxLayout* nos = buildNumberBoxes(false);
    buildDate();
    buildWalk(nos);
    top->addWidget(caption(QStringLiteral("Voucher No. :")), 0, 0);
    top->addLayout(nos, 0, 1);
    top->addWidget(caption(QStringLiteral("Date :")), 0, 2);
    top->addWidget(dtpDate, 0, 3);

    txtActCode = lineBox("txtActCode");
    cmbActName = listBox("cmbActName");
    buildBalance();
    top->addWidget(caption(QString::fromLatin1(m_kind->headerCaption)), 1, 0);
    auto* act = new QHBoxLayout;
    act->addWidget(txtActCode, 1);
    act->addWidget(cmbActName, 3);
    top->addLayout(act, 1, 1);
    top->addWidget(caption(QStringLiteral("Balance :")), 1, 2);
    top->addWidget(lblBalance, 1, 3);

    // The rows below the account depend on the kind, so r moves down only when a block is really
    // built and no gap is left.
    int r = 2;
    // The cheque number and its date are made together. Show, gather and chequeByGroup test
    // txtChqNo and then use dtpCheque as well, so the two must not be separated.
    if (m_kind->cheque) {
        txtChqNo = lineBox("txtChqNo");
        dtpCheque = new ui::DatePicker(this);
        dtpCheque->setObjectName(QStringLiteral("dtpCheque"));
        top->addWidget(caption(QStringLiteral("Cheque No. :")), r, 0);
        top->addWidget(txtChqNo, r, 1);
        top->addWidget(caption(QStringLiteral("Cheque Date :")), r, 2);
        top->addWidget(dtpCheque, r, 3);
        ++r;
    }
    if (m_kind->typedAmount) {
        txtAmt = lineBox("txtAmt");
        txtAmt->setAlignment(Qt::AlignRight);
        ui::setNumberRule(txtAmt, ui::NumberRule{QStringLiteral("Amount")});
        auto* amount = new QHBoxLayout;
        amount->addWidget(txtAmt, 1);
        if (m_kind->sideChoice) {
            cmbCrDr = listBox("cmbCrDr", false);
            amount->addWidget(cmbCrDr);
        }
        amount->addStretch(2);
        top->addWidget(caption(QStringLiteral("Amount :")), r, 0);
        top->addLayout(amount, r, 1);
        if (m_kind->sideLabels) {
            // The header's side and the lines' side, fixed by the kind.
            const bool debitNote = m_kind->docId == 70;
            const QString debit = QStringLiteral("Debit"), credit = QStringLiteral("Credit");
            top->addWidget(caption(debitNote ? debit : credit), r, 2);
            top->addWidget(caption(debitNote ? credit : debit), r, 3);
        }
        ++r;
    }
    // The bank's code and name boxes also exist as a pair; code that finds txtBnkCode uses
    // cmbBnkName without a test of its own.
    if (m_kind->drawnBank) {
        txtBnkCode = lineBox("txtBnkCode");
        cmbBnkName = listBox("cmbBnkName");
        cboBnkList = listBox("cboBnkList", false);
        auto* bank = new QHBoxLayout;
        bank->addWidget(txtBnkCode, 1);
        bank->addWidget(cmbBnkName, 3);
        top->addWidget(caption(QStringLiteral("Drawn On Bank :")), r, 0);
        top->addLayout(bank, r, 1);
        top->addWidget(caption(QStringLiteral("Bank Deposit List")), r, 2);
        top->addWidget(cboBnkList, r, 3);
        ++r;
    }
    // Enter goes as the boxes are read: the narration, then the cost centre beside it.
    txtRmk = lineBox("txtRmk");
    top->addWidget(caption(QStringLiteral("Narration :")), r, 0);
    top->addWidget(txtRmk, r, 1);
    if (m_kind->narrationList)
        top->addWidget(buildNarrationList(), r, 1);
    CboCost = listBox("CboCost");
    top->addWidget(caption(QStringLiteral("Cost")), r, 2);
    top->addWidget(CboCost, r, 3);

    Fg = new ui::FlexGrid(this);
    Fg->setObjectName(QStringLiteral("Fg"));
    root->addWidget(Fg, 1);
    // The cell editors are children of the grid: they lie over its cells in its own coordinates
    // and are destroyed with it.
    txtGrid = new QLineEdit(Fg);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    txtGrid->setFocusPolicy(Qt::ClickFocus);
    cmbAct = listBox("cmbAct");
    cmbAct->setParent(Fg);
    // Without under columns there is no under-account list either; cmbUnderAct stays null and is
    // tested before use.
    if (m_kind->underColumns) {
        cmbUnderAct = listBox("cmbUnderAct");
        cmbUnderAct->setParent(Fg);
    }
    buildTotal(root);
    buildCommandButtons(root);

    dropApostropheIn({txtDocNo[0], txtDocNo[1], txtActCode, cmbActName, CboCost, txtAmt});
    selectAllOnFocus({txtActCode, txtChqNo});
    for (QComboBox* c : {cmbActName, cboBnkList})
        if (c)
            ui::setDropDownOnFocus(c);
    addCellEditor(txtGrid, [this] { txtGridEnter(); });
    addCellEditor(cmbAct, [this] { cmbActEnter(); }, true);
    if (cmbUnderAct)
        addCellEditor(cmbUnderAct, [this] { cmbUnderActEnter(); }, true);
    finishBuild();

    connect(Fg, &ui::FlexGrid::keyPress, this, [this](int k) { gridKeyPress(k); });
    connect(Fg, &ui::FlexGrid::keyDown, this, [this](int k, Qt::KeyboardModifiers) { gridKeyDown(k); });
    // Leaving a cell notes its row, and entering the next one checks the row just left. Both
    // handlers are needed, since by the time of enterCell the grid already reports the new row.
    connect(Fg, &ui::FlexGrid::leaveCell, this, [this] {
        txtGrid->hide();
        m_prevRow = Fg->row();
    });
    connect(Fg, &ui::FlexGrid::enterCell, this, [this] {
        // Moving inside one row checks nothing. The bounds matter because delGridRow may have
        // shortened the grid since m_prevRow was noted.
        if (Fg->row() != m_prevRow && m_prevRow > 0 && m_prevRow < Fg->rows() && !ChkGridRow(m_prevRow)) {
            const int back = m_prevRow;
            // The way back waits for the event loop, so the current cell is not moved again while
            // the grid is still reporting this move. An account in row 1 with amount 0.00 thus
            // brings its message and then the cursor back from row 2.
            QTimer::singleShot(0, this, [this, back] { Fg->setRow(back); Fg->setFocus(); });
        }
    });
    ui::onKeyPress(txtGrid, [this](int& k) {
        if (k == '\'') { k = 0; return; }
        // Column 4 is the amount: figure keys, Backspace and Enter pass, and other keys are
        // swallowed.
        if (Fg->col() == 4 && !(ui::isFigureKey(k) || k == ui::KeyAsciiBack || k == ui::KeyAsciiEnter)) {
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
}

// Lays out the grid from the kind's format string. It needs cmbAct, so build() must have run.
void frmVchrWP::setGridLayout()
{
    Fg->clear();
    Fg->setRows(2);
    Fg->setCols(m_kind->cols);
    Fg->setFormatString(QString::fromLatin1(m_kind->format));
    // The widths given by the format string are kept before the next loop sets them to 0;
    // showUnderColumns gives them back when a personal line is there.
    if (m_kind->underColumns)
        for (int c = 5; c <= 7; ++c)
            m_underWidths[c - 5] = Fg->colWidth(c);
    // From column 5 on the grid holds ids, the group type and a plain copy of the amount, plus the
    // under account in the kinds that have one. Zero width hides them while their texts stay
    // readable to the code.
    for (int c = 5; c < m_kind->cols; ++c)
        Fg->setColWidth(c, 0);
    Fg->setTextMatrix(1, 0, QStringLiteral("1"));
    // A row is at least as high as the list editor laid over it.
    Fg->setRowHeightMin(ui::pixelsToTwips(cmbAct->sizeHint().height()));
    ui::setTag(Fg, ui::NoEnterTag);
    closeSeries();
}

void frmVchrWP::FillLists()
{
    fillCosts();
    fillNames(cmbActName, headerCond());
    fillNames(cmbAct, kLineCond);
    if (cmbBnkName)
        fillNames(cmbBnkName, bankCond(true));
    if (cmbUnderAct)
        fillNames(cmbUnderAct, kUnderCond);
    if (cmbCrDr) {
        // addItems appends, so the list is emptied first; a second FillLists would otherwise
        // double the entries. The same holds for the two lists below.
        cmbCrDr->clear();
        cmbCrDr->addItems({QStringLiteral("Credit"), QStringLiteral("Debit")});
        setSide(QStringLiteral("Credit"));
    }
    if (cboBnkList) {
        cboBnkList->clear();
        // The number is kept as the item's data as well as in its text. Show finds the entry by
        // that data and gather reads it back, so the wording can change without touching stored
        // values.
        for (int i = 1; i <= 3; ++i)
            cboBnkList->addItem(QStringLiteral("List - %1").arg(i), i);
    }
    if (cmbRmk) {
        cmbRmk->clear();
        // The narrations offered are those of the stored receipts (kind 67) of the open company,
        // whichever kind this window is.
        const db::Recordset rs = yearDb().query(
            QStringLiteral("Select DocRmk from File1 where DocId = '67' and NewId = ?"), {ctx().gNewId});
        for (const auto& row : rs.rows())
            cmbRmk->addItem(row[0].toString());
    }
}

// ---------------------------------------------------------------- states

void frmVchrWP::setEntryEnabled(bool on)
{
    // The list may hold nulls for controls this kind lacks. Switching on also enables the cheque
    // boxes regardless of the header account, so chequeByGroup has to follow, as it does in
    // doEdit.
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, txtActCode, cmbActName, txtRmk, CboCost, txtChqNo,
                                                      dtpCheque, txtBnkCode, cmbBnkName, cboBnkList, txtAmt,
                                                      cmbCrDr, Fg})
        if (w)
            w->setEnabled(on);
}

// One empty entry row numbered 1.
void frmVchrWP::clearLines()
{
    // Going down to the heading row first throws away the old lines; the row added after it starts
    // blank.
    Fg->setRows(1);
    Fg->setRows(2);
    Fg->setTextMatrix(1, 0, QStringLiteral("1"));
    showUnderColumns();
}

void frmVchrWP::Reset()
{
    // The idle state: no lines, no header account, no link to a bill or commission, and the side
    // back at "Credit". m_prevRow returns to the first entry row, so a row number from the last
    // voucher is not checked against the new grid.
    resetShell();
    if (dtpCheque)
        dtpCheque->setValue(QDate::currentDate());
    clearLines();
    m_headerActId = m_headerGrpId = 0;
    m_source = SourceLink();
    m_linkId = 0;
    if (cmbCrDr)
        setSide(QStringLiteral("Credit"));
    m_linkedEdit = false;
    m_prevRow = 1;
    // The payment's walk ends with every reset.
    if (m_kind->docId == 68)
        closeSeries();
}

// A new voucher never carries the link of the voucher shown before.
void frmVchrWP::newEntry()
{
    m_linkedEdit = false;
    m_source = SourceLink();
    m_linkId = 0;
    m_headerActId = m_headerGrpId = 0;
    clearLines();
    if (cmbCrDr)
        setSide(QStringLiteral("Credit"));
    // Comes after the header id is set to 0: with no account the header is no bank, so the cheque
    // boxes are emptied and stay disabled until a bank account is taken.
    chequeByGroup();
}

// ---------------------------------------------------------------- buttons

void frmVchrWP::doEdit()
{
    // A refused permission ends here, before anything in the window has changed.
    if (!ChkEditDelPass(ctx().gUserId, m_docDate))
        return;
    const QuietFocus quiet(m_checking);  // the controls it disables may hold the focus
    // A journal that carries a sales bill's own figure (LinkId 5) is changed
    // only through that bill.
    if (m_kind->sideChoice && m_source.spId > 0 && m_linkId == 5) {
        ui::MsgBox(QStringLiteral("Can't Edit. This voucher is entered from Sales Bill '") + m_source.billNo
                       + QStringLiteral("'"),
                   ui::vbCritical, QStringLiteral("Edit Message"));
        return;
    }
    beginEdit();
    // Follows beginEdit, so that a voucher through a cash account does not end with open cheque
    // boxes. The locking of linked vouchers below comes later still and has the last word.
    chequeByGroup();
    // The kind decides which link counts: a bill's id or a commission entry's id. Kinds with
    // Link::None are never treated as linked, whatever m_source holds.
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
        // What belongs to the linked document is locked. The amount box, the grid, the cost centre
        // and the deposit list are left as they were.
        for (QWidget* w : std::initializer_list<QWidget*>{txtRmk, dtpDate, txtActCode, cmbActName, txtChqNo,
                                                          dtpCheque, txtBnkCode, cmbBnkName, cmbCrDr})
            if (w)
                w->setEnabled(false);
        // The grid itself stays enabled, so gridKeyPress uses this flag to open no column but the
        // amount.
        m_linkedEdit = true;
    }
}

// Returns true when the deletion may go on. A linked voucher needs a Yes, and the second button is
// the default, so a bare Enter answers No.
bool frmVchrWP::deleteMayStart()
{
    if (!ChkEditDelPass(ctx().gUserId, m_docDate))
        return false;
    refillNumber();
    const QString cont = QStringLiteral("\n Continue Process?");
    const int warn = ui::vbYesNo + ui::vbDefaultButton2 + ui::vbExclamation;
    if (m_kind->link == VchrKind::Link::SalesBill && m_source.spId > 0)
        return ui::MsgBox(QStringLiteral("This Voucher is entered from Sales Bill '") + m_source.billNo
                              + QStringLiteral("' ; Deleting this will also change amount in Bill.") + cont,
                          warn, QStringLiteral("Warning"))
               == ui::vbYes;
    if (m_kind->link == VchrKind::Link::Commission && m_source.commEntId > 0) {
        // The question names what else is changed: with mdlId 17 the commission entry goes too,
        // otherwise another document is altered.
        const QString q = m_source.mdlId == 17
                              ? QStringLiteral("This Voucher is entered from Commission of Date '")
                                    + m_source.commDate.toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral("' ; Deleting this will also delete commission entry.")
                              : QStringLiteral("This Voucher is entered from another document ; Deleting this "
                                               "will also change that document.");
        return ui::MsgBox(q + cont, warn, QStringLiteral("Warning")) == ui::vbYes;
    }
    return true;
}

void frmVchrWP::removeStored() { remove(Books::fromContext(), m_file1Id); }

// Reads the total as shown, which amt() writes without separators. An empty label, as on a receipt
// without lines, gives 0.
double frmVchrWP::printedAmount() const { return lblTotal->text().toDouble(); }

// ---------------------------------------------------------------- show

void frmVchrWP::Show()
{
    // The load is handed over as a function and yields nothing when there is no voucher to show;
    // then the window is left at once, before any field is written.
    const std::optional<ShownVoucher> s =
        loadShown([this] { return load(Books::fromContext(), m_file1Id, selectedCostId()); });
    if (!s)
        return;
    const Voucher& v = s->v;
    // The cost centre with the header, so every balance shown is the voucher's own.
    showHeader(v.docPref, v.docNo, v.docDate, v.costId);
    // The header's ids are set together with its texts. Validation, the cheque rules and the save
    // work from the ids, not from what the boxes show.
    m_headerActId = v.actId;
    m_headerGrpId = account(v.actId).grpId;
    txtRmk->setText(v.docRmk);
    if (txtChqNo) {
        txtChqNo->setText(v.chqNo);
        // A voucher stored without a valid cheque date shows its own date there.
        dtpCheque->setValue(v.chqDate.isValid() ? v.chqDate : v.docDate);
    }
    if (txtAmt)
        txtAmt->setText(FmtNum(v.amount, 2));
    // "1" means the header is debited; any other value shows as "Credit". Kinds without the side
    // box skip this.
    if (cmbCrDr)
        setSide(v.actEffect == QLatin1String("1") ? QStringLiteral("Debit") : QStringLiteral("Credit"));
    m_linkId = v.linkId;
    m_bankActId = v.drawnBank;
    if (cboBnkList)
        cboBnkList->setCurrentIndex(cboBnkList->findData(v.depositList));
    lblBalance->setText(FmtDrCr(s->actBalance));
    txtActCode->setText(s->actCode);
    showListName(cmbActName, s->actName);
    if (txtBnkCode) {
        txtBnkCode->setText(s->bankCode);
        showListName(cmbBnkName, s->bankName);
    }
    // Cut to the heading, then one row is appended for each line, so a line's row index is also
    // its serial number.
    Fg->setRows(1);
    for (const ShownLine& l : s->lines) {
        const int r = Fg->rows();
        Fg->setRows(r + 1);
        Fg->setTextMatrix(r, 0, QString::number(r));
        Fg->setTextMatrix(r, 1, l.code);
        Fg->setTextMatrix(r, 2, l.name);
        Fg->setTextMatrix(r, 3, FmtDrCr(l.balance));
        // The amount is written twice: with two decimals in column 4, which the totals and the
        // save read, and as a plain number in the last column.
        Fg->setTextMatrix(r, 4, amt(l.line.amount));
        Fg->setTextMatrix(r, m_kind->idCol, QString::number(l.line.lineActId));
        Fg->setTextMatrix(r, m_kind->underIdCol, QString::number(l.line.underActId));
        // Only personal lines get a mark here, while setLineAccount writes the account's real
        // group type. Tests on this column therefore ask for PERS and nothing else.
        Fg->setTextMatrix(r, m_kind->grpCol, l.line.personal() ? QStringLiteral("PERS") : QString());
        Fg->setTextMatrix(r, m_kind->plainAmtCol, db::numberText(billwise::round2(l.line.amount)));
        if (m_kind->underColumns && l.line.personal()) {
            Fg->setTextMatrix(r, 5, l.underCode);
            Fg->setTextMatrix(r, 6, l.underName);
            Fg->setTextMatrix(r, 7, FmtDrCr(l.underBalance));
        }
    }
    // The blank entry row goes last. With two lines the grid has four rows, and loops up to rows()
    // - 2 visit rows 1 and 2.
    const int last = Fg->rows();
    Fg->setRows(last + 1);
    Fg->setTextMatrix(last, 0, QString::number(last));
    m_source = v.source;
    // Both calls read the grid, so they wait until the lines and the blank row are in place.
    showUnderColumns();
    CalcTotal();
    for (int i : {1, 2, 4})
        cmdVchr[i]->setEnabled(true);
    Fg->setEnabled(true);
    // A shown voucher is not yet being edited; doEdit finds out afresh whether it is linked.
    m_linkedEdit = false;
    setState(State::Viewing);
}

// ---------------------------------------------------------------- header

bool frmVchrWP::costChosen() const
{
    // The journal and the notes show the balance over every cost centre
    // when none is chosen.
    if (CboCost->currentIndex() >= 0 || m_kind->docId >= 69)
        return true;
    // A receipt's or payment's balance is always one cost centre's: without one chosen none is shown.
    ui::MsgBox(QStringLiteral("Plesae check whether you have selected the cost center? If not then please select "
                              "the cost center then proceed."),
               ui::vbExclamation, kInformative);
    return false;
}

QString frmVchrWP::headerCond() const { return QString::fromLatin1(m_kind->headerTypes); }

QString frmVchrWP::bankCond(bool byName) const
{
    // The drawn-on bank: by code a cash account too, by name a bank only.
    return byName ? QStringLiteral("g.ActGrpType = 'BANK'") : QString::fromLatin1(kCashOrBank);
}

// An under account is compared with nothing: only a line's own account counts.
bool frmVchrWP::onAnyLine(qint64 actId) const { return onOtherLine(actId, -1); }

bool frmVchrWP::onOtherLine(qint64 actId, int exceptRow) const
{
    // The last row is the blank one and is left out. Row 0 is the heading, so an exceptRow of -1
    // leaves no line out.
    for (int r = 1; r <= Fg->rows() - 2; ++r)
        if (r != exceptRow && Fg->textMatrix(r, m_kind->idCol).toLongLong() == actId)
            return true;
    return false;
}

bool frmVchrWP::headerIsBank() const
{
    // The id test comes first: without a header account nothing is looked up and the answer is no.
    return m_headerActId > 0 && account(m_headerActId).grpType == QLatin1String("BANK");
}

// A header account that is no bank account keeps no cheque: its number
// empty, its date today and (receipt) no drawn-on bank.
void frmVchrWP::emptyChequeFields()
{
    // Callers make sure that the kind has cheque boxes. The bank's id is cleared with its texts,
    // or gather would still store the old bank.
    txtChqNo->clear();
    dtpCheque->setValue(QDate::currentDate());
    if (txtBnkCode) {
        txtBnkCode->clear();
        cmbBnkName->setEditText(QString());
        m_bankActId = 0;
    }
}

// Opens or closes the cheque and drawn-on bank boxes by the header account's group, and empties
// them when it is no bank. It works from m_headerActId, so that must be set before the call.
void frmVchrWP::chequeByGroup()
{
    if (!txtChqNo)
        return;
    const bool bank = headerIsBank();
    txtChqNo->setEnabled(bank);
    dtpCheque->setEnabled(bank);
    if (txtBnkCode) {
        txtBnkCode->setEnabled(bank);
        cmbBnkName->setEnabled(bank);
    }
    if (!bank)
        emptyChequeFields();
}

// An empty code passes and leaves the header account alone; it is the emptied name that clears it.
// Returning false keeps the focus in the box.
bool frmVchrWP::txtActCode_Validate()
{
    if (txtActCode->text().trimmed().isEmpty())
        return true;
    const Acct a = lookup(QStringLiteral("ActUsrCode1"), txtActCode->text(), headerCond());
    if (a.id == 0) {
        sayNoAccount(true);
        txtActCode->selectAll();
        return false;
    }
    // A refusal has changed nothing yet: the earlier header account stays, and no name or balance
    // of the new one is shown.
    if (!takeHeader(a))
        return false;
    showListName(cmbActName, a.name);
    return headerBalance(a);
}

bool frmVchrWP::cmbActName_Validate()
{
    if (cmbActName->currentText().trimmed().isEmpty()) {
        // Emptying the name drops the whole header account: code, ids and balance, and through
        // chequeByGroup the cheque as well.
        txtActCode->clear();
        m_headerActId = m_headerGrpId = 0;
        lblBalance->clear();
        chequeByGroup();
        return true;
    }
    const Acct a = lookup(QStringLiteral("ActName"), cmbActName->currentText(), headerCond());
    if (a.id == 0) {
        sayNoAccount(false);
        return false;
    }
    if (!takeHeader(a))
        return false;
    txtActCode->setText(a.code);
    return headerBalance(a);
}

// The header account is never on a line: it would stand on both sides.
bool frmVchrWP::takeHeader(const Acct& a)
{
    if (onAnyLine(a.id)) {
        ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
        return false;
    }
    // Both ids are set only after the check, so m_headerActId never names an account this method
    // has refused.
    m_headerActId = a.id;
    m_headerGrpId = a.grpId;
    return true;
}

// Returns true even when the balance cannot be shown: a missing balance does not hold the user in
// the box. False comes only from the checks made before this call.
bool frmVchrWP::headerBalance(const Acct& a)
{
    lblBalance->clear();  // never another account's balance beside this one
    if (!costChosen())
        return true;
    // A failing step of the header's look-ups says so and the next one follows.
    const auto bankSelection = [](const std::function<void()>& f) {
        // Each step is caught on its own. If reading the balance throws, a message appears and the
        // cheque boxes are still set for the new account.
        try {
            f();
        } catch (...) {
            const ErrInfo e = currentErrInfo();
            ui::MsgBox(QStringLiteral("(Bank selection) ") + e.description + QStringLiteral(" ")
                           + QString::number(e.number) + QStringLiteral(" ") + e.source,
                       ui::vbExclamation, QStringLiteral("Informative message"));
        }
    };
    bankSelection([&] { lblBalance->setText(balanceText(a.id)); });
    bankSelection([&] { chequeByGroup(); });
    return true;
}

// ---------------------------------------------------------------- amount and side (journal, notes)

bool frmVchrWP::txtAmt_Validate()
{
    // Kinds without a typed amount have no box and pass. Otherwise the number rule decides first,
    // and an accepted figure is rewritten with two decimals.
    if (!txtAmt)
        return true;
    if (!ui::checkNumber(txtAmt))
        return false;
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
    // Setting the index changes only the box. The call after it brings m_actEffect and the grid
    // heading into line, which otherwise happens when the user leaves the box.
    cmbCrDr->setCurrentIndex(cmbCrDr->findText(text));
    applySide();
}

// "Credit" puts the header on the credit side and the lines on the debit
// side; any other text the other way round.
void frmVchrWP::applySide()
{
    if (!cmbCrDr)
        return;
    // With "Credit" chosen, m_actEffect becomes "2", column 4 is headed as debit, and
    // zeroAmountMessage speaks of the debit amount. The three must agree, since the lines take the
    // side opposite to the header.
    const bool credit = cmbCrDr->currentText() == QLatin1String("Credit");
    m_actEffect = credit ? QStringLiteral("2") : QStringLiteral("1");
    // The caption keeps the blanks of the layout string, as the notes' fixed one does.
    Fg->setTextMatrix(0, 4, credit ? QStringLiteral("Debit Amount            ")
                                   : QStringLiteral("Credit Amount            "));
}

QString frmVchrWP::zeroAmountMessage() const
{
    // A kind with a fixed side has its message in the table; where the side is chosen, it follows
    // the current m_actEffect.
    if (!m_kind->sideChoice)
        return QString::fromLatin1(m_kind->zeroAmount);
    return m_actEffect == QLatin1String("2") ? QStringLiteral("Debit Amount should not be zero.")
                                             : QStringLiteral("Credit Amount should not be zero.");
}

// ---------------------------------------------------------------- grid

bool frmVchrWP::viewingOnly() const { return !isNew() && cmdVchr[1]->isEnabled(); }

// Tells whether the row may be left, and says why not. A row without an account id passes, so the
// blank entry row never holds the user; a row with an account needs an amount above 0.
bool frmVchrWP::ChkGridRow(int row)
{
    if (row < 1 || row >= Fg->rows() || Fg->textMatrix(row, m_kind->idCol).toLongLong() <= 0)
        return true;
    if (Fg->textMatrix(row, 4).toDouble() <= 0) {
        ui::MsgBox(zeroAmountMessage(), ui::vbInformation, kValidation);
        return false;
    }
    // A personal line also needs its under account. The receipt has no under columns, so it is not
    // asked there.
    if (m_kind->underColumns && Fg->textMatrix(row, m_kind->grpCol).trimmed().toUpper() == QLatin1String("PERS")
        && Fg->textMatrix(row, m_kind->underIdCol).toLongLong() <= 0) {
        ui::MsgBox(QStringLiteral("Enter Under Account name."), ui::vbExclamation, kValidationCap);
        return false;
    }
    return true;
}

bool frmVchrWP::Fg_Validate()
{
    // Noted here too, so that the grid's next enterCell compares with the row the user really
    // left.
    m_prevRow = Fg->row();
    return ChkGridRow(Fg->row());
}

void frmVchrWP::CalcTotal()
{
    lblTotal->clear();
    // Without a line the receipt and payment show no total; the journal and
    // the notes, whose declared amount the lines must make up, show 0.00.
    if (Fg->rows() - 2 < 1 && !m_kind->typedAmount)
        return;
    // The sum runs in whole paise, so binary fractions cannot add up to a wrong last digit: 0.10
    // and 0.20 are added as 10 and 20 and shown as 0.30.
    qint64 paise = 0;
    for (int r = 1; r <= Fg->rows() - 2; ++r)
        paise = billwise::addPaise(paise, billwise::paise(Fg->textMatrix(r, 4).toDouble()));
    lblTotal->setText(amt(paise / 100.0));
}

void frmVchrWP::gridKeyPress(int k)
{
    // Keys open a cell editor on a new voucher, or on a stored one while cmdVchr[1] is disabled,
    // which is how the window tells editing from viewing.
    if (viewingOnly() || !(isNew() || !cmdVchr[1]->isEnabled()) || !Fg->isEnabled())
        return;
    const int col = Fg->col(), row = Fg->row();
    if (k == ui::KeyAsciiEnter) {
        enterOnCell();
        return;
    }
    // The two balance columns, 3 and 7, are filled by the code and take no typing.
    const bool editable = col == 1 || col == 2 || col == 4 || (m_kind->underColumns && (col == 5 || col == 6));
    if (!editable)
        return;
    // Amount and under account belong to a line's account, so that must be there first.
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
    // Names are picked in list editors, codes and the amount typed in the text editor. The key
    // that opened the editor is passed along to it.
    if (col == 2)
        Fg->openListEditor(cmbAct, k);
    else if (col == 6 && cmbUnderAct)
        Fg->openListEditor(cmbUnderAct, k);
    else {
        txtGrid->setAlignment(col == 4 ? Qt::AlignRight : Qt::AlignLeft);
        Fg->openTextEditor(txtGrid, k, col == 4, ui::NumberKeys::Amount);
    }
}

// Enter on a cell goes one cell right; from a line's last cell (the amount,
// or the under account's balance while it shows) on to the next line's first,
// so the clerk types the next account there and never over the line just
// typed. The amount's Enter goes on the same way.
void frmVchrWP::enterOnCell()
{
    if (!Fg->IsLastCol(Fg->col())) {
        Fg->moveRight();
        return;
    }
    Fg->moveDown();
    Fg->moveHome();
}

void frmVchrWP::gridKeyDown(int key)
{
    // Delete counts only on the code and name columns. In the amount column the key removes
    // nothing.
    if (key != Qt::Key_Delete || viewingOnly() || !(Fg->col() == 1 || Fg->col() == 2))
        return;
    const int row = Fg->row();
    // A row without an account cannot be deleted, and this keeps the blank entry row at the end.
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

// Puts a looked-up account on a line. The id is what counts for the checks and the save; code,
// name and balance are for the eye.
void frmVchrWP::setLineAccount(int row, const Acct& a)
{
    Fg->setTextMatrix(row, m_kind->idCol, QString::number(a.id));
    Fg->setTextMatrix(row, 1, a.code);
    Fg->setTextMatrix(row, 2, a.name);
    Fg->setTextMatrix(row, 3, costChosen() ? balanceText(a.id) : QString());
    Fg->setTextMatrix(row, m_kind->grpCol, a.grpType);
    // An under account belongs to personal lines only. Its id is removed with its texts, or it
    // would be stored with an account that takes none.
    if (a.grpType != QLatin1String("PERS")) {
        Fg->setTextMatrix(row, m_kind->underIdCol, QString());
        if (m_kind->underColumns)
            for (int c : {5, 6, 7})
                Fg->setTextMatrix(row, c, QString());
    }
    // The blank row is added first, because showUnderColumns leaves out the last row and would
    // otherwise miss the line just filled.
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
    // The search ends at the first personal line, since one is enough to show the columns for the
    // whole grid.
    for (int r = 1; r <= Fg->rows() - 2 && !personal; ++r)
        personal = Fg->textMatrix(r, m_kind->grpCol).trimmed().toUpper() == QLatin1String("PERS");
    for (int c = 5; c <= 7; ++c)
        Fg->setColWidth(c, personal ? m_underWidths[c - 5] : 0);
}

// Keeps the blank row at the end. With 2 rows and an account in row 1 the grid grows to 3, and the
// new row 2 is numbered 2; if the last row is still blank nothing is added.
void frmVchrWP::appendRowIfLastFilled()
{
    const int last = Fg->rows() - 1;
    if (Fg->textMatrix(last, m_kind->idCol).toLongLong() > 0) {
        Fg->setRows(last + 2);
        Fg->setTextMatrix(last + 1, 0, QString::number(last + 1));
    }
}

// A line's account is never the header's (it would stand on both sides),
// nor, where a kind keeps one account to a line, another line's; an under
// account (row -1) only has to exist.
bool frmVchrWP::lineAccountRefused(const Acct& a, bool byCode, int row) const
{
    // An id of 0 means the look-up found no account. True means refused and already reported; the
    // callers then return with the editor still open, so the text can be corrected.
    if (a.id == 0) {
        sayNoAccount(byCode);
        return true;
    }
    if (row < 0)
        return false;
    if (a.id == m_headerActId) {
        ui::MsgBox(QStringLiteral("Account Name already selected."), ui::vbExclamation, kValidationCap);
        return true;
    }
    if (!m_kind->repeatLines && onOtherLine(a.id, row)) {
        ui::MsgBox(QStringLiteral("This account is already selected."), ui::vbExclamation,
                   QStringLiteral("validation Message"));
        return true;
    }
    return false;
}

// Column 9 is the under account's id in all the twelve-column layouts. The code is passed
// separately, because a code typed by hand is kept as typed and a picked name brings the account's
// own.
void frmVchrWP::setUnderAccount(int row, const Acct& a, const QString& code)
{
    Fg->setTextMatrix(row, 9, QString::number(a.id));
    Fg->setTextMatrix(row, 6, a.name);
    Fg->setTextMatrix(row, 7, costChosen() ? balanceText(a.id) : QString());
    Fg->setTextMatrix(row, 5, code);
}

// Takes what the text editor holds into the current cell, by column. Where the entry is refused it
// returns before close(), so the editor keeps the text and the focus.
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
    if (col == 1) {
        if (text.trimmed().isEmpty()) {
            for (int c : {1, 2, m_kind->idCol})
                Fg->setTextMatrix(row, c, QString());
            // An emptied code removes the line. In the last row there is no line to remove, and
            // that row has to stay.
            if (row < Fg->rows() - 1)
                delGridRow(row);
            close();
            return;
        }
        const Acct a = lookup(QStringLiteral("ActUsrCode1"), text, kLineCond);
        if (lineAccountRefused(a, true, row))
            return;
        setLineAccount(row, a);
        // After setLineAccount, which has written the account's own code: the cell shows the code
        // in the form it was typed.
        Fg->setTextMatrix(row, 1, text);
        close();
        Fg->moveRight();
        return;
    }
    if (col == 4) {
        // An empty amount changes nothing; the cell keeps its earlier figure.
        if (text.trimmed().isEmpty()) {
            close();
            return;
        }
        // A typed 0 is refused without a word: the editor stays with what
        // was typed, selected to be typed over. A figure that only rounds to
        // 0 (0.004) is taken as 0.00, and the row check refuses the row.
        // Enter has already shown the figure kept in the editor: the number
        // typed is the one it was shown from.
        const ui::NumberRule rule = Fg->numberRule(4);
        QString typed = txtGrid->text();
        if (!Fg->numberTyped().isEmpty() && ui::numberShown(Fg->numberTyped(), rule) == typed)
            typed = Fg->numberTyped();
        if (ui::numberValue(typed) == 0 && !ui::numberRefusal(typed, rule)) {
            txtGrid->setText(typed);
            txtGrid->selectAll();
            return;
        }
        // A command takes what is typed as Enter does: by the number rule.
        if (!Fg->takeNumber(txtGrid))
            return;
        const double amount = ui::numberValue(txtGrid->text());
        Fg->setTextMatrix(row, 4, amt(amount));
        // The total is brought up to date before the cursor moves on, since the move may raise the
        // row check and its message.
        CalcTotal();
        close();
        enterOnCell();
        return;
    }
    if (col == 5 && m_kind->underColumns) {
        if (text.trimmed().isEmpty()) {
            // Clears the under account's id in column 9 together with its code, name and balance.
            // The line then fails ChkGridRow until another is given, if it is personal.
            for (int c : {5, 6, 9, 7})
                Fg->setTextMatrix(row, c, QString());
            close();
            return;
        }
        const Acct a = lookup(QStringLiteral("ActUsrCode1"), text, kUnderCond);
        if (lineAccountRefused(a, true, -1))
            return;
        setUnderAccount(row, a, text);
        close();
        Fg->moveRight();
        return;
    }
    Fg->setTextMatrix(row, col, text);
    close();
}

// The counterpart of txtGridEnter for a line's account name. An empty name removes the line in the
// same way, and a refused one leaves the list open.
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
        if (lineAccountRefused(a, false, row))
            return;
        setLineAccount(row, a);
        // Overwrites the name setLineAccount has just written, so this line has to come after it.
        Fg->setTextMatrix(row, 2, text);  // the name as typed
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
        // By name, some kinds accept more under accounts than by code; an under account typed as a
        // code goes through kUnderCond in every kind.
        const Acct a = lookup(QStringLiteral("ActName"), text,
                              m_kind->underByNameTypes ? QString::fromLatin1(m_kind->underByNameTypes) : kUnderCond);
        if (lineAccountRefused(a, false, -1))
            return;
        setUnderAccount(row, a, a.code);
        Fg->setTextMatrix(row, 6, text);  // the name as typed
        Fg->moveRight();
    }
    cmbUnderAct->hide();
    Fg->setFocus();
}

// ---------------------------------------------------------------- save

Voucher frmVchrWP::gather() const
{
    // Collects the voucher from the controls without checking it; refusals come from Saving and
    // the voucher service. The accounts are taken by the ids set at validation.
    Voucher v;
    v.docId = m_kind->docId;
    // An id of 0 stands for a new voucher. A new one takes the number held in m_newDocPref and
    // m_newDocNo, a stored one the number in the boxes.
    v.file1Id = isNew() ? 0 : m_file1Id;
    v.docPref = isNew() ? m_newDocPref : txtDocNo[0]->text();
    v.docNo = isNew() ? m_newDocNo : typedNumber(txtDocNo[1]->text());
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
    // 0 when the kind has no deposit list or nothing is chosen in it.
    v.depositList = cboBnkList && cboBnkList->currentIndex() >= 0 ? cboBnkList->currentData().toInt() : 0;
    v.costId = m_costId;
    v.source = m_source;
    qint64 paise = 0;
    for (int r = 1; r <= Fg->rows() - 2; ++r) {
        VoucherLine l;
        l.lineActId = Fg->textMatrix(r, m_kind->idCol).toLongLong();
        l.underActId = Fg->textMatrix(r, m_kind->underIdCol).toLongLong();
        l.amount = Fg->textMatrix(r, 4).toDouble();
        // Rows without an account are passed over before their amount is added, so a figure left
        // in such a row counts neither as a line nor in the sum.
        if (l.lineActId <= 0)
            continue;
        paise = billwise::addPaise(paise, billwise::paise(l.amount));
        v.lines.push_back(l);
    }
    // The amount is the one declared where the kind has one; the lines must make it up.
    v.amount = txtAmt ? billwise::round2(db::leadingNumber(txtAmt->text())) : paise / 100.0;
    // With a declared amount of 500.00 and lines of 300.00 and 150.00, v carries 500.00 and both
    // lines; the difference is not evened out here.
    return v;
}

// Returns true once the voucher is stored, even if a bill-wise dialog after it fails. m_saved
// starts as false, so an early return leaves no success behind from an earlier save.
bool frmVchrWP::Saving()
{
    m_saved = false;
    txtGrid->hide();
    cmbAct->hide();
    if (cmbUnderAct)
        cmbUnderAct->hide();
    // The date is brought into the open year first, with its own message.
    dtpDate_Validate();
    // The save's check empties the cheque of a header account that is no
    // bank account on the window too, whether or not a later check refuses.
    if (txtChqNo && m_headerActId > 0 && !headerIsBank())
        emptyChequeFields();
    // Checks the current row alone, as the others were checked when the cursor left them.
    if (!Fg_Validate())
        return false;
    Voucher v = gather();
    // A negative number marks a typed one that does not fit, so it is refused here and never
    // reaches the save.
    if (v.docNo < 0) {
        ui::MsgBox(QStringLiteral("Voucher number is too large."), ui::vbExclamation, kValidation);
        return false;
    }
    SaveResult r;
    // Only a PostingError, a refusal with a message, is handled here; any other exception passes
    // on to the caller.
    try {
        r = vouchers::save(Books::fromContext(), v);
    } catch (const PostingError& e) {
        saveFailed(e);
        return false;
    }
    // Committed: from here on the voucher is stored whatever the dialogs do.
    saveDone(r.file1Id, v.amount);
    // Gathers the accounts whose bill-wise adjustment was not stored. The loop goes on after a
    // failure, so one account does not keep the others from their dialog.
    QStringList failed;
    for (const BillwiseDialog& d : r.dialogs) {
        try {
            entries::FrmBilAdjDoc* dlg = entries::FrmBilAdjDoc::instance();
            dlg->PopGrid(d.doc, d.mode == billwise::LoadMode::New ? 1 : 2);
            // The dialog deletes itself once closed: what it stored is read as it finishes.
            bool stored = false;
            // The slot writes to a local variable, which is still alive because exec() does not
            // return before the dialog has finished.
            QObject::connect(dlg, &QDialog::finished, this, [&stored, dlg] { stored = dlg->saved(); });
            dlg->exec();
            if (!stored) {
                entries::FrmBilAdjDoc::Unload();
                failed << account(d.who.actId).name;
            }
        } catch (...) {
            // An exception counts like a dialog closed without saving: the dialog is unloaded, so
            // the next account starts with a new one, and the name joins the list.
            entries::FrmBilAdjDoc::Unload();
            failed << account(d.who.actId).name;
        }
    }
    const KindInfo* info = kindInfo(m_kind->docId);
    // The second text is empty when all went well; otherwise it names the accounts still to be
    // adjusted.
    saveFinished(QString::fromLatin1(info ? info->savedMessage : "Voucher Saved."),
                 failed.isEmpty() ? QString()
                                  : QStringLiteral("Bill-wise adjustment not saved for: ")
                                        + failed.join(QStringLiteral(", "))
                                        + QStringLiteral(". Please adjust it through Bills Adjustment."));
    return true;
}

// A refused save's message with its box: a zero line is information, the
// journal's titled in small letters; no line at all "validation Message".
// The focus goes to the control it points at.
void frmVchrWP::showRefusal(const QString& message)
{
    // The message text itself is the key, here and in focusRefusal. If its wording changes where
    // it is raised, the box falls back to the last branch and the focus finds no control.
    if (message.endsWith(QLatin1String("should not be zero.")))
        ui::MsgBox(message, ui::vbInformation, m_kind->sideChoice ? kValidation : kValidationCap);
    else if (message.startsWith(QLatin1String("Enter atleast one")))
        ui::MsgBox(message, ui::vbExclamation, QStringLiteral("validation Message"));
    else if (message == QLatin1String("Voucher number is too large."))
        ui::MsgBox(message, ui::vbExclamation, kValidation);
    else
        ui::MsgBox(message, ui::vbExclamation, kValidationCap);
    focusRefusal(message);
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
    // Without a match, or with a control this kind lacks or has disabled, the focus stays where it
    // is.
    if (!to || !to->isEnabled())
        return;
    // Goes to the first line that has an account but no amount. When the refusal is that no line
    // was entered there is none, and the grid just takes the focus.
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
    onLeaving(txtActCode, [this] { return txtActCode_Validate(); });
    onLeaving(cmbActName, [this] { return cmbActName_Validate(); });
    // The editor test comes first: opening an editor moves the focus off the grid, and the row is
    // still unfinished at that moment.
    onLeaving(Fg, [this] { return intoCellEditor(QApplication::focusWidget()) || Fg_Validate(); });
    onLeaving(txtAmt, [this] { return txtAmt_Validate(); });
    onLeaving(cmbCrDr, [this] { return cmbCrDr_Validate(); });
}

namespace {
// These objects are built at program start and enter the five windows under their names; a window
// itself is made when one is asked for. The names must match those in kKinds, because the voucher
// search compares and looks up windows by name.
const app::RegisterWindow regRec(QStringLiteral("frmRecVchrWP"), [](QWidget* p) { return new frmVchrWP(67, p); });
const app::RegisterWindow regPay(QStringLiteral("frmPayVchrWP"), [](QWidget* p) { return new frmVchrWP(68, p); });
const app::RegisterWindow regJV(QStringLiteral("frmJVWP"), [](QWidget* p) { return new frmVchrWP(69, p); });
const app::RegisterWindow regDbt(QStringLiteral("frmJVDbtWP"), [](QWidget* p) { return new frmVchrWP(70, p); });
const app::RegisterWindow regCdt(QStringLiteral("frmJVCdtWP"), [](QWidget* p) { return new frmVchrWP(71, p); });
} // namespace

} // namespace vv::vouchers
