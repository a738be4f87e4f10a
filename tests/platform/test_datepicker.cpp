#include "platform/ui/datepicker.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv::ui;

namespace {

// The machine's language must not change month names.
class GermanMachine : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved = QLocale();
};

TEST_F(GermanMachine, PickerShowsEnglishMonthNames)
{
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    DatePicker dtp;
    for (int m = 1; m <= 12; ++m) {
        const QDate d(2024, m, 5);
        const QString want = QStringLiteral("05/") + QLatin1String(months[m - 1]) + QStringLiteral("/2024");
        dtp.setDate(d);
        EXPECT_EQ(dtp.text(), want);
        EXPECT_EQ(formatDisplayDate(d), want);
        EXPECT_EQ(parseDisplayDate(want), d);
    }
}

TEST_F(GermanMachine, TypedMonthNameIsEnglish)
{
    QWidget w;
    auto* dtp = new DatePicker(&w);
    dtp->setDate(QDate(2024, 1, 5));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    dtp->setFocus();
    dtp->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(dtp, "Dec");  // "Dez" on this machine
    EXPECT_EQ(dtp->date(), QDate(2024, 12, 5));
    EXPECT_EQ(dtp->text(), "05/Dec/2024");
}

TEST(DisplayDate, ReadsOnlyDayMonthNameYear)
{
    EXPECT_EQ(parseDisplayDate("05/mar/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(parseDisplayDate("5-MAR-2024"), QDate(2024, 3, 5));
    EXPECT_EQ(parseDisplayDate(" 29/Feb/2024 "), QDate(2024, 2, 29));
    EXPECT_FALSE(parseDisplayDate("29/Feb/2023").isValid());
    EXPECT_FALSE(parseDisplayDate("05/03/2024").isValid());
    EXPECT_FALSE(parseDisplayDate("05/März/2024").isValid());
    EXPECT_FALSE(parseDisplayDate("").isValid());
    EXPECT_EQ(formatDisplayDate(QDate()), "");
}

TEST(DatePickerValue, StartsTodayAndHoldsNoDateOnlyWhenNullable)
{
    QWidget w;
    auto* dtp = new DatePicker(&w);
    EXPECT_EQ(dtp->value(), QDate::currentDate());
    dtp->setValue(QDate());  // not nullable: keeps its date
    EXPECT_EQ(dtp->value(), QDate::currentDate());
    EXPECT_FALSE(dtp->isNull());

    dtp->setNullable(true);
    dtp->setValue(QDate());
    EXPECT_TRUE(dtp->isNull());
    EXPECT_FALSE(dtp->value().isValid());
    EXPECT_EQ(dtp->text().trimmed(), "");
    dtp->setValue(QDate(2024, 12, 31));
    EXPECT_EQ(dtp->value(), QDate(2024, 12, 31));

    w.show();
    dtp->setFocus();
    QTest::keyClick(dtp, Qt::Key_Delete);
    EXPECT_TRUE(dtp->isNull());
}

} // namespace
