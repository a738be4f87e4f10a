#pragma once
// Footer captions of a bill (CapSet, company settings file): four per company
// and document kind.
// A missing row is added with the largest id plus one, an existing one updated
// in place, in one transaction. Errors are thrown (db::Error).

#include "platform/db/connection.h"

#include <QString>
#include <array>

namespace vv::settings {

inline constexpr int kFooterCaptionLength = 15;
using FooterCaptions = std::array<QString, 4>;  // FldCap2 to FldCap5

// The captions of the company and kind; four empty ones without a row.
FooterCaptions readFooterCaptions(db::Connection& cnSet, int companyId, int docId);
// FldCap1 is always written as "".
void storeFooterCaptions(db::Connection& cnSet, int companyId, int docId, const FooterCaptions& captions);

} // namespace vv::settings
