// A bill saved through the sales window, typed with the clerk's keys, is
// there in full when the program is killed right after the save: killed as
// the bill-wise adjustment opens after a credit bill's save, or as the window
// clears after a cash bill's. The files then pass SQLite's own integrity
// check, read by the plain library as well as through our layer, and the next
// bill takes the next number.

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "salesinvoice/salesinvoice_fixture.h"

#include <QProcess>
#include <QRadioButton>
#include <csignal>
#include <sqlite3.h>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using namespace entries::sales;

struct KillCase {
    const char* name;
    bool cash;  // a cash bill (no bill-wise adjustment) or a credit one
    QStringList bill;       // SP: DocPref, DocNo, Act1Id, CNTId
    QStringList voucher;    // File1: ActId, DocAmt
};

void PrintTo(const KillCase& k, std::ostream* os) { *os << k.name; }

const KillCase kCases[] = {
    {"CreditKilledAsTheAdjustmentOpens", false, {"S|1|40|40"}, {"40|266.9"}},
    {"CashKilledAsTheWindowClears", true, {"S|1|1|1"}, {"1|266.9"}},
};

// Run by the kill test in a process of its own: opens company 1 in the folder
// it names, types the bill of the case it names and kills itself right after
// the save.
TEST(SalesSaveKillChild, DISABLED_SavesABillAndIsKilled)
{
    const QString folder = qEnvironmentVariable("VEVARE_TEST_CHILD_FOLDER");
    const bool cash = qEnvironmentVariable("VEVARE_TEST_CHILD_CASH") == QLatin1String("1");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    resetContext();
    InitGlobals(folder);
    app::VUZIrudiv main;
    ASSERT_EQ(main.load(), app::StartupOutcome::Ready);
    ctx().gMdiForm = &main;
    ASSERT_TRUE(app::openCompany(1, 1));

    auto* w = new FrmSalesPhrmI;
    w->setProperty("intLocalDocId", 93);
    w->setProperty("pubSalCash", 0);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::qWait(1);
    auto typeEnter = [](QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    auto typeCell = [w](int row, int col, const QString& text) {
        w->FG->setFocus();
        w->FG->setCurrentCell(row, col);
        QTest::keyClicks(w->FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->FG->txtGrid->hasFocus(); }, 2000));
        QTest::keyClicks(w->FG->txtGrid, text.mid(1));
        QTest::keyClick(w->FG->txtGrid, Qt::Key_Return);
    };

    w->TxtDocPrefix->setText("S");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_F8);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::New);
    w->DTPDate->setValue(QDate(2024, 6, 1));
    if (cash) {
        w->optCash->click();
        w->TxtParty->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtParty->text() == QLatin1String("CASH"); }, 2000));
        QTest::keyClick(w->TxtParty, Qt::Key_Return);
    } else {
        w->optCredit->click();
        typeEnter(w->TxtParty, "r1");
    }
    typeCell(1, colPrdCode, "lt");
    typeCell(1, colQty, "5");
    typeCell(1, colRate, "10");
    typeCell(2, colPrdCode, "BS");
    typeCell(2, colQty, "2");
    typeCell(2, colRate, "120.5");
    typeCell(2, colDiscRate, "10");

    // Killed the moment the save shows itself done: the adjustment after a
    // credit bill's commit, the cleared window after a cash bill's.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<entries::FrmBilAdjDoc*>(QApplication::activeModalWidget())
            || w->docState() == ItemDocWindow::DocState::Idle)
            std::raise(SIGKILL);
    });
    watch.start();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F6);
    QTest::qWait(10000);
    ADD_FAILURE() << "the save never showed itself done";
}

class SaveKillTest : public SalesInvoiceTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SaveKillTest, TheSavedBillIsThereInFull)
{
    const KillCase& k = GetParam();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEVARE_TEST_CHILD_FOLDER", folder->path());
    env.insert("VEVARE_TEST_CHILD_CASH", k.cash ? "1" : "0");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SalesSaveKillChild.*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const std::string output = child.readAll().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output;
    ASSERT_EQ(output.find("Failure"), std::string::npos) << output;

    // The plain library finds every file whole and the bill in it.
    const QString yearPath = ctx().gCnYear->path();
    for (const QString& path : {yearPath, ctx().gCnMst->path()}) {
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(plain, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") << path.toStdString();
        sqlite3_finalize(st);
        if (path == yearPath) {
            ASSERT_EQ(sqlite3_prepare_v2(plain, "Select count(*) from SPDet", -1, &st, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(st, 0), 2);
            sqlite3_finalize(st);
        }
        sqlite3_close(plain);
    }

    // Through our layer: the bill with both lines, its voucher and its stock.
    db::Connection& y = *ctx().gCnYear;
    EXPECT_EQ(y.query("PRAGMA integrity_check")[0].toString(), "ok");
    EXPECT_EQ(dumpRows(y, "Select DocPref, DocNo, Act1Id, CNTId from SP where DocId = 93"), k.bill);
    EXPECT_EQ(dumpRows(y, "Select SrNo, PrdId, Qty, UnitId, Qty4, Disc1Rate, Disc1Val from SPDet order by SrNo"),
              (QStringList{"1|501|5|1|10|0|0", "2|502|2|2|120.5|10|24.1"}));
    EXPECT_EQ(dumpRows(y, "Select ActId, DocAmt from File1"), k.voucher);
    EXPECT_EQ(dumpRows(y, "Select PrdId, Qty from SF2 order by SF2Id"), (QStringList{"501|5", "502|2"}));

    // Nothing left behind blocks the next bill: it takes the next number.
    FrmSalesPhrmI* w = open(93);
    w->TxtDocPrefix->setText("S");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
    w->runCommand(ItemDocWindow::CmdNew);
    EXPECT_EQ(w->TxtDocNo->text(), "2");
}

INSTANTIATE_TEST_SUITE_P(Kills, SaveKillTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KillCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
