#pragma once
// Entry-form customisation rows (FormDef1 definitions, FormDef2 control rows,
// company settings file): the rows a definition offers for switching on and
// off, storing the switches, and the reset to the settings template.

#include "platform/db/connection.h"

#include <QString>
#include <vector>

namespace vv::settings {

inline const QString kGridRowType = QStringLiteral("FG");

// The definition of a document kind: the lowest FormDef1Id with that DocId; 0 when none.
qint64 customisationOf(db::Connection& cnSet, int docId);

struct CustomisationRow {
    qint64 formDef2Id = 0;
    QString caption;   // CtrlCaption ("" for Null)
    int required = 0;  // as stored; only 0 and 1 mean "No" and "Yes"
};

struct CustomisationRows {
    // Rows with a caption, in the order they are offered; the empty-or-not
    // records count every row of the set, captioned or not.
    std::vector<CustomisationRow> fields;   // not "FG", by CtrlType
    std::vector<CustomisationRow> columns;  // "FG", by the number of CtrlName2
    bool noFields = true;
    bool noColumns = true;
};

// The rows of a definition. Throws db::Error (a missing table as such).
CustomisationRows readCustomisation(db::Connection& cnSet, qint64 formDef1Id);

struct RequiredFlag {
    qint64 formDef2Id = 0;
    bool required = false;  // stored as 1 or 0
};

// Stores the flags by row id, in one transaction.
void storeRequired(db::Connection& cnSet, const std::vector<RequiredFlag>& flags);

// The customisable windows of this business type and their definitions.
struct CustomisedWindow {
    qint64 formDef1Id;
    const char* formName;
    int docId;
};
inline constexpr CustomisedWindow kCustomisedWindows[] = {
    {4, "FrmSalesPhrmI", 93},
    {5, "FrmPurPhrmI", 92},
    {6, "FrmOpStkPhrm", 99},
};

// Writes the three definitions for the company (adding a missing one under its
// id), in one transaction. Throws db::Error.
void writeCustomisedWindows(db::Connection& cnSet, int companyId);

} // namespace vv::settings
