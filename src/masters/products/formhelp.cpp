/*
 * Holds small helpers for the product master windows: cleaning typed text, placing and showing
 * windows, and telling where the focus went.
 */
#include "masters/products/formhelp.h"

#include "platform/ui/twips.h"

#include <QApplication>

namespace vv::masters::products {

void dropApostrophes(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (!text.contains(u'\''))
            return;
        // Worked out before setText, which moves the caret to the end. For "ab'c" with the caret
        // at 3, one apostrophe lies to its left, so the caret goes to 2. setText does not emit
        // textEdited, so this handler does not call itself.
        const int caret = box->cursorPosition() - text.left(box->cursorPosition()).count(u'\'');
        box->setText(QString(text).remove(u'\''));
        box->setCursorPosition(caret);
    });
}

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    w->resize(ui::twipsToPixels(width), ui::twipsToPixels(height));
}

void showModal(QWidget* dialog)
{
    // Flags and modality must be set before show to take effect. show returns at once, and the
    // dialog deletes itself on closing, so the caller must not use the pointer after that.
    dialog->setWindowFlags(Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

bool focusLeftToButton(const QWidget* window, std::initializer_list<const QWidget*> buttons)
{
    const QWidget* next = QApplication::focusWidget();
    // No focus widget, or one in another window, counts as having left, as does a window that is
    // hidden or closing.
    if (!window->isVisible() || !next || next->window() != window->window())
        return true;
    for (const QWidget* b : buttons)
        if (next == b)
            return true;
    return false;
}

} // namespace vv::masters::products
