#pragma once
// Entry-form customisation rows (FormDef1 definitions, FormDef2 control rows,
// company settings file): the rows a definition offers for switching on and
// off, storing the switches, and the reset to the settings template.

#include "common/steps.h"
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
    int required = 0;  // as stored (Null: -1); only 0 and 1 mean "No" and "Yes"
};

// One set of a definition's rows: those with a caption, in the order they
// are offered; `none` tells whether the set held no row at all, captioned or not.
struct CustomisationSet {
    std::vector<CustomisationRow> rows;
    bool none = true;
};

// The header and footer rows of a definition (not "FG"), by CtrlType.
// Throws db::Error (a missing table as such).
CustomisationSet readCustomisationFields(db::Connection& cnSet, qint64 formDef1Id);
// The product-grid rows of a definition ("FG"), by the number of CtrlName2.
CustomisationSet readCustomisationColumns(db::Connection& cnSet, qint64 formDef1Id);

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
// id), in one transaction, each definition a step of `step`: one that fails
// is reported there and the others are written.
void writeCustomisedWindows(db::Connection& cnSet, int companyId, TrappedSteps& step);

} // namespace vv::settings
