// The product purchase rates window from its menu, driven with the clerk's
// keys: the product code and name kept in step, the File output equal to its
// golden, an empty file name refused, one run per opening, the table emptied
// on close, and a fill that fails part way writing nothing.

#include "registers_fixture.h"

#include "platform/report/render.h"
#include "printing/golden.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/validate.h"
#include "reports/sales/RptPrdPurRate.h"

#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports::sales;
using vv::test::scripted;

namespace {

// Opens the purchase rates window from the main menu of a logged-in program and works it through
// key presses, then checks its fields, its output and the rows in TmpPurRate. Keys go to whichever
// widget has the focus, so a test sets the focus before it types. Expected messages and written
// files are announced to scripted() before the key that causes them. pressOk() carries out a whole
// run, including closing a preview, and the rows stay in the table until the window is closed.
class PurRateWindowTest : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        report::installTemplates(folder->path());
        purchases();
        mst().execute("UPDATE PrdMst SET PrdCode = 'PCM' WHERE PrdId = 1");
        // A fatal failure inside a helper only returns from that helper; this wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
        ctx().gBatchCap = "Batch No.     ";
        ctx().gExpiryCap = "Expiry Date   ";
        ui::closeDroppedLists();
        mainWindow->menuItem("mnuPrdRate2")->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        // Without an active subwindow, or with another kind of window in it, w is null and the
        // assertion below keeps the test body from running.
        w = sub ? qobject_cast<RptPrdPurRate*>(sub->widget()) : nullptr;
        ASSERT_TRUE(w);
    }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void pressOk()
    {
        ui::closeDroppedLists();
        // Alt+O is a shortcut of the window holding the button, so that window has to be active
        // before the key is sent.
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
        // The focus moves only if it is outside the window, so a test's own choice of field is
        // kept.
        if (!w->isAncestorOf(QApplication::focusWidget()))
            w->cmdOk->setFocus();
        // Becomes null if the button is destroyed during the run, which ends the wait below.
        // Otherwise the wait is limited to 500 rounds of 10 ms, about five seconds.
        QPointer<QPushButton> ok = w->cmdOk;
        key(Qt::Key_O, Qt::AltModifier);
        // The mnemonic clicks the button as an animated click.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
        // Inside the main window the preview sits in a subwindow, and it is that frame which has
        // to be closed. Without a preview there is nothing to do.
        if (QWidget* p = w->Cr.previewWindow()) {
            auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : p)->close();
            QApplication::processEvents();
        }
    }
    QStringList rows() { return test::dumpRows(work(), "SELECT TmpPurRateId, PrdId FROM TmpPurRate ORDER BY 1"); }
    QByteArray golden(const char* name)
    {
        QFile g(VV_FINDTESTDATA(QStringLiteral("golden/") + name));
        // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not
        // open, the empty result also fails the comparison.
        EXPECT_TRUE(g.open(QIODevice::ReadOnly)) << name;
        return g.readAll();
    }

    QPointer<RptPrdPurRate> w;
};

TEST_F(PurRateWindowTest, CodeAndNameKeptInStepAndTheFileEqualsItsGolden)
{
    EXPECT_EQ(w->windowTitle(), "Product Purchase Rate Report");
    auto* code = w->findChild<QLineEdit*>("txtPrdId");
    auto* name = w->findChild<QComboBox*>("cboProduct");
    ASSERT_TRUE(code && name);
    EXPECT_EQ(name->itemText(0), "Amoxicillin");

    // A code found fills the name; one not found empties the name and the id.
    code->setFocus();
    // Blanks around the code and small letters must still find PCM.
    type(" pcm ");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    EXPECT_EQ(name->currentText(), "Paracetamol 500");
    // The tag holds the product id as text, "0" when no product is matched.
    EXPECT_EQ(ui::tag(code), "1");
    code->setFocus();
    code->selectAll();
    scripted().expect("Product Not found", ui::vbOK, "Validation Message");
    type("zz");
    key(Qt::Key_Tab);
    scripted().verify();
    EXPECT_EQ(name->currentText(), "");
    EXPECT_EQ(ui::tag(code), "0");
    EXPECT_TRUE(code->hasFocus());
    code->clear();
    name->setFocus();
    ui::closeDroppedLists();
    scripted().expect("Product not found.", ui::vbOK, "Validation Message");
    type("Nothing");
    key(Qt::Key_Tab);
    scripted().verify();
    EXPECT_EQ(ui::tag(code), "0");
    // Removes the refused text, so the run below covers all products and fills five rows.
    name->setEditText(QString());

    // File with an empty name writes nothing.
    w->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    // The refusal has to come before the fill, and OK stays enabled so that the clerk can correct
    // the name and try again.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(w->cmdOk->isEnabled());

    w->txtFileName->setFocus();
    type("rates.txt");
    scripted().expectWritten(folder->file("rates.txt"));
    pressOk();
    QFile out(folder->file("rates.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), golden("RptPrdPurRate.txt").toStdString());
    EXPECT_FALSE(w->cmdOk->isEnabled());  // one run per opening
    EXPECT_EQ(rows().size(), 5);
    // The company's header from its name to its postal code, no phone line.
    EXPECT_FALSE(w->Cr.parameter("CompPin").isNull());
    EXPECT_TRUE(w->Cr.parameter("CompPhone").isNull());

    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(rows().isEmpty());
}

// The window's own captions; and the main window's procedure that shows the
// date-wise purchase report with kind 150.
TEST_F(PurRateWindowTest, OwnCaptionsAndTheKind150Procedure)
{
    EXPECT_EQ(w->cmdClose->text(), "C&lose");
    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("File Name :")) << labels.join('|').toStdString();
    EXPECT_FALSE(labels.contains("File Name"));

    // Starts from another kind, so the 150 checked at the end must have been set by the procedure.
    ctx().gDocId = 92;
    mainWindow->ShowPurchase150();
    QApplication::processEvents();
    QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->widget()->objectName(), "RptPurDatewise");
    EXPECT_EQ(sub->widget()->windowTitle(), "Date Wise Purchase Report");
    EXPECT_EQ(ctx().gDocId, 150);
}

TEST_F(PurRateWindowTest, AChosenProductNarrowsTheRun)
{
    auto* name = w->findChild<QComboBox*>("cboProduct");
    name->setFocus();
    ui::closeDroppedLists();
    type("cough syrup");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    w->cmdOk->setFocus();
    pressOk();
    // A single row, id 1 for product 2, found although the name was typed in small letters.
    EXPECT_EQ(rows(), QStringList{"1|2"});
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("Cough Syrup Color : Red"));
}

TEST_F(PurRateWindowTest, AFillThatFailsPartWayWritesNothingAndKeepsTheWindow)
{
    work().execute("INSERT INTO TmpPurRate (TmpPurRateId, PrdId) VALUES (1, 9)");  // another workstation's run
    // The row already there counts as one. The first insert sees 1 and passes, the second sees 2
    // and aborts. ABORT undoes only its own statement, so the first new row disappears only if the
    // whole fill is rolled back.
    work().execute("CREATE TRIGGER third BEFORE INSERT ON TmpPurRate WHEN (SELECT COUNT(*) FROM TmpPurRate) = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w->cmdOk->setFocus();
    scripted().expect("(Printing) disk full");
    pressOk();
    scripted().verify();
    EXPECT_EQ(rows(), QStringList{"1|9"});
    // No report name means the failed fill never got as far as setting up the report.
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    EXPECT_TRUE(w->cmdOk->isEnabled());
    EXPECT_FALSE(work().inTransaction());
}

} // namespace
