/*
 * Lets the user link bye-down accounts to the company itself and to single suppliers. Each choice
 * has a code box and a name box; checking either one looks the entry up, fills its partner and
 * puts the id in the code box's tag, which is what the save handlers store. Picking a group
 * refills the supplier list, and picking a supplier loads its linked account. A box that fails its
 * check is remembered in m_invalid, which suspends the checks of the other boxes and blocks saving
 * until it passes.
 */
#include "settings/frmActDefByDn.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "settings/actdef1.h"

#include <QComboBox>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
// Constructed during static initialisation, it hands over a factory for the form under the form's
// name.
const app::RegisterWindow registration(QStringLiteral("frmActDefByDn"),
                                       [](QWidget* parent) { return new frmActDefByDn(parent); });

const QString kValidation = QStringLiteral("Validation Message");

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The box is editable so that names can be typed. NoInsert stops Enter from adding the typed text
// as an item, which would carry no id.
QComboBox* nameBox(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(260);
    return c;
}

// Shows a name in a name box: its item when listed, else as typed text.
void showName(QComboBox* box, const QString& name)
{
    // MatchFixedString ignores case. With an item "ABC" and the name "abc", the item becomes
    // current and the box then reads "abc". The text has to be set after the index, because
    // changing the index overwrites the edit text.
    const int i = name.isEmpty() ? -1 : box->findText(name, Qt::MatchFixedString);
    box->setCurrentIndex(i);
    box->setEditText(name);
}

// An empty tag converts to 0, which the save handlers take as no account chosen.
qint64 tagId(const QWidget* box) { return ui::tag(box).toLongLong(); }
} // namespace

// The order at the end matters: the signals are connected first, then the lists are filled, then
// the stored values are shown. showStored looks names up in the filled lists and relies on the
// connected selection signal to load the supplier's account.
frmActDefByDn::frmActDefByDn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmActDefByDn"));
    setWindowTitle(QStringLiteral("Account Definition - Bye Down"));

    txtOwnAct = named(new QLineEdit(this), "txtOwnAct");
    cmbOwnAct = nameBox(this, "cmbOwnAct");
    cmdSaveOwn = named(new QPushButton(QStringLiteral("S&ave"), this), "cmdSaveOwn");
    txtActGrp = named(new QLineEdit(this), "txtActGrp");
    cmbActName = nameBox(this, "cmbActName");
    lstAct = named(new QListWidget(this), "lstAct");
    txtByDnAct = named(new QLineEdit(this), "txtByDnAct");
    cmbByDnAct = nameBox(this, "cmbByDnAct");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose");
    for (QLineEdit* code : {txtOwnAct, txtActGrp, txtByDnAct})
        code->setMaximumWidth(120);

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    grid->addWidget(label("lblOwnAct", "Own Bye-Down Account"), 0, 0);
    grid->addWidget(txtOwnAct, 0, 1);
    grid->addWidget(cmbOwnAct, 0, 2);
    grid->addWidget(cmdSaveOwn, 0, 3);
    grid->addWidget(label("lblActGrp", "Account group"), 1, 0);
    grid->addWidget(txtActGrp, 1, 1);
    grid->addWidget(cmbActName, 1, 2);
    grid->addWidget(label("lblAct", "Account under above group"), 2, 0, Qt::AlignTop);
    grid->addWidget(lstAct, 2, 1, 1, 2);
    grid->addWidget(label("lblByDnAct", "Bye Down account name"), 3, 0);
    grid->addWidget(txtByDnAct, 3, 1);
    grid->addWidget(cmbByDnAct, 3, 2);
    grid->addWidget(cmdSave, 3, 3);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    for (QWidget* box : std::initializer_list<QWidget*>{txtOwnAct, cmbOwnAct, txtActGrp, cmbActName, txtByDnAct,
                                                        cmbByDnAct}) {
        // An apostrophe is turned into key 0 in all six code and name boxes; other keys are left
        // as they are.
        ui::onKeyPress(box, [](int& key) {
            if (key == u'\'')
                key = 0;
        });
        checkOnLeave(box);
    }
    for (QComboBox* box : {cmbOwnAct, cmbActName, cmbByDnAct})
        ui::setDropDownOnFocus(box);

    // Listening to the selection rather than to clicks also covers arrow keys and the selection
    // made by showStored.
    connect(lstAct, &QListWidget::itemSelectionChanged, this, [this] { lstAct_Click(); });
    connect(cmdSaveOwn, &QPushButton::clicked, this, [this] { cmdSaveOwn_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Without the master connection the id stays 0. The handlers test for that before they use the
    // connection, so this is what keeps them from dereferencing a null pointer.
    if (ctx().gCnMst)
        m_companyId = ctx().gNewId;
    fillLists();
    showStored();
}

// Installs the two focus handlers of a box: one for entering, one for leaving. Leaving runs the
// box's check, and a failure sends the focus back to the same box.
void frmActDefByDn::checkOnLeave(QWidget* box)
{
    // Null for the combo boxes, so entering selects the whole text in the code boxes only.
    QLineEdit* code = qobject_cast<QLineEdit*>(box);
    ui::onFocus(
        box,
        [code] {
            if (code)
                SelAllTxt(code);
        },
        [this, box] {
            // While a box that failed takes the focus back, the others are not checked.
            if (!isVisible() || (m_invalid && m_invalid != box))
                return;
            // The focus going into the box's own dropped list is no leaving.
            for (QWidget* now = QApplication::focusWidget(); now; now = now->parentWidget())
                if (now == box)
                    return;
            // Reached only when no box is marked as failed or this one is, so passing the check
            // lifts the block for the whole form.
            if (validate(box)) {
                if (m_invalid == box)
                    m_invalid = nullptr;
                return;
            }
            m_invalid = box;
            // The focus change is still under way here, so taking the focus back waits for the
            // next pass of the event loop. With the box as context, the call is dropped if the box
            // is destroyed first.
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        });
}

// Maps a widget to its check by pointer. Widgets without a check, such as the list and the
// buttons, pass.
bool frmActDefByDn::validate(QWidget* box)
{
    if (box == txtOwnAct)
        return txtOwnAct_Validate();
    if (box == cmbOwnAct)
        return cmbOwnAct_Validate();
    if (box == txtActGrp)
        return txtActGrp_Validate();
    if (box == cmbActName)
        return cmbActName_Validate();
    if (box == txtByDnAct)
        return txtByDnAct_Validate();
    if (box == cmbByDnAct)
        return cmbByDnAct_Validate();
    return true;
}

// A button's shortcut can fire while the focus is still in a box whose text was never checked, so
// the tag could lag behind the text. Running the check here brings the tag up to date before it is
// saved.
bool frmActDefByDn::validateFocused()
{
    // The failed box has already shown its message, so the save just stops.
    if (m_invalid)
        return false;
    // This is the form's own focus widget, not the application's: the child that has the focus, or
    // would get it when the window is activated.
    QWidget* focused = focusWidget();
    return !focused || validate(focused);
}

// The result is false in every case, so a check can show its message, place the focus and fail in
// one return statement. A hidden form gets the message but no focus change.
bool frmActDefByDn::refuse(const QString& message, QWidget* focus)
{
    ui::MsgBox(message, ui::vbInformation, kValidation);
    if (focus && isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Fills the three name boxes, with each id as item data. The group types decide what is offered:
// supplier groups, accounts for the company's own bye-down, and accounts for the suppliers'
// bye-down. One failing query ends the loading, and the boxes after it stay without items.
void frmActDefByDn::fillLists()
{
    if (m_companyId <= 0)
        return;
    try {
        db::Connection& cn = *ctx().gCnMst;
        for (const ByDnGroup& g : groupsOfTypes(cn, m_companyId, supplierGroupTypes()))
            cmbActName->addItem(g.name, g.id);
        for (const ByDnAccount& a : accountsOfGroupTypes(cn, m_companyId, ownByDnGroupTypes()))
            cmbOwnAct->addItem(a.name, a.id);
        for (const ByDnAccount& a : accountsOfGroupTypes(cn, m_companyId, supplierByDnGroupTypes()))
            cmbByDnAct->addItem(a.name, a.id);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    // Adding the first item to an empty combo box makes it current, so the boxes are blanked
    // afterwards. Standing behind the catch, this also runs when loading failed halfway.
    for (QComboBox* box : {cmbOwnAct, cmbActName, cmbByDnAct})
        showName(box, QString());
}

// Shows the company's own account, then works back from the last supplier link: supplier, its
// group, the suppliers of that group, and the supplier's selection. Each missing record ends or
// skips its part and leaves those boxes blank.
void frmActDefByDn::showStored()
{
    if (m_companyId <= 0)
        return;
    try {
        db::Connection& cn = *ctx().gCnMst;
        if (const std::optional<qint64> own = ownByDnAccount(cn, m_companyId)) {
            // The tag is set before the account is looked up, so the stored id is held even if no
            // such account is found and the boxes stay blank.
            ui::setTag(txtOwnAct, QString::number(*own));
            if (const std::optional<ByDnAccount> a = accountById(cn, m_companyId, *own)) {
                txtOwnAct->setText(a->code);
                showName(cmbOwnAct, a->name);
            }
        }
        const std::optional<SupplierByDn> last = lastSupplierByDn(cn, m_companyId);
        if (!last)
            return;
        const std::optional<ByDnAccount> supplier = accountById(cn, m_companyId, last->supplierId);
        if (!supplier)
            return;
        if (const std::optional<ByDnGroup> g = groupById(cn, m_companyId, supplier->groupId)) {
            ui::setTag(txtActGrp, QString::number(g->id));
            txtActGrp->setText(g->code);
            showName(cmbActName, g->name);
        }
        // The list must hold the group's suppliers before the search below can find one. It is
        // filled from the supplier's own group id, so it appears even when the group record was
        // not found.
        fillSuppliers(supplier->groupId);
        // Selecting the supplier shows its bye-down account.
        const QList<QListWidgetItem*> items = lstAct->findItems(supplier->name, Qt::MatchExactly);
        if (!items.isEmpty())
            lstAct->setCurrentItem(items.front());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// Replaces the list with the accounts of one group. Callers must have checked the company id,
// since the connection is dereferenced here without a test.
void frmActDefByDn::fillSuppliers(qint64 groupId)
{
    lstAct->clear();
    for (const ByDnAccount& a : accountsOfGroup(*ctx().gCnMst, m_companyId, groupId)) {
        auto* item = new QListWidgetItem(a.name, lstAct);
        // Names are only for display; loading and saving a supplier's link use this id.
        item->setData(Qt::UserRole, a.id);
    }
    // A new list has no supplier chosen: its bye-down boxes are emptied.
    lstAct_Click();
}

void frmActDefByDn::lstAct_Click()
{
    const QList<QListWidgetItem*> selected = lstAct->selectedItems();
    // Emptied before anything can return or fail. Otherwise the account of the supplier shown
    // before would stay in the tag, and a save would store it for the new one.
    ui::setTag(txtByDnAct, QString());
    txtByDnAct->clear();
    showName(cmbByDnAct, QString());
    if (selected.isEmpty() || m_companyId <= 0)
        return;
    try {
        db::Connection& cn = *ctx().gCnMst;
        const std::optional<qint64> byDn =
            supplierByDnAccount(cn, m_companyId, selected.front()->data(Qt::UserRole).toLongLong());
        if (!byDn)
            return;
        ui::setTag(txtByDnAct, QString::number(*byDn));
        if (const std::optional<ByDnAccount> a = accountById(cn, m_companyId, *byDn)) {
            txtByDnAct->setText(a->code);
            showName(cmbByDnAct, a->name);
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// A blank code passes and leaves the tag and the name as they are; the pair is emptied through the
// name box. A code is accepted only if its account lies in a group of the permitted types.
bool frmActDefByDn::txtOwnAct_Validate()
{
    const QString code = txtOwnAct->text();
    if (code.trimmed().isEmpty() || m_companyId <= 0)
        return true;
    const AccountLookup found = findAccountByCode(*ctx().gCnMst, m_companyId, code, ownByDnGroupTypes());
    if (found.result == AccountLookup::Result::NoAccount)
        return refuse(QStringLiteral("Own Bye Down Account Codee not found."), txtOwnAct);
    if (found.result == AccountLookup::Result::WrongGroupType)
        return refuse(QStringLiteral("Own Bye Down Account Code not found."), txtOwnAct);
    ui::setTag(txtOwnAct, QString::number(found.account.id));
    showName(cmbOwnAct, found.account.name);
    return true;
}

// Works from the text rather than the current item, so a typed name is looked up just like a
// picked one. A blank name empties the code and the tag, after which saving is refused.
bool frmActDefByDn::cmbOwnAct_Validate()
{
    const QString name = cmbOwnAct->currentText();
    if (name.trimmed().isEmpty()) {
        ui::setTag(txtOwnAct, QString());
        txtOwnAct->clear();
        return true;
    }
    if (m_companyId <= 0)
        return true;
    const AccountLookup found = findAccountByName(*ctx().gCnMst, m_companyId, name, ownByDnGroupTypes());
    if (found.result != AccountLookup::Result::Found)
        return refuse(QStringLiteral("Own Bye Down Account Name not found."), cmbOwnAct);
    ui::setTag(txtOwnAct, QString::number(found.account.id));
    txtOwnAct->setText(found.account.code);
    return true;
}

// Same pattern as the own account, but limited to the suppliers' bye-down group types. An unknown
// code and an account of the wrong group type get the same message.
bool frmActDefByDn::txtByDnAct_Validate()
{
    const QString code = txtByDnAct->text();
    if (code.trimmed().isEmpty() || m_companyId <= 0)
        return true;
    const AccountLookup found = findAccountByCode(*ctx().gCnMst, m_companyId, code, supplierByDnGroupTypes());
    if (found.result != AccountLookup::Result::Found)
        return refuse(QStringLiteral("Bye Down Account Code not found."), txtByDnAct);
    ui::setTag(txtByDnAct, QString::number(found.account.id));
    showName(cmbByDnAct, found.account.name);
    return true;
}

// A blank name drops the account from the tag, so cmdSave_Click then asks for one. It does not
// remove a link already stored.
bool frmActDefByDn::cmbByDnAct_Validate()
{
    const QString name = cmbByDnAct->currentText();
    if (name.trimmed().isEmpty()) {
        ui::setTag(txtByDnAct, QString());
        txtByDnAct->clear();
        return true;
    }
    if (m_companyId <= 0)
        return true;
    const AccountLookup found = findAccountByName(*ctx().gCnMst, m_companyId, name, supplierByDnGroupTypes());
    if (found.result != AccountLookup::Result::Found)
        return refuse(QStringLiteral("Bye Down Account Name not found."), cmbByDnAct);
    ui::setTag(txtByDnAct, QString::number(found.account.id));
    txtByDnAct->setText(found.account.code);
    return true;
}

// Each successful check rebuilds the supplier list, even for an unchanged code, and so drops the
// selected supplier. The group therefore has to be settled before the supplier is picked.
bool frmActDefByDn::txtActGrp_Validate()
{
    const QString code = txtActGrp->text();
    if (code.trimmed().isEmpty() || m_companyId <= 0)
        return true;
    const std::optional<ByDnGroup> g = findGroupByCode(*ctx().gCnMst, m_companyId, code, supplierGroupTypes());
    if (!g)
        return refuse(QStringLiteral("Account Group Code not found."), txtActGrp);
    ui::setTag(txtActGrp, QString::number(g->id));
    showName(cmbActName, g->name);
    fillSuppliers(g->id);
    return true;
}

// A blank name also empties the supplier list, so no supplier of the former group can be chosen
// under a blank group.
bool frmActDefByDn::cmbActName_Validate()
{
    const QString name = cmbActName->currentText();
    if (name.trimmed().isEmpty()) {
        ui::setTag(txtActGrp, QString());
        txtActGrp->clear();
        lstAct->clear();
        return true;
    }
    if (m_companyId <= 0)
        return true;
    const std::optional<ByDnGroup> g = findGroupByName(*ctx().gCnMst, m_companyId, name, supplierGroupTypes());
    if (!g)
        return refuse(QStringLiteral("Account Group Name not found."), cmbActName);
    ui::setTag(txtActGrp, QString::number(g->id));
    txtActGrp->setText(g->code);
    fillSuppliers(g->id);
    return true;
}

bool frmActDefByDn::cmdSaveOwn_Click()
{
    // The focused box is checked before the tag is read, because that check may set or clear the
    // tag.
    if (m_companyId <= 0 || !validateFocused())
        return false;
    if (tagId(txtOwnAct) <= 0)
        return refuse(QStringLiteral("Enter Own Bye Down Account Name"), cmbOwnAct);
    try {
        saveOwnByDn(*ctx().gCnMst, m_companyId, tagId(txtOwnAct));
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Account Definition for Own Bye Down Account Saved."), ui::vbInformation,
               QStringLiteral("Message"));
    return true;
}

// Needs both halves of the link: the supplier from the selected list item and the account from the
// tag. The box check comes first, since a check of the group boxes can replace the list and with
// it the selection.
bool frmActDefByDn::cmdSave_Click()
{
    if (m_companyId <= 0 || !validateFocused())
        return false;
    const QList<QListWidgetItem*> selected = lstAct->selectedItems();
    if (selected.isEmpty())
        return refuse(QStringLiteral("Select Supplier Name"), lstAct);
    if (tagId(txtByDnAct) <= 0)
        return refuse(QStringLiteral("Select By Down Account Name."), cmbByDnAct);
    try {
        saveSupplierByDn(*ctx().gCnMst, m_companyId, selected.front()->data(Qt::UserRole).toLongLong(),
                         tagId(txtByDnAct));
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Account Definition for Bye Down Account Saved."), ui::vbInformation,
               QStringLiteral("Message"));
    return true;
}

} // namespace vv::settings
