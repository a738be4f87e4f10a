/*
 * Checks the helpers that fill and set controls: choosing a combo item by text or id, giving date
 * pickers a starting date, adding a new product to the combos of all windows, and stripping
 * apostrophes from a text. The combo and date tests share a fixture that resets the program
 * context around each test, because the date defaults are read from it. The product tests build
 * their own windows, since the helper finds its combos through the windows that exist and not
 * through an argument.
 */
#include "common/context.h"
#include "common/libcombo.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        combo.addItem("X", 3);
        combo.addItem("ABC", 7);
        combo.addItem("abc", 9);
        // Connected after the items are added, because Qt selects the first item put into an empty
        // combo and that change would be recorded too.
        QObject::connect(&combo, &QComboBox::currentIndexChanged, [this](int i) { visited.push_back(i); });
    }
    void TearDown() override
    {
        // Fails the test if the scripted messages were not met, before the context is reset.
        scripted().verify();
        resetContext();
    }
    QComboBox combo;
    std::vector<int> visited;
};

TEST_F(ComboTest, TextSelectsTheFirstMatchWalkingTheItems)
{
    // Item 0 is selected at the start, and selecting it again would give no signal. Starting from
    // -1 makes the step onto X visible; the change to -1 itself is then cleared from the record.
    combo.setCurrentIndex(-1);
    visited.clear();
    // Outer blanks and case are ignored, so "  abc " stops at ABC in position 1.
    SetCboVal(&combo, 0, "  abc ");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));  // X on the way, the second abc never

    SetCboVal(&combo, 9, "x");  // the text decides when both are given
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(ComboTest, EmptyTextSelectsByIdOrClears)
{
    // With no text the id is looked up in the item data: 9 is found at position 2. Zero or a
    // negative id clears the selection, while an unknown positive id leaves it alone.
    SetCboVal(&combo, 9, "");
    EXPECT_EQ(combo.currentIndex(), 2);
    SetCboVal(&combo, 4, "");  // no such id: the selection stays
    EXPECT_EQ(combo.currentIndex(), 2);
    SetCboVal(&combo, 0, "");
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setCurrentIndex(1);
    SetCboVal(&combo, -5, "");
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(ComboTest, UnlistedText)
{
    // Editable: the text stands with no item selected.
    combo.setEditable(true);
    // Id 7 belongs to ABC but does not count once a text is given. The text is kept as passed,
    // trailing blank included.
    SetCboVal(&combo, 7, "Zeta ");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "Zeta ");

    // List-only: refused with the routine's message; the last item stays selected.
    combo.setEditable(false);
    scripted().expect("(Util-01/04) ", ui::vbOK, "Informative message");
    // The walk selects each item in turn, so without a match it ends on the last one, position 2.
    SetCboVal(&combo, 7, "Zeta");
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(scripted().shown()[0].text.startsWith("(Util-01/04) "));

    QComboBox empty;
    empty.setEditable(true);
    SetCboVal(&empty, 0, "new party");
    EXPECT_EQ(empty.currentText(), "new party");
}

// A window with date pickers in a frame and on a tab page.
struct DateWindow {
    DateWindow()
    {
        auto* frame = new QGroupBox(&window);
        dtpFrom = new QDateEdit(frame);
        auto* tabs = new QTabWidget(&window);
        // Needs no parent here, as addTab hands the page to the tab widget and so to the window.
        auto* page = new QWidget;
        dtpTo = new QDateEdit(page);
        tabs->addTab(page, "Period");
        text = new QLineEdit(&window);
        text->setText("keep");
    }
    QWidget window;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QLineEdit* text;
};

TEST_F(ComboTest, SetDtpDefaultsKeepsEveryPickerInsideTheYear)
{
    // The years are laid around the current day, so the expected dates hold whenever the test
    // runs.
    const QDate today = QDate::currentDate();
    struct Case {
        const char* what;
        // The last field is the date that both pickers must show.
        QDate from, to, lastDoc, shown;
    };
    const QDate thisFrom = today.addMonths(-3), thisTo = today.addMonths(9);
    const QDate pastFrom = today.addYears(-3), pastTo = today.addYears(-2);
    const QDate futureFrom = today.addYears(1), futureTo = today.addYears(2);
    const Case cases[] = {
        {"last document inside the year", thisFrom, thisTo, today.addDays(-10), today.addDays(-10)},
        {"no document yet", thisFrom, thisTo, QDate(), today},
        {"last document of another year", thisFrom, thisTo, today.addYears(-1), today},
        {"year in the past", pastFrom, pastTo, QDate(), pastTo},
        {"year in the future", futureFrom, futureTo, QDate(), futureFrom},
        {"year in the past, document in it", pastFrom, pastTo, pastFrom.addDays(5), pastFrom.addDays(5)},
    };
    // The last document's date is used if it lies in the year, otherwise today, otherwise the end
    // of the year nearest to today. With a year that ended two years ago and no document, that is
    // its last day.
    for (const Case& c : cases) {
        ctx().gFinYrFrom = c.from;
        ctx().gFinYrTo = c.to;
        ctx().gLastDocDate = c.lastDoc;
        DateWindow w;
        SetDtpDefaults(&w.window);
        EXPECT_EQ(w.dtpFrom->date(), c.shown) << c.what;
        EXPECT_EQ(w.dtpTo->date(), c.shown) << c.what;
        EXPECT_EQ(w.text->text(), "keep");
    }
}

// The combos are found by name with case ignored, at any depth and in windows never shown. A line
// edit with the same name is passed over.
TEST(AddPrdToCbos, AppendsToTheProductComboOfEveryWindow)
{
    QWidget shown, hidden, other;
    auto* cmbPrd = new QComboBox(&shown);
    cmbPrd->setObjectName("cmbPrd");
    cmbPrd->addItem("Zinc", 1);
    // Adding Zinc selected it; cleared so that the check below can show that the new item is not
    // selected either.
    cmbPrd->setCurrentIndex(-1);
    auto* cboPrd = new QComboBox(new QGroupBox(&hidden));
    cboPrd->setObjectName("CBOPRD");
    // This property asks for the item to be put in its place by name instead of at the end. By
    // plain character order "crocin" would come after "Zinc".
    cboPrd->setProperty("Sorted", true);
    cboPrd->addItem("Aspirin", 1);
    cboPrd->addItem("Zinc", 2);
    auto* cboParty = new QComboBox(&other);
    cboParty->setObjectName("cboParty");
    auto* notCombo = new QLineEdit(&other);
    notCombo->setObjectName("cmbPrd");
    shown.show();

    AddPrdToCbos(42, "crocin");

    ASSERT_EQ(cmbPrd->count(), 2);
    EXPECT_EQ(cmbPrd->itemText(1), "crocin");
    EXPECT_EQ(cmbPrd->itemData(1).toInt(), 42);
    EXPECT_EQ(cmbPrd->currentIndex(), -1);  // nothing selected
    ASSERT_EQ(cboPrd->count(), 3);
    EXPECT_EQ(cboPrd->itemText(1), "crocin");  // in name order, case aside
    EXPECT_EQ(cboPrd->itemData(1).toInt(), 42);
    EXPECT_EQ(cboParty->count(), 0);
    EXPECT_EQ(notCombo->text(), "");

    AddPrdToCbos(42, "crocin");  // no check for a product already listed
    EXPECT_EQ(cmbPrd->count(), 3);
}

TEST(AddPrdToCbos, AnEmptyComboStillShowsNoItemAndKeepsItsText)
{
    QWidget window;
    auto* cboPrd = new QComboBox(&window);
    cboPrd->setObjectName("cboPrd");
    cboPrd->setEditable(true);
    cboPrd->setEditText("cro");
    int changes = 0;
    // Left alone, Qt would select the first item of an empty combo and put its text over "cro".
    // The count shows that no such change is signalled, not even one that is undone afterwards.
    QObject::connect(cboPrd, &QComboBox::currentIndexChanged, [&] { ++changes; });
    AddPrdToCbos(7, "crocin");
    EXPECT_EQ(cboPrd->count(), 1);
    EXPECT_EQ(cboPrd->currentIndex(), -1);
    EXPECT_EQ(cboPrd->currentText(), "cro");
    EXPECT_EQ(changes, 0);
}

TEST(RmvQuote, StripsApostrophesAndOuterBlanks)
{
    // Blanks inside the text stay, so "a ' b" keeps two. Blanks laid bare by a removed apostrophe
    // go as well: "  ' x'  " gives "x".
    const std::pair<const char*, const char*> cases[] = {
        {"  D'Souza's Pharma  ", "DSouzas Pharma"},
        {"a ' b", "a  b"},
        {"'''", ""},
        {"  ' x'  ", "x"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RmvQuote(in), QString::fromLatin1(out)) << in;
}

} // namespace
