/*
 * Lists, saves and deletes units of measure and finds out whether a unit is still in use. Saving
 * repeats its uniqueness checks in the same unit of work as the write. The question of use is
 * split: unitUse covers the masters file and the year files, while deleteUnit looks again at the
 * masters file only. A caller must therefore have a Free answer from unitUse before it calls
 * deleteUnit.
 */
#include "services/masters/products/units.h"

#include "services/years/yearscan.h"

#include "services/masters/products/common.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace vv::masters::products {

namespace {
// Depends on the column order of kColumns: id, name, short name.
std::vector<UnitRow> rowsOf(const db::Recordset& rs)
{
    std::vector<UnitRow> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString(), rs.field(i, 2).toString()});
    return out;
}

const QString kColumns = QStringLiteral("select UnitId, UnitName, UnitSName from UnitMst ");

// Only a missing table counts as "no row". Other database errors go on to the caller, so a failed
// look-up is not taken for a unit that nothing uses.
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

// Asks the tables one by one and stops at the first hit. Both unitUse and deleteUnit rely on this
// list, so a further masters table that names units needs its query here. Writing ?1 lets one
// bound id serve several columns of a query.
bool usedInMasters(db::Connection& mst, int unitId)
{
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

// With "Box" stored under id 3, the text " box " is taken for a new unit (exceptId 0) but free for
// unit 3 itself, which can so be saved again under its own name.
bool unitTaken(db::Connection& mst, UnitField field, const QString& text, int exceptId)
{
    if (isBlank(text))
        return false;
    // A column name cannot be bound as a parameter, so it is put into the SQL text from these two
    // constants; the typed text itself is bound.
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
    int id = in.id;
    // A refusal throws out of the block, so neither the update nor the insert is reached once a
    // name is found taken.
    db::allOrNothing(mst, QStringLiteral("unit_save"), [&] {
        if (unitTaken(mst, UnitField::Name, in.name, in.id))
            refuseSave(QStringLiteral("Unit Name already exist"));
        if (unitTaken(mst, UnitField::ShortName, in.shortName, in.id))
            refuseSave(QStringLiteral("Unit's Short Name already exist"));
        // An update that matches no row means the unit was deleted in the meantime; refusing keeps
        // the caller from receiving an id that no longer exists.
        if (id > 0) {
            if (mst.execute(QStringLiteral("update UnitMst set UnitName = ?, UnitSName = ? where UnitId = ?"), {in.name, in.shortName, id})
                == 0)
                refuseSave(QStringLiteral("The unit is no longer in the unit master."));
        } else {
            // The new id is fetched in the same unit of work as the insert that uses it, and
            // reaches the caller through the captured variable.
            id = nextId(mst, QStringLiteral("UnitMst"), QStringLiteral("UnitId"));
            mst.execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (?, ?, ?)"), {id, in.name, in.shortName});
        }
    });
    return id;
}

// Takes the nearest evidence first: a use in the masters file settles the answer without a look at
// the years.
UnitUse unitUse(db::Connection& mst, db::Connection& sys, const QString& programFolder, int companyId, int unitId)
{
    if (usedInMasters(mst, unitId))
        return {UnitUse::Used, {}};
    // A missing table is an older year without such lines; an unreadable year refuses.
    std::vector<services::years::Probe> probes;
    // One probe per table, each with the table's name and a query for the unit id. The names come
    // from this fixed list, which is why they can be placed in the SQL text.
    for (const char* table : {"SPDet", "SF2", "OpStk"})
        probes.emplace_back(QStringList{QString::fromLatin1(table)},
                            QStringLiteral("select 1 from %1 where UnitId = ?").arg(QLatin1String(table)), db::Params{unitId});
    try {
        if (services::years::anyYearHas(sys, programFolder, companyId, probes))
            return {UnitUse::Used, {}};
    } catch (const services::years::YearFileError& e) {
        // A year that cannot be read is neither Free nor Used; the caller gets its name and must
        // not treat the unit as deletable.
        return {UnitUse::YearFileMissing, e.dbName()};
    }
    return {};
}

bool deleteUnit(db::Connection& mst, int unitId)
{
    db::Transaction tx(mst);
    // Returning here leaves the transaction uncommitted, with nothing written. The look-up sits
    // inside the transaction because a product or rate may have taken the unit since unitUse
    // answered.
    if (usedInMasters(mst, unitId))
        return false;
    mst.execute(QStringLiteral("delete from UnitMst where UnitId = ?"), {unitId});
    tx.commit();
    // True means that no use was found and the delete ran; an id that was already gone gives true
    // as well.
    return true;
}

} // namespace vv::masters::products
