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
        if ((e->type() != QEvent::Show && e->type() != QEvent::Hide) || !receiver->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(receiver);
        if (!isModalWindow(w))
            return false;
        if (e->type() == QEvent::Show) {
            QWidget* from = controlWithKeyboard();
            if (from && from->window() != w)
                m_from.insert(w, from);
            return false;
        }
        // The window it came from is active again; the toolkit gives the
        // keyboard back to that window's control.
        const QPointer<QWidget> control = m_from.take(w);
        if (control && control->isVisible() && !control->window()->isActiveWindow())
            control->window()->activateWindow();
        return false;
    }

private:
    QHash<QWidget*, QPointer<QWidget>> m_from;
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
