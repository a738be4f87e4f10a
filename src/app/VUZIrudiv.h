#pragma once
// The main window: a multiple-document window whose loading runs start-up. It
// holds the menus, the toolbar and the status bar, and opens every other
// window by its registered name.

#include "app/startup.h"
#include "app/windowregistry.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

class QAction;
class QMenu;
class QToolBar;

namespace vv::db {
class Connection;
}

namespace vv::app {

struct MenuEntry;

class VUZIrudiv : public QMainWindow {
    Q_OBJECT
public:
    explicit VUZIrudiv(QWidget* parent = nullptr);

    // Start-up while the window loads; tells whether the program goes on.
    StartupOutcome load();
    // Shows the window at the size and place it had when the program last
    // ended (kept in the program settings), or maximised the first time.
    void showAtLastPlace();

    QMdiArea* mdiArea() const { return m_mdi; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The three status-bar panels: company, period, user.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    // A menu item by its name (nullptr when there is none).
    QAction* menuItem(const QString& name) const;

    // Disables the working menus ("User: Not log in" in panel 3).
    Q_INVOKABLE void DisableMenus();
    // Enables every menu item and the toolbar (the super user's login).
    Q_INVOKABLE void EnableAllMenus();
    // The menus a user other than the super user was granted in the open company.
    Q_INVOKABLE void ApplyUserRights(int userId);

    // Opens a registered window: its shared instance (loaded first when it is
    // not open) or a new one, after the hand-over; inside the main window or,
    // for the windows that stand on their own, over it. A window that is not
    // part of the program yet is said to be so; the answer is then nullptr.
    QWidget* openWindow(const QString& name, Instance how = Instance::Shared, const HandOver& handOver = {});
    // The shared instance of a window its caller fills before it shows it
    // through openWindow (made when none is open), after openWindow's own
    // check of the user's rights: a window the user may not open is neither
    // made nor handed anything, and the answer is nullptr after the message.
    QWidget* sharedWindowToFill(const QString& name, bool* created = nullptr);
    // Shows a window inside the main window, or brings it to the front when it is there.
    QWidget* showChild(QWidget* w);
    // The windows that open over the main window rather than inside it.
    static bool isOwnWindow(const QString& name);

    // Runs a menu item as a click on it does. A working item is refused while
    // nobody is logged in, and does nothing while the user's rights disable it.
    void runMenu(const MenuEntry& item);
    // A click on toolbar button 1 (payment voucher) or 2 (receipt voucher);
    // refused while no company is open or nobody is logged in.
    void toolbarClick(int button);

    // Opens the entry window that the company's entry-form settings name for a
    // menu item. conSet1 is not used.
    void ShowForm(db::Connection* conSet, db::Connection* conSet1, const QString& VX_Menu);

    // The date-wise purchase report of kind 150; no menu item calls it.
    void ShowPurchase150();

signals:
    void companySelectionRequested();

protected:
    // Closing the main window by any means ends the program: every window and
    // connection is closed, and a backup is offered.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void fillWindowList(QMenu* menu);
    void showOwnWindow(QWidget* w, bool modal);
    // The main window's work area on the screen.
    QRect workArea() const;
    void showCompanySelection();
    void UnloadAllForms();

    void mnuLogIn_Click();
    void mnuLogOut_Click();
    void mnuSelComp_Click();
    void mnuExit_Click();

    QMdiArea* m_mdi;
    QToolBar* m_toolbar = nullptr;
    QTimer m_timerRpt;
    QLabel* m_panels[3];
};

// The message for a window that is not part of the program yet.
void showNotAvailable();

// The program: start-up settings, the main window and its loading. Returns the
// exit code once the main window closes or start-up ends the program.
int Main(int argc, char** argv);
// The same once the application object stands (its arguments name the
// program folder): the working context, the main window shown with the
// keyboard, its loading and the run until it closes.
int runProgram(const QStringList& arguments);

} // namespace vv::app
