/*
 * Shows main groups, sub groups and products as one tree and runs the commands that add, edit,
 * delete, search and print them. Choosing a node sets which buttons are on, the mark m_mark and
 * m_subGrpFlag; the commands test these and the selected key before they act. A command on an
 * existing row takes its id into intId, then deletes it or opens a modal window, and the tree is
 * rebuilt after a deletion or when blnAddOk comes back true. A rebuild throws the nodes away, so a
 * place to return to is kept as a key, not as a node number. An exception in a command that opens
 * a window or reads the file ends in stepError, named after the step.
 */
#include "masters/products/FrmProductMaster.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/masterlists.h"
#include "common/context.h"
#include "masters/products/FrmMGroupAddMaster.h"
#include "masters/products/frmAddPrdGrp.h"
#include "masters/products/modalrun.h"
#include "services/masters/products/prdgroups.h"
#include "masters/products/mastersfile.h"
#include "masters/products/steperror.h"
#include "platform/ui/checktree.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {
// Registered by name while static objects are set up, so nothing has to call this. openByName
// finds the other windows through the same registry.
const app::RegisterWindow registration(QStringLiteral("FrmProductMaster"),
                                       [](QWidget* parent) { return new FrmProductMaster(parent); });

// The two titles differ only in their first letter. kUpper goes with the messages for a selected
// root in the edit, delete, rate, tax and conversion commands; kLower goes with the other
// refusals, including the root in the two commands that add a sub group or a product.
const QString kLower = QStringLiteral("validation message");
const QString kUpper = QStringLiteral("Validation message");
const QString kConfirm = QStringLiteral("Are you sure you want to delete?");

// The object name matches the member name, and the ampersand in a caption gives the Alt shortcut.
// Auto-default is off so that Enter does not press a button by accident when the window sits
// inside a dialog.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The buttons are created as children of the window and move into the box here, which owns them
// from then on. They stand from top to bottom in the order of the list.
QGroupBox* frame(QWidget* parent, const QString& title, std::initializer_list<QPushButton*> buttons)
{
    auto* box = new QGroupBox(title, parent);
    auto* lay = new QVBoxLayout(box);
    for (QPushButton* b : buttons) {
        b->setParent(box);
        lay->addWidget(b);
    }
    return box;
}

// The second button, No, is the default, so pressing Enter without reading deletes nothing.
bool confirmed(const QString& prompt, const QString& title)
{
    return ui::MsgBox(prompt, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, title) == ui::vbYes;
}

} // namespace

// Builds the widgets, connects them and fills the tree last, because PopTView writes to the
// labels, the buttons and the tree and needs them all to exist. A failed load is reported inside
// PopTView, so the window is still constructed.
FrmProductMaster::FrmProductMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmProductMaster"));
    setWindowTitle(QStringLiteral("Product Master"));
    resize(ui::twipsToPixels(11055), ui::twipsToPixels(7200));
    app::setPlacement(this, 400, 10);

    TView1 = new ui::CheckTree(this);
    TView1->setObjectName(QStringLiteral("TView1"));
    TView1->setCheckBoxes(false);
    TView1->setRootIsDecorated(true);
    lblMnGr = new QLabel(this);
    lblMnGr->setObjectName(QStringLiteral("lblMnGr"));
    lblSubGr = new QLabel(this);
    lblSubGr->setObjectName(QStringLiteral("lblSubGr"));
    lblPrd = new QLabel(this);
    lblPrd->setObjectName(QStringLiteral("lblPrd"));

    CmdMAdd = button(this, "CmdMAdd", QStringLiteral("Add &Main"));
    CmdMEdit = button(this, "CmdMEdit", QStringLiteral("Edit Mai&n"));
    CmdMDelete = button(this, "CmdMDelete", QStringLiteral("Delete Ma&in"));
    CmdAdd = button(this, "CmdAdd", QStringLiteral("Add &Sub"));
    CmdEdit = button(this, "CmdEdit", QStringLiteral("Edit S&ub"));
    CmdDelete = button(this, "CmdDelete", QStringLiteral("Delete Su&b"));
    CmdPAdd = button(this, "CmdPAdd", QStringLiteral("&Add Product"));
    CmdpEdit = button(this, "CmdpEdit", QStringLiteral("&Edit Product"));
    CmdpDelete = button(this, "CmdpDelete", QStringLiteral("&Delete Product"));
    CmdRate = button(this, "CmdRate", QStringLiteral("Pr&oduct Rate"));
    CmdTax = button(this, "CmdTax", QStringLiteral("Product &Tax"));
    CmdUnitCnv = button(this, "CmdUnitCnv", QStringLiteral("&Unit Conversion"));
    cmdSearch = button(this, "cmdSearch", QStringLiteral("Sea&rch Product"));
    CmdPrint = button(this, "CmdPrint", QStringLiteral("&Print"));
    CmdClose = button(this, "CmdClose", QStringLiteral("&Close"));

    auto* left = new QVBoxLayout;
    left->addWidget(TView1, 1);
    left->addWidget(lblMnGr);
    left->addWidget(lblSubGr);
    left->addWidget(lblPrd);
    auto* right = new QVBoxLayout;
    right->addWidget(frame(this, QStringLiteral("Main Group"), {CmdMAdd, CmdMEdit, CmdMDelete}));
    right->addWidget(frame(this, QStringLiteral("Sub Group"), {CmdAdd, CmdEdit, CmdDelete}));
    right->addWidget(
        frame(this, QStringLiteral("Product"), {CmdPAdd, CmdpEdit, CmdpDelete, CmdRate, CmdTax, CmdUnitCnv, cmdSearch}));
    right->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CmdPrint);
    bottom->addWidget(CmdClose);
    right->addLayout(bottom);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 3);
    all->addLayout(right, 1);

    // The node number sent with the signal is ignored; onNodeChosen asks the tree for its
    // selection, so that it can serve the collapse signal as well.
    connect(TView1, &ui::CheckTree::nodeClick, this, [this](int) { onNodeChosen(); });
    // A key typed in the tree marks the chosen node's kind again; the key goes on to the tree.
    ui::onKeyPress(TView1, [this](int&) { m_mark = kindLetter(selectedKey()); });
    // Collapsing a branch reads the selection again, so the buttons and the mark fit whichever
    // node is selected afterwards.
    connect(TView1, &ui::CheckTree::collapse, this, [this](int) { onNodeChosen(); });
    connect(CmdMAdd, &QPushButton::clicked, this, &FrmProductMaster::mainAdd);
    connect(CmdMEdit, &QPushButton::clicked, this, &FrmProductMaster::mainEdit);
    connect(CmdMDelete, &QPushButton::clicked, this, &FrmProductMaster::mainDelete);
    connect(CmdAdd, &QPushButton::clicked, this, &FrmProductMaster::subAdd);
    connect(CmdEdit, &QPushButton::clicked, this, &FrmProductMaster::subEdit);
    connect(CmdDelete, &QPushButton::clicked, this, &FrmProductMaster::subDelete);
    connect(CmdPAdd, &QPushButton::clicked, this, &FrmProductMaster::productAdd);
    connect(CmdpEdit, &QPushButton::clicked, this, &FrmProductMaster::productEdit);
    connect(CmdpDelete, &QPushButton::clicked, this, &FrmProductMaster::productDelete);
    // The second text names the step in the error message if opening the window throws.
    connect(CmdRate, &QPushButton::clicked, this,
            [this] { rateOrTax(QStringLiteral("frmPrdRate"), QStringLiteral("(Rate Click) ")); });
    connect(CmdTax, &QPushButton::clicked, this,
            [this] { rateOrTax(QStringLiteral("frmPrdTax"), QStringLiteral("(Tax Click) ")); });
    connect(CmdUnitCnv, &QPushButton::clicked, this, &FrmProductMaster::unitConversion);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmProductMaster::search);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmProductMaster::print);
    connect(CmdClose, &QPushButton::clicked, this, &FrmProductMaster::closeWindow);

    PopTView();
}

// Empty when no node is selected, so callers test for that before treating the key as a row.
QString FrmProductMaster::selectedKey() const
{
    const int n = TView1->selectedNode();
    return n < 0 ? QString() : TView1->key(n);
}

// A negative result means there is no such node; an empty key is not looked up at all. The helpers
// below rely on this and test the sign.
int FrmProductMaster::nodeOf(const QString& key) const { return key.isEmpty() ? -1 : TView1->indexOfKey(key); }

// Empty for a top node, an unknown key or an empty one, so calls can be nested: the parent of a
// missing parent is again empty. It reads the tree as it stands, so the parent of a row about to
// be deleted must be fetched before the rebuild.
QString FrmProductMaster::parentKey(const QString& key) const
{
    const int n = nodeOf(key);
    const int p = n < 0 ? -1 : TView1->parentOf(n);
    return p < 0 ? QString() : TView1->key(p);
}

// Does nothing when the key is not in the tree. The commands count on this after a rebuild, when
// the remembered row may be gone or the target may be empty.
void FrmProductMaster::selectKey(const QString& key)
{
    if (const int n = nodeOf(key); n >= 0)
        TView1->selectNode(n);
}

void FrmProductMaster::expandKey(const QString& key)
{
    if (const int n = nodeOf(key); n >= 0)
        TView1->setNodeExpanded(n, true);
}

bool FrmProductMaster::rootSelected() const { return selectedKey() == RootKey; }

// Sets the twelve buttons that depend on the node. Search, Print and Close are not among them and
// stay usable with an empty tree too.
void FrmProductMaster::applyButtons(const Buttons& b)
{
    CmdMAdd->setEnabled(b.addMain);
    CmdMEdit->setEnabled(b.editMain);
    CmdMDelete->setEnabled(b.deleteMain);
    CmdAdd->setEnabled(b.addSub);
    CmdEdit->setEnabled(b.editSub);
    CmdDelete->setEnabled(b.deleteSub);
    CmdPAdd->setEnabled(b.addProduct);
    CmdpEdit->setEnabled(b.editProduct);
    CmdpDelete->setEnabled(b.deleteProduct);
    CmdRate->setEnabled(b.rate);
    CmdTax->setEnabled(b.tax);
    CmdUnitCnv->setEnabled(b.unitCnv);
}

// Brings the buttons, the mark and m_subGrpFlag in line with the selected node; with no selection
// all three stay as they were. Typing a key in the tree refreshes the mark alone.
void FrmProductMaster::onNodeChosen()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    const NodeKind kind = kindOfKey(key);
    Buttons b = buttonsFor(kind);
    // A sub group's conversions need a product of it to work on.
    if (kind == NodeKind::SubGroup)
        b.unitCnv = TView1->childCount(TView1->selectedNode()) > 0;
    applyButtons(b);
    m_mark = kindLetter(key);
    m_subGrpFlag = kind == NodeKind::SubGroup;
}

// The first load, with an error step of its own. The commands call rebuild instead, whose
// exceptions reach the command's own handler and are reported under that command's step.
void FrmProductMaster::PopTView()
{
    try {
        buildTree();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Loading) "), e);
    }
}

void FrmProductMaster::buildTree()
{
    // The tree paints again whatever stops the build.
    struct Repaint {
        // Runs on the early return and on an exception as well. Without it a failed load would
        // leave the tree with painting switched off.
        ui::CheckTree* tree;
        ~Repaint() { tree->setUpdatesEnabled(true); }
    } repaint{TView1};
    {
        TView1->clearNodes();
        lblMnGr->setText(QStringLiteral("Total Main Groups = 0"));
        lblSubGr->setText(QStringLiteral("Total Sub Groups = 0"));
        lblPrd->setText(QStringLiteral("Total Products = 0"));
        Context& c = ctx();
        const TreeData t = loadTree(mastersFile(), c.gNewId);
        // With nothing to show, the mark is cleared so that commands testing it refuse, and the
        // tree is disabled. The next build that finds nodes enables it again at its end.
        if (t.nodes.empty()) {
            applyButtons(buttonsFor(NodeKind::None));
            m_mark.clear();
            TView1->setEnabled(false);
            return;
        }
        // Painting is off while the nodes go in, so a long list is not redrawn for each one.
        TView1->setUpdatesEnabled(false);
        for (const TreeNode& n : t.nodes)
            TView1->addNode(n.parentKey, n.key, n.text);
        TView1->setUpdatesEnabled(true);
        // With no node chosen yet only what needs none is on; else what no node
        // of the tree can use stays off until a node is chosen.
        if (m_mark.isEmpty())
            applyButtons(buttonsFor(NodeKind::None));
        // These two steps only switch buttons off, and they come after the reset above so that
        // they also apply when a mark is kept from before the rebuild. Choosing a node sets the
        // full set again.
        if (t.mainWithoutSub)
            for (QPushButton* b : {CmdEdit, CmdDelete, CmdPAdd, CmdpEdit, CmdpDelete})
                b->setEnabled(false);
        if (t.subWithoutProduct)
            for (QPushButton* b : {CmdpEdit, CmdpDelete, CmdRate, CmdTax, CmdUnitCnv})
                b->setEnabled(false);
        // Opens the first node added, so the level below it is visible at once.
        TView1->setNodeExpanded(0, true);
        lblMnGr->setText(QStringLiteral("Total Main Groups = ") + QString::number(t.mainGroups));
        lblSubGr->setText(QStringLiteral("Total Sub Groups = ") + QString::number(t.subGroups));
        lblPrd->setText(QStringLiteral("Total Products = ") + QString::number(t.products));
        TView1->setEnabled(true);
    }
}

// Reloads with the tree hidden; the guard shows it again even if buildTree throws. Selection and
// expanded branches are lost, so callers restore what they need by key afterwards.
void FrmProductMaster::rebuild()
{
    TView1->hide();
    struct Show {
        ui::CheckTree* tree;
        ~Show() { tree->show(); }
    } show{TView1};
    buildTree();
}

// Returns nothing, which lets a command write "return refuse(...)" and stop in one statement, with
// the focus back on the tree for a new choice.
void FrmProductMaster::refuse(const QString& text, const QString& title)
{
    ui::MsgBox(text, ui::vbInformation, title);
    TView1->setFocus();
}

// Taking a node's id puts its digits in the mark, in place of its kind letter.
void FrmProductMaster::takeId()
{
    const QString key = selectedKey();
    // Drops the first two characters and the last one: a key of six characters leaves the three in
    // between, and one shorter than three leaves an empty mark. The mark is then filled but no
    // longer a kind letter, so tests against G, S or P do not match until a node is chosen or a
    // key is typed again.
    m_mark = key.size() < 3 ? QString() : key.mid(2, key.size() - 3);
    intId = static_cast<int>(idOfKey(key));
}

bool FrmProductMaster::openByName(const QString& name, const std::vector<std::pair<QByteArray, QVariant>>& members,
                                  const QByteArray& callFirst)
{
    // Created without a parent. An unknown name gives a null pointer, which is reported here, so
    // callers that get false need no message of their own.
    QWidget* w = app::WindowRegistry::instance().create(name, nullptr);
    if (!w) {
        app::showNotAvailable();
        return false;
    }
    // The order matters: members are set first, then the method named in callFirst runs, and only
    // then is the window shown, so it can load its row before the user sees it. That method must
    // be a slot or marked invokable, as TxtDisplay is, for the call by name to find it.
    for (const auto& [member, value] : members)
        w->setProperty(member.constData(), value);
    if (!callFirst.isEmpty())
        QMetaObject::invokeMethod(w, callFirst.constData());
    // The window deletes itself on closing, so w must not be touched after runModal. True means
    // that the window was opened, not that anything was saved; blnAddOk tells that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    runModal(w);
    return true;
}

void FrmProductMaster::mainAdd()
{
    try {
        m_remembered = selectedKey();
        blnAdd = true;
        // Cleared before the dialog gets its address, so a true left by an earlier command cannot
        // pass for a save in this one.
        blnAddOk = false;
        FrmMGroupAddMaster dlg(true, 0, &blnAddOk, this);
        runModal(&dlg);
        if (blnAddOk) {
            rebuild();
            TView1->setFocus();
        } else if (TView1->nodeCount() > 0) {
            TView1->setFocus();
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(MAdd) "), e);
    }
}

void FrmProductMaster::mainEdit()
{
    try {
        // Only a chosen main group is edited, never a row of another kind with the same id.
        if (m_mark.trimmed().isEmpty() || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::MainGroup))
            return refuse(QStringLiteral("Select Main Group For Edit"), kLower);
        // The test above lets a marked root through on purpose, so that it gets this message
        // instead of the one for a row of the wrong kind.
        if (rootSelected())
            return refuse(QStringLiteral("Select Main GroupItem First"), kUpper);
        m_remembered = selectedKey();
        blnAdd = false;
        takeId();
        blnAddOk = false;
        FrmMGroupAddMaster dlg(false, intId, &blnAddOk, this);
        dlg.TxtNameChange();
        runModal(&dlg);
        if (blnAddOk) {
            rebuild();
            selectKey(m_remembered);
        }
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(MEdit) "), e);
    }
}

void FrmProductMaster::mainDelete()
{
    try {
        m_remembered = selectedKey();
        if (m_mark.trimmed().isEmpty() || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::MainGroup))
            return refuse(QStringLiteral("Select MainGroup For Delete"), kLower);
        if (rootSelected())
            return refuse(QStringLiteral("Select MainGroupItem First"), kUpper);
        takeId();
        db::Connection& mst = mastersFile();
        // The tree may be older than the file, so the group is looked up first. Only the found
        // flag is used; the loaded record is dropped.
        bool found = false;
        loadMainGroup(mst, intId, &found);
        if (!found) {
            ui::MsgBox(QStringLiteral("Select Group For Delete"), ui::vbInformation, kLower);
            return;
        }
        const QString hasChildren = QStringLiteral(" There are some Sub Group under these Group, therefore it can't be delete");
        // Checked before the question, so the user is not asked to confirm a deletion that would
        // be refused.
        if (!IsMainGrpEmpty(mst, intId)) {
            ui::MsgBox(hasChildren, ui::vbCritical, QStringLiteral("Message"));
            TView1->setFocus();
            return;
        }
        if (!confirmed(kConfirm, QStringLiteral("Confirmation message"))) {
            TView1->setFocus();
            return;
        }
        // A sub group can be added while the question stands open. When the deletion reports
        // failure, the group is tested again, and the message about sub groups appears only if it
        // now has some; otherwise the tree is rebuilt as after a deletion.
        if (!deleteMainGroup(mst, intId) && !IsMainGrpEmpty(mst, intId)) {
            ui::MsgBox(hasChildren, ui::vbCritical, QStringLiteral("Message"));
            TView1->setFocus();
            return;
        }
        rebuild();
        // The mark still held the digits of the deleted row. Empty, it makes the next command that
        // tests it ask for a choice first.
        m_mark.clear();
        // Deleting the last group can leave an empty, disabled tree that cannot take the focus.
        if (TView1->isEnabled())
            TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Deleting) "), e);
    }
}

void FrmProductMaster::subAdd()
{
    try {
        if (rootSelected() || m_mark.trimmed().isEmpty() || selectedKey().isEmpty())
            return refuse(QStringLiteral("Select Main Group to add Sub Group."), kLower);
        m_remembered = selectedKey();
        // Copied before the dialog and the rebuild, so the place to return to is judged by the
        // node the command started from.
        const QString mark = m_mark;
        // Holds the selected key and up to two ancestors, nearest first. For a product under its
        // groups that is product, sub group, main group; the limit of three stops the walk there,
        // before the root.
        QStringList chain{m_remembered};
        for (QString k = parentKey(m_remembered); !k.isEmpty() && chain.size() < 3; k = parentKey(k))
            chain << k;
        blnAdd = true;
        blnAddOk = false;
        frmAddPrdGrp dlg(true, 0, chain, &blnAddOk, this);
        runModal(&dlg);
        if (blnAddOk) {
            const QString parent = parentKey(m_remembered);
            rebuild();
            // From a main group the same node is opened again, and from a sub group its main
            // group. Any other mark leaves the target empty, and the two calls below do nothing.
            const QString target = mark == QLatin1String("G") ? m_remembered
                                 : mark == QLatin1String("S") ? parent
                                                              : QString();
            expandKey(target);
            selectKey(target);
        }
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Add Click) "), e);
    }
}

void FrmProductMaster::subEdit()
{
    try {
        const QString mark = m_mark.trimmed();
        if (mark.isEmpty() || mark == QLatin1String("G")
            || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::SubGroup))
            return refuse(QStringLiteral("Select SubGroup For Edit"), kLower);
        if (rootSelected())
            return refuse(QStringLiteral("Select SubGroupItem First"), kUpper);
        m_remembered = selectedKey();
        blnAdd = false;
        takeId();
        blnAddOk = false;
        frmAddPrdGrp dlg(false, intId, {m_remembered}, &blnAddOk, this);
        dlg.TxtDisplay();
        runModal(&dlg);
        if (blnAddOk) {
            rebuild();
            // The parent is looked up after the rebuild, so the branch opened is the one that
            // holds the sub group now, even if the edit moved it.
            expandKey(parentKey(m_remembered));
            selectKey(m_remembered);
        }
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Editing) "), e);
    }
}

void FrmProductMaster::subDelete()
{
    try {
        // Fetched before anything is deleted; after the rebuild the sub group's node is gone and
        // its parent could no longer be found.
        const QString mainKey = parentKey(selectedKey());
        const QString mark = m_mark.trimmed();
        if (mark.isEmpty() || mark == QLatin1String("G")
            || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::SubGroup))
            return refuse(QStringLiteral("Select SubGroup For Delete"), kLower);
        if (rootSelected()) {
            ui::MsgBox(QStringLiteral("Select SubGroupItem First"), ui::vbInformation, kUpper);
            return;
        }
        takeId();
        db::Connection& mst = mastersFile();
        bool found = false;
        loadSubGroup(mst, intId, &found);
        if (!found) {
            ui::MsgBox(QStringLiteral("Select Group For Delete"), ui::vbInformation, kLower);
            return;
        }
        const QString hasChildren = QStringLiteral(" There are some Product under these Group, therefore it can't be delete");
        if (!IsSubGrpEmpty(mst, intId)) {
            ui::MsgBox(hasChildren, ui::vbCritical, QStringLiteral("Message"));
            TView1->setFocus();
            return;
        }
        if (!confirmed(kConfirm, QStringLiteral("Confirmation message"))) {
            TView1->setFocus();
            return;
        }
        // As with main groups, a failed deletion is explained by products only if the group is
        // found to hold some now.
        if (!deleteSubGroup(mst, intId) && !IsSubGrpEmpty(mst, intId)) {
            ui::MsgBox(hasChildren, ui::vbCritical, QStringLiteral("Message"));
            TView1->setFocus();
            return;
        }
        rebuild();
        expandKey(mainKey);
        selectKey(mainKey);
        // Set by hand for the main group the selection returns to. During the rebuild the mark was
        // still filled, so buildTree did not reset the buttons.
        applyButtons(buttonsFor(NodeKind::MainGroup));
        m_mark.clear();
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Deleting) "), e);
    }
}

void FrmProductMaster::productAdd()
{
    try {
        // Either a sub group or a product will do as the starting point; the root, a main group or
        // an empty mark is refused.
        const QString mark = m_mark.trimmed();
        if (rootSelected() || mark.isEmpty() || mark == QLatin1String("G") || selectedKey().isEmpty())
            return refuse(QStringLiteral("Select Sub Group to add Product."), kLower);
        m_remembered = selectedKey();
        blnAdd = true;
        blnAddOk = false;
        if (!openByName(QStringLiteral("FrmProductAddMaster"), {}))
            return;
        if (blnAddOk) {
            // Both ancestors are read from the old tree, before the rebuild. From a sub group the
            // selection returns to it; from a product it goes up to the product's sub group, with
            // the main group opened as well.
            const QString parent = parentKey(m_remembered);
            const QString grand = parentKey(parent);
            rebuild();
            if (mark == QLatin1String("S")) {
                expandKey(m_remembered);
                expandKey(parent);
                selectKey(m_remembered);
            } else if (mark == QLatin1String("P")) {
                expandKey(grand);
                expandKey(parent);
                selectKey(parent);
            }
        }
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(PAdd) "), e);
    }
}

void FrmProductMaster::productEdit()
{
    try {
        if (m_mark.trimmed().isEmpty() || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::Product))
            return refuse(QStringLiteral("Select Product For Edit"), kLower);
        if (rootSelected())
            return refuse(QStringLiteral("Select Product First"), kUpper);
        m_remembered = selectedKey();
        blnAdd = false;
        // Must come before openByName: the window's TxtDisplay runs before the window is shown and
        // loads the product whose id is in intId.
        takeId();
        blnAddOk = false;
        if (!openByName(QStringLiteral("FrmProductAddMaster"), {}, "TxtDisplay"))
            return;
        if (blnAddOk)
            rebuild();
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Editing) "), e);
    }
}

void FrmProductMaster::productDelete()
{
    try {
        // Kept for after the rebuild, when the product's node no longer exists to lead to its sub
        // group.
        const QString subKey = parentKey(selectedKey());
        if (m_mark.trimmed().isEmpty() || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::Product))
            return refuse(QStringLiteral("Select Product For Delete"), kLower);
        if (rootSelected()) {
            ui::MsgBox(QStringLiteral("Select Product First"), ui::vbInformation, kUpper);
            return;
        }
        takeId();
        Context& c = ctx();
        // The search for transactions comes before the question. Any result but Free ends the
        // command, so a file that is not found blocks the deletion just as a transaction does.
        const ProductUse use = ChkPrdInUse(systemFile(), c.gAppPath, c.gNewId, intId);
        if (use.result != ProductUse::Free) {
            if (use.result == ProductUse::Used)
                ui::MsgBox(QStringLiteral("There are some transactions for this product, therefore it can not be deleted."),
                           ui::vbCritical, QStringLiteral("Message"));
            else if (use.result == ProductUse::FileMissing)
                ui::MsgBox(QStringLiteral("File ") + use.fileName + QStringLiteral(" not found"), ui::vbCritical,
                           QStringLiteral("validation Message"));
            TView1->setFocus();
            return;
        }
        // The product may have been deleted since the tree was built, so its row is looked up
        // before the user is asked.
        if (mastersFile().query(QStringLiteral("Select PrdId from PrdMst where PrdId = ?"), {intId}).empty()) {
            ui::MsgBox(QStringLiteral("Select Product For Delete"), ui::vbInformation, kLower);
            return;
        }
        if (!confirmed(kConfirm, QStringLiteral("Confirmation message"))) {
            TView1->setFocus();
            return;
        }
        deleteProduct(mastersFile(), intId);
        // The entry windows' product lists no longer offer it.
        MasterChanged(MasterKind::Product);
        rebuild();
        expandKey(subKey);
        expandKey(parentKey(subKey));
        selectKey(subKey);
        // The sub group's conversions stay at hand while it still has products.
        Buttons b = buttonsFor(NodeKind::SubGroup);
        // Looked up anew because the rebuild renumbered the nodes. If the sub group is no longer
        // there the result is negative, and unit conversion stays off.
        const int sub = nodeOf(subKey);
        b.unitCnv = sub >= 0 && TView1->childCount(sub) > 0;
        applyButtons(b);
        m_mark.clear();
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Deleting) "), e);
    }
}

// Serves both the rate and the tax button, which differ only in the window and the step name. The
// window receives the product id as its intId property before it is shown.
void FrmProductMaster::rateOrTax(const QString& window, const QString& step)
{
    try {
        const QString mark = m_mark.trimmed();
        if (mark.isEmpty() || mark == QLatin1String("G") || mark == QLatin1String("S")
            || (!rootSelected() && kindOfKey(selectedKey()) != NodeKind::Product))
            return refuse(QStringLiteral("Select Product First"), kLower);
        if (rootSelected())
            return refuse(QStringLiteral("Select Product First"), kUpper);
        takeId();
        openByName(window, {{"intId", intId}});
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(step, e);
    }
}

void FrmProductMaster::unitConversion()
{
    try {
        const QString mark = m_mark.trimmed();
        const NodeKind kind = kindOfKey(selectedKey());
        // The last node chosen decides whether a sub group or a product is expected. Comparing
        // that with the kind of the selected key keeps a sub group's id from reaching the product
        // window, and the other way round.
        const NodeKind wanted = m_subGrpFlag ? NodeKind::SubGroup : NodeKind::Product;
        if (mark.isEmpty() || mark == QLatin1String("G") || (!rootSelected() && kind != wanted))
            return refuse(QStringLiteral("Select Product First"), kLower);
        if (rootSelected())
            return refuse(QStringLiteral("Select Product First"), kUpper);
        takeId();
        if (m_subGrpFlag)
            openByName(QStringLiteral("FrmUnitCnvSubGrpNew"), {});
        else
            openByName(QStringLiteral("FrmUnitCnv"), {{"lngPrdIdPub", intId}});
        TView1->setFocus();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Unit Click) "), e);
    }
}

void FrmProductMaster::search()
{
    try {
        Context& c = ctx();
        // Zeroed first, so the product of an earlier search cannot pass for a new choice. Anything
        // below 1 after the window closes means nothing was picked.
        c.gPrdId = 0;
        if (!openByName(QStringLiteral("frmSrchPrdAll"), {}) || c.gPrdId < 1)
            return;
        // For product 12 in sub group 7 of main group 3, the node of 12 must lie directly under
        // that of 7, and 7 under 3. If the tree is out of date or lacks the product, the selection
        // stays where it was.
        const ProductPlace place = placeOfProduct(mastersFile(), c.gPrdId);
        const QString key = productKey(c.gPrdId);
        // The product's node only where the tree shows it under its own groups.
        if (parentKey(key) == subGroupKey(place.subGroupId)
            && parentKey(subGroupKey(place.subGroupId)) == mainGroupKey(place.mainGroupId)) {
            // Both levels are opened from the outside in before the selection moves, so the
            // product's row is visible.
            expandKey(mainGroupKey(place.mainGroupId));
            expandKey(subGroupKey(place.subGroupId));
            selectKey(key);
            TView1->setFocus();
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Searching) "), e);
    }
}

void FrmProductMaster::print()
{
    try {
        ctx().gDocId = 2;
        // The shared dialog: the caption set here stays when a menu shows it later.
        QWidget* w = app::WindowRegistry::instance().sharedOrCreate(QStringLiteral("RptPrdMst"), nullptr);
        if (!w) {
            app::showNotAvailable();
            return;
        }
        w->setWindowTitle(QStringLiteral("Product Master"));
        app::showInMainWindow(w);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Printing) "), e);
    }
}

// Hides the window instead of closing it, so the object lives on with its tree and selection. A
// parent that is itself a top-level window is hidden too, since it would otherwise stay on screen
// as an empty frame; any other parent is left alone.
void FrmProductMaster::closeWindow()
{
    if (ui::MsgBox(QStringLiteral("Are you sure to Quit?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return;
    if (parentWidget() && parentWidget()->isWindow())
        parentWidget()->hide();
    hide();
}

} // namespace vv::masters::products
