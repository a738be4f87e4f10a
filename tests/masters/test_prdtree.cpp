// The product tree: its nodes, keys, order and counts, the buttons each node
// enables when chosen by keyboard, the group and product deletions, and the
// test that no year of the company uses a product before it is deleted.

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "data/layouts.h"
#include "masters/products/FrmMGroupAddMaster.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/frmAddPrdGrp.h"
#include "masters/products/modalrun.h"
#include "masters/products/prdtree.h"
#include "platform/ui/checktree.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

// Fixture that fills the master database by plain inserts, so a test picks its own ids and the
// later assertions can name keys such as 'P102' outright. The rows go to company 1 unless a test
// passes another one.
class TreeTest : public OpenCompanyTest {
protected:
    db::Connection& mst() { return *ctx().gCnMst; }
    // The code is the id padded to two digits, so id 3 gets "03". The id itself is taken as given
    // and must be new in the table.
    void mainGroup(int id, const char* name, int company = 1)
    {
        mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (?, ?, ?, ?)",
                      {id, company, name, QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'))});
    }
    // The code joins the main group's two digits to the last two of the sub group's id: id 12
    // under main group 3 gives "0312". Tests that add a sub group through the dialog count on
    // these codes for the next one proposed.
    void subGroup(int id, int mainId, const char* name, int company = 1)
    {
        mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values (?, ?, ?, ?, ?)",
                      {id, company, mainId, name,
                       QStringLiteral("%1%2").arg(mainId, 2, 10, QLatin1Char('0')).arg(id % 100, 2, 10, QLatin1Char('0'))});
    }
    // The unit is fixed at 1, and the company is stored apart from the sub group, so a product can
    // sit under a sub group of another company.
    void product(int id, int subId, const char* name, int company = 1)
    {
        mst().execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId, PrdUnit1Id) values (?, ?, ?, ?, 1)",
                      {id, company, name, subId});
    }
    // Three main groups (one named "Group" and without sub groups), three
    // sub groups (Fever without products), three products; and rows of
    // another company that the tree leaves out.
    void fillTree()
    {
        // The ids run against the alphabet on purpose: Tablets is 1 and Group is 2, Pain is 10 and
        // Fever is 11, PARACETAMOL is 100 and ASPIRIN is 101. A tree sorted by id would therefore
        // differ from one sorted by name.
        mainGroup(1, "Tablets");
        mainGroup(2, "Group");
        mainGroup(3, "Syrups");
        subGroup(10, 1, "Pain");
        subGroup(11, 1, "Fever");
        subGroup(12, 3, "Cough");
        product(100, 10, "PARACETAMOL");
        product(101, 10, "ASPIRIN");
        product(102, 12, "BENADRYL");
        mainGroup(4, "Elsewhere", 2);
        subGroup(13, 4, "Elsewhere", 2);
        // This row hangs under company 1's own sub group Pain, so it is left out only if products
        // are filtered by their own company and not just by their parent.
        product(103, 10, "OTHER FIRM", 2);
    }
};

// Flattens the tree to one "parent>key=text" string per node in stored order, so that a single
// comparison checks parents, keys, texts and order together. The root has an empty parent and
// comes out as ">G=Group".
QStringList lines(const TreeData& t)
{
    QStringList out;
    for (const TreeNode& n : t.nodes)
        out << n.parentKey + ">" + n.key + "=" + n.text;
    return out;
}

TEST_F(TreeTest, NodesComeInNameOrderUnderTheirParentsWithTheirCounts)
{
    fillTree();
    const TreeData t = loadTree(mst(), 1);
    // Each node is followed by its whole branch before its next sibling comes. Fever stands before
    // Pain although its id is higher, and the two nodes reading "Group" differ only in their keys,
    // G and 'G2'.
    EXPECT_EQ(lines(t), (QStringList{">G=Group", "G>'G2'=Group", "G>'G3'=Syrups", "'G3'>'S12'=Cough",
                                     "'S12'>'P102'=BENADRYL", "G>'G1'=Tablets", "'G1'>'S11'=Fever", "'G1'>'S10'=Pain",
                                     "'S10'>'P101'=ASPIRIN", "'S10'>'P100'=PARACETAMOL"}));
    EXPECT_EQ(t.mainGroups, 3);
    EXPECT_EQ(t.subGroups, 3);
    EXPECT_EQ(t.products, 3);
    // Main group 2 has no sub group and sub group 11 has no product; these two flags report them.
    EXPECT_TRUE(t.mainWithoutSub);
    EXPECT_TRUE(t.subWithoutProduct);

    // A company without main groups has no node at all, not even the root.
    EXPECT_TRUE(loadTree(mst(), 3).nodes.empty());
}

// Needs no database or company: the key functions work on the text alone.
TEST(TreeKeys, KindAndIdComeFromTheKey)
{
    // The root is the bare letter G, while the other kinds carry their quotes as part of the key.
    // The root and the empty key both give id 0, so the kind has to be asked to tell them apart.
    struct Case {
        const char* key;
        NodeKind kind;
        long id;
    } cases[] = {{"G", NodeKind::Root, 0}, {"'G12'", NodeKind::MainGroup, 12}, {"'S7'", NodeKind::SubGroup, 7},
                 {"'P123456'", NodeKind::Product, 123456}, {"", NodeKind::None, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(kindOfKey(c.key), c.kind) << c.key;
        EXPECT_EQ(idOfKey(c.key), c.id) << c.key;
    }
    // The building functions must write the quotes too, since tests look nodes up by exactly these
    // strings.
    EXPECT_EQ(mainGroupKey(12), "'G12'");
    EXPECT_EQ(subGroupKey(7), "'S7'");
    EXPECT_EQ(productKey(5), "'P5'");
}

// The window, driven by keyboard.
class ProductMasterTest : public TreeTest {
protected:
    // The runner is global and some tests give it a lambda that refers to their local variables,
    // so it is emptied before the next test can call it.
    void TearDown() override
    {
        setModalRunner({});
        TreeTest::TearDown();
    }
    // Joins the object names of the enabled buttons in the order of this list, which the expected
    // strings have to follow. Search, Print and Close are not in it; a test that cares about them
    // asks them directly.
    static QString enabled(const FrmProductMaster& w)
    {
        QStringList on;
        for (QPushButton* b : {w.CmdMAdd, w.CmdMEdit, w.CmdMDelete, w.CmdAdd, w.CmdEdit, w.CmdDelete, w.CmdPAdd,
                               w.CmdpEdit, w.CmdpDelete, w.CmdRate, w.CmdTax, w.CmdUnitCnv})
            if (b->isEnabled())
                on << b->objectName();
        return on.join(' ');
    }
    // An index below zero means that nothing is selected and gives a null string, which also
    // compares equal to an empty text.
    static QString selectedText(const FrmProductMaster& w)
    {
        const int n = w.TView1->selectedNode();
        return n < 0 ? QString() : w.TView1->text(n);
    }
    static QString counts(const FrmProductMaster& w)
    {
        return w.lblMnGr->text() + "; " + w.lblSubGr->text() + "; " + w.lblPrd->text();
    }
    // The keys go straight to the tree widget, so most tests need not make the window active
    // first.
    static void press(FrmProductMaster& w, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(w.TView1, key);
    }
    // Puts the keyboard on the node with that text (from the top, expanding as it goes).
    static void goTo(FrmProductMaster& w, const QString& text)
    {
        press(w, Qt::Key_Home);
        // The text is compared again after Right, because that key may move the selection as well
        // as open a node, and a further Down would then step past the target. The limit of 40
        // rounds turns a text that is not in the tree into a failed assertion instead of an
        // endless loop. The first match wins, so "Group" stops at the root.
        for (int i = 0; i < 40 && selectedText(w) != text; ++i) {
            press(w, Qt::Key_Right);
            if (selectedText(w) != text)
                press(w, Qt::Key_Down);
        }
        // A failed ASSERT leaves only this helper; the calling test runs on with whatever node is
        // selected.
        ASSERT_EQ(selectedText(w), text);
    }
};

TEST_F(ProductMasterTest, ArrowKeysChooseNodesAndEachKindEnablesItsButtons)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    EXPECT_EQ(counts(w), "Total Main Groups = 3; Total Sub Groups = 3; Total Products = 3");

    // The steps build on each other: each key acts on the node the step before left selected.
    // Right on Syrups only opens it, so node, mark and buttons stay the same, and the Down after
    // it enters the branch at Cough instead of going on to Tablets.
    struct Step {
        Qt::Key key;
        const char* node;
        const char* mark;
        const char* buttons;
    } steps[] = {
        {Qt::Key_Home, "Group", "", "CmdMAdd"},
        // A main group named "Group" is a main group, not the root.
        {Qt::Key_Down, "Group", "G", "CmdMAdd CmdMEdit CmdMDelete CmdAdd"},
        {Qt::Key_Down, "Syrups", "G", "CmdMAdd CmdMEdit CmdMDelete CmdAdd"},
        {Qt::Key_Right, "Syrups", "G", "CmdMAdd CmdMEdit CmdMDelete CmdAdd"},
        {Qt::Key_Down, "Cough", "S", "CmdMAdd CmdAdd CmdEdit CmdDelete CmdPAdd CmdUnitCnv"},
        {Qt::Key_Right, "Cough", "S", "CmdMAdd CmdAdd CmdEdit CmdDelete CmdPAdd CmdUnitCnv"},
        {Qt::Key_Down, "BENADRYL", "P", "CmdMAdd CmdAdd CmdPAdd CmdpEdit CmdpDelete CmdRate CmdTax CmdUnitCnv"},
    };
    for (const Step& s : steps) {
        press(w, s.key);
        EXPECT_EQ(selectedText(w), s.node) << s.node;
        // The mark is the kind letter of the chosen node and is empty on the root, which is how
        // the root and the main group of the same text are told apart here.
        EXPECT_EQ(w.selectionMark(), s.mark) << s.node;
        EXPECT_EQ(enabled(w), s.buttons) << s.node;
    }
}

// Unit Conversion works on products: off while no node is chosen (also when
// every group of the tree has something under it) and on a sub group without
// products; on for a product and a sub group that has some.
TEST_F(ProductMasterTest, UnitConversionIsOnlyOfferedWhereThereIsAProduct)
{
    fillTree();
    // The second pass adds to the rows of the first. It gives main group 2 a sub group and both
    // Fever and the new Misc a product, so no group is left empty.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "every group filled" : "an empty main and sub group");
        if (full) {
            subGroup(14, 2, "Misc");
            product(104, 11, "CROCIN");
            product(105, 14, "GAUZE");
        }
        {
            // The window lives in its own block, so it is built after the inserts and no key has
            // yet chosen a node in it.
            FrmProductMaster w;
            w.show();
            EXPECT_EQ(enabled(w), "CmdMAdd");
        }
        // Fever's expected state is the pass itself: off while it has no product, on once CROCIN
        // is under it. A new window for each node keeps one choice from colouring the next.
        for (const auto& [node, on] : {std::pair{"Cough", true}, {"BENADRYL", true}, {"Fever", full}}) {
            FrmProductMaster w;
            w.show();
            goTo(w, node);
            EXPECT_EQ(w.CmdUnitCnv->isEnabled(), on) << node;
        }
    }
}

TEST_F(ProductMasterTest, ACompanyWithoutMainGroupsStartsWithAnEmptyTreeAndAddsItsFirst)
{
    FrmProductMaster w;
    w.show();
    EXPECT_EQ(w.TView1->nodeCount(), 0);
    EXPECT_FALSE(w.TView1->isEnabled());
    EXPECT_EQ(enabled(w), "CmdMAdd");
    EXPECT_TRUE(w.cmdSearch->isEnabled() && w.CmdPrint->isEnabled() && w.CmdClose->isEnabled());
    EXPECT_EQ(counts(w), "Total Main Groups = 0; Total Sub Groups = 0; Total Products = 0");

    // The runner is called in place of the dialog's own modal loop. It gets the open dialog, fills
    // it and presses its button, and the click on the main window returns after that.
    setModalRunner([](QWidget* dlg) {
        auto* d = qobject_cast<FrmMGroupAddMaster*>(dlg);
        ASSERT_NE(d, nullptr);
        // With no main group stored yet, the proposed code starts at "01".
        EXPECT_EQ(d->txtCode->text(), "01");
        d->TxtName->setText("Tablets");
        d->CmdSave->click();
    });
    w.CmdMAdd->click();
    EXPECT_TRUE(w.blnAddOk);
    EXPECT_TRUE(w.TView1->isEnabled());
    // The first main group brings the root with it, so the count goes from 0 to 2.
    EXPECT_EQ(w.TView1->nodeCount(), 2);
    EXPECT_EQ(counts(w), "Total Main Groups = 1; Total Sub Groups = 0; Total Products = 0");

    // A cancelled dialog leaves the tree as it was.
    setModalRunner([](QWidget* dlg) { qobject_cast<FrmMGroupAddMaster*>(dlg)->CmdCancel->click(); });
    w.CmdMAdd->click();
    // The flag was true after the add above, so this shows that a new attempt does not keep the
    // old result.
    EXPECT_FALSE(w.blnAddOk);
    EXPECT_EQ(w.TView1->nodeCount(), 2);
}

TEST_F(ProductMasterTest, ASubGroupAddedFromASubGroupNodeReselectsItsMainGroup)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    goTo(w, "Cough");
    setModalRunner([](QWidget* dlg) {
        auto* d = qobject_cast<frmAddPrdGrp*>(dlg);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->txtCode->text(), "0313");  // after Cough's "0312"
        d->TxtName->setText("Cold");
        d->CmdSave->click();
    });
    w.CmdAdd->click();
    EXPECT_EQ(selectedText(w), "Syrups");
    // The index is looked up by key after the add, because the reloaded tree may number its nodes
    // differently.
    const int syrups = w.TView1->indexOfKey("'G3'");
    EXPECT_EQ(w.TView1->childCount(syrups), 2);
    // The new sub group is placed by name, so Cold comes before Cough although its code is higher.
    EXPECT_EQ(w.TView1->text(w.TView1->child(syrups, 0)), "Cold");
}

// An action that takes a node's id leaves the id's digits in the mark in
// place of the kind letter, so a later add reselects nothing.
TEST_F(ProductMasterTest, TakingANodesIdLeavesItsDigitsInTheMark)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    setModalRunner([](QWidget* dlg) { dlg->close(); });  // each window closed unsaved
    // The buttons are held as pointers to members, so the table can be written without a window
    // and is applied to w in the loop.
    const struct {
        const char* node;
        QPushButton* FrmProductMaster::*button;
        const char* mark;
    } cases[] = {
        {"Tablets", &FrmProductMaster::CmdMEdit, "1"},   {"Pain", &FrmProductMaster::CmdEdit, "10"},
        {"BENADRYL", &FrmProductMaster::CmdRate, "102"}, {"BENADRYL", &FrmProductMaster::CmdTax, "102"},
        {"Cough", &FrmProductMaster::CmdUnitCnv, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // The key presses in here set the kind letter again, so each case starts from a normal
        // mark and not from the digits the case before left behind.
        goTo(w, c.node);
        (w.*c.button)->click();
        EXPECT_EQ(w.selectionMark(), c.mark);
        EXPECT_EQ(selectedText(w), c.node);
    }
    // A key typed in the tree marks the kind again.
    goTo(w, "BENADRYL");
    w.CmdRate->click();
    ASSERT_EQ(w.selectionMark(), "102");
    // Space does not move the selection, so the change from "102" back to "P" comes from the key
    // press alone.
    press(w, Qt::Key_Space);
    EXPECT_EQ(w.selectionMark(), "P");
    goTo(w, "Cough");
    w.CmdUnitCnv->click();

    // A sub group added after Cough's conversions: the mark names no kind, so
    // the main group is not reselected.
    setModalRunner([](QWidget* dlg) {
        auto* d = qobject_cast<frmAddPrdGrp*>(dlg);
        ASSERT_NE(d, nullptr);
        d->TxtName->setText("Cold");
        d->CmdSave->click();
    });
    w.CmdAdd->click();
    EXPECT_TRUE(w.blnAddOk);
    // The add itself went through and the tree shows it: Syrups now has Cough and Cold. Only the
    // reselection is left out.
    EXPECT_EQ(w.TView1->childCount(w.TView1->indexOfKey("'G3'")), 2);
    EXPECT_NE(selectedText(w), "Syrups");
}

// A tree that cannot be read is reported as the window's loading step.
TEST_F(ProductMasterTest, ATreeThatCannotBeReadIsReportedAsLoading)
{
    fillTree();
    // Dropping the table after the rows are in lets the connection stay good while the read of the
    // sub groups fails.
    mst().execute("Drop table PrdGrpMst");
    // The message must be scripted before the window is declared, since the constructor already
    // reads the tree.
    scripted().expect("(Loading) ", ui::vbOK, "Information Message");
    FrmProductMaster w;
    EXPECT_TRUE(scripted().shown().back().text.startsWith("(Loading) "));
    // The table's name shows that the text of the database error is passed on after the step's
    // prefix.
    EXPECT_TRUE(scripted().shown().back().text.contains("PrdGrpMst"));
}

TEST_F(ProductMasterTest, GroupsAreDeletedOnlyWhenEmptyAndAfterYes)
{
    fillTree();
    FrmProductMaster w;
    w.show();

    goTo(w, "Pain");
    // Only the refusal is scripted: a group that still has something under it is turned down
    // without the question whether to delete.
    scripted().expect("There are some Product under these Group, therefore it can't be delete", ui::vbOK, "Message");
    w.CmdDelete->click();
    goTo(w, "Tablets");
    scripted().expect("There are some Sub Group under these Group, therefore it can't be delete", ui::vbOK, "Message");
    w.CmdMDelete->click();

    goTo(w, "Fever");
    // No is tried first on the same node, so the row's survival and its later removal differ only
    // in the answer.
    scripted().expect("Are you sure you want to delete?", ui::vbNo, "Confirmation message");
    w.CmdDelete->click();
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMst where PrdGrpId = 11")[0].toInt(), 1);
    scripted().expect("Are you sure you want to delete?", ui::vbYes, "Confirmation message");
    w.CmdDelete->click();
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMst where PrdGrpId = 11")[0].toInt(), 0);
    // The main group stays chosen with its buttons, but the next command asks for a node first.
    EXPECT_EQ(selectedText(w), "Tablets");
    EXPECT_EQ(enabled(w), "CmdMAdd CmdMEdit CmdMDelete CmdAdd");
    scripted().expect("Select Main Group For Edit", ui::vbOK, "validation message");
    w.CmdMEdit->click();

    goTo(w, "Group");  // the root first ...
    press(w, Qt::Key_Down);  // ... then the main group of that name
    scripted().expect("Are you sure you want to delete?", ui::vbYes, "Confirmation message");
    w.CmdMDelete->click();
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMn where PrdGrpMnId = 2")[0].toInt(), 0);
    // Fever and the main group Group are gone, which takes both group counts from 3 to 2. Neither
    // had a product, so the product count stays at 3.
    EXPECT_EQ(counts(w), "Total Main Groups = 2; Total Sub Groups = 2; Total Products = 3");
}

// The sub group stays chosen with its product buttons off; its unit
// conversions stay on while it still has products.
TEST_F(ProductMasterTest, DeletingAProductKeepsItsSubGroupChosenWithProductButtonsOff)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    // The deletions add up: products go from 3 to 2 and then to 1. BENADRYL was the only product
    // of Cough, so CmdUnitCnv goes off there; Pain still has PARACETAMOL after ASPIRIN is deleted,
    // so it stays on.
    const struct {
        const char* product;
        long id;
        const char* subGroup;
        const char* buttons;
        const char* counts;
    } deletions[] = {
        {"BENADRYL", 102, "Cough", "CmdMAdd CmdAdd CmdEdit CmdDelete CmdPAdd",
         "Total Main Groups = 3; Total Sub Groups = 3; Total Products = 2"},
        {"ASPIRIN", 101, "Pain", "CmdMAdd CmdAdd CmdEdit CmdDelete CmdPAdd CmdUnitCnv",
         "Total Main Groups = 3; Total Sub Groups = 3; Total Products = 1"},
    };
    for (const auto& d : deletions) {
        SCOPED_TRACE(d.product);
        goTo(w, d.product);
        scripted().expect("Are you sure you want to delete?", ui::vbYes, "Confirmation message");
        w.CmdpDelete->click();
        EXPECT_EQ(mst().query("Select count(*) from PrdMst where PrdId = ?", {d.id})[0].toInt(), 0);
        // The deleted node cannot stay selected, so the selection moves up to its parent.
        EXPECT_EQ(selectedText(w), d.subGroup);
        EXPECT_EQ(enabled(w), d.buttons);
        EXPECT_EQ(counts(w), d.counts);
    }

    // A product the open year uses stays.
    ctx().gCnYear->execute("Insert into SP (SPId, NewId, OldId) values (1, 1, 1)");
    // The line names the product, while company and year stand in the SP row it belongs to, so
    // both rows are needed for the use to count.
    ctx().gCnYear->execute("Insert into SPDet (SpDetId, SpId, PrdId) values (1, 1, 100)");
    goTo(w, "PARACETAMOL");
    scripted().expect("There are some transactions for this product, therefore it can not be deleted.", ui::vbOK,
                      "Message");
    w.CmdpDelete->click();
    EXPECT_EQ(mst().query("Select count(*) from PrdMst where PrdId = 100")[0].toInt(), 1);
}

TEST_F(ProductMasterTest, PrintOpensTheProductListDialogCaptionedProductMaster)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    goTo(w, "ASPIRIN");
    w.CmdPrint->click();
    QApplication::processEvents();
    QWidget* dialog = nullptr;
    // The dialog is not handed back to the caller, so it is found by its object name among all the
    // widgets of the application.
    for (QWidget* t : QApplication::allWidgets())
        if (t->objectName() == "RptPrdMst")
            dialog = t;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Product Master");
    EXPECT_EQ(ctx().gDocId, 2);
    // One root, three main groups, three sub groups and three products make 10.
    EXPECT_EQ(w.TView1->nodeCount(), 10);  // nothing was rebuilt
    dialog->close();
    // Deleted here so that the dialog does not live on into a later test, where a search through
    // all widgets could find it.
    delete dialog;
}

TEST_F(ProductMasterTest, KeyboardAloneAddsASubGroup)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    // Qt reports a focus widget only for an active window, and the typing below goes to whatever
    // has the focus, so the window has to be active first.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TView1->setFocus();
    goTo(w, "Tablets");

    // Types into the widget that holds the focus at that moment and not into a named field. The
    // text lands in the right place only if Enter really moves the focus from field to field.
    auto type = [](const char* text, bool enter) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    bool opened = false;
    setModalRunner([&](QWidget* dlg) {
        opened = true;
        // The runner replaces the modal loop, so the dialog has to be made modal, shown and
        // activated by hand before it can take keys.
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        // Gives the dialog time to put the focus on its first field, which the next check relies
        // on.
        QTest::qWait(50);
        auto* d = qobject_cast<frmAddPrdGrp*>(dlg);
        ASSERT_EQ(QApplication::focusWidget(), d->TxtName);
        type("Vit'amins", true);  // the apostrophe is dropped
        ASSERT_EQ(QApplication::focusWidget(), d->TxtRemark);
        type("daily", true);
        ASSERT_EQ(QApplication::focusWidget(), d->CmdSave);
        // No text, only Enter: the focused Save button is pressed from the keyboard.
        type("", true);
    });
    EXPECT_TRUE(w.CmdAdd->isEnabled());
    // A mnemonic presses its button after a short animation.
    QTest::keyClick(w.TView1, Qt::Key_S, Qt::AltModifier);
    // Waits at most 50 times 20 ms, about one second, and stops as soon as the runner has been
    // called.
    for (int i = 0; i < 50 && !opened; ++i)
        QTest::qWait(20);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(w.blnAddOk);
    // The new id is 14 because 13 is taken by the other company's sub group: ids run on across
    // companies. The code goes by the main group instead, so "0111" of Fever is followed by
    // "0112".
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpMnId, PrdGrpName, PrdGrpCode, PrdGrpRmk from PrdGrpMst where PrdGrpId = 14"),
              QStringList{"1|Vitamins|0112|daily"});
    EXPECT_EQ(selectedText(w), "Tablets");
    EXPECT_EQ(w.TView1->childCount(w.TView1->indexOfKey("'G1'")), 3);
}

TEST_F(ProductMasterTest, TheMenuShowsOneInstanceThatCloseOnlyHides)
{
    fillTree();
    mainWindow->show();
    ctx().gMdiForm = mainWindow.get();
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    QAction* item = mainWindow->menuItem("mnuPrdmst1");
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The registry keeps the one shared window under this name; asking for it does not go through
    // the menu.
    auto* w = qobject_cast<FrmProductMaster*>(app::WindowRegistry::instance().shared("FrmProductMaster"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TView1->nodeCount(), 10);

    product(104, 12, "COUGH DROPS");  // the tree is not read again until a change made here
    scripted().expect("Are you sure to Quit?", ui::vbNo);
    w->CmdClose->click();
    EXPECT_TRUE(w->isVisible());
    scripted().expect("Are you sure to Quit?", ui::vbYes);
    w->CmdClose->click();
    EXPECT_FALSE(w->isVisible());

    item->trigger();
    // The same pointer shows that Close hid the window and the menu brought it back.
    EXPECT_EQ(app::WindowRegistry::instance().shared("FrmProductMaster"), w);
    EXPECT_TRUE(w->isVisible());
    // COUGH DROPS is in the database by now, so a tree read again on showing would have 11 nodes.
    EXPECT_EQ(w->TView1->nodeCount(), 10);
}

// A window of another part of the program, stood in for by a plain window.
class StandIn {
public:
    explicit StandIn(const char* name) : m_name(QString::fromLatin1(name))
    {
        m_old = app::WindowRegistry::instance().add(m_name, [this](QWidget*) {
            auto* w = new QWidget;
            w->setObjectName(m_name);
            // Counted when the window is created, so a test can tell that it was opened once and
            // not merely that some window was.
            ++opened;
            return w;
        });
    }
    // Takes its own factory out first and puts the former one back only if there was one, so that
    // later tests find the registry as it was.
    ~StandIn()
    {
        app::WindowRegistry::instance().remove(m_name);
        if (m_old)
            app::WindowRegistry::instance().add(m_name, m_old);
    }
    int opened = 0;

private:
    QString m_name;
    app::WindowFactory m_old;
};

TEST_F(ProductMasterTest, AProductAddedFromAProductNodeReselectsItsSubGroup)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    goTo(w, "ASPIRIN");
    StandIn productWindow("FrmProductAddMaster");
    setModalRunner([&](QWidget* opened) {
        EXPECT_EQ(opened->objectName(), "FrmProductAddMaster");
        EXPECT_TRUE(w.blnAdd);
        // The product window saves and says so.
        product(104, 10, "IBUPROFEN");
        w.setProperty("blnAddOk", true);
        opened->close();
    });
    w.CmdPAdd->click();
    EXPECT_EQ(productWindow.opened, 1);
    // The selection moves from the product ASPIRIN up to the sub group the new product went into.
    EXPECT_EQ(selectedText(w), "Pain");
    EXPECT_EQ(w.TView1->childCount(w.TView1->indexOfKey("'S10'")), 3);
    EXPECT_EQ(counts(w), "Total Main Groups = 3; Total Sub Groups = 3; Total Products = 4");

    // Editing hands over the product's id; no save leaves the tree as it is.
    goTo(w, "BENADRYL");
    setModalRunner([&](QWidget* opened) {
        EXPECT_FALSE(w.blnAdd);
        EXPECT_EQ(w.intId, 102);
        // Inserted only to give a reload away: the tree has 11 nodes since IBUPROFEN, and reading
        // it again would make 12.
        product(105, 12, "NOT SHOWN");
        opened->close();
    });
    w.CmdpEdit->click();
    EXPECT_EQ(w.TView1->nodeCount(), 11);
}

TEST_F(ProductMasterTest, ASearchSelectsTheProductButLeavesTheButtonsOfTheLastChoice)
{
    fillTree();
    FrmProductMaster w;
    w.show();
    goTo(w, "Cough");
    // Taken before the search, to be compared with the buttons afterwards, when a product is
    // selected but a sub group was the last choice.
    const QString subGroupButtons = enabled(w);
    StandIn searchWindow("frmSrchPrdAll");
    setModalRunner([](QWidget* opened) {
        // The search window hands its choice back through the shared context; 101 is ASPIRIN,
        // which is in another branch than Cough.
        ctx().gPrdId = 101;
        opened->close();
    });
    w.cmdSearch->click();
    EXPECT_EQ(selectedText(w), "ASPIRIN");
    EXPECT_EQ(enabled(w), subGroupButtons);

    // Edit Sub, still enabled, does not take the product's id for a sub group's.
    scripted().expect("Select SubGroup For Edit", ui::vbOK, "validation message");
    w.CmdEdit->click();

    // Nothing chosen in the search: nothing changes.
    setModalRunner([](QWidget* opened) { opened->close(); });
    w.cmdSearch->click();
    EXPECT_EQ(selectedText(w), "ASPIRIN");
}

// Deleting and the use of a product in every year.
class ProductDeleteTest : public TreeTest {
protected:
    // A second, older year of company 1 in its own file.
    std::unique_ptr<db::Connection> olderYear(const QString& name = QStringLiteral("Y0001002.db"))
    {
        // The file has to exist with the year's tables before it can be opened, and the OldMst row
        // is what makes the check look into it. The caller gets its own connection to that file
        // for adding rows. Year 2 is the OldId the test rows use.
        data::createFromLayout(folder->file(name), "year");
        ctx().gCnSys->execute("Insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) "
                              "values (2, 1, '2023-04-01', '2024-03-31', ?)",
                              {name});
        return folder->open(name);
    }
    // Looks only at the years and not at the product list, so tests can ask about product 100
    // without storing it.
    ProductUse use(long prd) { return ChkPrdInUse(*ctx().gCnSys, ctx().gAppPath, 1, prd); }
};

TEST_F(ProductDeleteTest, AnyUseInAnOlderYearRefusesTheDelete)
{
    auto year = olderYear();
    // Shows first that the empty older year leaves the product free, so a later Used can only come
    // from the rows of the case.
    ASSERT_EQ(use(100).result, ProductUse::Free);
    // Documents count by the company in their header row: an SF1 header of company 2 leaves the
    // product free even though its line names product 100. A batch counts whatever its company,
    // which is why the PrdEnt row with NewId 7 still gives Used.
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        ProductUse::Result result;
    } cases[] = {
        {"item document line",
         {"Insert into SP (SPId, NewId, OldId) values (1, 1, 2)", "Insert into SPDet (SpDetId, SpId, PrdId) values (1, 1, 100)"},
         ProductUse::Used},
        {"stock line",
         {"Insert into SF1 (SF1Id, NewId, OldId) values (1, 1, 2)", "Insert into SF2 (SF2Id, SF1Id, PrdId) values (1, 1, 100)"},
         ProductUse::Used},
        {"opening stock", {"Insert into OPStk (OpStkId, NewId, OldId, PrdId) values (1, 1, 2, 100)"}, ProductUse::Used},
        {"batch only", {"Insert into PrdEnt (PrdEntId, NewId, PrdId) values (1, 7, 100)"}, ProductUse::Used},
        {"book line",
         {"Insert into Book1 (Book1Id, NewId, OldId) values (1, 1, 2)", "Insert into Book2 (Book2Id, Book1Id, PrdId) values (1, 1, 100)"},
         ProductUse::Used},
        {"another product's line",
         {"Insert into SP (SPId, NewId, OldId) values (1, 1, 2)", "Insert into SPDet (SpDetId, SpId, PrdId) values (1, 1, 101)"},
         ProductUse::Free},
        {"another company's document",
         {"Insert into SF1 (SF1Id, NewId, OldId) values (1, 2, 2)", "Insert into SF2 (SF2Id, SF1Id, PrdId) values (1, 1, 100)"},
         ProductUse::Free},
    };
    for (const Case& c : cases) {
        for (const char* sql : c.rows)
            year->execute(sql);
        EXPECT_EQ(use(100).result, c.result) << c.what;
        // The cases use the same ids again, so every table they write must be in this list; a row
        // left behind would clash with the next insert or be counted as a use.
        for (const char* table : {"SP", "SPDet", "SF1", "SF2", "OPStk", "PrdEnt", "Book1", "Book2"})
            year->execute(QStringLiteral("Delete from %1").arg(QLatin1String(table)));
    }

    // A year without the book tables is searched in the other four.
    year->execute("Drop table Book2");
    year->execute("Drop table Book1");
    // Missing book tables are passed over and do not count as a use or an error, and the check
    // below shows that the remaining tables are still searched.
    EXPECT_EQ(use(100).result, ProductUse::Free);
    year->execute("Insert into PrdEnt (PrdEntId, NewId, PrdId) values (1, 1, 100)");
    EXPECT_EQ(use(100).result, ProductUse::Used);
}

TEST_F(ProductDeleteTest, AMissingOrUnsafeYearFileBlocksEveryDelete)
{
    // The year is entered in the list, but its file is never created.
    ctx().gCnSys->execute("Insert into OldMst (OldId, NewId, OldFrDt, DbName) values (2, 1, '2023-04-01', 'Y0001002.db')");
    ProductUse u = use(100);
    // A year that cannot be searched gets its own result and is not taken as free, and the file's
    // name comes along for the message.
    EXPECT_EQ(u.result, ProductUse::FileMissing);
    EXPECT_EQ(u.fileName, "Y0001002.db");

    // Takes the name of year 1's own file and puts a step to the parent folder in front. The
    // result is the same as for a file that is not there.
    ctx().gCnSys->execute("Update OldMst set DbName = ? where OldId = 2", {ctx().gCnSys->query(
        "Select '../' || DbName from OldMst where OldId = 1")[0].toString()});
    EXPECT_EQ(use(100).result, ProductUse::FileMissing);

    // Through the window: the message names the file, nothing is deleted.
    ctx().gCnSys->execute("Update OldMst set DbName = 'Y0001002.db' where OldId = 2");
    fillTree();
    FrmProductMaster w;
    const int n = w.TView1->indexOfKey("'P100'");
    w.TView1->selectNode(n);
    // Selecting a node from code does not stand for a click here, so the signal is sent as well;
    // the window then treats the product as chosen and CmdpDelete can act on it.
    emit w.TView1->nodeClick(n);
    scripted().expect("File Y0001002.db not found", ui::vbOK, "validation Message");
    w.CmdpDelete->click();
    EXPECT_EQ(mst().query("Select count(*) from PrdMst where PrdId = 100")[0].toInt(), 1);
}

TEST_F(ProductDeleteTest, DeletingAProductLeavesNoRowOnItsId)
{
    fillTree();
    // Both products get the same seven rows. Product 101 is the control: a delete that forgot the
    // product id in one table would take its row as well.
    for (long prd : {100L, 101L}) {
        mst().execute("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) values (?, 1, 'x')", {prd});
        mst().execute("Insert into PrdSource (PrdId, ActId) values (?, 5)", {prd});
        mst().execute("Insert into UnitCnv (NewId, PrdId, FrUnitId, ToUnitId, Factor) values (1, ?, 2, 1, 10)", {prd});
        mst().execute("Insert into PrdTax (NewId, PrdId, TaxId) values (1, ?, 1)", {prd});
        mst().execute("Insert into PrtyWRate (NewId, PrdId, UnitId, RateType) values (1, ?, 1, '1')", {prd});
        mst().execute("Insert into PrdGdnRate (NewId, PrdId, GdnId, UnitId) values (1, ?, 1, 1)", {prd});
        mst().execute("Insert into PrdGdnSet (NewId, PrdId, GdnId) values (1, ?, 1)", {prd});
    }
    // Called directly, past the window, so neither the question nor the search through the years
    // takes part.
    deleteProduct(mst(), 100);
    for (const char* table : {"PrdDetFld", "PrdSource", "UnitCnv", "PrdTax", "PrtyWRate", "PrdGdnRate", "PrdGdnSet", "PrdMst"}) {
        const QString sql = QStringLiteral("Select count(*) from %1 where PrdId = ?").arg(QLatin1String(table));
        // PrdMst is in the list with the seven tables that refer to it, so the product's own row
        // is checked too.
        EXPECT_EQ(mst().query(sql, {100})[0].toInt(), 0) << table;
        EXPECT_EQ(mst().query(sql, {101})[0].toInt(), 1) << table;
    }
}

} // namespace
} // namespace vv::test
