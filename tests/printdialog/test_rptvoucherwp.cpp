// "Report View" of the vouchers on a stored receipt and deposit: the caption
// by kind, also after activation; Printer with Text Mode by the company's
// voucher format as a table; the kind's template everywhere else with the
// company's parameters, the voucher as filter and the amount in words;
// the refusals of File, Window Mode and cheque-print mode.

#include "app/windowregistry.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "printing/dialogs/RptVoucherWP.h"
#include "printing/voucherprint_fixture.h"
#include "support/pdf_printer.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace vv::test {
namespace {

using printing::dialogs::RptVoucherWP;

// Each test starts with one stored receipt and one stored deposit. Which of them prints is decided
// by the shared context (gDocId, gSpId, gAmtInWords) and by the format rows in PrnFrmt, not by
// arguments to the dialog, so a test sets those first and then presses OK.
class VoucherDialogTest : public VoucherPrintTest {
protected:
    void SetUp() override
    {
        VoucherPrintTest::SetUp();
        report::installTemplates(ctx().gAppPath);
        // Three parties at 100, 200 and 300 make the 600 that the amount in words and the
        // template's total are checked against.
        rv = store(receipt(1, {{Ramesh, 100}, {Kiran, 200}, {Anand, 300}}));
        Spec d;
        d.kind = 62;
        d.pref = "D";
        d.act = Bank;
        d.amount = 1357.5;
        d.remark = "Cash paid in";
        // The notes add up to the deposit's amount: 10 x 5 = 50, 500 x 2 = 1000 and 100 x 3 = 300,
        // plus 7.5 entered under "-1" as an amount rather than a count, which gives 1357.5. Change
        // one and d.amount has to follow.
        d.notes = {{"10", 5}, {"-1", 7.5}, {"500", 2}, {"100", 3}};
        cd = store(d);
        // The receipt is the voucher in hand when a test begins; a test on the deposit calls
        // hand() again.
        hand(67, rv, "Rupees Six Hundred Only");
    }
    // The words are passed in ready-made and are not worked out from the stored amount, so kind,
    // id and words must be kept in step by the caller.
    static void hand(int kind, qint64 id, const QString& words)
    {
        ctx().gDocId = kind;
        ctx().gSpId = id;
        ctx().gAmtInWords = words;
    }
    // formatKind 1 holds the template's file name and 2 the text format's number. This is an
    // UPDATE, so a kind without a row in PrnFrmt stays without one and no error is raised.
    static void setFormat(int kind, int formatKind, const QString& name)
    {
        ctx().gCnSet->execute("UPDATE PrnFrmt SET FrmtName = ? WHERE NewId = 1 AND DocId = ? AND OldId = ?",
                              {name, kind, formatKind});
    }
    // The dialog is created by its name through the window registry. The returned pointer owns it,
    // so delete-on-close is switched off; otherwise closing the dialog would free it a second
    // time.
    std::unique_ptr<RptVoucherWP> dialog()
    {
        auto* d = qobject_cast<RptVoucherWP*>(app::WindowRegistry::instance().create("RptVoucherWP", nullptr));
        EXPECT_NE(d, nullptr);
        if (d)
            d->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<RptVoucherWP>(d);
    }
    // With no preview open the result is an empty string, so a check for expected text fails
    // instead of crashing.
    static QString previewText(const RptVoucherWP& d)
    {
        auto* preview = qobject_cast<report::ReportPreview*>(d.Cr.previewWindow());
        return preview ? report::documentText(preview->document()) : QString();
    }

    qint64 rv = 0, cd = 0;
    QTemporaryDir out;
};

TEST_F(VoucherDialogTest, TheCaptionNamesTheKindOnOpeningAndOnActivation)
{
    // 93 is not one of the voucher kinds and shows the caption used when no kind matches.
    const std::pair<int, const char*> captions[] = {
        {62, "Cash Deposit Report"},    {63, "Cash Withdrawal Report"}, {67, "Receipt Voucher Report"},
        {68, "Payment Voucher Report"}, {69, "Jernal Voucher Report"},  {70, "Debit Note Report"},
        {71, "Credit Note Report"},     {93, "Report View"},
    };
    for (const auto& [kind, caption] : captions) {
        ctx().gDocId = kind;
        auto d = dialog();
        EXPECT_EQ(d->windowTitle(), caption) << kind;
        EXPECT_TRUE(d->optScreen->isChecked());
        EXPECT_TRUE(d->optTextMode->isChecked());
        // Text Mode is checked but its frame is disabled, because the mode can be chosen only
        // while Printer is the output.
        EXPECT_FALSE(d->frPrMode->isEnabled());
        EXPECT_FALSE(d->txtFileName->isEnabled());
    }

    // The one dialog, reused for another kind: activated again, it names that kind.
    ctx().gDocId = 67;
    auto d = dialog();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // A second window has to take the activation away first: activating a window that is already
    // active sends no new activation event, and the caption would not be looked at again.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The kind changes while the dialog is inactive, so only the coming activation can bring the
    // new caption.
    ctx().gDocId = 62;
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    EXPECT_EQ(d->windowTitle(), "Cash Deposit Report");

    // The output option switches the mode frame and the file box.
    d->optPrinter->setChecked(true);
    EXPECT_TRUE(d->frPrMode->isEnabled());
    EXPECT_FALSE(d->txtFileName->isEnabled());
    d->optFile->setChecked(true);
    EXPECT_FALSE(d->frPrMode->isEnabled());
    EXPECT_TRUE(d->txtFileName->isEnabled());
}

TEST_F(VoucherDialogTest, PrinterWithTextModePrintsByTheVoucherFormat)
{
    struct Case {
        const char* format;
        const char* layout;  // golden folder; null: nothing printed
        const char* file;
        const char* message;
        const char* title;
    };
    // Formats 8 and 55 share one layout and 9 uses the shorter one. An empty format and an unknown
    // one (7) are both refused, each with its own message.
    const Case cases[] = {
        {"8", "MdlLotPrint8X6", "RptRVWP.txt", nullptr, nullptr},
        {"55", "MdlLotPrint8X6", "RptRVWP.txt", nullptr, nullptr},
        {"9", "MdlLotPrint5X6", "RptRVWP5.txt", nullptr, nullptr},
        {"", nullptr, nullptr, "Printing format is not defined.", "Validation Message"},
        {"7", nullptr, nullptr, "Either selected printing format is not valid OR format not selected.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Files and port output left by the previous case are cleared, or they could satisfy this
        // case's comparison, or spoil the check that nothing was printed.
        QFile::remove(billFile("RptRVWP.txt"));
        QFile::remove(billFile("RptRVWP5.txt"));
        clearPort();
        setFormat(67, 2, c.format);
        auto d = dialog();
        d->optPrinter->setChecked(true);
        if (c.message)
            scripted().expect(c.message, ui::vbOK, c.title ? c.title : QString());
        // The expected message is registered before this call because the message box is answered
        // while the click is still running.
        d->cmdOk_Click();
        EXPECT_TRUE(d->Cr.reportFileName().isEmpty()) << "no template ran";
        if (c.layout) {
            const QByteArray expected = golden(c.layout, "receipt_three.txt");
            // The same bytes must reach both the text file and the port.
            EXPECT_EQ(readAll(billFile(c.file)), expected);
            EXPECT_EQ(sent(), expected);
        } else {
            EXPECT_TRUE(sent().isEmpty());
            EXPECT_FALSE(QFile::exists(billFile("RptRVWP.txt")));
        }
        scripted().verify();
    }
}

// Screen with Text Mode still selected runs the template; so do Printer
// with Window Mode and File.
TEST_F(VoucherDialogTest, ScreenRunsTheKindsTemplateWithTheCompanysParameters)
{
    const struct Case {
        int kind;
        qint64* id;
        const char* words;
        const char* templ;
        QStringList shows;
    } cases[] = {
        {67, &rv, "Rupees Six Hundred Only", "RptRcptVchr.rpt", {"RECEIPT VOUCHER", "Ramesh Stores", "Anand Pharma", "600.00"}},
        {62, &cd, "Rupees One Thousand  Three Hundred  Fifty- Seven And Paise Fifty- Only", "RptCashDepVchr.rpt",
         {"CASH DEPOSIT", "Canara Bank", "Coins", "1000.00", "1357.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        hand(c.kind, *c.id, c.words);
        auto d = dialog();
        d->cmdOk_Click();
        EXPECT_TRUE(d->Cr.reportFileName().endsWith(c.templ)) << d->Cr.reportFileName().toStdString();
        const std::pair<const char*, const char*> params[] = {
            {"CompName", "Tarnvale Medicals"},
            {"Address", "12 Mill Road Near Bus Stand"},
            {"City", "Kochi - 682001"},
            {"RIW", c.words},
            {"CompPhone", "Ph. 0484 220011"},
        };
        // Together with the five values compared below, the count rules out any additional
        // parameter.
        EXPECT_EQ(d->Cr.parameters().size(), 5);
        for (const auto& [name, value] : params)
            EXPECT_EQ(d->Cr.parameter(name).toString(), value) << name;
        EXPECT_TRUE(d->Cr.parameter("RIW").toString().endsWith(" Only"));
        ASSERT_EQ(d->Cr.filter().values().size(), 1u);
        EXPECT_EQ(d->Cr.filter().values()[0].toInt(), *c.id);
        EXPECT_TRUE(d->Cr.filter().sql().contains("File1.File1Id")) << d->Cr.filter().sql().toStdString();
        EXPECT_EQ(d->Cr.dataFile("year"), ctx().gYearDbPath);
        EXPECT_EQ(d->Cr.dataFile("masters"), ctx().gMstDbPath);
        EXPECT_EQ(d->Cr.windowState(), report::WindowState::Maximised);
        const QString text = previewText(*d);
        for (const QString& s : c.shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        // Kiran is a party of the receipt only, so the name on the deposit would mean the filter
        // let another voucher in. For kind 67 this check passes whatever the text is.
        EXPECT_FALSE(text.contains("Kiran Medicals") && c.kind == 62);
        EXPECT_TRUE(sent().isEmpty());
    }

    // The template to a file, and to the printer in Window Mode.
    hand(67, rv, "Rupees Six Hundred Only");
    auto d = dialog();
    d->optFile->setChecked(true);
    d->txtFileName->setText(out.filePath("rv.txt"));
    d->cmdOk_Click();
    QFile f(out.filePath("rv.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    EXPECT_TRUE(file.contains("RECEIPT VOUCHER") && file.contains("Kiran Medicals")) << file.toStdString();
    const QString pdf = out.filePath("printed.pdf");
    // The printer factory is global. The previous one is put back right after the click, so that
    // later tests do not print into this test's temporary folder.
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    d->optPrinter->setChecked(true);
    d->optWinMode->setChecked(true);
    d->cmdOk_Click();
    report::setPrinterFactory(previous);
    EXPECT_EQ(d->Cr.destination(), report::Destination::Printer);
    // The size is 0 for a missing file too, so this covers both that the PDF exists and that it
    // has content.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(VoucherDialogTest, WhatOKRefusesRunsNothing)
{
    // File without a name: said, the focus in the box.
    auto d = dialog();
    // The window must be shown and active, since focusWidget() returns null while the application
    // has no active window.
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    d->cmdOk_Click();
    EXPECT_EQ(QApplication::focusWidget(), d->txtFileName);
    EXPECT_TRUE(d->Cr.reportFileName().isEmpty());

    // A template the program folder does not have: no template selected.
    setFormat(67, 1, "RptNotThere.rpt");
    // Screen needs no file name, which leaves the missing template as the reason for the refusal.
    d->optScreen->setChecked(true);
    scripted().expect("Report File not Selected.", ui::vbOK, "Validation Message");
    d->cmdOk_Click();
    EXPECT_EQ(d->Cr.previewWindow(), nullptr);

    // Cheque-print mode names its own template, which is not shipped.
    d->blnChqPrn = true;
    scripted().expect("Following file is missing.\r\r", ui::vbOK, "Information message");
    d->cmdOk_Click();
    // Unlike the refusals above, this one comes after the job has been given its template. The
    // name comes from the mode, not from the format row, which still says RptNotThere.rpt.
    EXPECT_TRUE(d->Cr.reportFileName().endsWith("RptChqPrn.rpt"));
    EXPECT_EQ(d->Cr.previewWindow(), nullptr);
    scripted().verify();
}

// A voucher deleted on another workstation after the dialog was opened:
// Screen, File and Printer in Window Mode say so as Text Mode does, and print nothing.
TEST_F(VoucherDialogTest, ADeletedVoucherPrintsNothingOnAnyOutput)
{
    const QString pdf = out.filePath("printed.pdf");
    const test::PdfPrinter pdfPrinter(pdf);
    auto d = dialog();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // The voucher goes after the dialog is open, its File2 lines before the File1 row they refer
    // to. gSpId still holds the old id, so the loss can only be noticed on OK.
    year().execute("DELETE FROM File2 WHERE File1Id = ?", {rv});
    year().execute("DELETE FROM File1 WHERE File1Id = ?", {rv});
    // The output clicked, the file name typed, Enter on OK.
    for (QRadioButton* output : {d->optScreen, d->optFile, d->optPrinter}) {
        SCOPED_TRACE(output->objectName().toStdString());
        QTest::mouseClick(output, Qt::LeftButton);
        // The file box is enabled only under File and the mode frame only under Printer, so the
        // output is clicked before either is used.
        if (output == d->optFile)
            QTest::keyClicks(d->txtFileName, out.filePath("rv.txt"));
        if (output == d->optPrinter)
            QTest::mouseClick(d->optWinMode, Qt::LeftButton);
        d->cmdOk->setFocus();
        // Expected and verified in every pass, so each output has to give the message itself.
        scripted().expect("Somebody else has deleted this record.");
        QTest::keyClick(d->cmdOk, Qt::Key_Return);
        scripted().verify();
        EXPECT_EQ(d->Cr.previewWindow(), nullptr);
    }
    // Neither file may exist, not even empty: the refusal has to come before any output is opened.
    EXPECT_FALSE(QFile::exists(out.filePath("rv.txt")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(sent().isEmpty());
}

} // namespace
} // namespace vv::test
