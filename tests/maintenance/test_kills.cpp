// A recalculation or a deletion killed part way: at the next start the files
// are as they were before the run.

#include "support/killed_child.h"
#include "fixture.h"
#include "services/maintenance/deletedata.h"
#include "services/maintenance/recalc.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>

namespace vv {
namespace {

using test::dumpRows;

// Run by the kill tests in a process of their own.
TEST(MaintenanceChild, DISABLED_RunsUntilKilled)
{
    // Without an order from a parent process the test skips, so running the disabled tests by hand
    // neither recalculates nor deletes anything.
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    const QString job = qEnvironmentVariable("VEVARE_TEST_CHILD_JOB");
    // The kill point is set before the program starts and the job runs, so even the job's first
    // step can be the one that kills.
    killAtMaintenanceStep(killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main));
    maintenance::MaintenanceRun run;
    if (job == QLatin1String("recalc")) {
        const auto c = maintenance::RecalcClass::Sales;
        maintenance::recalcClass(maintenance::recalcKinds(c), 0, maintenance::loadRecalcSetup(), run);
    } else {
        maintenance::deleteData(maintenance::DeleteOption::AccountsAndTransactions, {}, {}, run);
    }
    // Reached only if the process is still alive after the job, so a point whose name matches no
    // step is reported instead of passing for a kill.
    ADD_FAILURE() << "the run never reached " << killAt;
}

// The job travels to the child in an environment variable and the point as the place to die; the
// two together also name the test.
struct KillCase {
    const char* job;
    const char* point;
};

class MaintenanceKillTest : public test::MaintenanceTest, public ::testing::WithParamInterface<KillCase> {
protected:
    QStringList files()
    {
        // The table's name is the first column of each row, so ORDER BY 2 sorts by the table's own
        // first column and equal rows of two tables stay distinct.
        QStringList rows;
        for (const char* t : {"SP", "SPDet", "File1", "File2", "MdlsDefM", "AgA1", "AgA2"})
            rows += dumpRows(*ctx().gCnYear, QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2").arg(QLatin1String(t)));
        for (const char* t : {"ActMst", "ActGrpMst"})
            rows += dumpRows(*ctx().gCnMst, QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2").arg(QLatin1String(t)));
        return rows;
    }
};

TEST_P(MaintenanceKillTest, AKilledRunLeavesTheFilesAsBefore)
{
    // 150 bills: two chunks of re-posting.
    definition(93, "2024-04-01", {{2, "1", Vat}});
    // Bill n has one line of n pieces at 10, so the bills differ in amount: bill 3 comes to 30.00
    // before its 5 % tax.
    for (int id = 1; id <= 150; ++id) {
        doc({.id = id, .no = id, .taxRate = 5});
        line({id, double(id), 10});
    }
    // Read before the reset, because files() goes through the context's connections.
    const QStringList before = files();
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("MaintenanceChild", folder->path(), GetParam().point, {{"VEVARE_TEST_CHILD_JOB", GetParam().job}}, 120000));

    // The next start goes through the ordinary way in, and the company must be open before files()
    // can read its year again. Messages shown on the way are let pass.
    InitGlobals(folder->path());
    test::scripted().setLenient(true);
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    test::scripted().setLenient(false);
    EXPECT_EQ(files(), before);
}

INSTANTIATE_TEST_SUITE_P(Points, MaintenanceKillTest,
                         ::testing::Values(KillCase{"recalc", "recalc lines"}, KillCase{"recalc", "recalc headers"},
                                           KillCase{"recalc", "recalc chunk 1"}, KillCase{"recalc", "recalc done"},
                                           KillCase{"delete", "delete ActDef2"}, KillCase{"delete", "delete SP"},
                                           KillCase{"delete", "delete done"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // blanks are replaced: "recalc" at "recalc chunk 1" becomes
                             // recalc_recalc_chunk_1.
                             std::string s = std::string(info.param.job) + "_" + info.param.point;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });

} // namespace
} // namespace vv
