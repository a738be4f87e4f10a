#pragma once
// The controls both group dialogs share: text boxes that select their text on
// focus, a name box that drops the apostrophe, Enter moving to the next control.
// Each dialog sets its own limits: a main group's name holds 100 characters.

class QLineEdit;
class QWidget;

namespace vv::masters::products {

QLineEdit* groupTextBox(QWidget* parent, const char* name, bool isName);

} // namespace vv::masters::products
