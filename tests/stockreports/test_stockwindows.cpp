// The stock valuation window opened from its menu and driven with the
// clerk's keys: its defaults, the godown check, the preview with its heading,
// and the file equal to its golden text.

#include "services/services_fixture.h"

#include "app/VUZIrudiv.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "printing/golden.h"
#include "reports/stock/RptMovItm.h"
#include "reports/stock/RptPrdGdnStk.h"
#include "reports/stock/RptStkVal.h"
#include "reports/stock/rptStkMntDtPrd.h"
#include "reports/stock/rptBnkStkSt.h"
#include "reports/stock/RptStkPosTree.h"
#include "reports/stock/rptStkMntTree.h"
#include "reports/stock/LVWStkMnt.h"
#include "app/appwindows.h"
#include "platform/ui/checktree.h"
#include "reports/common/masterchoice.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "support/window_fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace vv;
using vv::test::scripted;

namespace {

// Paracetamol 500 (Tablets): bought 100 at 1.25, sold 30; Cough Syrup
// (Liquids): bought 20 at 40; Aspirin (Tablets): nothing.
class StockWindowTest : public vv::test::ServicesTest {
protected:
    // The masters, movements and templates go in before the login, which comes last, so a window
    // that fills its lists on opening finds them. The closing stocks the tests count on are 70 for
    // product 1 (100 bought less 30 sold), 20 for product 2 and 0 for product 3, which has no
    // movement but still gets its row in the runs.
    void SetUp() override
    {
        ServicesTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        addUnit(1, "Str");
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (7, 1, 0, 'Tablets'), "
                      "(8, 1, 0, 'Liquids')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId, PrdUnit1Id) VALUES "
                      "(1, 1, 1, 'Paracetamol 500', 7, 1), (2, 1, 1, 'Cough Syrup', 8, 1), (3, 1, 1, 'Aspirin', 7, 1)");
        // Two godowns, although the document lines below name godown 1 alone: the godown-wise run
        // must still give a row for each pair of product and godown.
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main'), (2, 1, 1, 'Back')");
        moved(92, d(4, 10), 1, 100, 1.25);
        moved(92, d(4, 10), 2, 20, 40);
        moved(93, d(4, 20), 1, 30, 2);
        // The templates are copied into the test's own folder. Later tests delete one of them
        // there to make a launch fail after its build has succeeded.
        report::installTemplates(folder->path());
        // A fatal assertion inside a helper returns from that helper alone. The macro makes SetUp
        // stop as well, so no test body runs without its main window.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    // A movement needs both writes: the stock row carries the quantity, and the document line
    // carries the rate that the valuation methods look up. The unit is the base unit, so quantity
    // and rate are repeated unchanged as BasQty and BasRate.
    static void moved(int kind, const QDate& date, long p, double qty, double rate)
    {
        stock(kind, date, p, {1, qty, 0, qty});
        const long sp = document(kind, date);
        // The line number is the highest so far plus one. On the empty table max gives NULL, which
        // coalesce turns into 0, so the first line gets 1.
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) VALUES "
                       "((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, ?, ?, 1, ?, ?, ?, 1)",
                       {sp, p, qty, rate, qty, rate});
    }
    // Opens a window through its menu item and remembers it for pressOk, which therefore works on
    // the window opened last. The result is null when the active child window is of another class;
    // the expectation here does not stop the test, so the callers assert the pointer before using
    // it.
    template <class W> W* menu(const char* item)
    {
        // An open drop-down list is a popup and takes the input meant for the window beneath it,
        // so the helpers close such lists before they trigger or press anything.
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        W* w = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        EXPECT_TRUE(w) << item;
        m_window = w;
        return w;
    }
    // The keys go to whichever widget has the focus, as with a real keyboard, so a test must first
    // put the focus where the text belongs.
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Pending events are handled after the key, so focus changes and slots that the press
        // queued have run by the time the caller checks the result.
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    // Alt+O as the clerk presses it; a preview shown is closed again.
    void pressOk()
    {
        // The guarded pointer turns null if handling the key destroys the button, and the wait
        // below then ends instead of reading a deleted object.
        QPointer<QPushButton> ok = m_window->cmdOk;
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        // A Qt button triggered by its shortcut is held down briefly and sends its click on
        // release. The loop keeps events running until the button is up again, for at most 500 x
        // 10 ms = 5 seconds, so the report's work has started and ended before the checks.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
        previewShown = false;
        // The flag tells about this press alone, being cleared just before. The preview is closed
        // at once, so it cannot stay the active window and take the keys of the next step.
        if (QWidget* p = m_window->Cr.previewWindow()) {
            previewShown = true;
            // Inside the main window's area the preview sits in a frame of its own, and closing
            // that frame removes both. A preview without such a frame is closed directly.
            auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : p)->close();
            QApplication::processEvents();
        }
        // The criteria window is made active again, since closing the preview can leave another
        // child window in front. It must still exist at this point, so a test closes its window
        // itself and not through Ok.
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_window->parentWidget()));
        QApplication::processEvents();
    }
    // Returns a value, so it cannot use a fatal assertion. A golden file that cannot be opened is
    // reported here and read as empty, and the comparison in the caller then fails too.
    QByteArray golden(const char* name)
    {
        QFile g(VV_FINDTESTDATA(QStringLiteral("golden/") + name));
        EXPECT_TRUE(g.open(QIODevice::ReadOnly)) << name;
        return g.readAll();
    }
    // Both groups under the main group "Medicines" (M1), for the product tree.
    static void mainGroup()
    {
        // SetUp leaves both sub groups under main group 0. The tree's keys are a letter and the
        // id, M1 for this main group and S7 for sub group 7, so tests that use those nodes call
        // this first, before the window opens and fills its tree.
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (1, 1, 'Medicines')");
        mst().execute("UPDATE PrdGrpMst SET PrdGrpMnId = 1");
    }
    // The clerk moves to the node and ticks it with Space.
    static void tick(ui::CheckTree* tree, const QString& nodeKey)
    {
        // Space acts on the current node of the focused widget, so the order matters: focus the
        // tree, select the node, let the events run, then press the key.
        ui::closeDroppedLists();
        tree->setFocus();
        tree->selectNode(tree->indexOfKey(nodeKey));
        QApplication::processEvents();
        key(Qt::Key_Space);
    }
    // A guarded pointer, so it turns null when the window is deleted rather than pointing at freed
    // memory.
    QPointer<reports::ReportCriteriaWindow> m_window;
    bool previewShown = false;
};

// One window goes through refusal, preview, file and close in turn, and the steps depend on each
// other: a run id of 0 proves that the refusal came before a build, and the later counts follow
// the id that the last Ok left behind.
TEST_F(StockWindowTest, ValuationChecksTheGodownRunsToThePreviewAndWritesItsFile)
{
    auto* w = menu<reports::RptStkVal>("mnuStkVal2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Stock Valuation Report");
    auto* asOn = w->findChild<ui::DatePicker*>("DTPDate");
    ASSERT_TRUE(asOn);
    EXPECT_EQ(asOn->value(), QDate(2025, 3, 31));  // today lies after the year
    EXPECT_TRUE(w->OptVal[0]->isChecked());
    EXPECT_FALSE(w->groups->CmbSelected->isEnabled());

    // "Selected" godown without a name: refused, the focus in the list, the bar still shown.
    w->godowns->OptSelected->setFocus();
    w->godowns->OptSelected->setChecked(true);
    // The box is announced before the key is pressed, because the press itself runs the check that
    // shows it. The verification afterwards catches a box that never came.
    scripted().expect("Please select Godown", ui::vbInformation, "Message..");
    pressOk();
    scripted().verify();
    ui::closeDroppedLists();
    EXPECT_EQ(QApplication::focusWidget(), w->godowns->CmbSelected);
    EXPECT_TRUE(w->pg->isVisible());
    EXPECT_EQ(w->runId(), 0);

    w->godowns->OptAll->setChecked(true);
    w->OptVal[0]->setFocus();
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptStkVal.rpt");
    EXPECT_EQ(w->Cr.parameter("RptHdng").toString(),
              "Stock Valuation Report As On Date 31/03/2025  For All Godowns");
    EXPECT_GT(w->runId(), 0);

    // File: an empty name is refused at the launch, after the run's rows are
    // written (one per product); a name writes the text.
    ctx().gCnWork->execute("DELETE FROM TempTbl1");
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    // The report object still remembers the preview's template. Resetting it lets the empty file
    // name further down prove that the refused Ok launched no report.
    w->Cr.reset();
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(w->txtFileName->hasFocus());
    // The table was emptied before this press, so the three rows can only come from the build that
    // went ahead of the name check. Aspirin is among them although it never moved.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork,
                             QStringLiteral("SELECT COUNT(*) FROM TempTbl1 WHERE TempTbl1Id = %1").arg(w->runId())),
              QStringList({"3"}));
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    // The refusal has put the focus in the file name box, so the name can be typed without moving
    // there. A bare name ends up in the program folder.
    type("stkval.txt");
    scripted().expectWritten(folder->file("stkval.txt"));
    pressOk();
    QFile out(folder->file("stkval.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), golden("RptStkVal.txt").toStdString());

    // Closing the window drops its run.
    const qint64 run = w->runId();
    // The run id was copied beforehand, since the window need not outlive its closing.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT COUNT(*) FROM TempTbl1 WHERE TempTbl1Id = %1").arg(run)),
              QStringList({"0"}));
}

// The group check comes before the build, which the run id of 0 shows. The same criteria are then
// printed through both templates, one for each grouping.
TEST_F(StockWindowTest, GodownWiseStockChecksTheGroupAndRunsEveryPairToThePreview)
{
    auto* w = menu<reports::RptPrdGdnStk>("mnuGdnStk2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Product Stock");
    EXPECT_TRUE(w->OptGdnGr->isChecked());
    EXPECT_EQ(w->findChild<ui::DatePicker*>("DTPFrDt")->value(), QDate(2024, 4, 1));
    EXPECT_EQ(w->findChild<ui::DatePicker*>("DTPToDt")->value(), QDate(2025, 3, 31));

    w->groups->OptSelected->setFocus();
    w->groups->OptSelected->setChecked(true);
    scripted().expect("Please select product group", ui::vbInformation, "Message..");
    pressOk();
    scripted().verify();
    ui::closeDroppedLists();
    EXPECT_EQ(QApplication::focusWidget(), w->groups->CmbSelected);
    EXPECT_EQ(w->runId(), 0);

    w->groups->OptAll->setChecked(true);
    // Focus alone does not check a radio button, so OptGdnGr, checked since the opening, still
    // decides the template of this run. The other template appears only after OptPrdGr is really
    // checked further down.
    w->OptPrdGr->setFocus();
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptGdnPrdStk.rpt");
    EXPECT_EQ(w->Cr.parameter("DateRange").toString(), "From 01-04-2024 To 31-03-2025");
    // Three products in two godowns; Paracetamol 500 in Main: 100 in, 30 out.
    const QString run = QString::number(w->runId());
    // Three products in two godowns give 3 x 2 = 6 rows, so pairs without stock or movement are
    // written too.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, "SELECT COUNT(*) FROM StkMntGdn WHERE StkGdnId = " + run),
              QStringList({"6"}));
    // Opening 0 plus 100 received less 30 issued gives the closing 70.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, "SELECT OpQty, RctQty, IsuQty, ClStk FROM StkMntGdn WHERE StkGdnId = " +
                                                 run + " AND PrdId = 1 AND GdnId = 1"),
              QStringList({"0|100|30|70"}));
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("Paracetamol 500"));

    w->OptPrdGr->setChecked(true);
    pressOk();
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptPrdGdnStk.rpt");
}

TEST_F(StockWindowTest, MovingItemsWindowsSortTheirRunByTheMovement)
{
    // Paracetamol 500 moved 130, Aspirin nothing (both Tablets); Cough Syrup 20 (Liquids).
    // The template's groups come first, then the movement within each group.
    const auto products = [](reports::RptMovItm* w) {
        // Reads the order of the products out of the rendered report instead of the table, because
        // the sorting under test is the template's. A name missing from the text is left out of
        // the list, so the sort below never compares a position of -1.
        QStringList names;
        const QString text = report::documentText(w->Cr.render());
        for (const char* n : {"Paracetamol 500", "Cough Syrup", "Aspirin"})
            if (text.contains(n))
                names << QString::fromLatin1(n);
        std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
            return text.indexOf(a) < text.indexOf(b);
        });
        return names;
    };
    auto* slow = menu<reports::RptMovItm>("mnuSlwMov2");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->windowTitle(), "Slow Moving Items Report");
    // "Selected" without a group: every product.
    slow->groups->OptSelected->setChecked(true);
    slow->OptVal[0]->setFocus();
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(slow->Cr.parameter("RptHdng").toString(),
              "Slow Moving Items Report From 01/04/2024 To 31/03/2025  For All Godowns");
    // Liquids stands before Tablets, so Cough Syrup (20) leads although Aspirin moved less. Within
    // Tablets the smaller movement comes first: Aspirin with 0, then Paracetamol 500 with 130.
    EXPECT_EQ(products(slow), QStringList({"Cough Syrup", "Aspirin", "Paracetamol 500"}));
    slow->close();

    auto* fast = menu<reports::RptMovItm>("mnuFstMov2");
    ASSERT_TRUE(fast);
    fast->groups->OptSelected->setChecked(true);
    fast->OptVal[0]->setFocus();
    // The slow window took the same "Selected" without a name as every product; the fast window
    // refuses it, and does so before building, so its run id stays 0.
    scripted().expect("Please select the product group name.", ui::vbInformation, "Validation Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(fast->runId(), 0);
    fast->groups->OptAll->setChecked(true);
    pressOk();
    // The groups keep their order and only the order inside Tablets turns round: 130 before 0.
    // Sorted by movement alone, Paracetamol 500 would stand before Cough Syrup.
    EXPECT_EQ(products(fast), QStringList({"Cough Syrup", "Paracetamol 500", "Aspirin"}));
    fast->close();

    auto* none = menu<reports::RptMovItm>("mnuNonMov2");
    ASSERT_TRUE(none);
    none->OptVal[0]->setFocus();
    pressOk();
    // The other two products have a purchase inside the default period, which is the whole year,
    // so Aspirin is the one left.
    EXPECT_EQ(products(none), QStringList({"Aspirin"}));
}

// The slow and non-moving windows make the five date checks; the fast window
// only checks 1, 3 and 5, so a to date before the year meets "From Date
// Should not be Greater than To Date". A file without a name is refused
// after the run's rows are written.
TEST_F(StockWindowTest, MovingItemsDateChecksAndAFileWithoutAName)
{
    const QString outOfYear = "Out of financial year.";
    const QString fromAfterTo = "From Date Should not be Greater than To Date";
    struct Case {
        const char* menuItem;
        QDate from, to;
        QString message, focus;
    } const cases[] = {
        {"mnuSlwMov2", d(4, 1), QDate(2024, 3, 31), outOfYear, "DTPFrDt"},
        {"mnuFstMov2", d(4, 1), QDate(2024, 3, 31), fromAfterTo, ""},
        {"mnuNonMov2", d(4, 1), QDate(2024, 3, 31), outOfYear, "DTPFrDt"},
    };
    // The to date lies one day before the year and before the from date, so it breaks two rules at
    // once. The message that appears shows which check the window makes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menuItem) + " " + c.to.toString(Qt::ISODate).toStdString());
        auto* w = menu<reports::RptMovItm>(c.menuItem);
        ASSERT_TRUE(w);
        w->findChild<ui::DatePicker*>("DTPFrDt")->setValue(c.from);
        w->findChild<ui::DatePicker*>("DTPToDt")->setValue(c.to);
        w->OptVal[0]->setFocus();
        scripted().expect(c.message);
        pressOk();
        scripted().verify();
        ui::closeDroppedLists();
        // The fast window's case names no control, so its focus is left unchecked.
        if (!c.focus.isEmpty())
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(w->runId(), 0);
        // The window is closed so that the next case starts from a newly opened one with its own
        // defaults and a run id of 0.
        w->close();
        QApplication::processEvents();
    }

    auto* slow = menu<reports::RptMovItm>("mnuSlwMov2");
    ASSERT_TRUE(slow);
    slow->optFile->setFocus();
    slow->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(slow->txtFileName->hasFocus());
    // An id above 0 with three rows shows the order inside Ok: the run is built first, and the
    // file name is looked at when the report is launched.
    ASSERT_GT(slow->runId(), 0);
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork,
                             QStringLiteral("SELECT COUNT(*) FROM TempTbl1 WHERE TempTbl1Id = %1").arg(slow->runId())),
              QStringList({"3"}));
}

// "All" sets the choice's tag to "0" and keeps its text: "Selected" again
// finds no group (every product) and no godown ("Please select Godown").
// The unit list drops down when it gets the focus.
TEST_F(StockWindowTest, MovingItemsAllForgetsTheFoundGroupAndGodown)
{
    auto* slow = menu<reports::RptMovItm>("mnuSlwMov2");
    ASSERT_TRUE(slow);
    // Finds a master by typing, switches to "All" and back to "Selected". The caller then presses
    // Ok in a state where the box still shows the name but no longer stands for the record.
    const auto findThenAll = [&](reports::MasterChoice* m, const QString& name) {
        m->OptSelected->setChecked(true);
        m->CmbSelected->setFocus();
        QApplication::processEvents();
        // Taking the focus can drop the list down, and the typed letters would then go to the
        // popup instead of the edit box.
        ui::closeDroppedLists();
        type(name);
        // Leaving the box is what looks the typed name up and stores the result in the tag.
        key(Qt::Key_Tab);
        ui::closeDroppedLists();
        // Without a found record at this point, the "0" expected below would not show that "All"
        // had forgotten anything.
        ASSERT_NE(ui::tag(m->CmbSelected), "");
        m->OptAll->setChecked(true);
        EXPECT_EQ(ui::tag(m->CmbSelected), "0");
        EXPECT_EQ(m->CmbSelected->currentText(), name);
        m->OptSelected->setChecked(true);
    };
    findThenAll(slow->groups, "Liquids");
    slow->OptVal[0]->setFocus();
    pressOk();
    // Had the Liquids group still been in force, the run would hold product 2 alone. All three
    // products show that the name left in the box is not used.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork,
                             QStringLiteral("SELECT PrdId FROM TempTbl1 WHERE TempTbl1Id = %1 ORDER BY PrdId")
                                 .arg(slow->runId())),
              QStringList({"1", "2", "3"}));

    findThenAll(slow->godowns, "Main");
    slow->OptVal[0]->setFocus();
    const qint64 run = slow->runId();
    scripted().expect("Please select Godown", ui::vbInformation, "Message..");
    pressOk();
    scripted().verify();
    // The run id is the one from before the press, so the godown was refused before any new build
    // began.
    EXPECT_EQ(slow->runId(), run);

    slow->CboUnit->setFocus();
    // The list may open a moment after the focus arrives, so the check waits up to 3 seconds for
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow->CboUnit->view()->isVisible(); }, 3000));
    ui::closeDroppedLists();

    // The outputs carry no key letters; the file box is open whatever the output.
    EXPECT_EQ(QStringList({slow->optScreen->text(), slow->optPrinter->text(), slow->optFile->text()}),
              QStringList({"Screen", "Printer", "File"}));
    EXPECT_TRUE(slow->optScreen->isChecked());
    EXPECT_TRUE(slow->txtFileName->isEnabled());
    QStringList labels;
    for (const QLabel* l : slow->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("File Name :")) << labels.join(',').toStdString();
}

// A group list that cannot be read is told in the window's fill step, and
// the window opens with its godowns.
TEST_F(StockWindowTest, MovingItemsWindowsOpenWhenTheGroupListCannotBeRead)
{
    // Renaming the table makes the group query fail while the godown table stays readable. The
    // name is put back at the end of the test.
    mst().execute("ALTER TABLE PrdGrpMst RENAME TO PrdGrpGone");
    const struct {
        const char* menuItem;
        QString step;
    } cases[] = {{"mnuSlwMov2", "(Populating) "}, {"mnuNonMov2", "(PopCombo) "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuItem);
        // Announced before the menu item is triggered, because the window fills its lists while it
        // opens. Each window reports the failure under its own step name.
        scripted().expect(c.step, ui::vbInformation, "Information Message");
        auto* w = menu<reports::RptMovItm>(c.menuItem);
        scripted().verify();
        ASSERT_TRUE(w);
        EXPECT_TRUE(scripted().shown().back().text.startsWith(c.step));
        // Both godowns are listed, so the failed group step did not stop the steps after it.
        EXPECT_EQ(w->godowns->CmbSelected->count(), 2);
        w->close();
        QApplication::processEvents();
    }
    mst().execute("ALTER TABLE PrdGrpGone RENAME TO PrdGrpMst");
}

// A failed build is told as "(PopTemTbl) ", after the previous run's rows
// were deleted and committed on their own; a refused file name leaves the
// bar shown; a failed launch is told as "(Ok Click) " and a failed delete at
// the close as "(Form Unload) ", each with number and description.
TEST_F(StockWindowTest, MovingItemsTellEachFailureInItsStep)
{
    // The pattern asks for a known step name in brackets, an error number that may be negative,
    // and at least the start of a description after one blank.
    const QRegularExpression named("^\\((PopTemTbl|Ok Click|Form Unload)\\) -?\\d+ \\S");
    const auto last = [] { return scripted().shown().back(); };
    auto* slow = menu<reports::RptMovItm>("mnuSlwMov2");
    ASSERT_TRUE(slow);
    slow->OptVal[0]->setFocus();
    pressOk();
    const qint64 first = slow->runId();
    ASSERT_GT(first, 0);
    QStringList bar;
    // Notes at each move of the bar whether the step text is visible, as "1" or "0". It is
    // connected after the first Ok, so it covers the presses from here on, and it ends with the
    // window, which is the connection's context object.
    QObject::connect(slow->pg, &QProgressBar::valueChanged, slow,
                     [&] { bar << QString::number(slow->picMsg->isVisible()); });

    // The trigger aborts the first insert, so the build fails after the old rows were deleted and
    // before a new one is stored.
    ctx().gCnWork->execute("CREATE TEMP TRIGGER full BEFORE INSERT ON TempTbl1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(PopTemTbl) ", ui::vbInformation, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_FALSE(previewShown);
    EXPECT_TRUE(named.match(last().text).hasMatch()) << last().text.toStdString();
    EXPECT_TRUE(last().text.contains("disk full")) << last().text.toStdString();
    // The three rows of the first run are gone as well: their deletion was already committed when
    // the insert failed.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, "SELECT COUNT(*) FROM TempTbl1"), QStringList({"0"}));
    ctx().gCnWork->execute("DROP TRIGGER full");

    // The bar alone shows the build, no step text beside it.
    slow->optFile->setFocus();
    slow->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(slow->pg->isVisible());
    EXPECT_FALSE(bar.isEmpty());
    EXPECT_FALSE(bar.contains("1")) << bar.join(',').toStdString();
    EXPECT_FALSE(slow->picMsg->isVisible());

    slow->optScreen->setChecked(true);
    // The moving items run on the same template file as the valuation. With it removed the build
    // still succeeds and the launch fails, which gives the other step name.
    QFile::remove(folder->file("RptStkVal.rpt"));
    slow->OptVal[0]->setFocus();
    scripted().expect("(Ok Click) ", ui::vbInformation, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(named.match(last().text).hasMatch()) << last().text.toStdString();
    // A trapped error hides the bar, unlike the refused file name above, which leaves it standing.
    EXPECT_FALSE(slow->pg->isVisible());

    // A SQLite trigger fires for each row deleted, so it needs rows to refuse. The last Ok left
    // some, because its build finished before the launch failed.
    ctx().gCnWork->execute("CREATE TEMP TRIGGER keep BEFORE DELETE ON TempTbl1 BEGIN SELECT RAISE(ABORT, 'locked'); END");
    scripted().expect("(Form Unload) ", ui::vbInformation, "Information Message");
    slow->close();
    QApplication::processEvents();
    scripted().verify();
    EXPECT_TRUE(named.match(last().text).hasMatch()) << last().text.toStdString();
    ctx().gCnWork->execute("DROP TRIGGER keep");
}

} // namespace

// Goes through the list, the two refusals, the preview, the fixed file and a failed build in one
// window. The ticks set near the start stay in force for the runs further down.
TEST_F(StockWindowTest, DateWiseMovementChecksItsCriteriaAndPrintsTheTickedProductsDayByDay)
{
    auto* w = menu<reports::rptStkMntDtPrd>("mnuStkMntDtWise2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Stock Movement - Date Wise");
    auto* start = w->findChild<ui::DatePicker*>("dtpStartDate");
    auto* end = w->findChild<ui::DatePicker*>("dtpEndDate");
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->value(), QDate(2024, 4, 1));
    EXPECT_EQ(end->value(), QDate(2025, 3, 31));
    EXPECT_TRUE(w->godowns->OptAll->isChecked());
    EXPECT_FALSE(w->godowns->CmbSelected->isEnabled());
    EXPECT_EQ(w->CboUnit->currentText(), "Base Unit");
    ui::ReportList* list = w->lvwProducts;
    ASSERT_EQ(list->rowCount(), 3);
    // The list is in name order, so row numbers do not match product ids: row 0 is product 3, row
    // 1 product 2 and row 2 product 1.
    EXPECT_EQ(list->text(0, 1), "Aspirin");
    EXPECT_EQ(list->text(2, 1), "Paracetamol 500");
    // Column 2 belongs to the list but has no width, so the clerk does not see it.
    EXPECT_EQ(list->colWidth(2), 0);
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(list->isChecked(r));

    // "Select All" ticks and clears every product.
    w->chkSelAll->setFocus();
    key(Qt::Key_Space);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(list->isChecked(r));
    key(Qt::Key_Space);
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(list->isChecked(r));

    // The clerk ticks Cough Syrup and Paracetamol 500 (entering the list stands on its first row).
    list->setFocus();
    // From the first row, one step down reaches Cough Syrup and a second one Paracetamol 500.
    // Aspirin in row 0 stays unticked.
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_FALSE(list->isChecked(0));
    EXPECT_TRUE(list->isChecked(1));
    EXPECT_TRUE(list->isChecked(2));

    // The start after the end, then "Selected" without a godown: refused, no
    // run, the bar shown before the checks still standing.
    start->setValue(QDate(2024, 5, 10));
    end->setValue(QDate(2024, 5, 9));
    scripted().expect("Start Date should be less than end date", ui::vbInformation, "Billing..");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(w->pg->isVisible());
    start->setValue(QDate(2024, 4, 1));
    end->setValue(QDate(2025, 3, 31));
    w->godowns->OptSelected->setFocus();
    w->godowns->OptSelected->setChecked(true);
    scripted().expect("Select Godown name.", ui::vbInformation, "Validation Message");
    pressOk();
    scripted().verify();
    ui::closeDroppedLists();
    EXPECT_EQ(QApplication::focusWidget(), w->godowns->CmbSelected);
    EXPECT_TRUE(w->pg->isVisible());
    EXPECT_EQ(w->runId(), 0);
    // Back to "All", since the empty "Selected" choice would refuse the next Ok too.
    w->godowns->OptAll->setChecked(true);

    w->optScreen->setFocus();
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "rptStkMntDtPrd.rpt");
    EXPECT_EQ(w->Cr.parameter("DateValues").toString(),
              "From date : 01/04/2024  To Date : 31/03/2025  For All Godowns");
    EXPECT_GT(w->runId(), 0);

    // "&File" always writes StkLdgr.txt in the program folder.
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("StkLdgr.txt"));
    pressOk();
    QFile out(folder->file("StkLdgr.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), golden("StkLdgr.txt").toStdString());

    // A build that fails is named "(InsertStockRecord) " with its number and text.
    ctx().gCnWork->execute("CREATE TEMP TRIGGER refuseLine BEFORE INSERT ON StkMntDtPrd BEGIN SELECT RAISE(ABORT, "
                           "'disk full'); END");
    // Back to the screen output, so the failure met here comes from the build and not from writing
    // a file.
    w->optScreen->setFocus();
    w->optScreen->setChecked(true);
    scripted().expect("(InsertStockRecord) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    ctx().gCnWork->execute("DROP TRIGGER refuseLine");

    const qint64 run = w->runId();
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork,
                             QStringLiteral("SELECT COUNT(*) FROM StkMntDtPrd WHERE StdId = %1").arg(run)),
              QStringList({"0"}));
}

// Each trapped step of the date-wise movement tells its failure as its label,
// the number and the description under "Information Message".
TEST_F(StockWindowTest, DateWiseMovementTellsEachFailureUnderItsLabel)
{
    // The table is away before the window opens, because the product list is filled during
    // opening. The window must still open, and the table returns at once for the later steps.
    mst().execute("ALTER TABLE PrdMst RENAME TO PrdMstAway");
    scripted().expect("(PopListView) ", ui::vbOK, "Information Message");
    auto* w = menu<reports::rptStkMntDtPrd>("mnuStkMntDtWise2");
    ASSERT_TRUE(w);
    scripted().verify();
    mst().execute("ALTER TABLE PrdMstAway RENAME TO PrdMst");

    w->godowns->OptSelected->setFocus();
    w->godowns->OptSelected->setChecked(true);
    // Renamed only now, after the window has filled its godown list, so the single query that
    // fails is the lookup made on leaving the box.
    mst().execute("ALTER TABLE GdnMst RENAME TO GdnMstAway");
    scripted().expect("(Gdn Validate) ", ui::vbOK, "Information Message");
    w->godowns->CmbSelected->setFocus();
    QApplication::processEvents();
    ui::closeDroppedLists();
    type("Main");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    scripted().verify();
    mst().execute("ALTER TABLE GdnMstAway RENAME TO GdnMst");
    // The text is cleared and "All" chosen, otherwise the godown check would stop the next Ok
    // before it reached the missing template.
    w->godowns->CmbSelected->setEditText(QString());
    w->godowns->OptAll->setChecked(true);

    // A missing template: the Ok's own box, the bar hidden after it.
    ASSERT_TRUE(QFile::remove(folder->file("rptStkMntDtPrd.rpt")));
    w->optScreen->setFocus();
    scripted().expect("(Ok Click) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_FALSE(w->pg->isVisible());
    // A precondition of the next step: the build wrote its run before the launch failed, so
    // closing the window has something to delete.
    ASSERT_GT(w->runId(), 0);

    ctx().gCnWork->execute("ALTER TABLE StkMntDtPrd RENAME TO StkMntDtPrdAway");
    scripted().expect("(Form Unload) ", ui::vbOK, "Information Message");
    w->close();
    QApplication::processEvents();
    scripted().verify();
    ctx().gCnWork->execute("ALTER TABLE StkMntDtPrdAway RENAME TO StkMntDtPrd");
    // Goes over all the boxes of the test, so each one, whatever its step, must start with a
    // bracket and carry a number after the label.
    for (const auto& m : scripted().shown())
        EXPECT_TRUE(m.text.startsWith('(') && m.text.contains(QRegularExpression("\\) -?\\d+ "))) << m.text.toStdString();
}

// A stock position that cannot be written: "Populating " + number + " " +
// description under "Information Message".
TEST_F(StockWindowTest, PositionThatCannotBeWrittenSaysPopulating)
{
    mainGroup();
    auto* w = menu<reports::RptStkPosTree>("mnuStkPos2");
    ASSERT_TRUE(w);
    // The date is set inside the year, so the date check passes and the Ok reaches the build. No
    // node is ticked here, as this window opens with its groups already chosen.
    w->findChild<ui::DatePicker*>("DTPDate")->setValue(QDate(2025, 3, 31));
    ctx().gCnWork->execute("CREATE TEMP TRIGGER refused BEFORE INSERT ON StkPos BEGIN SELECT RAISE(ABORT, "
                           "'disk full'); END");
    scripted().expect("Populating ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    ctx().gCnWork->execute("DROP TRIGGER refused");
    ASSERT_FALSE(scripted().shown().empty());
    const QString text = scripted().shown().back().text;
    EXPECT_TRUE(text.startsWith("Populating ") && text.endsWith(" disk full")) << text.toStdString();
}

TEST_F(StockWindowTest, BankStatementTakesThePercentageAsTypedAndPrintsTheSourcesProducts)
{
    mainGroup();
    mst().execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (50, 1, 'Zeta Pharma')");
    // The source supplies product 2 alone, so the file written after choosing it must hold Cough
    // Syrup and neither of the other two.
    mst().execute("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, 2, 50)");
    auto* w = menu<reports::rptBnkStkSt>("mnuBnkStk2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Bank Stock Statement");
    EXPECT_TRUE(w->tree->optStk[2]->isChecked());
    EXPECT_TRUE(w->OptVal[0]->isChecked());
    EXPECT_FALSE(w->FrVal->isEnabled());
    EXPECT_FALSE(w->txtRate->isEnabled());

    // "Print with &Rate", then the percentage: a sign first only, digits, one decimal point.
    w->chRate->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(w->FrVal->isEnabled());
    ASSERT_TRUE(w->txtRate->isEnabled());
    // The first case, letter by letter: + is kept as the first sign, - is dropped as it is not
    // first, 1 stays, x goes, 0 stays, / goes, the point and 5 stay, the second point goes and 2
    // stays, giving +10.52. The order of the cases matters: the last one leaves 10 in the box, the
    // percentage of the run below.
    const struct {
        const char* typed;
        const char* kept;
    } boxes[] = {{"+-1x0/.5.2", "+10.52"}, {"10/2", "102"}, {"1,5", "15"}, {"-10", "-10"}, {"10", "10"}};
    for (const auto& b : boxes) {
        w->txtRate->setFocus();
        // The old text is selected so that typing replaces it; otherwise each case would add to
        // the one before.
        w->txtRate->selectAll();
        type(QString::fromLatin1(b.typed));
        EXPECT_EQ(w->txtRate->text(), b.kept) << b.typed;
    }

    // "Selected" without a godown, then the start after the end: refused, no run.
    w->tree->godowns->OptSelected->setFocus();
    w->tree->godowns->OptSelected->setChecked(true);
    scripted().expect("Please select Godown", ui::vbInformation, "Message..");
    pressOk();
    scripted().verify();
    w->tree->godowns->OptAll->setChecked(true);
    auto* start = w->findChild<ui::DatePicker*>("dtpStartDate");
    start->setValue(QDate(2025, 3, 31));
    w->findChild<ui::DatePicker*>("dtpEndDate")->setValue(QDate(2025, 3, 30));
    scripted().expect("Start Date can not be greater than End Date", ui::vbInformation, "Validation Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->runId(), 0);
    start->setValue(QDate(2024, 4, 1));
    w->findChild<ui::DatePicker*>("dtpEndDate")->setValue(QDate(2025, 3, 31));

    // Every product of the ticked groups is written, rates raised by 10 %.
    // Picture1 says the window's words beside the bar while it builds, and is
    // cleared once the report has run.
    tick(w->tree->TvwPrd, "M1");
    w->optScreen->setFocus();
    QStringList said;
    // Notes the words shown at each step of the bar. Values of 0 are passed over, as the bar's
    // reset is not part of the build, and a hidden label is recorded as such so that it would
    // spoil the comparison.
    const auto watch = QObject::connect(w->pg, &QProgressBar::valueChanged, w, [&](int done) {
        if (done > 0)
            said << (w->picMsg->isVisible() ? w->picMsg->text() : QStringLiteral("(hidden)"));
    });
    pressOk();
    // Disconnected before the checks, so the later presses add nothing to the list.
    QObject::disconnect(watch);
    EXPECT_TRUE(previewShown);
    ASSERT_FALSE(said.isEmpty());
    said.removeDuplicates();
    EXPECT_EQ(said, QStringList({"Generating Report. Please Wait ..."}));
    EXPECT_EQ(w->picMsg->text(), "");
    EXPECT_FALSE(w->pg->isVisible());
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "rptBnkStVal.rpt");
    // The rates are the last purchase rates raised by 10 percent: 1.25 x 1.1 = 1.375 and 40 x 1.1
    // = 44. Product 3 was never bought and stays at 0. Rounding to four places removes binary
    // residue from the text compared.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT PrdId, OpQty, RctQty, IsuQty, ClStk, "
                                                            "round(Rate, 4) FROM StkMnt WHERE StkId = %1 ORDER BY PrdId")
                                                 .arg(w->runId())),
              QStringList({"1|0|100|30|70|1.375", "2|0|20|0|20|44", "3|0|0|0|0|0"}));

    // The source prints its products alone; "&File" writes StockMVRpt.txt.
    w->tree->cmbSource->setFocus();
    QApplication::processEvents();
    ui::closeDroppedLists();
    type("zeta pharma");
    // The name was typed in small letters; after Return the box shows the spelling of the account
    // master.
    key(Qt::Key_Return);
    EXPECT_EQ(w->tree->cmbSource->currentText(), "Zeta Pharma");
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("StockMVRpt.txt"));
    pressOk();
    QFile out(folder->file("StockMVRpt.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The movement report writes a file of the same name, so this window has a golden text of its
    // own.
    EXPECT_EQ(out.readAll().toStdString(), golden("StockMVRpt-bank.txt").toStdString());

    // A build that fails is told and prints nothing: no run reads as complete.
    ctx().gCnWork->execute("CREATE TEMP TRIGGER full BEFORE INSERT ON StkMnt BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w->optScreen->setFocus();
    w->optScreen->setChecked(true);
    // This window's box carries the step and the description without a number, and its title has a
    // small m, unlike the other windows' boxes.
    scripted().expect("(Printing) disk full", ui::vbOK, "Information message");
    pressOk();
    scripted().verify();
    EXPECT_FALSE(previewShown);
    ctx().gCnWork->execute("DROP TRIGGER full");
}

TEST_F(StockWindowTest, PositionStartsWithEveryGroupAndPrintsTheLevelsToItsFile)
{
    mainGroup();
    // Levels for product 1 in both godowns: the report for all godowns adds them, so its minimum
    // is 60 + 40 = 100 and its maximum 120 + 80 = 200. Products 2 and 3 have no levels.
    mst().execute("INSERT INTO PrdGdnSet (PrdGdnSetId, NewId, PrdId, GdnId, MinLevel, MaxLevel) VALUES "
                  "(1, 1, 1, 1, 60, 120), (2, 1, 1, 2, 40, 80)");
    auto* w = menu<reports::RptStkPosTree>("mnuStkPos2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Stock Position Report");
    EXPECT_TRUE(w->tree->chSel->isChecked());
    EXPECT_TRUE(w->tree->TvwPrd->isChecked(w->tree->TvwPrd->indexOfKey("S7")));
    EXPECT_FALSE(w->tree->TxtQty->isEnabled());

    // Outside the year: refused with the focus on the date; the message of
    // the run is up before the checks and stays.
    auto* asOn = w->findChild<ui::DatePicker*>("DTPDate");
    asOn->setValue(QDate(2025, 4, 2));
    scripted().expect("Out of financial year.", ui::vbInformation, "Validation Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), asOn);
    EXPECT_TRUE(w->picMsg->isVisible());
    EXPECT_EQ(w->picMsg->text(), "Generating Report. Please Wait ...");
    asOn->setValue(QDate(2025, 3, 31));

    // "File" without a name: the run's rows are written first (the levels
    // summed over both godowns), then the name is refused at the launch with
    // the focus in the box, the bar and the message still standing and no
    // report run; with a name the rows go to the file.
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    w->Cr.reset();
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(w->txtFileName->hasFocus());
    ASSERT_GT(w->runId(), 0);
    // Product 1 holds 70 against a minimum of 100, so it is 30 short and not over. Product 2 has
    // no levels, which counts as a maximum of 0, so its whole stock of 20 is over-stock.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork,
                             QStringLiteral("SELECT PrdId, BalStk, MinLevel, MaxLevel, Dificit, OverStk FROM StkPos "
                                            "WHERE StkPosId = %1 ORDER BY PrdId")
                                 .arg(w->runId())),
              QStringList({"1|70|100|200|30|0", "2|20|0|0|0|20", "3|0|0|0|0|0"}));
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    EXPECT_TRUE(w->pg->isVisible());
    EXPECT_TRUE(w->picMsg->isVisible());
    EXPECT_EQ(w->picMsg->text(), "Generating Report. Please Wait ...");
    type("stkpos.txt");
    scripted().expectWritten(folder->file("stkpos.txt"));
    pressOk();
    QFile out(folder->file("stkpos.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), golden("RptStkPos.txt").toStdString());

    // Ticking this box switches to the other template, which also takes the source line and a
    // note. The note is passed even when it is empty.
    w->chkSpec->setFocus();
    key(Qt::Key_Space);
    w->optScreen->setChecked(true);
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptStkPosSpec.rpt");
    EXPECT_EQ(w->Cr.parameter("PrdSource").toString(), "Source of the Product/Supplier : All  For All Godowns");
    ASSERT_TRUE(w->Cr.hasParameter("Note"));
    EXPECT_EQ(w->Cr.parameter("Note").toString(), "");

    // A run that fails tells its description and number under "Error Message".
    ASSERT_TRUE(QFile::remove(folder->file("RptStkPosSpec.rpt")));
    scripted().expect(" : 20507", ui::vbOK, "Error Message");
    pressOk();
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);

    // A build that fails is told, and no report runs on the rows it failed
    // to write.
    ctx().gCnWork->execute("CREATE TRIGGER full BEFORE INSERT ON StkPos BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w->Cr.reset();
    // The number of boxes shown so far is kept, so the search below looks at the boxes of this
    // press alone. It does not matter which of them mentions the trigger's text, as long as one
    // does.
    const size_t from = scripted().shown().size();
    scripted().setLenient(true);
    pressOk();
    scripted().setLenient(false);
    ctx().gCnWork->execute("DROP TRIGGER full");
    bool told = false;
    for (size_t m = from; m < scripted().shown().size(); ++m)
        told = told || scripted().shown()[m].text.contains("disk full");
    EXPECT_TRUE(told);
    // The report object was reset just before the press, so an empty name means that no launch
    // followed the failed build.
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty()) << "no template was run";
}

// Each stock window opens at its size and place in twips, every control it
// shows whole inside it and none over another.
TEST_F(StockWindowTest, EachWindowTakesItsSizeAndPlaceWithEveryControlInside)
{
    // Each entry gives a window's name, then its left and top, then its width and height. The
    // slow, fast and non-moving windows share one set of figures.
    test::expectRegisteredWindowsInPlace({
        {"rptStkMntDtPrd", {1000, 500, 9375, 6045}}, {"RptStkLdgParty", {3000, 1000, 7530, 5115}},
        {"RptPhrmStkLedg", {2000, 2000, 7020, 5010}}, {"RptPendDC", {2500, 1500, 5340, 3540}},
        {"LVWStkMnt", {10, 1000, 11880, 7200}}, {"rptBnkStkSt", {200, 100, 11505, 6825}},
        {"RptSlwMovItm", {1500, 1000, 8370, 5115}}, {"RptFstMovItm", {1500, 1000, 8370, 5115}},
        {"RptNonMovItm", {1500, 1000, 8370, 5115}}, {"RptMedExp", {500, 500, 6525, 4620}},
    });
}

// The compare list drops down on taking the focus in the stock position
// alone; in the movement report it stays closed.
TEST_F(StockWindowTest, OnlyThePositionDropsTheCompareListDown)
{
    mainGroup();
    struct Case {
        const char* menuItem;
        bool drops;
    } const cases[] = {{"mnuStkPos2", true}, {"mnuStkMntRpt2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        // Both windows are opened through their common base class, so the same steps can drive
        // either tree.
        auto* w = menu<reports::StockTreeWindow>(c.menuItem);
        ASSERT_TRUE(w);
        w->tree->optStk[3]->setFocus();
        // The compare list is enabled by this option. A disabled list would not accept the focus,
        // which is why the state is asserted before the focus is moved.
        w->tree->optStk[3]->setChecked(true);
        QApplication::processEvents();
        QComboBox* comp = w->tree->CboComp;
        ASSERT_TRUE(comp->isEnabled());
        comp->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), comp);
        QApplication::processEvents();
        // A list that should open gets up to 3 seconds to do so, since it may drop down after the
        // focus event itself.
        if (c.drops)
            EXPECT_TRUE(QTest::qWaitFor([&] { return comp->view()->isVisible(); }, 3000));
        else
            EXPECT_FALSE(comp->view()->isVisible());
        ui::closeDroppedLists();
        w->close();
        QApplication::processEvents();
    }
}

// The transaction type lists live in the shared context, not in the window, so each use of the
// dialog changes what the next Ok counts. The steps below depend on that order: sales alone first,
// then both lists empty for all kinds.
TEST_F(StockWindowTest, MovementRunsToItsListScreenThePreviewAndItsFile)
{
    mainGroup();
    auto* w = menu<reports::rptStkMntTree>("mnuStkMntRpt2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Stock Movement Report");
    EXPECT_TRUE(w->OptAll->isChecked());
    EXPECT_TRUE(w->tree->optStk[2]->isChecked());
    EXPECT_FALSE(w->FrVal->isEnabled());
    EXPECT_EQ(w->optPrinter->text(), "&Print Preview");
    EXPECT_TRUE(ctx().gRctTypes.isEmpty() && ctx().gIsuTypes.isEmpty());

    // The transaction options: Cancel keeps the lists; Ok with "Sales Invoice" alone counts no receipt.
    const auto transactionOptions = [&](bool tickSale, bool ok) {
        // The dialog is modal, so the key press that opens it does not return until it is closed.
        // The work inside is therefore queued beforehand and runs in the dialog's own event loop.
        // The two flags are captured by value.
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<reports::FrmTransOpt*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_FALSE(d->ChSale->isChecked());  // every box starts unticked
            if (tickSale) {
                d->ChSale->setFocus();
                QTest::keyClick(d->ChSale, Qt::Key_Space);
            }
            if (ok) {
                d->cmdOk->setFocus();
                QTest::keyClick(d->cmdOk, Qt::Key_Space);
            } else {
                // Escape leaves the dialog without storing its choices, so the lists in the
                // context stay as they were.
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        w->CmdTransOpt->setFocus();
        QTest::keyClick(w->CmdTransOpt, Qt::Key_Space);
        QApplication::processEvents();
        // The main window takes the focus back from the closed dialog.
        QApplication::setActiveWindow(mainWindow.get());
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        w->CmdTransOpt->setFocus();
        QApplication::processEvents();
    };
    transactionOptions(true, true);
    // The code is stored with its quotes. Ok writes both lists, and with no receipt box ticked the
    // receipt list becomes empty.
    EXPECT_EQ(ctx().gIsuTypes, "'SALE'");
    EXPECT_EQ(ctx().gRctTypes, "");
    transactionOptions(false, false);
    EXPECT_EQ(ctx().gIsuTypes, "'SALE'");
    tick(w->tree->TvwPrd, "M1");
    w->optScreen->setFocus();
    pressOk();
    reports::LVWStkMnt* list = w->screen();
    ASSERT_TRUE(list);
    // Row 7 follows the layout compared in full below: main group, sub group, Cough Syrup, its
    // total, a blank row, sub group, Aspirin, then this product. The screen shows the name in
    // capitals with padding.
    EXPECT_EQ(list->list->text(7, reports::smProduct), "PARACETAMOL 500    ");
    // One list being filled, the empty one counts nothing, so the purchase of 100 does not appear
    // while the sale of 30 does.
    EXPECT_EQ(list->list->text(7, reports::smRecQty), " ");  // no receipt counted
    EXPECT_EQ(list->list->text(7, reports::smIsuQty), "30.00");
    list->close();
    // Both lists empty again: every stock-in and stock-out kind.
    transactionOptions(false, true);
    // The dialog opens with its boxes unticked, so Ok without a tick empties both lists, and the
    // sales choice made earlier is gone.
    EXPECT_TRUE(ctx().gIsuTypes.isEmpty() && ctx().gRctTypes.isEmpty());

    // "&Screen" with the rate: the list screen by groups with their totals.
    w->chRate->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(w->FrVal->isEnabled());
    w->optScreen->setFocus();
    pressOk();
    // When both lists are empty, Ok puts in the word for all kinds instead, so the purchases count
    // again.
    EXPECT_EQ(ctx().gRctTypes, "IN");
    list = w->screen();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Stock Movement");
    EXPECT_EQ(list->heading(0)->text(), " Stock Movement  From : 01/04/2024 To : 31/03/2025   For All Godowns");
    EXPECT_GT(list->list->colWidth(reports::smValue), 0);
    EXPECT_EQ(list->list->colWidth(reports::smSalesQty), 0);
    QStringList shown;
    // Each row is joined into one text, so a failure shows the whole row and not a single cell.
    for (int r = 0; r < list->list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < reports::kStockMovementColumns; ++c)
            cells << list->list->text(r, c);
        shown << cells.join('|');
    }
    // The values are closing times rate: 20 x 40 = 800 and 70 x 1.25 = 87.50, together 887.50. A
    // product without receipts or issues shows a blank there, while the totals print 0.00. The
    // last column holds the product id and is blank on the other rows.
    EXPECT_EQ(shown, QStringList({
                         "Medicines| | | | | | | | | ",
                         "Liquids  | | | | | | | | | ",
                         "COUGH SYRUP    |Str|0.00|20.00| |20.00|800.00|0.00|0.00|2",
                         "  Sub group Total| |0.00|20.00|0.00|20.00|800.00|0.00|0.00| ",
                         " | | | | | | | | | ",
                         "Tablets  | | | | | | | | | ",
                         "ASPIRIN    |Str|0.00| | |0.00|0.00|0.00|0.00|3",
                         "PARACETAMOL 500    |Str|0.00|100.00|30.00|70.00|87.50|0.00|0.00|1",
                         "  Sub group Total| |0.00|100.00|30.00|70.00|87.50|0.00|0.00| ",
                         "Main group Total| |0.00|120.00|30.00|90.00|887.50|0.00|0.00| ",
                         "Grand Total| |0.00|120.00|30.00|90.00|887.50|0.00|0.00| ",
                     }));
    EXPECT_EQ(list->list->foreColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(list->list->foreColor(1, 0), QColor(Qt::magenta));
    // Row 10 is the grand total, the last row of the list.
    EXPECT_TRUE(list->list->isBold(10, reports::smClQty));

    // The template by the options; "&File" writes StockMVRpt.txt.
    w->optPrinter->setFocus();
    w->optPrinter->setChecked(true);
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "rptStkMntValue.rpt");
    w->ChkSalQty->setChecked(true);
    w->chkSpec->setChecked(true);
    // The rate is still ticked here, yet the name is the sales quantity one, so that option is
    // decided before the rate. Once it is cleared, the rate shows in the name again. The name
    // follows the boxes directly, without a run.
    EXPECT_EQ(w->templateName(), "rptStkMntSalQtySpec.rpt");
    w->ChkSalQty->setChecked(false);
    EXPECT_EQ(w->templateName(), "rptStkMntSpecVal.rpt");
    w->chkSpec->setChecked(false);
    // The rate is cleared before the file is written, so the golden text compared is that of a run
    // without rates.
    w->chRate->setChecked(false);
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("StockMVRpt.txt"));
    pressOk();
    QFile out(folder->file("StockMVRpt.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), golden("StockMVRpt.txt").toStdString());
    EXPECT_EQ(w->Cr.parameter("DateValues").toString(), "From date : 01/04/2024    To Date : 31/03/2025");
}
