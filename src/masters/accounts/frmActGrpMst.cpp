/*
 * Runs the window that creates, shows, edits and deletes one account group at a time. Its state
 * lives in the enabled buttons, in lblId, which holds the id of the group on screen, and in
 * m_newMode, which tells a new group from a stored one. ClearActGrp sets the idle state, and
 * openFields sets the other two, fields open or closed. The search dialog hands its choice over
 * through lblId, and afterSearch loads it. Reading, checking and writing go through service
 * functions on masterFile(), whose exceptions the handlers turn into messages.
 */
#include "masters/accounts/frmActGrpMst.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "services/masters/accounts/actgrpservice.h"
#include "masters/accounts/frmSrchAct.h"
#include "masters/accounts/mastersfile.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::masters {

namespace {
// Building this object at program start registers the factory under the window's name.
const app::RegisterWindow registration(QStringLiteral("frmActGrpMst"),
                                       [](QWidget* parent) { return new frmActGrpMst(parent); });

const QString kValidation = QStringLiteral("Validation message");


// Returns the pointer with its own type, so a control can be created, named and stored in one
// statement.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmActGrpMst::frmActGrpMst(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmActGrpMst"));
    setWindowTitle(QStringLiteral("Account Group Master"));

    txtGrpName = named(new QLineEdit(this), "txtGrpName");
    txtGrpCode = named(new QLineEdit(this), "txtGrpCode");
    txtGrpName->setMaxLength(50);
    txtGrpCode->setMaxLength(20);
    cmbGrpType = named(new QComboBox(this), "cmbGrpType");
    cmbGrpType->setEditable(false);
    chkPNL = named(new QCheckBox(QStringLiteral("This is trading account Group"), this), "chkPNL");
    lblId = named(new QLabel(this), "lblId");
    ui::setTag(lblId, QStringLiteral("VAL"));
    lblId->setMinimumWidth(ui::twipsToPixels(900));
    cmdNew = named(new QPushButton(QStringLiteral("&New"), this), "cmdNew");
    cmdEdit = named(new QPushButton(QStringLiteral("&Edit"), this), "cmdEdit");
    cmdDel = named(new QPushButton(QStringLiteral("&Delete"), this), "cmdDel");
    cmdSearch = named(new QPushButton(QStringLiteral("Sea&rch"), this), "cmdSearch");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose");

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Group Name", txtGrpName}, {"Group Code", txtGrpCode}, {"Group Type", cmbGrpType}};
    int r = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        // The three fields take rows 0 to 2, which leaves r at 3 for the check box and the id.
        grid->addWidget(field, r++, 1, 1, 3);
    }
    grid->addWidget(chkPNL, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Id"), this), r, 2, Qt::AlignRight);
    grid->addWidget(lblId, r, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDel, cmdSearch, cmdSave, cmdCancel, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    resize(ui::twipsToPixels(6240), ui::twipsToPixels(3945));
    app::setPlacement(this, 2000, 500);

    ui::setEnterAsTab(this);
    for (QLineEdit* e : {txtGrpName, txtGrpCode})
        ui::onFocus(e, [e] { SelAllTxt(e); });
    ui::setDropDownOnFocus(cmbGrpType);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Qt creates controls enabled, so the window has to be put into the idle state once before it
    // is used.
    FillGrpTypes();
    ClearActGrp();
}

// Each item carries its index in kGroupTypes as data; SelGrpType looks that number up and
// cmdSave_Click reads it back. Nothing is preselected.
void frmActGrpMst::FillGrpTypes()
{
    cmbGrpType->clear();
    for (int i = 0; i < kGroupTypeCount; ++i)
        cmbGrpType->addItem(QString::fromLatin1(kGroupTypes[i].caption), i);
    cmbGrpType->setCurrentIndex(-1);
}

// A negative position, or one that no item carries, leaves the list without a selection; 0 selects
// the item made from kGroupTypes[0].
void frmActGrpMst::SelGrpType(int position)
{
    cmbGrpType->setCurrentIndex(position < 0 ? -1 : cmbGrpType->findData(position));
}

// True serves New and Edit, false a group that is only shown. Save goes with open fields, while
// Edit, Delete and Search go with closed ones, so a search cannot replace a half-typed entry.
void frmActGrpMst::openFields(bool open)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrpName, txtGrpCode, cmbGrpType, chkPNL})
        w->setEnabled(open);
    cmdSave->setEnabled(open);
    cmdCancel->setEnabled(true);
    cmdClose->setEnabled(true);
    // The button comes back only through ClearActGrp, so a new entry does not start on top of a
    // group still on screen.
    cmdNew->setEnabled(false);
    cmdEdit->setEnabled(!open);
    cmdDel->setEnabled(!open);
    cmdSearch->setEnabled(!open);
}

void frmActGrpMst::ClearActGrp()
{
    cmdNew->setEnabled(true);
    cmdSearch->setEnabled(true);
    cmdClose->setEnabled(true);
    for (QPushButton* b : {cmdEdit, cmdDel, cmdSave, cmdCancel})
        b->setEnabled(false);
    chkPNL->setChecked(false);
    txtGrpName->clear();
    txtGrpCode->clear();
    lblId->clear();
    cmbGrpType->setCurrentIndex(-1);
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrpName, txtGrpCode, cmbGrpType, chkPNL})
        w->setEnabled(false);
    // cmdEdit_Click leaves this flag alone and relies on the reset here: were it still true, the
    // save would send id 0 and not the id of the edited group.
    m_newMode = false;
}

// The fields open before the id is read, so a failed read shows a message and leaves the entry
// usable with an empty id label.
void frmActGrpMst::cmdNew_Click()
{
    m_newMode = true;
    openFields(true);
    try {
        // Provisional: the save takes the id again inside its transaction.
        lblId->setText(QString::number(nextActGrpId(masterFile())));
    } catch (...) {
        showNamedError(QStringLiteral("New Click"), currentErrInfo());
    }
    txtGrpName->setFocus();
}

void frmActGrpMst::cmdSearch_Click()
{
    // exec() blocks until the dialog closes. Its return value is not used, since lblId tells
    // afterSearch what was picked.
    frmSrchActGrp dialog(this);
    dialog.exec();
    afterSearch();
}

void frmActGrpMst::afterSearch()
{
    // ShowActGrp runs only when there is an id. Its false result covers both a failed read and a
    // missing row, and either one ends in the idle state.
    if (lblId->text().isEmpty() || !ShowActGrp()) {
        ClearActGrp();
    } else {
        openFields(false);
        cmdNew->setEnabled(false);
        cmdSave->setEnabled(false);
    }
    // Shown or idle again: the keyboard starts at the first control that works.
    ui::focusFirstControl(this);
}

bool frmActGrpMst::ShowActGrp()
{
    std::optional<ActGrpRow> row;
    try {
        row = findActGrp(masterFile(), lblId->text().toInt());
    } catch (...) {
        showNamedError(QStringLiteral("Searching"), currentErrInfo());
        return false;
    }
    if (!row) {
        ui::MsgBox(QStringLiteral("Some body else might have deleted this record.\r\nPlease search once again"));
        lblId->clear();
        return false;
    }
    txtGrpName->setText(row->name);
    txtGrpCode->setText(row->code);
    SelGrpType(groupTypePosition(row->type));
    // Only the first character counts: "10" ticks the box, "01" or an empty text clears it.
    chkPNL->setChecked(row->ext.startsWith(u'1'));
    return true;
}

// A reserved group, one with an id up to kLastReservedId, brings a warning but can still be
// edited. lblId keeps its text, as the save takes the id from it.
void frmActGrpMst::cmdEdit_Click()
{
    if (lblId->text().toInt() <= kLastReservedId)
        ui::MsgBox(QStringLiteral("This is reserved group name, be carefull to modify this."), ui::vbInformation,
                   QStringLiteral("Informative message"));
    openFields(true);
    txtGrpName->setFocus();
}

void frmActGrpMst::refuse(const QString& text, const QString& title, QWidget* focus)
{
    // The message comes first, so that the focus is set once it has been closed and stays on the
    // field to correct.
    ui::MsgBox(text, ui::vbInformation, title);
    focus->setFocus();
}

void frmActGrpMst::cmdSave_Click()
{
    ActGrpInput in;
    // Id 0 marks a new group, so the provisional number on the label is not passed on.
    in.id = m_newMode ? 0 : lblId->text().toInt();
    in.name = txtGrpName->text();
    in.code = txtGrpCode->text();
    in.typePosition = cmbGrpType->currentIndex() < 0 ? -1 : cmbGrpType->currentData().toInt();
    in.trading = chkPNL->isChecked();
    ActGrpSaved saved;
    try {
        // SaveActGrp replaces the whole result and may bring a fault of its own, so the fault is
        // tested after both calls.
        saved.fault = ValidateActGrp(masterFile(), in, ctx().gNewId);
        if (saved.fault == ActGrpFault::None)
            saved = SaveActGrp(masterFile(), in, ctx().gNewId, ctx().gYearId);
    } catch (...) {
        // Nothing was written: the window keeps what was typed.
        showNamedError(QStringLiteral("Saving"), currentErrInfo());
        return;
    }
    if (saved.fault != ActGrpFault::None) {
        // The cast gives both branches one type, as a combo box pointer and a line edit pointer
        // have no common one for the conditional. Faults other than NoType send the focus to the
        // name.
        refuse(actGrpFaultText(saved.fault), actGrpFaultTitle(saved.fault),
               saved.fault == ActGrpFault::NoType ? static_cast<QWidget*>(cmbGrpType) : txtGrpName);
        return;
    }
    // A group deleted by someone else cannot be corrected in the window, so it is cleared below
    // just as after a normal save.
    if (saved.gone)
        ui::MsgBox(QStringLiteral("Some body else has deleted this record.\r\nPlease search again."));
    ClearActGrp();
}

void frmActGrpMst::cmdDel_Click()
{
    const int id = lblId->text().toInt();
    try {
        if (!GrpHasActs(masterFile(), id)) {
            ui::MsgBox(QStringLiteral("There are some accounts under this group, therefore it can not be deleted."),
                       ui::vbOKOnly, kValidation);
            return;
        }
        if (id <= kLastReservedId) {
            ui::MsgBox(QStringLiteral("Upto 30 are reserved groups names, and can not be deleted."), ui::vbOKOnly,
                       QStringLiteral("Information"));
            return;
        }
        // No is the default button, so a hasty Enter deletes nothing.
        if (ui::MsgBox(QStringLiteral("Are you sure you want to delete?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Warning"))
            != ui::vbYes)
            return;
        if (!deleteActGrp(masterFile(), id))
            ui::MsgBox(QStringLiteral("Some body else has deleted this record.\r\nPlease search again."));
    } catch (...) {
        showNamedError(QStringLiteral("Deleting"), currentErrInfo());
    }
    // Reached after a deletion, a vanished row and an error alike; the returns above leave the
    // group on screen.
    ClearActGrp();
}

void frmActGrpMst::cmdCancel_Click()
{
    // Qt gives a disabled button no focus, so ClearActGrp has to enable New before the focus moves
    // there.
    ClearActGrp();
    cmdNew->setFocus();
}

} // namespace vv::masters
