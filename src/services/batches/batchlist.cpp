/*
 * Builds the list of a product's batches that a document can draw stock from. pickerList reads the
 * product caption, takes the batch balances from productBatchBalances, and then loads the
 * document's own issues and the receipts into maps keyed by batch id. One loop joins these in
 * memory, so the number of queries for issues and receipts does not grow with the number of
 * batches. The picker kind decides the sort order, the movement kinds read, the rounding and which
 * rate applies. The small functions after it work on finished rows or plain values and touch no
 * database.
 */
#include "services/batches/batchlist.h"

#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "services/batches/batches.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vv::services::batches {

namespace {

// The kinds whose issues the document on screen adds back (a godown per
// line: the kinds entered so).
const QString kOwnIssueKinds = QStringLiteral("93, 95, 97, 118, 120, 191, 210");
// Differs from the list above by leaving out 191 and 210. ownIssues splices either list into the
// SQL text instead of binding it, so both must stay plain comma-separated numbers.
const QString kPerLineOwnIssueKinds = QStringLiteral("93, 95, 97, 118, 120");
// The kinds whose first movement gives a batch its MRP in a godown-per-line list.
const QString kFirstReceiptKinds = QStringLiteral("92, 94, 96, 99, 101, 117, 119");
// The kinds whose movement gives a batch its rates.
const QString kRateKinds = QStringLiteral("92, 94, 96, 99, 101, 117, 119, 192");

// Halves go away from zero. It also serves as the test for "nothing left": 0.004 gives 0.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// Appends conditions and their values together, in the same order. Call it when params already
// holds one value for each placeholder written so far, and where the SQL can still take an AND on
// a table aliased d.
QString filters(const PickerListArgs& a, db::Params& params)
{
    QString sql;
    if (a.godownId > 0) {
        sql += QStringLiteral(" AND d.GdnId = ?");
        params.push_back(a.godownId);
    }
    if (a.locationId > 0) {
        sql += QStringLiteral(" AND d.LocId = ?");
        params.push_back(a.locationId);
    }
    return sql;
}

// What the document on screen issued from each batch of the product, up to the date.
std::unordered_map<long, double> ownIssues(db::Connection& year, const PickerListArgs& a, PickerKind kind)
{
    std::unordered_map<long, double> out;
    // A new document has issued nothing yet, so there is nothing to add back and no query is run.
    if (a.spId <= 0)
        return out;
    db::Params params{a.spId, isoDayAfter(a.asOf), a.productId};
    // The unary plus on DocId keeps SQLite from using an index for that term, and total() gives
    // 0.0 where sum() would give null. The strict comparison with the following day takes in the
    // whole of the as-of day, even if a stored date carries a time.
    QString sql = QStringLiteral("SELECT d.PrdEntId, total(d.BasQty) FROM PrdEntDet d "
                                 "WHERE d.SpId = ? AND +d.DocId IN (%1) AND d.DocDate < ? "
                                 "AND d.PrdEntId IN (SELECT PrdEntId FROM PrdEnt WHERE PrdId = ?)")
                      .arg(kind == PickerKind::PerLineGodown ? kPerLineOwnIssueKinds : kOwnIssueKinds);
    sql += filters(a, params);
    sql += QStringLiteral(" GROUP BY d.PrdEntId");
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out[static_cast<long>(r[0].toInt())] = r[1].toDouble();
        return true;
    });
    return out;
}

// latestReceipts fills this by position, so a field added or moved here needs the same change in
// its initializer list.
struct Receipt {
    int unitId = 0;
    double basQty = 0;
    double freeQty = 0;
    double basRate = 0;
    double rate1 = 0;
    double rate2 = 0;
    double mrp = 0;
    int taxCode = 0;
    double taxRate = 0;
};

// The receiving movement that gives every batch of the product its rates, up
// to the date: the latest (by date, then Rate1, then Rate2, all descending);
// at the counter the first stored receiving line of a kind that is no
// transfer-in.
std::unordered_map<long, Receipt> latestReceipts(db::Connection& year, const PickerListArgs& a, PickerKind kind)
{
    const bool counter = kind == PickerKind::Counter;
    db::Params params{a.companyId, a.yearId, a.productId, isoDayAfter(a.asOf)};
    // row_number() numbers the receipts within each batch and the outer query keeps number 1,
    // giving at most one row per batch. The two SPDet look-ups sit in the outer select, so they
    // serve the chosen receipts only.
    QString sql = QStringLiteral("SELECT PrdEntId, UnitId, BasQty, Qty1, BasRate, Rate1, Rate2, MRPRate, "
                                 "(SELECT s.PrdExt5 FROM SPDet s WHERE s.SpDetId = x.SpDetId), "
                                 "(SELECT s.ExRate FROM SPDet s WHERE s.SpDetId = x.SpDetId) FROM ("
                                 "SELECT d.PrdEntId, d.UnitId, d.BasQty, d.Qty1, d.BasRate, d.Rate1, d.Rate2, "
                                 "d.MRPRate, d.SpDetId, row_number() OVER (PARTITION BY d.PrdEntId ORDER BY %2) "
                                 "AS n FROM PrdEntDet d "
                                 "WHERE d.NewId = ? AND d.OldId = ? "
                                 "AND d.PrdEntId IN (SELECT PrdEntId FROM PrdEnt WHERE PrdId = ?) "
                                 "AND d.DocId IN (%1) AND d.DocDate < ?")
                      .arg(counter ? kFirstReceiptKinds : kRateKinds,
                           counter ? QStringLiteral("d.PrdEntDetId")
                                   : QStringLiteral("d.DocDate DESC, d.Rate1 DESC, d.Rate2 DESC"));
    // The godown and location conditions must go inside the subquery, before the numbering.
    // Applied outside, a batch whose top receipt lies in another godown would drop out instead of
    // giving its best receipt here.
    sql += filters(a, params);
    sql += QStringLiteral(") x WHERE n = 1");
    std::unordered_map<long, Receipt> out;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        // Only the first character counts: a text starting with "3" gives 3, and null gives 0.
        const int taxCode = r[8].isNull() ? 0 : static_cast<int>(db::leadingNumber(r[8].toString().left(1)));
        out[static_cast<long>(r[0].toInt())] = {static_cast<int>(r[1].toInt()), r[2].toDouble(), r[3].toDouble(),
                                                r[4].toDouble(),  r[5].toDouble(), r[6].toDouble(), r[7].toDouble(),
                                                taxCode, r[9].isNull() ? 0 : r[9].toDouble()};
        return true;
    });
    return out;
}

// The MRP and unit of the first receiving movement of every batch of the
// product up to the date (by date, then by the movement's id).
std::unordered_map<long, std::pair<double, int>> firstReceiptMrps(db::Connection& year, const PickerListArgs& a)
{
    db::Params params{a.companyId, a.yearId, a.productId, isoDayAfter(a.asOf)};
    QString sql = QStringLiteral("SELECT PrdEntId, MRPRate, UnitId FROM ("
                                 "SELECT d.PrdEntId, d.MRPRate, d.UnitId, row_number() OVER (PARTITION BY d.PrdEntId "
                                 "ORDER BY d.DocDate, d.PrdEntDetId) AS n FROM PrdEntDet d "
                                 "WHERE d.NewId = ? AND d.OldId = ? "
                                 "AND d.PrdEntId IN (SELECT PrdEntId FROM PrdEnt WHERE PrdId = ?) "
                                 "AND d.DocId IN (%1) AND d.DocDate < ?")
                      .arg(kFirstReceiptKinds);
    sql += filters(a, params);
    sql += QStringLiteral(") x WHERE n = 1");
    std::unordered_map<long, std::pair<double, int>> out;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        // A null unit becomes 0, which pickerList takes as "no conversion".
        out[static_cast<long>(r[0].toInt())] = {r[1].toDouble(), r[2].isNull() ? 0 : static_cast<int>(r[2].toInt())};
        return true;
    });
    return out;
}

// The free goods are counted within basQty, so the percentage is taken on the remainder: 12
// received with 2 free gives 100 * 2 / 10 = 20. The first test keeps the divisor above zero; a
// receipt that is all free, or has both quantities zero, shows 100.
QString freePercent(const Receipt& r)
{
    if (r.basQty <= r.freeQty)
        return QStringLiteral("100");
    return FmtNum(100.0 * r.freeQty / (r.basQty - r.freeQty), 2);
}

// Picks the receipt figure for the party. MRP, Rate1 and Rate2 are divided by perFirst, which must
// not be zero, while basRate is returned as stored. A type that matches no case gives 0.
double partyRate(const Receipt& r, int partyType, int companyType, PickerKind kind, double perFirst)
{
    // Tested before the comparison with the company type, so a party of type 0 gets the MRP even
    // when the company type is 0 too. Type 4 is treated this way for the invoice kind only.
    const bool mrpFirst = kind == PickerKind::Invoice ? (partyType == 0 || partyType == 4) : partyType == 0;
    if (mrpFirst)
        return r.mrp / perFirst;
    if (partyType == companyType)
        return r.basRate;
    if (partyType == 2)
        return r.rate1 / perFirst;
    if (partyType == 3)
        return r.rate2 / perFirst;
    return 0;
}

} // namespace

QString plainNumber(double value)
{
    // Remainders of floating-point arithmetic, such as 0.3 - 3 * 0.1, and a negative zero show as
    // a plain 0.
    if (value == 0 || std::abs(value) < 1e-12)
        return QStringLiteral("0");
    return db::numberText(value);
}

int monthsToExpiry(const QDate& documentDate, const QDate& expiry)
{
    // Counting months from year zero handles the turn of the year: December 2025 to January 2026
    // is 24313 - 24312 = 1. Both dates must be valid, as an invalid QDate reports year and month
    // 0.
    return (expiry.year() * 12 + expiry.month()) - (documentDate.year() * 12 + documentDate.month());
}

double totalForSale(const std::vector<PickerRow>& rows, const QDate& documentDate)
{
    double total = 0;
    // A batch expiring in the document's own month is left out: for a document of 10 March, an
    // expiry on 31 March gives 0 and one on 1 April gives 1.
    for (const PickerRow& r : rows)
        if (r.expiry.isValid() && monthsToExpiry(documentDate, r.expiry) > 0)
            total += r.balance;
    return total;
}

RateHeader partyRateHeader(int partyType, int companyType)
{
    // Equal types are tested first, so a stockist buying from a stockist company gets this caption
    // and not "Stockist Rate".
    if (partyType == companyType)
        return {QStringLiteral("Pur Rate"), 0};
    if (partyType == 2)
        return {QStringLiteral("Stockist Rate"), 1400};
    if (partyType == 3)
        return {QStringLiteral("Retail Rate"), 1400};
    // No party type, an end customer, or a super stockist selling to a
    // company of another type: the MRP stands in the visible MRP column.
    return {QStringLiteral("MRP"), 0};
}

PickerList pickerList(db::Connection& year, db::Connection& mst, db::Connection& sys, const PickerListArgs& a,
                      PickerKind kind)
{
    PickerList out;
    out.partyType = a.partyId > 0 ? taxes::accountPartyType(mst, a.partyId) : 0;
    out.companyType = taxes::companyPartyType(sys, a.companyId);

    // The left join keeps the product when its unit has no row. If the product itself is not
    // found, the name and unit stay empty and the batches are still read.
    const db::Recordset prd = mst.query(
        QStringLiteral("SELECT p.PrdName, p.PrdUnit1Id, u.UnitSName, "
                       "(SELECT f.PrdFldVal FROM PrdDetFld f WHERE f.PrdId = p.PrdId AND f.PrdFldId = 1 "
                       "ORDER BY f.PrdDetFldId LIMIT 1) "
                       "FROM PrdMst p LEFT JOIN UnitMst u ON u.UnitId = p.PrdUnit1Id WHERE p.PrdId = ?"),
        {a.productId});
    if (!prd.empty()) {
        out.productName = prd.field(0, 0).toString();
        out.unitId = static_cast<int>(prd.field(0, 1).toInt());
        out.unitShortName = prd.field(0, 2).toString();
        out.location = prd.field(0, 3).toString();
    }
    if (out.location.trimmed().isEmpty())
        out.location = QStringLiteral("Not defined");

    const BatchScope scope{a.companyId, a.yearId, a.godownId, a.locationId, 0};
    std::vector<BatchBalance> batches = productBatchBalances(year, mst, scope, a.productId, a.asOf);
    // The caption is already filled, so a product without batches still shows its name and
    // location.
    if (batches.empty())
        return out;
    // Two batches without expiry compare false both ways, as the ordering rules of
    // std::stable_sort require.
    if (kind == PickerKind::Invoice)
        std::stable_sort(batches.begin(), batches.end(), [](const BatchBalance& l, const BatchBalance& r) {
            // No expiry first; equal dates keep their stored order.
            if (l.expiry.isValid() != r.expiry.isValid())
                return !l.expiry.isValid();
            return l.expiry.isValid() && l.expiry < r.expiry;
        });

    const auto own = ownIssues(year, a, kind);
    const auto receipts = latestReceipts(year, a, kind);
    const auto firstMrps = kind == PickerKind::PerLineGodown ? firstReceiptMrps(year, a)
                                                             : std::unordered_map<long, std::pair<double, int>>{};
    const units::UnitConverter cnv(mst, a.companyId, a.productId);
    const QLocale c = QLocale::c();

    for (const BatchBalance& b : batches) {
        // The order of these steps matters. Own issues and held quantities are applied before the
        // conversion because heldElsewhere is in the first unit. With a balance of 5, 3 issued by
        // this document and 2 held elsewhere, 6 remain, or 0.6 in a unit of ten.
        double balance = b.parts.balance();
        if (kind == PickerKind::Invoice)
            balance = round2(balance);
        // Without this, a batch that the edited document itself used up would vanish from its
        // list; 0 + 4 issued keeps it there with 4.
        if (const auto it = own.find(b.batchId); it != own.end())
            balance += it->second;
        if (const auto it = a.heldElsewhere.find(b.batchId); it != a.heldElsewhere.end())
            balance -= it->second;
        if (a.unitId > 0)
            balance = cnv.qtyOrKeep(a.productId, 0, a.unitId, balance);
        // Rounding is for the test only; the row keeps the balance as computed.
        if (round2(balance) <= 0)
            continue;

        PickerRow row;
        row.batchId = b.batchId;
        row.batchNo = b.batchNo;
        row.expiry = b.expiry;
        if (b.expiry.isValid())
            row.expiryText = kind == PickerKind::Invoice ? c.toString(b.expiry, QStringLiteral("dd-MMM-yyyy"))
                                                         : ui::formatDisplayDate(b.expiry);
        row.balance = balance;
        row.balanceText = kind == PickerKind::PerLineGodown ? FmtNum(balance, 2) : plainNumber(balance);
        // The map is filled for PerLineGodown only; for the other kinds firstMrp stays 0.
        if (const auto it = firstMrps.find(b.batchId); it != firstMrps.end()) {
            const double perFirst = it->second.second > 0 ? cnv.qtyOrKeep(a.productId, it->second.second, 0, 1) : 1;
            row.firstMrp = round2(perFirst != 0 ? it->second.first / perFirst : it->second.first);
        }
        row.firstMrpText = FmtNum(row.firstMrp, 2);
        if (const auto it = receipts.find(b.batchId); it != receipts.end()) {
            // perFirst is how many first units one receipt unit holds: with 10, an MRP of 250
            // becomes 25. A receipt without a unit counts as 1.
            const Receipt& r = it->second;
            // Rates per receipt unit into rates per first unit.
            double perFirst = r.unitId > 0 ? cnv.qtyOrKeep(a.productId, r.unitId, 0, 1) : 1;
            // Keeps the divisions here and in partyRate from dividing by zero; the rates then stay
            // per receipt unit.
            if (perFirst == 0)
                perFirst = 1;
            row.freeText = freePercent(r);
            row.purRateText = FmtNum(r.basRate, 2);
            row.partyRate = round2(partyRate(r, out.partyType, out.companyType, kind, perFirst));
            row.mrp = round2(r.mrp / perFirst);
            row.taxCode = r.taxCode;
            row.taxRate = r.taxRate;
            // Lets a caller tell a receipt with zero rates from a batch for which no receipt
            // matched the kinds, date, godown and location.
            row.hasReceipt = true;
        } else {
            row.freeText = QStringLiteral("0.00");
            row.purRateText = QStringLiteral("0.00");
        }
        row.partyRateText = FmtNum(row.partyRate, 2);
        row.mrpText = FmtNum(row.mrp, 2);
        out.rows.push_back(std::move(row));
    }
    return out;
}

} // namespace vv::services::batches
