#pragma once
// The controls both group dialogs share: text boxes that select their text on
// focus, a name box that drops the apostrophe, Enter moving to the next control.

class QLineEdit;
class QWidget;

namespace vv::masters::products {

QLineEdit* groupTextBox(QWidget* parent, const char* name, bool isName);

} // namespace vv::masters::products
