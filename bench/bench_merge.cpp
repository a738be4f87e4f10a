// The merge of another installation's year.
//
// Item documents: 100,000 wholesale sales bills of ten lines each (1,000,000
// lines; every tenth bill a cash sale, half the products batch-controlled)
// merged from a source year into an empty open year, beside their floor: the
// same bills, with the target's ids, saved through the writer in one
// transaction into an empty year holding their batches. Both sides run in
// turn on the same disk in each round (gen/paired.h).

#include "data/layouts.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/maintenance/run.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

// ---- Item documents ----

constexpr int kDocs = 100000;
constexpr int kDocLines = 10;
constexpr int kDocParties = 200;
constexpr int kDocProducts = 1000;

// The ids a side gives its masters: the open company's, or the source's.
struct DocIds {
    int company, year;
    qint64 party0, product0;
    int unit;
    qint64 godown, cost;
};
constexpr DocIds kTargetIds{1, 1, 1000, 5000, 90, 1, 1};
constexpr DocIds kSourceIds{2, 5, 2000, 8000, 20, 9, 7};

bool batched(int product) { return product % 2 == 0; }

// Bill i as a side stores it; batch ids are the product's number plus one on both sides.
itemdocs::ItemDoc docsBill(int i, const DocIds& s)
{
    itemdocs::ItemDoc d;
    d.NewId = s.company;
    d.OldId = s.year;
    d.UserId = 3;
    d.DocId = 93;
    d.DocPref = QStringLiteral("S");
    d.DocNo = i + 1;
    d.DocDate = QDate(2024, 4, 1).addDays(i % 365);
    d.Act1Id = i % 10 == 0 ? 1 : s.party0 + i % kDocParties;
    d.CNTId = d.Act1Id == 1 ? 0 : d.Act1Id;
    d.GdnId = s.godown;
    d.CostId = s.cost;
    double net = 0;
    for (int k = 0; k < kDocLines; ++k) {
        const int n = (i * 7 + k * 13) % kDocProducts;
        itemdocs::ItemLine l;
        l.SrNo = k + 1;
        l.PrdId = s.product0 + n;
        l.UnitId = s.unit;
        l.Qty = 1 + k;
        l.Rate = 10 + k;
        l.Qty4 = l.Rate;
        l.PGdnId = s.godown;
        if (batched(n)) {
            l.batchCtrl = true;
            l.RgEntNo = QStringLiteral("B%1").arg(n);
            l.RgPgNo = QStringLiteral("31/Dec/2026");
            l.PrdEntId = n + 1;
        }
        net += l.Qty * l.Rate;
        d.lines.push_back(l);
    }
    d.netAmount = net;
    return d;
}

void docsMasters(db::Connection& m, const DocIds& s)
{
    m.execute("BEGIN");
    m.execute(QStringLiteral("update ActMst set NewId = %1").arg(s.company));
    m.execute(QStringLiteral("update ActGrpMst set NewId = %1").arg(s.company));
    m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (?, 'STRIP', 'STP')", {s.unit});
    m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (?, ?, 1, 'MAIN')", {s.godown, s.company});
    m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (?, ?, 1, 'MAIN')", {s.cost, s.company});
    for (int p = 0; p < kDocParties; ++p)
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (?, ?, ?, 4)",
                  {s.party0 + p, s.company, QStringLiteral("PARTY %1").arg(p)});
    for (int n = 0; n < kDocProducts; ++n)
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES (?, ?, ?, ?, 0, ?)",
                  {s.product0 + n, s.company, QStringLiteral("PRODUCT %1").arg(n), s.unit,
                   batched(n) ? QStringLiteral("1") : QStringLiteral("0")});
    m.execute("COMMIT");
}

void docsBatches(db::Connection& y, int company)
{
    y.execute("BEGIN");
    for (int n = 0; n < kDocProducts; n += 2)
        y.execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
                  "VALUES (?, ?, ?, ?, '2026-12-31', '', '', '')",
                  {n + 1, company, (company == kTargetIds.company ? kTargetIds : kSourceIds).product0 + n,
                   QStringLiteral("B%1").arg(n)});
    y.execute("COMMIT");
}

// Every bill of a side saved through the writer in one transaction.
bool docsSaveAll(db::Connection& year, db::Connection& mst, const DocIds& s)
{
    FinYear fy;
    fy.from = QDate(2024, 4, 1);
    fy.to = QDate(2025, 3, 31);
    itemdocs::ItemDocWriter w(year, mst, fy);
    db::Transaction t(year);
    for (int i = 0; i < kDocs; ++i)
        if (!w.save(docsBill(i, s), itemdocs::salesProfile(93)).ok())
            return false;
    t.commit();
    return true;
}

// The source folder (system file, M2.sdb, T25.sdb with the bills) and the
// open company's masters, made once.
struct DocsFolders {
    QTemporaryDir source, target;
    std::unique_ptr<db::Connection> mst;
    bool ok = false;
};

DocsFolders& docsFolders()
{
    static DocsFolders f;
    static const bool made = [] {
        const QString src = f.source.path();
        data::createFromLayout(QDir(src).filePath("VXSYSDB.mdb"), QStringLiteral("system"));
        data::createFromLayout(QDir(src).filePath("M2.sdb"), QStringLiteral("masters"));
        data::createFromLayout(QDir(src).filePath("T25.sdb"), QStringLiteral("year"));
        {
            db::Connection sys(QDir(src).filePath("VXSYSDB.mdb"));
            sys.execute("INSERT INTO NewMst (NewId, NewName) VALUES (2, 'Source Co')");
            sys.execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES "
                        "(5, 2, '2024-04-01', '2025-03-31', 'T25.sdb')");
        }
        db::Connection srcMst(QDir(src).filePath("M2.sdb"));
        docsMasters(srcMst, kSourceIds);
        db::Connection srcYear(QDir(src).filePath("T25.sdb"));
        docsBatches(srcYear, kSourceIds.company);
        f.ok = docsSaveAll(srcYear, srcMst, kSourceIds);
        data::createFromLayout(QDir(f.target.path()).filePath("M1.sdb"), QStringLiteral("masters"));
        f.mst = std::make_unique<db::Connection>(QDir(f.target.path()).filePath("M1.sdb"));
        docsMasters(*f.mst, kTargetIds);
        f.mst->useAsWorkingFile();
        return true;
    }();
    (void)made;
    return f;
}

// An empty open year of the target, as the program keeps its files.
std::unique_ptr<db::Connection> docsEmptyYear(const QString& name)
{
    const QString path = QDir(docsFolders().target.path()).filePath(name);
    QFile::remove(path);
    data::createFromLayout(path, QStringLiteral("year"));
    auto y = std::make_unique<db::Connection>(path);
    y->execute("PRAGMA synchronous=FULL");
    y->useAsWorkingFile();
    bench::syncToDisk(path);
    return y;
}

void MergeDocuments(benchmark::State& state)
{
    DocsFolders& f = docsFolders();
    if (!f.ok) {
        state.SkipWithError("the source bills were not saved");
        return;
    }
    bench::PairedTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        auto merged = docsEmptyYear("merged.sdb");
        auto floor = docsEmptyYear("floor.sdb");
        docsBatches(*floor, kTargetIds.company);
        state.ResumeTiming();
        bool copied = false;
        const bool ok = times.round(
            state,
            [&] {
                merge::MergeRun run;
                run.sourceCompany = 2;
                run.sourceYear = 5;
                run.target = {kTargetIds.company, kTargetIds.year, 1, 3};
                merge::MergeSource src(f.source.path());
                const auto y = src.year(2, 5);
                run.sourceFrom = y->from;
                src.openMasters(2);
                src.openYear(*y);
                merge::TransactionChoice choice;
                choice.documents.push_back({QStringLiteral("SALE"), {93}});
                maintenance::MaintenanceRun frame;
                merge::mergeTransactions(run, src, *merged, *f.mst, choice,
                                         {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
                copied = !run.lines.empty() && run.lines.front().second == kDocs;
                return copied;
            },
            [&] { return docsSaveAll(*floor, *f.mst, kTargetIds); });
        state.PauseTiming();
        const QString mergedPath = merged->path(), floorPath = floor->path();
        merged.reset();
        floor.reset();
        QFile::remove(mergedPath);
        QFile::remove(floorPath);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(copied ? "the floor's save failed" : "the merge did not copy every bill");
            return;
        }
    }
    times.report(state);
}
BENCHMARK(MergeDocuments)
    ->Name("MergeDocuments/100000docs/1000000lines")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
