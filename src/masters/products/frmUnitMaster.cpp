/*
 * Shows the stored units in a list and adds, changes or removes them one at a time through the
 * open company's connection in ctx(). The list loads on its first show and is read afresh after a
 * delete or once the entry dialog closes; rows are not patched in place. A unit reaches the dialog
 * as an id, 0 for a new one, which has to be set before the dialog is shown because its first show
 * reads it. The dialog tests its boxes for duplicates when the focus leaves and again on saving,
 * and its closed signal brings control back to the list.
 */
#include "masters/products/frmUnitMaster.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "common/masterlists.h"
#include "services/masters/products/common.h"
#include "masters/products/formhelp.h"
#include "services/masters/products/units.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {
const app::RegisterWindow reg(QStringLiteral("frmUnitMaster"), [](QWidget* parent) { return new frmUnitMaster(parent); });
const app::RegisterWindow regEntry(QStringLiteral("frmUnitEntry"), [](QWidget* parent) { return new frmUnitEntry(parent); });

const QString kValidation = QStringLiteral("Validation Message");
// The order has to match the addColumn calls and the strings FillUnitList adds, since
// selectedUnitId reads the id back by position.
enum Column { ColName, ColShortName, ColId };

// Turns a missing connection into a db::Error, so call it inside a try block: the handler then
// shows a message where a null pointer would have been dereferenced.
db::Connection& need(const std::unique_ptr<db::Connection>& cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}
} // namespace

frmUnitMaster::frmUnitMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUnitMaster"));
    setWindowTitle(QStringLiteral("Unit Master"));
    placeTwips(this, 3000, 1000, 6105, 6135);
    lvwUnitMst = named(new ui::ReportList(this), "lvwUnitMst");
    lvwUnitMst->addColumn(QStringLiteral("Unit Name"), 3400);
    lvwUnitMst->addColumn(QStringLiteral("Unit's Short Name"), 2000);
    // Width 0 keeps the id out of sight while its text stays readable for selectedUnitId.
    lvwUnitMst->addColumn(QStringLiteral("Unit Id"), 0);
    lblUnitId = named(new QLabel(this), "lblUnitId");
    lblUnitId->hide();
    const char* const captions[] = {"&New", "&Edit", "&Delete", "&Print", "&Close"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        buttons->addWidget(Command1[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwUnitMst);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    // The key works even while the Delete button is disabled for an empty list, so DeleteUnit
    // itself tests for a selection.
    ui::onKeyDown(lvwUnitMst, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            DeleteUnit();
    });
    // A click sorts ascending each time, with no reversal on a second click, and the order lasts
    // until the next refill.
    connect(lvwUnitMst, &ui::ReportList::columnClick, this, [this](int col) {
        lvwUnitMst->setSortKey(col);
        lvwUnitMst->setSortOrder(Qt::AscendingOrder);
        lvwUnitMst->setSorted(true);
    });
    connect(Command1[0], &QPushButton::clicked, this, [this] { openEntry(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        // Id 0 must not go on from here: openEntry would take it as a request for a new unit.
        if (const int id = selectedUnitId())
            openEntry(id);
    });
    connect(Command1[2], &QPushButton::clicked, this, [this] { DeleteUnit(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] {
        // The list's own print: it stands on the unit master's right.
        app::HandOver h;
        h.right = objectName();
        if (app::VUZIrudiv* main = app::mainWindow())
            m_report = main->openWindow(QStringLiteral("RptUnitMst"), app::Instance::Shared, h);
    });
    connect(Command1[4], &QPushButton::clicked, this, [this] {
        // The guarded pointer reads null once the report is destroyed, so only a report that still
        // exists is closed along with the list.
        if (m_report)
            m_report->close();
        close();
    });
}

void frmUnitMaster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once; only the first show fills the list.
    if (m_loaded)
        return;
    m_loaded = true;
    FillUnitList();
}

void frmUnitMaster::FillUnitList()
{
    // Sorting goes off before the rows are added, so they stand in the order listUnits gives and a
    // column sort chosen earlier is dropped.
    lvwUnitMst->setSorted(false);
    lvwUnitMst->clearItems();
    try {
        for (const UnitRow& u : listUnits(need(ctx().gCnMst)))
            lvwUnitMst->addItem(QStringList{u.name, u.shortName, QString::number(u.id)});
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    // Edit and Delete need a row to act on, so they follow the row count, and the first row is
    // selected to give them one. New stays enabled for an empty list.
    const bool any = lvwUnitMst->rowCount() > 0;
    if (any)
        lvwUnitMst->setSelectedRow(0);
    else
        ui::MsgBox(QStringLiteral("There is no record in the Unit master"), ui::vbInformation);
    Command1[1]->setEnabled(any);
    Command1[2]->setEnabled(any);
}

int frmUnitMaster::selectedUnitId() const
{
    // A negative row means no selection and gives 0; a selected row whose hidden text is "7" gives
    // 7.
    const int row = lvwUnitMst->selectedRow();
    return row < 0 ? 0 : lvwUnitMst->text(row, ColId).toInt();
}

frmUnitEntry* frmUnitMaster::openEntry(int unitId)
{
    lblUnitId->setText(unitId > 0 ? QString::number(unitId) : QString());
    auto* entry = new frmUnitEntry(this);
    entry->setUnitId(unitId);
    // Connected before the dialog is shown, so a close that happens while showModal runs still
    // refills the list. The signal also comes after Cancel, so the list is then read again with
    // nothing changed.
    connect(entry, &frmUnitEntry::closed, this, [this] {
        FillUnitList();
        lvwUnitMst->setFocus();
    });
    showModal(entry);
    return entry;
}

// Use is tested twice: unitUse before the question is asked, and deleteUnit, which can still
// refuse by returning false. Both refusals show the same message.
void frmUnitMaster::DeleteUnit()
{
    const int id = selectedUnitId();
    if (id == 0)
        return;
    const Context& c = ctx();
    const QString inUse = QStringLiteral("Can't Delete. Some Tranactions are using this entry.");
    try {
        const UnitUse use = unitUse(need(c.gCnMst), need(c.gCnSys), c.gAppPath, c.gNewId, id);
        if (use.kind == UnitUse::Used) {
            ui::MsgBox(inUse, ui::vbCritical, kValidation);
            lvwUnitMst->setFocus();
            return;
        }
        // A year file that is not found stops the delete, just as a unit in use does; the user is
        // not asked to confirm.
        if (use.kind == UnitUse::YearFileMissing) {
            ui::MsgBox(QStringLiteral("File ") + use.fileName + QStringLiteral(" not found"), ui::vbCritical,
                       QStringLiteral("validation Message"));
            lvwUnitMst->setFocus();
            return;
        }
        // The second button, No, is the default, so pressing Enter out of habit keeps the unit.
        if (ui::MsgBox(QStringLiteral("Are you sure to delete the entry?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                       QStringLiteral("Confirmation Message"))
            == ui::vbYes) {
            // MasterChanged is announced only when the row was really deleted, while the list is
            // refilled after a refusal too.
            if (!deleteUnit(need(c.gCnMst), id))
                ui::MsgBox(inUse, ui::vbCritical, kValidation);
            else
                MasterChanged(MasterKind::Unit);
            FillUnitList();
        }
    } catch (...) {
        showStepError(QStringLiteral("Deleting"), currentErrInfo());
    }
    lvwUnitMst->setFocus();
}

frmUnitEntry::frmUnitEntry(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUnitEntry"));
    setWindowTitle(QStringLiteral("Add/Edit Unit Entry"));
    placeTwips(this, 3200, 3500, 5520, 1875);
    auto* grid = new QGridLayout(this);
    const char* const labels[] = {"Unit Name :", "Unit's Short Name :"};
    for (int i = 0; i < 2; ++i) {
        txtUnit[i] = new QLineEdit(this);
        txtUnit[i]->setObjectName(QStringLiteral("txtUnit_%1").arg(i));
        auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
        label->setBuddy(txtUnit[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txtUnit[i], i, 1, 1, 2);
        dropApostrophes(txtUnit[i]);
    }
    lblUnit1Id = named(new QLabel(this), "lblUnit1Id");
    lblUnit1Id->hide();
    Command1[0] = button(this, "Command1_0", "&Save");
    Command1[1] = button(this, "Command1_1", "&Cancel");
    grid->addWidget(Command1[0], 2, 1);
    grid->addWidget(Command1[1], 2, 2);

    ui::setEnterAsTab(this);
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = txtUnit[i];
        // Without the button test, leaving a duplicate name for Cancel would bring up the message
        // and pull the focus back. SaveUnit runs the same checks itself, so skipping them here
        // loses nothing.
        ui::onFocus(box, [box] { SelAllTxt(box); }, [this, i] {
            // Save and Cancel take their own decision.
            if (!focusLeftToButton(this, {Command1[0], Command1[1]}))
                unitValidating(i);
        });
    }
    connect(Command1[0], &QPushButton::clicked, this, [this] { SaveUnit(); });
    connect(Command1[1], &QPushButton::clicked, this, &QWidget::close);
}

void frmUnitEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The stored texts are loaded once, so a later show does not overwrite what has been typed;
    // the focus goes to the name each time.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    txtUnit[0]->setFocus();
}

void frmUnitEntry::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Emitted for Save, Cancel and the window's own close button alike, but not when the close was
    // refused.
    if (event->isAccepted())
        emit closed();
}

void frmUnitEntry::load()
{
    lblUnit1Id->setText(m_unitId > 0 ? QString::number(m_unitId) : QString());
    if (m_unitId <= 0)
        return;
    try {
        // When no unit has this id, both boxes stay empty and m_unitId keeps its value.
        if (const auto u = findUnit(need(ctx().gCnMst), m_unitId)) {
            txtUnit[0]->setText(u->name);
            txtUnit[1]->setText(u->shortName);
        }
    } catch (...) {
        showNamedError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// A failed query also counts as not passed, so SaveUnit stops, but then the typed text is left in
// the box.
bool frmUnitEntry::unitValidating(int box)
{
    const UnitField field = box == 0 ? UnitField::Name : UnitField::ShortName;
    try {
        if (!unitTaken(need(ctx().gCnMst), field, txtUnit[box]->text(), m_unitId))
            return true;
    } catch (...) {
        showNamedError(QStringLiteral("Unit Validating"), currentErrInfo());
        return false;
    }
    ui::MsgBox(box == 0 ? QStringLiteral("Unit Name already exist") : QStringLiteral("Unit's Short Name already exist"),
               ui::vbInformation, kValidation);
    txtUnit[box]->clear();
    txtUnit[box]->setFocus();
    return false;
}

// The checks run box by box and stop at the first failure, so the user gets one message at a time.
// With the name "Box" not taken and a blank short name, the first two pass, the third puts the
// focus in box 1, and nothing is written.
bool frmUnitEntry::SaveUnit()
{
    const auto refuseEmpty = [this](int box, const char* text) {
        ui::MsgBox(QString::fromLatin1(text), ui::vbInformation, kValidation);
        txtUnit[box]->setFocus();
        return false;
    };
    if (isBlank(txtUnit[0]->text()))
        return refuseEmpty(0, "Enter Unit Name.");
    if (!unitValidating(0))
        return false;
    if (isBlank(txtUnit[1]->text()))
        return refuseEmpty(1, "Enter Unit's Short Name.");
    if (!unitValidating(1))
        return false;
    try {
        // For a new unit the returned id replaces the 0, so unitId() names the stored row
        // afterwards. If the call throws, m_unitId is unchanged and another try is still an insert
        // or an edit as before.
        m_unitId = saveUnit(need(ctx().gCnMst), UnitSave{m_unitId, txtUnit[0]->text(), txtUnit[1]->text()});
    } catch (...) {
        showNamedError(QStringLiteral("Save Data"), currentErrInfo());
        return false;
    }
    lblUnit1Id->setText(QString::number(m_unitId));
    MasterChanged(MasterKind::Unit);
    // Said once the row is committed, so no write lock is held while the message waits.
    ui::MsgBox(QStringLiteral("Unit Entry Saved."), ui::vbInformation);
    // Locked before closing, so the saved entry can't be changed or saved again from this dialog.
    txtUnit[0]->setReadOnly(true);
    txtUnit[1]->setReadOnly(true);
    Command1[0]->setEnabled(false);
    close();
    return true;
}

} // namespace vv::masters::products
