#pragma once
// A window keeps the size its layout states, whatever its lists and labels
// hold. A list asks its layout for room for a few characters, not for its
// longest entry: a long entry is cut in the box and shown whole in the
// dropped list, which may be wider than the box (never wider than the
// screen). A label asks for its caption (the text it has when it is first
// shown, up to forty characters); a longer text it is given later is cut
// rather than widening the window. A list or label whose window set its own
// rule for it keeps that rule.

class QComboBox;

namespace vv::ui {

// Installs the rule for every list and label of the program, once (the
// application object does it as it starts).
void keepWindowsToTheirSize();

// Makes the list's dropped part as wide as its widest entry, capped to the
// screen; the list calls it itself before it drops (click, F4, Alt+Up/Down,
// and dropDown).
void fitDropDownToEntries(QComboBox* list);

// The characters a list asks room for.
inline constexpr int kListChars = 6;

} // namespace vv::ui
