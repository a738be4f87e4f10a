/*
 * Builds the group dialogs' text boxes, with the focus and key handling attached to each.
 */
#include "masters/products/groupform.h"

#include "common/libform.h"
#include "platform/ui/keyboard.h"

#include <QLineEdit>
#include <QTimer>

namespace vv::masters::products {

QLineEdit* groupTextBox(QWidget* parent, const char* name, bool isName)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Selecting waits for the next event loop turn, because the mouse click that gives the focus
    // would otherwise clear the selection.
    ui::onFocus(e, [e] { QTimer::singleShot(0, e, [e] { SelAllTxt(e); }); });
    if (isName) {
        ui::onKeyPress(e, [](int& key) {
            if (key == '\'')
                key = 0;
        });
    }
    return e;
}

} // namespace vv::masters::products
