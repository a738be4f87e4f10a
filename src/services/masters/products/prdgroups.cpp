/*
 * Proposes codes for main and sub groups of products, checks what was typed, and stores and reads
 * the rows. A proposal reads the stored codes, turns them into sorted numbers and takes the first
 * gap; it reserves nothing, so a code can be taken before the save. The check functions report a
 * GroupFault without throwing, while the save functions run the same checks inside their own unit
 * of work and throw GroupRefused. Texts are compared trimmed but stored as typed.
 */
#include "services/masters/products/prdgroups.h"

#include "platform/db/nameorder.h"
#include "platform/db/nextid.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <algorithm>

namespace vv::masters::products {

namespace {

// A code's number: its leading number, 0 when it has none.
int codeNumber(const QString& code) { return static_cast<int>(db::leadingNumber(code)); }

// Takes its vector by value so callers can move theirs in. Sorting numbers rather than code texts
// puts 9 before 10, which the gap search in proposeTwoDigits relies on.
std::vector<int> sortedNumbers(std::vector<int> numbers)
{
    std::stable_sort(numbers.begin(), numbers.end());
    return numbers;
}


} // namespace

QString proposeTwoDigits(const std::vector<int>& ascending)
{
    if (ascending.empty())
        return QStringLiteral("01");
    // The search starts at the lowest number present, so numbers missing below it are not
    // proposed: 2, 3 moves n from 3 to 4 and never offers 1.
    int n = ascending.front() + 1;
    for (size_t i = 1; i < ascending.size(); ++i) {
        if (ascending[i] != n)
            break;
        n = ascending[i] + 1;
    }
    // The leading zero pads a single digit and is cut off again for longer numbers: 7 becomes
    // "07", 12 goes through "012" to "12", and 100 goes through "0100" to "00".
    return (QStringLiteral("0") + QString::number(n)).right(2);
}

// Codes are read for the whole company and reduced to their leading number. A code without one
// counts as 0 and can start the run: 0, 1 proposes "02".
QString nextMainGroupCode(db::Connection& mst, int companyId)
{
    std::vector<int> numbers;
    const db::Recordset rs = mst.query(QStringLiteral("Select PrdGrpMnCode from PrdGrpMn where NewId = ?"), {companyId});
    for (const auto& row : rs.rows())
        numbers.push_back(codeNumber(row[0].toString()));
    return proposeTwoDigits(sortedNumbers(std::move(numbers)));
}

// Sub groups are picked by the first two characters of their code, not by main group id, and
// numbered by the last two. Under "01", the stored codes "0101", "0102" and "0104" yield 1, 2, 4,
// so the result is "0103"; with no sub groups it is "0101".
QString nextSubGroupCode(db::Connection& mst, int companyId, const QString& mainCode)
{
    std::vector<int> numbers;
    const db::Recordset rs = mst.query(
        QStringLiteral("Select PrdGrpCode from PrdGrpMst where substr(PrdGrpCode, 1, 2) = ? And NewId = ?"),
        {mainCode.left(2), companyId});
    for (const auto& row : rs.rows())
        numbers.push_back(codeNumber(row[0].toString().right(2)));
    return mainCode + proposeTwoDigits(sortedNumbers(std::move(numbers)));
}

QString groupFaultMessage(GroupFault fault, bool main)
{
    switch (fault) {
    case GroupFault::EmptyName:
        return main ? QStringLiteral("Please enter Main Group name") : QStringLiteral("Please enter Product Group name");
    case GroupFault::NameTaken: return QStringLiteral("This name already exists.");
    case GroupFault::CodeTaken:
        return main ? QStringLiteral("This Code already exists.") : QStringLiteral("This code already exists.");
    case GroupFault::NoMainGroup: return QStringLiteral("Please select group.");
    // None leaves the switch and gets the empty string, so a caller should test for a fault before
    // showing a message.
    case GroupFault::None: break;
    }
    return QString();
}

// Returns the first fault found, so a blank name hides a taken code. The row's own id is excluded
// in both queries; without that, saving an edited group under its unchanged name would be refused.
// Both sides of each comparison are folded by the database, so the same rules apply to the stored
// and the typed text.
GroupFault checkMainGroup(db::Connection& mst, int companyId, const MainGroupInput& in)
{
    if (in.name.trimmed().isEmpty())
        return GroupFault::EmptyName;
    if (!mst.query(QStringLiteral("Select 1 from PrdGrpMn where NewId = ? And upper(trim(PrdGrpMnName)) = "
                                  "upper(trim(?)) And PrdGrpMnId <> ? limit 1"),
                   {companyId, in.name.trimmed(), in.id})
             .empty())
        return GroupFault::NameTaken;
    // A blank code is allowed and skips the look-up, so several groups may have none.
    if (!in.code.trimmed().isEmpty()
        && !mst.query(QStringLiteral("Select 1 from PrdGrpMn where NewId = ? And upper(trim(PrdGrpMnCode)) = "
                                     "upper(trim(?)) And PrdGrpMnId <> ? limit 1"),
                      {companyId, in.code.trimmed(), in.id})
                .empty())
        return GroupFault::CodeTaken;
    return GroupFault::None;
}

// Works like checkMainGroup, with the main group tested last: a missing main group is reported
// only once name and code have passed. Only a positive id is required here; whether that main
// group is stored is not looked up.
GroupFault checkSubGroup(db::Connection& mst, int companyId, const SubGroupInput& in)
{
    if (in.name.trimmed().isEmpty())
        return GroupFault::EmptyName;
    // Sub-group names are unique over the whole company, not within a main group.
    if (!mst.query(QStringLiteral("Select 1 from PrdGrpMst where NewId = ? And upper(trim(PrdGrpName)) = "
                                  "upper(trim(?)) And PrdGrpId <> ? limit 1"),
                   {companyId, in.name.trimmed(), in.id})
             .empty())
        return GroupFault::NameTaken;
    if (!in.code.trimmed().isEmpty()
        && !mst.query(QStringLiteral("Select 1 from PrdGrpMst where NewId = ? And upper(trim(PrdGrpCode)) = "
                                     "upper(trim(?)) And PrdGrpId <> ? limit 1"),
                      {companyId, in.code.trimmed(), in.id})
                .empty())
        return GroupFault::CodeTaken;
    if (in.mainGroupId <= 0)
        return GroupFault::NoMainGroup;
    return GroupFault::None;
}

// Unlike savePart, an id that is no longer stored is an error and not a new entry. Only id 0
// inserts; any other id must match a row.
int saveMainGroup(db::Connection& mst, int companyId, int locId, int userId, const MainGroupInput& in)
{
    int id = 0;
    db::allOrNothing(mst, QStringLiteral("maingroup_save"), [&] {
        // Throwing leaves the lambda before any write. A check made earlier by the caller does not
        // replace this one, since rows may have changed in between.
        if (const GroupFault f = checkMainGroup(mst, companyId, in); f != GroupFault::None)
            throw GroupRefused(f);
        id = in.id;
        if (id == 0) {
            id = static_cast<int>(db::nextId(mst, QStringLiteral("PrdGrpMn"), QStringLiteral("PrdGrpMnId")));
            // The new id is read and used within the same unit of work, so the two steps should
            // stay together.
            mst.execute(QStringLiteral("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk, "
                                       "LocId, PrdGrpMnExt, UserId) values (?, ?, ?, ?, ?, ?, '', ?)"),
                        {id, companyId, in.name, in.code, in.remark, locId, userId});
        } else if (mst.execute(QStringLiteral("Update PrdGrpMn set NewId = ?, PrdGrpMnName = ?, PrdGrpMnCode = ?, "
                                              "PrdGrpMnRmk = ?, LocId = ?, PrdGrpMnExt = '', UserId = ? where PrdGrpMnId = ?"),
                               {companyId, in.name, in.code, in.remark, locId, userId, id})
                   == 0) {
            // An update that matched no row would otherwise pass silently and return an id that
            // does not exist.
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("The main group is no longer there."));
        }
    });
    return id;
}

// Follows the same steps as saveMainGroup and also writes the main group id, so an edit can move a
// sub group to another main group. The code is stored as given and is not rebuilt from the new
// main group's code.
int saveSubGroup(db::Connection& mst, int companyId, int locId, int userId, const SubGroupInput& in)
{
    int id = 0;
    db::allOrNothing(mst, QStringLiteral("subgroup_save"), [&] {
        if (const GroupFault f = checkSubGroup(mst, companyId, in); f != GroupFault::None)
            throw GroupRefused(f);
        id = in.id;
        if (id == 0) {
            id = static_cast<int>(db::nextId(mst, QStringLiteral("PrdGrpMst"), QStringLiteral("PrdGrpId")));
            mst.execute(QStringLiteral("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode, "
                                       "PrdGrpRmk, LocId, UserId, PrdGrpExt) values (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                        {id, companyId, in.mainGroupId, in.name, in.code, in.remark, locId, userId});
        } else if (mst.execute(QStringLiteral("Update PrdGrpMst set NewId = ?, PrdGrpMnId = ?, PrdGrpName = ?, "
                                              "PrdGrpCode = ?, PrdGrpRmk = ?, LocId = ?, UserId = ?, PrdGrpExt = '' "
                                              "where PrdGrpId = ?"),
                               {companyId, in.mainGroupId, in.name, in.code, in.remark, locId, userId, id})
                   == 0) {
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("The sub group is no longer there."));
        }
    });
    return id;
}

// Looks the row up by id alone, without a company test. When there is none the result is a default
// row with id 0; found may be null if the caller does not need to tell.
MainGroupRow loadMainGroup(db::Connection& mst, int id, bool* found)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("Select PrdGrpMnId, PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk from PrdGrpMn where PrdGrpMnId = ?"),
        {id});
    if (found)
        *found = !rs.empty();
    if (rs.empty())
        return {};
    // The values fill MainGroupRow by position, so the select's column order and the struct's
    // field order must change together.
    return {static_cast<int>(rs[0].toInt()), rs[1].toString(), rs[2].toString(), rs[3].toString()};
}

SubGroupRow loadSubGroup(db::Connection& mst, int id, bool* found)
{
    const db::Recordset rs = mst.query(QStringLiteral("Select PrdGrpId, PrdGrpMnId, PrdGrpName, PrdGrpCode, PrdGrpRmk "
                                                      "from PrdGrpMst where PrdGrpId = ?"),
                                       {id});
    if (found)
        *found = !rs.empty();
    if (rs.empty())
        return {};
    // Filled by position as well: the main group id comes second in both the select and
    // SubGroupRow.
    return {static_cast<int>(rs[0].toInt()), static_cast<int>(rs[1].toInt()), rs[2].toString(), rs[3].toString(),
            rs[4].toString()};
}

std::vector<MainGroupRow> mainGroups(db::Connection& mst, int companyId)
{
    std::vector<MainGroupRow> out;
    const db::Recordset rs = mst.query(QStringLiteral("Select PrdGrpMnId, PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk "
                                                      "from PrdGrpMn where NewId = ?")
                                           + db::nameOrder(QStringLiteral("PrdGrpMnName"), QStringLiteral("PrdGrpMnId")),
                                       {companyId});
    for (const auto& r : rs.rows())
        out.push_back({static_cast<int>(r[0].toInt()), r[1].toString(), r[2].toString(), r[3].toString()});
    return out;
}

} // namespace vv::masters::products
