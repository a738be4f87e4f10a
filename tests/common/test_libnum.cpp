/*
 * Checks number formatting, text padding and the date rules of the financial year. The formatting
 * and padding functions depend only on their arguments, and the tests switch the default locale to
 * prove that it has no influence. The date functions fall into two groups: those that are given a
 * range, and those that read the open year from the context, which YearDates sets up. Some of them
 * correct or refuse a date with a message and others stay silent, so the tests also count the
 * messages shown.
 */
#include "common/context.h"
#include "common/libnum.h"
#include "support/scripted_messages.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

struct NumCase {
    double value;
    int decimals;
    const char* shown;
};

TEST(FmtNum, RoundsAndPadsToTheAskedDecimals)
{
    // A double holds 2.675 as slightly less than that, so rounding the stored value would give
    // 2.67; the expected 2.68 rounds the number as it is written. Negative values mirror this, and
    // one that rounds to zero loses its sign: -0.004 becomes 0.00.
    const NumCase cases[] = {
        {1234.5, 2, "1234.50"},
        {2.5, 1, "2.5"},
        {99.999, 2, "100.00"},
        {9.9996, 3, "10.000"},
        {123456789012.0, 2, "123456789012.00"},
        {0.0004, 3, "0.000"},
        // 0 or fewer decimals asked: two
        {0.456, 0, "0.46"},
        {0, -1, "0.00"},
        {7, -5, "7.00"},
        // halves away from zero, also where the binary value lies just below the half
        {0.125, 2, "0.13"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.995, 2, "1.00"},
        {0.0005, 3, "0.001"},
        {0.05, 1, "0.1"},
        {0.004999, 2, "0.00"},
        // negatives
        {-7, 3, "-7.000"},
        {-0.125, 2, "-0.13"},
        {-2.675, 2, "-2.68"},
        {-1234.5, 0, "-1234.50"},
        {-0.005, 2, "-0.01"},
        {-0.004, 2, "0.00"},
        {-0.0, 2, "0.00"},
        // whole paise up to the largest of nine whole digits, and past it
        {0.07, 2, "0.07"},
        {-0.01, 0, "-0.01"},
        {999999999.99, 2, "999999999.99"},
        {-999999999.99, 2, "-999999999.99"},
        {1e9, 2, "1000000000.00"},
    };
    for (const NumCase& c : cases)
        EXPECT_EQ(FmtNum(c.value, c.decimals), QString::fromLatin1(c.shown)) << c.value << " with " << c.decimals;
}

TEST(FmtNum, IgnoresTheLocale)
{
    const QLocale before;
    // German writes a comma before the decimals and points between thousands, so formatting by the
    // default locale would give 1.234.567,89.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FmtNum(1234567.891, 2), "1234567.89");
    EXPECT_EQ(FmtNum(-0.5, 1), "-0.5");
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(before);
}

TEST(TextLayout, SpcRepStrPadStr)
{
    EXPECT_EQ(Spc(3), "   ");
    EXPECT_EQ(Spc(0), "");
    // A negative count gives empty text, the same as zero.
    EXPECT_EQ(Spc(-3), "");
    EXPECT_EQ(RepStr("-", 5), "-----");
    // The count is of copies, not characters: two copies of "=-" make four characters.
    EXPECT_EQ(RepStr("=-", 2), "=-=-");
    EXPECT_EQ(RepStr("-", 0), "");
    EXPECT_EQ(RepStr("-", -2), "");

    struct PadCase {
        const char* text;
        int width;
        const char* side;
        const char* result;
    };
    // The side matters only when blanks have to be added: "Paracet" at width 4 becomes "Para" even
    // with the unknown side X, but "ab" with side C gives empty text, not "ab". L puts the blanks
    // after the text and R before it, and the letter may be in either case.
    const PadCase cases[] = {
        {"Paracet", 4, "L", "Para"}, {"Paracet", 4, "R", "Para"}, {"Paracet", 4, "X", "Para"},
        {"Para", 4, "R", "Para"},    {"ab", 4, "L", "ab  "},      {"ab", 4, "l", "ab  "},
        {"ab", 4, "R", "  ab"},      {"ab", 4, "r", "  ab"},      {"ab", 4, "C", ""},
        {"ab", 4, "", ""},           {"", 3, "L", "   "},         {"ab", 0, "L", ""},
    };
    for (const PadCase& c : cases)
        EXPECT_EQ(PadStr(c.text, c.width, c.side), QString::fromLatin1(c.result))
            << c.text << " " << c.width << " " << c.side;
}

// The open year 1 April 2005 to 31 March 2006.
class YearDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        // IsToDate, GoToDate and IsValidDate take no range and depend on these two values, while
        // the FitDt functions are given theirs.
        ctx().gFinYrFrom = from;
        ctx().gFinYrTo = to;
    }
    void TearDown() override
    {
        scripted().verify();
        resetContext();
    }
    const QDate from{2005, 4, 1};
    const QDate to{2006, 3, 31};
};

TEST_F(YearDates, FitDtInFinYrMovesADateOutsideToTheNearerBoundary)
{
    scripted().expect("Date is ealier than the selected financial year. 01-04-2005 will be assigned.", ui::vbOK,
                      "Validation message");
    // A date before the range moves to its first day and one after it to its last, and the message
    // names that day as day-month-year.
    EXPECT_EQ(FitDtInFinYr(from, to, QDate(2005, 3, 15)), from);
    scripted().expect("Date is after the selected financial year. 31-03-2006 will be assigned.", ui::vbOK,
                      "Validation message");
    EXPECT_EQ(FitDtInFinYr(from, to, QDate(2006, 4, 1)), to);
    ASSERT_EQ(scripted().shown().size(), 2u);
    EXPECT_EQ(scripted().shown()[0].buttons, ui::vbInformation);

    // Inside, boundaries included: unchanged and silent; a time of day is kept.
    EXPECT_EQ(FitDtInFinYr(from, to, from), from);
    EXPECT_EQ(FitDtInFinYr(from, to, to), to);
    const QDateTime evening(QDate(2006, 3, 31), QTime(18, 0));
    // 18:00 on the last day is later than that day's midnight, so the comparison has to go by the
    // day alone; otherwise the evening would be moved and its time lost.
    EXPECT_EQ(FitDtInFinYr(from, to, evening), evening);
    const QDateTime earlyMorning(QDate(2005, 4, 1), QTime(0, 5));
    EXPECT_EQ(FitDtInFinYr(from, to, earlyMorning), earlyMorning);

    // A date-time outside moves to the boundary day.
    scripted().expect("Date is after the selected financial year. 31-03-2006 will be assigned.");
    EXPECT_EQ(FitDtInFinYr(from, to, QDateTime(QDate(2006, 4, 1), QTime(9, 30))).date(), to);
    // Three messages for the three dates outside; the calls with dates inside added none.
    EXPECT_EQ(scripted().shown().size(), 3u);
}

TEST_F(YearDates, FitDtInRangeUsesItsOwnRange)
{
    // These dates all lie inside the open year set in the context, so the corrections below can
    // only come from the range passed in.
    const QDate a(2005, 6, 1), b(2005, 6, 30);
    scripted().expect("Date is ealier than the selected financial year. 01-06-2005 will be assigned.");
    EXPECT_EQ(FitDtInRange(a, b, QDate(2005, 5, 31)), a);
    scripted().expect("Date is after the selected financial year. 30-06-2005 will be assigned.");
    EXPECT_EQ(FitDtInRange(a, b, QDate(2005, 7, 1)), b);
    EXPECT_EQ(FitDtInRange(a, b, QDate(2005, 6, 15)), QDate(2005, 6, 15));
}

TEST_F(YearDates, MessagesShowNumericDatesWhateverTheLocale)
{
    const QLocale before;
    // This locale has digits of its own, so the expected 01-04-2005 appears only if the date is
    // formatted without regard to the default locale.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    scripted().expect("Date is ealier than the selected financial year. 01-04-2005 will be assigned.");
    FitDtInFinYr(from, to, QDate(2004, 12, 1));
    QLocale::setDefault(before);
}

TEST_F(YearDates, IsToDateGoToDateIsValidDate)
{
    struct Case {
        QDate date;
        bool inside;
        QDate goTo;
    };
    // Unlike FitDtInFinYr, GoToDate sends every outside date in this table to the end of the year,
    // even an earlier one: 31 March 2005 goes to 31 March 2006, although the first day is nearer.
    const Case cases[] = {
        {from, true, from},
        {to, true, to},
        {QDate(2005, 3, 31), false, to},
        {QDate(2006, 4, 1), false, to},
        {QDate(2005, 6, 10), true, QDate(2005, 6, 10)},
        {QDate(2006, 6, 10), false, to},
        {QDate(2004, 6, 10), false, to},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsToDate(c.date), c.inside) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(GoToDate(c.date), c.goTo) << c.date.toString(Qt::ISODate).toStdString();
    }
    // IsToDate and GoToDate never show a message in these cases; of the three functions tested
    // here only IsValidDate speaks, and only when it refuses.
    EXPECT_TRUE(scripted().shown().empty());

    EXPECT_TRUE(IsValidDate(QDate(2005, 12, 25)));
    EXPECT_TRUE(scripted().shown().empty());
    scripted().expect("Date is out of financial year", ui::vbOK, "Validation Message");
    EXPECT_FALSE(IsValidDate(QDate(2006, 4, 1)));
    scripted().expect("Date is out of financial year", ui::vbOK, "Validation Message");
    EXPECT_FALSE(IsValidDate(QDate(2005, 3, 31)));
    EXPECT_EQ(scripted().shown().size(), 2u);  // once per refused date
}

TEST(GetMonthDays, DaysOfEachMonth)
{
    // 2009 is not a leap year, so February has 28 days here; the leap years follow separately.
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(GetMonthDays(m, 2009), days[m - 1]) << m;
    EXPECT_EQ(GetMonthDays(2, 2008), 29);
    EXPECT_EQ(GetMonthDays(2, 2000), 29);
    // 1900 divides by 100 but not by 400 and has no 29 February, whereas 2000 divides by 400 and
    // has one.
    EXPECT_EQ(GetMonthDays(2, 1900), 28);
    // A month outside 1 to 12 gives 0, so a caller can test the result without checking the month
    // first.
    EXPECT_EQ(GetMonthDays(13, 2008), 0);
    EXPECT_EQ(GetMonthDays(0, 2008), 0);
    EXPECT_EQ(GetMonthDays(-1, 2008), 0);
}

} // namespace
