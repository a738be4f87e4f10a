#pragma once
// The query and id library: a single value, the next id and an existence test,
// each on a connection and an SQL text whose outside values are bound. None of
// them lets an error reach its caller: they show the library's message and
// return their empty result.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>

namespace vv {

struct ErrInfo;

// First column of the first row; "" for no row or a Null.
db::Value GetFldVal(db::Connection* cn, const QString& sql, const db::Params& params = {});
// The same; `refused` tells the caller that the query failed (after the message).
db::Value GetFldVal(db::Connection* cn, const QString& sql, const db::Params& params, bool& refused);
// Largest value + 1; 1 for no row or a Null; 0 after an error.
qint64 GetNextId(db::Connection* cn, const QString& sql, const QString& callerLabel = QString(),
                 const db::Params& params = {});
// The message GetFldVal shows for a query that failed: for a look-up whose
// failure is found before any query runs (two rows where one is asked for).
void showFldValError(const ErrInfo& e);
// True when the query yields a row.
bool RecExists(db::Connection* cn, const QString& sql, const db::Params& params = {});

// The character of an option string at a position, the first being 1; "" for a
// position beyond the end of the text (or below 1). Every reader of the company
// option strings takes its positions through this.
QString optionAt(const QString& options, int position);

// One character of the company's option string NewRes1 at a position (1-based);
// "E" when the company has no row, "" when the text is shorter.
QString GetCompOpt(int companyId, int position, db::Connection* cnSys);

// The account-posting hook of the saves: it has no effect.
void PostActStub(long actId, double n1, double n2, const QDate& docDate, int companyId, int yearId,
                 int costId, int godownId, int locId, const QString& kind, db::Connection* cnYear,
                 double amount, const QString& effect);

} // namespace vv
