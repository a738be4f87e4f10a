#pragma once
// Keyboard rules of the windows inside an MDI area (the main window's child
// windows), which share the keyboard with the main window's menu bar.
//
// Alt + letter while the focus is in a child window: the letter that window
// shows underlined acts, as the clerk reads it in front of him. A visible
// control of the window with that letter presses (a button), takes the focus
// to its field (a label) or shows its page (a tab); one that is greyed does
// nothing. Where several enabled controls carry the letter, the focus goes
// to the next of them. The menu bar's letter works only where the window
// shows no control with it; F10 or Alt alone reach the menu bar always.
// Ctrl+Tab and Ctrl+Shift+Tab turn the pages the focus lies in; elsewhere
// they go from window to window.
//
// The active child window has the keyboard: when it becomes active (opened,
// brought to the front, or back after the window over it closed) with no
// enabled control of it holding the focus, and when a change of its state
// disables or hides the control that has the focus, the focus goes to the
// window's first enabled control in tab order. A handler that places the
// focus itself is left alone. A child window that leaves the screen with the
// keyboard gives it to the window used before it (the windows of the area
// are kept in the order they were used), or to the main window.

class QEvent;
class QKeySequence;
class QWidget;
class QMdiArea;

namespace vv::ui {

// Puts these rules in force for the windows of the area.
void keepChildWindowKeys(QMdiArea* area);

// Whether the key press is the one a child window's control took by its
// underlined letter; no window's key handlers see it.
bool takenByMnemonic(const QEvent* keyPress);

// An Alt + letter pressed while `from` had the keyboard, as the rules above
// take it: the letter its child window shows, else the main menu's letter
// (the menu drops). False when nothing carries the letter.
bool pressAltLetter(QWidget* from, const QKeySequence& key);

} // namespace vv::ui
