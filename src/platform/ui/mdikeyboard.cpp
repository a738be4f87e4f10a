#include "platform/ui/mdikeyboard.h"

#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <optional>
#include <vector>

namespace vv::ui {

namespace {

// The Alt + letter a child window took: its key press follows the shortcut
// override that claimed it.
struct Taken {
    int key;
    Qt::KeyboardModifiers modifiers;
};
std::optional<Taken>& taken()
{
    static std::optional<Taken> t;
    return t;
}

bool isTaken(const QKeyEvent* e)
{
    return taken() && taken()->key == e->key() && taken()->modifiers == e->modifiers();
}

// Alt + one key and nothing else: what an underlined letter answers to.
QKeySequence altKey(const QKeyEvent* e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || e->key() == Qt::Key_Alt || e->key() >= Qt::Key_Escape)
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(e->key())));
}

// The MDI child window the widget lies in (not a window opened over it).
QMdiSubWindow* childWindowOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
        if (p->isWindow())
            return nullptr;
    }
    return nullptr;
}

// A control showing a letter: a button, a label with its field, or a tab.
struct Claim {
    QWidget* control;
    int tab = -1;

    QWidget* focusTarget() const
    {
        if (auto* l = qobject_cast<QLabel*>(control))
            return l->buddy();
        return control;
    }
    bool canAct() const
    {
        if (!control->isEnabled())
            return false;
        if (auto* t = qobject_cast<QTabBar*>(control))
            return t->isTabEnabled(tab);
        QWidget* target = focusTarget();
        return target && target->isEnabled();
    }
    bool holdsFocus() const
    {
        const QWidget* f = QApplication::focusWidget();
        return f && (f == focusTarget() || (tab >= 0 && qobject_cast<QTabBar*>(control)->currentIndex() == tab));
    }
    // What the letter does when this control alone carries it.
    void act() const
    {
        if (auto* t = qobject_cast<QTabBar*>(control)) {
            t->setCurrentIndex(tab);
            return;
        }
        QWidget* target = focusTarget();
        if (target != control && target->focusPolicy() != Qt::NoFocus)
            target->setFocus(Qt::ShortcutFocusReason);
        if (auto* b = qobject_cast<QAbstractButton*>(target); b && !b->isDown())
            b->animateClick();
    }
    // What it does when other controls carry the letter too: the focus comes.
    void reach() const
    {
        if (tab >= 0)
            act();
        else if (focusTarget()->focusPolicy() != Qt::NoFocus)
            focusTarget()->setFocus(Qt::ShortcutFocusReason);
    }
};

bool carries(const QString& text, const QKeySequence& key) { return QKeySequence::mnemonic(text) == key; }

// The visible controls of the child window that show the letter, in the
// order they were made.
std::vector<Claim> claims(QMdiSubWindow* sub, const QKeySequence& key)
{
    std::vector<Claim> out;
    for (QWidget* w : sub->findChildren<QWidget*>()) {
        if (!w->isVisible() || childWindowOf(w) != sub)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (carries(b->text(), key))
                out.push_back({b});
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy() && carries(l->text(), key))
                out.push_back({l});
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && carries(t->tabText(i), key))
                    out.push_back({t, i});
        }
    }
    return out;
}

void pressLetter(QMdiSubWindow* sub, const QKeySequence& key)
{
    std::vector<Claim> live;
    for (const Claim& c : claims(sub, key))
        if (c.canAct())
            live.push_back(c);
    if (live.size() == 1) {
        live.front().act();
        return;
    }
    // Several: from the one that has the focus on to the next.
    for (size_t i = 0; i < live.size(); ++i) {
        if (live[i].holdsFocus()) {
            live[(i + 1) % live.size()].reach();
            return;
        }
    }
    if (!live.empty())
        live.front().reach();
}

// The tabbed pages the focus lies in, inside its child window.
QTabWidget* pagesWithFocus(QMdiSubWindow* sub)
{
    for (QWidget* w = QApplication::focusWidget(); w && w != sub; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    return nullptr;
}

// Ctrl+Tab turns to the next page that is enabled, Ctrl+Shift+Tab to the one
// before, round at the end.
void turnPage(QTabWidget* tabs, const QKeyEvent* e)
{
    const int step = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    const int n = tabs->count();
    for (int i = 1; i < n; ++i) {
        const int page = ((tabs->currentIndex() + step * i) % n + n) % n;
        if (tabs->isTabEnabled(page)) {
            tabs->setCurrentIndex(page);
            return;
        }
    }
}

// F10 does what Alt alone does: the menu bar takes the keyboard (its own
// handling of the Alt key, given the key strokes it watches for).
void menuBarByKeyboard(QWidget* mainWindow)
{
    QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(mainWindow, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(mainWindow, &altUp);
}

class ChildWindowKeys : public QObject {
public:
    explicit ChildWindowKeys(QMdiArea* area) : QObject(area), m_area(area)
    {
        // The window used before is the one activated last before it.
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusMoved(old, now); });
        // Looked at once the window's own focus is back (the area restores it
        // after telling of the activation).
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { giveKeyboard(sub); });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // A window loaded hidden and shown again may already be the
            // area's active one: no activation tells of it.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(receiver); sub && sub->mdiArea() == m_area)
                giveKeyboard(sub);
            return false;
        case QEvent::ShortcutOverride: return claimLetter(static_cast<QKeyEvent*>(e));
        case QEvent::KeyPress: return keyPressed(static_cast<QKeyEvent*>(e));
        case QEvent::Hide:
            if (auto* sub = qobject_cast<QMdiSubWindow*>(receiver); sub && sub->mdiArea() == m_area) {
                childLeft(sub);
                return false;
            }
            Q_FALLTHROUGH();
        case QEvent::EnabledChange:
            if (receiver->isWidgetType())
                controlGone(static_cast<QWidget*>(receiver));
            return false;
        default: return false;
        }
    }

private:
    // The active child window takes the keyboard once its own handlers (and
    // the area, which gives it back its focus) are done, unless they placed it.
    void giveKeyboard(QMdiSubWindow* sub)
    {
        QPointer<QMdiSubWindow> guard(sub);
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
                if (guard && guard == m_area->activeSubWindow() && guard->isVisible() && !hasTheKeyboard(guard))
                    focusFirstControl(guard->widget());
            },
            Qt::QueuedConnection);
    }

    QMdiSubWindow* ownChildWindowOf(QWidget* w) const
    {
        QMdiSubWindow* sub = w ? childWindowOf(w) : nullptr;
        return sub && sub->mdiArea() == m_area ? sub : nullptr;
    }

    // A key's shortcut override comes first: a letter a child window shows
    // is claimed here, so that the key comes as a key press instead of
    // going to the menu bar's shortcut.
    bool claimLetter(QKeyEvent* e)
    {
        taken().reset();
        const QKeySequence key = altKey(e);
        if (key.isEmpty())
            return false;
        QMdiSubWindow* sub = ownChildWindowOf(QApplication::focusWidget());
        if (!sub || claims(sub, key).empty())
            return false;
        taken() = Taken{e->key(), e->modifiers()};
        e->accept();
        return true;
    }

    // Seen before any control: F10, a child window's page keys, and the key
    // press of a letter claimed above.
    bool keyPressed(QKeyEvent* e)
    {
        if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier && !QApplication::activePopupWidget()
            && QApplication::activeWindow() == m_area->window()) {
            menuBarByKeyboard(m_area->window());
            return true;
        }
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)
            && !(e->modifiers() & Qt::AltModifier)) {
            QMdiSubWindow* sub = ownChildWindowOf(QApplication::focusWidget());
            QTabWidget* tabs = sub ? pagesWithFocus(sub) : nullptr;
            if (tabs)
                turnPage(tabs, e);
            return tabs != nullptr;
        }
        if (!isTaken(e))
            return false;
        taken().reset();
        if (QMdiSubWindow* sub = ownChildWindowOf(QApplication::focusWidget()))
            pressLetter(sub, altKey(e));
        return true;
    }

    // A child window that leaves the screen with the keyboard (hidden or
    // closed) gives it to the window used before it, or to the main window.
    void childLeft(QMdiSubWindow* sub)
    {
        QWidget* focus = sub->window()->focusWidget();
        if (!focus || !sub->isAncestorOf(focus))
            return;
        const QList<QMdiSubWindow*> used = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend(); ++it) {
            if (*it != sub && (*it)->isVisible()) {
                m_area->setActiveSubWindow(*it);
                return;
            }
        }
        sub->window()->setFocus(Qt::OtherFocusReason);
    }

    // The control with the focus in each child window, and where the focus
    // went when a state change took that control away.
    static const char* holderName() { return "vvFocusHolder"; }
    class Holder : public QObject {
    public:
        explicit Holder(QMdiSubWindow* sub) : QObject(sub) { setObjectName(QLatin1String(holderName())); }
        QPointer<QWidget> control;
        QPointer<QWidget> movedTo;
        bool checking = false;
    };
    static Holder* holderOf(QMdiSubWindow* sub)
    {
        auto* h = sub->findChild<Holder*>(QLatin1String(holderName()), Qt::FindDirectChildrenOnly);
        return h ? h : new Holder(sub);
    }

    static bool lost(const QWidget* w) { return !w->isEnabled() || !w->isVisible(); }

    void focusMoved(QWidget* old, QWidget* now)
    {
        // The toolkit moves the focus on from a control that was disabled; a
        // cell editor put away gives the keyboard back to its grid itself.
        const bool backToTheGrid = old && isCellEditor(old) && qobject_cast<FlexGrid*>(now);
        if (QMdiSubWindow* sub = ownChildWindowOf(old); sub && sub->isVisible() && lost(old) && !backToTheGrid)
            displaced(sub);
        if (QMdiSubWindow* sub = ownChildWindowOf(now))
            holderOf(sub)->control = now;
    }

    // A control was disabled or hidden: it matters when it held the focus,
    // which the toolkit moves on without a word in a window that is not
    // active (a message box is up).
    void controlGone(QWidget* w)
    {
        QMdiSubWindow* sub = ownChildWindowOf(w);
        if (!sub || sub == w || !sub->isVisible() || !lost(w))
            return;
        const QWidget* holder = holderOf(sub)->control;
        if (holder && (holder == w || w->isAncestorOf(holder)))
            displaced(sub);
    }

    static bool hasTheKeyboard(QMdiSubWindow* sub)
    {
        const QWidget* f = sub->widget() ? sub->widget()->focusWidget() : nullptr;
        return f && (f == sub->widget() || sub->widget()->isAncestorOf(f)) && f->isEnabled() && f->isVisibleTo(sub);
    }

    // Once the handler of the state change is done: the first enabled
    // control, unless the focus was placed meanwhile (its window left the
    // screen, or the focus is not where the toolkit put it).
    void displaced(QMdiSubWindow* sub)
    {
        Holder* h = holderOf(sub);
        h->movedTo = sub->window()->focusWidget();
        h->control = h->movedTo;
        if (h->checking)
            return;
        h->checking = true;
        QPointer<QMdiSubWindow> guard(sub);
        QMetaObject::invokeMethod(
            this,
            [guard] {
                if (!guard)
                    return;
                Holder* h = holderOf(guard);
                h->checking = false;
                if (guard->isVisible() && guard->window()->focusWidget() == h->movedTo.data())
                    focusFirstControl(guard->widget());
            },
            Qt::QueuedConnection);
    }

    QMdiArea* m_area;
};

} // namespace

void keepChildWindowKeys(QMdiArea* area)
{
    if (area)
        new ChildWindowKeys(area);
}

bool pressAltLetter(QWidget* from, const QKeySequence& key)
{
    if (!from || key.isEmpty())
        return false;
    QMdiSubWindow* sub = childWindowOf(from);
    if (sub && !claims(sub, key).empty()) {
        pressLetter(sub, key);
        return true;
    }
    // The menu bar of the window the control lies in (the main window).
    QWidget* top = sub ? sub->window() : from->window();
    if (auto* bar = top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) {
                top->activateWindow();
                bar->setActiveAction(a);
                return true;
            }
        }
    }
    return false;
}

bool takenByMnemonic(const QEvent* keyPress)
{
    return keyPress->type() == QEvent::KeyPress && isTaken(static_cast<const QKeyEvent*>(keyPress));
}

} // namespace vv::ui
