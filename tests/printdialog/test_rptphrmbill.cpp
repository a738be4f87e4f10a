// "Report View" on a stored bill: the text layout of the company's format on
// Printer with Text Mode, the kind's template everywhere else, with the
// company's parameters, the document as filter, the data files by alias and,
// for templates other than the shipped ones, the party's balances.

#include "printdialog/rptphrmbill_fixture.h"

#include "common/print_fixture.h"
#include "entries/common/opendialog.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QTimer>
#include <QPrinter>
#include <QPushButton>

namespace vv::test {
namespace {

using printing::dialogs::BillTemplateExtras;
using printing::dialogs::RptPhrmBill;

// The lines without their leading blanks (centred lines).
QStringList trimmed(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << l.trimmed();
    return out;
}

QStringList parameterNames(const report::ReportJob& job)
{
    QStringList names = job.parameters().keys();
    names.sort();
    return names;
}

TEST_F(BillPrintTest, OpensOnScreenAndTextModeAsReportView)
{
    auto d = dialog();
    EXPECT_EQ(d->objectName(), "RptPhrmBill");
    EXPECT_EQ(d->windowTitle(), "Report View");
    EXPECT_TRUE(d->optScreen->isChecked());
    EXPECT_TRUE(d->optTextMode->isChecked());
    EXPECT_FALSE(d->optWinMode->isChecked());
    // No option switches a control off in this dialog.
    d->optPrinter->setChecked(true);
    EXPECT_TRUE(d->txtFileName->isEnabled());
    EXPECT_TRUE(d->frPrMode->isEnabled());
    EXPECT_EQ(d->lngPartyId, 0);
    EXPECT_FALSE(d->dtDocDate1.isValid());
    EXPECT_EQ(d->dblBilAmt, 0);
}

// The sales invoice's template gets the twelve company parameters and no
// balances, whatever the window handed over; the bill prints with its lines
// in line order, its totals and the net as its voucher has it.
TEST_F(BillPrintTest, SalesBillGetsTheCompanysParametersAndPrintsThroughItsTemplate)
{
    auto d = dialog();
    d->setProperty("lngPartyId", Party);
    d->setProperty("dtDocDate1", QDate(2024, 6, 1));
    d->setProperty("dblBilAmt", 199.0);
    const QStringList lines = printToFile(*d);

    const report::ReportJob& job = d->Cr;
    const std::pair<const char*, const char*> expected[] = {
        {"CompName", "Tarnvale Distributors"}, {"CompAdd1", "12 Mill Road"}, {"CompAdd2", "Near the Old Market"},
        {"CompCity", "Ravensford"},            {"CompPin", "560001"},        {"CompState", "Karnavar"},
        {"CompPhone", "2345678"},              {"LST", "LST-11"},            {"CST", "CST-22"},
        {"RptHdng", ""},                       {"RIW", "Rupees One Hundred Ninety Nine Only"},
        {"DrugLicNo", "DL-33"},
    };
    QStringList names;
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(job.parameter(name).toString(), QString(value)) << name;
        names << QString(name).toLower();
    }
    names.sort();
    EXPECT_EQ(parameterNames(job), names);  // nothing else: no balances
    EXPECT_EQ(job.reportFileName(), QDir(ctx().gAppPath).filePath("RptPhrmSalBil01.rpt"));
    EXPECT_EQ(job.filter().sql(), "SP.SPId = ?");
    ASSERT_EQ(job.filter().values().size(), 1u);
    EXPECT_EQ(job.filter().values()[0].toInt(), Bill);
    EXPECT_EQ(job.dataFile("year"), ctx().gYearDbPath);
    EXPECT_EQ(job.dataFile("masters"), ctx().gMstDbPath);
    EXPECT_EQ(job.windowState(), report::WindowState::Maximised);

    EXPECT_TRUE(trimmed(lines).contains("CREDIT TAX INVOICE"));
    const QStringList want = {
        "To :   Ramesh Stores                                              Bill No.  : S12",
        "       4 Temple Street                                            Date      : 01/06/2024",
        "  1 LOOSE TABS                     B12        31/Dec/2026   10.00   0.00    15.00   12.50     120.00",
        "  2 COUGH SYRUP 100ML                                        2.00   1.00    55.00   40.00      82.20",
        "                                                  Total :   12.00   1.00                      202.20",
        "                                                                  Net Amount :                199.00",
        "Rupees One Hundred Ninety Nine Only",
    };
    int at = 0;
    for (const QString& w : want) {
        const int found = int(lines.indexOf(w, at));
        EXPECT_GE(found, 0) << "missing or out of order: " << w.toStdString();
        if (found >= 0)
            at = found + 1;
    }
}

// A template of the company's own gets the party's balances: 800 opening,
// the bill of 199 and receipts of 300 and 200 before the bill date (a later
// one of 50 not) give 499; without the bill 300.
TEST_F(BillPrintTest, OtherTemplatesGetThePartysBalancesAndLastReceipt)
{
    QFile t(QDir(ctx().gAppPath).filePath("RptSalBilBal.rpt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(R"({ "format": "vevare-report/1", "title": "Bill with balances", "files": ["year"],
      "parameters": [ { "name": "PreBal", "type": "number" }, { "name": "TotBal", "type": "number" },
                      { "name": "LastPayAmt", "type": "number" }, { "name": "LastPayDate", "type": "text" } ],
      "query": "SELECT SP.SPId FROM year.SP WHERE {filter}",
      "detail": [ [ { "text": "Previous {PreBal} Total {TotBal} Last paid {LastPayAmt} on '{LastPayDate}'" } ] ] })");
    t.close();
    setFormat(93, 1, "RptSalBilBal.rpt");
    db::Connection& y = *ctx().gCnYear;
    y.execute("INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (1, 1, 1, 1, 40, 800)");
    y.execute("INSERT INTO File1 (File1Id, DocId, NewId, OldId, DocDate, ActId, ActEffect, DocAmt, CostId) VALUES "
              "(1, '93', 1, 1, '2024-06-01', 40, '1', 199, 1), (2, '67', 1, 1, '2024-05-10', 1, '1', 300, 1), "
              "(3, '67', 1, 1, '2024-05-20', 1, '1', 200, 1), (4, '67', 1, 1, '2024-06-02', 1, '1', 50, 1)");
    y.execute("INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES "
              "(1, 2, 40, '2', 300), (2, 3, 40, '2', 200), (3, 4, 40, '2', 50)");

    auto d = dialog();
    d->setProperty("lngPartyId", Party);
    d->setProperty("dtDocDate1", QDate(2024, 6, 1));
    d->setProperty("dblBilAmt", 199.0);
    QStringList lines = printToFile(*d);
    EXPECT_DOUBLE_EQ(d->Cr.parameter("TotBal").toDouble(), 499);
    EXPECT_DOUBLE_EQ(d->Cr.parameter("PreBal").toDouble(), 300);
    EXPECT_DOUBLE_EQ(d->Cr.parameter("LastPayAmt").toDouble(), 200);
    EXPECT_EQ(d->Cr.parameter("LastPayDate").toString(), "20-May-2024");
    EXPECT_TRUE(d->Cr.hasParameter("DrugLicNo"));
    EXPECT_TRUE(lines.contains("Previous 300 Total 499 Last paid 200 on '20-May-2024'")) << lines.join("\n").toStdString();

    // A window that names no party (the purchase, the returns): 0 and no date.
    auto other = dialog();
    lines = printToFile(*other, "other.txt");
    EXPECT_TRUE(lines.contains("Previous 0 Total 0 Last paid 0 on ''")) << lines.join("\n").toStdString();
}

TEST(BillTemplateExtras, ByTheTemplatesNameTrimmedInAnyCase)
{
    const std::pair<const char*, BillTemplateExtras> cases[] = {
        {"RptPhrmSalBil01.rpt", BillTemplateExtras::None},  {"rptphrmgrnbill.rpt", BillTemplateExtras::None},
        {" RptPhrmPurBill.rpt ", BillTemplateExtras::None}, {"RPTPHRMDCBILL.RPT", BillTemplateExtras::None},
        {"RptBilCnt.rpt", BillTemplateExtras::None},        {"RptSalPhrmSer.rpt", BillTemplateExtras::None},
        {"RptStokistBill.rpt", BillTemplateExtras::Summary}, {"rptmorvanebill.RPT", BillTemplateExtras::Summary},
        {"RptPhrmSalBil02.rpt", BillTemplateExtras::Balances}, {"RptSalBilBal.rpt", BillTemplateExtras::Balances},
    };
    for (const auto& [name, extras] : cases)
        EXPECT_EQ(printing::dialogs::billTemplateExtras(name), extras) << name;
}

// A note whose template is named in lower case: that template, run with no
// balances even when a party is handed over.
TEST_F(BillPrintTest, GoodsReceivedTemplateInLowerCaseGetsNoBalances)
{
    storeBill(8, 94, "G", 3, Party);
    setFormat(94, 1, "rptphrmgrnbill.rpt");
    ctx().gDocId = 94;
    ctx().gSpId = 8;
    auto d = dialog();
    d->setProperty("lngPartyId", Party);
    d->setProperty("dtDocDate1", QDate(2024, 6, 1));
    d->setProperty("dblBilAmt", 199.0);
    const QStringList lines = printToFile(*d);
    for (const char* p : {"PreBal", "TotBal", "LastPayAmt", "LastPayDate"})
        EXPECT_FALSE(d->Cr.hasParameter(p)) << p;
    EXPECT_EQ(parameterNames(d->Cr).size(), 12);
    EXPECT_TRUE(lines.contains("From : Ramesh Stores                                            G.R.N. No.  : G3"))
        << lines.join("\n").toStdString();
}

// Every shipped template prints its kind's bill: the title, the party, the
// lines and the net.
TEST_F(BillPrintTest, EachShippedTemplatePrintsItsKindsBill)
{
    storeBill(8, 92, "P", 4, Party);
    storeBill(9, 94, "G", 3, Party);
    storeBill(10, 210, "R", 5, Party, 1);  // on the cash account
    const struct Case {
        int kind;
        long spId;
        const char* title;
        const char* numberLine;
    } cases[] = {
        {92, 8, "PURCHASE VOUCHER", "From : Ramesh Stores                                            Voucher No. : P4"},
        {94, 9, "GOODS RECEIVED NOTE", "From : Ramesh Stores                                            G.R.N. No.  : G3"},
        {210, 10, "CASH TAX INVOICE", "To :   Ramesh Stores                                              Bill No.  : R5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ctx().gDocId = c.kind;
        ctx().gSpId = c.spId;
        auto d = dialog();
        const QStringList lines = printToFile(*d, QString::number(c.kind) + ".txt");
        EXPECT_TRUE(trimmed(lines).contains(c.title));
        EXPECT_TRUE(lines.contains(c.numberLine)) << lines.join("\n").toStdString();
        EXPECT_TRUE(lines.contains(
            "  1 LOOSE TABS                     B12        31/Dec/2026   10.00   0.00    15.00   12.50     120.00"));
        EXPECT_TRUE(lines.contains(
            "                                                                  Net Amount :                199.00"));
    }
}

// Screen with Text Mode still selected shows the template in the main
// window; no text layout is used.
TEST_F(BillPrintTest, ScreenWithTextModeShowsTheTemplate)
{
    RecordingPrinter printer({"mdlBill8X6"});
    auto d = dialog();
    ASSERT_TRUE(d->optScreen->isChecked() && d->optTextMode->isChecked());
    d->cmdOk_Click();
    EXPECT_TRUE(printer.jobs.empty());
    auto* preview = qobject_cast<report::ReportPreview*>(d->Cr.previewWindow());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(mainWindow->isAncestorOf(preview));
    EXPECT_TRUE(report::documentText(preview->document()).contains("Ramesh Stores"));
}

// Printer with Text Mode prints in the layout of the company's text format
// for the kind, compared as it stands.
TEST_F(BillPrintTest, PrinterWithTextModePrintsTheCompanysTextFormat)
{
    RecordingPrinter printer({"mdlDulmarGen"});
    auto d = dialog();
    d->optPrinter->setChecked(true);
    setFormat(93, 2, "16");
    d->cmdOk_Click();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].layout, "mdlDulmarGen");
    EXPECT_EQ(printer.jobs[0].argument, 16);
    EXPECT_EQ(printer.jobs[0].docKind, 93);
    EXPECT_EQ(printer.jobs[0].spId, Bill);
    EXPECT_TRUE(d->Cr.reportFileName().isEmpty());  // no template ran

    setFormat(93, 2, " 16");
    scripted().expect("Either selected printing format is not valid OR format not selected.");
    d->cmdOk_Click();
    EXPECT_EQ(printer.jobs.size(), 1u);
}

TEST_F(BillPrintTest, PrinterWithWindowModePrintsTheTemplate)
{
    const QString pdf = out.filePath("printed.pdf");
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    auto d = dialog();
    d->optPrinter->setChecked(true);
    d->optWinMode->setChecked(true);
    d->cmdOk_Click();
    report::setPrinterFactory(previous);
    EXPECT_EQ(d->Cr.destination(), report::Destination::Printer);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// OK on the printer tells whether the printer could not be reached, so that
// a window that drove the dialog unseen shows it: a text bill for a port
// leading nowhere with no default queue, a template with no printer to
// print on. A print that went, or went to the screen, missed nothing.
TEST_F(BillPrintTest, APrinterThatCannotBeReachedIsMissed)
{
    auto fake = std::make_unique<FakePrinters>();
    FakePrinters* printers = fake.get();
    auto previousSystem = print::setPrinterSystem(std::move(fake));
    const report::PrinterFactory previousFactory = report::setPrinterFactory([]() -> std::unique_ptr<QPrinter> {
        throw report::ReportError(report::ReportError::OutputFailed, "No printer is installed.");
    });
    setFormat(93, 2, "1");
    auto d = dialog();
    d->optPrinter->setChecked(true);
    d->optTextMode->setChecked(true);
    scripted().expect("Invalid Printer Name.\nThe printer port LPT1 leads to no device", ui::vbOK, "Message");
    d->cmdOk_Click();
    EXPECT_TRUE(d->printerMissed());
    EXPECT_TRUE(d->property("printerMissed").toBool());

    printers->installed = {"Office"};
    printers->defaultQueue = "Office";
    d->cmdOk_Click();
    EXPECT_FALSE(d->printerMissed());
    EXPECT_FALSE(printers->jobs["Office"].isEmpty());

    d->optWinMode->setChecked(true);
    scripted().expect("(Printing) ", ui::vbOK, "Informative message");
    d->cmdOk_Click();
    EXPECT_TRUE(d->printerMissed());
    d->optScreen->setChecked(true);
    d->cmdOk_Click();
    EXPECT_FALSE(d->printerMissed());
    EXPECT_NE(d->Cr.previewWindow(), nullptr);

    report::setPrinterFactory(previousFactory);
    print::setPrinterSystem(std::move(previousSystem));
}

// The clerk's OK on the printer that cannot be reached: after the message
// the dialog stands on the screen output, so the next OK shows the bill.
TEST_F(BillPrintTest, OkOnAPrinterThatCannotBeReachedTurnsToTheScreen)
{
    ScopedPrinters noPrinters;
    setFormat(93, 2, "1");
    auto d = dialog();
    d->optPrinter->setChecked(true);
    d->optTextMode->setChecked(true);
    scripted().expect("Invalid Printer Name.\nThe printer port LPT1 leads to no device", ui::vbOK, "Message");
    d->cmdOk->click();
    EXPECT_TRUE(d->optScreen->isChecked());
    EXPECT_TRUE(d->printerMissed());
}

// A print command that drives its dialog unseen (the company's print mode
// is the text layout to the printer), on a computer whose printer cannot be
// reached: the message says why, then the dialog comes up on the screen
// output, whichever dialog the kind prints through.
TEST_F(BillPrintTest, ADrivenPrintThatMissesThePrinterShowsTheDialogOnTheScreen)
{
    struct Case {
        const char* dialog;
        int kind;
    } cases[] = {{"RptPhrmBill", 93}, {"RptSalesBill", 10}};
    ScopedPrinters noPrinters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        storeBill(Bill + c.kind, c.kind, "P", 1, Party);
        setFormat(c.kind, 2, "1");
        ctx().gDocId = c.kind;
        ctx().gSpId = Bill + c.kind;
        scripted().expect("Invalid Printer Name.\nThe printer port LPT1 leads to no device", ui::vbOK, "Message");
        QString shown;
        bool onScreen = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = d->objectName();
                if (auto* screen = d->findChild<QRadioButton*>("optScreen"))
                    onScreen = screen->isChecked();
                d->close();
            }
        });
        closer.start();
        entries::PrintRequest r;
        r.dialog = QString::fromLatin1(c.dialog);
        r.mode = 0;
        EXPECT_TRUE(entries::openPrintDialog(nullptr, r));
        EXPECT_EQ(shown.toStdString(), c.dialog);
        EXPECT_TRUE(onScreen);
    }
}

TEST_F(BillPrintTest, NoTemplateForTheKindRunsNothing)
{
    setFormat(93, 1, "RptNotThere.rpt");
    auto d = dialog();
    scripted().expect("Report file Name not found.", ui::vbOK, "Validation Message");
    d->cmdOk_Click();
    EXPECT_EQ(d->Cr.previewWindow(), nullptr);
    EXPECT_TRUE(d->Cr.reportFileName().isEmpty());
}

// File without a name: asked for, nothing run.
TEST_F(BillPrintTest, FileWithoutANameRunsNothing)
{
    auto d = dialog();
    d->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    d->cmdOk_Click();
    EXPECT_TRUE(d->Cr.reportFileName().isEmpty());
}

// A failing run (here a template whose query names a table the files do not
// have) is reported as a printing error and the dialog stays usable.
TEST_F(BillPrintTest, AFailingRunIsReportedAsAPrintingError)
{
    QFile t(QDir(ctx().gAppPath).filePath("RptBroken.rpt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(R"({ "format": "vevare-report/1", "files": ["year"], "query": "SELECT X FROM year.NoSuchTable WHERE {filter}",
      "detail": [ [ { "field": "X" } ] ] })");
    t.close();
    setFormat(93, 1, "RptBroken.rpt");
    auto d = dialog();
    scripted().expect("(Printing) ", ui::vbOK, "Informative message");
    d->cmdOk_Click();
    scripted().verify();
    setFormat(93, 1, "RptPhrmSalBil01.rpt");
    EXPECT_FALSE(printToFile(*d).isEmpty());
}

} // namespace
} // namespace vv::test
