#pragma once
// Stand-ins for the windows that the menus, the toolbar and the document
// opener show, so that what a window is handed, and when, can be checked.

#include "app/windowregistry.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <utility>
#include <vector>

namespace vv::app {
class VUZIrudiv;
}

namespace vv::test {

class StandInWindow : public QWidget {
    Q_OBJECT
public:
    explicit StandInWindow(const QString& name, QWidget* parent = nullptr);

    int loads = 0;             // times the window loaded (its first show)
    long documentAtLoad = -1;  // gMdlTrnId as the window found it while loading
    int docIdAtLoad = -1;      // gDocId likewise
    struct Call {
        QVariantList args;
        bool shown;            // whether the window was on the screen at the call
    };
    QList<Call> salOrPur;
    QList<Call> formDef;

    Q_INVOKABLE void SalOrPur(int kind, int showFrame);
    Q_INVOKABLE void FormDef();

protected:
    void showEvent(QShowEvent* event) override;
};

// Registers stand-ins under window names while it lives, and puts back what
// was registered under those names before.
class StandIns {
public:
    explicit StandIns(const QStringList& names);
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

private:
    std::vector<std::pair<QString, app::WindowFactory>> m_previous;
};

// Takes windows out of the registry while it lives.
class Missing {
public:
    explicit Missing(const QStringList& names);
    ~Missing();
    Missing(const Missing&) = delete;
    Missing& operator=(const Missing&) = delete;

private:
    std::vector<std::pair<QString, app::WindowFactory>> m_previous;
};

// The windows of that name on the screen, inside the main window or over it,
// in the order they were made.
QList<StandInWindow*> shownWindows(const app::VUZIrudiv& main, const QString& name);
// Closes every window of the main window and lets the closed ones go.
void closeAllWindows(app::VUZIrudiv& main);

} // namespace vv::test
