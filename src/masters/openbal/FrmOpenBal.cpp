/*
 * Shows and edits the opening balances of one cost centre at a time, one account per grid row,
 * with the opening stock value beside them. Show loads the stored rows into the grid; a key typed
 * on a cell then opens one of three editors over it, and an accepted entry is written back to the
 * cells, from which the totals are worked out again. Save sends all the grid's rows to the service
 * in one call and then takes the opening items it returns through the bill-wise adjustment.
 * m_costId ties the grid to its cost centre and must be above 0 before a save, while m_checking
 * and m_enterHandled keep the editors' focus handlers from acting on an entry twice.
 */
#include "masters/openbal/FrmOpenBal.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "masters/accounts/mastersfile.h"
#include "services/masters/openbal/openbal.h"
#include "platform/db/error.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/progressstep.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/balances/balances.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::masters {

namespace {

// Enters the window in the registry under its name during static initialization; the lambda makes
// a new window each time it is called.
const app::RegisterWindow registration(QStringLiteral("FrmOpenBal"), [](QWidget* parent) { return new FrmOpenBal(parent); });

const QString kValidation = QStringLiteral("Validation message");
const QString kHelpTitle = QStringLiteral("Help message - Save bill after some time");

// Throws when no year file is open, so callers must call it inside their try block, where the
// error is shown like any other database error.
db::Connection& yearFile()
{
    if (!ctx().gCnYear)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *ctx().gCnYear;
}

// Read afresh from the context on each call, so a load or save uses the company, year and user of
// that moment. An empty station id becomes "1".
OpBalWho who()
{
    const Context& c = ctx();
    OpBalWho w;
    w.companyId = c.gNewId;
    w.yearId = c.gYearId;
    w.locId = c.gLocId;
    w.userId = c.gUserId;
    w.sttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    w.yearFrom = c.gFinYrFrom;
    return w;
}

// Amount keys: the characters of a figure.
bool amountKey(int k) { return ui::isFigureKey(k); }

QString amountText(double v) { return FmtNum(v, 2); }

// Call this only from inside a catch block: the bare throw below needs a current exception, and
// without one the program would terminate.
void showSaveError()
{
    const ErrInfo e = currentErrInfo();
    bool busy = false;
    QString busyFile;
    try {
        // Throws the caught exception again to learn its type. Only a db::Error can tell of a lock
        // and the file it concerns; any other type leaves busy false and gets the general message.
        throw;
    } catch (const db::Error& d) {
        busy = d.isLocked();
        busyFile = d.file();
    } catch (...) {
    }
    if (busy) {
        ui::MsgBox(withBusyFile(QStringLiteral("Either problem in connection to database OR Someone else on network is "
                                               "working on same bill OR same data. Please save this bill after some time. "),
                                busyFile),
                   ui::vbInformation, kHelpTitle);
        return;
    }
    ui::MsgBox(savingFailure(e, QStringLiteral("Please save this bill after some time."), QStringLiteral("\r\n\r\n")),
               ui::vbExclamation, QStringLiteral("Informative message"));
}

} // namespace

// Builds and wires the controls, then fills the lists and leaves a grid with one blank row. No
// balances are read here; that waits for Show.
FrmOpenBal::FrmOpenBal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmOpenBal"));
    setWindowTitle(QStringLiteral("Account Opening Balance"));

    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    CboCost = named(new QComboBox(this), "CboCost");
    cmdShow = named(new QPushButton(QStringLiteral("S&how"), this), "cmdShow");
    txtOpStkVal = named(new QLineEdit(this), "txtOpStkVal");
    cmdGetStkVal = named(new QPushButton(QStringLiteral("&Get Op. Stock Value"), this), "cmdGetStkVal");
    lblDrTotal = named(new QLabel(this), "lblDrTotal");
    lblCrTotal = named(new QLabel(this), "lblCrTotal");
    lblOpDiff = named(new QLabel(this), "lblOpDiff");
    pg = named(new QProgressBar(this), "pg");
    pg->setVisible(false);  // shown while the balances are filled in
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdPrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint");
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose");
    Fg = named(new ui::FlexGrid(this), "Fg");
    // The three editors are children of the grid, so they are placed in its coordinates and lie
    // over its cells.
    txtGrid = named(new QLineEdit(Fg), "txtGrid");
    cmbAct = named(new QComboBox(Fg), "cmbAct");
    cmbDrCr = named(new QComboBox(Fg), "cmbDrCr");
    // Editable so that a name can be typed, with NoInsert so that Enter does not add the typed
    // text to the list as a new account.
    cmbAct->setEditable(true);
    cmbAct->setInsertPolicy(QComboBox::NoInsert);
    for (QLabel* l : {lblDrTotal, lblCrTotal, lblOpDiff})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cost"), this));
    top->addWidget(CboCost, 1);
    top->addWidget(cmdShow);
    top->addStretch(1);
    top->addWidget(txtOpStkVal);
    top->addWidget(cmdGetStkVal);
    auto* figures = new QHBoxLayout;
    figures->addWidget(new QLabel(QStringLiteral("Dr Total :"), this));
    figures->addWidget(lblDrTotal, 1);
    figures->addWidget(new QLabel(QStringLiteral("Cr Total :"), this));
    figures->addWidget(lblCrTotal, 1);
    figures->addWidget(new QLabel(QStringLiteral("Opening Balance Differnce"), this));
    figures->addWidget(lblOpDiff, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pg, 1);
    for (QPushButton* b : {cmdSave, cmdPrint, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Fg, 1);
    layout->addLayout(figures);
    layout->addLayout(buttons);

    resize(ui::twipsToPixels(11160), ui::twipsToPixels(5775));
    app::setPlacement(this, 400, 550);

    ui::setEnterAsTab(this);
    ui::onFocus(txtOpStkVal, [this] { SelAllTxt(txtOpStkVal); });
    // The stock value typed is held to the number rule when it is left and at Save.
    ui::setNumberRule(txtOpStkVal, ui::NumberRule{QStringLiteral("Opening Stock Value")});
    ui::onValidate(txtOpStkVal, [this] { return ui::checkNumber(txtOpStkVal); });
    // Runs on each change of the text, also when code sets it; ShowOpBal blocks the signal for
    // that reason.
    connect(txtOpStkVal, &QLineEdit::textChanged, this, [this] { CalOpTotals(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdGetStkVal, &QPushButton::clicked, this, [this] { cmdGetStkVal_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    connect(Fg, &ui::FlexGrid::keyPress, this, [this](int k) { onGridKey(k); });
    // Setting k to 0 swallows the key. The amount column lets through only figure keys and
    // Backspace; code and remark take anything but an apostrophe.
    ui::onKeyPress(txtGrid, [this](int& k) {
        if (k == '\'') {
            k = 0;
        } else if (k == ui::KeyAsciiEnter) {
            k = 0;
            onTextEnter();
        } else if (Fg->col() == ColAmount && k != ui::KeyAsciiBack && !amountKey(k)) {
            k = 0;
        }
    });
    // Leaving the box without Enter drops what was typed.
    ui::onFocus(txtGrid, {}, [this] {
        // A message box shown during the check takes the focus from the editor. Hiding it then
        // would lose the text the user is asked to correct.
        if (!m_checking)
            txtGrid->hide();
    });
    ui::onKeyPress(cmbAct, [this](int& k) {
        if (k == '\'') {
            k = 0;
        } else if (k == ui::KeyAsciiEnter) {
            k = 0;
            onActEnter();
        }
    });
    ui::onFocus(cmbAct, {}, [this] { onActLeft(); });
    // The chosen side reaches the cell only with Enter; leaving the list just hides it. The totals
    // follow at once, since a change of side moves the amount from one total to the other.
    ui::onKeyPress(cmbDrCr, [this](int& k) {
        if (k != ui::KeyAsciiEnter)
            return;
        k = 0;
        Fg->setTextMatrix(Fg->row(), ColDrCr, cmbDrCr->currentText());
        nextColumn();
        cmbDrCr->hide();
        CalOpTotals();
        Fg->setFocus();
    });
    ui::onFocus(cmbDrCr, {}, [this] { cmbDrCr->hide(); });

    // Load.
    Fg->setRows(2);
    Fg->setCols(7);
    cmdPrint->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdClose->setEnabled(true);
    // Row 0 is the heading and row 1 the blank entry row, which gets its serial number here.
    Fg->setTextMatrix(1, ColSr, QStringLiteral("1"));
    // Comes before FillOpLists so that any account it adds is already there when the account list
    // is read.
    AddOpDiffAct();
    FillOpLists();
    SetOpGrid();
    ResetOpEditors(false);
    CalOpTotals();
}

// A failure is shown but does not stop the window from opening.
void FrmOpenBal::AddOpDiffAct()
{
    try {
        ensureOpSysActs(masterFile(), who());
    } catch (...) {
        showNamedError(QStringLiteral("AddOpDiffAct"), currentErrInfo());
    }
}

// Each cost centre and account carries its id as item data, by which EditActCell and cmdSave_Click
// find it again. Both lists are read in one try, so a failure in the first leaves the second
// empty; Dr and Cr are added in either case.
void FrmOpenBal::FillOpLists()
{
    CboCost->clear();
    cmbAct->clear();
    cmbDrCr->clear();
    try {
        for (const OpCost& c : listOpCosts(masterFile(), ctx().gNewId, ctx().gLocId))
            CboCost->addItem(c.name, c.id);
        for (const OpAccount& a : listOpAccounts(masterFile(), ctx().gNewId))
            cmbAct->addItem(a.name, a.id);
    } catch (...) {
        showNamedError(QStringLiteral("FillOpLists"), currentErrInfo());
    }
    cmbDrCr->addItem(QStringLiteral("Dr"));
    cmbDrCr->addItem(QStringLiteral("Cr"));
    cmbDrCr->setCurrentIndex(0);
}

void FrmOpenBal::SetOpGrid()
{
    const QFont verdana(QStringLiteral("Verdana"));
    for (QWidget* w : std::initializer_list<QWidget*>{Fg, txtGrid, cmbAct, cmbDrCr})
        w->setFont(verdana);
    // Takes these widgets out of the window's Enter-as-Tab handling, because the grid and its
    // editors give Enter a meaning of their own.
    for (QWidget* w : std::initializer_list<QWidget*>{Fg, txtGrid, cmbAct, cmbDrCr})
        ui::setTag(w, ui::NoEnterTag);
    Fg->setFormatString(QStringLiteral("Sr.  |Act.Code    |") + QStringLiteral("Account Name").leftJustified(54)
                        + QStringLiteral("|>Opening Balance |Dr/Cr |") + QStringLiteral("Remark").leftJustified(50)
                        + QStringLiteral("|"));
    // The account id stays in the grid at zero width: it is what tells whether a row has an
    // account, and what Save identifies the account by.
    Fg->setColWidth(ColActId, 0);
    // Rows are at least as high as a combo box, so that the list editors fit over a cell.
    Fg->setRowHeightMin(ui::pixelsToTwips(cmbAct->sizeHint().height()));
}

void FrmOpenBal::ResetOpEditors(bool keepCost)
{
    // After a save the list keeps showing the cost centre the grid belongs to.
    if (!keepCost && CboCost->count() > 0)
        CboCost->setCurrentIndex(0);
    cmdClose->setEnabled(true);
    cmdPrint->setEnabled(true);
    cmdSave->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrid, cmbAct, cmbDrCr})
        w->hide();
}

// The last row is the entry row: it waits for a new account, is never deleted and is left out of
// gridRows.
bool FrmOpenBal::entryRow(int row) const { return row == Fg->rows() - 1; }

double FrmOpenBal::stockValue() const { return typedAmount(txtOpStkVal->text()); }

// Reads the rows between the heading and the entry row: a grid of 5 rows gives rows 1 to 3, one of
// 2 rows gives none. Only the exact text "Cr" makes a credit, so a blank Dr/Cr cell counts as
// debit.
std::vector<OpRow> FrmOpenBal::gridRows() const
{
    std::vector<OpRow> out;
    out.reserve(Fg->rows());
    for (int r = 1; r < Fg->rows() - 1; ++r) {
        OpRow row;
        row.actId = Fg->textMatrix(r, ColActId).toLongLong();
        row.code = Fg->textMatrix(r, ColCode);
        row.name = Fg->textMatrix(r, ColName);
        row.amount = typedAmount(Fg->textMatrix(r, ColAmount));
        row.credit = Fg->textMatrix(r, ColDrCr) == QLatin1String("Cr");
        row.remark = Fg->textMatrix(r, ColRemark);
        out.push_back(row);
    }
    return out;
}

// Works everything out anew from the cells and the stock value, so a change must be in its cell
// before this is called.
void FrmOpenBal::CalOpTotals()
{
    const OpTotals t = calOpTotals(gridRows(), stockValue());
    m_drTotal = t.dr;
    m_crTotal = t.cr;
    lblDrTotal->setText(amountText(t.dr));
    lblCrTotal->setText(amountText(t.cr));
    lblOpDiff->setText(FmtDrCr(t.diff));
}

// Looks the chosen name up in the master and loads its balances. Each way out without a cost
// centre leaves m_costId at 0, so Save refuses until a later Show succeeds.
void FrmOpenBal::cmdShow_Click()
{
    const QString name = CboCost->currentText();
    if (name.isEmpty()) {
        m_costId = 0;
        return;
    }
    try {
        m_costId = findOpCost(masterFile(), ctx().gNewId, ctx().gLocId, name);
    } catch (...) {
        m_costId = 0;
        showNamedError(QStringLiteral("Show"), currentErrInfo());
        return;
    }
    if (m_costId == 0) {
        ui::MsgBox(QStringLiteral("Cost Name not found in the master."), ui::vbOKOnly, QStringLiteral("Validation Message"));
        return;
    }
    ShowOpBal();
}

// Expects m_costId to be set. The balances are first loaded into a local, so a failure leaves the
// grid as it was; m_costId then goes to 0 so that those older rows cannot be saved under the newly
// chosen cost centre.
void FrmOpenBal::ShowOpBal()
{
    OpLoaded loaded;
    try {
        ensureOpSysActs(masterFile(), who());
        loaded = loadOpBal(yearFile(), masterFile(), who(), m_costId);
    } catch (...) {
        m_costId = 0;
        showNamedError(QStringLiteral("ShowOpBal"), currentErrInfo());
        return;
    }
    // The editors lie over cells that are about to be replaced.
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrid, cmbAct, cmbDrCr})
        w->hide();
    // Without the block, setting the text would work out totals from the new stock value and the
    // old rows. CalOpTotals at the end does it once for both.
    txtOpStkVal->blockSignals(true);
    txtOpStkVal->setText(loaded.stockValue ? amountText(*loaded.stockValue) : QString());
    txtOpStkVal->blockSignals(false);

    const int n = static_cast<int>(loaded.rows.size());
    const ui::ProgressStep shown(pg);
    // A range of 0 to 0 would make QProgressBar show its busy animation, so an empty load uses 0
    // to 1.
    pg->setRange(0, std::max(n, 1));
    pg->setValue(0);
    Fg->setUpdatesEnabled(false);
    // Cutting the grid down to its heading first drops the old rows with their text. The new count
    // is the heading, n balances and the entry row: 3 balances give 5 rows, with row 4 for entry.
    Fg->setRows(1);
    Fg->setRows(n + 2);
    for (int i = 0; i < n; ++i) {
        const OpRow& r = loaded.rows[i];
        const int row = i + 1;
        Fg->setTextMatrix(row, ColSr, QString::number(row));
        Fg->setTextMatrix(row, ColCode, r.code);
        Fg->setTextMatrix(row, ColName, r.name);
        Fg->setTextMatrix(row, ColAmount, amountText(r.amount));
        Fg->setTextMatrix(row, ColDrCr, r.credit ? QStringLiteral("Cr") : QStringLiteral("Dr"));
        Fg->setTextMatrix(row, ColRemark, r.remark);
        Fg->setTextMatrix(row, ColActId, QString::number(r.actId));
        // Moves the bar only on every 256th row, to keep repainting from slowing a long load.
        if ((row & 255) == 0)
            pg->setValue(row);
    }
    pg->setValue(n);
    Fg->setTextMatrix(n + 1, ColSr, QString::number(n + 1));
    Fg->setUpdatesEnabled(true);
    Fg->setCurrentCell(1, ColCode);
    m_changed = false;
    CalOpTotals();
}

// Only fills the box, and empties it when there is no value. The text change updates the totals;
// nothing is stored until Save.
void FrmOpenBal::cmdGetStkVal_Click()
{
    try {
        const std::optional<double> v = openingStockValue(yearFile(), ctx().gNewId, ctx().gYearId);
        txtOpStkVal->setText(v ? amountText(*v) : QString());
    } catch (...) {
        showNamedError(QStringLiteral("Get Stock Value"), currentErrInfo());
    }
}

// Goes from the remark back to the code column of the same row; the row itself does not change.
void FrmOpenBal::nextColumn()
{
    if (Fg->col() >= ColRemark)
        Fg->setCol(ColCode);
    else
        Fg->setCol(Fg->col() + 1);
}

// Enter moves on and any other accepted key opens the editor of its column, passing the key along.
void FrmOpenBal::onGridKey(int key)
{
    const int col = Fg->col();
    if (key == ui::KeyAsciiEnter) {
        nextColumn();
        return;
    }
    if (col == ColActId || col == ColSr || key == '\'')
        return;
    // Amount, Dr/Cr and remark belong to an account, so they stay closed until the row has one.
    // The test relies on these three columns lying side by side.
    if (col >= ColAmount && col <= ColRemark && Fg->textMatrix(Fg->row(), ColActId).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the Account first."), ui::vbOKOnly, kValidation);
        return;
    }
    // Opening an editor already counts as a change, even if the entry is then dropped, so closing
    // the window will ask.
    m_changed = true;
    if (col == ColName)
        EditActCell(key);
    else if (col == ColDrCr)
        EditDrCrCell(key);
    else
        EditTextCell(key);
}

void FrmOpenBal::EditTextCell(int key)
{
    const bool amount = Fg->col() == ColAmount;
    m_enterHandled = false;
    // With no text selected the cursor goes to the end, so typing continues the text; a selection
    // is left alone so that the next key replaces it.
    if (Fg->openTextEditor(txtGrid, key, amount, ui::NumberKeys::Amount) && !txtGrid->hasSelectedText())
        txtGrid->end(false);
}

// Backspace on an empty cell opens nothing.
void FrmOpenBal::EditActCell(int key)
{
    const QString cell = Fg->textMatrix(Fg->row(), ColName);
    if (key == ui::KeyAsciiBack && cell.isEmpty())
        return;
    const QString id = Fg->textMatrix(Fg->row(), ColActId);
    // Starts from the account the row already has, found by id; index -1 clears the choice for a
    // row without one.
    cmbAct->setCurrentIndex(id.isEmpty() ? -1 : cmbAct->findData(id.toLongLong()));
    m_enterHandled = false;
    if (Fg->openListEditor(cmbAct, key))
        ui::dropDown(cmbAct);
}

void FrmOpenBal::EditDrCrCell(int key)
{
    const QString cell = Fg->textMatrix(Fg->row(), ColDrCr);
    if (key == ui::KeyAsciiBack && cell.isEmpty())
        return;
    // Space and Backspace start from the side shown in the cell; with other keys the list keeps
    // the side it had last.
    if ((key == ui::KeyAsciiSpace || key == ui::KeyAsciiBack) && !cell.isEmpty()) {
        const int i = cmbDrCr->findText(cell);
        if (i >= 0)
            cmbDrCr->setCurrentIndex(i);
    }
    Fg->placeOver(cmbDrCr, false);
    ui::dropDown(cmbDrCr);
}

// Takes over what was typed in a code, amount or remark cell. The text is checked first, and a
// refused one stays in the open editor with the focus back on it.
void FrmOpenBal::onTextEnter()
{
    m_enterHandled = true;
    const int col = Fg->col();
    const QString text = txtGrid->text();
    // Keeps the focus handler from hiding the editor while the check shows a message.
    m_checking = true;
    const bool passed = CheckOpCell(col, text);
    m_checking = false;
    // For an empty text the check has already done the work, such as removing the row of an
    // emptied code, so the column does not move on.
    if (text.isEmpty()) {
        txtGrid->hide();
        Fg->setFocus();
        return;
    }
    if (!passed) {
        txtGrid->setFocus();
        return;
    }
    if (col == ColAmount)
        Fg->setTextMatrix(Fg->row(), ColAmount, amountText(typedAmount(text)));
    else
        Fg->setTextMatrix(Fg->row(), col, text);
    txtGrid->clear();
    txtGrid->hide();
    Fg->setFocus();
    nextColumn();
}

// Only an account code can be refused. An amount is written to its cell here already, so that the
// totals include it.
bool FrmOpenBal::CheckOpCell(int col, const QString& text)
{
    if (col == ColCode)
        return FindActByCode(text);
    if (col == ColAmount)
        SetOpAmt(text);
    return true;
}

// Fills id and name from the account with this code; the code cell itself is written by
// onTextEnter once this returns true. An empty code removes the row, or just clears the cells if
// it is the entry row.
bool FrmOpenBal::FindActByCode(const QString& code)
{
    const int row = Fg->row();
    if (code.isEmpty()) {
        Fg->setTextMatrix(row, ColCode, QString());
        Fg->setTextMatrix(row, ColName, QString());
        if (!entryRow(row))
            DelOpRow(row);
        return true;
    }
    std::optional<OpAccount> a;
    try {
        a = findOpAccountByCode(masterFile(), ctx().gNewId, code);
    } catch (...) {
        showNamedError(QStringLiteral("FindActByCode"), currentErrInfo());
        return false;
    }
    if (!a) {
        ui::MsgBox(QStringLiteral("There is no Account with this code!"), ui::vbOKOnly, kValidation);
        return false;
    }
    Fg->setTextMatrix(row, ColActId, QString::number(a->id));
    Fg->setTextMatrix(row, ColName, a->name);
    addEntryRowWhenFilled();
    return true;
}

void FrmOpenBal::SetOpAmt(const QString& text)
{
    Fg->setTextMatrix(Fg->row(), ColAmount, amountText(typedAmount(text)));
    CalOpTotals();
}

// Keeps one blank row at the end. When the last row, say row 1, has got an account, row 2 is added
// with serial number 2; a change in an earlier row adds nothing.
void FrmOpenBal::addEntryRowWhenFilled()
{
    const int last = Fg->rows() - 1;
    if (Fg->textMatrix(last, ColActId).isEmpty())
        return;
    Fg->setRows(last + 2);
    Fg->setTextMatrix(last + 1, ColSr, QString::number(last + 1));
}

// Must not be given the entry row; the callers test this first. In a grid of 5 rows, deleting row
// 2 copies row 3 to 2 and row 4 to 3, then drops row 4, so the blank entry row is still last.
void FrmOpenBal::DelOpRow(int row)
{
    // The rows below move up; the serial numbers stay where they are.
    for (int r = row; r < Fg->rows() - 1; ++r)
        for (int c = ColCode; c <= ColActId; ++c)
            Fg->setTextMatrix(r, c, Fg->textMatrix(r + 1, c));
    Fg->setRows(Fg->rows() - 1);
    CalOpTotals();
}

void FrmOpenBal::onActEnter()
{
    // Tells onActLeft, which runs when the focus moves away below, that the entry has been dealt
    // with.
    m_enterHandled = true;
    const int row = Fg->row();
    const QString text = cmbAct->currentText();
    if (text.isEmpty()) {
        for (int c : {ColActId, ColName, ColCode})
            Fg->setTextMatrix(row, c, QString());
    } else {
        std::optional<OpAccount> a;
        try {
            a = findOpAccountByName(masterFile(), ctx().gNewId, text);
        } catch (...) {
            showNamedError(QStringLiteral("EditActCell"), currentErrInfo());
            return;
        }
        if (!a) {
            // The message box takes the focus from the list; without the flag onActLeft would look
            // the name up again and show a second message.
            m_checking = true;
            ui::MsgBox(QStringLiteral("The following Account not found in master.\r\n") + text, ui::vbOKOnly,
                       QStringLiteral("Informative message"));
            m_checking = false;
            m_enterHandled = false;
            cmbAct->setFocus();
            return;
        }
        Fg->setTextMatrix(row, ColName, text);
        Fg->setTextMatrix(row, ColActId, QString::number(a->id));
        Fg->setTextMatrix(row, ColCode, a->code);
        addEntryRowWhenFilled();
        // Setting the column first makes the next one the amount, wherever the current cell stood.
        Fg->setCol(ColName);
        nextColumn();
    }
    // The focus moves while the list is still visible, so onActLeft runs, sees m_enterHandled and
    // only hides the list.
    Fg->setFocus();
    cmbAct->hide();
    // An emptied row goes, as when the list is left empty.
    if (text.isEmpty() && !entryRow(row))
        DelOpRow(row);
}

// Unlike the text box, the account list accepts its text when it is left without Enter: a known
// name fills the row, and an empty one clears it.
void FrmOpenBal::onActLeft()
{
    // Does nothing while a message is up or once the list is hidden, as there is no entry to take
    // over then.
    if (m_checking || !cmbAct->isVisible())
        return;
    const int row = Fg->row();
    const QString text = cmbAct->currentText();
    // The flag is read and cleared together, so it covers one leaving only and the next is judged
    // afresh.
    const bool byEnter = m_enterHandled;
    m_enterHandled = false;
    if (byEnter) {
        cmbAct->hide();
        return;
    }
    if (text.isEmpty()) {
        Fg->setTextMatrix(row, ColActId, QString());
        Fg->setTextMatrix(row, ColName, QString());
        cmbAct->hide();
        if (!entryRow(row))
            DelOpRow(row);
        return;
    }
    std::optional<OpAccount> a;
    try {
        a = findOpAccountByName(masterFile(), ctx().gNewId, text);
    } catch (...) {
        showNamedError(QStringLiteral("EditActCell"), currentErrInfo());
    }
    if (!a) {
        m_checking = true;
        ui::MsgBox(QStringLiteral("The following Account not found in master.\r\n") + text, ui::vbOKOnly,
                   QStringLiteral("Informative message"));
        m_checking = false;
        // The focus change is still under way here, so taking the focus back waits for the event
        // loop. With cmbAct as context the call is dropped if the list is destroyed first.
        QTimer::singleShot(0, cmbAct, [this] { cmbAct->setFocus(); });
        return;
    }
    Fg->setTextMatrix(row, ColActId, QString::number(a->id));
    Fg->setTextMatrix(row, ColCode, a->code);
    Fg->setTextMatrix(row, ColName, text);
    addEntryRowWhenFilled();
    cmbAct->hide();
}

// Returns true only when the balances were stored; closeEvent relies on this to decide whether the
// window may close.
bool FrmOpenBal::cmdSave_Click()
{
    if (m_costId <= 0) {
        // Nothing is written under a cost centre that was never shown.
        bool none = CboCost->count() == 0;
        ui::MsgBox(none ? QStringLiteral("You have not yet created any cost centre.")
                        : QStringLiteral("Please select the Cost and press Show first."),
                   ui::vbOKOnly, kValidation);
        return false;
    }
    if (!ui::checkNumber(txtOpStkVal))
        return false;
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrid, cmbAct, cmbDrCr})
        w->hide();
    std::vector<billwise::DocIdentity> items;
    try {
        // Passes all rows of the grid, not just the changed ones, under the cost centre last shown
        // rather than the one now selected in the list.
        items = saveOpBal(yearFile(), masterFile(), who(), m_costId, gridRows(), stockValue(), QDate::currentDate());
    } catch (...) {
        // Everything was rolled back: the stored rows and the grid stay as they were.
        showSaveError();
        return false;
    }
    // The opening items go to the bill-wise adjustment after the commit, one by one.
    for (const billwise::DocIdentity& d : items) {
        // Each item has its own try: the balances are already committed, so a failure is shown and
        // the remaining items still get their turn.
        try {
            entries::FrmBilAdjDoc* dlg = entries::FrmBilAdjDoc::instance();
            dlg->PopGrid(d, 1);
            // Comparing in paise keeps tiny floating-point differences from deciding. An item of
            // 100.00 with 150.00 already adjusted goes to SaveNegative without a dialog; with
            // 100.00 or less adjusted the dialog opens for the user.
            if (billwise::paise(dlg->total()) < billwise::paise(dlg->adjustedBy())) {
                dlg->SaveNegative();
                entries::FrmBilAdjDoc::Unload();
            } else {
                dlg->exec();
            }
        } catch (...) {
            entries::FrmBilAdjDoc::Unload();
            showStepError(QStringLiteral("Saving"), currentErrInfo(), QStringLiteral("Informative message"));
        }
    }
    m_changed = false;
    ui::MsgBox(QStringLiteral("Records Saved."), ui::vbInformation);
    ResetOpEditors(true);
    // The list may have been set to another cost centre since Show; it goes back to the one just
    // saved.
    if (const int i = CboCost->findData(m_costId); i >= 0)
        CboCost->setCurrentIndex(i);
    return true;
}

// Opens the report through the main window if there is one, otherwise as a window of its own that
// is application-modal and deleted when closed.
void FrmOpenBal::cmdPrint_Click()
{
    const QString name = QStringLiteral("RptOpBal");
    if (!app::WindowRegistry::instance().contains(name)) {
        app::showNotAvailable();
        return;
    }
    app::HandOver h;
    h.caption = QStringLiteral("Opening Balance Report");
    h.modal = true;
    // The window's own print: it stands on the opening balances' right.
    h.right = objectName();
    if (app::VUZIrudiv* main = app::mainWindow()) {
        main->openWindow(name, app::Instance::Shared, h);
        return;
    }
    if (QWidget* w = app::WindowRegistry::instance().sharedOrCreate(name, nullptr)) {
        app::applyHandOver(w, h);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

// Cancel keeps the window open, and so does Yes when the save is refused or fails, so the entries
// are not lost. No closes and drops them.
void FrmOpenBal::closeEvent(QCloseEvent* event)
{
    if (m_changed) {
        const int answer = ui::MsgBox(QStringLiteral("Do you want to save the changes?"), ui::vbYesNoCancel | ui::vbQuestion);
        if (answer == ui::vbCancel || (answer == ui::vbYes && !cmdSave_Click())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace vv::masters
