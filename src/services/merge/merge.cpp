#include "services/merge/merge.h"

#include "common/libnum.h"
#include "platform/db/transaction.h"
#include "services/masters/openbal/openbal.h"
#include "services/itemdocs/writer.h"
#include "services/merge/log.h"
#include "services/servicecommon.h"
#include "services/merge/masters.h"
#include "services/merge/transactions.h"

#include <optional>

namespace vv::merge {

namespace {

// The opening stock value the settings file keeps for the year; nothing when
// it keeps none.
std::optional<double> storedStockValue(db::Connection& settings, int companyId, int yearId)
{
    const db::Recordset rs = settings.query(
        QStringLiteral("select OpStkValBS from StkSet where NewId = ? and OldId = ? order by StkSetId limit 1"),
        {companyId, yearId});
    if (rs.empty() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toDouble();
}

QString openingStockValue(const MergeRun& run, db::Connection& year, db::Connection& settings)
{
    const int company = run.target.companyId, yearId = run.target.yearId;
    bool merged = false;
    for (const auto& [text, n] : run.lines)
        if (text == QLatin1String("Opening Stock Merged : ") && n > 0)
            merged = true;
    try {
        const double value = masters::openingStockValue(year, company, yearId).value_or(0);
        const std::optional<double> stored = storedStockValue(settings, company, yearId);
        const bool stale = stored ? RoundNum(*stored) != RoundNum(value) : RoundNum(value) != 0;
        if (merged || stale)
            itemdocs::saveOpeningStockValue(year, settings, company, yearId);
    } catch (...) {
        const ErrInfo e = services::describeCurrentError();
        return QStringLiteral("The opening stock value was not written to the settings: ") + e.description;
    }
    return QString();
}

} // namespace

MergeOutcome runMerge(MergeRun& run, MergeSource& src, db::Connection& mst, db::Connection& year_,
                      const QString& programFolder, const MergeChoice& choice, const LogNames& names,
                      const OpenYear& open, maintenance::MaintenanceRun& frame, db::Connection* settings)
{
    const std::optional<SourceYear> year = src.year(run.sourceCompany, run.sourceYear);
    if (!year)
        throw SourceError(kYearGone);
    run.sourceFrom = year->from;
    run.sourceTo = year->to;
    // Both source files are read whole before anything is written: a year
    // that cannot be read leaves the masters unmerged too.
    src.openMasters(run.sourceCompany);
    src.openYear(*year);
    const auto log = [&] {
        QStringList lines = logHead(names.at, names.sourceCaption, names.companyName, names.yearFrom, names.yearTo);
        lines << run.logBody();
        return writeLog(programFolder, lines, run.v().logName);
    };
    try {
        // The year's write lock is taken before any master is written, and
        // its step runs inside it: a year another workstation holds refuses
        // the merge with nothing written.
        std::optional<db::Transaction> yearLock;
        if (choice.masters)
            yearLock.emplace(year_);
        if (choice.masters) {
            mergeMasters(run, src, mst, frame);
            maintenance::reachedMaintenanceStep(QStringLiteral("masters committed"));
            run.line(QString());
        }
        // The year step's lines stand in the log once the year commits.
        const MergeRun beforeYear = run;
        try {
            mergeTransactions(run, src, year_, mst, choice.transactions, open, frame);
            if (yearLock)
                yearLock->commit();
        } catch (...) {
            run = beforeYear;
            throw;
        }
    } catch (...) {
        // What was committed before the failure is in this run's log, never
        // an earlier run's log left standing as if it told of this one.
        log();
        throw;
    }
    maintenance::reachedMaintenanceStep(QStringLiteral("year committed"));
    MergeOutcome out;
    if (settings && choice.transactions.openingStock)
        out.settingsFailure = openingStockValue(run, year_, *settings);
    out.logFailure = log();
    return out;
}

} // namespace vv::merge
