/*
 * Works out which tax definition applies to each product of a period and stores the result as a
 * run in TempTax. The list of misses and the calculation share the same common table expressions,
 * joins and leading parameters, so both judge the same products by the same definitions. They run
 * on the work connection and reach the other two files through the schema names rtyr and rtmst.
 */
#include "services/reports/tax/revtax.h"

namespace vv::reports::tax {

namespace {

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

} // namespace

// Runs on the year connection itself, hence the table names without a schema prefix. Null product
// ids are not counted.
qint64 revTaxProducts(db::Connection& year, const RevTaxRequest& r)
{
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT count(DISTINCT SPDet.PrdId) FROM SP JOIN SPDet ON SPDet.SpId = SP.SPId "
                       "WHERE SP.NewId = ? AND SP.OldId = ? AND SP.DocDate >= ? AND SP.DocDate < ?"),
        {r.companyId, r.yearId, iso(r.from), iso(r.to.addDays(1))});
    return rs.empty() ? 0 : rs.rows()[0][0].toInt();
}

namespace {

// The period's products with their group (0 when missing) and its main group
// (NULL when the group has none), then each level's winning definition
// (rn = 1). Parameters: company, year, from, day after to, company, from.
const QString kLevels = QStringLiteral(
    "WITH p AS (SELECT DISTINCT d.PrdId AS PrdId FROM rtyr.SP s JOIN rtyr.SPDet d ON d.SpId = s.SPId "
    "WHERE s.NewId = ? AND s.OldId = ? AND s.DocDate >= ? AND s.DocDate < ?), "
    "g AS (SELECT p.PrdId AS PrdId, coalesce(m.PrdGrpId, 0) AS GrpId, gm.PrdGrpMnId AS MnId, m.PrdName AS PrdName "
    "FROM p LEFT JOIN rtmst.PrdMst m ON m.PrdId = p.PrdId "
    "LEFT JOIN rtmst.PrdGrpMst gm ON gm.PrdGrpId = coalesce(m.PrdGrpId, 0)), "
    "d AS (SELECT trim(DefType) AS Lvl, PrdId AS DefId, TaxType, TaxRate, row_number() OVER "
    "(PARTITION BY trim(DefType), PrdId ORDER BY substr(RateDate, 1, 10) DESC, PrtyWRateId DESC) AS rn "
    "FROM rtmst.PrtyWRate WHERE NewId = ? AND substr(RateDate, 1, 10) <= ? AND TaxRate > 0 "
    "AND trim(DefType) IN ('1', '2', '3')) ");
// Each join may match one row at most: without rn = 1 a product with two dated definitions at a
// level would come out twice. A Null MnId equals nothing, so d3 stays unmatched for it.
const QString kLevelJoins = QStringLiteral(
    "LEFT JOIN d d1 ON d1.Lvl = '1' AND d1.DefId = g.PrdId AND d1.rn = 1 "
    "LEFT JOIN d d2 ON d2.Lvl = '2' AND d2.DefId = g.GrpId AND d2.rn = 1 "
    "LEFT JOIN d d3 ON d3.Lvl = '3' AND d3.DefId = g.MnId AND d3.rn = 1 ");

// Follows the six question marks of kLevels from left to right; a mark added or moved there needs
// the same change here.
db::Params levelParams(const RevTaxRequest& r)
{
    return {r.companyId, r.yearId, iso(r.from), iso(r.to.addDays(1)), r.companyId, iso(r.from)};
}

} // namespace

// MnId is Null for a product missing from PrdMst, a group missing from PrdGrpMst and a group
// without a main group alike. A product whose main group is known but has no definition is not
// listed, though it gets no row either.
std::vector<RevTaxMiss> revTaxWithoutMainGroup(db::Connection& year, db::Connection& mst, db::Connection& work,
                                               const RevTaxRequest& r)
{
    const db::Attachment books(work, year.path(), QStringLiteral("rtyr"), true);
    const db::Attachment names(work, mst.path(), QStringLiteral("rtmst"), true);
    std::vector<RevTaxMiss> out;
    work.forEach(kLevels + QStringLiteral("SELECT g.PrdId, coalesce(g.PrdName, '') FROM g ") + kLevelJoins
                     + QStringLiteral("WHERE d1.DefId IS NULL AND d2.DefId IS NULL AND g.MnId IS NULL ORDER BY g.PrdId"),
                 levelParams(r), [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                     out.push_back({static_cast<long>(row[0].toInt()), row[1].toString()});
                     return true;
                 });
    return out;
}

qint64 RevTaxCalc(db::Connection& year, db::Connection& mst, db::Connection& work, const RevTaxRequest& r,
                  qint64 previousRun, const Progress& progress)
{
    // Each CASE tests DefId, not the value, so type and rate come from the same definition even
    // when its TaxType is Null. A product with 5 at its own level and 12 at its group's gets 5.
    static const QString sql =
        kLevels
        + QStringLiteral(
            "INSERT INTO TempTax (TempId, PrdId, TaxType, TaxRate, PrdGrpId) "
            "SELECT ?, g.PrdId, "
            "CASE WHEN d1.DefId IS NOT NULL THEN d1.TaxType WHEN d2.DefId IS NOT NULL THEN d2.TaxType ELSE d3.TaxType END, "
            "CASE WHEN d1.DefId IS NOT NULL THEN d1.TaxRate WHEN d2.DefId IS NOT NULL THEN d2.TaxRate ELSE d3.TaxRate END, "
            "g.GrpId FROM g ")
        + kLevelJoins
        + QStringLiteral("WHERE d1.DefId IS NOT NULL OR d2.DefId IS NOT NULL OR d3.DefId IS NOT NULL ORDER BY g.PrdId");
    // Attached before the write transaction begins.
    const db::Attachment books(work, year.path(), QStringLiteral("rtyr"));
    const db::Attachment names(work, mst.path(), QStringLiteral("rtmst"));
    // The attachments are locals of this function and outlive the callback, so rtyr and rtmst
    // still resolve when the insert runs.
    return replaceRun(
        work, kTempTax, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Reverse calculation"), 1);
            db::Params p = levelParams(r);
            // Goes last because its mark stands in the SELECT, after all those of the WITH clause.
            p.push_back(w.runId());
            w.insertSelect(sql, p);
            w.advance();
        },
        progress);
}

} // namespace vv::reports::tax
