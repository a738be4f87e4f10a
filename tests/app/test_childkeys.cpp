// The main window's child windows driven by the keyboard alone, as a clerk
// drives them: the keys go to the main window, which hands them to the
// control with the focus, the windows' underlined letters and its menu bar.

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "platform/ui/closing.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString nameOf(const QWidget* w) { return w ? w->objectName() : QString(); }

class ChildKeysTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        // The company selection of the start-up is done with.
        mainWindow->mdiArea()->closeAllSubWindows();
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
        QObject::connect(&m_modalWatch, &QTimer::timeout, [this] { answerModal(); });
        m_modalWatch.start(10);
    }
    void TearDown() override
    {
        m_modalWatch.stop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        {
            const ui::UnloadingWindows unloading;
            mainWindow->mdiArea()->closeAllSubWindows();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenCompanyTest::TearDown();
    }
    // Opens a window from its menu item; it is found by its name.
    QWidget* open(const char* item, const char* window)
    {
        QAction* a = mainWindow->menuItem(QString::fromLatin1(item));
        EXPECT_TRUE(a) << item;
        if (!a)
            return nullptr;
        a->trigger();
        settle();
        QWidget* w = nullptr;
        for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget() && sub->widget()->objectName() == QLatin1String(window))
                w = sub->widget();
        EXPECT_TRUE(w) << window;
        return w;
    }
    static void settle() { QTest::qWait(50); }

    // A key as the keyboard gives it to the main window; a button pressed by
    // its letter clicks as it comes up.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(mainWindow->windowHandle(), k, m);
        QTest::qWait(200);
        // Off screen, nothing gives the main window back its activation
        // when a window over it closes; the desktop would.
        if (!QApplication::activeModalWidget() && QApplication::activeWindow() != mainWindow.get()) {
            QApplication::setActiveWindow(mainWindow.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
        }
    }
    // The menu that dropped down ("" for none); Escape closes it and leaves
    // the menu bar.
    QString droppedMenu()
    {
        const QString name = nameOf(QApplication::activePopupWidget());
        if (!name.isEmpty()) {
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
        }
        return name;
    }
    static QString focusName() { return nameOf(QApplication::focusWidget()); }

    // Each window shown modally is noted by its name and answered: by the
    // next answer given, else as Escape or its close box leaves it.
    void answerModal()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == m_answered)
            return;
        m_answered = w;
        modals << w->objectName();
        if (m_answer) {
            auto answer = std::move(m_answer);
            m_answer = {};
            answer(w);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }
    void answerNext(std::function<void(QWidget*)> answer) { m_answer = std::move(answer); }
    // Searches by the window's Search key and picks the row of that name.
    void searchAndPick(const QString& name)
    {
        answerNext([name](QWidget* d) {
            auto* list = d->findChild<ui::ReportList*>(QStringLiteral("lvS"));
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->text(r, 0) == name)
                    list->setSelectedRow(r);
            d->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        key(Qt::Key_R, Qt::AltModifier);
        modals.clear();
    }

    // A main group, a sub group and a product for the product tree.
    void addProduct()
    {
        db::Connection& m = *ctx().gCnMst;
        m.execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (1, 1, 'TABS', '01')");
        m.execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values "
                  "(1, 1, 1, 'PAIN', '0101')");
        m.execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, PrdType, PrdNoCtrl) values "
                  "(1, 1, 'CROCIN', '0101001', 1, 1, '3', '0')");
    }
    // Walks the product tree with the arrow keys down to the product.
    void chooseProduct()
    {
        for (Qt::Key k : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right,
                          Qt::Key_Down})
            QTest::keyClick(mainWindow->windowHandle(), k);
        settle();
    }

    QStringList modals;

private:
    QTimer m_modalWatch;
    QPointer<QWidget> m_answered;
    std::function<void(QWidget*)> m_answer;
};

// ---------------------------------------------------------------- a window's own letters

enum class Before { Nothing, ProductChosen, AccountShown, GroupShown };

struct Letter {
    const char* name;
    const char* item;
    const char* window;
    Before before;
    Qt::Key key;
    const char* opens;                  // the window the button opens, "" for none
    std::vector<const char*> messages;  // what the button says, in turn; "?prompt": an input answered empty
};

void PrintTo(const Letter& c, std::ostream* os) { *os << c.name; }

class OwnLetter : public ChildKeysTest, public ::testing::WithParamInterface<Letter> {};

TEST_P(OwnLetter, PressesTheWindowsButtonAndNoMenuDrops)
{
    const Letter& c = GetParam();
    if (c.before == Before::ProductChosen)
        addProduct();
    QWidget* w = open(c.item, c.window);
    ASSERT_TRUE(w);
    if (c.before == Before::ProductChosen)
        chooseProduct();
    else if (c.before == Before::AccountShown)
        searchAndPick("Cash Account");
    else if (c.before == Before::GroupShown)
        searchAndPick("Sundry Debtors");
    for (const char* m : c.messages) {
        if (m[0] == '?')
            scripted().expectInput(QString::fromLatin1(m + 1), QString());
        else
            scripted().expect(QString::fromLatin1(m));
    }
    key(c.key, Qt::AltModifier);
    EXPECT_EQ(droppedMenu(), "");
    EXPECT_EQ(modals, *c.opens ? QStringList{QString::fromLatin1(c.opens)} : QStringList{});
    scripted().verify();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OwnLetter,
    ::testing::Values(
        Letter{"ProductAddMain", "mnuPrdmst1", "FrmProductMaster", Before::ProductChosen, Qt::Key_M,
               "FrmMGroupAddMaster", {}},
        Letter{"ProductEditProduct", "mnuPrdmst1", "FrmProductMaster", Before::ProductChosen, Qt::Key_E,
               "FrmProductAddMaster", {}},
        Letter{"ProductSearchProduct", "mnuPrdmst1", "FrmProductMaster", Before::ProductChosen, Qt::Key_R,
               "frmSrchPrdAll", {}},
        Letter{"ProductUnitConversion", "mnuPrdmst1", "FrmProductMaster", Before::ProductChosen, Qt::Key_U,
               "FrmUnitCnv", {}},
        Letter{"AccountSearch", "mnuActMst1", "frmActMst", Before::Nothing, Qt::Key_R, "frmSrchAct", {}},
        Letter{"AccountEdit", "mnuActMst1", "frmActMst", Before::AccountShown, Qt::Key_E, "",
               {"?Password for edit / delete?", "Upto 30 are reserved accounts, those cannot be edited or deleted."}},
        Letter{"GroupSearch", "mnuActGrpMst1", "frmActGrpMst", Before::Nothing, Qt::Key_R, "frmSrchActGrp", {}},
        Letter{"GroupEdit", "mnuActGrpMst1", "frmActGrpMst", Before::GroupShown, Qt::Key_E, "",
               {"This is reserved group name, be carefull to modify this."}},
        // With no document chosen the reset shows nothing afterwards.
        Letter{"CustomisationReset", "mnuEntFrmCust1", "frmFormDef", Before::Nothing, Qt::Key_R, "",
               {"Please select any one document then press button 'Show'", "Reset completed."}}),
    [](const ::testing::TestParamInfo<Letter>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the menu bar's letters

struct MenuLetter {
    const char* name;
    const char* item;
    const char* window;
    Qt::Key key;
    const char* menu;
};

void PrintTo(const MenuLetter& c, std::ostream* os) { *os << c.name; }

class MenuLetterOver : public ChildKeysTest, public ::testing::WithParamInterface<MenuLetter> {};

TEST_P(MenuLetterOver, AWindowWithoutThatLetterDropsTheMenu)
{
    const MenuLetter& c = GetParam();
    ASSERT_TRUE(open(c.item, c.window));
    const QString focus = focusName();
    key(c.key, Qt::AltModifier);
    EXPECT_EQ(droppedMenu(), QString::fromLatin1(c.menu));
    EXPECT_TRUE(modals.isEmpty());
    EXPECT_EQ(focusName(), focus);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MenuLetterOver,
    ::testing::Values(MenuLetter{"AccountUtilities", "mnuActMst1", "frmActMst", Qt::Key_U, "mnuUtil0"},
                      MenuLetter{"GroupMain", "mnuActGrpMst1", "frmActGrpMst", Qt::Key_M, "mnuMain0"},
                      MenuLetter{"ProductWindow", "mnuPrdmst1", "FrmProductMaster", Qt::Key_W, "mnuWind"},
                      MenuLetter{"CustomisationEntries", "mnuEntFrmCust1", "frmFormDef", Qt::Key_E, "OthEnt0"},
                      // "Pick from &Master Rate Definition" lies on a page not shown.
                      MenuLetter{"PreferencesMainOverAHiddenPage", "mnuPref1", "frmPrdSet", Qt::Key_M, "mnuMain0"}),
    [](const ::testing::TestParamInfo<MenuLetter>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the keyboard on opening

struct Opening {
    const char* name;
    const char* item;
    const char* window;
    const char* first;                  // the first enabled control in tab order
    std::vector<const char*> messages;  // what the window says as it opens
};

void PrintTo(const Opening& c, std::ostream* os) { *os << c.name; }

class OpensWith : public ChildKeysTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpensWith, TheFocusOnItsFirstEnabledControl)
{
    const Opening& c = GetParam();
    for (const char* m : c.messages) {
        if (m[0] == '?')
            scripted().expectInput(QString::fromLatin1(m + 1), QString());
        else
            scripted().expect(QString::fromLatin1(m));
    }
    QWidget* w = open(c.item, c.window);
    ASSERT_TRUE(w);
    EXPECT_EQ(focusName(), QString::fromLatin1(c.first));
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
}

INSTANTIATE_TEST_SUITE_P(
    Masters, OpensWith,
    ::testing::Values(
        // An empty product tree is closed: the first button that works.
        Opening{"ProductMaster", "mnuPrdmst1", "FrmProductMaster", "CmdMAdd", {}},
        Opening{"ProductParts", "mnuPrdPartMst1", "frmPrdMst", "cmbPrdCat", {}},
        Opening{"ExtraFields", "mnuPrdExtFld1", "frmFldMaster", "lvwFldMst", {}},
        Opening{"ProductCaptions", "mnuPrdCap1", "frmPrdCap", "txtCap1", {}},
        Opening{"AccountGroups", "mnuActGrpMst1", "frmActGrpMst", "cmdNew", {}},
        Opening{"Accounts", "mnuActMst1", "frmActMst", "cmdNew", {}},
        Opening{"Terms", "mnuTrmMst1", "frmTermMaster", "lvwTermMst", {"There is no record in the Term master"}},
        Opening{"Units", "mnuUnitMst1", "frmUnitMaster", "lvwUnitMst", {}},
        Opening{"Godowns", "mnuGdnMst1", "FrmGdnMst", "lvwGdnMst", {"There is no record in the Godown master"}},
        Opening{"CostCentres", "mnuCostMst1", "FrmCostMst", "lvwCostMst", {"There is no record in the Cost master"}},
        Opening{"Areas", "mnuAreaMst1", "FrmAreaMst", "lvwAreaMst", {"There is no record in the Area master"}},
        Opening{"Preferences", "mnuPref1", "frmPrdSet", "ChPrdCode", {}}),
    [](const ::testing::TestParamInfo<Opening>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Entries, OpensWith,
    // This computer has no godown and cost centre of its own: the windows say
    // so once, in words that hold, with where to set them.
    ::testing::Values(Opening{"Sales", "mnuSales1", "FrmSalesPhrmI", "TxtDocPrefix",
                              {"You had not set Cost center and Godown for this computer. The first Cost center and "
                               "Godown will be considered. Please goto menu"}},
                      Opening{"Purchase", "mnuPurch1", "FrmPurPhrmI", "TxtDocPrefix",
                              {"You had not set Cost center and Godown for this computer. The first Cost center and "
                               "Godown will be considered. Please goto menu"}},
                      Opening{"ReceiptVoucher", "mnuRctVoc1", "frmRecVchrWP", "txtDocNo_0", {}}),
    [](const ::testing::TestParamInfo<Opening>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the keyboard after a change of state

TEST_F(ChildKeysTest, AfterEachStateChangeTheFirstEnabledControl)
{
    ASSERT_TRUE(open("mnuActGrpMst1", "frmActGrpMst"));
    // Shown: the fields and New are closed.
    searchAndPick("Sundry Debtors");
    EXPECT_EQ(focusName(), "cmdEdit");
    // Cancel: idle again.
    key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(focusName(), "cmdNew");
    // New, typed, saved from the Save button: idle again, Save closed under the focus.
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(focusName(), "txtGrpName");
    QTest::keyClicks(QApplication::focusWidget(), "Doctors");
    auto* type = mainWindow->findChild<QComboBox*>(QStringLiteral("cmbGrpType"));
    type->setCurrentIndex(type->findText(QStringLiteral("Customer")));
    mainWindow->findChild<QPushButton*>(QStringLiteral("cmdSave"))->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(focusName(), "cmdNew");
}

TEST_F(ChildKeysTest, CompanyPreferencesTurnsItsPagesByCtrlTabBesideAnotherWindow)
{
    ASSERT_TRUE(open("mnuActMst1", "frmActMst"));
    QWidget* prefs = open("mnuPref1", "frmPrdSet");
    ASSERT_TRUE(prefs);
    auto* pages = prefs->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    // Each page puts the focus on its first control.
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(focusName(), "ChkPrn");
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(focusName(), "ChPrdCode");
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 3);
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow()->widget(), prefs);
}

// ---------------------------------------------------------------- windows that close

TEST_F(ChildKeysTest, AfterLocalSettingsTheKeyboardIsBackInCompanyPreferences)
{
    // A window made earlier, which the area would otherwise take.
    ASSERT_TRUE(open("mnuActMst1", "frmActMst"));
    QWidget* prefs = open("mnuPref1", "frmPrdSet");
    ASSERT_TRUE(prefs);
    key(Qt::Key_P, Qt::AltModifier);  // the printer page, at "Default Printer"
    key(Qt::Key_T, Qt::AltModifier);  // computer wise setting required: the box takes the focus
    key(Qt::Key_O, Qt::AltModifier);  // its window
    settle();
    QWidget* local = mainWindow->mdiArea()->activeSubWindow()->widget();
    ASSERT_EQ(nameOf(local), "frmLclCostSet");
    EXPECT_EQ(focusName(), "TxtComp");
    key(Qt::Key_C, Qt::AltModifier);
    settle();
    ASSERT_TRUE(mainWindow->mdiArea()->activeSubWindow());
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow()->widget(), prefs);
    EXPECT_EQ(focusName(), "chkbCompWsSet");
}

TEST_F(ChildKeysTest, ProductMasterClosesWholeAndTheMainWindowHasTheKeyboard)
{
    QWidget* w = open("mnuPrdmst1", "FrmProductMaster");
    ASSERT_TRUE(w);
    QWidget* frame = w->parentWidget();
    scripted().expect(QStringLiteral("Are you sure to Quit?"), ui::vbYes);
    key(Qt::Key_C, Qt::AltModifier);
    scripted().verify();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), mainWindow.get());
    key(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(droppedMenu(), "mnuMain0");

    // Kept loaded: the menu shows the same window again, whole.
    EXPECT_EQ(open("mnuPrdmst1", "FrmProductMaster"), w);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(focusName(), "CmdMAdd");
}

} // namespace
