// The stock ledger windows of one product driven with the clerk's keys: the
// product by code, by name (an apostrophe is an ordinary character) and their
// refusals, the Ok checks in order, the ledger written to its plain-text file,
// the FIFO window's lines with their layers, and the runs dropped on close.

#include "stockledger_fixture.h"

#include "app/appwindows.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "reports/stock/stockledgerwindows.h"
#include "app/VUZIrudiv.h"
#include "platform/report/reportjob.h"
#include "platform/ui/twips.h"
#include "support/window_fit.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vv;
using vv::test::scripted;

namespace {

// Each test opens a real window and sends keys to whichever widget holds the focus, so the order
// of steps matters. A message a step should raise is scripted with expect before the key that
// raises it, because typeInto and pressOk return only after the window has dealt with the key.
// Rows are then counted through work(), and the masters are changed through mst().
class StockLedgerWindowTest : public vv::test::StockLedgerFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the folder and the rows for products 100 and 200 must exist before
        // the lines below use them.
        StockLedgerFixture::SetUp();
        report::installTemplates(folder->path());
        mst().execute("UPDATE PrdMst SET PrdCode = 'P100' WHERE PrdId = 100");
        // The doubled apostrophe is SQL quoting, so the stored name is O'Neil Syrup with one.
        mst().execute("UPDATE PrdMst SET PrdCode = 'Q200', PrdName = 'O''Neil Syrup' WHERE PrdId = 200");
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, ?, 1, 'Main'), (2, ?, 1, 'Back')",
                      {company(), company()});
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own closeWindow, so windows still open are
        // closed here, ahead of the base teardown.
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        StockLedgerFixture::TearDown();
    }
    reports::StockLedgerWindow* open(const char* name)
    {
        logInAsSuperUser();
        mainWindow->show();
        // The cast gives null both when nothing opened and when the window is of another class.
        // EXPECT does not stop the test, so callers assert on the result before using it.
        auto* w = qobject_cast<reports::StockLedgerWindow*>(app::openRegisteredWindow(QString::fromLatin1(name)));
        QApplication::processEvents();
        EXPECT_TRUE(w) << name;
        if (w) {
            // The period is set outright, 2 to 30 April, so that no result hangs on the dates a
            // window opens with.
            w->date("dtpStartDate")->setValue(d(4, 2));
            w->date("dtpEndDate")->setValue(d(4, 30));
        }
        return w;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    static void typeInto(QWidget* box, const QString& text)
    {
        // A list left dropped by an earlier step would take the keys meant for this box.
        ui::closeDroppedLists();
        box->setFocus();
        QApplication::processEvents();
        // Selecting the old text makes the typing replace it: X9 typed over " p100 " gives X9, not
        // both run together.
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit())
            c->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
        // Return ends the entry and sets off the box's check, so a refusal has been shown by the
        // time this returns.
        key(Qt::Key_Return);
    }
    static void pressOk(reports::StockLedgerWindow* w)
    {
        // A guarded pointer, since the handler may destroy the window and its button during the
        // wait; it then turns null and the loop ends.
        QPointer<QPushButton> ok = w->cmdOk;
        ui::closeDroppedLists();
        w->cmdOk->setFocus();
        key(Qt::Key_O, Qt::AltModifier);
        // Qt answers a button's shortcut with an animated click: the button goes down and clicks
        // only on coming up a moment later. The loop waits for that, for 500 turns of 10 ms, about
        // five seconds, at most.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    static void closeWindow(QWidget* w)
    {
        // Inside the MDI area the window is the content of a subwindow, and it is that frame which
        // has to be closed.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        QApplication::processEvents();
        // processEvents does not carry out deleteLater, so those deletions are sent by hand. The
        // caller should not touch a plain pointer to the window after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The focus is in the control (or in its own line edit).
    static bool hasFocus(QWidget* control)
    {
        QApplication::processEvents();
        ui::closeDroppedLists();  // a combo drops its list down when it takes the focus
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        if (auto* c = qobject_cast<QComboBox*>(control); c && f == c->view())
            return true;  // its own dropped list
        // With no focus anywhere the answer is false. The ancestor test covers a combo, whose
        // focus may sit in its inner line edit.
        return f && (f == control || control->isAncestorOf(f));
    }
    // A table name cannot be a bound value in SQL, so it is put into the text; pass only fixed
    // names.
    static int count(const char* table) { return work().query(QStringLiteral("SELECT count(*) FROM %1").arg(table)).field(0, 0).toInt(); }
};

// A ledger line of the text: each value at its column.
QString line(const QString& date, const QString& no, const QString& type, const QString& party, const QString& rct,
             const QString& isu, const QString& bal, const QString& rate)
{
    // The text columns take 11 + 11 + 7 + 26 = 55 characters, so receipts start at column 55,
    // issues at 66, the balance at 77 and the rate at 89. Empty values still fill their width,
    // which keeps a quotation's rate in place. Nothing is cut: a value longer than its column
    // pushes the rest of the line to the right.
    return date.leftJustified(11) + no.leftJustified(11) + type.leftJustified(7) + party.leftJustified(26)
           + rct.rightJustified(10) + u' ' + isu.rightJustified(10) + u' ' + bal.rightJustified(11) + u' '
           + rate.rightJustified(11);
}

// Both one-product ledgers are 7530 twips wide and 5115 high at 3000, 1000,
// and every control they show lies whole inside, none over another.
TEST_F(StockLedgerWindowTest, BothLedgersTakeTheirSizeWithEveryControlInside)
{
    for (const char* name : {"RptStockLedger", "RptStkLdgRate"}) {
        SCOPED_TRACE(name);
        auto* w = open(name);
        ASSERT_TRUE(w);
        QApplication::processEvents();
        // At 96 dpi a pixel is 15 twips, so 7530 by 5115 comes to 502 by 341 pixels.
        EXPECT_EQ(w->size(), QSize(ui::twipsToPixels(7530), ui::twipsToPixels(5115)));
        EXPECT_EQ(w->property("vvPlacement").toPoint(), QPoint(ui::twipsToPixels(3000), ui::twipsToPixels(1000)));
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // entries found.
        EXPECT_EQ(vv::test::controlsOutOfPlace(w), QStringList());
        closeWindow(w);
    }
}

// What the two one-product ledgers hold each of their own: the end date's
// caption, the title of the refused product, the godown tag of "All", and
// how Ok names a failed build. Neither captions the code box.
TEST_F(StockLedgerWindowTest, EachLedgerItsCaptionsTitlesAndFailureText)
{
    // The failure text of the FIFO ledger is only the label that opens the message; the number and
    // description follow it.
    struct Case {
        const char* name;
        const char* endLabel;
        const char* noProductTitle;
        const char* allTag;
        const char* failure;
        const char* failureTitle;
    } const cases[] = {
        {"RptStockLedger", "End Date :", "Message..", "0", "(Printing) disk full", "Information message"},
        {"RptStkLdgRate", "As On Date :", "Billing..", "", "(Ok Click) ", "Information Message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = open(c.name);
        ASSERT_TRUE(w);
        QStringList captions;
        QString endCaption;
        // The caption is found through its buddy, the date box, because its wording is the very
        // thing that differs between the two windows.
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            captions << l->text();
            if (l->buddy() == w->date("dtpEndDate"))
                endCaption = l->text();
        }
        EXPECT_EQ(endCaption, c.endLabel);
        EXPECT_FALSE(captions.contains("Product Code :"));
        EXPECT_TRUE(captions.contains("Product Name:"));

        // No product has been entered yet, so Ok must stop at its product check.
        scripted().expect("Please select a product for Ledger", ui::vbOK, c.noProductTitle);
        pressOk(w);
        scripted().verify();

        // Setting a button that is already checked emits no signal, so the choice goes to the
        // other button and back to make the window set its tag afresh.
        w->OptGdn_1->setChecked(true);
        w->OptGdn_0->setChecked(true);
        EXPECT_EQ(ui::tag(w->CboGdn), c.allTag);

        typeInto(w->product->txtPrdId, "P100");
        // A temporary trigger belongs to the connection that made it, here work(), and fails the
        // first ledger line inserted through it with the text 'disk full'.
        work().execute("CREATE TEMP TRIGGER refuseLine BEFORE INSERT ON StkLdgr BEGIN SELECT RAISE(ABORT, 'disk full'); "
                       "END");
        scripted().expect(c.failure, ui::vbOK, c.failureTitle);
        pressOk(w);
        scripted().verify();
        // The next turn of the loop creates a trigger of the same name, so this one has to go
        // first.
        work().execute("DROP TRIGGER refuseLine");
        EXPECT_EQ(count("StkLdgr"), 0);
        closeWindow(w);
    }
}

// Both one-product ledgers close with "&Cancel". The FIFO ledger tells each
// trapped failure once, as its label, number and description under
// "Information Message": the lists' fill, a missing template, and rows that
// will not go when it closes (lines and layers stay together).
TEST_F(StockLedgerWindowTest, CancelClosesAndTheFifoLedgerTellsEachFailureOnce)
{
    for (const char* name : {"RptStockLedger", "RptStkLdgRate"}) {
        auto* w = open(name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cmdClose->text(), "&Cancel") << name;
        closeWindow(w);
    }

    mst().execute("ALTER TABLE GdnMst RENAME TO GdnMstAway");
    // The lists are filled while the window opens, so the message must be scripted before open is
    // called.
    scripted().expect("(FillCombo) ", ui::vbOK, "Information Message");
    auto* w = open("RptStkLdgRate");
    ASSERT_TRUE(w);
    scripted().verify();
    mst().execute("ALTER TABLE GdnMstAway RENAME TO GdnMst");

    typeInto(w->product->txtPrdId, "P100");
    // The template is missing only when the report comes to be printed: the lines and layers are
    // already written, as the counts below confirm.
    ASSERT_TRUE(QFile::remove(folder->file("RptStkLdgrRate.rpt")));
    scripted().expect("(Ok Click) ", ui::vbOK, "Information Message");
    pressOk(w);
    scripted().verify();
    ASSERT_GT(count("StkLdgr"), 0);
    const int layers = count("TempStkRate");
    ASSERT_GT(layers, 0);

    const size_t before = scripted().shown().size();
    // A row trigger fires only if there is a row to delete, which is why the layers were first
    // asserted to be more than zero. Refusing the layers alone shows that the ledger lines are not
    // deleted without them.
    work().execute("CREATE TEMP TRIGGER kept BEFORE DELETE ON TempStkRate BEGIN SELECT RAISE(ABORT, 'file locked'); END");
    scripted().expect("(Form Unload) ", ui::vbOK, "Information Message");
    closeWindow(w);
    scripted().verify();
    work().execute("DROP TRIGGER kept");
    // Exactly one more message than before the close: the failure is not told a second time as the
    // window goes.
    EXPECT_EQ(scripted().shown().size(), before + 1);
    EXPECT_GT(count("StkLdgr"), 0);  // the lines stay with their layers
    EXPECT_EQ(count("TempStkRate"), layers);
}

// Each step starts from the state the last one left. A refusal empties the other box, sets the id
// to 0 and keeps the focus in the refused box; the two boxes word their messages slightly
// differently.
TEST_F(StockLedgerWindowTest, ProductByCodeOrNameAndTheirRefusals)
{
    auto* w = open("RptStockLedger");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Stock Ledger Report");

    // A box found by what was typed keeps the typed text; the other box and
    // the id follow the product.
    typeInto(w->product->txtPrdId, " p100 ");
    // The code is matched without regard to case or outer spaces.
    EXPECT_EQ(w->product->cboProduct->currentText(), "Paracip 500 ");
    EXPECT_EQ(w->product->txtPrdId->text(), " p100 ");
    EXPECT_EQ(w->product->id(), 100);

    typeInto(w->product->cboProduct, "o'neil syrup");  // the apostrophe is typed and bound
    EXPECT_EQ(w->product->txtPrdId->text(), "Q200");
    EXPECT_EQ(w->product->cboProduct->currentText(), "o'neil syrup");
    EXPECT_EQ(w->product->id(), 200);

    scripted().expect("Product Not found", ui::vbOK, "Validation Message");
    typeInto(w->product->txtPrdId, "X9");
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->product->txtPrdId));
    EXPECT_EQ(w->product->cboProduct->currentText(), "");
    EXPECT_EQ(w->product->id(), 0);

    // The refused X9 is cleared so that the focus leaves an empty code box and the only refusal
    // awaited is the name's.
    w->product->txtPrdId->clear();
    scripted().expect("Product not found.", ui::vbOK, "Validation Message");
    typeInto(w->product->cboProduct, "Nothing");
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->product->cboProduct));
    EXPECT_EQ(w->product->txtPrdId->text(), "");
}

// A product or godown check whose read of the masters fails is told with
// the check's own label, number and description under "Information Message";
// the window stays open with no product or godown chosen, and goes on.
TEST_F(StockLedgerWindowTest, AFailedLookUpIsToldAndTheWindowGoesOn)
{
    for (const char* name : {"RptStockLedger", "RptStkLdgRate"}) {
        SCOPED_TRACE(name);
        // A guarded pointer lets the assertions below notice a window that was destroyed by the
        // failure.
        QPointer<reports::StockLedgerWindow> w = open(name);
        ASSERT_TRUE(w);
        // The tables are moved only once the window is open; earlier, the filling of its lists
        // would fail instead.
        mst().execute("ALTER TABLE PrdMst RENAME TO PrdMstAway");
        mst().execute("ALTER TABLE GdnMst RENAME TO GdnMstAway");
        struct Case { QWidget* box; const char* typed; const char* label; };
        // The godown box is enabled by this choice and could not take the typing without it.
        w->OptGdn_1->setChecked(true);
        for (const Case& c : {Case{w->product->txtPrdId, "P100", "(PrdId Validate) "},
                              Case{w->product->cboProduct, "Paracip 500", "(Product Validate) "},
                              Case{w->CboGdn, "Main", "(Gdn Validate) "}}) {
            SCOPED_TRACE(c.label);
            // The count doubles as the index of the next message, so shown()[before] is the one
            // this step raises, once the size is asserted to have grown.
            const size_t before = scripted().shown().size();
            scripted().expect(c.label, ui::vbOK, "Information Message");
            typeInto(c.box, c.typed);
            scripted().verify();
            ASSERT_TRUE(w);
            ASSERT_GT(scripted().shown().size(), before);
            const QString text = scripted().shown()[before].text;
            EXPECT_TRUE(text.startsWith(c.label)) << text.toStdString();
            EXPECT_TRUE(text.contains("no such table")) << text.toStdString();
            EXPECT_EQ(scripted().shown().size(), before + 1);  // told once, the focus moved on
            EXPECT_FALSE(hasFocus(c.box));
        }
        EXPECT_EQ(w->product->id(), 0);
        EXPECT_EQ(ui::tag(w->CboGdn), "");
        mst().execute("ALTER TABLE PrdMstAway RENAME TO PrdMst");
        mst().execute("ALTER TABLE GdnMstAway RENAME TO GdnMst");
        // The masters readable again, the same keys choose the product.
        typeInto(w->product->txtPrdId, "P100");
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_EQ(w->product->id(), 100);
        closeWindow(w);
    }
}

// Each refusal is met by supplying what it asked for, so the next Ok gets one check further:
// product, godown, then dates.
TEST_F(StockLedgerWindowTest, OkChecksInOrderAndWritesNothingWhenRefused)
{
    auto* w = open("RptStockLedger");
    ASSERT_TRUE(w);
    scripted().expect("Please select a product for Ledger", ui::vbOK, "Message..");
    pressOk(w);

    typeInto(w->product->txtPrdId, "P100");
    w->OptGdn_1->setChecked(true);
    EXPECT_TRUE(w->CboGdn->isEnabled());
    scripted().expect("Please select Godown", ui::vbOK, "Message..");
    pressOk(w);
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->CboGdn));

    scripted().expect("Godown name not found in the master.", ui::vbOK, "Validation Message");
    typeInto(w->CboGdn, "Attic");
    // Case is ignored here too: "back" finds the godown Back, whose id 2 becomes the tag.
    typeInto(w->CboGdn, "back");
    EXPECT_EQ(ui::tag(w->CboGdn), "2");

    // The start is one day after the end. Product and godown are valid by now, so only the date
    // check can refuse.
    w->date("dtpStartDate")->setValue(d(4, 10));
    w->date("dtpEndDate")->setValue(d(4, 9));
    scripted().expect("Start Date should not be greater than end date", ui::vbOK, "Billing..");
    pressOk(w);
    EXPECT_EQ(count("StkLdgr"), 0);
}

TEST_F(StockLedgerWindowTest, TheLedgerGoesToItsPlainTextFile)
{
    auto* w = open("RptStockLedger");
    ASSERT_TRUE(w);
    typeInto(w->product->txtPrdId, "P100");
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("StkLdgr.doc"));
    pressOk(w);
    QFile f(folder->file("StkLdgr.doc"));
    // Opened without the Text flag, so the carriage returns stay in and the "\r\n" line ends can
    // be checked.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(text.startsWith("%PDF"));
    EXPECT_TRUE(text.contains("From date : 02/04/2024    To Date : 30/04/2024  For All Godowns"));
    // The balance runs 20 + 10 = 30 after the purchase and 30 - 25 = 5 after the sale; the
    // quotation between them moves no stock and shows only its rate.
    const QStringList lines = {
        line("02/04/2024", "", "OPST", "Opening Stock", "0.00", "0.00", "20.00", "5.00"),
        line("05/04/2024", "A 12", "PURC", "Apex Traders", "10.00", "0.00", "30.00", "6.00"),
        line("07/04/2024", "Q 3", "QTN", "Bright Chemist", "", "", "", "7.00"),
        line("09/04/2024", "B 7", "SALE", "Bright Chemist", "0.00", "25.00", "5.00", "8.00"),
    };
    // Searching for the joined lines proves their order and that nothing is printed between them.
    EXPECT_TRUE(text.contains(lines.join("\r\n") + "\r\n")) << text.toStdString();

    // Closing drops the run.
    closeWindow(w);
    EXPECT_EQ(count("StkLdgr"), 0);
}

TEST_F(StockLedgerWindowTest, FifoWindowPrintsEveryLineWithItsLayersAndDropsBothOnClose)
{
    addProduct(500, 1);
    mst().execute("UPDATE PrdMst SET PrdCode = 'E500' WHERE PrdId = 500");
    opening(500, {1, 20, 0, 20}, 99);
    year().execute("UPDATE OpStk SET Rate = 5, BasRate = 5 WHERE PrdId = 500");
    // The sale takes all 20 of the opening stock, so the balance falls from 20.00 to 0.00.
    entry(93, d(4, 3), 502, "B", 1, 500, 20, 1, 8, 20, 8);

    auto* w = open("RptStkLdgRate");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Stock Ledger Ratewise FIFO");
    typeInto(w->product->txtPrdId, "E500");
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("StkLdgrRate.doc"));
    pressOk(w);
    QFile f(folder->file("StkLdgrRate.doc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // A layer line keeps to the ledger's columns: 29 blanks reach the party column, and 48 more
    // characters reach column 77, where the balance stands, followed by the rate.
    const QString layer = QString().leftJustified(29) + QStringLiteral("Stock in hand").leftJustified(48)
                          + QStringLiteral("20.00").rightJustified(11) + u' ' + QStringLiteral("5.00").rightJustified(11);
    const QString opening = line("02/04/2024", "", "OPST", "Opening Stock", "0.00", "0.00", "20.00", "5.00");
    const QString issue = line("03/04/2024", "B 1", "SALE", "Bright Chemist", "0.00", "20.00", "0.00", "8.00");
    EXPECT_TRUE(text.contains(opening + "\r\n" + layer + "\r\n" + issue + "\r\n")) << text.toStdString();
    // Layers are present while the window is open, so the zero counted after closing shows that
    // closing removed them.
    EXPECT_GT(count("TempStkRate"), 0);

    closeWindow(w);
    EXPECT_EQ(count("StkLdgr"), 0);
    EXPECT_EQ(count("TempStkRate"), 0);
}

} // namespace
