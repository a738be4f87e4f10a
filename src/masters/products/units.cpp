/*
 * Reads, saves and deletes units in UnitMst and finds out whether a unit is still referred to. A
 * save tests for blank texts first, then runs its clash checks, the choice of an id and the write
 * inside one transaction, so no other writer can come between them. The use check asks the master
 * tables and then opens the company's year files one after another. The delete repeats the master
 * part alone, so what the year files hold has to be asked through the use check beforehand.
 */
#include "masters/products/units.h"

#include "masters/products/common.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace vv::masters::products {

namespace {
// Reads the columns by position, so a select handed to it has to give the id, name and short name
// in the order of kColumns.
std::vector<UnitRow> rowsOf(const db::Recordset& rs)
{
    std::vector<UnitRow> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString(), rs.field(i, 2).toString()});
    return out;
}

const QString kColumns = QStringLiteral("select UnitId, UnitName, UnitSName from UnitMst ");

// A missing table counts as no row; any other error goes on to the caller, so a locked file is not
// mistaken for an unused unit.
bool anyRow(db::Connection& cn, const QString& sql, const db::Params& params)
{
    try {
        return !cn.query(sql, params).empty();
    } catch (const db::Error& e) {
        if (e.isMissingTable())  // an older year without that table names nothing
            return false;
        throw;
    }
}

bool usedInMasters(db::Connection& mst, int unitId)
{
    // ?1 stands in several places but is one parameter, so the single value given matches the
    // count that bind checks.
    const char* const checks[] = {
        "select PrdId from PrdMst where PrdUnit1Id = ?1 or PrdUnit1Id2 = ?1 or PrdUnit1Id3 = ?1 limit 1",
        "select UnitCnvId from UnitCnv where FrUnitId = ?1 or ToUnitId = ?1 limit 1",
        "select PrtyWRateId from PrtyWRate where UnitId = ?1 limit 1",
        "select PGRId from PrdGdnRate where UnitId = ?1 limit 1",
    };
    for (const char* sql : checks)
        if (anyRow(mst, QString::fromLatin1(sql), {unitId}))
            return true;
    return false;
}

// A year file name as OldMst keeps it: a plain file name in the program
// folder, never a path.
bool isPlainFileName(const QString& name)
{
    // The name is joined to the program folder, and a separator, a colon or ".." could lead out of
    // it.
    const QString n = name.trimmed();
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(u'/') && !n.contains(u'\\')
        && !n.contains(u':');
}

enum class Walk { Done, Stopped, Missing };

// Opens each year file of the company in turn, read only, and hands it to fn
// until fn returns true. A year file that is missing, or whose stored name is
// not a plain file name, ends the walk with Missing and its name.
Walk walkYearFiles(db::Connection& sys, const QString& folder, int companyId, const std::function<bool(db::Connection&)>& fn,
                   QString& missing)
{
    // A company without rows in OldMst gives Done at once, the same answer as when each file was
    // looked through.
    const db::Recordset rs = sys.query(QStringLiteral("select DbName from OldMst where NewId = ? order by OldFrDt, OldId"), {companyId});
    for (size_t i = 0; i < rs.size(); ++i) {
        const QString name = rs.field(i, 0).toString().trimmed();
        const QString path = QDir(folder).filePath(name);
        if (!isPlainFileName(name) || !QFileInfo(path).isFile()) {
            missing = name;
            return Walk::Missing;
        }
        std::unique_ptr<db::Connection> year;
        try {
            year = std::make_unique<db::Connection>(path);
        } catch (const db::Error& e) {
            // A locked file is there and can be read later, so the error is passed on; any other
            // failure to open counts as Missing.
            if (e.isLocked())
                throw;
            missing = name;
            return Walk::Missing;
        }
        if (fn(*year))
            return Walk::Stopped;
    }
    return Walk::Done;
}
} // namespace

std::vector<UnitRow> listUnits(db::Connection& mst)
{
    return rowsOf(mst.query(kColumns + QStringLiteral("order by UnitId")));
}

std::optional<UnitRow> findUnit(db::Connection& mst, int id)
{
    const std::vector<UnitRow> rows = rowsOf(mst.query(kColumns + QStringLiteral("where UnitId = ?"), {id}));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Outer blanks and letter case are set aside, so " kg" clashes with "KG". The row exceptId is left
// out, or a unit saved again under its own name would clash with itself.
bool unitTaken(db::Connection& mst, UnitField field, const QString& text, int exceptId)
{
    if (isBlank(text))
        return false;
    const QString column = field == UnitField::Name ? QStringLiteral("UnitName") : QStringLiteral("UnitSName");
    return !mst.query(QStringLiteral("select UnitId from UnitMst where upper(trim(%1)) = upper(trim(?)) and UnitId <> ? limit 1")
                          .arg(column),
                      {text, exceptId})
                .empty();
}

int saveUnit(db::Connection& mst, const UnitSave& in)
{
    if (isBlank(in.name))
        refuseSave(QStringLiteral("Enter Unit Name."));
    if (isBlank(in.shortName))
        refuseSave(QStringLiteral("Enter Unit's Short Name."));
    // Opened before the clash checks because it takes the write lock at once. An exception from
    // here on rolls everything back in the destructor.
    db::Transaction tx(mst);
    if (unitTaken(mst, UnitField::Name, in.name, in.id))
        refuseSave(QStringLiteral("Unit Name already exist"));
    if (unitTaken(mst, UnitField::ShortName, in.shortName, in.id))
        refuseSave(QStringLiteral("Unit's Short Name already exist"));
    int id = in.id;
    // An id above 0 changes that row, and an update that touches none means the row has gone
    // meanwhile. Otherwise the next id is taken under the same write lock, so two workstations
    // cannot draw the same one.
    if (id > 0) {
        if (mst.execute(QStringLiteral("update UnitMst set UnitName = ?, UnitSName = ? where UnitId = ?"), {in.name, in.shortName, id})
            == 0)
            refuseSave(QStringLiteral("The unit is no longer in the unit master."));
    } else {
        id = nextId(mst, QStringLiteral("UnitMst"), QStringLiteral("UnitId"));
        mst.execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (?, ?, ?)"), {id, in.name, in.shortName});
    }
    tx.commit();
    return id;
}

UnitUse unitUse(db::Connection& mst, db::Connection& sys, const QString& programFolder, int companyId, int unitId)
{
    if (usedInMasters(mst, unitId))
        return {UnitUse::Used, {}};
    QString missing;
    const Walk walk = walkYearFiles(
        sys, programFolder, companyId,
        [unitId](db::Connection& year) {
            for (const char* table : {"SPDet", "SF2", "OpStk"})
                if (anyRow(year, QStringLiteral("select UnitId from %1 where UnitId = ? limit 1").arg(QLatin1String(table)), {unitId}))
                    return true;
            return false;
        },
        missing);
    if (walk == Walk::Stopped)
        return {UnitUse::Used, {}};
    // Kept apart from "not used": a year file that could not be read leaves the question open, and
    // its name goes back to the caller.
    if (walk == Walk::Missing)
        return {UnitUse::YearFileMissing, missing};
    return {};
}

// Returns false, with nothing deleted, while a master table names the unit. It returns true even
// when no row had that id.
bool deleteUnit(db::Connection& mst, int unitId)
{
    db::Transaction tx(mst);
    if (usedInMasters(mst, unitId))
        return false;
    mst.execute(QStringLiteral("delete from UnitMst where UnitId = ?"), {unitId});
    tx.commit();
    return true;
}

} // namespace vv::masters::products
