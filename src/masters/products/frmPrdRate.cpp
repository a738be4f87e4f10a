/*
 * Builds and runs the dialog in which a product's rates are viewed, entered and deleted for one
 * date and unit. load() fills the lists and reset() picks the first set; showSet() puts a set into
 * the boxes and both grids and ends in view mode, while entryMode() opens them and locks date and
 * unit. save() gathers the widgets' contents into a RateSave, stores it and returns through
 * reset(). One set of handlers serves both grids through a Grid bundle. m_loading and m_checking
 * mute the date and focus handlers, so code here that sets the date, moves the focus or shows a
 * message raises one of them first.
 */
#include "masters/products/frmPrdRate.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "masters/products/datesearch.h"
#include "masters/products/formhelp.h"
#include "masters/products/mastersfile.h"
#include "masters/products/modalrun.h"
#include "services/masters/products/prdrates.h"
#include "masters/products/steperror.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {

// The factory leaves intId at 0, so a window made this way needs it set before it is first shown;
// otherwise load() asks the product master.
const app::RegisterWindow registration(QStringLiteral("frmPrdRate"), [](QWidget* parent) { return new frmPrdRate(parent); });

// Both grids share these columns. ColId has width 0 and holds the row's party or godown id; an
// empty one marks a row not yet filled. setRowCount() and removeRow() loop from ColCode to ColId,
// so the serial number has to stay first and the id last.
constexpr int ColSr = 0;
constexpr int ColCode = 1;
constexpr int ColName = 2;
constexpr int ColPur = 3;
constexpr int ColSal = 4;
constexpr int ColId = 5;

// Six segments split by "|", one for each Col constant in the same order; the last belongs to the
// hidden id column.
const QString kPartyFormat = QStringLiteral(
    "Sr.|Party Code|Party Name                                              |>Purchase rate  |>Sales Rate      |     ");
const QString kGodownFormat = QStringLiteral(
    "Sr.|Godown Code  |Godown Name                                   |>Purchase rate  |>Sales Rate      |   ");
const QString kValidationLower = QStringLiteral("Validation message");

// Rates are typed as digits, "." and "/".
bool rateCharacter(int k) { return ui::isFigureKey(k); }

QString twoDecimals(double v) { return FmtNum(v, 2); }

} // namespace

// Builds and wires the widgets without reading any data: intId is not set yet at this point, so
// the queries wait for load() at the first show.
frmPrdRate::frmPrdRate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrdRate"));
    setWindowTitle(QStringLiteral("Product Rate"));
    resize(ui::twipsToPixels(9315), ui::twipsToPixels(6825));
    app::setPlacement(this, 1500, 1000);

    lblPrdName = named(new QLabel(this), "lblPrdName");
    DTPDate = named(new ui::DatePicker(this), "DTPDate");
    CboUnit = named(new QComboBox(this), "CboUnit");
    ui::setDropDownOnFocus(CboUnit);
    txtPurRate = named(new QLineEdit(this), "txtPurRate");
    txtSalRate = named(new QLineEdit(this), "txtSalRate");
    for (QLineEdit* box : {txtPurRate, txtSalRate})
        box->setAlignment(Qt::AlignRight);
    // The window filters the rate keys itself ("/" among them); the text is held to the number rule.
    ui::setNumberRule(txtPurRate, ui::NumberRule{QStringLiteral("Purchase Rate")});
    ui::setNumberRule(txtSalRate, ui::NumberRule{QStringLiteral("Sales Rate")});

    // Two rows are the heading and one blank entry row, the smallest state setRowCount() also
    // returns to. The tag exempts the grid from the Enter-as-Tab handling set further down,
    // because gridKey() uses Enter to walk the cells.
    auto makeGrid = [this](const char* name, const QString& format) {
        auto* g = named(new ui::FlexGrid(this), name);
        g->setRows(2);
        g->setFormatString(format);
        g->setColWidth(ColId, 0);
        g->setTextMatrix(1, ColSr, QStringLiteral("1"));
        g->setFont(QFont(QStringLiteral("Verdana"), 8));
        ui::setTag(g, ui::NoEnterTag);
        return g;
    };
    FG = makeGrid("FG", kPartyFormat);
    FgGdn = makeGrid("FgGdn", kGodownFormat);
    txtGrid = named(new QLineEdit(this), "txtGrid");
    TxtGGrid = named(new QLineEdit(this), "TxtGGrid");
    cmbAct = named(new QComboBox(this), "cmbAct");
    CboGdn = named(new QComboBox(this), "CboGdn");
    // NoInsert keeps a typed name from becoming a list item; comboEnter() looks the text up in the
    // database instead and reports a name it can't find.
    for (QComboBox* c : {cmbAct, CboGdn}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        ui::typeIntoDroppedList(c);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrid, TxtGGrid, cmbAct, CboGdn}) {
        ui::setTag(w, ui::NoEnterTag);
        w->hide();
    }
    // A row has to be tall enough for the name list that opens over its cell; the grid takes the
    // height in twips, hence the conversion.
    for (ui::FlexGrid* g : {FG, FgGdn})
        g->setRowHeightMin(ui::pixelsToTwips(cmbAct->sizeHint().height()));
    // The last member tells the shared handlers which lookups and messages to use: false for
    // parties, true for godowns.
    m_party = {FG, txtGrid, cmbAct, false};
    m_godown = {FgGdn, TxtGGrid, CboGdn, true};

    CmdSearch = button(this, "CmdSearch", "Sea&rch");
    CmdEdit = button(this, "CmdEdit", "&Edit");
    CmdDelete = button(this, "CmdDelete", "&Delete");
    cmdSave = button(this, "cmdSave", "&Save");
    cmdCancel = button(this, "cmdCancel", "&Cancel");
    // Push buttons in a QDialog are auto-default, so Enter in a box could click one of them; here
    // Enter is meant to move on to the next control.
    for (QPushButton* b : {CmdSearch, CmdEdit, CmdDelete, cmdSave, cmdCancel})
        b->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Product :"), this), 0, 0);
    top->addWidget(lblPrdName, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Date :"), this), 1, 0);
    top->addWidget(DTPDate, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Unit :"), this), 1, 2);
    top->addWidget(CboUnit, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Purchase Rate :"), this), 2, 0);
    top->addWidget(txtPurRate, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Sales Rate :"), this), 2, 2);
    top->addWidget(txtSalRate, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {CmdSearch, CmdEdit, CmdDelete, cmdSave, cmdCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FG, 1);
    layout->addWidget(FgGdn, 1);
    layout->addLayout(buttons);
    setTabOrder(DTPDate, CboUnit);
    setTabOrder(CboUnit, txtPurRate);
    setTabOrder(txtPurRate, txtSalRate);
    setTabOrder(txtSalRate, FG);
    setTabOrder(FG, FgGdn);
    setTabOrder(FgGdn, CmdSearch);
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
        // Leaving the date raises no question when the window itself moved the focus, when the
        // date is locked for entry, or when the user went to Cancel and just wants out.
        if (m_checking || m_loading || !DTPDate->isEnabled() || focusLeftToButton(this, {cmdCancel}))
            return;
        queueCheck();
    });
    // The unit to go back to; the date's own check moves the focus here first.
    ui::onFocus(CboUnit, [this] {
        if (!m_checkQueued && !m_checking)
            m_lastUnitIndex = CboUnit->currentIndex();
    });
    // activated comes from a choice by the user and not from setCurrentIndex(), so chooseUnit()
    // and reset() can set the unit without loading a set through here.
    connect(CboUnit, &QComboBox::activated, this, [this] { unitChanged(); });

    for (QLineEdit* box : {txtPurRate, txtSalRate}) {
        // Queued, because a mouse click that gives the focus places the cursor afterwards and
        // would undo a selection made at once.
        ui::onFocus(box, [box] { QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection); });
        ui::onValidate(box, [this, box] { return rateBoxLeft(box); });
        ui::onKeyPress(box, [](int& k) {
            if (k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter && !rateCharacter(k))
                k = 0;
        });
    }

    // The lambdas keep pointers to the two member bundles, which live as long as the dialog;
    // copies or locals would not do here.
    for (Grid* g : {&m_party, &m_godown}) {
        connect(g->grid, &ui::FlexGrid::keyPress, this, [this, g](int k) { gridKey(*g, k); });
        // Moving to another cell hides an open editor without writing its text; cells are changed
        // by editorEnter() and comboEnter().
        connect(g->grid, &ui::FlexGrid::enterCell, this, [this, g] { closeEditors(*g); });
        ui::onKeyPress(g->text, [this, g](int& k) { editorKey(*g, k); });
        ui::onFocus(g->text, {}, [this, g] { editorLeft(*g); });
        ui::onKeyPress(g->combo, [this, g](int& k) {
            if (k == '\'')
                k = 0;
            else if (k == ui::KeyAsciiEnter) {
                k = 0;
                comboEnter(*g, true);
            }
        });
        // Its own list dropping down is no leaving.
        ui::onFocus(g->combo, {}, [this, g] {
            // m_checking covers the case where comboEnter() hides the list itself, which also
            // takes the focus away and would otherwise call it a second time.
            if (!m_checking && g->combo->isVisible() && !g->combo->view()->isVisible()
                && !QApplication::activePopupWidget())
                comboEnter(*g, false);
        });
    }

    connect(CmdSearch, &QPushButton::clicked, this, &frmPrdRate::search);
    connect(CmdEdit, &QPushButton::clicked, this, &frmPrdRate::edit);
    connect(CmdDelete, &QPushButton::clicked, this, &frmPrdRate::remove);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrdRate::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPrdRate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not reload over what is being entered.
    if (!event->spontaneous() && !m_loaded)
        load();
}

void frmPrdRate::load()
{
    if (m_loaded)
        return;
    // Set before the work starts, so a load that fails is reported once and not tried again at the
    // next show.
    m_loaded = true;
    // If the master has no such property, the invalid QVariant converts to 0 and intId stays 0.
    if (intId <= 0)
        if (QWidget* master = app::WindowRegistry::instance().shared(QStringLiteral("FrmProductMaster")))
            intId = master->property("intId").toInt();
    try {
        db::Connection& mst = mastersFile();
        const Context& c = ctx();
        // Setting the picker emits dateChanged, which would query for a set before the units are
        // in the list; the flag makes that handler return.
        m_loading = true;
        DTPDate->setValue(QDate::currentDate());
        m_loading = false;
        m_lastDate = QDate::currentDate();
        lblPrdName->setText(productName(mst, intId));
        CboUnit->clear();
        // The id travels as item data, where unitId() and chooseUnit() find it. The cast is needed
        // because QVariant has no constructor for long, and chooseUnit() searches with the same
        // type.
        for (const RateUnit& u : rateUnits(mst, intId))
            CboUnit->addItem(u.shortName, static_cast<qlonglong>(u.unitId));
        CboGdn->clear();
        for (const RateRow& g : godownList(mst, c.gNewId, c.gLocId))
            CboGdn->addItem(g.name, static_cast<qlonglong>(g.id));
        cmbAct->clear();
        for (const RateRow& a : partyList(mst, c.gNewId))
            cmbAct->addItem(a.name, static_cast<qlonglong>(a.id));
        // Comes after the lists, since it selects the unit of the set it shows and that unit has
        // to be in CboUnit by then.
        reset();
        DTPDate->setFocus();
    } catch (const std::exception& e) {
        m_loading = false;
        stepError(QStringLiteral("(Loading) "), e);
    }
}

// 0 stands for no unit selected, as with an empty list; dateChanged(), checkDate() and search()
// test for it before asking whether a set exists.
long frmPrdRate::unitId() const { return CboUnit->currentIndex() < 0 ? 0 : CboUnit->currentData().toLongLong(); }

// A unit missing from the list leaves the current choice as it is.
void frmPrdRate::chooseUnit(long unit)
{
    const int i = CboUnit->findData(static_cast<qlonglong>(unit));
    if (i >= 0)
        CboUnit->setCurrentIndex(i);
}

void frmPrdRate::clearEntries()
{
    txtPurRate->clear();
    txtSalRate->clear();
    for (Grid* g : {&m_party, &m_godown}) {
        closeEditors(*g);
        setRowCount(*g, 0);
    }
}

// Sizes a grid for dataRows filled rows plus the heading and one blank entry row: 3 data rows give
// 5 rows, numbered 1 to 4, with row 4 blank. Just the first and last entry rows are emptied, so
// the caller has to fill the ones between; showSet() does so right after the call.
void frmPrdRate::setRowCount(Grid& g, int dataRows)
{
    for (int c = ColCode; c <= ColId; ++c)
        g.grid->setTextMatrix(1, c, QString());
    g.grid->setRows(dataRows + 2);
    for (int r = 1; r < g.grid->rows(); ++r)
        g.grid->setTextMatrix(r, ColSr, QString::number(r));
    for (int c = ColCode; c <= ColId; ++c)
        g.grid->setTextMatrix(g.grid->rows() - 1, c, QString());
}

// Returns the window to its resting state after loading, saving or deleting: the set from
// latestRateSet() with its date and unit, or, when there is none, whatever loadRateSet() gives for
// the first unit and the date in the picker.
void frmPrdRate::reset()
{
    m_loading = true;
    clearEntries();
    if (CboUnit->count() > 0)
        CboUnit->setCurrentIndex(0);
    m_hasSet = false;
    try {
        const Context& c = ctx();
        if (const auto latest = latestRateSet(mastersFile(), c.gNewId, intId)) {
            DTPDate->setValue(latest->date);
            chooseUnit(latest->unitId);
            showSet(*latest);
        } else {
            // Without a latest set nothing counts as stored, so m_hasSet is put back to false
            // after showSet() and Edit and Delete stay off.
            const RateSet today = loadRateSet(mastersFile(), c.gNewId, intId, unitId(), DTPDate->value());
            showSet(today);
            m_hasSet = false;
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Reset) "), e);
    }
    m_loading = false;
    // showSet() has already called this, but m_hasSet may have changed since, and after an
    // exception it may not have run at all; the buttons are set from the final value.
    viewMode();
}

void frmPrdRate::showSet(const RateSet& set)
{
    // reset() calls this with the flag already up, so the earlier value is restored at the end
    // instead of being forced to false.
    const bool wasLoading = m_loading;
    m_loading = true;
    // The date checkDate() goes back to when the user declines to add a set.
    m_lastDate = set.date;
    clearEntries();
    if (set.hasGeneral) {
        txtPurRate->setText(twoDecimals(set.purRate));
        txtSalRate->setText(twoDecimals(set.salRate));
    }
    auto fill = [this](Grid& g, const std::vector<RateRow>& rows) {
        setRowCount(g, static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            // Row 0 is the heading, so rows[0] lands in grid row 1. setRowCount() has already made
            // room, with the blank entry row after the last one.
            const int r = static_cast<int>(i) + 1;
            fillRow(g, r, rows[i].id, rows[i].code, rows[i].name);
            g.grid->setTextMatrix(r, ColPur, twoDecimals(rows[i].purRate));
            g.grid->setTextMatrix(r, ColSal, twoDecimals(rows[i].salRate));
        }
    };
    fill(m_party, set.parties);
    fill(m_godown, set.godowns);
    // A blank unit entry only shows; nothing can be edited under it.
    m_hasSet = set.unitId > 0 && !set.empty();
    m_loading = wasLoading;
    viewMode();
}

// Writes who the row is for and leaves both rate columns alone. An id of 0 is stored as empty
// text, which the other methods read as an unfilled row.
void frmPrdRate::fillRow(Grid& g, int row, long id, const QString& code, const QString& name)
{
    g.grid->setTextMatrix(row, ColCode, code);
    g.grid->setTextMatrix(row, ColName, name);
    g.grid->setTextMatrix(row, ColId, id > 0 ? QString::number(id) : QString());
}

// Search and Cancel are not touched here or in entryMode(), so they work in both modes. Edit and
// Delete depend on m_hasSet, which has to be up to date before the call.
void frmPrdRate::viewMode()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, txtPurRate, txtSalRate, FG, FgGdn})
        w->setEnabled(false);
    DTPDate->setEnabled(true);
    CboUnit->setEnabled(true);
    CmdEdit->setEnabled(m_hasSet);
    CmdDelete->setEnabled(m_hasSet);
}

// Date and unit are locked because save() reads them as the key of the set being entered.
void frmPrdRate::entryMode()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, txtPurRate, txtSalRate, FG, FgGdn})
        w->setEnabled(true);
    // The order matters: a disabled box can't take the focus, so it is enabled first, and
    // disabling the date while it still had the focus would make Qt move it elsewhere. Callers
    // raise m_checking so that this move doesn't count as leaving the date.
    txtPurRate->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{CmdEdit, CmdDelete, DTPDate, CboUnit})
        w->setEnabled(false);
}

// Switches the display only if the new date has a stored set. Otherwise the old rates and
// m_lastDate stay until checkDate() asks: with 1 April shown and 5 April typed, answering No can
// still bring 1 April back.
void frmPrdRate::dateChanged()
{
    if (m_loading || m_checking || !DTPDate->isEnabled())
        return;
    try {
        const Context& c = ctx();
        const long unit = unitId();
        if (unit > 0 && rateSetExists(mastersFile(), c.gNewId, intId, unit, DTPDate->value()))
            showSet(loadRateSet(mastersFile(), c.gNewId, intId, unit, DTPDate->value()));
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Date Change) "), e);
    }
}

// Unlike a new date, a new unit is loaded without a question; if the set comes back empty, the
// boxes and grids go blank and Edit and Delete are disabled.
void frmPrdRate::unitChanged()
{
    if (m_loading || !CboUnit->isEnabled())
        return;
    try {
        showSet(loadRateSet(mastersFile(), ctx().gNewId, intId, unitId(), DTPDate->value()));
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Unit Change) "), e);
    }
}

void frmPrdRate::queueCheck()
{
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    // With the dialog as context object, Qt drops the pending call if the window is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the check, so that leaving the date again afterwards can queue a new
            // one.
            m_checkQueued = false;
            checkDate();
        },
        Qt::QueuedConnection);
}

void frmPrdRate::checkDate()
{
    // Tested again although the focus handler did so, because the window may have been closed or
    // switched to entry between queueing and running.
    if (m_checking || m_loading || !DTPDate->isEnabled() || !isVisible())
        return;
    try {
        const Context& c = ctx();
        const long unit = unitId();
        const QDate date = DTPDate->value();
        // Without a unit no rates could be entered, so the question is skipped and the result is
        // simply shown.
        if (unit <= 0 || rateSetExists(mastersFile(), c.gNewId, intId, unit, date)) {
            showSet(loadRateSet(mastersFile(), c.gNewId, intId, unit, date));
            return;
        }
        m_checking = true;
        const int answer = ui::MsgBox(QStringLiteral("Do you want to add rate entries for this date?"), ui::vbYesNo,
                                      QStringLiteral("Question"));
        m_checking = false;
        if (answer == ui::vbYes) {
            // Yes keeps the new date and unit, empties the boxes and grids and opens them for
            // entry; nothing is stored before save().
            m_checking = true;
            clearEntries();
            entryMode();
            m_checking = false;
        } else {
            // Date and unit go back as a pair; with dateChanged() muted, no set is loaded for the
            // old date combined with the new unit.
            m_loading = true;
            DTPDate->setValue(m_lastDate);
            if (m_lastUnitIndex >= 0 && m_lastUnitIndex < CboUnit->count())
                CboUnit->setCurrentIndex(m_lastUnitIndex);
            m_loading = false;
            // The date and unit put back show their own set: what Edit and
            // Save then take is what was loaded for them.
            showSet(loadRateSet(mastersFile(), c.gNewId, intId, unitId(), DTPDate->value()));
            DTPDate->setFocus();
        }
    } catch (const std::exception& e) {
        m_checking = false;
        m_loading = false;
        stepError(QStringLiteral("(Date Validate) "), e);
    }
}

void frmPrdRate::edit()
{
    // entryMode() moves the focus and locks the date, which may still hold the focus when Edit is
    // triggered from the keyboard; the flag keeps that from queueing a date check. The rates on
    // show stay as the starting point for the entry.
    m_checking = true;
    entryMode();
    m_checking = false;
}

void frmPrdRate::search()
{
    try {
        auto* dlg = new frmSearchRate(this);
        // The search window deletes itself when closed, so dlg must not be used after runModal().
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setTarget(DTPDate);
        m_loading = true;  // the chosen date is shown below, once
        dlg->PopListView(intId, static_cast<int>(unitId()));
        runModal(dlg);
        m_loading = false;
        // Picks up the date the search left in DTPDate. If no set is stored for it with the
        // current unit, the display stays as it was.
        const Context& c = ctx();
        if (unitId() > 0 && rateSetExists(mastersFile(), c.gNewId, intId, unitId(), DTPDate->value()))
            showSet(loadRateSet(mastersFile(), c.gNewId, intId, unitId(), DTPDate->value()));
    } catch (const std::exception& e) {
        m_loading = false;
        stepError(QStringLiteral("(Search) "), e);
    }
}

// Returning false holds the focus in the box. A disabled box passes unchecked, since it could not
// take the focus back anyway.
bool frmPrdRate::rateBoxLeft(QLineEdit* box)
{
    if (!box->isEnabled())
        return true;
    const std::optional<double> rate = ui::numberIn(box);
    if (!rate)
        return false;
    box->setText(twoDecimals(*rate));
    return true;
}

// Collects everything first and writes once at the end. A refused rate or a date outside the
// financial year returns before the database is touched, with the entries still on screen.
void frmPrdRate::save()
{
    const Context& c = ctx();
    RateSave s;
    s.companyId = c.gNewId;
    s.locId = c.gLocId;
    s.userId = c.gUserId;
    s.productId = intId;
    s.unitId = unitId();
    s.date = DTPDate->value();
    // A rate the rule refuses is refused at its box, never read as its leading number.
    const std::optional<double> purRate = ui::numberIn(txtPurRate);
    if (!purRate)
        return;
    const std::optional<double> salRate = ui::numberIn(txtSalRate);
    if (!salRate)
        return;
    s.purRate = *purRate;
    s.salRate = *salRate;
    s.yearFrom = c.gFinYrFrom;
    s.yearTo = c.gFinYrTo;
    if (!inFinancialYear(s.date, s.yearFrom, s.yearTo)) {
        ui::MsgBox(OutOfYearMessage, ui::vbInformation, QStringLiteral("Validation Message"));
        return;
    }
    for (Grid* g : {&m_party, &m_godown}) {
        closeEditors(*g);
        std::vector<RateRow>& rows = g->godown ? s.godowns : s.parties;
        // Stops before the last row, which is the blank entry row: with 5 rows it reads 1 to 3.
        // Rows without an id, such as one whose name was emptied with Enter, are skipped below.
        for (int r = 1; r < g->grid->rows() - 1; ++r) {
            RateRow row;
            row.id = g->grid->textMatrix(r, ColId).toLong();
            row.purRate = db::leadingNumber(g->grid->textMatrix(r, ColPur));
            row.salRate = db::leadingNumber(g->grid->textMatrix(r, ColSal));
            if (row.id > 0)
                rows.push_back(row);
        }
    }
    try {
        saveRateSet(mastersFile(), s);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Saving) "), e);
        // A failed save stays in entry mode with the typed values, so the user can correct them
        // and try again; reset() would discard them.
        return;
    }
    reset();
    DTPDate->setFocus();
}

void frmPrdRate::remove()
{
    if (ui::MsgBox(QStringLiteral("Are you sure to Delete the Rate Entries?"), ui::vbYesNo,
                   QStringLiteral("Confirmation Message"))
        != ui::vbYes)
        return;
    try {
        deleteRateSet(mastersFile(), ctx().gNewId, intId, unitId(), DTPDate->value());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Deleting) "), e);
        return;
    }
    // Reached only after a successful delete; it moves the display to the latest set that is left,
    // if there is one.
    reset();
}

// ---- grids

void frmPrdRate::closeEditors(Grid& g)
{
    // Hiding an editor that has the focus fires its leave handler, which m_checking silences. The
    // earlier value is restored because checkDate() may already have raised the flag around
    // clearEntries().
    const bool was = m_checking;
    m_checking = true;
    g.text->hide();
    g.combo->hide();
    m_checking = was;
}

// Handles a key pressed on a cell: Enter moves on, other keys open the editor for the column, the
// list for names and the text box for codes and rates. The serial number and id columns can't be
// edited.
void frmPrdRate::gridKey(Grid& g, int k)
{
    ui::FlexGrid* fg = g.grid;
    if (k == ui::KeyAsciiEnter) {
        // Read before moveRight(), which changes the current column.
        const bool last = fg->col() == ColSal;
        fg->moveRight();
        if (last)
            fg->moveHome();
        return;
    }
    const int col = fg->col();
    if (col == ColId || col == ColSr)
        return;
    // Rates need a party or godown in the row first, because save() drops rows without an id.
    const bool hasId = fg->textMatrix(fg->row(), ColId).toLong() > 0;
    if ((col == ColPur || col == ColSal) && !hasId) {
        m_checking = true;
        ui::MsgBox(g.godown ? QStringLiteral("Please select the Godown first.") : QStringLiteral("Please select the party first."),
                   ui::vbInformation, kValidationLower);
        m_checking = false;
        fg->setFocus();
        return;
    }
    if (k == '\'')
        return;
    if (col == ColName) {
        const QString cell = fg->textMatrix(fg->row(), ColName);
        if (!fg->openListEditor(g.combo, k))
            return;
        // A filled row whose name is still unchanged opens with its own entry selected, found by
        // id and not by text. If the key has already altered the text, the typed text is left
        // alone.
        const int i = hasId ? g.combo->findData(fg->textMatrix(fg->row(), ColId).toLongLong()) : -1;
        if (i >= 0 && g.combo->currentText() == cell) {
            g.combo->setCurrentIndex(i);
        } else if (!hasId) {
            // setCurrentIndex(-1) clears the edit text of an editable combo box, so what the key
            // started is kept aside and put back. With nothing selected, the list doesn't suggest
            // an entry for an empty row.
            const QString seed = g.combo->currentText();
            g.combo->setCurrentIndex(-1);
            g.combo->setEditText(seed);
        }
        ui::dropDown(g.combo);
        return;
    }
    const bool numeric = col == ColPur || col == ColSal;
    if (numeric && k != ui::KeyAsciiSpace && k != ui::KeyAsciiBack && !rateCharacter(k))
        k = 0;
    // A rate cell's editor is held to the number rule of its column; Enter refuses what it refuses.
    fg->openTextEditor(g.text, k, numeric, ui::NumberKeys::Amount);
}

// Setting k to 0 swallows the key. Enter goes to editorEnter(); in the rate columns other keys are
// held to the rate characters, while a code takes anything but an apostrophe.
void frmPrdRate::editorKey(Grid& g, int& k)
{
    if (k == '\'') {
        k = 0;
        return;
    }
    if (k == ui::KeyAsciiEnter) {
        k = 0;
        editorEnter(g);
        return;
    }
    const int col = g.grid->col();
    if ((col == ColPur || col == ColSal) && k != ui::KeyAsciiBack && !rateCharacter(k))
        k = 0;
}

// Takes over the typed text for the current cell. A code is looked up and fills the row's name and
// id; a rate is written with two decimals.
void frmPrdRate::editorEnter(Grid& g)
{
    ui::FlexGrid* fg = g.grid;
    const int row = fg->row();
    const int col = fg->col();
    const QString text = g.text->text();
    // Closes the editor under m_checking so that editorLeft() stays out, then moves on if asked:
    // from the sales rate by moveHome(), from other columns to the right. It clears the box, which
    // is why the text was copied before.
    auto done = [&](bool moveOn) {
        m_checking = true;
        g.text->clear();
        g.text->hide();
        fg->setFocus();
        m_checking = false;
        if (moveOn) {
            if (col == ColSal)
                fg->moveHome();
            else
                fg->moveRight();
        }
    };
    if (col == ColCode) {
        // An emptied code clears the row's party or godown and removes the row, unless it is the
        // last one, which has to remain for new entries.
        if (text.trimmed().isEmpty()) {
            fillRow(g, row, 0, QString(), QString());
            if (row < fg->rows() - 1)
                removeRow(g, row);
            done(false);
            return;
        }
        std::optional<RateRow> found;
        try {
            const Context& c = ctx();
            found = g.godown ? godownByCode(mastersFile(), c.gNewId, text) : partyByCode(mastersFile(), c.gNewId, text);
        } catch (const std::exception& e) {
            stepError(QStringLiteral("(Code) "), e);
            return;
        }
        if (!found) {
            m_checking = true;
            ui::MsgBox(g.godown ? QStringLiteral("There is no Godown with this code!")
                                : QStringLiteral("There is no party with this code!"),
                       ui::vbInformation, kValidationLower);
            m_checking = false;
            // The editor stays open with the unknown code in it, ready to be corrected.
            g.text->setFocus();
            return;
        }
        fillRow(g, row, found->id, text, found->name);
        addRowIfLastFilled(g);
        done(true);
        return;
    }
    // An empty rate leaves the cell's earlier value in place.
    if (text.isEmpty()) {
        done(false);
        return;
    }
    fg->setTextMatrix(row, col, twoDecimals(ui::numberValue(text)));
    done(true);
}

// Leaving by any way other than Enter drops the typed text: the cell keeps its value and the focus
// returns to the grid.
void frmPrdRate::editorLeft(Grid& g)
{
    if (m_checking || !g.text->isVisible())
        return;
    m_checking = true;
    g.text->hide();
    if (g.grid->isEnabled() && isVisible())
        g.grid->setFocus();
    m_checking = false;
}

// Takes the name from the list, on Enter or on leaving it. Both look the name up and fill the row,
// but only Enter moves on to the next cell.
void frmPrdRate::comboEnter(Grid& g, bool byEnter)
{
    ui::FlexGrid* fg = g.grid;
    const int row = fg->row();
    const QString name = g.combo->currentText();
    auto close = [&] {
        m_checking = true;
        g.combo->hide();
        if (fg->isEnabled() && isVisible())
            fg->setFocus();
        m_checking = false;
    };
    if (name.trimmed().isEmpty()) {
        fillRow(g, row, 0, QString(), QString());
        // On Enter the emptied row stays, with the cursor on it, and can be given another name; on
        // leaving the list it is removed unless it is the last.
        if (!byEnter && row < fg->rows() - 1)
            removeRow(g, row);
        close();
        return;
    }
    std::optional<RateRow> found;
    try {
        const Context& c = ctx();
        found = g.godown ? godownByName(mastersFile(), c.gNewId, c.gLocId, name) : partyByName(mastersFile(), c.gNewId, name);
    } catch (const std::exception& e) {
        // Closed before the message appears, so that the focus change it causes doesn't lead back
        // into this method.
        close();
        stepError(QStringLiteral("(Name) "), e);
        return;
    }
    if (!found) {
        m_checking = true;
        ui::MsgBox((g.godown ? QStringLiteral("The following Godown not found in master.")
                             : QStringLiteral("The following party not found in master."))
                       + QStringLiteral("\n") + name,
                   ui::vbInformation, QStringLiteral("Informative message"));
        m_checking = false;
        // The list is shown again with the unknown name for correction, and the row keeps its
        // earlier contents.
        g.combo->show();
        g.combo->setFocus();
        return;
    }
    fillRow(g, row, found->id, found->code, found->name);
    addRowIfLastFilled(g);
    close();
    if (byEnter)
        fg->moveRight();
}

// Keeps the rule that the last row is blank, on which the loop in save() relies. With 4 rows,
// filling row 3 makes it 5 and numbers the new row 4; filling an earlier row changes nothing.
void frmPrdRate::addRowIfLastFilled(Grid& g)
{
    ui::FlexGrid* fg = g.grid;
    const int last = fg->rows() - 1;
    if (fg->textMatrix(last, ColId).toLong() > 0) {
        fg->setRows(last + 2);
        fg->setTextMatrix(last + 1, ColSr, QString::number(last + 1));
    }
}

// The rows below move up; the numbers stay 1, 2, 3…
void frmPrdRate::removeRow(Grid& g, int row)
{
    ui::FlexGrid* fg = g.grid;
    const int rows = fg->rows();
    // Neither the heading nor the blank last row can be removed.
    if (row < 1 || row >= rows - 1)
        return;
    // Starts at ColCode so the serial numbers stay put. Removing row 2 of 5 copies row 3 to 2 and
    // the blank row 4 to 3; cutting the grid to 4 rows then drops the surplus blank one.
    for (int r = row; r < rows - 1; ++r)
        for (int c = ColCode; c <= ColId; ++c)
            fg->setTextMatrix(r, c, fg->textMatrix(r + 1, c));
    fg->setRows(rows - 1);
}

} // namespace vv::masters::products
