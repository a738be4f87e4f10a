// Save & Print's layout by the company's text format of kind 93: "1" to "10"
// name the vevarecy layouts (8 and 9 with their number), anything else, or
// no row, gives the invalid-format message and prints nothing.

#include "counter/counter_fixture.h"

#include "entries/counter/counterprint.h"
#include "printing/dialogs/textformats.h"
#include "support/scripted_messages.h"

namespace vv::test {
namespace {

using namespace entries::counter;

// Puts a recording printer in place of the program's own for each test: its first callback always
// agrees, its second keeps the job in jobs and reports success. A test writes the format row,
// calls PrintCntBill and then reads either the one kept job or the scripted message. The second
// callback holds a pointer to the fixture, so TearDown has to put the former printer back before
// the fixture is gone.
class CounterPrintTest : public CounterTest {
protected:
    void SetUp() override
    {
        CounterTest::SetUp();
        before = printing::dialogs::setTextPrinter({[](const QString&) { return true; },
                                                    [this](const printing::textbill::TextPrintJob& j) {
                                                        jobs.push_back(j);
                                                        return true;
                                                    }});
    }
    void TearDown() override
    {
        printing::dialogs::setTextPrinter(before);
        CounterTest::TearDown();
    }
    static void setFormat(const char* text)
    {
        // The old row goes first, because each call inserts the same PrnFrmtId 1; a null text
        // leaves the table without a row for kind 93.
        ctx().gCnSet->execute("DELETE FROM PrnFrmt WHERE DocId = 93");
        if (text)
            ctx().gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) VALUES (1, 1, 2, 93, ?)",
                                  {QString::fromLatin1(text)});
    }

    printing::dialogs::TextPrinter before;
    std::vector<printing::textbill::TextPrintJob> jobs;
};

TEST_F(CounterPrintTest, TheFormatNamesTheLayout)
{
    struct Case {
        const char* format;
        const char* layout;  // nullptr: the message, nothing printed
        int argument;
    };
    // The format is matched as text, not as a number: " 3" and "03" would both read as 3, yet they
    // are refused.
    const Case cases[] = {
        {"1", "mdlBillPrintDb", 0}, {"2", "mdlBill8X6", 0},   {"3", "mdlCntr8X6Ph", 0},  {"4", "mdlPemrose8X6", 0},
        {"5", "mdlKestro8X6", 0},   {"6", "mdlKestro5X6", 0}, {"7", "MdlAmberlo", 0},    {"8", "mdlDulmarGen", 8},
        {"9", "mdlDulmarDC", 9},    {"10", "mdlDulmarCash", 0}, {"11", nullptr, 0},     {" 3", nullptr, 0},
        {"03", nullptr, 0},         {nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "no row");
        setFormat(c.format);
        // All cases share one fixture, so a job left from the case before would make the count 2.
        jobs.clear();
        if (!c.layout)
            scripted().expect("Either selected printing format is not valid OR format not selected.");
        PrintCntBill(42);
        if (c.layout) {
            // Stops here on an empty list, before jobs[0] is read.
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(jobs[0].layout, c.layout);
            EXPECT_EQ(jobs[0].argument, c.argument);
            EXPECT_EQ(jobs[0].docKind, 93);
            EXPECT_EQ(jobs[0].spId, 42);
        } else {
            EXPECT_TRUE(jobs.empty());
        }
    }
}

} // namespace
} // namespace vv::test
