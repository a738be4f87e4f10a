#pragma once
// The one walk over every financial year of a company. Checks that must look
// at all years (may a godown, cost centre, area, term, account or product be
// deleted) describe what they look for as probes; the walk opens each year
// file listed in OldMst on a private read-only connection of its own and runs
// the probes of that year as one query, closing the file before the next year.
//
// A year file must be a plain file name in the program folder; a name with a
// folder part or "..", a file that is missing and a file that is no database
// are refused with YearFileError ("File " + name + " not found"). A table
// missing from a year file (an older layout) means that year holds no such
// rows: the probes that read it are skipped there.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vv::services::years {

struct YearFile {
    int yearId = 0;   // OldId
    QString dbName;   // as stored in OldMst
};

// A year file that cannot be read. message() is the text the windows show.
class YearFileError : public std::runtime_error {
public:
    YearFileError(const QString& dbName, const QString& reason);
    const QString& dbName() const { return m_dbName; }
    const QString& reason() const { return m_reason; }
    QString message() const { return QStringLiteral("File ") + m_dbName + QStringLiteral(" not found"); }

private:
    QString m_dbName;
    QString m_reason;
};

// The years of a company, oldest first.
std::vector<YearFile> companyYears(db::Connection& sys, int companyId);

// Opens a year's file in the program folder on a read-only connection of its
// own, after checking that it is a database; throws YearFileError.
std::unique_ptr<db::Connection> openYearFile(const QString& folder, const YearFile& year);

// Visits the company's years in turn, each with its private connection; the
// visitor returns false to end the walk. Returns whether the walk was ended.
bool forEachYear(db::Connection& sys, const QString& folder, int companyId,
                 const std::function<bool(const YearFile&, db::Connection&)>& visit);

// What a check looks for in a year: a query that yields a row when the year
// uses the value, the tables it reads, and its bound values (which may depend
// on the year, for checks limited to the company and that year).
struct Probe {
    using ParamsOf = std::function<db::Params(const YearFile&)>;

    Probe(QStringList tables, QString sql, db::Params params);
    Probe(QStringList tables, QString sql, ParamsOf params);

    QStringList tables;
    QString sql;
    ParamsOf params;
};

struct Hit {
    YearFile year;
    int probe = 0;  // index of the first probe, in the given order, that found a row
};

// The first year (oldest first) in which a probe finds a row, and the first
// such probe of it; nullopt when no year uses the value. Throws YearFileError
// for a year file that cannot be read and db::Error for any other failure.
std::optional<Hit> findInYears(db::Connection& sys, const QString& folder, int companyId,
                               const std::vector<Probe>& probes);

inline bool anyYearHas(db::Connection& sys, const QString& folder, int companyId, const std::vector<Probe>& probes)
{
    return findInYears(sys, folder, companyId, probes).has_value();
}

} // namespace vv::services::years
