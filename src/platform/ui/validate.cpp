#include "platform/ui/validate.h"

#include "platform/ui/datepicker.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vv::ui {

namespace {

const char* const CausesValidationProperty = "CausesValidation";
const char* const StateName = "vvValidateState";
const char* const CheckFilterName = "vvValidate";
const char* const SkipFilterName = "vvNoValidate";

// Checks stay within a window or an MDI child window.
QWidget* scopeOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || p->windowType() == Qt::SubWindow)
            return p;
    return w;
}

bool inside(const QWidget* w, const QWidget* outer)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == outer)
            return true;
    return false;
}

bool countsAsLeaving(const QEvent* e)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Every key or mouse button the clerk presses in the program, counted: a
// command the same press set going after a check refused (a button's letter
// with Alt, a click on it) does not act.
class InputCount : public QObject {
public:
    static quint64 now()
    {
        static QPointer<InputCount> counter;
        QCoreApplication* app = QCoreApplication::instance();
        if (!counter && app) {
            counter = new InputCount;
            counter->setParent(app);
            app->installEventFilter(counter);
        }
        return counter ? counter->m_count : 0;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
            ++m_count;
        return false;
    }

private:
    quint64 m_count = 0;
};

// What a window remembers between focus moves: the control whose check waits
// while the focus is on a control that does not validate, and the control
// that failed and is being given the focus back (no other check runs then).
class State : public QObject {
public:
    static State* of(QWidget* scope)
    {
        auto* s = scope->findChild<State*>(QLatin1String(StateName), Qt::FindDirectChildrenOnly);
        return s ? s : new State(scope);
    }

    QPointer<QWidget> pending;
    QPointer<QWidget> returning;
    int quiet = 0;  // QuietChecks alive in the window
    // The last check that failed, and the count of presses then.
    QPointer<QWidget> refused;
    quint64 refusedAt = 0;

private:
    explicit State(QWidget* scope) : QObject(scope) { setObjectName(QLatin1String(StateName)); }
};

class CheckFilter : public QObject {
public:
    static CheckFilter* find(const QWidget* control)
    {
        return control->findChild<CheckFilter*>(QLatin1String(CheckFilterName), Qt::FindDirectChildrenOnly);
    }
    static CheckFilter* of(QWidget* control)
    {
        CheckFilter* f = find(control);
        return f ? f : new CheckFilter(control);
    }

    std::function<bool()> check;

protected:
    bool eventFilter(QObject*, QEvent* e) override;

private:
    explicit CheckFilter(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(CheckFilterName));
        control->installEventFilter(this);
    }

    QWidget* m_control;
};

void selectText(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

bool runCheck(QWidget* control)
{
    QWidget* scope = scopeOf(control);
    State* state = State::of(scope);
    state->pending = nullptr;
    CheckFilter* filter = CheckFilter::find(control);
    if (!filter || !filter->check)
        return true;
    // While the check runs, the focus it moves (back into the control it
    // refuses, out to its message) leaves no other control to be checked:
    // two controls holding what they refuse would otherwise each take the
    // focus back from the other without end.
    QPointer<QWidget> before = state->returning;
    state->returning = control;
    QPointer<State> alive(state);
    const bool passed = filter->check();
    if (!alive)
        return passed;
    if (passed) {
        if (state->returning == control)
            state->returning = before == control ? nullptr : before;
        if (state->refused == control)
            state->refused = nullptr;
        return true;
    }
    state->returning = control;
    state->refused = control;
    state->refusedAt = InputCount::now();
    // The focus is on its way elsewhere (or back from the message): it is
    // brought back once it got there.
    QPointer<QWidget> self(control);
    QPointer<State> st(state);
    QTimer::singleShot(0, control, [self, st] {
        if (!self || !st)
            return;
        if (self->hasFocus() || !self->isVisible() || !self->isEnabled()) {
            if (st->returning == self)
                st->returning = nullptr;
            selectText(self);
            return;
        }
        // The clerk never left the control: it takes the keyboard back as
        // from a message box, its got-focus handlers quiet (a list does not
        // drop again, a box is not filled anew), and what was refused is
        // selected to be typed over.
        self->setFocus(Qt::ActiveWindowFocusReason);
        selectText(self);
    });
    return false;
}

// The focus has left the control for another (already the focus widget).
void left(QWidget* control, bool controlChecks)
{
    QWidget* scope = scopeOf(control);
    if (!scope->isVisible())
        return;
    QWidget* to = QApplication::focusWidget();
    if (!to || scopeOf(to) != scope || inside(to, control))
        return;
    State* state = State::of(scope);
    if (state->quiet > 0) {
        state->pending = nullptr;
        return;
    }
    if (state->returning && state->returning != control)
        return;
    if (!causesValidation(to)) {
        if (controlChecks)
            state->pending = control;
        return;
    }
    QWidget* waiting = controlChecks ? control : state->pending.data();
    if (!waiting)
        return;
    if (to == waiting) {
        // Back at the control that was left without its check: nothing to check yet.
        state->pending = nullptr;
        return;
    }
    runCheck(waiting);
}

bool CheckFilter::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        State* state = State::of(scopeOf(m_control));
        if (state->returning == m_control)
            state->returning = nullptr;
    } else if (e->type() == QEvent::FocusOut && countsAsLeaving(e) && check) {
        left(m_control, true);
    }
    return false;
}

// On a control that does not validate: the focus leaving it for one that
// does runs the check that waits.
class SkipFilter : public QObject {
public:
    static void install(QWidget* control)
    {
        if (!control->findChild<SkipFilter*>(QLatin1String(SkipFilterName), Qt::FindDirectChildrenOnly))
            new SkipFilter(control);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && countsAsLeaving(e) && !causesValidation(m_control)
            && !CheckFilter::find(m_control))
            left(m_control, false);
        return false;
    }

private:
    explicit SkipFilter(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(SkipFilterName));
        control->installEventFilter(this);
    }

    QWidget* m_control;
};

} // namespace

void setCausesValidation(QWidget* control, bool causes)
{
    if (!control)
        return;
    control->setProperty(CausesValidationProperty, causes);
    if (!causes)
        SkipFilter::install(control);
}

bool causesValidation(const QWidget* control)
{
    if (!control)
        return true;
    const QVariant v = control->property(CausesValidationProperty);
    return !v.isValid() || v.toBool();
}

void onValidate(QWidget* control, std::function<bool()> check)
{
    if (control)
        CheckFilter::of(control)->check = std::move(check);
}

bool validateNow(QWidget* control)
{
    if (!control || !CheckFilter::find(control))
        return true;
    const State* state = State::of(scopeOf(control));
    if (state->quiet > 0)
        return true;
    return runCheck(control);
}

QuietChecks::QuietChecks(QWidget* window)
{
    if (!window)
        return;
    State* state = State::of(scopeOf(window));
    ++state->quiet;
    state->pending = nullptr;
    m_state = state;
}

QuietChecks::~QuietChecks()
{
    if (auto* state = static_cast<State*>(m_state.data()))
        --state->quiet;
}

QWidget* refusedControl(QWidget* control)
{
    if (!control)
        return nullptr;
    return State::of(scopeOf(control))->returning.data();
}

bool validateActive(QWidget* window)
{
    if (!window)
        return true;
    QWidget* scope = scopeOf(window);
    State* state = State::of(scope);
    if (state->returning || DatePicker::refusalPendingIn(scope))
        return false;
    if (state->pending)
        return runCheck(state->pending);
    QWidget* focused = scope->focusWidget();
    // The text part of a list or a date picker has the focus for its control.
    if (focused && !CheckFilter::find(focused) && focused->parentWidget()
        && (qobject_cast<QComboBox*>(focused->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(focused->parentWidget())))
        focused = focused->parentWidget();
    // A date being typed is taken, or refused with its message, first.
    if (auto* picker = qobject_cast<DatePicker*>(focused); picker && !picker->commitTyping())
        return false;
    if (!focused || !CheckFilter::find(focused))
        return true;
    return runCheck(focused);
}

} // namespace vv::ui

namespace vv::ui {

bool validateForButton(QWidget* window)
{
    if (!window)
        return true;
    const State* state = State::of(scopeOf(window));
    // The press that left a refused control is no second try.
    if (state->refused && state->refusedAt == InputCount::now())
        return false;
    return validateActive(window);
}

} // namespace vv::ui
