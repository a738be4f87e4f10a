#pragma once
// A larger page cache for one long write: a step that writes many rows into
// indexed tables keeps its pages in memory until it commits rather than
// writing them out part way. The connection's size comes back at the end
// of the scope.

#include "platform/db/connection.h"

namespace vv::db {

class ScopedCacheSize {
public:
    ScopedCacheSize(Connection& cn, qint64 kibibytes) : m_cn(cn)
    {
        m_before = m_cn.query(QStringLiteral("PRAGMA cache_size"))[0].toInt();
        m_cn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-kibibytes));
    }
    ~ScopedCacheSize()
    {
        try {
            m_cn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_before));
        } catch (...) {
            // The connection keeps the larger cache until it closes.
        }
    }
    ScopedCacheSize(const ScopedCacheSize&) = delete;
    ScopedCacheSize& operator=(const ScopedCacheSize&) = delete;

private:
    Connection& m_cn;
    qint64 m_before = 0;
};

} // namespace vv::db
