// The two batch pickers on their callers' grids: the expiry rule, the
// duplicate refusal, the cells each caller receives, the quantity split,
// Cancel and the stock view.

#include "batchpick_fixture.h"

#include "app/windowregistry.h"
#include "entries/challans/FrmDCPhrm.h"
#include "entries/returns/FrmPurRetPhrm.h"
#include "entries/counter/FrmSalCounter.h"
#include "entries/transfer/FrmGdn191.h"
#include "entries/common/frmPhrmQtyI.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/sales/FrmSalesPhrm.h"
#include "entries/sales/salesgrid.h"
#include "masters/general/lclcostset.h"
#include "platform/files/files.h"
#include "platform/ui/reportlist.h"
#include "support/standin_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vv;
using namespace vv::entries::common;
using namespace vv::entries::sales;
using vv::test::BatchPickTest;
using vv::test::Rates;
using vv::test::scripted;
using vv::test::StandInWindow;
using vv::test::StandInWindows;

namespace {

class PickerTest : public BatchPickTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because ctx(), set below, and the stock tables come from it.
        BatchPickTest::SetUp();
        invoice = std::make_unique<StandInWindow>(QStringLiteral("FrmSalesPhrmI"), kSalesGridCols);
        invoice->DTPDate->setValue(d(3, 20));
        ctx().gDocId = 93;
    }
    ui::FlexGrid& fg() { return *invoice->FG; }

    // A batch holding `qty` strips, received at 7.50, MRP 12.00, stockist 9.00.
    long stocked(const QString& number, const QString& expiry, double qty)
    {
        // The batch and its receipt are separate records, so a batch made with batch() alone has
        // no balance. The returned id is what the grids keep in their PrdEntId column.
        const long b = batch(number, expiry);
        receive(b, d(4, 5), qty, {1, 0, 7.5, 9, 10, 12});
        return b;
    }
    // A template because the picker classes used with it are passed by their own type and need
    // only a showPhrmQty taking these arguments. The first 0 is the stored document whose own
    // issue would be counted back, here none. With party 0 the rate written is the MRP, 12.00 for
    // a batch from stocked().
    template <class Picker>
    void fill(Picker& p, long party = 0)
    {
        p.showPhrmQty(Caps, d(3, 31), 0, 1, 1, Godown, 1, 0, party);
    }
    // The parent window is set before the list is filled, and tests that need another target build
    // their picker themselves. The picker keeps a plain pointer to the fixture's window, which
    // outlives it because a test's locals are destroyed before the fixture.
    std::unique_ptr<frmPhrmQtyI> invoicePicker(long party = 0)
    {
        auto p = std::make_unique<frmPhrmQtyI>();
        p->ParentFrm = invoice.get();
        fill(*p, party);
        return p;
    }
    QStringList rowCells(ui::FlexGrid& g, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << g.textMatrix(row, c);
        return out;
    }
    // Finds the list by its object name, so it serves any picker dialog that has one called
    // lvwClrQty. An unknown batch number leaves the selection as it was, and if two rows carry the
    // same number the last one is selected.
    void selectBatch(QDialog& p, const QString& number)
    {
        auto* l = p.findChild<ui::ReportList*>(QStringLiteral("lvwClrQty"));
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->text(r, 0) == number)
                l->setSelectedRow(r);
    }

    std::unique_ptr<StandInWindow> invoice;
};

// The warning counts calendar months, not days. From 31 March to 1 April is one day but already
// "next 1 month", while 30 June is month 3 and still warned about, and 1 July is month 4 and
// passes silently. A batch that expired on 5 March is still taken on 20 March because the month is
// the same; one of 28 February is refused. A blank expiry raises no question.
TEST_F(PickerTest, ExpiryRuleOfASingleBatchTaken)
{
    struct Case {
        QDate docDate;
        const char* expiry;
        const char* message;  // "" for none
        int icon;
        bool taken;
    };
    const Case cases[] = {
        {d(3, 20), "2025-03-05", "This product is expiring this month", ui::vbInformation, true},
        {d(3, 31), "2025-04-01", "This product is expiring in next 1 month", ui::vbInformation, true},
        {d(3, 10), "2025-05-02", "This product is expiring in next 2 month", ui::vbInformation, true},
        {d(3, 31), "2025-06-30", "This product is expiring in next 3 month", ui::vbInformation, true},
        {d(3, 31), "2025-07-01", "", 0, true},
        {d(3, 20), "2025-02-28", "This Product is expird.", ui::vbCritical, false},
        {d(3, 20), "", "", 0, true},
    };
    for (const Case& c : cases) {
        // Old stock is cleared in each round so that the list holds exactly one batch, which OK
        // takes without a selection. The detail rows go before the batches they belong to.
        year().execute("DELETE FROM PrdEntDet");
        year().execute("DELETE FROM PrdEnt");
        stocked("B1", c.expiry, 10);
        fg().setRows(2);
        for (int col = 0; col < kSalesGridCols; ++col)
            fg().setTextMatrix(1, col, QString());
        // A balance left from earlier, so that the refused case shows the picker overwriting it
        // with 0 and not merely leaving the cell alone.
        fg().setTextMatrix(1, colBatchBal, "99");
        invoice->DTPDate->setValue(c.docDate);
        auto p = invoicePicker();
        // The list of shown messages grows over the whole loop, so each round compares with the
        // count at its start. That also catches a message in the rounds that expect none.
        const size_t before = scripted().shown().size();
        if (*c.message)
            scripted().expect(c.message, ui::vbOK, "Message");
        p->cmdOk_Click();
        scripted().verify();
        ASSERT_EQ(scripted().shown().size(), before + (*c.message ? 1 : 0)) << c.expiry;
        if (*c.message)
            EXPECT_EQ(scripted().shown().back().buttons, c.icon) << c.expiry;
        // Refusing an expired batch still closes the picker as accepted. A caller can't tell from
        // the result whether a batch was taken; the balance cell of 0 with an empty batch number
        // tells it.
        EXPECT_EQ(p->result(), QDialog::Accepted) << c.expiry;
        if (c.taken)
            EXPECT_EQ(fg().textMatrix(1, colBatchNo), "B1") << c.expiry;
        else
            EXPECT_EQ(rowCells(fg(), 1, {colBatchNo, colBatchBal, colPrdEntId}), (QStringList{"", "0", ""}))
                << "only the balance is written";
    }
}

// With company type 1 and a party of type 2 the rate is the stockist's 9.00, while MRP and
// purchase rate go to their own columns. A typed 0 does not start a split: the single batch goes
// on the line with quantity 0, its balance of 40 beside it, and the product name is left
// unwritten.
TEST_F(PickerTest, InvoiceCellsOfASingleBatch)
{
    setCompanyType(1);
    const long b = stocked("B7", "2026-06-30", 40);
    auto p = invoicePicker(party(20, 2));
    QStringList captions;
    // Caption and width are joined so that one comparison covers both. PrdEntId has width 0: the
    // column is in the list to carry the batch id but is not visible to the user.
    for (int col = 0; col < p->lvwClrQty->columnCount(); ++col)
        captions << p->lvwClrQty->columnCaption(col) + u'/' + QString::number(p->lvwClrQty->colWidth(col));
    EXPECT_EQ(captions, (QStringList{"Batch No/1600", "Expiry Date/1600", "Quantity/1400", "Free Qty %/1400",
                                     "Pur. Rate/1400", "PrdEntId/0", "Stockist Rate/1400", "MRP/1400"}));
    EXPECT_EQ(p->lblLocation->text(), "Not defined");
    p->TxtQty->setText("0");  // no quantity: the single batch
    p->cmdOk_Click();
    EXPECT_EQ(rowCells(fg(), 1,
                       {colBatchNo, colExpiry, colUnit, colQty, colRate, colBasRate, colBatchBal, colUnitId,
                        colPrdEntId, colMRP, colPurRate, colPrdName}),
              (QStringList{"B7", "30-Jun-2026", "Str", "0", "9.00", "9.00", "40", "1", QString::number(b), "12.00",
                           "7.50", ""}));
    EXPECT_EQ(p->writtenRows(), std::vector<int>{1});
}

// The party's rate for this batch is 0, and a line is not sold at nothing: both the rate and the
// base rate fall back to the MRP of 12.00.
TEST_F(PickerTest, ARateOfZeroTakesTheMrp)
{
    setCompanyType(2);
    stocked("B7", "2026-06-30", 40);
    auto p = invoicePicker(party(21, 1));  // super stockist: rate 0
    p->cmdOk_Click();
    EXPECT_EQ(rowCells(fg(), 1, {colRate, colBasRate, colMRP}), (QStringList{"12.00", "12.00", "12.00"}));
}

// Only the batch id and a quantity are put on row 1, so the match is made on PrdEntId even though
// the message speaks of batch number and expiry date. The current row is left out of the
// comparison, which lets a line be given its own batch again.
TEST_F(PickerTest, ABatchOnAnotherRowIsRefusedAndThePickerStaysOpen)
{
    const long b = stocked("B1", "2026-06-30", 10);
    stocked("B2", "2026-07-31", 10);
    fg().setRows(3);
    fg().setTextMatrix(1, colPrdEntId, QString::number(b));
    fg().setTextMatrix(1, colQty, "4");
    fg().setCurrentCell(2, 2);
    auto p = invoicePicker();
    selectBatch(*p, "B1");
    scripted().expect("Product with same Batch No & expiry date already selected.", ui::vbOK, "Message");
    p->cmdOk_Click();
    EXPECT_EQ(p->result(), 0) << "still open";
    EXPECT_EQ(fg().textMatrix(2, colBatchNo), "");
    selectBatch(*p, "B2");
    p->cmdOk_Click();
    EXPECT_EQ(p->result(), QDialog::Accepted);
    EXPECT_EQ(fg().textMatrix(2, colBatchNo), "B2");

    // The row's own batch chosen again is taken.
    fg().setCurrentCell(1, 2);
    auto again = invoicePicker();
    selectBatch(*again, "B1");
    again->cmdOk_Click();
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(fg().textMatrix(1, colBatchNo), "B1");
}

TEST_F(PickerTest, ChallanCellsThroughItsWindow)
{
    StandInWindows standIns;
    StandInWindow* dc = standIns.open("FrmDCPhrm", d(3, 20));
    // The document kind goes with the window: 95 for the challan, in place of the 93 set by the
    // fixture.
    ctx().gDocId = 95;
    const long b = stocked("C1", "2026-06-30", 25);
    stocked("OLD", "2025-01-31", 5);
    frmPhrmQtyI p;
    p.ParentFrm = dc;
    fill(p);
    p.TxtQty->setText("5");  // the challan's line takes the quantity typed, the balance stays the batch's
    selectBatch(p, "C1");
    p.cmdOk_Click();
    // The column numbers are the challan grid's: 6 takes the quantity typed, 18 the batch's
    // balance and 22 the batch id. Here 5 is asked for out of 25, and column 18 must keep 25, not
    // the 5 or the 20 that would remain.
    EXPECT_EQ(rowCells(*dc->FG, 1, {3, 4, 5, 6, 8, 21, 18, 19, 22, 23, 25, 27}),
              (QStringList{"C1", "30-Jun-2026", "Str", "5", "12.00", "12.00", "25", "1", QString::number(b),
                           "12.00", "12.00", "7.50"}));
    // No quantity typed (or 0): the whole balance of the batch.
    for (const char* typed : {"", "0"}) {
        SCOPED_TRACE(typed);
        // Cleared in each round, otherwise the 5 or 25 written before could pass for a fresh
        // result.
        dc->FG->setTextMatrix(1, 6, QString());
        frmPhrmQtyI whole;
        whole.ParentFrm = dc;
        fill(whole);
        whole.TxtQty->setText(QString::fromLatin1(typed));
        selectBatch(whole, "C1");
        whole.cmdOk_Click();
        EXPECT_EQ(dc->FG->textMatrix(1, 6), "25");
    }

    // An expired batch: column 18 becomes 0.
    dc->FG->setCurrentCell(1, 2);
    // The batch number of the earlier choice is removed, so that an empty cell after the refusal
    // shows that nothing was written.
    dc->FG->setTextMatrix(1, 3, QString());
    frmPhrmQtyI expired;
    expired.ParentFrm = dc;
    fill(expired);
    selectBatch(expired, "OLD");
    scripted().expect("This Product is expird.", ui::vbOK, "Message");
    expired.cmdOk_Click();
    EXPECT_EQ(dc->FG->textMatrix(1, 18), "0");
    EXPECT_EQ(dc->FG->textMatrix(1, 3), "");

    // Cancel gives the line up through the same column.
    dc->FG->setTextMatrix(1, 18, "25");
    frmPhrmQtyI cancelled;
    cancelled.ParentFrm = dc;
    fill(cancelled);
    cancelled.cmdCancel_Click();
    EXPECT_EQ(dc->FG->textMatrix(1, 18), "0");
}

// Cancel leaves the same mark as a refused expired batch, a balance of 0, but here the result is
// Rejected.
TEST_F(PickerTest, CancelOnTheInvoiceGivesTheLineUp)
{
    stocked("B1", "2026-06-30", 10);
    fg().setTextMatrix(1, colBatchBal, "10");
    auto p = invoicePicker();
    p->cmdCancel_Click();
    EXPECT_EQ(fg().textMatrix(1, colBatchBal), "0");
    EXPECT_EQ(p->result(), QDialog::Rejected);
}

// The split: soonest expiry first, each row at most its batch's balance.
class SplitTest : public PickerTest {
protected:
    void SetUp() override
    {
        // The three batches that can be sold add up to 10 + 10 + 20 = 40. The expired 50 must not
        // enter the total or the split, so any figure above 40 in these tests would mean it was
        // counted.
        PickerTest::SetUp();
        b1 = stocked("S1", "2025-06-30", 10);
        b2 = stocked("S2", "2025-08-31", 10);
        b3 = stocked("S3", "2025-12-31", 20);
        stocked("EXP", "2025-01-31", 50);  // expired for a bill of 20 March: skipped
    }
    // The rows last handed to the caller's completion callback, in the order the picker filled
    // them, which need not be the grid's order.
    std::vector<int> completed;
    // Uses an explicit target in place of ParentFrm, because the test has to hook completeRows.
    // The document date is read when the target is built, so changing the window's date later does
    // not reach this picker. The callback writes to the fixture, which has to outlive the picker.
    std::unique_ptr<frmPhrmQtyI> picker()
    {
        auto p = std::make_unique<frmPhrmQtyI>();
        BatchTarget t = invoiceTarget(fg(), invoice->DTPDate->value(), 93);
        t.completeRows = [this](const std::vector<int>& rows) { completed = rows; };
        p->setTarget(t);
        fill(*p);
        return p;
    }
    // Gives every row below the heading as one string, so a row too many, a row missing or a line
    // moved shows up in a single comparison. An untouched blank row reads as "||||".
    QStringList lines()
    {
        QStringList out;
        for (int r = 1; r < fg().rows(); ++r)
            out << rowCells(fg(), r, {colPrdName, colBatchNo, colQty, colBatchBal, colRate}).join(u'|');
        return out;
    }
    long b1 = 0, b2 = 0, b3 = 0;
};

// S1 and S2 are used up with 10 each and S3 gives the remaining 5. The balance column still shows
// S3's full 20, since it holds the batch's stock and not what is left after the line.
TEST_F(SplitTest, TwentyFiveOverTenTenAndTwenty)
{
    auto p = picker();
    EXPECT_EQ(p->totalForSale(), 40);
    p->TxtQty->setText("25");
    p->cmdOk_Click();
    EXPECT_EQ(p->result(), QDialog::Accepted);
    EXPECT_EQ(lines(), (QStringList{"AMOXY CAPS|S1|10|10|12.00", "AMOXY CAPS|S2|10|10|12.00",
                                    "AMOXY CAPS|S3|5|20|12.00"}));
    EXPECT_EQ(fg().textMatrix(3, colPrdEntId), QString::number(b3));
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3})) << "the caller completes every row written";
}

// Row 2 takes the first batch and two new rows are inserted after it for the others. KEEP
// therefore moves from row 3 to row 5 with its quantity of 7, and the blank row below it moves to
// row 6; neither is used for the split.
TEST_F(SplitTest, OnAMiddleRowTheLinesBelowStayUntouched)
{
    fg().setRows(5);
    fg().setTextMatrix(1, colPrdName, "FIRST");
    fg().setTextMatrix(3, colPrdName, "KEEP");
    fg().setTextMatrix(3, colQty, "7");
    fg().setCurrentCell(2, 2);
    auto p = picker();
    p->TxtQty->setText("25");
    p->cmdOk_Click();
    EXPECT_EQ(lines(), (QStringList{"FIRST||||", "AMOXY CAPS|S1|10|10|12.00", "AMOXY CAPS|S2|10|10|12.00",
                                    "AMOXY CAPS|S3|5|20|12.00", "KEEP||7||", "||||"}));
    EXPECT_EQ(completed, (std::vector<int>{2, 3, 4}));
}

// S2 is already on row 1, so its share of 10 goes there in place of the 3, not on top of it, and
// no second line is made. Only the quantity of that row changes; balance and rate stay blank. The
// split still runs in expiry order, which is why the rows are reported as 2, 1, 3.
TEST_F(SplitTest, ABatchAlreadyOnALineHasItsQuantityReplaced)
{
    fg().setRows(3);
    fg().setTextMatrix(1, colPrdName, "AMOXY CAPS");
    fg().setTextMatrix(1, colBatchNo, "S2");
    fg().setTextMatrix(1, colPrdEntId, QString::number(b2));
    fg().setTextMatrix(1, colQty, "3");
    fg().setCurrentCell(2, 2);
    auto p = picker();
    p->TxtQty->setText("25");
    p->cmdOk_Click();
    EXPECT_EQ(lines(), (QStringList{"AMOXY CAPS|S2|10||", "AMOXY CAPS|S1|10|10|12.00",
                                    "AMOXY CAPS|S3|5|20|12.00"}));
    EXPECT_EQ(completed, (std::vector<int>{2, 1, 3}));
}

TEST_F(SplitTest, TooLargeAQuantityIsCutToTheTotal)
{
    auto p = picker();
    // Queued before the text is set, because the check runs as the text changes and not when OK is
    // clicked.
    scripted().expect("Total quantity of product AMOXY CAPS available for sale is 40.", ui::vbOK,
                      "Information Message");
    p->TxtQty->setText("41");
    EXPECT_EQ(p->TxtQty->text(), "40");
    p->TxtQty->setText("40");
    p->cmdOk_Click();
    EXPECT_EQ(lines(), (QStringList{"AMOXY CAPS|S1|10|10|12.00", "AMOXY CAPS|S2|10|10|12.00",
                                    "AMOXY CAPS|S3|20|20|12.00"}));
}

// The request of 4.8 counts as 5 and each 2.4 as 2, so after both batches 5 - 2 - 2 = 1 is still
// unplaced and the message reports 4. The cells receive the exact 2.4, and the picker closes as
// accepted with the rows it could fill.
TEST_F(SplitTest, WhenTheBatchesRunOutThePlacedQuantityIsTold)
{
    year().execute("DELETE FROM PrdEntDet");
    year().execute("DELETE FROM PrdEnt");
    stocked("H1", "2025-06-30", 2.4);
    stocked("H2", "2025-07-31", 2.4);
    auto p = picker();
    p->TxtQty->setText("4.8");  // rounds to 5; each batch counts as 2
    scripted().expect("Qty avalable for sale are 4", ui::vbOK, "Information Message");
    p->cmdOk_Click();
    EXPECT_EQ(p->result(), QDialog::Accepted);
    EXPECT_EQ(lines(), (QStringList{"AMOXY CAPS|H1|2.4|2.4|12.00", "AMOXY CAPS|H2|2.4|2.4|12.00"}));
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
}

// The filter judges each key by itself and not the number it makes: a and b are dropped, while
// "12/." stays although it is no complete number.
TEST_F(SplitTest, TheQuantityBoxTakesDigitsPointAndSlashOnly)
{
    auto p = picker();
    QTest::keyClicks(p->TxtQty, "1a2/b.");
    EXPECT_EQ(p->TxtQty->text(), "12/.");
}

TEST_F(PickerTest, StockViewListsTheDefaultGodownAsOfToday)
{
    // Stores the other godown as this computer's default. G2 is moved there and G1 is stocked in
    // the usual one, so a list showing only G2 proves that the default decides.
    masters::saveLocalDefaults(*ctx().gCnSet, 1, files::computerName(), OtherGodown, 1);
    const long b = batch("G2", "2026-06-30");
    move(b, 92, d(4, 5), 6, {1, 0, 7.5, 9, 10, 12}, 0, OtherGodown);
    stocked("G1", "2026-06-30", 9);
    frmPhrmQtyI view;
    view.setIntDecide(1);
    // isHidden is asked because the dialog is never shown: isVisible would be false for every
    // widget and prove nothing.
    EXPECT_TRUE(view.lblPrdName->isHidden());
    EXPECT_TRUE(view.TxtQty->isHidden());
    EXPECT_FALSE(view.cmdOk->isDefault());
    view.showStockOf(Caps);
    EXPECT_EQ(view.txtPrd->text(), "AMOXY CAPS");
    ASSERT_EQ(view.lvwClrQty->rowCount(), 1);
    EXPECT_EQ(view.lvwClrQty->text(0, 0), "G2");
    EXPECT_EQ(view.lvwClrQty->text(0, 2), "6");

    // A product without stock disables the list and OK; a later one enables them again.
    mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdNoCtrl) VALUES (602, 1, 'EMPTY', 1, '1')");
    view.showStockOf(602);
    EXPECT_FALSE(view.cmdOk->isEnabled());
    view.showStockOf(Caps);
    EXPECT_TRUE(view.cmdOk->isEnabled());
    EXPECT_EQ(view.lvwClrQty->rowCount(), 1);
}

// The picker of returns and transfers on its three callers.
TEST_F(PickerTest, ReturnsPickerCellsOnEachCaller)
{
    StandInWindows standIns;
    const long b = batch("R1", "2024-12-31");  // expired by 20 March
    // A third of ten gives a balance that does not end, which shows that quantity and balance are
    // written with their full digits and not rounded to two places.
    receive(b, d(4, 5), 10.0 / 3.0, {1, 0, 7.5, 9, 10, 12});
    const QString id = QString::number(b);
    const QString bal = "3.33333333333333";
    struct Case {
        const char* window;
        int kind;
        std::vector<int> cols;
        QStringList cells;
    };
    // The two callers differ in where the cells go and in the rate. The purchase return takes the
    // purchase rate, 7.50, and has the balance in 17 and the batch id in 21. The transfer takes
    // the MRP, 12.00, and has them in 19 and 23.
    const std::vector<Case> cases = {
        {"FrmPurRetPhrm", 97, {3, 4, 5, 6, 17, 18, 7, 20, 21, 15, 23},
         {"R1", "31/Dec/2024", "Str", bal, bal, "1", "7.50", "7.50", id, "12.00", "12.00"}},
        {"FrmGdn191", 191, {3, 4, 5, 6, 19, 20, 7, 22, 23, 17, 25, 15, 16},
         {"R1", "31/Dec/2024", "Str", bal, bal, "1", "12.00", "12.00", id, "12.00", "12.00", "12.00", "12.00"}},
    };
    for (const Case& c : cases) {
        StandInWindow* w = standIns.open(c.window, d(3, 20));
        // This picker is given no window; it finds its caller by the document kind. The kind has
        // to be set to match the window opened, and windows from earlier rounds may stay open.
        ctx().gDocId = c.kind;
        frmPhrmQtyNew p;
        fill(p);  // party 0: the MRP as the party's rate
        p.cmdOk_Click();  // an expired batch is taken without a word
        EXPECT_EQ(p.result(), QDialog::Accepted) << c.window;
        QStringList got;
        for (int col : c.cols)
            got << w->FG->textMatrix(1, col);
        EXPECT_EQ(got, c.cells) << c.window;
    }

    // The older invoice refuses the expired batch through column 17.
    StandInWindow* older = standIns.open("FrmSalesPhrm", d(3, 20));
    ctx().gDocId = 93;
    older->FG->setTextMatrix(1, 17, "5");
    frmPhrmQtyNew refused;
    fill(refused);
    scripted().expect("This Product is expird.", ui::vbOK, "Message");
    refused.cmdOk_Click();
    EXPECT_EQ(older->FG->textMatrix(1, 17), "0");
    EXPECT_EQ(older->FG->textMatrix(1, 3), "");

    // A batch it may take: its cells.
    const long fresh = stocked("R2", "2026-06-30", 8);
    setCompanyType(1);
    frmPhrmQtyNew taken;
    taken.showPhrmQty(Caps, d(3, 31), 0, 1, 1, Godown, 1, 0, party(30, 2));
    QStringList captions;
    for (int col = 0; col < taken.lvwClrQty->columnCount(); ++col)
        captions << taken.lvwClrQty->columnCaption(col);
    EXPECT_EQ(captions, (QStringList{"Batch No", "Expiry Date", "Quantity", "Pur. Rate", "PrdEntId", "Stockist Rate",
                                     "MRP"}))
        << "no free-goods column";
    EXPECT_EQ(taken.lvwClrQty->colWidth(4), 0);
    EXPECT_EQ(taken.lvwClrQty->rowCount(), 2) << "the expired batch is listed too";
    EXPECT_EQ(taken.lvwClrQty->text(0, 0), "R1") << "stored order";
    selectBatch(taken, "R2");
    taken.cmdOk_Click();
    QStringList got;
    // On the older invoice the rate is in column 8, here the stockist's 9.00 as for the newer
    // invoice. Column 6 takes the whole balance of 8, since no quantity was typed.
    for (int col : {3, 4, 5, 6, 17, 18, 8, 20, 21, 22, 24, 26})
        got << older->FG->textMatrix(1, col);
    EXPECT_EQ(got, (QStringList{"R2", "30/Jun/2026", "Str", "8", "8", "1", "9.00", "9.00", QString::number(fresh),
                                "12.00", "12.00", "7.50"}));
}

TEST_F(PickerTest, ReturnsPickerDuplicateAndCancel)
{
    StandInWindows standIns;
    const long b = stocked("R1", "2026-06-30", 10);
    struct Case {
        const char* window;
        int kind, idCol, balCol;
    };
    // The same steps on three layouts: each case names the columns where that caller keeps the
    // batch id and the balance. Row 1 holds the batch and the cursor is on row 2.
    for (const Case& c : {Case{"FrmPurRetPhrm", 97, 21, 17}, Case{"FrmGdn191", 191, 23, 19},
                          Case{"FrmSalesPhrm", 93, 21, 17}}) {
        StandInWindow* w = standIns.open(c.window, d(3, 20));
        ctx().gDocId = c.kind;
        w->FG->setRows(3);
        w->FG->setTextMatrix(1, c.idCol, QString::number(b));
        w->FG->setCurrentCell(2, 2);
        frmPhrmQtyNew p;
        fill(p);
        scripted().expect("Product with same Batch No & expiry date already selected.", ui::vbOK, "Message");
        p.cmdOk_Click();
        EXPECT_EQ(p.result(), 0) << c.window << " stays open";
        // Filled after the refusal so that the 0 can only come from Cancel.
        w->FG->setTextMatrix(2, c.balCol, "10");
        p.cmdCancel_Click();
        EXPECT_EQ(w->FG->textMatrix(2, c.balCol), "0") << c.window;
        EXPECT_EQ(p.result(), QDialog::Rejected);
        // The row's own batch is taken again.
        w->FG->setCurrentCell(1, 2);
        frmPhrmQtyNew again;
        fill(again);
        again.cmdOk_Click();
        EXPECT_EQ(w->FG->textMatrix(1, 3), "R1") << c.window;
    }
}

} // namespace

namespace {

TEST_F(PickerTest, TheMenuOpensTheStockViewByNameAndStandInsLeaveNoTrace)
{
    auto& reg = app::WindowRegistry::instance();
    // Created without a parent, so the test owns the window and the smart pointer has to delete
    // it.
    std::unique_ptr<QWidget> w(reg.create("frmPhrmQtyI", nullptr));
    ASSERT_TRUE(w);
    app::HandOver h;
    h.members.emplace_back("intDecide", 1);
    app::applyHandOver(w.get(), h);
    auto* view = qobject_cast<frmPhrmQtyI*>(w.get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->intDecide(), 1);
    EXPECT_FALSE(view->txtPrd->isHidden());
    EXPECT_TRUE(view->TxtQty->isHidden());

    {
        StandInWindows standIns;
        EXPECT_TRUE(reg.contains("FrmGdn191"));
        // Columns count from 0, so each width is one more than the highest column the tests above
        // read from that grid: 25 for the transfer, 23 for the purchase return, 26 for the older
        // invoice and 27 for the challan.
        EXPECT_EQ(standIns.open("FrmGdn191")->FG->cols(), 26);
        EXPECT_EQ(standIns.open("FrmPurRetPhrm")->FG->cols(), 24);
        EXPECT_EQ(standIns.open("FrmSalesPhrm")->FG->cols(), 27);
        EXPECT_EQ(standIns.open("FrmDCPhrm")->FG->cols(), 28);
    }
    // The challan's, the counter's, the transfer's, the older invoice's and
    // the purchase return's own windows are registered again.
    std::unique_ptr<QWidget> pr(reg.create("FrmPurRetPhrm", nullptr));
    EXPECT_TRUE(qobject_cast<entries::returns::FrmPurRetPhrm*>(pr.get()));
    std::unique_ptr<QWidget> dc(reg.create("FrmDCPhrm", nullptr));
    EXPECT_TRUE(qobject_cast<entries::challans::FrmDCPhrm*>(dc.get()));
    std::unique_ptr<QWidget> counter(reg.create("FrmSalCounter", nullptr));
    EXPECT_TRUE(qobject_cast<entries::counter::FrmSalCounter*>(counter.get()));
    std::unique_ptr<QWidget> trn(reg.create("FrmGdn191", nullptr));
    EXPECT_TRUE(qobject_cast<entries::transfer::FrmGdn191*>(trn.get()));
    std::unique_ptr<QWidget> older(reg.create("FrmSalesPhrm", nullptr));
    EXPECT_TRUE(qobject_cast<entries::sales::FrmSalesPhrm*>(older.get()));
    ctx().gDocId = 191;
    // The transfer window created above still exists at this point, but being created through the
    // registry does not make it a target for the picker.
    EXPECT_FALSE(returnsPickerTarget(191)) << "no window, no target";
}

} // namespace

namespace vv::test {
namespace {

// The picker of a godown per line over a 22-column grid: the batches of the
// line's godown with their balance (the document's own issue counted back)
// and the first receipt's MRP per strip; OK's cells; a batch another line
// holds refused whatever its godown; Cancel; a godown without stock.
TEST_F(PickerTest, PerLineGodownPickerListsTheLinesGodown)
{
    const long b = batch("G1", "2026-06-30");
    // First in by a box at MRP 110.00 (11.00 a strip), later at 12.00 a strip.
    move(b, 92, d(4, 5), 20, {Box, 0, 7.5, 0, 0, 110});
    move(b, 92, d(6, 5), 10, {Strip, 0, 8, 0, 0, 12});
    // Stock of the same batch in the other godown, at another MRP. It must not add its 6 to the
    // balance of the line's godown nor change the rate shown there.
    move(b, 92, d(4, 7), 6, {Strip, 0, 8, 0, 0, 13}, 0, OtherGodown);
    // The id of this stored return is passed to showPhrmQty below, which is how its own issue of 4
    // is counted back. The sale of 1 belongs to another document and stays deducted.
    const long ret = move(b, 97, d(7, 1), 4);
    move(b, 93, d(7, 2), 1);
    ui::FlexGrid grid;
    grid.setCols(22);
    grid.setRows(3);
    grid.setCurrentCell(2, 2);
    frmPhrmQtyDG p;
    p.setTarget(perLineGodownTarget(grid, d(3, 20), 97));
    p.showPhrmQty(Caps, d(3, 31), ret, 1, 1, Godown, 1, 0);
    QStringList captions;
    for (int col = 0; col < p.lvwClrQty->columnCount(); ++col)
        captions << p.lvwClrQty->columnCaption(col);
    EXPECT_EQ(captions, (QStringList{"Batch No", "Expiry Date", "Quantity", "Rate", "PrdEntId"}));
    ASSERT_EQ(p.lvwClrQty->rowCount(), 1);
    // 30 in, 4 returned, 1 sold: 25 left, and the return's own 4 back.
    EXPECT_EQ(p.lvwClrQty->text(0, 2), "29.00");
    // The first receipt decides: 110.00 for a box of ten is 11.00 a strip, and the later receipt
    // at 12.00 does not replace it.
    EXPECT_EQ(p.lvwClrQty->text(0, 3), "11.00");
    p.cmdOk_Click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    QStringList got;
    // Compared with the purchase return's layout, batch, expiry, unit and quantity sit one column
    // further right, in 4 to 7. The balance is in 16 and the batch id in 21, the last of the 22
    // columns.
    for (int col : {4, 5, 6, 7, 16, 17, 8, 20, 21})
        got << grid.textMatrix(2, col);
    EXPECT_EQ(got, (QStringList{"G1", "30/Jun/2026", "Str", "29.00", "29.00", "1", "11.00", "11.00",
                                QString::number(b)}));

    // The same batch from the other godown on another line is refused.
    grid.setCurrentCell(1, 2);
    // Row 2 holds the batch from the first godown. The second picker does list the other godown's
    // 6, so the refusal comes from the batch id alone and not from a lack of stock.
    frmPhrmQtyDG other;
    other.setTarget(perLineGodownTarget(grid, d(3, 20), 97));
    other.showPhrmQty(Caps, d(3, 31), 0, 1, 1, OtherGodown, 1, 0);
    ASSERT_EQ(other.lvwClrQty->rowCount(), 1);
    EXPECT_EQ(other.lvwClrQty->text(0, 2), "6.00");
    scripted().expect("Product with same Batch No & expiry date already selected.", ui::vbOK, "Message");
    other.cmdOk_Click();
    EXPECT_EQ(other.result(), 0) << "stays open";
    grid.setTextMatrix(1, 16, "6");
    other.cmdCancel_Click();
    EXPECT_EQ(grid.textMatrix(1, 16), "0");

    // A godown holding none of the product lists nothing and takes nothing.
    frmPhrmQtyDG empty;
    // With nothing to choose, both the list and OK are disabled, as in the stock view for a
    // product without stock.
    empty.setTarget(perLineGodownTarget(grid, d(3, 20), 97));
    empty.showPhrmQty(Caps, d(3, 31), 0, 1, 1, 3, 1, 0);
    EXPECT_EQ(empty.lvwClrQty->rowCount(), 0);
    EXPECT_FALSE(empty.cmdOk->isEnabled());
    EXPECT_FALSE(empty.lvwClrQty->isEnabled());
}

} // namespace
} // namespace vv::test
