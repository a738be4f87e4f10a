/*
 * Spreads the amount of one document over the open items of its account. PopGrid() loads the
 * allocation into m_alloc, and typing in the grid, Auto Adjust and the on-account box change it
 * through the billwise functions; the grid and the figures are redrawn from it afterwards. Saving
 * goes through a check, store() and finish(), and closing a window that is still Loaded also
 * stores its rows. m_state decides whether there is anything to save, and m_collectOnly makes
 * store() leave the database alone. One shared window serves the callers, and inside a caller's
 * transaction failures are thrown to the caller instead of being shown in a box.
 */
#include "entries/billwise/FrmBilAdjDoc.h"

#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/numbers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::entries {

namespace {
const QString kValidation = QStringLiteral("Validation Message");
const QString kNotAdjusted = QStringLiteral("Amount is not adjusted properly");

// A connection that is not open becomes a db::Error, which travels the same way as a failed query.
db::Connection& need(const std::unique_ptr<db::Connection>& cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704,
                        QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}

QLabel* figure(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("0.00"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

// The figure's characters, and the editing keys of any box (Ctrl+A, Ctrl+C,
// Ctrl+V, Ctrl+X, Ctrl+Z): what is pasted is the number rule's to refuse.
bool typedInAmount(int k)
{
    // Control keys arrive as codes below the space's 32, such as 1 for Ctrl+A and 22 for Ctrl+V.
    // Tab is left out so that it does not count as typing.
    if (k > 0 && k < ui::KeyAsciiSpace && k != ui::KeyAsciiTab)
        return true;
    return ui::isFigureKey(k);
}
} // namespace

// The captions must stay in the order in which fillGrid() writes its columns. A leading ">" aligns
// a column to the right. The three blank ones at the end hold ids and the stored amount, and the
// constructor sets their width to 0.
const QString FrmBilAdjDoc::FormatString = QStringLiteral(
    "SrNo |Date            |Doc No           |Type            |>Amount            |Dr/Cr    |>Amt. Adjusted    |   |   |   ");

// A QPointer turns null by itself when the window is deleted, which is how instance() knows that
// it has to make a new one.
QPointer<FrmBilAdjDoc> FrmBilAdjDoc::s_instance;

FrmBilAdjDoc::FrmBilAdjDoc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBilAdjDoc"));
    setWindowTitle(QStringLiteral("Bill Wise Adjustment"));
    setGeometry(ui::twipsToPixels(1500), ui::twipsToPixels(1200), ui::twipsToPixels(9165), ui::twipsToPixels(6495));

    auto* frame = new QGroupBox(QStringLiteral("Current Document Amount"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    lblTotal = figure(frame, "lblTotal");
    lblAdjust = figure(frame, "lblAdjust");
    lblAdjBy = figure(frame, "lblAdjBy");
    lblUnAdjust = figure(frame, "lblUnAdjust");
    // Never shown: this label only carries the figure that previousAmount() reads back.
    lblPreAmt = figure(this, "lblPreAmt");
    lblPreAmt->hide();
    lblAccount = new QLabel(this);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    auto* figures = new QGridLayout(frame);
    const std::pair<const char*, QLabel*> lines[] = {{"Total Document Amount :", lblTotal},
                                                     {"Adjusted Against Other Document :", lblAdjust},
                                                     {"Adjusted By Other Document :", lblAdjBy},
                                                     {"Avialable for Adjustment :", lblUnAdjust}};
    int line = 0;
    for (const auto& [caption, value] : lines) {
        figures->addWidget(new QLabel(QString::fromLatin1(caption), frame), line / 2, (line % 2) * 2);
        figures->addWidget(value, line / 2, (line % 2) * 2 + 1);
        ++line;
    }

    FG = new ui::FlexGrid(this);
    FG->setObjectName(QStringLiteral("FG"));
    ui::setTag(FG, ui::NoEnterTag);
    FG->setRows(1);
    FG->setFormatString(FormatString);
    for (int c : {ColItemId, ColAdjId, ColStoredAdj})
        FG->setColWidth(c, 0);

    txtGrid = new QLineEdit(this);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    ui::setTag(txtGrid, ui::NoEnterTag);
    txtGrid->hide();
    // Rows are made at least as high as the editor, so that it fits over a cell.
    FG->setRowHeightMin(ui::pixelsToTwips(txtGrid->sizeHint().height()));

    ChZero = new QCheckBox(QStringLiteral("Accept &Total Amount On Account"), this);
    ChZero->setObjectName(QStringLiteral("ChZero"));
    CmdAdjust = new QPushButton(QStringLiteral("&Auto Adjust"), this);
    CmdAdjust->setObjectName(QStringLiteral("CmdAdjust"));
    CmdSaveClose = new QPushButton(QStringLiteral("&Save && Close"), this);
    CmdSaveClose->setObjectName(QStringLiteral("CmdSaveClose"));

    auto* account = new QHBoxLayout;
    account->addWidget(new QLabel(QStringLiteral("Account"), this));
    account->addWidget(lblAccount, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ChZero);
    buttons->addStretch(1);
    buttons->addWidget(CmdAdjust);
    buttons->addWidget(CmdSaveClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(account);
    layout->addWidget(FG, 1);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    connect(FG, &ui::FlexGrid::keyPress, this, [this](int k) { onGridKey(k); });
    connect(FG, &ui::FlexGrid::enterCell, this, [this] { txtGrid->hide(); });
    ui::onKeyPress(txtGrid, [this](int& k) {
        if (k == ui::KeyAsciiEnter) {
            k = 0;
            onEditorEnter();
            return;
        }
        if (!typedInAmount(k))
            k = 0;
    });
    // Leaving the editor without Enter drops what was typed, since only onEditorEnter() writes to
    // the allocation. m_checking marks a loss of focus that the code caused itself.
    ui::onFocus(txtGrid, {}, [this] {
        if (m_checking)
            return;
        txtGrid->hide();
        if (FG->isEnabled() && isVisible())
            FG->setFocus();
    });
    // Ticking changes the allocation at once, and the grid then refuses typing. Unticking does not
    // bring earlier amounts back; it only allows Auto Adjust and typing again.
    connect(ChZero, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            billwise::acceptOnAccount(m_alloc);
            txtGrid->hide();
            fillGrid();
            CalUnAdjusted();
        }
        CmdAdjust->setEnabled(!on);
    });
    connect(CmdAdjust, &QPushButton::clicked, this, [this] { CmdAdjust_Click(); });
    connect(CmdSaveClose, &QPushButton::clicked, this, [this] {
        // An exception must not leave a slot and run through Qt's event loop.
        try {
            CmdSaveClose_Click();
        } catch (...) {
            // Clicked inside a caller's transaction: the caller's window reports.
        }
    });
}

FrmBilAdjDoc::~FrmBilAdjDoc() = default;

FrmBilAdjDoc* FrmBilAdjDoc::instance()
{
    if (!s_instance) {
        s_instance = new FrmBilAdjDoc(ctx().gMdiForm);
        // Closing deletes the window, so a caller must fetch it through instance() again and not
        // keep the pointer.
        s_instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return s_instance;
}

// The delete does not pass through closeEvent(), so an allocation that is still loaded is dropped
// unsaved. Without a window this does nothing.
void FrmBilAdjDoc::Unload()
{
    delete s_instance.data();
}

void FrmBilAdjDoc::clearFigures()
{
    m_alloc = {};
    // Signals are blocked so that the reset does not run the handler of the box; the button that
    // it would switch is set by hand below.
    ChZero->blockSignals(true);
    ChZero->setChecked(false);
    ChZero->blockSignals(false);
    CmdAdjust->setEnabled(true);
    txtGrid->hide();
    FG->setRows(1);
    lblAccount->clear();
    showFigures();
}

// The two connections passed in are not used: the work runs on those of the context. The remaining
// values are packed into a DocIdentity, and the status text is reduced to its leading number.
void FrmBilAdjDoc::PopGrid(db::Connection*, db::Connection*, int VXNewId, int VXOldId, qint64 VXActId,
                           const QString& SvActEff, int LocId, int VXDocId, const QString& VXDocPref, qint64 VXDocNo,
                           const QDate& VXDocDate, const QDate& VXDueDate, const QString& VXActEff,
                           qint64 VXFile1Id, double VXAmt, const QString& Stts)
{
    billwise::DocIdentity doc;
    doc.companyId = VXNewId;
    doc.yearId = VXOldId;
    doc.actId = VXActId;
    doc.ownEffect = SvActEff;
    doc.locId = LocId;
    doc.docId = VXDocId;
    doc.docPref = VXDocPref;
    doc.docNo = VXDocNo;
    doc.docDate = VXDocDate;
    doc.dueDate = VXDueDate;
    doc.listEffect = VXActEff;
    doc.file1Id = VXFile1Id;
    doc.amount = VXAmt;
    PopGrid(doc, int(db::leadingNumber(Stts)));
}

// Status 1 loads a new document and 2 an edited one; 3 removes the document's rows at once, with
// nothing left to save. Errors are not caught here and reach the caller.
void FrmBilAdjDoc::PopGrid(const billwise::DocIdentity& doc, int stts)
{
    clearFigures();
    Context& c = ctx();
    switch (stts) {
    case 1: m_alloc = billwise::loadNew(need(c.gCnYear), need(c.gCnMst), doc); break;
    case 2: m_alloc = billwise::loadEdited(need(c.gCnYear), need(c.gCnMst), doc); break;
    case 3:
        billwise::removeDocument(need(c.gCnYear), doc);
        m_alloc.doc = doc;
        // Done lets the window close without storing anything.
        m_state = State::Done;
        return;
    default: return;
    }
    m_state = State::Loaded;
    lblAccount->setText(m_alloc.accountName);
    fillGrid();
    CalUnAdjusted();
}

void FrmBilAdjDoc::fillGrid()
{
    // One row more than the allocation has, for the heading. The count is set before the model is
    // silenced, so that the view learns of the new rows.
    FG->setRows(int(m_alloc.rows.size()) + 1);
    // A party may have tens of thousands of open items: the cells are filled
    // with the grid's model quiet and the view told once at the end.
    QAbstractItemModel* model = FG->model();
    // The destructor does the telling, so the model gets its signals back even if filling a cell
    // throws.
    struct Quiet {
        QAbstractItemModel* m;
        bool was;
        ~Quiet()
        {
            // Must come before the two emits, which would otherwise be blocked as well.
            m->blockSignals(was);
            const int rows = m->rowCount(), cols = m->columnCount();
            if (rows > 0) {
                emit m->headerDataChanged(Qt::Vertical, 0, rows - 1);
                if (cols > 0)
                    emit m->dataChanged(m->index(0, 0), m->index(rows - 1, cols - 1));
            }
        }
    } quiet{model, model->blockSignals(true)};
    int r = 1;
    for (const billwise::AllocRow& row : m_alloc.rows) {
        FG->setTextMatrix(r, ColSrNo, QString::number(r));
        FG->setTextMatrix(r, ColDate, row.item.docDate.toString(QStringLiteral("dd/MM/yyyy")));
        FG->setTextMatrix(r, ColDocNo, billwise::docNoText(row.item.docId, row.item.docPref, row.item.docNo));
        FG->setTextMatrix(r, ColType, GetDocType(row.item.docId));
        FG->setTextMatrix(r, ColAmount, FmtNum(row.available, 2));
        FG->setTextMatrix(r, ColDrCr, row.item.effect == billwise::Debit ? QStringLiteral("Dr") : QStringLiteral("Cr"));
        FG->setTextMatrix(r, ColAdjusted, FmtNum(row.adjusted, 2));
        FG->setTextMatrix(r, ColItemId, QString::number(row.item.itemId));
        FG->setTextMatrix(r, ColAdjId, QString::number(row.storedAdjId));
        // An empty text means that no adjustment is stored, which is not the same as a stored 0.
        FG->setTextMatrix(r, ColStoredAdj, row.storedAdj ? db::numberText(*row.storedAdj) : QString());
        ++r;
    }
}

// The public figure getters read these labels back, so they return amounts as shown, with two
// decimals, and are current only after this has run.
void FrmBilAdjDoc::showFigures()
{
    lblTotal->setText(FmtNum(m_alloc.total, 2));
    lblAdjust->setText(FmtNum(m_alloc.adjusted(), 2));
    lblAdjBy->setText(FmtNum(m_alloc.adjBy, 2));
    lblUnAdjust->setText(FmtNum(m_alloc.unadjusted(), 2));
    lblPreAmt->setText(FmtNum(m_alloc.preAmt, 2));
}

void FrmBilAdjDoc::CalUnAdjusted() { showFigures(); }

double FrmBilAdjDoc::total() const { return db::leadingNumber(lblTotal->text()); }
double FrmBilAdjDoc::adjusted() const { return db::leadingNumber(lblAdjust->text()); }
double FrmBilAdjDoc::adjustedBy() const { return db::leadingNumber(lblAdjBy->text()); }
double FrmBilAdjDoc::unadjusted() const
{
    // leadingNumber reads a sign; the label holds "-12.00" when too low.
    return lblUnAdjust->text().toDouble();
}
double FrmBilAdjDoc::previousAmount() const { return db::leadingNumber(lblPreAmt->text()); }

// The allocation is worked out in m_alloc first; the grid and the figures are then drawn from the
// result.
void FrmBilAdjDoc::CmdAdjust_Click()
{
    billwise::autoAdjust(m_alloc);
    txtGrid->hide();
    fillGrid();
    CalUnAdjusted();
}

void FrmBilAdjDoc::onGridKey(int k)
{
    if (k == ui::KeyAsciiEnter) {
        // Noted before the move, because moveRight() may change the column. Enter thus walks along
        // the row and starts over after the adjusted amount.
        const bool last = FG->col() == ColAdjusted;
        FG->moveRight();
        if (last)
            FG->moveHome();
        return;
    }
    // Only the adjusted amount can be typed, and not while the whole amount is accepted on account
    // or when there are no items.
    if (k == '\'' || FG->col() != ColAdjusted || ChZero->isChecked() || m_alloc.rows.empty())
        return;
    FG->openTextEditor(txtGrid, k, true);
}

void FrmBilAdjDoc::onEditorEnter()
{
    // The grid counts its heading as row 0, so grid row 3 is allocation row 2. The heading itself
    // gives -1 and is turned away.
    const int r = FG->row() - 1;
    if (r < 0 || r >= int(m_alloc.rows.size()))
        return;
    const double value = db::leadingNumber(txtGrid->text());
    // The figure is checked before it is set, so a refused one leaves the allocation and the
    // totals as they were.
    const billwise::EditCheck check = billwise::checkEdit(m_alloc, size_t(r), value);
    QString refusal;
    switch (check) {
    case billwise::EditCheck::MoreThanDocAmount:
        refusal = QStringLiteral("Adjusted amount can not be more than Doc Amount.");
        break;
    case billwise::EditCheck::MoreThanTotal:
        refusal = QStringLiteral("Adjusted amount can not be more than Total Amount.");
        break;
    case billwise::EditCheck::TotalMoreThanTotal:
        refusal = QStringLiteral("Total Adjusted amount can not be more than Total Amount.");
        break;
    case billwise::EditCheck::Ok: break;
    }
    if (!refusal.isEmpty()) {
        // The box takes the focus from the editor. Without the flag the leaving handler would hide
        // the editor, and the refused figure could not be corrected.
        m_checking = true;
        ui::MsgBox(refusal, ui::vbInformation, kValidation);
        m_checking = false;
        // The refused figure stays, selected, to be typed over.
        if (txtGrid->isVisible()) {
            txtGrid->setFocus();
            txtGrid->selectAll();
        }
        return;
    }
    billwise::setAdjusted(m_alloc, size_t(r), value);
    // The cell shows the amount held in the allocation and not the text as typed.
    FG->setTextMatrix(FG->row(), ColAdjusted, FmtNum(m_alloc.rows[size_t(r)].adjusted, 2));
    // Moving the focus to the grid makes the editor lose it, and its handler is not needed because
    // the editor is hidden here.
    m_checking = true;
    FG->setFocus();
    txtGrid->hide();
    m_checking = false;
    CalUnAdjusted();
}

bool FrmBilAdjDoc::ValidateDocAdj()
{
    const billwise::SaveCheck check = billwise::validate(m_alloc);
    if (check.kind == billwise::SaveCheck::Ok)
        return true;
    if (check.kind == billwise::SaveCheck::MoreThanDocAmount) {
        ui::MsgBox(QStringLiteral("Amount is greater than Doc Amount."), ui::vbInformation, kValidation);
        // Selects the item that failed; the 1 added skips the heading row.
        FG->setRow(int(check.row) + 1);
        if (FG->isVisible())
            FG->setFocus();
    } else {
        ui::MsgBox(kNotAdjusted, ui::vbInformation, kValidation);
    }
    return false;
}

bool FrmBilAdjDoc::store()
{
    // Counts as success without touching the database: the rows stay in m_alloc.
    if (m_collectOnly)
        return true;
    Context& c = ctx();
    db::Connection& year = need(c.gCnYear);
    // Asked before save() runs, so that the answer describes the caller's transaction and not the
    // state after a failure.
    const bool callersTransaction = year.inTransaction();
    try {
        billwise::save(year, need(c.gCnMst), m_alloc);
        return true;
    } catch (...) {
        // Inside the caller's transaction: only our rows were undone; the
        // caller decides and reports once its transaction is closed.
        if (callersTransaction)
            throw;
        // Taken first, while the failed save is still the current exception.
        const ErrInfo e = currentErrInfo();
        bool locked = false;
        try {
            // Thrown again only to learn its type. Anything but a db::Error ends in the empty
            // catch and counts as not locked.
            throw;
        } catch (const db::Error& d) {
            locked = d.isLocked();
        } catch (...) {
        }
        if (locked) {
            ui::MsgBox(QStringLiteral("Someone else on network is working on same bill OR same data. "
                                      "Please save this bill after some time. "),
                       ui::vbInformation, QStringLiteral("Help message - Save bill after some time"));
        } else {
            ui::MsgBox(savingFailure(e, QStringLiteral("Please save this bill after some time.")),
                       ui::vbExclamation, QStringLiteral("Informative message"));
        }
        return false;
    }
}

// The state must be Done before close(), or closeEvent() would treat the document as unsaved and
// store it a second time. A window that was never shown is not closed and lives on for the next
// document, which is why the flags are reset here.
void FrmBilAdjDoc::finish()
{
    m_state = State::Done;
    // Collecting holds for one document: the shared window serves every caller.
    m_collectOnly = false;
    txtGrid->hide();
    if (isVisible())
        close();
}

// True only when the rows passed the check and store() succeeded. With nothing loaded it returns
// false at once, and after a refusal shown in a box the document stays loaded and can be
// corrected.
bool FrmBilAdjDoc::CmdSaveClose_Click()
{
    if (m_state != State::Loaded)
        return false;
    // Driven inside a caller's transaction no box may wait: a refused check
    // goes to the caller as an error, like a failed save.
    if (!m_collectOnly && ctx().gCnYear && ctx().gCnYear->inTransaction()) {
        const billwise::SaveCheck check = billwise::validate(m_alloc);
        if (check.kind == billwise::SaveCheck::MoreThanDocAmount)
            throw std::runtime_error("Amount is greater than Doc Amount.");
        if (check.kind != billwise::SaveCheck::Ok)
            throw std::runtime_error(kNotAdjusted.toStdString());
    } else if (!ValidateDocAdj()) {
        return false;
    }
    if (!store())
        return false;
    finish();
    return true;
}

// Works from the document's identity alone, not from the rows in the grid. The state becomes Done
// only if shrink() did not throw.
void FrmBilAdjDoc::SaveNegative()
{
    billwise::shrink(need(ctx().gCnYear), m_alloc.doc);
    m_state = State::Done;
}

// Esc comes here without a close event. A loaded document is sent through close(), so that
// closeEvent() stores its rows before the window goes.
void FrmBilAdjDoc::reject()
{
    if (m_state == State::Loaded) {
        close();
        return;
    }
    QDialog::reject();
}

void FrmBilAdjDoc::closeEvent(QCloseEvent* event)
{
    if (m_state != State::Loaded) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing keeps the document's rows right: a new document stays whole on
    // account, an edited one keeps what it had stored.
    if (m_alloc.mode == billwise::LoadMode::New) {
        // Ticking the box runs its handler only if it was not ticked yet, so the allocation is
        // also set directly below.
        ChZero->setChecked(true);
        billwise::acceptOnAccount(m_alloc);
    } else {
        billwise::restoreStored(m_alloc);
    }
    fillGrid();
    CalUnAdjusted();
    if (billwise::validate(m_alloc).kind != billwise::SaveCheck::Ok) {
        ui::MsgBox(kNotAdjusted, ui::vbInformation, kValidation);
        // An ignored event keeps the window open with the document still loaded.
        event->ignore();
        return;
    }
    bool ok = false;
    // store() throws inside a caller's transaction. An exception must not pass through Qt's event
    // handling, so here it counts as a failed save.
    try {
        ok = store();
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        event->ignore();
        return;
    }
    // Has to come before QDialog::closeEvent(), which calls reject(): with the state still Loaded,
    // reject() would go back to close() instead of letting the dialog hide.
    m_state = State::Done;
    m_collectOnly = false;
    QDialog::closeEvent(event);
}

} // namespace vv::entries
