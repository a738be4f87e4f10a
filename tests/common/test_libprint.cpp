/*
 * Checks how amounts are spelled in words and how text is cut, padded and placed for printed
 * bills. VxToWords takes the amount and a number choosing the counting system. VxSpcmnge and
 * RhtPad work in characters, while VXSpcMngW measures the text on a canvas and moves the print
 * position. VxSpcmnge and VxRemSpc also change the caller's own string, so the tests look at the
 * argument as well as the result.
 */
#include "common/libprint.h"
#include "print_fixture.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

TEST(VxToWords, IndianSystemAsTheBillsPrintIt)
{
    struct Case {
        double amount;
        const char* words;
    };
    // 123456 splits into 1 lakh, 23 thousand, 4 hundred and 56. Groups are joined by two blanks,
    // and a tens word keeps its hyphen even when no unit follows, as in "Fifty-". The texts are
    // compared exactly as printed, blanks and spelling included.
    const Case cases[] = {
        {0, "Zero Ruppes"},
        {1, "Rupees One"},
        {21, "Rupees Twenty- One"},
        {50, "Rupees Fifty-"},
        {100, "Rupees One Hundred"},
        {105, "Rupees One Hundred  Five"},
        {110, "Rupees One Hundred  Ten"},
        {1001, "Rupees One Thousand  One"},
        {20000, "Rupees Twenty- Thousand"},
        {101000, "Rupees One Lakh  One Thousand"},
        {1200000, "Rupees Twelve Lakh"},
        {123456, "Rupees One Lakh  Twenty- Three Thousand  Four Hundred  Fifty- Six"},
        {123456789, "Rupees Twelve Crore  Thirty- Four Lakh  Fifty- Six Thousand  Seven Hundred  Eighty- Nine"},
        {10.50, "Rupees Ten And Paise Fifty-"},
        {0.05, "Paise Five"},
        {-25.75, "Negative Rupees Twenty- Five And Paise Seventy- Five"},
        {-0.4, "Negative Paise Fourty-"},
        {14.0, "Rupees Fourteen"},
        {1019, "Rupees One Thousand  Nineteen"},
        // Taken at whole paise before it is spelled: no paise lost, no rupee missed.
        {12.999, "Rupees Thirteen"},
        {0.999, "Rupees One"},
        {0.004, "Zero Ruppes"},
        {0.125, "Paise Twelve"},  // ties to the even paisa
        {0.135, "Paise Fourteen"},
        {2.675, "Rupees Two And Paise Sixty- Eight"},
    };
    // Rounding to whole paise here differs from FmtNum: 0.125 is 12.5 paise and is spelled Twelve,
    // while FmtNum shows 0.13. 12.999 becomes 1300 paise and so a full thirteen rupees.
    for (const Case& c : cases)
        EXPECT_EQ(VxToWords(c.amount, 0), QString::fromUtf8(c.words)) << c.amount;
}

TEST(VxToWords, MillionSystemAndAWrongSystem)
{
    // System 1 groups by three digits, names no currency and begins with a blank; the fraction
    // follows after "and" only when there is a whole part, as the case of 0.5 shows.
    EXPECT_EQ(VxToWords(1234567.25, 1),
              " One Million  Two Hundred  Thirty- Four Thousand  Five Hundred  Sixty- Seven and  Twenty- Five");
    EXPECT_EQ(VxToWords(2000000, 1), " Two Million ");
    EXPECT_EQ(VxToWords(0.5, 1), " Fifty-");
    EXPECT_EQ(VxToWords(-3, 1), "Negative  Three");
    EXPECT_EQ(VxToWords(25, 2), "Conversion Value is incorrect");
    // For an unknown system the sign is dropped too: the text is the same as for 25, without
    // "Negative".
    EXPECT_EQ(VxToWords(-25, 2), "Conversion Value is incorrect");
}

TEST(VxToWords, HighPositionsKeepTheirScaleWords)
{
    EXPECT_EQ(VxToWords(1000000000, 0), "Rupees One Arab");
    EXPECT_EQ(VxToWords(21000000000.0, 0), "Rupees Twenty- One Arab");
    EXPECT_EQ(VxToWords(100000000000.0, 0), "Rupees One Kharab");
    EXPECT_EQ(VxToWords(10000000, 0), "Rupees One Crore");
    // Empty groups are left out: 10100000 is one crore and one lakh, with no word for the missing
    // thousands.
    EXPECT_EQ(VxToWords(10100000, 0), "Rupees One Crore  One Lakh");
}

TEST(VxSpcmnge, CutPadAndCentre)
{
    struct Case {
        int width;
        const char* text;
        int align;
        const char* result;
    };
    // Centring puts half the spare width, rounded down, on both sides, so the result can be one
    // short: "ab" in 5 has 3 to spare, gets one blank each side and is 4 long.
    const Case cases[] = {
        {5, "abcdefg", 0, "abcde"}, {5, "abcdefg", 1, "abcde"}, {5, "abcdefg", 2, "abcde"},
        {5, "ab", 0, "ab   "},      {5, "ab", 1, "   ab"},      {5, "ab", 2, " ab "},
        {6, "ab", 2, "  ab  "},     {10, "abc", 2, "   abc   "}, {0, "ab", 0, ""},
        {3, "abc", 1, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxSpcmnge(c.width, QString::fromUtf8(c.text), c.align), QString::fromUtf8(c.result))
            << c.width << " " << c.text << " " << c.align;

    QString mine = QStringLiteral("abcdefg");
    EXPECT_EQ(VxSpcmnge(5, mine, 1), "abcde");
    EXPECT_EQ(mine, "abcde");  // the caller's own text is cut too
}

TEST(VxSpcmnge, WrongAlignmentAndNegativeWidth)
{
    scripted().expect("Alignment value is wrong 0=Left , 1=Right , 2=Center", ui::vbOK, "Error");
    QString mine = QStringLiteral("abcdefg");
    EXPECT_EQ(VxSpcmnge(5, mine, 3), "");
    // The cut happens even though the alignment is refused: the result is empty, but the caller's
    // text is already down to five characters.
    EXPECT_EQ(mine, "abcde");
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);

    scripted().expect("(VxSpcmnge) 5 Invalid procedure call or argument", ui::vbOK, "Information Message");
    // A negative width is reported and the text comes back uncut, unlike width 0, which gives
    // empty text.
    EXPECT_EQ(VxSpcmnge(-1, QStringLiteral("whole"), 0), "whole");
}

TEST(RhtPad, CutsOrRepeatsTheFill)
{
    EXPECT_EQ(RhtPad(5, "ab", "0"), "ab000");
    EXPECT_EQ(RhtPad(2, "abcd", " "), "ab");
    // The two missing characters are taken as two copies of the fill, so "xy" gives six characters
    // instead of four. The width is exact only with a fill of one character.
    EXPECT_EQ(RhtPad(4, "ab", "xy"), "abxyxy");  // the fill is repeated whole
    EXPECT_EQ(RhtPad(10, "Cash", " ").size(), 10);
}

TEST(VxRemSpc, CarriageReturnsTakeTheNextCharacter)
{
    QString two = QStringLiteral("Line one\r\nLine two");
    EXPECT_EQ(VxRemSpc(two), "Line one Line two");
    EXPECT_EQ(two, "Line one Line two");
    // The character after the carriage return is dropped whatever it is, here an X, and one blank
    // replaces the pair. A line feed alone is left as it is.
    EXPECT_EQ(VxRemSpc(QStringLiteral("ab\rXcd")), "ab cd");
    EXPECT_EQ(VxRemSpc(QStringLiteral("ab\ncd")), "ab\ncd");
    EXPECT_EQ(VxRemSpc(QStringLiteral("end\r")), "end ");
}

TEST(VXSpcMngW, PlacesFittingTextAndCutsWideText)
{
    vv::test::FakeCanvas printer(15840, nullptr);
    printer.setFontSize(10);  // 100 twips a character
    const QString five = QStringLiteral("abcde");  // 500 wide
    struct Case {
        int align;
        double x;
    };
    // The column starts at 360 and is 1440 wide, leaving 940 beside the text: left stays at 360,
    // right is 360 + 940 = 1300, centred is 360 + 470 = 830.
    for (const Case c : {Case{0, 360}, Case{1, 1300}, Case{2, 830}}) {
        EXPECT_EQ(VXSpcMngW(printer, 360, 1440, five, c.align, 720), five);
        EXPECT_DOUBLE_EQ(printer.currentX(), c.x) << c.align;
        EXPECT_DOUBLE_EQ(printer.currentY(), 720);
    }

    const QString wide = QStringLiteral("abcdefghijklmnopq");  // 1700 wide
    for (int align : {0, 1, 2}) {
        printer.setCurrentX(0);
        // Fourteen characters take 1400 and fit into 1440, while fifteen would take 1500. Text
        // that had to be cut starts at the left edge under all three alignments.
        EXPECT_EQ(VXSpcMngW(printer, 360, 1440, wide, align, 900), "abcdefghijklmn");
        EXPECT_DOUBLE_EQ(printer.currentX(), 360);
        EXPECT_DOUBLE_EQ(printer.currentY(), 900);
    }
    // A prefix exactly as wide as the column is printed whole.
    EXPECT_EQ(VXSpcMngW(printer, 360, 1400, wide.left(14), 1, 900), wide.left(14));
    // Right alignment has no room left over here: 360 + 1400 - 1400 is 360.
    EXPECT_DOUBLE_EQ(printer.currentX(), 360);

    // Nothing to measure: no text, position left alone.
    printer.setCurrentX(5);
    EXPECT_EQ(VXSpcMngW(printer, 360, 0, QString(), 0, 900), "");
    EXPECT_DOUBLE_EQ(printer.currentX(), 5);

    scripted().expect("Alignment value is wrong", ui::vbOK, "Error");
    EXPECT_EQ(VXSpcMngW(printer, 360, 1440, five, 7, 100), "");
    // The refused call asked for 100, but the position still stands at 900 from the earlier calls,
    // so a wrong alignment moves nothing vertically.
    EXPECT_DOUBLE_EQ(printer.currentY(), 900);
}
