// Merge and import benchmarks. Each block keeps its own fixture and names.

#include "gen/largeyear.h"
#include "masters/products/prdgroups.h"
#include "masters/products/productentry.h"
#include "masters/products/units.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "services/merge/importdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

// ---- Import of products from "Import.mdb" ----
//
// 50,000 rows of Products (5,000 names in ten capacities, seven forms, fifty
// makers, five units, a hundred sub groups under ten main groups) imported
// into a company without products, against its floor: the same part
// entries, units, groups and products saved through the product services in
// one transaction, with nothing read from a source and nothing looked up.
// Both start from the same empty masters each repetition.
namespace importprd {

namespace db = vv::db;
namespace mp = vv::masters::products;

constexpr int kRows = 50000;

struct Row {
    std::array<QString, 10> v;  // Name, Type, Capacity, Company, Part5, BaseUnit, Spec, Code, SubGroup, MainGroup
};

std::vector<Row> makeRows()
{
    static const char* const forms[] = {"Tab", "Cap", "Syrup", "Inj", "Drops", "Gel", "Powder"};
    static const char* const units[] = {"Strip", "Box", "Btl", "Vial", "Tube"};
    std::vector<Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row& r = rows[i];
        r.v[0] = QStringLiteral("Drug %1").arg(i / 10);
        r.v[1] = QString::fromLatin1(forms[i % 7]);
        r.v[2] = QStringLiteral("%1 mg").arg((i % 10 + 1) * 50);
        r.v[3] = QStringLiteral("Maker %1").arg(i % 50);
        r.v[5] = QString::fromLatin1(units[i % 5]);
        r.v[6] = QStringLiteral("Spec %1").arg(i % 13);
        r.v[7] = QStringLiteral("C%1").arg(i);
        r.v[8] = QStringLiteral("Group %1").arg(i % 100);
        r.v[9] = QStringLiteral("Main %1").arg(i % 10);
    }
    return rows;
}

struct Fixture {
    vv::bench::BenchFolder folder;
    vv::bench::BenchFolder::Company company;
    QString importFolder;
    std::vector<Row> rows;
    std::unique_ptr<db::Connection> mst;
};

std::unique_ptr<Fixture> current;

Fixture& fixture()
{
    if (current)
        return *current;
    current = std::make_unique<Fixture>();
    Fixture& f = *current;
    f.company = f.folder.createCompany(QStringLiteral("Import Traders"));
    f.rows = makeRows();
    f.importFolder = f.folder.file(QStringLiteral("import"));
    QDir().mkpath(f.importFolder);
    {
        auto imp = db::Connection::create(QDir(f.importFolder).filePath(QString::fromLatin1(vv::merge::kImportFileName)));
        imp->executeScript(QStringLiteral("create table Products (Name text, Type text, Capacity text, Company text, "
                                          "Part5 text, BaseUnit text, Specification text, ProductCode text, "
                                          "SubGroup text, MainGroup text)"));
        db::Transaction tx(*imp);
        for (const Row& r : f.rows) {
            db::Params p;
            for (const QString& s : r.v)
                p.push_back(s);
            imp->execute(QStringLiteral("insert into Products values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        tx.commit();
    }
    f.mst = f.folder.masters(f.company.companyId);
    f.mst->useAsWorkingFile();
    return f;
}

// Back to a company without products, part entries, units or groups; not timed.
void emptyMasters(Fixture& f)
{
    db::Transaction tx(*f.mst);
    for (const char* t : {"PrdMst", "PrdMst1", "PrdMst2", "PrdMst3", "PrdMst4", "PrdMst5", "UnitMst", "PrdGrpMn",
                          "PrdGrpMst"})
        f.mst->execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    tx.commit();
}

qint64 productCount(Fixture& f) { return f.mst->query(QStringLiteral("select count(*) from PrdMst"))[0].toInt(); }

void ImportProducts(benchmark::State& state)
{
    Fixture& f = fixture();
    const vv::merge::ImportTarget target{f.company.companyId, f.company.yearId, 1, 1};
    for (auto _ : state) {
        state.PauseTiming();
        emptyMasters(f);
        state.ResumeTiming();
        const vv::merge::ImportOutcome out = vv::merge::importProducts(f.importFolder, *f.mst, target);
        if (out.added != kRows || !out.refused.isEmpty()) {
            state.SkipWithError("the import did not add every product");
            return;
        }
    }
    state.counters["products"] = static_cast<double>(productCount(f));
}
BENCHMARK(ImportProducts)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void ImportProductsFloor(benchmark::State& state)
{
    Fixture& f = fixture();
    const int company = f.company.companyId;
    for (auto _ : state) {
        state.PauseTiming();
        emptyMasters(f);
        state.ResumeTiming();
        db::Transaction tx(*f.mst);
        std::array<QHash<QString, int>, 5> parts;
        QHash<QString, int> units, mains, groups;
        for (const Row& r : f.rows) {
            mp::ProductEntry e;
            QString name;
            for (int k = 0; k < 5; ++k) {
                if (r.v[k].isEmpty())
                    continue;
                int& id = parts[k][r.v[k]];
                if (id == 0)
                    id = mp::addPartValue(*f.mst, company, k + 1, r.v[k]).id;
                e.parts[k] = id;
                name += (k == 0 ? QString() : QStringLiteral("-")) + r.v[k];
            }
            int& unit = units[r.v[5]];
            if (unit == 0)
                unit = mp::saveUnit(*f.mst, {0, r.v[5], r.v[5]});
            int& main = mains[r.v[9]];
            if (main == 0) {
                mp::MainGroupInput in;
                in.name = r.v[9];
                main = mp::saveMainGroup(*f.mst, company, 1, 1, in);
            }
            int& group = groups[r.v[8]];
            if (group == 0) {
                mp::SubGroupInput in;
                in.name = r.v[8];
                in.mainGroupId = main;
                group = mp::saveSubGroup(*f.mst, company, 1, 1, in);
            }
            e.name = name;
            e.spec = r.v[6];
            e.code = r.v[7];
            e.subGroupId = group;
            e.unit1 = unit;
            mp::SavePrdMst(*f.mst, company, 1, 1, e);
        }
        tx.commit();
    }
    state.counters["products"] = static_cast<double>(productCount(f));
}
BENCHMARK(ImportProductsFloor)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

} // namespace importprd

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    importprd::current.reset();
    return 0;
}
