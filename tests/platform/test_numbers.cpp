// The one rule every number box and number cell holds a value to: what it
// takes, what it refuses with which message, and the keys a box keeps.

#include "platform/ui/numbers.h"

#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

struct NumberCase {
    const char* text;
    ui::NumberRule rule;
    const char* refusal;  // "" where the text is taken
};

const ui::NumberRule kQty{QStringLiteral("Qty")};
const ui::NumberRule kDiscount{QStringLiteral("Disc Rate"), 12, true, true};
const ui::NumberRule kPage = ui::wholeNumber(QStringLiteral("Page No."));

TEST(NumberRule, TakesNumbersThatFitAndRefusesTheRestByName)
{
    const NumberCase cases[] = {
        {"", kQty, ""},
        {"  12.5 ", kQty, ""},
        {"0", kQty, ""},
        {"+5", kQty, ""},
        {"12.", kQty, ""},
        {".5", kQty, ""},
        // One point at most, and nothing after the number: the slash may be typed, never kept.
        {"1.2.3", kQty, "Qty should be a number."},
        {"1..2", kQty, "Qty should be a number."},
        {"5/2", kQty, "Qty should be a number."},
        {"12 3", kQty, "Qty should be a number."},
        {".", kQty, "Qty should be a number."},
        {"+", kQty, "Qty should be a number."},
        {"-", kDiscount, "Disc Rate should be a number."},
        {"999999999999", kQty, ""},
        {"000000000000001", kQty, ""},
        {"-5", kQty, "Qty can not be negative."},
        {"-0", kQty, "Qty can not be negative."},
        {"-5", kDiscount, ""},
        {"1e20", kQty, "Qty should be a number."},
        {"abc", kQty, "Qty should be a number."},
        {"12\n3", kQty, "Qty should be a number."},
        // Commas only where they group digits: three in the last group, two
        // or three in each before it.
        {"1,200", kQty, ""},
        {"1,00,000", kQty, ""},
        {"12,34,567.50", kQty, ""},
        {"100,000", kQty, ""},
        {"1,000,000", kQty, ""},
        {"-1,00,000", kDiscount, ""},
        {"45,50", kQty, "Qty should be a number."},
        {"1,2,3", kQty, "Qty should be a number."},
        {"1000,000", kQty, "Qty should be a number."},
        {"1,000,00", kQty, "Qty should be a number."},
        {"1,00,0000", kQty, "Qty should be a number."},
        {",100", kQty, "Qty should be a number."},
        {"1,", kQty, "Qty should be a number."},
        {"1.000,5", kQty, "Qty should be a number."},
        // Brackets are no sign.
        {"(5)", kDiscount, "Disc Rate should be a number."},
        {"(5)", kQty, "Qty should be a number."},
        {"1000000000000", kQty, "Qty is too large."},
        {"1234567890123456", kQty, "Qty is too large."},
        // Too large once rounded to the two decimals kept.
        {"999999999999.99", kQty, ""},
        {"999999999999.995", kQty, "Qty is too large."},
        {"12345678901234567890", kQty, "Qty is too large."},
        {"999999999", kPage, ""},
        {"1000000000", kPage, "Page No. is too large."},
        {"99999999999999999999", kPage, "Page No. is too large."},
        {"2.5", kPage, "Page No. should be a number."},
        {"-1", kPage, "Page No. can not be negative."},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QString> why = ui::numberRefusal(QString::fromUtf8(c.text), c.rule);
        EXPECT_EQ(why.value_or(QString()), QString::fromUtf8(c.refusal));
    }
}

// A number taken is kept, and shown, as the figure it stands for at the
// decimals its value keeps: halves away from zero, no sign but a minus, no
// blanks or leading zeros.
TEST(NumberRule, ATakenNumberShowsTheFigureItIsKeptAs)
{
    ui::NumberRule three = kQty;
    three.decimals = 3;
    const struct {
        const char* text;
        ui::NumberRule rule;
        const char* shown;
    } cases[] = {
        {"12.345", kQty, "12.35"},
        {"12.344", kQty, "12.34"},
        {"-12.345", kDiscount, "-12.35"},
        {"12.345", three, "12.345"},
        {"9.995", kQty, "10.00"},
        {"99.999", kQty, "100.00"},
        {"0.0000001", kQty, "0.00"},
        {"-0.001", kDiscount, "0.00"},
        {"12.5", kQty, "12.5"},
        {"+5", kQty, "5"},
        {" 7 ", kQty, "7"},
        {"007", kQty, "7"},
        {".5", kQty, "0.5"},
        {"12.", kQty, "12"},
        {"7.5", kPage, "7.5"},
        {"1.2.3", kQty, "1.2.3"},
        {"1,00,000", kQty, "100000"},
        {"12,34,567.505", kQty, "1234567.51"},
        {"45,50", kQty, "45,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::numberShown(QString::fromUtf8(c.text), c.rule), QString::fromUtf8(c.shown)) << c.text;

    // The box shows it once read; a quantity that rounds to nothing is 0.
    QLineEdit box;
    ui::setNumberBox(&box, kQty);
    box.setText("0.0000001");
    EXPECT_EQ(ui::numberIn(&box), 0.0);
    EXPECT_EQ(box.text(), "0.00");
    box.setText(" +12.345");
    EXPECT_EQ(ui::numberIn(&box), 12.35);
    EXPECT_EQ(box.text(), "12.35");
    // A grouped figure is its digits, never the first group alone.
    EXPECT_EQ(ui::numberValue("1,00,000"), 100000.0);
    EXPECT_EQ(ui::numberValue("-1,234.5"), -1234.5);
    box.setText("1,00,000");
    EXPECT_EQ(ui::numberIn(&box), 100000.0);
    EXPECT_EQ(box.text(), "100000");
}

// A box typed into and pasted into as a clerk does: letters and a minus are
// dropped where they may not stand, Ctrl+A still selects, and a pasted
// number that does not fit is refused with its message, the text selected.
TEST(NumberRule, ABoxKeepsItsKeysAndRefusesWhatWasPasted)
{
    QLineEdit box;
    ui::setNumberBox(&box, kPage);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClicks(&box, "-1a2.3 4");
    EXPECT_EQ(box.text(), "1234");
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box.selectedText(), "1234");
    EXPECT_EQ(ui::numberIn(&box), 1234.0);

    box.setText("99999999999999999999");
    scripted().expect("Page No. is too large.", ui::vbOK, "Validation Message");
    EXPECT_EQ(ui::numberIn(&box), std::nullopt);
    scripted().verify();
    EXPECT_EQ(box.selectedText(), box.text());

    // A discount may be negative: the minus stands first, and only there.
    ui::setNumberBox(&box, kDiscount);
    box.clear();
    QTest::keyClicks(&box, "-2-.5");
    EXPECT_EQ(box.text(), "-2.5");

    // A comma typed stays for the check, which refuses it where it groups no
    // digits: "45,50" is never taken as 4550.
    ui::setNumberBox(&box, kQty);
    box.clear();
    QTest::keyClicks(&box, "45,50");
    EXPECT_EQ(box.text(), "45,50");
    scripted().expect("Qty should be a number.", ui::vbOK, "Validation Message");
    EXPECT_EQ(ui::numberIn(&box), std::nullopt);
    scripted().verify();
}

} // namespace
} // namespace vv::test
