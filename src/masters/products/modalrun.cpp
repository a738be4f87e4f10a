#include "masters/products/modalrun.h"

#include "platform/ui/keyboard.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace vv::masters::products {

namespace {

// Ends the loop when the watched window hides or goes away. It lives as
// long as its loop: a window shown modally again (the product popup is kept
// for the next pick) is watched by the new loop's watcher alone.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

void usualRun(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        return;
    }
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    const HideWatcher watcher(w, &loop);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    loop.exec();
}

ModalRunner& current()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

void runModal(QWidget* w)
{
    if (!w)
        return;
    // The window opened takes the keyboard: no list of a window behind it stays down.
    ui::closeDroppedLists();
    if (current())
        current()(w);
    else
        usualRun(w);
}

ModalRunner setModalRunner(ModalRunner runner)
{
    ModalRunner old = std::move(current());
    current() = std::move(runner);
    return old;
}

} // namespace vv::masters::products
