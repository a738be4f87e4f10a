// The runs that write into a period, opened from their menu items and started
// by their buttons' keys: while a period of the open year is locked, a clerk's
// run is refused with the period's message before it asks or writes anything;
// the super user's run is not held.

#include "fixture.h"

#include "app/VUZIrudiv.h"
#include "common/editguard.h"
#include "platform/ui/closing.h"
#include "settings/lockperiod.h"
#include "utilities/frmMergePhrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace vv {
namespace {

const QString kLocked = QStringLiteral("Data has been lock for the period from 01-Apr-2024 to 30-Jun-2024");

struct PeriodRun {
    const char* item;    // the menu item
    const char* window;  // the window's name
    const char* first;   // a button or box pressed before the start ("" none)
    const char* start;   // the button that starts the run
};

const PeriodRun kRuns[] = {
    {"mnuRecalc1", "FrmRecalc", "", "CmdReCalc"},
    {"mnuRepro1", "frmReproc", "", "cmdReset"},
    {"mnuRepro1", "frmReproc", "", "cmdProc"},
    {"mnuRUC1", "FrmRPUC", "", "CmdOk"},
    {"mnuDelDat1", "frmDelDat", "", "cmdYes"},
    {"mnuRenVchr1", "FrmReNumVchr", "CmdShowSp", "CmdReNum"},
    {"mnuMerge1", "frmMergePhrm", "ChTrans", "CmdOk"},
    {"mnuImp1", "FrmImp10To11", "ChTrans", "CmdOk"},
    {"mnuRestore1", "frmRestore", "", "cmdBackUp"},
};

class LockedRunTest : public test::MaintenanceTest {
protected:
    void SetUp() override
    {
        test::MaintenanceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
        // The company's period, as Company Preferences keeps it and company opening hands it on.
        settings::storeLockPeriod(*ctx().gCnSet, 1, QDate(2024, 4, 1), QDate(2024, 6, 30));
        settings::applyLockPeriod(settings::readLockPeriod(*ctx().gCnSet, 1));
        doc({.id = 1});
        line({1, 10, 100});
    }

    QWidget* open(const PeriodRun& r)
    {
        mainWindow->menuItem(QString::fromLatin1(r.item))->trigger();
        for (QMdiSubWindow* s : mainWindow->mdiArea()->subWindowList())
            if (s->widget() && s->widget()->objectName() == QLatin1String(r.window)) {
                mainWindow->mdiArea()->setActiveSubWindow(s);
                return s->widget();
            }
        // A window of its own, shown modally or beside the main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(r.window))
                return w;
        return nullptr;
    }
    // A button or box pressed by the space bar, as the clerk's Tab leaves it focused.
    static void press(QWidget* w, const char* name)
    {
        auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    QStringList yearRows()
    {
        return test::dumpRows(year(), "SELECT SPId, DocNo, DocDate, DiscVal, STaxVal FROM SP ORDER BY SPId")
               << test::dumpRows(year(), "SELECT count(*) FROM SPDet")
               << test::dumpRows(year(), "SELECT count(*) FROM File1");
    }
};

TEST_F(LockedRunTest, AClerksRunIsRefusedAndTheSuperUsersIsNot)
{
    for (const PeriodRun& r : kRuns) {
        SCOPED_TRACE(std::string(r.window) + " " + r.start);
        ctx().gUserId = 5;
        // What the window says as it opens and takes the first press is not under test.
        test::scripted().setLenient(true);
        QWidget* w = open(r);
        ASSERT_TRUE(w);
        if (*r.first)
            press(w, r.first);
        // The merge and import have a source company chosen: without one they say so first.
        if (auto* m = qobject_cast<utilities::frmMergePhrm*>(w))
            m->intSrcNewId = 2;
        test::scripted().setLenient(false);
        const QStringList before = yearRows();
        test::scripted().expect(kLocked, ui::vbOK, "Validation message");
        press(w, r.start);
        test::scripted().verify();
        EXPECT_EQ(yearRows(), before);

        // The super user's press goes on to the run's own questions and checks.
        ctx().gUserId = -1;
        test::scripted().setLenient(true);
        const size_t shownBefore = test::scripted().shown().size();
        QPointer<QWidget> still(w);
        if (still && w->findChild<QAbstractButton*>(QString::fromLatin1(r.start))->isEnabled())
            press(w, r.start);
        for (size_t i = shownBefore; i < test::scripted().shown().size(); ++i)
            EXPECT_FALSE(test::scripted().shown()[i].text.contains("Data has been lock"));
        test::scripted().setLenient(false);
        {
            const ui::UnloadingWindows unloading;
            mainWindow->mdiArea()->closeAllSubWindows();
            if (still && still->isWindow())
                still->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
    }
}

// Ok of the merge and import windows before a source company is chosen
// says so before anything else, the locked period too.
TEST_F(LockedRunTest, TheMergeWithoutACompanySaysSoFirst)
{
    for (const PeriodRun& r : kRuns) {
        if (QByteArray(r.window) != "frmMergePhrm" && QByteArray(r.window) != "FrmImp10To11")
            continue;
        SCOPED_TRACE(r.window);
        ctx().gUserId = 5;
        test::scripted().setLenient(true);
        QWidget* w = open(r);
        ASSERT_TRUE(w);
        press(w, r.first);
        test::scripted().setLenient(false);
        const QStringList before = yearRows();
        test::scripted().expect("No Company to import data.", ui::vbOK, "validation Message");
        press(w, r.start);
        test::scripted().verify();
        EXPECT_EQ(yearRows(), before);
        test::scripted().setLenient(true);
        {
            const ui::UnloadingWindows unloading;
            mainWindow->mdiArea()->closeAllSubWindows();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::scripted().setLenient(false);
    }
}

} // namespace
} // namespace vv
