#pragma once
// Validate on leaving a control.
//
// A control may carry a check that runs when the focus leaves it for another
// control of the same window. A check that fails shows its own message and
// returns false; the focus then comes back to the control. The check is
// skipped while the focus goes to a control that does not cause validation
// (every "&Cancel" button): it stays pending and runs when the focus moves
// on from there to a control that does. The focus going to another window (a
// message box, a dropped list) is no leaving.

#include <QPointer>
#include <functional>

class QObject;
class QWidget;

namespace vv::ui {

// Whether moving the focus onto the control runs the check of the control
// left (true unless set otherwise).
void setCausesValidation(QWidget* control, bool causes);
bool causesValidation(const QWidget* control);

// The control's check on leaving it; setting it again replaces it, an empty
// function removes it.
void onValidate(QWidget* control, std::function<bool()> check);

// For commands that act without moving the focus (a shortcut key): runs the
// check of the window's focused control, or fails at once while a control
// that failed is being given the focus back. True when there is nothing to
// check or the check passes.
bool validateActive(QWidget* window);

// For a button's command: as validateActive, and false while nothing was
// pressed since a check of the window refused, so the press that left the
// control (the button's letter with Alt, which moves the focus to it and
// clicks it a moment later, or a click on it) does not act as well.
bool validateForButton(QWidget* window);

// The control of the same window whose check failed and that is being given
// the keyboard back; nullptr when there is none. A control the focus passes
// on that way is not entered by the clerk.
QWidget* refusedControl(QWidget* control);

// Runs the control's check now, as leaving it would, with the focus staying
// where it is (a list closed by Esc or by a click is checked on what it then
// shows). True when it has none or it passes.
bool validateNow(QWidget* control);

// While it lives, the focus moves in the window check nothing: for commands
// that skip the checks (Cancel, Close) and move the focus themselves, or
// disable the control that has it, as they clear the window. A check that
// was waiting is dropped.
class QuietChecks {
public:
    explicit QuietChecks(QWidget* window);
    ~QuietChecks();
    QuietChecks(const QuietChecks&) = delete;
    QuietChecks& operator=(const QuietChecks&) = delete;

private:
    QPointer<QObject> m_state;
};

} // namespace vv::ui
