// The sales invoice printing its bill through "Report View": by the print
// mode of the company, the text layout of the company's format (mode 0)
// without showing the dialog, the template on the screen (mode 2), or the
// dialog shown for the clerk (mode 3) with the bill's party, date and net.
// A bill typed with the clerk's keys and saved with Save&Print in mode 0
// reaches the port LPT1 byte for byte as its golden file.

#include "salesbatch/salesbatch_fixture.h"

#include "common/print_fixture.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "printdialog/recording_printer.h"
#include "printing/dialogs/RptPhrmBill.h"
#include "common/print_fixture.h"

#include <QDir>
#include <QFile>
#include "printing/golden.h"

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

// ---- the typed bill on the text printer ----

struct TypedBillCase {
    const char* format;  // the company's text format of the bill's kind
    const char* layout;
    const char* golden;
    const char* billFile;
    int kind = 93;  // the wholesale bill, or the retail bill (210)
};

void PrintTo(const TypedBillCase& c, std::ostream* os) { *os << c.layout << " (format " << c.format << ")"; }

// The company's header values, the party's address row, the text printer
// LPT1 of the program settings leading to a file, the print folder and the
// margins of 2 and 2 lines of the bill's kind.
class SalesTextPrintTest : public SalesPrintTest, public ::testing::WithParamInterface<TypedBillCase> {
protected:
    void SetUp() override
    {
        SalesPrintTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Distributors";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near the Old Market";
        c.gCompCity = "Ravensford";
        c.gCompPin = "560001";
        c.gCompPhone = "2345678";
        c.gCompLine2.clear();
        c.gSstNo = "LST-11";
        c.gCstNo = "CST-22";
        c.gExRegNo = "DL-33";
        c.gCnMst->execute("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) "
                          "VALUES (40, '4 Temple Street', 'Old Town', 'Ravensford', '560002')");
        printFolder = QDir(c.gAppPath).filePath("Bills");
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {printFolder});
        c.gCnFrmt->execute("UPDATE Frmt1 SET TopMargin = 2, BotMargin = 2 WHERE DocId = ?", {GetParam().kind});
        c.gCnSet->execute("UPDATE PrnFrmt SET FrmtName = ? WHERE NewId = 1 AND DocId = ? AND OldId = 2",
                          {QString::fromLatin1(GetParam().format), GetParam().kind});
        setPrintMode("0");
    }

    // The wholesale credit bill S/1 of 1 June on party R1, typed as a clerk
    // types it: six lines, the second two boxes less 10 %; 306.00 in all.
    static void typeBill(FrmSalesPhrmI& w)
    {
        w.TxtDocPrefix->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocPrefix->hasFocus(); }, 2000));
        QTest::keyClicks(w.TxtDocPrefix, "S");
        QTest::keyClick(w.TxtDocPrefix, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocNo->hasFocus(); }, 2000));
        ASSERT_EQ(w.TxtDocNo->text(), "1");
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        w.DTPDate->setValue(QDate(2024, 6, 1));
        w.optCredit->click();
        w.TxtParty->setFocus();
        QTest::keyClicks(w.TxtParty, "r1");
        QTest::keyClick(w.TxtParty, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.TxtParty->hasFocus(); }, 2000));

        typeCell(w, 1, colPrdCode, "lt");
        typeCell(w, 1, colQty, "5");
        typeCell(w, 1, colRate, "10");
        typeCell(w, 2, colPrdCode, "bs");
        typeCell(w, 2, colQty, "2");
        typeCell(w, 2, colRate, "120");
        typeCell(w, 2, colDiscRate, "10");
        for (int row = 3; row <= 6; ++row) {
            typeCell(w, row, colPrdCode, "lt");
            typeCell(w, row, colRate, "10");
        }
        ASSERT_EQ(w.footer->label("LblRndNet")->text(), "306.00");
    }

    QString printFolder;
    test::SettingsPort lpt1;
};

// F12 saves the bill and, in print mode 0, prints it in the company's text
// format without showing the dialog: the bytes that reach LPT1, and the bill
// file left in the print folder, are the golden file. Format 2 breaks its
// page after five lines (36 less the margins and the 27 reserved lines);
// format 1 prints one page and no margins.
TEST_P(SalesTextPrintTest, SavePrintInModeZeroSendsTheTypedBillToLpt1AsItsGoldenFile)
{
    const TypedBillCase& c = GetParam();
    FrmSalesPhrmI* w = open(93);
    QPointer<FrmSalesPhrmI> guard(w);
    typeBill(*w);
    ModalCloser billwise;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F12);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(billwise.titles.count("RptPhrmBill"), 0);  // not shown in this mode

    const QByteArray expected = goldenBill(c.layout, c.golden);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(lpt1.sent(), expected);
    EXPECT_EQ(readAll(QDir(printFolder).filePath(c.billFile)), expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, SalesTextPrintTest,
                         ::testing::Values(TypedBillCase{"2", "mdlBill8X6", "typed_two_pages.txt", "Bill8X6.txt"},
                                           TypedBillCase{"1", "mdlBillPrintDb", "typed_wholesale.txt", "pur.txt"}),
                         [](const ::testing::TestParamInfo<TypedBillCase>& i) {
                             return std::string(i.param.layout);
                         });

// ---- the typed retail bill on the text printer ----

// The retail bill's products carry their part-list names and maker, which
// the product-list layouts print; the retail print mode is 0.
class RetailTextPrintTest : public SalesTextPrintTest {
protected:
    void SetUp() override
    {
        SalesTextPrintTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, 1, 'Paracetamol 500'), "
                  "(2, 1, 'Cough Syrup 100 ml')");
        m.execute("INSERT INTO PrdMst2 (PrdId2, NewId, PrdName2) VALUES (1, 1, 'Orange')");
        m.execute("INSERT INTO PrdMst4 (PrdId4, NewId, PrdName4) VALUES (1, 1, 'Cipla Limited')");
        m.execute("UPDATE PrdMst SET PrdId1 = 1, PrdId4 = 1 WHERE PrdId = 501");
        m.execute("UPDATE PrdMst SET PrdId1 = 2, PrdId2 = 1 WHERE PrdId = 502");
        setFormOptions(2, 2);  // the tax in the lines, included in the rate
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes2 = substr(NewRes2, 1, 25) || '0' || substr(NewRes2, 27) "
                              "WHERE NewId = 1");
    }

    // Waits for the focus on the named control, as the window moves it queued.
    static void focusOn(const QWidget* w)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000)) << w->objectName().toStdString();
    }
    static void typeAndEnter(QWidget* w, const QString& text)
    {
        focusOn(w);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A line picked by name from the product list, then its rate, quantity,
    // discount and tax rate typed.
    static void typeLine(FrmSalesPhrmI& w, int row, const QString& product, const QString& rate, const QString& qty,
                         const QString& discount, const QString& tax)
    {
        whilePopupShown([product](masters::products::FrmPrdSelect& p) { pickInPopup(p, product); });
        w.FG->setFocus();
        w.FG->setCurrentCell(row, colPrdName);
        QTest::keyClicks(w.FG, product.left(1).toLower());
        backFromPicker(w);
        typeCell(w, row, colRate, rate);
        typeCell(w, row, colQty, qty);
        if (!discount.isEmpty())
            typeCell(w, row, colDiscRate, discount);
        typeCell(w, row, colTaxRate, tax);
    }

    // The retail bill 1 of 2 June on the cash account for the patient Anil
    // Kumar of Dr. Menon: 4 strips of Paracetamol at 2.50 with 5 % tax in
    // the rate, a box of the orange syrup at 80.00 less 10 % with 12.5 % in
    // the rate; 82.00 in all.
    static void typeBill(FrmSalesPhrmI& w)
    {
        ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
        w.DTPDate->setValue(QDate(2024, 6, 2));
        w.CboPatName->setFocus();
        w.CboPatName->lineEdit()->selectAll();
        typeAndEnter(w.CboPatName, "Anil Kumar");
        typeAndEnter(w.CboDrName, "Dr. Menon");
        typeAndEnter(w.TxtAdd1, "7 Temple Road");
        typeAndEnter(w.TxtCity, "Aluva");
        typeLine(w, 1, "LOOSE TABS", "2.5", "4", "", "5");
        typeLine(w, 2, "BOXED SYRUP", "80", "1", "10", "12.5");
        ASSERT_EQ(w.footer->label("LblRndNet")->text(), "82.00");
    }
};

// F12 saves the retail bill and, in the retail print mode 0, prints it in
// the company's text format of kind 210: LPT1 receives the golden file, one
// page of 36 lines. The counter layout (format 3) prints the doctor and the
// patient the bill keeps in VehNo and TPTName, empty on a bill of this
// window, and its net is the voucher's 82.00 as the rate's tax is taken off
// as the second discount; Lintro (format 18) prints the cash account's
// balance with the bill.
TEST_P(RetailTextPrintTest, SavePrintInModeZeroSendsTheTypedRetailBillToLpt1AsItsGoldenFile)
{
    const TypedBillCase& c = GetParam();
    FrmSalesPhrmI* w = open(210);
    QPointer<FrmSalesPhrmI> guard(w);
    typeBill(*w);
    // The next retail bill starts today: a day outside the test year is
    // brought into it, with the notice.
    if (QDate::currentDate() > ctx().gFinYrTo)
        scripted().expect("Date is after the selected financial year.");
    ModalCloser billwise;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F12);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(billwise.titles.count("RptPhrmBill"), 0);

    const QByteArray expected = goldenBill(c.layout, c.golden);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(lpt1.sent(), expected);
    EXPECT_EQ(readAll(QDir(printFolder).filePath(c.billFile)), expected);
    EXPECT_EQ(expected.count("\r\n"), 36);
}

INSTANTIATE_TEST_SUITE_P(Formats, RetailTextPrintTest,
                         ::testing::Values(TypedBillCase{"3", "mdlCntr8X6Ph", "typed_retail.txt", "Cntr8X6.txt", 210},
                                           TypedBillCase{"18", "mdlLintro", "typed_retail.txt", "Lintro.txt", 210}),
                         [](const ::testing::TestParamInfo<TypedBillCase>& i) {
                             return std::string(i.param.layout);
                         });

} // namespace
} // namespace vv::test
