/*
 * Lets an administrator tick the menu items a user may open and, if wanted, enter a new password
 * for that user. Choosing a name looks up the user's id; Show then builds the tree from the main
 * window's menus and ticks the stored grants, and Save hands the ticked keys to saveUserRights.
 * Save stays disabled until Show has run, and Cancel returns the window to its empty state. The
 * tag and level lists are indexed by tree node number, so they have to be cleared and filled
 * together with the tree.
 */
#include "app/UserMngPhama.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/rights.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vv::app {

namespace {
// Runs during static initialisation, so the window can be created by its name without any other
// code including this class.
RegisterWindow reg(QStringLiteral("UserMngPhama"), [](QWidget* parent) { return new UserMngPhama(parent); });

// The key that onNodeCheck takes to mean the whole tree, and the key of the only node built when
// there is no main window.
const QString kRoot = QStringLiteral("M");

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The default button is chosen by setDefaultButton alone; an auto-default button could take
    // that role when it gets the focus in a dialog.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* passwordField(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}
} // namespace

UserMngPhama::UserMngPhama(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UserMngPhama"));
    setWindowTitle(QStringLiteral("User Rights"));
    resize(520, 560);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    auto* userLabel = new QLabel(QStringLiteral("&User Name"), this);
    userLabel->setBuddy(Combo1);
    auto* sectionLabel = new QLabel(QStringLiteral("&ModuleName"), this);
    sectionLabel->setBuddy(Combo2);
    Text1 = passwordField(QStringLiteral("Text1"), this);
    Text2 = passwordField(QStringLiteral("Text2"), this);
    lblNewPass = new QLabel(QStringLiteral("&New Password"), this);
    lblNewPass->setObjectName(QStringLiteral("lblNewPass"));
    lblNewPass->setBuddy(Text1);
    lblConfirmPass = new QLabel(QStringLiteral("Confi&rm New Password"), this);
    lblConfirmPass->setObjectName(QStringLiteral("lblConfirmPass"));
    lblConfirmPass->setBuddy(Text2);
    TreeView1 = new ui::CheckTree(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    cmdShow = button(QStringLiteral("cmdShow"), QStringLiteral("&Show"), this);
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("Sa&ve"), this);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("E&xit"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(sectionLabel, 1, 0);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(lblNewPass, 2, 0);
    grid->addWidget(Text1, 2, 1);
    grid->addWidget(lblConfirmPass, 3, 0);
    grid->addWidget(Text2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdShow, cmdSave, cmdCancel, cmdExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);

    // The sections: the main window, under its caption.
    if (const VUZIrudiv* main = mainWindow())
        Combo2->addItem(main->windowTitle());

    connect(Combo1, &QComboBox::currentIndexChanged, this, &UserMngPhama::selectUser);
    connect(cmdShow, &QPushButton::clicked, this, &UserMngPhama::cmdShow_Click);
    connect(cmdSave, &QPushButton::clicked, this, &UserMngPhama::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &UserMngPhama::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(TreeView1, &ui::CheckTree::nodeCheck, this, &UserMngPhama::onNodeCheck);
    // The tree signals hand over an item, while the lists go by node number, so the key kept in
    // the item's user data leads from one to the other.
    auto iconOnChange = [this](QTreeWidgetItem* i) {
        const int node = TreeView1->indexOfKey(i->data(0, Qt::UserRole).toString());
        if (node >= 0)
            updateIcon(node);
    };
    connect(TreeView1, &QTreeWidget::itemExpanded, this, iconOnChange);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, iconOnChange);

    // Adding the first name to an empty combo box makes it current and so runs selectUser;
    // setReady has to come afterwards to leave no user chosen.
    fillUsers();
    setReady();
}

// Without a security connection the recordset is empty and so is the list; a failed query is
// reported and the window still opens.
void UserMngPhama::fillUsers()
{
    try {
        const db::Recordset rs = ctx().gCnSec ? ctx().gCnSec->query(QStringLiteral("select * from USERMST order by UserId"))
                                              : db::Recordset();
        for (size_t i = 0; i < rs.size(); ++i)
            Combo1->addItem(rs.field(i, QStringLiteral("UserName")).toString());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo(), QStringLiteral("Informative message"));
    }
}

// Clears the flag on the other three buttons, so at most one is default and keyPressEvent has a
// single candidate.
void UserMngPhama::setDefaultButton(QPushButton* b)
{
    for (QPushButton* each : {cmdShow, cmdSave, cmdCancel, cmdExit})
        each->setDefault(each == b);
}

// The state before Show: no user, no section, no tree. It serves both the constructor and Cancel.
void UserMngPhama::setReady()
{
    {
        // Clearing the choice is not a user's selection, so the signal is held back; the inner
        // block ends the silence before the rest runs.
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(-1);
    }
    Combo2->setCurrentIndex(-1);
    TreeView1->clearNodes();
    m_tags.clear();
    m_levels.clear();
    Text1->clear();
    Text2->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdCancel, Text1, Text2, lblNewPass, lblConfirmPass})
        w->setEnabled(false);
    cmdShow->setEnabled(true);
    setDefaultButton(cmdShow);
    Combo1->setFocus();
}

// Turns the chosen name into the id that Show and Save work with. If several users share a name,
// the first in UserId order is taken; a name no longer found gives 0.
void UserMngPhama::selectUser(int index)
{
    if (index < 0)
        return;
    try {
        const db::Recordset rs = ctx().gCnSec->query(QStringLiteral("select UserId from UserMst where UserName = ? order by UserId"),
                                                     {Combo1->itemText(index)});
        m_userId = rs.empty() ? 0 : int(rs[0].toInt());
    } catch (...) {
        showStepError(QStringLiteral("User Name"), currentErrInfo(), QStringLiteral("Informative message"));
    }
}

// Finds the item by walking the tree until the key matches, so keys must be unique: with
// duplicates only the first would get the picture. Each call may walk the whole tree, and
// buildTree calls it for every node.
void UserMngPhama::updateIcon(int node)
{
    // Pictures: a closed folder collapsed, an open one expanded, a leaf for the fourth level.
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
                                                       QStyle::SP_FileIcon};
    QTreeWidgetItem* item = nullptr;
    const QString key = TreeView1->key(node);
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            item = *it;
            break;
        }
    }
    if (!item)
        return;
    // A level 4 node shows the leaf whether expanded or not; a level 2 node shows picture 1 when
    // expanded and 0 when collapsed.
    const int picture = m_levels.value(node) == 4 ? 2 : (item->isExpanded() ? 1 : 0);
    item->setIcon(0, style()->standardIcon(pictures[picture]));
}

void UserMngPhama::buildTree()
{
    TreeView1->clearNodes();
    m_tags.clear();
    m_levels.clear();
    const VUZIrudiv* main = mainWindow();
    std::vector<RightsNode> nodes;
    if (main)
        nodes = rightsTree(*main);
    else
        nodes.push_back({kRoot, QStringLiteral("MainMenu"), QStringLiteral("MainMenu"), QString(), -1});
    for (const RightsNode& n : nodes) {
        const int node = TreeView1->addNode(n.parentKey, n.key, n.text);
        // Appended in the same order as the nodes and before the node is expanded, because
        // expanding can call updateIcon, which reads the level.
        m_tags << n.tag;
        m_levels << n.level;
        if (n.level != -2)
            TreeView1->setNodeExpanded(node, true);
    }
    // A node that is never expanded or collapsed sends no signal, so each one gets its first
    // picture here.
    for (int i = 0; i < TreeView1->nodeCount(); ++i)
        updateIcon(i);
}

// Both combo boxes must hold a choice before anything changes; setReady leaves them empty, so the
// checks stop a Show pressed straight away.
void UserMngPhama::cmdShow_Click()
{
    if (Combo1->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select User "));
        Combo1->setFocus();
        return;
    }
    if (Combo2->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Section "));
        Combo2->setFocus();
        return;
    }
    cmdShow->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdCancel, Text1, Text2, lblNewPass, lblConfirmPass})
        w->setEnabled(true);
    try {
        buildTree();
        Text1->clear();
        Text2->clear();
        // The section is the main window's caption, the same text VUZIrudiv::ApplyUserRights
        // passes when the rights are applied; the two must stay equal.
        const QStringList granted = userRights(*ctx().gCnSec, m_userId, Combo2->currentText(), ctx().gNewId);
        // Keys are trimmed here as they are in cmdSave_Click, so a key saved without its outer
        // spaces still finds its node.
        for (int i = 0; i < TreeView1->nodeCount(); ++i)
            if (granted.contains(TreeView1->key(i).trimmed()))
                TreeView1->setChecked(i, true);
    } catch (...) {
        showStepError(QStringLiteral("Show"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    setDefaultButton(cmdSave);
    TreeView1->setFocus();
}

void UserMngPhama::cmdSave_Click()
{
    // The comparison comes before trimming, so "abc" and "abc " count as different.
    if (Text1->text() != Text2->text()) {
        ui::MsgBox(QStringLiteral("Password not Confirmed"));
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    // An empty box hands on no password at all, rather than an empty one, so rights can be saved
    // without entering a password.
    std::optional<QString> password;
    if (!Text1->text().isEmpty())
        password = Text1->text().trimmed();
    lblNewPass->setEnabled(false);
    lblConfirmPass->setEnabled(false);
    // Disabled while the save and its messages run, so it cannot be started twice; the failure
    // paths below enable it again.
    cmdSave->setEnabled(false);
    QStringList names;
    for (int i = 0; i < TreeView1->nodeCount(); ++i)
        if (TreeView1->isChecked(i))
            names << TreeView1->key(i).trimmed();
    try {
        // Thrown inside the try so that a missing connection is reported, and Save enabled again,
        // in the same way as a failed write.
        if (!ctx().gCnSec)
            throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
        if (!saveUserRights(*ctx().gCnSec, m_userId, Combo2->currentText(), ctx().gNewId, names, password)) {
            ui::MsgBox(QStringLiteral("The user is no longer in the user master."), ui::vbInformation,
                       QStringLiteral("Information"));
            cmdSave->setEnabled(true);
            return;
        }
    } catch (...) {
        // Nothing was stored: the user may try again.
        showStepError(QStringLiteral("Saving"), currentErrInfo(), QStringLiteral("Information message"));
        cmdSave->setEnabled(true);
        return;
    }
    // After a successful save, Save stays disabled until Show has loaded the tree again.
    cmdShow->setEnabled(true);
    ui::MsgBox(QStringLiteral("Rights saved."), ui::vbInformation, QStringLiteral("Information"));
    setDefaultButton(cmdCancel);
}

// Writes nothing: ticks and passwords not yet saved are dropped.
void UserMngPhama::cmdCancel_Click() { setReady(); }

// Spreads one tick to related nodes. Nodes whose tag equals this node's text take the same state
// first, then the root sets the whole tree, and any other node reaches its ancestors and direct
// children.
void UserMngPhama::onNodeCheck(int node)
{
    const bool on = TreeView1->isChecked(node);
    const QString text = TreeView1->text(node);
    for (int i = 0; i < TreeView1->nodeCount(); ++i)
        if (m_tags.value(i) == text)
            TreeView1->setChecked(i, on);
    if (TreeView1->key(node) == kRoot) {
        for (int i = 0; i < TreeView1->nodeCount(); ++i)
            TreeView1->setChecked(i, on);
        return;
    }
    // A granted item needs the menus it sits in; its direct items follow it.
    for (int p = TreeView1->parentOf(node); p >= 0; p = TreeView1->parentOf(p))
        TreeView1->setChecked(p, true);
    for (int c = 0; c < TreeView1->childCount(node); ++c)
        TreeView1->setChecked(TreeView1->child(node, c), on);
}

// A plain QWidget does not press a default button on Enter as QDialog does, so it is done here. If
// the default button is disabled, the key goes on to the base class.
void UserMngPhama::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* b : {cmdShow, cmdSave, cmdCancel, cmdExit}) {
            if (b->isDefault() && b->isEnabled()) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace vv::app
