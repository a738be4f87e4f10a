#pragma once
// A write transaction: BEGIN IMMEDIATE takes the file's write lock at once, so
// ids read inside it cannot be taken by another workstation meanwhile. Rolls
// back on destruction unless committed.

#include "platform/db/connection.h"

namespace vv::db {

class Transaction {
public:
    // What the commit waits for: the disk (every save), or, for the rows of
    // a report run on a file opened for them (Connection::useForReportRuns),
    // nothing beyond the journal that rolls a broken run back.
    enum class Commit { Synced, RunRows };

    explicit Transaction(Connection& cn, Commit commit = Commit::Synced);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    Connection& m_cn;
    bool m_active = false;
    bool m_unsynced = false;  // synchronous=OFF until the transaction ends
    void resync();
};

} // namespace vv::db
