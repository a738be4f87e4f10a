#pragma once
// A text or number box entered by a click selects its whole text, as one
// entered by Tab or Enter does: a figure typed next replaces the figure
// shown instead of joining it ("0.00" clicked and 5 typed is 5, not 50.00).
// A second click in a box that has the focus places the cursor as usual.

class QLineEdit;

namespace vv::ui {

// Installs the rule for the whole program (once; later calls do nothing).
void selectWholeTextOnEntry();

// The box keeps its text unselected when the focus comes to it by Tab,
// Enter or a shortcut (the cursor at the end of its text), as a remark the
// clerk adds to rather than types over.
void keepCursorOnEntry(QLineEdit* box);

} // namespace vv::ui
