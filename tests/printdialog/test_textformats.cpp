// The text layout a vevarecy document's format number names, and what the
// print of a format does: the layout's print with the right job, nothing, or
// the invalid-format message.

#include "printdialog/recording_printer.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>
#include <vector>

namespace vv::test {
namespace {

using printing::dialogs::TextFormat;
using printing::textbill::TextPrintJob;

// Checks how a format text becomes a layout, and what printing in that format then does. The first
// test looks up vevareTextFormat alone, row by row, with action, layout and argument compared
// exactly. The second sends texts through printInTextFormat against a RecordingPrinter that knows
// three layouts, and reads the result from the recorded jobs and the scripted messages.
TEST(VevareTextFormat, EveryFormatTextComparedAsItStands)
{
    using A = TextFormat::Action;
    // Several numbers share a layout and differ in the argument: "8", "12" and "16" all name
    // mdlDulmarGen, with 8, 12 and 16. Where the argument is 0 the number itself is not passed on.
    // A blank or a leading zero makes the text invalid, so " 1" and "01" are not "1".
    const struct Case {
        const char* text;
        A action;
        const char* layout;
        int argument;
    } cases[] = {
        {"1", A::Layout, "mdlBillPrintDb", 0},
        {"2", A::Layout, "mdlBill8X6", 0},
        {"3", A::Layout, "mdlCntr8X6Ph", 0},
        {"4", A::Layout, "mdlPemrose8X6", 0},
        {"5", A::Layout, "mdlKestro8X6", 0},
        {"6", A::Layout, "mdlKestro5X6", 0},
        {"7", A::Layout, "MdlAmberlo", 0},
        {"8", A::Layout, "mdlDulmarGen", 8},
        {"9", A::Layout, "mdlDulmarDC", 9},
        {"10", A::Layout, "mdlDulmarCash", 0},
        {"11", A::Layout, "mdlDulmarDC", 11},
        {"12", A::Layout, "mdlDulmarGen", 12},
        {"13", A::Layout, "mdlPrintTaxInv", 13},
        {"14", A::Layout, "mdlPrintTaxInvNew", 14},
        {"15", A::Layout, "Mdl4X6Corvesh", 15},
        {"16", A::Layout, "mdlDulmarGen", 16},
        {"17", A::Layout, "mdlSorvene", 0},
        {"18", A::Layout, "mdlLintro", 0},
        {"19", A::Layout, "mdlPrintTaxInvWyndor", 0},
        {"20", A::Layout, "mdlPrintDCWyndor", 0},
        {"21", A::Nothing, "", 0},
        {"22", A::Layout, "FerrolinSal", 0},
        {"23", A::Layout, "FerrolinDC", 0},
        {" 1", A::Invalid, "", 0},
        {"01", A::Invalid, "", 0},
        {"1 ", A::Invalid, "", 0},
        {"", A::Invalid, "", 0},
        {"24", A::Invalid, "", 0},
        {"0", A::Invalid, "", 0},
        {"2.0", A::Invalid, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextFormat f = printing::dialogs::vevareTextFormat(QString::fromLatin1(c.text));
        EXPECT_EQ(f.action, c.action);
        EXPECT_EQ(f.layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(f.argument, c.argument);
    }
}

TEST(PrintInTextFormat, PrintsTheLayoutsThereAreAndSaysSoForTheRest)
{
    const QString invalid = "Either selected printing format is not valid OR format not selected.";
    // "9" is a valid format, mdlDulmarDC, but that name is not in this list, so its case expects
    // the same message as an invalid text.
    RecordingPrinter printer({"mdlBillPrintDb", "mdlBill8X6", "mdlDulmarGen"});
    const struct Case {
        const char* text;
        const char* layout;  // nullptr: nothing printed
        int argument;
        bool message;
    } cases[] = {
        {"1", "mdlBillPrintDb", 0, false}, {"2", "mdlBill8X6", 0, false}, {"16", "mdlDulmarGen", 16, false},
        {"9", nullptr, 0, true},  // a layout this program does not print yet
        {"21", nullptr, 0, false},        {" 1", nullptr, 0, true},       {"01", nullptr, 0, true},
        {"", nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so the size check below counts this call's jobs alone.
        printer.jobs.clear();
        if (c.message)
            scripted().expect(invalid, ui::vbOK, QString());
        printing::dialogs::printInTextFormat(QString::fromLatin1(c.text), 93, 17);
        scripted().verify();
        if (!c.layout) {
            EXPECT_TRUE(printer.jobs.empty());
            continue;
        }
        // An assertion that stops the test, because jobs[0] is read next.
        ASSERT_EQ(printer.jobs.size(), 1u);
        EXPECT_EQ(printer.jobs[0].layout, c.layout);
        EXPECT_EQ(printer.jobs[0].argument, c.argument);
        EXPECT_EQ(printer.jobs[0].docKind, 93);
        EXPECT_EQ(printer.jobs[0].spId, 17);
    }
    // The last case is the empty text, which shows the message, so back() is that message box.
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
}

} // namespace
} // namespace vv::test
