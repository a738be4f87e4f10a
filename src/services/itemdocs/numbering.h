#pragma once
// Document numbers: a prefix names a series per company, year and kind,
// compared trimmed and upper-cased (upper(trim(DocPref)), served by an index).

#include "platform/db/connection.h"

#include <QString>
#include <limits>
#include <stdexcept>

namespace vv::itemdocs {

struct Series {
    int companyId = 0;
    int yearId = 0;
    int docId = 0;
    // A stock voucher's series lives on SF1 (DocPrefix, SF1Id) rather than SP.
    bool stockOnly = false;
};

// The number box sets no length of its own and the windows read it as a
// qint64: no larger number can be typed or shown, so a series ends there.
inline constexpr qint64 kLargestDocNo = std::numeric_limits<qint64>::max();
inline const QString kSeriesFullText = QStringLiteral("No number is left in this series. Please use another prefix.");

// A series whose largest number is kLargestDocNo has no next number.
class SeriesFull : public std::runtime_error {
public:
    SeriesFull() : std::runtime_error(kSeriesFullText.toStdString()) {}
};

// The prefix of the latest-dated document of the kind ("" when there is none).
QString defaultPrefix(db::Connection& year, const Series& s);
// The largest number of the prefix plus one (1 for a new series); throws
// SeriesFull when no number follows the largest.
qint64 nextNumber(db::Connection& year, const Series& s, const QString& prefix);
// The document holding that prefix and number, 0 when the number is free.
qint64 numberHolder(db::Connection& year, const Series& s, const QString& prefix, qint64 number);
// The number a new document gets: the one typed when free, else the next one.
qint64 freeNumber(db::Connection& year, const Series& s, const QString& prefix, qint64 typed);

} // namespace vv::itemdocs
