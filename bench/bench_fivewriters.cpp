// Five workstations saving 20-line sales bills into one company at once,
// each a process of its own saving through the item-document writer as fast
// as it can, on the year of 1,000,000 lines, for 60 s
// (VEVARE_BENCH_WRITERS_SECONDS gives another length for a quick run). Before
// them, on the same company in the same run, one workstation saves alone
// for a sixth of that time (2 s to 10 s): its mean save is the floor.
//
// A save's wait is the time from the call until its transaction holds the
// file's write lock (its BEGIN IMMEDIATE has returned): the save's reads
// before the transaction, its turn in the writers' queue and SQLite's own
// lock. Targets, each against the mean save alone ("alone_ms"):
//   wait_p99_x   the 99th percentile wait of the five          < 10
//   wait_max_x   their longest wait                            < 40
//   slowest_share  the slowest workstation's saves over the mean
//                workstation's                                  >= 0.5
//   failed       saves that failed                              0
//   missing      acknowledged bills not there in full (header with its
//                number, 20 lines, 10 batch rows, the stock entry with its
//                20 lines, the voucher with its line, both links)  0
//   unacknowledged  bills stored whose save no workstation was told of
//                (a clerk told of a failure enters the bill again)  0
//   duplicates   bill numbers given twice                       0
//   integrity_ok the year's integrity check says "ok"           1
// The label says PASS, or FAIL and which targets were missed. For the
// disk's part, besides: the whole save's 99th percentile and longest
// ("save_p99_x", "save_max_x"), the longest save alone ("alone_max_x"), the
// mean wait ("wait_ms") and the mean time a transaction holds the file, from
// its BEGIN to its COMMIT returned, alone and among the five
// ("alone_held_ms", "held_ms"): a fair turn waits about four of those.

#include "gen/largeyear.h"
#include "gen/salesyear.h"
#include "platform/db/transaction.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <sqlite3.h>

using namespace vv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kWriterArgument = "--save-bills";
constexpr int kWriters = 5;
constexpr int kBillLines = 20;
constexpr int kBatchLines = 10;

// A workstation (a process of its own): saves bills into the company in
// `folder` as fast as it can for `seconds`, opening and writing the
// company's working files as the program does, and writes one line per save
// to `out` once the save has returned: "SPId DocNo took waited held"
// (nanoseconds from the call to the return, from the call to the moment its
// BEGIN IMMEDIATE returned, and from then until its COMMIT returned), or
// "failed" and the message.
int saveBills(const QString& folder, int seconds, const QString& out)
{
    const QDir dir(folder);
    db::Connection masters(dir.filePath("masters.db"));
    db::Connection year(dir.filePath("year.db"));
    masters.useAsWorkingFile();
    year.useAsWorkingFile();
    const bench::StockYear generated;  // the generator's company, year and period
    itemdocs::ItemDocWriter w(year, masters, {generated.from, generated.to});
    const auto& profile = itemdocs::salesProfile(93);
    const itemdocs::ItemDoc d = bench::salesBill(year, generated.companyId, generated.yearId);
    // SQLite tells a statement's end (its profile) once the statement has
    // run: for BEGIN IMMEDIATE, once the write lock is held; for COMMIT,
    // once the transaction is on the disk and the lock let go.
    struct Marks {
        Clock::time_point begun, committed;
    } marks;
    sqlite3_trace_v2(
        year.handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* at, void* stmt, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
            auto& m = *static_cast<Marks*>(at);
            if (std::strncmp(sql, "BEGIN", 5) == 0)
                m.begun = Clock::now();
            else if (std::strncmp(sql, "COMMIT", 6) == 0)
                m.committed = Clock::now();
            return 0;
        },
        &marks);
    std::FILE* f = std::fopen(QFile::encodeName(out).constData(), "w");
    if (!f)
        return 1;
    auto nanos = [](Clock::duration t) {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t).count());
    };
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        marks.begun = marks.committed = start;
        const itemdocs::SaveResult r = w.save(d, profile);
        const auto took = Clock::now() - start;
        if (r.ok())
            std::fprintf(f, "%lld %lld %lld %lld %lld\n", static_cast<long long>(r.SPId),
                         static_cast<long long>(r.DocNo), nanos(took), nanos(marks.begun - start),
                         nanos(marks.committed - marks.begun));
        else
            std::fprintf(f, "failed %s\n", r.message.simplified().toUtf8().constData());
        // A save not written down would count as one not told of.
        if (std::fflush(f) != 0 || std::ferror(f)) {
            std::fclose(f);
            return 2;
        }
    }
    return std::fclose(f) == 0 ? 0 : 2;
}

struct Saves {
    std::vector<double> took, waited, held;  // milliseconds, every save
    std::vector<double> perWorkstation;    // saves of each
    std::vector<std::pair<qint64, qint64>> bills;  // SPId, DocNo
    int failed = 0;
    QStringList failures;  // the first few messages
    bool finished = true;
};

// Starts `writers` workstations at once on the company and gathers their saves.
Saves runWorkstations(const QString& folder, int writers, int seconds)
{
    Saves saves;
    QTemporaryDir outs;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < writers; ++i) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {kWriterArgument, folder, QString::number(seconds), outs.filePath(QString::number(i))});
        children.push_back(std::move(child));
    }
    for (int i = 0; i < writers; ++i) {
        QProcess& child = *children[static_cast<size_t>(i)];
        saves.finished = child.waitForFinished((seconds + 120) * 1000) && child.exitStatus() == QProcess::NormalExit
                         && child.exitCode() == 0 && saves.finished;
        QFile f(outs.filePath(QString::number(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            saves.finished = false;
            continue;
        }
        int count = 0;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 5 || parts[0] == "failed") {
                if (++saves.failed <= 3)
                    saves.failures << QString::fromUtf8(line);
                continue;
            }
            ++count;
            saves.bills.emplace_back(parts[0].toLongLong(), parts[1].toLongLong());
            saves.took.push_back(parts[2].toLongLong() / 1e6);
            saves.waited.push_back(parts[3].toLongLong() / 1e6);
            saves.held.push_back(parts[4].toLongLong() / 1e6);
        }
        saves.perWorkstation.push_back(count);
    }
    return saves;
}

double percentile(std::vector<double> v, int p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(p) / 100)];
}

double mean(const std::vector<double>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

struct Stored {
    int missing = 0;         // acknowledged and not there in full
    int unacknowledged = 0;  // there and not acknowledged
    int duplicates = 0;  // numbers of the series given to more than one bill
    bool sound = false;
};

// What the year holds of the bills saved since `lastBefore` (the largest
// SPId before the run), against what the workstations acknowledged.
Stored check(const QString& yearFile, qint64 lastBefore, const std::vector<const Saves*>& runs)
{
    db::Connection y(yearFile);
    y.executeScript("CREATE TEMP TABLE Acked (SPId INTEGER PRIMARY KEY, DocNo INTEGER)");
    int acked = 0;
    {
        db::Transaction tx(y);
        for (const Saves* s : runs)
            for (const auto& [spId, docNo] : s->bills) {
                // A bill acknowledged twice is a clash of its own.
                y.execute("INSERT OR IGNORE INTO temp.Acked VALUES (?, ?)", {spId, docNo});
                ++acked;
            }
        tx.commit();
    }
    const qint64 distinct = y.query("SELECT count(*) FROM temp.Acked").field(0, 0).toInt();
    const int mdl = itemdocs::salesProfile(93).MdlId;
    Stored s;
    // Each part as the writer writes it for this bill: the stock entry and
    // the voucher are found through the bill's links, as the reader finds
    // them. "+DocId" keeps the batch rows on the bill's own index.
    const qint64 incomplete = y.query(
        "SELECT count(*) FROM temp.Acked a "
        "LEFT JOIN SP p ON p.SPId = a.SPId AND p.DocNo = a.DocNo AND p.DocId = 93 "
        "LEFT JOIN MdlsDefM st ON st.MdlId = ? AND st.MdlFrTrnId = a.SPId AND st.EngnId = 2 "
        "LEFT JOIN MdlsDefM vc ON vc.MdlId = ? AND vc.MdlFrTrnId = a.SPId AND vc.EngnId = 1 "
        "WHERE p.SPId IS NULL OR st.MdlDefMId IS NULL OR vc.MdlDefMId IS NULL OR vc.EngnFrTrnId <> p.File1Id "
        "OR (SELECT count(*) FROM SPDet WHERE SpId = a.SPId) <> ? "
        "OR (SELECT count(*) FROM PrdEntDet WHERE SpId = a.SPId AND +DocId = 93) <> ? "
        "OR NOT EXISTS (SELECT 1 FROM SF1 WHERE SF1Id = st.EngnFrTrnId AND DocNo = a.DocNo) "
        "OR (SELECT count(*) FROM SF2 WHERE SF1Id = st.EngnFrTrnId) <> ? "
        "OR NOT EXISTS (SELECT 1 FROM File1 WHERE File1Id = p.File1Id AND DocNo = a.DocNo AND DocAmt = 2000) "
        "OR (SELECT count(*) FROM File2 WHERE File1Id = p.File1Id AND Amt = 2000) <> 1",
        {mdl, mdl, kBillLines, kBatchLines, kBillLines}).field(0, 0).toInt();
    const qint64 unacknowledged =
        y.query("SELECT count(*) FROM SP WHERE SPId > ? AND SPId NOT IN (SELECT SPId FROM temp.Acked)", {lastBefore})
            .field(0, 0).toInt();
    s.missing = static_cast<int>(incomplete);
    s.unacknowledged = static_cast<int>(unacknowledged);
    const qint64 twiceStored = y.query("SELECT count(*) FROM (SELECT 1 FROM SP WHERE NewId = 1 AND OldId = 1 "
                                       "AND DocId = 93 GROUP BY upper(trim(DocPref)), DocNo HAVING count(*) > 1)")
                                   .field(0, 0).toInt();
    const qint64 twiceAcked =
        y.query("SELECT count(*) FROM (SELECT 1 FROM temp.Acked GROUP BY DocNo HAVING count(*) > 1)").field(0, 0).toInt();
    s.duplicates = static_cast<int>((acked - distinct) + twiceStored + twiceAcked);
    s.sound = y.query("PRAGMA integrity_check").field(0, 0).toString() == "ok";
    return s;
}

int writersSeconds()
{
    const int s = qEnvironmentVariableIntValue("VEVARE_BENCH_WRITERS_SECONDS");
    return s > 0 ? s : 60;
}

void ItemDocSaveFiveWriters(benchmark::State& state, int seconds)
{
    bench::StockYear& y = bench::salesYear();
    // A copy of the company, so the bills saved here stay out of the generated year.
    QTemporaryDir copy;
    for (const char* name : {"masters.db", "year.db", "definitions.db"}) {
        if (!QFile::copy(QDir(y.folder).filePath(name), copy.filePath(name))) {
            state.SkipWithError("the year could not be copied");
            return;
        }
        bench::syncToDisk(copy.filePath(name));
    }
    const qint64 lastBefore = y.year->query("SELECT coalesce(max(SPId), 0) FROM SP").field(0, 0).toInt();
    const int aloneSeconds = std::clamp(seconds / 6, 2, 10);
    Saves alone, five;
    for (auto _ : state) {
        alone = runWorkstations(copy.path(), 1, aloneSeconds);
        five = runWorkstations(copy.path(), kWriters, seconds);
    }
    if (!alone.finished || !five.finished || alone.took.empty() || five.took.empty()) {
        state.SkipWithError("a workstation did not finish or could not write its saves down");
        return;
    }
    const double aloneMean = mean(alone.took);
    const Stored stored = check(copy.filePath("year.db"), lastBefore, {&alone, &five});
    const double waitP99 = percentile(five.waited, 99) / aloneMean;
    const double waitMax = percentile(five.waited, 100) / aloneMean;
    const double slowest =
        *std::min_element(five.perWorkstation.begin(), five.perWorkstation.end()) / mean(five.perWorkstation);

    state.counters["alone_ms"] = aloneMean;
    state.counters["alone_saves"] = static_cast<double>(alone.took.size());
    state.counters["saves"] = static_cast<double>(five.took.size());
    state.counters["failed"] = alone.failed + five.failed;
    state.counters["wait_p99_x"] = waitP99;
    state.counters["wait_max_x"] = waitMax;
    state.counters["save_p99_x"] = percentile(five.took, 99) / aloneMean;
    state.counters["save_max_x"] = percentile(five.took, 100) / aloneMean;
    state.counters["alone_max_x"] = percentile(alone.took, 100) / aloneMean;
    state.counters["alone_held_ms"] = mean(alone.held);
    state.counters["held_ms"] = mean(five.held);
    state.counters["wait_ms"] = mean(five.waited);
    state.counters["slowest_share"] = slowest;
    state.counters["missing"] = stored.missing;
    state.counters["unacknowledged"] = stored.unacknowledged;
    state.counters["duplicates"] = stored.duplicates;
    state.counters["integrity_ok"] = stored.sound ? 1 : 0;

    QStringList missed;
    if (alone.failed + five.failed > 0)
        missed << QStringLiteral("%1 failed (%2)").arg(alone.failed + five.failed).arg((alone.failures + five.failures).join("; "));
    if (waitP99 >= 10)
        missed << QStringLiteral("wait_p99_x %1 >= 10").arg(waitP99, 0, 'f', 2);
    if (waitMax >= 40)
        missed << QStringLiteral("wait_max_x %1 >= 40").arg(waitMax, 0, 'f', 2);
    if (slowest < 0.5)
        missed << QStringLiteral("slowest_share %1 < 0.5").arg(slowest, 0, 'f', 2);
    if (stored.missing != 0)
        missed << QStringLiteral("%1 missing").arg(stored.missing);
    if (stored.unacknowledged != 0)
        missed << QStringLiteral("%1 unacknowledged").arg(stored.unacknowledged);
    if (stored.duplicates != 0)
        missed << QStringLiteral("%1 duplicates").arg(stored.duplicates);
    if (!stored.sound)
        missed << QStringLiteral("integrity check failed");
    QStringList each;
    for (const double n : five.perWorkstation)
        each << QString::number(n);
    const QString verdict = missed.isEmpty() ? QStringLiteral("PASS") : QStringLiteral("FAIL: ") + missed.join(", ");
    state.SetLabel((verdict + QStringLiteral(" (saves each: ") + each.join(' ') + QStringLiteral(")")).toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::string(argv[1]) == kWriterArgument)
        return saveBills(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
    const int seconds = writersSeconds();
    benchmark::RegisterBenchmark(("ItemDocSaveFiveWriters/20lines/" + std::to_string(seconds) + "s").c_str(),
                                 ItemDocSaveFiveWriters, seconds)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
