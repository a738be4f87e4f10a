// The opening-stock window driven with the clerk's keys: a stock typed by
// code and by name and saved; shown again page by page, locked until Edit,
// a row deleted and saved again; the product list while typing; the guard
// of a stored batch a later issue uses; the godown test; and the save's
// refusals keeping what was typed.

#include "window_fixture.h"

#include "common/editguard.h"
#include "support/bad_inputs.h"
#include "support/window_fit.h"
#include "platform/ui/twips.h"

#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

namespace vv::test {
namespace {

TEST_F(OpStkWindowTest, StockTypedSavedShownEditedWithARowDeletedAndSavedAgain)
{
    FrmOpStkPhrm& w = open();
    EXPECT_EQ(w.windowTitle(), "Opening Stock");
    EXPECT_FALSE(w.TxtDocPrefix->isVisible());
    EXPECT_EQ(w.Fg->cols(), 22);
    choose(w, "Head Office", "Main");
    EXPECT_TRUE(w.button(FrmOpStkPhrm::CmdSave)->isEnabled());

    // Line 1 by its code: a batch, an expiry, 10 at 5.00, 2 free.
    typeCell(w, 1, Col::ColPrdCode, "lt");
    EXPECT_EQ(row(w, 1, {Col::ColPrdName, Col::ColUnit, Col::ColQty, Col::ColPrdId}),
              (QStringList{"LOOSE TABS", "Str", "1", "501"}));
    EXPECT_EQ(w.Fg->rows(), 3);  // the entry row after it
    typeCell(w, 1, Col::ColBatchNo, "A1");
    typeExpiry(w, 1, "31032026");
    typeCell(w, 1, Col::ColQty, "10");
    typeCell(w, 1, Col::ColFreeQty, "2");
    typeCell(w, 1, Col::ColRate, "5");
    // Line 2 by its name: 3 boxes at 40.00 with 4 % tax.
    typeName(w, 2, "BOXED SYRUP");
    EXPECT_EQ(row(w, 2, {Col::ColPrdCode, Col::ColUnit, Col::ColPrdId}), (QStringList{"BS", "Box", "502"}));
    typeCell(w, 2, Col::ColBatchNo, "S1");
    typeCell(w, 2, Col::ColQty, "3");
    typeCell(w, 2, Col::ColRate, "40");
    typeCell(w, 2, Col::ColTaxRate, "4");
    EXPECT_EQ(row(w, 2, {Col::ColTaxVal, Col::ColValue}), (QStringList{"4.80", "124.80"}));
    // One amount total: Qty × Rate + Tax Val of every line.
    EXPECT_EQ(w.lblTotQty->text(), "13.00");
    EXPECT_EQ(w.LblTotAmt->text(), "174.80");

    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select OpStkId, GdnId, CostId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, UnitId, Rate, TaxRate, TaxVal, "
                   "Qty1 from OpStk order by OpStkId"),
              (QStringList{"1|1|1|1|501|A1|31/Mar/2026|10|1|5|0|0|2", "2|1|1|2|502|S1||3|2|40|4|4.8|0"}));
    EXPECT_EQ(rows("Select SpId, PrdQty, GdnId, CostId from PrdEntDet where DocId = 99 order by SpId"),
              (QStringList{"1|10|1|1", "2|3|1|1"}));
    // Cancelled after the save: Save waits for a cost centre and godown.
    EXPECT_EQ(w.Fg->rows(), 2);
    EXPECT_FALSE(w.button(FrmOpStkPhrm::CmdSave)->isEnabled());

    // Shown again with the same figures, locked until Edit.
    choose(w, "Head Office", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    EXPECT_EQ(row(w, 1, {Col::ColPrdCode, Col::ColBatchNo, Col::ColExpDate, Col::ColQty, Col::ColFreeQty,
                         Col::ColRate, Col::ColValue, Col::ColOpStkId}),
              (QStringList{"LT", "A1", "31/Mar/2026", "10.00", "2.00", "5.00", "50.00", "1"}));
    EXPECT_EQ(row(w, 2, {Col::ColTaxVal, Col::ColValue, Col::ColUnit}), (QStringList{"4.80", "124.80", "Box"}));
    EXPECT_EQ(w.LblTotAmt->text(), "174.80");
    EXPECT_EQ(w.Fg->rows(), 4);
    EXPECT_FALSE(w.cmdExcel->isEnabled());
    w.Fg->setFocus();
    w.Fg->setCurrentCell(1, Col::ColQty);
    QTest::keyClicks(w.Fg, "7");
    EXPECT_FALSE(w.Fg->txtGrid->isVisible());

    press(w, Qt::Key_F2);
    EXPECT_FALSE(w.CboCost->isEnabled());
    w.Fg->setFocus();
    w.Fg->setCurrentCell(1, Col::ColPrdCode);
    scripted().expect("Are you sure to delete the product?", ui::vbYes);
    QTest::keyClick(w.Fg, Qt::Key_Delete);
    scripted().verify();
    EXPECT_EQ(row(w, 1, {Col::ColSr, Col::ColPrdCode}), (QStringList{"1", "BS"}));
    EXPECT_EQ(w.LblTotAmt->text(), "124.80");
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    // The row and its movement go; its batch stays.
    EXPECT_EQ(rows("Select OpStkId, SrNo from OpStk"), QStringList{"2|1"});
    EXPECT_EQ(rows("Select SpId from PrdEntDet where DocId = 99"), QStringList{"2"});
    EXPECT_EQ(rows("Select Count(*) from PrdEnt where PrdId = 501 and RgEntNo = 'A1'"), QStringList{"1"});
}

// The quantity is taken as the plain number and the tax rate as typed; the
// line's figures work on them: 2.125 at 10.00 is 21.25, its tax at 12.345 %
// 2.62.
TEST_F(OpStkWindowTest, TheQuantityAndTaxRateKeepTheirFiguresAsTyped)
{
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    typeCell(w, 1, Col::ColQty, "2.125");
    typeCell(w, 1, Col::ColRate, "10");
    EXPECT_EQ(row(w, 1, {Col::ColQty, Col::ColRate, Col::ColValue}), (QStringList{"2.125", "10.00", "21.25"}));
    typeCell(w, 1, Col::ColTaxRate, "12.345");
    EXPECT_EQ(row(w, 1, {Col::ColTaxRate, Col::ColTaxVal, Col::ColValue}), (QStringList{"12.345", "2.62", "23.87"}));
}

// Show leaves Save and the cost centre as they stood: on after a choice,
// and after Edit Save on with the cost centre locked. Quit defaults to No.
TEST_F(OpStkWindowTest, ShowLeavesSaveAndTheCostCentreAsTheyWere)
{
    storeRows(2);
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    EXPECT_TRUE(w.button(FrmOpStkPhrm::CmdSave)->isEnabled());
    EXPECT_TRUE(w.CboCost->isEnabled());
    EXPECT_TRUE(w.button(FrmOpStkPhrm::CmdEdit)->isEnabled());
    press(w, Qt::Key_F2);
    ASSERT_FALSE(w.CboCost->isEnabled());
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    EXPECT_TRUE(w.button(FrmOpStkPhrm::CmdSave)->isEnabled());
    EXPECT_FALSE(w.CboCost->isEnabled());
    EXPECT_TRUE(w.CboGdn->isEnabled());

    scripted().expect("Are you sure to Quit?", ui::vbNo);
    w.runCommand(FrmOpStkPhrm::CmdClose);
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
}

// The company's entry-form rows of the window, shown, rename the headings of
// their columns: each by what its column holds.
// Opening stock below 0, past its range or not a number never reaches a
// row: Qty -5 and free -2 are refused with their messages, and what is
// saved afterwards holds the figures the cells took.
// Cancel (F7) asks before it drops lines typed: No keeps them, Yes empties
// the window. A stored stock only shown (locked until Edit) goes at once.
// The window opens 11160 by 6705 twips, every control it shows inside it and
// none over another.
TEST_F(OpStkWindowTest, TheWindowTakesItsSizeWithItsControlsInside)
{
    FrmOpStkPhrm& w = open();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(ui::twipsToPixels(11160), ui::twipsToPixels(6705)));
    EXPECT_EQ(controlsOutOfPlace(&w), QStringList());
}

TEST_F(OpStkWindowTest, CancelWithTypedLinesAsksFirst)
{
    const QString question = "The entry has not been saved. Are you sure to cancel it?";
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    typeCell(w, 1, Col::ColQty, "10");
    scripted().expect(question, ui::vbNo, "Confirmation Message");
    press(w, Qt::Key_F7);
    scripted().verify();
    EXPECT_EQ(w.Fg->textMatrix(1, Col::ColPrdName), "LOOSE TABS");

    scripted().expect(question, ui::vbYes, "Confirmation Message");
    press(w, Qt::Key_F7);
    scripted().verify();
    EXPECT_EQ(w.Fg->rows(), 2);
    EXPECT_EQ(w.Fg->textMatrix(1, Col::ColPrdName), "");

    // Saved, then shown: Cancel asks nothing of a stock only looked at.
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    typeCell(w, 1, Col::ColBatchNo, "A1");
    typeCell(w, 1, Col::ColQty, "10");
    typeCell(w, 1, Col::ColRate, "5");
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    choose(w, "Head Office", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    ASSERT_EQ(w.Fg->textMatrix(1, Col::ColPrdName), "LOOSE TABS");
    press(w, Qt::Key_F7);
    EXPECT_EQ(w.Fg->rows(), 2);
}

TEST_F(OpStkWindowTest, BadInputInTheNumberCellsNeverReachesTheStock)
{
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    typeCell(w, 1, Col::ColBatchNo, "A1");
    scripted().setLenient(true);
    for (const auto& [col, good] : {std::pair{Col::ColRate, "5"}, {Col::ColQty, "10"}, {Col::ColFreeQty, "2"}})
        tryBadInputs(*w.Fg, 1, col, QString::fromLatin1(good), [&w] { activate(w); });
    scripted().setLenient(false);
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select PrdId, PrdExt1, Qty, Rate, Qty1 from OpStk"), QStringList{"501|A1|10|5|2"});
}

TEST_F(OpStkWindowTest, TheShippedEntryFormRowsNameTheirColumnsByWhatTheyHold)
{
    ASSERT_EQ(ctx().gCnSet->query("Select count(*) from FormDef2 where FormDef1Id = 6 and Required <> 0")[0].toInt(), 4);
    FrmOpStkPhrm& w = open();
    QStringList headings;
    for (int c : {Col::ColPrdCode, Col::ColRate, Col::ColStkRate, Col::ColRetRate, Col::ColMRP, Col::ColValue})
        headings << w.Fg->textMatrix(0, c).trimmed();
    EXPECT_EQ(headings, (QStringList{"Prod.Code", "Rate", "Stockist Rate", "Retailer Rate", "MRP", "Value"}));
}

TEST_F(OpStkWindowTest, StoredRowsPageInFifteenAtATime)
{
    struct Case {
        int stored;
        std::vector<int> rowsAfterScrolls;  // grid rows (heading included) after Show and each scroll
    };
    const std::vector<Case> cases{
        {15, {17, 17}},          // 15 lines and the entry row 16
        {16, {16, 18, 18}},      // no entry row until the sixteenth is in
        {31, {16, 31, 33, 33}},  // two scrolls, then nothing more
    };
    FrmOpStkPhrm& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        year().execute("DELETE FROM OpStk");
        year().execute("DELETE FROM PrdEntDet WHERE DocId = 99");
        storeRows(c.stored);
        choose(w, "Head Office", "Main");
        QTest::mouseClick(w.CmdShow, Qt::LeftButton);
        EXPECT_EQ(w.Fg->rows(), c.rowsAfterScrolls[0]);
        EXPECT_EQ(w.lblTotQty->text(), QString::number(2 * c.stored) + ".00");
        for (size_t s = 1; s < c.rowsAfterScrolls.size(); ++s) {
            emit w.Fg->scrolled();
            QTest::qWait(1);
            EXPECT_EQ(w.Fg->rows(), c.rowsAfterScrolls[s]) << "scroll " << s;
        }
        // Rows in OpStkId order, with their movement; the entry row numbered last.
        const int last = w.Fg->rows() - 1;
        EXPECT_EQ(row(w, last - 1, {Col::ColSr, Col::ColBatchNo, Col::ColOpStkId, Col::ColPrdEntDetId}),
                  (QStringList{QString::number(c.stored), QStringLiteral("R%1").arg(c.stored, 2, 10, QChar('0')),
                               QString::number(c.stored), QString::number(1000 + c.stored)}));
        EXPECT_EQ(row(w, last, {Col::ColSr, Col::ColPrdId}), (QStringList{QString::number(last), ""}));
        w.cancel();
    }
}

TEST_F(OpStkWindowTest, SavingAPartlyPagedStockLoadsTheRestFirst)
{
    storeRows(20);
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    ASSERT_EQ(w.Fg->rows(), 16);
    press(w, Qt::Key_F2);
    typeCell(w, 15, Col::ColQty, "9");
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select Count(*), Sum(Qty) from OpStk"), QStringList{"20|47"});
    EXPECT_EQ(rows("Select Count(*) from PrdEntDet where DocId = 99"), QStringList{"20"});
}

TEST_F(OpStkWindowTest, TheSearchPagesInUntilItFindsTheProduct)
{
    storeRows(20);
    year().execute("UPDATE OpStk SET PrdId = 502 WHERE OpStkId = 18");
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    ASSERT_EQ(w.Fg->rows(), 16);
    EXPECT_FALSE(w.CmdSearch->isEnabled());
    w.CboSrchPrd->setEditText("boxed syrup");
    EXPECT_TRUE(w.CmdSearch->isEnabled());
    w.CboSrchPrd->setFocus();
    QTest::mouseClick(w.CmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.Fg->row(), 18);
    EXPECT_EQ(w.Fg->rows(), 22);
    EXPECT_EQ(w.PrgBar1->value(), 20);
    // A name no product has keeps the focus in the box.
    w.CboSrchPrd->setFocus();
    w.CboSrchPrd->setEditText("NO SUCH");
    scripted().expect("Product Name not found.", ui::vbOK, "message");
    QTest::mouseClick(w.CmdSearch, Qt::LeftButton);
    scripted().verify();
    EXPECT_EQ(w.Fg->row(), 18);
}

TEST_F(OpStkWindowTest, TheNameListStandsAtTheTypedTextFromTheLastFind)
{
    mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id) VALUES (601, 1, 'PACIMOL', 1), "
                  "(602, 1, 'PANADOL', 1), (603, 1, 'PARA 500', 1), (604, 1, 'PARA 650', 1), (605, 1, 'ZINC', 1)");
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    activate(w);
    w.Fg->setFocus();
    w.Fg->setCurrentCell(1, Col::ColPrdName);
    QTest::keyClicks(w.Fg, "P");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbPrd->isVisible(); }, 2000));
    QLineEdit* e = w.cmbPrd->lineEdit();
    QComboBox* c = w.cmbPrd;
    QTest::keyClicks(c, "A");
    EXPECT_EQ(w.cmbPrd->itemText(0), "PACIMOL");
    QTest::keyClicks(c, "R");
    EXPECT_EQ(w.cmbPrd->itemText(0), "PARA 500");
    EXPECT_EQ(w.cmbPrd->itemText(1), "PARA 650");
    QTest::keyClick(c, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), "PA");
    EXPECT_EQ(w.cmbPrd->itemText(0), "PARA 500");
    // Ten names at most, whatever they begin with; no match lists from the top.
    EXPECT_EQ(w.cmbPrd->count(), 3);
    QTest::keyClicks(c, "Q");
    EXPECT_EQ(w.cmbPrd->itemText(0), "BATCHED CAPS");  // the lists upper-case the names
    // An apostrophe changes nothing.
    QTest::keyClicks(c, "'");
    EXPECT_EQ(e->text(), "PAQ");
}

// Batch B1 (7) in opening stock of godown 1, 4 boxes; the fixture's
// purchase brought 10, a sale on 1 June took 13.
class OpStkGuardTest : public OpStkWindowTest {
protected:
    void SetUp() override
    {
        OpStkWindowTest::SetUp();
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, "
                       "Qty, UnitId, Rate, BasQty, BasRate, RefId, CostId, Rate3, Qty1, TaxVal) VALUES "
                       "(1, 1, 1, 1, 1, 99, 1, 503, 'B1', '30/Jun/2026', 4, 2, 20, 4, 20, 1, 1, 0, 0, 0)");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, BasQty, CostId) VALUES (2, 7, 1, 1, 1, 1, 99, 1, 0, '2024-04-01', 4, "
                       "2, 4, 1)");
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
                       "VALUES (2, 1, 1, 1, 93, '2024-06-01', 'S', 1, '1')");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, BasQty) VALUES (3, 7, 1, 1, 1, 1, 93, 2, 1, '2024-06-01', 13, 2, 13)");
    }
    FrmOpStkPhrm& shownAndEdited()
    {
        FrmOpStkPhrm& w = open();
        choose(w, "Head Office", "Main");
        QTest::mouseClick(w.CmdShow, Qt::LeftButton);
        EXPECT_EQ(w.Fg->textMatrix(1, Col::ColPrdEntId), "7");
        press(w, Qt::Key_F2);
        return w;
    }
};

TEST_F(OpStkGuardTest, AQuantityLeavingALaterIssueNegativeAndDeleteOfAUsedRowAreRefused)
{
    FrmOpStkPhrm& w = shownAndEdited();
    // 1 box left on 1 June: 3 keeps it at 0, 2 would take it below.
    scripted().expect("Stock of batch No. B1 30/Jun/2026 will go negative.");
    scripted().expect("New Quantity results in  negative stock.", ui::vbOK, "Message");
    typeCell(w, 1, Col::ColQty, "2");
    scripted().verify();
    EXPECT_TRUE(w.Fg->txtGrid->isVisible());
    EXPECT_EQ(w.Fg->txtGrid->text(), "2");
    QTest::keyClick(w.Fg->txtGrid, Qt::Key_Backspace);
    QTest::keyClicks(w.Fg->txtGrid, "3");
    QTest::keyClick(w.Fg->txtGrid, Qt::Key_Return);
    EXPECT_EQ(w.Fg->textMatrix(1, Col::ColQty), "3");

    w.Fg->setFocus();
    w.Fg->setCurrentCell(1, Col::ColPrdCode);
    scripted().expect("Stock of batch No. B1 30/Jun/2026 will go negative.");
    scripted().expect("Can't Delete. Some Transactions are using this entry.");
    QTest::keyClick(w.Fg, Qt::Key_Delete);
    scripted().verify();
    EXPECT_EQ(w.Fg->textMatrix(1, Col::ColPrdId), "503");
    // The used row's batch and expiry cannot be changed either.
    w.Fg->setCurrentCell(1, Col::ColBatchNo);
    scripted().expect("Stock of batch No. B1 30/Jun/2026 will go negative.");
    scripted().expect("Can't Delete/Change. Some Transactions are using this entry.");
    QTest::keyClicks(w.Fg, "X");
    scripted().verify();
    EXPECT_FALSE(w.Fg->txtGrid->isVisible());
}

TEST_F(OpStkGuardTest, MovingAShownStockToAnotherGodownIsTestedByItsBatches)
{
    FrmOpStkPhrm& w = shownAndEdited();
    EXPECT_TRUE(w.godownChangeAllowed(1));
    scripted().expect("Stock of batch No. B1 30/Jun/2026 will go negative.");
    scripted().expect("Can't Change. Some Transactions are using this entry.");
    EXPECT_FALSE(w.godownChangeAllowed(2));
    scripted().verify();
}

TEST_F(OpStkWindowTest, RefusedSavesKeepWhatWasTyped)
{
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    typeCell(w, 2, Col::ColPrdCode, "bs");
    // The second line's product cleared by its name: the line stays without one.
    w.Fg->setTextMatrix(2, Col::ColPrdId, QString());
    scripted().expect("Please select the product first.", ui::vbOK, "Validation message");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(w.Fg->row(), 2);
    EXPECT_EQ(rows("Select Count(*) from OpStk"), QStringList{"0"});
    w.Fg->setTextMatrix(2, Col::ColPrdId, QStringLiteral("502"));

    // A failure part way: nothing written, the lines kept.
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON OpStk WHEN NEW.SrNo = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK, "Informative message");
    press(w, Qt::Key_F6);
    scripted().verify();
    year().execute("DROP TRIGGER fail");
    EXPECT_EQ(rows("Select Count(*) from OpStk"), QStringList{"0"});
    EXPECT_EQ(rows("Select Count(*) from PrdEnt"), QStringList{"1"});
    EXPECT_EQ(row(w, 2, {Col::ColPrdCode, Col::ColPrdId}), (QStringList{"bs", "502"}));

    // Another workstation holds the year file.
    {
        db::Connection other(year().path());
        other.execute("BEGIN IMMEDIATE");
        scripted().expect("Someone else on network is working on same bill OR same data.", ui::vbOK,
                          "Help message - Save bill after some time");
        press(w, Qt::Key_F6);
        scripted().verify();
        other.execute("ROLLBACK");
    }
    EXPECT_EQ(w.Fg->rows(), 4);

    // The stock value fails after the lines' commit: the failure alone is
    // said, the lines stay saved and on the window; saved again, each finds
    // its row by its key and no second row is added.
    ctx().gCnSet->execute("CREATE TRIGGER fail BEFORE INSERT ON StkSet BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK, "Informative message");
    press(w, Qt::Key_F6);
    scripted().verify();
    ctx().gCnSet->execute("DROP TRIGGER fail");
    EXPECT_EQ(rows("Select Count(*) from OpStk"), QStringList{"2"});
    EXPECT_EQ(w.Fg->rows(), 4);
    EXPECT_EQ(row(w, 2, {Col::ColPrdCode, Col::ColPrdId}), (QStringList{"bs", "502"}));
    EXPECT_TRUE(w.button(FrmOpStkPhrm::CmdSave)->isEnabled());
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select OpStkId, PrdId from OpStk order by OpStkId"), (QStringList{"1|501", "2|502"}));
    EXPECT_EQ(w.Fg->rows(), 2);
}

// The unit list laid over the cell drops down as it opens, and goes when the
// clerk leaves it without Enter, the cell keeping its unit.
TEST_F(OpStkWindowTest, TheUnitListDropsAsItOpensAndGoesWhenLeft)
{
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    activate(w);
    w.Fg->setFocus();
    w.Fg->setCurrentCell(1, Col::ColUnit);
    QTest::keyClick(w.Fg, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->view()->isVisible(); }, 2000));
    w.CboUnit1->hidePopup();
    w.CboSrchPrd->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.CboUnit1->isVisible(); }, 2000));
    EXPECT_EQ(w.Fg->textMatrix(1, Col::ColUnit), "Str");
}

// A name list that cannot be read is said under the opening's own label,
// the step's number and the description, and no list opens over the cell.
TEST_F(OpStkWindowTest, ANameListThatFailsToOpenSaysSoUnderItsLabel)
{
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    mst().execute("ALTER TABLE PrdMst RENAME TO PrdMstAway");
    scripted().expect("FGPrdName ", ui::vbOK, "Information Message");
    activate(w);
    w.Fg->setFocus();
    w.Fg->setCurrentCell(1, Col::ColPrdName);
    QTest::keyClicks(w.Fg, "L");
    scripted().verify();
    mst().execute("ALTER TABLE PrdMstAway RENAME TO PrdMst");
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_TRUE(scripted().shown().back().text.startsWith("FGPrdName ")) << scripted().shown().back().text.toStdString();
    EXPECT_TRUE(scripted().shown().back().text.contains("PrdMst"));
    EXPECT_TRUE(w.Fg->hasFocus());
}

// The opening stock is the stock of the year's first day: while that day is
// locked, a clerk's F6 is refused with the period's message and nothing is
// stored; the super user's F6 saves it.
TEST_F(OpStkWindowTest, ALockedFirstDayHoldsAClerksOpeningStock)
{
    setLockedPeriod(QDate(2024, 4, 1), QDate(2024, 4, 30));
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    typeCell(w, 1, Col::ColPrdCode, "lt");
    typeCell(w, 1, Col::ColQty, "10");
    typeCell(w, 1, Col::ColRate, "5");
    ctx().gUserId = 5;
    scripted().expect("Data has been lock for the period from 01-Apr-2024 to 30-Apr-2024", ui::vbOK,
                      "Validation message");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select Count(*) from OpStk"), QStringList{"0"});
    EXPECT_EQ(row(w, 1, {Col::ColPrdCode, Col::ColQty}), (QStringList{"lt", "10"}));
    ctx().gUserId = -1;
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select PrdId, Qty, Rate from OpStk"), QStringList{"501|10|5"});
}

TEST_F(OpStkWindowTest, AShownRowDeletedMeanwhileByAnotherWorkstationIsRefused)
{
    storeRows(2);
    FrmOpStkPhrm& w = open();
    choose(w, "Head Office", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    press(w, Qt::Key_F2);
    db::Connection other(year().path());
    other.execute("DELETE FROM OpStk WHERE OpStkId = 2");
    scripted().expect("Can't save. Somebody else has deleted this record.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select OpStkId from OpStk"), QStringList{"1"});
    EXPECT_EQ(w.Fg->textMatrix(2, Col::ColOpStkId), "2");
}

} // namespace
} // namespace vv::test
