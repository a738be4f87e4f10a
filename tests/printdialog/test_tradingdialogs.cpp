// The print dialogs of the trading documents and stock vouchers, opened by
// name: their text formats, the cash bill, their templates with the
// company's values, and the stock voucher taken from its window.

#include "printing/dialogs/tradingdialogs.h"
#include "printdialog/rptphrmbill_fixture.h"
#include "support/pdf_printer.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vv;
using namespace vv::printing::dialogs;
using vv::test::RecordingPrinter;
using vv::test::scripted;

namespace {

// Opens the trading and stock print dialogs by their registered names, sets output and print mode,
// presses OK and checks where the print went. Text layouts end up as jobs in a RecordingPrinter,
// templates leave their file, parameters and filter in the dialog's Cr, and messages are scripted
// before the click that shows them. The dialogs take the document kind and id from the shared
// context, gDocId and gSpId, so a test sets these before it opens or activates a dialog. The stock
// dialog instead takes its voucher from the lngTemp property of a stock window.
QStringList trimmed(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << l.trimmed();
    return out;
}

// Shown both for a text the format table does not hold and for a layout the printer does not know.
const QString kInvalid = QStringLiteral("Either selected printing format is not valid OR format not selected.");

// Creates the window through the registry and hands it over as D, which may be the common base
// PrintDialog. A window of another type fails the expectation and gives a null pointer, so callers
// assert the result before they use it.
template <class D>
std::unique_ptr<D> open(const char* name)
{
    QWidget* w = app::WindowRegistry::instance().create(QString::fromLatin1(name), nullptr);
    auto* d = qobject_cast<D*>(w);
    EXPECT_NE(d, nullptr) << name;
    // The unique_ptr owns the dialog. With WA_DeleteOnClose left on, close() would delete it and
    // the pointer would delete it a second time.
    if (d)
        d->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<D>(d);
}

// Adds one bill each of kinds 7, 10 and 77 to the base fixture, and leaves the context on the
// sales bill. Tests of another kind overwrite gDocId and gSpId themselves.
class TradingPrint : public test::BillPrintTest {
protected:
    // SPId values of the stored bills. Two tests use Sale + 10, which is 31, for a purchase
    // voucher, so a new id here must not collide with that.
    static constexpr long Sale = 21, Challan = 22, Quotation = 23;

    void SetUp() override
    {
        // Runs first, so that nothing the base sets can replace the bills and context values
        // below.
        BillPrintTest::SetUp();
        storeBill(Sale, 7, "T", 3, Party);
        storeBill(Challan, 10, "C", 4, Party);
        storeBill(Quotation, 77, "Q", 5, Party);
        Context& c = ctx();
        // The registered office differs from the company address in every part (Kestrel 400001
        // against Ravensford 560001), so a template test can tell which of the two was used.
        c.gRoAdd1 = "1 Head Office Lane";
        c.gRoAdd2 = "Fort";
        c.gRoCity = "Kestrel";
        c.gRoZip = "400001";
        c.gCompLine2 = "9988776655";
        c.gDocId = 7;
        c.gSpId = Sale;
    }

    // OK with File; the lines written.
    template <class D>
    QStringList toFile(D& d, const QString& name = "out.txt")
    {
        // The File output and the file name stay set on the dialog after this helper returns.
        // Later cmdOk_Click calls in a test therefore still run the template unless another output
        // is chosen.
        d.optFile->setChecked(true);
        d.txtFileName->setText(out.filePath(name));
        d.cmdOk_Click();
        QFile f(out.filePath(name));
        // When no file was written the list is empty, and the contains checks of the callers fail
        // on it.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split("\r\n");
    }
};

TEST_F(TradingPrint, TextFormatsOfTheSalesAndChallanDialogs)
{
    using A = TextFormat::Action;
    struct Case {
        const TextFormatTable* table;
        const char* text;
        A action;
        const char* layout;
        int argument;
    };
    // The two tables disagree on purpose in some rows: "4" is Own for sales but Invalid for the
    // challan, "7" has a layout for sales only, and "33" is Invalid for sales but gives the
    // challan MdlSal8X6Vitrek with argument 33.
    const TextFormatTable* sales = &rptSalesFormats();
    const TextFormatTable* challan = &rptSalesBillFormats();
    const Case cases[] = {
        {sales, "1", A::Layout, "mdlBillPrintDb", 0},   {sales, "2", A::Refused, "", 0},
        {sales, "3", A::Refused, "", 0},                {sales, "4", A::Own, "", 0},
        {sales, "5", A::Layout, "MdlPrint6X6", 0},      {sales, "6", A::Layout, "MdlRavellPrint", 0},
        {sales, "7", A::Layout, "MdlPrint5X6", 0},      {sales, "10", A::Layout, "MdlRetl5X6", 0},
        {sales, "14", A::Layout, "MdlPrint8X6", 0},     {sales, "16", A::Layout, "MdlPrint8X6Disc", 0},
        {sales, "17", A::Layout, "MdlRetlOskin", 0},    {sales, "18", A::Layout, "MdlPrintTobrin", 0},
        {sales, "19", A::Layout, "MdlBrune8X6", 0},     {sales, "20", A::Layout, "MdlPorlan8X6", 0},
        {sales, "21", A::Layout, "MdlTobrinSNR", 0},    {sales, "25", A::Layout, "MdlHalvik8X6", 0},
        {sales, "33", A::Invalid, "", 0},               {sales, "48", A::Invalid, "", 0},
        {sales, " 5", A::Invalid, "", 0},               {sales, "", A::Invalid, "", 0},
        {challan, "1", A::Layout, "mdlBillPrintDb", 0}, {challan, "2", A::Refused, "", 0},
        {challan, "3", A::Refused, "", 0},              {challan, "4", A::Invalid, "", 0},
        {challan, "5", A::Layout, "MdlPrint6X6", 0},    {challan, "14", A::Layout, "MdlPrint8X6", 0},
        {challan, "16", A::Layout, "MdlPrint8X6Disc", 0}, {challan, "33", A::Layout, "MdlSal8X6Vitrek", 33},
        {challan, "48", A::Invalid, "", 0},             {challan, " 5", A::Invalid, "", 0},
        {challan, "", A::Invalid, "", 0},               {challan, "7", A::Invalid, "", 0},
    };
    for (const Case& c : cases) {
        // The text is quoted in the trace, so that " 5" and the empty text can be recognised in a
        // failure.
        SCOPED_TRACE(std::string(c.table == sales ? "RptSales " : "RptSalesBill ") + '"' + c.text + '"');
        const TextFormat f = textFormatIn(*c.table, QString::fromLatin1(c.text));
        EXPECT_EQ(f.action, c.action);
        EXPECT_EQ(f.layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(f.argument, c.argument);
    }
}

TEST_F(TradingPrint, SalesDialogPrintsItsTextFormatsAndRefusesTheOthers)
{
    // Only two layouts are known here. Format "19" is in the sales table as MdlBrune8X6, but is
    // not in this list, which is what leads to the message further down.
    RecordingPrinter printer({"MdlPrint8X6", "MdlPrint6X6"});
    auto d = open<RptSales>("RptSales");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Sales Invoice Report");
    EXPECT_TRUE(d->optScreen->isChecked() && d->optTextMode->isChecked());
    EXPECT_EQ(d->findChild<QGroupBox*>("frDest")->title(), "Destination");
    auto* fileLabel = d->findChild<QLabel*>("lblFileName");
    ASSERT_TRUE(fileLabel);
    EXPECT_EQ(fileLabel->text(), "File Name");
    // The print modes are disabled while Screen is the output and become available with Printer.
    EXPECT_FALSE(d->frPrMode->isEnabled());
    d->optPrinter->click();
    EXPECT_TRUE(d->frPrMode->isEnabled());

    // In these tests the second argument 2 sets the format used in text mode, and 1 sets the
    // template's file name.
    setFormat(7, 2, "14");
    d->cmdOk_Click();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].layout, "MdlPrint8X6");
    EXPECT_EQ(printer.jobs[0].docKind, 7);
    EXPECT_EQ(printer.jobs[0].spId, Sale);

    setFormat(7, 2, "2");
    scripted().expect("Printing format is not allowd here.", ui::vbOK, "Validation message");
    d->cmdOk_Click();
    setFormat(7, 2, "19");  // a layout this program does not print
    scripted().expect(kInvalid);
    d->cmdOk_Click();
    // Still the one job of format "14": neither the refused "2" nor the unknown "19" added any.
    EXPECT_EQ(printer.jobs.size(), 1u);

    // "Text Mode (6 X 6)" prints in the 50-column layout.
    d->OptText66->setChecked(true);
    // The stored text format is still "19" at this point, yet the print succeeds, so this mode
    // does not go through the stored format.
    d->cmdOk_Click();
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[1].layout, "MdlPrint6X6");
    // No template has been run so far in this dialog, so Cr holds no report file.
    EXPECT_TRUE(d->Cr.reportFileName().isEmpty());
}

// The template gets the bill's address: the company's for a bill of status
// 1, the registered office's otherwise; the report heads of the kind, or
// five empty lines without a row.
TEST_F(TradingPrint, SalesTemplateGetsTheBillsAddressAndTheReportHeads)
{
    auto d = open<RptSales>("RptSales");
    ASSERT_TRUE(d);
    struct Case {
        const char* status;
        const char *add1, *add2, *city, *pin;
    };
    for (const Case& c : {Case{"1", "12 Mill Road", "Near the Old Market", "Ravensford", "560001"},
                          Case{"2", "1 Head Office Lane", "Fort", "Kestrel", "400001"}}) {
        SCOPED_TRACE(c.status);
        // The status changes in the database while the same dialog stays open, so the address has
        // to be read afresh at each OK and not kept from opening.
        ctx().gCnYear->execute("UPDATE SP SET SttsId = ? WHERE SPId = ?", {QString(c.status), Sale});
        const QStringList lines = toFile(*d);
        const report::ReportJob& job = d->Cr;
        EXPECT_EQ(job.reportFileName(), QDir(ctx().gAppPath).filePath("RptSalBill.rpt"));
        EXPECT_EQ(job.parameter("CompAdd1").toString(), c.add1);
        EXPECT_EQ(job.parameter("CompAdd2").toString(), c.add2);
        EXPECT_EQ(job.parameter("CompCity").toString(), c.city);
        EXPECT_EQ(job.parameter("CompPin").toString(), c.pin);
        // The phone line joins two numbers with " / "; the second is gCompLine2 from SetUp.
        EXPECT_EQ(job.parameter("CompPhone").toString(), "2345678 / 9988776655");
        EXPECT_EQ(job.parameter("CompState").toString(), "Karnavar");
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(job.parameter(QString("txtLine%1").arg(i)).toString(), "");
        // The bill's id is not part of the SQL text; it travels as a bound value.
        EXPECT_EQ(job.filter().sql(), "SP.SPId = ?");
        EXPECT_TRUE(trimmed(lines).join('\n').contains("Ramesh Stores"));
    }
    // Inserted after the loop, because the loop expects the lines to be empty. DocId 7 is the kind
    // the context holds.
    ctx().gCnSet->execute("INSERT INTO RptHead (RptHeadId, NewId, DocId, Line1, Line2, Line3, Line4, Line5) "
                          "VALUES (1, 1, 7, 'Goods once sold', 'are not taken back', '', 'E & O.E.', 'Thank you')");
    const QStringList lines = toFile(*d);
    EXPECT_EQ(d->Cr.parameter("txtLine1").toString(), "Goods once sold");
    EXPECT_EQ(d->Cr.parameter("txtLine5").toString(), "Thank you");
    EXPECT_TRUE(trimmed(lines).contains("E & O.E."));

    // Screen with Text Mode runs the template too.
    RecordingPrinter printer({"MdlPrint8X6"});
    d->optScreen->setChecked(true);
    d->optTextMode->setChecked(true);
    d->cmdOk_Click();
    // Text Mode is checked and the printer knows a layout, but with Screen as the output no text
    // job may arise; the preview window is the result instead.
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_NE(d->Cr.previewWindow(), nullptr);

    // An empty template name ends in a message before any report runs, and the File output must
    // report it as well.
    setFormat(7, 1, "");
    d->optFile->setChecked(true);
    scripted().expect("Report file name not found", ui::vbOK, "Validation Message");
    d->cmdOk_Click();
}

// The cash bill: a company name of 12 characters after 8 blanks, a name of
// 75 characters over three lines, the net with the charges of the footer.
TEST_F(TradingPrint, CashBillLines)
{
    // Padding as expected below: the address lines have (40 - length) / 2 blanks on both sides,
    // rounded down. "12 Mill Road" has 12 characters and gets 14 and 14; "Near the Old Market" has
    // 19 and gets 10 and 10, so that line is 39 long. The company name has blanks in front only.
    ctx().gCompName = "Tarnvale Rx.";
    CashBill b;
    b.prefix = "CB";
    b.number = "9";
    b.date = QDate(2024, 6, 3);
    // The literal has 76 characters, so left(75) drops the final n and the print ends in "Fiftee".
    // The item column takes 30 characters a line: 30, 30 and then 15 characters padded with 15
    // blanks.
    const QString name75 = QString("Paracetamol and Caffeine Film Coated Tablets IP 500 mg in a Strip of Fifteen").left(75);
    b.rows = {{"Loose Tabs", 10, 12.5, 125}, {name75, 2, 45, 90}};
    // The printed total is 125 + 90 = 215, less discount 5, plus tax 3, plus 2, less 1, plus 0.5,
    // which gives 214.50.
    b.discount = 5;
    b.tax = 3;
    b.add = 2;
    b.less = 1;
    b.round = 0.5;
    // ASCII control characters that stand in the lines themselves, so each one counts in the
    // comparison. A change of the place where one is sent makes a line differ even if its visible
    // text is the same.
    const QString SI(QChar(15)), N(QChar(18)), SO(QChar(14));
    const QString rule = SI + QString(75, '-');
    const QStringList expected = {
        QString(8, ' ') + SO + "Tarnvale Rx.",
        "              12 Mill Road              ",
        "          Near the Old Market          ",
        "          Ravensford - 560001          ",
        rule,
        "  Bill No.:CB 9                    Date: 03/06/2024",
        "  CASH",
        rule,
        SI + " Sr ITEM                                 QTY      RATE       MRP    AMOUNT",
        rule,
        SI + " 1  Loose Tabs                         10.00     12.50              125.00",
        SI + " 2  Paracetamol and Caffeine Film       2.00     45.00               90.00",
        SI + "    Coated Tablets IP 500 mg in a ",
        SI + "    Strip of Fiftee               ",
        rule,
        SI + QString(27, ' ') + "ITEMS: 2   Total Qty: 12.00   Total Amt: 214.50",
        rule,
        SI + QString(51, ' ') + "Amount Received: 214.50",
        N + "  Thank You Visit Again",
        N + "  Open 9:00 AM to 9:00 PM",
        N + "  Have A Nice Day",
        "", "", ""};
    const QStringList lines = cashBillLines(b);
    // Stops on a different number of lines, since the loop indexes both lists by the expected
    // size.
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST_F(TradingPrint, ChallanDialogCaptionsFormatsAndTemplate)
{
    // Several kinds share one caption, for example 7, 110 and 112. Kind 77 has no caption in this
    // dialog and gives an empty text.
    const std::pair<int, const char*> captions[] = {
        {7, "Sales Invoice Report"},  {110, "Sales Invoice Report"},    {112, "Sales Invoice Report"},
        {8, "Purchase Voucher Report"}, {109, "Purchase Voucher Report"}, {111, "Purchase Voucher Report"},
        {9, "GRN Report"},            {10, "Delivery Challan Report"}, {11, "Sales Return Report"},
        {12, "Purchase Return Report"}, {77, ""},
    };
    for (const auto& [kind, caption] : captions)
        EXPECT_EQ(salesBillCaption(kind), caption) << kind;

    ctx().gDocId = 10;
    ctx().gSpId = Challan;
    RecordingPrinter printer({"MdlSal8X6Vitrek"});
    auto d = open<RptSalesBill>("RptSalesBill");
    ASSERT_TRUE(d);
    // A title is set before the dialog is shown, so the check after show() proves that the caption
    // of kind 10 replaces it.
    d->setWindowTitle("Delivery Challan");
    d->show();
    EXPECT_EQ(d->windowTitle(), "Delivery Challan Report");
    d->optPrinter->click();
    setFormat(10, 2, "33");
    d->cmdOk_Click();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].layout, "MdlSal8X6Vitrek");
    // The format number goes along as the argument for this layout, unlike the rows of the table
    // that carry 0.
    EXPECT_EQ(printer.jobs[0].argument, 33);
    EXPECT_EQ(printer.jobs[0].docKind, 10);
    setFormat(10, 2, "48");
    scripted().expect(kInvalid);
    d->cmdOk_Click();

    const QStringList lines = toFile(*d);
    EXPECT_EQ(d->Cr.reportFileName(), QDir(ctx().gAppPath).filePath("RptDCAsm.rpt"));
    EXPECT_EQ(d->Cr.parameter("RptHdng").toString(), "Delivery Challan");
    // RptDCAsm.rpt is not a three-part template, so the Part parameters are left unset. This has
    // to be checked before the same dialog runs the three-part template below.
    EXPECT_TRUE(d->Cr.parameter("Part1").isNull());
    EXPECT_TRUE(trimmed(lines).contains("Delivery Challan"));

    // A three-part template of any letter case gets the product captions.
    QFile::copy(QDir(ctx().gAppPath).filePath("RptDCAsm.rpt"), QDir(ctx().gAppPath).filePath("rptDC3Part.rpt"));
    // The copy just made puts a real file behind this name in the program folder, so the run gets
    // past the check that the file exists.
    setFormat(10, 1, "rptDC3Part.rpt");
    // Cap1 to Cap3 become the parameters Part1 to Part3 in the same order.
    ctx().gCnMst->execute("UPDATE PrdCaption SET Cap1 = 'Make', Cap2 = 'Size', Cap3 = 'Colour' WHERE NewId = 1");
    toFile(*d);
    EXPECT_EQ(d->Cr.parameter("Part1").toString(), "Make");
    EXPECT_EQ(d->Cr.parameter("Part3").toString(), "Colour");
    d->close();
}

TEST_F(TradingPrint, QuotationDialogPrintsItsModesAndItsTemplateWithTheTerms)
{
    ctx().gDocId = 77;
    ctx().gSpId = Quotation;
    auto d = open<RptQuotBill>("RptQuotBill");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Quotation Report");
    // This dialog starts in the 6 X 6 mode, where the sales dialog starts in Text Mode.
    EXPECT_TRUE(d->OptText66->isChecked());
    EXPECT_EQ(d->OptText86->text(), "Text Mode (8 X 6)");
    EXPECT_EQ(d->optTextMode->text(), "Text Mode (Stanard)");
    EXPECT_EQ(d->optWinMode->text(), "Window Mode");

    RecordingPrinter printer({"MdlPrint6X6", "MdlPrint8X6", "mdlBillPrintDb"});
    d->optPrinter->click();
    // Each mode has its fixed layout; this test stores no text format beforehand. The jobs add up
    // over the loop, so each pass looks at the last one.
    for (const auto& [option, layout] : {std::pair{d->OptText66, "MdlPrint6X6"}, std::pair{d->OptText86, "MdlPrint8X6"},
                                         std::pair{d->optTextMode, "mdlBillPrintDb"}}) {
        option->setChecked(true);
        d->cmdOk_Click();
        ASSERT_FALSE(printer.jobs.empty());
        EXPECT_EQ(printer.jobs.back().layout, layout);
        EXPECT_EQ(printer.jobs.back().docKind, 77);
    }

    // The term's name is in the master database and its value for the bill in the year's database;
    // TermId links the two.
    ctx().gCnMst->execute("INSERT INTO TermMst (TermId, TermName) VALUES (1, 'Delivery'), (2, 'Validity')");
    ctx().gCnYear->execute("INSERT INTO SPTerm (SPTermId, SPId, TermId, TermVal) VALUES "
                           "(1, ?, 1, 'Within a week'), (2, ?, 2, 'Fifteen days')",
                           {Quotation, Quotation});
    const QStringList lines = trimmed(toFile(*d));
    EXPECT_EQ(d->Cr.reportFileName(), QDir(ctx().gAppPath).filePath("RptQuotation.rpt"));
    EXPECT_EQ(d->Cr.parameter("Compstate").toString(), "Karnavar");
    ASSERT_EQ(d->Cr.subreports().count("subrptterm"), 1u);
    // The subreport carries a filter of its own on the same bill. Without it, the terms would not
    // be limited to this quotation.
    EXPECT_EQ(d->Cr.subreports().at("subrptterm").filter.sql(), "SP.SPId = ?");
    const QString text = lines.join('\n');
    EXPECT_TRUE(text.contains("QUOTATION"));
    EXPECT_TRUE(text.contains("Within a week"));
    EXPECT_TRUE(text.contains("Fifteen days"));

    // A format naming a file the program folder lacks was set: the run says
    // which file is missing, not that no format is set.
    setFormat(77, 1, "RptGone.rpt");
    scripted().expect("(Printing) File not found: " + QDir(ctx().gAppPath).filePath("RptGone.rpt"), ui::vbOK,
                      "Informative message");
    // The dialog is still set to File from toFile above, so OK runs the template and not a text
    // layout.
    d->cmdOk_Click();
    scripted().verify();

    // An empty name counts as not set, which is a different message from the one for a named file
    // that does not exist.
    setFormat(77, 1, "");
    scripted().expect("Printing format for this has not been set.\n\nGo to menu 'Utilities\\Document print format "
                      "setting', set the format and proceed.",
                      ui::vbOK, "Validation Message");
    d->cmdOk_Click();
}

// Each dialog shows under the virtual display with its options; a run with
// VEVARE_SHOTS set to a folder keeps a picture of each there.
TEST_F(TradingPrint, DialogsShow)
{
    for (const char* name : {"RptQuotBill", "RptSales", "RptSalesBill", "RptPhrmStock", "RptPur150"}) {
        SCOPED_TRACE(name);
        // Opened through the base class, as the test needs only what the dialogs have in common.
        auto d = open<PrintDialog>(name);
        ASSERT_TRUE(d);
        d->show();
        EXPECT_TRUE(d->isVisible());
        // grab() renders the widget into a pixmap, so the dialog is also painted once when no
        // folder for pictures is set.
        const QPixmap shot = d->grab();
        EXPECT_FALSE(shot.isNull());
        if (qEnvironmentVariableIsSet("VEVARE_SHOTS"))
            shot.save(QDir(qEnvironmentVariable("VEVARE_SHOTS")).filePath(QString(name) + ".png"));
        d->close();
    }
}

// A stock window that keeps the voucher it shows in lngTemp.
class StandInStockWindow : public QWidget {
public:
    // lngTemp is no declared property, so setProperty adds it as a dynamic one. It starts at 0
    // until a test sets the id of a voucher.
    StandInStockWindow() { setProperty("lngTemp", 0); }
};

TEST_F(TradingPrint, StockDialogPrintsTheOpeningStockAndTheStockWindowsVoucher)
{
    app::WindowRegistry& reg = app::WindowRegistry::instance();
    const app::WindowFactory excess = reg.add("FrmExcsStkPhrm", [](QWidget*) { return new StandInStockWindow; });
    const app::WindowFactory shortage = reg.add("FrmShortStkPhrm", [](QWidget*) { return new StandInStockWindow; });
    // The dialog finds these windows through the registry by name. They must be alive while it
    // runs, and the test owns them.
    std::unique_ptr<QWidget> excessWindow(reg.sharedOrCreate("FrmExcsStkPhrm", nullptr));
    std::unique_ptr<QWidget> shortWindow(reg.sharedOrCreate("FrmShortStkPhrm", nullptr));
    // Two different ids, so that the filter value shows which window was asked: 31 for kind 101,
    // 32 for kind 100.
    excessWindow->setProperty("lngTemp", 31);
    shortWindow->setProperty("lngTemp", 32);
    ctx().gCnYear->execute("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, DocId, DocDate) VALUES "
                           "(31, 'E', 1, 1, 1, 101, '2024-06-01'), (32, 'H', 1, 1, 1, 100, '2024-06-01')");
    struct Case {
        int kind;
        const char *caption, *file, *column;
        qint64 id;
        const char* heading;
    };
    // Opening stock needs no voucher: it filters on the kind itself, OpStk.DocId = 99. The other
    // two share one template file and are told apart by the heading and the SF1Id.
    for (const Case& c : {Case{99, "Opening Stock", "RptPhrmOpStk.rpt", "OpStk.DocId", 99, nullptr},
                          Case{101, "Excess Of Stock", "RptPhrmShortStk.rpt", "SF1.SF1Id", 31, "Excess Of Stock"},
                          Case{100, "Shortage Of Stock", "RptPhrmShortStk.rpt", "SF1.SF1Id", 32, "Shortage Of Stock"}}) {
        SCOPED_TRACE(c.kind);
        ctx().gDocId = c.kind;
        auto d = open<RptPhrmStock>("RptPhrmStock");
        ASSERT_TRUE(d);
        d->setWindowTitle("Excess Stock Report");
        d->show();
        EXPECT_EQ(d->windowTitle(), c.caption);
        toFile(*d);
        EXPECT_EQ(d->Cr.reportFileName(), QDir(ctx().gAppPath).filePath(c.file));
        EXPECT_EQ(d->Cr.filter().sql(), QString(c.column) + " = ?");
        // Asserted before values()[0] is read.
        ASSERT_EQ(d->Cr.filter().values().size(), 1u);
        EXPECT_EQ(d->Cr.filter().values()[0].toInt(), c.id);
        // A null heading in the table means that the template must not be given RptHdng at all.
        if (c.heading)
            EXPECT_EQ(d->Cr.parameter("RptHdng").toString(), c.heading);
        else
            EXPECT_TRUE(d->Cr.parameter("RptHdng").isNull());
        d->close();
    }
    reg.add("FrmExcsStkPhrm", excess);
    reg.add("FrmShortStkPhrm", shortage);
}

// A dialog that serves several kinds names the kind handed over when it is
// activated again, whichever dialog it is; a kind of no caption of its own
// keeps the caption the dialog has.
TEST_F(TradingPrint, ADialogActivatedAgainNamesTheKindHandedOver)
{
    struct Case {
        const char* dialog;
        int first;
        const char* firstCaption;
        int next;
        const char* nextCaption;
    };
    // In the last row the next kind is 7, which has no caption in RptPur150, so "Purchase Report"
    // has to remain.
    const Case cases[] = {{"RptSalesBill", 10, "Delivery Challan Report", 11, "Sales Return Report"},
                          {"RptPhrmStock", 101, "Excess Of Stock", 100, "Shortage Of Stock"},
                          {"RptPur150", 150, "Purchase Report", 7, "Purchase Report"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ctx().gDocId = c.first;
        auto d = open<PrintDialog>(c.dialog);
        ASSERT_TRUE(d);
        d->show();
        d->activateWindow();
        // Activation arrives through the event loop, so the caption may be checked only after the
        // wait has succeeded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        EXPECT_EQ(d->windowTitle(), c.firstCaption);
        // Takes the activation away from the dialog. Without it the dialog would still be active,
        // and the second activateWindow would bring no new activation to react to.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        // Changed while the dialog is in the background, so a new caption can come only from the
        // activation that follows.
        ctx().gDocId = c.next;
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        EXPECT_EQ(d->windowTitle(), c.nextCaption);
        d->close();
    }
}

// The purchase voucher's template is the row of OldId 1 in every year.
TEST_F(TradingPrint, PurchaseVoucherDialogReadsItsTemplateRowInTheSecondYear)
{
    ctx().gDocId = 150;
    ctx().gYearId = 2;
    auto d = open<RptPur150>("RptPur150");
    ASSERT_TRUE(d);
    d->show();
    EXPECT_EQ(d->windowTitle(), "Purchase Report");
    // No format row for kind 150 has been inserted by this test yet, so the first OK has to end in
    // this message.
    scripted().expect("Print format for this not set.\n\nGo to menu 'Utilities\\Document print format setting' and set "
                      "the print format for this document.",
                      ui::vbOK, "Informative message");
    d->cmdOk_Click();
    // The second row is the trap for year 2: a lookup by OldId 2 would find '1' instead of the
    // template, and the file name check below would fail.
    ctx().gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) VALUES "
                          "(900, 1, 1, 150, 'RptPhrmPurBill.rpt'), (901, 1, 2, 150, '1')");
    // The voucher has to exist under the id put into gSpId before the template is run on it.
    storeBill(Sale + 10, 150, "P", 1, Party);
    ctx().gSpId = Sale + 10;
    toFile(*d);
    EXPECT_EQ(d->Cr.reportFileName(), QDir(ctx().gAppPath).filePath("RptPhrmPurBill.rpt"));
    EXPECT_EQ(d->Cr.parameter("RptHdng").toString(), "Purchase Voucher");
    d->close();
}

// A document deleted on another workstation after the dialog was opened:
// every dialog's template output (Screen, File, Printer in Window Mode) says
// so and prints nothing, as its text layouts do.
TEST_F(TradingPrint, ADeletedDocumentPrintsNothingOnAnyOutput)
{
    app::WindowRegistry& reg = app::WindowRegistry::instance();
    const app::WindowFactory excess = reg.add("FrmExcsStkPhrm", [](QWidget*) { return new StandInStockWindow; });
    std::unique_ptr<QWidget> excessWindow(reg.sharedOrCreate("FrmExcsStkPhrm", nullptr));
    excessWindow->setProperty("lngTemp", 31);  // shown there, deleted since
    // Gives kind 150 a valid template, so that the message expected later comes from the deleted
    // record and not from an unset format.
    ctx().gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) VALUES "
                          "(900, 1, 1, 150, 'RptPhrmPurBill.rpt')");
    storeBill(Sale + 10, 150, "P", 1, Party);
    // RptPhrmStock has spId 0 because its voucher id comes from the stock window's lngTemp, not
    // from the context.
    const struct Case {
        const char* dialog;
        int kind;
        long spId;
    } cases[] = {{"RptSales", 7, Sale},           {"RptSalesBill", 10, Challan}, {"RptQuotBill", 77, Quotation},
                 {"RptPur150", 150, Sale + 10},   {"RptPhrmStock", 101, 0},      {"RptPhrmBill", 93, Bill}};
    // Detail rows go before their bills, so no detail is left without its bill in between. The
    // context ids set in the loop still name the deleted bills.
    ctx().gCnYear->execute("DELETE FROM SPDet");
    ctx().gCnYear->execute("DELETE FROM SP");
    const QString pdf = out.filePath("printed.pdf");
    // Stays in place for the whole loop; a page printed by any of the dialogs would leave the file
    // printed.pdf, which is checked after each output.
    const test::PdfPrinter pdfPrinter(pdf);
    for (const Case& c : cases) {
        ctx().gDocId = c.kind;
        ctx().gSpId = c.spId;
        auto d = open<PrintDialog>(c.dialog);
        ASSERT_TRUE(d);
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        // The output clicked, the file name typed, Enter on OK.
        QRadioButton* windowMode = d->printMode("optWinMode");
        for (QRadioButton* output : {d->optScreen, d->optFile, d->optPrinter}) {
            SCOPED_TRACE(testing::Message() << c.dialog << " " << output->objectName().toStdString());
            // Skipped before a message is scripted, since an expectation without a click to meet
            // it would fail the test.
            if (output == d->optPrinter && !windowMode)
                continue;
            const QString file = out.filePath(QString(c.dialog) + ".txt");
            QTest::mouseClick(output, Qt::LeftButton);
            if (output == d->optFile) {
                // Typing replaces the selected text, so what the field held before does not end up
                // in the name.
                d->txtFileName->selectAll();
                QTest::keyClicks(d->txtFileName, file);
            }
            if (output == d->optPrinter)
                QTest::mouseClick(windowMode, Qt::LeftButton);
            d->cmdOk->setFocus();
            scripted().expect("Somebody else has deleted this record.");
            QTest::keyClick(d->cmdOk, Qt::Key_Return);
            // Verified for each output, so that a message that did not come is reported with the
            // dialog and output of this trace.
            scripted().verify();
            // All three results are checked after each output, whichever was chosen, so a print
            // that goes to the wrong place is noticed too.
            EXPECT_EQ(d->Cr.previewWindow(), nullptr);
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_FALSE(QFile::exists(pdf));
        }
        d->close();
    }
    reg.add("FrmExcsStkPhrm", excess);
}

} // namespace
