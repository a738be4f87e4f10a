/*
 * Runs the window helpers on live Qt widgets and compares what each control holds before and
 * after. EntryWindow builds a window with known, non-empty contents; a test calls one helper on
 * it, and expectInputsCleared checks the state that ClrCtrls and ClrLockCtrls have in common.
 * Messages are scripted: the expected text is queued before the call that shows it, and the
 * fixture's teardown verifies the queue and resets the shared context. The cost centre tests add a
 * temporary database, which PopCost gets either as an argument or through ctx().gCnMst.
 */
#include "common/context.h"
#include "common/libform.h"
#include "platform/report/reportjob.h"
#include "platform/db/connection.h"
#include "support/scripted_messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vv::report {
// Stands in for the report engine's control on a window.
class FakeReportControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
} // namespace vv::report

namespace {

// A grid that counts its fixed row in Rows, as the flex grid does.
class RowsGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Rows READ rows WRITE setRows)
public:
    using QWidget::QWidget;
    int rows() const { return m_rows; }
    void setRows(int r)
    {
        m_rows = r;
        history.push_back(r);
    }
    // Keeps each value written to Rows in order, since the last count alone would not show the
    // steps taken on the way. The starting 5 is not in it, because the member initialiser does not
    // pass through setRows.
    std::vector<int> history;

private:
    int m_rows = 5;
};

using namespace vv;
using vv::test::scripted;

// An entry window with one control of each kind, some inside a frame and on a tab page.
struct EntryWindow {
    // Each input starts in a state that differs from the cleared one, so a helper that skips a
    // control is noticed: cboParty stands at index 1, for example, and has to end at -1.
    EntryWindow()
    {
        txtName = make<QLineEdit>("txtName");
        txtName->setText("Ramesh");
        cboParty = make<QComboBox>("cboParty");
        cboParty->addItems({"A", "B"});
        cboParty->setCurrentIndex(1);
        // Controls parented to this frame are grandchildren of the window, so a helper that looked
        // at direct children alone would miss them.
        auto* frame = make<QGroupBox>("fraDoc");
        cmbPrd = new QComboBox(frame);
        cmbPrd->setEditable(true);
        // The combo has no items and its index is -1 from the start, so the typed text is what
        // shows whether it was cleared.
        cmbPrd->setEditText("typed");
        lstItems = new QListWidget(frame);
        lstItems->addItems({"one", "two"});
        lstItems->setCurrentRow(1);
        chkCash = new QCheckBox(frame);
        chkCash->setChecked(true);
        optDest_0 = new QRadioButton(frame);
        optDest_1 = new QRadioButton(frame);
        optDest_1->setChecked(true);
        // Qt refuses to uncheck the checked button of an exclusive group, so a plain
        // setChecked(false) on optDest_1 would change nothing. Clearing has to get round that and
        // still leave the group exclusive.
        auto* group = new QButtonGroup(&window);
        group->addButton(optDest_0);
        group->addButton(optDest_1);
        auto* tabs = make<QTabWidget>("tabMain");
        auto* page = new QWidget;
        // The page has no parent until addTab takes it over; from then on the grids placed on it
        // belong to the window's tree.
        tabs->addTab(page, "Lines");
        fgMain = new QTableWidget(5, 3, page);
        fgMain->setObjectName("fgMain");
        fgMain->setItem(0, 0, new QTableWidgetItem("old"));
        // Same size as fgMain, but ClrCtrls has to leave this one at its 5 rows while it cuts
        // fgMain to 1.
        fgExt = new QTableWidget(5, 3, page);
        fgExt->setObjectName("fgExt");
        flex = new RowsGrid(page);
        flex->setObjectName("fgBatch");
        dtpDate = new QDateEdit(QDate(2005, 6, 1), page);
        lblBal = make<QLabel>("lblBal");
        lblBal->setText("120.00");
        // The trailing blank is deliberate test data: "val " still marks a label to be emptied,
        // whereas "VALUE" on the next label does not, so merely beginning with those letters is
        // not enough.
        lblBal->setProperty("Tag", "val ");
        lblValue = make<QLabel>("lblValue");
        lblValue->setText("keep");
        lblValue->setProperty("Tag", "VALUE");
        lblCaption = make<QLabel>("lblCaption");
        lblCaption->setText("Party");
        linSep = make<QFrame>("linSep");
        linSep->setFrameShape(QFrame::HLine);
        cmdNew = new QPushButton(frame);
        cmdSave = make<QPushButton>("cmdSave");
        report = make<vv::report::FakeReportControl>("CRLbl");
        tmrScroll = new QTimer(&window);
        tmrScroll->setObjectName("tmrScroll");
        // A minute is far longer than a test takes, so neither timer fires; the tests look only at
        // whether they are active.
        tmrScroll->setInterval(60000);
        tmrScroll->start();
        inner = new QTimer(&window);  // unnamed: the window's own workings
        inner->setInterval(60000);
        inner->start();
        // A dialog held by the window is a window of its own.
        dialog = new QDialog(&window);
        // The dialog is a child object of the window, so a plain search through all descendants
        // would find this field too. It has to keep its text and stay enabled.
        dlgText = new QLineEdit(dialog);
        dlgText->setText("other window");
    }

    // Creates a named direct child of the window. Controls for the frame or the tab page are built
    // by hand, because the parent here is fixed.
    template <typename T>
    T* make(const char* name)
    {
        auto* w = new T(&window);
        w->setObjectName(name);
        return w;
    }

    // Owns the controls through Qt parenting, so the raw pointers below must not be deleted and
    // are valid only while this member lives.
    QWidget window;
    QLineEdit* txtName;
    QComboBox* cboParty;
    QComboBox* cmbPrd;
    QListWidget* lstItems;
    QCheckBox* chkCash;
    QRadioButton *optDest_0, *optDest_1;
    QTableWidget *fgMain, *fgExt;
    RowsGrid* flex;
    QDateEdit* dtpDate;
    QLabel *lblBal, *lblValue, *lblCaption;
    QFrame* linSep;
    QPushButton *cmdNew, *cmdSave;
    vv::report::FakeReportControl* report;
    QTimer *tmrScroll, *inner;
    QDialog* dialog;
    QLineEdit* dlgText;
};

class FormTest : public ::testing::Test {
protected:
    // Google Test calls this even after a failed ASSERT, so a test that stops early does not hand
    // its context on to the next one. PopCostTest inherits it.
    void TearDown() override
    {
        scripted().verify();
        resetContext();
    }
};

// An index or row of -1 means nothing is chosen, which differs from falling back to the first
// entry. The date and the text in the separate dialog are the two things here that must survive
// clearing.
void expectInputsCleared(const EntryWindow& w)
{
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_EQ(w.cboParty->currentIndex(), -1);
    EXPECT_EQ(w.cmbPrd->currentIndex(), -1);
    EXPECT_EQ(w.cmbPrd->currentText(), "");
    EXPECT_EQ(w.lstItems->currentRow(), -1);
    // A list widget keeps its current row and its selection separately, so clearing one does not
    // prove the other.
    EXPECT_TRUE(w.lstItems->selectedItems().isEmpty());
    EXPECT_FALSE(w.chkCash->isChecked());
    EXPECT_FALSE(w.optDest_0->isChecked());
    EXPECT_FALSE(w.optDest_1->isChecked());
    EXPECT_EQ(w.dtpDate->date(), QDate(2005, 6, 1));
    EXPECT_EQ(w.dlgText->text(), "other window");
}

TEST_F(FormTest, SelAllTxtSelectsTheWholeText)
{
    QLineEdit txt;
    txt.setText("Paracetamol");
    // Leaves the cursor inside the word with nothing selected; a selection made from the cursor
    // onwards would miss the first four letters.
    txt.setCursorPosition(4);
    SelAllTxt(&txt);
    EXPECT_EQ(txt.selectionStart(), 0);
    EXPECT_EQ(txt.selectedText(), "Paracetamol");
    // A null box has to be tolerated; returning at all is the whole check.
    SelAllTxt(nullptr);
}

TEST_F(FormTest, ClrCtrlsEmptiesInputsGridsAndValueLabels)
{
    EntryWindow w;
    ClrCtrls(&w.window);
    expectInputsCleared(w);
    EXPECT_EQ(w.fgMain->rowCount(), 1);
    // Going from 5 rows to 1 keeps row 0, so its "old" cell has to be removed separately.
    EXPECT_EQ(w.fgMain->item(0, 0), nullptr);
    EXPECT_EQ(w.fgExt->rowCount(), 5);
    // Rows has to be written as 1 and then as 2: the first write leaves just the fixed row, the
    // second adds one line under it. Writing 2 directly would fail here.
    EXPECT_EQ(w.flex->history, (std::vector<int>{1, 2}));
    EXPECT_EQ(w.lblBal->text(), "");
    EXPECT_EQ(w.lblValue->text(), "keep");
    EXPECT_EQ(w.lblCaption->text(), "Party");
    // Clearing must not lock anything; that is the added work of ClrLockCtrls.
    EXPECT_TRUE(w.cmdSave->isEnabled());

    // The option buttons stay one group: choosing one again still unsets the other.
    w.optDest_0->setChecked(true);
    // With optDest_0 chosen just before, this unsets it only if the group is exclusive again;
    // otherwise both would stay checked.
    w.optDest_1->setChecked(true);
    EXPECT_FALSE(w.optDest_0->isChecked());
}

TEST_F(FormTest, ClrLockCtrlsLocksAllButLinesLabelsAndTheReportControl)
{
    EntryWindow w;
    ClrLockCtrls(&w.window);
    expectInputsCleared(w);
    EXPECT_EQ(w.fgMain->rowCount(), 5);  // grids and labels keep what they show
    EXPECT_EQ(w.lblBal->text(), "120.00");

    for (QWidget* c : std::initializer_list<QWidget*>{w.txtName, w.cboParty, w.cmbPrd, w.lstItems, w.chkCash,
                                                     w.optDest_0, w.fgMain, w.flex, w.dtpDate, w.cmdNew,
                                                     w.cmdSave})
        EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
    EXPECT_TRUE(w.lblBal->isEnabled());
    EXPECT_TRUE(w.linSep->isEnabled());
    EXPECT_TRUE(w.report->isEnabled());
    // The named timer is treated as one of the window's controls and stops, while the unnamed one
    // has to keep running.
    EXPECT_FALSE(w.tmrScroll->isActive());
    EXPECT_TRUE(w.inner->isActive());
    EXPECT_TRUE(w.dlgText->isEnabled());

    // The window may then unlock one button, also one inside a frame.
    w.cmdNew->setEnabled(true);
    // In Qt a child of a disabled parent counts as disabled too, so this holds only if locking
    // disabled the button itself and left the frame enabled.
    EXPECT_TRUE(w.cmdNew->isEnabled());
}

TEST_F(FormTest, EnableCtrlsUnlocksAllButLinesAndTheReportControl)
{
    EntryWindow w;
    ClrLockCtrls(&w.window);
    // Locking skips the line and the report control, so both are disabled by hand. Otherwise they
    // would still be enabled, and the last two checks could not show that EnableCtrls passes them
    // by.
    w.linSep->setEnabled(false);
    w.report->setEnabled(false);
    EnableCtrls(&w.window);
    for (QWidget* c : std::initializer_list<QWidget*>{w.txtName, w.cboParty, w.cmbPrd, w.lstItems, w.chkCash,
                                                     w.optDest_1, w.fgMain, w.fgExt, w.flex, w.dtpDate,
                                                     w.cmdNew, w.cmdSave, w.lblCaption})
        EXPECT_TRUE(c->isEnabled()) << c->metaObject()->className();
    // ClrLockCtrls stopped this timer, so unlocking has to start it again.
    EXPECT_TRUE(w.tmrScroll->isActive());
    EXPECT_FALSE(w.linSep->isEnabled());
    EXPECT_FALSE(w.report->isEnabled());
}

TEST_F(FormTest, ClrCtrlsStopsAtAFailingControl)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    first->setText("a");
    second->setText("b");
    // Clearing the first box emits textChanged at once, so the exception is thrown while ClrCtrls
    // is working on that very control.
    QObject::connect(first, &QLineEdit::textChanged, [] { throw std::runtime_error("Refused"); });
    // A std::runtime_error carries no error number, and the message shows -1 in that place.
    scripted().expect("Please note down the following error message, and contact Vantrel.\n\n-1, Refused",
                      ui::vbOK, "Vantrel Libraty Procedure 01/03 Error");
    ClrCtrls(&window);
    EXPECT_EQ(second->text(), "b");
    EXPECT_EQ(scripted().shown()[0].buttons, ui::vbCritical);
}

// Cost centres as the masters file holds them.
class PopCostTest : public FormTest {
protected:
    void SetUp() override
    {
        cn = db::Connection::create(dir.filePath("M1.sdb"));
        cn->executeScript(
            "CREATE TABLE CostMst (CostId INTEGER PRIMARY KEY, NewId INTEGER, LocId INTEGER, CostCode TEXT,"
            " CostName TEXT, CostRmk TEXT, CostExt TEXT, UserId INTEGER);");
        // The odd entry with id 99 lets a test tell a combo that was refilled from one that was
        // left alone.
        cbo.addItem("stale", 99);
    }
    // Declared before the connection, so it is destroyed after it and the folder goes away only
    // once the fixture's connection is gone.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> cn;
    QComboBox cbo;
};

TEST_F(PopCostTest, ListsEveryCostCentreAfterAllCostCentres)
{
    // Row 4 is inserted first and its name sorts first, yet Head Office with id 2 is expected
    // ahead of it: the list runs by id, not by insertion or name.
    cn->execute("INSERT INTO CostMst (CostId, NewId, CostName) VALUES (4, 1, 'Depot'), (2, 1, 'Head Office')");
    // PopCost gets no connection in this test and must take it from the context. The fixture's cn
    // is empty after the move.
    ctx().gCnMst = std::move(cn);
    PopCost(&cbo);
    ASSERT_EQ(cbo.count(), 3);
    EXPECT_EQ(cbo.itemText(0), "All cost centres");
    // The entry for all centres carries 0, which none of the rows uses as an id.
    EXPECT_EQ(cbo.itemData(0).toInt(), 0);
    EXPECT_EQ(cbo.itemText(1), "Head Office");
    EXPECT_EQ(cbo.itemData(1).toInt(), 2);
    EXPECT_EQ(cbo.itemText(2), "Depot");
    EXPECT_EQ(cbo.itemData(2).toInt(), 4);
}

// Without any cost centre the message shows and the combo keeps what it held.
TEST_F(PopCostTest, NoCostCentreYetLeavesTheComboAsItWas)
{
    scripted().expect("You have not yet created any cost centre.", ui::vbOK, "Information message");
    // Passes a borrowed pointer; the fixture keeps the connection, and the context is not needed.
    PopCost(&cbo, cn.get());
    scripted().verify();
    ASSERT_EQ(cbo.count(), 1);
    EXPECT_EQ(cbo.itemText(0), "stale");
    EXPECT_EQ(cbo.itemData(0).toInt(), 99);
}

// A refused query is one failing step; the emptiness test and the close run
// after it and fail on rows that were never read, each with its own message.
TEST_F(PopCostTest, RefusedQueryGoesOnThroughEveryStepAndKeepsTheCombo)
{
    cn->execute("DROP TABLE CostMst");
    // The expected text is only a part of the message, so this one line fits the database's own
    // error as well as the two 3704 messages; the exact wording is compared afterwards.
    for (int i = 0; i < 3; ++i)
        scripted().expect("Pop Cost ", ui::vbOK, "Information Message");
    PopCost(&cbo, cn.get());
    scripted().verify();
    ASSERT_EQ(scripted().shown().size(), 3u);
    EXPECT_TRUE(scripted().shown()[0].text.contains("no such table"));
    EXPECT_EQ(scripted().shown()[1].text, "Pop Cost 3704 Operation is not allowed when the object is closed.");
    EXPECT_EQ(scripted().shown()[2].text, "Pop Cost 3704 Operation is not allowed when the object is closed.");
    // With no connection at all, the query step also fails with 3704 instead of a database error,
    // so the three messages now begin alike.
    for (int i = 0; i < 3; ++i)
        scripted().expect("Pop Cost 3704 ", ui::vbOK, "Information Message");
    PopCost(&cbo);  // no company open
    scripted().verify();
    ASSERT_EQ(cbo.count(), 1);
    EXPECT_EQ(cbo.itemText(0), "stale");
}

} // namespace

#include "test_libform.moc"

TEST(SetCrWinOptTest, ReportJobsPreviewMaximisedInsideTheMainWindow)
{
    vv::report::ReportJob job;
    QWidget main;
    vv::ctx().gMdiForm = &main;
    vv::SetCrWinOpt(job);
    EXPECT_EQ(job.windowState(), vv::report::WindowState::Maximised);
    // The main window is a local variable and this test has no fixture to reset the context, so
    // the pointer has to be taken back before the widget is destroyed.
    vv::ctx().gMdiForm = nullptr;
}
