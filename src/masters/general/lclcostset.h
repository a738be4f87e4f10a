#pragma once
// The default godown and cost centre of each workstation (LclCostSet of the
// company settings file). A row belongs to a computer when it is of the open
// company and its CompName, trimmed and upper-cased, equals the computer name
// trimmed and upper-cased; a save for a name that has a row updates that row.

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::masters {

struct LocalDefaults {
    int rowId = 0;        // LclCostSetId
    QString compName;     // as stored
    int gdnId = 0;        // 0 = none
    int costId = 0;       // 0 = none
};

// The row of a computer name; nullopt when it has none.
std::optional<LocalDefaults> findLocalDefaults(db::Connection& set, int companyId, const QString& computerName);

// The defaults the entry windows start with on this computer: the row of
// `computerName` (the files layer's computer name when empty); nullopt when
// the computer has none, and the window then takes its own defaults.
std::optional<LocalDefaults> computerDefaults(db::Connection& set, int companyId,
                                              const QString& computerName = QString());

// Stores the defaults of a computer name in one transaction: the name's row is
// updated, else a row is added with the largest id plus one. The name is kept
// as typed (at most 100 characters). Returns the row id. An empty name is
// refused (std::invalid_argument).
int saveLocalDefaults(db::Connection& set, int companyId, const QString& computerName, int gdnId, int costId);

// Combo items: the company's godowns and cost centres in stored order.
struct NamedId {
    int id = 0;
    QString name;
};
std::vector<NamedId> godownsInStoredOrder(db::Connection& mst, int companyId);
std::vector<NamedId> costCentresInStoredOrder(db::Connection& mst, int companyId);

// The id of the company's godown or cost centre of that name (trimmed, any
// case); 0 when there is none.
int godownIdByName(db::Connection& mst, int companyId, const QString& name);
int costIdByName(db::Connection& mst, int companyId, const QString& name);

} // namespace vv::masters
