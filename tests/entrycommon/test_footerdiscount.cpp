// The footer's discount in every item window that shows it, typed as a clerk
// types it: a rate above 100 per cent or a value above the gross is refused
// at its box with the message the line's discount cells give, the box
// keeping the keyboard, and no save goes through while it stands. A net
// that comes out below nothing is refused at the save and named negative,
// the challans' saves included.

#include "itemwindow_fixture.h"

#include "support/bad_inputs.h"
#include "support/command_keys.h"
#include "support/modal_closer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using Window = ItemWindowKind;

class FooterDiscountTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {
protected:
    // LOOSE TABS on line 1: 2 strips at 10.00, a gross of 20.00.
    void firstLine()
    {
        typeLooseTabsLine(GetParam().registered, {{"colQty", "2"}, {"colRate", "10"}}, QStringLiteral("12"));
    }

    // Into the box as Tab brings a clerk to it, the text typed over.
    void typeInto(QLineEdit* box, const QString& text)
    {
        activate();
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    size_t times(const QString& message, size_t from) const
    {
        size_t n = 0;
        const auto& shown = scripted().shown();
        for (size_t i = from; i < shown.size(); ++i)
            n += shown[i].text == message ? 1 : 0;
        return n;
    }

    QString figure(const char* label) const
    {
        const auto* l = control<QLabel>(label);
        return l ? l->text() : QString();
    }
};

// The windows whose footer shows no charges.
bool noFooter(const std::string& name)
{
    return name == "Quotation" || name == "Transfer" || name == "ShortageVoucher" || name == "ExcessVoucher";
}

TEST_P(FooterDiscountTest, ADiscountAboveWhatItComesOffIsRefusedAtItsBox)
{
    if (noFooter(GetParam().name))
        GTEST_SKIP() << "no footer charges";
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (1, 1, 501, 1, '1', '2024-04-01', 0, 10, 10)");
    addLocalSalesAccount();
    // The windows' own notices come as they come; the refusals are counted.
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    ASSERT_NO_FATAL_FAILURE(firstLine());
    ASSERT_EQ(figure("LblGross"), "20.00");
    auto* rate = control<QLineEdit>("TxtDiscRate");
    auto* value = control<QLineEdit>("TxtDiscVal");
    ASSERT_TRUE(rate && rate->isVisible() && rate->isEnabled());
    ASSERT_TRUE(value && value->isVisible() && value->isEnabled());

    const struct {
        QLineEdit* box;
        const char* typed;
    } cases[] = {{rate, "101"}, {rate, "100.01"}, {rate, "150"}, {rate, "999"}, {value, "20.01"}, {value, "30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box->objectName().toStdString() << " " << c.typed);
        ASSERT_NO_FATAL_FAILURE(typeInto(c.box, QString::fromLatin1(c.typed)));
        // The save key: refused at the box, nothing stored.
        size_t from = scripted().shown().size();
        pressCommandKey(*window, c.box, ItemDocWindow::CmdSave);
        EXPECT_EQ(times(kDiscountRefusal, from), 1u);
        EXPECT_EQ(window->docState(), ItemDocWindow::DocState::New);
        EXPECT_EQ(saved("Select count(*) from SP"), QStringList{"0"});
        // Leaving the box: refused, the keyboard back in the box with the text to type over.
        from = scripted().shown().size();
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return times(kDiscountRefusal, from) == 1 && c.box->hasFocus(); }, 2000))
            << "focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(c.box->text(), c.typed);
        // The net never went below nothing while typing.
        EXPECT_FALSE(figure("LblNet").startsWith(u'-')) << figure("LblNet").toStdString();
        // Typed over with nothing off: taken.
        ASSERT_NO_FATAL_FAILURE(typeInto(c.box, QStringLiteral("0")));
        from = scripted().shown().size();
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.box->hasFocus(); }, 2000));
        EXPECT_EQ(times(kDiscountRefusal, from), 0u);
    }

    // The whole gross off (100 %, 20.00) is a discount like any other.
    ASSERT_NO_FATAL_FAILURE(typeInto(rate, QStringLiteral("100")));
    size_t from = scripted().shown().size();
    QTest::keyClick(rate, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rate->hasFocus(); }, 2000));
    EXPECT_EQ(times(kDiscountRefusal, from), 0u);
    EXPECT_EQ(value->text(), "20.00");
    ASSERT_NO_FATAL_FAILURE(typeInto(rate, QStringLiteral("0")));
    QTest::keyClick(rate, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rate->hasFocus(); }, 2000));

    // Less other of 30.00 on the gross of 20.00: a net of -10.00, refused
    // at the save as negative, nothing stored.
    // (The bill of one sales account asks for it before its totals.)
    auto* lessOther = control<QLineEdit>("TxtLOVal");
    if (!lessOther || !lessOther->isVisible() || !lessOther->isEnabled()
        || std::string(GetParam().registered) == "FrmSalPhrmN")
        return;
    ASSERT_NO_FATAL_FAILURE(typeInto(lessOther, QStringLiteral("30")));
    QTest::keyClick(lessOther, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lessOther->hasFocus(); }, 2000));
    ASSERT_EQ(figure("LblNet"), "-10.00");
    ModalCloser billwise;
    from = scripted().shown().size();
    window->runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(times(QStringLiteral("The net value is negative."), from), 1u);
    EXPECT_EQ(times(QStringLiteral("The net value is zero."), from), 0u);
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(saved("Select count(*) from SP"), QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(Windows, FooterDiscountTest, ::testing::ValuesIn(itemWindowKinds()),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
