/*
 * Checks the search through a company's year files, from the list of years to the probe that found
 * a row. The fixture has year 1 open and adds the older year 2 with an empty file, so a test
 * decides where a match can be by what it inserts through earlier or year(). A hit gives the year
 * and the probe's position in the caller's list, and a file that cannot be used ends the scan with
 * an error.
 */
#include "services/years/yearscan.h"
#include "support/scripted_messages.h"
#include "yearfiles_fixture.h"

#include <QFile>
#include <QFileInfo>

using namespace vv;
using services::years::Probe;
using services::years::YearFile;
using services::years::YearFileError;

namespace {

class YearScanTest : public vv::test::YearsTest {
protected:
    std::optional<services::years::Hit> find(const std::vector<Probe>& probes)
    {
        return services::years::findInYears(*ctx().gCnSys, ctx().gAppPath, 1, probes);
    }
    // Only the id is bound; table and column go into the SQL as text. For example, gdn("SP",
    // "GdnId", 5) asks SELECT 1 FROM SP WHERE GdnId = ? with 5.
    static Probe gdn(const char* table, const char* col, int id)
    {
        return Probe({QString::fromLatin1(table)},
                     QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(col)),
                     db::Params{id});
    }
};

TEST_F(YearScanTest, YearsComeOldestFirstAndTheFirstProbeThatFindsARowIsNamed)
{
    // Year 2 starts on 1 April 2023 and year 1 a year later, so the order 2, 1 comes from the
    // start dates and not from the ids.
    const std::vector<services::years::YearFile> years = services::years::companyYears(*ctx().gCnSys, 1);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].yearId, 2);
    EXPECT_EQ(years[1].yearId, 1);

    earlier->execute("INSERT INTO SF1 (SF1Id, GdnId) VALUES (1, 5)");
    year().execute("INSERT INTO SP (SPId, GdnId) VALUES (1, 5)");
    // The first probe can match only in year 1 and the second only in year 2, so the hit shows
    // that year order outranks probe order.
    const std::vector<Probe> probes{gdn("SP", "GdnId", 5), gdn("SF1", "GdnId", 5)};
    const auto hit = find(probes);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->year.yearId, 2);  // the earlier year is read first
    EXPECT_EQ(hit->probe, 1);

    // With nothing left to match in year 2, the scan goes on to year 1, where probe 0 matches.
    earlier->execute("DELETE FROM SF1");
    EXPECT_EQ(find(probes)->year.yearId, 1);
    EXPECT_EQ(find(probes)->probe, 0);
    EXPECT_FALSE(find({gdn("SP", "GdnId", 6), gdn("SF1", "GdnId", 6)}));
}

TEST_F(YearScanTest, ValuesMayDependOnTheYear)
{
    // A row of year 1 copied into year 2's file is not year 2's.
    earlier->execute("INSERT INTO SP (SPId, NewId, OldId, Act1Id) VALUES (1, 1, 1, 40)");
    // The values are worked out for each year: 1, 2, 40 for year 2 and 1, 1, 40 for year 1. The
    // copied row has OldId 1, so it does not match in year 2's file.
    const Probe ofTheYear({"SP"}, "SELECT 1 FROM SP WHERE NewId = ? AND OldId = ? AND Act1Id = ?",
                          [](const YearFile& y) { return db::Params{1, y.yearId, 40}; });
    EXPECT_FALSE(find({ofTheYear}));
    year().execute("INSERT INTO SP (SPId, NewId, OldId, Act1Id) VALUES (1, 1, 1, 40)");
    EXPECT_EQ(find({ofTheYear})->year.yearId, 1);
}

TEST_F(YearScanTest, ATableMissingFromAYearFileIsSkippedThere)
{
    earlier->execute("DROP TABLE SF2");
    earlier->execute("INSERT INTO OpStk (OpStkId, GdnId) VALUES (1, 5)");
    const auto hit = find({gdn("SF2", "PGdnId", 5), gdn("OpStk", "GdnId", 5)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->year.yearId, 2);
    EXPECT_EQ(hit->probe, 1);  // numbered as given, not as run

    // Year 1 still has its SF2, so a probe skipped in year 2 must still be run here.
    year().execute("INSERT INTO SF2 (SF2Id, PGdnId) VALUES (1, 9)");
    EXPECT_EQ(find({gdn("SF2", "PGdnId", 9)})->year.yearId, 1);
}

TEST_F(YearScanTest, EachYearIsReadOnAConnectionOfItsOwnThatCannotWrite)
{
    std::vector<int> seen;
    services::years::forEachYear(*ctx().gCnSys, ctx().gAppPath, 1, [&](const YearFile& y, db::Connection& cn) {
        seen.push_back(y.yearId);
        EXPECT_NE(&cn, ctx().gCnYear.get());
        // SP is empty in both files, so the error can only come from the connection, not from the
        // rows.
        EXPECT_THROW(cn.execute("DELETE FROM SP"), db::Error);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(YearScanTest, AYearFileThatCannotBeReadRefusesTheScan)
{
    QFile bad(folder->file("T13.sdb"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    // A year file beside the program folder exists, but is not the program's.
    const QString outside = "../" + QFileInfo(folder->path()).fileName() + "-outside.sdb";
    // This is a copy of a good year file, so only its place can be the reason for refusing it.
    ASSERT_TRUE(QFile::copy(ctx().gYearDbPath, QDir(folder->path()).filePath(outside)));
    // The table of cases keeps a bare pointer into these bytes, so they must outlive the loop.
    const QByteArray outsideName = outside.toUtf8();
    const struct {
        const char* dbName;
        const char* why;
    } cases[] = {
        {"T19.sdb", "missing"},
        {"T13.sdb", "no database"},
        {outsideName.constData(), "outside the program folder"},
        {"sub/T11.sdb", "folder part"},
        {"..", "parent folder"},
    };
    for (const auto& c : cases) {
        // Year 3 is replaced each round, so one bad name is tried at a time. No SP row has GdnId
        // 5, so no hit in years 2 or 1 can end the scan before year 3 counts.
        ctx().gCnSys->execute("DELETE FROM OldMst WHERE OldId = 3");
        ctx().gCnSys->execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, DbName) VALUES (3, 1, '2025-04-01', ?)",
                              {QString::fromLatin1(c.dbName)});
        try {
            find({gdn("SP", "GdnId", 5)});
            ADD_FAILURE() << c.why << ": no refusal";
        } catch (const YearFileError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("File ") + c.dbName + " not found") << c.why;
        }
    }
    // The copy lies beside the program folder, not in it, so it is removed by name.
    QFile::remove(QDir(folder->path()).filePath(outside));
}

} // namespace
