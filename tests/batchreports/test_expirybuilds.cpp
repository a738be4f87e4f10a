// The expiry builds over batches of one product expiring around an as-on
// date of 15/03/2025, their TmpMedExp rows worked out by hand.

#include "expiry_fixture.h"

#include "services/batches/batches.h"
#include "services/reports/batchreports.h"
#include "support/program_folder.h"

using namespace vv;
using namespace vv::reports;

namespace {

class ExpiryBuildTest : public vv::test::ExpiryFixture {
protected:
    ExpiryAgeingCriteria ageing(bool expired, int a1, int a2, int a3) const
    {
        ExpiryAgeingCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.locationId = 1;
        c.asOn = d(3, 15);
        c.expired = expired;
        c.limits[0] = a1;
        c.limits[1] = a2;
        c.limits[2] = a3;
        return c;
    }
    ExpiryRangeCriteria range(bool inRange, const QDate& first = {}, const QDate& last = {}) const
    {
        ExpiryRangeCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.locationId = 1;
        c.asOn = d(3, 15);
        c.inRange = inRange;
        c.first = first;
        c.last = last;
        return c;
    }
    static db::Connection& work() { return *ctx().gCnWork; }
    // "batch|stock|PurRate|SalRate|bands|PurActId" in the run's write order.
    QStringList rows(qint64 run) const
    {
        return test::dumpRows(work(), QStringLiteral("SELECT PrdEntId, Stock, PurRate, SalRate, Mnth1Stk, Mnth2Stk, "
                                                     "Mnth3Stk, Mnth4Stk, coalesce(PurActId, 'none') FROM TmpMedExp "
                                                     "WHERE MedExpId = %1 AND GdnId = 0 ORDER BY rowid")
                                          .arg(run));
    }
    QString row(long b, double stock, double pur, double sal, int band, const QString& act = "none") const
    {
        QStringList bands{"0", "0", "0", "0"};
        if (band)
            bands[band - 1] = QString::number(stock);
        return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(b).arg(stock).arg(pur).arg(sal).arg(bands.join('|'), act);
    }
};

TEST_F(ExpiryBuildTest, AgeingBandsByCalendarMonths)
{
    // Expiring, 1, 2, 3 in March: March and April in 1, May 2, June 3, July on 4.
    qint64 run = FillExpAgeing(year(), mst(), work(), ageing(false, 1, 2, 3), 0);
    EXPECT_EQ(rows(run), QStringList({row(mar1, 2, 0, 0, 1), row(mar31, 3, 0, 0, 1), row(apr, 4, 2.5, 0, 1),
                                      row(may, 5, 0, 0, 2), row(jun, 6, 0, 0, 3), row(jul, 7, 0, 0, 4),
                                      row(sep, 13, 0, 0, 4), row(oct, 14, 0, 0, 4)}));
    // Expiring 1, 3, 6: April 1, June 2, September 3, October 4.
    run = FillExpAgeing(year(), mst(), work(), ageing(false, 1, 3, 6), run);
    EXPECT_EQ(rows(run), QStringList({row(mar1, 2, 0, 0, 1), row(mar31, 3, 0, 0, 1), row(apr, 4, 2.5, 0, 1),
                                      row(may, 5, 0, 0, 2), row(jun, 6, 0, 0, 2), row(jul, 7, 0, 0, 3),
                                      row(sep, 13, 0, 0, 3), row(oct, 14, 0, 0, 4)}));
    // Expired 1, 3, 6: February 1, November 3, the previous August 4; no expiry never listed.
    run = FillExpAgeing(year(), mst(), work(), ageing(true, 1, 3, 6), run);
    EXPECT_EQ(rows(run), QStringList({row(feb, 1, 0, 0, 1), row(mar1, 2, 0, 0, 1), row(mar31, 3, 0, 0, 1),
                                      row(aug, 8, 0, 0, 4), row(nov, 9, 0, 0, 3)}));
    // A first limit of 0: the as-on month alone in 1.
    run = FillExpAgeing(year(), mst(), work(), ageing(false, 0, 3, 6), run);
    EXPECT_EQ(rows(run).mid(0, 3),
              QStringList({row(mar1, 2, 0, 0, 1), row(mar31, 3, 0, 0, 1), row(apr, 4, 2.5, 0, 2)}));
    // Each build left only its own run.
    EXPECT_EQ(test::dumpRows(work(), "SELECT DISTINCT MedExpId FROM TmpMedExp"), QStringList({QString::number(run)}));
}

TEST_F(ExpiryBuildTest, RangeByTheAsOnMonthOrByWholeMonths)
{
    const qint64 onDate = FillExpRange(year(), mst(), work(), range(false), 0);
    EXPECT_EQ(rows(onDate), QStringList({row(mar1, 2, 0, 0, 0, "0"), row(mar31, 3, 0, 0, 0, "0")}));

    // From the 20th of April: April's batches from its first day; stock 0 at the as-on date not listed.
    const qint64 ageingRun = FillExpAgeing(year(), mst(), work(), ageing(false, 1, 2, 3), 0);
    qint64 run = FillExpRange(year(), mst(), work(), range(true, QDate(2025, 4, 20), QDate(2025, 6, 1)), onDate);
    EXPECT_EQ(rows(run), QStringList({row(apr, 4, 2.5, 4, 0, "501"), row(may, 5, 0, 0, 0, "0"),
                                      row(jun, 6, 0, 0, 0, "0")}));
    EXPECT_TRUE(rows(onDate).isEmpty());
    EXPECT_EQ(rows(ageingRun).size(), 8);  // the other window's run stays

    // Only the last month: everything up to it, expired ones included, by expiry.
    run = FillExpRange(year(), mst(), work(), range(true, QDate(), QDate(2025, 3, 1)), run);
    EXPECT_EQ(rows(run), QStringList({row(aug, 8, 0, 0, 0, "0"), row(nov, 9, 0, 0, 0, "0"), row(feb, 1, 0, 0, 0, "0"),
                                      row(mar1, 2, 0, 0, 0, "0"), row(mar31, 3, 0, 0, 0, "0")}));
    // Both ends open: nothing.
    run = FillExpRange(year(), mst(), work(), range(true), run);
    EXPECT_TRUE(rows(run).isEmpty());
}

// A file holds expiries in both stored forms ("dd/MMM/yyyy" as batches keep
// them, ISO from a file written before): each batch is chosen, banded and
// ordered by its day as when all were ISO.
TEST_F(ExpiryBuildTest, BatchesKeptInEitherFormAreListedByTheirDay)
{
    const std::pair<long, const char*> kept[] = {
        {feb, "10/Feb/2025"}, {mar31, "31/Mar/2025"}, {may, "20/may/2025"}, {jun, "30/JUN/2025"}, {nov, "30/Nov/2024"}};
    for (const auto& [b, text] : kept)
        year().execute("UPDATE PrdEnt SET RgPgNo = ? WHERE PrdEntId = ?", {QString::fromLatin1(text), b});

    qint64 run = FillExpRange(year(), mst(), work(), range(false), 0);
    EXPECT_EQ(rows(run), QStringList({row(mar1, 2, 0, 0, 0, "0"), row(mar31, 3, 0, 0, 0, "0")}));
    run = FillExpRange(year(), mst(), work(), range(true, QDate(2025, 4, 20), QDate(2025, 6, 1)), run);
    EXPECT_EQ(rows(run), QStringList({row(apr, 4, 2.5, 4, 0, "501"), row(may, 5, 0, 0, 0, "0"),
                                      row(jun, 6, 0, 0, 0, "0")}));
    run = FillExpRange(year(), mst(), work(), range(true, QDate(), QDate(2025, 3, 1)), run);
    EXPECT_EQ(rows(run), QStringList({row(aug, 8, 0, 0, 0, "0"), row(nov, 9, 0, 0, 0, "0"), row(feb, 1, 0, 0, 0, "0"),
                                      row(mar1, 2, 0, 0, 0, "0"), row(mar31, 3, 0, 0, 0, "0")}));
    // Expired 1, 3, 6: February 1, November 3, the previous August 4.
    run = FillExpAgeing(year(), mst(), work(), ageing(true, 1, 3, 6), run);
    EXPECT_EQ(rows(run), QStringList({row(feb, 1, 0, 0, 1), row(mar1, 2, 0, 0, 1), row(mar31, 3, 0, 0, 1),
                                      row(aug, 8, 0, 0, 4), row(nov, 9, 0, 0, 3)}));
    // A batch chosen by number and expiry, kept in the day/month-name form.
    EXPECT_EQ(chooseBatches(year(), {company(), 300, "may", QDate(2025, 5, 20)}), std::vector<long>{may});
}

// The company's batches are read by their expiry day from an index, both
// stored forms alike.
TEST_F(ExpiryBuildTest, BatchesAreChosenByExpiryDayFromTheirIndex)
{
    const db::Recordset plan = year().query(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT PrdEntId FROM PrdEnt WHERE NewId = ? AND ")
            + services::batches::expiryDaySql(QStringLiteral("RgPgNo")) + QStringLiteral(" >= ?"),
        {company(), QStringLiteral("2025-03-01")});
    QStringList steps;
    for (size_t i = 0; i < plan.size(); ++i)
        steps << plan.field(i, 3).toString();
    EXPECT_TRUE(steps.join(' ').contains("idx_PrdEnt_NewId_ExpiryDay")) << steps.join(' ').toStdString();
}

// A build that fails at its first row: the ageing build has deleted its
// previous run in a transaction of its own, so neither run is left; the
// range build deletes it in the new run's one transaction, so it stays.
TEST_F(ExpiryBuildTest, AFailedAgeingBuildHasDeletedItsPreviousRunFirst)
{
    struct Case {
        const char* name;
        bool ageingBuild;
        bool previousKept;
    } const cases[] = {{"ageing", true, false}, {"range", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](qint64 previous) {
            return c.ageingBuild ? FillExpAgeing(year(), mst(), work(), ageing(false, 1, 2, 3), previous)
                                 : FillExpRange(year(), mst(), work(), range(false), previous);
        };
        const qint64 first = run(0);
        const int rowsOfFirst = static_cast<int>(rows(first).size());
        ASSERT_GT(rowsOfFirst, 0);
        work().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON TmpMedExp BEGIN SELECT RAISE(ABORT, 'disk full'); "
                       "END");
        EXPECT_ANY_THROW(run(first));
        work().execute("DROP TRIGGER refuse");
        EXPECT_FALSE(work().inTransaction());
        EXPECT_EQ(static_cast<int>(rows(first).size()), c.previousKept ? rowsOfFirst : 0);
    }
}

} // namespace
