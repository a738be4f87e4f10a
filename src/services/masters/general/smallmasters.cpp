/*
 * Lists, checks, saves and deletes the rows of four small masters (godowns, cost centres, areas,
 * terms) through one set of functions. A SmallMasterInfo per kind supplies the table, column names
 * and messages from which most of the SQL and refusals are built; the inserts and updates are
 * written out per kind because their columns differ. Saving does not validate and deleting does
 * not look for uses, so a caller runs validateSmallMaster or smallMasterInUse first. Locations are
 * only listed here.
 */
#include "services/masters/general/smallmasters.h"

#include "platform/db/error.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/years/yearscan.h"

namespace vv::masters {

namespace {

// The column names come from the prefix and the messages from the word: "Gdn" gives GdnId, GdnCode
// and GdnName, while "Godown" gives "Enter Godown Name.". A table whose columns break this pattern
// needs its fields changed afterwards, as kTerm does.
SmallMasterInfo makeInfo(const char* table, const char* prefix, const char* word, const char* list,
                         const char* entry)
{
    SmallMasterInfo i;
    const QString p = QString::fromLatin1(prefix);
    const QString w = QString::fromLatin1(word);
    i.table = QString::fromLatin1(table);
    i.idCol = p + QStringLiteral("Id");
    i.codeCol = p + QStringLiteral("Code");
    i.nameCol = p + QStringLiteral("Name");
    i.listCaption = QString::fromLatin1(list);
    i.entryCaption = QString::fromLatin1(entry);
    i.emptyList = QStringLiteral("There is no record in the ") + w + QStringLiteral(" master");
    i.enterName = QStringLiteral("Enter ") + w + QStringLiteral(" Name.");
    i.nameTaken = w + QStringLiteral(" Name already exist.");
    i.saved = w + QStringLiteral(" Entry Saved.");
    return i;
}

const SmallMasterInfo kGodown = makeInfo("GdnMst", "Gdn", "Godown", "Godown Master", "Add/Edit Godown Entry");
const SmallMasterInfo kCost = makeInfo("CostMst", "Cost", "Cost", "Cost Master", "Add/Edit Cost Entry");
const SmallMasterInfo kArea = makeInfo("AreaMst", "Area", "Area", "Area Master", "Add/Edit Area Entry");
// Terms have no code and belong to no company. The empty codeCol and the false hasCompany are what
// the queries below test, so they must stay in step with the table.
const SmallMasterInfo kTerm = [] {
    SmallMasterInfo i = makeInfo("TermMst", "Term", "Term", "Term Master", "Add/Edit Term Entry");
    i.codeCol.clear();
    i.nameTaken = QStringLiteral("Term Name already exist");
    i.codeLength = 0;
    i.hasCompany = false;
    return i;
}();

// Table and column names come from the SmallMasterInfo and are joined into the SQL; the typed
// value is bound. A Null column matches nothing here, as the comparison has no IfNull.
bool taken(db::Connection& mst, const SmallMasterInfo& i, const QString& col, int companyId, const QString& value,
           int exceptId)
{
    QString sql = QStringLiteral("SELECT ") + i.idCol + QStringLiteral(" FROM ") + i.table + QStringLiteral(" WHERE ")
                  + i.idCol + QStringLiteral(" <> ? AND UCase(Trim(") + col + QStringLiteral(")) = UCase(Trim(?))");
    // The values follow the order of the marks: excepted id, value, then the company, which is
    // added only together with its condition. A term is therefore compared with the whole table.
    db::Params params{exceptId, value};
    if (i.hasCompany) {
        sql += QStringLiteral(" AND NewId = ?");
        params.push_back(companyId);
    }
    return !mst.query(sql + QStringLiteral(" LIMIT 1"), params).empty();
}

// What a year holds that names a row of the member, in the order they are looked at.
std::vector<services::years::Probe> probesOf(SmallMaster kind, int id)
{
    using services::years::Probe;
    // Builds the usual probe, a select that finds a row as soon as one column equals the id. Table
    // and column are literals from the switch below, and the id is bound.
    auto column = [id](const char* table, const char* col) {
        return Probe({QString::fromLatin1(table)},
                     QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(col)),
                     db::Params{id});
    };
    switch (kind) {
    case SmallMaster::Godown:
        // Lines name their own godown when a document keeps godowns per product.
        return {column("SP", "GdnId"), column("SF1", "GdnId"), column("OpStk", "GdnId"), column("SF2", "PGdnId")};
    case SmallMaster::CostCentre:
        return {column("SP", "CostId"), column("SF1", "CostId"), column("File1", "CostId"), column("OpBal", "CostId"),
                column("OpStk", "CostId")};
    // Both sides are made floating-point numbers: a stored text "7" casts to 7.0 and the id 7 is
    // bound as 7.0. Compared as text, "7" and "7.0" would differ.
    case SmallMaster::Area:
        // A sale keeps its area id as text; it is compared as a number.
        return {Probe({QStringLiteral("SP")}, QStringLiteral("SELECT 1 FROM SP WHERE CAST(RemvTime AS REAL) = ?"),
                      db::Params{static_cast<double>(id)})};
    case SmallMaster::Term:
        return {column("SPTerm", "TermId")};
    }
    return {};
}

} // namespace

const SmallMasterInfo& smallMasterInfo(SmallMaster kind)
{
    switch (kind) {
    case SmallMaster::Godown: return kGodown;
    case SmallMaster::CostCentre: return kCost;
    case SmallMaster::Area: return kArea;
    case SmallMaster::Term: return kTerm;
    }
    // Reached only by a value outside the enumeration; the function returns a reference and so
    // needs some object to refer to.
    return kGodown;
}

std::vector<SmallMasterRow> listSmallMaster(db::Connection& mst, SmallMaster kind, int companyId)
{
    const SmallMasterInfo& i = smallMasterInfo(kind);
    // A literal empty text takes the place of a missing code column, so the name stays at index 2
    // for every kind.
    const QString code = i.codeCol.isEmpty() ? QStringLiteral("''") : i.codeCol;
    const QString select = QStringLiteral("SELECT ") + i.idCol + QStringLiteral(", ") + code + QStringLiteral(", ")
                           + i.nameCol + QStringLiteral(" FROM ") + i.table;
    // Within a company rows are sorted by name, and the id settles the order of equal names. Terms
    // come in order of their ids.
    const db::Recordset rs =
        i.hasCompany ? mst.query(select + QStringLiteral(" WHERE NewId = ? ORDER BY ") + i.nameCol + QStringLiteral(", ")
                                     + i.idCol,
                                 {companyId})
                     : mst.query(select + QStringLiteral(" ORDER BY ") + i.idCol);
    std::vector<SmallMasterRow> out;
    out.reserve(rs.size());
    for (size_t r = 0; r < rs.size(); ++r)
        out.push_back({static_cast<int>(rs.field(r, 0).toInt()), rs.field(r, 1).toString(), rs.field(r, 2).toString()});
    return out;
}

// Looks by id alone, without the company, since ids are numbered over the whole table. An empty
// result means the row does not exist.
std::optional<SmallMasterRow> findSmallMaster(db::Connection& mst, SmallMaster kind, int id)
{
    const SmallMasterInfo& i = smallMasterInfo(kind);
    const QString code = i.codeCol.isEmpty() ? QStringLiteral("''") : i.codeCol;
    const db::Recordset rs = mst.query(QStringLiteral("SELECT ") + i.idCol + QStringLiteral(", ") + code
                                           + QStringLiteral(", ") + i.nameCol + QStringLiteral(" FROM ") + i.table
                                           + QStringLiteral(" WHERE ") + i.idCol + QStringLiteral(" = ?"),
                                       {id});
    if (rs.empty())
        return std::nullopt;
    return SmallMasterRow{id, rs.field(0, 1).toString(), rs.field(0, 2).toString()};
}

bool smallCodeTaken(db::Connection& mst, SmallMaster kind, int companyId, const QString& code, int exceptId)
{
    const SmallMasterInfo& i = smallMasterInfo(kind);
    // Blank codes are never compared, so any number of rows may go without one. This test also
    // keeps a term's empty column name out of the SQL.
    if (i.codeCol.isEmpty() || code.trimmed().isEmpty())
        return false;
    return taken(mst, i, i.codeCol, companyId, code, exceptId);
}

bool smallNameTaken(db::Connection& mst, SmallMaster kind, int companyId, const QString& name, int exceptId)
{
    const SmallMasterInfo& i = smallMasterInfo(kind);
    return taken(mst, i, i.nameCol, companyId, name, exceptId);
}

// The first failure wins, and the code is looked at before the name: a taken code is reported even
// when the name is blank. A new row is checked with id 0, which excepts nothing because ids start
// at 1.
std::optional<SmallMasterRefusal> validateSmallMaster(db::Connection& mst, SmallMaster kind, int companyId, int id,
                                                      const QString& code, const QString& name)
{
    using Box = SmallMasterRefusal::Box;
    const SmallMasterInfo& i = smallMasterInfo(kind);
    if (smallCodeTaken(mst, kind, companyId, code, id))
        return SmallMasterRefusal{Box::Code, QStringLiteral("Code already exist."), false};
    // Comes before the duplicate check, so that a blank name is asked for instead of being
    // compared with stored blank names.
    if (name.trimmed().isEmpty())
        return SmallMasterRefusal{Box::Name, i.enterName, false};
    if (smallNameTaken(mst, kind, companyId, name, id))
        return SmallMasterRefusal{Box::Name, i.nameTaken, kind == SmallMaster::Term};
    return std::nullopt;
}

int saveSmallMaster(db::Connection& mst, SmallMaster kind, const Saver& by, int id, const QString& code,
                    const QString& name, const QString& remark)
{
    const SmallMasterInfo& i = smallMasterInfo(kind);
    // Stored as given: the window's boxes hold no more than their lengths,
    // and a copied row keeps its code and name whole, so that it is found
    // by its name again.
    const QString& c = code;
    const QString& n = name;
    // The lambda holds `id` by reference, so the number chosen for a new row is what the function
    // returns. Reading the largest id and inserting under it form one unit, and an error thrown
    // inside leaves neither half behind.
    db::allOrNothing(mst, QStringLiteral("small_save"), [&] {
        if (id <= 0) {
            // The largest id is taken over all companies; on an empty table coalesce turns the
            // Null into 0 and the first id is 1.
            id = static_cast<int>(
                mst.query(QStringLiteral("SELECT coalesce(max(") + i.idCol + QStringLiteral("), 0) + 1 FROM ") + i.table)[0]
                    .toInt());
            switch (kind) {
            case SmallMaster::Godown:
            case SmallMaster::CostCentre: {
                // The prefix fills each %2 of the statement: with "Gdn", %2Id becomes GdnId and
                // %2Rmk becomes GdnRmk. Godowns and cost centres can share the text because their
                // columns differ in the prefix alone.
                const QString p = kind == SmallMaster::Godown ? QStringLiteral("Gdn") : QStringLiteral("Cost");
                mst.execute(QStringLiteral("INSERT INTO %1 (%2Id, NewId, LocId, %2Code, %2Name, %2Rmk, %2Ext, UserId) "
                                           "VALUES (?, ?, ?, ?, ?, ?, '', ?)")
                                .arg(i.table, p),
                            {id, by.companyId, by.locId, c, n, remark, by.userId});
                break;
            }
            // Areas and terms take no remark; the argument is used only when a godown or cost
            // centre is inserted.
            case SmallMaster::Area:
                mst.execute(QStringLiteral("INSERT INTO AreaMst (AreaId, NewId, AreaCode, AreaName, AreaExt1, AreaExt2, "
                                           "AreaExt3, AreaExt4) VALUES (?, ?, ?, ?, '', '', 0, 0)"),
                            {id, by.companyId, c, n});
                break;
            case SmallMaster::Term:
                mst.execute(QStringLiteral("INSERT INTO TermMst (TermId, TermName) VALUES (?, ?)"), {id, n});
                break;
            }
        } else {
            int changed = 0;
            switch (kind) {
            case SmallMaster::Godown:
            case SmallMaster::CostCentre: {
                const QString p = kind == SmallMaster::Godown ? QStringLiteral("Gdn") : QStringLiteral("Cost");
                // An edit sets the remark and the Ext column to empty text, whatever `remark`
                // holds, and puts the row under the saver's company and location.
                changed = mst.execute(QStringLiteral("UPDATE %1 SET NewId = ?, LocId = ?, %2Code = ?, %2Name = ?, %2Rmk = '', "
                                                     "%2Ext = '', UserId = ? WHERE %2Id = ?")
                                          .arg(i.table, p),
                                      {by.companyId, by.locId, c, n, by.userId, id});
                break;
            }
            case SmallMaster::Area:
                changed = mst.execute(QStringLiteral("UPDATE AreaMst SET NewId = ?, AreaCode = ?, AreaName = ?, AreaExt1 = '', "
                                                     "AreaExt2 = '', AreaExt3 = 0, AreaExt4 = 0 WHERE AreaId = ?"),
                                      {by.companyId, c, n, id});
                break;
            case SmallMaster::Term:
                changed = mst.execute(QStringLiteral("UPDATE TermMst SET TermName = ? WHERE TermId = ?"), {n, id});
                break;
            }
            // No changed row means that the id is gone. Throwing keeps the caller from taking the
            // returned id as a saved entry.
            if (changed == 0)
                throw db::Error(db::Error::Kind::Other, 0,
                                QStringLiteral("The entry is no longer in the master; it may have been deleted meanwhile."));
        }
    });
    return id;
}

// Asks the company's years through the probes for this kind; the year data is reached by way of
// `sys` and `folder`, not through the masters connection. A table that starts to name one of these
// rows needs its own probe in probesOf, or its uses go unnoticed.
bool smallMasterInUse(db::Connection& sys, const QString& folder, int companyId, SmallMaster kind, int id)
{
    return services::years::anyYearHas(sys, folder, companyId, probesOf(kind, id));
}

// Removes the row without asking whether a year still names it. An id that matches no row deletes
// nothing and is not reported.
void deleteSmallMaster(db::Connection& mst, SmallMaster kind, int id)
{
    const SmallMasterInfo& i = smallMasterInfo(kind);
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("DELETE FROM ") + i.table + QStringLiteral(" WHERE ") + i.idCol + QStringLiteral(" = ?"),
                {id});
    tx.commit();
}

std::vector<LocationRow> listLocations(db::Connection& mst, int companyId)
{
    // LocId as second sort key gives locations of the same name a fixed order from one call to the
    // next.
    const db::Recordset rs =
        mst.query(QStringLiteral("SELECT LocId, LocName FROM LocMst WHERE NewId = ? ORDER BY LocName, LocId"), {companyId});
    std::vector<LocationRow> out;
    out.reserve(rs.size());
    for (size_t r = 0; r < rs.size(); ++r)
        out.push_back({static_cast<int>(rs.field(r, 0).toInt()), rs.field(r, 1).toString()});
    return out;
}

} // namespace vv::masters
