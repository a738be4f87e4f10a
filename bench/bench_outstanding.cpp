// Bill-wise and register builds over large books: the pending bills of an
// account group (20,000 accounts, 100,000 open items) with the group
// re-stamp before them, against two raw UPDATE ... FROM statements and one
// raw grouped sum of the adjustments joined to the items; and the day book of
// a year of 100,000 voucher lines into JVTempReg, against a raw read of the
// same join and as many rows written raw.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/vouchers.h"
#include "services/reports/billwisereports.h"
#include "services/reports/registers.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vv;

namespace {

// The company whose books a benchmark reads is the open one.
const void* openBooks = nullptr;

// Books are told apart by the address of the fixture that holds them. A call for the books already
// marked returns at once, and a call for the other fixture moves the mark and opens that company.
// Setting openBooks to null beforehand forces the opening path.
bool ensureOpen(const void* books, const bench::BenchFolder::Company& company)
{
    if (openBooks == books)
        return true;
    openBooks = books;
    return app::openCompany(company.companyId, company.yearId);
}

// Row and done count as success because results of sqlite3_step are passed here as well as those
// of exec and prepare. Pass the connection that made the call, since sqlite3_errmsg reports the
// latest error of the connection it is given.
void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Each party found in groups 4 and 5 gets five items, so 20,000 parties give 100,000 items. The
// benchmark names carry the 20000 as text and need changing along with this number.
constexpr int kGroupAccounts = 20000;
constexpr int kItemsPerParty = 5;

struct GroupBooks {
    bench::BenchFolder folder{QStringLiteral("outstanding-groups")};
    bench::BenchFolder::Company company;
    bool opened = false;
};
std::unique_ptr<GroupBooks> groupBooks;

// Builds the books on the first call and hands back the same object afterwards, so repeated calls
// of a benchmark function do not load the data again.
GroupBooks& groups()
{
    if (groupBooks) {
        // The day book benchmarks may have opened their own company in between, so the group
        // company is made current again before anything is read through ctx().
        groupBooks->opened = ensureOpen(groupBooks.get(), groupBooks->company);
        return *groupBooks;
    }
    groupBooks = std::make_unique<GroupBooks>();
    GroupBooks& g = *groupBooks;
    // Books an earlier run made (under VEVARE_BENCH_YEAR) are opened as they stand.
    if (const auto made = g.folder.generated() ? g.folder.company(QStringLiteral("Group Traders")) : std::nullopt) {
        g.company = *made;
        openBooks = nullptr;
        g.opened = ensureOpen(groupBooks.get(), g.company);
        return g;
    }
    g.company = g.folder.createCompany(QStringLiteral("Group Traders"));
    std::vector<qint64> parties;
    {
        // The inner block ends the use of both loading connections before the file is synced and
        // the company is opened through the application.
        auto mst = g.folder.masters(g.company.companyId);
        bench::addAccounts(*mst, g.company.companyId, kGroupAccounts);
        mst->forEach(QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5) ORDER BY ActId"),
                     {g.company.companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         parties.push_back(r[0].toInt());
                         return true;
                     });
        auto file = g.folder.year(g.company);
        // SQLite then hands its writes to the system without waiting for the disk, which shortens
        // the load. The setting belongs to this connection alone, and the explicit sync follows
        // once the block ends.
        file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        // The items spread over every party, each party's stamped with group 4 as saved.
        for (const qint64 party : parties)
            bench::addOpenItems(*file, g.company.companyId, g.company.yearId, QDate(2024, 4, 1), party, kItemsPerParty);
    }
    // The file name joins company and year without a separator: company 3 and year 5 give T35.sdb.
    bench::syncToDisk(g.folder.file(QStringLiteral("T%1%2.sdb").arg(g.company.companyId).arg(g.company.yearId)));
    // The mark is set last, so a load that stops part-way through leaves the folder unmarked.
    g.folder.markGenerated();
    openBooks = nullptr;
    g.opened = ensureOpen(groupBooks.get(), g.company);
    return g;
}

// Every bill-wise row back under no group, so that each run re-stamps them all.
void unstamp(benchmark::State& state)
{
    // The reset runs inside the measured loop but with the clock stopped, so its two updates do
    // not add to the reported time. It writes through ctx(), so the group books have to be the
    // open company by then.
    state.PauseTiming();
    ctx().gCnYear->execute(QStringLiteral("UPDATE AgA1 SET GrpId = 0"));
    ctx().gCnYear->execute(QStringLiteral("UPDATE AgA2 SET GrpId = 0"));
    state.ResumeTiming();
}

void GroupOutstanding(benchmark::State& state)
{
    // This has to come before ctx() is used, because the connections read below are meant to be
    // those of the company opened here.
    GroupBooks& g = groups();
    if (!g.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    reports::GroupRequest r;
    r.groupId = 4;
    r.scope.companyId = g.company.companyId;
    r.scope.yearId = g.company.yearId;
    // The year's last day is the cut-off here; the raw version reaches the same span by comparing
    // with the day after.
    r.scope.asOn = c.gFinYrTo;
    qint64 run = 0;
    reports::BillWiseResult result;
    for (auto _ : state) {
        unstamp(state);
        result = reports::buildGroupBills(*c.gCnYear, *c.gCnMst, *c.gCnDatSet, *c.gCnWork, r, run);
        // Each build is given the id that the build before it returned, starting from 0, and the
        // last id is kept for dropRun after the loop.
        run = result.runId;
    }
    state.counters["items"] = static_cast<double>(result.itemsRead);
    state.counters["rows"] = static_cast<double>(result.rows);
    reports::dropRun(*c.gCnWork, reports::kTmpBW, run);
}
// Real time decides the measurement, so waiting on the disk counts as well as processor time. The
// matching ReportsFloor name lets the two results be read side by side.
BENCHMARK(GroupOutstanding)->Name("Reports/GroupOutstanding/20000")->Unit(benchmark::kMillisecond)->UseRealTime();

void GroupOutstandingFloor(benchmark::State& state)
{
    GroupBooks& g = groups();
    if (!g.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    sqlite3* db = c.gCnYear->handle();
    // The bound is exclusive and one day past the year end. With a year ending 31 March, the text
    // compared is that of 1 April, so a DocDate on 31 March that also carries a time still sorts
    // below it.
    const QByteArray to = c.gFinYrTo.addDays(1).toString(Qt::ISODate).toUtf8();
    // Adjustments are summed for each item before the join, so an item with several of them still
    // yields one row. An item of 1000 with adjustments of 300 and 200 comes out as 500; one with
    // none has a null sum, which IFNULL turns into 0, leaving 1000.
    const QByteArray read =
        "SELECT a.AgA1Id, a.DocPref, a.DocNo, a.DocDate, a.DueDate, a.ActId, a.DocAmt - IFNULL(s.Adj, 0) "
        "FROM AgA1 a LEFT JOIN (SELECT AgA1Id, SUM(AdjAmt) AS Adj FROM AgA2 GROUP BY AgA1Id) s ON s.AgA1Id = a.AgA1Id "
        "WHERE a.GrpId = 4 AND a.NewId = ?1 AND a.OldId = ?2 AND a.LocId = 1 AND a.DocDate < ?3 ORDER BY a.DueDate";
    qint64 items = 0;
    for (auto _ : state) {
        unstamp(state);
        // The alias has to match the bwmst prefix in the updates below. It is attached anew in
        // each run within the measured time, before BEGIN, and stays in scope beyond COMMIT.
        const db::Attachment masters(*c.gCnYear, c.gMstDbPath, QStringLiteral("bwmst"));
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        // Both tables take the group from the account master. An account in group 5 gets its items
        // stamped 5, and the read for group 4 then passes over them.
        for (const char* update :
             {"UPDATE AgA1 SET GrpId = m.ActGrpId FROM bwmst.ActMst AS m WHERE m.ActId = AgA1.ActId",
              "UPDATE AgA2 SET GrpId = m.ActGrpId FROM bwmst.ActMst AS m WHERE m.ActId = AgA2.ActId"})
            check(sqlite3_exec(db, update, nullptr, nullptr, nullptr), db);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* q = nullptr;
        check(sqlite3_prepare_v2(db, read.constData(), -1, &q, nullptr), db);
        sqlite3_bind_int(q, 1, g.company.companyId);
        sqlite3_bind_int(q, 2, g.company.yearId);
        sqlite3_bind_text(q, 3, to.constData(), -1, SQLITE_TRANSIENT);
        double sum = 0;
        items = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            sum += sqlite3_column_double(q, 6);
            ++items;
        }
        sqlite3_finalize(q);
        // Keeps the compiler from dropping the sum, and with it the work of adding up the amounts.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(GroupOutstandingFloor)
    ->Name("ReportsFloor/GroupOutstanding/20000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int kDayBookLines = 100000;

struct DayBooks {
    bench::BenchFolder folder{QStringLiteral("outstanding-daybook")};
    bench::BenchFolder::Company company;
    bool opened = false;
};
std::unique_ptr<DayBooks> dayBooks;

DayBooks& days()
{
    if (dayBooks) {
        dayBooks->opened = ensureOpen(dayBooks.get(), dayBooks->company);
        return *dayBooks;
    }
    dayBooks = std::make_unique<DayBooks>();
    DayBooks& d = *dayBooks;
    // The company is looked up only in a folder already marked as generated; otherwise, or when
    // the lookup finds nothing, the books are built below.
    if (const auto made = d.folder.generated() ? d.folder.company(QStringLiteral("Day Book Traders")) : std::nullopt) {
        d.company = *made;
        openBooks = nullptr;
        d.opened = ensureOpen(dayBooks.get(), d.company);
        return d;
    }
    d.company = d.folder.createCompany(QStringLiteral("Day Book Traders"));
    {
        auto mst = d.folder.masters(d.company.companyId);
        bench::addAccounts(*mst, d.company.companyId, 2000);
        std::vector<qint64> accounts;
        mst->forEach(QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5) ORDER BY ActId"),
                     {d.company.companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         accounts.push_back(r[0].toInt());
                         return true;
                     });
        auto file = d.folder.year(d.company);
        file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        // The at() call throws when no account of group 4 or 5 was found, so the load stops here
        // instead of going on with an empty list.
        bench::addVouchers(*file, d.company.companyId, d.company.yearId, QDate(2024, 4, 1), accounts,
                           {kDayBookLines, 4, accounts.at(0), 1000});
        // The raw read takes only vouchers of status '1', so a voucher left with another status
        // would be missing from it.
        file->execute(QStringLiteral("UPDATE File1 SET SttsId = '1'"));
    }
    bench::syncToDisk(d.folder.file(QStringLiteral("T%1%2.sdb").arg(d.company.companyId).arg(d.company.yearId)));
    d.folder.markGenerated();
    openBooks = nullptr;
    d.opened = ensureOpen(dayBooks.get(), d.company);
    return d;
}

void DayBookRegister(benchmark::State& state)
{
    DayBooks& d = days();
    if (!d.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    reports::RegisterRequest r;
    r.kind = reports::RegisterKind::DayBook;
    r.from = c.gFinYrFrom;
    r.to = c.gFinYrTo;
    r.companyId = d.company.companyId;
    r.yearId = d.company.yearId;
    qint64 run = 0;
    for (auto _ : state)
        run = reports::buildRegister(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run).runId;
    // The rows are counted after the loop, outside the measured time, and before dropRun is called
    // for that run.
    state.counters["rows"] = static_cast<double>(
        c.gCnWork->query(QStringLiteral("SELECT COUNT(*) FROM JVTempReg WHERE TempId = ?"), {run})[0].toInt());
    reports::dropRun(*c.gCnWork, reports::kJVTempReg, run);
}
BENCHMARK(DayBookRegister)->Name("Reports/DayBookRegister/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

void DayBookRegisterFloor(benchmark::State& state)
{
    DayBooks& d = days();
    if (!d.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    sqlite3* yearDb = c.gCnYear->handle();
    sqlite3* work = c.gCnWork->handle();
    const QByteArray from = c.gFinYrFrom.toString(Qt::ISODate).toUtf8();
    const QByteArray to = c.gFinYrTo.addDays(1).toString(Qt::ISODate).toUtf8();
    // Ordering by File1Id after date and number keeps the lines of one voucher together, which the
    // header test in the write loop relies on. The left join also keeps a voucher without lines,
    // as one row whose amount reads as 0.
    const QByteArray read =
        "SELECT f1.File1Id, f1.DocDate, f1.DocPref, f1.DocNo, f1.DocId, f1.ActId, f1.ActEffect, f1.DocAmt, f1.DocRmk, "
        "f2.File2Id, f2.ActId, f2.Amt FROM File1 f1 LEFT JOIN File2 f2 ON f2.File1Id = f1.File1Id "
        "WHERE f1.NewId = ?1 AND f1.OldId = ?2 AND f1.SttsId = '1' AND f1.DocDate >= ?3 AND f1.DocDate < ?4 "
        "ORDER BY f1.DocDate, f1.DocPref, f1.DocNo, f1.File1Id, f2.File2Id";
    // The fixed TempId stands in for a run id and must be the same in this insert and in both
    // deletes. The seven placeholders are numbered from 1 in the order they appear, so SrNo is 1
    // and CrAmt is 7.
    const char* insert = "INSERT INTO JVTempReg (TempId, SrNo, File1Id, DocDate, DocNo, DocId, Particuler, DocRmk, "
                         "DrAmt, CrAmt, OpAmt) VALUES (1000000, ?, ?, ?, ?, ?, 'Party', '', ?, ?, 0)";
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* q = nullptr;
        check(sqlite3_prepare_v2(yearDb, read.constData(), -1, &q, nullptr), yearDb);
        sqlite3_bind_int(q, 1, d.company.companyId);
        sqlite3_bind_int(q, 2, d.company.yearId);
        sqlite3_bind_text(q, 3, from.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 4, to.constData(), -1, SQLITE_TRANSIENT);
        // The texts are copied into byte arrays because SQLite's column pointers hold only until
        // the next step of the statement.
        struct Line {
            qint64 f1;
            QByteArray date, no, kind;
            double amt;
        };
        std::vector<Line> lines;
        while (sqlite3_step(q) == SQLITE_ROW)
            lines.push_back({sqlite3_column_int64(q, 0), reinterpret_cast<const char*>(sqlite3_column_text(q, 1)),
                             QByteArray::number(sqlite3_column_int64(q, 3)),
                             reinterpret_cast<const char*>(sqlite3_column_text(q, 4)), sqlite3_column_double(q, 11)});
        sqlite3_finalize(q);
        // One transaction covers the delete and all the inserts; without it each insert would
        // commit by itself and the commits would dominate the time.
        check(sqlite3_exec(work, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), work);
        // Clears what the previous run wrote, so the table does not grow from one run to the next.
        check(sqlite3_exec(work, "DELETE FROM JVTempReg WHERE TempId = 1000000", nullptr, nullptr, nullptr), work);
        sqlite3_stmt* ins = nullptr;
        check(sqlite3_prepare_v2(work, insert, -1, &ins, nullptr), work);
        // A header row for each voucher and a row for each line, as the build writes.
        qint64 serial = 0;
        rows = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // A change of File1Id starts a voucher. Lines of vouchers 7, 7, 9 write five rows:
            // header and line, line, header and line, with serials 1, 1, 1, 2, 2, since only a
            // header raises the serial.
            const bool opens = i == 0 || lines[i].f1 != lines[i - 1].f1;
            for (int k = opens ? 0 : 1; k < 2; ++k) {
                if (k == 0)
                    ++serial;
                const Line& l = lines[i];
                sqlite3_bind_int64(ins, 1, serial);
                sqlite3_bind_int64(ins, 2, l.f1);
                // SQLITE_STATIC saves a copy of each text. It holds because the vector is not
                // changed while the statement is in use and outlives its finalize.
                sqlite3_bind_text(ins, 3, l.date.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(ins, 4, l.no.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(ins, 5, l.kind.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_double(ins, 6, l.amt);
                sqlite3_bind_double(ins, 7, 0);
                check(sqlite3_step(ins), work);
                // A stepped statement must be reset before new values can be bound to it for the
                // next row.
                sqlite3_reset(ins);
                ++rows;
            }
        }
        sqlite3_finalize(ins);
        check(sqlite3_exec(work, "COMMIT", nullptr, nullptr, nullptr), work);
    }
    state.counters["rows"] = static_cast<double>(rows);
    // Removes the rows of the last run, which no later run would clear, after the clock has
    // stopped.
    sqlite3_exec(work, "DELETE FROM JVTempReg WHERE TempId = 1000000", nullptr, nullptr, nullptr);
}
BENCHMARK(DayBookRegisterFloor)
    ->Name("ReportsFloor/DayBookRegister/100000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The callback releases both sets of books, so their folders need not wait for static
    // destruction after main has ended.
    return vv::bench::runBenchmarks(argc, argv, true, [] { groupBooks.reset(); dayBooks.reset(); });
}
