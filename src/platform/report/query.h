#pragma once
// The query text of a template: :Name (or @Name) parameters and the {filter}
// place, turned into SQL with ? marks and the values to bind, in order. Quoted
// texts, quoted names and comments are left alone.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vv::report {

struct QueryParts {
    QStringList paramNames;  // in order of appearance, repeats included
    bool hasFilter = false;
    bool hasQuestionMark = false;  // a bare ? (templates name their parameters)
};

QueryParts scanQuery(const QString& query);

// The SQL to run and its values: each :Name becomes ? bound to param(Name);
// {filter} becomes the filter's condition ("1=1" when empty) with its values.
QString expandQuery(const QString& query, const std::function<db::Value(const QString&)>& param,
                    const QString& filterSql, const db::Params& filterValues, db::Params& values);

// The statement a query text holds: its first word (upper case), where it
// ends (its ";" outside quotes and comments, else the end of the text), and
// whether anything but blanks, comments and ";" follows that end.
struct StatementText {
    QString firstWord;
    int end = 0;
    bool moreAfter = false;
};
StatementText readStatement(const QString& query);

// Number of ? marks outside quotes and comments (the filter conditions' own check).
int countQuestionMarks(const QString& sql);

} // namespace vv::report
