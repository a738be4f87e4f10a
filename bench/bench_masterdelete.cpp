// Deciding whether a godown may be deleted: every year of the company is
// looked at (headers, stock lines, opening stock). The company has three
// years of `lines` stock lines each, in documents of ten lines whose headers
// and lines name godowns 1 to 20; the godown asked about is used by none, so
// every year is read. Argument: stock lines per year.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "services/masters/general/smallmasters.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using vv::bench::BenchFolder;
namespace db = vv::db;

constexpr int kYears = 3;
constexpr int kLinesPerDocument = 10;
constexpr int kGodowns = 20;

// Stock documents with their item-document headers, in the tables' layouts.
void addStockDocuments(db::Connection& year, int companyId, int yearId, int lines)
{
    const int documents = lines / kLinesPerDocument;
    db::Transaction tx(year);
    for (int d = 1; d <= documents; ++d) {
        const int godown = d % kGodowns + 1;
        const QString date = QDate(2024, 4, 1).addDays(d % 365).toString(Qt::ISODate);
        year.execute(QStringLiteral("INSERT INTO SP (SpId, NewId, OldId, DocId, DocDate, GdnId, CostId) "
                                    "VALUES (?, ?, ?, 93, ?, ?, 1)"),
                     {d, companyId, yearId, date, godown});
        year.execute(QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate, GdnId, CostId, LinkId) "
                                    "VALUES (?, ?, ?, 93, ?, ?, 1, ?)"),
                     {d, companyId, yearId, date, godown, d});
        for (int l = 0; l < kLinesPerDocument; ++l)
            year.execute(QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, PGdnId) "
                                        "VALUES (?, ?, ?, ?, 1, 1, 10, 1, ?)"),
                         {(d - 1) * kLinesPerDocument + l + 1, d, l + 1, (d * 7 + l) % 10000 + 1, (godown + l) % kGodowns + 1});
    }
    tx.commit();
}

struct ThreeYears {
    BenchFolder folder;
    BenchFolder::Company company;
    int lines = -1;
};

std::unique_ptr<ThreeYears> current;

// The first year made by company creation and filled; the two before it are
// copies of its file, listed in OldMst under names of their own.
ThreeYears& threeYears(int lines)
{
    if (current && current->lines == lines)
        return *current;
    current.reset();
    current = std::make_unique<ThreeYears>();
    ThreeYears& t = *current;
    t.company = t.folder.createCompany(QStringLiteral("Godown Traders"));
    {
        auto year = t.folder.year(t.company);
        addStockDocuments(*year, t.company.companyId, t.company.yearId, lines);
    }
    const QString first = t.folder.file(vv::app::yearFileName(t.company.companyId, t.company.yearId));
    db::Connection& sys = *vv::ctx().gCnSys;
    for (int y = 1; y < kYears; ++y) {
        const QString name = QStringLiteral("BENCHY%1.sdb").arg(y);
        QFile::copy(first, t.folder.file(name));
        const qint64 oldId = sys.query(QStringLiteral("SELECT Max(OldId) FROM OldMst"))[0].toInt() + 1;
        sys.execute(QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (?, ?, ?, ?, ?)"),
                    {oldId, t.company.companyId, QDate(2024 - y, 4, 1).toString(Qt::ISODate),
                     QDate(2025 - y, 3, 31).toString(Qt::ISODate), name});
    }
    t.lines = lines;
    return t;
}

void GodownDeletionCheck(benchmark::State& state)
{
    ThreeYears& t = threeYears(static_cast<int>(state.range(0)));
    constexpr int unused = kGodowns + 5;
    for (auto _ : state) {
        const bool used = vv::masters::smallMasterInUse(*vv::ctx().gCnSys, t.folder.path(), t.company.companyId,
                                                        vv::masters::SmallMaster::Godown, unused);
        if (used) {
            state.SkipWithError("the unused godown was found in use");
            return;
        }
    }
    state.counters["years"] = kYears;
}
BENCHMARK(GodownDeletionCheck)->Arg(300000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, false, [] { current.reset(); });
}
