#include "services/reports/productlist.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include <algorithm>

namespace vv::reports {

qint64 fillPrdAdv(db::Connection& mst, db::Connection& work, const QString& productIds, qint64 previousRun,
                  const Progress& progress)
{
    // Each id once, in the order first gathered; the bar runs over the
    // list's characters, to the comma that ends each item.
    std::vector<qint64> ids, ends;
    QSet<qint64> seen;
    qint64 at = 0;
    const qint64 length = productIds.size();
    for (const QString& item : productIds.split(u',')) {
        at += item.size() + 1;  // the comma's position, counted from 1
        if (const qint64 id = static_cast<qint64>(db::leadingNumber(item)); !seen.contains(id)) {
            seen.insert(id);
            ids.push_back(id);
            ends.push_back(std::min(at, length));
        }
    }
    QHash<qint64, std::pair<QString, QString>> products;  // code, "Name  (Spec)"
    if (!ids.empty()) {
        QStringList marks;
        db::Params values;
        for (qint64 id : ids) {
            marks << QStringLiteral("?");
            values.emplace_back(id);
        }
        mst.forEach(QStringLiteral("SELECT PrdId, coalesce(PrdCode, ''), coalesce(PrdName, '') || '  (' || "
                                   "coalesce(PrdSpec, '') || ')' FROM PrdMst WHERE PrdId IN (")
                        + marks.join(u',') + QStringLiteral(")"),
                    values, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        products.insert(r[0].toInt(), {r[1].toString(), r[2].toString()});
                        return true;
                    });
    }
    return replaceRun(
        work, kPrdAdv, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Products"), length);
            const QString insert = QStringLiteral("INSERT INTO PrdAdv (Id, PrdId, PrdCode, PrdName) VALUES (?, ?, ?, ?)");
            qint64 shown = 0;
            for (size_t i = 0; i < ids.size(); ++i) {
                const qint64 id = ids[i];
                // An id the master does not hold keeps its row, without code or name.
                const auto p = products.value(id, {QString(), QStringLiteral("  ()")});
                w.insert(insert, {w.runId(), id, p.first, p.second});
                w.advance(ends[i] - shown);
                shown = ends[i];
            }
            w.advance(length - shown);
        },
        progress);
}

} // namespace vv::reports
