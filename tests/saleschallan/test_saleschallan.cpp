// The sales invoice's patient frame and its bills made from delivery
// challans, driven on the real window: retail bills keep their patient rows
// and carry the doctor on, a wholesale bill shows its stored patient in the
// labels, the patient dialog opened from the invoice saves nothing; the
// challan list and the typed challan number fill the lines, and the save
// links the challans to the bill.

#include "salesinvoice/salesinvoice_fixture.h"

#include "entries/common/FrmMultiDocSrch.h"
#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"
#include "platform/ui/reportlist.h"
#include "support/challan_fixture.h"
#include "support/standin_counter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::FrmMultiDocSrch;
using entries::ItemDocWindow;

// Runs `act` on the next modal dialog; one left open is closed after it.
void whenModal(std::function<void(QDialog*)> act)
{
    // The timer fires in the event loop that the dialog itself runs, so this must be called before
    // the action that opens the dialog. An assertion failing in here ends the handler, not the
    // test that queued it.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d) << "no modal dialog";
        // Focus and key presses sent by `act` need the dialog to be the active window.
        QApplication::setActiveWindow(d);
        act(d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            // The qualified call goes past any override of `reject` in the dialog, so it closes
            // without further questions. A dialog left open would keep its opener waiting and hang
            // the test.
            d->QDialog::reject();
        }
    });
}

// Adds a second party and a batch with a purchase behind it to the invoice fixture, and supplies
// the steps the tests share. `challan` writes delivery challans to the year's database;
// `newCreditBill` opens a bill that can take them; `answerList` and `typeDcNo` are the two ways of
// bringing them in. Tests then read the grid with `column`, save, and check the links in SP and
// SPDet.
class SalesChallanTest : public SalesInvoiceTest {
protected:
    // The ids 41 and 7 are repeated as literals in the INSERT statements of `SetUp`, so each
    // constant has to change together with its statement.
    static constexpr qint64 OtherParty = 41;
    static constexpr long Batch = 7;

    void SetUp() override
    {
        SalesInvoiceTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                              "VALUES (41, 1, 'Gupta Medicals', 100, 'G1')");
        // Batch B1 of the batched product: 24 strips received, before any challan.
        db::Connection& y = *ctx().gCnYear;
        // The expiry is stored as the text that `line` writes on a challan's batch line. The last
        // test stores one as a date instead.
        y.execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (7, 1, 503, 'B1', '30/Jun/2026')");
        y.execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, DocId, DocDate, Act1Id, "
                  "CNTId, LinkId, UpStk, DCGRN, CostId, UserId) VALUES (800, 'P', 1, 1, 1, '1', 1, 1, 92, "
                  "'2024-04-10', 40, 40, 0, '1', 0, 1, -1)");
        // Base quantity 24 at base rate 4. Tests rely on both numbers: the batch balance of 24 on
        // a challan line and the cost of 4.00 behind its profit.
        y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, "
                  "SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, "
                  "Rate1, Rate2, MRPRate, CostId, UserId) VALUES (900, 7, 1, 1, 1, 1, 800, 0, 0, 0, 92, '2024-04-10', "
                  "'P', 1, 24, 4, 1, 24, 4, 0, 0, 0, 0, 0, 0, 1, -1)");
    }

    // `basQty` is the quantity in the base unit and is not worked out from `qty`: a caller passing
    // 1 box of 12 has to give 12 itself. A `batch` of 0 leaves the batch fields unset; any other
    // id gets the number B1 and its expiry, which a test using another batch must overwrite.
    static ChallanLine line(long product, int unit, double qty, double rate, double basQty, long batch = 0)
    {
        ChallanLine l;
        l.productId = product;
        l.unitId = unit;
        l.qty = qty;
        l.rate = rate;
        l.basQty = basQty;
        if (batch > 0) {
            l.batchId = batch;
            l.batchNo = "B1";
            l.expiry = "30/Jun/2026";
        }
        return l;
    }
    // Returns the challan's SPId, the id that later appears on the bill's lines. The window shows
    // the challan under "DC" and its number, for example DC12 for 12.
    static long challan(long no, const QDate& date, qint64 party, std::vector<ChallanLine> lines)
    {
        Challan c;
        c.docNo = no;
        c.docDate = date;
        c.partyId = long(party);
        c.lines = std::move(lines);
        return writeChallan(*ctx().gCnYear, c);
    }

    // A new wholesale credit bill S/1 of 1 June 2024 for the party.
    FrmSalesPhrmI* newCreditBill(bool withParty = true)
    {
        FrmSalesPhrmI* w = open(93);
        w->TxtDocPrefix->setText("S");
        w->TxtDocNo->setText("1");
        // The question comes up inside the New command, so its answer is queued first.
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
        w->runCommand(ItemDocWindow::CmdNew);
        // The bill date decides which challans can be taken: those dated after 1 June 2024 are
        // neither listed nor found by number.
        w->DTPDate->setValue(QDate(2024, 6, 1));
        w->DTPDueDate->setValue(QDate(2024, 6, 1));
        w->optCredit->click();
        if (withParty) {
            w->TxtParty->setText("R1");
            // Setting the text does not choose the party by itself; the validation looks up the
            // code R1. With `withParty` false the box stays empty for the test that wants the
            // refusal.
            EXPECT_TRUE(w->TxtParty_Validate());
        }
        return w;
    }

    // The challan list as the user answers it: the rows of these challan
    // numbers ticked and OK, or Cancel when `cancel`.
    static void answerList(FrmSalesPhrmI* w, QStringList tick, bool cancel = false, QStringList* listed = nullptr)
    {
        // Queued before the click below, which does not return until the list is closed. That is
        // also why `listed`, copied as a pointer, still points to the caller's variable when the
        // handler runs.
        whenModal([=](QDialog* d) {
            auto* list = qobject_cast<FrmMultiDocSrch*>(d);
            ASSERT_TRUE(list);
            ui::ReportList* l = list->list();
            for (int r = 0; r < l->rowCount(); ++r) {
                // Each row's number is recorded whether it is ticked or not, and on Cancel too, so
                // a test can see what was offered without taking anything.
                if (listed)
                    *listed << l->text(r, FrmMultiDocSrch::ColDocNo);
                if (tick.contains(l->text(r, FrmMultiDocSrch::ColDocNo)))
                    l->setChecked(r, true);
            }
            if (cancel)
                list->cancelButton()->click();
            else
                list->okButton()->click();
        });
        QTest::mouseClick(w->CmdDC, Qt::LeftButton);
    }

    // Types a challan number into "DC No" and leaves it with Enter.
    static void typeDcNo(FrmSalesPhrmI* w, const QString& text)
    {
        // The number is looked up when the box is left, so the box must really have the focus
        // before Enter can take it away. An assertion failing here returns from this helper only;
        // the test goes on.
        w->activateWindow();
        w->TxtDcNo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDcNo->hasFocus(); }, 2000));
        w->TxtDcNo->selectAll();
        QTest::keyClicks(w->TxtDcNo, text);
        QTest::keyClick(w->TxtDcNo, Qt::Key_Return);
        // Gives events still waiting after Enter a turn before the caller checks the result.
        QTest::qWait(1);
    }

    static QStringList column(FrmSalesPhrmI* w, int col)
    {
        // Row 0 holds the headings and is skipped. The empty row at the end is included, so
        // expected lists end with an empty string.
        QStringList out;
        for (int r = 1; r < w->FG->rows(); ++r)
            out << w->FG->textMatrix(r, col);
        return out;
    }

    // A retail line: the product picked by name in the popup, then the quantity.
    void retailLine(FrmSalesPhrmI* w, const QString& name, const QString& qty)
    {
        // The handler has to be in place before the key press below opens the popup.
        whilePopupShown([name](masters::products::FrmPrdSelect& p) { pickInPopup(p, name); });
        // The last row is the empty one where the next line is entered.
        const int row = w->FG->rows() - 1;
        w->FG->setFocus();
        w->FG->setCurrentCell(row, colPrdName);
        // The first letter alone, in lower case, opens the popup; the handler then picks the
        // product by its full name.
        QTest::keyClicks(w->FG, name.left(1).toLower());
        // The popup took the activation, so the window must be active again before the quantity is
        // typed into the grid.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(1);
        typeCell(*w, row, colQty, qty);
    }
};

// ---------------------------------------------------------------- patient

TEST_F(SalesChallanTest, RetailBillsKeepTheirPatientRowsAndTheNextBillKeepsTheDoctor)
{
    setCompanyOptions("0", "0", "0", "9");
    // Gives BOXED SYRUP, product 502, a sale rate of 45 to be found when it is picked.
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (1, 1, 502, 2, '1', '2024-04-01', 0, 0, 45)");
    FrmSalesPhrmI* w = open(210);
    // Becomes null if the window is destroyed during the save, so the assertion after it stops the
    // test before `w` is used again.
    QPointer<FrmSalesPhrmI> guard(w);
    EXPECT_TRUE(w->fremDoctor->isVisible());
    EXPECT_FALSE(w->lblDoctor->isVisible());
    EXPECT_EQ(w->CboPatName->currentText(), "Walk In");
    EXPECT_EQ(w->CboDrName->currentText(), "");
    w->DTPDate->setValue(QDate(2024, 6, 2));
    retailLine(w, "BOXED SYRUP", "3");
    // The doctor typed as the clerk types it.
    w->CboDrName->setFocus();
    QTest::keyClicks(w->CboDrName, "Dr Mehta");
    w->TxtCity->setFocus();
    QTest::keyClicks(w->TxtCity, "Pune");
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w->blnSaved);
    db::Connection& y = *ctx().gCnYear;
    const QString bill1 = dumpRows(y, "Select SPId from SP where DocId = 210 and DocNo = 1").value(0);
    // Names and city are stored with a space after them, and a field left empty is stored as a
    // single space. That is why the expected text reads "Dr Mehta " and why later checks trim what
    // the boxes show.
    EXPECT_EQ(dumpRows(y, "Select PatInfoId, SpId, CustNo, CustName, MedDate, PatName, PatAdd1, PatCity, DrName "
                          "from PatInfo"),
              QStringList{"1|" + bill1 + "|0| |2024-06-02|Walk In | |Pune |Dr Mehta "});
    // The next bill: the doctor and city of the bill just saved, "Walk In" again.
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w->CboDrName->currentText().trimmed(), "Dr Mehta");
    EXPECT_EQ(w->TxtCity->text(), "Pune");
    EXPECT_EQ(w->CboPatName->currentText().trimmed(), "Walk In");
    // The stored names are offered.
    EXPECT_GE(w->CboDrName->findText("Dr Mehta "), 0);
    EXPECT_GE(w->CboPatName->findText("Walk In "), 0);

    // A named patient on the second bill; 49 characters is the longest name typed.
    w->DTPDate->setValue(QDate(2024, 6, 2));
    retailLine(w, "BOXED SYRUP", "1");
    w->CboPatName->setFocus();
    w->CboPatName->lineEdit()->selectAll();
    QTest::keyClicks(w->CboPatName, QString(50, QLatin1Char('r')));
    EXPECT_EQ(w->CboPatName->currentText(), QString(49, QLatin1Char('r')));
    // The 49 letters have to go first; with the box full, the real name could not be typed.
    w->CboPatName->setEditText(QString());
    QTest::keyClicks(w->CboPatName, "Ravi Kumar");
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    const QString bill2 = dumpRows(y, "Select SPId from SP where DocId = 210 and DocNo = 2").value(0);
    // The second row has Dr Mehta although nobody typed the name for that bill: it was carried on
    // from the first. The first row must be unchanged by the second save.
    EXPECT_EQ(dumpRows(y, "Select PatInfoId, SpId, PatName, DrName from PatInfo order by PatInfoId"),
              (QStringList{"1|" + bill1 + "|Walk In |Dr Mehta ", "2|" + bill2 + "|Ravi Kumar |Dr Mehta "}));
    EXPECT_EQ(w->CboPatName->currentText().trimmed(), "Walk In");
}

TEST_F(SalesChallanTest, WholesaleBillShowsItsStoredPatientInTheLabels)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    // The row is written directly, with the trailing spaces a saved bill would have; the labels
    // show the names with them.
    ctx().gCnYear->execute("INSERT INTO PatInfo (PatInfoId, SpId, CustNo, CustName, MedDate, PatName, PatAdd1, "
                           "PatAdd2, PatAdd3, PatCity, PatAge, DrName, HsplName, HsplAdd1, HsplAdd2, HsplAdd3, HsplCity) "
                           "VALUES (1, ?, 0, ' ', '2024-06-01', 'Asha ', ' ', ' ', ' ', ' ', 0, 'Dr Rao ', ' ', ' ', "
                           "' ', ' ', ' ')",
                           {sp});
    FrmSalesPhrmI* w = open(93);
    EXPECT_FALSE(w->fremDoctor->isVisible());
    EXPECT_TRUE(w->lblDoctor->isVisible());
    w->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    // The bill is loaded in answer to Enter, so the test waits for the state and does not assume
    // that it is reached at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::Shown; }, 2000));
    EXPECT_EQ(w->lblDoctor->text(), "Dr Rao ");
    EXPECT_EQ(w->lblPatient->text(), "Asha ");
    // Only a new or edited bill opens the patient dialog.
    scripted().expect("Presently this bill is not in 'add' or 'edit' mode.", ui::vbOK, "Control message");
    QTest::mouseClick(w->lblDoctor, Qt::LeftButton);
    scripted().verify();
    // Cancel empties both labels and leaves the window idle, where a click on the label is refused
    // with the same message as on a shown bill.
    w->runCommand(ItemDocWindow::CmdCancel);
    EXPECT_EQ(w->lblDoctor->text(), "");
    EXPECT_EQ(w->lblPatient->text(), "");
    scripted().expect("Presently this bill is not in 'add' or 'edit' mode.", ui::vbOK, "Control message");
    QTest::mouseClick(w->lblDoctor, Qt::LeftButton);
}

TEST_F(SalesChallanTest, PatientDialogOfTheInvoiceWritesNothingAfterACounterOpening)
{
    // The registration supplies the counter, so it has to stay alive until the last check on
    // `counter`.
    StandinCounterRegistration registration;
    StandinCounter* counter = registration.counter();
    counter->setDate(QDate(2024, 6, 1));
    // The counter leaves the dialog in its registering mode.
    whenModal([](QDialog* d) { d->findChild<QPushButton*>("CmdCancel")->click(); });
    counter->openPatientDialog();

    FrmSalesPhrmI* w = newCreditBill();
    bool opened = false;
    // `opened` can be captured by reference because the click below does not return before the
    // dialog is closed. It also proves that the dialog came up, without which the empty tables
    // would show nothing.
    whenModal([&](QDialog* d) {
        opened = true;
        auto* dr = d->findChild<QComboBox*>("CboDrName");
        auto* pat = d->findChild<QComboBox*>("CboPatName");
        dr->setFocus();
        QTest::keyClicks(dr, "Dr Sen");
        pat->setFocus();
        pat->lineEdit()->selectAll();
        QTest::keyClicks(pat, "Mina");
        d->findChild<QPushButton*>("CmdSave")->click();
        // Save may or may not close the dialog. Cancel covers the second case, as `whenModal`
        // reports a dialog left open as a failure.
        if (d->isVisible())
            d->findChild<QPushButton*>("CmdCancel")->click();
    });
    QTest::mouseClick(w->lblDoctor, Qt::LeftButton);
    EXPECT_TRUE(opened);
    // Neither the year's patient table nor the counter's work table may get a row, and the counter
    // must not be switched to adding, although it opened the same dialog before.
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select count(*) from PatInfo"), QStringList{"0"});
    EXPECT_EQ(dumpRows(*ctx().gCnWork, "Select count(*) from SalCnt"), QStringList{"0"});
    EXPECT_FALSE(counter->blnAddNew);
}

// ---------------------------------------------------------------- challan list

TEST_F(SalesChallanTest, ChallanListAsksForThePartyAndCancelOrNothingTickedChangesNothing)
{
    challan(1, QDate(2024, 5, 20), Party, {line(Loose, Strip, 2, 10, 2)});
    FrmSalesPhrmI* w = newCreditBill(false);
    EXPECT_TRUE(w->CmdDC->isEnabled());
    // Without a party there is nothing to list, so the button answers with a message and no dialog
    // opens; that is why no handler is queued here.
    scripted().expect("Please select party.", ui::vbOK, "Message");
    QTest::mouseClick(w->CmdDC, Qt::LeftButton);
    scripted().verify();
    w->TxtParty->setText("R1");
    ASSERT_TRUE(w->TxtParty_Validate());
    typeCell(*w, 1, colPrdCode, "lt");
    typeCell(*w, 1, colRate, "7");
    const QStringList before = column(w, colPrdName);
    // Cancel is tried first, then OK with no row ticked. Both must keep the typed line with its
    // rate of 7.00 and leave the stock box unticked and free.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        answerList(w, {}, cancel);
        EXPECT_EQ(column(w, colPrdName), before);
        EXPECT_EQ(w->FG->textMatrix(1, colRate), "7.00");
        EXPECT_FALSE(w->ChkUpStk->isChecked());
        EXPECT_TRUE(w->ChkUpStk->isEnabled());
    }
}

TEST_F(SalesChallanTest, TwoChallansBecomeTheLinesAndTheSaveLinksBoth)
{
    const long dc1 = challan(1, QDate(2024, 5, 20), Party,
                             {line(Loose, Strip, 2, 10, 2), line(Boxed, Box, 1, 120, 12),
                              line(Batched, Box, 1, 60, 12, Batch)});
    // The second line has a rate of 0, to show what the bill makes of a line without one.
    const long dc2 = challan(2, QDate(2024, 5, 25), Party, {line(Loose, Strip, 5, 11, 5), line(Boxed, Box, 2, 0, 24)});
    challan(3, QDate(2024, 6, 2), Party, {line(Loose, Strip, 1, 10, 1)});       // after the bill
    challan(4, QDate(2024, 5, 1), OtherParty, {line(Loose, Strip, 1, 10, 1)});  // another party's
    challan(5, QDate(2024, 5, 2), Party, {line(Loose, Strip, 1, 10, 1)});       // left for later
    FrmSalesPhrmI* w = newCreditBill();
    QPointer<FrmSalesPhrmI> guard(w);
    QStringList listed;
    answerList(w, {"DC1", "DC2"}, false, &listed);
    // DC3 is dated a day after the bill and DC4 belongs to the other party, so neither is offered.
    // DC5 is offered but not ticked, and must still be free at the end.
    EXPECT_EQ(listed, (QStringList{"DC1", "DC2", "DC5"}));
    // The heading, three lines from DC1, two from DC2 and the empty row make 7.
    ASSERT_EQ(w->FG->rows(), 7);
    EXPECT_EQ(column(w, colSrNo), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(w, colPrdId), (QStringList{"501", "502", "503", "501", "502", ""}));
    const QString i1 = QString::number(dc1), i2 = QString::number(dc2);
    EXPECT_EQ(column(w, colDCId), (QStringList{i1, i1, i1, i2, i2, ""}));
    EXPECT_EQ(column(w, colDCNo), (QStringList{"DC1", "DC1", "DC1", "DC2", "DC2", ""}));
    // Rates come from the challan. The line stored with 0 gets 1.00, so its 2 boxes come to 2.00
    // in the amounts below.
    EXPECT_EQ(column(w, colRate), (QStringList{"10.00", "120.00", "60.00", "11.00", "1.00", ""}));
    EXPECT_EQ(column(w, colTotAmt), (QStringList{"20.00", "120.00", "60.00", "55.00", "2.00", ""}));
    // The batch line: 24 received less 12 on the challan, with the challan's own 12 back.
    EXPECT_EQ(w->FG->textMatrix(3, colPrdEntId), "7");
    EXPECT_EQ(w->FG->textMatrix(3, colBatchBal), "24");
    EXPECT_EQ(w->FG->textMatrix(1, colBatchBal), "0");
    EXPECT_EQ(w->FG->textMatrix(1, colPrdEntId), "0");
    // 20 + 120 + 60 + 55 + 2 = 257.
    EXPECT_EQ(w->footer->label("LblGross")->text(), "257.00");
    // The challans have already moved the stock, so the bill must not move it again: "Don't Update
    // Stock" is ticked and locked, and the click further down has no effect.
    EXPECT_TRUE(w->ChkUpStk->isChecked());
    EXPECT_FALSE(w->ChkUpStk->isEnabled());
    EXPECT_TRUE(w->blnFromDC);
    // With challans taken from the list, the links are kept on the lines and the number box holds
    // no id. The bill is therefore saved with a DCGRN of 0.
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), 0);
    w->ChkUpStk->click();
    EXPECT_TRUE(w->ChkUpStk->isChecked());

    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w->blnSaved);
    db::Connection& y = *ctx().gCnYear;
    const QString inv = dumpRows(y, "Select SPId from SP where DocId = 93").value(0);
    EXPECT_EQ(dumpRows(y, "Select UpStk, DCGRN from SP where DocId = 93"), QStringList{"2|0"});
    // The two ticked challans now carry the bill's id, which keeps them off later lists; the other
    // three keep 0.
    EXPECT_EQ(dumpRows(y, "Select DocNo, LinkId from SP where DocId = 95 order by DocNo"),
              (QStringList{"1|" + inv, "2|" + inv, "3|0", "4|0", "5|0"}));
    EXPECT_EQ(dumpRows(y, "Select SrNo, LnkTrnId from SPDet where SpId = " + inv + " order by SrNo"),
              (QStringList{"1|" + i1, "2|" + i1, "3|" + i1, "4|" + i2, "5|" + i2}));
    // No stock entry; the batch line's row moves nothing.
    EXPECT_EQ(dumpRows(y, "Select count(*) from SF1 where DocId = 93"), QStringList{"0"});
    // The batch line still gets its PrdEntDet row, but with no stock entry behind it.
    EXPECT_EQ(dumpRows(y, "Select SF1Id, SF2Id from PrdEntDet where SpId = " + inv), QStringList{"0|0"});

    // The next bill is offered only the challan left.
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
    w->TxtDocNo->setText("2");
    w->runCommand(ItemDocWindow::CmdNew);
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->optCredit->click();
    w->TxtParty->setText("R1");
    ASSERT_TRUE(w->TxtParty_Validate());
    // The lock on the stock box belonged to the bill made from challans; a new bill starts without
    // it.
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
    listed.clear();
    answerList(w, {}, true, &listed);
    EXPECT_EQ(listed, QStringList{"DC5"});
}

TEST_F(SalesChallanTest, ChallanListBatchLineCostsWhatItsBatchFirstCameInAt)
{
    // After the purchase at a base rate of 4, a customer's return of the batch
    // at 25, dated before the bill in the bill's godown: the batch's cost stays 4.
    db::Connection& y = *ctx().gCnYear;
    // The return is the later receipt of the batch. Were its rate of 25 taken as the cost, the
    // profit below would be 60 - 25 = 35.
    y.execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, DocId, DocDate, Act1Id, "
              "CNTId, LinkId, UpStk, DCGRN, CostId, UserId) VALUES (801, 'R', 1, 1, 1, '1', 1, 1, 96, "
              "'2024-05-15', 40, 40, 0, '1', 0, 1, -1)");
    y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, "
              "SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, "
              "Rate1, Rate2, MRPRate, CostId, UserId) VALUES (902, 7, 1, 1, 1, 1, 801, 0, 0, 0, 96, '2024-05-15', "
              "'R', 1, 2, 25, 1, 2, 25, 0, 0, 0, 0, 0, 0, 1, -1)");
    challan(30, QDate(2024, 5, 20), Party, {line(Batched, Box, 1, 60, 12, Batch)});
    FrmSalesPhrmI* w = newCreditBill();
    answerList(w, {"DC30"});
    // The heading, the challan's one line and the empty row.
    ASSERT_EQ(w->FG->rows(), 3);
    // One box (the first unit) at 60 against its cost of 4.00: profit 56.00.
    EXPECT_EQ(w->FG->textMatrix(1, colPurRate), "4.00");
    EXPECT_EQ(w->FG->textMatrix(1, colProfit), "56.00");
}

// ---------------------------------------------------------------- typed challan

TEST_F(SalesChallanTest, TypedChallanIsFoundUpToTheBillDateAndCopiedAfterTheQuestion)
{
    const long dc12 = challan(12, QDate(2024, 5, 30), Party,
                              {line(Loose, Strip, 4, 10, 4), line(Boxed, Box, 1, 0, 12)});
    // Dated 5 June: too late for the bill of 1 June typed here, but in time for the second bill,
    // dated 10 June.
    challan(13, QDate(2024, 6, 5), Party, {line(Loose, Strip, 1, 10, 1)});
    FrmSalesPhrmI* w = newCreditBill();
    QPointer<FrmSalesPhrmI> guard(w);
    // A challan dated after the bill is not found: nothing happens.
    typeDcNo(w, "dc13");
    // The focus moves on as if the box had been left empty: no message, no id in the tag, the
    // stock box still free, and the heading with one empty row in the grid.
    EXPECT_FALSE(w->TxtDcNo->hasFocus());
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), 0);
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
    EXPECT_EQ(w->FG->rows(), 2);

    // No to the copy empties the invoice's lines to one empty row.
    typeCell(*w, 1, colPrdCode, "lt");
    typeCell(*w, 1, colRate, "7");
    // The question comes even though a line was typed before, and No does not protect that line:
    // it is cleared and no challan is taken.
    scripted().expect("Do you want to copy contents of DC.", ui::vbNo, "Message");
    typeDcNo(w, "dc12");
    scripted().verify();
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), 0);
    EXPECT_EQ(column(w, colPrdName), (QStringList{""}));
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "");
    EXPECT_TRUE(w->ChkUpStk->isEnabled());

    // Yes: the challan's lines with their own numbers, its id on each.
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes, "Message");
    typeDcNo(w, "DC12");
    scripted().verify();
    // A typed challan leaves its id in the box's tag, and the save writes it to the bill's DCGRN.
    // The list leaves both at 0.
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), dc12);
    const QString id = QString::number(dc12);
    EXPECT_EQ(column(w, colSrNo), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(w, colPrdId), (QStringList{"501", "502", ""}));
    EXPECT_EQ(column(w, colDCId), (QStringList{id, id, ""}));
    EXPECT_EQ(column(w, colDCNo), (QStringList{"DC12", "DC12", ""}));
    EXPECT_EQ(column(w, colRate), (QStringList{"10.00", "1.00", ""}));  // no rate found: 1.00
    EXPECT_EQ(w->DTPDCDate->value(), QDate(2024, 5, 30));
    // 4 strips at 10 and one box at the substitute rate of 1.00 make 41.
    EXPECT_EQ(w->footer->label("LblNet")->text(), "41.00");
    EXPECT_TRUE(w->ChkUpStk->isChecked());
    EXPECT_FALSE(w->ChkUpStk->isEnabled());

    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w->blnSaved);
    db::Connection& y = *ctx().gCnYear;
    const QString inv = dumpRows(y, "Select SPId from SP where DocId = 93").value(0);
    EXPECT_EQ(dumpRows(y, "Select UpStk, DCGRN from SP where DocId = 93"), QStringList{"2|" + id});
    // Linked through its lines too, so the list no longer offers it.
    EXPECT_EQ(dumpRows(y, "Select LinkId from SP where SPId = " + id), QStringList{inv});
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
    w->TxtDocNo->setText("2");
    w->runCommand(ItemDocWindow::CmdNew);
    // The later date brings DC13 within reach. DC12 would be early enough as well, so its absence
    // from the list is due to its link alone.
    w->DTPDate->setValue(QDate(2024, 6, 10));
    w->optCredit->click();
    w->TxtParty->setText("R1");
    ASSERT_TRUE(w->TxtParty_Validate());
    QStringList listed;
    answerList(w, {}, true, &listed);
    EXPECT_EQ(listed, QStringList{"DC13"});
    // Typed again: refused, the focus stays in the box.
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes, "Message");
    scripted().expect("Invoice is already prepared from this DC.", ui::vbOK, "Validation Message");
    typeDcNo(w, "dc12");
    scripted().verify();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->TxtDcNo->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->rows(), 2);
}

TEST_F(SalesChallanTest, TypedChallanHeldByAnotherInvoiceIsRefused)
{
    const long dc = challan(12, QDate(2024, 5, 30), Party, {line(Loose, Strip, 4, 10, 4)});
    const qint64 other = storeBill(7, {storedLine(1, Loose, Strip, 1, 10, 10)}, 10);
    // Ties the challan to the other bill by DCGRN alone; that bill's line does not name the
    // challan. This path has its own message, "Sales Invoice is already prepared", unlike the
    // refusal for a challan linked by its LinkId.
    ctx().gCnYear->execute("UPDATE SP SET DCGRN = ? WHERE SPId = ?", {qint64(dc), other});
    FrmSalesPhrmI* w = newCreditBill();
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes, "Message");
    scripted().expect("Sales Invoice is already prepared from this DC.", ui::vbOK, "Validation Message");
    typeDcNo(w, "dc12");
    scripted().verify();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->TxtDcNo->hasFocus(); }, 2000));
    // A refused challan leaves the grid with its heading and one empty row.
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
}

TEST_F(SalesChallanTest, TypedChallanOfAnotherPartyAsksBeforeTakingItsParty)
{
    const long dc = challan(14, QDate(2024, 5, 30), OtherParty, {line(Loose, Strip, 3, 9, 3)});
    FrmSalesPhrmI* w = newCreditBill();
    // A line already on the bill shows whether an answer keeps the lines or replaces them.
    typeCell(*w, 1, colPrdCode, "bs");
    typeCell(*w, 1, colRate, "5");
    const QString question =
        "This DC no. is not of selected party. Do you want to copy and change the party name.";
    struct Case {
        int answer;
        qint64 party;
        qint64 tag;
        QStringList names;
    };
    // No has to run first, while the typed line is still there. It keeps the line, the party and
    // an empty tag, unlike No to the copy question, which clears the lines. Yes then replaces the
    // line and takes over the challan's party.
    for (const Case& c : {Case{ui::vbNo, Party, 0, {"BOXED SYRUP", ""}},
                          Case{ui::vbYes, OtherParty, dc, {"LOOSE TABS", ""}}}) {
        SCOPED_TRACE(c.answer);
        scripted().expect("Do you want to copy contents of DC.", ui::vbYes, "Message");
        scripted().expect(question, c.answer);
        typeDcNo(w, "dc14");
        scripted().verify();
        EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), c.tag);
        EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), c.party);
        EXPECT_EQ(column(w, colPrdName), c.names);
    }
    // The party's name and code follow the change too, and the bill stays a credit bill.
    EXPECT_EQ(w->CmbParty->currentText(), "Gupta Medicals");
    EXPECT_EQ(w->TxtParty->text(), "G1");
    EXPECT_TRUE(w->optCredit->isChecked());
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "9.00");
}

// A stored batch keeps its expiry as a date: the bill takes the batch the
// challan's line moved, or, for a line without a movement row, the batch of
// its number and expiry, and the bill saves with it.
TEST_F(SalesChallanTest, ChallanBatchLineKeepsItsStoredBatchAndTheBillSaves)
{
    db::Connection& y = *ctx().gCnYear;
    y.execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (8, 1, 503, 'B2', '2026-06-30')");
    y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, DocId, "
              "DocDate, PrdQty, UnitId, BasQty) VALUES (901, 8, 1, 1, 1, 1, 800, 0, 92, '2024-04-10', 10, 2, 10)");
    ChallanLine l = line(Batched, Box, 2, 60, 2, 8);
    // The `line` helper fills in the number B1 whatever the id, so it is replaced to match batch
    // 8. The expiry stays "30/Jun/2026", written differently from the stored 2026-06-30 but
    // meaning the same day.
    l.batchNo = "B2";
    const long moved = challan(20, QDate(2024, 5, 20), Party, {l});
    const long bare = challan(21, QDate(2024, 5, 20), Party, {l});
    // Only the movement goes; the challan and its line stay. The batch must then be found by
    // number and expiry.
    y.execute("DELETE FROM PrdEntDet WHERE SpId = ?", {qint64(bare)});

    FrmSalesPhrmI* w = newCreditBill();
    QPointer<FrmSalesPhrmI> guard(w);
    ModalCloser billwise;
    struct Case {
        long dc;
        const char* number;
        const char* balance;  // 10 received; the challan's own 2 back where it moved them
    };
    // 10 came in and the first challan moved 2, which leaves 8. For the first challan its own 2
    // count back, giving 10. The second has no movement to add back, so it shows 8; the first
    // bill, made from a challan, takes nothing further.
    for (const Case& c : {Case{moved, "dc20", "10"}, Case{bare, "dc21", "8"}}) {
        SCOPED_TRACE(c.number);
        // The first pass uses the bill opened above. After its save, the second needs a new bill,
        // number 2, with date, credit and party set again.
        if (c.dc == bare) {
            scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
            w->TxtDocNo->setText("2");
            w->runCommand(ItemDocWindow::CmdNew);
            w->DTPDate->setValue(QDate(2024, 6, 1));
            w->optCredit->click();
            w->TxtParty->setText("R1");
            ASSERT_TRUE(w->TxtParty_Validate());
        }
        scripted().expect("Do you want to copy contents of DC.", ui::vbYes, "Message");
        typeDcNo(w, c.number);
        scripted().verify();
        EXPECT_EQ(w->FG->textMatrix(1, colPrdEntId), "8");
        EXPECT_EQ(w->FG->textMatrix(1, colBatchBal), c.balance);
        w->runCommand(ItemDocWindow::CmdSave);
        ASSERT_TRUE(guard);
        ASSERT_TRUE(w->blnSaved);
        // Two sales bills exist by the second pass, so the one with the highest id is taken.
        const QString inv = dumpRows(y, "Select SPId from SP where DocId = 93 order by SPId desc limit 1").value(0);
        // The saved bill's row must name the stored batch 8, with or without a movement on the
        // challan.
        EXPECT_EQ(dumpRows(y, "Select PrdEntId from PrdEntDet where SpId = " + inv), QStringList{"8"});
        EXPECT_EQ(dumpRows(y, "Select DCGRN from SP where SPId = " + inv), QStringList{QString::number(c.dc)});
    }
}

} // namespace
} // namespace vv::test
