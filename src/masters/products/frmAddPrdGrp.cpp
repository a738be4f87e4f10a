/*
 * Adds or edits one product sub group. For an add, the constructor derives the main group from the
 * chosen tree node, locks the combo to it and proposes a code; for an edit, it only fills the
 * combo, and TxtDisplay must be called to load the row. Saving checks the input first, then
 * writes, and a refusal from either step goes through refuse, which shows the message and moves
 * the focus. The outcome reaches the opener through the bool behind m_addOk, which may be null but
 * must otherwise outlive the dialog.
 */
#include "masters/products/frmAddPrdGrp.h"

#include "common/context.h"
#include "masters/products/groupform.h"
#include "services/masters/products/prdgroups.h"
#include "masters/products/prdtree.h"
#include "masters/products/mastersfile.h"
#include "masters/products/steperror.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace vv::masters::products {

namespace {
const QString kValidation = QStringLiteral("Validation message");

// The main group a new sub group goes under: the chosen node itself for a
// main group, its parent for a sub group, its grandparent for a product.
long mainGroupOfNode(const QStringList& keys)
{
    if (keys.isEmpty())
        return 0;
    // Index of the main group in keys, which run from the chosen node upwards. For a product they
    // are product, sub group, main group, so the index is 2.
    int up = -1;
    switch (kindOfKey(keys[0])) {
    case NodeKind::MainGroup: up = 0; break;
    case NodeKind::SubGroup: up = 1; break;
    case NodeKind::Product: up = 2; break;
    default: return 0;
    }
    // A path that is too short, or that holds another kind of node at that place, gives 0 instead
    // of a wrong id.
    return up < keys.size() && kindOfKey(keys[up]) == NodeKind::MainGroup ? idOfKey(keys[up]) : 0;
}
} // namespace

// An add drops the id passed in and uses 0, the value that validate and save then hand on for a
// new group.
frmAddPrdGrp::frmAddPrdGrp(bool add, long id, const QStringList& nodeKeys, bool* addOk, QWidget* parent)
    : QDialog(parent), m_add(add), m_id(add ? 0 : id), m_addOk(addOk)
{
    setObjectName(QStringLiteral("frmAddPrdGrp"));
    setWindowTitle(QStringLiteral("Add/Edit Product Group Master"));
    // A dialog of its own on the screen: placed there, not in the work area.
    move(ui::twipsToPixels(3000), ui::twipsToPixels(3000));
    resize(ui::twipsToPixels(5670), ui::twipsToPixels(3285));

    CboGroup = new QComboBox(this);
    CboGroup->setObjectName(QStringLiteral("CboGroup"));
    ui::setDropDownOnFocus(CboGroup);
    // The box is locked: a sub group stays under the main group it was added to.
    connect(CboGroup, &QComboBox::activated, this, [this] {
        if (CboGroup->currentIndex() != m_lockedIndex)
            CboGroup->setCurrentIndex(m_lockedIndex);
    });
    // The code is proposed and may be typed over; an empty one is taken.
    txtCode = groupTextBox(this, "txtCode", false);
    TxtName = groupTextBox(this, "TxtName", true);
    TxtRemark = groupTextBox(this, "TxtRemark", false);
    CmdSave = new QPushButton(QStringLiteral("&Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setAutoDefault(false);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Group"), this), 0, 0);
    grid->addWidget(CboGroup, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Code"), this), 1, 0);
    grid->addWidget(txtCode, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 2, 0);
    grid->addWidget(TxtName, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), this), 3, 0);
    grid->addWidget(TxtRemark, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setTabOrder(CboGroup, txtCode);
    setTabOrder(txtCode, TxtName);
    setTabOrder(TxtName, TxtRemark);
    setTabOrder(TxtRemark, CmdSave);
    setTabOrder(CmdSave, CmdCancel);
    ui::setEnterAsTab(this);

    connect(CmdSave, &QPushButton::clicked, this, &frmAddPrdGrp::save);
    // The flag is written before reject, so the opener finds it set once the dialog has closed.
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        if (m_addOk)
            *m_addOk = false;
        reject();
    });

    // The combo must be filled first, because chooseMainGroup looks the id up among its entries.
    ComboList();
    if (m_add) {
        try {
            TxtName->clear();
            txtCode->clear();
            TxtRemark->clear();
            const long mainId = mainGroupOfNode(nodeKeys);
            chooseMainGroup(mainId);
            bool found = false;
            const MainGroupRow main = loadMainGroup(mastersFile(), static_cast<int>(mainId), &found);
            // Without a main group there is no code to build on, and the box stays empty.
            if (found)
                txtCode->setText(nextSubGroupCode(mastersFile(), ctx().gNewId, main.code));
        } catch (const std::exception& e) {
            stepError(QStringLiteral("(Loading) "), e);
        }
    }
}

void frmAddPrdGrp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The name is typed first; the code is proposed.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        TxtName->setFocus();
    }
}

void frmAddPrdGrp::ComboList()
{
    try {
        CboGroup->clear();
        for (const MainGroupRow& m : mainGroups(mastersFile(), ctx().gNewId))
            CboGroup->addItem(m.name, m.id);
        CboGroup->setCurrentIndex(-1);
        // Must change together with the combo's index, or the activated handler would jump back to
        // an entry of the old list.
        m_lockedIndex = -1;
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(ComboList) "), e);
    }
}

void frmAddPrdGrp::chooseMainGroup(long mainGroupId)
{
    // findData gives -1 for an id that is not in the list. The combo then shows nothing and stays
    // locked that way.
    m_lockedIndex = CboGroup->findData(static_cast<int>(mainGroupId));
    CboGroup->setCurrentIndex(m_lockedIndex);
}

void frmAddPrdGrp::TxtDisplay()
{
    try {
        const SubGroupRow row = loadSubGroup(mastersFile(), static_cast<int>(m_id));
        // Moves the lock as well as the choice, so an edited sub group is held to its own main
        // group.
        chooseMainGroup(row.mainGroupId);
        TxtName->setText(row.name);
        txtCode->setText(row.code);
        TxtRemark->setText(row.remark);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Displaying) "), e);
    }
}

namespace {

// Shows the message for a fault and moves the focus to the box concerned; returns false only for
// None. Used both for the check before a save and for a refusal thrown by the save itself.
bool refuse(GroupFault f, QLineEdit* name, QLineEdit* code, QComboBox* group)
{
    QString text;
    QWidget* focus = name;
    switch (f) {
    case GroupFault::None: return false;
    case GroupFault::EmptyName: text = QStringLiteral("Please enter Product Group name"); break;
    case GroupFault::NameTaken: text = QStringLiteral("This name already exists."); break;
    case GroupFault::CodeTaken:
        text = QStringLiteral("This code already exists.");
        focus = code;
        break;
    case GroupFault::NoMainGroup:
        text = QStringLiteral("Please select group.");
        focus = group;
        break;
    }
    ui::MsgBox(text, ui::vbInformation, kValidation);
    focus->setFocus();
    return true;
}

} // namespace

bool frmAddPrdGrp::validate()
{
    try {
        Context& c = ctx();
        // No entry chosen is passed as main group 0. The remark is left empty because it is not
        // part of what is checked here.
        const SubGroupInput in{static_cast<int>(m_id), CboGroup->currentIndex() < 0 ? 0 : CboGroup->currentData().toInt(),
                               TxtName->text(), txtCode->text(), {}};
        return !refuse(checkSubGroup(mastersFile(), c.gNewId, in), TxtName, txtCode, CboGroup);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Validating) "), e);
        // A check that could not be carried out counts as failed, so save does not go on to write.
        return false;
    }
}

void frmAddPrdGrp::save()
{
    if (!validate())
        return;
    Context& c = ctx();
    try {
        saveSubGroup(mastersFile(), c.gNewId, c.gLocId, c.gUserId,
                     {static_cast<int>(m_id), CboGroup->currentData().toInt(), TxtName->text(), txtCode->text(),
                      TxtRemark->text()});
    } catch (const GroupRefused& r) {
        refuse(r.fault, TxtName, txtCode, CboGroup);
        return;
    } catch (const std::exception& e) {
        // Nothing was saved: the dialog stays open for another try.
        stepError(QStringLiteral("(Saving) "), e);
        if (m_addOk)
            *m_addOk = false;
        return;
    }
    // Set before accept, so the opener can rely on the flag as soon as the dialog closes.
    if (m_addOk)
        *m_addOk = true;
    accept();
}

} // namespace vv::masters::products
