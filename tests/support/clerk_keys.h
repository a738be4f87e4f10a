#pragma once
// The clerk's keys in any window's tests: a window made active, a grid cell
// typed.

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

// A grid cell typed as a clerk types it: the cursor on it, the first key
// opening its editor (txtGrid), the rest, Enter.
template <class Grid>
void typeGridCell(Grid* grid, int row, int col, const QString& text)
{
    grid->setFocus();
    grid->setCurrentCell(row, col);
    QTest::keyClicks(grid, text.left(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->txtGrid->hasFocus(); }, 2000)) << col;
    QTest::keyClicks(grid->txtGrid, text.mid(1));
    QTest::keyClick(grid->txtGrid, Qt::Key_Return);
}

} // namespace vv::test
