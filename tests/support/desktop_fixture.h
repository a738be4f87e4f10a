#pragma once
// A clerk's desktop for the tests under tests/desktop (a virtual display with
// a window manager): the program's main window shown as the program shows
// it, on a fresh program folder with one company (year 1 April 2024 to
// 31 March 2025) open and the super user logged in. Windows are opened by
// their menu items, keys go to the control with the focus, and the screen
// can be kept as a picture.

#include "support/program_folder.h"

#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiSubWindow;

namespace vv::ui {
class MessageService;
}

namespace vv::test {

// While it lives, messages come up as real message boxes on the screen (the
// keys answer them) instead of going to the scripted service.
class RealMessages {
public:
    RealMessages();
    ~RealMessages();
    RealMessages(const RealMessages&) = delete;
    RealMessages& operator=(const RealMessages&) = delete;

private:
    std::unique_ptr<ui::MessageService> m_scripted;
};

class DesktopTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window that has the keyboard now: the modal window on top, else
    // the window of its own that is active, else the active child window of
    // the main window (its widget); nullptr when the main window itself has it.
    static QWidget* activeWindow();
    // The control with the keyboard, and its object name ("" for none).
    static QWidget* focus();
    static QString focusName();
    // Whether the focus lies inside the window (its MDI frame included).
    static bool hasKeyboard(const QWidget* window);

    // Runs a menu item as a click on it does and waits until another window
    // has the keyboard; returns that window (nullptr when none came).
    QWidget* openByMenu(const QString& item);
    // The same by the keyboard alone: Alt and the top menu's letter, then the
    // arrow keys down each menu to the item, Enter.
    QWidget* openByMenuKeys(const QString& item);
    // Waits until a window other than `before` has the keyboard.
    static QWidget* waitForOtherWindow(const QWidget* before, int ms = 5000);

    // A key (with modifiers) to the control with the keyboard, then the
    // events it caused. `ms` the wait afterwards.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, int ms = 30);
    static void key(const QKeySequence& seq, int ms = 30);
    // Typed text, key by key, to the control with the keyboard.
    static void type(const QString& text, int ms = 30);
    // Waits until the condition holds (or the time is up); its last answer.
    // The time only bounds a wait for an event that never comes: a starved
    // machine (scripts/desktop-starved.sh) may take seconds to hand a window
    // the keyboard back.
    static bool waitFor(const std::function<bool()>& condition, int ms = 20000);

    // A window shown modally runs a loop of its own, and the code that showed
    // it waits in that loop. So that a test can go on watching and typing:
    // `later` runs an action from the event loop (a modal window it shows
    // does not hold the test up), and `watch` calls `tick` every 20 ms, in
    // whatever loop runs, until it answers true or the time is up (false).
    static void later(std::function<void()> action);
    static bool watch(const std::function<bool()>& tick, int ms = 15000);
    // Ends every dropped list and modal window (hidden, without a word), so
    // that the loops they run end; for a test that gives up on a window.
    static void endModals();

    // The part of the screen where child windows stand (the main window's
    // work area), in screen co-ordinates.
    QRect workspace() const;
    // Where a window stands on the screen: its frame (an MDI child's frame
    // or the window manager's), in screen co-ordinates.
    static QRect onScreen(const QWidget* window);

    // Keeps the screen as a PNG named `name` in the folder that the variable
    // VEVARE_SHOTS names; nothing when it is not set. Returns the file written.
    static QString shot(const QString& name);

    // Closes every window but the main window, without their questions.
    void closeAllWindows();
};

// The names of the registered windows, sorted: the parameters of a test
// over every window.
std::vector<std::string> registeredWindowNames();

} // namespace vv::test
