#pragma once
// A control placed as a window layout gives it: left, top, width and height
// in twips, and its name as the Qt object name.

#include "platform/ui/twips.h"

#include <QWidget>

namespace vv::ui {

template <class W>
W* placeTwips(W* w, int left, int top, int width, int height, const char* name)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Widens a control whose caption would be cut.
inline void keepCaption(QWidget* w)
{
    if (w->sizeHint().width() > w->width())
        w->resize(w->sizeHint().width(), w->height());
}

// The place, in twips, a window takes in the main window's work area (left
// and top of its frame there); the work area honours it when it shows the
// window, with any other windows open.
inline void placeInWorkArea(QWidget* w, int leftTwips, int topTwips)
{
    w->setProperty("vvPlacement", QPoint(twipsToPixels(leftTwips), twipsToPixels(topTwips)));
}

} // namespace vv::ui
