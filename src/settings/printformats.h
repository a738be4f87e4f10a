#pragma once
// Print formats of each document kind (PrnFrmt, company settings file): per
// company, kind and way of printing (1 a report template with its heading, 2 a
// text layout), chosen from the catalogue FrmtList of the definitions file.
// A missing row is added with the largest id plus one, an existing one updated
// in place, in one transaction. Errors are thrown (db::Error).

#include "platform/db/connection.h"

#include <QString>
#include <optional>

namespace vv::settings {

inline constexpr int kWayTemplate = 1;  // window (graphics) mode, a report template
inline constexpr int kWayText = 2;      // text mode, a numbered text layout
inline constexpr int kReportHeadingLength = 30;

struct PrintFormatRow {
    qint64 prnFrmtId = 0;
    qint64 frmtListId = 0;
    qint64 formListId = 0;
    QString frmtName;
    QString rptHdng;
};

// The company's row of a kind and way of printing (lowest PrnFrmtId).
std::optional<PrintFormatRow> readPrintFormat(db::Connection& cnSet, int companyId, int docId, int way);
// The heading the company's row of a kind stores with a template format; "" when none.
QString headingOfFormat(db::Connection& cnSet, int companyId, int docId, qint64 frmtListId);

// A format picked from the catalogue.
struct PickedFormat {
    qint64 frmtListId = 0;
    QString frmtName;  // the catalogue's file name or layout number
};

struct PrintFormatChoice {
    int docId = 0;
    qint64 formListId = 0;
    std::optional<PickedFormat> templateFormat;  // none: no template row is written
    QString heading;                             // cut to 30 characters
    std::optional<PickedFormat> textFormat;      // none: the text row is kept (added empty when missing)
};

// Stores the template row (when a template format is picked) and the text row
// of the company and kind in one transaction.
void storePrintFormats(db::Connection& cnSet, int companyId, const PrintFormatChoice& choice);

// Renames a catalogue format (shared by every company), in a transaction of its own.
// An empty name is refused (nothing changes); false then.
bool renameCatalogueFormat(db::Connection& cnDatSet, qint64 frmtListId, const QString& name);

} // namespace vv::settings
