#pragma once
// Units of measure (UnitMst of the masters file; no company column). Names and
// short names are unique compared trimmed and upper-cased. A unit is deleted
// only while nothing names it: no product, conversion or rate row of the
// masters file, and no document, stock or opening-stock line of any year.

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::masters::products {

struct UnitRow {
    int id = 0;
    QString name;
    QString shortName;
};

std::vector<UnitRow> listUnits(db::Connection& mst);  // by id
std::optional<UnitRow> findUnit(db::Connection& mst, int id);

enum class UnitField { Name, ShortName };
// Whether another unit (an id other than exceptId) has the same trimmed,
// upper-cased name or short name. A blank text is never taken.
bool unitTaken(db::Connection& mst, UnitField field, const QString& text, int exceptId);

struct UnitSave {
    int id = 0;  // 0 adds a new unit
    QString name, shortName;  // stored as typed
};
// Adds or updates a unit in one transaction; returns its id. A name or short
// name taken meanwhile refuses the save.
int saveUnit(db::Connection& mst, const UnitSave& input);

struct UnitUse {
    enum Kind { Free, Used, YearFileMissing } kind = Free;
    QString fileName;  // the year file that could not be read (YearFileMissing)
};
// Looks at the masters file and then at every year file of the company listed
// in the system file's OldMst, in the program folder.
UnitUse unitUse(db::Connection& mst, db::Connection& sys, const QString& programFolder, int companyId, int unitId);
// Deletes the unit in one transaction (its masters-file uses are looked at
// again inside it); false when the masters file names it meanwhile.
bool deleteUnit(db::Connection& mst, int unitId);

} // namespace vv::masters::products
