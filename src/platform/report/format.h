#pragma once
// How a value prints under an item's format: a number pattern ("0", "0.00",
// "#,##0.00", "##,##,##0.00" for lakh grouping) or a date pattern
// ("dd/MM/yyyy", "dd-MMM-yyyy"; English month names whatever the locale).
// Numbers round half away from zero, as the program's amounts do.

#include "platform/db/value.h"

#include <QString>

namespace vv::report {

bool isNumberFormat(const QString& format);

// Empty format: the value as it reads. A Null prints as nothing.
QString formatValue(const db::Value& value, const QString& format);

QString formatNumber(double value, const QString& format);

// The same texts written into `out`, whose room is used again when it is its
// own (a long report prints every line's values this way).
void formatValueInto(const db::Value& value, const QString& format, QString& out);

} // namespace vv::report
