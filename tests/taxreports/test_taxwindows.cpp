// The VAT computation windows driven with the clerk's keys: the criteria
// window from its menu, its enabling, rate box and Ok's dispatch; the
// standard and custom screens' cells for three bills; the column options
// dialog with a forced failure and another workstation.

#include "taxreports/vat_fixture.h"

#include "common/print_fixture.h"

#include "app/VUZIrudiv.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "reports/tax/frmColOptions.h"
#include "reports/tax/rptTaxReportNew.h"
#include "reports/tax/taxscreens.h"
#include "support/window_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace vv::test {
namespace {

using reports::TaxField;

// The fixture logs in through the base class and then drives the real windows by key events. Its
// helpers share one window pointer and send keys to whatever has the focus, so a test calls open()
// first and puts the focus where the next key belongs.
class TaxWindowTest : public VatTest {
protected:
    void SetUp() override
    {
        VatTest::SetUp();
        // A fatal failure inside showLoggedIn() makes SetUp return here, and GoogleTest then skips
        // the test body, so no test runs without its main window.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    // Triggers the menu item as the clerk would and takes the active MDI child as the result. If
    // another kind of window is active, the cast gives null and only a non-fatal failure is
    // recorded, so each caller asserts the pointer before using it.
    reports::rptTaxReportNew* open()
    {
        ui::closeDroppedLists();
        mainWindow->menuItem("mnuTaxNew2")->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<reports::rptTaxReportNew*>(sub->widget()) : nullptr;
        EXPECT_TRUE(w);
        m_w = w;
        return w;
    }
    // The keys go to the focused widget, not to a named one, so the caller sets the focus first.
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    // The clerk moves to a control and presses Space (an option, a box).
    static void space(QWidget* w)
    {
        // Qt gives a widget the keyboard focus only while its window is the active one, so the
        // window is activated before setFocus() and the events are processed before the key is
        // sent.
        w->window()->activateWindow();
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_Space);
        QApplication::processEvents();
    }
    // Alt+O as the clerk presses it: the button clicks once its press has shown.
    static void altO(QPushButton* button)
    {
        // The click may close the window and delete the button. QPointer turns null in that case,
        // so the loop below can stop without touching a deleted object.
        QPointer<QPushButton> ok = button;
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        // The wait ends as soon as the button is up or gone. It is limited to 500 turns of 10 ms,
        // about 5 seconds, so a button that stays down can't hang the test run.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    void pressOk()
    {
        // Another window, such as a screen from an earlier Ok, may be in front by now. The
        // criteria window is brought back first, because Alt+O is sent to the focused widget and
        // must reach this window's button.
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_w->parentWidget()));
        m_w->cmdOk->setFocus();
        QApplication::processEvents();
        altO(m_w->cmdOk);
    }
    // Finds a column by its caption, where nth counts from 0 among columns of the same caption.
    // The decrement runs only on a caption match: for "VAT 4%" with nth 1, the first match lowers
    // it to 0 and the second is returned. The result is -1 when there is no such column.
    static int column(const ui::ReportList& l, const QString& caption, int nth = 0)
    {
        for (int c = 0; c < l.columnCount(); ++c)
            if (l.columnCaption(c) == caption && nth-- == 0)
                return c;
        return -1;
    }
    // B1 05/04 Arun: VAT 4 % 100.00 (4.00), VAT 12.5 % 200.00 (25.00), discount 2.00, round 0.30: net 327.30
    // B2 06/04 Bharat: CST 2 % 50.00 (1.00): net 51.00
    // B3 07/04 Cash, kind 210: a line without tax kind 30.00: net 30.00
    void threeBills()
    {
        VatHeader h;
        h.disc = 2;
        h.roundUp = 0.30;
        // Each line gives its tax kind, rate, base and tax. The net is 100 + 4 + 200 + 25 - 2 +
        // 0.30 = 327.30, and only this bill is given the header with the discount and the
        // rounding.
        bill(93, "S", 1, "2024-04-05", Arun, {{"1", 4, 100, 4}, {"1", 12.5, 200, 25}}, h);
        bill(93, "S", 2, "2024-04-06", Bharat, {{"2", 2, 50, 1}});
        bill(210, "C", 3, "2024-04-07", Cash, {{"0", 0, 30, 0}});
    }
    // Set by open() and read by pressOk(). The fixture doesn't own the window.
    reports::rptTaxReportNew* m_w = nullptr;
};

TEST_F(TaxWindowTest, CriteriaWindowLoadsAndSwitchesTheCustomControls)
{
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "VAT Computation Report");
    // 5910 x 4890 twips at 2000, 1500, every control whole and apart.
    EXPECT_EQ(w->size(), QSize(ui::twipsToPixels(5910), ui::twipsToPixels(4890)));
    EXPECT_EQ(w->property("vvPlacement").toPoint(), QPoint(ui::twipsToPixels(2000), ui::twipsToPixels(1500)));
    EXPECT_EQ(test::controlsOutOfPlace(w), QStringList());
    // Every caption shown, the window's own and no other.
    QStringList shown;
    // The search goes through all levels of children. isVisibleTo(w) asks whether a control would
    // show along with its window, so controls that are hidden themselves are left out whatever
    // state the window is in.
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w))
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(c); l && !l->text().isEmpty())
            shown << l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(c))
            shown << b->text();
        else if (const auto* g = qobject_cast<const QGroupBox*>(c))
            shown << g->title();
    }
    // Both lists are sorted because the order of the child widgets doesn't matter here. Duplicates
    // stay in, so "Destination" has to be shown exactly twice.
    shown.sort();
    QStringList captions{"From Date", "To Date", "Destination", "Sales All", "Purchase All", "Sales Re&turn",
                         "Purchase Return", "Cash Memo", "Purchase Manufacturing", "Sales Manufacturing",
                         "Tax Option", "Standadrd", "Custom", "Tax Type", "Tax %", "Destination", "&Screen",
                         "E&xcel", "Cus&tomize", "Customize Coloumns in\nReport", "&Ok", "&Close"};
    captions.sort();
    EXPECT_EQ(shown, captions);
    EXPECT_EQ(w->date("DTPFrDt")->value(), ctx().gFinYrFrom);
    EXPECT_EQ(w->date("DTPToDt")->value(), GoToDate(QDate::currentDate()));
    EXPECT_TRUE(w->classOption[0]->isChecked());
    EXPECT_EQ(w->classOption[2]->text(), "Sales Re&turn");
    EXPECT_TRUE(w->optStd->isChecked());
    EXPECT_EQ(w->optStd->text(), "Standadrd");
    EXPECT_TRUE(w->optScreen->isChecked());
    EXPECT_EQ(w->OptXls->text(), "E&xcel");
    EXPECT_FALSE(w->optFile->isVisible());
    EXPECT_FALSE(w->Pg->isVisible());
    EXPECT_EQ(w->cmbTaxType->currentText(), "All Tax");
    EXPECT_EQ(w->cmbTaxType->count(), 8);
    // The casts give the braced list one common pointer type, without which the loop could not
    // deduce its element type.
    for (QWidget* c : {static_cast<QWidget*>(w->cmbTaxType), static_cast<QWidget*>(w->txtTaxPer),
                       static_cast<QWidget*>(w->lblTaxType), static_cast<QWidget*>(w->lblTaxPer)})
        EXPECT_FALSE(c->isEnabled());

    space(w->optCustom);
    EXPECT_TRUE(w->txtTaxPer->isEnabled());
    EXPECT_TRUE(w->cmbTaxType->isEnabled());
    w->txtTaxPer->setFocus();
    type("a4b.5+1%");  // only digits and . / * + - go in
    EXPECT_EQ(w->txtTaxPer->text(), "4.5+1");
    // taxRate() takes the leading number and stops at the plus sign, so "4.5+1" reads as 4.5.
    EXPECT_DOUBLE_EQ(w->taxRate(), 4.5);
    struct RateCase {
        const char* text;
        double rate;
    };
    // These texts are set directly, past the key filter. Text with no leading number, such as ""
    // or "*4", gives -1 for no rate, while "0" gives 0, which is a rate of its own and must not be
    // taken for an empty box.
    for (const RateCase& c : {RateCase{"", -1}, {"12.5", 12.5}, {"4+5", 4}, {"*4", -1}, {"0", 0}, {".5", 0.5}}) {
        w->txtTaxPer->setText(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(w->taxRate(), c.rate) << c.text;
    }
    w->txtTaxPer->setText("12.5");
    space(w->optStd);
    EXPECT_FALSE(w->txtTaxPer->isEnabled());
    EXPECT_EQ(w->txtTaxPer->text(), "12.5");  // kept, only disabled
}

TEST_F(TaxWindowTest, OkOpensAScreenPerLayoutAndKeepsTheTaxTypeCode)
{
    threeBills();
    auto* w = open();
    ASSERT_TRUE(w);
    pressOk();
    pressOk();
    ASSERT_EQ(w->screens().size(), 2u);  // two Oks, two screens
    EXPECT_TRUE(qobject_cast<reports::RptLvTax*>(w->screens()[0]));
    EXPECT_FALSE(w->Pg->isVisible());  // hidden again when the screen is filled
    // The class number is one above the option's index: classOption[0] gives 1 here, and
    // classOption[3] gives 4 at the end of the test.
    EXPECT_EQ(w->intOptType, 1);
    EXPECT_EQ(w->strTaxType, "All Tax");

    struct OkCase {
        const char* type;
        const char* rate;
        const char* code;
        int decideCol;
        double taxPer;
    };
    space(w->optCustom);
    // Starts at the two standard screens opened above and rises by one for each accepted custom
    // Ok. It ends at 6, the count that every refused rate below must leave unchanged.
    int opened = 2;
    for (const OkCase& c : {OkCase{"VAT", "", "1", 1, -1}, {"LST", "4", "1", 1, 4}, {"Excise", "12.5", "Excise", 0, 12.5},
                            {"CST", "4.005", "2", 1, 4.01}}) {
        SCOPED_TRACE(c.type);
        // VAT and LST both become code "1" and CST becomes "2", each with a deciding column of 1,
        // while Excise keeps its name and gets 0. An empty rate arrives as -1, and 4.005 is
        // rounded up to 4.01.
        w->cmbTaxType->setCurrentIndex(w->cmbTaxType->findText(QString::fromLatin1(c.type)));
        w->txtTaxPer->setText(QString::fromLatin1(c.rate));
        pressOk();
        ASSERT_EQ(w->screens().size(), static_cast<size_t>(++opened));
        auto* s = qobject_cast<reports::RptNewTax*>(w->screens().back());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->criteria().strTaxType, c.code);
        EXPECT_EQ(s->criteria().intDecideCol, c.decideCol);
        EXPECT_EQ(s->criteria().intDecideSrc, 1);
        EXPECT_DOUBLE_EQ(s->criteria().dblTaxPer, c.taxPer);
    }
    // A rate is read whole: what the keys let in that is no rate is refused
    // at Ok with the box's message, the focus in it, and no screen opens.
    for (const auto& [typed, why] : {std::pair{"4+5", "Tax % should be a number."}, {"5/2", "Tax % should be a number."},
                                     {"-4", "Tax % can not be negative."}, {"1.2.3", "Tax % should be a number."},
                                     {"1234567890123", "Tax % is too large."}}) {
        SCOPED_TRACE(typed);
        // The rate is typed here, not set, so it passes through the key filter. selectAll() lets
        // the first key replace the previous case, and the assertion on the text shows that every
        // character got in, so the refusal comes from Ok.
        w->txtTaxPer->setFocus();
        w->txtTaxPer->selectAll();
        type(QString::fromLatin1(typed));
        ASSERT_EQ(w->txtTaxPer->text(), typed);
        // The expected message is registered before Ok is pressed, since the box appears and needs
        // its answer while the press is being handled.
        scripted().expect(why, ui::vbOK, "Validation Message");
        pressOk();
        scripted().verify();
        EXPECT_EQ(w->screens().size(), static_cast<size_t>(opened));
        // The focus may come back only after the message box has closed, so the check allows up to
        // 2 seconds and goes on as soon as the box has it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->txtTaxPer->hasFocus(); }, 2000));
        EXPECT_EQ(w->txtTaxPer->text(), typed);
    }
    // The last refused text is still in the box and would stop the next Ok too, so a valid rate
    // replaces it.
    w->txtTaxPer->setText("4");
    // "Purchase Return" is class 4.
    space(w->classOption[3]);
    pressOk();
    EXPECT_EQ(w->intOptType, 4);
}

TEST_F(TaxWindowTest, StandardScreenShowsTheBillsUnderTheSwitchedColumns)
{
    threeBills();
    auto* w = open();
    ASSERT_TRUE(w);
    // The to-date starts from the current day. Fixing it keeps the heading below the same whenever
    // the test runs.
    w->date("DTPToDt")->setValue({2024, 4, 30});
    pressOk();
    ASSERT_EQ(w->screens().size(), 1u);
    auto* s = qobject_cast<reports::RptLvTax*>(w->screens()[0]);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Tax Report");
    EXPECT_EQ(s->heading(0)->text(), "Tax Summery Report of Sales From :- 01-Apr-2024  TO :- 30-Apr-2024");
    const ui::ReportList& l = *s->list;
    EXPECT_EQ(l.columnCaption(0), "Sr.No.");
    // The serial column has no width but still holds text, which is why the row numbers and
    // "Total" can be read from column 0 below.
    EXPECT_EQ(l.colWidth(0), 0);
    EXPECT_EQ(column(l, "Bill No"), -1);  // sales: no supplier's bill
    EXPECT_EQ(column(l, "Bill Date"), -1);
    // One row of "Basic" and "Value" sub-headings, three bills and the total. Row 0 is the
    // sub-heading, so the row index equals the bill's serial number.
    ASSERT_EQ(l.rowCount(), 5);
    const int date = column(l, "Date"), doc = column(l, "Doc No"), party = column(l, "Party"), lst = column(l, "LST No");
    // A rate's base and tax columns carry the same caption, so the second match is the tax column.
    const int v4b = column(l, "VAT 4%"), v4v = column(l, "VAT 4%", 1), v12b = column(l, "VAT 12.5%");
    const int v0 = column(l, "VAT 0%"), cstb = column(l, "CST"), cstv = column(l, "CST", 1);
    const int less = column(l, "Less"), round = column(l, "Round"), net = column(l, "Net Amount");
    const int excise = column(l, "Excise Duty");
    EXPECT_EQ(l.text(0, date), " ");
    EXPECT_EQ(l.text(0, v4b), "Basic");
    EXPECT_EQ(l.text(0, v4v), "Value");
    EXPECT_TRUE(l.isBold(0, v4b));
    const QStringList row1{"1", "05-Apr-2024", "S1", "Arun Medicals", "LST-101"};
    EXPECT_EQ((QStringList{l.text(1, 0), l.text(1, date), l.text(1, doc), l.text(1, party), l.text(1, lst)}), row1);
    EXPECT_EQ(l.text(1, v4b), "100.00");
    EXPECT_EQ(l.text(1, v4v), "4.00");
    EXPECT_EQ(l.text(1, v12b), "200.00");
    EXPECT_EQ(l.text(1, less), "2.00");
    EXPECT_EQ(l.text(1, round), "0.30");
    EXPECT_EQ(l.text(1, net), "327.30");
    EXPECT_EQ(l.text(1, excise), "0.00");
    EXPECT_EQ(l.text(2, cstb), "50.00");
    EXPECT_EQ(l.text(2, cstv), "1.00");
    EXPECT_EQ(l.text(2, net), "51.00");
    EXPECT_EQ(l.text(3, 0), "3");
    EXPECT_EQ(l.text(3, party), "Cash");
    EXPECT_EQ(l.text(3, v0), "30.00");
    // The total row is the fifth.
    EXPECT_EQ(l.text(4, 0), "Total");
    EXPECT_TRUE(l.isBold(4, 0));
    EXPECT_EQ(l.text(4, party), " ");
    EXPECT_EQ(l.text(4, v4b), "100.00");
    // 327.30 + 51.00 + 30.00 = 408.30.
    EXPECT_EQ(l.text(4, net), "408.30");
    EXPECT_TRUE(l.isBold(4, net));
    EXPECT_FALSE(l.isBold(1, net));
    // The paper mode frame is usable only in window mode, and the screen opens in text mode.
    EXPECT_FALSE(s->frPaperMode->isEnabled());
    EXPECT_TRUE(s->optText->isChecked());
    space(s->optWinMode);
    EXPECT_TRUE(s->frPaperMode->isEnabled());
}

TEST_F(TaxWindowTest, StandardScreenWithEverySwitchOffOrNoSwitchRow)
{
    threeBills();
    // NetAmt is set to NULL and the others to 0, so the test also shows that a missing switch
    // counts as off.
    year().execute("UPDATE TaxDetails SET DocDate = 0, BillNo = 0, BillNoNew = 0, BillDate = 0, Party = 0, LSTNo = 0, "
                   "CSTNo = 0, ExciseDBas = 0, ExciseDPer = 0, ExciseDVal = 0, ServiceBas = 0, ServicePer = 0, "
                   "ServiceVal = 0, EcessVal = 0, HseVal = 0, Vat0Bas = 0, Vat4Bas = 0, Vat4Val = 0, Vat5Bas = 0, "
                   "Vat5Val = 0, Vat12Bas = 0, Vat12Val = 0, VatOthBas = 0, VatOthVal = 0, CSTBas = 0, CSTVal = 0, "
                   "AddAmt = 0, LessAmt = 0, RoundAmt = 0, NetAmt = NULL");
    auto* w = open();
    ASSERT_TRUE(w);
    pressOk();
    ASSERT_EQ(w->screens().size(), 1u);
    const ui::ReportList& off = *w->screens()[0]->list;
    // With every switch off, the serial column alone is left, yet the rows are filled as before:
    // sub-heading, three bills and total, so row 2 is still the second bill.
    EXPECT_EQ(off.columnCount(), 1);
    ASSERT_EQ(off.rowCount(), 5);
    EXPECT_EQ(off.text(2, 0), "2");
    EXPECT_EQ(off.text(4, 0), "Total");

    // Having no row at all differs from having every switch off. The clerk gets a message, and the
    // screen still opens and is counted, but its list has neither columns nor rows.
    year().execute("DELETE FROM TaxDetails");
    scripted().expect("You have not selected any coloumn options. Please select required coloumn option", ui::vbOK,
                      "Information Message");
    pressOk();
    ASSERT_EQ(w->screens().size(), 2u);
    EXPECT_EQ(w->screens()[1]->list->columnCount(), 0);
    EXPECT_EQ(w->screens()[1]->list->rowCount(), 0);
}

TEST_F(TaxWindowTest, CustomScreenListsABillByItsCountedLinesAndAlwaysTotals)
{
    // A: VAT 4 % 100.00 (4.00), then CST 200.00 (4.00); B, the last bill, CST only.
    bill(93, "S", 1, "2024-04-05", Arun, {{"1", 4, 100, 4}, {"2", 2, 200, 4}});
    bill(93, "S", 2, "2024-04-06", Bharat, {{"2", 2, 50, 1}});
    auto* w = open();
    ASSERT_TRUE(w);
    space(w->optCustom);
    w->cmbTaxType->setCurrentIndex(w->cmbTaxType->findText("VAT"));
    pressOk();
    ASSERT_EQ(w->screens().size(), 1u);
    auto* s = w->screens()[0];
    EXPECT_TRUE(s->heading(0)->text().startsWith("Tax Summery Report of Sales From 01-Apr-2024 TO "));
    // With no rate entered, the heading ends right after the equals sign; the -1 that means no
    // rate is not shown.
    EXPECT_TRUE(s->heading(0)->text().endsWith(" Tax Type = VAT & Tax % = "));
    const ui::ReportList& l = *s->list;
    // This list has no sub-heading row, so bill A is row 0 and the total row 1. B has no VAT line
    // and is left out, and the total must appear even though the last bill read is not listed.
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.colWidth(column(l, "Bill No")), 0);  // present, not shown, for sales
    const QStringList a{l.text(0, 0), l.text(0, column(l, "Party")), l.text(0, column(l, "CST No")),
                        l.text(0, column(l, "Tax Type")), l.text(0, column(l, "Tax %")),
                        l.text(0, column(l, "Tax Value")), l.text(0, column(l, "Bill Amount"))};
    // Only A's VAT line counts: 100.00 + 4.00 = 104.00. Its CST line comes later in the bill but
    // changes neither the tax type shown nor the amount.
    EXPECT_EQ(a, (QStringList{"1", "Arun Medicals", "CST-101", "VAT", "4", "4.00", "104.00"}));
    EXPECT_EQ(l.text(1, 1), "Total");
    EXPECT_TRUE(l.isBold(1, 1));
    EXPECT_EQ(l.text(1, column(l, "Tax Value")), "4.00");
    EXPECT_EQ(l.text(1, column(l, "Bill Amount")), "104.00");
    EXPECT_TRUE(l.isBold(1, column(l, "Bill Amount")));

    // The excise set lists every bill with its excise cells 0.00.
    w->cmbTaxType->setCurrentIndex(w->cmbTaxType->findText("Excise"));
    pressOk();
    const ui::ReportList& e = *w->screens()[1]->list;
    // A, B and the total. No line counts as excise and neither bill has header amounts, so the
    // bill amounts add up to 0.00.
    ASSERT_EQ(e.rowCount(), 3);
    EXPECT_EQ(e.text(1, column(e, "Excise Basic")), "0.00");
    EXPECT_EQ(e.text(1, column(e, "HECess")), "0.00");
    EXPECT_EQ(e.text(2, column(e, "Bill Amount")), "0.00");
}

TEST_F(TaxWindowTest, CustomScreenPrintsTheListAsTextOrInItsPaperMode)
{
    ScopedPrinters printers;
    // A plain file takes the place of the LPT1 port, so the bytes sent to the text printer can be
    // read back and compared with the report file.
    const QString port = folder->file("lpt1.dev");
    QFile(port).open(QIODevice::WriteOnly);
    printers->ports["LPT1"] = port;
    bill(93, "S", 1, "2024-04-05", Arun, {{"1", 4, 100, 4}});
    auto* w = open();
    ASSERT_TRUE(w);
    space(w->optCustom);
    pressOk();
    ASSERT_EQ(w->screens().size(), 1u);
    auto* s = w->screens()[0];
    const auto print = [&] {
        space(s->cmdPrint);
        QApplication::processEvents();
    };
    print();  // "Text Mode (A4)", chosen when the screen opens
    const QByteArray text = readAll(folder->file("LvwPrint.txt"));
    EXPECT_TRUE(text.contains("Arun Medicals"));
    EXPECT_TRUE(text.contains("104.00"));
    EXPECT_EQ(readAll(port), text);  // and copied to the text printer
    // Text mode bypasses the graphic printer, so its document count stays at 0 until window mode
    // is chosen.
    EXPECT_EQ(printers->documents, 0);
    space(s->optWinMode);
    print();  // "&Landscape", chosen when the screen opens
    EXPECT_EQ(printers->documents, 1);
    EXPECT_TRUE(printers->landscape());
    space(s->optPortate);
    print();
    EXPECT_EQ(printers->documents, 2);
    EXPECT_FALSE(printers->landscape());
    EXPECT_TRUE(std::any_of(printers->drawn.begin(), printers->drawn.end(),
                            [](const print::PageCanvas::Drawn& d) { return d.text.contains("104.00"); }));
}

class ColumnOptionsTest : public TaxWindowTest {
protected:
    // Opens the column dialog for one report and hands its ownership to the test. The report name
    // is set after construction but before show(), so the dialog can use it while it loads.
    std::unique_ptr<reports::frmColOptions> dialog(const QString& report)
    {
        auto d = std::make_unique<reports::frmColOptions>(mainWindow.get());
        // The unique_ptr owns the dialog. If closing deleted it as well, it would be freed twice,
        // and the tests could not check isVisible() after Ok.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        d->strReport = report;
        d->show();
        QApplication::processEvents();
        return d;
    }
    // Gives one string per row, with the values in the order of the SELECT. Comparing it with a
    // list of one string therefore also proves that there is exactly one row.
    QStringList stored() { return dumpRows(year(), "SELECT DocDate, BillNo, Party, Vat4Bas, BillNoNew, BillDate FROM TaxDetails"); }
};

TEST_F(ColumnOptionsTest, LoadChecksTheStoredSwitchesAndTheFixedOnes)
{
    // The values each show a rule: DocDate and BillNo are 0 and still load checked, Party at 0
    // loads unchecked, and so does Vat4Bas at 2. BillNoNew at 0 stays unchecked for sales but is
    // checked and locked for a purchase.
    year().execute("UPDATE TaxDetails SET DocDate = 0, BillNo = 0, Party = 0, Vat4Bas = 2, BillNoNew = 0, BillDate = 1");
    auto sales = dialog(QString());
    EXPECT_EQ(sales->windowTitle(), "Customize Coloumns");
    EXPECT_TRUE(sales->box(TaxField::DocDate)->isChecked());  // always
    EXPECT_TRUE(sales->box(TaxField::BillNo)->isChecked());
    EXPECT_FALSE(sales->box(TaxField::Party)->isChecked());
    EXPECT_FALSE(sales->box(TaxField::Vat4Bas)->isChecked());  // only 1 is on
    EXPECT_TRUE(sales->box(TaxField::NetAmt)->isChecked());
    EXPECT_FALSE(sales->box(TaxField::BillNoNew)->isVisible());
    EXPECT_FALSE(sales->box(TaxField::BillNoNew)->isChecked());  // hidden, as stored
    EXPECT_TRUE(sales->box(TaxField::BillDate)->isChecked());
    EXPECT_EQ(sales->box(TaxField::CSTVal)->text(), "CST  Value");

    {
        auto purchase = dialog("Purchase");
        EXPECT_TRUE(purchase->box(TaxField::BillNoNew)->isVisible());
        EXPECT_TRUE(purchase->box(TaxField::BillNoNew)->isChecked());
        EXPECT_FALSE(purchase->box(TaxField::BillNoNew)->isEnabled());
    }
    // The purchase dialog had been opened on top and is gone at the end of its block, so the sales
    // dialog is made active again before it is sent keys.
    sales->activateWindow();
    QApplication::processEvents();

    // "Select All" checks the hidden boxes too and moves to "&Ok"; Ok stores them.
    space(sales->ChkAll);
    EXPECT_TRUE(sales->box(TaxField::Party)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), sales->cmdOk);
    space(sales->ChkAll);  // unchecking changes no box
    EXPECT_TRUE(sales->box(TaxField::BillNoNew)->isChecked());
    // BillNo loads checked whatever is stored, but the clerk can still clear it. The row saved
    // below has 0 in second place for it, and 1 in fifth place for the hidden BillNoNew that
    // "Select All" checked.
    space(sales->box(TaxField::BillNo));
    altO(sales->cmdOk);
    EXPECT_EQ(stored(), QStringList{"1|0|1|1|1|1"});
    EXPECT_EQ(dumpRows(year(), "SELECT COUNT(*) FROM TaxDetails"), QStringList{"1"});
}

TEST_F(ColumnOptionsTest, AFailedSaveKeepsTheRowAndTheBoxes)
{
    year().execute("UPDATE TaxDetails SET Party = 0");
    auto d = dialog(QString());
    space(d->box(TaxField::Party));
    // Saving replaces the row, and the trigger makes the insert fail. The old row survives only if
    // its removal is undone together with the failed insert.
    year().execute("CREATE TRIGGER failTax BEFORE INSERT ON TaxDetails BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving) ", ui::vbOK, "Information Message");
    d->cmdOk->setFocus();
    altO(d->cmdOk);
    EXPECT_EQ(stored(), QStringList{"1|1|0|1|1|1"});  // the old row, whole
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->box(TaxField::Party)->isChecked());
    year().execute("DROP TRIGGER failTax");
    // The dialog has kept the clerk's choice, so pressing Ok again is enough to store Party as 1
    // and close it.
    altO(d->cmdOk);
    EXPECT_EQ(stored(), QStringList{"1|1|1|1|1|1"});
    EXPECT_FALSE(d->isVisible());
}

TEST_F(ColumnOptionsTest, AnotherWorkstationMeanwhile)
{
    auto d = dialog(QString());
    space(d->box(TaxField::Vat4Bas));  // off
    // A second connection to the same year file plays the other workstation.
    auto other = folder->open(QFileInfo(ctx().gYearDbPath).fileName());
    // The other workstation saves its own choice first: the last Ok wins, one row stays.
    other->execute("DELETE FROM TaxDetails");
    other->execute("INSERT INTO TaxDetails (DocDate, BillNo, Party, Vat4Bas) VALUES (1, 1, 0, 1)");
    // While it holds the file for writing, the save fails whole and the dialog stays.
    other->execute("BEGIN IMMEDIATE");
    scripted().expect("(Saving) ", ui::vbOK, "Information Message");
    d->cmdOk->setFocus();
    altO(d->cmdOk);
    EXPECT_TRUE(d->isVisible());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before anything is written. The rollback
    // therefore changes no data and only frees the file for the next Ok.
    other->execute("ROLLBACK");
    altO(d->cmdOk);
    // Party and NetAmt are 1 because the dialog saves its boxes as they were loaded, over the
    // other workstation's Party of 0 and its missing NetAmt. Vat4Bas is 0 from the clerk's own key
    // press.
    EXPECT_EQ(dumpRows(year(), "SELECT COUNT(*), Party, Vat4Bas, NetAmt FROM TaxDetails"), QStringList{"1|1|0|1"});
}

TEST_F(ColumnOptionsTest, CustomizeOpensTheDialogForPurchaseAllOnly)
{
    auto* w = open();
    ASSERT_TRUE(w);
    QStringList reports;
    QTimer poll;
    poll.setInterval(20);
    // The timer also fires inside a dialog's own event loop, so it can note the report name and
    // close the dialog even while the key press that opened it has not returned. The visibility
    // check keeps a dialog that is closed but not yet deleted from being noted twice.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (auto* d : w->findChildren<reports::frmColOptions*>())
            if (d->isVisible()) {
                reports << d->strReport;
                d->reject();
            }
    });
    poll.start();
    for (int option : {0, 2, 1, 5}) {  // Sales All, Sales Return, Purchase All, Purchase Manufacturing
        space(w->classOption[static_cast<size_t>(option)]);
        space(w->cmdColOpt);
    }
    // There is one entry for each press, in the order of the options. "Purchase" is passed for
    // index 1 alone, not for Purchase Manufacturing at index 5.
    EXPECT_EQ(reports, (QStringList{"", "", "Purchase", ""}));
}

} // namespace
} // namespace vv::test
