#pragma once
// Text print margins (Frmt1, the company's print-margin file): the blank lines
// a text layout leaves above and below a document of each kind.
// A missing row is added with the largest id plus one, an existing one updated
// in place, in one transaction. Errors are thrown (db::Error).

#include "platform/db/connection.h"

#include <QString>
#include <optional>

namespace vv::settings {

inline constexpr int kMarginNameLength = 10;

struct PrintMargin {
    QString frmtName;
    int topMargin = 0;
    int botMargin = 0;
};

// The row of a kind (lowest FrmtId); none without one.
std::optional<PrintMargin> readPrintMargin(db::Connection& cnFrmt, int docId);
void storePrintMargin(db::Connection& cnFrmt, int docId, const PrintMargin& margin);

} // namespace vv::settings
