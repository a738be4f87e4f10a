// The pending challan report: the build over a few challans and invoices,
// and its window reached by name through the registry, driven with keys.

#include "services/services_fixture.h"

#include "app/VUZIrudiv.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "printing/golden.h"
#include "reports/stock/RptPendDC.h"
#include "services/reports/pendingchallans.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vv;
using namespace vv::reports;
using vv::test::scripted;

namespace {

// Challans of April: 10 A1 (05/04, taken by invoice kind 7), 89 B2 (06/04,
// named only by a sale of kind 93), 10 A3 (20/04, taken by an invoice of kind
// 87 of May), 95 C4 (07/04, another kind); 10 A5 on 01/05.
class PendingDcTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (502, ?, 'Bright Chemist')", {company()});
        a1 = challan(10, d(4, 5), "A", 1);
        b2 = challan(89, d(4, 6), "B", 2);
        a3 = challan(10, d(4, 20), "A", 3);
        challan(95, d(4, 7), "C", 4);
        challan(10, d(5, 1), "A", 5);
        invoice(7, d(4, 8), a1);
        invoice(93, d(4, 9), b2);
        invoice(87, d(5, 2), a3);
    }
    static long challan(int kind, const QDate& date, const QString& prefix, int no)
    {
        const long id = document(kind, date);
        year().execute("UPDATE SP SET DocPref = ?, DocNo = ?, Act1Id = 502 WHERE SPId = ?", {prefix, no, id});
        return id;
    }
    static void invoice(int kind, const QDate& date, long challanId)
    {
        const long id = document(kind, date);
        year().execute("UPDATE SP SET DCGRN = ? WHERE SPId = ?", {challanId, id});
    }
    static db::Connection& work() { return *ctx().gCnWork; }
    static QStringList run(qint64 id)
    {
        return test::dumpRows(work(), QStringLiteral("SELECT SpTmpId, SourceId FROM SPTmp WHERE TmpId = %1 ORDER BY rowid")
                                          .arg(id));
    }
    long a1 = 0, b2 = 0, a3 = 0;
};

TEST_F(PendingDcTest, ChallansNoInvoiceTookAreListed)
{
    const qint64 first = FillPendDC(year(), work(), {company(), yearId(), d(4, 1), d(4, 30)}, 0);
    EXPECT_EQ(run(first), QStringList({QString::number(b2) + "|0"}));
    // A second run replaces the first; a period without challans writes nothing.
    const qint64 second = FillPendDC(year(), work(), {company(), yearId(), d(6, 1), d(6, 30)}, first);
    EXPECT_TRUE(run(second).isEmpty());
    EXPECT_EQ(test::dumpRows(work(), "SELECT count(*) FROM SPTmp"), QStringList({"0"}));

    // The previous run is deleted in a transaction of its own first: a run
    // that fails at its first row leaves neither, another window's run stays.
    const qint64 theirs = FillPendDC(year(), work(), {company(), yearId(), d(4, 1), d(4, 30)}, 0);
    const qint64 third = FillPendDC(year(), work(), {company(), yearId(), d(4, 1), d(4, 30)}, 0);
    ASSERT_EQ(run(third).size(), 1);
    work().execute("CREATE TEMP TRIGGER failFirst BEFORE INSERT ON SPTmp BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_ANY_THROW(FillPendDC(year(), work(), {company(), yearId(), d(4, 1), d(4, 30)}, third));
    EXPECT_TRUE(run(third).isEmpty());
    EXPECT_EQ(run(theirs), QStringList({QString::number(b2) + "|0"}));
    EXPECT_FALSE(work().inTransaction());
}

// The bar counts every challan of the period as it is read, the ones an
// invoice took too (April: A1, B2, A3 read, B2 alone listed); a period
// without challans reports no step of any size.
TEST_F(PendingDcTest, TheBarCountsEveryChallanRead)
{
    struct Seen {
        qint64 done = -1, total = -1;
    };
    const auto fill = [](const QDate& from, const QDate& to, Seen& seen) {
        const Progress progress = [&seen](const QString&, qint64 d, qint64 t) {
            seen.done = d;
            seen.total = t;
        };
        return FillPendDC(year(), work(), {company(), yearId(), from, to}, 0, progress);
    };
    Seen april, june;
    const qint64 id = fill(d(4, 1), d(4, 30), april);
    EXPECT_EQ(run(id), QStringList({QString::number(b2) + "|0"}));
    EXPECT_EQ(april.done, 3);
    EXPECT_EQ(april.total, 3);
    fill(d(6, 1), d(6, 30), june);
    EXPECT_EQ(june.total, 0);
}

TEST_F(PendingDcTest, WindowByNameChecksTheYearAndWritesItsFile)
{
    Context& c = ctx();
    c.gCompName = "Tarnvale Medicals";
    c.gCompAdd1 = "12 Mill Road";
    c.gCompAdd2 = "Near Bus Stand";
    c.gCompCity = "Kochi";
    c.gCompPin = "682001";
    report::installTemplates(folder->path());
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    auto* w = qobject_cast<RptPendDC*>(mainWindow->openWindow("RptPendDC"));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Pending DC Report");
    auto* from = w->date("DTPFrDt");
    auto* to = w->date("DTPToDt");
    EXPECT_EQ(from->value(), QDate(2024, 4, 1));
    EXPECT_EQ(to->value(), QDate::currentDate());  // not moved into the year
    const auto pressOk = [&] {
        QPointer<QPushButton> ok = w->cmdOk;
        ui::closeDroppedLists();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QApplication::processEvents();
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
    };
    scripted().expect("Out of financial year.", ui::vbInformation, "Validation Message");
    from->setFocus();
    pressOk();
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_EQ(w->runId(), 0);

    QTest::keyClicks(to, "30042024");
    QTest::keyClick(to, Qt::Key_Return);
    QApplication::processEvents();
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    w->txtFileName->setFocus();
    scripted().expectWritten(folder->file("pending.txt"));
    QTest::keyClicks(w->txtFileName, "pending.txt");
    pressOk();
    EXPECT_EQ(run(w->runId()), QStringList({QString::number(b2) + "|0"}));
    EXPECT_EQ(w->Cr.parameter("RptHdng").toString(), "Pending DC Report from 01/04/2024 to 30/04/2024");
    QFile out(folder->file("pending.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    QFile g(VV_FINDTESTDATA(QStringLiteral("golden/RptPendDC.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), g.readAll().toStdString());

    // A period without a challan runs with the bar never shown.
    struct Shows : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Show;
            return false;
        }
    } shows;
    w->pg->installEventFilter(&shows);
    from->setValue(QDate(2024, 6, 1));
    to->setValue(QDate(2024, 6, 30));
    w->txtFileName->setFocus();
    scripted().expectWritten(folder->file("pending.txt"));
    pressOk();
    w->pg->removeEventFilter(&shows);
    EXPECT_GT(w->runId(), 0);
    EXPECT_TRUE(run(w->runId()).isEmpty());
    EXPECT_EQ(shows.count, 0);

    const qint64 last = w->runId();
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(run(last).isEmpty());
}

} // namespace
