// The four stock voucher windows driven with the clerk's keys: lines typed by
// code and by name with their kind's rates and units, saved and shown again
// by number, walked, searched, edited, deleted and printed; the grid's
// guards, the checks before a save and the failure paths.

#include "stockvoucher_fixture.h"

#include "reports/books/masterlists.h"
#include "printing/dialogs/tradingdialogs.h"
#include "common/editguard.h"
#include "platform/ui/validate.h"
#include "support/bad_inputs.h"
#include "support/window_fit.h"
#include "platform/ui/twips.h"

#include <QPushButton>

namespace vv::test {
namespace {

using Cmd = entries::ItemDocWindow;

const QString kSF2 = "Select SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 order by SF2Id";

class StockWindowTest : public StockVoucherTest {
protected:
    // A plain line typed by code, its quantity typed over the default.
    void codeLine(FrmStockVoucher& w, int row, const QString& code, const QString& qty)
    {
        typeCell(w, row, "colPrdCode", code);
        typeCell(w, row, "colQty", qty);
    }
    using StockVoucherTest::save;
    static void save(FrmStockVoucher& w)
    {
        scripted().expect("Record Saved.");
        w.runCommand(Cmd::CmdSave);
    }
    // A number typed into the number box and left with Enter.
    static void showNumber(FrmStockVoucher& w, const QString& no)
    {
        activate(w);
        w.TxtDocNo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocNo->hasFocus(); }, 2000));
        w.TxtDocNo->selectAll();
        QTest::keyClicks(w.TxtDocNo, no);
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        QTest::qWait(1);
    }
};

TEST_F(StockWindowTest, PlainShortageTakesSalesRatesSavesAndComesBackByNumber)
{
    FrmStockVoucher& w = openKind(82);
    // The first godown and cost centre of the working location, with their ids.
    EXPECT_EQ(w.CboGdn->currentText(), "MAIN GODOWN");
    EXPECT_EQ(ui::tag(w.CboGdn), "1");
    EXPECT_EQ(w.CboGdn->count(), 1);  // the other location's godown is not offered
    EXPECT_EQ(w.CboCost->count(), 1);
    EXPECT_FALSE(w.FG->isEnabled());
    startNew(w, "S", 1);
    EXPECT_EQ(w.docState(), Cmd::DocState::New);

    typeCell(w, 1, "colPrdCode", "lt");
    EXPECT_EQ(QStringList({cell(w, 1, "colPrdName"), cell(w, 1, "colQty"), cell(w, 1, "colUnit"),
                           cell(w, 1, "colRate"), cell(w, 1, "colAmount")}),
              QStringList({"LOOSE TABS", "1.00", "Str", "3.00", "3.00"}));
    EXPECT_EQ(cell(w, 2, "colSrNo"), "2");
    typeCell(w, 1, "colQty", "5");
    EXPECT_EQ(cell(w, 1, "colAmount"), "15.00");
    // By name from the product list: the code, the first unit and the sales rate of a box.
    typeList(w, 2, "colPrdName", "BOXED SYRUP");
    EXPECT_EQ(QStringList({cell(w, 2, "colPrdCode"), cell(w, 2, "colUnit"), cell(w, 2, "colRate")}),
              QStringList({"BS", "Box", "40.00"}));
    // A unit of the product's own: the rate fetched again is the purchase rate of a
    // strip (30 / 12), in a shortage window too; the quantity kept.
    typeCell(w, 2, "colQty", "24");
    typeList(w, 2, "colUnit", "Str");
    EXPECT_EQ(QStringList({cell(w, 2, "colUnit"), cell(w, 2, "colQty"), cell(w, 2, "colRate"),
                           cell(w, 2, "colAmount")}),
              QStringList({"Str", "24", "2.50", "60.00"}));
    // The rate typed works the amount out; the amount typed the rate.
    typeCell(w, 2, "colRate", "1.5");
    EXPECT_EQ(cell(w, 2, "colAmount"), "36.00");
    typeCell(w, 1, "colAmount", "20");
    EXPECT_EQ(cell(w, 1, "colRate"), "4.00");

    save(w);
    EXPECT_TRUE(w.blnSaved);
    EXPECT_EQ(w.docState(), Cmd::DocState::Idle);
    EXPECT_EQ(w.lngTemp, 1);
    EXPECT_EQ(w.sf1Id(), 0);
    EXPECT_EQ(rows(kSF2), (QStringList{"1|1|501|5|1|4|5|4|1", "1|2|502|24|1|1.5|2|18|1"}));
    EXPECT_EQ(rows("Select DocPrefix, DocNo, DocId, GdnId, CostId from SF1"), QStringList{"S|1|82|1|1"});
    EXPECT_EQ(w.TxtDocPrefix->text(), "S");  // the latest voucher's prefix

    showNumber(w, "1");
    EXPECT_EQ(w.docState(), Cmd::DocState::Shown);
    EXPECT_EQ(w.sf1Id(), 1);
    EXPECT_EQ(QStringList({cell(w, 1, "colPrdCode"), cell(w, 1, "colQty"), cell(w, 1, "colUnit"),
                           cell(w, 1, "colRate"), cell(w, 1, "colAmount"), cell(w, 2, "colPrdName"),
                           cell(w, 2, "colUnit"), cell(w, 2, "colAmount"), cell(w, 3, "colSrNo")}),
              QStringList({"LT", "5", "Str", "4.00", "20.00", "BOXED SYRUP", "Str", "36.00", "3"}));
    // Shown only: the grid takes no keys.
    w.FG->setFocus();
    w.FG->setCurrentCell(1, w.FG->colOf("colQty"));
    QTest::keyClicks(w.FG, "9");
    EXPECT_FALSE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG, Qt::Key_Delete);
    EXPECT_EQ(w.FG->lineCount(), 2);
}

TEST_F(StockWindowTest, ExcessTakesPurchaseRatesAndEditAsksThePasswordWithTheStoredDate)
{
    FrmStockVoucher& w = openKind(83);
    EXPECT_EQ(w.CboGdn->count(), 2);  // every location's godowns
    startNew(w, "", 1);
    typeCell(w, 1, "colPrdCode", "LT");
    EXPECT_EQ(cell(w, 1, "colRate"), "2.00");
    typeCell(w, 1, "colQty", "10");
    save(w);
    showNumber(w, "1");
    ASSERT_EQ(w.docState(), Cmd::DocState::Shown);

    // A wrong password keeps it shown; the right one opens it with the number boxes locked.
    scripted().expectInput("Password for edit / delete?", QString("no"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    w.runCommand(Cmd::CmdEdit);
    EXPECT_EQ(w.docState(), Cmd::DocState::Shown);
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(Cmd::CmdEdit);
    ASSERT_EQ(w.docState(), Cmd::DocState::Edit);
    EXPECT_FALSE(w.TxtDocNo->isEnabled());
    typeCell(w, 1, "colQty", "12");
    typeCell(w, 2, "colPrdCode", "BS");
    save(w);
    // The first godown by name is the other location's: every location's are offered here.
    EXPECT_EQ(rows(kSF2), (QStringList{"1|1|501|12|1|2|12|2|2", "1|2|502|1|2|30|1|30|2"}));

    // The locked period covers the stored date: Edit is refused before any password.
    ctx().gUserId = 5;
    setLockedPeriod(QDate(2024, 5, 1), QDate(2024, 6, 30));
    showNumber(w, "1");
    scripted().expect("Data has been lock for the period from");
    w.runCommand(Cmd::CmdEdit);
    EXPECT_EQ(w.docState(), Cmd::DocState::Shown);
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
}

// Delete with a refused password: the excess voucher has put its stored
// number back first; the shortage voucher asks before it does.
TEST_F(StockWindowTest, TheExcessVoucherPutsItsNumberBackBeforeThePassword)
{
    struct Case {
        int kind;
        const char* shownAfter;
    } const cases[] = {{83, "1"}, {82, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FrmStockVoucher& w = openKind(c.kind);
        startNew(w, "", 1);
        typeCell(w, 1, "colPrdCode", "LT");
        typeCell(w, 1, "colQty", "10");
        save(w);
        showNumber(w, "1");
        ASSERT_EQ(w.docState(), Cmd::DocState::Shown);
        w.TxtDocNo->setText("9");  // typed over, not left
        scripted().expectInput("Password for edit / delete?", QString("no"));
        scripted().expect("Sorry your passward for Edit / Delete is not correct!");
        w.runCommand(Cmd::CmdDelete);
        scripted().verify();
        EXPECT_EQ(w.TxtDocNo->text(), c.shownAfter);
        EXPECT_EQ(w.docState(), Cmd::DocState::Shown);
    }
}

TEST_F(StockWindowTest, BatchExcessSavesItsBatchesPrintsAndIsDeleted)
{
    FrmStockVoucher& w = openKind(101);
    EXPECT_TRUE(w.CboGdn->currentText().isEmpty());
    EXPECT_TRUE(ui::tag(w.CboGdn).isEmpty());
    startNew(w, "E", 1);
    typeCell(w, 1, "colPrdCode", "BC");
    EXPECT_EQ(QStringList({cell(w, 1, "colUnit"), cell(w, 1, "colRate")}), QStringList({"Box", "0.00"}));
    typeCell(w, 1, "colBatchNo", "N1");
    activate(w);
    w.FG->setCurrentCell(1, w.FG->colOf("colExpiry"));
    QTest::keyClick(w.FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->DTPFgDate->isVisible(); }, 2000));
    w.FG->DTPFgDate->setValue(QDate(2025, 12, 31));
    QTest::keyClick(w.FG->DTPFgDate, Qt::Key_Return);
    EXPECT_EQ(cell(w, 1, "colExpiry"), "31/Dec/2025");
    EXPECT_EQ(w.FG->col(), w.FG->colOf("colQty"));
    typeCell(w, 1, "colQty", "3");
    typeCell(w, 1, "colRate", "20");
    // Any unit of the masters by its short name; the rate stays.
    typeList(w, 1, "colUnit", "str");
    EXPECT_EQ(QStringList({cell(w, 1, "colUnit"), cell(w, 1, "colRate")}), QStringList({"str", "20.00"}));
    const QDate typedDate = QDate(2024, 8, 2);
    w.DTPDate->setValue(typedDate);
    save(w);
    EXPECT_EQ(ctx().gLastDocDate, typedDate);
    EXPECT_EQ(w.DTPDate->value(), typedDate);  // the excess window's reset dates from it
    EXPECT_EQ(rows("Select PrdEntId, RgEntNo, RgPgNo from PrdEnt"), QStringList{"1|N1|31/Dec/2025"});
    EXPECT_EQ(rows("Select SF1Id, SF2Id, PrdQty, UnitId, PrdRate, BasQty, BasRate from PrdEntDet"),
              QStringList{"1|1|3|1|20|0.25|240"});

    EXPECT_EQ(w.TxtDocPrefix->text(), "E");
    showNumber(w, "1");
    ASSERT_EQ(w.docState(), Cmd::DocState::Shown);
    EXPECT_EQ(QStringList({cell(w, 1, "colBatchNo"), cell(w, 1, "colExpiry"), cell(w, 1, "colPrdEntId")}),
              QStringList({"N1", "31/Dec/2025", "1"}));

    // Print: the batch-wise stock dialog on this voucher.
    bool printed = false;
    onModal<printing::dialogs::RptPhrmStock>([&](printing::dialogs::RptPhrmStock& d) {
        printed = d.windowTitle() == "Excess Of Stock" && ctx().gDocId == 101
                  && app::WindowRegistry::instance().shared("FrmExcsStkPhrm")->property("lngTemp").toLongLong() == 1;
        d.close();
    });
    w.runCommand(Cmd::CmdPrint);
    EXPECT_TRUE(printed);

    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the stock entry?", ui::vbYes);
    w.runCommand(Cmd::CmdDelete);
    EXPECT_EQ(w.docState(), Cmd::DocState::Idle);
    for (const char* t : {"SF1", "SF2", "PrdEntDet"})
        EXPECT_EQ(rows(QStringLiteral("Select count(*) from ") + QLatin1String(t)), QStringList{"0"}) << t;
    EXPECT_EQ(rows("Select PrdEntId, RgEntNo from PrdEnt"), QStringList{"1|N1"});  // the batch stays
}

TEST_F(StockWindowTest, BatchShortageSavesAndSaveAndPrintOfThePlainKindOpensItsReport)
{
    batch("B1", "2025-06-30", 5);
    FrmStockVoucher& w = openKind(100);
    startNew(w, "", 1);
    typeCell(w, 1, "colPrdCode", "BC");
    // No batch number: refused before anything is written, the line kept.
    scripted().expect("Please enter the batch number of BATCHED CAPS");
    w.runCommand(Cmd::CmdSave);
    EXPECT_EQ(w.docState(), Cmd::DocState::New);
    EXPECT_EQ(cell(w, 1, "colPrdCode"), "BC");
    typeCell(w, 1, "colBatchNo", " b1");
    activate(w);
    w.FG->setCurrentCell(1, w.FG->colOf("colExpiry"));
    QTest::keyClick(w.FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->DTPFgDate->isVisible(); }, 2000));
    w.FG->DTPFgDate->setValue(QDate(2025, 6, 30));
    QTest::keyClick(w.FG->DTPFgDate, Qt::Key_Return);
    // A date after the open year is moved to its last day, with the library's message.
    w.DTPDate->setValue(QDate(2025, 5, 1));
    scripted().expect("Date is after the selected financial year.");
    save(w);
    EXPECT_EQ(rows("Select PrdEntId, PrdRate, DocId, SpId from PrdEntDet where SF1Id = 1"), QStringList{"1|0|100|0"});
    EXPECT_EQ(rows("Select DocDate from SF1 where SF1Id = 1"), QStringList{"2025-03-31"});

    FrmStockVoucher& plain = openKind(83);
    startNew(plain, "", 1);
    typeCell(plain, 1, "colPrdCode", "LT");
    scripted().expect("Record Saved.");
    // Save&Print: the stock voucher report on this voucher (its kind and id).
    QStringList printed;
    onModal<reports::MasterListWindow>([&](reports::MasterListWindow& d) {
        printed << QString::number(ctx().gDocId)
                << QString::number(app::WindowRegistry::instance().shared("FrmExcsStk")->property("lngTemp").toLongLong());
        d.close();
    });
    plain.runCommand(Cmd::CmdSavePrint);
    EXPECT_TRUE(plain.blnSaved);
    EXPECT_EQ(printed, (QStringList{"83", "2"}));
    EXPECT_EQ(rows("Select count(*) from SF1 where DocId = 83"), QStringList{"1"});
}

TEST_F(StockWindowTest, GridGuardsAndChecksBeforeASave)
{
    FrmStockVoucher& w = openKind(82);
    startNew(w, "", 1);
    // Nothing typed: no line.
    scripted().expect("Please select at least one product.");
    w.runCommand(Cmd::CmdSave);
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, w.FG->colOf("colQty"));
    scripted().expect("Please select the product first.");
    QTest::keyClicks(w.FG, "5");
    EXPECT_FALSE(w.FG->txtGrid->isVisible());
    // An unknown code keeps its editor.
    scripted().expect("There is no product with this code!");
    typeCell(w, 1, "colPrdCode", "ZZ");
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
    QTest::keyClicks(w.FG->txtGrid, "LT");
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    EXPECT_EQ(cell(w, 1, "colPrdName"), "LOOSE TABS");
    // A quantity of 0 is not committed; letters never reach a number editor.
    typeCell(w, 1, "colQty", "0");
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
    QTest::keyClicks(w.FG->txtGrid, "2x");
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    EXPECT_EQ(cell(w, 1, "colQty"), "2");
    // An unknown unit keeps its list.
    scripted().expect("The following Unit not found in master.");
    typeList(w, 1, "colUnit", "Box");
    EXPECT_TRUE(w.CboUnit1->isVisible());
    w.CboUnit1->hide();
    // Delete on a line asks, No the default; Yes moves the lines below up.
    typeCell(w, 2, "colPrdCode", "BS");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, w.FG->colOf("colPrdCode"));
    scripted().expect("Are you sure to delete the product?", ui::vbYes);
    QTest::keyClick(w.FG, Qt::Key_Delete);
    EXPECT_EQ(w.FG->lineCount(), 1);
    EXPECT_EQ(QStringList({cell(w, 1, "colSrNo"), cell(w, 1, "colPrdCode"), cell(w, 2, "colSrNo")}),
              QStringList({"1", "BS", "2"}));
    EXPECT_EQ(scripted().shown().back().buttons & ui::vbDefaultButton2, ui::vbDefaultButton2);
    // A quantity emptied by hand is refused at save on its line.
    w.FG->setTextMatrix(1, w.FG->colOf("colQty"), "0");
    scripted().expect("Quantity can not be zero.", ui::vbOK, "Validation Message");
    w.runCommand(Cmd::CmdSave);
    EXPECT_EQ(w.FG->row(), 1);
    EXPECT_EQ(rows("Select count(*) from SF1"), QStringList{"0"});
    w.FG->setTextMatrix(1, w.FG->colOf("colQty"), "1");
    // The godown of another location is refused and the list kept.
    scripted().expect("Godown Name not found in the master.");
    activate(w);
    ui::setDropDownOnFocus(w.CboGdn, false);
    ui::setDropDownOnFocus(w.CboCost, false);
    w.CboGdn->setFocus();
    w.CboGdn->setEditText("AWAY GODOWN");
    w.CboCost->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->hasFocus(); }, 2000));
    EXPECT_EQ(FrmStockVoucher::tagId(w.CboGdn), 0);
    // Close asks, No the default; No keeps the window and what was typed.
    scripted().expect("Are you sure to Quit?", ui::vbNo);
    w.runCommand(Cmd::CmdClose);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scripted().shown().back().buttons & ui::vbDefaultButton2, ui::vbDefaultButton2);
    EXPECT_EQ(cell(w, 1, "colPrdCode"), "BS");
}

// The editors' edges on a line of LOOSE TABS, 4 strips at 3.00 (12.00): each
// case opens the cell's editor with a first key, types on, and presses Enter.
TEST_F(StockWindowTest, CellEditorsCommitByTheirColumnsRule)
{
    FrmStockVoucher& w = openKind(82);
    startNew(w, "", 1);
    typeCell(w, 1, "colPrdCode", "LT");
    struct Case {
        const char* name;
        const char* col;
        int firstKey;   // a Qt key opening the editor
        QString typed;  // typed after it (Backspaces as '\b')
        QString editorShows;  // the editor's text before Enter
        QStringList qtyRateAmount;
        const char* colAfter;
    };
    const std::vector<Case> cases{
        {"empty rate: amount 0.00, rate kept", "colRate", Qt::Key_Backspace, "\b\b\b", "", {"4", "3.00", "0.00"}, "colRate"},
        {"empty amount: rate 0.00, amount kept", "colAmount", Qt::Key_Backspace, "\b\b\b\b", "", {"4", "0.00", "12.00"}, "colAmount"},
        {"space opens with the cell", "colQty", Qt::Key_Space, "", "4", {"4", "3.00", "12.00"}, "colUnit"},
        {"backspace drops the last character", "colRate", Qt::Key_Backspace, "5", "3.05", {"4", "3.05", "12.20"}, "colAmount"},
        {"a letter opens a number cell empty", "colQty", Qt::Key_A, "2", "2", {"2", "3.00", "6.00"}, "colUnit"},
        {"the amount's Enter goes back to the code", "colAmount", Qt::Key_1, "8", "18", {"4", "4.50", "18.00"}, "colPrdCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.FG->setTextMatrix(1, w.FG->colOf("colQty"), "4");
        w.FG->setTextMatrix(1, w.FG->colOf("colRate"), "3.00");
        w.FG->setTextMatrix(1, w.FG->colOf("colAmount"), "12.00");
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(1, w.FG->colOf(QLatin1String(c.col)));
        QTest::keyClick(w.FG, Qt::Key(c.firstKey));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000));
        for (const QChar ch : c.typed)
            ch == u'\b' ? QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace) : QTest::keyClicks(w.FG->txtGrid, QString(ch));
        EXPECT_EQ(w.FG->txtGrid->text(), c.editorShows);
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
        EXPECT_EQ(QStringList({cell(w, 1, "colQty"), cell(w, 1, "colRate"), cell(w, 1, "colAmount")}), c.qtyRateAmount);
        EXPECT_EQ(w.FG->col(), w.FG->colOf(QLatin1String(c.colAfter)));
    }
    // The same product picked again brings its defaults back.
    typeCell(w, 1, "colPrdCode", "lt");
    EXPECT_EQ(QStringList({cell(w, 1, "colQty"), cell(w, 1, "colRate")}), QStringList({"1.00", "3.00"}));
    // A line left with a product and no quantity brings the cursor back.
    w.FG->setTextMatrix(1, w.FG->colOf("colQty"), "0");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, w.FG->colOf("colQty"));
    scripted().expect("Quantity can not be zero.", ui::vbOK, "Validation message");
    QTest::keyClick(w.FG, Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.FG->row() == 1; }, 2000));
}

// The number cells of each plain kind tried with every bad input a clerk may
// type or paste: each is refused with its message or kept as the cell shows
// it, and the voucher then saves the figures typed last.
TEST_F(StockWindowTest, NumberCellsRefuseWhatIsNoNumberAndKeepWhatTheyShow)
{
    for (int kind : {82, 83}) {
        SCOPED_TRACE(kind);
        FrmStockVoucher& w = openKind(kind);
        startNew(w, "B", 1);
        scripted().setLenient(true);
        typeCell(w, 1, "colPrdCode", "LT");
        for (const auto& [name, good] : {std::pair{"colQty", "2"}, {"colRate", "1.5"}, {"colAmount", "6"}})
            tryBadInputs(*w.FG, 1, w.FG->colOf(QLatin1String(name)), QString::fromLatin1(good), [&w] { activate(w); });
        EXPECT_EQ(QStringList({cell(w, 1, "colQty"), cell(w, 1, "colRate"), cell(w, 1, "colAmount")}),
                  QStringList({"2", "3.00", "6.00"}));
        scripted().setLenient(false);
        save(w);
    }
    EXPECT_EQ(rows("Select f.DocId, s.Qty, s.Rate from SF2 s join SF1 f on f.SF1Id = s.SF1Id order by s.SF2Id"),
              QStringList({"82|2|3", "83|2|3"}));
}

// The batch kinds share the plain kinds' cells and commit: the same bad
// inputs into a batch's line, and what the voucher then saves into its rows
// and its batch movement is the figures the cells show.
TEST_F(StockWindowTest, BatchKindsNumberCellsRefuseWhatIsNoNumberAndKeepWhatTheyShow)
{
    batch("B1", "2025-06-30", 50);
    for (const auto& [kind, batchNo] : {std::pair{100, " b1"}, {101, "N1"}}) {
        SCOPED_TRACE(kind);
        FrmStockVoucher& w = openKind(kind);
        startNew(w, "B", 1);
        scripted().setLenient(true);
        typeCell(w, 1, "colPrdCode", "BC");
        typeCell(w, 1, "colBatchNo", QString::fromLatin1(batchNo));
        activate(w);
        w.FG->setCurrentCell(1, w.FG->colOf("colExpiry"));
        QTest::keyClick(w.FG, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->DTPFgDate->isVisible(); }, 2000));
        w.FG->DTPFgDate->setValue(QDate(2025, 6, 30));
        QTest::keyClick(w.FG->DTPFgDate, Qt::Key_Return);
        for (const auto& [name, good] : {std::pair{"colQty", "2"}, {"colRate", "1.5"}, {"colAmount", "6"}})
            tryBadInputs(*w.FG, 1, w.FG->colOf(QLatin1String(name)), QString::fromLatin1(good), [&w] { activate(w); });
        EXPECT_EQ(QStringList({cell(w, 1, "colQty"), cell(w, 1, "colRate"), cell(w, 1, "colAmount")}),
                  QStringList({"2", "3.00", "6.00"}));
        scripted().setLenient(false);
        save(w);
    }
    EXPECT_EQ(rows("Select f.DocId, s.Qty, s.Rate from SF2 s join SF1 f on f.SF1Id = s.SF1Id order by s.SF2Id"),
              QStringList({"100|2|3", "101|2|3"}));
    EXPECT_EQ(rows("Select DocId, PrdQty, PrdRate from PrdEntDet where DocId in (100, 101) order by PrdEntDetId"),
              QStringList({"100|2|0", "101|2|3"}));  // a shortage moves its batch at no rate
}

TEST_F(StockWindowTest, SeriesWalkByTheKindsOrder)
{
    for (int no : {1, 2, 3}) {
        ItemDoc d = voucher(83, "A", no);
        d.lines = {line(1, Loose, Strip, no, 1)};
        ASSERT_TRUE(save(d).ok());
    }
    // Voucher 2 cancelled: out of the excess series, still shown by its number.
    year().execute("UPDATE SF1 SET SttsId = 2 WHERE DocNo = 2");
    FrmStockVoucher& w = openKind(83);
    w.TxtDocPrefix->setText("a");
    w.TxtDocNo->clear();
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "3");
    scripted().expect("Last record of the series");
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "3");
    w.cmdDown->click();
    scripted().expect("First record of the series");
    w.cmdDown->click();
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    showNumber(w, "2");
    EXPECT_EQ(w.docState(), Cmd::DocState::Shown);
    EXPECT_EQ(w.sf1Id(), 2);
    // A kind without vouchers.
    FrmStockVoucher& s = openKind(82);
    scripted().expect("No records", ui::vbOK, "Search Record");
    s.cmdDown->click();
    // A number no voucher has: No keeps the one shown.
    scripted().expect("Do you want to add new record?", ui::vbNo);
    showNumber(w, "9");
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    // Yes starts a new voucher under the typed prefix and number, the date focused.
    scripted().expect("Do you want to add new record?", ui::vbYes);
    showNumber(w, "7");
    EXPECT_EQ(w.docState(), Cmd::DocState::New);
    EXPECT_EQ(QStringList({w.TxtDocPrefix->text(), w.TxtDocNo->text()}), QStringList({"A", "7"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.DTPDate->hasFocus() || w.DTPDate->isAncestorOf(QApplication::focusWidget()); }, 2000));
}

TEST_F(StockWindowTest, HandedVoucherOpensShown)
{
    ItemDoc d = voucher(100);
    d.lines = {line(1, Batched, Box, 2, 18, "B1", "30/Jun/2025")};
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok());
    ctx().gMdlTrnId = long(r.SPId);
    FrmStockVoucher& w = openKind(100);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(w.docState(), Cmd::DocState::Shown);
    EXPECT_TRUE(w.button(Cmd::CmdEdit)->isEnabled());
    EXPECT_EQ(cell(w, 1, "colBatchNo"), "B1");
}

TEST_F(StockWindowTest, ResaveOfAVoucherAnotherWorkstationDeletedKeepsWhatWasTyped)
{
    ItemDoc d = voucher(82);
    d.lines = {line(1, Loose, Strip, 2, 3)};
    ASSERT_TRUE(save(d).ok());
    FrmStockVoucher& w = openKind(82);
    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(Cmd::CmdEdit);
    typeCell(w, 1, "colQty", "7");
    {
        db::Connection other(ctx().gCnYear->path());
        other.execute("DELETE FROM SF1");
    }
    scripted().expect(itemdocs::kGoneText);
    w.runCommand(Cmd::CmdSave);
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), Cmd::DocState::Edit);
    EXPECT_EQ(cell(w, 1, "colQty"), "7");
    // A save failing part way keeps the window as typed too, and writes nothing.
    scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes, "Confirmation Message");
    w.runCommand(Cmd::CmdCancel);
    startNew(w, "", 1);
    typeCell(w, 1, "colPrdCode", "LT");
    typeCell(w, 2, "colPrdCode", "BS");
    year().execute("CREATE TRIGGER fail_second BEFORE INSERT ON SF2 WHEN NEW.SrNo = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // Save&Print: the failure's message and no print dialog (its "not available" would show).
    scripted().expect("forced");
    w.runCommand(Cmd::CmdSavePrint);
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), Cmd::DocState::New);
    EXPECT_EQ(w.FG->lineCount(), 2);
    EXPECT_EQ(rows("Select count(*) from SF1"), QStringList{"0"});
}

// Each heading is padded to its length (a ">" counted, and not shown), which
// makes its column's width; the plain kinds' grid is in Verdana.
TEST_F(StockWindowTest, GridHeadingsArePaddedToTheirLengths)
{
    auto sp = [](const char* text, int spaces) { return QString::fromLatin1(text) + QString(spaces, QLatin1Char(' ')); };
    struct Case {
        int kind;
        QStringList headings;
        bool verdana;
    } const cases[] = {
        {82, {"Sr.", "Prod.Code", sp("Prod Name", 67), sp("Qty", 8), sp("Unit", 9), sp("Rate", 12), sp("Amount", 8)}, true},
        {101,
         {"Sr.", "Prod.Code", sp("Prod Name", 55), sp("Batch No.", 10), sp("Expiry Date", 18), sp("Qty", 9), sp("Unit", 10),
          sp("Rate", 10), sp("Amount", 6)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FrmStockVoucher& w = openKind(c.kind);
        QStringList shown;
        for (int col = 0; col < c.headings.size(); ++col)
            shown << w.FG->textMatrix(0, col);
        EXPECT_EQ(shown, c.headings);
        EXPECT_EQ(w.FG->colAlignment(w.FG->colOf("colQty")), Qt::AlignRight);
        EXPECT_EQ(w.FG->font().family() == "Verdana", c.verdana);
        EXPECT_GT(w.FG->colWidth(w.FG->colOf("colPrdName")), w.FG->colWidth(w.FG->colOf("colAmount")));
    }
}

// Every kind's window is 11160 by 5775 twips with every control inside it,
// none over another.
TEST_F(StockWindowTest, EachKindTakesItsSizeWithItsControlsInside)
{
    for (const int kind : {82, 83, 100, 101}) {
        SCOPED_TRACE(kind);
        FrmStockVoucher& w = openKind(kind);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), QSize(ui::twipsToPixels(11160), ui::twipsToPixels(5775)));
        EXPECT_EQ(controlsOutOfPlace(&w), QStringList());
    }
}

} // namespace
} // namespace vv::test
