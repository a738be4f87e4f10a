#include "entries/common/opendialog.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "printing/dialogs/printdialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace vv::entries {

namespace {

QWidget* create(QWidget* parent, const QString& name)
{
    app::WindowRegistry& reg = app::WindowRegistry::instance();
    if (!reg.contains(name)) {
        app::showNotAvailable();
        return nullptr;
    }
    QWidget* w = reg.create(name, parent);
    if (w)
        w->setWindowFlag(Qt::Dialog);
    return w;
}

// Shows the window modally and waits until it is closed; the window is gone
// afterwards (a dialog may delete itself once closed).
void runModal(QWidget* w)
{
    QPointer<QWidget> alive(w);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    delete alive.data();
}

} // namespace

bool openModal(QWidget* parent, const QString& name, const std::function<void(QWidget*)>& prepare)
{
    QWidget* w = create(parent, name);
    if (!w)
        return false;
    if (prepare)
        prepare(w);
    runModal(w);
    return true;
}

namespace {

QWidget* createPrintDialog(QWidget* parent, const PrintRequest& r)
{
    QWidget* w = create(parent, r.dialog);
    if (!w)
        return nullptr;
    if (!r.caption.isEmpty())
        w->setWindowTitle(r.caption);
    for (const auto& [name, value] : r.values)
        w->setProperty(name.constData(), value);
    return w;
}

void tick(QWidget* w, const char* name)
{
    if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        b->setChecked(true);
}

} // namespace

bool openPrintDialog(QWidget* parent, const PrintRequest& r)
{
    if (r.mode < 0 || r.mode > 3)
        return false;
    QWidget* w = createPrintDialog(parent, r);
    if (!w)
        return false;
    QPointer<QWidget> alive(w);
    if (r.mode == 3) {
        runModal(w);
        return true;
    }
    tick(w, r.mode == 2 ? "optScreen" : "optPrinter");
    tick(w, r.mode == 0 ? "optTextMode" : "optWinMode");
    const int before = printing::dialogs::printerMisses();
    QMetaObject::invokeMethod(w, "cmdOk_Click");
    // The printer could not be reached (the print said so): the dialog comes
    // up on the screen output, for the clerk to print there, to a file or on
    // another printer instead.
    if (alive && (alive->property("printerMissed").toBool() || printing::dialogs::printerMisses() != before)) {
        tick(w, "optScreen");
        runModal(w);
        return true;
    }
    delete alive.data();
    return true;
}

bool offerPrintOnScreen(QWidget* parent, const PrintRequest& r)
{
    QWidget* w = createPrintDialog(parent, r);
    if (!w)
        return false;
    tick(w, "optScreen");
    runModal(w);
    return true;
}

} // namespace vv::entries
