// On a clerk's desktop (a real display, a window manager), the opening-stock,
// transfer and challan windows driven by the keys alone: a quantity and a
// free quantity of -5 or of 20 digits are refused with their messages, the
// editor keeps the text selected and Esc gives the edit up; what the cells
// take is a figure the document may hold.

#include "entrycommon/itemwindow_fixture.h"

#include "entries/openingstock/FrmOpStkPhrm.h"
#include "platform/ui/datepicker.h"
#include "support/bad_inputs.h"

#include <QComboBox>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

struct Window {
    const char* name;
    const char* registered;
    const char* newQuestion;  // "" for a window without document numbers
};

const Window kWindows[] = {
    {"OpeningStock", "FrmOpStkPhrm", ""},
    {"Transfer", "FrmGdn191", "Do you want to add new transfer?"},
    {"DeliveryChallan", "FrmDCPhrm", "Do you want to add new Sales bill?"},
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

class EntryValuesTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {
protected:
    void activate() { window->activateWindow(); QTest::qWaitForWindowActive(window); }
};

TEST_P(EntryValuesTest, MinusFiveAndTwentyDigitsAreRefusedByTheKeys)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ItemDocWindow& w = openItemWindow(GetParam().registered, {});
    scripted().setLenient(true);
    if (auto* stock = qobject_cast<entries::FrmOpStkPhrm*>(&w)) {
        stock->CboCost->setCurrentIndex(stock->CboCost->findText("MAIN"));
        ASSERT_TRUE(stock->CboCost_Validate());
        stock->CboGdn->setCurrentIndex(stock->CboGdn->findText("MAIN GODOWN"));
        ASSERT_TRUE(stock->CboGdn_Validate());
    } else {
        w.TxtDocPrefix->setText("T");
        scripted().expect(QString::fromLatin1(GetParam().newQuestion), ui::vbYes, "Question");
        w.runCommand(ItemDocWindow::CmdNew);
        ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
        control<ui::DatePicker>("DTPDate")->setValue(QDate(2024, 6, 1));
    }
    ItemGrid& g = *w.findChild<ItemGrid*>();
    activate();
    g.setFocus();
    g.setCurrentCell(1, g.colOf("colPrdCode"));
    QTest::keyClicks(&g, "L");
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.txtGrid->hasFocus(); }, 3000));
    QTest::keyClicks(g.txtGrid, "T");
    QTest::keyClick(g.txtGrid, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.num(1, g.colOf("colPrdId")) == 501; }, 3000));
    QTest::qWait(50);
    for (const auto& [name, good] : {std::pair{"colRate", "10"}, {"colQty", "2"}, {"colFreeQty", "1"}}) {
        const int c = g.colOf(QString::fromLatin1(name));
        if (c < 0 || g.colKind(c) != ItemGrid::KindNumber || g.colWidth(c) == 0)
            continue;
        tryBadInputs(g, 1, c, QString::fromLatin1(good), [this] { activate(); });
    }
    const QString qty = g.textMatrix(1, g.colOf("colQty"));
    EXPECT_EQ(ui::numberValue(qty), 2) << qty.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EntryValuesTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
