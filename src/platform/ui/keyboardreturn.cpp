#include "platform/ui/keyboardreturn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>

namespace vv::ui {

namespace {

QWidget* controlWithKeyboard()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused && QApplication::activeWindow())
        focused = QApplication::activeWindow()->focusWidget();
    // A dropped list closes with the window over it: its box has the keyboard.
    if (focused && focused->window()->windowType() == Qt::Popup)
        focused = focused->window()->parentWidget();
    return focused;
}

// A message box over a window: the window it came from, and each widget
// between it and its control, is marked while the box shows, so that its
// activation on the way back is known for a return.
const char* const UnderBoxProperty = "vvUnderMessageBox";
enum UnderBox { NotUnder = 0, BoxComing = 1, BoxShown = 2 };

void markUnderBox(QWidget* control, int state)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (state == NotUnder) {
            if (w->property(UnderBoxProperty).toInt() == BoxComing)
                w->setProperty(UnderBoxProperty, QVariant());
        } else {
            w->setProperty(UnderBoxProperty, state);
        }
        if (w->isWindow())
            break;
    }
}

void giveBack(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return;
    QWidget* window = control->window();
    if (!window->isActiveWindow())
        window->activateWindow();
    if (QApplication::focusWidget() != control)
        control->setFocus(Qt::ActiveWindowFocusReason);
}

bool isModalWindow(const QWidget* w)
{
    return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && w->isModal();
}

class ModalWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!receiver->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(receiver);
        if (e->type() == QEvent::WindowActivate) {
            activatedClosed(w);
            return false;
        }
        if ((e->type() != QEvent::Show && e->type() != QEvent::Hide) || !isModalWindow(w))
            return false;
        if (e->type() == QEvent::Show) {
            m_closed.remove(w);
            QWidget* from = controlWithKeyboard();
            if (from && from->window() != w)
                m_from.insert(w, from);
            return false;
        }
        // The window it came from is active again; the toolkit gives the
        // keyboard back to that window's control.
        const QPointer<QWidget> control = m_from.take(w);
        if (control)
            m_closed.insert(w, {w, control});
        if (control && control->isVisible() && !control->window()->isActiveWindow())
            control->window()->activateWindow();
        return false;
    }

private:
    // On a busy machine the window system may hand the activation to a
    // modal window after it has closed (its showing and its closing were
    // both still queued): the keyboard would be in a window no one sees.
    // It goes back to the control it came from, once the toolkit has ended
    // the activation.
    void activatedClosed(QWidget* w)
    {
        const auto it = m_closed.constFind(w);
        if (it == m_closed.constEnd() || it->window != w || w->isVisible())
            return;
        const QPointer<QWidget> window(w);
        const QPointer<QWidget> control = it->control;
        QMetaObject::invokeMethod(
            this,
            [window, control] {
                if (!window || window->isVisible() || QApplication::activeWindow() != window || !control)
                    return;
                giveBack(control.data());
                // Where the window system does not hand the activation back
                // either (or already has it there), the toolkit takes it.
                QWidget* back = control->window();
                if (QApplication::activeWindow() != back && control->isVisible()) {
                    QApplication::setActiveWindow(back);
                    control->setFocus(Qt::ActiveWindowFocusReason);
                }
            },
            Qt::QueuedConnection);
    }

    struct Closed {
        QPointer<QWidget> window;   // null once the window is gone
        QPointer<QWidget> control;  // where the keyboard came from
    };
    QHash<QWidget*, QPointer<QWidget>> m_from;
    QHash<QWidget*, Closed> m_closed;
};

} // namespace

KeyboardReturn::KeyboardReturn() : m_control(controlWithKeyboard()) { markUnderBox(m_control.data(), BoxComing); }

KeyboardReturn::~KeyboardReturn()
{
    // A window the box never took the keyboard from keeps no mark.
    markUnderBox(m_control.data(), NotUnder);
    giveBack(m_control.data());
}

bool activatedAnew(QWidget* window, const QEvent* event)
{
    if (!window || event->type() != QEvent::ActivationChange)
        return false;
    const int state = window->property(UnderBoxProperty).toInt();
    if (!window->isActiveWindow()) {
        if (state == BoxComing)
            window->setProperty(UnderBoxProperty, int(BoxShown));
        return false;
    }
    if (state != NotUnder)
        window->setProperty(UnderBoxProperty, QVariant());
    return state != BoxShown;
}

void keyboardReturnsAfterModals(bool on)
{
    static ModalWatch* watch = nullptr;
    if (on && !watch) {
        watch = new ModalWatch(qApp);
        qApp->installEventFilter(watch);
    } else if (!on && watch) {
        delete watch;
        watch = nullptr;
    }
}

} // namespace vv::ui
