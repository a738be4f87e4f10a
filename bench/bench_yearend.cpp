// Year end over a large year: the balance, stock and open-bill carries into
// the next year's file and the backup of the data files, each beside its
// floor measured in the same run:
//   CarryBalances     one grouped SUM by account and cost centre      (target 2x)
//   CarryStock        the same rows in raw SQLite: OpStk, SF2 and the
//                     purchase lines read and summed by product and
//                     godown, each at its last purchase rate, written
//                     by one prepared statement                        (target 2x)
//                     into a new file, its indexes made after the rows
//                     (CarryStockYearInUse: the same carry into a year
//                     in use, beside CarryStockYearInUseFloor, the
//                     indexes kept; CarryStockAgain: an update run
//                     again with nothing changed)
//   CarryBillsEmpty   one INSERT…SELECT of the outstanding amounts     (target 2x)
//                     (CarryBillsEmptyYearInUse: the same carry into a
//                     year in use, beside the same floor)
//   CarryBillsAgain   its grouped sums (the open year's outstanding,
//                     the next year's items and adjustments)           (target 2x)
//   BackUp            the same safe copy in plain file calls: part
//                     files synced, quick-checked, renamed in place,
//                     the folder and the list synced               (target 1.5x)
//
// The year: 20,000 party accounts, 50,000 products, 3 cost centres, 5
// godowns; 1,000,000 voucher lines, 1,000,000 stock lines (each also an item
// line that rates read), an opening stock row per product and 100,000
// invoices with their receipts' adjustments.

#include "app/company.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "gen/repairyear.h"
#include "gen/vouchers.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "services/backup/backup.h"
#include "services/maintenance/run.h"
#include "services/valuation/ratemethod.h"
#include "services/yearend/yearend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <unordered_map>

using namespace vv;

namespace {

constexpr int kAccounts = 20000;
constexpr int kProducts = 50000;
// The floor of the stock carry packs a godown id into three decimal digits, so the ids numbered
// from this must stay below 1000.
constexpr int kGodowns = 5;
constexpr int kVoucherLines = 1000000;
// 100,000 documents of 10 lines make the 1,000,000 stock lines. The registered benchmark names
// repeat some of these sizes as text and do not follow the constants.
constexpr int kStockDocuments = 100000;
constexpr int kLinesPerDocument = 10;
constexpr int kInvoices = 100000;

// One built or reopened test year. The next year is filled in only when the company opened, so a
// benchmark has to pass ready() before it uses next.path.
struct Year {
    bench::BenchFolder folder{QStringLiteral("yearend")};
    bench::BenchFolder::Company company;
    yearend::NextYear next;
    bool opened = false;
};

// Held by a pointer at namespace scope, not as a function's static, so that main can destroy it
// while its QApplication still exists.
std::unique_ptr<Year> current;

// Fills the godowns, opening stock and stock documents. Each document is written twice over: as a
// stock entry (SF1, SF2), from which quantities are summed, and as an item document (SP, SPDet),
// from which the purchase rates are read. Both sides carry the same product, godown and quantity.
void addStock(db::Connection& year, db::Connection& mst, int companyId, int yearId, qint64 firstProduct)
{
    // Covers the year's file only; the godown rows go through the masters' connection and are not
    // part of it.
    db::Transaction tx(year);
    for (int g = 1; g <= kGodowns; ++g)
        mst.execute(QStringLiteral("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (?, ?, 1, ?)"),
                    {g, companyId, QStringLiteral("Godown %1").arg(g)});
    // One opening row per product, 100 units at rate 10, dealt round the godowns: p = 0 goes to
    // godown 1, p = 7 to godown 3 and p = 5 to godown 1 again.
    for (int p = 0; p < kProducts; ++p)
        year.execute(QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, Qty, "
                                    "UnitId, BasQty, Rate, BasRate, CostId) VALUES (?, ?, ?, ?, 1, 99, ?, ?, 100, 1, 100, "
                                    "10, 10, 0)"),
                     {p + 1, companyId, yearId, 1 + p % kGodowns, p + 1, firstProduct + p});
    // A fixed seed, so each build draws the same documents and lines and timings from separately
    // built years compare.
    quint64 seed = 7;
    const auto rnd = [&] {
        // A linear congruential step that relies on unsigned arithmetic wrapping at 64 bits. The
        // low bits of such a sequence repeat after short periods, so the shift keeps the upper 31.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 33;
    };
    const QDate from(2024, 4, 1);
    qint64 line = 1;
    for (int d = 1; d <= kStockDocuments; ++d) {
        const int kind = d % 2 ? 92 : 93;  // purchases in, sales out
        // An offset of 0 to 364 days from 1 April 2024 ends on 31 March 2025, so each document
        // falls before the 2025-04-01 bound of the floor queries. The draws come in separate
        // statements, which fixes their order; moving one changes the data after it.
        const QString date = from.addDays(static_cast<qint64>(rnd() % 365)).toString(Qt::ISODate);
        const int godown = 1 + static_cast<int>(rnd() % kGodowns);
        year.execute(QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, CostId, DocId, DocDate) "
                                    "VALUES (?, ?, ?, 1, 1, ?, ?)"),
                     {d, companyId, yearId, kind, date});
        // Item documents are numbered from 1,000,001 and stock entries from 1, so the two id
        // ranges do not overlap: document 1 is SF1Id 1 and SPId 1000001.
        year.execute(QStringLiteral("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DiscRate, "
                                    "STaxRate, AddOthRate, LessOthRate) VALUES (?, ?, ?, 1, ?, 'B', ?, ?, 0, 5, 0, 0)"),
                     {1000000 + d, companyId, yearId, kind, d, date});
        for (int l = 0; l < kLinesPerDocument; ++l, ++line) {
            const qint64 product = firstProduct + static_cast<qint64>(rnd() % kProducts);
            // Whole quantities from 1 to 20, which the stock carry's floor relies on when it tests
            // a sum against zero. The rates below run from 5.00 to 54.99.
            const double qty = 1 + static_cast<double>(rnd() % 20);
            const double rate = 5 + static_cast<double>(rnd() % 5000) / 100;
            year.execute(QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, BasQty, PGdnId, Qty1) "
                                        "VALUES (?, ?, ?, ?, 1, ?, ?, 0)"),
                         {line, d, product, qty, qty, godown});
            year.execute(QStringLiteral("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, "
                                        "BasRate, Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, Disc3Rate, Disc3Val) "
                                        "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 2, 0, 0, 0, 0, 0)"),
                         {line, 1000000 + d, product, godown, qty, rate, qty, rate});
        }
    }
    tx.commit();
}

// Gives the shared year, making it on the first call: either a kept one is reopened, or masters,
// vouchers, stock and bills are generated, the company is opened and its next year is created.
// Callers must look at opened, since the year is also returned when the opening failed.
Year& year()
{
    if (current)
        return *current;
    // Set before anything is built, so later calls get this same object, a failed opening
    // included, and do not try again.
    current = std::make_unique<Year>();
    Year& y = *current;
    // A year an earlier run made (under VEVARE_BENCH_YEAR), with its next year, is opened as it stands.
    if (const auto made = y.folder.generated() ? y.folder.company(QStringLiteral("Year End Traders")) : std::nullopt) {
        y.company = *made;
        y.opened = app::openCompany(y.company.companyId, y.company.yearId);
        if (y.opened) {
            CollectDocIds();
            // Dereferenced without a test: a kept folder is expected to hold its next year
            // already, because it is marked as generated only after that year was made.
            y.next = *yearend::nextYear();
        }
        return y;
    }
    y.company = y.folder.createCompany(QStringLiteral("Year End Traders"));
    const int c = y.company.companyId;
    {
        auto mst = y.folder.masters(c);
        bench::addAccounts(*mst, c, kAccounts);
        // Read before the products are added: this is the first id free for them, 1 in an empty
        // table. addStock then counts on the 50,000 products having consecutive ids from here.
        const qint64 firstProduct = mst->query(QStringLiteral("SELECT coalesce(max(PrdId), 0) + 1 FROM PrdMst"))[0].toInt();
        bench::addProducts(*mst, c, kProducts);
        for (int k = 1; k <= 3; ++k)
            mst->execute(QStringLiteral("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (?, ?, 1, ?)"),
                         {k, c, QStringLiteral("Centre %1").arg(k)});
        // The voucher generator is handed just the accounts of groups 4 and 5, in id order, so the
        // same masters give the same vouchers.
        std::vector<qint64> accounts;
        mst->forEach(QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5) ORDER BY ActId"), {c},
                     [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         accounts.push_back(r[0].toInt());
                         return true;
                     });
        auto file = y.folder.year(y.company);
        // The bulk load does not wait for the disk. A crash may spoil the file, but the folder is
        // marked as generated only at the very end, so this run would not have marked it.
        file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        bench::addVouchers(*file, c, y.company.yearId, QDate(2024, 4, 1), accounts, {kVoucherLines, 4, 0, 0});
        // The generator's cost centres are 0 to 2; the company's are 1 to 3.
        file->execute(QStringLiteral("UPDATE File1 SET CostId = CostId + 1"));
        // Spreads the opening balances over centres 1 to 3 by account id: account 7 goes to centre
        // 2, account 9 to centre 1.
        file->execute(QStringLiteral("UPDATE OpBal SET CostId = 1 + ActId % 3"));
        addStock(*file, *mst, c, y.company.yearId, firstProduct);
        bench::addBillWise(*file, c, y.company.yearId, kInvoices, kInvoices / 5, kInvoices * 7 / 10);
        // Run after the last insert, so that the planner's statistics describe the full tables.
        file->execute(QStringLiteral("ANALYZE"));
    }
    bench::syncToDisk(y.folder.file(QStringLiteral("T11.sdb")));
    // Comes after the block above has closed its own connections to the masters and the year.
    y.opened = app::openCompany(c, y.company.yearId);
    if (!y.opened)
        return y;
    CollectDocIds();  // the stock directions, as start-up reads them
    {
        maintenance::MaintenanceRun run;
        // Needs the company open and its stock directions collected. The next year is generated
        // once; the stock and bill benchmarks afterwards empty their tables in its file and carry
        // into it again.
        yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, {}, run);
    }
    y.next = *yearend::nextYear();
    bench::syncToDisk(y.next.path);
    // The last step, as a marked folder is reopened without being rebuilt. The early return above
    // leaves a company that did not open unmarked.
    y.folder.markGenerated();
    return y;
}

// Called first by each benchmark, outside the timed loop, so the first of them to run pays for
// building the year without it being measured. SkipWithError does not leave the calling function,
// so the caller must return when this gives false.
bool ready(benchmark::State& state)
{
    if (!year().opened) {
        state.SkipWithError("the company could not be opened");
        return false;
    }
    return true;
}

// One carry step into the next year, committed.
template <typename F>
void carry(db::Connection& next, F&& step)
{
    // A new run for each call, so that repeated carries share no run state with one another.
    maintenance::MaintenanceRun run;
    run.step(QStringLiteral("carries"), QString(), next, [&](maintenance::MaintenanceStep& s) { step(s); });
}

// Steps through the whole result and keeps none of it. The floors use it to pay the full cost of
// reading through the program's own connection class.
size_t readAll(db::Connection& cn, const QString& sql, const db::Params& params)
{
    size_t n = 0;
    cn.forEach(sql, params, [&](const db::Recordset::Row&, const std::vector<QString>&) {
        ++n;
        return true;
    });
    return n;
}

void CarryBalances(benchmark::State& state)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    const auto costs = yearend::costCentres();
    // One carry before the timing starts, so that the first timed iteration meets rows already in
    // place just as the later ones do.
    carry(next, [&](auto& s) { yearend::carryBalances(s, y.next.yearId, costs); });
    for (auto _ : state)
        carry(next, [&](auto& s) { yearend::carryBalances(s, y.next.yearId, costs); });
    state.counters["rows"] = static_cast<double>(next.query(QStringLiteral("SELECT count(*) FROM OpBal"))[0].toInt());
}
// Wall time, because a carry also waits for the disk and CPU time would leave that out. It also
// decides how many iterations are run.
BENCHMARK(CarryBalances)->Name("CarryBalances/20000/3")->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads only: the opening balances and the voucher lines up to the year's end are put together and
// summed by account and cost centre. An effect of '1' adds and any other subtracts, so an opening
// 500 with a '1' line of 200 and another line of 50 gives 650.
void CarryBalancesFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    size_t n = 0;
    for (auto _ : state)
        n = readAll(*c.gCnYear,
                    QStringLiteral("SELECT ActId, CostId, total(a) FROM (SELECT ActId, CostId, OpAmt AS a FROM OpBal "
                                   "WHERE NewId = ? AND OldId = ? UNION ALL SELECT File2.ActId, File1.CostId, CASE "
                                   "File2.ActEffect WHEN '1' THEN File2.Amt ELSE -File2.Amt END FROM File1 JOIN File2 ON "
                                   "File2.File1Id = File1.File1Id WHERE File1.NewId = ? AND File1.OldId = ? AND "
                                   "File1.DocDate < ?) GROUP BY ActId, CostId"),
                    {c.gNewId, c.gYearId, c.gNewId, c.gYearId, QStringLiteral("2025-04-01")});
    state.counters["groups"] = static_cast<double>(n);
}
BENCHMARK(CarryBalancesFloor)->Name("CarryBalancesFloor/20000/3")->Unit(benchmark::kMillisecond)->UseRealTime();

// The first carry into a next year without stock rows, as a generation runs
// it into its new file (`NewFile`), and as an update runs it into a year in
// use (`YearInUse`, the table's indexes kept throughout).
void carryStockInto(benchmark::State& state, yearend::StockTarget target)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second iteration would meet the rows of the first and measure an
        // update. It runs with the clock stopped.
        next.execute(QStringLiteral("DELETE FROM OpStk"));
        state.ResumeTiming();
        carry(next, [&](auto& s) { yearend::carryStock(s, y.next.yearId, yearend::RateBy::LastPurchase, target); });
    }
    state.counters["rows"] = static_cast<double>(next.query(QStringLiteral("SELECT count(*) FROM OpStk"))[0].toInt());
}
void CarryStock(benchmark::State& state) { carryStockInto(state, yearend::StockTarget::NewFile); }
BENCHMARK(CarryStock)->Name("CarryStock/50000/5")->Unit(benchmark::kMillisecond)->UseRealTime();
void CarryStockYearInUse(benchmark::State& state) { carryStockInto(state, yearend::StockTarget::YearInUse); }
BENCHMARK(CarryStockYearInUse)->Name("CarryStockYearInUse/50000/5")->Unit(benchmark::kMillisecond)->UseRealTime();

// An update run again with nothing changed since the last: every row is read
// and found to hold what it would be given, none written.
void CarryStockAgain(benchmark::State& state)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    // Emptied and filled once before the timing. The loop does not empty the table, so each timed
    // carry finds the rows of the one before.
    next.execute(QStringLiteral("DELETE FROM OpStk"));
    carry(next, [&](auto& s) { yearend::carryStock(s, y.next.yearId, yearend::RateBy::LastPurchase, yearend::CarryTarget::NewFile); });
    for (auto _ : state)
        carry(next, [&](auto& s) { yearend::carryStock(s, y.next.yearId, yearend::RateBy::LastPurchase, yearend::CarryTarget::YearInUse); });
    state.counters["rows"] = static_cast<double>(next.query(QStringLiteral("SELECT count(*) FROM OpStk"))[0].toInt());
}
BENCHMARK(CarryStockAgain)->Name("CarryStockAgain/50000/5")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows as the first carry writes, in raw SQLite: the opening rows,
// the year's stock lines and its purchase lines read in place and summed by
// product and godown (each at the last purchase rate of that godown, else
// its opening rate), then written by one prepared statement in one
// transaction on the next year's file opened as the program opens it, with
// its sync level. Into a new file (`rebuilt`) the table's indexes are
// dropped before and made again after, in the same transaction; into a year
// in use they are kept throughout.
void carryStockFloor(benchmark::State& state, bool rebuilt)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    Year& y = year();
    // This connection empties the table, reads the index definitions and counts the rows at the
    // end. The timed writing goes through the raw handle opened from it below, which this function
    // closes itself.
    db::Connection next(y.next.path);
    QStringList purchases;
    for (int k : services::valuation::purchaseKinds())
        purchases << QString::number(k);
    sqlite3* db = bench::openAsProgram(next);
    // A negative size is in KiB, so this allows a page cache of 256 MiB.
    sqlite3_exec(db, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
    // Stays empty for a year in use, which turns the drop and create loops below into no-ops.
    // Indexes without SQL text belong to UNIQUE or PRIMARY KEY constraints and cannot be dropped,
    // so the query leaves them out.
    std::vector<std::pair<QByteArray, QByteArray>> indexes;  // name, its CREATE
    if (rebuilt)
        next.forEach(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'OpStk' "
                                    "AND sql IS NOT NULL ORDER BY rowid"),
                     {}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         indexes.emplace_back(r[0].toString().toUtf8(), r[1].toString().toUtf8());
                         return true;
                     });
    // The program's own open handle on the year: borrowed for the three reading statements and not
    // closed here.
    sqlite3* yr = c.gCnYear->handle();
    sqlite3_stmt *opening = nullptr, *lines = nullptr, *bought = nullptr, *insert = nullptr;
    const bool prepared =
        sqlite3_prepare_v2(yr, "SELECT PrdId, GdnId, BasQty, BasRate FROM OpStk WHERE NewId = ?1 AND OldId = ?2", -1,
                           &opening, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(yr,
                              "SELECT SF2.PrdId, SF2.PGdnId, SF1.DocId, SF2.BasQty FROM SF1 JOIN SF2 ON SF2.SF1Id = "
                              "SF1.SF1Id WHERE SF1.NewId = ?1 AND SF1.OldId = ?2 AND SF1.DocDate < ?3",
                              -1, &lines, nullptr)
               == SQLITE_OK
        && sqlite3_prepare_v2(yr,
                              "SELECT d.PrdId, d.PGdnId, d.BasRate, s.DocDate, s.SPId, d.SpDetId FROM SP s JOIN SPDet d "
                              "ON d.SpId = s.SPId WHERE s.NewId = ?1 AND s.OldId = ?2 AND s.DocDate < ?3 AND s.DocId "
                              "IN (SELECT value FROM json_each(?4))",
                              -1, &bought, nullptr)
               == SQLITE_OK
        && sqlite3_prepare_v2(db,
                              "INSERT INTO OpStk (OpStkId, NewId, OldId, SrNo, PrdId, DocId, LocId, GdnId, UnitId, Qty, "
                              "BasQty, Rate, BasRate, RefId, Rmk, PrdExt1, PrdExt2, PrdExt3, PrdExt4, PrdExt5, UserId, "
                              "CostId) VALUES (?1, ?2, ?3, ?1, ?4, 99, ?5, ?6, 1, ?7, ?7, ?8, ?8, 1, '', '', '', '', '', "
                              "'', ?9, 0)",
                              -1, &insert, nullptr)
               == SQLITE_OK;
    if (!prepared) {
        state.SkipWithError("a floor statement could not be prepared");
        return;
    }
    // Both buffers are bound without a copy and so have to outlive the loop. The kinds become a
    // JSON array for json_each: 92 and 94 would give [92,94].
    const QByteArray yearEnd = QByteArrayLiteral("2025-04-01"), kinds = "[" + purchases.join(u',').toUtf8() + "]";
    // Packs a pair into one number: product 1234 in godown 3 is 1234003, which the insert takes
    // apart again by / 1000 and % 1000. This works for godown ids from 0 to 999, and it makes key
    // order the order by product, then godown.
    const auto key = [](sqlite3_int64 product, sqlite3_int64 godown) { return product * 1000 + godown; };
    // The newest purchase found so far for one key. The empty starting date sorts before any date
    // text, so the first purchase line always replaces it.
    struct Latest {
        std::string date;
        sqlite3_int64 doc = 0, line = 0;
        double rate = 0;
    };
    for (auto _ : state) {
        state.PauseTiming();
        next.execute(QStringLiteral("DELETE FROM OpStk"));
        state.ResumeTiming();
        // Made anew in each iteration, so that filling the maps is part of the measured time and
        // no sum is carried over from the last one.
        std::unordered_map<sqlite3_int64, double> qty, openingRate;
        std::unordered_map<sqlite3_int64, Latest> latest;
        // The three statements share the numbering of their first two parameters. They can be
        // bound again because the previous iteration reset them; SQLite refuses to bind a
        // statement that is still being stepped.
        for (sqlite3_stmt* st : {opening, lines, bought}) {
            sqlite3_bind_int64(st, 1, c.gNewId);
            sqlite3_bind_int64(st, 2, c.gYearId);
        }
        sqlite3_bind_text(lines, 3, yearEnd.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(bought, 3, yearEnd.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(bought, 4, kinds.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(opening) == SQLITE_ROW) {
            const auto k = key(sqlite3_column_int64(opening, 0), sqlite3_column_int64(opening, 1));
            qty[k] += sqlite3_column_double(opening, 2);
            // Quantities of several opening rows for one key add up, while the rate stays that of
            // the first row read.
            openingRate.try_emplace(k, sqlite3_column_double(opening, 3));
        }
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const double q = sqlite3_column_double(lines, 3);
            // Kind 92 comes in and any other kind goes out, which fits the 92 and 93 that addStock
            // writes. An opening 100 with a purchase of 12 and a sale of 5 ends at 107.
            qty[key(sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 1))] +=
                sqlite3_column_int(lines, 2) == 92 ? q : -q;
        }
        while (sqlite3_step(bought) == SQLITE_ROW) {
            Latest& l = latest[key(sqlite3_column_int64(bought, 0), sqlite3_column_int64(bought, 1))];
            // Not null: a row without a date fails the query's DocDate comparison and is not
            // returned.
            const char* date = reinterpret_cast<const char*>(sqlite3_column_text(bought, 3));
            const sqlite3_int64 doc = sqlite3_column_int64(bought, 4), line = sqlite3_column_int64(bought, 5);
            // ISO dates sort as text in date order. The later date wins, then the higher document
            // id, then the higher line id, so the result does not depend on the order in which the
            // rows arrive.
            const int order = l.date.compare(date);
            if (order < 0 || (order == 0 && (doc > l.doc || (doc == l.doc && line > l.line))))
                l = {date, doc, line, sqlite3_column_double(bought, 2)};
        }
        // Ends the reads on the year's file before the writing begins and readies the statements
        // for the next binding.
        for (sqlite3_stmt* st : {opening, lines, bought})
            sqlite3_reset(st);
        std::vector<std::pair<sqlite3_int64, double>> rows;
        rows.reserve(qty.size());
        // Keys with nothing left get no opening row. Whole quantities add up exactly in a double,
        // so a plain comparison with zero is enough here.
        for (const auto& [k, q] : qty)
            if (q != 0)
                rows.emplace_back(k, q);
        // The map yields its keys in no set order; sorting gives the rows the same numbers in each
        // iteration, by product and then godown.
        std::sort(rows.begin(), rows.end());
        // Takes the write lock at once instead of at the first write. From here on each step runs
        // only while ok still holds, so one failure skips the rest down to the rollback.
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const auto& index : indexes)
            ok = ok && sqlite3_exec(db, ("DROP INDEX \"" + index.first + "\"").constData(), nullptr, nullptr, nullptr)
                           == SQLITE_OK;
        // Counting from 1 is possible because the table was emptied above. The number is used as
        // the row's id and as its serial number.
        sqlite3_int64 n = 0;
        for (const auto& [k, q] : rows) {
            if (!ok)
                break;
            // Hides the statement of the same name; inside this loop it is the latest purchase
            // found for the key.
            const auto bought = latest.find(k);
            const auto open = openingRate.find(k);
            // With a purchase at 23.40 and an opening rate of 10 the row gets 23.40, and without a
            // purchase 10. A product sold from a godown where it was neither opened nor bought has
            // neither, and its negative quantity is carried at 0.
            const double rate = bought != latest.end() ? bought->second.rate : open != openingRate.end() ? open->second : 0.0;
            sqlite3_bind_int64(insert, 1, ++n);
            sqlite3_bind_int64(insert, 2, c.gNewId);
            sqlite3_bind_int64(insert, 3, y.next.yearId);
            sqlite3_bind_int64(insert, 4, k / 1000);
            sqlite3_bind_int64(insert, 5, c.gLocId);
            sqlite3_bind_int64(insert, 6, k % 1000);
            // Bound once and used for both Qty and BasQty, as the rows are in unit 1; the rate
            // below likewise fills Rate and BasRate.
            sqlite3_bind_double(insert, 7, q);
            sqlite3_bind_double(insert, 8, rate);
            sqlite3_bind_int64(insert, 9, c.gUserId);
            ok = sqlite3_step(insert) == SQLITE_DONE;
            // Needed before the next row can be bound. The old bindings survive a reset, but each
            // of the nine is set again.
            sqlite3_reset(insert);
        }
        // Building an index over finished rows sorts them once, where keeping it during the
        // inserts would cost a tree search for each row.
        for (const auto& index : indexes)
            ok = ok && sqlite3_exec(db, index.second.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            // The message is read before the rollback, since the next call on the handle replaces
            // it. The rollback also brings back the dropped indexes, as SQLite's schema changes
            // belong to the transaction.
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // Leaves the loop but not the function, so the statements and the handle below are
            // still released.
            break;
        }
    }
    // Finalized before the handle is closed. The three on the year's file have to go too, because
    // that connection stays open for the other benchmarks.
    for (sqlite3_stmt* st : {opening, lines, bought, insert})
        sqlite3_finalize(st);
    sqlite3_close_v2(db);
    state.counters["rows"] = static_cast<double>(next.query(QStringLiteral("SELECT count(*) FROM OpStk"))[0].toInt());
}
void CarryStockFloor(benchmark::State& state) { carryStockFloor(state, true); }
BENCHMARK(CarryStockFloor)->Name("CarryStockFloor/50000/5")->Unit(benchmark::kMillisecond)->UseRealTime();
void CarryStockYearInUseFloor(benchmark::State& state) { carryStockFloor(state, false); }
BENCHMARK(CarryStockYearInUseFloor)
    ->Name("CarryStockYearInUseFloor/50000/5")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Empties the items and their adjustments together, so that no adjustment is left pointing at an
// item that is gone. Called before the timing or with the clock stopped.
void emptyBills(db::Connection& next)
{
    db::Transaction tx(next);
    next.execute(QStringLiteral("DELETE FROM AgA1"));
    next.execute(QStringLiteral("DELETE FROM AgA2"));
    tx.commit();
}

// The first carry into a next year without bill-wise rows, as a generation
// runs it into its new file (`NewFile`), and as an update runs it into a
// year in use (`YearInUse`, the tables' indexes kept throughout).
void carryBillsInto(benchmark::State& state, yearend::CarryTarget target)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration has to start without items, or it would measure the repeated carry that
        // CarryBillsAgain is for.
        emptyBills(next);
        state.ResumeTiming();
        carry(next, [&](auto& s) { yearend::carryBills(s, target); });
    }
    state.counters["items"] = static_cast<double>(next.query(QStringLiteral("SELECT count(*) FROM AgA1"))[0].toInt());
}
void CarryBillsEmpty(benchmark::State& state) { carryBillsInto(state, yearend::CarryTarget::NewFile); }
BENCHMARK(CarryBillsEmpty)->Name("CarryBillsEmpty/100000")->Unit(benchmark::kMillisecond)->UseRealTime();
void CarryBillsEmptyYearInUse(benchmark::State& state) { carryBillsInto(state, yearend::CarryTarget::YearInUse); }
BENCHMARK(CarryBillsEmptyYearInUse)
    ->Name("CarryBillsEmptyYearInUse/100000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Copies the outstanding items straight from the open year's file, attached to the next year's
// connection, by one statement. Attaching and committing are inside the measured time.
void CarryBillsEmptyFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    const int c = ctx().gNewId;
    for (auto _ : state) {
        state.PauseTiming();
        emptyBills(next);
        state.ResumeTiming();
        // Declared before the transaction and so destroyed after it: the attached file stays
        // available until the transaction that reads it has ended.
        db::Attachment open(next, ctx().gCnYear->path(), QStringLiteral("o"));
        db::Transaction tx(next);
        // An item of 1000 with adjustments of 400 and 350 is carried as 250, one without
        // adjustments in full, and one fully adjusted not at all. Rounding to two places keeps
        // tiny remainders of the subtraction out. Items keep their ids, which cannot clash as the
        // table is empty.
        next.execute(QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                                    "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) SELECT a.AgA1Id, a.NewId, "
                                    "a.OldId, a.LocId, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.DueDate, a.File1Id, a.GrpId, "
                                    "a.ActId, a.ActEffect, a.DocAmt - coalesce(s.adj, 0), a.DocRmk, a.AgA1Ext FROM o.AgA1 a "
                                    "LEFT JOIN (SELECT AgA1Id, total(AdjAmt) AS adj FROM o.AgA2 WHERE NewId = ? GROUP BY "
                                    "AgA1Id) s ON s.AgA1Id = a.AgA1Id WHERE a.NewId = ? AND round(a.DocAmt - "
                                    "coalesce(s.adj, 0), 2) > 0"),
                     {c, c});
        tx.commit();
    }
}
BENCHMARK(CarryBillsEmptyFloor)->Name("CarryBillsEmptyFloor/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

void CarryBillsAgain(benchmark::State& state)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    // The one full carry is made before the timing; the loop leaves its rows in place, so the
    // timed carries find the items there already.
    emptyBills(next);
    carry(next, [&](auto& s) { yearend::carryBills(s, yearend::CarryTarget::NewFile); });
    for (auto _ : state)
        carry(next, [&](auto& s) { yearend::carryBills(s, yearend::CarryTarget::YearInUse); });
}
BENCHMARK(CarryBillsAgain)->Name("CarryBillsAgain/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

// Three reads and no write: the open year's items with what is outstanding on each, settled ones
// included, then the next year's items and its adjustments, both summed by the same identity.
void CarryBillsAgainFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Year& y = year();
    db::Connection next(y.next.path);
    const int c = ctx().gNewId;
    // Eight expressions, which the GROUP BY lists below name by position; adding one here means
    // extending both lists. Trimming and upper case put the prefixes ' b' and 'B' into one group.
    const QString identity = QStringLiteral("NewId, OldId, DocId, DocNo, ActId, LocId, upper(trim(DocPref)), trim(ActEffect)");
    for (auto _ : state) {
        readAll(*ctx().gCnYear,
                QStringLiteral("SELECT a.*, a.DocAmt - coalesce(s.adj, 0) FROM AgA1 a LEFT JOIN (SELECT AgA1Id, "
                               "total(AdjAmt) AS adj FROM AgA2 WHERE NewId = ? GROUP BY AgA1Id) s ON s.AgA1Id = a.AgA1Id "
                               "WHERE a.NewId = ?"),
                {c, c});
        readAll(next, QStringLiteral("SELECT %1, total(DocAmt) FROM AgA1 WHERE NewId = ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8")
                          .arg(identity),
                {c});
        readAll(next, QStringLiteral("SELECT %1, total(AdjAmt) FROM AgA2 WHERE NewId = ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8")
                          .arg(identity),
                {c});
    }
}
BENCHMARK(CarryBillsAgainFloor)->Name("CarryBillsAgainFloor/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

// Deletes the plain files directly in the folder. Subfolders stay, and so do hidden files, which
// QDir lists only when asked.
void clearFolder(const QString& path)
{
    QDir d(path);
    for (const QString& f : d.entryList(QDir::Files))
        d.remove(f);
}

void BackUp(benchmark::State& state)
{
    if (!ready(state))
        return;
    QTemporaryDir target;
    for (auto _ : state) {
        state.PauseTiming();
        // Each copy starts in an empty folder, so none of them has to replace the files of the one
        // before.
        clearFolder(target.path());
        state.ResumeTiming();
        const auto r = backup::copyDataFiles(year().folder.path(), target.path());
        if (!r.ok())
            state.SkipWithError("the backup failed");
    }
    state.counters["files"] = static_cast<double>(backup::dataFiles(year().folder.path()).size());
}
BENCHMARK(BackUp)->Name("BackUp")->Unit(benchmark::kMillisecond)->UseRealTime();

// Plain file calls for each step of a safe backup: the committed bytes of
// each file copied into its ".part" and synced, each part opened by SQLite
// and quick-checked, the list written "unfinished" (its own part synced and
// renamed, the folder synced), every part renamed over its name, the folder
// synced, and the complete list with each file's length written the same way.
bool writeBytes(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // A write may take fewer bytes than it was given, so the loop goes on from where it
        // stopped. Zero counts as a failure as well, or the loop could run for ever.
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Used on the folder after a rename: syncing a file makes its contents durable, but its name is an
// entry of the folder. Opened for reading because a folder cannot be opened for writing.
bool syncPath(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// True only when the source was read to its end and the copy was written in full and synced. The
// caller's buffer is reused from file to file and must not be empty, since a read of zero bytes
// looks like the end.
bool copySynced(const QByteArray& from, const QByteArray& to, std::vector<char>& buffer)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // When the target could not be opened the loop and the sync are skipped, but the source is
    // still closed.
    bool ok = out >= 0;
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            // Zero is the end of the file and a success; a negative result is a read error.
            ok = n == 0;
            break;
        }
        ok = writeBytes(out, buffer.data(), static_cast<size_t>(n));
    }
    ok = ok && ::fsync(out) == 0;
    if (out >= 0)
        ::close(out);
    ::close(in);
    return ok;
}

// The 1 makes SQLite stop at the first problem; a sound file gives a single row reading "ok". The
// text belongs to the statement, so it is compared before the statement is finalized.
bool quickCheck(const QByteArray& path)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK
         && sqlite3_step(st) == SQLITE_ROW
         && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    // Also reached when opening failed, because SQLite usually hands out a handle even then and it
    // has to be closed.
    sqlite3_close_v2(db);
    return ok;
}

// Writes the list under a ".part" name, syncs it and renames it over the old one. The rename
// replaces the name in one step, so a reader finds either the old list or the new one, not a
// half-written one.
bool writeList(const QByteArray& folder, const QByteArray& text)
{
    const QByteArray path = folder + '/' + backup::kBackupList.toUtf8(), part = path + ".part";
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeBytes(fd, text.constData(), static_cast<size_t>(text.size())) && ::fsync(fd) == 0;
    ::close(fd);
    return ok && std::rename(part.constData(), path.constData()) == 0 && syncPath(folder);
}

void BackUpFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    QTemporaryDir target;
    const QByteArray to = QFile::encodeName(target.path());
    const QStringList names = backup::dataFiles(year().folder.path());
    // 256 KiB, allocated once outside the timing.
    std::vector<char> buffer(1 << 18);
    for (auto _ : state) {
        state.PauseTiming();
        clearFolder(target.path());
        state.ResumeTiming();
        bool ok = true;
        // Copies and checks all the parts before the first rename, so a failed copy leaves no file
        // under its final name. Once ok is false the remaining files are skipped.
        for (const QString& name : names) {
            const QByteArray part = to + '/' + QFile::encodeName(name) + ".part";
            ok = ok && copySynced(QFile::encodeName(year().folder.file(name)), part, buffer) && quickCheck(part);
        }
        // Written before the renames, so that a run cut short among them leaves a list that says
        // so.
        ok = ok && writeList(to, "unfinished\n");
        QByteArray list = "complete\n";
        for (const QString& name : names) {
            const QByteArray path = to + '/' + QFile::encodeName(name);
            ok = ok && std::rename((path + ".part").constData(), path.constData()) == 0;
            // The length is taken from the final name, which exists only after the rename. Each
            // entry is the name, a tab, the length and a line break.
            list += name.toUtf8() + '\t' + QByteArray::number(QFileInfo(QFile::decodeName(path)).size()) + '\n';
        }
        // The folder is synced before the complete list goes out; otherwise a power cut could keep
        // the list and lose the names it vouches for.
        ok = ok && syncPath(to) && writeList(to, list);
        if (!ok) {
            state.SkipWithError("the floor's copy failed");
            return;
        }
    }
}
BENCHMARK(BackUpFloor)->Name("BackUpFloor")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is made, which loads the platform plugin. A platform
    // already chosen in the environment is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv, so what the next check still finds is
    // unknown and ends the program before a year is built.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the year and its folder while the application object still exists.
    current.reset();
    return 0;
}
