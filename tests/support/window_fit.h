#pragma once
// Whether a window's controls fit it: every box, list, date picker, button
// and label it shows lies whole inside the window, and none lies over
// another (the parts inside a list, a spin box or a grid are not counted).
// The faults, one text each; none when everything fits.
// Also the check of a window's size and place in twips with that fit, and
// the walk that opens registered windows one by one for it.

#include "app/appwindows.h"
#include "platform/ui/twips.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace vv::test {

inline QStringList controlsOutOfPlace(const QWidget* window)
{
    auto placed = [window](const QWidget* x) { return QRect(x->mapTo(window, QPoint(0, 0)), x->size()); };
    auto named = [](const QWidget* x) {
        if (!x->objectName().isEmpty())
            return x->objectName();
        const auto* l = qobject_cast<const QLabel*>(x);
        return QStringLiteral("\"") + (l ? l->text() : QString()) + QStringLiteral("\"");
    };
    QStringList faults;
    std::vector<const QWidget*> shown;
    for (const QWidget* x : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QLineEdit*>(x) || qobject_cast<const QComboBox*>(x)
                             || qobject_cast<const QAbstractButton*>(x) || qobject_cast<const QLabel*>(x)
                             || qobject_cast<const QAbstractSpinBox*>(x);
        if (!control || !x->isVisibleTo(window) || x->width() == 0)
            continue;
        bool inner = false;
        for (const QWidget* p = x->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
                    || qobject_cast<const QAbstractScrollArea*>(p);
        if (inner)
            continue;
        shown.push_back(x);
        if (!window->rect().contains(placed(x)))
            faults << named(x) + QStringLiteral(" is cut off");
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (!shown[i]->isAncestorOf(shown[j]) && !shown[j]->isAncestorOf(shown[i])
                && placed(shown[i]).intersects(placed(shown[j])))
                faults << named(shown[i]) + QStringLiteral(" over ") + named(shown[j]);
    return faults;
}

// A window's place and size in twips.
struct TwipsPlace {
    int left, top, width, height;
};

// The window has its size and placement, every control it shows whole inside it and none over another.
inline void expectInPlace(const QWidget* w, const TwipsPlace& p)
{
    EXPECT_EQ(w->size(), QSize(ui::twipsToPixels(p.width), ui::twipsToPixels(p.height)));
    EXPECT_EQ(w->property("vvPlacement").toPoint(), QPoint(ui::twipsToPixels(p.left), ui::twipsToPixels(p.top)));
    EXPECT_EQ(controlsOutOfPlace(w), QStringList());
}

struct NamedPlace {
    const char* name;  // the window's registered name
    TwipsPlace place;
};

// Opens each registered window by its name, checks it in its place, and closes it.
inline void expectRegisteredWindowsInPlace(std::initializer_list<NamedPlace> windows)
{
    for (const NamedPlace& c : windows) {
        SCOPED_TRACE(c.name);
        QWidget* w = app::openRegisteredWindow(QString::fromLatin1(c.name));
        ASSERT_TRUE(w);
        QApplication::processEvents();
        expectInPlace(w, c.place);
        w->close();
        QApplication::processEvents();
    }
}

} // namespace vv::test
