// A stored challan on its window: edited and saved again under its ids,
// deleted with every row, walked and searched, printed through the print
// dialog with each command's caption, and held by the locked period of its
// own date.

#include "challans_fixture.h"

#include "common/editguard.h"
#include "common/libprint.h"
#include "entries/common/frmSrchPhrmDoc.h"
#include "support/challan_fixture.h"

#include <QDialog>

namespace vv::test {
namespace {

namespace dc = entries::challans;

// The print dialog standing in for the real one: what it was handed.
class FakePrint : public QDialog {
public:
    // The object name is the same string the dialog is registered under in the window registry.
    explicit FakePrint(QWidget* parent) : QDialog(parent) { setObjectName("RptPhrmBill"); }
    struct Run {
        QString caption;
        int docId;
        long spId;
        QString words;
    };
    // One list for the whole test program: it outlives each dialog, so a run can be read after its
    // dialog has closed, and a test that counts runs has to clear it first.
    static std::vector<Run>& runs()
    {
        static std::vector<Run> r;
        return r;
    }
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // The globals are copied while the dialog is showing, so each run keeps what was handed
        // over even if they change afterwards.
        runs().push_back({windowTitle(), ctx().gDocId, ctx().gSpId, ctx().gAmtInWords});
        // Queued, not called directly: a reject inside the show event would hide the dialog before
        // exec() enters its event loop, and that loop would then have nothing to end it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
};

class DCStoredTest : public ChallanTest {
protected:
    void TearDown() override
    {
        app::WindowRegistry::instance().remove("RptPhrmBill");
        // The lock shrinks to a single day in 1900, which holds none of the 2024 challans. This
        // comes before the base TearDown, while the fixture's data is still up.
        setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
        ChallanTest::TearDown();
    }
    // Challan DC/no of `date` for the party: a box of the batch, and 4 strips at 10.00.
    static long stored(long no, long batchId, const QDate& date = QDate(2024, 6, 1))
    {
        Challan c;
        c.docNo = no;
        c.docDate = date;
        c.partyId = Party;
        c.lines.push_back({Batched, Box, 1, 0, 25, 1, 25, batchId, "B1", "30/Jun/2026"});
        // No batch id, batch number or expiry: this line issues from no batch, so a stored challan
        // has two lines but one row in PrdEntDet.
        c.lines.push_back({Loose, Strip, 4, 0, 10, 4, 0, 0, {}, {}});
        return writeChallan(year(), c);
    }
    // The challan's own id with the ids of its module rows, taken before and after a save to show
    // that the same rows are kept.
    static QStringList ids(long sp)
    {
        return dumpRows(year(), "Select s.SPId, m.MdlDefMId, m.EngnFrTrnId from SP s join MdlsDefM m on "
                                "m.MdlFrTrnId = s.SPId and m.MdlId = 20 and m.EngnId = 2 where s.SPId = "
                                + QString::number(sp));
    }
    // Queues one answer only, so it is called again before each Edit or Delete that gets as far as
    // the password.
    static void askPassword() { scripted().expectInput("Password for edit / delete?", QString("pw")); }
};

// Its own issue counts back: the whole batch issued, saved again with no question.
TEST_F(DCStoredTest, EditedChallanIsSavedAgainUnderItsIds)
{
    const long b = batch("B1", "2026-06-30", 1, 25, 18);
    const long sp = stored(1, b);
    const QStringList before = ids(sp);
    FrmDCPhrm& w = openChallan();
    ASSERT_TRUE(w.showStored(sp));
    // 1 box in the opening stock less the 1 issued here leaves 0; with the challan's own issue
    // added back, the cell shows 1.
    EXPECT_EQ(w.FG->textMatrix(1, dc::colBatchBal), "1");
    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_FALSE(w.TxtDocNo->isEnabled());
    typeCell(w, 2, dc::colQty, "6");
    QTest::keyClick(w.FG, Qt::Key_F6);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(ids(sp), before);
    EXPECT_EQ(dumpRows(year(), "Select SrNo, Qty from SPDet where SpId = " + QString::number(sp) + " order by SrNo"),
              (QStringList{"1|1", "2|6"}));
    // The batch issue is replaced, not added to: a second row would take 2 boxes from a batch of
    // 1.
    EXPECT_EQ(dumpRows(year(), "Select count(*) from PrdEntDet where DocId = 95"), QStringList{"1"});
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 95"), QStringList{"1"});
}

TEST_F(DCStoredTest, DeleteTakesEveryRowAfterItsQuestion)
{
    const long b = batch("B1", "2026-06-30", 1, 25, 18);
    const long sp = stored(1, b);
    FrmDCPhrm& w = openChallan();
    ASSERT_TRUE(w.showStored(sp));
    // The password comes before the question, and answering No uses it up: the second try needs it
    // again.
    askPassword();
    scripted().expect("Are you sure to delete the DC?", ui::vbNo);
    w.runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    askPassword();
    scripted().expect("Are you sure to delete the DC?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    for (const char* t : {"SP where DocId = 95", "SPDet", "SF1", "SF2", "PrdEntDet where DocId = 95", "MdlsDefM"})
        EXPECT_EQ(dumpRows(year(), QString("Select count(*) from ") + t), QStringList{"0"}) << t;
    // The batch itself belongs to the opening stock and outlives the challan that issued from it.
    EXPECT_EQ(dumpRows(year(), "Select count(*) from PrdEnt where PrdEntId = " + QString::number(b)), QStringList{"1"});
}

TEST_F(DCStoredTest, SeriesAndSearch)
{
    FrmDCPhrm& w = openChallan();
    w.TxtDocPrefix->setText("DC");
    scripted().expect("No records", ui::vbOK, "Search Bill");
    w.cmdUp->click();
    scripted().verify();
    // 3 boxes, so that the two challans of 1 box each both fit the batch.
    const long b = batch("B1", "2026-06-30", 3, 25, 18);
    const long first = stored(1, b);
    stored(2, b);
    w.TxtDocPrefix->setText("DC");
    w.TxtDocNo->setText("2");
    // Up from the last challan starts the series again at its first.
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    // Challan 2 was reached by the arrow this time: Up reports the end of the series and stays,
    // where the first Up, from a 2 put into the box, went round to 1.
    scripted().expect("Last Bill of the series");
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "2");

    // A value other than the challan's 95, so the test can see both that the search sets 95 while
    // its dialog is open and that it puts the old value back.
    ctx().gDocId = 5;
    int kindShown = 0;
    // Set up before the command runs, because the search dialog is modal and the command does not
    // return until it is closed.
    onModal<entries::frmSrchPhrmDoc>([&kindShown](entries::frmSrchPhrmDoc& d) {
        kindShown = ctx().gDocId;
        d.list()->setFocus();
        d.okButton()->click();
    });
    w.runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(kindShown, 95);
    EXPECT_EQ(ctx().gDocId, 5);
    EXPECT_EQ(w.lngTrnId, first);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
}

// Print hands the shown challan to the print dialog as "Delivery Challan",
// Save&Print the saved one as "Delivery Challan Report"; without the dialog
// the command says so and the save stays done.
TEST_F(DCStoredTest, PrintAndSavePrintHandTheChallanToThePrintDialog)
{
    FakePrint::runs().clear();
    app::WindowRegistry::instance().add("RptPhrmBill", [](QWidget* p) { return new FakePrint(p); });
    const long b = batch("B1", "2026-06-30", 3, 25, 18);
    const long sp = stored(1, b);
    FrmDCPhrm& w = openChallan();
    ASSERT_TRUE(w.showStored(sp));
    w.runCommand(ItemDocWindow::CmdPrint);
    // An ASSERT, since reading entry 0 of an empty list would be undefined.
    ASSERT_EQ(FakePrint::runs().size(), 1u);
    EXPECT_EQ(FakePrint::runs()[0].caption, "Delivery Challan");
    EXPECT_EQ(FakePrint::runs()[0].docId, 95);
    EXPECT_EQ(FakePrint::runs()[0].spId, sp);
    EXPECT_EQ(FakePrint::runs()[0].words, VxToWords(65, 0));  // 25.00 and 40.00

    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    w.runCommand(ItemDocWindow::CmdSavePrint);
    ASSERT_TRUE(w.blnSaved);
    ASSERT_EQ(FakePrint::runs().size(), 2u);
    EXPECT_EQ(FakePrint::runs()[1].caption, "Delivery Challan Report");
    EXPECT_EQ(FakePrint::runs()[1].spId, sp);

    // From here the name leads to no dialog, which is the case the last Save&Print meets.
    app::WindowRegistry::instance().remove("RptPhrmBill");
    // A save leaves the window idle, so the challan has to be shown again before it can be edited.
    ASSERT_TRUE(w.showStored(sp));
    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().expect("This window is not available yet.");
    w.runCommand(ItemDocWindow::CmdSavePrint);
    EXPECT_TRUE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
}

// The locked period guards a challan by its own date.
TEST_F(DCStoredTest, LockedPeriodHoldsTheChallanByItsDate)
{
    const long b = batch("B1", "2026-06-30", 3, 25, 18);
    // 1 June falls within the lock of 1 April to 30 June; the other challan's 5 July falls after
    // it.
    const long inside = stored(1, b, QDate(2024, 6, 1));
    const long after = stored(2, b, QDate(2024, 7, 5));
    setLockedPeriod(QDate(2024, 4, 1), QDate(2024, 6, 30));
    ctx().gUserId = 5;
    FrmDCPhrm& w = openChallan();
    ASSERT_TRUE(w.showStored(inside));
    const QString locked = "Data has been lock for the period from 01-Apr-2024 to 30-Jun-2024";
    // No password is queued for the locked challan: the refusal comes before the password would be
    // asked.
    scripted().expect(locked, ui::vbOK, "Validation message");
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().expect(locked, ui::vbOK, "Validation message");
    w.runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    ASSERT_TRUE(w.showStored(after));
    // Outside the lock the command goes on to the password as usual.
    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
}

} // namespace
} // namespace vv::test
