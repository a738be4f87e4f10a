#pragma once
// Values read back from stored document lines: the tax type or tax rate a
// product carried on the latest line of a document kind (or in its opening
// stock), and the net unit rate of a product's line in one document.
//
// The service functions throw; the library routines show the step message
// ("Fun 01/18", "01/16") and answer 0.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>

namespace vv::services::rates {

// What the latest line is asked for.
inline constexpr int kSelTaxType = 11;
inline constexpr int kSelTaxRate = 18;

// Kind 99 reads the product's batch opening stock; any other kind the line of
// the latest-dated document of that kind in the whole year (the later
// document among those of one day). An unknown selector gives 0; a Null
// tax type or rate on a line found throws.
double lastProductValue(db::Connection& year, long productId, int kind, int companyId, int yearId, int selector);

// What a line's net unit rate is made of: the line's own values and its
// document's percentages.
struct LineRateValues {
    double rate = 0, qty = 0, disc1 = 0, disc2 = 0;
    double discRate = 0, sTaxRate = 0, addOthRate = 0, lessOthRate = 0;
};

// The net unit rate of a line: its amount (rate times quantity) less its two
// discounts, then less the document discount and plus its tax and other
// additions, less its other deductions (per cent of that amount), over the
// quantity (over 1 when the quantity is 0 or less).
double netRate(const LineRateValues& v);

// The select-list of a line's LineRateValues, in their order, for a query
// that names the document header `sp` and the line `det`. The second
// discount is the one the definition of a line's amounts reads for the kind
// (services/sales/lineamounts.h); a Null value reads as 0.
QString lineRateColumns(const QString& sp, const QString& det);
// The values of those columns from `first` on.
LineRateValues lineRateValues(const db::Recordset::Row& row, int first);

// Net unit rate of the first line of the product in the document (netRate);
// 0 when the product is not on the document.
double netLineRate(db::Connection& year, int companyId, int yearId, long documentId, long productId);

} // namespace vv::services::rates

namespace vv {

// `mode` 1 (latest document first) is the only mode; `date` is not used.
double GetLastPrdVal2(db::Connection* cnYear, long productId, int kind, int companyId, int yearId, int mode,
                      int selector, const QDate& date);
// On the working context's company and year.
double GetNetLineRate(long documentId, long productId, db::Connection* cnYear);

} // namespace vv
