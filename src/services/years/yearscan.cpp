/*
 * Looks for rows in a company's year files, one file after another, with a single compound query
 * per file built from the caller's probes. The years come from OldMst over the system connection,
 * and each file gets its own connection for the length of one visit. findInYears drives
 * forEachYear with a visitor that runs firstHit and ends the walk at the first year that yields a
 * row. A file that cannot be read ends the walk too, by exception.
 */
#include "services/years/yearscan.h"

#include "platform/db/error.h"
#include "platform/files/files.h"

#include <QSet>

namespace vv::services::years {

YearFileError::YearFileError(const QString& dbName, const QString& reason)
    : std::runtime_error((QStringLiteral("File ") + dbName + QStringLiteral(" not found: ") + reason).toStdString()),
      m_dbName(dbName), m_reason(reason)
{
}

// Fixed values are wrapped in a function that ignores the year, so firstHit can call params(y) for
// both kinds of probe.
Probe::Probe(QStringList t, QString s, db::Params p)
    : tables(std::move(t)), sql(std::move(s)), params([p = std::move(p)](const YearFile&) { return p; })
{
}

Probe::Probe(QStringList t, QString s, ParamsOf p) : tables(std::move(t)), sql(std::move(s)), params(std::move(p)) {}

std::vector<YearFile> companyYears(db::Connection& sys, int companyId)
{
    // The order decides which year findInYears reports; OldId settles years that start on the same
    // day.
    const db::Recordset rs = sys.query(
        QStringLiteral("SELECT OldId, DbName FROM OldMst WHERE NewId = ? ORDER BY OldFrDt, OldId"), {companyId});
    std::vector<YearFile> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString()});
    return out;
}

std::unique_ptr<db::Connection> openYearFile(const QString& folder, const YearFile& year)
{
    // The name comes from a table: it may only name a file of the program folder.
    if (!files::isPlainFileName(year.dbName))
        throw YearFileError(year.dbName, QStringLiteral("the name is not a plain file name"));
    const QString path = files::findInFolder(folder, year.dbName);
    if (path.isEmpty())
        throw YearFileError(year.dbName, QStringLiteral("there is no such file in the program folder"));
    std::unique_ptr<db::Connection> cn;
    try {
        cn = std::make_unique<db::Connection>(path);
    } catch (const db::Error& e) {
        // A locked file exists and may be readable later, so the lock error goes on unchanged
        // instead of becoming a "not found".
        if (e.isLocked())
            throw;
        throw YearFileError(year.dbName, e.description());
    }
    try {
        // Read the layout at once: a file that is no database fails here.
        cn->execute(QStringLiteral("PRAGMA query_only = 1"));
        cn->query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const db::Error& e) {
        if (e.isLocked())
            throw;
        throw YearFileError(year.dbName, e.description());
    }
    return cn;
}

bool forEachYear(db::Connection& sys, const QString& folder, int companyId,
                 const std::function<bool(const YearFile&, db::Connection&)>& visit)
{
    for (const YearFile& y : companyYears(sys, companyId)) {
        // The connection ends with each pass, also when the visitor throws, so a visitor must not
        // keep the reference.
        const std::unique_ptr<db::Connection> cn = openYearFile(folder, y);
        if (!visit(y, *cn))
            return true;
    }
    return false;
}

namespace {

QSet<QString> tablesOf(db::Connection& cn)
{
    // SQLite ignores case in table names, hence upper case here and in firstHit's test.
    QSet<QString> names;
    const db::Recordset rs = cn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"));
    for (size_t i = 0; i < rs.size(); ++i)
        names.insert(rs.field(i, 0).toString().toUpper());
    return names;
}

// One arm per probe whose tables the year has, in the probes' order; the
// compound query stops at its first row, so later arms run only when the
// earlier ones found nothing.
std::optional<int> firstHit(db::Connection& cn, const YearFile& y, const std::vector<Probe>& probes)
{
    const QSet<QString> present = tablesOf(cn);
    QStringList arms;
    db::Params params;
    for (size_t i = 0; i < probes.size(); ++i) {
        const Probe& p = probes[i];
        // One missing table would make the whole compound statement fail, so that probe's arm is
        // left out. A probe that lists no tables is kept.
        bool complete = true;
        for (const QString& t : p.tables)
            complete = complete && present.contains(t.toUpper());
        if (!complete)
            continue;
        // The arm selects the probe's index, not the arm's: with probe 1 of 0 to 2 skipped, the
        // arms select 0 and 2, and a 2 still means probes[2].
        arms << QStringLiteral("SELECT ") + QString::number(i) + QStringLiteral(" WHERE EXISTS (") + p.sql + u')';
        for (const db::Value& v : p.params(y))
            params.push_back(v);
    }
    if (arms.isEmpty())
        return std::nullopt;
    const db::Recordset rs = cn.query(arms.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), params);
    if (rs.empty())
        return std::nullopt;
    return static_cast<int>(rs.field(0, 0).toInt());
}

} // namespace

std::optional<Hit> findInYears(db::Connection& sys, const QString& folder, int companyId,
                               const std::vector<Probe>& probes)
{
    std::optional<Hit> hit;
    forEachYear(sys, folder, companyId, [&](const YearFile& y, db::Connection& cn) {
        // The optional is tested, not the index, because 0 is a valid probe.
        if (const std::optional<int> probe = firstHit(cn, y, probes))
            hit = Hit{y, *probe};
        return !hit;
    });
    return hit;
}

} // namespace vv::services::years
