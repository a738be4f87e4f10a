// The product list of the sales, purchase and challan grids driven by the
// clerk's keys, in every order a hurried clerk presses them: typed letters,
// Down, Enter, Esc, Enter again, a second Enter while the list closes, a
// name no product bears. Whatever the keys, the window stays with the bill
// being typed, no list or popup is left holding the keyboard, and a line
// holds a product of the master or none. The program must never end: the
// sanitizer run of this test stops at the first memory fault.

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "entries/common/itemdocwindow.h"
#include "entries/common/itemgrid.h"
#include "masters/general/lclcostset.h"
#include "platform/ui/messages.h"
#include "support/desktop_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer run of this program also stops at a frame used after its
// function has returned: a modal loop ended after it was gone is how a pick
// in the product list once ended the program.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
#endif

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

// Answers every question Yes and every other message OK, as a clerk who
// presses Enter on each; but one Esc too many, which asks whether to leave
// the window, is answered No: the clerk stays with the bill.
class EnterOnEveryMessage : public ui::MessageService {
public:
    int msgBox(const QString& prompt, int buttons, const QString&) override
    {
        seen << prompt;
        const int kind = buttons & 7;
        if (kind != ui::vbYesNo && kind != ui::vbYesNoCancel)
            return ui::vbOK;
        const bool leaves = prompt.contains(QLatin1String("exit"), Qt::CaseInsensitive)
                            || prompt.contains(QLatin1String("quit"), Qt::CaseInsensitive);
        return leaves ? ui::vbNo : ui::vbYes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, bool) override
    {
        return std::nullopt;
    }
    QStringList seen;
};

const QStringList kProducts = {"CALPOL", "CROCIN 500", "CROCIN SYRUP"};

// The keys of one sequence: each group is pressed at once, one key after
// the other with no event in between; groups follow each other as typing does.
using Group = std::vector<Qt::Key>;
struct Sequence {
    const char* name;
    std::vector<Group> groups;
};

const Sequence kSequences[] = {
    {"type and Enter", {{Qt::Key_C}, {Qt::Key_R}, {Qt::Key_Return}}},
    {"type, Down and Enter", {{Qt::Key_C}, {Qt::Key_Down}, {Qt::Key_Return}}},
    {"Enter and Enter again", {{Qt::Key_C}, {Qt::Key_Down}, {Qt::Key_Return}, {Qt::Key_Return}}},
    {"a second Enter while the list closes", {{Qt::Key_C}, {Qt::Key_Down}, {Qt::Key_Return, Qt::Key_Return}}},
    {"three Enters at once", {{Qt::Key_C}, {Qt::Key_Return, Qt::Key_Return, Qt::Key_Return}}},
    {"Enter then Esc at once", {{Qt::Key_C}, {Qt::Key_Down}, {Qt::Key_Return, Qt::Key_Escape}}},
    {"Esc closes the list, then Enter", {{Qt::Key_C}, {Qt::Key_Escape}, {Qt::Key_Return}}},
    {"Esc twice, then Enter on the cell", {{Qt::Key_C}, {Qt::Key_Escape}, {Qt::Key_Escape}, {Qt::Key_Return}}},
    {"Down past the end, Page Down, Enter",
     {{Qt::Key_C}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_PageDown}, {Qt::Key_Return}}},
    {"a name no product bears, Enter, Esc", {{Qt::Key_Z}, {Qt::Key_Z}, {Qt::Key_Return}, {Qt::Key_Escape}, {Qt::Key_Escape}}},
    {"Enter twice on a name no product bears", {{Qt::Key_Z}, {Qt::Key_Return, Qt::Key_Return}, {Qt::Key_Escape}, {Qt::Key_Escape}}},
    {"the text erased, Enter", {{Qt::Key_C}, {Qt::Key_Backspace}, {Qt::Key_Return}}},
    {"F2 and back, Enter", {{Qt::Key_C}, {Qt::Key_F2}, {Qt::Key_F2}, {Qt::Key_Return}}},
    {"F2, Esc, Esc", {{Qt::Key_C}, {Qt::Key_F2}, {Qt::Key_Escape}, {Qt::Key_Escape}, {Qt::Key_Escape}}},
    {"Space on the cell, Enter", {{Qt::Key_Space}, {Qt::Key_Return}}},
    {"Enter and type on at once", {{Qt::Key_C}, {Qt::Key_Return, Qt::Key_C, Qt::Key_Return}}},
};

struct Window {
    const char* name;
    const char* menu;  // "" : opened by its registered name, as the entry-form setting opens it
    const char* registered;
    // Its Close asks nothing, so an Esc that comes after the list has
    // closed closes the window, as Close does; it is opened again.
    bool closesAtOnce = false;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

const Window kWindows[] = {
    {"Sales", "mnuSales1", "FrmSalesPhrmI"},
    {"Purchase", "mnuPurch1", "FrmPurPhrmI"},
    {"DeliveryChallan", "mnuDC1", "FrmDCPhrm"},
    {"SalesGodownPerLine", "", "FrmSalesPhrmDG"},
    {"PurchaseGodownPerLine", "", "FrmPurPhrmDG"},
    {"DeliveryChallanGodownPerLine", "", "FrmDCPhrmDG", true},
};

class ProductListKeys : public DesktopTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'MAIN GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES (40, 1, 'RAMESH STORES', 100, 'R1')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(501, 1, 'CROCIN 500', 'C5', 1, 0, '0'), (502, 1, 'CROCIN SYRUP', 'CS', 1, 0, '0'), "
                  "(503, 1, 'CALPOL', 'CP', 1, 0, '0')");
        qputenv("COMPUTERNAME", "DESK");
        masters::saveLocalDefaults(*ctx().gCnSet, 1, QStringLiteral("DESK"), 1, 1);
        m_messages = new EnterOnEveryMessage;
        m_scripted = ui::setMessageService(std::unique_ptr<ui::MessageService>(m_messages));
    }
    void TearDown() override
    {
        if (m_scripted) {
            endModals();
            closeAllWindows();
            ui::setMessageService(std::move(m_scripted));
        }
        DesktopTest::TearDown();
    }

    ItemDocWindow* open(const Window& w)
    {
        QWidget* made = *w.menu ? openByMenu(QString::fromLatin1(w.menu))
                                : mainWindow->openWindow(QString::fromLatin1(w.registered));
        waitFor([&] { return made && hasKeyboard(made); });
        return qobject_cast<ItemDocWindow*>(made);
    }

    // A new document by the keys: the prefix, Enter, the number, Enter (the
    // question answered Yes).
    static void startNew(ItemDocWindow& w)
    {
        w.TxtDocPrefix->setFocus();
        ASSERT_TRUE(waitFor([&] { return w.TxtDocPrefix->hasFocus(); }));
        type(QStringLiteral("T"));
        key(Qt::Key_Return);
        type(QStringLiteral("1"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }));
    }

    // Where the clerk's next key goes, as the keyboard goes: to a dropped
    // list, else to the modal window on top (it may not be active yet), else
    // to the control with the focus.
    static QWidget* keyboardTarget()
    {
        for (QWidget* top : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (top)
                return top->focusWidget() ? top->focusWidget() : top;
        return QApplication::focusWidget();
    }
    static void clerkKey(Qt::Key k)
    {
        if (QWidget* to = keyboardTarget())
            QTest::keyClick(to, k);
    }
    static bool somethingUp() { return QApplication::activePopupWidget() || QApplication::activeModalWidget(); }
    // Where the keyboard is and what is up, for a failure.
    static std::string keyboardState()
    {
        auto name = [](const QObject* o) {
            return o ? (o->objectName().isEmpty() ? std::string(o->metaObject()->className()) : o->objectName().toStdString())
                     : std::string("none");
        };
        QStringList windows;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible())
                windows << (t->objectName().isEmpty() ? QString::fromLatin1(t->metaObject()->className()) : t->objectName());
        return "active window " + name(QApplication::activeWindow()) + ", modal " + name(QApplication::activeModalWidget())
               + ", popup " + name(QApplication::activePopupWidget()) + ", focus " + name(QApplication::focusWidget())
               + ", shown " + windows.join(u' ').toStdString();
    }

    // The keys of a sequence, each group posted from the event loop, so a
    // popup's or a message's own loop does not hold the next group up. Once
    // they are done, whatever list or popup is still up is closed by Esc, as
    // the clerk closes it; false when that does not close it.
    bool press(const Sequence& s)
    {
        size_t next = 0;
        int quiet = 0;
        int escapes = 0;
        return watch(
            [&] {
                if (next < s.groups.size()) {
                    const Group g = s.groups[next++];
                    later([g] {
                        for (Qt::Key k : g)
                            clerkKey(k);
                    });
                    return false;
                }
                if (++quiet % 10 != 0)
                    return false;
                if (!somethingUp())
                    return true;
                if (++escapes > 4)
                    return false;  // left up: the watch's time runs out and ends it
                later([] { clerkKey(Qt::Key_Escape); });
                return false;
            },
            8000);
    }

    EnterOnEveryMessage* m_messages = nullptr;
    std::unique_ptr<ui::MessageService> m_scripted;
};

TEST_P(ProductListKeys, NoKeySequenceEndsTheWindowOrLosesTheBill)
{
    const Window& param = GetParam();
    QPointer<ItemDocWindow> w;
    ItemGrid* grid = nullptr;
    int nameCol = -1;
    auto begin = [&] {
        w = open(param);
        ASSERT_TRUE(w) << param.registered;
        ASSERT_NO_FATAL_FAILURE(startNew(*w));
        grid = w->findChild<ItemGrid*>(QStringLiteral("FG"));
        ASSERT_TRUE(grid);
        nameCol = grid->colOf(QStringLiteral("colPrdName"));
        ASSERT_GE(nameCol, 0);
    };
    ASSERT_NO_FATAL_FAILURE(begin());

    bool taken = false;
    for (const Sequence& s : kSequences) {
        SCOPED_TRACE(s.name);
        // The cursor on the name cell of the line being typed.
        const int row = grid->rows() - 1;
        grid->setFocus();
        grid->setCurrentCell(row, nameCol);
        ASSERT_TRUE(waitFor([&] { return grid->hasFocus(); })) << keyboardState();
        EXPECT_TRUE(press(s)) << "a list or popup is left holding the keyboard";
        endModals();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (param.closesAtOnce && (!w || !w->isVisible())) {
            ASSERT_NO_FATAL_FAILURE(begin());
            continue;
        }
        ASSERT_TRUE(w) << "the window ended";
        ASSERT_TRUE(w->isVisible()) << "the window was closed without its question";
        EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New) << "the bill being typed was given up";
        for (int r = 1; r < grid->rows(); ++r) {
            const QString name = grid->textMatrix(r, nameCol).trimmed();
            EXPECT_TRUE(name.isEmpty() || kProducts.contains(name.toUpper())) << r << ": " << name.toStdString();
            taken = taken || !name.isEmpty();
        }
    }
    // The keys picked products on the way: the lists were driven, not bypassed.
    EXPECT_TRUE(taken);
}

// Esc on the name cell is the window's: it opens no list (nor a popup
// seeded with the key) and asks the window's close question where Close
// asks one, answered No here.
TEST_P(ProductListKeys, EscOnTheNameCellOpensNoList)
{
    const Window& param = GetParam();
    QPointer<ItemDocWindow> w = open(param);
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(startNew(*w));
    auto* grid = w->findChild<ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(grid);
    grid->setFocus();
    grid->setCurrentCell(grid->rows() - 1, grid->colOf(QStringLiteral("colPrdName")));
    ASSERT_TRUE(waitFor([&] { return grid->hasFocus(); }));
    m_messages->seen.clear();
    bool listShown = false;
    bool pressed = false;
    int ticks = 0;
    watch([&] {
        if (!pressed) {
            pressed = true;
            later([] { clerkKey(Qt::Key_Escape); });
            return false;
        }
        if (somethingUp()) {
            listShown = true;
            later([] { clerkKey(Qt::Key_Escape); });
        }
        return ++ticks > 15;
    });
    endModals();
    EXPECT_FALSE(listShown);
    const QStringList asked = param.closesAtOnce ? QStringList() : QStringList{w->closeQuestion};
    EXPECT_EQ(m_messages->seen, asked);
    if (!param.closesAtOnce)
        EXPECT_TRUE(w && w->isVisible());
}

// A name typed into the shared product list (the per-line-godown purchase
// has it) and Enter: the line takes the product once and the cursor moves
// one column right, not two.
TEST_P(ProductListKeys, EnterOnANameMovesOneColumnRight)
{
    const Window& param = GetParam();
    if (QByteArray(param.registered) != "FrmPurPhrmDG")
        GTEST_SKIP() << "its own product list";
    QPointer<ItemDocWindow> w = open(param);
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(startNew(*w));
    auto* grid = w->findChild<ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(grid);
    const int nameCol = grid->colOf(QStringLiteral("colPrdName"));
    grid->setFocus();
    grid->setCurrentCell(1, nameCol);
    ASSERT_TRUE(waitFor([&] { return grid->hasFocus(); }));
    type(QStringLiteral("CALPOL"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        return !QApplication::activePopupWidget() && grid->hasFocus() && grid->textMatrix(1, nameCol) == "CALPOL";
    })) << keyboardState();
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), nameCol + 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, ProductListKeys, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
