#include "platform/ui/keyboard.h"

#include "platform/ui/contentwidth.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/mdikeyboard.h"
#include "platform/ui/selectall.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/validate.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QTimer>

namespace vv::ui {

namespace {

// Copies of key events sent on a handler's behalf, so that the handlers which
// already saw the key do not see it twice.
QSet<const QEvent*>& previewDone()
{
    static QSet<const QEvent*> events;
    return events;
}
QSet<const QEvent*>& controlDone()
{
    static QSet<const QEvent*> events;
    return events;
}

struct Marked {
    Marked(const QEvent* e, bool control) : event(e), alsoControl(control)
    {
        previewDone().insert(event);
        if (alsoControl)
            controlDone().insert(event);
    }
    ~Marked()
    {
        previewDone().remove(event);
        if (alsoControl)
            controlDone().remove(event);
    }
    Marked(const Marked&) = delete;
    Marked& operator=(const Marked&) = delete;
    const QEvent* event;
    bool alsoControl;
};

bool isDatePicker(const QWidget* w) { return qobject_cast<const QDateTimeEdit*>(w) != nullptr; }

// The widget lies inside the window (or MDI child window), not inside another
// window opened over it.
bool belongsTo(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p == window)
            return true;
        if (p->isWindow() || p->windowType() == Qt::SubWindow)
            return false;
    }
    return false;
}

// Tab moves within a window or within an MDI child window.
QWidget* focusScope(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || p->windowType() == Qt::SubWindow)
            return p;
    return w;
}

// Some part of the control stands in the window: not cut off by the frames
// it lies in, nor of no size. A list or grid brings its own children into
// sight as they get the keyboard.
bool inSight(const QWidget* w, const QWidget* scope)
{
    QRect r = w->rect();
    for (const QWidget* p = w; p && p != scope; p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        if (!parent)
            break;
        r.translate(p->pos());
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (!(area && area->viewport() == parent))
            r &= parent->rect();
        if (r.isEmpty())
            return false;
    }
    return !r.isEmpty();
}

bool takesTabFocus(const QWidget* w, const QWidget* scope)
{
    return w != scope && belongsTo(w, scope) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
           && w->isVisibleTo(scope) && w->isEnabled() && inSight(w, scope);
}

const char* const PassedByEnterProperty = "vvPassedByEnter";

// The next (or previous) control of the window from `from`, as Tab (or
// Shift+Tab) goes; Enter goes past the controls it passes over.
void focusStep(QWidget* from, bool forward, bool byEnter)
{
    if (!from)
        return;
    QWidget* scope = focusScope(from);
    QWidget* w = from;
    // The focus chain is a ring; the bound only guards against a broken one.
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (takesTabFocus(w, scope) && !(byEnter && w->property(PassedByEnterProperty).toBool())) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// The Tab key stroke: taken once the running handlers are done and a list
// that is closing has closed, from wherever the focus is by then. A message
// shown meanwhile would have taken it.
void takeFocusNext(const QPointer<QWidget>& scope, int triesLeft)
{
    if (!scope)
        return;
    if (QApplication::activePopupWidget() && triesLeft > 0) {
        QTimer::singleShot(10, scope.data(), [scope, triesLeft] { takeFocusNext(scope, triesLeft - 1); });
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != scope->window())
        return;
    QWidget* from = scope->focusWidget();
    focusStep(from ? from : scope.data(), true, true);
}

void queueFocusNext(QWidget* control)
{
    QPointer<QWidget> scope(focusScope(control));
    QMetaObject::invokeMethod(
        scope.data(), [scope] { takeFocusNext(scope, 100); }, Qt::QueuedConnection);
}

// The combo box or date picker a drop-down list (a window of its own) belongs to.
QWidget* ownerOfPopup(const QWidget* popup)
{
    for (QWidget* p = popup->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || isDatePicker(p))
            return p;
    return nullptr;
}

// The active control a key event is meant for, on its first delivery (not
// when it is passed on to the parents): the control with the focus, or the
// combo box or picker whose list is down.
QWidget* firstReceiver(QObject* receiver, const QWidget* scope)
{
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w)
        return nullptr;
    QWidget* win = w->window();
    if (win->windowType() == Qt::Popup) {
        QWidget* first = win->focusWidget() ? win->focusWidget() : win;
        if (w != first && w != QApplication::focusWidget())
            return nullptr;
        return ownerOfPopup(win);
    }
    if (w != QApplication::focusWidget() && w != scope->focusWidget())
        return nullptr;
    return w;
}

QKeyEvent makeKeyEvent(int ascii, Qt::KeyboardModifiers modifiers)
{
    int key = ascii;
    switch (ascii) {
    case KeyAsciiEnter: key = Qt::Key_Return; break;
    case KeyAsciiBack: key = Qt::Key_Backspace; break;
    case KeyAsciiEscape: key = Qt::Key_Escape; break;
    default: key = QChar(ascii).toUpper().unicode(); break;
    }
    const QString text = ascii == KeyAsciiBack ? QString(QChar(8)) : QString(QChar(ascii));
    return QKeyEvent(QEvent::KeyPress, key, modifiers, text);
}

using DownFn = std::function<void(int&, Qt::KeyboardModifiers)>;
using PressFn = std::function<void(int&)>;

// Runs a key-down and a key-press handler on one key event. Returns true when
// the key is swallowed, or replaced by the one the handler chose (sent to
// `target` in its place).
bool runKeyHandlers(QKeyEvent* e, QWidget* active, QObject* target, const DownFn& down, const PressFn& press,
                    bool asControl)
{
    if (down) {
        int key = e->key();
        down(key, e->modifiers());
        if (key == 0)
            return true;
    }
    int ascii = keyAscii(e);
    if (!press || ascii == 0 || ascii == KeyAsciiTab || (ascii == KeyAsciiEnter && isDatePicker(active)))
        return false;
    const int typed = ascii;
    press(ascii);
    if (ascii == typed)
        return false;
    if (ascii != 0) {
        QKeyEvent replacement = makeKeyEvent(ascii, e->modifiers());
        const Marked mark(&replacement, asControl);
        QCoreApplication::sendEvent(target, &replacement);
    }
    return true;
}

bool clerkTextInCharge(const QComboBox* combo);

// Set while the Enter of a dropped list is the closed box's.
const char* const ListEnterProperty = "vvListEnter";

// The key went to the combo box's dropped list (or the picker's calendar), not to the box.
bool inPopupOf(const QObject* receiver, const QWidget* combo)
{
    const auto* w = qobject_cast<const QWidget*>(receiver);
    return w && w != combo && w->window()->windowType() == Qt::Popup && ownerOfPopup(w->window()) == combo;
}

// Esc in a date picker's dropped calendar closes the calendar alone, in a
// cell editor too: the window's own Esc (its Close) never sees it.
bool droppedCalendarKey(QObject* receiver, const QKeyEvent* k)
{
    if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    qobject_cast<QWidget*>(receiver)->window()->hide();
    return true;
}

// The dropped list of a combo box closes as a choice: the item it shows
// highlighted becomes the box's, unless the clerk's own typed text is in
// charge; the box then shows what the window will check.
void takeDroppedList(QComboBox* combo)
{
    if (!combo->view()->isVisible())
        return;
    const QModelIndex i = combo->view()->currentIndex();
    if (i.isValid() && (i.flags() & Qt::ItemIsEnabled) && !clerkTextInCharge(combo))
        combo->setCurrentIndex(i.row());
    combo->hidePopup();
}

// A key on a combo box's dropped list (the list may have closed on it
// already), before any handler of the window: Enter closes it as a choice
// and is then the Enter of the closed box (its check runs as the focus moves
// on); a function key closes it the same way before its command runs; Esc
// closes it and the box's check runs on what it shows, and goes no further
// unless the box is a cell editor (the edit is cancelled as well). True when
// the key was handed to the box in its place or ends there.
bool droppedListKey(QComboBox* combo, QKeyEvent* k)
{
    const int key = k->key();
    if (isEnterKey(key)) {
        takeDroppedList(combo);
        if (!combo->hasFocus())
            combo->setFocus(Qt::PopupFocusReason);
        // The box's Enter runs its check as the focus moves on, not its choice as well.
        combo->setProperty(ListEnterProperty, true);
        QKeyEvent copy(QEvent::KeyPress, key, k->modifiers(), k->text());
        QCoreApplication::sendEvent(combo, &copy);
        combo->setProperty(ListEnterProperty, false);
        return true;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35 && key != Qt::Key_F4) {
        takeDroppedList(combo);
        if (!combo->hasFocus())
            combo->setFocus(Qt::PopupFocusReason);
        return false;
    }
    if (key == Qt::Key_Escape) {
        combo->hidePopup();
        QPointer<QComboBox> box(combo);
        QTimer::singleShot(0, combo, [box] {
            if (box && box->hasFocus())
                validateNow(box);
        });
        // A box's list takes its Esc with it: the window's own Esc (its
        // Close) never sees it. A cell editor's goes on to cancel the edit.
        return !isCellEditor(combo);
    }
    return false;
}

class PreviewFilter : public QObject {
public:
    PreviewFilter(QWidget* window, PreviewKeyPress press, PreviewKeyDown down)
        : QObject(window), m_window(window), m_press(std::move(press)), m_down(std::move(down))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || previewDone().contains(e) || takenByMnemonic(e))
            return false;
        QWidget* active = firstReceiver(receiver, m_window);
        if (!active || !belongsTo(active, m_window))
            return false;
        if (auto* combo = qobject_cast<QComboBox*>(active); combo && inPopupOf(receiver, combo)
                                                             && droppedListKey(combo, static_cast<QKeyEvent*>(e)))
            return true;
        if (isDatePicker(active) && inPopupOf(receiver, active) && droppedCalendarKey(receiver, static_cast<QKeyEvent*>(e)))
            return true;
        // Enter on a command button presses it, and is no key press.
        auto* button = qobject_cast<QPushButton*>(active);
        if (button && isEnterKey(static_cast<QKeyEvent*>(e)->key())) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        DownFn down;
        PressFn press;
        if (m_down)
            down = [&](int& key, Qt::KeyboardModifiers m) { m_down(active, key, m); };
        if (m_press)
            press = [&](int& ascii) { m_press(active, ascii); };
        return runKeyHandlers(static_cast<QKeyEvent*>(e), active, receiver, down, press, false);
    }

private:
    QWidget* m_window;
    PreviewKeyPress m_press;
    PreviewKeyDown m_down;
};

const char* const KeyFilterName = "vvControlKeys";

class ControlKeyFilter : public QObject {
public:
    using UpFn = std::function<void(int, Qt::KeyboardModifiers)>;

    // The one filter of a control, made on first use.
    static ControlKeyFilter* of(QWidget* control)
    {
        auto* f = control->findChild<ControlKeyFilter*>(QLatin1String(KeyFilterName), Qt::FindDirectChildrenOnly);
        return f ? f : new ControlKeyFilter(control);
    }

    DownFn down;
    PressFn press;
    UpFn up;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease) {
            if (up && receiver == m_control) {
                const auto* k = static_cast<QKeyEvent*>(e);
                up(k->key(), k->modifiers());
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress || controlDone().contains(e))
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (receiver != m_control && isEnterKey(k->key())) {
            // Enter in the dropped list: the list takes its item and closes
            // first, then the combo box's handlers see the Enter.
            QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
            {
                const Marked mark(&copy, true);
                QCoreApplication::sendEvent(receiver, &copy);
            }
            runKeyHandlers(k, m_control, m_control, down, press, true);
            return true;
        }
        return runKeyHandlers(k, m_control, receiver, down, press, true);
    }

private:
    explicit ControlKeyFilter(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(KeyFilterName));
        control->installEventFilter(this);
        // Keys typed while a combo box's list is down reach the list.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->view()->installEventFilter(this);
    }

    QWidget* m_control;
};

const char* const WatchedProperty = "vvActivationWatched";
const char* const AgainProperty = "vvActivatingAgain";

// A child window of the main window activated again gives the keyboard back
// to the control that had it: that is no getting of the focus. The window is
// watched from the first time one of its controls gets the keyboard, so every
// activation it sees after that is one again.
bool activatedAgain(const QWidget* control)
{
    QMdiSubWindow* sub = nullptr;
    for (QWidget* p = control ? control->parentWidget() : nullptr; p && !sub; p = p->parentWidget())
        sub = qobject_cast<QMdiSubWindow*>(p);
    if (!sub)
        return false;
    if (!sub->property(WatchedProperty).toBool()) {
        sub->setProperty(WatchedProperty, true);
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, sub, [sub] {
            sub->setProperty(AgainProperty, true);
            // Its controls have had the keyboard back once the activation is done.
            QTimer::singleShot(0, sub, [sub] { sub->setProperty(AgainProperty, false); });
        });
        return false;
    }
    return sub->property(AgainProperty).toBool();
}

bool countsAsFocusChange(const QWidget* control, const QEvent* e)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    return !(e->type() == QEvent::FocusIn && activatedAgain(control));
}

const char* const FocusFilterName = "vvFocus";

class FocusFilter : public QObject {
public:
    // The one focus filter of a control, made on first use.
    static FocusFilter* of(QWidget* control)
    {
        auto* f = control->findChild<FocusFilter*>(QLatin1String(FocusFilterName), Qt::FindDirectChildrenOnly);
        return f ? f : new FocusFilter(control);
    }

    std::function<void()> got;
    std::function<void()> lost;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && countsAsFocusChange(m_control, e)) {
            // Back from its own dropped list: the control never lost the focus.
            if (m_inOwnList) {
                m_inOwnList = false;
                return false;
            }
            // Passed on the way back to a refused box: the clerk never entered it.
            if (QWidget* refused = refusedControl(m_control); refused && refused != m_control)
                return false;
            if (got)
                got();
        } else if (e->type() == QEvent::FocusOut && countsAsFocusChange(m_control, e)) {
            if (intoOwnList()) {
                m_inOwnList = true;
                return false;
            }
            m_inOwnList = false;
            if (lost)
                lost();
        }
        return false;
    }

private:
    explicit FocusFilter(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(FocusFilterName));
        control->installEventFilter(this);
    }

    // A combo box's dropped list may take the focus (on some platforms with
    // a reason that is no popup's): that is no leaving of the box.
    bool intoOwnList() const
    {
        auto* combo = qobject_cast<QComboBox*>(m_control);
        const QWidget* to = QApplication::focusWidget();
        if (!combo || !to)
            return false;
        const QWidget* list = combo->view();
        return to == list || list->isAncestorOf(to) || (list->window() != combo->window() && to->window() == list->window());
    }

    QWidget* m_control;
    bool m_inOwnList = false;
};

const char* const DropDownFilterName = "vvDropDownOnFocus";

// No modal window has opened over the control's window: a list dropped
// behind one would take the keyboard from it.
bool inFront(const QWidget* control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == control->window();
}

// The F4 key stroke sent on getting the focus: taken after the focus
// handlers, unless a key reached the control first. Keys typed at once (an
// Alt+Down that dropped the list, the arrows and the Enter that chose from
// it) are the clerk's: the list never drops again over a choice made.
class DropDownFilter : public QObject {
public:
    explicit DropDownFilter(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(DropDownFilterName));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            m_waiting = false;
        if (e->type() == QEvent::FocusIn && countsAsFocusChange(m_control, e)) {
            m_waiting = true;
            QPointer<QWidget> control(m_control);
            QMetaObject::invokeMethod(
                this,
                [this, control] {
                    if (!m_waiting)
                        return;
                    m_waiting = false;
                    if (!control || !control->hasFocus() || !control->isVisible() || !control->isEnabled()
                        || !inFront(control))
                        return;
                    // Passed on the way back to a refused box: the clerk never entered it.
                    if (QWidget* refused = refusedControl(control); refused && refused != control)
                        return;
                    dropDown(control);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_control;
    bool m_waiting = false;  // the drop of the last focus-in is still to come
};

} // namespace

void setTag(QWidget* control, const QString& tag)
{
    if (control)
        control->setProperty("Tag", tag);
}

QString tag(const QWidget* control) { return control ? control->property("Tag").toString() : QString(); }

int keyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyAsciiEnter;
    case Qt::Key_Backspace: return KeyAsciiBack;
    case Qt::Key_Escape: return KeyAsciiEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyAsciiTab;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    // Ctrl with a letter is its control character (Ctrl+A is 1), whatever
    // text the platform puts on the event: no box takes it as the letter.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    // An Alt chord is a command key, never a character typed.
    if (mods == Qt::AltModifier)
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

bool isEnterKey(int key) { return key == KeyAsciiEnter || key == Qt::Key_Return || key == Qt::Key_Enter; }

void EnterToTab(QWidget* activeControl, int key)
{
    if (activeControl && isEnterKey(key) && tag(activeControl) != NoEnterTag)
        queueFocusNext(activeControl);
}

void EnterToTabDn(QWidget* activeControl, int key)
{
    if (activeControl && isEnterKey(key) && tag(activeControl) != NoEnterTag && isDatePicker(activeControl))
        queueFocusNext(activeControl);
}

void passOverByEnter(QWidget* control)
{
    if (control)
        control->setProperty(PassedByEnterProperty, true);
}

void focusNextControl(QWidget* from) { focusStep(from, true, false); }

void focusPreviousControl(QWidget* from) { focusStep(from, false, false); }

void focusFirstControl(QWidget* window)
{
    if (!window)
        return;
    const QWidget* scope = focusScope(window);
    QWidget* w = window;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            return;
        if (window->isAncestorOf(w) && takesTabFocus(w, scope)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

namespace {

// An Alt chord that no control and no menu took reaches the box with the
// focus as its letter: no box types it.
class NoAltTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || takenByMnemonic(e))
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if ((k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != Qt::AltModifier || k->text().isEmpty()
            || !k->text().at(0).isPrint())
            return false;
        const auto* combo = qobject_cast<const QComboBox*>(receiver);
        return qobject_cast<const QLineEdit*>(receiver) || qobject_cast<const QAbstractSpinBox*>(receiver)
               || qobject_cast<const QTextEdit*>(receiver) || qobject_cast<const QPlainTextEdit*>(receiver)
               || (combo && combo->isEditable());
    }
};

// Tab (or Shift+Tab) that brought the keyboard to a control out of sight
// goes on, the same way, to the next control in sight.
class TabInSight : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!w || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) || !w->hasFocus())
            return false;
        QWidget* scope = focusScope(w);
        if (scope == w || inSight(w, scope))
            return false;
        focusStep(w, reason == Qt::TabFocusReason, false);
        return false;
    }
};

} // namespace

void tabOnlyToControlsInSight()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new TabInSight(qApp);
    qApp->installEventFilter(installed);
}

void keepAltChordsOutOfBoxes()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new NoAltTyping(qApp);
    qApp->installEventFilter(installed);
}

void setKeyPreview(QWidget* window, PreviewKeyPress keyPress, PreviewKeyDown keyDown)
{
    // Every window that takes the keyboard this way also selects a box's text
    // on a click, holds its single-line boxes to the text rule and keeps Alt
    // chords out of its boxes.
    selectWholeTextOnEntry();
    guardSingleLineText();
    keepAltChordsOutOfBoxes();
    tabOnlyToControlsInSight();
    if (window)
        new PreviewFilter(window, std::move(keyPress), std::move(keyDown));
}

void setEnterAsTab(QWidget* window)
{
    setKeyPreview(
        window, [](QWidget* active, int& ascii) { EnterToTab(active, ascii); },
        [](QWidget* active, int& key, Qt::KeyboardModifiers) { EnterToTabDn(active, key); });
}

void onKeyPress(QWidget* control, std::function<void(int& keyAscii)> handler)
{
    if (control)
        ControlKeyFilter::of(control)->press = std::move(handler);
}

void onKeyDown(QWidget* control, std::function<void(int& key, Qt::KeyboardModifiers modifiers)> handler)
{
    if (control)
        ControlKeyFilter::of(control)->down = std::move(handler);
}

void onKeyUp(QWidget* control, std::function<void(int key, Qt::KeyboardModifiers modifiers)> handler)
{
    if (control)
        ControlKeyFilter::of(control)->up = std::move(handler);
}

void onFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    if (!control)
        return;
    FocusFilter* f = FocusFilter::of(control);
    f->got = std::move(gotFocus);
    f->lost = std::move(lostFocus);
}

void dropFocusHandlers(QWidget* window)
{
    if (!window)
        return;
    for (FocusFilter* f : window->findChildren<FocusFilter*>(QLatin1String(FocusFilterName)))
        delete f;
}

namespace {
const char* const TypeIntoListName = "vvTypeIntoList";

// Keys typed while an editable combo box's list is down go into its text, and
// the list shows the first item that begins with that text, so Enter takes
// what was typed rather than the item the list's own search jumped to.
class TypeIntoList : public QObject {
public:
    explicit TypeIntoList(QComboBox* combo) : QObject(combo), m_combo(combo)
    {
        setObjectName(QLatin1String(TypeIntoListName));
        combo->view()->installEventFilter(this);
        // An item clicked in the dropped list is checked as the box shows it.
        QObject::connect(combo, &QComboBox::activated, this, [this] {
            if (m_closing && m_combo->hasFocus() && !m_combo->property(ListEnterProperty).toBool())
                validateNow(m_combo);
        });
    }

    // A list that takes no typing: the text typed so far (the key that
    // opened it), which the next keys go on.
    QString typed;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            // The list tells the box its choice right after it hid.
            typed.clear();
            m_closing = true;
            QTimer::singleShot(0, this, [this] { m_closing = false; });
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!m_combo->isEditable() || !m_combo->lineEdit())
            return findTyped(k);
        if (k->matches(QKeySequence::SelectAll)) {
            m_combo->lineEdit()->selectAll();
            return true;
        }
        const bool back = k->key() == Qt::Key_Backspace;
        const QString text = k->text();
        if (!back && (text.isEmpty() || !text.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
            return false;
        QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), text);
        QCoreApplication::sendEvent(m_combo->lineEdit(), &copy);
        const QString typed = m_combo->lineEdit()->text();
        int match = -1;
        for (int i = 0; i < m_combo->count() && !typed.isEmpty(); ++i) {
            if (m_combo->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                match = i;
                break;
            }
        }
        m_combo->view()->setCurrentIndex(match < 0 ? QModelIndex()
                                                   : m_combo->model()->index(match, m_combo->modelColumn(),
                                                                             m_combo->rootModelIndex()));
        return true;
    }

private:
    // A list that takes no typing shows the first entry its typed text
    // names ("VATI" typed reaches VATI past VATE); a key that names none
    // after the text starts it again.
    bool findTyped(const QKeyEvent* k)
    {
        const QString text = k->text();
        if (text.isEmpty() || !text.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto first = [this](const QString& t) {
            for (int i = 0; i < m_combo->count(); ++i)
                if (m_combo->itemText(i).startsWith(t, Qt::CaseInsensitive))
                    return i;
            return -1;
        };
        int match = first(typed + text);
        if (match >= 0) {
            typed += text;
        } else if ((match = first(text)) >= 0) {
            typed = text;
        } else {
            return true;
        }
        m_combo->view()->setCurrentIndex(m_combo->model()->index(match, m_combo->modelColumn(), m_combo->rootModelIndex()));
        return true;
    }

    QComboBox* m_combo;
    bool m_closing = false;
};
} // namespace

bool passesThroughPopup(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool tab = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                     && !(mods & (Qt::ControlModifier | Qt::AltModifier));
    const bool letter = mods == Qt::AltModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_Z;
    return tab || letter;
}

void passOnFromPopup(QWidget* box, const QKeyEvent* k)
{
    const bool tab = !(k->modifiers() & Qt::AltModifier);
    const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
    const QKeySequence letter(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
    QPointer<QWidget> self(box);
    // Once the popup's closing is done: the box has the keyboard again.
    QMetaObject::invokeMethod(
        box,
        [self, tab, back, letter] {
            if (!self)
                return;
            if (!tab)
                pressAltLetter(self, letter);
            else if (self->hasFocus())
                back ? focusPreviousControl(self) : focusNextControl(self);
        },
        Qt::QueuedConnection);
}

namespace {
const char* const ListKeysName = "vvListKeys";

// Tab, Shift+Tab and the Alt letters in a dropped list: the list closes and
// the key does what it does in the window.
class ListKeys : public QObject {
public:
    explicit ListKeys(QComboBox* combo) : QObject(combo), m_combo(combo)
    {
        setObjectName(QLatin1String(ListKeysName));
        combo->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!passesThroughPopup(k))
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // Claimed here, so the key comes as a key press to this list.
            e->accept();
            return true;
        }
        // Tab in a list not typed into takes the item the clerk moved to.
        if (!(k->modifiers() & Qt::AltModifier) && !m_combo->isEditable()) {
            const QModelIndex moved = m_combo->view()->currentIndex();
            if (moved.isValid() && moved.row() != m_combo->currentIndex())
                m_combo->setCurrentIndex(moved.row());
        }
        m_combo->hidePopup();
        passOnFromPopup(m_combo, k);
        return true;
    }

private:
    QComboBox* m_combo;
};

void passKeysFromList(QComboBox* combo)
{
    if (combo && !combo->findChild<QObject*>(QLatin1String(ListKeysName), Qt::FindDirectChildrenOnly))
        new ListKeys(combo);
}
} // namespace

void typeIntoDroppedList(QComboBox* combo, const QString& typed)
{
    if (!combo)
        return;
    passKeysFromList(combo);
    auto* t = combo->findChild<TypeIntoList*>(QLatin1String(TypeIntoListName), Qt::FindDirectChildrenOnly);
    if (!t)
        t = new TypeIntoList(combo);
    if (!typed.isEmpty())
        t->typed = typed;
}

namespace {
const char* const KeepTypedTextName = "vvKeepTypedText";

// Watches the dropped list: the arrow and page keys move through it; a list
// just dropped or a key typed since leaves the clerk's text in charge.
class KeepTypedText : public QObject {
public:
    explicit KeepTypedText(QComboBox* combo) : QObject(combo), m_combo(combo)
    {
        setObjectName(QLatin1String(KeepTypedTextName));
        combo->setCompleter(nullptr);
        // Installed after the list's other filters, so it sees the keys first.
        combo->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            // The list drops on the box's own item, or on none: the first
            // arrow key then goes to the first item, not past it.
            m_moved = false;
            m_combo->view()->setCurrentIndex(m_combo->view()->currentIndex());
            return false;
        }
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (e->type() == QEvent::KeyPress)
                m_moved = true;
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The list takes its item on Enter's shortcut check: with no item
            // current it takes none, and the Enter itself closes the list and
            // goes on to the box's own handlers.
            if (!m_moved) {
                m_combo->view()->setCurrentIndex(QModelIndex());
                if (e->type() == QEvent::KeyPress)
                    m_combo->hidePopup();
            }
            return false;
        default:
            if (e->type() == QEvent::KeyPress && !k->text().isEmpty())
                m_moved = false;
            return false;
        }
    }

public:
    bool moved() const { return m_moved; }

private:
    QComboBox* m_combo;
    bool m_moved = false;
};

bool clerkTextInCharge(const QComboBox* combo)
{
    const auto* keep = combo->findChild<KeepTypedText*>(QLatin1String(KeepTypedTextName), Qt::FindDirectChildrenOnly);
    return keep && !keep->moved();
}
} // namespace

void keepTypedTextOnEnter(QComboBox* combo)
{
    if (combo && combo->isEditable()
        && !combo->findChild<QObject*>(QLatin1String(KeepTypedTextName), Qt::FindDirectChildrenOnly)) {
        typeIntoDroppedList(combo);
        new KeepTypedText(combo);
    }
}

void dropDown(QWidget* comboOrPicker)
{
    if (auto* combo = qobject_cast<QComboBox*>(comboOrPicker)) {
        typeIntoDroppedList(combo);
        fitDropDownToEntries(combo);
        combo->showPopup();
    }
    else if (auto* picker = qobject_cast<DatePicker*>(comboOrPicker))
        picker->dropDown();
}

void closeDroppedLists()
{
    // A list that will not close ends the walk rather than hold it.
    for (QWidget* last = nullptr; QWidget* popup = QApplication::activePopupWidget(); last = popup) {
        if (popup == last)
            return;
        popup->close();
    }
}

void setDropDownOnFocus(QWidget* comboOrPicker, bool on)
{
    if (!comboOrPicker)
        return;
    auto* existing = comboOrPicker->findChild<QObject*>(QLatin1String(DropDownFilterName), Qt::FindDirectChildrenOnly);
    if (on && !existing)
        new DropDownFilter(comboOrPicker);
    else if (!on)
        delete existing;
    if (on)
        passKeysFromList(qobject_cast<QComboBox*>(comboOrPicker));
}

} // namespace vv::ui
