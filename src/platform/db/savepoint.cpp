/*
 * Brackets work in SAVEPOINT and RELEASE statements on the caller's connection, with m_active
 * telling commit, rollback and the destructor whether an end is still owed.
 */
#include "platform/db/savepoint.h"

#include <sqlite3.h>

namespace vv::db {

namespace {
bool plainName(const QString& name)
{
    // The empty test comes first because front() needs a character.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (QChar c : name) {
        if (!(c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}
} // namespace

Savepoint::Savepoint(Connection& cn, const QString& name) : m_cn(cn), m_name(name)
{
    if (!plainName(name))
        throw Error(Error::Kind::Other, SQLITE_MISUSE, QStringLiteral("Invalid savepoint name '%1'.").arg(name));
    m_cn.execute(QStringLiteral("SAVEPOINT ") + m_name);
    m_active = true;
}

Savepoint::~Savepoint()
{
    if (m_active) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Savepoint::commit()
{
    if (!m_active)
        return;
    // If RELEASE throws, m_active stays true and the destructor still rolls back.
    m_cn.execute(QStringLiteral("RELEASE ") + m_name);
    m_active = false;
}

void Savepoint::rollback()
{
    if (!m_active)
        return;
    // Cleared first, so a rollback that throws is not tried again by the destructor.
    m_active = false;
    // An error that made SQLite end the whole transaction leaves no savepoint.
    if (!m_cn.inTransaction())
        return;
    m_cn.execute(QStringLiteral("ROLLBACK TO ") + m_name);
    // ROLLBACK TO undoes the work but keeps the savepoint open; RELEASE removes it.
    m_cn.execute(QStringLiteral("RELEASE ") + m_name);
}

} // namespace vv::db
