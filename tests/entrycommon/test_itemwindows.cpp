// What every item window does alike, driven as a clerk drives it, for each
// kind: a figure typed into a cell and saved without Enter (F6, or the Save
// button clicked) is the figure saved; a typed value the cell's own check
// refuses stops the command with its message; closing the window by its
// frame's title bar asks as Close does.

#include "itemwindow_fixture.h"

#include "common/editguard.h"
#include "platform/ui/datepicker.h"
#include "support/modal_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

struct Kind {
    const char* name;
    const char* window;  // its registered name
    int docId;
    ItemWindowBase::Members members;  // what the menu hands over
    bool godownPerLine;
    bool voucher;  // the save posts a voucher
    // A unit chosen for a line without batches keeps its quantity (the
    // challan's takes the batch balance in the unit: none).
    bool unitKeepsQuantity = true;
    const char* closeQuestion = "Are uou sure to exit?";
    bool batches = true;  // the grid has the batch and expiry columns
};

const QString kCancelQuestion = QStringLiteral("The entry has not been saved. Are you sure to cancel it?");

const Kind kKinds[] = {
    {"Sales", "FrmSalesPhrmI", 93, {{"intLocalDocId", 93}, {"pubSalCash", 0}}, false, true},
    {"Purchase", "FrmPurPhrmI", 92, {{"localDocId", 92}}, false, true},
    {"GoodsReceivedNote", "FrmPurPhrmI", 94, {{"localDocId", 94}}, false, false},
    {"PurchaseGodownPerLine", "FrmPurPhrmDG", 92, {}, true, true},
    {"DeliveryChallan", "FrmDCPhrm", 95, {}, false, false, false},
    {"TradingBill", "FrmSalesBill", 7, {}, false, true, true, "Are you sure to Quit?", false},
    {"TradingBillGodownPerLine", "FrmSalesBillDG", 7, {}, true, true, true, "Are you sure to Quit?", false},
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class ItemWindowTest : public ItemWindowBase, public ::testing::WithParamInterface<Kind> {
protected:
    ItemDocWindow& open(bool inFrame = false)
    {
        return openItemWindow(GetParam().window, GetParam().members, inFrame);
    }

    // A new document "T"/no on the party, dated 1 June 2024.
    void newDocument(int no)
    {
        ItemDocWindow& w = *window;
        // Back from the bill-wise dialog of the save before, as a clerk's click on the window.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.TxtDocPrefix->setText("T");
        const int kind = GetParam().docId;
        scripted().expect(kind == 93 || kind == 95 || kind == 7 ? "Do you want to add new Sales bill?"
                                                   : "Do you want to add new purchase voucher?",
                          ui::vbYes, "Question");
        w.runCommand(ItemDocWindow::CmdNew);
        ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
        ASSERT_EQ(w.TxtDocNo->text(), QString::number(no));
        control<ui::DatePicker>("DTPDate")->setValue(QDate(2024, 6, 1));
        auto* party = control<QLineEdit>("TxtParty");
        party->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return party->hasFocus(); }, 2000));
        party->selectAll();
        QTest::keyClicks(party, "R1");
        QTest::keyClick(party, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !party->hasFocus(); }, 2000));
    }

    // Line 1: the product by code, its godown where the line has one, a rate of 10.
    void firstLine(const QString& code = QStringLiteral("LT"))
    {
        typeCell(1, col("colPrdCode"), code, true);
        ASSERT_FALSE(grid().textMatrix(1, col("colPrdName")).isEmpty());
        if (GetParam().godownPerLine) {
            auto* list = control<QComboBox>("CboGdn");
            grid().setFocus();
            grid().setCurrentCell(1, col("colGodown"));
            QTest::keyClick(&grid(), Qt::Key_Space);
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
            list->setCurrentIndex(0);
            QTest::keyClick(list, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid().hasFocus(); }, 2000));
        }
        typeCell(1, col("colRate"), "10", true);
    }
};

TEST_P(ItemWindowTest, QuantityTypedAndSavedWithoutEnterIsTheOneSaved)
{
    open();
    ModalCloser billwise;
    // F6 while the editor holds the figure, then the Save button clicked.
    const std::pair<int, QString> ways[] = {{1, "7"}, {2, "12"}};
    for (const auto& [no, qty] : ways) {
        SCOPED_TRACE(no == 1 ? "F6" : "Save clicked");
        newDocument(no);
        firstLine();
        typeCell(1, col("colQty"), qty, false);
        ASSERT_TRUE(grid().txtGrid->isVisible());
        if (no == 1)
            QTest::keyClick(grid().txtGrid, Qt::Key_F6);
        else
            QTest::mouseClick(window->button(ItemDocWindow::CmdSave), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->docState() == ItemDocWindow::DocState::Idle; }, 3000));
    }
    const QString docId = QString::number(GetParam().docId);
    EXPECT_EQ(saved("Select s.DocNo, d.Qty, d.Rate from SPDet d join SP s on s.SPId = d.SpId where s.DocId = " + docId
                    + " order by s.DocNo"),
              (QStringList{"1|7|10", "2|12|10"}));
    if (GetParam().voucher) {
        EXPECT_EQ(saved("Select DocAmt from File1 order by File1Id"), (QStringList{"70", "120"}));
    }
}

// A new document dated inside the locked period: the save key refuses it for
// a clerk with the period's message, the document still on screen and
// nothing stored; the super user saves it as it stands, and the clerk's next
// document, dated the day after the period, saves.
TEST_P(ItemWindowTest, ALockedMonthHoldsAClerksNewDocumentAndNotTheSuperUsers)
{
    open();
    ModalCloser billwise;
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    auto* date = control<ui::DatePicker>("DTPDate");
    auto pressSave = [&] {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    };

    ctx().gUserId = 5;
    newDocument(1);  // dated 1 June 2024
    firstLine();
    typeCell(1, col("colQty"), "3", false);
    scripted().expect("Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024", ui::vbOK,
                      "Validation message");
    pressSave();
    scripted().verify();
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(saved("Select Count(*) from SP"), QStringList{"0"});

    ctx().gUserId = -1;
    pressSave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->docState() == ItemDocWindow::DocState::Idle; }, 3000));

    ctx().gUserId = 5;
    newDocument(2);
    date->setValue(QDate(2024, 7, 1));
    if (auto* due = control<ui::DatePicker>("DTPDueDate"))
        due->setValue(QDate(2024, 7, 1));
    firstLine();
    typeCell(1, col("colQty"), "4", false);
    pressSave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->docState() == ItemDocWindow::DocState::Idle; }, 3000));
    const QString docId = QString::number(GetParam().docId);
    EXPECT_EQ(saved("Select s.DocNo, s.DocDate, d.Qty from SP s join SPDet d on d.SpId = s.SPId where s.DocId = "
                    + docId + " order by s.DocNo"),
              (QStringList{"1|2024-06-01|3", "2|2024-07-01|4"}));
}

TEST_P(ItemWindowTest, RefusedTypedValueStopsTheSaveWithItsMessage)
{
    open();
    newDocument(1);
    // An unknown product code typed on the entry row and not entered.
    typeCell(1, col("colPrdCode"), "ZZ", false);
    scripted().expect("There is no product with this code!");
    QTest::keyClick(grid().txtGrid, Qt::Key_F6);
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::New);
    EXPECT_TRUE(grid().txtGrid->isVisible());
    EXPECT_EQ(grid().txtGrid->text(), "ZZ");
    EXPECT_EQ(saved("Select Count(*) from SP"), QStringList{"0"});
}

TEST_P(ItemWindowTest, TitleBarCloseAsksAsCloseDoes)
{
    open(true);
    const QString question = QString::fromLatin1(GetParam().closeQuestion);
    // The frame's close (its title bar) asks; No keeps the window.
    scripted().expect(question, ui::vbNo);
    frame->close();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // Close asks once, through the same question.
    scripted().expect(question, ui::vbNo);
    window->runCommand(ItemDocWindow::CmdClose);
    ASSERT_TRUE(window);
    scripted().expect(question, ui::vbYes);
    frame->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

// The key that opens a cell's editor is the first of what is typed there: a
// date typed into the expiry cell is the line's expiry, one that is no date
// is refused with the date box's message and the cell keeps its date; the
// unit typed into the unit list is the line's unit.
TEST_P(ItemWindowTest, TypedCellsKeepTheirFirstKey)
{
    if (!GetParam().batches)
        GTEST_SKIP() << "no expiry column";
    open();
    newDocument(1);
    firstLine("BS");
    ItemGrid& g = grid();
    const int expiry = col("colExpiry");
    auto typeDate = [&](const QString& keys) {
        window->activateWindow();
        g.setFocus();
        g.setCurrentCell(1, expiry);
        QTest::keyClicks(&g, keys.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.DTPFgDate->hasFocus(); }, 2000));
        QTest::keyClicks(g.DTPFgDate, keys.mid(1));
        QTest::keyClick(g.DTPFgDate, Qt::Key_Return);
    };
    typeDate("30062027");
    EXPECT_EQ(g.textMatrix(1, expiry), "30/Jun/2027");
    // The refusal quotes the keys as typed.
    scripted().expect("\"31022027\" is not a valid date.", ui::vbOK, "Validation Message");
    typeDate("31022027");
    EXPECT_EQ(g.textMatrix(1, expiry), "30/Jun/2027");
    QTest::qWait(20);
    g.hideEditors();

    // The unit list opened by "s": "tr" and Enter give the strip.
    auto* units = control<QComboBox>("CboUnit1");
    window->activateWindow();
    g.setFocus();
    g.setCurrentCell(1, col("colUnit"));
    QTest::keyClicks(&g, "s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return units->isVisible(); }, 2000));
    QTest::keyClicks(QApplication::focusWidget(), "tr");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !units->isVisible(); }, 2000));
    EXPECT_EQ(g.textMatrix(1, col("colUnit")), "Str");
    EXPECT_EQ(g.num(1, col("colUnitId")), 1);
    // A unit brings its own rate, none here: the strip's rate typed (after a
    // quantity where the unit left none).
    if (!GetParam().unitKeepsQuantity)
        typeCell(1, col("colQty"), "1", true);
    typeCell(1, col("colRate"), "10", true);

    ModalCloser billwise;
    window->activateWindow();
    QTest::keyClick(&g, Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->docState() == ItemDocWindow::DocState::Idle; }, 3000));
    EXPECT_EQ(saved("Select PrdId, UnitId, RgPgNo from SPDet"), QStringList{"502|1|30/Jun/2027"});
}

// A list that takes no typing (the tax type, with the tax in the products)
// takes the entry of the letter that opened it, and closes when the cursor
// enters another cell.
TEST_P(ItemWindowTest, ListCellTakesTheEntryOfItsFirstKey)
{
    if (GetParam().godownPerLine)
        GTEST_SKIP() << "no tax type list";
    setTaxPosition('2');
    open();
    newDocument(1);
    firstLine();
    ItemGrid& g = grid();
    auto* types = control<QComboBox>("cboTaxType");
    window->activateWindow();
    g.setFocus();
    g.setCurrentCell(1, col("colTaxType"));
    QTest::keyClicks(&g, "c");
    ASSERT_TRUE(QTest::qWaitFor([&] { return types->isVisible(); }, 2000));
    EXPECT_EQ(types->currentText(), "CST");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !types->isVisible(); }, 2000));
    EXPECT_EQ(g.textMatrix(1, col("colTaxType")), "CST");
    EXPECT_EQ(g.num(1, col("colTaxTypeId")), 2);
    // Opened again, then the cursor enters another cell: the list closes, so
    // no later Enter writes its entry onto whichever line the cursor is on.
    g.setFocus();
    g.setCurrentCell(1, col("colTaxType"));
    QTest::keyClicks(&g, "v");
    ASSERT_TRUE(QTest::qWaitFor([&] { return types->isVisible(); }, 2000));
    g.setCurrentCell(1, col("colRate"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !types->isVisible(); }, 2000));
    EXPECT_EQ(g.num(1, col("colTaxTypeId")), 2);
}

// A box entered by a click is typed over: 5 into the footer discount rate
// showing 0.00 is a 5 % discount, 1 into the number box is 1.
TEST_P(ItemWindowTest, BoxEnteredByAClickIsTypedOver)
{
    open();
    window->activateWindow();
    QTest::mouseClick(window->TxtDocNo, Qt::LeftButton);
    QTest::qWait(20);
    QTest::keyClicks(window->TxtDocNo, "1");
    EXPECT_EQ(window->TxtDocNo->text(), "1");
    newDocument(1);
    firstLine();
    // A purchase line wants its MRP before the cursor leaves it.
    if ((GetParam().docId == 92 || GetParam().docId == 94) && !GetParam().godownPerLine)
        typeCell(1, col("colMRP"), "12", true);
    auto* disc = control<QLineEdit>("TxtDiscRate");
    ASSERT_EQ(disc->text(), "0.00");
    QTest::mouseClick(disc, Qt::LeftButton);
    QTest::qWait(20);
    QTest::keyClicks(disc, "5");
    EXPECT_EQ(disc->text(), "5");
    EXPECT_EQ(control<QLabel>("LblNet")->text(), "9.50");
}

// A document given up by a click on Cancel leaves the keyboard at the
// prefix box, not on the button: the next number is typed at once.
TEST_P(ItemWindowTest, CancelClickedStartsOverAtThePrefix)
{
    open();
    newDocument(1);
    firstLine();
    QAbstractButton* cancel = window->button(ItemDocWindow::CmdCancel);
    scripted().expect(kCancelQuestion, ui::vbYes, "Confirmation Message");
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->docState() == ItemDocWindow::DocState::Idle; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->TxtDocPrefix->hasFocus(); }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

// Cancel (F7) on a document with typed lines asks before it drops them: No
// keeps the document as typed, Yes gives it up. A document without lines
// is given up at once.
TEST_P(ItemWindowTest, CancelWithTypedLinesAsksFirst)
{
    open();
    newDocument(1);
    firstLine();
    auto pressF7 = [&] {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        QTest::keyClick(f, Qt::Key_F7);
        QApplication::processEvents();
    };
    scripted().expect(kCancelQuestion, ui::vbNo, "Confirmation Message");
    pressF7();
    EXPECT_FALSE(scripted().pending());
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::New);
    EXPECT_FALSE(grid().textMatrix(1, col("colPrdName")).isEmpty());

    scripted().expect(kCancelQuestion, ui::vbYes, "Confirmation Message");
    pressF7();
    EXPECT_FALSE(scripted().pending());
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_TRUE(grid().textMatrix(1, col("colPrdName")).isEmpty());

    newDocument(1);
    pressF7();  // nothing typed in the grid: no question
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(ctx().gCnYear->query("select count(*) from SP")[0].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemWindowTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
