// The "Product Selection" popup as the entry windows use it, through a caller
// double: the letters handed over, the pick handed back, the refused name,
// the two layouts and the group filters, placement and the paged list.

#include "common/context.h"
#include "masters/products/FrmPrdSelect.h"
#include "masters/products/modalrun.h"
#include "platform/db/transaction.h"
#include "prdselect_caller.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace vv::test {

using namespace vv::masters::products;

namespace {

// Four products are spread over two main groups and three sub groups. In name order they are
// ASPIRIN, PARA SYRUP, PARACETAMOL and PARACIP 500, and the expected list positions rest on that
// order.
class PrdSelectTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values (1, 1, 'Tablets'), (2, 1, 'Syrups')");
        // The sub group name Fever occurs twice, as 10 under Tablets and 20 under Syrups, so a
        // look-up by name alone has two candidates.
        mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) values "
                      "(10, 1, 1, 'Fever'), (11, 1, 1, 'Pain'), (20, 1, 2, 'Fever')");
        product(1, "PARACETAMOL", 10);
        product(2, "PARACIP 500", 11);
        product(3, "ASPIRIN", 11);
        product(4, "PARA SYRUP", 20);
    }
    void TearDown() override
    {
        setModalRunner({});
        // The popup is one shared object that outlives a showing. It is deleted while the company
        // is still open, so the next test does not inherit its lists or its last pick.
        if (auto* p = FrmPrdSelect::shared())
            delete p;
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    // The code is made from the id, so product 2 gets "C2". The unit is 7 throughout, which is the
    // value a pick must hand back.
    void product(long id, const char* name, long group)
    {
        mst().execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id) values (?, 1, ?, ?, ?, 7)",
                      {static_cast<long long>(id), name, QStringLiteral("C%1").arg(id), static_cast<long long>(group)});
    }
    // Runs the popup's showing: the script acts in it as the user would.
    void whileShown(std::function<void(FrmPrdSelect&)> script)
    {
        // This call just installs the script; it runs when caller.pick shows the popup. Locals the
        // script captures by reference must therefore live until that pick returns.
        setModalRunner([script](QWidget* w) {
            auto* p = qobject_cast<FrmPrdSelect*>(w);
            ASSERT_TRUE(p);
            p->show();
            p->activateWindow();
            QApplication::setActiveWindow(p);
            p->cmbPrd->setFocus();
            QTest::keyRelease(p->cmbPrd, Qt::Key_Space);  // the key that opened it comes up here
            script(*p);
            // A script may leave the popup open. Closing it here ends the showing, so the caller's
            // pick can return.
            if (p->isVisible())
                p->Close();
        });
    }
    static void type(QComboBox* c, const QString& text)
    {
        // The popup opens with the caller's letters in the box, so they are selected first and the
        // typing replaces them.
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), text);
    }
    static void enter(QComboBox* c) { QTest::keyClick(c->lineEdit(), Qt::Key_Return); }
};

TEST_F(PrdSelectTest, TheCallersLettersSeedTheListPositionedOnTheFirstNameNotBelowThem)
{
    struct Case {
        int key;
        const char* cell;
        const char* seeded;
    } cases[] = {{' ', "PARAC", "PARAC"}, {8, "PARAC", "PARA"}, {'p', "", "P"}};
    // A space keeps the cell's text, a backspace (8) takes off its last letter, and a letter typed
    // on an empty cell is seeded in upper case.
    PrdSelectCaller caller(true);
    for (const Case& c : cases) {
        QString seen, first;
        whileShown([&](FrmPrdSelect& p) {
            seen = p.cmbPrd->currentText();
            const QModelIndex at = p.cmbPrd->view()->currentIndex();
            first = at.isValid() ? at.data().toString() : QString();
        });
        // The script looks at the list without choosing anything, so the pick reports false.
        EXPECT_FALSE(caller.pick(c.key, QString::fromLatin1(c.cell)));
        EXPECT_EQ(seen, c.seeded);
        // PARA SYRUP < PARACETAMOL (a blank sorts before the letters)
        EXPECT_EQ(first, QString::fromLatin1(c.seeded) == "PARAC" ? "PARACETAMOL" : "PARA SYRUP") << c.seeded;
    }
}

TEST_F(PrdSelectTest, EnterSelectsTheTypedNameAndHandsBackTheProduct)
{
    PrdSelectCaller caller(true);
    whileShown([&](FrmPrdSelect& p) {
        // Lower case and surrounding blanks are typed on purpose; the name must still match
        // PARACIP 500.
        type(p.cmbPrd, " paracip 500 ");
        enter(p.cmbPrd);
        EXPECT_FALSE(p.isVisible());
    });
    ASSERT_TRUE(caller.pick('p', ""));
    EXPECT_EQ(caller.picked.id, 2);
    EXPECT_EQ(caller.picked.code, "C2");
    EXPECT_EQ(caller.picked.unit, 7);
    // The caller's grid has received the code too, in the row the popup was opened for.
    EXPECT_EQ(caller.grid->textMatrix(2, 2), "C2");
    EXPECT_EQ(FrmPrdSelect::shared()->fgMe, nullptr);  // released on hiding

    // Select with nothing typed: nothing chosen, no message.
    whileShown([&](FrmPrdSelect& p) {
        p.cmbPrd->setEditText(QString());
        p.CmdSelect->click();
        EXPECT_FALSE(p.isVisible());
    });
    // The popup still held product 2 from the first pick. An empty Select must clear that to ""
    // and "0", or the caller could take the old product again.
    EXPECT_FALSE(caller.pick(8, "A"));
    EXPECT_EQ(FrmPrdSelect::shared()->txtPrd->text(), "");
    EXPECT_EQ(FrmPrdSelect::shared()->txtPrdId->text(), "0");
}

TEST_F(PrdSelectTest, AnUnknownNameIsRefusedAndThePopupStaysOpenWithTheFocus)
{
    PrdSelectCaller caller(false);
    whileShown([&](FrmPrdSelect& p) {
        type(p.cmbPrd, "CROCIN");
        scripted().expect("The following product not found in master.\nCROCIN", ui::vbOK, "Informative message");
        enter(p.cmbPrd);
        EXPECT_TRUE(p.isVisible());
        // An editable combo box passes its focus to the line edit inside it, so either of the two
        // counts as having it.
        EXPECT_TRUE(p.cmbPrd->hasFocus() || p.cmbPrd->lineEdit()->hasFocus());
        // The refused name leaves the popup open, so the script closes it, and the pick ends with
        // nothing chosen.
        p.CmdClose->click();
    });
    EXPECT_FALSE(caller.pick('c', ""));
    EXPECT_EQ(FrmPrdSelect::shared()->txtPrdId->text(), "0");
}

TEST_F(PrdSelectTest, F2SwitchesLayoutsAndEveryShowingStartsNormal)
{
    PrdSelectCaller caller(true);
    whileShown([&](FrmPrdSelect& p) {
        // The caption names the layout that F2 leads to, not the one on show.
        EXPECT_EQ(p.CmdF2->text(), "F2 - &Addvance");
        QTest::keyClick(p.cmbPrd->lineEdit(), Qt::Key_F2);
        EXPECT_TRUE(p.advanced());
        EXPECT_EQ(p.CmdF2->text(), "F2 - Norm&al");
        EXPECT_TRUE(p.CmbMGroup->isVisible());
        EXPECT_FALSE(p.cmbPrd->isVisible());
        EXPECT_EQ(p.size(), QSize(474, 145));
        // The box that took the first F2 is hidden in this layout, so the second goes to whichever
        // control now has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_FALSE(p.advanced());
        EXPECT_TRUE(p.cmbPrd->isVisible());
        EXPECT_EQ(p.size(), p.cmbPrd->size());
        // Leaves the popup in the advanced layout, so that the next showing has something to set
        // back.
        p.ShowAdvance();
    });
    caller.pick('a', "");
    bool normal = false;
    whileShown([&](FrmPrdSelect& p) { normal = !p.advanced() && p.cmbPrd->isVisible() && !p.CmbMGroup->isVisible(); });
    caller.pick('a', "");
    EXPECT_TRUE(normal);
}

TEST_F(PrdSelectTest, GroupsNarrowTheAdvancedListAndASubGroupNameTakesItsFirstRowUnderAnyMainGroup)
{
    PrdSelectCaller caller(true);
    QStringList lists;
    auto names = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out.join(',');
    };
    whileShown([&](FrmPrdSelect& p) {
        p.ShowAdvance();
        p.CmbMGroup->setEditText(" syrups ");
        // The step for leaving the group box is called directly, so the test does not depend on
        // how the focus moves.
        p.mainGroupLeft();
        EXPECT_EQ(p.mainGroupId(), 2);
        // Syrups holds one product and one sub group, so the two lists are "PARA SYRUP" and
        // "Fever".
        lists << names(p.CmbPrdAdv) << names(p.CmbGroup);
        // "Fever" exists under both main groups: its first row (Tablets') is
        // taken, though Syrups is chosen.
        p.CmbGroup->setEditText("FEVER");
        p.subGroupLeft();
        EXPECT_EQ(p.subGroupId(), 10);
        // The list now shows PARACETAMOL from sub group 10, although the chosen main group holds
        // just PARA SYRUP.
        lists << names(p.CmbPrdAdv);
        p.CmbMGroup->setEditText("Tablets");
        p.mainGroupLeft();
        lists << names(p.CmbPrdAdv);  // the sub group's products stay
        p.CmbGroup->setEditText("Pain");
        p.subGroupLeft();
        lists << names(p.CmbPrdAdv);
        p.CmbPrdAdv->setFocus();
        // Closes the list in case the focus has dropped it, so that the name and the Enter go to
        // the edit box.
        p.CmbPrdAdv->hidePopup();
        p.CmbPrdAdv->setEditText("aspirin");
        enter(p.CmbPrdAdv);
    });
    ASSERT_TRUE(caller.pick('a', ""));
    EXPECT_EQ(caller.picked.id, 3);
    EXPECT_EQ(lists, QStringList({"PARA SYRUP", "Fever", "PARACETAMOL", "PARACETAMOL", "ASPIRIN,PARACIP 500"}));

    // Neither group known: the full list shows where the group's list was.
    whileShown([&](FrmPrdSelect& p) {
        p.ShowAdvance();
        p.CmbMGroup->setEditText("Capsules");
        p.mainGroupLeft();
        // The list of the normal layout stands in here, holding all four products because no group
        // narrows it.
        EXPECT_EQ(p.shownProductList(), p.cmbPrd);
        EXPECT_TRUE(p.cmbPrd->isVisible());
        EXPECT_EQ(p.cmbPrd->count(), 4);
    });
    caller.pick('a', "");
}

// The group's product list takes the caller's letters when it gets the
// focus; its list drops and closes again, so it is not left down.
TEST_F(PrdSelectTest, TheGroupsProductListTakesTheCallersLettersWithItsListUp)
{
    PrdSelectCaller caller(true);
    QString text;
    // Starts as true, and the text starts empty, so the checks fail if the script never runs.
    bool down = true;
    whileShown([&](FrmPrdSelect& p) {
        p.ShowAdvance();
        if (QWidget* list = QApplication::activePopupWidget())
            list->close();  // the main group's own list
        p.CmbMGroup->setEditText("Tablets");
        p.CmbPrdAdv->setFocus();
        // The seeding and the dropping and closing of the list are queued steps, so several rounds
        // run before the state is read.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        text = p.CmbPrdAdv->currentText();
        down = p.CmbPrdAdv->view()->isVisible();
    });
    caller.pick('a', "");
    EXPECT_EQ(text, "A");
    EXPECT_FALSE(down);
}

TEST_F(PrdSelectTest, PlacedOverTheCallersCellOrUnderItsProductLabel)
{
    PrdSelectCaller withGrid(true);
    // The caller is shown first, so that its cell has a real place on the screen to compare with.
    withGrid.show();
    QPoint at;
    whileShown([&](FrmPrdSelect& p) { at = QPoint(p.TxtLeft->text().toInt(), p.TxtTop->text().toInt()); });
    withGrid.pick('a', "");
    const QPoint cell = withGrid.grid->mapToGlobal(withGrid.grid->cellRect(2, 1).topLeft());
    // TxtLeft and TxtTop count fifteen to a pixel: a cell 100 pixels from the left edge gives
    // 1500.
    EXPECT_EQ(at, cell * 15);

    PrdSelectCaller noGrid(false);
    noGrid.show();
    int width = 0;
    whileShown([&](FrmPrdSelect& p) { width = p.cmbPrd->width(); });
    noGrid.pick('a', "");
    // With no grid to go by, the popup's list takes its width from the caller's product label.
    EXPECT_EQ(width, noGrid.lblPrdName->width());
}

TEST_F(PrdSelectTest, AProductSavedMeanwhileIsListedAtTheNextShowing)
{
    PrdSelectCaller caller(true);
    // A first showing that does nothing, so the shared popup has already read its list when
    // ZINCOVIT is added. A list kept from this showing would miss it.
    whileShown([](FrmPrdSelect&) {});
    caller.pick('z', "");
    product(5, "ZINCOVIT", 10);
    QString first;
    whileShown([&](FrmPrdSelect& p) { first = p.cmbPrd->view()->currentIndex().data().toString(); });
    caller.pick('z', "");
    EXPECT_EQ(first, "ZINCOVIT");
}

TEST_F(PrdSelectTest, TheListHoldsPagesAndReadsMoreWhenScrolledToItsEnd)
{
    // The 250 inserts are committed together as one transaction.
    db::Transaction tx(mst());
    for (int i = 0; i < 250; ++i)
        product(100 + i, qPrintable(QStringLiteral("BULK %1").arg(i, 3, 10, QLatin1Char('0'))), 10);
    tx.commit();
    PrdSelectCaller caller(true);
    int held = 0, after = 0;
    whileShown([&](FrmPrdSelect& p) {
        held = p.cmbPrd->count();
        p.cmbPrd->showPopup();
        auto* bar = p.cmbPrd->view()->verticalScrollBar();
        // Moving the bar to its end is what makes the list read on. Of the 254 products 100 are
        // held at first and 200 after one such move, so one page is added and not the whole rest.
        bar->setValue(bar->maximum());
        after = p.cmbPrd->count();
        p.cmbPrd->hidePopup();
    });
    caller.pick('b', "");
    EXPECT_EQ(held, 100);
    EXPECT_EQ(after, 200);
}


TEST_F(PrdSelectTest, LoadedAmongTheWorkWindowsItStillShowsAsAPopupOfItsOwn)
{
    // Log-in loads it into the main window's area, hidden.
    QMdiArea area;
    // The area wraps the shared popup in a sub window, which would make it a child of the work
    // area and not a window in its own right.
    QMdiSubWindow* sub = area.addSubWindow(FrmPrdSelect::shared());
    sub->hide();
    PrdSelectCaller caller(true);
    bool ownWindow = false;
    whileShown([&](FrmPrdSelect& p) {
        ownWindow = p.isWindow() && !qobject_cast<QMdiSubWindow*>(p.parentWidget());
        type(p.cmbPrd, "ASPIRIN");
        enter(p.cmbPrd);
    });
    EXPECT_TRUE(caller.pick('a', ""));
    EXPECT_TRUE(ownWindow);
    EXPECT_EQ(caller.picked.id, 3);
    // After the pick the popup must not have gone back into the area: either no sub window is
    // left, or the one left is empty.
    EXPECT_TRUE(area.subWindowList().isEmpty() || !area.subWindowList().front()->widget());
}

} // namespace
} // namespace vv::test
