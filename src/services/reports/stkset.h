#pragma once
// The stock values of the final accounts in StkSet (company settings file),
// one row per company and year. The profit and loss window writes the two
// stock values, the balance sheet also the profit. A missing row is added
// with the largest StkSetId plus one, read inside the write's transaction.
// The last Ok of any workstation wins.

#include "platform/db/connection.h"

#include <optional>

namespace vv::reports {

struct StkSetValues {
    double opening = 0;  // OpStkVal
    double closing = 0;  // ClStkVal
    double profit = 0;   // Prof
};

// The row of the company and year; nothing when there is none.
std::optional<StkSetValues> ReadStkSet(db::Connection& set, int companyId, int yearId);
void SaveStkSet(db::Connection& set, int companyId, int yearId, double opening, double closing);

// The balance sheet: the closing value as the profit and loss account keeps it.
inline std::optional<StkSetValues> ReadBSStkVal(db::Connection& set, int companyId, int yearId)
{
    return ReadStkSet(set, companyId, yearId);
}
void SaveBSStkSet(db::Connection& set, int companyId, int yearId, double opening, double closing, double profit);

// A stock box's value: the number at the start of the text, read up to a
// slash; 0 for an empty box.
double stockBoxValue(const QString& text);

} // namespace vv::reports
