#pragma once
// Main groups (PrdGrpMn) and sub groups (PrdGrpMst) of products: code
// proposals, the checks of a save, the save itself and the rows the dialogs
// show. A main group carries a two-digit code, a sub group its main group's
// code followed by two digits; the sub-group code prefixes generated product
// codes. Names and codes are compared trimmed and upper-cased within the
// company. Every typed value reaches SQL as a bound parameter; errors are
// thrown and the dialogs report them.

#include "platform/db/connection.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace vv::masters::products {

// The first gap after the run of consecutive numbers that starts at the
// lowest one, as two digits: none gives "01", 1, 2, 5 give "03", 2, 3 give
// "04", 1 to 99 give "00" (and so do 0 to 99 again). `ascending` is sorted.
QString proposeTwoDigits(const std::vector<int>& ascending);

// The code proposed for a new main group of the company.
QString nextMainGroupCode(db::Connection& mst, int companyId);
// The code proposed for a new sub group under the main group with that code:
// counted only among the company's sub groups whose code begins with it.
QString nextSubGroupCode(db::Connection& mst, int companyId, const QString& mainCode);

// What stops a save, in the order the checks run.
enum class GroupFault {
    None,
    EmptyName,    // "Please enter Main Group name" / "Please enter Product Group name"
    NameTaken,    // "This name already exists."
    CodeTaken,    // "This Code already exists." (main) / "This code already exists." (sub)
    NoMainGroup,  // "Please select group." (sub groups only)
};

// The message of a fault, as the main-group (`main`) or sub-group dialog shows it.
QString groupFaultMessage(GroupFault fault, bool main);

struct MainGroupInput {
    int id = 0;  // 0 adds a main group
    QString name, code, remark;
};

struct SubGroupInput {
    int id = 0;  // 0 adds a sub group
    int mainGroupId = 0;
    QString name, code, remark;
};

// The checks of a save; the row being edited (id) is left out.
GroupFault checkMainGroup(db::Connection& mst, int companyId, const MainGroupInput& in);
GroupFault checkSubGroup(db::Connection& mst, int companyId, const SubGroupInput& in);

// Thrown by a save whose checks fail inside its transaction (another
// workstation saved the same name or code meanwhile).
class GroupRefused : public std::runtime_error {
public:
    explicit GroupRefused(GroupFault f) : std::runtime_error("group refused"), fault(f) {}
    GroupFault fault;
};

// Adds (id 0, the next id read inside the transaction) or updates the row in
// one transaction, running the checks again inside it; returns the id. An
// edited row that no longer exists throws.
int saveMainGroup(db::Connection& mst, int companyId, int locId, int userId, const MainGroupInput& in);
int saveSubGroup(db::Connection& mst, int companyId, int locId, int userId, const SubGroupInput& in);

struct MainGroupRow {
    int id = 0;
    QString name, code, remark;
};
struct SubGroupRow {
    int id = 0;
    int mainGroupId = 0;
    QString name, code, remark;
};
// One row by id; found is false when there is none.
MainGroupRow loadMainGroup(db::Connection& mst, int id, bool* found = nullptr);
SubGroupRow loadSubGroup(db::Connection& mst, int id, bool* found = nullptr);
// The company's main groups by name (the sub-group dialog's list).
std::vector<MainGroupRow> mainGroups(db::Connection& mst, int companyId);

} // namespace vv::masters::products
