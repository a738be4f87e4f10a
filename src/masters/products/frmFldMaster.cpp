/*
 * Lets the user list, add, edit and delete extra product fields, through two pairs of a list
 * window and an entry dialog. A list window fills itself on its first show, gives the dialog the
 * chosen id (0 for a new field) before showing it, and refills when the dialog emits closed(). The
 * dialog loads the field once, checks the name when focus leaves the box and again on saving, and
 * closes itself after a save. The first pair works on the shared connection in ctx(); the second
 * list window opens its own and lends it to its dialog.
 */
#include "masters/products/frmFldMaster.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "services/masters/products/fields.h"
#include "services/masters/products/common.h"
#include "masters/products/formhelp.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {
// The registered names equal the object names that the constructors set. An entry dialog created
// through the registry gets no setFieldId() call here, so it keeps m_fieldId 0 and starts as a new
// field.
const app::RegisterWindow reg(QStringLiteral("frmFldMaster"), [](QWidget* parent) { return new frmFldMaster(parent); });
const app::RegisterWindow regEntry(QStringLiteral("frmFldEntry"), [](QWidget* parent) { return new frmFldEntry(parent); });
const app::RegisterWindow regExt(QStringLiteral("frmPrdExtFldMst"), [](QWidget* parent) { return new frmPrdExtFldMst(parent); });
const app::RegisterWindow regExtEntry(QStringLiteral("PrdExtFldMstEntry"), [](QWidget* parent) {
    // The dialog works on the list window's connection; without the list window it can save nothing.
    auto* list = qobject_cast<frmPrdExtFldMst*>(app::WindowRegistry::instance().shared(QStringLiteral("frmPrdExtFldMst")));
    // connection() is also null until the list window has been shown, and after a failed opening.
    // The dialog still appears then; need(m_cn) throws at the first name check or save, and the
    // user gets an error message.
    return new PrdExtFldMstEntry(list ? list->connection() : nullptr, parent);
});

const QString kValidation = QStringLiteral("Validation Message");
const QString kInUse = QStringLiteral("Can't Delete. Some Tranactions are using this entry.");
const QString kConfirmDelete = QStringLiteral("Are you sure to delete the entry?");

// Turns a null connection into a db::Error. The callers use it inside their try blocks, so a
// connection that was never opened ends in showStepError() like a failed query, not in a null
// dereference.
db::Connection& need(db::Connection* cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}
db::Connection& mst() { return need(ctx().gCnMst.get()); }

// A header click sorts ascending by that column. A second click on the same column sorts ascending
// again; the direction does not toggle.
void sortOnClick(ui::ReportList* list)
{
    QObject::connect(list, &ui::ReportList::columnClick, list, [list](int col) {
        list->setSortKey(col);
        list->setSortOrder(Qt::AscendingOrder);
        list->setSorted(true);
    });
}

// The second button, No, is the default, so a stray Enter keeps the entry.
bool askDelete()
{
    return ui::MsgBox(kConfirmDelete, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Confirmation Message"))
        == ui::vbYes;
}

// A template because both dialogs declare their own closed() signal and share no base class that
// has it. The list is the context object of the connection, so Qt drops the connection when the
// list is destroyed and refill, which captures the window, is not called after that.
template <typename Dialog>
void whenClosed(Dialog* dialog, QWidget* list, std::function<void()> refill)
{
    QObject::connect(dialog, &Dialog::closed, list, [list, refill] {
        refill();
        list->setFocus();
    });
}
} // namespace

// ---------------------------------------------------------------- frmFldMaster

frmFldMaster::frmFldMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFldMaster"));
    setWindowTitle(QStringLiteral("Extra Field Master"));
    placeTwips(this, 2500, 100, 6225, 6255);
    lvwFldMst = named(new ui::ReportList(this), "lvwFldMst");
    lvwFldMst->addColumn(QStringLiteral("Extra Field Name"), 2000);
    lvwFldMst->addColumn(QStringLiteral("Field Validation"), 3400);
    // The zero-width column carries the id along with its row, so sorting cannot separate the two.
    // selectedFieldId() reads it as column 2; a column inserted before it would shift that index.
    lvwFldMst->addColumn(QStringLiteral("Field Id"), 0);
    lblFldId = named(new QLabel(this), "lblFldId");
    lblFldId->hide();
    const char* const captions[] = {"&New", "&Edit", "&Delete", "&Print", "C&lose"};
    auto* buttons = new QHBoxLayout;
    // The buttons are addressed by number from here on, in the order of the captions: 0 New, 1
    // Edit, 2 Delete, 4 Close. A change of that order must be carried into the connections below
    // and into fill().
    for (int i = 0; i < 5; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        buttons->addWidget(Command1[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwFldMst);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    sortOnClick(lvwFldMst);
    // The Delete key takes the same path as the button, with the guard and the question.
    ui::onKeyDown(lvwFldMst, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    connect(Command1[0], &QPushButton::clicked, this, [this] { openEntry(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { editSelected(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(Command1[4], &QPushButton::clicked, this, &QWidget::close);
}

// Loads on the first show only. The flag is set before fill() because fill() can put up a message,
// and a show event arriving meanwhile must not start a second load.
void frmFldMaster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    fill();
}

// Reads the current company's fields anew. Sorting is off while the rows go in and is switched on
// before row 0 is selected, so the selection is made after the rows have been put in order.
void frmFldMaster::fill()
{
    lvwFldMst->setSorted(false);
    lvwFldMst->clearItems();
    try {
        for (const FieldRow& f : listFields(mst(), ctx().gNewId))
            lvwFldMst->addItem(QStringList{f.name, fieldKindListText(f.kind), QString::number(f.id)});
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    // If listFields() throws, no row has been added, so Edit and Delete are disabled just as for a
    // company without fields. New is not touched here and stays usable.
    const bool any = lvwFldMst->rowCount() > 0;
    if (any) {
        lvwFldMst->setSorted(true);
        lvwFldMst->setSelectedRow(0);
    } else {
        ui::MsgBox(QStringLiteral("There is no record in the Field Master"), ui::vbInformation);
    }
    Command1[1]->setEnabled(any);
    Command1[2]->setEnabled(any);
}

// Gives the id from the hidden column, or 0 when no row is selected. A selected row whose third
// column reads "17" gives 17. Field ids must therefore never be 0.
int frmFldMaster::selectedFieldId() const
{
    const int row = lvwFldMst->selectedRow();
    return row < 0 ? 0 : lvwFldMst->text(row, 2).toInt();
}

// The id is set and closed() is connected before showModal(): the dialog reads the id once, in its
// first showEvent(), and the refill has to be in place before the dialog can close.
frmFldEntry* frmFldMaster::openEntry(int fieldId)
{
    lblFldId->setText(fieldId > 0 ? QString::number(fieldId) : QString());
    auto* entry = new frmFldEntry(this);
    entry->setFieldId(fieldId);
    whenClosed(entry, lvwFldMst, [this] { fill(); });
    showModal(entry);
    return entry;
}

// An id of 0 has to stop here, since openEntry(0) would start a new field instead of editing. It
// is tested first so that the guard is not run when nothing is selected.
void frmFldMaster::editSelected()
{
    const int id = selectedFieldId();
    if (id == 0 || !ChkEditDelPass(ctx().gUserId, QDate()))
        return;
    openEntry(id);
}

// Use is tested at two points. fieldInUse() comes before the question, so the user is not asked
// about a field that has to stay; a false result from deleteField() gives the same message, for
// instance when the field came into use while the question was open. The list is refilled after
// either result of the deletion.
void frmFldMaster::deleteSelected()
{
    const int id = selectedFieldId();
    if (id == 0 || !ChkEditDelPass(ctx().gUserId, QDate()))
        return;
    try {
        if (fieldInUse(mst(), id)) {
            ui::MsgBox(kInUse, ui::vbCritical, kValidation);
        } else if (askDelete()) {
            if (!deleteField(mst(), id))
                ui::MsgBox(kInUse, ui::vbCritical, kValidation);
            fill();
        }
    } catch (...) {
        showStepError(QStringLiteral("Deleting"), currentErrInfo());
    }
    lvwFldMst->setFocus();
}

// ---------------------------------------------------------------- frmFldEntry

frmFldEntry::frmFldEntry(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFldEntry"));
    setWindowTitle(QStringLiteral("Add/Edit Field Entry"));
    placeTwips(this, 3000, 3000, 4965, 1980);
    txtFld = named(new QLineEdit(this), "txtFld");
    cmbFldValid = named(new QComboBox(this), "cmbFldValid");
    // The kind is stored as item data. load() and save() work with that number, so the displayed
    // texts can change without touching stored fields.
    for (int kind = 0; kind < kFieldKinds; ++kind)
        cmbFldValid->addItem(fieldKindDialogText(kind), kind);
    lblPrdFldId = named(new QLabel(this), "lblPrdFldId");
    lblPrdFldId->hide();
    Command1[0] = button(this, "Command1_0", "&Save");
    Command1[1] = button(this, "Command1_1", "&Cancel");
    auto* grid = new QGridLayout(this);
    auto* l1 = new QLabel(QStringLiteral("Field Name :"), this);
    auto* l2 = new QLabel(QStringLiteral("Field Validation :"), this);
    l1->setBuddy(txtFld);
    l2->setBuddy(cmbFldValid);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(txtFld, 0, 1, 1, 2);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(cmbFldValid, 1, 1, 1, 2);
    grid->addWidget(Command1[0], 2, 1);
    grid->addWidget(Command1[1], 2, 2);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(cmbFldValid);
    // Leaving the box for Save or Cancel skips the check: Cancel must not be held up by a message
    // about the name, and save() makes the same check itself.
    ui::onFocus(txtFld, {}, [this] {
        if (!focusLeftToButton(this, {Command1[0], Command1[1]}))
            nameLeft();
    });
    connect(Command1[0], &QPushButton::clicked, this, [this] { save(); });
    connect(Command1[1], &QPushButton::clicked, this, &QWidget::close);
}

// The field is loaded once, so showing the dialog again does not overwrite what has been typed.
// Focus goes to the name box on every show.
void frmFldEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    txtFld->setFocus();
}

// closed() is emitted only for an accepted close, as a refused one leaves the dialog open. Cancel
// ends here as well, so the list also refills when nothing was saved.
void frmFldEntry::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// For a new field this sets just the defaults, the first kind and an empty id label, and makes no
// query.
void frmFldEntry::load()
{
    cmbFldValid->setCurrentIndex(0);
    lblPrdFldId->setText(m_fieldId > 0 ? QString::number(m_fieldId) : QString());
    if (m_fieldId <= 0)
        return;
    try {
        if (const auto f = findField(mst(), m_fieldId)) {
            txtFld->setText(f->name);
            // Looks for the item whose data is the stored kind. A kind without an item gives -1,
            // and the first item then stays selected.
            const int index = cmbFldValid->findData(f->kind);
            if (index >= 0)
                cmbFldValid->setCurrentIndex(index);
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// The field's own id goes with the query because an edited field's unchanged name is already
// stored. A taken name is cleared and focus pulled back; a failed query leaves the text as it is.
void frmFldEntry::nameLeft()
{
    try {
        if (!fieldNameTaken(mst(), txtFld->text(), m_fieldId))
            return;
    } catch (...) {
        showStepError(QStringLiteral("Validating"), currentErrInfo());
        return;
    }
    ui::MsgBox(QStringLiteral("Name already exist."), ui::vbInformation, kValidation);
    txtFld->clear();
    txtFld->setFocus();
}

// Returns true only after the field has been stored. After any failure the dialog stays open for
// another try.
bool frmFldEntry::save()
{
    if (isBlank(txtFld->text())) {
        ui::MsgBox(QStringLiteral("Enter Field Name."), ui::vbInformation, kValidation);
        txtFld->setFocus();
        return false;
    }
    try {
        // Needed although nameLeft() checks too: a click on Save straight from the name box
        // bypasses that check.
        if (fieldNameTaken(mst(), txtFld->text(), m_fieldId)) {
            ui::MsgBox(QStringLiteral("Name already exist."), ui::vbInformation, kValidation);
            txtFld->clear();
            txtFld->setFocus();
            return false;
        }
        FieldSave in;
        in.id = m_fieldId;
        in.name = txtFld->text();
        in.kind = cmbFldValid->currentData().toInt();
        // An id of 0 stands for a new field. The id that comes back replaces it, so from here on
        // the dialog stands for the stored field.
        m_fieldId = saveField(mst(), ctx().gNewId, in);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    lblPrdFldId->setText(QString::number(m_fieldId));
    ui::MsgBox(QStringLiteral("Field Entry Saved."), ui::vbInformation);
    // The inputs and Save are locked before close(), so the field cannot be changed or saved again
    // from this dialog even if it were to stay open.
    txtFld->setReadOnly(true);
    cmbFldValid->setEnabled(false);
    Command1[0]->setEnabled(false);
    close();
    return true;
}

// ---------------------------------------------------------------- frmPrdExtFldMst

frmPrdExtFldMst::frmPrdExtFldMst(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrdExtFldMst"));
    setWindowTitle(QStringLiteral("Product Extra Field Master"));
    placeTwips(this, 3500, 1500, 5685, 6135);
    lvwPrdExtFldMst = named(new ui::ReportList(this), "lvwPrdExtFldMst");
    lvwPrdExtFldMst->addColumn(QStringLiteral("Product Field Name"), 5000);
    // Here the hidden id is column 1, which is where this window's selectedFieldId() looks.
    lvwPrdExtFldMst->addColumn(QStringLiteral("Id"), 0);
    lblextmstid = named(new QLabel(this), "lblextmstid");
    lblextmstid->hide();
    cmdnew = button(this, "cmdnew", "&New");
    cmdedit = button(this, "cmdedit", "&Edit");
    cmddelete = button(this, "cmddelete", "&Delete");
    cmdrint = button(this, "cmdrint", "&Print");
    cmdclose = button(this, "cmdclose", "&Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdnew, cmdedit, cmddelete, cmdrint, cmdclose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwPrdExtFldMst);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    sortOnClick(lvwPrdExtFldMst);
    ui::onKeyDown(lvwPrdExtFldMst, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    connect(cmdnew, &QPushButton::clicked, this, [this] { openEntry(0); });
    connect(cmdedit, &QPushButton::clicked, this, [this] {
        if (const int id = selectedFieldId())
            openEntry(id);
    });
    connect(cmddelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

frmPrdExtFldMst::~frmPrdExtFldMst() = default;

// New and Edit are switched off first and come back in fill(). If the connection cannot be opened,
// the method returns before fill() and both stay off, so no entry dialog can be started from the
// buttons without a connection.
void frmPrdExtFldMst::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    cmdnew->setEnabled(false);
    cmdedit->setEnabled(false);
    try {
        // Opened once per window and owned by it. Entry dialogs get the bare pointer, so they
        // depend on this window staying alive while they work.
        cnMst = std::make_unique<db::Connection>(ctx().gMstDbPath);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
        return;
    }
    fill();
}

// Works like the other list's fill() but is not limited to a company: listAllFields() gets no
// company id.
void frmPrdExtFldMst::fill()
{
    lvwPrdExtFldMst->setSorted(false);
    lvwPrdExtFldMst->clearItems();
    try {
        for (const FieldRow& f : listAllFields(need(cnMst.get())))
            lvwPrdExtFldMst->addItem(QStringList{f.name, QString::number(f.id)});
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    const bool any = lvwPrdExtFldMst->rowCount() > 0;
    if (any) {
        lvwPrdExtFldMst->setSorted(true);
        lvwPrdExtFldMst->setSelectedRow(0);
    } else {
        ui::MsgBox(QStringLiteral("There is no record in the CNT Extra Master"), ui::vbInformation);
    }
    // New is enabled even when the list is empty or could not be read; Edit needs at least one
    // row.
    cmdnew->setEnabled(true);
    cmdedit->setEnabled(any);
}

// As in the other list, 0 means that no row is selected, and both the Edit button and
// deleteSelected() then do nothing.
int frmPrdExtFldMst::selectedFieldId() const
{
    const int row = lvwPrdExtFldMst->selectedRow();
    return row < 0 ? 0 : lvwPrdExtFldMst->text(row, 1).toInt();
}

// The dialog receives the connection as it is at this moment, which may be null; it reports that
// itself when it first needs the database.
PrdExtFldMstEntry* frmPrdExtFldMst::openEntry(int fieldId)
{
    lblextmstid->setText(fieldId > 0 ? QString::number(fieldId) : QString());
    auto* entry = new PrdExtFldMstEntry(cnMst.get(), this);
    entry->setFieldId(fieldId);
    whenClosed(entry, lvwPrdExtFldMst, [this] { fill(); });
    showModal(entry);
    return entry;
}

void frmPrdExtFldMst::deleteSelected()
{
    const int id = selectedFieldId();
    if (id == 0)
        return;
    lblextmstid->setText(QString::number(id));
    try {
        // A field whose values products hold stays: the next field would take its id and its values.
        if (fieldInUse(need(cnMst.get()), id)) {
            ui::MsgBox(kInUse, ui::vbCritical, kValidation);
        } else if (askDelete()) {
            // A false result means that the field could not go although the check above had found
            // it free. The refill follows in both cases, so the list shows what is stored now.
            if (!deleteField(need(cnMst.get()), id))
                ui::MsgBox(kInUse, ui::vbCritical, kValidation);
            fill();
        }
    } catch (...) {
        showStepError(QStringLiteral("Deleting"), currentErrInfo());
    }
    lvwPrdExtFldMst->setFocus();
}

// ---------------------------------------------------------------- PrdExtFldMstEntry

PrdExtFldMstEntry::PrdExtFldMstEntry(db::Connection* cn, QWidget* parent) : QWidget(parent), m_cn(cn)
{
    // m_cn is borrowed from the list window and never deleted here. It may be null, which is why
    // each use goes through need().
    setObjectName(QStringLiteral("PrdExtFldMstEntry"));
    setWindowTitle(QStringLiteral("Add/Edit Product Extra Field Master Entry"));
    placeTwips(this, 3700, 3000, 5115, 2190);
    txtextname = named(new QLineEdit(this), "txtextname");
    dropApostrophes(txtextname);
    lblextmstid1 = named(new QLabel(this), "lblextmstid1");
    lblextmstid1->hide();
    cmdsave = button(this, "cmdsave", "&Save");
    cmdcancel = button(this, "cmdcancel", "&Cancel");
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Name :"), this);
    label->setBuddy(txtextname);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtextname, 0, 1, 1, 2);
    grid->addWidget(cmdsave, 1, 1);
    grid->addWidget(cmdcancel, 1, 2);

    ui::setEnterAsTab(this);
    // Gaining focus selects the text for overtyping. Losing it to a button skips nameCheck(),
    // which save() calls anyway.
    ui::onFocus(txtextname, [this] { SelAllTxt(txtextname); }, [this] {
        if (!focusLeftToButton(this, {cmdsave, cmdcancel}))
            nameCheck();
    });
    connect(cmdsave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdcancel, &QPushButton::clicked, this, &QWidget::close);
}

// Like the other dialog, it reads the field once and sets focus on every show. With m_fieldId 0
// the connection is not touched, so a new entry opens even without one.
void PrdExtFldMstEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        lblextmstid1->setText(m_fieldId > 0 ? QString::number(m_fieldId) : QString());
        if (m_fieldId > 0) {
            try {
                if (const auto f = findField(need(m_cn), m_fieldId))
                    txtextname->setText(f->name);
            } catch (...) {
                showStepError(QStringLiteral("Loading"), currentErrInfo());
            }
        }
    }
    txtextname->setFocus();
    SelAllTxt(txtextname);
}

void PrdExtFldMstEntry::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// Returns true only if the query succeeded and found the name free. A failed query gives false
// too, so save() does not store a name that could not be checked.
bool PrdExtFldMstEntry::nameCheck()
{
    try {
        if (!fieldNameTaken(need(m_cn), txtextname->text(), m_fieldId))
            return true;
    } catch (...) {
        showStepError(QStringLiteral("Validating"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Product Extra Field Name already exist"), ui::vbInformation, kValidation);
    txtextname->clear();
    txtextname->setFocus();
    return false;
}

// Tests for a blank name first, then runs nameCheck(), which has already told the user what is
// wrong when it returns false. A successful save closes the dialog, and closed() then makes the
// list refill.
bool PrdExtFldMstEntry::save()
{
    if (isBlank(txtextname->text())) {
        ui::MsgBox(QStringLiteral("Enter Product Extra Field  Name."), ui::vbInformation, kValidation);
        txtextname->setFocus();
        return false;
    }
    if (!nameCheck())
        return false;
    try {
        FieldSave in;
        in.id = m_fieldId;
        in.name = txtextname->text();
        in.kind = m_fieldId > 0 ? std::nullopt : std::optional<int>(0);  // an edited field keeps its kind
        in.takenText = QStringLiteral("Product Extra Field Name already exist");
        // The company id is passed although the list spans companies. As in the other dialog, the
        // returned id replaces the 0 of a new field.
        m_fieldId = saveField(need(m_cn), ctx().gNewId, in);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    lblextmstid1->setText(QString::number(m_fieldId));
    ui::MsgBox(QStringLiteral("Entry Saved."), ui::vbInformation);
    txtextname->setReadOnly(true);
    close();
    return true;
}

} // namespace vv::masters::products
