// The keyboard of windows inside an MDI area, driven as a clerk drives it:
// keys given to the main window, which hands them to the control with the
// focus, its shortcuts and its menu bar.

#include "platform/ui/keyboard.h"
#include "platform/ui/mdikeyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>

using namespace vv::ui;

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// A main window with five menus and a child window whose first box is
// closed, as an idle master window's is.
class ChildKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, caption] : {std::pair{"mnuMain", "&Main"}, std::pair{"mnuEntries", "&Entries"},
                                            std::pair{"mnuReports", "&Reports"}, std::pair{"mnuUtil", "&Utilities"},
                                            std::pair{"mnuWindow", "&Window"}}) {
            QMenu* m = main.menuBar()->addMenu(QString::fromLatin1(caption));
            m->setObjectName(QLatin1String(name));
            m->addAction(QStringLiteral("Item"));
        }
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        keepChildWindowKeys(area);
        main.resize(900, 600);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The child: a closed name box, New, Edit, a closed Search, a hidden
    // "&Main", two buttons on "P", a labelled unit box and two pages with
    // a box each.
    QWidget* child(const char* name = "frmChild")
    {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(w);
        auto add = [&](QWidget* c, const char* n) {
            c->setObjectName(QLatin1String(n));
            layout->addWidget(c);
            return c;
        };
        add(new QLineEdit, "txtName")->setEnabled(false);
        for (const auto& [n, caption] : {std::pair{"cmdNew", "&New"}, std::pair{"cmdEdit", "&Edit"},
                                         std::pair{"cmdSearch", "Sea&rch"}, std::pair{"cmdMain", "&Main"},
                                         std::pair{"cmdPrint", "&Print"}, std::pair{"cmdPreview", "&Preview"}}) {
            auto* b = static_cast<QPushButton*>(add(new QPushButton(QString::fromLatin1(caption)), n));
            QObject::connect(b, &QPushButton::clicked, [this, n = QString::fromLatin1(n)] { ++clicks[n]; });
        }
        auto* label = static_cast<QLabel*>(add(new QLabel(QStringLiteral("&Unit")), "lblUnit"));
        label->setBuddy(add(new QLineEdit, "txtUnit"));
        auto* tabs = static_cast<QTabWidget*>(add(new QTabWidget, "tabs"));
        for (const auto& [n, caption] : {std::pair{"txtGeneral", "&General"}, std::pair{"txtOther", "&Other"}}) {
            auto* page = new QWidget;
            (new QVBoxLayout(page))->addWidget(new QLineEdit);
            page->findChild<QLineEdit*>()->setObjectName(QLatin1String(n));
            tabs->addTab(page, QString::fromLatin1(caption));
        }
        w->findChild<QWidget*>(QStringLiteral("cmdSearch"))->setEnabled(false);
        w->findChild<QWidget*>(QStringLiteral("cmdMain"))->hide();
        return w;
    }
    QMdiSubWindow* open(QWidget* w)
    {
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->show();
        area->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
        return sub;
    }
    template <class T = QWidget>
    T* ctl(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }

    // A key to the main window, as the keyboard gives it; a pressed button
    // clicks as it comes up.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(main.windowHandle(), k, m);
        QTest::qWait(150);
    }
    // The menu that dropped down, "" for none.
    QString popupMenu() const
    {
        const QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->objectName() : QString();
    }

    QMainWindow main;
    QMdiArea* area = nullptr;
    std::map<QString, int> clicks;
};

TEST_F(ChildKeys, OpensWithTheFocusOnItsFirstEnabledControl)
{
    QWidget* w = child();
    open(w);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "cmdNew");
    // The window's own choice stands.
    QWidget* w2 = child("frmOther");
    ctl(w2, "txtUnit")->setFocus();
    open(w2);
    EXPECT_EQ(QApplication::focusWidget(), ctl(w2, "txtUnit"));
}

struct LetterCase {
    const char* name;
    Qt::Key key;
    const char* pressed;  // the button whose click ran, "" for none
    const char* menu;     // the menu that dropped, "" for none
    const char* focus;    // where the focus is afterwards
    int tab;              // the page shown
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class ChildLetters : public ChildKeys, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(ChildLetters, GoToTheChildsControlBeforeTheMenuBar)
{
    const LetterCase& c = GetParam();
    QWidget* w = child();
    open(w);
    ctl(w, "cmdNew")->setFocus();
    key(c.key, Qt::AltModifier);
    EXPECT_EQ(popupMenu(), QString::fromLatin1(c.menu));
    std::map<QString, int> expected;
    if (*c.pressed)
        expected[QString::fromLatin1(c.pressed)] = 1;
    EXPECT_EQ(clicks, expected);
    if (!*c.menu)
        EXPECT_EQ(nameOf(QApplication::focusWidget()), QString::fromLatin1(c.focus));
    EXPECT_EQ(ctl<QTabWidget>(w, "tabs")->currentIndex(), c.tab);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, ChildLetters,
    ::testing::Values(LetterCase{"ButtonBeforeTheMenu", Qt::Key_E, "cmdEdit", "", "cmdNew", 0},
                      LetterCase{"ButtonNoMenuHas", Qt::Key_N, "cmdNew", "", "cmdNew", 0},
                      LetterCase{"LetterTheChildLacksOpensTheMenu", Qt::Key_W, "", "mnuWindow", "", 0},
                      LetterCase{"HiddenButtonLeavesTheMenu", Qt::Key_M, "", "mnuMain", "", 0},
                      LetterCase{"GreyedButtonDoesNothing", Qt::Key_R, "", "", "cmdNew", 0},
                      LetterCase{"LabelTakesTheFocusToItsBox", Qt::Key_U, "", "", "txtUnit", 0},
                      LetterCase{"TwoButtonsOnOneLetterTakeTheFocusInTurn", Qt::Key_P, "", "", "cmdPrint", 0},
                      LetterCase{"TabShowsItsPage", Qt::Key_O, "", "", "cmdNew", 1}),
    [](const ::testing::TestParamInfo<LetterCase>& i) { return std::string(i.param.name); });

TEST_F(ChildKeys, ALetterTheChildTookIsNoKeyPressForItsHandlers)
{
    QWidget* w = child();
    std::vector<int> seen;
    setKeyPreview(w, [&](QWidget*, int& ascii) { seen.push_back(ascii); });
    open(w);
    auto* unit = ctl<QLineEdit>(w, "txtUnit");
    unit->setFocus();
    // Given to the focused box itself, as the windows' own keys are.
    QTest::keyClick(unit, Qt::Key_E, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(clicks["cmdEdit"], 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(unit->text(), "");
    QTest::keyClick(unit, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), ctl(w, "cmdPreview"));
    EXPECT_EQ(popupMenu(), "");
}

TEST_F(ChildKeys, F10OrAltAloneReachTheMenuBarOverTheChildsLetter)
{
    open(child());
    key(Qt::Key_F10);
    key(Qt::Key_E);
    EXPECT_EQ(popupMenu(), "mnuEntries");
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_EQ(popupMenu(), "");
    QTest::keyPress(main.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(main.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    key(Qt::Key_E);
    EXPECT_EQ(popupMenu(), "mnuEntries");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ChildKeys, CtrlTabTurnsThePagesTheFocusIsInElseGoesToTheNextWindow)
{
    QWidget* other = child("frmOther");
    open(other);
    QWidget* w = child();
    open(w);
    ctl(w, "txtGeneral")->setFocus();
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ctl<QTabWidget>(w, "tabs")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), ctl(w, "txtOther"));
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ctl<QTabWidget>(w, "tabs")->currentIndex(), 0);
    EXPECT_EQ(area->activeSubWindow()->widget(), w);
    ctl(w, "cmdNew")->setFocus();
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(main.windowHandle(), Qt::Key_Control);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow()->widget(), other);
}

TEST_F(ChildKeys, AStateChangeThatTakesTheFocusedControlAwayGoesBackToTheFirst)
{
    QWidget* w = child();
    auto* edit = ctl<QPushButton>(w, "cmdEdit");
    auto* print = ctl<QPushButton>(w, "cmdPrint");
    auto* preview = ctl<QPushButton>(w, "cmdPreview");
    // Edit closes itself; Print closes itself and places the focus.
    QObject::connect(edit, &QPushButton::clicked, [&] { edit->setEnabled(false); });
    QObject::connect(print, &QPushButton::clicked, [&] {
        print->setEnabled(false);
        ctl(w, "txtUnit")->setFocus();
    });
    open(w);
    edit->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "cmdNew");
    print->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "txtUnit");

    // Closed while a message is up over the main window.
    preview->setFocus();
    QWidget message;
    message.show();
    message.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
    preview->setEnabled(false);
    QCoreApplication::processEvents();
    message.close();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "cmdNew");
}

TEST_F(ChildKeys, AWindowLeavingTheScreenGivesTheKeyboardBack)
{
    // Made first, used last but one: the window that gets the keyboard back.
    QWidget* first = child("frmFirst");
    QWidget* used = child("frmUsed");
    open(first);
    open(used);
    ctl(used, "txtUnit")->setFocus();
    QMdiSubWindow* over = open(child("frmOver"));
    over->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), ctl(used, "txtUnit"));

    // With no other window the main window has it, and its menu letters work.
    for (QWidget* sub : {first->parentWidget(), used->parentWidget()})
        sub->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &main);
    key(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(popupMenu(), "mnuReports");
}

} // namespace
