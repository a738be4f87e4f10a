/*
 * Loads one kind's documents of a company and year into memory as pairs of SPId and area number,
 * then gives replaceRun a callback that inserts one TmpArea row per pair under the new run's id.
 */
#include "services/reports/arearegister.h"

#include <utility>
#include <vector>

namespace vv::reports {

qint64 fillTmpArea(db::Connection& year, db::Connection& work, const AreaRunRequest& request, qint64 previousRun,
                   const Progress& progress)
{
    // Everything is read before the work file's write lock is taken.
    std::vector<std::pair<qint64, double>> docs;
    // A Null RemvTime becomes blank text before Val reads it, so the stored area is 0 and not
    // Null.
    year.forEach(QStringLiteral("SELECT SPId, Val(coalesce(RemvTime, '')) FROM SP "
                                "WHERE NewId = ? AND OldId = ? AND DocId = ?"),
                 {request.companyId, request.yearId, request.docId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     docs.emplace_back(r[0].toInt(), r[1].toDouble());
                     return true;
                 });
    return replaceRun(
        work, kTmpArea, previousRun,
        [&](RunWriter& w) {
            // The total matches the single advance after each insert.
            w.step(QStringLiteral("Area"), static_cast<qint64>(docs.size()));
            const QString insert = QStringLiteral("INSERT INTO TmpArea (TAreaId, SpId, TmpAreaID) VALUES (?, ?, ?)");
            for (const auto& [spId, area] : docs) {
                w.insert(insert, {w.runId(), spId, area});
                w.advance();
            }
        },
        progress);
}

} // namespace vv::reports
