// Enter through the lines of every item window, on a clerk's desktop: cell
// by cell to the last one, then to the first cell of the next line, with the
// keyboard in the grid all the way and on the line the grid highlights
// (never in a box of the footer while the grid shows the next line, nor
// after a message the line's check shows); and Enter through the header
// into the grid.

#include "entrycommon/itemwindow_fixture.h"
#include "app/VUZIrudiv.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "support/desktop_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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
    static std::string saidSoFar()
    {
        std::vector<std::string> said;
        for (const auto& m : scripted().shown())
            said.push_back(m.text.toStdString());
        return ::testing::PrintToString(said);
    }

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
    // Two lines, each the product by its code, then Enter on every cell the
    // cursor comes to, to the next line.
    const int code = col("colPrdCode") >= 0 && g.colWidth(col("colPrdCode")) > 0 ? col("colPrdCode") : col("colPrdName");
    ASSERT_GE(code, 0);
    // A product a line each (a kind may refuse one twice).
    const std::pair<const char*, int> products[] = {{"LT", 501}, {"BS", 502}};
    for (int line = 1; line <= 2; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const auto& [productCode, productId] = products[line - 1];
        typeCell(line, code, QString::fromLatin1(productCode), true);
        QTest::qWait(100);
        if (QApplication::activePopupWidget()) {
            // A product list that dropped for the code: the code's product is taken.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(100);
        }
        ASSERT_EQ(g.num(line, col("colPrdId")), productId)
            << "the product was not taken; the keyboard in " << where() << ", said " << saidSoFar();
        ASSERT_NO_FATAL_FAILURE(chooseFirstLineGodown(line));
        // Every box the keyboard passes through while the line is typed and walked, however briefly: a
        // message shown in that moment would give the keyboard back there.
        std::vector<std::string> strayed;
        QWidget* const frame = g.window();
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, &g, [&](QWidget*, QWidget* now) {
                if (now && now->window() == frame && now != &g && !g.isAncestorOf(now) && !ui::isCellEditor(now))
                    strayed.push_back(now->objectName().toStdString());
            });
        // The figures a line needs where the window has them.
        for (const auto& [name, figure] : {std::pair{"colQty", "5"}, {"colRate", "10"}, {"colMRP", "20"}, {"colMRPRate", "20"}}) {
            const int c = col(name);
            if (c < 0 || g.colWidth(c) == 0 || g.colKind(c) != ItemGrid::KindNumber)
                continue;
            typeCell(line, c, QString::fromLatin1(figure), true);
            QTest::qWait(50);
        }
        g.setFocus();
        g.setCurrentCell(line, code);
        QTest::qWait(50);
        std::vector<std::string> walk;
        for (int i = 0; i < 60 && g.row() == line; ++i) {
            walk.push_back(std::to_string(g.col()) + ":" + where());
            ASSERT_EQ(where(), "grid") << "the keyboard left the grid; the walk: " << ::testing::PrintToString(walk);
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget() : f,
                            Qt::Key_Return);
            QTest::qWait(60);
        }
        ASSERT_EQ(g.row(), line + 1) << "rows " << g.rows() << " " << ::testing::PrintToString(walk) << " said "
                                     << saidSoFar();
        // The next line starts where a line is typed: at its product.
        EXPECT_LE(g.col(), std::max(col("colPrdCode"), col("colPrdName"))) << g.col();
        QTest::qWait(100);
        QObject::disconnect(watch);
        EXPECT_EQ(where(), "grid") << ::testing::PrintToString(walk);
        EXPECT_TRUE(strayed.empty()) << "the keyboard passed through " << ::testing::PrintToString(strayed);
    }
}

// Enter from the date through the header's boxes reaches the grid without
// stopping on a button: the command buttons, made before the kind's boxes,
// come last in the window's order (Enter on Save would save a bill not typed
// yet), and Enter passes over the header's source-document buttons (Enter on
// one would open its list).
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
    std::vector<std::string> walk;
    for (int i = 0; i < 40 && where() != "grid"; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (f && f->window()->windowType() == Qt::Popup && f->window()->parentWidget())
            f = f->window()->parentWidget();
        ASSERT_TRUE(f && w.isAncestorOf(f)) << "the keyboard left the window; the walk: " << ::testing::PrintToString(walk);
        ASSERT_FALSE(qobject_cast<QPushButton*>(f))
            << "Enter reached " << where() << "; the walk: " << ::testing::PrintToString(walk);
        walk.push_back(where());
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget() : f;
        QTest::keyClick(to, Qt::Key_Return);
        QTest::qWait(40);
    }
    EXPECT_EQ(where(), "grid") << ::testing::PrintToString(walk);
}

INSTANTIATE_TEST_SUITE_P(Windows, GridEnterTest, ::testing::ValuesIn(lineWindows()),
                         [](const ::testing::TestParamInfo<ItemWindowKind>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test

namespace vv::test {
namespace {

// A line's last cell whose check speaks: a small entry window in the main
// window's work area, a grid of two cells a line and the narration after
// it in the tab order. The last cell's Enter takes the figure the way the
// item windows do (the editor hidden, the cursor on the next line) and a
// message comes up from the line check before the cursor has settled; the
// clerk answers it by Enter.
class GridEnterOverAMessage : public DesktopTest {
protected:
    struct Window {
        QWidget* top = nullptr;
        ItemGrid* grid = nullptr;
        QLineEdit* narration = nullptr;
    };

    Window makeWindow(std::function<void(ItemGrid&, int row)> lastCellTaken)
    {
        Window w;
        w.top = new QWidget;
        w.top->setObjectName("frmLines");
        w.top->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(w.top);
        w.grid = new ItemGrid(w.top);
        w.grid->setObjectName("FG");
        w.grid->resetGrid(3);
        w.grid->setTextMatrix(1, 0, "1");
        w.grid->setColumnNames({"colNo", "colPrdName", "colQty"});
        w.grid->setColKind(1, ItemGrid::KindText);
        w.grid->setColKind(2, ItemGrid::KindNumber);
        w.grid->setAcceptsKeys(true);
        w.narration = new QLineEdit(w.top);
        w.narration->setObjectName("txtRmk");
        layout->addWidget(w.grid);
        layout->addWidget(w.narration);
        ItemGrid* g = w.grid;
        g->onEnter = [g](int, int col) {
            if (col < 2)
                g->moveRight();
        };
        g->commitText = [g, lastCellTaken](int row, int col, const QString& text) {
            g->setTextMatrix(row, col, text);
            g->ensureEntryRow(1);
            if (col == 2)
                lastCellTaken(*g, row);
            else
                g->moveRight();
            return true;
        };
        ui::setEnterAsTab(w.top);
        QMdiSubWindow* frame = mainWindow->mdiArea()->addSubWindow(w.top);
        frame->resize(600, 400);
        frame->show();
        g->setFocus();
        g->setCurrentCell(1, 1);
        return w;
    }
};

TEST_F(GridEnterOverAMessage, TheKeyboardStaysOnTheLineTheGridShows)
{
    const struct {
        const char* name;
        std::function<void(ItemGrid&, int row)> taken;
    } cases[] = {
        // The figure taken, the editor put away and the next line's first
        // cell made current; the message comes from the check of the line left.
        {"editor hidden, then the message",
         [](ItemGrid& g, int row) {
             g.txtGrid->hide();
             g.setCurrentCell(row + 1, 1);
             ui::MsgBox("Rate is less than the purchase rate.", ui::vbInformation, "Message");
         }},
        // The message first, the editor still open under it, then the next line.
        {"message, then the editor hidden",
         [](ItemGrid& g, int row) {
             ui::MsgBox("Rate is less than the purchase rate.", ui::vbInformation, "Message");
             g.txtGrid->hide();
             g.setCurrentCell(row + 1, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RealMessages real;
        Window w = makeWindow(c.taken);
        QPointer<QWidget> top(w.top);

        ASSERT_TRUE(waitFor([&] { return focus() == w.grid; })) << focusName().toStdString();
        type("PARA");
        key(Qt::Key_Return);
        ASSERT_EQ(w.grid->col(), 2);
        // The figure and Enter; the message is answered by Enter once it is up.
        later([] { type("5"); key(Qt::Key_Return); });
        bool answered = false;
        EXPECT_TRUE(watch([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (!answered && box->isActiveWindow()) {
                    answered = true;
                    later([] { key(Qt::Key_Return); });
                }
                return false;
            }
            return answered;
        }, 8000));
        QTest::qWait(300);
        EXPECT_EQ(w.grid->row(), 2);
        EXPECT_EQ(w.grid->col(), 1);
        EXPECT_EQ(focusName(), "FG") << "the keyboard is not on the line the grid shows";
        // What the clerk types next goes into the new line, not the narration.
        type("B");
        EXPECT_EQ(w.narration->text(), "");
        EXPECT_TRUE(w.grid->txtGrid->isVisible() && w.grid->txtGrid->text() == "B");
        if (top)
            top->close();
        closeAllWindows();
    }
}

} // namespace
} // namespace vv::test
