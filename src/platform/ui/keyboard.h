#pragma once
// Keyboard habits every window shares.
//
// Enter moves to the next control in tab order unless the control's Tag is
// "NOENTER" (grids and their cell editors take Enter themselves). Lists and
// date pickers can drop down when they get the focus. Windows and controls
// see keys the way their handlers are written: a key press as its character
// code (13 Enter, 8 Backspace, 27 Escape, 32 Space, the character otherwise),
// which the handler may change or set to 0 to swallow the key; a key down or
// up as the Qt key. A window's key preview sees each key before the control.
//
// A date picker raises no key press for Enter, only the key down: Enter on a
// picker reaches EnterToTabDn, never EnterToTab. In a window with a key
// preview, Enter on a command button presses the button and raises no key
// press.

#include <QString>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

class QComboBox;

namespace vv::ui {

inline constexpr int KeyAsciiBack = 8;
inline constexpr int KeyAsciiTab = 9;
inline constexpr int KeyAsciiEnter = 13;
inline constexpr int KeyAsciiEscape = 27;
inline constexpr int KeyAsciiSpace = 32;

inline const QString NoEnterTag = QStringLiteral("NOENTER");

// A control's Tag text, kept in its dynamic property "Tag".
void setTag(QWidget* control, const QString& tag);
QString tag(const QWidget* control);

// The character code of a key press; 0 for keys that type nothing.
int keyAscii(const QKeyEvent* event);

// An Alt chord (Alt + a key with text) that no control or menu took is not
// typed into the box with the focus. In force for the program once called;
// every window with key preview calls it.
void keepAltChordsOutOfBoxes();
// Enter and Tab stop only on a control that is shown, enabled and in sight
// (not cut off by its frames nor of no size): a Tab that reached another
// goes on past it. In force for the program once called, as above.
void tabOnlyToControlsInSight();
// Enter as a key press (13) or as a Qt key (Return, keypad Enter).
bool isEnterKey(int key);

// Enter on a control whose Tag is not "NOENTER": the focus moves on to the
// next control once the handlers of this key are done. The key is not
// consumed; the control still gets it. Any other key: nothing.
void EnterToTab(QWidget* activeControl, int key);
// The same from a key-down handler, for date pickers only.
void EnterToTabDn(QWidget* activeControl, int key);

// A control that Enter passes over: Enter-as-Tab goes on to the control
// after it, while Tab and Shift+Tab stop on it (a search button beside a
// box, pressed by its letter or by Space once Tab has reached it).
void passOverByEnter(QWidget* control);

// Moves the focus now from the control to the next one of its window that
// takes the focus by Tab (visible, enabled), wrapping round at the end.
void focusNextControl(QWidget* from);
// The same backwards, as Shift+Tab goes.
void focusPreviousControl(QWidget* from);
// Gives the focus to the window's first control in tab order that takes the
// focus by Tab.
void focusFirstControl(QWidget* window);

// Key preview of a window: its handlers see the keys of every control inside
// it, before the control does. The active control is the one with the focus
// (a combo box or date picker also while its list is down).
using PreviewKeyPress = std::function<void(QWidget* active, int& keyAscii)>;
using PreviewKeyDown = std::function<void(QWidget* active, int& key, Qt::KeyboardModifiers modifiers)>;
void setKeyPreview(QWidget* window, PreviewKeyPress keyPress, PreviewKeyDown keyDown = {});
// The usual preview: EnterToTab on key press, EnterToTabDn on key down.
void setEnterAsTab(QWidget* window);

// A control's own key handlers, run after the window's preview; key down
// before key press. Setting one again replaces it.
void onKeyPress(QWidget* control, std::function<void(int& keyAscii)> handler);
void onKeyDown(QWidget* control, std::function<void(int& key, Qt::KeyboardModifiers modifiers)> handler);
void onKeyUp(QWidget* control, std::function<void(int key, Qt::KeyboardModifiers modifiers)> handler);

// Got-focus and lost-focus handlers of a control (setting them again replaces
// them). A list dropping down or the window being activated again does not
// count as the control getting or losing the focus.
void onFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus = {});
// Forgets the focus handlers of the window's controls. A window whose
// handlers use its own members calls it from its destructor: the controls
// lose the focus while the window's base parts delete them.
void dropFocusHandlers(QWidget* window);

// Drops down the list of a combo box or the calendar of a date picker. In a
// dropped list Tab and Shift+Tab close it and move on as from the box (a
// list that is not typed into takes the item the clerk moved to), and an
// Alt + letter closes it and does what the letter does in the window.
void dropDown(QWidget* comboOrPicker);
// The keys a dropped list or calendar lets through to its window: Tab,
// Shift+Tab and Alt + a letter or digit.
bool passesThroughPopup(const QKeyEvent* key);
// Once the popup has closed, does what that key does in the box's window:
// the next or previous box, or the window's letter (else the main menu's).
void passOnFromPopup(QWidget* box, const QKeyEvent* key);
// Keys typed while the combo box's list is down go into its text (editable
// combos; Ctrl+A selects that text), or find the first entry the text typed
// so far begins with (lists that take no typing), starting from `typed`.
void typeIntoDroppedList(QComboBox* combo, const QString& typed = QString());
// An editable combo box whose text is the clerk's own: Enter in its dropped
// list takes the highlighted item only after the clerk moved through the list
// with the arrow or page keys (since it dropped or since the last key typed);
// otherwise the list closes and the text stays as it is, empty or as typed.
// Nothing completes a typed text either.
void keepTypedTextOnEnter(QComboBox* combo);
// Drops the list down whenever the control gets the focus, unless a modal
// window has opened over the control's window meanwhile.
void setDropDownOnFocus(QWidget* comboOrPicker, bool on = true);
// Closes every dropped list and calendar, for a window about to open in front.
void closeDroppedLists();

} // namespace vv::ui
