#include "services/reports/workrun.h"

#include "platform/db/transaction.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace vv::reports {

namespace {

// Progress is reported at most this often in units, so a build of a
// hundred thousand rows does not spend its time redrawing a bar.
constexpr qint64 kReportEvery = 2048;

QString runCondition(const WorkTable& t)
{
    return t.runColumn.isEmpty() ? QString() : QStringLiteral(" WHERE ") + t.runColumn + QStringLiteral(" = ?");
}

} // namespace

RunWriter::RunWriter(db::Connection& cn, const WorkTable& table, qint64 runId, const Progress& progress)
    : m_cn(cn), m_table(table), m_runId(runId), m_progress(progress)
{
}

qint64 RunWriter::nextOrder()
{
    if (!m_orderRead) {
        const db::Recordset rs = m_cn.query(QStringLiteral("SELECT MAX(") + m_table.orderColumn
                                            + QStringLiteral(") FROM ") + m_table.name);
        m_nextOrder = (rs.empty() ? 0 : rs[0].toInt()) + 1;
        m_orderRead = true;
    }
    return m_nextOrder++;
}

void RunWriter::insert(const QString& sql, const db::Params& values)
{
    m_rows += m_cn.execute(sql, values);
}

int RunWriter::insertSelect(const QString& sql, const db::Params& values)
{
    const int n = m_cn.execute(sql, values);
    m_rows += n;
    return n;
}

void RunWriter::step(const QString& name, qint64 total)
{
    m_step = name;
    m_done = 0;
    m_total = total;
    report(true);
}

void RunWriter::advance(qint64 units)
{
    m_done += units;
    report(false);
}

void RunWriter::rescale(qint64 total)
{
    m_total = total;
    report(true);
}

void RunWriter::report(bool force)
{
    if (!m_progress)
        return;
    // At most every kReportEvery units, and at least at every hundredth of
    // a step of fewer units.
    const qint64 every = std::max<qint64>(1, std::min(kReportEvery, m_total / 100));
    if (!force && m_done - m_reported < every && m_done != m_total)
        return;
    m_reported = m_done;
    m_progress(m_step, m_done, m_total);
}

namespace {

// The runs screens hold: how many holds each has, and whether its owner let
// it go meanwhile (its rows then lie under the run's negative id).
struct Held {
    int holds = 0;
    bool moved = false;
};
std::mutex g_heldLock;
std::map<std::pair<QString, qint64>, Held>& held()
{
    static std::map<std::pair<QString, qint64>, Held> runs;
    return runs;
}

bool isHeld(const WorkTable& table, qint64 runId)
{
    const std::lock_guard lock(g_heldLock);
    const auto it = held().find({table.name, runId});
    return it != held().end() && !it->second.moved;
}

void markMoved(const WorkTable& table, qint64 runId)
{
    const std::lock_guard lock(g_heldLock);
    if (const auto it = held().find({table.name, runId}); it != held().end())
        it->second.moved = true;
}

// Deletes a run's rows, or moves a held run's out of its owner's way; true
// when they were moved (the caller marks them so once that is committed).
bool deleteRun(db::Connection& cn, const WorkTable& table, qint64 runId)
{
    if (table.runColumn.isEmpty()) {
        cn.execute(QStringLiteral("DELETE FROM ") + table.name);
        return false;
    }
    if (runId == 0)
        return false;
    if (isHeld(table, runId)) {
        cn.execute(QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET ") + table.runColumn
                       + QStringLiteral(" = ?") + runCondition(table),
                   {-runId, runId});
        return true;
    }
    cn.execute(QStringLiteral("DELETE FROM ") + table.name + runCondition(table), {runId});
    return false;
}

} // namespace

void holdRun(const WorkTable& table, qint64 runId)
{
    if (table.runColumn.isEmpty() || runId <= 0)
        return;
    const std::lock_guard lock(g_heldLock);
    ++held()[{table.name, runId}].holds;
}

qint64 heldRows(const WorkTable& table, qint64 runId)
{
    const std::lock_guard lock(g_heldLock);
    const auto it = held().find({table.name, runId});
    return it != held().end() && it->second.moved ? -runId : runId;
}

void releaseRun(db::Connection* cn, const WorkTable& table, qint64 runId)
{
    bool moved = false;
    {
        const std::lock_guard lock(g_heldLock);
        const auto it = held().find({table.name, runId});
        if (it == held().end())
            return;
        if (--it->second.holds > 0)
            return;
        moved = it->second.moved;
        held().erase(it);
    }
    if (!moved || !cn)
        return;
    try {
        db::Transaction t(*cn, db::Transaction::Commit::RunRows);
        cn->execute(QStringLiteral("DELETE FROM ") + table.name + runCondition(table), {-runId});
        t.commit();
    } catch (...) {
        // Rows left behind are under an id no run is given; nothing reads them.
    }
}

void dropRun(db::Connection& cn, const WorkTable& table, qint64 runId)
{
    if (table.runColumn.isEmpty() == false && runId == 0)
        return;
    if (cn.inTransaction()) {
        if (deleteRun(cn, table, runId))
            markMoved(table, runId);
        return;
    }
    db::Transaction t(cn, db::Transaction::Commit::RunRows);
    const bool moved = deleteRun(cn, table, runId);
    t.commit();
    if (moved)
        markMoved(table, runId);
}

qint64 replaceRun(db::Connection& cn, const WorkTable& table, qint64 previousRun,
                  const std::function<void(RunWriter&)>& write, const Progress& progress, PreviousRun previous,
                  const std::function<void(db::Connection&)>& withPrevious)
{
    const auto alsoPrevious = [&] {
        if (withPrevious && previousRun > 0)
            withPrevious(cn);
    };
    bool moved = false;
    if (previous == PreviousRun::DeletedFirst) {
        db::Transaction d(cn, db::Transaction::Commit::RunRows);
        moved = deleteRun(cn, table, previousRun);
        alsoPrevious();
        d.commit();
        if (moved)
            markMoved(table, previousRun);
        moved = false;
    }
    db::Transaction t(cn, db::Transaction::Commit::RunRows);
    if (previous == PreviousRun::GoesWithNewRun) {
        moved = deleteRun(cn, table, previousRun);
        alsoPrevious();
    }
    qint64 runId = 1;
    if (!table.runColumn.isEmpty()) {
        // Above every id present, the held runs' moved rows (negative ids) included,
        // so no id is given twice while a screen holds it. Each part reads the index.
        const QString c = table.runColumn, n = table.name;
        const db::Recordset rs = cn.query(QStringLiteral("SELECT max(coalesce((SELECT MAX(%1) FROM %2), 0), "
                                                         "-coalesce((SELECT MIN(%1) FROM %2), 0))")
                                              .arg(c, n));
        runId = (rs.empty() ? 0 : rs[0].toInt()) + 1;
    }
    RunWriter w(cn, table, runId, progress);
    write(w);
    t.commit();
    if (moved)
        markMoved(table, previousRun);
    return runId;
}

QString runOrder(const WorkTable& table)
{
    return QStringLiteral(" ORDER BY ") + (table.orderColumn.isEmpty() ? QStringLiteral("rowid") : table.orderColumn);
}

db::Recordset readRun(db::Connection& cn, const WorkTable& table, qint64 runId, const QString& columns)
{
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table.name
                        + runCondition(table) + runOrder(table);
    return table.runColumn.isEmpty() ? cn.query(sql) : cn.query(sql, {runId});
}

} // namespace vv::reports
