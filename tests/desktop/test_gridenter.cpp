// Enter through a line of every item window, on a clerk's desktop: cell by
// cell to the last one, then to the first cell of the next line, with the
// keyboard in the grid all the way and on the line the grid highlights
// (never in a box of the footer while the grid shows the next line); and
// Enter through the header into the grid.

#include "entrycommon/itemwindow_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

// The windows whose lines need no more than a product, its figures and a
// godown (the account-per-line bill's line needs its account too).
std::vector<ItemWindowKind> lineWindows()
{
    std::vector<ItemWindowKind> out;
    for (const ItemWindowKind& k : itemWindowKinds())
        if (QByteArray(k.registered) != "FrmSalPhrmAct")
            out.push_back(k);
    return out;
}

class GridEnterTest : public ItemWindowBase, public ::testing::WithParamInterface<ItemWindowKind> {
protected:
    // Where the keyboard is, as the clerk sees it: a grid cell (the grid or
    // an editor over it) or the name of the box that has it.
    std::string where() const
    {
        QWidget* f = QApplication::focusWidget();
        if (f && f->window()->windowType() == Qt::Popup && f->window()->parentWidget())
            f = f->window()->parentWidget();
        if (!f)
            return "nowhere";
        if (f == &grid() || grid().isAncestorOf(f))
            return "grid";
        return f->objectName().toStdString();
    }
};

TEST_P(GridEnterTest, EnterAtTheLastCellGoesToTheNextLineWithTheKeyboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // LOOSE TABS buys at 8.00 and sells at 10.00 a strip: its line has an amount at once.
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (1, 1, 501, 1, '1', '2024-04-01', 0, 8, 10)");
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members, true);
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    QTest::qWait(100);
    ItemGrid& g = grid();
    // The product by its code, then Enter on every cell the cursor comes to.
    const int code = col("colPrdCode") >= 0 && g.colWidth(col("colPrdCode")) > 0 ? col("colPrdCode") : col("colPrdName");
    ASSERT_GE(code, 0);
    typeCell(1, code, "LT", true);
    QTest::qWait(100);
    if (QApplication::activePopupWidget()) {
        // A product list that dropped for the code: the code's product is taken.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(100);
    }
    ASSERT_EQ(g.num(1, col("colPrdId")), 501) << "the product was not taken";
    ASSERT_NO_FATAL_FAILURE(chooseFirstLineGodown(1));
    // The figures a line needs where the window has them.
    for (const auto& [name, figure] : {std::pair{"colQty", "5"}, {"colRate", "10"}, {"colMRP", "20"}, {"colMRPRate", "20"}}) {
        const int c = col(name);
        if (c < 0 || g.colWidth(c) == 0 || g.colKind(c) != ItemGrid::KindNumber)
            continue;
        typeCell(1, c, QString::fromLatin1(figure), true);
        QTest::qWait(50);
    }
    g.setFocus();
    g.setCurrentCell(1, code);
    QTest::qWait(50);
    std::vector<std::string> walk;
    for (int i = 0; i < 60 && g.row() == 1; ++i) {
        walk.push_back(std::to_string(g.col()) + ":" + where());
        ASSERT_EQ(where(), "grid") << "the keyboard left the grid; the walk: " << ::testing::PrintToString(walk);
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget() : f,
                        Qt::Key_Return);
        QTest::qWait(60);
    }
    std::vector<std::string> said;
    for (const auto& m : scripted().shown())
        said.push_back(m.text.toStdString());
    EXPECT_EQ(g.row(), 2) << "rows " << g.rows() << " " << ::testing::PrintToString(walk) << " said " << ::testing::PrintToString(said);
    // The next line starts where a line is typed: at its product.
    EXPECT_LE(g.col(), std::max(col("colPrdCode"), col("colPrdName"))) << g.col();
    QTest::qWait(100);
    EXPECT_EQ(where(), "grid") << ::testing::PrintToString(walk);
}

// Enter from the date through the header's boxes reaches the grid without
// passing a command button: the buttons, made before the kind's boxes, come
// last in the window's order (Enter on Save would save a bill not typed yet).
// A button of the header (a source-document list) is passed by Tab, as the
// clerk passes it.
TEST_P(GridEnterTest, EnterThroughTheHeaderReachesTheGridBeforeAnyCommand)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    scripted().setLenient(true);
    ItemDocWindow& w = openItemWindow(GetParam().registered, GetParam().members, true);
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    auto* date = control<ui::DatePicker>("DTPDate");
    ASSERT_TRUE(date);
    date->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 2000));
    std::vector<QWidget*> commands;
    for (int c = 0; c < ItemDocWindow::kCommands; ++c)
        commands.push_back(w.button(ItemDocWindow::Command(c)));
    std::vector<std::string> walk;
    for (int i = 0; i < 40 && where() != "grid"; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (f && f->window()->windowType() == Qt::Popup && f->window()->parentWidget())
            f = f->window()->parentWidget();
        ASSERT_TRUE(f && w.isAncestorOf(f)) << "the keyboard left the window; the walk: " << ::testing::PrintToString(walk);
        ASSERT_TRUE(std::find(commands.begin(), commands.end(), f) == commands.end())
            << "Enter reached " << where() << "; the walk: " << ::testing::PrintToString(walk);
        walk.push_back(where());
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget() : f;
        QTest::keyClick(to, qobject_cast<QPushButton*>(f) ? Qt::Key_Tab : Qt::Key_Return);
        QTest::qWait(40);
    }
    EXPECT_EQ(where(), "grid") << ::testing::PrintToString(walk);
}

INSTANTIATE_TEST_SUITE_P(Windows, GridEnterTest, ::testing::ValuesIn(lineWindows()),
                         [](const ::testing::TestParamInfo<ItemWindowKind>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
