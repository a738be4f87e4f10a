// The print-dialog frame every print dialog is a profile of: what the output
// options switch on and off under each rule, the file-name check, Enter as
// Tab, Esc, and OK leaving the dialog open.

#include "printing/dialogs/printdialog.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

using printing::dialogs::OutputRule;
using printing::dialogs::PrintDialog;
using printing::dialogs::PrintDialogProfile;

// A dialog of the frame whose OK only points its report at the chosen output.
class ProbeDialog : public PrintDialog {
public:
    explicit ProbeDialog(PrintDialogProfile p) : PrintDialog(std::move(p)) {}
    void cmdOk_Click() override
    {
        ++oks;
        resetReport();
        destinationSet = setReportDestination();
    }
    int oks = 0;
    bool destinationSet = false;
};

PrintDialogProfile profile(OutputRule rule, bool fileOn, bool modeOn)
{
    PrintDialogProfile p;
    p.name = "RptProbe";
    p.printModes = {{"optTextMode", "Text Mode"}, {"optWinMode", "Window Mode"}};
    p.outputRule = rule;
    p.fileNameEnabled = fileOn;
    p.printModeEnabled = modeOn;
    return p;
}

void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(PrintDialogFrame, OpensOnScreenWithTheProfilesFirstState)
{
    ProbeDialog d(profile(OutputRule::ModeAndFile, false, false));
    EXPECT_EQ(d.objectName(), "RptProbe");
    EXPECT_EQ(d.windowTitle(), "Report View");
    EXPECT_TRUE(d.optScreen->isChecked());
    EXPECT_TRUE(d.printMode("optTextMode")->isChecked());
    EXPECT_FALSE(d.txtFileName->isEnabled());
    EXPECT_FALSE(d.frPrMode->isEnabled());
    EXPECT_EQ(d.Frame2->title(), "Out Put");
    EXPECT_EQ(d.frPrMode->title(), "Print Mode");
}

TEST(PrintDialogFrame, EachRuleSwitchesTheFileBoxAndPrintModeAsTheOptionChosen)
{
    const struct Case {
        OutputRule rule;
        const char* option;
        bool clicked;  // false: ticked by a window presetting the dialog
        bool fileOn, modeOn;
    } cases[] = {
        {OutputRule::ModeAndFile, "optPrinter", true, false, true},
        {OutputRule::ModeAndFile, "optFile", true, true, false},
        {OutputRule::ModeAndFile, "optFile", false, true, false},
        {OutputRule::FileOnly, "optPrinter", true, false, true},
        {OutputRule::FileOnly, "optFile", true, true, true},
        {OutputRule::None, "optPrinter", true, true, true},
        {OutputRule::None, "optFile", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.clicked ? " clicked" : " preset") + " rule "
                     + std::to_string(int(c.rule)));
        ProbeDialog d(profile(c.rule, true, true));
        showActive(d);
        auto* o = d.findChild<QRadioButton*>(c.option);
        if (c.clicked)
            QTest::mouseClick(o, Qt::LeftButton);
        else
            o->setChecked(true);
        EXPECT_TRUE(o->isChecked());
        EXPECT_EQ(d.txtFileName->isEnabled(), c.fileOn);
        EXPECT_EQ(d.frPrMode->isEnabled(), c.modeOn);
        if (c.rule == OutputRule::ModeAndFile) {
            // Back to Screen: both off again.
            QTest::mouseClick(d.optScreen, Qt::LeftButton);
            EXPECT_FALSE(d.txtFileName->isEnabled());
            EXPECT_FALSE(d.frPrMode->isEnabled());
        }
    }
}

// File with an empty box: the message, the focus back in the box, nothing
// run, the dialog still open. Enter moves from the box to OK, and Enter on
// OK presses it.
TEST(PrintDialogFrame, FileWithoutANameAsksForOneThenPrintsToTheNameTyped)
{
    ProbeDialog d(profile(OutputRule::ModeAndFile, false, false));
    showActive(d);
    QTest::mouseClick(d.optFile, Qt::LeftButton);
    d.cmdOk->setFocus();
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    QTest::keyClick(d.cmdOk, Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(d.oks, 1);
    EXPECT_FALSE(d.destinationSet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.txtFileName->hasFocus(); }, 2000));
    EXPECT_TRUE(d.isVisible());

    QTest::keyClicks(d.txtFileName, "bill out.pdf");
    QTest::keyClick(d.txtFileName, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.cmdOk->hasFocus(); }, 2000));
    QTest::keyClick(d.cmdOk, Qt::Key_Return);
    EXPECT_EQ(d.oks, 2);
    EXPECT_TRUE(d.destinationSet);
    EXPECT_EQ(d.Cr.destination(), report::Destination::File);
    EXPECT_EQ(d.Cr.fileName(), "bill out.pdf");
    EXPECT_TRUE(d.isVisible());  // OK leaves the dialog open

    // The next OK starts from a cleared report: Screen leaves no file name behind.
    QTest::mouseClick(d.optScreen, Qt::LeftButton);
    d.cmdOk->click();
    EXPECT_EQ(d.Cr.destination(), report::Destination::Preview);
    EXPECT_TRUE(d.Cr.fileName().isEmpty());
    EXPECT_EQ(d.Cr.windowState(), report::WindowState::Maximised);
}

TEST(PrintDialogFrame, EscClosesTheDialogFromAnyControl)
{
    for (const char* control : {"txtFileName", "optScreen", "cmdOk"}) {
        SCOPED_TRACE(control);
        ProbeDialog d(profile(OutputRule::None, true, true));
        showActive(d);
        auto* w = d.findChild<QWidget*>(control);
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000));
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.oks, 0);
    }
}

} // namespace
} // namespace vv::test
