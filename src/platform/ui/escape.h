#pragma once
// Escape closes the window it is pressed in, in every window and dialog of
// the program. A control that has a use for the key keeps it (a cell editor
// cancels its edit, a dropped list closes, a window's own key handlers that
// swallow it); otherwise the window's Close button is pressed, so that the
// window asks what its Close asks, and a greyed one keeps the window open.
// A window without such a button closes as its title bar closes it. The
// main window is never closed by Escape.

class QAbstractButton;
class QWidget;

namespace vv::ui {

// Puts the rule in force for the whole program (once is enough).
void escapeClosesWindows();

// The button that closes the window: a visible button of the window itself
// (not of a window inside it) captioned or named Close or Exit, else one
// captioned Cancel; nullptr when it has none.
QAbstractButton* closeButtonOf(QWidget* window);

} // namespace vv::ui
