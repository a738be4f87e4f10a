// The VAT computation workbooks run from the criteria window with "E&xcel":
// the saved file's cells read back, the scratch and default files, the
// custom layout, a full disk and a full sheet.

#include "taxreports/vat_fixture.h"

#include "app/VUZIrudiv.h"
#include "platform/files/workbook.h"
#include "platform/ui/datepicker.h"
#include "platform/workbook/cellwriter.h"
#include "reports/tax/rptTaxReportNew.h"
#include "reports/tax/vatworkbook.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace vv::test {
namespace {

// Runs the VAT workbook export the way a user does: a logged-in main window opens the criteria
// window, a test sets its options, Alt+O starts the run, and the saved file is opened again and
// compared cell by cell. Bills go into the year database before the key press, and the save dialog
// is replaced by a function returning a name the test chooses. Message boxes are scripted before
// the run that raises them. The last tests leave the window out and drive the sheet writer and the
// cell writer directly.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a missing workbook fails the
    // comparison with its expected text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test starts with the criteria window open, Excel output selected and the period ending
// 30/04/2024. The output folder is separate from the program's own folder, so listing it shows
// just what the export put there.
class VatWorkbookTest : public VatTest {
protected:
    void SetUp() override
    {
        VatTest::SetUp();
        // A fatal failure inside the helper returns from the helper alone; this wrapper ends SetUp
        // as well, before the main window is used.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
        mainWindow->menuItem("mnuTaxNew2")->trigger();
        QApplication::processEvents();
        w = qobject_cast<reports::rptTaxReportNew*>(mainWindow->mdiArea()->activeSubWindow()->widget());
        // The cast gives null when the active window is of another type. Failing fatally here
        // keeps the test body from running with a null window.
        ASSERT_TRUE(w);
        w->OptXls->setChecked(true);
        // Only the end date is set; the headings checked below expect the window's own start date
        // to be 01-04-2024.
        w->date("DTPToDt")->setValue({2024, 4, 30});
        chosen = out.filePath("Tax April.xls");
        // The function reads the chosen name when it is called, so a test can change or clear it
        // between two runs. The counter shows how often a name was asked for.
        w->SaveDialog = [this] {
            ++dialogs;
            return chosen;
        };
    }
    void pressOk()
    {
        // The guarded pointer turns null if the button is destroyed during the run, so the wait
        // below does not touch a dead object.
        QPointer<QPushButton> ok = w->cmdOk;
        w->cmdOk->setFocus();
        QTest::keyClick(w->cmdOk, Qt::Key_O, Qt::AltModifier);
        // Waits while the button is still down, at most 500 x 10 ms or about five seconds, and
        // stops early once it is released or gone.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    files::Workbook saved(const QString& path)
    {
        // A non-void function cannot use the fatal ASSERT form, so a missing file is recorded here
        // and the open is still attempted.
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        return files::Workbook::open(path);
    }
    // Three bills that land in different tax columns. Nets: 100 + 4 + 200 + 25 - 2 + 0.30 =
    // 327.30, then 50 + 1 = 51.00, then 30.00, together 408.30. Tests that compare totals depend
    // on these figures.
    void threeBills()
    {
        VatHeader h;
        h.disc = 2;
        h.roundUp = 0.30;
        bill(93, "S", 1, "2024-04-05", Arun, {{"1", 4, 100, 4}, {"1", 12.5, 200, 25}}, h);
        bill(93, "S", 2, "2024-04-06", Bharat, {{"2", 2, 50, 1}});
        bill(210, "C", 3, "2024-04-07", Cash, {{"0", 0, 30, 0}});
    }

    QTemporaryDir out;
    QString chosen;
    int dialogs = 0;
    reports::rptTaxReportNew* w = nullptr;
};

TEST_F(VatWorkbookTest, StandardWorkbookHoldsTheHeadingTitlesBillsAndTotals)
{
    threeBills();
    // Plants a file under the default name, so the check at the end can tell that the run removed
    // it even though the workbook was saved elsewhere.
    QFile old(folder->file("TaxInformation.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier run");
    old.close();
    pressOk();
    EXPECT_EQ(dialogs, 1);
    const files::Workbook b = saved(chosen);
    EXPECT_EQ(b.cell("C1"), "Tarnvale Medicals");
    EXPECT_EQ(b.cell("C2"), "12 Mill Road Near Bus Stand");
    EXPECT_EQ(b.cell("C3"), "Kochi-682001, Kerala, ");
    EXPECT_EQ(b.cell("C4"), "Phone: 0484 220011, ");
    EXPECT_EQ(b.cell("C5"), "Tax Summery Report.");
    EXPECT_EQ(b.cell("C6"), "From:01-04-2024  To:30-04-2024 Tax Type = All Tax && Tax % = ");
    EXPECT_EQ(b.cell("A7"), "");
    // Sales: 28 columns packed from A to AB.
    const QStringList titles{"Date", "Doc No", "Party", "LST No", "CST No", "Excise Duty", "Excise Duty", "Excise Duty",
                             "Service Tax", "Service Tax", "Service Tax", "ECess", "HSE Cess", "VAT 0%", "VAT 4%",
                             "VAT 4%", "VAT 5%", "VAT 5%", "VAT 12.5%", "VAT 12.5%", "VAT Other", "VAT Other", "CST",
                             "CST", "Add Other", "Less Other", "Round Amt", "Net Amt"};
    // Rows count from 1 and columns from 0, so column 0 is A. The loop goes one past the 28 titles
    // to see that AC8 is empty.
    for (int c = 0; c < 29; ++c)
        EXPECT_EQ(b.cell(8, c), c < titles.size() ? titles[c] : QString()) << c;
    EXPECT_EQ(b.cell("A9"), "  ");
    EXPECT_EQ(b.cell("N9"), "VAT 0%");
    EXPECT_EQ(b.cell("O9"), "Basic");
    EXPECT_EQ(b.cell("U9"), "Baseic");
    EXPECT_EQ(b.cell("V9"), "Value");
    EXPECT_EQ(b.cell("AB9"), " ");
    // A selection of the first bill's cells; the net in AB is the sum of its tax lines less the
    // discount in Z plus the rounding in AA.
    const QStringList row10{b.cell("A10"), b.cell("B10"), b.cell("C10"), b.cell("D10"), b.cell("E10"), b.cell("F10"),
                            b.cell("O10"), b.cell("P10"), b.cell("S10"), b.cell("T10"), b.cell("Z10"), b.cell("AA10"),
                            b.cell("AB10")};
    EXPECT_EQ(row10, (QStringList{"05/Apr/2024", "S1", "Arun Medicals", "LST-101", "CST-101", "0.00", "100.00", "4.00",
                                  "200.00", "25.00", "2.00", "0.30", "327.30"}));
    // Dates and amounts are the sheet's dates and numbers; texts stay texts.
    EXPECT_EQ(b.type("A10"), files::CellType::Date);
    EXPECT_EQ(b.type("B10"), files::CellType::Text);
    for (const char* cell : {"F10", "O10", "AB10", "O13", "AB13"})
        EXPECT_EQ(b.type(QString::fromLatin1(cell)), files::CellType::Number) << cell;
    // The second bill has a CST line alone, so its basic and value go under the two CST columns, W
    // and X.
    EXPECT_EQ(b.cell("W11"), "50.00");
    EXPECT_EQ(b.cell("X11"), "1.00");
    EXPECT_EQ(b.cell("C12"), "Cash");
    EXPECT_EQ(b.cell("N12"), "30.00");
    EXPECT_EQ(b.cell("A13"), "");
    // Bills fill rows 10 to 12 and the total takes the next row, its label standing in the Party
    // column.
    EXPECT_EQ(b.cell("C13"), "Total");
    EXPECT_EQ(b.cell("O13"), "100.00");
    EXPECT_EQ(b.cell("AB13"), "408.30");
    EXPECT_EQ(b.lastRow(), 13);
    // The scratch file stays, empty; the default file of an earlier run is gone.
    EXPECT_EQ(QFileInfo(folder->file("TaxSummery.xls")).size(), 0);
    // QFileInfo gives size 0 for a missing file too, so the size check needs this one to prove
    // that the file is there.
    EXPECT_TRUE(QFileInfo::exists(folder->file("TaxSummery.xls")));
    EXPECT_FALSE(QFileInfo::exists(folder->file("TaxInformation.xls")));
    // Hidden files are listed as well, so a temporary file left beside the workbook would fail the
    // test.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tax April.xls"});
}

// Purchases add Bill No and Bill Date after Doc No, which moves Party from C to E and Net Amt from
// AB to AD. The second run, for a class with no bills, returns to the 28-column layout.
TEST_F(VatWorkbookTest, PurchaseClassesSpanAToADAndAnEmptyPeriodTotalsInRowTen)
{
    VatHeader h;
    h.billNo = "SB-9";
    h.billDate = "2024-04-02";
    bill(92, "P", 7, "2024-04-04", Bharat, {{"1", 5, 80, 4}}, h);
    w->classOption[1]->setChecked(true);
    pressOk();
    files::Workbook b = saved(chosen);
    EXPECT_EQ(b.cell("C8"), "Bill No");
    EXPECT_EQ(b.cell("D8"), "Bill Date");
    EXPECT_EQ(b.cell("E8"), "Party");
    EXPECT_EQ(b.cell("AD8"), "Net Amt");
    // Index 30 is AE, the first column after AD.
    EXPECT_EQ(b.cell(8, 30), "");
    EXPECT_EQ(b.cell("C10"), "SB-9");
    EXPECT_EQ(b.cell("D10"), "02/Apr/2024");
    EXPECT_EQ(b.type("D10"), files::CellType::Date);
    EXPECT_EQ(b.cell("AD10"), "84.00");
    EXPECT_EQ(b.cell("E11"), "Total");

    // No bill of the class in the period, and no name from the dialog.
    w->classOption[3]->setChecked(true);
    // An empty name from the dialog sends the workbook to the default file in the program's
    // folder.
    chosen.clear();
    pressOk();
    b = saved(folder->file("TaxInformation.xls"));
    EXPECT_EQ(b.cell("A8"), "Date");
    EXPECT_EQ(b.cell("C10"), "Total");
    EXPECT_EQ(b.cell("AB10"), "0.00");
    EXPECT_EQ(b.cell("N10"), "0.00");
    // With no bills the total moves up into the first bill row, and its amounts print as 0.00, not
    // as blanks.
    EXPECT_EQ(b.lastRow(), 10);
}

TEST_F(VatWorkbookTest, NoSwitchRowWritesTheHeadingOnly)
{
    threeBills();
    // Without a TaxDetails row the sheet ends after the six heading rows, although the period has
    // bills.
    year().execute("DELETE FROM TaxDetails");
    pressOk();
    const files::Workbook b = saved(chosen);
    EXPECT_EQ(b.cell("C6").left(5), "From:");
    EXPECT_EQ(b.lastRow(), 6);
}

TEST_F(VatWorkbookTest, CustomWorkbookListsTheTaxSetAndAlwaysTheTotal)
{
    // A: VAT 4 % 100.00 (4.00), then CST 200.00 (4.00); B, the last bill, CST only.
    bill(93, "S", 1, "2024-04-05", Arun, {{"1", 4, 100, 4}, {"2", 2, 200, 4}});
    // This bill has no VAT line and is left out of the VAT list. It comes last, so the test also
    // shows that the total row is written when the final bill adds no row.
    bill(93, "S", 2, "2024-04-06", Bharat, {{"2", 2, 50, 1}});
    w->optCustom->setChecked(true);
    w->cmbTaxType->setCurrentIndex(w->cmbTaxType->findText("VAT"));
    // The blanks around the 4 must be dropped: the heading is expected to end in "Tax % = 4" and
    // the 4 % line must still match.
    w->txtTaxPer->setText(" 4 ");
    pressOk();
    files::Workbook b = saved(chosen);
    EXPECT_EQ(b.cell("C6"), "From:01-04-2024  To:30-04-2024 Tax Type = VAT && Tax % = 4");
    const QStringList titles{"Date", "Doc No", "Party", "LST No", "CST No", "Tax Type", "Tax %", "Tax Value", "Bill Amount"};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(b.cell(8, c), c < titles.size() ? titles[c] : QString()) << c;
    EXPECT_EQ(b.cell("A9"), "");
    const QStringList row10{b.cell("A10"), b.cell("B10"), b.cell("C10"), b.cell("F10"), b.cell("G10"), b.cell("H10"),
                            b.cell("I10")};
    // The bill amount counts the matching line alone, 100 + 4 = 104.00; the same bill's CST line
    // of 200 + 4 is not in it.
    EXPECT_EQ(row10, (QStringList{"05/Apr/2024", "S1", "Arun Medicals", "VAT", "4", "4.00", "104.00"}));
    for (const char* cell : {"G10", "H10", "I10", "H11", "I11"})
        EXPECT_EQ(b.type(QString::fromLatin1(cell)), files::CellType::Number) << cell;
    EXPECT_EQ(b.cell("C11"), "Total");
    EXPECT_EQ(b.cell("H11"), "4.00");
    EXPECT_EQ(b.cell("I11"), "104.00");
    EXPECT_EQ(b.lastRow(), 11);

    // The excise set: every bill, its excise cells 0.00.
    w->cmbTaxType->setCurrentIndex(w->cmbTaxType->findText("Excise"));
    // Clears the percentage left by the first run, which would otherwise still be set for the
    // excise run.
    w->txtTaxPer->clear();
    pressOk();
    b = saved(chosen);
    EXPECT_EQ(b.cell("F8"), "Excise Basic");
    EXPECT_EQ(b.cell("J8"), "Bill Amount");
    EXPECT_EQ(b.cell("F11"), "0.00");
    EXPECT_EQ(b.cell("J11"), "0.00");
    EXPECT_EQ(b.cell("C12"), "Total");
    EXPECT_EQ(b.cell("I12"), "0.00");
}

// The file system refuses to grow a file past a limit, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit fails with an error that the export can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Copies the old limits and lowers just the soft one. The hard limit stays, so the
        // destructor may raise the soft limit again without special rights.
        rlimit r = m_old;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

TEST_F(VatWorkbookTest, AFullDiskLeavesNoFileAndTheEarlierOneWhole)
{
    threeBills();
    QFile earlier(chosen);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("last month's workbook");
    earlier.close();
    // The expected text is only the start of the message; the size check below shows that a
    // description follows it.
    scripted().expect("(ExlPrint) ", ui::vbOK, "Information");
    {
        // The limit holds for the whole process, so its scope covers the run alone and is lifted
        // before the checks.
        const FileSizeLimit full(1024);
        pressOk();
    }
    ASSERT_EQ(scripted().shown().size(), 1u);
    EXPECT_NE(scripted().shown()[0].text.size(), QStringLiteral("(ExlPrint) ").size());  // the description follows
    // The earlier workbook must survive byte for byte, so a failed save may not truncate or partly
    // overwrite it.
    EXPECT_EQ(fileBytes(chosen), "last month's workbook");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tax April.xls"});

    // A folder that does not exist: the message, and no file.
    chosen = out.filePath("gone/Tax.xls");
    scripted().expect("(ExlPrint) ", ui::vbOK, "Information");
    pressOk();
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

// The bills' lines cannot be read: the query's own box comes first, then
// the workbook's; no file is written.
TEST_F(VatWorkbookTest, AFailedLineQueryIsToldBeforeTheWorkbooksBox)
{
    threeBills();
    // Renaming the table makes the query for the bills' lines fail while the rest of the database
    // stays usable.
    year().execute("ALTER TABLE SPDet RENAME TO SPDetAway");
    scripted().expect("(GetQry) ", ui::vbOK, "Information");
    scripted().expect("(ExlPrint) ", ui::vbOK, "Information");
    pressOk();
    scripted().verify();
    // The name is put back before the first ASSERT, which could leave the test early.
    year().execute("ALTER TABLE SPDetAway RENAME TO SPDet");
    ASSERT_EQ(scripted().shown().size(), 2u);
    EXPECT_TRUE(scripted().shown()[0].text.contains(QRegularExpression("^\\(GetQry\\) -?\\d+ - no such table")))
        << scripted().shown()[0].text.toStdString();
    // The mask 0x70 keeps the icon bits of the box's style and drops the button bits, so the icon
    // is compared alone.
    EXPECT_EQ(scripted().shown()[0].buttons & 0x70, ui::vbInformation);
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

// Calls the sheet writer directly, because the last row can then be set to 12 and three bills are
// enough to overfill the sheet.
TEST_F(VatWorkbookTest, BillsPastTheSheetsLastRowAreCountedAndLeftOut)
{
    threeBills();
    const reports::VatBreakup r = reports::standardBreakup(year(), ctx().gMstDbPath,
                                                           {1, {2024, 4, 1}, {2024, 4, 30}, 1, 1, reports::kAllTax, -1});
    reports::VatSheetCriteria c{{2024, 4, 1}, {2024, 4, 30}, 1, "All Tax", ""};
    c.lastRow = 12;  // rows 10 and 11 for bills, 12 for the total
    workbook::CellWriter cells;
    const reports::SheetOutcome o = reports::writeStandardSheet(cells, reports::taxColumns(year()), r, c);
    EXPECT_EQ(o.leftOut, 1);
    const QString path = out.filePath("full.xlsx");
    cells.save(path);
    const files::Workbook b = files::Workbook::open(path);
    EXPECT_EQ(b.cell("C11"), "Bharat Pharma");
    EXPECT_EQ(b.cell("C12"), "Total");
    // 327.30 + 51.00 = 378.30; the third bill's 30.00 was left out of the sheet and so out of its
    // total.
    EXPECT_EQ(b.cell("AB12"), "378.30");  // the bills on the sheet
    EXPECT_EQ(b.lastRow(), 12);
}

// Rows are 1-based and columns 0-based: AD is 1 x 26 + 4 - 1 = 29. Lower-case letters, row 0, a
// missing part and trailing letters are refused with an exception.
TEST(CellWriter, AddressesAndTheLaterTextForACell)
{
    int row = 0, col = 0;
    workbook::parseAddress("AD10", row, col);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 29);
    EXPECT_EQ(workbook::columnLetters(27), "AB");
    EXPECT_EQ(workbook::columnLetters(0), "A");
    for (const char* bad : {"", "10", "A", "a1", "A0", "A1B"})
        EXPECT_THROW(workbook::parseAddress(bad, row, col), workbook::WorkbookError) << bad;
    QTemporaryDir dir;
    workbook::CellWriter w;
    // Row 2 is set before row 1, so cells need not arrive in sheet order.
    w.set("B2", "late row first");
    w.set("A1", "first");
    w.set("A1", "second");
    // Ampersands and angle brackets have a meaning in the XML inside an xlsx file, so they must be
    // escaped on writing and come back unchanged.
    w.set("C1", "Tom & Jerry <&&>");
    w.save(dir.filePath("t.xlsx"));
    const files::Workbook b = files::Workbook::open(dir.filePath("t.xlsx"));
    EXPECT_EQ(b.cell("A1"), "second");
    EXPECT_EQ(b.cell("B2"), "late row first");
    EXPECT_EQ(b.cell("C1"), "Tom & Jerry <&&>");
}

// Amounts and dates go out as the sheet's numbers and dates, so a SUM or a
// COUNT of them works; their formats show them as they read on screen. Read
// back cell by cell: each cell's type and the text its format shows.
TEST(CellWriter, NumbersAndDatesComeBackAsNumbersAndDates)
{
    struct Case {
        const char* address;
        files::CellType type;
        const char* text;
    };
    QTemporaryDir dir;
    workbook::CellWriter w;
    w.set(1, 0, QStringLiteral("Party"));
    w.setNumber(1, 1, 1225);
    w.setNumber(1, 2, -0.5);
    w.setNumber(1, 3, 0);
    w.setNumber(1, 4, 123456789.99);
    // The General format shows 12.5 as it is, where the default format of the other numbers gives
    // two decimals.
    w.setNumber(1, 5, 12.5, QStringLiteral("General"));
    w.setDate(2, 0, QDate(2024, 4, 5));
    // Spreadsheet serial dates count a 29 February 1900 that never existed; 1 March is the first
    // day after it, where a date count off by one would show.
    w.setDate(2, 1, QDate(1900, 3, 1));
    w.setDate(2, 2, QDate(2026, 12, 31), QStringLiteral("dd/mm/yyyy"));
    // An invalid date leaves the cell empty and raises no error.
    w.setDate(2, 3, QDate());
    w.set(3, 0, QStringLiteral("text first"));
    w.setNumber(3, 0, 7);  // the later value of a cell wins, whatever its kind
    w.save(dir.filePath("kinds.xlsx"));
    const files::Workbook b = files::Workbook::open(dir.filePath("kinds.xlsx"));
    const Case cases[] = {
        {"A1", files::CellType::Text, "Party"},        {"B1", files::CellType::Number, "1225.00"},
        {"C1", files::CellType::Number, "-0.50"},      {"D1", files::CellType::Number, "0.00"},
        {"E1", files::CellType::Number, "123456789.99"}, {"F1", files::CellType::Number, "12.5"},
        {"A2", files::CellType::Date, "05/Apr/2024"},  {"B2", files::CellType::Date, "01/Mar/1900"},
        {"C2", files::CellType::Date, "31/Dec/2026"},  {"D2", files::CellType::Empty, ""},
        {"A3", files::CellType::Number, "7.00"},
    };
    for (const Case& c : cases) {
        // The checks are the same two lines for every case, so the trace names the cell that
        // failed.
        SCOPED_TRACE(c.address);
        EXPECT_EQ(b.type(QString::fromLatin1(c.address)), c.type);
        EXPECT_EQ(b.cell(QString::fromLatin1(c.address)), QString::fromLatin1(c.text));
    }
}

} // namespace
} // namespace vv::test
