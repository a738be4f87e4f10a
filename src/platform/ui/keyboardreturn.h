#pragma once
// After a message box, a dialog or any window shown modally closes, the
// keyboard is back in the window and the control it came from, that window
// brought to the front again (also where no window manager hands the
// activation back). It counts as the window being activated again, not as
// the control getting the focus anew, so its got-focus handlers do not run a
// second time. Code that places the focus itself once the window has closed
// still has the last word.

#include <QPointer>
#include <QWidget>

class QEvent;

namespace vv::ui {

// Keeps the control that has the keyboard when it is made; gives it back
// when it goes.
class KeyboardReturn {
public:
    KeyboardReturn();
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> m_control;
};

// Whether a change event is the window's activation as a clerk meets it:
// the window opened or brought forward over another. The window being
// active again once a message box shown over it is answered is no
// activation: the clerk never left it. A window that acts on its
// activation passes every change event through this.
bool activatedAnew(QWidget* window, const QEvent* event);

// Puts the rule in force for every window shown modally (or out of force):
// the window it came from is activated again, where no window manager does.
void keyboardReturnsAfterModals(bool on = true);

} // namespace vv::ui
