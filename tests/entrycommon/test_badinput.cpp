// Bad input in every item window, typed and pasted as a clerk would: the
// number box and the quantity, free quantity, rate and discount cells of a
// line, each tried with a minus sign, 20 digits, 1e20, letters, 0 and a line
// break, and the discount cells with a discount above what it comes off.
// Each is refused with its message (Esc then gives the edit up) or
// taken as the window's rule says; what is saved afterwards holds no figure
// the window refused.

#include "itemwindow_fixture.h"

#include "platform/ui/datepicker.h"
#include "support/bad_inputs.h"
#include "support/command_keys.h"
#include "support/modal_closer.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

using Window = ItemWindowKind;

// The cells tried and the figure each holds afterwards.
const std::pair<const char*, const char*> kCells[] = {
    {"colRate", "10"}, {"colQty", "2"}, {"colFreeQty", "1"}, {"colDiscRate", "5"}};

class BadInputTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {
protected:
    void activate() { QTest::qWaitForWindowActive(window); window->activateWindow(); }

    // LOOSE TABS by its code on line 1, in the first godown where the line has one.
    void firstLine()
    {
        typeCell(1, col("colPrdCode"), "LT", true);
        ASSERT_EQ(grid().num(1, col("colPrdId")), 501);
        ASSERT_NO_FATAL_FAILURE(chooseFirstLineGodown(1));
    }
};

TEST_P(BadInputTest, EveryNumberIsRefusedWithItsMessageOrTakenAsTheWindowsRuleSays)
{
    // LOOSE TABS buys at 8.00 and sells at 10.00 a strip: a line has an amount from the start.
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (1, 1, 501, 1, '1', '2024-04-01', 0, 8, 10)");
    // The windows' own notices, questions and refusals of what is tried come as they come.
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    firstLine();
    QTest::qWait(20);
    ItemGrid& g = grid();
    int tried = 0;
    for (const auto& [name, good] : kCells) {
        const int c = col(name);
        if (c < 0 || g.colKind(c) != ItemGrid::KindNumber || g.colWidth(c) == 0)
            continue;
        ++tried;
        tryBadInputs(g, 1, c, QString::fromLatin1(good), [this] { activate(); });
    }
    EXPECT_GE(tried, 2);
    // A discount above what it comes off is refused at its cell, in every window that takes one.
    tryBadDiscounts(g, 1, [this] { activate(); });

    // Whatever the window then saves holds no figure it refused.
    ModalCloser billwise;
    activate();
    pressCommandKey(*window, &g, ItemDocWindow::CmdSave);
    for (const QString& row : saved("Select Qty, Qty1, Rate, Qty4, MRPRate from SPDet"))
        for (const QString& figure : row.split(u'|'))
            EXPECT_EQ(ui::numberRefusal(figure, ui::NumberRule{}), std::nullopt) << row.toStdString();

    // The number box of the window at rest: a number that does not fit the
    // series is refused, and no document comes of it.
    const QStringList stored = saved("Select count(*) from SP");
    // A document the save refused still holds its first line: Cancel asks before it drops it.
    if (window->docState() != ItemDocWindow::DocState::Idle)
        scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes);
    window->runCommand(ItemDocWindow::CmdCancel);
    if (window->TxtDocNo->isVisible()) {
        ASSERT_TRUE(window->TxtDocNo->isEnabled());
        tryBadNumberBox(window->TxtDocNo, [this] { activate(); });
    }
    EXPECT_EQ(saved("Select count(*) from SP"), stored);
}

// Every number box of the header and footer of the window holding a new
// document, left by Enter: what the number rule refuses is refused at the
// box with its message, the box keeping the text selected. The document has
// no line yet: a line half typed keeps the keyboard in the grid.
TEST_P(BadInputTest, EveryHeaderAndFooterNumberBoxRefusesWhatTheRuleRefuses)
{
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    QTest::qWait(20);
    ItemGrid& g = grid();
    int tried = 0;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box == window->TxtDocNo || box == g.txtGrid || !ui::numberRuleOf(box) || !box->isVisible()
            || !box->isEnabled() || box->isReadOnly())
            continue;
        activate();
        box->setFocus();
        if (!QTest::qWaitFor([&] { return box->hasFocus(); }, 500))
            continue;
        ++tried;
        ASSERT_NO_FATAL_FAILURE(tryBadNumberBox(box, [this] { activate(); }));
    }
    // The stock vouchers, the transfer and the quotation have no number box outside their grid.
    const std::string name = GetParam().name;
    const bool gridOnly = name == "Quotation" || name == "Transfer" || name == "ShortageVoucher" || name == "ExcessVoucher";
    EXPECT_EQ(tried > 0, !gridOnly) << tried << " number boxes tried";
}

// The prefix of the window at rest, then every single-line name, code and
// narration box of the window holding a new document: control characters
// and bidirectional overrides are refused as they come in, with a message
// naming the box; line breaks pasted are dropped.
TEST_P(BadInputTest, EveryNameBoxRefusesControlCharacters)
{
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    // The prefix, typed while the window waits for a document.
    ASSERT_TRUE(window->TxtDocPrefix->isEnabled());
    ASSERT_NO_FATAL_FAILURE(tryBadNames(window->TxtDocPrefix, QString(), [this] { activate(); }));
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    QTest::qWait(20);
    int tried = 0;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || box->echoMode() != QLineEdit::Normal
            || ui::numberRuleOf(box) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue;
        ++tried;
        ASSERT_NO_FATAL_FAILURE(tryBadNames(box, QString(), [this] { activate(); }));
    }
    EXPECT_GE(tried, 1);
}

// The sales return's free goods rate keeps its text as typed, and is held
// to the number rule all the same: "1.2.3" or 20 digits are refused at the
// box with its message, never read by their leading number into the totals.
TEST_F(ItemWindowBase, TheFreeGoodsRateThatKeepsItsTextIsHeldToTheNumberRule)
{
    const ItemWindowKind* kind = nullptr;
    for (const ItemWindowKind& k : itemWindowKinds())
        if (std::string(k.name) == "SalesReturn")
            kind = &k;
    ASSERT_TRUE(kind);
    scripted().setLenient(true);
    openItemWindow(kind->registered, kind->members);
    ASSERT_NO_FATAL_FAILURE(newDocument(kind->newQuestion));
    QTest::qWait(20);
    QLineEdit* rate = nullptr;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (const auto rule = ui::numberRuleOf(box); rule && rule->label == "Add on Free Goods" && box->isEnabled()
                                                     && box->isVisible() && !rate)
            rate = box;
    ASSERT_TRUE(rate);
    auto activate = [this] {
        QTest::qWaitForWindowActive(window);
        window->activateWindow();
    };
    ASSERT_NO_FATAL_FAILURE(tryBadNumberBox(rate, activate));
}

INSTANTIATE_TEST_SUITE_P(Windows, BadInputTest, ::testing::ValuesIn(itemWindowKinds()),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
