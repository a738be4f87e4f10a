/*
 * Tests the five lists of product parts in three layers: the service functions, the window that
 * edits a list, and the menu items of the main window. List k is the table PrdMstk, for k from 1
 * to 5, and a product in PrdMst holds one entry id per list beside a stored name made of the
 * entries' names in capitals. Because that name is a copy, renaming an entry must also rewrite the
 * products that use it, in the same transaction, so tests of a save look at both tables. Messages
 * are scripted before the action that raises them.
 */
#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "masters/products/frmPrdMst.h"
#include "services/masters/products/parts.h"
#include "services/masters/products/prdgroups.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::masters::products;
using vv::test::scripted;

namespace {

// The helpers write straight to the tables, without the checks of the service functions, so a test
// can store an empty entry or a product name that does not fit its parts.
class PartListsTest : public vv::test::OpenCompanyTest {
protected:
    db::Connection& mst() { return *ctx().gCnMst; }
    int company() { return ctx().gNewId; }

    // Leaves exactly one caption row in the table. value() gives an empty string for a place the
    // list does not have, so a shorter list is allowed.
    void setCaptions(const QStringList& caps)
    {
        mst().execute("delete from PrdCaption");
        mst().execute("insert into PrdCaption (PrdCapId, NewId, OldId, Cap1, Cap2, Cap3, Cap4, Cap5) values (1, ?, 1, ?, ?, ?, ?, ?)",
                      {company(), caps.value(0), caps.value(1), caps.value(2), caps.value(3), caps.value(4)});
    }
    // A table name cannot be a bound parameter, so the number is put into the text. One arg() call
    // replaces every %1: for k = 3 the statement names PrdMst3, PrdId3 and PrdName3.
    void addEntry(int k, int id, const QString& name)
    {
        mst().execute(QStringLiteral("insert into PrdMst%1 (PrdId%1, NewId, PrdName%1) values (?, ?, ?)").arg(k), {id, company(), name});
    }
    // A product with the given part ids (0: none) and a stored name.
    void addProduct(int id, std::array<int, 5> parts, const QString& name)
    {
        mst().execute("insert into PrdMst (PrdId, NewId, PrdName, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5) values (?, ?, ?, ?, ?, ?, ?, ?)",
                      {id, company(), name, parts[0], parts[1], parts[2], parts[3], parts[4]});
    }
    // The product has to exist, since the first field of the result is read without a check.
    QString productName(int id) { return mst().query("select PrdName from PrdMst where PrdId = ?", {id})[0].toString(); }
    // Gives id|name in the order listParts returns, which is by name and not by id.
    QStringList entries(int k)
    {
        QStringList out;
        for (const PartEntry& e : listParts(mst(), company(), k))
            out << QString::number(e.id) + u'|' + e.name;
        return out;
    }

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        // Products and the five lists start empty. Captions and main groups are not cleared here,
        // so a test that depends on them does it itself.
        mst().execute("delete from PrdMst");
        for (int k = 1; k <= 5; ++k)
            mst().execute(QStringLiteral("delete from PrdMst%1").arg(k));
    }
};

// The rename of list 3: every product naming the entry is re-composed from its
// five parts, empty parts left out, a missing part 1 leaving a leading "-".
TEST_F(PartListsTest, RenamingAnEntryRecomposesTheNamesOfItsProductsOnly)
{
    addEntry(1, 1, "Paracip");
    addEntry(3, 1, "Tab");
    addEntry(3, 2, "Syrup");
    addEntry(5, 1, "Cipla");
    addEntry(2, 1, "");  // an empty entry of list 2 adds no "-"
    addProduct(1, {1, 0, 1, 0, 1}, "PARACIP-TAB-CIPLA");
    addProduct(2, {0, 0, 1, 0, 0}, "TAB");
    addProduct(3, {1, 1, 1, 0, 0}, "PARACIP-TAB");
    addProduct(4, {1, 0, 2, 0, 0}, "PARACIP-SYRUP");   // another entry: untouched
    addProduct(5, {1, 0, 0, 0, 7}, "kept as it is");   // part 5 missing: not renamed, not of this entry

    // The fields are the list, the entry's id, the new name and the name before. Product 1 has
    // parts 1, 3 and 5 and becomes PARACIP-TABLET-CIPLA; product 2 has part 3 alone and becomes
    // -TABLET.
    savePart(mst(), company(), {3, 1, "Tablet", "Tab"});

    EXPECT_EQ(productName(1), "PARACIP-TABLET-CIPLA");
    EXPECT_EQ(productName(2), "-TABLET");
    EXPECT_EQ(productName(3), "PARACIP-TABLET");
    EXPECT_EQ(productName(4), "PARACIP-SYRUP");
    EXPECT_EQ(productName(5), "kept as it is");
    EXPECT_EQ(entries(3), (QStringList{"2|Syrup", "1|Tablet"}));
}

TEST_F(PartListsTest, CaseOnlyRenameAndNewEntriesRenameNoProduct)
{
    addEntry(1, 4, "Brand");
    // Composing would give BRAND, so any rewriting of this product would show.
    addProduct(1, {4, 0, 0, 0, 0}, "stored name");

    // Old and new name are equal once trimmed and upper-cased, so no product is touched, yet the
    // entry itself is stored as typed, blanks included.
    EXPECT_EQ(savePart(mst(), company(), {1, 4, "  BRAND ", "Brand"}), 4);
    EXPECT_EQ(productName(1), "stored name");
    EXPECT_EQ(entries(1), QStringList{"4|  BRAND "});

    // A new entry takes the largest id plus one and names no product.
    EXPECT_EQ(savePart(mst(), company(), {1, 0, "Other", "  BRAND "}), 5);
    // The old name passed for the new entry differed from its new one, but with id 0 that must not
    // start a rename.
    EXPECT_EQ(productName(1), "stored name");
}

TEST_F(PartListsTest, NamesAreUniquePerListUpToCaseAndBlanksAndApostrophesAreText)
{
    addEntry(2, 1, "O'Brien");
    addEntry(3, 2, "Strip");
    // The last argument is the id of the entry being edited, which is not compared with itself; 0
    // leaves none out.
    EXPECT_TRUE(partNameTaken(mst(), company(), 2, " o'brien ", 0));
    EXPECT_FALSE(partNameTaken(mst(), company(), 2, "o'brien", 1));  // its own name
    EXPECT_FALSE(partNameTaken(mst(), company(), 2, "Strip", 0));    // another list
    // Whole names are compared, so the beginning of a stored name is not taken.
    EXPECT_FALSE(partNameTaken(mst(), company(), 2, "O'", 0));

    // Taken meanwhile: refused inside the transaction, nothing written.
    EXPECT_THROW(savePart(mst(), company(), {2, 0, "O'BRIEN", ""}), db::Error);
    // The service refuses a blank name by itself and does not count on the window's check.
    EXPECT_THROW(savePart(mst(), company(), {2, 0, "   ", ""}), db::Error);
    EXPECT_EQ(entries(2), QStringList{"1|O'Brien"});
    // The refused saves used up no id: the largest is still 1, so this entry gets 2.
    EXPECT_EQ(savePart(mst(), company(), {2, 0, "D'Souza", ""}), 2);
    EXPECT_EQ(entries(2), (QStringList{"2|D'Souza", "1|O'Brien"}));
}

// A part's values and the main groups are listed by name without regard to
// case, as every name-ordered list is.
TEST_F(PartListsTest, ValuesAndMainGroupsAreOrderedByNameWithoutRegardToCase)
{
    // Comparing by character code would put the capitals first and give Beta, Gamma, alpha.
    addEntry(2, 1, "Gamma");
    addEntry(2, 2, "alpha");
    addEntry(2, 3, "Beta");
    EXPECT_EQ(entries(2), (QStringList{"2|alpha", "3|Beta", "1|Gamma"}));
    mst().execute("delete from PrdGrpMn");
    mst().execute("insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values (1, ?, 'Syrups'), (2, ?, 'drops'),"
                  " (3, ?, 'Tablets'), (4, ?, 'capsules')",
                  {company(), company(), company(), company()});
    QStringList groups;
    for (const MainGroupRow& g : mainGroups(mst(), company()))
        groups << g.name;
    EXPECT_EQ(groups, (QStringList{"capsules", "drops", "Syrups", "Tablets"}));
}

TEST_F(PartListsTest, AnEntryInUseIsNotDeleted)
{
    addEntry(4, 1, "Used");
    addEntry(4, 2, "Free");
    addProduct(1, {0, 0, 0, 1, 0}, "USED");
    // An entry is known by list and id together, because each list numbers its own entries.
    // Product 1 names entry 1 of list 4, so that one stays, and deletePart reports it by returning
    // false, not by throwing.
    EXPECT_TRUE(partInUse(mst(), 4, 1));
    EXPECT_FALSE(deletePart(mst(), 4, 1));
    EXPECT_TRUE(deletePart(mst(), 4, 2));
    EXPECT_EQ(entries(4), QStringList{"1|Used"});
}

// ---------------------------------------------------------------- the window

class PartListWindowTest : public PartListsTest {
protected:
    void TearDown() override
    {
        // The window has to go before the base takes the company down, as it would otherwise live
        // until the fixture itself is destroyed.
        w.reset();
        PartListsTest::TearDown();
    }
    frmPrdMst& open()
    {
        w = std::make_unique<frmPrdMst>();
        w->show();
        return *w;
    }
    // Finds a control by its object name, so renaming one in the window breaks the tests here. A
    // missing one is reported by that name, and the test goes on with the null pointer.
    template <typename T>
    T* child(const char* name)
    {
        auto* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    // The first column from top to bottom, in the order the user sees.
    QStringList listed()
    {
        auto* l = child<ui::ReportList>("lvwPrd");
        QStringList out;
        for (int r = 0; r < l->rowCount(); ++r)
            out << l->text(r, 0);
        return out;
    }
    std::unique_ptr<frmPrdMst> w;
};

TEST_F(PartListWindowTest, WithoutCaptionsNothingCanBeEntered)
{
    mst().execute("delete from PrdCaption");
    // Scripted before open(), because the message already appears while the window opens.
    scripted().expect("Please defince product parts then proceed.", ui::vbOK, "Validation Message");
    open();
    for (const char* name : {"lvwPrd", "cmdNew", "cmdDelete", "cmdSave", "txtName"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QWidget>("cmdClose")->isEnabled());
}

TEST_F(PartListWindowTest, OnlyListsWithACaptionAreOfferedUnderTheirNumber)
{
    setCaptions({"Brand", "Strength", "", "Pack", " "});
    addEntry(4, 1, "Box of 10");
    open();
    auto* cat = child<QComboBox>("cmbPrdCat");
    ASSERT_EQ(cat->count(), 3);
    EXPECT_EQ(cat->itemText(2), "Pack");
    // The position in the box is not the list's number once a caption is missing: position 2 is
    // list 4. The number therefore travels as the item's data.
    EXPECT_EQ(cat->itemData(0).toInt(), 1);
    EXPECT_EQ(cat->itemData(1).toInt(), 2);
    EXPECT_EQ(cat->itemData(2).toInt(), 4);
    // The window opens on list 1, which has no entries; the only one stored is in list 4.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(child<QWidget>("cmdSave")->isEnabled());

    cat->setCurrentIndex(2);
    // Changing the index in code does not emit activated, so the signal is sent by hand for the
    // window to load the list.
    emit cat->activated(2);
    EXPECT_EQ(w->chosenList(), 4);
    EXPECT_EQ(listed(), QStringList{"Box of 10"});
    EXPECT_EQ(child<ui::ReportList>("lvwPrd")->columnCaption(0), "Pack");

    // New, typed by keyboard, Save: stored in list 4.
    QTest::mouseClick(child<QPushButton>("cmdNew"), Qt::LeftButton);
    // New stays disabled while a new entry is being typed.
    EXPECT_FALSE(child<QWidget>("cmdNew")->isEnabled());
    QTest::keyClicks(child<QLineEdit>("txtName"), "Strip of 15");
    scripted().expect("Product Record saved.", ui::vbOK, "Validation Message");
    child<QPushButton>("cmdSave")->click();
    EXPECT_EQ(entries(4), (QStringList{"1|Box of 10", "2|Strip of 15"}));
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "Box of 10");  // the first entry is chosen again
}

TEST_F(PartListWindowTest, SaveChecksAndTheRenameThroughTheWindow)
{
    setCaptions({"Brand", "", "", "", ""});
    addEntry(1, 1, "Alpha");
    addEntry(1, 2, "Beta");
    addProduct(1, {2, 0, 0, 0, 0}, "BETA");
    open();
    auto* name = child<QLineEdit>("txtName");
    EXPECT_EQ(name->text(), "Alpha");

    name->setText("  ");
    scripted().expect("Enter name of Product.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->save());

    // The first entry is being edited, so beta collides with the second one despite the blank and
    // the small letter.
    name->setText(" beta");
    scripted().expect("Product Name already entered.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(name->text(), "Alpha");  // the remembered name is put back

    auto* list = child<ui::ReportList>("lvwPrd");
    // Selecting a row in code is followed by the click signal, so that the window takes Beta as
    // the entry being edited. The save then renames entry 2, and the product that names it turns
    // from BETA to GAMMA.
    list->setSelectedRow(1);
    emit list->itemClick(1);
    name->setText("Gamma");
    scripted().expect("Product Record saved.");
    EXPECT_TRUE(w->save());
    EXPECT_EQ(productName(1), "GAMMA");
    EXPECT_EQ(listed(), (QStringList{"Alpha", "Gamma"}));
}

TEST_F(PartListWindowTest, ArrowKeysInTheListChooseTheEntry)
{
    setCaptions({"Brand", "", "", "", ""});
    addEntry(1, 1, "Alpha");
    addEntry(1, 2, "Beta");
    open();
    auto* list = child<ui::ReportList>("lvwPrd");
    list->setFocus();
    // One step down from the first row, which the window chose on opening.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "Beta");
    QTest::mouseClick(child<QPushButton>("cmdNew"), Qt::LeftButton);
    list->setFocus();
    // Choosing a row gives up the entry begun with New: the window edits entry 1 again, and New is
    // enabled.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "Alpha");
    EXPECT_EQ(w->editedId(), 1);
    EXPECT_TRUE(child<QWidget>("cmdNew")->isEnabled());
}

TEST_F(PartListWindowTest, DeleteAsksAndIsRefusedWhileUsed)
{
    setCaptions({"Brand", "", "", "", ""});
    addEntry(1, 1, "Alpha");
    addEntry(1, 2, "Beta");
    addProduct(1, {1, 0, 0, 0, 0}, "ALPHA");
    open();
    // An entry in use is refused at once; no question is scripted before this message.
    scripted().expect("Can't Delete. Products found for this category.", ui::vbOK, "Validation Message");
    w->deleteSelected();
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);

    auto* list = child<ui::ReportList>("lvwPrd");
    list->setSelectedRow(1);
    scripted().expect("Are you sure to delete \nBeta", ui::vbNo);
    w->deleteSelected();
    // The second button, No, is the default, so pressing Return by habit deletes nothing.
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(listed().size(), 2);
    // The row is selected again, so the second try does not depend on what the window keeps
    // selected after No.
    list->setSelectedRow(1);
    scripted().expect("Are you sure to delete \nBeta", ui::vbYes);
    w->deleteSelected();
    EXPECT_EQ(listed(), QStringList{"Alpha"});
}

TEST_F(PartListWindowTest, AFailedSaveRollsBackAndSaysSo)
{
    setCaptions({"Brand", "", "", "", ""});
    addEntry(1, 1, "Alpha");
    addProduct(1, {1, 0, 0, 0, 0}, "ALPHA");
    // The product names cannot be written: the entry's new text must not stay either.
    mst().execute("create trigger no_rename before update of PrdName on PrdMst begin select raise(abort, 'disk is full'); end");
    open();
    // Renaming Alpha to Omega also has to change the product from ALPHA to OMEGA. The trigger
    // stops that update, and the rollback must take the entry's new text back as well.
    child<QLineEdit>("txtName")->setText("Omega");
    scripted().expect("(Saving) disk is full");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(entries(1), QStringList{"1|Alpha"});
    EXPECT_EQ(productName(1), "ALPHA");
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "Omega");  // the window keeps what was typed
}

} // namespace

namespace {

// Works on the main window of the base fixture and does not share the helpers above, so a test
// here that needs certain rows clears and fills the tables itself.
class ProductMenusTest : public vv::test::OpenCompanyTest {
protected:
    void TearDown() override
    {
        mainWindow->mdiArea()->closeAllSubWindows();
        // Objects given to deleteLater() are destroyed only when their event is handled. Sending
        // these events now makes the closed windows go while the company is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenCompanyTest::TearDown();
    }
    // Counts the windows by the object name of their content. isHidden() asks about the subwindow
    // itself, whereas isVisible() would also need the main window to be on the screen.
    int shown(const QString& name)
    {
        int n = 0;
        for (QMdiSubWindow* s : mainWindow->mdiArea()->subWindowList())
            if (s->widget() && s->widget()->objectName() == name && !s->isHidden())
                ++n;
        return n;
    }
};

TEST_F(ProductMenusTest, EachMenuItemOpensItsWindowOnce)
{
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    scripted().setLenient(true);  // what the windows say on opening is tested with each window
    const std::pair<const char*, const char*> items[] = {
        {"mnuPrdPartMst1", "frmPrdMst"}, {"mnuPrdCap1", "frmPrdCap"}, {"mnuUnitMst1", "frmUnitMaster"}, {"mnuPrdExtFld1", "frmFldMaster"}};
    for (const auto& [item, window] : items) {
        QAction* a = mainWindow->menuItem(item);
        ASSERT_TRUE(a) << item;
        a->trigger();
        // The second trigger has to come back to the window already open, so the count stays 1.
        a->trigger();
        EXPECT_EQ(shown(window), 1) << item;
    }
    // These windows have no menu item in the table above, so only their registration is checked.
    for (const char* name : {"frmFldEntry", "frmUnitEntry", "frmPrdExtFldMst", "PrdExtFldMstEntry"})
        EXPECT_TRUE(app::WindowRegistry::instance().contains(name)) << name;
    // In lenient mode an unexpected message does not fail the test, so the recorded ones are
    // searched for this text afterwards.
    for (const char* text : {"This window is not available yet."})
        for (const auto& m : scripted().shown())
            EXPECT_FALSE(m.text.contains(text));
}

// New's letter pressed while the keyboard is in the category box: the box is
// left first, and the new entry then holds, so what is typed is saved as a
// new entry and no product of the first entry is renamed.
TEST_F(ProductMenusTest, NewByItsLetterFromTheCategoryBoxHolds)
{
    db::Connection& mst = *ctx().gCnMst;
    mst.execute("delete from PrdMst");
    mst.execute("delete from PrdMst1");
    mst.execute("delete from PrdCaption");
    mst.execute("insert into PrdCaption (PrdCapId, NewId, OldId, Cap1) values (1, ?, 1, 'Brand')", {ctx().gNewId});
    mst.execute("insert into PrdMst1 (PrdId1, NewId, PrdName1) values (1, ?, 'Alpha'), (2, ?, 'Beta')",
                  {ctx().gNewId, ctx().gNewId});
    mst.execute("insert into PrdMst (PrdId, NewId, PrdName, PrdId1) values (1, ?, 'ALPHA', 1)", {ctx().gNewId});
    ctx().gLoggedIn = true;
    mainWindow->show();
    mainWindow->EnableAllMenus();
    mainWindow->menuItem("mnuPrdPartMst1")->trigger();
    // Fetches the window the menu item opened, so that the keys below go to that one.
    auto* w = qobject_cast<frmPrdMst*>(app::WindowRegistry::instance().shared("frmPrdMst"));
    ASSERT_TRUE(w);
    w->activateWindow();
    // Qt delivers shortcut keys such as Alt+N only within the active window, so the test must not
    // go on before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    auto* cat = w->findChild<QComboBox*>("cmbPrdCat");
    auto* name = w->findChild<QLineEdit*>("txtName");
    auto* cmdNew = w->findChild<QPushButton*>("cmdNew");
    cat->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cat->hasFocus(); }, 2000));
    EXPECT_EQ(name->text(), "Alpha");
    QTest::keyClick(cat, Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 2000));
    // Gives anything still queued by leaving the category box the chance to run before the state
    // is checked. If that loaded the first entry again, the box would show Alpha, and Gamma would
    // be saved as its new name.
    QApplication::processEvents();
    EXPECT_EQ(name->text(), "");
    EXPECT_FALSE(cmdNew->isEnabled());
    QTest::keyClicks(name, "Gamma");
    scripted().expect("Product Record saved.", ui::vbOK, "Validation Message");
    QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);
    // The scripted message is used up when the save reports success, so waiting for it ensures
    // that the rows are read after the save.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted().pending(); }, 2000));
    scripted().verify();
    // Gamma gets id 3, one above the largest, and Alpha keeps its name. The product below
    // therefore stays ALPHA.
    EXPECT_EQ(vv::test::dumpRows(mst, "select PrdId1, PrdName1 from PrdMst1 order by PrdId1"),
              (QStringList{"1|Alpha", "2|Beta", "3|Gamma"}));
    EXPECT_EQ(vv::test::dumpRows(mst, "select PrdId, PrdName from PrdMst"), QStringList{"1|ALPHA"});
}

} // namespace
