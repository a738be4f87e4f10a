/*
 * Shows and edits the taxes of one product for a chosen date, one grid row per tax, and the grid
 * itself is the working copy that save reads back. Opening, changing the date and saving lead to
 * showDate, which refills the grid from loadTaxSet. Leaving the date queues checkDate, which
 * offers to start a set when the date has none; Edit, Delete and Search run a waiting check before
 * their own work. m_loading mutes the date's handlers while code sets the date, and m_checking
 * mutes the focus handlers while a step moves the focus or shows a message.
 */
#include "masters/products/frmPrdTax.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "masters/products/datesearch.h"
#include "masters/products/formhelp.h"
#include "masters/products/mastersfile.h"
#include "masters/products/modalrun.h"
#include "services/masters/products/prdrates.h"
#include "masters/products/prdtaxes.h"
#include "masters/products/steperror.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/numbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace vv::masters::products {

namespace {

// Static initialisation puts the factory in the window registry under this name, so an opener
// needs the name and not the class.
const app::RegisterWindow registration(QStringLiteral("frmPrdTax"), [](QWidget* parent) { return new frmPrdTax(parent); });

// These indexes follow the order of the captions in kFormat; a column added or moved there has to
// be moved here too.
constexpr int ColSr = 0;
constexpr int ColName = 1;
constexpr int ColRate = 2;
constexpr int ColValue = 3;
constexpr int ColTaxId = 4;

const QString kFormat = QStringLiteral(
    "Sr.|Tax Name                                                  |>Tax Rate      |>Tax Value          |     ");

bool taxCharacter(int k) { return ui::isFigureKey(k); }

// Throws instead of dereferencing an unset connection. showDate calls this inside its try block,
// so a closed file ends as a step message and the dialog stays open.
db::Connection& definitionsFile()
{
    if (!ctx().gCnDatSet)
        throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("The definitions file is not open."));
    return *ctx().gCnDatSet;
}

} // namespace

frmPrdTax::frmPrdTax(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrdTax"));
    setWindowTitle(QStringLiteral("Product Tax"));
    resize(ui::twipsToPixels(8250), ui::twipsToPixels(4845));
    app::setPlacement(this, 1500, 2000);

    lblPrdName = named(new QLabel(this), "lblPrdName");
    DTPDate = named(new ui::DatePicker(this), "DTPDate");
    FG = named(new ui::FlexGrid(this), "FG");
    FG->setRows(2);
    FG->setFormatString(kFormat);
    // The tax id travels in a column of zero width: showDate writes it, and gridKey and save read
    // it back from there.
    FG->setColWidth(ColTaxId, 0);
    txtGrid = named(new QLineEdit(this), "txtGrid");
    cmbAct = named(new QComboBox(this), "cmbAct");
    // Enter has a meaning of its own in the grid and its editor (gridKey, editorKey), so they are
    // tagged to stay out of the Enter-as-Tab handling set up below.
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrid, cmbAct, FG})
        ui::setTag(w, ui::NoEnterTag);
    txtGrid->hide();
    cmbAct->hide();
    FG->setRowHeightMin(ui::pixelsToTwips(cmbAct->sizeHint().height()));

    CmdSearch = button(this, "CmdSearch", "Sea&rch");
    CmdEdit = button(this, "CmdEdit", "&Edit");
    CmdDelete = button(this, "CmdDelete", "&Delete");
    cmdSave = button(this, "cmdSave", "&Save");
    cmdCancel = button(this, "cmdCancel", "&Cancel");
    // A QDialog gives its push buttons autoDefault, which would let Enter press one of them while
    // the clerk is only moving through the controls.
    for (QPushButton* b : {CmdSearch, CmdEdit, CmdDelete, cmdSave, cmdCancel})
        b->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Product Name :"), this), 0, 0);
    top->addWidget(lblPrdName, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Date :"), this), 1, 0);
    top->addWidget(DTPDate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {CmdSearch, CmdEdit, CmdDelete, cmdSave, cmdCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FG, 1);
    layout->addLayout(buttons);
    // Enter walks this same chain, so the order decides where Enter leads from the date.
    setTabOrder(DTPDate, FG);
    setTabOrder(FG, CmdSearch);
    setTabOrder(CmdSearch, CmdEdit);
    setTabOrder(CmdEdit, CmdDelete);
    setTabOrder(CmdDelete, cmdSave);
    setTabOrder(cmdSave, cmdCancel);
    ui::setEnterAsTab(this);

    // The date: a change shows a stored set. Enter moves on to the next
    // control, so Enter and leaving the date both come here, once the picker
    // took the typed date; the check then sets the focus itself.
    connect(DTPDate, &QDateEdit::dateChanged, this, [this] { dateChanged(); });
    ui::onFocus(DTPDate, {}, [this] {
        // Going to Cancel skips the check, so a date without a set can be abandoned without the
        // question about adding entries.
        if (m_checking || m_loading || !DTPDate->isEnabled() || focusLeftToButton(this, {cmdCancel}))
            return;
        queueCheck();
    });
    connect(FG, &ui::FlexGrid::keyPress, this, [this](int k) { gridKey(k); });
    // The editor belongs to the cell it was opened on, so it is hidden as soon as another cell
    // becomes current.
    connect(FG, &ui::FlexGrid::enterCell, this, [this] { txtGrid->hide(); });
    ui::onKeyPress(txtGrid, [this](int& k) { editorKey(k); });
    // Losing the focus hides the editor without writing its text to the cell; an entry counts only
    // when Enter takes it through editorEnter.
    ui::onFocus(txtGrid, {}, [this] {
        if (m_checking || !txtGrid->isVisible())
            return;
        // Hiding the box and moving the focus can raise focus events of their own; the flag keeps
        // this handler and the date's from acting on them.
        m_checking = true;
        txtGrid->hide();
        if (FG->isEnabled() && isVisible())
            FG->setFocus();
        m_checking = false;
    });

    connect(CmdSearch, &QPushButton::clicked, this, &frmPrdTax::search);
    connect(CmdEdit, &QPushButton::clicked, this, &frmPrdTax::edit);
    connect(CmdDelete, &QPushButton::clicked, this, &frmPrdTax::remove);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrdTax::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPrdTax::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not load anything.
    if (!event->spontaneous() && !m_loaded)
        load();
}

void frmPrdTax::load()
{
    if (m_loaded)
        return;
    // Set before the work starts, so a show event or a direct call arriving meanwhile cannot load
    // a second time.
    m_loaded = true;
    // The open product master supplies the product when the opener set none. If that window is not
    // found, intId stays as it was.
    if (intId <= 0)
        if (QWidget* master = app::WindowRegistry::instance().shared(QStringLiteral("FrmProductMaster")))
            intId = master->property("intId").toInt();
    // Without the flag, setting the date would fire dateChanged and query the file before reset
    // does the first load.
    m_loading = true;
    DTPDate->setValue(QDate::currentDate());
    m_loading = false;
    m_lastDate = QDate::currentDate();
    try {
        lblPrdName->setText(productName(mastersFile(), intId));
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Loading) "), e);
    }
    reset();
    DTPDate->setFocus();
}

// Everything is switched off first and showDate(false) turns Edit and Delete on again through
// viewMode. If the load fails, they therefore stay disabled and nothing can be changed on a grid
// that was not filled.
void frmPrdTax::reset()
{
    CmdDelete->setEnabled(false);
    CmdEdit->setEnabled(false);
    cmdSave->setEnabled(false);
    DTPDate->setEnabled(true);
    showDate(false);
}

// Shows the date's set (every tax at 0 for a date without one). A load
// (blank false) also enables Edit and Delete and returns to view mode.
void frmPrdTax::showDate(bool blank)
{
    txtGrid->hide();
    try {
        const Context& c = ctx();
        const QDate date = DTPDate->value();
        // A blank list asks for product -1 instead of the real one, so the same loader delivers
        // the tax rows without this product's figures.
        const std::vector<TaxLine> lines =
            blank ? loadTaxSet(mastersFile(), definitionsFile(), c.gNewId, -1, date)
                  : loadTaxSet(mastersFile(), definitionsFile(), c.gNewId, intId, date);
        // Row 0 holds the captions, so 3 taxes give 4 rows and lines[0] lands in row 1.
        FG->setRows(static_cast<int>(lines.size()) + 1);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            FG->setTextMatrix(r, ColSr, QString::number(r));
            FG->setTextMatrix(r, ColName, lines[i].taxName);
            // A plain "0" marks a tax with neither figure. With rate 0 and value 5, both cells go
            // through FmtNum, since one of the two is above zero.
            FG->setTextMatrix(r, ColRate, lines[i].rate > 0 || lines[i].value > 0 ? FmtNum(lines[i].rate, 2) : QStringLiteral("0"));
            FG->setTextMatrix(r, ColValue, lines[i].rate > 0 || lines[i].value > 0 ? FmtNum(lines[i].value, 2) : QStringLiteral("0"));
            FG->setTextMatrix(r, ColTaxId, QString::number(lines[i].taxId));
        }
        // m_lastDate moves only when a load succeeded. A blank list leaves it alone, so checkDate
        // can still return to the date shown before.
        if (!blank) {
            m_lastDate = date;
            viewMode();
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Loading) "), e);
    }
}

// Locks the grid and frees the date. Edit and checkDate set the reverse state, so either the date
// or the grid can be changed, not both.
void frmPrdTax::viewMode()
{
    CmdDelete->setEnabled(true);
    CmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
    FG->setEnabled(false);
    DTPDate->setEnabled(true);
}

// Only shows what the new date holds and asks nothing, because the date may pass through several
// values while it is being picked. The question waits until the focus leaves the date.
void frmPrdTax::dateChanged()
{
    if (m_loading || m_checking || !DTPDate->isEnabled())
        return;
    try {
        if (taxSetExists(mastersFile(), ctx().gNewId, intId, DTPDate->value()))
            showDate(false);
        else
            showDate(true);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Date Change) "), e);
    }
}

void frmPrdTax::queueCheck()
{
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The exchange clears the flag and tests it in one step. When a button has already
            // taken the check through dateCheckedFirst, this late call finds false and does
            // nothing.
            if (std::exchange(m_checkQueued, false))
                checkDate();
        },
        Qt::QueuedConnection);
}

bool frmPrdTax::dateCheckedFirst()
{
    // Leaving the date for a button is leaving it: its check comes before
    // the button's work.
    if (!std::exchange(m_checkQueued, false))
        return true;
    return checkDate();
}

bool frmPrdTax::checkDate()
{
    // Once editing has begun the date is disabled, so a check that arrives late passes without
    // asking again.
    if (m_checking || m_loading || !DTPDate->isEnabled() || !isVisible())
        return true;
    try {
        if (taxSetExists(mastersFile(), ctx().gNewId, intId, DTPDate->value())) {
            showDate(false);
            return true;
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Date Validate) "), e);
        // A failed lookup is reported and the date may still be left; asking to add entries would
        // make no sense without knowing whether a set exists.
        return true;
    }
    // The message box takes the focus and the branches below move it again; the flag stops those
    // moves from queueing another check.
    m_checking = true;
    const int answer = ui::MsgBox(QStringLiteral("Do you want to add tax entries for this date?"), ui::vbYesNo,
                                  QStringLiteral("Question"));
    if (answer == ui::vbYes) {
        FG->setEnabled(true);
        CmdEdit->setEnabled(false);
        CmdDelete->setEnabled(false);
        cmdSave->setEnabled(true);
        DTPDate->setEnabled(false);
        // Called with true, so viewMode does not run and the editing state set just above
        // survives.
        showDate(true);
        FG->setCurrentCell(1, ColRate);
        FG->setFocus();
    } else {
        // Back to the date last shown, with its own set: the grid never
        // holds another date's list under it.
        m_loading = true;
        DTPDate->setValue(m_lastDate);
        m_loading = false;
        showDate(false);
        DTPDate->setFocus();
    }
    m_checking = false;
    return answer == ui::vbYes;
}

void frmPrdTax::edit()
{
    if (!dateCheckedFirst())
        return;
    // Disabling the date pushes the focus away from it, which must not count as leaving the date.
    m_checking = true;
    cmdSave->setEnabled(true);
    FG->setEnabled(true);
    CmdEdit->setEnabled(false);
    CmdDelete->setEnabled(false);
    DTPDate->setEnabled(false);
    FG->setCurrentCell(1, ColRate);
    FG->setFocus();
    m_checking = false;
}

void frmPrdTax::search()
{
    if (!dateCheckedFirst())
        return;
    try {
        auto* dlg = new frmSearchTax(this);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setTarget(DTPDate);
        // The search window works on DTPDate directly. Its changes are muted here, and the chosen
        // date's set is loaded once after the window has closed.
        m_loading = true;
        dlg->PopListView(intId);
        runModal(dlg);
        m_loading = false;
        if (taxSetExists(mastersFile(), ctx().gNewId, intId, DTPDate->value()))
            showDate(false);
    } catch (const std::exception& e) {
        // The flag has to be lowered on the failing path too, or the date would stop reacting for
        // the rest of the dialog's life.
        m_loading = false;
        stepError(QStringLiteral("(Search) "), e);
    }
}

void frmPrdTax::save()
{
    const Context& c = ctx();
    TaxSave s;
    s.companyId = c.gNewId;
    s.locId = c.gLocId;
    s.productId = intId;
    s.date = DTPDate->value();
    s.yearFrom = c.gFinYrFrom;
    s.yearTo = c.gFinYrTo;
    // Checked before anything is collected; a date outside the financial year leaves the grid open
    // for editing with its entries kept.
    if (!inFinancialYear(s.date, s.yearFrom, s.yearTo)) {
        ui::MsgBox(OutOfYearMessage, ui::vbInformation, QStringLiteral("Validation Message"));
        return;
    }
    txtGrid->hide();
    // Every tax row is handed over, those at 0 included, so the set is passed to saveTaxSet as a
    // whole.
    for (int r = 1; r < FG->rows(); ++r) {
        TaxLine t;
        t.taxId = FG->textMatrix(r, ColTaxId).toLong();
        t.rate = db::leadingNumber(FG->textMatrix(r, ColRate));
        t.value = db::leadingNumber(FG->textMatrix(r, ColValue));
        s.lines.push_back(t);
    }
    try {
        saveTaxSet(mastersFile(), s);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Saving) "), e);
        // Editing mode stays on after a failure, so the typed figures are not lost and Save can be
        // pressed again.
        return;
    }
    // Reloads from the file, so the grid shows what was stored, and enables the date; a disabled
    // control could not take the focus on the next line.
    reset();
    DTPDate->setFocus();
}

void frmPrdTax::remove()
{
    if (!dateCheckedFirst())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure to Delete the Tax Entries?"), ui::vbYesNo,
                   QStringLiteral("Confirmation Message"))
        != ui::vbYes)
        return;
    try {
        deleteTaxSet(mastersFile(), ctx().gNewId, intId, DTPDate->value());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Deleting) "), e);
        return;
    }
    reset();
}

void frmPrdTax::gridKey(int k)
{
    if (k == ui::KeyAsciiEnter) {
        // The column is read before the move because moveRight changes it. From the rate, Enter
        // goes on to the value; from the value, moveHome follows.
        const bool last = FG->col() == ColValue;
        FG->moveRight();
        if (last)
            FG->moveHome();
        return;
    }
    const int col = FG->col();
    if (col != ColRate && col != ColValue)
        return;
    // A value belongs to a tax kind.
    if (col == ColValue && FG->textMatrix(FG->row(), ColTaxId).toLong() <= 0) {
        // The message box takes the focus, which the focus handlers must ignore meanwhile.
        m_checking = true;
        ui::MsgBox(QStringLiteral("Please select the tax first."), ui::vbInformation, QStringLiteral("Validation message"));
        m_checking = false;
        FG->setFocus();
        return;
    }
    // An apostrophe is dropped: the editor opens empty, as for any key that is no figure.
    if (k != ui::KeyAsciiSpace && k != ui::KeyAsciiBack && !taxCharacter(k))
        k = 0;
    // The rate and value cells are held to the number rule of their column; Enter refuses what it refuses.
    FG->openTextEditor(txtGrid, k, true, ui::NumberKeys::Amount);
}

void frmPrdTax::editorKey(int& k)
{
    if (k == ui::KeyAsciiEnter) {
        // Zeroing the key keeps the line edit and later handlers from also acting on Enter.
        k = 0;
        editorEnter();
        return;
    }
    if (k != ui::KeyAsciiBack && !taxCharacter(k))
        k = 0;
}

// Writes the typed figure to the cell and moves on. An empty editor leaves the cell as it was and
// the cursor where it is.
void frmPrdTax::editorEnter()
{
    const int row = FG->row();
    const int col = FG->col();
    const QString text = txtGrid->text();
    m_checking = true;
    if (!text.isEmpty()) {
        const double v = ui::numberValue(text);
        // A rate clears the value, a value the rate.
        if (v > 0)
            FG->setTextMatrix(row, col == ColRate ? ColValue : ColRate, QStringLiteral("0"));
        FG->setTextMatrix(row, col, FmtNum(v, 2));
    }
    txtGrid->clear();
    txtGrid->hide();
    FG->setFocus();
    m_checking = false;
    if (text.isEmpty())
        return;
    if (col == ColValue)
        FG->moveHome();
    else
        FG->moveRight();
}

} // namespace vv::masters::products
