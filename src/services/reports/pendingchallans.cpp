#include "services/reports/pendingchallans.h"

#include "services/servicecommon.h"

namespace vv::reports {

qint64 FillPendDC(db::Connection& year, db::Connection& work, const PendingChallanCriteria& c, qint64 previousRun,
                  const Progress& progress)
{
    std::vector<qint64> challans;
    year.forEach(QStringLiteral("SELECT c.SPId FROM SP c WHERE c.DocId IN (10, 89) AND c.NewId = ? AND c.OldId = ? "
                                "AND c.DocDate >= ? AND c.DocDate < ? AND NOT EXISTS (SELECT 1 FROM SP i "
                                "WHERE i.DCGRN = c.SPId AND i.DocId IN (7, 87)) ORDER BY c.DocDate, c.SPId"),
                 {c.companyId, c.yearId, services::isoDay(c.from), services::isoDayAfter(c.to)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     challans.push_back(r[0].toInt());
                     return true;
                 });
    static const QString kInsert = QStringLiteral("INSERT INTO SPTmp (TmpId, SpTmpId, SourceId) VALUES (?, ?, 0)");
    return replaceRun(
        work, kSPTmp, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("FillPendDC"), static_cast<qint64>(challans.size()));
            for (qint64 id : challans) {
                w.insert(kInsert, {w.runId(), id});
                w.advance();
            }
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
