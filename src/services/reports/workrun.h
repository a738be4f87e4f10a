#pragma once
// The runs of the report work tables (work file, a few in the year file).
//
// A report window owns at most one run of its table at a time. A build
// replaces it: in one BEGIN IMMEDIATE transaction on the connection of the
// table's file, the owner's previous run is deleted (the whole table when the
// table keeps no run column), the new run id is the largest present plus one,
// and the rows are written under it. Ids and order numbers are read inside
// that transaction, so two workstations sharing the file never draw the same
// run. A build that fails part way rolls everything back: the table is as it
// was and no half run reads as complete.
//
// Readers order a run by its order column (RowNo, SrNo), else by rowid,
// which is the write order.
//
//     const qint64 run = reports::replaceRun(*ctx().gCnWork, reports::kActLedg, previous,
//         [&](reports::RunWriter& w) { w.insert(sql, {w.runId(), ...}); }, progress);

#include "platform/db/connection.h"

#include <QString>
#include <functional>

namespace vv::reports {

struct WorkTable {
    QString name;         // "ActLedg"
    QString runColumn;    // "ActLedgId"; empty: the table holds one run at a time
    QString orderColumn;  // "RowNo", "SrNo"; empty: write order (rowid)
};

// The ledger, cash-book and bank-book lines.
inline const WorkTable kActLedg{QStringLiteral("ActLedg"), QStringLiteral("ActLedgId"), QStringLiteral("RowNo")};

// What a build reports as it goes: the step it is at, and how many of the
// step's units are done out of how many (0 of 0 while it does not know).
using Progress = std::function<void(const QString& step, qint64 done, qint64 total)>;

// Handed to a build while its transaction is open.
class RunWriter {
public:
    RunWriter(db::Connection& cn, const WorkTable& table, qint64 runId, const Progress& progress);

    qint64 runId() const { return m_runId; }
    db::Connection& connection() { return m_cn; }

    // The next order number: the largest of the whole table plus one, read
    // once (on the first call), then counted up.
    qint64 nextOrder();

    // One row through a statement prepared once for the whole run.
    void insert(const QString& sql, const db::Params& values);
    // A set-based write (INSERT … SELECT) bound to the run id by the caller;
    // returns the rows written.
    int insertSelect(const QString& sql, const db::Params& values);

    // A new step of `total` units; advance() counts one done.
    void step(const QString& name, qint64 total = 0);
    void advance(qint64 units = 1);
    // The step's total becomes `total`; what is done stays where it is.
    void rescale(qint64 total);
    qint64 rowsWritten() const { return m_rows; }

private:
    void report(bool force);

    db::Connection& m_cn;
    const WorkTable& m_table;
    qint64 m_runId;
    const Progress& m_progress;
    qint64 m_nextOrder = 0;
    bool m_orderRead = false;
    QString m_step;
    qint64 m_done = 0, m_total = 0, m_reported = -1;
    qint64 m_rows = 0;
};

// How the previous run goes: with the new run's rows, in one transaction (a
// failed build keeps it), or in a transaction of its own committed before
// the new run is begun (a failed build leaves neither).
enum class PreviousRun { GoesWithNewRun, DeletedFirst };

// Replaces the owner's previous run (0: none) by a new one that `write`
// fills; returns the new run id. Throws what the write or the file threw,
// after the rollback.
// `withPrevious`, when given, deletes what else belongs to the previous run
// (a run > 0) in the same transaction as its rows.
qint64 replaceRun(db::Connection& cn, const WorkTable& table, qint64 previousRun,
                  const std::function<void(RunWriter&)>& write, const Progress& progress = {},
                  PreviousRun previous = PreviousRun::GoesWithNewRun,
                  const std::function<void(db::Connection&)>& withPrevious = {});

// Deletes a run (run 0 deletes nothing; a table without run column is emptied).
void dropRun(db::Connection& cn, const WorkTable& table, qint64 runId);

// A run a screen shows keeps its rows while the screen holds it: when its
// owner builds again or closes, the run is gone for the owner and for every
// reader by its id, but its rows are moved under the run's negative id (an
// id no run is given) instead of deleted, and the last hold to go deletes
// them (through `cn`; none: they are left). heldRows() is the id the held
// run's rows are under now. Holds are this program's own; another
// workstation's runs have ids of their own.
void holdRun(const WorkTable& table, qint64 runId);
qint64 heldRows(const WorkTable& table, qint64 runId);
void releaseRun(db::Connection* cn, const WorkTable& table, qint64 runId);

// " ORDER BY RowNo" or " ORDER BY rowid".
QString runOrder(const WorkTable& table);

// The rows of a run in their order; `columns` is program text.
db::Recordset readRun(db::Connection& cn, const WorkTable& table, qint64 runId,
                      const QString& columns = QStringLiteral("*"));

} // namespace vv::reports
