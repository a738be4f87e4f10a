// The sales invoice printing its bill through "Report View": by the print
// mode of the company, the text layout of the company's format (mode 0)
// without showing the dialog, the template on the screen (mode 2), or the
// dialog shown for the clerk (mode 3) with the bill's party, date and net.

#include "salesbatch/salesbatch_fixture.h"

#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "printdialog/recording_printer.h"
#include "printing/dialogs/RptPhrmBill.h"
#include "common/print_fixture.h"

#include <QDir>
#include <QFile>

namespace vv::test {
namespace {

class SalesPrintTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        report::installTemplates(ctx().gAppPath);
    }
    // The company's print mode of the wholesale bill (option 35).
    static void setPrintMode(const QString& mode)
    {
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = substr(NewRes1, 1, 34) || ? WHERE NewId = 1", {mode});
    }
};

// Mode 0: Save&Print prints the bill just saved in the company's text format
// for the kind ("2", the 8X6 layout); a refused save prints nothing.
TEST_F(SalesPrintTest, SavePrintInModeZeroPrintsTheSavedBillInTheTextFormat)
{
    RecordingPrinter printer({"mdlBillPrintDb", "mdlBill8X6"});
    setPrintMode("0");
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "12");
    w->TxtParty->clear();
    ItemDocWindow::setTagId(w->TxtParty, 0);
    scripted().expect("Please select the party.");
    w->runCommand(ItemDocWindow::CmdSavePrint);
    EXPECT_FALSE(w->blnSaved);
    EXPECT_TRUE(printer.jobs.empty());

    w->TxtParty->setText("R1");
    ASSERT_TRUE(w->TxtParty_Validate());
    {
        ModalCloser billwise;
        w->runCommand(ItemDocWindow::CmdSavePrint);
    }
    ASSERT_TRUE(w->blnSaved);
    const long saved = long(year().query("Select SPId from SP where DocId = 93").field(0, 0).toInt());
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].layout, "mdlBill8X6");
    EXPECT_EQ(printer.jobs[0].argument, 0);
    EXPECT_EQ(printer.jobs[0].docKind, 93);
    EXPECT_EQ(printer.jobs[0].spId, saved);
}

// Mode 2: Print shows the stored bill on the screen through the sales
// invoice's template, inside the main window.
TEST_F(SalesPrintTest, PrintInModeTwoShowsTheBillThroughItsTemplate)
{
    RecordingPrinter printer({"mdlBill8X6"});
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    setPrintMode("2");
    FrmSalesPhrmI* w = open(93);
    ASSERT_TRUE(w->showStored(sp));
    w->runCommand(ItemDocWindow::CmdPrint);
    EXPECT_TRUE(printer.jobs.empty());
    const QList<report::ReportPreview*> previews = mainWindow->findChildren<report::ReportPreview*>();
    ASSERT_EQ(previews.size(), 1);
    const QString text = report::documentText(previews[0]->document());
    EXPECT_TRUE(text.contains("CREDIT TAX INVOICE"));
    EXPECT_TRUE(text.contains("Ramesh Stores"));
    EXPECT_TRUE(text.contains("LOOSE TABS"));
    EXPECT_TRUE(text.contains("Net Amount :                 20.00")) << text.toStdString();
}

// Mode 3: the dialog shown for the clerk, told the bill's party, date and net.
TEST_F(SalesPrintTest, PrintInModeThreeShowsReportViewWithTheBill)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    setPrintMode("3");
    FrmSalesPhrmI* w = open(93);
    ASSERT_TRUE(w->showStored(sp));
    QString seen;
    onModal<printing::dialogs::RptPhrmBill>([&](printing::dialogs::RptPhrmBill& d) {
        seen = QString("%1|%2|%3|%4|%5")
                   .arg(d.windowTitle())
                   .arg(d.lngPartyId)
                   .arg(d.dtDocDate1.toString(Qt::ISODate))
                   .arg(d.dblBilAmt)
                   .arg(d.optScreen->isChecked() && d.optTextMode->isChecked());
        QTest::keyClick(d.txtFileName, Qt::Key_Escape);
    });
    w->runCommand(ItemDocWindow::CmdPrint);
    EXPECT_EQ(seen, "Sales Invoice Report|40|2024-06-01|20|1");
}

// Mode 0 with the counter layout (format "3") and the Lintro layout
// ("18"): the bill typed and saved goes to LPT1 as the layout's bill file,
// byte for byte, one page of 36 lines.
TEST_F(SalesPrintTest, SavePrintInModeZeroPrintsTheCounterAndLintroLayouts)
{
    ScopedPrinters printers;
    const QString folder = QDir(ctx().gAppPath).filePath("Bills");
    ctx().gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {folder});
    const QString port = QDir(ctx().gAppPath).filePath("lpt1.dev");
    printers->ports["LPT1"] = port;
    setPrintMode("0");
    struct Case {
        const char* format;
        const char* file;
        QByteArray mark;  // what only that layout's head says
    };
    int no = 1;
    for (const Case& c : {Case{"3", "Cntr8X6.txt", "Dr. Name    : "}, Case{"18", "Lintro.txt", "TAX INVOICE (CREDIT)"}}) {
        SCOPED_TRACE(c.format);
        QFile(port).open(QIODevice::WriteOnly | QIODevice::Truncate);
        ctx().gCnSet->execute("UPDATE PrnFrmt SET FrmtName = ? WHERE NewId = 1 AND DocId = 93 AND OldId = 2",
                              {QString::fromLatin1(c.format)});
        FrmSalesPhrmI* w = newBill(no++);
        typeCell(*w, 1, colPrdCode, "LT");
        typeCell(*w, 1, colRate, "12");
        w->TxtParty->setText("R1");
        ASSERT_TRUE(w->TxtParty_Validate());
        {
            ModalCloser billwise;
            w->runCommand(ItemDocWindow::CmdSavePrint);
        }
        ASSERT_TRUE(w->blnSaved);
        const QByteArray sent = readAll(port);
        EXPECT_EQ(sent, readAll(QDir(folder).filePath(QString::fromLatin1(c.file))));
        EXPECT_EQ(sent.count("\r\n"), 36);
        EXPECT_TRUE(sent.contains(c.mark));
    }
}

} // namespace
} // namespace vv::test
