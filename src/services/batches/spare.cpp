/*
 * Answers questions about doctor rates, batch use and batch balances by reading only; nothing here
 * writes. Balances are sums of BasQty over PrdEntDet rows, split into opening, receipts and
 * issues, where receipts and issues count only if their SP row has UpStk '1'. Rows are picked
 * either by batch id with godown and location, or by the tag text in Ext. The tag route runs from
 * GetExtBatchInfo through BalQtyByExt to tagParts, and the result is then converted to the
 * receipt's unit. Nothing is kept between calls, so they can come in any order, but ChkBatchUsed
 * also needs the master connection held in ctx().
 */
#include "services/batches/spare.h"

#include "common/context.h"
#include "services/batches/batches.h"
#include "services/units/units.h"

namespace vv {

using namespace services;
using namespace services::batches;

namespace {

// " AND d.GdnId = ? AND d.LocId = ?" where the ids ask for one.
QString scopeFilters(int godownId, int locationId, db::Params& params)
{
    // Each clause is added together with its value, so placeholders and params stay in step. The
    // caller must place the returned text directly after the placeholders already filled, and push
    // later values only afterwards. Godown 5 with location 0 gives one clause and one value.
    QString sql;
    if (godownId > 0) {
        sql += QStringLiteral(" AND d.GdnId = ?");
        params.push_back(godownId);
    }
    if (locationId > 0) {
        sql += QStringLiteral(" AND d.LocId = ?");
        params.push_back(locationId);
    }
    return sql;
}

// Writes the kinds as bare numbers for an IN list, so 92 and 94 become "92,94". The text goes into
// the SQL unbound, which works because every item is an int.
QString kinds(const auto& list)
{
    QStringList parts;
    for (int k : list)
        parts << QString::number(k);
    return parts.join(u',');
}

// Needs the alias d for PrdEntDet and takes one bound value. A null Ext is read as blank, so a tag
// made only of spaces matches the rows that carry no tag.
const QString kTagIs = QStringLiteral("upper(trim(coalesce(d.Ext, ''))) = upper(trim(?))");

// The parts of the tag's movements: opening rows whatever their date,
// receipts and issues of documents that move stock.
BatchParts tagParts(db::Connection& year, int companyId, int yearId, PosKind kind, const QDate& date,
                    const QString& tag)
{
    const db::Value bound = positionBound(kind, date);
    // total() returns 0 instead of null when nothing matches, so there is one row to read even for
    // an unknown tag. The LEFT JOIN keeps opening rows, which its condition leaves without an SP
    // row; an inner join would drop them and make the opening part 0.
    const QString sql =
        QStringLiteral("SELECT total(CASE WHEN d.DocId = %1 THEN d.BasQty END), "
                       "total(CASE WHEN d.DocId IN (%2) AND s.UpStk = '1' AND d.DocDate < ? THEN d.BasQty END), "
                       "total(CASE WHEN d.DocId IN (%3) AND s.UpStk = '1' AND d.DocDate < ? THEN d.BasQty END) "
                       "FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId AND d.DocId <> 99 "
                       "WHERE d.NewId = ? AND d.OldId = ? AND ")
            .arg(kBatchKinds.opening)
            .arg(kinds(kBatchKinds.receipts), kinds(kBatchKinds.issues))
        + kTagIs;
    // Values follow the placeholders in text order: both date bounds stand in the select list,
    // ahead of company, year and tag.
    const db::Recordset rs = year.query(sql, {bound, bound, companyId, yearId, tag});
    return {rs.field(0, 0).toDouble(), rs.field(0, 1).toDouble(), rs.field(0, 2).toDouble()};
}

double partOf(const BatchParts& p, int part)
{
    return part == 1 ? p.opening : part == 2 ? p.receipts : part == 3 ? p.issues : 0;
}

} // namespace

double GetDctrRate(db::Connection* cnMst, int companyId, long doctorId, const QDate& date, int locationId)
{
    // The strict test against the following day takes in the whole day asked for, even where the
    // stored date has a time. For 10 May the bound is 11 May, so a row of 10 May at 15:00 still
    // counts.
    const db::Recordset rs = opened(cnMst).query(
        QStringLiteral("SELECT DctrRate FROM DctrSet WHERE NewId = ? AND LocId = ? AND DctrId = ? AND DctrDate < ? "
                       "ORDER BY DctrDate DESC LIMIT 1"),
        {companyId, locationId, doctorId, isoDayAfter(date)});
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

bool ChkBatchUsed(db::Connection* cnYear, int companyId, int yearId, const QString& documentIds, long productId,
                  const QString& batchNo, const QString& expiry, const QDate& date, int godownId, int locationId)
{
    db::Connection& year = opened(cnYear);
    // Bound as one value that json_each opens into rows, so the SQL text stays the same however
    // many ids are given.
    const db::Value docs = idList(parseIdList(documentIds));

    // The expiry matches as text, or by day when both read as dates (a batch
    // may keep its expiry in either stored form).
    static const QString batchSql =
        QStringLiteral("SELECT PrdEntId FROM PrdEnt WHERE NewId = ? AND PrdId = ? AND upper(trim(RgEntNo)) = "
                       "upper(trim(?)) AND (upper(trim(RgPgNo)) = upper(trim(?)) OR ")
        + expiryDaySql(QStringLiteral("RgPgNo")) + QStringLiteral(" = ?) ORDER BY PrdEntId LIMIT 1");
    // An expiry that does not read as a date is bound as null, which equals nothing in SQL, so
    // only the text comparison can then match.
    const QDate day = parseExpiry(expiry);
    const db::Recordset b =
        year.query(batchSql, {companyId, productId, batchNo, expiry, day.isValid() ? db::Value(day) : db::Value()});
    if (b.empty())
        return false;
    const long batchId = static_cast<long>(b.field(0, 0).toInt());

    db::Params params{companyId, yearId, batchId};
    QString sql = QStringLiteral("SELECT 1 FROM PrdEntDet d JOIN SP s ON s.SPId = d.SpId WHERE d.NewId = ? "
                                 "AND d.OldId = ? AND d.PrdEntId = ?")
                  + scopeFilters(godownId, locationId, params)
                  + QStringLiteral(" AND s.UpStk = '1' AND d.DocId IN (86, 88, 90, 121, 123, 103, 151) "
                                   "AND d.SpId NOT IN (SELECT value FROM json_each(?)) LIMIT 1");
    // Must come after scopeFilters has added its ids, because the json_each placeholder is the
    // last one in the text.
    params.push_back(docs);
    bool used = !year.query(sql, params).empty();
    if (!used) {
        db::Params op{companyId, yearId, batchId};
        const QString opSql = QStringLiteral("SELECT 1 FROM PrdEntDet d WHERE d.NewId = ? AND d.OldId = ? "
                                             "AND d.PrdEntId = ?")
                              + scopeFilters(godownId, locationId, op) + QStringLiteral(" AND d.DocId = 98 LIMIT 1");
        used = !year.query(opSql, op).empty();
    }
    if (!used)
        return false;

    const double balance = batchBalance(year, opened(ctx().gCnMst.get()),
                                        {companyId, yearId, godownId, locationId, 0}, batchId, PosKind::Closing, date)
                               .balance();
    // Everything the documents hold of the batch, over all their lines.
    db::Params q{companyId, yearId, batchId};
    const QString qSql = QStringLiteral("SELECT total(d.BasQty) FROM PrdEntDet d WHERE d.NewId = ? AND d.OldId = ? "
                                        "AND d.PrdEntId = ?")
                         + scopeFilters(godownId, locationId, q)
                         + QStringLiteral(" AND d.DocId <> 98 AND d.SpId IN (SELECT value FROM json_each(?))");
    q.push_back(docs);
    const double onDocuments = year.query(qSql, q).field(0, 0).toDouble();
    // A balance of 10 with 4 on the documents leaves 6 and gives true; with all 10 on them nothing
    // is left and the answer is false.
    return balance - onDocuments > 0;
}

double BalQtyGdn(db::Connection* cnYear, int part, int companyId, int yearId, long batchId, const QDate& date,
                 const QString& kind, int godownId, int locationId)
{
    // This test is case-sensitive: "OP" gives 0 here, though BalQtyByExt accepts it. Part 1 reads
    // neither the kind nor the date once past this point.
    if (kind != QLatin1String("Op") && kind != QLatin1String("Cl"))
        return 0;
    db::Connection& year = opened(cnYear);
    // Godown and location always stand in the test: 0 matches rows stored with 0.
    if (part == 1)
        return year
            .query(QStringLiteral("SELECT total(BasQty) FROM PrdEntDet WHERE DocId = 99 AND PrdEntId = ? AND NewId = ? "
                                  "AND OldId = ? AND GdnId = ? AND LocId = ?"),
                   {batchId, companyId, yearId, godownId, locationId})
            .field(0, 0)
            .toDouble();
    if (part != 2 && part != 3)
        return 0;
    // The kinds are written out here and not taken from kBatchKinds, so a change to those shared
    // lists does not reach this routine.
    const QString list = part == 2 ? QStringLiteral("92, 94, 96, 101, 117, 119")
                                   : QStringLiteral("93, 95, 97, 100, 118, 120, 210");
    // For 10 May, "Op" stops short of that day's movements while "Cl" includes them; the query's
    // strict < serves both because only the bound differs.
    const db::Value bound = positionBound(kind == QLatin1String("Op") ? PosKind::Opening : PosKind::Closing, date);
    return year
        .query(QStringLiteral("SELECT total(d.BasQty) FROM PrdEntDet d JOIN SP s ON s.SPId = d.SpId "
                              "WHERE d.DocId IN (%1) AND d.PrdEntId = ? AND d.NewId = ? AND d.OldId = ? "
                              "AND d.GdnId = ? AND d.LocId = ? AND s.UpStk = '1' AND d.DocDate < ?")
                   .arg(list),
               {batchId, companyId, yearId, godownId, locationId, bound})
        .field(0, 0)
        .toDouble();
}

double BalQtyByExt(db::Connection* cnYear, int part, int companyId, int yearId, const QDate& date,
                   const QString& kind, const QString& tag, long batchId, int godownId, int locationId)
{
    Q_UNUSED(batchId);
    Q_UNUSED(godownId);
    Q_UNUSED(locationId);
    // A bad kind or part returns before any query runs, and the caller cannot tell that 0 from a
    // true zero balance.
    const auto k = parsePosKind(kind);
    if (!k || part < 1 || part > 3)
        return 0;
    // One query works out all three parts and a single one is kept, so asking for each part in
    // turn runs it three times.
    return partOf(tagParts(opened(cnYear), companyId, yearId, *k, date, tag), part);
}

std::optional<ExtBatchInfo> GetExtBatchInfo(db::Connection* cnYear, int part, int companyId, int yearId, long batchId,
                                            const QDate& date, const QString& kind, const QString& tag)
{
    db::Connection& year = opened(cnYear);
    // A bad kind or part only makes this 0; the receipt is still looked up below.
    const double qty = BalQtyByExt(cnYear, part, companyId, yearId, date, kind, tag);

    // The tag's receipt: a purchase, else goods received, else a sales
    // return, dated up to the date on a document that moves stock; else its opening row.
    db::Recordset receipt;
    // The order is a priority, not a date order: a 92 row of 5 May wins over a 94 row of 1 May.
    // Within one kind the lowest PrdEntDetId wins.
    for (int k : {92, 94, 96}) {
        receipt = year.query(QStringLiteral("SELECT d.UnitId, d.MRPRate, d.ExPRate FROM PrdEntDet d JOIN SP s ON "
                                            "s.SPId = d.SpId WHERE d.DocId = ? AND s.UpStk = '1' AND d.DocDate < ? AND ")
                                 + kTagIs + QStringLiteral(" ORDER BY d.PrdEntDetId LIMIT 1"),
                             {k, isoDayAfter(date), tag});
        if (!receipt.empty())
            break;
    }
    if (receipt.empty())
        receipt = year.query(QStringLiteral("SELECT d.UnitId, d.MRPRate, d.ExPRate FROM PrdEntDet d WHERE d.DocId = 99 "
                                            "AND ")
                                 + kTagIs + QStringLiteral(" ORDER BY d.PrdEntDetId LIMIT 1"),
                             {tag});
    if (receipt.empty())
        return std::nullopt;

    ExtBatchInfo info;
    info.unitId = static_cast<int>(receipt.field(0, 0).toInt());
    info.mrpRate = receipt.field(0, 1).toDouble();
    info.exPRate = receipt.field(0, 2).toDouble();
    // The product comes from the caller's batchId, not from the receipt found by tag, so the two
    // must belong together for the conversion to fit. An unknown batch passes product 0.
    const db::Recordset prd = year.query(QStringLiteral("SELECT PrdId FROM PrdEnt WHERE PrdEntId = ?"), {batchId});
    const long productId = prd.empty() ? 0 : static_cast<long>(prd.field(0, 0).toInt());
    int from = 0;
    int to = info.unitId;
    info.qty = GetCnvQty(companyId, productId, from, to, qty);
    return info;
}

} // namespace vv
