/*
 * Writes the date-wise movement run by carrying each ticked product's stock through its days. The
 * report units are looked up first, because the daily movements are read in them. The opening
 * stocks and day lists, both keyed by product id, are then turned into rows inside replaceRun. The
 * previous run is replaced under the PreviousRun::DeletedFirst mode.
 */
#include "services/reports/datewisemovement.h"

#include "services/reports/rowbatch.h"
#include "services/servicecommon.h"
#include "services/stock/daily.h"


namespace vv::reports {

namespace stk = services::stock;

namespace {

// The report unit of each product: 0 the first unit, else its second or
// third unit (0 when not set), in one read.
stk::ReportUnits reportUnits(db::Connection& mst, int companyId, const std::vector<DateWiseProduct>& products,
                             int unitChoice)
{
    stk::ReportUnits units;
    std::vector<long> ids;
    for (const DateWiseProduct& p : products) {
        // Each product starts with unit 0, so one that PrdMst does not return still has an entry.
        units.emplace(p.id, 0);
        ids.push_back(p.id);
    }
    if (unitChoice != 1 && unitChoice != 2)
        return units;
    // A column name cannot be bound as a parameter, so it is put into the text; it is one of two
    // fixed literals.
    const QString column = unitChoice == 1 ? QStringLiteral("PrdUnit1Id2") : QStringLiteral("PrdUnit1Id3");
    mst.forEach(QStringLiteral("SELECT PrdId, coalesce(%1, 0) FROM PrdMst WHERE NewId = ? AND PrdId IN "
                               "(SELECT value FROM json_each(?))")
                    .arg(column),
                {companyId, services::idList(ids)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    units[static_cast<long>(r[0].toInt())] = static_cast<int>(r[1].toInt());
                    return true;
                });
    return units;
}

} // namespace

qint64 InsertStockRecord(db::Connection& year, db::Connection& mst, db::Connection& work,
                         const stk::KindLists& kinds, const DateWiseCriteria& c, qint64 previousRun,
                         const Progress& progress)
{
    // Everything is read before the work file's lock; the run's transaction only writes.
    const stk::ReportUnits units = reportUnits(mst, c.companyId, c.products, c.unitChoice);
    const stk::MoveScope move{c.companyId, c.yearId, c.godownId, c.locationId, 0};
    const stk::DailyMoves moves = stk::dailyMovements(year, mst, move, kinds, c.from, c.to, units);
    const auto& opening = moves.opening;
    const auto& days = moves.days;

    return replaceRun(
        work, kStkMntDtPrd, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("InsertStockRecord"), static_cast<qint64>(c.products.size()));
            RowBatch rows(w,
                          QStringLiteral("INSERT INTO StkMntDtPrd (StdId, PrdId, PrdName, DocDate, OpQty, RctQty, "
                                         "IsuQty, ClStk) VALUES "),
                          QStringLiteral("(?,?,?,?,?,?,?,?)"), 8);
            for (const DateWiseProduct& p : c.products) {
                w.advance();
                const auto op = opening.find(p.id);
                // A product without an opening entry starts from 0.
                double stock = op == opening.end() ? 0.0 : op->second;
                const auto moved = days.find(p.id);
                double in = 0, out = 0;
                if (moved != days.end())
                    for (const stk::DayMove& m : moved->second) {
                        in += m.in;
                        out += m.out;
                    }
                // A product missing from the day lists leaves both sums at 0 and is finished here,
                // so the loop below never uses an end iterator. It gets one row at the start date
                // if it had stock, otherwise none.
                if (in == 0 && out == 0) {
                    if (stock != 0)
                        rows.add({w.runId(), static_cast<qint64>(p.id), p.name, services::isoDay(c.from), stock,
                                  0.0, 0.0, stock});
                    continue;
                }
                for (const stk::DayMove& m : moved->second) {
                    // With 10 in stock, 5 received and 3 issued, the row shows 10, 5, 3 and 12,
                    // and the next day starts from 12. The days must therefore come in date order;
                    // they are not sorted here.
                    const double after = stock + m.in - m.out;
                    if (m.in != 0 || m.out != 0)
                        rows.add({w.runId(), static_cast<qint64>(p.id), p.name, services::isoDay(m.day), stock,
                                  m.in, m.out, after});
                    stock = after;
                }
            }
            // Rows still held in the batch must go out before the callback returns and the
            // writer's run ends.
            rows.flush();
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
