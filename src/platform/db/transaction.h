#pragma once
// A write transaction: BEGIN IMMEDIATE takes the file's write lock at once, so
// ids read inside it cannot be taken by another workstation meanwhile. Rolls
// back on destruction unless committed.

#include "platform/db/connection.h"

namespace vv::db {

class Transaction {
public:
    explicit Transaction(Connection& cn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    Connection& m_cn;
    bool m_active = false;
};

} // namespace vv::db
