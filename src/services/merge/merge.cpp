#include "services/merge/merge.h"

#include "services/merge/log.h"
#include "services/merge/masters.h"
#include "services/merge/transactions.h"

namespace vv::merge {

MergeOutcome runMerge(MergeRun& run, MergeSource& src, db::Connection& mst, db::Connection& year_,
                      const QString& programFolder, const MergeChoice& choice, const LogNames& names,
                      const OpenYear& open, maintenance::MaintenanceRun& frame)
{
    const std::optional<SourceYear> year = src.year(run.sourceCompany, run.sourceYear);
    if (!year)
        throw SourceError(kYearGone);
    run.sourceFrom = year->from;
    run.sourceTo = year->to;
    src.openMasters(run.sourceCompany);
    if (choice.masters) {
        mergeMasters(run, src, mst, frame);
        run.line(QString());
    }
    src.openYear(*year);
    mergeTransactions(run, src, year_, mst, choice.transactions, open, frame);
    QStringList log = logHead(names.at, names.sourceCaption, names.companyName, names.yearFrom, names.yearTo);
    log << run.logBody();
    return {writeLog(programFolder, log, run.v().logName)};
}

} // namespace vv::merge
