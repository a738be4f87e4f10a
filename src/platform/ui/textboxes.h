#pragma once
// Single-line text boxes (names, codes, narrations, the text of an editable
// list, a text cell's editor): one rule for what they may hold.
//
// A control character (below the blank, DEL and U+0080 to U+009F), the
// byte-order mark U+FEFF, the line and paragraph separators U+2028 and
// U+2029, or a bidirectional override or isolate (U+202A to U+202E, U+2066
// to U+2069) is refused the moment it would come into a box, typed, pasted
// or dropped: the message names the box and the box keeps what it held.
// Such characters break lists, prints and every search on the text, and no
// clerk means them. Carriage returns and line feeds pasted or dropped into a
// single-line box are dropped from what comes in, as typing cannot make them. Number boxes, and a cell editor while it edits a number,
// keep the number rule instead; password boxes and the boxes of date pickers
// are left alone.

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace vv::ui {

// The message refusing the text for a box named `label`, or nullopt.
std::optional<QString> textRefusal(const QString& text, const QString& label);
// The text without its line breaks.
QString withoutLineBreaks(const QString& text);

// How a box's message names it: the name set for it, else its label's
// caption (the label it is the buddy of, else the label beside it on its
// left or just above it), without "&" and a closing ":"; "Text" without one.
QString boxLabel(const QWidget* box);
void setBoxLabel(QWidget* box, const QString& label);

// A cell editor shared by text and number cells says which it edits now.
void setNumberEditing(QLineEdit* box, bool on);

// Installs the rule for every single-line box of the program (once; later
// calls do nothing).
void guardSingleLineText();

} // namespace vv::ui
