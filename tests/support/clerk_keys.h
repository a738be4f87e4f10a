#pragma once
// The clerk's keys in any window's tests: a window made active, a box
// entered, a grid cell typed.

#include "platform/ui/keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace vv::test {

// The window made active, as a clerk's click makes it, and its events run.
inline void activateWindowOf(QWidget& w)
{
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::qWait(1);
}

// A box entered as the clerk's click enters it: a list left dropped by an
// earlier box closes, as a click outside a list closes it, then the box has
// the keyboard. The offscreen platform leaves such a list up, and Enter in
// the box would wait for it to close before going on.
inline void enterBox(QWidget* box)
{
    ui::closeDroppedLists();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000)) << box->objectName().toStdString();
}

// A grid cell typed as a clerk types it: the cursor on it, the first key
// opening its editor (txtGrid), the rest, Enter.
template <class Grid>
void typeGridCell(Grid* grid, int row, int col, const QString& text)
{
    ui::closeDroppedLists();
    grid->setFocus();
    grid->setCurrentCell(row, col);
    QTest::keyClicks(grid, text.left(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->txtGrid->hasFocus(); }, 2000)) << col;
    QTest::keyClicks(grid->txtGrid, text.mid(1));
    QTest::keyClick(grid->txtGrid, Qt::Key_Return);
}

} // namespace vv::test
