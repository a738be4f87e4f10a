// The transfer window driven with the clerk's keys: a transfer with a batch
// line and a line in a second unit typed and saved with Alt+S into both
// documents; found again by its number, the arrows and Search with the same
// figures; edited with another From account and saved again; deleted. The
// checks before a save in their order, the picker given up, and the grid's
// refusals.

#include "transfer_fixture.h"

#include "entries/common/frmSrchPhrmDoc.h"
#include "support/modal_closer.h"
#include "masters/products/FrmPrdSelect.h"
#include "services/batches/batchlist.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QPushButton>

namespace vv::test {
namespace {

class TrnWindowTest : public TransferTest {
protected:
    // A new transfer T/no of 1 June: the prefix typed, the number proposed
    // taken with Enter and the question answered; From Ramesh Stores in the
    // first godown and cost centre, To Kiran Medicals in SIDE GODOWN, STORE.
    void startTransfer(FrmGdn191& w, int no)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "T");
        ASSERT_EQ(w.TxtDocNo->text(), QString::number(no));
        scripted().expect("Do you want to add new transfer?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        w.DTPDate->setValue(QDate(2024, 6, 1));
        EXPECT_EQ(w.CboGdn->currentText(), "MAIN GODOWN");
        EXPECT_EQ(w.CboCost->currentText(), "MAIN");
        typeIn(w.TxtParty, "R1");
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
        typeIn(w.TxtToParty, "k1");
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtToParty), Kiran);
        EXPECT_EQ(w.CmbToParty->currentText(), "Kiran Medicals");
        typeIn(w.CboToGdn, "side godown");
        ASSERT_EQ(ItemDocWindow::tagId(w.CboToGdn), 2);
        typeIn(w.CboToCost, "store");
        ASSERT_EQ(ItemDocWindow::tagId(w.CboToCost), 2);
    }
    // Line 1: BATCHED CAPS by its code, batch B1 picked (its whole balance of
    // 2 boxes at its MRP), 1 box kept; line 2: BOXED SYRUP in strips, 5 at 3.10.
    void typeLines(FrmGdn191& w)
    {
        pickTransferRow(0);
        typeCell(w, 1, trn::colPrdCode, "bc");
        ASSERT_EQ(w.FG->textMatrix(1, trn::colBatchNo), "B1");
        EXPECT_EQ(cells(w, 1, {trn::colQty, trn::colRate, trn::colMRP, trn::colBatchBal}),
                  (QStringList{"2", "25.00", "25.00", "2"}));
        typeCell(w, 1, trn::colQty, "1");
        typeCell(w, 2, trn::colPrdCode, "bs");
        chooseUnit(w, 2, "str");
        typeCell(w, 2, trn::colQty, "5");
        typeCell(w, 2, trn::colRate, "3.1");
    }
    // Saves with Alt+S ("&Save"): the window has no function keys.
    static void saveWithAltS(FrmGdn191& w)
    {
        ModalCloser billwise;
        activate(w);
        ui::closeDroppedLists();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.FG, Qt::Key_S, Qt::AltModifier);
        QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Idle; }, 2000);
    }
    void showNumber(FrmGdn191& w, const QString& no)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "T");
        typeIn(w.TxtDocNo, no);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    }
    static QStringList shown(const FrmGdn191& w)
    {
        QStringList out;
        for (int r = 1; r < w.FG->rows(); ++r)
            out << cells(w, r, {trn::colSrNo, trn::colPrdCode, trn::colBatchNo, trn::colUnit, trn::colQty, trn::colRate,
                                trn::colAmount, trn::colTotAmt, trn::colBatchBal})
                       .join('|');
        out << w.LblNet->text() << w.TxtParty->text() << w.CboGdn->currentText() << w.CboCost->currentText()
            << w.TxtToParty->text() << w.CboToGdn->currentText() << w.CboToCost->currentText();
        return out;
    }
};

TEST_F(TrnWindowTest, TransferTypedSavedFoundEditedAndDeleted)
{
    const long b = stockBatch("B1", "2026-06-30", 2);
    // Two boxes of BOXED SYRUP in the first godown's opening stock.
    year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, BasQty, "
                   "CostId) VALUES (50, 1, 1, 1, 1, 99, 502, 2, 2, 0, 2, 1)");
    FrmGdn191& w = openTransfer();
    EXPECT_EQ(w.windowTitle(), "Inter Cost Center Transfer");
    startTransfer(w, 1);
    typeLines(w);
    EXPECT_EQ(w.LblNet->text(), "40.50");
    saveWithAltS(w);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(dumpRows(year(), "Select DocId, DocPref, DocNo, GdnId, CostId, Act1Id from SP where DocId in (191, 192) "
                               "order by SPId"),
              (QStringList{"191|T|1|1|1|40", "192|T|1|2|2|41"}));
    EXPECT_EQ(dumpRows(year(), "Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, RgEntNo, PGdnId from SPDet "
                               "order by SpDetId"),
              (QStringList{"1|503|1|2|25|1|B1|1", "2|502|5|1|3.1|0.42|<null>|1", "1|503|1|2|25|1|B1|2",
                           "2|502|5|1|3.1|0.42|<null>|2"}
                   .replaceInStrings("<null>", "")));
    // The batch left the From godown for the To godown.
    EXPECT_DOUBLE_EQ(balance(b, 1), 1);
    EXPECT_DOUBLE_EQ(balance(b, 2), 1);
    // The sales picker offers one box of B1 in each godown.
    for (int godown : {1, 2}) {
        const services::batches::PickerList list = services::batches::pickerList(
            year(), *ctx().gCnMst, *ctx().gCnSys, {Batched, ctx().gFinYrTo, 0, 1, 1, godown, 1, 0, 0},
            services::batches::PickerKind::Invoice);
        ASSERT_EQ(list.rows.size(), 1u) << godown;
        EXPECT_EQ(list.rows[0].batchNo, "B1");
        EXPECT_DOUBLE_EQ(list.rows[0].balance, 1) << godown;
    }

    // Found by its number, by the arrows and by Search with the same figures;
    // the batch line can issue its own box again.
    showNumber(w, "1");
    const QStringList figures = shown(w);
    EXPECT_EQ(figures,
              (QStringList{"1|BC|B1|Box|1|25.00|25.00|25.00|2", "2|BS||Str|5|3.10|15.50|15.50|0", "3||||||||", "40.50",
                           "R1", "MAIN GODOWN", "MAIN", "K1", "SIDE GODOWN", "STORE"}));
    w.runCommand(ItemDocWindow::CmdCancel);
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(shown(w), figures);
    scripted().expect("Last Bill of the series", ui::vbOK);
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    scripted().verify();
    w.runCommand(ItemDocWindow::CmdCancel);
    onModal<entries::frmSrchPhrmDoc>([](entries::frmSrchPhrmDoc& d) { d.accept(); });
    w.runCommand(ItemDocWindow::CmdSearch);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(shown(w), figures);

    // Edited: the From account changes and the pair is saved again under its ids.
    const QStringList ids = dumpRows(year(), "Select SPId, File1Id from SP where DocId in (191, 192) order by SPId");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    activate(w);
    typeIn(w.TxtParty, "S1");
    ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Suresh);
    saveWithAltS(w);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(dumpRows(year(), "Select SPId, File1Id from SP where DocId in (191, 192) order by SPId"), ids);
    EXPECT_EQ(dumpRows(year(), "Select Act1Id from SP where DocId = 191"), QStringList{"42"});
    EXPECT_EQ(dumpRows(year(), "Select ActId from File1 order by File1Id"), (QStringList{"42", "41"}));
    EXPECT_DOUBLE_EQ(balance(b, 1), 1);

    // Deleted: both documents and every row of them.
    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    for (const char* t : {"SP where DocId in (191, 192)", "SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM",
                          "PrdEntDet where DocId in (191, 192)"})
        EXPECT_EQ(dumpRows(year(), QStringLiteral("Select count(*) from ") + t), QStringList{"0"}) << t;
    EXPECT_DOUBLE_EQ(balance(b, 1), 2);
}

// The checks before a save, each with its message and where the focus goes.
TEST_F(TrnWindowTest, ChecksBeforeASaveInTheirOrder)
{
    stockBatch("B1", "2026-06-30", 2);
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    struct Case {
        const char* text;
        const char* title;
        std::function<void(FrmGdn191&)> make;
        QWidget* FrmGdn191::*focus;
    };
    const std::vector<Case> cases{
        {"Please select at least one product.", "Validation message", [](FrmGdn191&) {}, nullptr},
        {"'To Cost Center Account' can not be same as 'From Cost Center Account'.", "Message",
         [](FrmGdn191& w) { ItemDocWindow::setTagId(w.TxtToParty, Party); }, nullptr},
        {"'To Cost Center' can not be same as 'From Cost Center'.", "Message",
         [](FrmGdn191& w) { ItemDocWindow::setTagId(w.CboToCost, 1); }, nullptr},
        {"'To Godown' can not be same as 'From Godown'.", "Message",
         [](FrmGdn191& w) { ItemDocWindow::setTagId(w.CboToGdn, 1); }, nullptr},
        {"Please select To Cost Center Account", "Message",
         [](FrmGdn191& w) { ItemDocWindow::setTagId(w.TxtToParty, 0); }, nullptr},
        {"Please select Godown.", "Message", [](FrmGdn191& w) { ItemDocWindow::setTagId(w.CboToGdn, 0); }, nullptr},
        {"Please select Cost Center.", "Message", [](FrmGdn191& w) { ItemDocWindow::setTagId(w.CboToCost, 0); },
         nullptr},
        {"Please select From Cost Center Account.", "Message",
         [](FrmGdn191& w) { ItemDocWindow::setTagId(w.TxtParty, 0); }, nullptr},
        {"Please select Godown.", "Message", [](FrmGdn191& w) { ItemDocWindow::setTagId(w.CboGdn, 0); }, nullptr},
        {"Please select Cost Center.", "Message", [](FrmGdn191& w) { ItemDocWindow::setTagId(w.CboCost, 0); },
         nullptr},
        {"Please enter the document number.", "Validation message", [](FrmGdn191& w) { w.TxtDocNo->clear(); },
         nullptr},
    };
    // Each case breaks one more thing, so each message is the earliest check failing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.make(w);
        scripted().expect(c.text, ui::vbOK, c.title);
        EXPECT_FALSE(w.ValidateTrn());
        scripted().verify();
    }
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId in (191, 192)"), QStringList{"0"});
}

TEST_F(TrnWindowTest, LinesChecksMinimumLevelDuplicateBatchAndBalance)
{
    const long b = stockBatch("B1", "2026-06-30", 2);
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    typeLines(w);
    // BOXED SYRUP has no stock: 5 strips take its position below the minimum level 0.
    scripted().expect("The stock of product BOXED SYRUP is going less than minimum level 0", ui::vbOK,
                      "Validation Message");
    EXPECT_FALSE(w.ValidateTrn());
    scripted().verify();
    EXPECT_EQ(w.FG->row(), 2);
    // Take its line off; BATCHED CAPS with a minimum level of 1 box in the From godown may issue 1 of its 2.
    w.DelGridRow(2);
    ctx().gCnMst->execute("INSERT INTO PrdGdnSet (PrdGdnSetId, NewId, PrdId, GdnId, MinLevel) VALUES (1, 1, 503, 1, 1)");
    EXPECT_TRUE(w.ValidateTrn());
    ctx().gCnMst->execute("UPDATE PrdGdnSet SET MinLevel = 1.5");
    scripted().expect("The stock of product BATCHED CAPS is going less than minimum level 1.5", ui::vbOK,
                      "Validation Message");
    EXPECT_FALSE(w.ValidateTrn());
    scripted().verify();
    ctx().gCnMst->execute("DELETE FROM PrdGdnSet");
    // A second line of the same batch.
    w.FG->setRows(4);
    for (int c = 1; c < trn::kTrnGridCols; ++c)
        w.FG->setTextMatrix(2, c, w.FG->textMatrix(1, c));
    w.FG->setTextMatrix(2, trn::colQty, "0.5");
    w.FG->setTextMatrix(1, trn::colQty, "0.5");
    scripted().expect("Product with same Batch no & Expiry date.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w.ValidateTrn());
    scripted().verify();
    w.DelGridRow(2);
    // Another workstation issued the batch meanwhile: the balance refuses the line.
    movement(b, 93, QDate(2024, 5, 1), 1.5);
    w.FG->setTextMatrix(1, trn::colQty, "1");
    scripted().expect("Product Quantity is more than balance quantity", ui::vbOK, "Message");
    EXPECT_FALSE(w.ValidateTrn());
    scripted().verify();
}

// The line checks take the quantities as they stand: a line may take the
// whole of a batch's fractional balance, and a thousandth of a box beyond
// the stock (or beyond the batch) is beyond it.
TEST_F(TrnWindowTest, LineChecksTakeTheQuantitiesAsTheyStand)
{
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    struct Case {
        const char* name;
        double batchBoxes;  // B1's opening stock
        double otherBoxes;  // another batch of the product, 0 for none
        const char* qty;
        QString refusal;  // "" when the transfer may be saved
        QString title;
    };
    const QString belowMinimum = "The stock of product BATCHED CAPS is going less than minimum level 0";
    const std::vector<Case> cases{
        {"the whole fractional balance", 2.333, 0, "2.333", "", ""},
        {"0.002 beyond a balance of 2.336", 2.336, 0, "2.338", belowMinimum, "Validation Message"},
        {"0.004 beyond the stock", 2, 0, "2.004", belowMinimum, "Validation Message"},
        {"0.002 beyond the batch, the product in stock", 2.336, 1, "2.338",
         "Product Quantity is more than balance quantity", "Message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"PrdEntDet", "PrdEnt", "OpStk"})
            year().execute(QStringLiteral("DELETE FROM ") + t);
        stockBatch("B1", "2026-06-30", c.batchBoxes);
        if (c.otherBoxes > 0)
            stockBatch("B2", "2026-09-30", c.otherBoxes);
        while (w.FG->rows() > 2)
            w.DelGridRow(1);
        pickTransferRow(0);
        typeCell(w, 1, trn::colPrdCode, "bc");
        ASSERT_EQ(w.FG->textMatrix(1, trn::colBatchNo), "B1");
        w.FG->setTextMatrix(1, trn::colQty, c.qty);
        if (!c.refusal.isEmpty())
            scripted().expect(c.refusal, ui::vbOK, c.title);
        EXPECT_EQ(w.ValidateTrn(), c.refusal.isEmpty());
        scripted().verify();
    }
}

// A failure inside a header box's check, or while the unit list is filled,
// names the check's step under the title of its kind of box.
TEST_F(TrnWindowTest, CheckFailuresNameTheirStep)
{
    stockBatch("B1", "2026-06-30", 2);
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    db::Connection* masters = ctx().gCnMst.get();
    db::Connection* yearFile = ctx().gCnYear.get();
    struct Case {
        const char* name;
        db::Connection* file;
        QString table;  // renamed away while the box is left
        std::function<void()> leave;
        QStringList shown;  // each message's step and title
        std::function<void()> prepare = [] {};
    };
    const QStringList code{"(Validating) Inmformation Message"};
    const QStringList list{"(Validating) Information Message"};
    const std::vector<Case> cases{
        {"party by code", masters, "ActMst", [&] { typeIn(w.TxtToParty, "S1"); }, code},
        // The code that could not be looked up is refused and keeps the
        // focus; it is typed again once the masters can be read.
        {"party by name", masters, "ActMst", [&] { typeIn(w.CmbParty, "Suresh Traders"); }, list,
         [&] { typeIn(w.TxtToParty, "S1"); }},
        {"godown", masters, "GdnMst", [&] { typeIn(w.CboToGdn, "MAIN GODOWN"); }, list},
        {"cost centre", masters, "CostMst", [&] { typeIn(w.CboCost, "STORE"); }, list},
        {"prefix and number", yearFile, "SP",
         [&] {
             typeIn(w.TxtDocPrefix, "T");
             typeIn(w.TxtDocNo, "4");
         },
         code, [&] { w.runCommand(ItemDocWindow::CmdCancel); }},
        {"unit list", masters, "UnitMst",
         [&] {
             activate(w);
             w.FG->setFocus();
             w.FG->setCurrentCell(1, trn::colUnit);
             QTest::keyClicks(w.FG, "B");
         },
         {"(Populating) Inmformation Message"},
         [&] {
             startTransfer(w, 1);
             pickTransferRow(0);
             typeCell(w, 1, trn::colPrdCode, "bc");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const size_t from = scripted().shown().size();
        c.file->execute("ALTER TABLE " + c.table + " RENAME TO " + c.table + "Gone");
        scripted().setLenient(true);
        activate(w);
        c.leave();
        scripted().setLenient(false);
        c.file->execute("ALTER TABLE " + c.table + "Gone RENAME TO " + c.table);
        QStringList steps;
        for (size_t m = from; m < scripted().shown().size(); ++m)
            if (const ScriptedMessages::Shown& s = scripted().shown()[m]; s.text.startsWith('('))
                steps << s.text.section(')', 0, 0) + ") " + s.title;
        steps.removeDuplicates();
        EXPECT_EQ(steps.join(" / ").toStdString(), c.shown.join(" / ").toStdString());
    }
}

// The buttons carry their captions alone and no function key runs a
// command; the quantity is taken as the plain number.
TEST_F(TrnWindowTest, PlainCaptionsNoFunctionKeysAndTheQuantityAsTyped)
{
    FrmGdn191& w = openTransfer();
    EXPECT_EQ(w.button(ItemDocWindow::CmdNew)->text(), "&New");
    activate(w);
    w.TxtDocPrefix->setFocus();
    QTest::keyClick(w.TxtDocPrefix, Qt::Key_F8);
    QTest::qWait(20);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);

    startTransfer(w, 1);
    typeCell(w, 1, trn::colPrdCode, "bs");
    typeCell(w, 1, trn::colQty, "2.125");
    EXPECT_EQ(w.FG->textMatrix(1, trn::colQty), "2.125");
}

// A party added from the To name box: once the account master closes the
// keyboard is back in the To name box.
TEST_F(TrnWindowTest, APartyAddedFromTheToSideKeepsTheFocusThere)
{
    logInAsSuperUser();
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    w.CmbToParty->setFocus();
    w.CmbToParty->hidePopup();
    w.CmbToParty->setEditText("New Firm");
    scripted().expect("There is no party with this name.\n Do you want to add new one?", ui::vbYes);
    w.CboToGdn->setFocus();
    QWidget* master = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (master = app::WindowRegistry::instance().shared("frmActMst")) != nullptr; }, 2000));
    scripted().verify();
    delete master;
    auto inToBox = [&] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w.CmbToParty || w.CmbToParty->isAncestorOf(f) || f == w.CmbToParty->view());
    };
    EXPECT_TRUE(QTest::qWaitFor(inToBox, 2000));
    EXPECT_FALSE(w.CmbParty->hasFocus());
    w.CmbToParty->hidePopup();
}

// A read failing while the number check takes a stored transfer names its
// step as the other checks do.
TEST_F(TrnWindowTest, AFailingReadOfTheNumberCheckNamesItsStep)
{
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) VALUES "
                   "(71, 1, 1, 191, 'T', 6, '2024-06-01')");
    FrmGdn191& w = openTransfer();
    activate(w);
    typeIn(w.TxtDocPrefix, "T");
    year().execute("ALTER TABLE SPDet RENAME TO SPDetGone");
    const size_t from = scripted().shown().size();
    scripted().setLenient(true);
    enterBox(w.TxtDocNo);
    QTest::keyClicks(w.TxtDocNo, "6");
    QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
    QTest::qWait(20);
    scripted().setLenient(false);
    year().execute("ALTER TABLE SPDetGone RENAME TO SPDet");
    QStringList steps;
    for (size_t m = from; m < scripted().shown().size(); ++m)
        if (const ScriptedMessages::Shown& s = scripted().shown()[m]; s.text.startsWith('('))
            steps << s.text.section(')', 0, 0) + ")";
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.front(), "(Validating)");
}

// A stored transfer that took its products down to the minimum is saved
// again unchanged: its own issue counts back into the position and into the
// batch's balance.
TEST_F(TrnWindowTest, AnUnchangedResaveCountsItsOwnIssueBack)
{
    const long b = stockBatch("B1", "2026-06-30", 1);
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    pickTransferRow(0);
    typeCell(w, 1, trn::colPrdCode, "bc");
    ASSERT_TRUE(w.ValidateTrn());
    saveWithAltS(w);
    ASSERT_DOUBLE_EQ(balance(b, 1), 0);
    showNumber(w, "1");
    EXPECT_EQ(w.FG->textMatrix(1, trn::colBatchBal), "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    // Position 0 after the stored 1, plus the stored 1, less the 1 again: 0, not below 0.
    EXPECT_TRUE(w.ValidateTrn());
    saveWithAltS(w);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_DOUBLE_EQ(balance(b, 1), 0);
    EXPECT_DOUBLE_EQ(balance(b, 2), 1);
}

TEST_F(TrnWindowTest, PickerGivenUpUnitsAndTheGridsRefusals)
{
    stockBatch("B1", "2026-06-30", 2);
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    // Cancelling the picker takes the product off: one empty line numbered 1.
    cancelPicker();
    typeCell(w, 1, trn::colPrdCode, "bc");
    EXPECT_EQ(w.FG->rows(), 2);
    EXPECT_EQ(cells(w, 1, {trn::colSrNo, trn::colPrdId, trn::colPrdName}), (QStringList{"1", "", ""}));
    // A batch line put into strips takes the whole balance, the rate and the MRP in strips.
    pickTransferRow(0);
    typeCell(w, 1, trn::colPrdCode, "bc");
    chooseUnit(w, 1, "str");
    EXPECT_EQ(cells(w, 1, {trn::colUnit, trn::colQty, trn::colRate, trn::colMRP, trn::colStkRate, trn::colRetRate}),
              (QStringList{"Str", "24", "2.08", "2.08", "0", "0"}));
    // Exactly the balance is taken; more is refused.
    scripted().expect("This is more than balance quantity!", ui::vbOK, "Validation message");
    typeCell(w, 1, trn::colQty, "25");
    scripted().verify();
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    w.FG->setFocus();
    typeCell(w, 1, trn::colQty, "24");
    EXPECT_EQ(w.FG->textMatrix(1, trn::colQty), "24");
    // Never transferred: the tax type of its latest purchase, the rate 0.
    ctx().gCnYear->execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate, UpStk) VALUES (90, 1, 1, 92, "
                           "'2024-05-01', '1')");
    ctx().gCnYear->execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, UnitId, PrdExt5, ExRate) VALUES "
                           "(90, 90, 1, 502, 2, '3', 12.5)");
    typeCell(w, 2, trn::colPrdCode, "bs");
    // By code a line keeps the tax it had (none); from the list it takes the defaults.
    EXPECT_EQ(cells(w, 2, {trn::colTaxTypeId, trn::colTaxRate}), (QStringList{"", ""}));
    // Keys on a line without a product, and a quantity of 0.
    scripted().expect("Please select the product first.", ui::vbOK, "Validation message");
    w.FG->setFocus();
    w.FG->setCurrentCell(3, trn::colQty);
    QTest::keyClicks(w.FG, "1");
    scripted().verify();
    w.FG->setTextMatrix(2, trn::colQty, "0");
    scripted().expect("Quantity can not be zero.", ui::vbOK, "Validation Message");
    w.FG->setCurrentCell(2, trn::colRate);
    QTest::keyClicks(w.FG, "1");
    scripted().verify();
}

// A product taken from the list gets the tax type of its latest transfer,
// else of its latest purchase, and the tax rate of its latest transfer only;
// its stockist and retail rates come from the latest purchase line of its
// batch and expiry, in the line's unit.
TEST_F(TrnWindowTest, ListProductTakesItsTaxDefaultsAndPurchaseRates)
{
    stockBatch("B1", "2026-06-30", 2);
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate, UpStk) VALUES (90, 1, 1, 92, '2024-05-01', '1')");
    // The purchase of BOXED SYRUP (tax type 3 at 12.5) and of batch B1 with its
    // expiry written as a date (stockist 20.00, retail 22.00 a box).
    year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, UnitId, PrdExt5, ExRate, RgEntNo, RgPgNo, Disc2Rate, "
                   "Disc2Val) VALUES (90, 90, 1, 502, 2, '3', 12.5, '', '', 0, 0), "
                   "(91, 90, 2, 503, 2, '1', 5, 'b1', '2026-06-30', 20, 22)");
    // BOXED SYRUP sells at 144.00 a box, in the From godown at 150.00.
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, SalRate) "
              "VALUES (70, 1, 502, 2, '1', '2024-04-01', 0, 144)");
    m.execute("INSERT INTO PrdGdnRate (PGRId, NewId, PrdId, GdnId, UnitId, RateDate, SalRate) "
              "VALUES (70, 1, 502, 1, 2, '2024-04-01', 150)");
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    // The name typed into the list over the cell and taken with Enter: the
    // general rate, the cursor one cell on.
    const auto nameTyped = [&](int row, const QString& name) {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, trn::colPrdName);
        QTest::keyClicks(w.FG, name.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbPrd->isVisible(); }, 2000));
        w.cmbPrd->hidePopup();
        w.cmbPrd->setEditText(name);
    };
    nameTyped(1, "boxed syrup");
    QTest::keyClick(w.cmbPrd, Qt::Key_Return);
    ASSERT_EQ(w.FG->num(1, trn::colPrdId), Boxed);
    EXPECT_FALSE(w.cmbPrd->isVisible());
    EXPECT_EQ(w.FG->col(), trn::colBatchNo);
    EXPECT_EQ(cells(w, 1, {trn::colTaxTypeId, trn::colTaxType, trn::colTaxRate, trn::colStkRate, trn::colRetRate,
                           trn::colQty, trn::colRate}),
              (QStringList{"3", "LST", "0.00", "0.00", "0.00", "1.00", "144.00"}));
    // The list left without Enter: the same line, at the From godown's rate, the cursor where it was.
    nameTyped(2, "BOXED SYRUP");
    w.DTPDate->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.cmbPrd->isVisible(); }, 2000));
    EXPECT_EQ(cells(w, 2, {trn::colPrdId, trn::colTaxType, trn::colQty, trn::colRate}),
              (QStringList{"502", "LST", "1.00", "150.00"}));
    EXPECT_EQ(w.FG->col(), trn::colPrdName);
    // The batch line by its code: the purchase's rates of B1, per box, then per strip.
    pickTransferRow(0);
    typeCell(w, 3, trn::colPrdCode, "bc");
    EXPECT_EQ(cells(w, 3, {trn::colStkRate, trn::colRetRate}), (QStringList{"20.00", "22.00"}));
    chooseUnit(w, 3, "str");
    EXPECT_EQ(cells(w, 3, {trn::colStkRate, trn::colRetRate}), (QStringList{"1.67", "1.83"}));
}

// A typed number opens a stored transfer only when an out document with
// lines carries it: an in document's number, or an out header without
// lines, leads to the new-transfer question.
TEST_F(TrnWindowTest, ANumberWithoutAStoredOutDocumentsLinesAsksForANewTransfer)
{
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) VALUES "
                   "(70, 1, 1, 192, 'T', 5, '2024-06-01'), (71, 1, 1, 191, 'T', 6, '2024-06-01')");
    FrmGdn191& w = openTransfer();
    for (const char* no : {"5", "6"}) {
        SCOPED_TRACE(no);
        w.runCommand(ItemDocWindow::CmdCancel);
        activate(w);
        typeIn(w.TxtDocPrefix, "T");
        scripted().expect("Do you want to add new transfer?", ui::vbNo, "Question");
        enterBox(w.TxtDocNo);
        QTest::keyClicks(w.TxtDocNo, no);
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        (void)QTest::qWaitFor([] { return !scripted().pending(); }, 2000);
        scripted().verify();
        EXPECT_NE(w.docState(), ItemDocWindow::DocState::Shown);
        // No: nothing on the window, so both boxes are emptied.
        EXPECT_EQ(w.TxtDocPrefix->text() + "|" + w.TxtDocNo->text(), "|");
    }
}

// The walk at both ends, an empty series, and Search given up.
TEST_F(TrnWindowTest, WalkAndSearchEdges)
{
    FrmGdn191& w = openTransfer();
    activate(w);
    scripted().expect("No records", ui::vbOK, "Search Bill");
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);

    // Three stored transfers T/1 to T/3.
    stockBatch("B1", "2026-06-30", 4);
    for (int no : {1, 2, 3}) {
        itemdocs::ItemDoc out;
        out.DocPref = "T";
        out.DocNo = no;
        out.NewId = out.OldId = 1;
        out.DocId = 191;
        out.DocDate = QDate(2024, 6, no);
        out.GdnId = out.CostId = 1;
        out.Act1Id = Party;
        out.FreightType = "1";
        itemdocs::ItemLine l = storedLine(1, Loose, Strip, no, 10, 10);
        l.Qty4 = 0;
        out.lines.push_back(l);
        out.netAmount = 10 * no;
        itemdocs::ItemDoc in = out;
        in.DocId = 192;
        in.GdnId = in.CostId = 2;
        in.Act1Id = Kiran;
        in.lines[0].PGdnId = 2;
        itemdocs::ItemDocWriter writer(year(), *ctx().gCnMst);
        ASSERT_TRUE(writer.savePair(out, in, itemdocs::transferOutProfile(), itemdocs::transferInProfile()).ok());
    }
    w.runCommand(ItemDocWindow::CmdCancel);
    // The first press shows the first transfer, down as up.
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    EXPECT_EQ(w.TxtToParty->text(), "K1");
    scripted().expect("First Bill of the series", ui::vbOK);
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    scripted().verify();
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    EXPECT_EQ(w.FG->textMatrix(1, trn::colQty), "2");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(w.TxtDocNo->text(), "3");
    scripted().expect("Last Bill of the series", ui::vbOK);
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    scripted().verify();
    // A delete reads the series again and puts it back on its first
    // transfer: Page Up in the prefix box, where the delete leaves the
    // focus, then shows the second, T/2.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    activate(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocPrefix->hasFocus(); }, 2000));
    QTest::keyClick(w.TxtDocPrefix, Qt::Key_PageUp);
    EXPECT_EQ(w.TxtDocNo->text(), "2");

    // Search given up with a transfer on screen shows it again; with none, the number goes.
    onModal<entries::frmSrchPhrmDoc>([](entries::frmSrchPhrmDoc& d) { d.reject(); });
    w.runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    w.runCommand(ItemDocWindow::CmdCancel);
    onModal<entries::frmSrchPhrmDoc>([](entries::frmSrchPhrmDoc& d) { d.reject(); });
    w.runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_TRUE(w.TxtDocNo->text().isEmpty());
}

// A stored line's tax type shows through the tax-type list: code 3 LST;
// code 5, which no entry carries, leaves the list on LST; no code, VATE.
TEST_F(TrnWindowTest, StoredTaxCodesShowThroughTheTaxTypeList)
{
    itemdocs::ItemDoc out;
    out.DocPref = "T";
    out.DocNo = 1;
    out.NewId = out.OldId = 1;
    out.DocId = 191;
    out.DocDate = QDate(2024, 6, 1);
    out.GdnId = out.CostId = 1;
    out.Act1Id = Party;
    out.FreightType = "1";
    for (const char* code : {"3", "5", "0"}) {
        itemdocs::ItemLine l = storedLine(int(out.lines.size()) + 1, Loose, Strip, 1, 10, 10);
        l.Qty4 = 0;
        l.PrdExt5 = code;
        out.lines.push_back(l);
    }
    out.netAmount = 30;
    itemdocs::ItemDoc in = out;
    in.DocId = 192;
    in.GdnId = in.CostId = 2;
    in.Act1Id = Kiran;
    for (itemdocs::ItemLine& l : in.lines)
        l.PGdnId = 2;
    itemdocs::ItemDocWriter writer(year(), *ctx().gCnMst);
    ASSERT_TRUE(writer.savePair(out, in, itemdocs::transferOutProfile(), itemdocs::transferInProfile()).ok());
    FrmGdn191& w = openTransfer();
    showNumber(w, "1");
    QStringList types;
    for (int r = 1; r <= 3; ++r)
        types << w.FG->textMatrix(r, trn::colTaxType);
    EXPECT_EQ(types, (QStringList{"LST", "LST", "VATE"}));
}

// The From godown changed on a transfer with lines asks first; the To godown never does.
TEST_F(TrnWindowTest, ChangingTheFromGodownWithLinesAsks)
{
    stockBatch("B1", "2026-06-30", 2);
    FrmGdn191& w = openTransfer();
    startTransfer(w, 1);
    typeCell(w, 1, trn::colPrdCode, "lt");
    ASSERT_EQ(w.FG->rows(), 3);
    typeIn(w.CboToGdn, "MAIN GODOWN");
    typeIn(w.CboToGdn, "SIDE GODOWN");
    EXPECT_EQ(w.FG->rows(), 3);
    scripted().expect("Changing godown will remove all selected products.Do You want to proceed?", ui::vbNo);
    typeIn(w.CboGdn, "SIDE GODOWN");
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), 3);
    activate(w);
    scripted().expect("Changing godown will remove all selected products.Do You want to proceed?", ui::vbYes);
    w.FG->setFocus();
    QTest::qWait(20);
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), 2);
    EXPECT_EQ(w.FG->textMatrix(1, trn::colSrNo), "1");
    EXPECT_EQ(w.LblNet->text(), "0.00");
}

// A failing loading step says which step under the transfer's own title; the
// settings read says it under "Information Message".
TEST_F(TrnWindowTest, LoadingFailuresNameTheirSteps)
{
    ctx().gCnSet->execute("ALTER TABLE FormDef RENAME TO FormDefGone");
    ctx().gCnMst->execute("ALTER TABLE GdnMst RENAME TO GdnMstGone");
    scripted().setLenient(true);
    openTransfer();
    std::vector<QString> steps;
    for (const ScriptedMessages::Shown& m : scripted().shown())
        if (m.text.startsWith('('))
            steps.push_back(m.text.section(')', 0, 0) + ") " + m.title);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "(Get Settings) Information Message");
    EXPECT_EQ(steps[1], "(Populating) Inmformation Message");
    scripted().setLenient(false);
}

} // namespace
} // namespace vv::test
