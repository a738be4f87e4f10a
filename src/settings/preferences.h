#pragma once
// Storing the company preferences: the option strings in the company's NewMst
// row (system file), the text printer and print folder in PrintSet and the
// fixed heading lines per document kind in RptHead (company settings file).
// Each file is written in one transaction; errors are thrown (db::Error), so
// the window reports them after the transaction has ended.

#include "platform/db/connection.h"
#include "settings/companyoptions.h"

#include <QString>
#include <array>
#include <map>
#include <optional>

namespace vv::settings {

// The company's PrintSet row.
struct PrintSettings {
    QString printName;  // printer for text-mode printing: a queue's name or "LPT1"
    QString locFldr;    // folder into which the text print files are written
};

// Line1 to Line5 of a document kind's fixed heading.
using HeadingLines = std::array<QString, 5>;
inline constexpr int kHeadingLineLength = 100;

// The company's PrintSet row; nothing when there is none.
std::optional<PrintSettings> readPrintSettings(db::Connection& cnSet, int companyId);

// The heading lines of a document kind (Null as ""); five empty lines without a row.
HeadingLines readHeadingLines(db::Connection& cnSet, int companyId, int docId);

// Writes both option strings of the company's row in one transaction. The
// company type (position 10) is kept as stored, whatever the options hold.
// Throws db::Error when the row is missing (nothing is written then).
void storeCompanyOptions(db::Connection& cnSys, int companyId, const CompanyOptions& options);

// Writes the printer settings and the heading lines of every given document
// kind in one transaction: the company's PrintSet row (PrintExt1 ""), and one
// RptHead row per kind, each line cut to 100 characters. A missing row is
// added with the largest id plus one, an existing one is updated in place.
void storePrintSettings(db::Connection& cnSet, int companyId, const PrintSettings& print,
                        const std::map<int, HeadingLines>& headings);

} // namespace vv::settings
