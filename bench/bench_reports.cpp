// Report builds over a large year: the ledger of the busy account (100,000
// voucher lines of the 1,000,000-line year) into ActLedg, against its floor:
// one raw SQLite read of the same joined lines in order, and as many ActLedg
// rows written by one prepared statement in one transaction on the work file,
// at the same synchronous setting. Reports/LedgerWindow: the same build with
// the ledger screen opened on its run to its first page drawn, against that
// floor and one page of the run's rows read raw.
//
// The cash book of a cash account on a fifth of the lines of years of 10,000,
// 100,000 and 1,000,000 lines (200,000 entries in the largest), built and
// written as "CashLedger.txt", in turn with the same floor plus the same
// bytes written through print::TextFile; and how much the process grows.
//
// Over a year of 20,000 accounts and the same lines: the trial balance of
// every account into TBStd, against one raw grouped sum per account over
// OpBal, File1 and File2 up to the date; the drill-down's year of the busy
// account, against one raw sum of its postings grouped by month.
//
// The profit and loss account of the year into PLStd, against one raw
// grouped sum of each account's debits and credits of the period; the
// balance sheet, against two such passes (the closing balances and the
// year's totals).

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "gen/vouchers.h"
#include "platform/print/textfile.h"
#include "reports/books/cashtext.h"
#include "platform/ui/runlist.h"
#include "reports/books/frmLedger.h"
#include "reports/common/textreport.h"
#include "services/balances/periods.h"
#include "services/reports/ledger.h"
#include "services/reports/statements.h"
#include "services/reports/trialbalance.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

using namespace vv;

namespace {

// The ledger's and cash book's year keeps the accounts they were measured
// with; the statements' year has the 20,000 accounts of a distributor.
constexpr int kLedgerAccounts = 5000;
constexpr int kStatementAccounts = 20000;
constexpr int kVoucherLines = 1000000;
constexpr int kBusyEntries = 100000;

struct Year {
    Year(int accounts, int lines, int busy)
        : accounts(accounts), lines(lines), busyEntries(busy),
          folder(QStringLiteral("reports-%1-%2-%3").arg(accounts).arg(lines).arg(busy))
    {
    }
    int accounts = 0;
    int lines = 0;
    int busyEntries = 0;
    bench::BenchFolder folder;
    bench::BenchFolder::Company company;
    qint64 busy = 0;
    bool opened = false;
};

std::unique_ptr<Year> current;

// The cash book's books: the busy account of a year of `lines` voucher
// lines, moved into the cash group, on a fifth of them.
int cashEntries(int lines) { return lines / 5; }

// The year of `accounts` accounts and `lines` voucher lines whose busy
// account takes `busyEntries`; the cash book's busy account is moved into
// the cash group. One year is held at a time: asking for another replaces it.
Year& year(int accounts = kLedgerAccounts, int busyEntries = kBusyEntries, int lines = kVoucherLines)
{
    if (current && current->accounts == accounts && current->busyEntries == busyEntries && current->lines == lines)
        return *current;
    current.reset();
    current = std::make_unique<Year>(accounts, lines, busyEntries);
    Year& y = *current;
    const QString name = QStringLiteral("Ledger Traders");
    const auto made = y.folder.generated() ? y.folder.company(name) : std::nullopt;
    y.company = made ? *made : y.folder.createCompany(name);
    {
        auto mst = y.folder.masters(y.company.companyId);
        if (!made)
            bench::addAccounts(*mst, y.company.companyId, accounts);
        std::vector<qint64> accountIds;
        mst->forEach(QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5) ORDER BY ActId"),
                     {y.company.companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         accountIds.push_back(r[0].toInt());
                         return true;
                     });
        // A kept cash book's busy account is the last of the cash group, where it was moved.
        y.busy = made && busyEntries == cashEntries(lines)
                     ? mst->query(QStringLiteral("SELECT max(ActId) FROM ActMst WHERE NewId = ? AND ActGrpId = 2"),
                                  {y.company.companyId})[0]
                           .toInt()
                     : accountIds.at(0);
        if (!made) {
            // A distributor's books: every fifth account a sales, purchase,
            // expense or income account, so the statements have their groups.
            if (y.accounts == kStatementAccounts)
                mst->execute(QStringLiteral("UPDATE ActMst SET ActGrpId = 6 + ActId % 6 WHERE NewId = ? AND "
                                            "ActId % 5 = 0 AND ActId <> ?"),
                             {y.company.companyId, y.busy});
            if (busyEntries == cashEntries(lines))
                mst->execute(QStringLiteral("UPDATE ActMst SET ActGrpId = 2 WHERE ActId = ?"), {y.busy});
            auto file = y.folder.year(y.company);
            file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
            bench::addVouchers(*file, y.company.companyId, y.company.yearId, QDate(2024, 4, 1), accountIds,
                               {lines, 4, y.busy, busyEntries});
            // Live rows, as the voucher windows save them (the generator leaves the status empty).
            file->execute(QStringLiteral("UPDATE File1 SET SttsId = '1'"));
        }
    }
    if (!made) {
        for (const QString& f : QDir(y.folder.path()).entryList({QStringLiteral("*.sdb")}, QDir::Files))
            bench::syncToDisk(y.folder.file(f));
        y.folder.markGenerated();
    }
    y.opened = app::openCompany(y.company.companyId, y.company.yearId);
    return y;
}

reports::LedgerRequest busyLedger(const Year& y)
{
    reports::LedgerRequest r;
    r.actId = y.busy;
    r.from = ctx().gFinYrFrom;
    r.to = ctx().gFinYrTo;
    r.companyId = y.company.companyId;
    r.yearId = y.company.yearId;
    return r;
}

void Ledger(benchmark::State& state)
{
    Year& y = year();
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    const reports::LedgerRequest r = busyLedger(y);
    qint64 run = 0;
    for (auto _ : state)
        run = reports::buildLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run);
    state.counters["rows"] = static_cast<double>(
        c.gCnWork->query(QStringLiteral("SELECT COUNT(*) FROM ActLedg WHERE ActLedgId = ?"), {run})[0].toInt());
    reports::dropRun(*c.gCnWork, reports::kActLedg, run);
}
BENCHMARK(Ledger)->Name("Reports/Ledger/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The same joined lines read raw, in order, then as many rows written raw;
// returns the rows written.
qint64 rawLedger(const reports::LedgerRequest& r)
{
    Context& c = ctx();
    sqlite3* yearDb = c.gCnYear->handle();
    sqlite3* work = c.gCnWork->handle();
    // The build's own read: a header of the account with its lines, and each
    // line of the account under another header.
    const QByteArray cols = "f1.File1Id, f1.DocDate, f1.DocPref, f1.DocNo, f1.DocId, f1.DocAmt, f1.ActId, "
                            "f1.ActEffect, f1.DocRmk, f1.ChqNo, f1.DrawnBank, f2.File2Id, f2.ActId, f2.ActEffect, "
                            "f2.Amt, f2.DocRmk, f2.ChqNo, f2.DrawnBank";
    const QByteArray cond = " AND f1.NewId = ?2 AND f1.OldId = ?3 AND f1.SttsId = '1' AND f1.DocDate >= ?4 "
                            "AND f1.DocDate < ?5";
    const QByteArray read = "SELECT " + cols + " FROM File1 f1 JOIN File2 f2 ON f2.File1Id = f1.File1Id "
                            "WHERE f1.ActId = ?1" + cond + " UNION ALL SELECT " + cols
                            + " FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id WHERE f2.ActId = ?1 "
                              "AND f1.ActId IS NOT ?1" + cond + " ORDER BY 2, 1, 12";
    const QByteArray from = r.from.toString(Qt::ISODate).toUtf8(), to = r.to.addDays(1).toString(Qt::ISODate).toUtf8();
    const QByteArray insert =
        "INSERT INTO ActLedg (ActLedgId, PageNo, DocDate, DocNo, DocType, DocIND, Particulars, Narration, ChNo, "
        "ChBank, InnerCol, DrAmt, CrAmt, BalAmt, TrnId, DocId, MdlId, DocPref, DocNoRpt, RowNo) "
        "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 14, ?, ?, ?)";
    const qint64 floorRun = 1000000;
    sqlite3_stmt* q = nullptr;
    check(sqlite3_prepare_v2(yearDb, read.constData(), -1, &q, nullptr), yearDb);
    sqlite3_bind_int64(q, 1, r.actId);
    sqlite3_bind_int(q, 2, r.companyId);
    sqlite3_bind_int(q, 3, r.yearId);
    sqlite3_bind_text(q, 4, from.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q, 5, to.constData(), -1, SQLITE_TRANSIENT);
    struct Line {
        qint64 f1;
        QByteArray date, pref, name;
        double amt;
    };
    std::vector<Line> lines;
    while (sqlite3_step(q) == SQLITE_ROW) {
        lines.push_back({sqlite3_column_int64(q, 0), reinterpret_cast<const char*>(sqlite3_column_text(q, 1)),
                         reinterpret_cast<const char*>(sqlite3_column_text(q, 2)),
                         reinterpret_cast<const char*>(sqlite3_column_text(q, 15)), sqlite3_column_double(q, 14)});
    }
    sqlite3_finalize(q);

    check(sqlite3_exec(work, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), work);
    check(sqlite3_exec(work, "DELETE FROM ActLedg WHERE ActLedgId = 1000000", nullptr, nullptr, nullptr), work);
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(work, insert.constData(), -1, &ins, nullptr), work);
    qint64 rowNo = 0;
    // As many rows as the ledger writes: one per line, and one more per
    // voucher of several lines.
    std::vector<const Line*> out;
    out.reserve(lines.size() * 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool opens = i == 0 || lines[i].f1 != lines[i - 1].f1;
        if (opens && i + 1 < lines.size() && lines[i + 1].f1 == lines[i].f1)
            out.push_back(&lines[i]);
        out.push_back(&lines[i]);
    }
    for (const Line* line : out) {
        const Line& l = *line;
        sqlite3_bind_int64(ins, 1, floorRun);
        sqlite3_bind_text(ins, 2, l.date.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 3, l.pref.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 4, "RCPT", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 5, " ", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 6, "Party", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 7, l.name.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 8, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 9, "", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 10, 0);
        sqlite3_bind_double(ins, 11, l.amt);
        sqlite3_bind_double(ins, 12, 0);
        sqlite3_bind_double(ins, 13, l.amt);
        sqlite3_bind_int64(ins, 14, l.f1);
        sqlite3_bind_int(ins, 15, 67);
        sqlite3_bind_text(ins, 16, l.pref.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(ins, 17, l.f1);
        sqlite3_bind_int64(ins, 18, ++rowNo);
        check(sqlite3_step(ins), work);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    check(sqlite3_exec(work, "COMMIT", nullptr, nullptr, nullptr), work);
    return static_cast<qint64>(out.size()) + 1;  // and the opening row
}

void LedgerFloor(benchmark::State& state)
{
    Year& y = year();
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const reports::LedgerRequest r = busyLedger(y);
    qint64 rows = 0;
    for (auto _ : state)
        rows = rawLedger(r);
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_exec(ctx().gCnWork->handle(), "DELETE FROM ActLedg WHERE ActLedgId = 1000000", nullptr, nullptr, nullptr);
}
BENCHMARK(LedgerFloor)->Name("ReportsFloor/Ledger/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

// One page of a run's rows, every column, raw.
qint64 rawPage(qint64 run)
{
    sqlite3* db = ctx().gCnWork->handle();
    sqlite3_stmt* q = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM ActLedg WHERE ActLedgId = ? ORDER BY RowNo LIMIT 60", -1, &q, nullptr),
          db);
    sqlite3_bind_int64(q, 1, run);
    qint64 rows = 0, bytes = 0;
    double sum = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(q); c < n; ++c) {
            if (sqlite3_column_type(q, c) == SQLITE_TEXT)
                bytes += sqlite3_column_bytes(q, c);
            else
                sum += sqlite3_column_double(q, c);
        }
        ++rows;
    }
    sqlite3_finalize(q);
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(sum);
    return rows;
}

// The ledger window as the clerk waits for it: the busy account's run built
// and the screen open on it, its first page drawn; against the build's floor
// and one page of its rows read raw (the sides alternating, PairedTimes).
// Target: within 1.5x.
void LedgerWindow(benchmark::State& state)
{
    Year& y = year();
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    const reports::LedgerRequest r = busyLedger(y);
    qint64 run = 0;
    int lines = 0;
    bench::PairedTimes times;
    for (auto _ : state) {
        const bool ok = times.round(
            state,
            [&] {
                run = reports::buildLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run);
                reports::frmLedger screen;
                screen.showRun(run, QStringLiteral("  Ledger of the busy account"), QStringLiteral("  "));
                screen.show();
                QApplication::processEvents();
                lines = screen.lvwLedger()->rowCount();
                return screen.lvwLedger()->text(0, 3) == reports::kOpeningText;
            },
            [&] { return rawLedger(r) > 1 && rawPage(1000000) > 0; });
        if (!ok) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    times.report(state);
    state.counters["lines"] = lines;
    reports::dropRun(*c.gCnWork, reports::kActLedg, run);
    sqlite3_exec(c.gCnWork->handle(), "DELETE FROM ActLedg WHERE ActLedgId = 1000000", nullptr, nullptr, nullptr);
}
BENCHMARK(LedgerWindow)
    ->Name("Reports/LedgerWindow/100000")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

reports::LedgerHeading cashHeading(const reports::LedgerRequest& r)
{
    reports::LedgerHeading h;
    h.title = reports::cashTitle(reports::CashPeriod::Daily);
    h.accountName = QStringLiteral("Cash");
    h.from = r.from;
    h.to = r.to;
    return h;
}

const reports::TextReport kCashText{QStringLiteral("CashLedger.txt")};

// The cash book of the busy cash account (a fifth of the year's lines),
// built and written as "CashLedger.txt" (daily) as the window writes it,
// timed in turn with its floor: the ledger's floor for the same account,
// then the same lines written through print::TextFile ("vs_floor"). After
// the timed rounds one more book, untimed, measures how far the process
// grows over its size before it ("peak_growth_MB", page caches warm).
void CashBook(benchmark::State& state)
{
    const int lines = int(state.range(0));
    Year& y = year(kLedgerAccounts, cashEntries(lines), lines);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    const reports::LedgerRequest r = busyLedger(y);
    const QString path = reports::textReportPath(kCashText);
    // Runs an earlier program left in the kept work file go first.
    c.gCnWork->execute(QStringLiteral("DELETE FROM ActLedg"));
    qint64 run = 0;
    const auto book = [&] {
        run = reports::buildLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run);
        reports::writeTextReport(path, [&](const std::function<void(const QString&)>& line) {
            reports::cashText(reports::ledgerRows(*c.gCnWork, run), cashHeading(r), reports::CashPeriod::Daily, 1,
                              line);
        });
        return true;
    };
    book();
    const QStringList text =
        reports::cashText(reports::readLedger(*c.gCnWork, run), cashHeading(r), reports::CashPeriod::Daily, 1);
    qint64 rows = 0;
    const auto floor = [&] {
        rows = rawLedger(r);
        print::TextFile out(path);
        out.writeLines(text);
        out.close();
        return true;
    };
    bench::PairedTimes times;
    for (auto _ : state)
        times.round(state, book, floor);
    times.report(state);
    sqlite3_exec(c.gCnWork->handle(), "DELETE FROM ActLedg WHERE ActLedgId = 1000000", nullptr, nullptr, nullptr);
    malloc_trim(0);
    const long long base = bench::currentRss();
    bench::resetPeakRss();
    book();
    state.counters["peak_growth_MB"] = double(bench::peakRss() - base) / (1024.0 * 1024.0);
    state.counters["rows"] = static_cast<double>(
        c.gCnWork->query(QStringLiteral("SELECT COUNT(*) FROM ActLedg WHERE ActLedgId = ?"), {run})[0].toInt());
    state.counters["lines"] = static_cast<double>(text.size());
    state.counters["floor_rows"] = static_cast<double>(rows);
    reports::dropRun(*c.gCnWork, reports::kActLedg, run);
}
BENCHMARK(CashBook)
    ->Name("Reports/CashBook")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(kVoucherLines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void TrialBalance(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    reports::BalanceRequest r;
    r.asOn = c.gFinYrTo;
    r.companyId = y.company.companyId;
    r.yearId = y.company.yearId;
    qint64 run = 0;
    for (auto _ : state)
        run = reports::BuildTrialBalance(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run);
    state.counters["rows"] = static_cast<double>(
        c.gCnWork->query(QStringLiteral("SELECT COUNT(*) FROM TBStd WHERE TBStdId = ?"), {run})[0].toInt());
    reports::dropRun(*c.gCnWork, reports::kTBStd, run);
}
BENCHMARK(TrialBalance)->Name("Reports/TrialBalance/20000/1000000")->Unit(benchmark::kMillisecond)->UseRealTime();

// Rows of a raw statement, each handed to `row`.
template <class F> void rawRows(sqlite3* db, const char* sql, const std::vector<QByteArray>& texts, const F& row)
{
    sqlite3_stmt* q = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &q, nullptr), db);
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(q, static_cast<int>(i) + 1, texts[i].constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW)
        row(q);
    sqlite3_finalize(q);
}

// Every account's balance by three grouped sums, nothing written.
void TrialBalanceFloor(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    sqlite3* db = c.gCnYear->handle();
    const std::vector<QByteArray> keys{QByteArray::number(y.company.companyId), QByteArray::number(y.company.yearId),
                                       c.gFinYrTo.addDays(1).toString(Qt::ISODate).toUtf8()};
    size_t accounts = 0;
    for (auto _ : state) {
        std::unordered_map<qint64, double> balance;
        const auto add = [&](sqlite3_stmt* q) { balance[sqlite3_column_int64(q, 0)] += sqlite3_column_double(q, 1); };
        rawRows(db, "SELECT ActId, total(OpAmt) FROM OpBal WHERE NewId = ?1 AND OldId = ?2 GROUP BY ActId",
                {keys[0], keys[1]}, add);
        rawRows(db,
                "SELECT ActId, total(CASE ActEffect WHEN '1' THEN DocAmt WHEN '2' THEN -DocAmt ELSE 0 END) FROM File1 "
                "WHERE NewId = ?1 AND OldId = ?2 AND DocDate < ?3 GROUP BY ActId",
                keys, add);
        rawRows(db,
                "SELECT f2.ActId, total(CASE f2.ActEffect WHEN '1' THEN f2.Amt WHEN '2' THEN -f2.Amt ELSE 0 END) "
                "FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id "
                "WHERE f1.NewId = ?1 AND f1.OldId = ?2 AND f1.DocDate < ?3 GROUP BY f2.ActId",
                keys, add);
        accounts = balance.size();
        benchmark::DoNotOptimize(balance);
    }
    state.counters["accounts"] = static_cast<double>(accounts);
}
BENCHMARK(TrialBalanceFloor)
    ->Name("ReportsFloor/TrialBalance/20000/1000000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each account's debits and credits of the year, by raw grouped sums over
// OpBal, File1 and File2 (the period floor of the statements).
size_t periodFloor(sqlite3* db, const std::vector<QByteArray>& keys)
{
    std::unordered_map<qint64, std::pair<double, double>> drcr;
    const auto add = [&](sqlite3_stmt* q) {
        auto& t = drcr[sqlite3_column_int64(q, 0)];
        t.first += sqlite3_column_double(q, 1);
        t.second += sqlite3_column_double(q, 2);
    };
    rawRows(db,
            "SELECT ActId, total(CASE WHEN OpAmt > 0 THEN OpAmt ELSE 0 END), total(CASE WHEN OpAmt < 0 THEN -OpAmt "
            "ELSE 0 END) FROM OpBal WHERE NewId = ?1 AND OldId = ?2 GROUP BY ActId",
            {keys[0], keys[1]}, add);
    rawRows(db,
            "SELECT ActId, total(CASE ActEffect WHEN '1' THEN DocAmt ELSE 0 END), total(CASE ActEffect WHEN '2' THEN "
            "DocAmt ELSE 0 END) FROM File1 WHERE NewId = ?1 AND OldId = ?2 AND DocDate < ?3 GROUP BY ActId",
            keys, add);
    rawRows(db,
            "SELECT f2.ActId, total(CASE f2.ActEffect WHEN '1' THEN f2.Amt ELSE 0 END), total(CASE f2.ActEffect WHEN "
            "'2' THEN f2.Amt ELSE 0 END) FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id "
            "WHERE f1.NewId = ?1 AND f1.OldId = ?2 AND f1.DocDate < ?3 GROUP BY f2.ActId",
            keys, add);
    benchmark::DoNotOptimize(drcr);
    return drcr.size();
}

// The closing balances by raw grouped sums (the trial balance's floor).
size_t closingFloor(sqlite3* db, const std::vector<QByteArray>& keys)
{
    std::unordered_map<qint64, double> balance;
    const auto add = [&](sqlite3_stmt* q) { balance[sqlite3_column_int64(q, 0)] += sqlite3_column_double(q, 1); };
    rawRows(db, "SELECT ActId, total(OpAmt) FROM OpBal WHERE NewId = ?1 AND OldId = ?2 GROUP BY ActId",
            {keys[0], keys[1]}, add);
    rawRows(db,
            "SELECT ActId, total(CASE ActEffect WHEN '1' THEN DocAmt WHEN '2' THEN -DocAmt ELSE 0 END) FROM File1 "
            "WHERE NewId = ?1 AND OldId = ?2 AND DocDate < ?3 GROUP BY ActId",
            keys, add);
    rawRows(db,
            "SELECT f2.ActId, total(CASE f2.ActEffect WHEN '1' THEN f2.Amt WHEN '2' THEN -f2.Amt ELSE 0 END) "
            "FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id "
            "WHERE f1.NewId = ?1 AND f1.OldId = ?2 AND f1.DocDate < ?3 GROUP BY f2.ActId",
            keys, add);
    benchmark::DoNotOptimize(balance);
    return balance.size();
}

std::vector<QByteArray> yearKeys(const Year& y)
{
    return {QByteArray::number(y.company.companyId), QByteArray::number(y.company.yearId),
            ctx().gFinYrTo.addDays(1).toString(Qt::ISODate).toUtf8()};
}

void ProfitAndLoss(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    reports::PNLRequest r;
    r.from = c.gFinYrFrom;
    r.to = c.gFinYrTo;
    r.detail = true;
    r.companyId = y.company.companyId;
    r.yearId = y.company.yearId;
    r.yearFrom = c.gFinYrFrom;
    qint64 run = 0;
    for (auto _ : state)
        run = reports::BuildPNL(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run);
    state.counters["rows"] = static_cast<double>(
        c.gCnWork->query(QStringLiteral("SELECT COUNT(*) FROM PLStd WHERE PLStdId = ?"), {run})[0].toInt());
    reports::dropStatementRun(*c.gCnWork, run);
}
BENCHMARK(ProfitAndLoss)->Name("Reports/ProfitAndLoss/20000/1000000")->Unit(benchmark::kMillisecond)->UseRealTime();

void ProfitAndLossFloor(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    size_t accounts = 0;
    for (auto _ : state)
        accounts = periodFloor(ctx().gCnYear->handle(), yearKeys(y));
    state.counters["accounts"] = static_cast<double>(accounts);
}
BENCHMARK(ProfitAndLossFloor)
    ->Name("ReportsFloor/ProfitAndLoss/20000/1000000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BalanceSheet(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    reports::BSRequest r;
    r.asOn = c.gFinYrTo;
    r.detail = true;
    r.companyId = y.company.companyId;
    r.yearId = y.company.yearId;
    r.yearFrom = c.gFinYrFrom;
    qint64 run = 0;
    for (auto _ : state)
        run = reports::BuildBS(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, run).runId;
    state.counters["rows"] = static_cast<double>(
        c.gCnWork->query(QStringLiteral("SELECT COUNT(*) FROM PLStd WHERE PLStdId = ?"), {run})[0].toInt());
    reports::dropStatementRun(*c.gCnWork, run);
}
BENCHMARK(BalanceSheet)->Name("Reports/BalanceSheet/20000/1000000")->Unit(benchmark::kMillisecond)->UseRealTime();

void BalanceSheetFloor(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    size_t accounts = 0;
    for (auto _ : state)
        accounts = closingFloor(ctx().gCnYear->handle(), yearKeys(y)) + periodFloor(ctx().gCnYear->handle(), yearKeys(y));
    state.counters["accounts"] = static_cast<double>(accounts);
}
BENCHMARK(BalanceSheetFloor)
    ->Name("ReportsFloor/BalanceSheet/20000/1000000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void DrillDownYear(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    const balances::Scope scope{y.company.companyId, y.company.yearId, 0, c.gFinYrFrom};
    for (auto _ : state) {
        const std::vector<balances::PeriodRow> months = balances::monthTotals(*c.gCnYear, y.busy, scope);
        benchmark::DoNotOptimize(months);
    }
}
BENCHMARK(DrillDownYear)->Name("Reports/DrillDownYear/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

// The busy account's postings summed by month, raw: its headers and its lines.
void DrillDownYearFloor(benchmark::State& state)
{
    Year& y = year(kStatementAccounts);
    if (!y.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    sqlite3* db = c.gCnYear->handle();
    const std::vector<QByteArray> keys{QByteArray::number(y.busy), QByteArray::number(y.company.companyId),
                                       QByteArray::number(y.company.yearId)};
    for (auto _ : state) {
        std::map<QByteArray, double> months;
        const auto add = [&](sqlite3_stmt* q) {
            months[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] += sqlite3_column_double(q, 1);
        };
        rawRows(db,
                "SELECT substr(DocDate, 1, 7), total(DocAmt) FROM File1 WHERE ActId = ?1 AND NewId = ?2 AND OldId = ?3 "
                "GROUP BY 1",
                keys, add);
        rawRows(db,
                "SELECT substr(f1.DocDate, 1, 7), total(f2.Amt) FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id "
                "WHERE f2.ActId = ?1 AND f1.NewId = ?2 AND f1.OldId = ?3 GROUP BY 1",
                keys, add);
        benchmark::DoNotOptimize(months);
    }
}
BENCHMARK(DrillDownYearFloor)->Name("ReportsFloor/DrillDownYear/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
