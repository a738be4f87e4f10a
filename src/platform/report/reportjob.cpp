/*
 * Runs a report from its settings to a file, a printer or the preview. ReportJob gathers the
 * template name, parameters, data files, filter and sub-report settings; pages() loads the
 * template, checks the settings against it and hands the layout a JobRows with its own copies.
 * JobRows opens a scratch database for each distinct set of data files, turns template queries
 * into checked, ordered SQL, and gives the rows directly or through a WorkTable. run() sends the
 * pages to the destination, and runReport passes report and database errors on to be told.
 * installTemplates stands apart and brings the shipped templates in a folder up to date.
 */
#include "platform/report/reportjob.h"

#include "platform/files/files.h"
#include "platform/report/preview.h"
#include "platform/report/query.h"
#include "platform/report/render.h"
#include "platform/ui/messages.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vv::report {

// ---- filter ----

namespace {
// The name goes into the SQL as text and cannot be bound, so only letters, digits and underscores
// pass, with one optional prefix: Orders.Total passes, "Order Total" and a.b.c do not.
void checkColumn(const QString& column)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!re.match(column).hasMatch())
        throw ReportError(ReportError::BadSettings, QStringLiteral("'%1' is not a column name.").arg(column));
}
} // namespace

// The number of ? marks outside quotes must equal the number of values, as these are later bound
// by position among those of the query's parameters: a shift here would give a later mark the
// wrong value. "Code = ? OR Name = '?'" takes one value.
ReportFilter& ReportFilter::where(const QString& condition, const db::Params& values)
{
    if (condition.trimmed().isEmpty())
        throw ReportError(ReportError::BadSettings, QStringLiteral("A filter condition is empty."));
    if (countQuestionMarks(condition) != static_cast<int>(values.size()))
        throw ReportError(ReportError::BadSettings,
                          QStringLiteral("The filter condition '%1' takes %2 values but %3 were given.")
                              .arg(condition)
                              .arg(countQuestionMarks(condition))
                              .arg(values.size()));
    m_conditions << condition;
    m_values.insert(m_values.end(), values.begin(), values.end());
    return *this;
}

ReportFilter& ReportFilter::equals(const QString& column, const db::Value& value)
{
    checkColumn(column);
    // In SQL nothing equals NULL, so "= ?" with a Null would match no row.
    if (value.isNull())
        return where(column + QStringLiteral(" IS NULL"));
    return where(column + QStringLiteral(" = ?"), {value});
}

ReportFilter& ReportFilter::between(const QString& column, const db::Value& from, const db::Value& to)
{
    checkColumn(column);
    return where(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
}

ReportFilter& ReportFilter::in(const QString& column, const db::Params& values)
{
    checkColumn(column);
    // A row cannot be in an empty list, so the condition is one that fails for each row; leaving
    // it out would let every row through.
    if (values.empty())
        return where(QStringLiteral("0 = 1"));
    QStringList marks;
    for (size_t i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return where(column + QStringLiteral(" IN (") + marks.join(u',') + u')', values);
}

void ReportFilter::clear()
{
    m_conditions.clear();
    m_values.clear();
}

QString ReportFilter::sql() const
{
    if (m_conditions.isEmpty())
        return {};
    if (m_conditions.size() == 1)
        return m_conditions.front();
    // Brackets keep each condition whole: "A = 1 OR B = 2" and "C = 3" become "(A = 1 OR B = 2)
    // AND (C = 3)". A single condition needs none here, as expandQuery puts its own around the
    // filter.
    QStringList parts;
    for (const QString& c : m_conditions)
        parts << u'(' + c + u')';
    return parts.join(QStringLiteral(" AND "));
}

// ---- templates ----

namespace {
// Blanks and leading separators go: " \Sales.rpt" becomes "Sales.rpt". Separators further in stay,
// for loadTemplate to judge.
QString plainName(const QString& name)
{
    QString n = name.trimmed();
    while (n.startsWith(u'\\') || n.startsWith(u'/'))
        n.remove(0, 1);
    return n;
}
} // namespace

ReportTemplate loadTemplate(const QString& programFolder, const QString& name)
{
    const QString plain = plainName(name);
    // A name that is not a plain file name is not looked up at all and ends in the same error as a
    // missing file.
    const QString path = files::isPlainFileName(plain) ? files::findInFolder(programFolder, plain) : QString();
    if (path.isEmpty())
        throw ReportError::missingFile(QDir(programFolder).filePath(plain));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(ReportError::BadTemplate,
                          QStringLiteral("The report template %1 cannot be read: %2").arg(path, file.errorString()));
    return parseTemplate(file.readAll(), plain);
}

namespace {

const QString kInstalledRecord = QStringLiteral("Templates.sum");

QByteArray digestOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Gives nothing for a file that cannot be opened, so a folder without a record yet reads as an
// empty list.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "hash  name" lines, as sha256sum writes them; "#" lines are remarks.
std::multimap<QString, QByteArray> readSums(const QByteArray& text)
{
    std::multimap<QString, QByteArray> sums;
    for (const QByteArray& line : text.split('\n')) {
        // Trimming also drops the CR of a CR LF line end. A line without two blanks after a hash
        // is passed over.
        const QByteArray l = line.trimmed();
        const qsizetype gap = l.indexOf("  ");
        if (l.isEmpty() || l.startsWith('#') || gap <= 0)
            continue;
        // Names are kept in lower case as keys; the same name may come with several digests, one
        // for each version.
        sums.emplace(QString::fromUtf8(l.mid(gap + 2)).toLower(), l.left(gap));
    }
    return sums;
}

bool listed(const std::multimap<QString, QByteArray>& sums, const QString& name, const QByteArray& digest)
{
    const auto [from, to] = sums.equal_range(name.toLower());
    return std::any_of(from, to, [&](const auto& e) { return e.second == digest; });
}

// A shipped template in place of `target`, whole or not at all.
void putShipped(const QString& from, const QString& target)
{
    const QString part = target + QStringLiteral(".new");
    // A copy from the program's resources comes out read-only; copyFile makes it
    // the folder's own (read and write for its users, nothing for others).
    QString err = files::copyFile(from, part, true);
    if (err.isEmpty())
        err = files::renameOver(part, target);
    // Either step gives an empty text on success; on failure the .new file goes and the caller
    // gets OutputFailed.
    if (!err.isEmpty()) {
        QFile::remove(part);
        throw ReportError(ReportError::OutputFailed, err);
    }
}

} // namespace

QStringList installTemplates(const QString& folder)
{
    // What the folder holds of ours: the record of what was put there, and
    // before that record the templates shipped earlier. A copy that is still
    // one of them is replaced by the template shipped now; any other copy is
    // a user's own and stays.
    const QString recordPath = QDir(folder).filePath(kInstalledRecord);
    const std::multimap<QString, QByteArray> recorded = readSums(fileBytes(recordPath));
    const std::multimap<QString, QByteArray> earlier =
        readSums(fileBytes(QStringLiteral(":/templateversions/earlier.sum")));
    QStringList copied;
    QByteArray record;
    const QDir shipped(QStringLiteral(":/templates"));
    for (const QString& name : shipped.entryList(QDir::Files, QDir::Name)) {
        const QByteArray current = digestOf(fileBytes(shipped.filePath(name)));
        const QString existing = files::findInFolder(folder, name);
        // What the record will say of this template. The digest of the shipped one holds when the
        // folder's copy is the same, is missing and put there, or is replaced.
        QByteArray kept = current;
        if (existing.isEmpty()) {
            putShipped(shipped.filePath(name), QDir(folder).filePath(name));
            copied << name;
        } else if (const QByteArray there = digestOf(fileBytes(existing)); there != current) {
            // Example: the record holds A and C ships now. A copy with digest A was put there by
            // an earlier run and is replaced; a copy with digest X is in neither list and stays.
            if (listed(recorded, name, there) || listed(earlier, name, there)) {
                putShipped(shipped.filePath(name), existing);
                copied << name;
            } else {
                // A user's own copy stays; the record keeps only what we put there.
                const auto it = recorded.find(name.toLower());
                // The old digest is carried on, not the user's: recording X would make the next
                // new template replace the user's copy. With no old entry the name gets no line.
                kept = it == recorded.end() ? QByteArray() : it->second;
            }
        }
        if (!kept.isEmpty())
            record += kept + "  " + name.toUtf8() + '\n';
    }
    // The record is written whole under its own name, or not at all.
    const QString part = recordPath + QStringLiteral(".new");
    QFile::remove(part);
    files::createPrivate(part);
    QFile out(part);
    // A record that fails here leaves the templates already copied in place; the next run finds
    // them equal to the shipped ones and records them then.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(record) != record.size() || !out.flush()) {
        out.close();
        QFile::remove(part);
        throw ReportError(ReportError::OutputFailed, QStringLiteral("Could not write %1").arg(recordPath));
    }
    out.close();
    if (const QString err = files::renameOver(part, recordPath); !err.isEmpty()) {
        QFile::remove(part);
        throw ReportError(ReportError::OutputFailed, err);
    }
    return copied;
}

// ---- the job ----

void ReportJob::reset() { *this = ReportJob(); }

void ReportJob::setTemplate(const QString& programFolder, const QString& name)
{
    m_programFolder = programFolder;
    m_templateName = plainName(name);
    m_reportFileName = QDir(programFolder).filePath(m_templateName);
}

// Keys are lower case here and in JobRows, which makes parameter names match whatever their case
// in the query.
void ReportJob::setParameter(const QString& name, const db::Value& value) { m_params.insert(name.toLower(), value); }

void ReportJob::setDataFile(const QString& alias, const QString& path) { m_dataFiles[alias.toLower()] = path; }

QString ReportJob::dataFile(const QString& alias) const
{
    const auto it = m_dataFiles.find(alias.toLower());
    return it == m_dataFiles.end() ? QString() : it->second;
}

// Makes the settings on the first call for a name, whatever its case, and gives the same ones
// again later. A name the template does not have is refused only in pages(), even if nothing was
// set on it. `name` keeps the spelling for that message.
SubreportSettings& ReportJob::subreport(const QString& name)
{
    SubreportSettings& s = m_subreports[name.toLower()];
    s.name = name;
    return s;
}

namespace {
// A static inside the function is made on first use, so preparers can be added while other global
// objects are still being set up.
std::vector<SessionPreparer>& sessionPreparers()
{
    static std::vector<SessionPreparer> preparers;
    return preparers;
}
} // namespace

void addSessionPreparer(SessionPreparer preparer) { sessionPreparers().push_back(std::move(preparer)); }

namespace {

// The rows of a main report, written in their order into a table of the
// scratch file (row n has the rowid n + 1), each value as the query gave it.
class WorkTable : public RowTable {
public:
    // Prepares the query once without running it, to learn its column names, then creates the
    // table and fills it by one INSERT from the query. The caller must have checked that `select`
    // only reads, since writing is allowed while the table is filled. `cn` is kept by reference
    // and must outlive the table.
    WorkTable(db::Connection& cn, const QString& select, const db::Params& values, int number)
        : m_cn(cn), m_name(QStringLiteral("vvrun%1").arg(number))
    {
        {
            const QByteArray text = select.toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(cn.handle(), text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK
                || !stmt) {
                sqlite3_finalize(stmt);
                // Running the bad statement through the connection gets its usual db::Error; the
                // throw after it serves when that call raises nothing.
                cn.query(select, values);  // throws the statement's error
                throw ReportError(ReportError::BadTemplate, QStringLiteral("The report's query gives no rows."));
            }
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                m_columns.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
            sqlite3_finalize(stmt);
        }
        QStringList cols;
        // Own names c0, c1 and so on, as a query may give two columns the same name or one that is
        // no plain identifier.
        for (size_t i = 0; i < m_columns.size(); ++i)
            cols << QStringLiteral("c%1").arg(i);
        // No declared type: every value is kept as it came.
        cn.execute(QStringLiteral("PRAGMA query_only = 0"));
        // The session's ban on writing is lifted for these statements alone; the catch puts it
        // back too, so a failed fill does not leave the session writable.
        try {
            cn.execute(QStringLiteral("CREATE TABLE main.%1 (%2)").arg(m_name, cols.join(u',')));
            // A new table numbers its rows from 1 in the order they are inserted, which is how the
            // query's ORDER BY survives.
            cn.execute(QStringLiteral("INSERT INTO main.%1 ").arg(m_name) + select, values);
            // Row n has the rowid n + 1: the last rowid is the count.
            m_rows = static_cast<size_t>(
                cn.query(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM main.%1").arg(m_name))[0].toInt());
        } catch (...) {
            cn.execute(QStringLiteral("PRAGMA query_only = 1"));
            throw;
        }
        cn.execute(QStringLiteral("PRAGMA query_only = 1"));
    }

    const std::vector<QString>& columns() const override { return m_columns; }
    std::optional<size_t> size() const override { return m_rows; }

    std::unique_ptr<RowCursor> from(size_t first, const std::vector<bool>* only) override
    {
        // The columns asked for, the others read as Null.
        std::vector<int> place;
        QStringList cols;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (!only || (*only)[i]) {
                place.push_back(static_cast<int>(i));
                cols << QStringLiteral("c%1").arg(i);
            }
        // With no column asked for, the rows must still be counted off: a constant is read and
        // `place` stays empty, so nothing is stored.
        if (cols.isEmpty())
            cols << QStringLiteral("NULL");
        const QByteArray read = QStringLiteral("SELECT %1 FROM main.%2 WHERE rowid >= ?1 ORDER BY rowid")
                                    .arg(cols.join(u','), m_name)
                                    .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(m_cn.handle(), read.constData(), static_cast<int>(read.size()), &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw ReportError(rc, QString::fromUtf8(sqlite3_errmsg(m_cn.handle())), db::Error::source());
        }
        // `first` counts from 0 and rowids from 1: a `first` of 20 reads from rowid 21 on.
        sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(first) + 1);
        return std::make_unique<Cursor>(stmt, m_columns.size(), std::move(place));
    }

private:
    class Cursor : public RowCursor {
    public:
        Cursor(sqlite3_stmt* stmt, size_t columns, std::vector<int> place) : m_stmt(stmt), m_place(std::move(place))
        {
            m_row.resize(columns);
        }
        ~Cursor() override { sqlite3_finalize(m_stmt); }
        const db::Recordset::Row* next() override
        {
            if (!step())
                return nullptr;
            put(m_row);
            return &m_row;
        }
        // Writes only the columns read, by index: `into` must already have a place for each column
        // of the table, and what it holds in the others stays.
        bool nextInto(db::Recordset::Row& into) override
        {
            if (!step())
                return false;
            put(into);
            return true;
        }

    private:
        // To the next row; false after the last.
        bool step()
        {
            if (m_done)
                return false;
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW)
                return true;
            // Set before an error is thrown too: SQLite would run the statement again from the
            // start if stepped after its end.
            m_done = true;
            if (rc != SQLITE_DONE)
                throw ReportError(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))), db::Error::source());
            return false;
        }
        void put(db::Recordset::Row& row) const
        {
            const db::Connection::RowView view(m_stmt);
            for (size_t i = 0; i < m_place.size(); ++i)
                view.valueInto(static_cast<int>(i), row[static_cast<size_t>(m_place[i])]);
        }

        sqlite3_stmt* m_stmt;
        std::vector<int> m_place;  // the row's column of each column read
        db::Recordset::Row m_row;
        bool m_done = false;
    };

    db::Connection& m_cn;
    QString m_name;
    std::vector<QString> m_columns;
    size_t m_rows = 0;
};

// The rows of a run: each set of data files attached to a scratch database
// of its own, so a query joins the files under their aliases.
class JobRows : public RowSource {
public:
    JobRows(QString folder, const ReportFilter& filter, const std::map<QString, QString>& dataFiles,
            const std::map<QString, SubreportSettings>& subs, QString firstSort)
        : m_folder(std::move(folder)), m_filter(filter), m_dataFiles(dataFiles), m_subs(subs),
          m_firstSort(std::move(firstSort))
    {
    }

    db::Recordset rows(const ReportTemplate& t, const QString& subreport, const ParamValues& params) override
    {
        Query q = prepared(t, subreport, params);
        try {
            return q.cn->query(q.sql, q.values);
        } catch (const db::Error& e) {
            throw ReportError(e.number(), e.description(), db::Error::source());
        }
    }

    // The main report's rows written once, in their order, into a table of
    // the scratch file; a page reads them again from its first row on.
    std::unique_ptr<RowTable> table(const ReportTemplate& t, const ParamValues& params) override
    {
        Query q = prepared(t, QString(), params);
        try {
            // The number grows even when filling the table fails, so the name of a half-made table
            // is not taken again.
            return std::make_unique<WorkTable>(*q.cn, q.sql, q.values, m_tables++);
        } catch (const db::Error& e) {
            throw ReportError(e.number(), e.description(), db::Error::source());
        }
    }

    const ReportTemplate& subTemplate(const SubreportDef& def) override
    {
        // A sub-report written inside its template brings its body; one in a file of its own is
        // loaded once and kept. A std::map keeps the returned reference valid when others are
        // added.
        if (def.body)
            return *def.body;
        const QString key = def.templateFile.toLower();
        auto it = m_templates.find(key);
        if (it == m_templates.end())
            it = m_templates.emplace(key, loadTemplate(m_folder, def.templateFile)).first;
        return it->second;
    }

private:
    struct Query {
        db::Connection* cn = nullptr;
        QString sql;
        db::Params values;
    };

    // The statement of a template's rows in group and sort order, checked to only read.
    Query prepared(const ReportTemplate& t, const QString& subreport, const ParamValues& params)
    {
        const SubreportSettings* settings = nullptr;
        if (!subreport.isEmpty()) {
            const auto it = m_subs.find(subreport.toLower());
            if (it != m_subs.end())
                settings = &it->second;
        }
        // The main filter does not reach sub-reports: each has the one from its own settings, or
        // none.
        const ReportFilter* filter = subreport.isEmpty() ? &m_filter : settings ? &settings->filter : nullptr;
        // Refused rather than ignored, as the report would otherwise show rows the filter was
        // meant to leave out.
        if (filter && !filter->empty() && !t.takesFilter())
            throw ReportError(ReportError::BadSettings,
                              subreport.isEmpty()
                                  ? QStringLiteral("The report template takes no filter.")
                                  : QStringLiteral("The sub-report %1 takes no filter.").arg(subreport));

        std::map<QString, QString> files;
        for (const QString& alias : t.files) {
            const QString key = alias.toLower();
            QString path;
            // A sub-report's own file for an alias comes before the job's file under the same
            // alias.
            if (settings && settings->dataFiles.count(key))
                path = settings->dataFiles.at(key);
            else if (m_dataFiles.count(key))
                path = m_dataFiles.at(key);
            if (path.isEmpty())
                throw ReportError(ReportError::MissingDataFile,
                                  QStringLiteral("No data file is given for '%1'.").arg(alias));
            files[key] = path;
        }
        Query q;
        q.cn = &session(files);

        q.sql = expandQuery(
            t.query, [&](const QString& name) { return params.value(name.toLower()); },
            filter ? filter->sql() : QString(), filter ? filter->values() : db::Params(), q.values);
        // The groups come first, so that the rows of one group stand together, then the job's sort
        // field (main report only), then the template's. Group Region, first sort "-Amount" and
        // sort Name give "Region", "Amount" DESC, "Name".
        QStringList order;
        for (const GroupDef& g : t.groups)
            order << quoted(g.field);
        if (subreport.isEmpty() && !m_firstSort.isEmpty())
            order << firstSortKey();
        for (const SortKey& k : t.sort)
            order << quoted(k.field) + (k.descending ? QStringLiteral(" DESC") : QString());
        try {
            // Checked before the brackets go around it, so the template's text must be one whole
            // statement by itself.
            checkReading(*q.cn, t, subreport, q.sql);
        } catch (const db::Error& e) {
            throw ReportError(e.number(), e.description(), db::Error::source());
        }
        // The line break before the bracket ends a -- comment on the query's last line, which
        // would otherwise swallow the bracket and the ORDER BY.
        if (!order.isEmpty())
            q.sql = QStringLiteral("SELECT * FROM (\n") + q.sql + QStringLiteral("\n) ORDER BY ") + order.join(QStringLiteral(", "));
        return q;
    }

    // A column name as an SQL identifier: it cannot end the quotes and add SQL.
    static QString quoted(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

    // Every query a report runs is one statement that SQLite reports as only
    // reading; anything else refuses the template before a row is read.
    void checkReading(db::Connection& cn, const ReportTemplate& t, const QString& subreport, const QString& sql)
    {
        // Values are bound, not written into the text, so a sub-report run again with other values
        // has the same SQL and is inspected once per connection.
        const auto key = std::make_pair(&cn, sql);
        if (m_reading.count(key))
            return;
        const db::Connection::StatementShape shape = cn.inspect(sql);
        if (!shape.single || !shape.readOnly)
            throw ReportError(ReportError::BadTemplate,
                              subreport.isEmpty()
                                  ? QStringLiteral("The report template %1 is refused: its query must be one "
                                                   "statement that only reads.").arg(t.name)
                                  : QStringLiteral("The report template %1 is refused: the query of the sub-report "
                                                   "%2 must be one statement that only reads.").arg(t.name, subreport));
        m_reading.insert(key);
    }

    // "+Name" or "-Name": a plain column name only, it becomes part of the SQL text.
    QString firstSortKey() const
    {
        // "- Amount" gives "Amount" DESC; a name without a sign sorts upwards.
        QString field = m_firstSort.trimmed();
        bool descending = false;
        if (field.startsWith(u'+') || field.startsWith(u'-')) {
            descending = field.startsWith(u'-');
            field = field.mid(1).trimmed();
        }
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!plain.match(field).hasMatch())
            throw ReportError(ReportError::BadSettings, QStringLiteral("The sort field '%1' is not a column name.").arg(m_firstSort));
        return quoted(field) + (descending ? QStringLiteral(" DESC") : QString());
    }

    db::Connection& session(const std::map<QString, QString>& files)
    {
        // The map is sorted by alias, so the same files give the same key whatever order the
        // template lists them in, and reports with the same set share one connection. The two
        // control characters keep alias and path apart.
        QString key;
        for (const auto& [alias, path] : files)
            key += alias + u'\x1f' + path + u'\x1e';
        auto it = m_sessions.find(key);
        if (it != m_sessions.end())
            return *it->second;
        if (!m_dir.isValid())
            throw ReportError(ReportError::OutputFailed, QStringLiteral("No scratch folder for the report."));
        try {
            auto cn = db::Connection::create(m_dir.filePath(QStringLiteral("report%1.sdb").arg(m_sessions.size())));
            QStringList aliases;
            for (const auto& [alias, path] : files) {
                if (!files::fileExists(path))
                    throw ReportError(ReportError::MissingDataFile, QStringLiteral("Could not find file '%1'.").arg(path));
                cn->attach(path, alias);
                aliases << alias;
            }
            // Preparers run with the files attached and before query_only is set, so they may
            // still write.
            for (const SessionPreparer& prepare : sessionPreparers())
                prepare(*cn, aliases);
            // The scratch file holds only what a run can make again.
            cn->query(QStringLiteral("PRAGMA main.journal_mode = OFF"));
            cn->execute(QStringLiteral("PRAGMA main.synchronous = OFF"));
            // A report only reads: no template query may change the company's files.
            cn->execute(QStringLiteral("PRAGMA query_only = 1"));
            // Kept only once it is fully set up: after an error above, the session is not in the
            // map.
            return *m_sessions.emplace(key, std::move(cn)).first->second;
        } catch (const db::Error& e) {
            throw ReportError(e.number(), e.description(), db::Error::source());
        }
    }

    // Copies: the pages outlive the job that ran them.
    QString m_folder;
    const ReportFilter m_filter;
    const std::map<QString, QString> m_dataFiles;
    const std::map<QString, SubreportSettings> m_subs;
    QString m_firstSort;
    std::map<QString, ReportTemplate> m_templates;
    std::set<std::pair<const db::Connection*, QString>> m_reading;  // queries found to only read
    int m_tables = 0;
    QTemporaryDir m_dir;  // before the sessions: they close first
    std::map<QString, std::unique_ptr<db::Connection>> m_sessions;
};

// Counts the runs that found no printer or could not open it; read through printerMisses().
int& misses()
{
    static int count = 0;
    return count;
}

PrinterFactory& printerFactory()
{
    static PrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> makePrinter()
{
    try {
        // A factory set through setPrinterFactory takes the place of the installed printers, and
        // an OutputFailed from it counts as a miss like having none.
        if (printerFactory())
            return printerFactory()();
    } catch (const ReportError& e) {
        if (e.number() == ReportError::OutputFailed)
            ++misses();
        throw;
    }
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ++misses();
        throw ReportError(ReportError::OutputFailed, QStringLiteral("No printer is installed."));
    }
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace

int printerMisses() { return misses(); }

PrinterFactory setPrinterFactory(PrinterFactory factory)
{
    PrinterFactory previous = std::move(printerFactory());
    printerFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<PageSource> ReportJob::pages() const
{
    if (m_templateName.isEmpty())
        throw ReportError::missingFile(m_reportFileName);
    const ReportTemplate t = loadTemplate(m_programFolder, m_templateName);
    for (const auto& [name, settings] : m_subreports)
        if (!t.subreportDef(name))
            throw ReportError(ReportError::BadSettings, QStringLiteral("The report has no sub-report %1.").arg(settings.name));
    auto rows = std::make_shared<JobRows>(m_programFolder, m_filter, m_dataFiles, m_subreports, m_firstSort);
    return layOutPages(t, resolveParams(t, m_params), std::move(rows));
}

Document ReportJob::render() const
{
    const std::unique_ptr<PageSource> p = pages();
    return wholeDocument(*p);
}

void ReportJob::run()
{
    // The rows are read and the pages counted before anything goes out; each
    // page is laid out as it goes.
    std::unique_ptr<PageSource> doc = pages();
    switch (m_destination) {
    case Destination::File: {
        if (m_fileName.trimmed().isEmpty())
            throw ReportError(ReportError::BadSettings, QStringLiteral("No file name is given."));
        // Auto goes by the ending: "list.TXT" is text, and "list" becomes the PDF "list.pdf". A
        // set format wins over the ending, so Text with "list.pdf" writes text under that name.
        const bool text = m_fileFormat == FileFormat::Text
                          || (m_fileFormat == FileFormat::Auto && m_fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive));
        const QString file = withFileExtension(m_fileName, text);
        if (!(text ? writeTextFile(*doc, file) : writePdfFile(*doc, file)))
            throw ReportError(ReportError::OutputFailed, QStringLiteral("The file %1 could not be written.").arg(file));
        if (m_tellsFile)
            tellFileWritten(file);
        break;
    }
    case Destination::Printer: {
        std::unique_ptr<QPrinter> printer = makePrinter();
        preparePrinter(*printer, doc->format());
        if (m_choosePrinter) {
            QPrintDialog choose(printer.get(), m_previewParent);
            // Cancelling ends the run like a finished one: nothing is printed and no error is
            // thrown.
            if (choose.exec() != QDialog::Accepted)
                break;
        }
        if (!paintPages(*doc, *printer, m_copies)) {
            ++misses();
            throw ReportError(ReportError::OutputFailed, QStringLiteral("The printer could not be opened."));
        }
        break;
    }
    case Destination::Preview: {
        QString title = m_windowTitle;
        // Worked out before `doc` is moved from: the job's title first, then the document's, then
        // the template's file name.
        if (title.isEmpty())
            title = doc->format().title.isEmpty() ? m_templateName : doc->format().title;
        m_preview = showPreview(std::shared_ptr<PageSource>(std::move(doc)), m_previewParent, title,
                                m_windowState == WindowState::Maximised);
        break;
    }
    }
}

void showReportError(const ReportError& e, const QString& reportFileName)
{
    const QString title = QStringLiteral("Information message");
    if (e.isMissingTemplate()) {
        ui::MsgBox(QStringLiteral("Following file is missing.\r\r") + (e.file().isEmpty() ? reportFileName : e.file()),
                   ui::vbInformation, title);
        return;
    }
    // For example: (Printing) No printer is installed. 20530 Report engine
    ui::MsgBox(QStringLiteral("(Printing) ") + e.description() + u' ' + QString::number(e.number()) + u' ' + e.source(),
               ui::vbInformation, title);
}

bool runReport(ReportJob& job)
{
    return runReport(job, [&job](const ReportError& e) { showReportError(e, job.reportFileName()); });
}

bool runReport(ReportJob& job, const std::function<void(const ReportError&)>& tell)
{
    // Both kinds of error reach `tell` as a ReportError; any other exception passes on to the
    // caller. A cancelled print also returns true.
    try {
        job.run();
        return true;
    } catch (const ReportError& e) {
        tell(e);
    } catch (const db::Error& e) {
        tell(ReportError(e.number(), e.description(), db::Error::source()));
    }
    return false;
}

} // namespace vv::report
