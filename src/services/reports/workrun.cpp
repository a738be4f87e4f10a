#include "services/reports/workrun.h"

#include "platform/db/transaction.h"

#include <algorithm>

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

void deleteRun(db::Connection& cn, const WorkTable& table, qint64 runId)
{
    if (table.runColumn.isEmpty())
        cn.execute(QStringLiteral("DELETE FROM ") + table.name);
    else if (runId != 0)
        cn.execute(QStringLiteral("DELETE FROM ") + table.name + runCondition(table), {runId});
}

} // namespace

void dropRun(db::Connection& cn, const WorkTable& table, qint64 runId)
{
    if (table.runColumn.isEmpty() == false && runId == 0)
        return;
    if (cn.inTransaction()) {
        deleteRun(cn, table, runId);
        return;
    }
    db::Transaction t(cn, db::Transaction::Commit::RunRows);
    deleteRun(cn, table, runId);
    t.commit();
}

qint64 replaceRun(db::Connection& cn, const WorkTable& table, qint64 previousRun,
                  const std::function<void(RunWriter&)>& write, const Progress& progress)
{
    db::Transaction t(cn, db::Transaction::Commit::RunRows);
    deleteRun(cn, table, previousRun);
    qint64 runId = 1;
    if (!table.runColumn.isEmpty()) {
        const db::Recordset rs =
            cn.query(QStringLiteral("SELECT MAX(") + table.runColumn + QStringLiteral(") FROM ") + table.name);
        runId = (rs.empty() ? 0 : rs[0].toInt()) + 1;
    }
    RunWriter w(cn, table, runId, progress);
    write(w);
    t.commit();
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
