#pragma once
// The column switches of the VAT computation outputs: the one row of
// TaxDetails in the year file, 1 showing a column and anything else (0, Null,
// 2) hiding it. Saving replaces the row: the delete and the insert commit
// together or not at all, so the table never stays without its row.

#include "platform/db/connection.h"
#include "services/reports/tax/vatbreakup.h"

#include <array>
#include <optional>

namespace vv::reports {

struct TaxColumns {
    std::array<bool, kTaxFieldCount> on{};
    bool operator[](TaxField f) const { return on[static_cast<size_t>(f)]; }
    void set(TaxField f, bool value) { on[static_cast<size_t>(f)] = value; }
    // A column that an output shows: BillNoNew and BillDate only for classes 2 and 6.
    bool shown(TaxField f, int docClass) const
    {
        if ((f == TaxField::BillNoNew || f == TaxField::BillDate) && !isPurchaseClass(docClass))
            return false;
        return (*this)[f];
    }
};

// The first row; nullopt when the table has none. Throws db::Error.
std::optional<TaxColumns> taxColumns(db::Connection& year);
// Replaces the row in one transaction. Throws db::Error, the old row kept.
void saveTaxColumns(db::Connection& year, const TaxColumns& columns);

} // namespace vv::reports
