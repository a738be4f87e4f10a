/*
 * Routes requests to show a window through the main window when there is one, and otherwise falls
 * back to the window registry and a free-standing window. A modal run uses a nested event loop,
 * and reads the place that setPlacement left on the window as a property, so setPlacement must
 * come first.
 */
#include "app/appwindows.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"

#include "platform/report/preview.h"

#include <QApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QMdiArea>
#include <QPointer>

namespace vv::app {

VUZIrudiv* mainWindow() { return qobject_cast<VUZIrudiv*>(ctx().gMdiForm); }

QWidget* showInMainWindow(QWidget* w)
{
    if (!w)
        return nullptr;
    if (VUZIrudiv* main = mainWindow())
        return main->showChild(w);
    // No main window manages it here, so it deletes itself on closing.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

QWidget* openRegisteredWindow(const QString& name)
{
    // The shell's windows have one instance each: a window already open comes to the front.
    if (VUZIrudiv* main = mainWindow())
        return main->openWindow(name);
    return showInMainWindow(WindowRegistry::instance().sharedOrCreate(name, nullptr));
}

void runModal(QWidget* w)
{
    if (!w)
        return;
    QPointer<QWidget> alive(w);
    // The keyboard goes back where it was once the window has closed.
    QPointer<QWidget> activeBefore = QApplication::activeWindow();
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    VUZIrudiv* main = mainWindow();
    // Qt::Window keeps it a top-level window despite its parent. setParent also hides the widget,
    // so show() has to follow.
    w->setParent(main, w->windowFlags() | Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    // A preview the window asks for stands in front of it.
    w->setProperty(report::kOwnWindowProperty, true);
    const QVariant placement = w->property("vvPlacement");
    if (placement.isValid()) {
        const QPoint at = placement.toPoint();
        w->move(main && main->mdiArea() ? main->mdiArea()->mapToGlobal(at) : at);
    }
    w->show();
    w->raise();
    w->activateWindow();
    QEventLoop loop;
    // The loop waits for destruction, not hiding, so delete-on-close above is what ends it.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // Null after a normal close, when this does nothing; if the application quits the loop first,
    // the window is still there and is deleted here.
    delete alive.data();
    if (activeBefore)
        activeBefore->activateWindow();
    if (focusBefore)
        focusBefore->setFocus();
}

QWidget* sharedWindowToFill(const QString& name, bool* created)
{
    if (VUZIrudiv* main = mainWindow())
        return main->sharedWindowToFill(name, created);
    return WindowRegistry::instance().sharedOrCreate(name, nullptr, created);
}

void setPlacement(QWidget* w, int leftTwips, int topTwips)
{
    // Whole pixels, the fraction dropped: 1000 twips give 66.
    w->setProperty("vvPlacement", QPoint(leftTwips / 15, topTwips / 15));
}

void setPickerFormat(QWidget* w)
{
    // A widget that is not a QDateEdit is left unchanged.
    if (auto* d = qobject_cast<QDateEdit*>(w)) {
        d->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        d->setLocale(QLocale::c());
        d->setCalendarPopup(true);
    }
}

} // namespace vv::app
