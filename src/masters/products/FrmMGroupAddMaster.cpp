/*
 * Runs the dialog that adds a main group or edits a stored one in the masters file. The
 * constructor builds the boxes and fills the code, proposed for a new group or read back for an
 * edited one; in edit mode the name and remark stay empty until TxtNameChange loads them. Save
 * passes through validate and then saveMainGroup, and a refusal from either becomes a message
 * through refuse. The opener's flag m_addOk may be null; otherwise it must outlive the dialog,
 * because the Save and Cancel handlers write through it.
 */
#include "masters/products/FrmMGroupAddMaster.h"

#include "common/context.h"
#include "masters/products/groupform.h"
#include "services/masters/products/prdgroups.h"
#include "masters/products/mastersfile.h"
#include "masters/products/steperror.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace vv::masters::products {

namespace {
const QString kValidation = QStringLiteral("Validation message");
}

// An added group is held as id 0 whatever id the caller passes, so the later check and save get 0
// for a new group. A failed load is reported and the dialog still opens.
FrmMGroupAddMaster::FrmMGroupAddMaster(bool add, long id, bool* addOk, QWidget* parent)
    : QDialog(parent), m_add(add), m_id(add ? 0 : id), m_addOk(addOk)
{
    setObjectName(QStringLiteral("FrmMGroupAddMaster"));
    setWindowTitle(QStringLiteral("Add/Edit Main Group Master"));
    // A dialog of its own on the screen: placed there, not in the work area.
    move(ui::twipsToPixels(2100), ui::twipsToPixels(2000));

    txtCode = groupTextBox(this, "txtCode", false);
    txtCode->setReadOnly(true);
    TxtName = groupTextBox(this, "TxtName", true);
    TxtName->setMaxLength(100);
    TxtRemark = groupTextBox(this, "TxtRemark", false);
    CmdSave = new QPushButton(QStringLiteral("&Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    // A QDialog makes its push buttons auto-default, so Enter in a text box would press one of
    // them; here Enter has to move on to the next box like Tab.
    CmdSave->setAutoDefault(false);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Code"), this), 0, 0);
    grid->addWidget(txtCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 0);
    grid->addWidget(TxtName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), this), 2, 0);
    grid->addWidget(TxtRemark, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(TxtName, TxtRemark);
    setTabOrder(TxtRemark, CmdSave);
    setTabOrder(CmdSave, CmdCancel);
    ui::setEnterAsTab(this);

    connect(CmdSave, &QPushButton::clicked, this, &FrmMGroupAddMaster::save);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        if (m_addOk)
            *m_addOk = false;
        reject();
    });

    // Loading: an added group gets the proposed code, an edited one keeps its own.
    try {
        Context& c = ctx();
        if (m_add) {
            TxtName->clear();
            TxtRemark->clear();
            txtCode->setText(nextMainGroupCode(mastersFile(), c.gNewId));
        } else {
            txtCode->setText(loadMainGroup(mastersFile(), static_cast<int>(m_id)).code);
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Loading) "), e);
    }
}

void FrmMGroupAddMaster::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The name is typed first; the code is proposed.
    if (!event->spontaneous() && !m_shown) {
        // Spontaneous shows come from the window system, for example when a minimised window is
        // restored. Together with m_shown the test keeps a later show from taking the focus out of
        // the box in use.
        m_shown = true;
        TxtName->setFocus();
    }
}

void FrmMGroupAddMaster::TxtNameChange()
{
    try {
        const MainGroupRow row = loadMainGroup(mastersFile(), static_cast<int>(m_id));
        TxtName->setText(row.name);
        txtCode->setText(row.code);
        TxtRemark->setText(row.remark);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(TxtnameChange) "), e);
    }
}

namespace {

// The message of a refused main group and the box that takes the focus.
bool refuse(GroupFault f, QLineEdit* name, QLineEdit* code)
{
    // True means a message was shown and the save must stop. None and NoMainGroup give false
    // without a message.
    switch (f) {
    case GroupFault::None:
    case GroupFault::NoMainGroup:
        return false;
    case GroupFault::EmptyName:
        ui::MsgBox(QStringLiteral("Please enter Main Group name"), ui::vbInformation, kValidation);
        name->setFocus();
        return true;
    case GroupFault::NameTaken:
        ui::MsgBox(QStringLiteral("This name already exists."), ui::vbInformation, kValidation);
        name->setFocus();
        return true;
    case GroupFault::CodeTaken:
        ui::MsgBox(QStringLiteral("This Code already exists."), ui::vbInformation, kValidation);
        code->setFocus();
        return true;
    }
    return false;
}

} // namespace

// True lets the save go on. A check that throws is reported and counts as not valid, so save stops
// before it writes anything.
bool FrmMGroupAddMaster::validate()
{
    try {
        Context& c = ctx();
        return !refuse(checkMainGroup(mastersFile(), c.gNewId, {static_cast<int>(m_id), TxtName->text(), txtCode->text(), {}}),
                       TxtName, txtCode);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(FrmValidating) "), e);
        return false;
    }
}

void FrmMGroupAddMaster::save()
{
    if (!validate())
        return;
    Context& c = ctx();
    try {
        saveMainGroup(mastersFile(), c.gNewId, c.gLocId, c.gUserId,
                      {static_cast<int>(m_id), TxtName->text(), txtCode->text(), TxtRemark->text()});
    } catch (const GroupRefused& r) {
        // saveMainGroup can refuse even after validate has passed, so its fault gets the same
        // message and focus as there. The dialog stays open and the opener's flag is left as it
        // was.
        refuse(r.fault, TxtName, txtCode);
        return;
    } catch (const std::exception& e) {
        // Nothing was saved: the dialog stays open for another try.
        stepError(QStringLiteral("(Saving) "), e);
        if (m_addOk)
            *m_addOk = false;
        return;
    }
    if (m_addOk)
        *m_addOk = true;
    accept();
}

} // namespace vv::masters::products
