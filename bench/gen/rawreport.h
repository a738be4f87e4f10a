#pragma once
// A floor's report session: SQLite itself on a memory database with the year
// and masters files attached read-only as "year" and "masters", and the line
// view of the one definition of a line's amounts (LineAmt, lineViewSql) made
// on it as every report session of the program has it, so a template's own
// query runs raw as the program runs it.

#include "platform/db/value.h"
#include "services/sales/lineamounts.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vv::bench {

// Throws std::runtime_error with SQLite's message when a step fails.
inline sqlite3* openRawReportSession(const QString& yearPath, const QString& mastersPath)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    const QString view = QStringLiteral("CREATE TEMP VIEW ") + services::lines::kLineView + QStringLiteral(" AS ")
                         + services::lines::lineViewSql(QStringLiteral("year"), services::lines::currentLineRules());
    const QByteArray steps = QStringLiteral("ATTACH 'file:%1?mode=ro' AS year; ATTACH 'file:%2?mode=ro' AS masters; %3")
                                 .arg(yearPath, mastersPath, view)
                                 .toUtf8();
    char* error = nullptr;
    if (sqlite3_exec(db, steps.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    return db;
}

inline void bindValue(sqlite3_stmt* st, int i, const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Null:
        sqlite3_bind_null(st, i);
        break;
    case db::Value::Type::Integer:
        sqlite3_bind_int64(st, i, v.toInt());
        break;
    case db::Value::Type::Real:
        sqlite3_bind_double(st, i, v.toDouble());
        break;
    case db::Value::Type::Text: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace vv::bench
