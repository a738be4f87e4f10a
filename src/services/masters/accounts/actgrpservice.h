#pragma once
// Account groups (ActGrpMst of the company masters file): the eleven group
// types, the checks before a save, the save and the deletion. Ids 1 to 30 are
// built-in groups; a new group takes the largest id of the whole table plus
// one, and at least 31, inside the saving transaction. Every typed value is a
// bound parameter. Errors are thrown; the window reports them.

#include "platform/db/connection.h"

#include <QString>
#include <optional>

namespace vv::masters {

// The group types the group window offers, in list order; a list entry's item
// data is its position here.
struct GroupType {
    const char* caption;
    const char* code;
};
inline constexpr GroupType kGroupTypes[] = {
    {"Asset", "ASST"},      {"Liability", "LIAB"}, {"Income", "INCO"}, {"Expence", "EXPN"},
    {"Sales", "SALE"},      {"Purchase", "PURC"},  {"Cash", "CASH"},   {"Bank", "BANK"},
    {"Employee", "EMPY"},   {"Customer", "CUST"},  {"Supplier", "SUPL"},
};
inline constexpr int kGroupTypeCount = 11;
// The position of a stored code in the list; -1 for any other code ("PRTY",
// "PERS", empty…), which the window shows as no type.
int groupTypePosition(const QString& code);

// Every list of group names reads in name order without regard to case, as
// the account lists do; the id settles equal names. For a query's end.
inline constexpr char kGroupNameOrder[] = " order by upper(ActGrpName), ActGrpId";

// The largest id of the built-in groups and accounts.
inline constexpr int kLastReservedId = 30;

struct ActGrpRow {
    int id = 0;
    QString name;
    QString code;
    QString type;
    QString ext;  // ActGrpExt; its first character is the trading-group flag
};
std::optional<ActGrpRow> findActGrp(db::Connection& mst, int groupId);

// The id a new group would take now: the largest of the whole table plus one, at least 31.
int nextActGrpId(db::Connection& mst);

struct ActGrpInput {
    int id = 0;  // the group being edited; 0 for a new group
    QString name;
    QString code;
    int typePosition = -1;  // position in kGroupTypes; -1 when none is selected
    bool trading = false;
};

enum class ActGrpFault { None, NoName, NameTaken, CodeTaken, NoType };
// The message of a failed check, and its title.
QString actGrpFaultText(ActGrpFault f);
QString actGrpFaultTitle(ActGrpFault f);

// The checks before a save, in order, stopping at the first failure. Names
// and codes compare trimmed and upper-cased within the company; an empty code
// clashes with another empty one.
ActGrpFault ValidateActGrp(db::Connection& mst, const ActGrpInput& in, int companyId);

struct ActGrpSaved {
    ActGrpFault fault = ActGrpFault::None;  // a check failed inside the transaction: nothing written
    bool gone = false;                     // the edited group was deleted meanwhile: nothing written
    int id = 0;
};
// Writes the group all or nothing: in one transaction of its own, or under a
// savepoint inside a transaction the caller holds open (the merge); the checks run again inside it, so a
// group saved meanwhile by another workstation is caught. A new group takes
// its id here. The trading flag replaces only the first character of ActGrpExt.
ActGrpSaved SaveActGrp(db::Connection& mst, const ActGrpInput& in, int companyId, int yearId);

// The deletion check: true when no account uses the group.
bool GrpHasActs(db::Connection& mst, int groupId);
// Deletes the group; false when it was gone already.
bool deleteActGrp(db::Connection& mst, int groupId);

} // namespace vv::masters
