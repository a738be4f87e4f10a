#pragma once
// Document numbers: a prefix names a series per company, year and kind,
// compared trimmed and upper-cased (upper(trim(DocPref)), served by an index).

#include "platform/db/connection.h"

#include <QString>

namespace vv::itemdocs {

struct Series {
    int companyId = 0;
    int yearId = 0;
    int docId = 0;
};

// The prefix of the latest-dated document of the kind ("" when there is none).
QString defaultPrefix(db::Connection& year, const Series& s);
// The largest number of the prefix plus one (1 for a new series).
qint64 nextNumber(db::Connection& year, const Series& s, const QString& prefix);
// The document holding that prefix and number, 0 when the number is free.
qint64 numberHolder(db::Connection& year, const Series& s, const QString& prefix, qint64 number);
// The number a new document gets: the one typed when free, else the next one.
qint64 freeNumber(db::Connection& year, const Series& s, const QString& prefix, qint64 typed);

} // namespace vv::itemdocs
