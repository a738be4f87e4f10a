#include "app/appwindows.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"

#include <QDateEdit>

namespace vv::app {

VUZIrudiv* mainWindow() { return qobject_cast<VUZIrudiv*>(ctx().gMdiForm); }

QWidget* showInMainWindow(QWidget* w)
{
    if (!w)
        return nullptr;
    if (VUZIrudiv* main = mainWindow())
        return main->showChild(w);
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

QWidget* sharedWindowToFill(const QString& name, bool* created)
{
    if (VUZIrudiv* main = mainWindow())
        return main->sharedWindowToFill(name, created);
    return WindowRegistry::instance().sharedOrCreate(name, nullptr, created);
}

void setPlacement(QWidget* w, int leftTwips, int topTwips)
{
    w->setProperty("vvPlacement", QPoint(leftTwips / 15, topTwips / 15));
}

void setPickerFormat(QWidget* w)
{
    if (auto* d = qobject_cast<QDateEdit*>(w)) {
        d->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        d->setLocale(QLocale::c());
        d->setCalendarPopup(true);
    }
}

} // namespace vv::app
