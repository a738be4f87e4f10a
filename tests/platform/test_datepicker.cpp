#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Readable values in failure messages.
static void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace vv::ui;
using vv::test::scripted;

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
    dtp->selectAll();
    QTest::keyClicks(dtp, "05Dec2024");
    QTest::keyClick(dtp, Qt::Key_Return);
    EXPECT_EQ(dtp->date(), QDate(2024, 12, 5));
    EXPECT_EQ(dtp->text(), "05/Dec/2024");

    QTest::keyClicks(dtp, "05Dez2024");  // "Dez" is this machine's name only
    scripted().expect("\"05Dez2024\" is not a valid date.");
    QTest::keyClick(dtp, Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(dtp->date(), QDate(2024, 12, 5));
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


const QDate Held(2026, 1, 30);
const QString Refused = QStringLiteral("is not a valid date");

// An entry window: a text box, the picker holding 30/Jan/2026, another text box.
class PickerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        txtBefore = new QLineEdit(&window);
        txtBefore->setObjectName("txtBefore");
        dtp = new DatePicker(&window);
        dtp->setObjectName("dtp");
        dtp->setDate(Held);
        txtAfter = new QLineEdit(&window);
        txtAfter->setObjectName("txtAfter");
        layout->addWidget(txtBefore);
        layout->addWidget(dtp);
        layout->addWidget(txtAfter);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Tab into the picker, as a clerk comes to it: the whole text is selected.
    void tabIn()
    {
        txtBefore->setFocus();
        QTest::keyClick(txtBefore, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dtp);
    }

    // Lets queued focus moves and messages run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QWidget window;
    QLineEdit* txtBefore = nullptr;
    DatePicker* dtp = nullptr;
    QLineEdit* txtAfter = nullptr;
};

struct Typed {
    const char* keys;
    const char* shownWhileTyping;  // the text before the picker is left
    QDate date;
};

class TypedDates : public PickerWindow, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedDates, BecomeTheDateWhenThePickerIsLeft)
{
    const Typed& c = GetParam();
    tabIn();
    QTest::keyClicks(dtp, c.keys);
    EXPECT_EQ(dtp->text(), c.shownWhileTyping);
    EXPECT_EQ(dtp->date(), Held);  // not before it is left
    QTest::keyClick(dtp, Qt::Key_Tab);
    settle();
    EXPECT_EQ(dtp->date(), c.date);
    EXPECT_EQ(dtp->text(), formatDisplayDate(c.date));
    EXPECT_EQ(QApplication::focusWidget(), txtAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedDates,
    ::testing::Values(Typed{"01/Jan/2026", "01/Jan/2026", QDate(2026, 1, 1)},
                      Typed{"1/1/2026", "1/1/2026", QDate(2026, 1, 1)},
                      Typed{"01-01-2026", "01/01/2026", QDate(2026, 1, 1)},
                      Typed{"01012026", "01/01/2026", QDate(2026, 1, 1)},
                      Typed{"01/jan/2026", "01/jan/2026", QDate(2026, 1, 1)},
                      Typed{"1jan2026", "1/jan/2026", QDate(2026, 1, 1)},
                      Typed{"15MAR2026", "15/MAR/2026", QDate(2026, 3, 15)},
                      Typed{"5/6/2026", "5/6/2026", QDate(2026, 6, 5)},
                      Typed{"5 6 2026", "5/6/2026", QDate(2026, 6, 5)},
                      Typed{"1.12.2026", "1/12/2026", QDate(2026, 12, 1)},
                      Typed{"31122026", "31/12/2026", QDate(2026, 12, 31)},
                      Typed{"29022028", "29/02/2028", QDate(2028, 2, 29)}));

// A text that is no date is refused when the picker is left: one message,
// the picker keeps its date and gets the focus back.
class RefusedDates : public PickerWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedDates, KeepTheOldDateAndTheFocus)
{
    tabIn();
    QTest::keyClicks(dtp, GetParam());
    scripted().expect(Refused, vbOK, "Validation Message");
    QTest::keyClick(dtp, Qt::Key_Tab);
    settle();
    scripted().verify();
    EXPECT_EQ(dtp->date(), Held);
    EXPECT_EQ(dtp->text(), "30/Jan/2026");
    EXPECT_EQ(QApplication::focusWidget(), dtp);
}

INSTANTIATE_TEST_SUITE_P(Keys, RefusedDates,
                         ::testing::Values("31/Feb/2026", "29022027", "31/04/2026", "32/01/2026", "00/01/2026",
                                           "01/13/2026", "01/Jax/2026", "1/1/26", "15", "15/3"));

// A year first, a fifth digit of the year, a separator where a digit of the
// year is due, a day the month has not, a year before the pickers' first:
// refused with the picker's message, never read as a day of another year.
INSTANTIATE_TEST_SUITE_P(NoDayMonthYear, RefusedDates,
                         ::testing::Values("2024-06-30", "2024/06/30", "2024-04-01", "20240630", "01/01/20245",
                                           "0101202677", "01/01/20-24", "1/1/202/4", "31/04/2024", "29/02/2025",
                                           "01/01/1700"));

TEST_F(PickerWindow, AYearFirstStaysAsTypedUntilRefused)
{
    tabIn();
    QTest::keyClicks(dtp, "2024-06-30");
    EXPECT_EQ(dtp->text(), "20/2/4/06/30");
    // The message quotes the keys as the clerk typed them.
    scripted().expect("\"2024-06-30\" is not a valid date.", vbOK, "Validation Message");
    QTest::keyClick(dtp, Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(dtp->date(), Held);

    // A nullable picker holding no date keeps none.
    dtp->setNullable(true);
    dtp->setValue(QDate());
    tabIn();
    QTest::keyClicks(dtp, "20240630");
    scripted().expect(Refused, vbOK, "Validation Message");
    QTest::keyClick(dtp, Qt::Key_Tab);
    settle();
    scripted().verify();
    EXPECT_TRUE(dtp->isNull());
    EXPECT_EQ(QApplication::focusWidget(), dtp);
}

TEST_F(PickerWindow, TheMessageNamesWhatWasTyped)
{
    tabIn();
    QTest::keyClicks(dtp, "31/Feb/2026");
    scripted().expect("\"31/Feb/2026\" is not a valid date.", vbOK, "Validation Message");
    txtAfter->setFocus(Qt::MouseFocusReason);  // a click elsewhere leaves the picker too
    settle();
    scripted().verify();
    EXPECT_EQ(dtp->date(), Held);
}

TEST_F(PickerWindow, EnterTakesTheTypedDateAndMovesOnWithEnterAsTab)
{
    setEnterAsTab(&window);
    QDate seenOnLeaving;
    onFocus(dtp, {}, [&] { seenOnLeaving = dtp->date(); });
    QDate seenByKeyDown;
    onKeyDown(dtp, [&](int& key, Qt::KeyboardModifiers) {
        if (isEnterKey(key))
            seenByKeyDown = dtp->date();
    });
    tabIn();
    QTest::keyClicks(dtp, "01012026");
    QTest::keyClick(dtp, Qt::Key_Return);
    settle();
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 1));
    EXPECT_EQ(seenByKeyDown, QDate(2026, 1, 1));  // the window's handlers see the typed date
    EXPECT_EQ(seenOnLeaving, QDate(2026, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), txtAfter);

    // Enter on a date that does not exist: the message, and the focus stays.
    tabIn();
    QTest::keyClicks(dtp, "31022026");
    scripted().expect(Refused);
    QTest::keyClick(dtp, Qt::Key_Return);
    settle();
    scripted().verify();
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), dtp);
}

TEST_F(PickerWindow, AShortcutKeySeesTheTypedDate)
{
    QDate seenBySave;
    auto* save = new QAction(&window);
    save->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    window.addAction(save);
    QObject::connect(save, &QAction::triggered, [&] { seenBySave = dtp->date(); });
    tabIn();
    QTest::keyClicks(dtp, "01012026");
    QTest::keyClick(dtp, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(seenBySave, QDate(2026, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), dtp);

    // A text that is no date holds the key back: the refusal, and no save
    // on the date the picker had.
    seenBySave = QDate();
    tabIn();
    QTest::keyClicks(dtp, "2024-06-30");
    scripted().expect(Refused, vbOK, "Validation Message");
    QTest::keyClick(dtp, Qt::Key_S, Qt::AltModifier);
    scripted().verify();
    EXPECT_FALSE(seenBySave.isValid());
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), dtp);
}

TEST_F(PickerWindow, EnterWithoutEnterAsTabTakesTheDateAndStays)
{
    tabIn();
    QTest::keyClicks(dtp, "1/1/2026");
    QTest::keyClick(dtp, Qt::Key_Enter);
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 1));
    EXPECT_EQ(dtp->text(), "01/Jan/2026");
    EXPECT_EQ(QApplication::focusWidget(), dtp);
}

TEST_F(PickerWindow, TypingIntoTheDroppedCalendarGoesIntoThePicker)
{
    setEnterAsTab(&window);
    setDropDownOnFocus(dtp);
    tabIn();
    settle();
    QCalendarWidget* calendar = dtp->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    QWidget* inCalendar = QApplication::focusWidget();
    ASSERT_TRUE(calendar->isAncestorOf(inCalendar) || inCalendar == calendar);
    QTest::keyClick(inCalendar, Qt::Key_0);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dtp);
    QTest::keyClicks(dtp, "1jan2026");
    EXPECT_EQ(dtp->text(), "01/jan/2026");
    QTest::keyClick(dtp, Qt::Key_Return);
    settle();
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), txtAfter);

    // Picking in the calendar still works: Enter takes its day and moves on.
    tabIn();
    settle();
    ASSERT_TRUE(calendar->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == txtAfter; }, 2000));
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 2));
}

TEST_F(PickerWindow, PartsAreReachedWithTheArrowKeysAndTypedOver)
{
    tabIn();
    QTest::keyClick(dtp, Qt::Key_Up);  // the day steps, into the next month
    QTest::keyClick(dtp, Qt::Key_Up);
    EXPECT_EQ(dtp->date(), QDate(2026, 2, 1));
    QTest::keyClick(dtp, Qt::Key_Right);
    EXPECT_EQ(dtp->findChild<QLineEdit*>()->selectedText(), "Feb");
    QTest::keyClick(dtp, Qt::Key_Down);
    EXPECT_EQ(dtp->date(), QDate(2026, 1, 1));
    QTest::keyClicks(dtp, "mar");
    EXPECT_EQ(dtp->text(), "01/mar/2026");
    QTest::keyClick(dtp, Qt::Key_Return);
    EXPECT_EQ(dtp->date(), QDate(2026, 3, 1));
    // Backspace edits the text like a text box.
    QTest::keyClick(dtp, Qt::Key_End);
    QTest::keyClick(dtp, Qt::Key_Backspace);
    QTest::keyClick(dtp, Qt::Key_7);
    QTest::keyClick(dtp, Qt::Key_Return);
    EXPECT_EQ(dtp->date(), QDate(2027, 3, 1));
}

TEST_F(PickerWindow, ANullablePickerTakesTypedDatesAndAnEmptyText)
{
    dtp->setNullable(true);
    dtp->setValue(QDate());
    tabIn();
    QTest::keyClicks(dtp, "05032026");
    QTest::keyClick(dtp, Qt::Key_Tab);
    settle();
    EXPECT_EQ(dtp->value(), QDate(2026, 3, 5));

    // Emptied: no date; a picker that must hold one keeps its date.
    tabIn();
    QTest::keyClick(dtp, Qt::Key_Backspace);
    QTest::keyClick(dtp, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(dtp->isNull());
    dtp->setNullable(false);
    dtp->setDate(Held);
    tabIn();
    QTest::keyClick(dtp, Qt::Key_Backspace);
    QTest::keyClick(dtp, Qt::Key_Tab);
    settle();
    EXPECT_EQ(dtp->date(), Held);
}

TEST(TypedDate, ReadsDayMonthYearInTheUsualForms)
{
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"01/Jan/2026", QDate(2026, 1, 1)}, {"1/1/2026", QDate(2026, 1, 1)},   {"01-01-2026", QDate(2026, 1, 1)},
        {"01012026", QDate(2026, 1, 1)},    {"1.JAN.2026", QDate(2026, 1, 1)}, {" 7 dec 2026 ", QDate(2026, 12, 7)},
        {"29/02/2028", QDate(2028, 2, 29)}, {"31/Feb/2026", QDate()},          {"29/02/2027", QDate()},
        {"1/1/26", QDate()},                {"1012026", QDate()},              {"01/Dez/2026", QDate()},
        {"01/January/2026", QDate()},       {"", QDate()},                     {"01//2026", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTypedDate(c.text), c.date) << c.text;
}

} // namespace

// F4, Alt+Down and Alt+Up drop the calendar and, pressed in it, close it
// again; Esc in it closes the calendar alone. The picker keeps its date and
// the keyboard, also over a window's key preview and after the typed date.
TEST_F(PickerWindow, TheDropKeysOpenAndCloseTheCalendar)
{
    setEnterAsTab(&window);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
    };
    QCalendarWidget* calendar = dtp->calendarWidget();
    tabIn();
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        for (const char* closeBy : {"the same key", "Esc"}) {
            SCOPED_TRACE(closeBy);
            QTest::keyClick(dtp, k.key, k.modifiers);
            settle();
            ASSERT_TRUE(calendar->isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), calendar->window());
            QWidget* inCalendar = QApplication::focusWidget();
            ASSERT_TRUE(inCalendar == calendar || calendar->isAncestorOf(inCalendar));
            if (QByteArray(closeBy) == "Esc")
                QTest::keyClick(inCalendar, Qt::Key_Escape);
            else
                QTest::keyClick(inCalendar, k.key, k.modifiers);
            settle();
            EXPECT_FALSE(calendar->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), dtp);
            EXPECT_EQ(dtp->date(), Held);
        }
    }
    // A date typed so far is the one the calendar opens on.
    tabIn();
    QTest::keyClicks(dtp, "05022026");
    QTest::keyClick(dtp, Qt::Key_F4);
    settle();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 2, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(dtp->date(), QDate(2026, 2, 5));
}
