#pragma once
// The run frame of the maintenance utilities (year generation, carries,
// later repairs). A run is a sequence of steps; a step holds one write
// transaction (BEGIN IMMEDIATE) on the file it writes, with any other file
// that must commit together attached to it first, so the step commits all
// its files or none. Inside a step the work goes in chunks (about 100 rows
// each) so the window's status line and bar move between chunks; the
// window's input is off while the run lasts. No message is shown while a
// step's transaction is open: a failure rolls back every file of the step
// and only then reaches the caller, which shows it.

#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <vector>

namespace vv::maintenance {

// What the window shows of a run; any part may be left empty.
struct RunView {
    std::function<void(const QString&)> status;  // the status line
    std::function<void(int value, int maximum)> bar;
    // A second bar for the parts of one row of a step (maximum 0 hides it).
    std::function<void(int value, int maximum)> subBar;
    std::function<void(bool)> input;  // false while the run lasts
};

// For tests that interrupt a run: called with the name of each chunk and
// step boundary as the run reaches it ("<step> chunk <n>", "<step> done").
// An empty hook removes it.
void setMaintenanceStepHook(std::function<void(const char*)> hook);
// Calls the hook with a point of the run that is not a chunk.
void reachedMaintenanceStep(const QString& name);

// A file attached to the step's connection for the step's length.
struct AttachedFile {
    QString path;
    QString alias;
};

class MaintenanceStep {
public:
    db::Connection& cn;

    // Runs `work` over [0, count) in chunks of `size`, moving the bar after
    // each (unless `moveBar` is false: `work` moves it) and naming each chunk
    // to the hook.
    void chunks(size_t count, const std::function<void(size_t from, size_t to)>& work, size_t size = 100,
                bool moveBar = true);
    // Moves the bar (value of maximum).
    void progress(int value, int maximum);
    // Moves the second bar; a maximum of 0 hides it.
    void subProgress(int value, int maximum);

private:
    friend class MaintenanceRun;
    MaintenanceStep(db::Connection& c, const QString& name, const RunView& view) : cn(c), m_name(name), m_view(view) {}
    QString m_name;
    const RunView& m_view;
    int m_chunk = 0;
};

class MaintenanceRun {
public:
    explicit MaintenanceRun(RunView view = {});
    ~MaintenanceRun();  // the window's input back on
    MaintenanceRun(const MaintenanceRun&) = delete;
    MaintenanceRun& operator=(const MaintenanceRun&) = delete;

    // One step named `name` (for the hook) showing `status`: the attached
    // files go on, the transaction begins, `work` runs, and the transaction
    // commits. When `work` or the commit throws, every file of the step is
    // rolled back and the error is thrown on. On a connection whose
    // transaction the caller holds already (no files attached), the step
    // runs under a savepoint inside it and commits with it.
    void step(const QString& name, const QString& status, db::Connection& cn,
              const std::function<void(MaintenanceStep&)>& work, const std::vector<AttachedFile>& attached = {});

    void status(const QString& text) const;
    // Moves the bar outside a step.
    void progress(int value, int maximum) const;

private:
    RunView m_view;
};

} // namespace vv::maintenance
