// Recalculation and data deletion over a large year, each beside its floor
// timed in the same run (PairedTimes, the two sides alternating):
//   RecalcSales          the Sales class: the line UPDATE, the sums, the
//                        header UPDATE, every bill re-posted with its
//                        bill-wise step                                   (target 2x)
//   ...floor             one UPDATE of SPDet with the same expressions, one
//                        grouped UPDATE of SP and one DELETE + INSERT…SELECT
//                        of the same File2 rows, in one transaction
//   RecalcSalesChanged   the same after every bill's tax rate changed, so
//                        every voucher and bill-wise item is rewritten    (same floor)
//   DeleteTransactions   "Transactions" through deleteData                (target 1.2x)
//   ...floor             the same DELETE statements in one raw transaction
//                        over the masters file with the year attached
//
// The year: 2,000 parties, 100,000 wholesale bills of 10 lines (1,000,000
// lines), one in five to the cash account, a VAT rate of 4 to 6 % in the
// footer and a definition that splits it off; re-posted once before timing,
// so each timed run finds its vouchers and bill-wise items. A kept year
// starts every run from its pristine copy of that moment, and the deletion
// fills it again when it is done.

#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "platform/db/transaction.h"
#include "services/maintenance/deletedata.h"
#include "services/maintenance/recalc.h"
#include "services/sales/recalcline.h"

#include <QApplication>
#include <QFile>
#include <chrono>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kBills = 100000;
constexpr int kLines = 10;
constexpr int kParties = 2000;

struct Year {
    bench::BenchFolder folder{QStringLiteral("recalc")};
    bench::BenchFolder::Company company;
    QString pristine;  // a copy of the year file to refill the deleted tables from
    bool opened = false;
};
std::unique_ptr<Year> current;

const std::vector<int>& salesKinds() { return maintenance::recalcKinds(maintenance::RecalcClass::Sales); }

void recalcSales()
{
    maintenance::MaintenanceRun run;
    maintenance::recalcClass(salesKinds(), 0, maintenance::loadRecalcSetup(), run);
}

Year& year()
{
    if (current)
        return *current;
    current = std::make_unique<Year>();
    Year& y = *current;
    y.pristine = y.folder.file(QStringLiteral("pristine.sdb"));
    // A year an earlier run made (under VEVARE_BENCH_YEAR) starts again from
    // its pristine copy: the runs change it (rates, deletions), and every
    // run times the same work.
    if (const auto made = y.folder.generated() ? y.folder.company(QStringLiteral("Recalc Traders")) : std::nullopt) {
        y.company = *made;
        const QString file = y.folder.file(QStringLiteral("T%1%2.sdb").arg(made->companyId).arg(made->yearId));
        QFile::remove(file + QStringLiteral("-journal"));
        if (!QFile::exists(y.pristine) || !QFile::remove(file) || !QFile::copy(y.pristine, file))
            return y;  // not opened: every benchmark says so
        bench::syncToDisk(file);
        y.opened = app::openCompany(y.company.companyId, y.company.yearId);
        return y;
    }
    y.company = y.folder.createCompany(QStringLiteral("Recalc Traders"));
    const int c = y.company.companyId;
    {
        auto mst = y.folder.masters(c);
        bench::addAccounts(*mst, c, kParties);
        auto file = y.folder.year(y.company);
        file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        db::Transaction tx(*file);
        file->execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                          "Act2Id, DueDays, DiscRate, STaxRate, STaxType, AddOthRate, AddOthVal, LessOthRate, TOTRate, "
                          "SurRate, UpStk) SELECT i, ?, ?, 1, 93, 'S', i, date('2024-04-01', '+' || (i % 365) || ' days'), "
                          "CASE WHEN i % 5 = 0 THEN 2 ELSE 4 END, CASE WHEN i % 5 = 0 THEN 1 ELSE 1000 + i % ? END, 2, "
                          "'30', 0, 4 + i % 3, '1', 0, 0, 0, 0, 0, '1' FROM n"),
                      {kBills, c, y.company.yearId, kParties});
        file->execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Rate, Disc1Rate, Disc3Rate, ExRate, PrdExt5, "
                          "AddOnFG) SELECT i, (i - 1) / ? + 1, (i - 1) % ? + 1, 1 + i % 5000, 1 + i % 20, "
                          "5 + (i % 5000) / 100.0, 2, 0, 5, '0', 0 FROM n"),
                      {kBills * kLines, kLines, kLines});
        tx.commit();
        // The parties' groups as their accounts have them.
        file->execute(QStringLiteral("ANALYZE"));
    }
    y.opened = app::openCompany(c, y.company.yearId);
    if (!y.opened)
        return y;
    Context& x = ctx();
    {
        const db::Recordset first = x.gCnMst->query(QStringLiteral("SELECT min(ActId) FROM ActMst WHERE ActGrpId IN (4, 5)"));
        x.gCnYear->execute(QStringLiteral("UPDATE SP SET Act1Id = ? + (Act1Id - 1000) WHERE Act1Id >= 1000"),
                           {first.field(0, 0).toInt()});
        x.gCnYear->execute(QStringLiteral("UPDATE SP SET Grp1Id = 4 WHERE Act1Id <> 1"));
    }
    x.gCnSys->execute(QStringLiteral("UPDATE NewMst SET NewRes1 = substr(coalesce(NewRes1, '') || '00000', 1, 3) || "
                                     "'62' || substr(coalesce(NewRes1, ''), 6) WHERE NewId = ?"),
                      {c});
    x.gCnSet->execute(QStringLiteral("DELETE FROM FormDef WHERE FormName = 'frmSalBilNew'"));
    x.gCnSet->execute(QStringLiteral("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES "
                                     "((SELECT coalesce(max(FormDefId), 0) + 1 FROM FormDef), ?, ?, 'frmSalBilNew', "
                                     "'0101100001')"),
                      {c, y.company.yearId});
    x.gCnSet->execute(QStringLiteral("INSERT INTO TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId) VALUES (9001, ?, ?, "
                                     "'2024-04-01', 93)"),
                      {c, y.company.yearId});
    x.gCnSet->execute(QStringLiteral("INSERT INTO TaxSet2 (TaxSet2Id, TaxSet1Id, ValType, STaxType, ValActId) VALUES "
                                     "(9001, 9001, 2, '1', 27)"));
    recalcSales();  // the vouchers, links and bill-wise items, once
    QFile::remove(y.pristine);
    x.gCnYear->execute(QStringLiteral("VACUUM INTO ?"), {y.pristine});
    bench::syncToDisk(x.gYearDbPath);
    bench::syncToDisk(y.pristine);
    y.folder.markGenerated();
    return y;
}

bool ready(benchmark::State& state)
{
    if (!year().opened) {
        state.SkipWithError("the company could not be opened");
        return false;
    }
    return true;
}

// The floor: the same statements a pass needs, set-based, in one transaction.
void recalcFloor()
{
    db::Connection& y = *ctx().gCnYear;
    const auto& l = services::sales::recalcLineSql();
    const QString docs = QStringLiteral("(SELECT SPId FROM SP WHERE NewId = ? AND OldId = ? AND DocId = 93)");
    const db::Params p{ctx().gNewId, ctx().gYearId};
    db::Transaction tx(y);
    y.execute(QStringLiteral("UPDATE SPDet SET Disc1Val = %1, Disc3Val = %2, ExPUnit = %3, ExRate = 0 WHERE SpId IN ")
                  .arg(l.disc1, l.disc3, l.tax)
                  + docs,
              p);
    y.execute(QStringLiteral("UPDATE SP SET STaxVal = round(s.n * STaxRate / 100, 2), RoundUp = round(round(s.n * (1 + "
                             "STaxRate / 100.0)) - s.n * (1 + STaxRate / 100.0), 2) FROM (SELECT SpId, sum(%1) AS n FROM "
                             "SPDet WHERE SpId IN %2 GROUP BY SpId) s WHERE SP.SPId = s.SpId")
                  .arg(services::sales::storedLineNetSql(), docs),
              p);
    y.execute(QStringLiteral("DELETE FROM File2 WHERE File1Id IN (SELECT EngnFrTrnId FROM MdlsDefM WHERE MdlId = 20 AND "
                             "EngnId = 1)"));
    y.execute(QStringLiteral(
        "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, DocRmk) "
        "SELECT (SELECT coalesce(max(File2Id), 0) FROM File2) + row_number() OVER (ORDER BY m.EngnFrTrnId, t.k), "
        "m.EngnFrTrnId, t.grp, t.act, CASE WHEN t.k = 2 AND SP.RoundUp < 0 THEN '1' ELSE '2' END, "
        "CASE t.k WHEN 0 THEN round(f.DocAmt - SP.STaxVal - SP.RoundUp, 2) WHEN 1 THEN SP.STaxVal "
        "ELSE abs(SP.RoundUp) END, t.tag, date('now'), 0, '' "
        "FROM MdlsDefM m INNER JOIN SP ON SP.SPId = m.MdlFrTrnId INNER JOIN File1 f ON f.File1Id = m.EngnFrTrnId "
        "CROSS JOIN (SELECT 0 AS k, 6 AS grp, 2 AS act, '' AS tag UNION ALL SELECT 1, 24, 27, '7' "
        "UNION ALL SELECT 2, 8, 26, '17') t "
        "WHERE m.MdlId = 20 AND m.EngnId = 1 AND SP.DocId = 93 AND (t.k <> 2 OR SP.RoundUp <> 0)"));
    tx.commit();
}

void RecalcSales(benchmark::State& state)
{
    if (!ready(state))
        return;
    bench::PairedTimes t;
    for (auto _ : state) {
        if (!t.round(
                state,
                [] {
                    recalcSales();
                    return true;
                },
                [] {
                    recalcFloor();
                    return true;
                })) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    t.report(state);
    state.counters["lines"] = kBills * kLines;
}
BENCHMARK(RecalcSales)->Name("RecalcSales/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The same with every bill's tax rate changed before each side (untimed), so
// every voucher, its lines and its bill-wise item are rewritten.
void RecalcSalesChanged(benchmark::State& state)
{
    if (!ready(state))
        return;
    bench::PairedTimes t;
    long rounds = 0;
    int shift = 0;
    for (auto _ : state) {
        const bool floorFirst = rounds++ % 2 == 1;
        double ours = 0;
        for (int side = 0; side < 2; ++side) {
            ctx().gCnYear->execute(QStringLiteral("UPDATE SP SET STaxRate = 4 + (SPId + ?) % 3 WHERE DocId = 93"),
                                   {++shift});
            if ((side == 0) == floorFirst) {
                t.time(true, [] {
                    recalcFloor();
                    return true;
                });
            } else {
                const auto start = std::chrono::steady_clock::now();
                t.time(false, [] {
                    recalcSales();
                    return true;
                });
                ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        state.SetIterationTime(ours);
    }
    t.report(state);
}
BENCHMARK(RecalcSalesChanged)->Name("RecalcSalesChanged/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The tables of the transactions list refilled from the pristine copy, outside the timing.
void refill()
{
    db::Connection& m = *ctx().gCnMst;
    db::Attachment y(m, ctx().gYearDbPath, QStringLiteral("yr"));
    db::Attachment src(m, current->pristine, QStringLiteral("src"));
    db::Transaction tx(m);
    for (const maintenance::Emptying& e : maintenance::emptyingList(maintenance::EmptyingList::Transactions)) {
        m.execute(QStringLiteral("DELETE FROM yr.%1").arg(QLatin1String(e.table)));
        m.execute(QStringLiteral("INSERT INTO yr.%1 SELECT * FROM src.%1").arg(QLatin1String(e.table)));
    }
    tx.commit();
}

void deleteFloor()
{
    db::Connection& m = *ctx().gCnMst;
    db::Attachment y(m, ctx().gYearDbPath, QStringLiteral("yr"));
    m.execute(QStringLiteral("BEGIN IMMEDIATE"));
    for (const maintenance::Emptying& e : maintenance::emptyingList(maintenance::EmptyingList::Transactions))
        m.execute(QStringLiteral("DELETE FROM yr.%1").arg(QLatin1String(e.table)));
    m.execute(QStringLiteral("COMMIT"));
}

void DeleteTransactions(benchmark::State& state)
{
    if (!ready(state))
        return;
    bench::PairedTimes t;
    long rounds = 0;
    for (auto _ : state) {
        // Each side finds the year full: refilled before it, untimed.
        const bool floorFirst = rounds++ % 2 == 1;
        double ours = 0;
        for (int side = 0; side < 2; ++side) {
            refill();
            bench::syncToDisk(ctx().gYearDbPath);
            if ((side == 0) == floorFirst) {
                t.time(true, [] {
                    deleteFloor();
                    return true;
                });
            } else {
                const auto start = std::chrono::steady_clock::now();
                t.time(false, [] {
                    maintenance::MaintenanceRun run;
                    maintenance::deleteData(maintenance::DeleteOption::Transactions, {}, {}, run);
                    return true;
                });
                ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        state.SetIterationTime(ours);
    }
    t.report(state);
    // The year is left as it was found, full.
    refill();
    bench::syncToDisk(ctx().gYearDbPath);
}
BENCHMARK(DeleteTransactions)->Name("DeleteTransactions/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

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
    current.reset();
    benchmark::Shutdown();
    return 0;
}
