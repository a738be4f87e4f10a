// The footer boxes typed on either side of a pair with their key rules, and
// Print and Save&Print&New by the company's print mode against a stand-in
// print dialog.

#include "salesbatch_fixture.h"

#include "app/windowregistry.h"

#include <QRadioButton>

namespace vv::test {
namespace {

class FooterTest : public SalesBatchTest {};

TEST_F(FooterTest, BoxesTypedOnEitherSideAndTheirGuards)
{
    FrmSalesPhrmI* w = newBill();
    QLineEdit* discRate = w->footer->rateBox(0);
    QLineEdit* discVal = w->footer->valueBox(0);
    QLineEdit* aoVal = w->footer->valueBox(2);
    // An empty bill: the amount boxes take no key; a rate box takes keys and recomputes nothing.
    QTest::keyClicks(discVal, "5");
    QTest::keyClicks(aoVal, "5");
    EXPECT_EQ(discVal->text(), "");
    EXPECT_EQ(aoVal->text(), "");
    QTest::keyClicks(discRate, "5");
    EXPECT_EQ(discRate->text(), "5");
    EXPECT_EQ(discVal->text(), "");
    QTest::keyClick(discRate, Qt::Key_Backspace);

    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colQty, "100");
    typeCell(*w, 1, colRate, "10");
    ASSERT_EQ(w->footer->label("LblGross")->text(), "1000.00");
    // 10 % typed: the amount follows key by key, the percent keeps the text typed.
    discRate->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return discRate->hasFocus(); }, 2000));
    discRate->selectAll();
    QTest::keyClicks(discRate, "1");
    EXPECT_EQ(discVal->text(), "10.00");
    QTest::keyClicks(discRate, "0");
    EXPECT_EQ(discRate->text(), "10");
    EXPECT_EQ(discVal->text(), "100.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "900.00");
    // Leaving a box writes it with two decimals.
    discVal->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return discRate->text() == "10.00"; }, 2000));
    // 50 typed as the amount: the percent follows; letters never enter, "/" does and ends the number.
    discVal->selectAll();
    QTest::keyClicks(discVal, "5a0/");
    EXPECT_EQ(discVal->text(), "50/");
    EXPECT_EQ(discRate->text(), "5.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "950.00");
    aoVal->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return discVal->text() == "50.00"; }, 2000));
    // Add-other on the gross less the discount.
    QLineEdit* aoRate = w->footer->rateBox(2);
    aoRate->selectAll();
    QTest::keyClicks(aoRate, "2");
    EXPECT_EQ(aoVal->text(), "19.00");
    // A tax-inclusive footer tax shuts both discount boxes.
    w->CboTax->setCurrentIndex(w->CboTax->findData(6));
    discRate->selectAll();
    QTest::keyClicks(discRate, "3");
    discVal->selectAll();
    QTest::keyClicks(discVal, "3");
    EXPECT_EQ(discVal->text(), "50.00");
}

// A print dialog standing in for the real one: what it was handed and how it was driven.
class FakePrint : public QDialog {
    Q_OBJECT
public:
    explicit FakePrint(QWidget* parent) : QDialog(parent)
    {
        setObjectName("RptPhrmBill");
        for (const char* n : {"optPrinter", "optScreen"})
            (new QRadioButton(this))->setObjectName(n);
        auto* box = new QWidget(this);
        for (const char* n : {"optTextMode", "optWinMode"})
            (new QRadioButton(box))->setObjectName(n);
    }
    struct Run {
        QString how;  // "ok" with the options ticked, or "shown"
        QString caption;
        qint64 party;
        QDate date;
        double amount;
        int docId;
        long spId;
        QString words;
    };
    static std::vector<Run>& runs()
    {
        static std::vector<Run> r;
        return r;
    }
    void record(const QString& how)
    {
        runs().push_back({how, windowTitle(), property("lngPartyId").toLongLong(), property("dtDocDate1").toDate(),
                          property("dblBilAmt").toDouble(), ctx().gDocId, ctx().gSpId, ctx().gAmtInWords});
    }
    QString ticked() const
    {
        QString how;
        for (const char* n : {"optPrinter", "optScreen", "optTextMode", "optWinMode"})
            if (findChild<QRadioButton*>(n)->isChecked())
                how += QLatin1Char(' ') + QString::fromLatin1(n);
        return how;
    }
    Q_INVOKABLE void cmdOk_Click()
    {
        record("ok" + ticked());
        // The printer could not be reached, as the real dialog tells it.
        setProperty("printerMissed", missesPrinter && !ticked().contains("optScreen"));
    }
    static inline bool missesPrinter = false;
};

class PrintTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        FakePrint::runs().clear();
        FakePrint::missesPrinter = false;
        realPrint = app::WindowRegistry::instance().add("RptPhrmBill", [](QWidget* p) { return new FakePrint(p); });
    }
    void TearDown() override
    {
        app::WindowRegistry::instance().remove("RptPhrmBill");
        if (realPrint)
            app::WindowRegistry::instance().add("RptPhrmBill", realPrint);
        SalesBatchTest::TearDown();
    }
    app::WindowFactory realPrint;
    static void setPrintMode(const QString& mode)
    {
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = substr(NewRes1, 1, 34) || ? WHERE NewId = 1", {mode});
    }
};

TEST_F(PrintTest, PrintByModeKeepsTheWindowsKind)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    struct Case {
        const char* mode;
        const char* how;  // nullptr: nothing printed
    } cases[] = {
        {"0", "ok optPrinter optTextMode"},
        {"1", "ok optPrinter optWinMode"},
        {"2", "ok optScreen optWinMode"},
        {"3", "shown"},
        {"7", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setPrintMode(c.mode);
        FakePrint::runs().clear();
        FrmSalesPhrmI* w = open(93);
        ASSERT_TRUE(w->showStored(sp));
        ctx().gDocId = 5;
        if (QString(c.mode) == "3")
            onModal<FakePrint>([](FakePrint& d) {
                d.record("shown");
                d.reject();
            });
        w->runCommand(ItemDocWindow::CmdPrint);
        if (!c.how) {
            EXPECT_TRUE(FakePrint::runs().empty());
            continue;
        }
        ASSERT_EQ(FakePrint::runs().size(), 1u);
        const FakePrint::Run& r = FakePrint::runs()[0];
        EXPECT_EQ(r.how, c.how);
        EXPECT_EQ(r.caption, "Sales Invoice Report");
        EXPECT_EQ(r.party, Party);
        EXPECT_EQ(r.date, QDate(2024, 6, 1));
        EXPECT_DOUBLE_EQ(r.amount, 20);
        EXPECT_EQ(r.docId, 93);
        EXPECT_EQ(r.spId, sp);
        EXPECT_FALSE(r.words.isEmpty());
        EXPECT_EQ(ctx().gDocId, 93);  // the window's kind stays after printing
    }
}

// The print setting is read when the bill is printed: one saved in Company
// Preferences holds for a window opened before it.
TEST_F(PrintTest, APrintSettingSavedWhileTheWindowIsOpenHolds)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    setPrintMode("0");
    FrmSalesPhrmI* w = open(93);
    ASSERT_TRUE(w->showStored(sp));
    setPrintMode("2");
    w->runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(FakePrint::runs().size(), 1u);
    EXPECT_EQ(FakePrint::runs()[0].how, "ok optScreen optWinMode");
}

// A print to the printer that cannot reach it (the dialog said why) brings
// the dialog up on its screen output for the clerk; one that reached it, or
// went to the screen, does not.
TEST_F(PrintTest, APrinterThatCannotBeReachedBringsUpThePrintDialog)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    struct Case {
        const char* mode;
        bool misses;
        std::vector<QString> how;
    } cases[] = {
        {"0", true, {"ok optPrinter optTextMode", "shown optScreen optTextMode"}},
        {"1", true, {"ok optPrinter optWinMode", "shown optScreen optWinMode"}},
        {"0", false, {"ok optPrinter optTextMode"}},
        {"2", true, {"ok optScreen optWinMode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.misses ? " missed" : " reached"));
        setPrintMode(c.mode);
        FakePrint::missesPrinter = c.misses;
        FakePrint::runs().clear();
        FrmSalesPhrmI* w = open(93);
        ASSERT_TRUE(w->showStored(sp));
        if (c.how.size() > 1)
            onModal<FakePrint>([](FakePrint& d) {
                d.record("shown" + d.ticked());
                d.reject();
            });
        w->runCommand(ItemDocWindow::CmdPrint);
        std::vector<QString> how;
        for (const FakePrint::Run& r : FakePrint::runs()) {
            how.push_back(r.how);
            EXPECT_EQ(r.spId, sp);
        }
        EXPECT_EQ(how, c.how);
    }
}

TEST_F(PrintTest, SavePrintNewPrintsTheSavedBillAndPutsTheKindBack)
{
    setPrintMode("0");
    ctx().gDocId = 5;
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "12");
    // A refused save prints nothing.
    w->TxtParty->clear();
    ItemDocWindow::setTagId(w->TxtParty, 0);
    scripted().expect("Please select the party.");
    w->runCommand(ItemDocWindow::CmdSavePrint);
    EXPECT_TRUE(FakePrint::runs().empty());
    w->TxtParty->setText("R1");
    ASSERT_TRUE(w->TxtParty_Validate());
    {
        ModalCloser billwise;
        w->runCommand(ItemDocWindow::CmdSavePrint);
    }
    ASSERT_TRUE(w->blnSaved);
    ASSERT_EQ(FakePrint::runs().size(), 1u);
    const FakePrint::Run& r = FakePrint::runs()[0];
    EXPECT_EQ(r.docId, 93);
    EXPECT_EQ(r.spId, year().query("Select SPId from SP where DocId = 93").field(0, 0).toInt());
    EXPECT_EQ(r.party, Party);
    EXPECT_DOUBLE_EQ(r.amount, 12);
    EXPECT_EQ(ctx().gDocId, 5);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);  // a wholesale bill starts no new one
}

TEST_F(PrintTest, WithoutThePrintDialogTheCommandsSayItAndGoOn)
{
    app::WindowRegistry::instance().remove("RptPhrmBill");
    setPrintMode("0");
    FrmSalesPhrmI* w = open(210);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::New);
    whilePopupShown([](masters::products::FrmPrdSelect& p) { pickInPopup(p, "LOOSE TABS"); });
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdName);
    QTest::keyClicks(w->FG, "l");
    ASSERT_EQ(w->FG->textMatrix(1, colPrdId), "501");
    backFromPicker(*w);
    typeCell(*w, 1, colRate, "12");
    ASSERT_EQ(ItemDocWindow::tagId(w->TxtParty), w->intCashActId);
    scripted().expect("This window is not available yet.", ui::vbOK, "Information message");
    // The next retail bill starts today and the focus goes on to its patient:
    // a day outside the test year is brought into it, with the notice.
    if (QDate::currentDate() > ctx().gFinYrTo)
        scripted().expect("Date is after the selected financial year.");
    w->runCommand(ItemDocWindow::CmdSavePrint);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 210").field(0, 0).toInt(), 1);
    // The retail window goes on to the next bill, on the cash account.
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), w->intCashActId);
}

} // namespace
} // namespace vv::test

#include "test_footerprint.moc"
