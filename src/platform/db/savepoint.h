#pragma once
// All or nothing inside a caller's transaction: SAVEPOINT on construction,
// RELEASE on commit; destroyed uncommitted it rolls back to the savepoint and
// releases it, so the caller's transaction stays open with only this work
// undone. Opened outside any transaction, SQLite makes the savepoint a
// deferred transaction of its own.

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QString>

namespace vv::db {

class Savepoint {
public:
    // The name must be a plain identifier (letters, digits, "_"); it cannot
    // be bound, so anything else is refused.
    Savepoint(Connection& cn, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void commit();
    void rollback();
    bool active() const { return m_active; }
    const QString& name() const { return m_name; }

private:
    Connection& m_cn;
    QString m_name;
    bool m_active = false;
};

// Runs `work` all or nothing on the connection: inside a transaction already
// open, under a savepoint (a failure undoes only this work and the error goes
// on to the caller); otherwise in a transaction of its own (BEGIN IMMEDIATE).
template <typename Work>
void allOrNothing(Connection& cn, const QString& savepointName, Work&& work)
{
    if (cn.inTransaction()) {
        Savepoint sp(cn, savepointName);
        work();
        sp.commit();
    } else {
        Transaction t(cn);
        work();
        t.commit();
    }
}

} // namespace vv::db
