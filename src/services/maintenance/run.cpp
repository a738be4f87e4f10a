/*
 * Runs maintenance work as steps that either commit whole or leave the database as it was. A run
 * switches the window's input off for its own lifetime; for each step it shows the status,
 * attaches the extra files, opens a transaction or savepoint and hands the work a step object for
 * chunking and progress. View callbacks left empty are skipped. One hook shared by the whole
 * process hears of each chunk and each step end.
 */
#include "services/maintenance/run.h"

#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <memory>

namespace vv::maintenance {

namespace {
std::function<void(const char*)>& stepHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}
} // namespace

void setMaintenanceStepHook(std::function<void(const char*)> hook) { stepHook() = std::move(hook); }

void reachedMaintenanceStep(const QString& name)
{
    if (stepHook())
        stepHook()(name.toUtf8().constData());
}

void MaintenanceStep::chunks(size_t count, const std::function<void(size_t, size_t)>& work, size_t size, bool moveBar)
{
    // A size of 0 would never advance the loop below.
    size = std::max<size_t>(size, 1);
    if (moveBar)
        progress(0, static_cast<int>(count));
    // 250 rows in chunks of 100 give 0 to 100, 100 to 200 and 200 to 250; a count of 0 calls no
    // work.
    for (size_t from = 0; from < count; from += size) {
        const size_t to = std::min(count, from + size);
        work(from, to);
        // The number runs on through the whole step: a second call after three chunks starts at
        // chunk 4.
        reachedMaintenanceStep(m_name + QStringLiteral(" chunk %1").arg(++m_chunk));
        if (moveBar)
            progress(static_cast<int>(to), static_cast<int>(count));
    }
}

void MaintenanceStep::progress(int value, int maximum)
{
    if (m_view.bar)
        m_view.bar(value, maximum);
}

void MaintenanceStep::subProgress(int value, int maximum)
{
    if (m_view.subBar)
        m_view.subBar(value, maximum);
}

MaintenanceRun::MaintenanceRun(RunView view) : m_view(std::move(view))
{
    if (m_view.input)
        m_view.input(false);
}

MaintenanceRun::~MaintenanceRun()
{
    if (m_view.input)
        m_view.input(true);
}

void MaintenanceRun::progress(int value, int maximum) const
{
    if (m_view.bar)
        m_view.bar(value, maximum);
}

void MaintenanceRun::status(const QString& text) const
{
    if (m_view.status)
        m_view.status(text);
}

void MaintenanceRun::step(const QString& name, const QString& status, db::Connection& cn,
                          const std::function<void(MaintenanceStep&)>& work, const std::vector<AttachedFile>& attached)
{
    this->status(status);
    // Attached before BEGIN, detached after the transaction ends either way:
    // one transaction over attached files commits them together.
    std::vector<std::unique_ptr<db::Attachment>> files;
    for (const AttachedFile& f : attached)
        files.push_back(std::make_unique<db::Attachment>(cn, f.path, f.alias));
    if (cn.inTransaction() && attached.empty()) {
        // A caller that holds the file's transaction already: the step is
        // all or nothing inside it, and commits with it.
        db::Savepoint sp(cn, QStringLiteral("maintenance_step"));
        MaintenanceStep s(cn, name, m_view);
        work(s);
        reachedMaintenanceStep(name + QStringLiteral(" done"));
        sp.commit();
    } else {
        db::Transaction tx(cn);
        MaintenanceStep s(cn, name, m_view);
        work(s);
        // Reached before the commit, so a hook that throws here still undoes the step.
        reachedMaintenanceStep(name + QStringLiteral(" done"));
        tx.commit();
    }
    // Popped from the back so that the last file attached is the first detached.
    while (!files.empty())
        files.pop_back();
}

} // namespace vv::maintenance
