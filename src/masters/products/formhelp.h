#pragma once
// Control making and the habits shared by the product master windows.

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace vv::masters::products {

template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

// The box takes no apostrophe, typed or pasted.
void dropApostrophes(QLineEdit* box);

// Places a window (left, top, width, height in twips).
void placeTwips(QWidget* w, int left, int top, int width, int height);

// Shows a window as a modal dialog of its opener, deleted when closed.
void showModal(QWidget* dialog);

// Whether the focus has gone to a button that takes its own decision about a
// box just left (Save, Cancel, Close), or out of the window.
bool focusLeftToButton(const QWidget* window, std::initializer_list<const QWidget*> buttons);

} // namespace vv::masters::products
