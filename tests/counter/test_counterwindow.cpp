// The counter window driven with the clerk's keys: the day started, customers
// registered with F3, items typed for them by code and by name (a batch
// product through the counter's picker) and staged as the cursor leaves each
// line, one customer finalised and saved with Save & Print, and the faults:
// a staging or a save failing part way, and the picker cancelled.

#include "counter/counter_fixture.h"
#include "common/editguard.h"
#include "common/print_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/counter/FrmSalCounter.h"
#include "entries/counter/FrmScrollSet.h"
#include "entries/counter/frmSalCntBalQty.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "printing/dialogs/textformats.h"
#include "support/bad_inputs.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <tuple>

namespace vv::test {
namespace {

using namespace entries::counter;
using entries::ItemDocWindow;

class CounterWindowTest : public CounterTest {
protected:
    void SetUp() override
    {
        CounterTest::SetUp();
        ctx().gToday = day;
        mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate) "
                      "VALUES (1, 1, 501, 1, '1', '2024-04-01', 0, 8, 10)");
    }
    void TearDown() override
    {
        delete w.data();
        CounterTest::TearDown();
    }

    FrmSalCounter& open()
    {
        w = new FrmSalCounter;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->DTPDate->setValue(day);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
    }
    void activate()
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.data()));
    }
    FrmSalCounter& started()
    {
        open();
        QTest::mouseClick(w->CmdStart, Qt::LeftButton);
        return *w;
    }

    // Runs `act` on the next modal dialog of the class once it shows.
    template <class Dialog>
    static void whenModal(std::function<void(Dialog*)> act)
    {
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                act(d);
            }
        });
        timer->start();
    }

    // F3 and the patient dialog filled and saved.
    void registerByF3(const QString& patient)
    {
        whenModal<QDialog>([patient](QDialog* d) {
            auto* dr = d->findChild<QComboBox*>("CboDrName");
            auto* pat = d->findChild<QComboBox*>("CboPatName");
            dr->setEditText("Dr Rao");
            pat->setEditText(patient);
            d->findChild<QPushButton*>("CmdSave")->click();
        });
        activate();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    }

    void typeCell(int row, int col, const QString& text)
    {
        activate();
        w->FG->setFocus();
        w->FG->setCurrentCell(row, col);
        QTest::keyClicks(w->FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClicks(w->FG->txtGrid, text.mid(1));
        QTest::keyClick(w->FG->txtGrid, Qt::Key_Return);
    }
    void typeList(int row, int col, QWidget* list, const QString& text)
    {
        activate();
        w->FG->setFocus();
        w->FG->setCurrentCell(row, col);
        QTest::keyClicks(w->FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The day started, customer 1 registered and a line of the loose tablets typed for them.
    FrmSalCounter& looseTabsLine()
    {
        FrmSalCounter& c = started();
        addCustomer("Asha", day);
        c.FillCustList();
        typeCell(1, colCustNo, "1");
        typeCell(1, colPrdCode, "LT");
        return c;
    }
    // The cursor taken to another row: the line left is staged.
    void leaveTo(int row)
    {
        activate();
        w->FG->setFocus();
        w->FG->setCurrentCell(row, colCustNo);
        QTest::qWait(5);
    }
    // The company's text-mode print format of kind 93.
    static void setTextFormat(const QString& text)
    {
        ctx().gCnSet->execute("DELETE FROM PrnFrmt WHERE NewId = 1 AND OldId = 2 AND DocId = 93");
        ctx().gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) "
                              "VALUES (9301, 1, 2, 93, ?)", {text});
    }
    QString cell(int row, int col) const { return w->FG->textMatrix(row, col); }

    QPointer<FrmSalCounter> w;
};

TEST_F(CounterWindowTest, LoadedOnlyTheDayStartsAndF3WaitsForIt)
{
    FrmSalCounter& c = open();
    EXPECT_EQ(c.windowTitle(), "Counter Sales");
    EXPECT_TRUE(c.DTPDate->isEnabled());
    EXPECT_TRUE(c.CmdStart->isEnabled());
    EXPECT_FALSE(c.FG->isEnabled());
    EXPECT_FALSE(c.CmdFinBil->isEnabled());
    EXPECT_FALSE(c.button(ItemDocWindow::CmdSave)->isEnabled());
    EXPECT_EQ(c.FG->cols(), 28);
    EXPECT_EQ(c.FG->textMatrix(0, colTotAmt), "Tot Amount     ");
    EXPECT_EQ(c.FG->colWidth(colSalCntDetId), 0);
    // Each of the four charge pairs shown carries its caption.
    QStringList captions;
    for (int pair = 0; pair < 4; ++pair)
        captions << (c.footer->captionLabel(pair)->isVisible() ? c.footer->captionLabel(pair)->text().trimmed() : "-");
    EXPECT_EQ(captions, (QStringList{"Discount", "Tax", "Add Other", "Less Other"}));
    // F3 before Start opens nothing.
    QTest::keyClick(&c, Qt::Key_F3);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(count("PatInfo"), 0);

    QTest::mouseClick(c.CmdStart, Qt::LeftButton);
    EXPECT_TRUE(c.blnStarted);
    EXPECT_FALSE(c.DTPDate->isEnabled());
    EXPECT_FALSE(c.CmdStart->isEnabled());
    EXPECT_TRUE(c.FG->isEnabled());
    EXPECT_FALSE(c.button(ItemDocWindow::CmdSave)->isEnabled()) << "nothing finalised";
    EXPECT_EQ(c.LVWCust->rowCount(), 0);
    EXPECT_EQ(c.FG->rows(), 2);
    // Save with nothing finalised does nothing.
    c.CmdSave_Click();
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
}

// The day at load is the pickers' default (the last document's date in the
// year); the customer list is locked with the other controls until Start;
// the tax list drops when it gets the focus.
TEST_F(CounterWindowTest, TheDayItsListsAndTheirColumnsAtLoadAndStart)
{
    ctx().gLastDocDate = QDate(2024, 5, 20);
    w = new FrmSalCounter;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    activate();
    EXPECT_EQ(w->DTPDate->date(), QDate(2024, 5, 20));
    EXPECT_FALSE(w->LVWCust->isEnabled());
    EXPECT_EQ(w->LVWCust->colWidth(1), 600);

    QTest::mouseClick(w->CmdStart, Qt::LeftButton);
    EXPECT_TRUE(w->LVWCust->isEnabled());
    EXPECT_EQ(w->DTPDate->date(), QDate(2024, 5, 20)) << "the started day stays";
    w->CboTax->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->CboTax->view()->isVisible(); }, 2000));
    w->CboTax->hidePopup();
}

TEST_F(CounterWindowTest, TwoCustomersStagedOneFinalisedSavedAndPrinted)
{
    struct Job {
        QString layout;
        int docKind;
        qint64 spId;
        QString words;
    };
    std::vector<Job> jobs;
    const auto before = printing::dialogs::setTextPrinter(
        {[](const QString&) { return true; },
         [&](const printing::textbill::TextPrintJob& j) {
             jobs.push_back({j.layout, ctx().gDocId, qint64(ctx().gSpId), ctx().gAmtInWords});
             return true;
         }});
    setTextFormat("3");

    FrmSalCounter& c = started();
    registerByF3("Asha");
    registerByF3("Bala");
    ASSERT_EQ(c.LVWCust->rowCount(), 2);
    EXPECT_EQ(c.LVWCust->text(1, 1), "2");
    EXPECT_EQ(c.LVWCust->text(1, 3), "0.00");

    // Customer 1: a product by its code, typed in lower case with blanks.
    typeCell(1, colCustNo, "1");
    typeCell(1, colPrdCode, " lt ");
    EXPECT_EQ(cell(1, colPrdName), "Loose Tabs");
    EXPECT_EQ(cell(1, colQty), "1.00");
    EXPECT_EQ(cell(1, colRate), "10.00");
    typeCell(1, colQty, "3");
    EXPECT_EQ(cell(1, colTotAmt), "30.00");
    EXPECT_EQ(c.LVWCust->text(0, 3), "30.00");
    // The amount reads whole: its column lies inside the list and holds a day's amount.
    const QHeaderView* heads = c.LVWCust->header();
    EXPECT_LE(heads->sectionViewportPosition(3) + heads->sectionSize(3), c.LVWCust->viewport()->width());
    EXPECT_GT(heads->sectionSize(3), c.LVWCust->fontMetrics().horizontalAdvance("99999.00"));

    // Customer 2: the batch product by name, its batch from the picker.
    typeCell(2, colCustNo, "2");
    whenModal<frmSalCntBalQty>([](frmSalCntBalQty* p) {
        EXPECT_EQ(p->lvwClrQty->rowCount(), 1);
        EXPECT_EQ(p->lvwClrQty->text(0, 2), "100.00");
        p->cmdOk->click();
    });
    typeList(2, colPrdName, c.cmbPrd, "Tabs Ten");
    EXPECT_EQ(cell(2, colBatchNo), "T1");
    EXPECT_EQ(cell(2, colAvlQty), "100.00");
    EXPECT_EQ(cell(2, colRate), "2.50");
    typeCell(2, colQty, "20");
    EXPECT_EQ(cell(2, colTotAmt), "52.50") << "20 x 2.50 and 5 % tax on top";
    leaveTo(1);
    EXPECT_ROWS(workRows("Select SalCntId, SrNo, PrdId, Qty, BasQty, PrdEntId from SalCntDet order by SalCntDetId"),
                {"1|1|501|3|3|0", "2|1|510|20|20|20"});

    // Finalise customer 2 and Save & Print.
    activate();
    c.TxtCustNo->setFocus();
    QTest::keyClicks(c.TxtCustNo, "2");
    QTest::mouseClick(c.CmdFinBil, Qt::LeftButton);
    ASSERT_TRUE(c.blnFinalise);
    EXPECT_EQ(c.FG->rows(), 3);
    EXPECT_EQ(c.LblPatName->text(), "Bala");
    EXPECT_EQ(c.footer->figure("LblNet"), 52.5);
    EXPECT_TRUE(c.button(ItemDocWindow::CmdSavePrint)->isEnabled());
    QTest::mouseClick(c.button(ItemDocWindow::CmdSavePrint), Qt::LeftButton);

    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].layout, "mdlCntr8X6Ph");
    EXPECT_EQ(jobs[0].docKind, 93);
    EXPECT_EQ(jobs[0].spId, 2);
    EXPECT_FALSE(jobs[0].words.isEmpty());
    EXPECT_ROWS(rows("Select SPId, DocNo, DocId, Act1Id, TPTName, VehNo from SP where DocId = 93"), {"2|1|93|1|Bala|Dr Rao"});
    EXPECT_ROWS(rows("Select DocAmt from File1"), {"52.5"});
    EXPECT_ROWS(workRows("Select SrNo, Billed, BillAmt from SalCnt order by SalCntId"), {"1|2|<null>", "2|1|52.5"});
    // Back to the day: the other customer's line, the billed customer gone from the list.
    EXPECT_FALSE(c.blnFinalise);
    EXPECT_FALSE(c.button(ItemDocWindow::CmdSave)->isEnabled());
    EXPECT_EQ(c.FG->rows(), 3);
    EXPECT_EQ(cell(1, colCustNo), "1");
    ASSERT_EQ(c.LVWCust->rowCount(), 1);
    EXPECT_EQ(c.LblToDayAmt->text(), "52.5");
    printing::dialogs::setTextPrinter(before);
}

// Save & Print on a computer whose printer cannot be reached (the port
// leads to no device, no print queue): the bill is saved, the message says
// why, and the bill's print dialog comes up on the screen output for the
// clerk to see it there; the window is back on the day as after a print.
TEST_F(CounterWindowTest, SaveAndPrintWithNoPrinterSaysWhyAndOffersTheScreen)
{
    ScopedPrinters noPrinters;
    setTextFormat("3");
    FrmSalCounter& c = looseTabsLine();
    typeCell(1, colQty, "2");
    leaveTo(2);
    activate();
    c.TxtCustNo->setFocus();
    QTest::keyClicks(c.TxtCustNo, "1");
    QTest::mouseClick(c.CmdFinBil, Qt::LeftButton);
    ASSERT_TRUE(c.blnFinalise);

    scripted().expect("Invalid Printer Name.\nThe printer port LPT1 leads to no device", ui::vbOK, "Message");
    QString offered;
    bool onScreen = false;
    whenModal<QDialog>([&](QDialog* d) {
        offered = d->objectName();
        if (auto* screen = d->findChild<QRadioButton*>("optScreen"))
            onScreen = screen->isChecked();
        d->close();
    });
    QTest::mouseClick(c.button(ItemDocWindow::CmdSavePrint), Qt::LeftButton);
    EXPECT_EQ(offered, "RptPhrmBill");
    EXPECT_TRUE(onScreen);
    EXPECT_ROWS(rows("Select count(*) from SP where DocId = 93"), {"1"});
    EXPECT_ROWS(rows("Select DocAmt from File1"), {"20"});
    EXPECT_FALSE(c.blnFinalise);
    EXPECT_EQ(c.LVWCust->rowCount(), 0);
}

TEST_F(CounterWindowTest, RefusalsOfTheGrid)
{
    FrmSalCounter& c = started();
    addCustomer("Asha", day);
    c.FillCustList();
    // A product before a customer number.
    scripted().expect("Enter Customer No.", ui::vbOK, "Message");
    activate();
    c.FG->setFocus();
    c.FG->setCurrentCell(1, colPrdCode);
    QTest::keyClicks(c.FG, "L");
    EXPECT_FALSE(c.FG->txtGrid->isVisible());
    // A number that is no open customer, and 0; the apostrophe never reaches the cell.
    scripted().expect("Customer No. not found.", ui::vbOK, "Message");
    typeCell(1, colCustNo, "7");
    EXPECT_TRUE(c.FG->txtGrid->isVisible());
    QTest::keyClick(c.FG->txtGrid, Qt::Key_Escape);
    typeCell(1, colCustNo, "0");
    EXPECT_TRUE(c.FG->txtGrid->isVisible()) << "0 is refused without a message";
    c.FG->txtGrid->hide();
    typeCell(1, colCustNo, "1'");
    EXPECT_EQ(cell(1, colCustNo), "1");
    scripted().expect("There is no product with this code!", ui::vbOK, "Validation message");
    typeCell(1, colPrdCode, "XX");
    c.FG->txtGrid->hide();
    typeCell(1, colPrdCode, "LT");
    // A quantity over the available on a batch line is refused; a line of 0.00 cannot be left.
    c.FG->setTextMatrix(1, colNoCtrl, "1");
    c.FG->setTextMatrix(1, colAvlQty, "2.00");
    scripted().expect("This is more than balance quantity!", ui::vbOK, "Validation message");
    typeCell(1, colQty, "3");
    EXPECT_EQ(cell(1, colQty), "1.00");
    c.FG->txtGrid->hide();
    c.FG->setTextMatrix(1, colTotAmt, "0.00");
    scripted().expect("Amount should not be less than or zero.", ui::vbOK, "Validation message");
    leaveTo(2);
    QTest::qWait(20);
    EXPECT_EQ(c.FG->row(), 1);
    EXPECT_EQ(count("SPDet"), 1) << "nothing of the counter in the year";
    EXPECT_EQ(work().query("Select count(*) from SalCntDet").field(0, 0).toInt(), 0);
}

// The tax-type list left without Enter closes: its choice cannot land on a
// line it was not opened over.
TEST_F(CounterWindowTest, ATaxListLeftWithoutEnterCloses)
{
    FrmSalCounter& c = looseTabsLine();
    ASSERT_EQ(cell(1, colAmount), "10.00");
    activate();
    c.FG->setFocus();
    c.FG->setCurrentCell(1, colTaxType);
    QTest::keyClicks(c.FG, "V");
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.cboTaxType->isVisible(); }, 2000));
    c.cboTaxType->hidePopup();
    c.FG->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.cboTaxType->isVisible(); }, 2000));
    EXPECT_EQ(cell(1, colTaxType), "");
    EXPECT_EQ(cell(1, colTaxCode), "");
}

// The product list left without Enter takes what it holds on its own line:
// a name the masters lack keeps the list with its message; a name they hold
// fills the line as typed, the code from the master, the cursor staying;
// an emptied name gives a staged line up with its staged row.
TEST_F(CounterWindowTest, AProductListLeftWithoutEnterTakesItsText)
{
    FrmSalCounter& c = started();
    addCustomer("Asha", day);
    c.FillCustList();
    typeCell(1, colCustNo, "1");
    auto openName = [&](int row, const QString& text) {
        activate();
        c.FG->setFocus();
        c.FG->setCurrentCell(row, colPrdName);
        QTest::keyClicks(c.FG, "x");
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.cmbPrd->isVisible(); }, 2000));
        c.cmbPrd->hidePopup();
        c.cmbPrd->setEditText(text);
    };

    openName(1, "zz syrup");
    scripted().expect("The following product not found in master.", ui::vbOK, "Informative message");
    c.txtRmk->setFocus();
    scripted().verify();
    EXPECT_EQ(scripted().shown().back().text, "The following product not found in master.\r\nzz syrup");
    // The list has the keyboard again, its entries dropped down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.cmbPrd->view()->isVisible(); }, 2000));
    c.cmbPrd->hidePopup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.cmbPrd->hasFocus(); }, 2000));
    EXPECT_EQ(cell(1, colPrdId), "");

    c.cmbPrd->setEditText(" loose TABS");
    c.txtRmk->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.cmbPrd->isVisible(); }, 2000));
    EXPECT_EQ(cell(1, colPrdId), "501");
    EXPECT_EQ(cell(1, colPrdName), " loose TABS");
    EXPECT_EQ(cell(1, colPrdCode), "LT");
    EXPECT_EQ(cell(1, colQty), "1.00");
    EXPECT_EQ(cell(1, colTotAmt), "10.00");
    EXPECT_EQ(c.FG->rows(), 3);
    EXPECT_EQ(c.FG->col(), colPrdName);
    leaveTo(2);
    ASSERT_EQ(work().query("Select count(*) from SalCntDet").field(0, 0).toInt(), 1);

    openName(1, QString());
    c.txtRmk->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.cmbPrd->isVisible(); }, 2000));
    EXPECT_EQ(c.FG->rows(), 2);
    EXPECT_EQ(cell(1, colPrdId), "");
    EXPECT_EQ(work().query("Select count(*) from SalCntDet").field(0, 0).toInt(), 0);
}

// The counter's number cells take bad input as every item window's do:
// refused with its message, or taken as the counter's rule says.
TEST_F(CounterWindowTest, BadInputInTheNumberCells)
{
    FrmSalCounter& c = looseTabsLine();
    ASSERT_EQ(cell(1, colPrdName), "Loose Tabs");
    scripted().setLenient(true);
    for (const auto& [col, good] : {std::pair{colRate, "10"}, {colQty, "2"}, {colFreeQty, "1"}, {colDiscRate, "5"}})
        tryBadInputs(*c.FG, 1, col, QString::fromLatin1(good), [this] { activate(); });
}

// The customer number is a whole number: 1.5 is refused with the cell's
// message, never read as customer 1; the bad inputs are refused or looked up.
TEST_F(CounterWindowTest, BadInputInTheCustomerNumber)
{
    FrmSalCounter& c = started();
    addCustomer("Asha", day);
    c.FillCustList();
    scripted().expect("CustNo should be a number.", ui::vbOK, "Validation Message");
    typeCell(1, colCustNo, "1.5");
    scripted().verify();
    EXPECT_TRUE(c.FG->txtGrid->isVisible());
    EXPECT_EQ(c.FG->txtGrid->text(), "1.5");
    EXPECT_EQ(cell(1, colSalCntId), "");
    QTest::keyClick(c.FG->txtGrid, Qt::Key_Escape);
    scripted().setLenient(true);
    tryBadInputs(*c.FG, 1, colCustNo, QStringLiteral("1"), [this] { activate(); });
    EXPECT_EQ(cell(1, colCustNo), "1");
    EXPECT_NE(cell(1, colSalCntId), "");
}

TEST_F(CounterWindowTest, PickerCancelGivesTheLineUp)
{
    FrmSalCounter& c = started();
    addCustomer("Asha", day);
    c.FillCustList();
    typeCell(1, colCustNo, "1");
    whenModal<frmSalCntBalQty>([](frmSalCntBalQty* p) { p->cmdCancel->click(); });
    typeCell(1, colPrdCode, "TT10");
    QTest::qWait(5);
    EXPECT_EQ(cell(1, colPrdId), "");
    EXPECT_EQ(cell(1, colPrdName), "");
    EXPECT_EQ(c.FG->rows(), 2);
}

TEST_F(CounterWindowTest, ThePickerOffersWhatOtherCustomersLeave)
{
    // Batch T2 of 10 tablets: another customer holds 4, the line being edited 3.
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (22, 1, 510, 'T2', '2024-01-31')");
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "DocDate, PrdQty, UnitId, BasQty, BasRate, MRPRate) VALUES (22, 22, 1, 1, 1, 1, 92, 1, 900, "
                   "'2024-04-12', 10, 3, 10, 1.8, 2.5)");
    const auto a = addCustomer("Asha", day);
    const auto b = addCustomer("Bala", day);
    SaveCntItem(work(), item(a.salCntId, Tabs, Tablet, 4, 0, 2.5, 22));
    const CntStageIds edited = SaveCntItem(work(), item(b.salCntId, Tabs, Tablet, 3, 0, 2.5, 22));
    FrmSalCounter& c = open();
    auto offered = [&](qint64 detId) {
        frmSalCntBalQty p(*c.FG, &c);
        p.showPhrmQty(long(Tabs), QDate(2025, 3, 31), long(detId), 1, 1, 1, 1, 0, 1);
        for (int r = 0; r < p.lvwClrQty->rowCount(); ++r)
            if (p.lvwClrQty->text(r, 0) == "T2")
                return p.lvwClrQty->text(r, 2) + " " + p.lvwClrQty->text(r, 1);
        return QString();
    };
    // The expired batch is listed too.
    EXPECT_EQ(offered(edited.salCntDetId), "6.00 31/Jan/2024");
    EXPECT_EQ(offered(0), "3.00 31/Jan/2024");
}

// A batch's rates, MRP and tax come from its first receiving line up to the
// day; a transfer-in gives none, and a batch with nothing else lists no rate
// and no tax.
TEST_F(CounterWindowTest, ThePickerRatesABatchByItsReceiptAndNotATransferIn)
{
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES "
                   "(22, 1, 510, 'T2', '2025-01-31'), (23, 1, 510, 'T3', '2025-02-28')");
    // T2: bought on 12 April, a transfer in on 1 May (the later one); T3: only
    // transferred in.
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "DocDate, PrdQty, UnitId, BasQty, BasRate, MRPRate) VALUES "
                   "(22, 22, 1, 1, 1, 1, 92, 1, 900, '2024-04-12', 10, 3, 10, 1.8, 2.5), "
                   "(23, 22, 1, 1, 1, 1, 192, 1, 0, '2024-05-01', 5, 3, 5, 3, 4), "
                   "(24, 23, 1, 1, 1, 1, 192, 1, 0, '2024-05-01', 6, 3, 6, 3, 4)");
    FrmSalCounter& c = open();
    frmSalCntBalQty p(*c.FG, &c);
    p.showPhrmQty(long(Tabs), QDate(2024, 6, 1), 0, 1, 1, 1, 1, 0, 1);
    std::map<QString, QString> listed;
    for (int r = 0; r < p.lvwClrQty->rowCount(); ++r) {
        QStringList cells;
        for (int col = 2; col <= 9; ++col)
            cells << p.lvwClrQty->text(r, col);
        listed[p.lvwClrQty->text(r, 0)] = cells.join(u'|');
    }
    // Quantity, Pur. Rate, PrdEntId, Rate, MRP, Tax, Tax Rate, TaxId.
    EXPECT_EQ(listed["T2"].toStdString(), "15.00|1.80|22|2.50|2.50|VATE|5.00|1");
    EXPECT_EQ(listed["T3"].toStdString(), "6.00|0.00|23|0|0|||");
}

// The picker's product and unit stand each beside its caption, in its caption and place.
TEST_F(CounterWindowTest, ThePickerCaptionsItsProductAndUnit)
{
    FrmSalCounter& c = open();
    frmSalCntBalQty p(*c.FG, &c);
    p.showPhrmQty(long(Tabs), QDate(2025, 3, 31), 0, 1, 1, 1, 1, 0, 1);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    EXPECT_EQ(p.windowTitle(), "Quantity of Selected Product");
    EXPECT_EQ(p.size(), QSize(ui::twipsToPixels(10140), ui::twipsToPixels(4710)));
    for (const auto& [caption, figure] : {std::pair{"Product Name :  ", p.lblPrdName}, {"Unit :  ", p.LblUnit}}) {
        QLabel* shown = nullptr;
        for (QLabel* l : p.findChildren<QLabel*>())
            if (l->text() == QLatin1String(caption))
                shown = l;
        ASSERT_TRUE(shown) << caption;
        EXPECT_TRUE(shown->isVisible()) << caption;
        EXPECT_LE(shown->geometry().right(), figure->geometry().left()) << caption;
        EXPECT_NEAR(shown->geometry().center().y(), figure->geometry().center().y(), 3) << caption;
    }
    EXPECT_EQ(p.LblUnit->text(), "Tab");
    p.close();
}

TEST_F(CounterWindowTest, ASecondUnitOfTheBatchLine)
{
    FrmSalCounter& c = started();
    addCustomer("Asha", day);
    c.FillCustList();
    typeCell(1, colCustNo, "1");
    whenModal<frmSalCntBalQty>([](frmSalCntBalQty* p) { p->cmdOk->click(); });
    typeCell(1, colPrdCode, "TT10");
    ASSERT_EQ(cell(1, colQty), "100.00");
    typeList(1, colUnit, c.CboUnit1, "Str");
    // 10 tablets a strip, 100 available: 10 strips at ten times the rate.
    EXPECT_EQ(cell(1, colQty), "10");
    EXPECT_EQ(cell(1, colRate), "25.00");
    EXPECT_EQ(cell(1, colUnitId), QString::number(Strip));
    EXPECT_EQ(cell(1, colAmount), "250.00");
}

TEST_F(CounterWindowTest, AStagingFailureKeepsTheLine)
{
    FrmSalCounter& c = started();
    addCustomer("Asha", day);
    c.FillCustList();
    typeCell(1, colCustNo, "1");
    typeCell(1, colPrdCode, "LT");
    work().execute("CREATE TRIGGER fail BEFORE INSERT ON SalCntDet BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(Saving) ", ui::vbOK);
    leaveTo(2);
    QTest::qWait(20);
    EXPECT_EQ(c.FG->row(), 1) << "the cursor stays on the line";
    EXPECT_EQ(cell(1, colPrdName), "Loose Tabs");
    EXPECT_EQ(cell(1, colSalCntDetId), "");
    work().execute("DROP TRIGGER fail");
    leaveTo(2);
    EXPECT_EQ(cell(1, colSalCntDetId), "1");
}

TEST_F(CounterWindowTest, ASaveFailingPartWayKeepsTheFinalisedBill)
{
    FrmSalCounter& c = started();
    const auto a = addCustomer("Asha", day);
    SaveCntItem(work(), item(a.salCntId, Loose, Strip, 2, 0, 10));
    c.FillCustList();
    c.TxtCustNo->setText("1");
    c.CmdFinBil_Click();
    ASSERT_TRUE(c.blnFinalise);
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON File1 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    scripted().expect("(Saving)", ui::vbOK);
    QTest::mouseClick(c.button(ItemDocWindow::CmdSave), Qt::LeftButton);
    EXPECT_TRUE(c.blnFinalise);
    EXPECT_FALSE(c.blnSaved);
    EXPECT_EQ(c.FG->rows(), 3) << "the window keeps the bill";
    EXPECT_EQ(c.LblPatName->text(), "Asha");
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
    EXPECT_ROWS(workRows("Select Billed from SalCnt"), {"2"});
    year().execute("DROP TRIGGER fail");
    QTest::mouseClick(c.button(ItemDocWindow::CmdSave), Qt::LeftButton);
    EXPECT_TRUE(c.blnSaved);
    EXPECT_ROWS(workRows("Select Billed, BillAmt from SalCnt"), {"1|20"});
}

// The counter's day inside the locked period: a clerk's finalised bill is
// refused by Alt+S with the period's message, kept on screen and not stored;
// the super user's Alt+S saves it.
TEST_F(CounterWindowTest, ALockedDayHoldsAClerksBillAndNotTheSuperUsers)
{
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    FrmSalCounter& c = started();
    const auto a = addCustomer("Asha", day);
    SaveCntItem(work(), item(a.salCntId, Loose, Strip, 2, 0, 10));
    c.FillCustList();
    c.TxtCustNo->setText("1");
    c.CmdFinBil_Click();
    ASSERT_TRUE(c.blnFinalise);
    ctx().gUserId = 5;
    scripted().expect("Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024", ui::vbOK,
                      "Validation message");
    // The button its Alt key presses is drawn down and clicks as it comes up.
    auto altS = [&] {
        activate();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return !c.button(ItemDocWindow::CmdSave)->isDown(); }, 3000);
    };
    altS();
    scripted().verify();
    EXPECT_TRUE(c.blnFinalise);
    EXPECT_EQ(c.LblPatName->text(), "Asha");
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
    ctx().gUserId = -1;
    altS();
    EXPECT_TRUE(c.blnSaved);
    EXPECT_EQ(rows("Select DocDate from SP where DocId = 93"), QStringList{"2024-06-01"});
}

TEST_F(CounterWindowTest, TheStripRunsAtTheSpeedChosen)
{
    FrmSalCounter& c = open();
    EXPECT_TRUE(c.Timer1->isActive());
    EXPECT_EQ(c.Timer1->interval(), 125);
    EXPECT_EQ(c.lblExpiring->text(), "Expiring By:Sep/2024");
    struct Case {
        const char* option;
        int interval;
    };
    for (const Case& s : {Case{"OptSlow", 175}, Case{"OptMedium", 125}, Case{"OptFast", 75}}) {
        whenModal<FrmScrollSet>([&s](FrmScrollSet* d) {
            d->TxtNoMnth->setText("6");
            d->findChild<QRadioButton*>(s.option)->setChecked(true);
            d->cmdOk->click();
        });
        c.lblExpiring_Click();
        EXPECT_EQ(c.Timer1->interval(), s.interval) << s.option;
        EXPECT_TRUE(c.Timer1->isActive());
        EXPECT_EQ(c.iExpMnth, 6);
    }
    // Cancel keeps the settings and builds the strip again.
    whenModal<FrmScrollSet>([](FrmScrollSet* d) { d->cmdCancel->click(); });
    c.lblExpiring_Click();
    EXPECT_EQ(c.Timer1->interval(), 75);
    // The month box takes as many digits as are typed; a count beyond the
    // member's 32767 is held at 32767.
    for (const auto& [typed, months, caption] :
         {std::tuple{"1200", 1200, "Expiring By:Jun/2124"}, {"999999", 32767, "Expiring By:Jan/4755"}}) {
        whenModal<FrmScrollSet>([typed = QString::fromLatin1(typed)](FrmScrollSet* d) {
            d->TxtNoMnth->setFocus();
            QTest::keyClicks(d->TxtNoMnth, typed);
            d->cmdOk->click();
        });
        c.lblExpiring_Click();
        EXPECT_EQ(c.iExpMnth, months) << typed;
        EXPECT_EQ(c.lblExpiring->text(), caption) << typed;
    }
    scripted().expect("Are you sure to exit?", ui::vbYes);
    QTimer* timer = c.Timer1;
    c.closeWindow();
    EXPECT_FALSE(timer->isActive());
}

} // namespace
} // namespace vv::test
