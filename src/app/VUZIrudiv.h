#pragma once
// The main window: a multiple-document window whose loading runs start-up.

#include "app/startup.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

namespace vv::app {

class VUZIrudiv : public QMainWindow {
    Q_OBJECT
public:
    explicit VUZIrudiv(QWidget* parent = nullptr);

    // Start-up while the window loads; tells whether the program goes on.
    StartupOutcome load();

    QMdiArea* mdiArea() const { return m_mdi; }
    // The three status-bar panels: company, period, user.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    // Disables the working menus ("User: Not log in" in panel 3).
    void DisableMenus();

    // Shows a window of the registry inside the main window.
    QWidget* showChild(QWidget* w);

signals:
    void companySelectionRequested();

private:
    void showCompanySelection();

    QMdiArea* m_mdi;
    QTimer m_timerRpt;
    QLabel* m_panels[3];
};

// The program: start-up settings, the main window and its loading. Returns the
// exit code once the main window closes or start-up ends the program.
int Main(int argc, char** argv);

} // namespace vv::app
