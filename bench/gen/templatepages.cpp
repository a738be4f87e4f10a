/*
 * Times a template report as the program produces it against the least work that gives comparable
 * output. The program's side runs a ReportJob through preview or toText; the floor's side takes
 * the SQL, values and data files that query draws from an identically filled job and runs them
 * straight on SQLite. measure pairs the two in each round and gives up when either side fails.
 * Scratch files go into the program folder, so a company has to be opened first, which PageCompany
 * does.
 */
#include "gen/templatepages.h"

#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "platform/report/preview.h"
#include "platform/report/query.h"
#include "platform/report/reportjob.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace vv::bench::pages {

PageCompany::PageCompany(const QString& folderName, const QString& name,
                         const std::function<void(BenchFolder&, const BenchFolder::Company&)>& fill)
    : folder(folderName)
{
    // A folder whose filling did not finish is not marked generated, so its company is created
    // anew. The mark comes after `fill`, and an exception from `fill` leaves it unset.
    const auto made = folder.generated() ? folder.company(name) : std::nullopt;
    company = made ? *made : folder.createCompany(name);
    if (!made) {
        if (fill)
            fill(folder, company);
        folder.markGenerated();
    }
    opened = app::openCompany(company.companyId, company.yearId);
    // This one template stands for the whole set: where it exists, nothing is installed.
    if (opened && !QFileInfo::exists(QDir(ctx().gAppPath).filePath(QStringLiteral("RptDayBook.rpt"))))
        report::installTemplates(ctx().gAppPath);
}

int preview(const reports::TemplateRun& run, bool toLast)
{
    report::ReportJob job;
    reports::fillTemplateJob(job, run, report::Destination::Preview);
    job.run();
    QPointer<QWidget> w = job.previewWindow();
    // Gives null for a missing window as well as for one of another class, and both count as a
    // failed preview.
    auto* p = qobject_cast<report::ReportPreview*>(w.data());
    if (!p)
        return 0;
    // repaint paints at once, where update would only queue it, so the painting falls inside the
    // measured time.
    p->repaint();
    QApplication::processEvents();
    if (toLast) {
        // What Ctrl+End does.
        p->findChild<QAction*>(QStringLiteral("actLast"))->trigger();
        QApplication::processEvents();
        p->repaint();
        // A preview that did not arrive at its last page counts as failed, not as a quick result.
        if (p->currentPage() != p->pageCount())
            return 0;
    }
    // Read before the window is deleted, as p points to that same window.
    const int pages = p->pageCount();
    delete w.data();
    QApplication::processEvents();
    return pages;
}

qint64 toText(const reports::TemplateRun& run, const QString& path)
{
    report::ReportJob job;
    reports::fillTemplateJob(job, run, report::Destination::Preview);
    // The job is filled as for a preview and only then turned towards the file, so both outputs
    // start from the same settings.
    job.setDestination(report::Destination::File);
    job.setFileName(path);
    job.setTellsFile(false);
    job.run();
    return QFileInfo(path).size();
}

namespace {

// The template's query under the job's filter and values, in the job's order
// (the groups' fields, then the sort), and the data files it reads.
struct Query {
    QByteArray sql;
    db::Params values;
    std::vector<std::pair<QString, QString>> files;  // alias, path
    report::ReportTemplate t;
};

Query query(const reports::TemplateRun& run)
{
    report::ReportJob job;
    reports::fillTemplateJob(job, run, report::Destination::Preview);
    Query q;
    q.t = report::loadTemplate(ctx().gAppPath, run.templateName);
    // expandQuery also fills q.values, which prepare later binds by position; the SQL and the
    // values must stay together.
    const QString sql = report::expandQuery(
        q.t.query, [&](const QString& name) { return job.parameter(name); }, job.filter().sql(),
        job.filter().values(), q.values);
    QStringList order;
    for (const report::GroupDef& g : q.t.groups)
        order << u'"' + g.field + u'"';
    for (const report::SortKey& k : q.t.sort)
        order << u'"' + k.field + u'"' + (k.descending ? QStringLiteral(" DESC") : QString());
    // The outer SELECT lets the order use the query's output column names: a group on Party and a
    // descending sort on Date give ORDER BY "Party", "Date" DESC. The line break before the
    // bracket keeps a trailing SQL comment from swallowing it.
    q.sql = (order.isEmpty() ? sql : "SELECT * FROM (\n" + sql + "\n) ORDER BY " + order.join(QStringLiteral(", ")))
                .toUtf8();
    for (const QString& alias : q.t.files)
        q.files.emplace_back(alias.toLower(), job.dataFile(alias));
    return q;
}

// The caller closes the returned handle. A scratch file left by an interrupted run is removed
// first, as its table w would make the next CREATE TABLE fail.
sqlite3* session(const QString& path, const Query& q)
{
    if (path != QLatin1String(":memory:"))
        QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (const auto& [alias, file] : q.files) {
        const QByteArray attach = "ATTACH '" + file.toUtf8() + "' AS " + alias.toUtf8();
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    }
    // The "main." prefix limits both settings to the scratch database; the attached data files
    // keep theirs.
    sqlite3_exec(db, "PRAGMA main.journal_mode = OFF; PRAGMA main.synchronous = OFF", nullptr, nullptr, nullptr);
    return db;
}

// Binds the values in order, SQLite's parameters counting from 1. The caller finalizes the
// statement.
sqlite3_stmt* prepare(sqlite3* db, const QByteArray& sql, const db::Params& values)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    std::vector<QByteArray> texts;
    texts.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const db::Value& v = values[i];
        const int at = static_cast<int>(i) + 1;
        switch (v.type()) {
        case db::Value::Type::Null:
            sqlite3_bind_null(s, at);
            break;
        case db::Value::Type::Integer:
            sqlite3_bind_int64(s, at, v.toInt());
            break;
        case db::Value::Type::Real:
            sqlite3_bind_double(s, at, v.toDouble());
            break;
        default:
            texts.push_back(v.toString().toUtf8());
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because `texts` is
            // gone when the function returns.
            sqlite3_bind_text(s, at, texts.back().constData(), static_cast<int>(texts.back().size()), SQLITE_TRANSIENT);
            break;
        }
    }
    return s;
}

// Rows of the work table from `first` on, `count` of them, each column read.
qint64 readRows(sqlite3* db, qint64 first, qint64 count)
{
    // `first` counts from 0 and rowids from 1, so first = 940 starts at rowid 941. A negative
    // count reads to the end.
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM w WHERE rowid >= ?1 ORDER BY rowid", -1, &q, nullptr);
    sqlite3_bind_int64(q, 1, first + 1);
    qint64 rows = 0, bytes = 0;
    while ((count < 0 || rows < count) && sqlite3_step(q) == SQLITE_ROW) {
        // The sum has no use of its own; handing it to DoNotOptimize keeps the compiler from
        // dropping the column reads.
        for (int c = 0; c < sqlite3_column_count(q); ++c)
            bytes += sqlite3_column_type(q, c) == SQLITE_TEXT ? sqlite3_column_bytes(q, c) : 1;
        ++rows;
    }
    sqlite3_finalize(q);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// The floor of the preview: the work table written, a page's rows read, the
// table read through (and the last page's rows read, when asked).
qint64 floorPages(const Query& q, bool toLast, qint64 rows)
{
    const QString path = QDir(ctx().gAppPath).filePath(QStringLiteral("floor.sdb"));
    sqlite3* db = session(path, q);
    // Prepared only to learn the number of columns. The table's columns are named c0, c1 and so
    // on, so repeated names in the query cannot clash.
    sqlite3_stmt* shape = prepare(db, q.sql, q.values);
    QStringList cols;
    for (int c = 0; c < sqlite3_column_count(shape); ++c)
        cols << QStringLiteral("c%1").arg(c);
    sqlite3_finalize(shape);
    sqlite3_exec(db, ("CREATE TABLE w (" + cols.join(u',') + u')').toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = prepare(db, "INSERT INTO w " + q.sql, q.values);
    sqlite3_step(ins);
    sqlite3_finalize(ins);
    const qint64 page = q.t.lines;
    qint64 read = readRows(db, 0, page);
    read += readRows(db, 0, -1);
    // With 1000 rows and 60 to a page this starts at row 940; a report shorter than a page starts
    // at 0.
    if (toLast)
        read += readRows(db, std::max<qint64>(0, rows - page), page);
    sqlite3_close(db);
    QFile::remove(path);
    return read;
}

// The floor of the text: the query read raw and each row's detail fields
// written at their widths.
qint64 floorText(const Query& q)
{
    sqlite3* db = session(QStringLiteral(":memory:"), q);
    sqlite3_stmt* s = prepare(db, q.sql, q.values);
    struct Field {
        int column;
        int width;
        bool right;
    };
    std::vector<Field> fields;
    // Pairs each detail field with the first query column of the same name, ignoring case. A field
    // without such a column is left out of the line.
    for (const report::BandLine& l : q.t.detail)
        for (const report::Item& i : l.items)
            if (i.kind == report::Item::Kind::Field)
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    if (i.source.compare(QString::fromUtf8(sqlite3_column_name(s, c)), Qt::CaseInsensitive) == 0) {
                        fields.push_back({c, std::max(i.width, 1), i.align == report::Align::Right});
                        break;
                    }
    const QString path = QDir(ctx().gAppPath).filePath(QStringLiteral("floor.txt"));
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    char line[512];
    while (sqlite3_step(s) == SQLITE_ROW) {
        int n = 0;
        for (const Field& f : fields) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, f.column));
            // Three bytes are held back, so n stops at 509 at most and the line end still fits
            // into the 512.
            const int room = static_cast<int>(sizeof line) - n - 3;
            if (room <= 0)
                break;
            // Width and precision are the same number, so a short text is padded and a long one
            // cut: "12.5" at width 8, right-aligned, gets four blanks before it. A null column
            // becomes blanks.
            n += std::min(room, std::snprintf(line + n, static_cast<size_t>(room), f.right ? "%*.*s " : "%-*.*s ",
                                              f.width, f.width, t ? t : ""));
        }
        line[n++] = '\r';
        line[n++] = '\n';
        std::fwrite(line, 1, static_cast<size_t>(n), out);
    }
    // fsync only reaches what the kernel has, so the stdio buffer must be flushed before it.
    std::fflush(out);
    fsync(fileno(out));
    std::fclose(out);
    sqlite3_finalize(s);
    sqlite3_close(db);
    const qint64 size = QFileInfo(path).size();
    QFile::remove(path);
    return size;
}

} // namespace

void measure(benchmark::State& state, Figure figure, const reports::TemplateRun& run, qint64 rows)
{
    const QString text = QDir(ctx().gAppPath).filePath(QStringLiteral("Pages.txt"));
    // Built once before the loop, so the floor's times hold no template loading.
    const Query q = query(run);
    PairedTimes times;
    int pages = 0;
    for (auto _ : state) {
        bool ok = false;
        try {
            ok = times.round(
                state,
                [&] {
                    if (figure == Figure::Text)
                        return toText(run, text) > 0;
                    pages = preview(run, figure == Figure::Last);
                    return pages > 0;
                },
                [&] { return figure == Figure::Text ? floorText(q) > 0 : floorPages(q, figure == Figure::Last, rows) > rows; });
        } catch (const report::ReportError& e) {
            state.SkipWithError(qPrintable(e.description()));
            return;
        }
        if (!ok) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    times.report(state);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["pages"] = pages;
    if (figure == Figure::Last) {
        // The preview to its last page, then the same run as a text file.
        malloc_trim(0);
        const long long base = currentRss();
        resetPeakRss();
        preview(run, true);
        malloc_trim(0);
        toText(run, text);
        state.counters["peak_growth_MB"] = double(peakRss() - base) / (1024.0 * 1024.0);
    }
    QFile::remove(text);
}

} // namespace vv::bench::pages
