#pragma once
// The scalar functions our SQL texts use, registered on every connection so
// the stored texts run as written: Format on dates, UCase, Trim, Val, Mid,
// Left, Right, IsNull, Nz, Int, CDbl, CLng, Len.

#include <QString>

struct sqlite3;

namespace vv::db {

void registerJetFunctions(sqlite3* db);

// Left(, Right( and IsNull( are keywords to SQLite; a call of one (outside
// quoted text) is renamed to the registered function. Everything else is left as it is.
QString rewriteJetSql(const QString& sql);

// Blanks (spaces only) cut from the start, the end or both, as our Trim()
// cuts them: the trim() of every SQL text.
QString trimSpaces(const QString& s, bool left = true, bool right = true);

// Jet-style Format of a date or number with a pattern ("yyyyMMdd", "dd/mmm/yyyy",
// "0.00"…). Text that is not a date comes back unchanged.
QString jetFormat(const QString& value, bool isNumber, double number, const QString& pattern);

} // namespace vv::db
