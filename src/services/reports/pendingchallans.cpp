/*
 * Reads the period's challans from the year file into memory, each with its pending flag, then
 * writes the pending ids to SPTmp inside replaceRun. All reading ends before replaceRun starts, so
 * the insert loop needs nothing but the list.
 */
#include "services/reports/pendingchallans.h"

#include "services/servicecommon.h"

namespace vv::reports {

qint64 FillPendDC(db::Connection& year, db::Connection& work, const PendingChallanCriteria& c, qint64 previousRun,
                  const Progress& progress)
{
    // Every challan of the period, each with whether an invoice took it: the
    // bar counts the challans read, the run keeps the pending ones.
    std::vector<std::pair<qint64, bool>> challans;
    // The invoice subquery has no company, year or date limit, so an invoice dated after the
    // period still takes its challan off the list. The upper bound is exclusive, at the day after
    // `to`.
    year.forEach(QStringLiteral("SELECT c.SPId, NOT EXISTS (SELECT 1 FROM SP i WHERE i.DCGRN = c.SPId "
                                "AND i.DocId IN (7, 87)) FROM SP c WHERE c.DocId IN (10, 89) AND c.NewId = ? "
                                "AND c.OldId = ? AND c.DocDate >= ? AND c.DocDate < ? ORDER BY c.DocDate, c.SPId"),
                 {c.companyId, c.yearId, services::isoDay(c.from), services::isoDayAfter(c.to)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     challans.emplace_back(r[0].toInt(), r[1].toInt() != 0);
                     return true;
                 });
    static const QString kInsert = QStringLiteral("INSERT INTO SPTmp (TmpId, SpTmpId, SourceId) VALUES (?, ?, 0)");
    return replaceRun(
        work, kSPTmp, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("FillPendDC"), static_cast<qint64>(challans.size()));
            for (const auto& [id, pending] : challans) {
                if (pending)
                    w.insert(kInsert, {w.runId(), id});
                // Runs for taken challans too, so the count reaches the step's total.
                w.advance();
            }
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
