/*
 * Stores and reads dated rates of a product, spread over PrtyWRate for general and party rows and
 * PrdGdnRate for godown rows. Product, unit, date and company together form the key of a set, and
 * saving deletes the rows under that key before inserting new ones. Queries for rates, look-ups
 * and lists share the row helpers at the top, which go by column position and count. The existence
 * test, the latest set and the date list consult PrtyWRate only, so godown rows alone do not make
 * a date visible to them.
 */
#include "services/masters/products/prdrates.h"

#include "services/masters/products/common.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

namespace vv::masters::products {

namespace {

// The column count tells the two kinds of query apart. Look-ups and lists select three columns
// (id, code, name) and keep rates and unit at 0; rate queries add purchase rate, sale rate and
// unit in that order. A new query must keep these positions.
RateRow rowOf(const db::Recordset& rs, size_t i)
{
    RateRow r;
    r.id = static_cast<long>(rs.field(i, 0).toInt());
    r.code = rs.field(i, 1).toString();
    r.name = rs.field(i, 2).toString();
    if (rs.columns().size() > 3) {
        r.purRate = rs.field(i, 3).toDouble();
        r.salRate = rs.field(i, 4).toDouble();
    }
    if (rs.columns().size() > 5)
        r.unitId = static_cast<long>(rs.field(i, 5).toInt());
    return r;
}

std::vector<RateRow> rowsOf(const db::Recordset& rs)
{
    std::vector<RateRow> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back(rowOf(rs, i));
    return out;
}

// An entry with id 0 or less counts as not found, in line with saveRateSet, which skips such rows.
std::optional<RateRow> firstOf(const db::Recordset& rs)
{
    if (rs.empty() || rs.field(0, 0).toInt() <= 0)
        return std::nullopt;
    return rowOf(rs, 0);
}

} // namespace

// Positions are kept, so callers can rely on the index: unit ids 5, 0, 7 fill the first and third
// places and leave the second at {0, ""}. A unit without a UnitMst row is also left empty, and an
// unknown product gives three empty places.
std::array<RateUnit, 3> rateUnits(db::Connection& mst, long productId)
{
    std::array<RateUnit, 3> out{};
    const db::Recordset rs = mst.query(
        QStringLiteral("select PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst where PrdId = ?"), {productId});
    if (rs.empty())
        return out;
    for (int k = 0; k < 3; ++k) {
        const long unit = static_cast<long>(rs[k].toInt());
        if (unit <= 0)
            continue;
        const db::Recordset u = mst.query(QStringLiteral("select UnitSName from UnitMst where UnitId = ?"), {unit});
        if (!u.empty())
            out[static_cast<size_t>(k)] = {unit, u[0].toString()};
    }
    return out;
}

bool rateSetExists(db::Connection& mst, int companyId, long productId, long unitId, const QDate& date)
{
    return !mst.query(QStringLiteral("select PrtyWRateId from PrtyWRate where PrdId = ? and UnitId = ? and RateDate = ? "
                                     "and NewId = ? limit 1"),
                      {productId, unitId, date, companyId})
                .empty();
}

RateSet loadRateSet(db::Connection& mst, int companyId, long productId, long unitId, const QDate& date)
{
    RateSet set;
    set.productId = productId;
    set.unitId = unitId;
    set.date = date;
    // Without a unit, general and party rates stay at their defaults and hasGeneral stays false.
    if (unitId > 0) {
        // Should several general rows share the key, the one with the largest id wins.
        const db::Recordset general = mst.query(
            QStringLiteral("select PurRate, SalRate from PrtyWRate where PrdId = ? and UnitId = ? and RateDate = ? "
                           "and NewId = ? and RateType = ? order by PrtyWRateId desc limit 1"),
            {productId, unitId, date, companyId, RateTypeGeneral});
        if (!general.empty()) {
            set.hasGeneral = true;
            set.purRate = general[0].toDouble();
            set.salRate = general[1].toDouble();
        }
        // The left join keeps a rate row even if its account is missing. Rows come in id order,
        // which is the order in which saveRateSet wrote them.
        set.parties = rowsOf(mst.query(
            QStringLiteral("select r.ActId, a.ActUsrCode1, a.ActName, r.PurRate, r.SalRate, r.UnitId "
                           "from PrtyWRate r left join ActMst a on a.ActId = r.ActId "
                           "where r.PrdId = ? and r.UnitId = ? and r.RateDate = ? and r.NewId = ? and r.RateType = ? "
                           "order by r.PrtyWRateId"),
            {productId, unitId, date, companyId, RateTypeParty}));
    }
    const QString godowns = QStringLiteral("select r.GdnId, g.GdnCode, g.GdnName, r.PurRate, r.SalRate, r.UnitId "
                                           "from PrdGdnRate r left join GdnMst g on g.GdnId = r.GdnId ");
    // Without a unit the rows of different units are mixed, so each row's own unitId is needed to
    // tell them apart. The unary + on the company test serves the same end as in latestRateSet.
    set.godowns = rowsOf(
        unitId > 0
            ? mst.query(godowns + QStringLiteral("where r.PrdId = ? and r.UnitId = ? and r.RateDate = ? and r.NewId = ? "
                                                 "order by r.PGRId"),
                        {productId, unitId, date, companyId})
            : mst.query(godowns + QStringLiteral("where r.PrdId = ? and r.RateDate = ? and +r.NewId = ? order by r.PGRId"),
                        {productId, date, companyId}));
    return set;
}

// The company's test (a unary +) stays off the company index, which holds
// nearly every row of the file; the product's index finds its few rows.
std::optional<RateSet> latestRateSet(db::Connection& mst, int companyId, long productId)
{
    // Dates held as ISO text sort in calendar order. With rows 9 (1 May, unit 1), 10 (1 April,
    // unit 1) and 11 (1 May, unit 2), the date leaves 9 and 11 and the larger id picks unit 2.
    const db::Recordset rs = mst.query(
        QStringLiteral("select UnitId, RateDate from PrtyWRate where PrdId = ? and +NewId = ? "
                       "order by RateDate desc, PrtyWRateId desc limit 1"),
        {productId, companyId});
    if (rs.empty())
        return std::nullopt;
    return loadRateSet(mst, companyId, productId, static_cast<long>(rs[0].toInt()), rs[1].toDate());
}

bool inFinancialYear(const QDate& date, const QDate& from, const QDate& to)
{
    // The validity tests are needed because invalid QDate values compare equal to each other, so
    // three unset dates would otherwise pass as lying in the year.
    return date.isValid() && from.isValid() && to.isValid() && date >= from && date <= to;
}

// Both refusals come before the transaction opens. Afterwards the old rows are deleted and the new
// ones inserted, so party or godown rows missing from the input are gone after the save, while
// other dates and units are untouched.
void saveRateSet(db::Connection& mst, const RateSave& s)
{
    if (!inFinancialYear(s.date, s.yearFrom, s.yearTo))
        refuseSave(OutOfYearMessage);
    if (s.unitId <= 0)
        refuseSave(QStringLiteral("Please select Unit."));
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("delete from PrtyWRate where PrdId = ? and UnitId = ? and RateDate = ? and NewId = ?"),
                {s.productId, s.unitId, s.date, s.companyId});
    // One statement serves both kinds of row; the rate type and the account id, 0 for the general
    // row, tell them apart.
    const QString insertRate = QStringLiteral(
        "insert into PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate, "
        "PrtyWRateExt, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)");
    // The next id is read once and counted up in memory. If it is 100 and the parties have ids 7,
    // 0 and 9, the general row gets 100, party 7 gets 101 and party 9 gets 102; the skipped row
    // uses no number.
    int id = nextId(mst, QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"));
    mst.execute(insertRate, {id++, s.companyId, s.productId, s.unitId, RateTypeGeneral, s.date, 0, s.purRate,
                             s.salRate, s.userId});
    for (const RateRow& p : s.parties)
        if (p.id > 0)
            mst.execute(insertRate, {id++, s.companyId, s.productId, s.unitId, RateTypeParty, s.date, p.id, p.purRate,
                                     p.salRate, s.userId});
    mst.execute(QStringLiteral("delete from PrdGdnRate where PrdId = ? and UnitId = ? and RateDate = ? and NewId = ?"),
                {s.productId, s.unitId, s.date, s.companyId});
    int gid = nextId(mst, QStringLiteral("PrdGdnRate"), QStringLiteral("PGRId"));
    // Godown rows are stored under the unit of the set; the unitId carried by each RateRow is
    // ignored. Rows without a godown are skipped, as parties are above.
    for (const RateRow& g : s.godowns)
        if (g.id > 0)
            mst.execute(QStringLiteral("insert into PrdGdnRate (PGRId, NewId, PrdId, LocId, GdnId, UnitId, RateDate, "
                                       "PurRate, SalRate, PrdGdnExt, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                        {gid++, s.companyId, s.productId, s.locId, g.id, s.unitId, s.date, g.purRate, g.salRate,
                         s.userId});
    tx.commit();
}

// Only inserts: nothing is deleted or compared first, so rows already stored under the same key
// remain, and running the same copy twice adds the rows twice. Unit, type and date come from each
// copied row, whereas company, product and user are the same for the whole copy.
void addCopiedRates(db::Connection& mst, const RatesCopy& c)
{
    db::allOrNothing(mst, QStringLiteral("rates_copy"), [&] {
        int id = nextId(mst, QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"));
        for (const CopiedRate& r : c.rates)
            mst.execute(QStringLiteral("insert into PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                                       "PurRate, SalRate, PrtyWRateExt, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                        {id++, c.companyId, c.productId, r.unitId, r.rateType, r.date, r.actId, r.purRate, r.salRate,
                         c.userId});
        int gid = nextId(mst, QStringLiteral("PrdGdnRate"), QStringLiteral("PGRId"));
        for (const CopiedGodownRate& g : c.godownRates)
            mst.execute(QStringLiteral("insert into PrdGdnRate (PGRId, NewId, PrdId, LocId, GdnId, UnitId, RateDate, "
                                       "PurRate, SalRate, PrdGdnExt, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                        {gid++, c.companyId, c.productId, c.locId, g.gdnId, g.unitId, g.date, g.purRate, g.salRate,
                         c.userId});
    });
}

// One transaction spans both tables, so party and godown rates of a set go together. A key without
// rows deletes nothing and is no error.
void deleteRateSet(db::Connection& mst, int companyId, long productId, long unitId, const QDate& date)
{
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("delete from PrtyWRate where PrdId = ? and UnitId = ? and RateDate = ? and NewId = ?"),
                {productId, unitId, date, companyId});
    mst.execute(QStringLiteral("delete from PrdGdnRate where PrdId = ? and UnitId = ? and RateDate = ? and NewId = ?"),
                {productId, unitId, date, companyId});
    tx.commit();
}

// A date with one general row and several party rows appears once, because of the distinct.
std::vector<QDate> rateDates(db::Connection& mst, int companyId, long productId, long unitId)
{
    const db::Recordset rs = mst.query(QStringLiteral("select distinct RateDate from PrtyWRate where NewId = ? and PrdId = ? "
                                                      "and UnitId = ? order by RateDate"),
                                       {companyId, productId, unitId});
    std::vector<QDate> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back(rs.field(i, 0).toDate());
    return out;
}

// If several accounts share the code, the lowest ActId is taken, so the answer is stable. The row
// carries id, code and name, with rates left at 0 for the caller to fill.
std::optional<RateRow> partyByCode(db::Connection& mst, int companyId, const QString& code)
{
    return firstOf(mst.query(QStringLiteral("select ActId, ActUsrCode1, ActName from ActMst where NewId = ? "
                                            "and upper(trim(ActUsrCode1)) = upper(trim(?)) order by ActId limit 1"),
                             {companyId, code}));
}

std::optional<RateRow> partyByName(db::Connection& mst, int companyId, const QString& name)
{
    return firstOf(mst.query(QStringLiteral("select ActId, ActUsrCode1, ActName from ActMst where NewId = ? "
                                            "and upper(trim(ActName)) = upper(trim(?)) order by ActId limit 1"),
                             {companyId, name}));
}

std::optional<RateRow> godownByCode(db::Connection& mst, int companyId, const QString& code)
{
    return firstOf(mst.query(QStringLiteral("select GdnId, GdnCode, GdnName from GdnMst where NewId = ? "
                                            "and upper(trim(GdnCode)) = upper(trim(?)) order by GdnId limit 1"),
                             {companyId, code}));
}

// The location narrows the search here but not in godownByCode, so a godown of another location
// can be found by code and not by name.
std::optional<RateRow> godownByName(db::Connection& mst, int companyId, int locId, const QString& name)
{
    return firstOf(mst.query(QStringLiteral("select GdnId, GdnCode, GdnName from GdnMst where NewId = ? and LocId = ? "
                                            "and upper(trim(GdnName)) = upper(trim(?)) order by GdnId limit 1"),
                             {companyId, locId, name}));
}

// Ordering by ActId after the name gives accounts with equal names a fixed order.
std::vector<RateRow> partyList(db::Connection& mst, int companyId)
{
    return rowsOf(mst.query(
        QStringLiteral("select ActId, ActUsrCode1, ActName from ActMst where NewId = ? order by upper(ActName), ActId"), {companyId}));
}

std::vector<RateRow> godownList(db::Connection& mst, int companyId, int locId)
{
    return rowsOf(mst.query(QStringLiteral("select GdnId, GdnCode, GdnName from GdnMst where NewId = ? and LocId = ? "
                                           "order by GdnName"),
                            {companyId, locId}));
}

} // namespace vv::masters::products
