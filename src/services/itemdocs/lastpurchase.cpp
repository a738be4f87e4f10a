/*
 * Turns the product's latest stored purchase line into the cell values of a new line.
 * lastPurchaseLine reads that line from the year file; GetLstPurRate works out discounts, tax and
 * total from it, or asks the rates service when there is none. Each result is rounded and the next
 * step starts from the rounded value, so the order of the assignments is part of the result.
 * datedTax has to run before the tax steps, which read the type and rate it may replace.
 */
#include "services/itemdocs/lastpurchase.h"

#include "common/libnum.h"
#include "services/rates/rates.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

namespace vv::itemdocs {

namespace {

// A value as its cell holds it.
double cell(double v) { return FmtNum(v, 2).toDouble(); }

// With the tax in the products, a line whose history gives no tax type takes
// the product's dated tax in force on the document date.
void datedTax(db::Connection& mst, const LastPurchaseQuery& q, const PurchaseTaxLayout& tax, LastPurchaseFill& f)
{
    // A type whose leading number is 1 or more, such as "6", keeps the line's own tax. When no
    // dated tax is found either, type and rate stay as they were.
    if (tax.position != 2 || db::leadingNumber(f.taxType.trimmed()) >= 1)
        return;
    if (const auto t = services::taxes::productTaxOn(mst, q.companyId, long(q.productId), q.date)) {
        f.taxType = QString::number(t->type);
        f.taxRate = cell(t->rate);
    }
}

} // namespace

// DocDate is held strictly below the day after the document date, so a stored value with a time of
// day on the date itself still counts.
std::optional<LastPurchaseLine> lastPurchaseLine(db::Connection& year, const LastPurchaseQuery& q)
{
    // The product's own lines first ("cross join" keeps that order): walking
    // the kind's documents back from the date would read the whole year for
    // a product bought once.
    const db::Recordset rs = year.query(
        QStringLiteral("Select h.SPId, l.SpDetId, l.UnitId, l.Qty4, l.Rate, l.MRPRate, l.Disc1Rate, l.Disc3Rate, "
                       "l.Disc2Rate, l.Disc2Val, l.ExRate, substr(l.PrdExt5, 1, 1) from SPDet l "
                       "cross join SP h on h.SPId = l.SpId where l.PrdId = ? and h.NewId = ? and h.OldId = ? "
                       "and h.DocId = ? and h.DocDate < ? order by h.DocDate desc, h.SPId desc, l.SpDetId desc "
                       "limit 1"),
        {q.productId, q.companyId, q.yearId, q.docId, services::isoDayAfter(q.date)});
    if (rs.empty())
        return std::nullopt;
    LastPurchaseLine l;
    l.spId = rs.field(0, 0).toInt();
    l.spDetId = rs.field(0, 1).toInt();
    l.unitId = int(rs.field(0, 2).toInt());
    l.typedRate = rs.field(0, 3).toDouble();
    l.rate = rs.field(0, 4).toDouble();
    l.mrp = rs.field(0, 5).toDouble();
    l.disc1Rate = rs.field(0, 6).toDouble();
    l.disc3Rate = rs.field(0, 7).toDouble();
    l.stockistRate = rs.field(0, 8).toDouble();
    l.retailRate = rs.field(0, 9).toDouble();
    l.taxRate = rs.field(0, 10).toDouble();
    l.taxType = rs.field(0, 11).toString();
    return l;
}

LastPurchaseFill GetLstPurRate(db::Connection& mst, db::Connection& year, const LastPurchaseQuery& q,
                               const PurchaseTaxLayout& tax)
{
    LastPurchaseFill f;
    const std::optional<LastPurchaseLine> src = lastPurchaseLine(year, q);
    if (!src) {
        f.actualRate = cell(services::rates::productRate(mst, q.date, long(q.productId), q.unitId, long(q.partyId),
                                                         int(q.godownId), services::rates::kPurchase, q.companyId));
        f.rate = f.actualRate;
        datedTax(mst, q, tax, f);
        return f;
    }
    f.fromLine = true;
    f.unitId = src->unitId;
    const db::Recordset unit =
        mst.query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {src->unitId});
    f.unitName = unit.empty() ? QString() : unit.field(0, 0).toString();
    f.actualRate = cell(src->rate);
    f.mrp = cell(src->mrp);
    f.stockistRate = cell(src->stockistRate);
    f.retailRate = cell(src->retailRate);
    f.taxType = src->taxType;
    f.taxRate = cell(src->taxRate);
    datedTax(mst, q, tax, f);
    f.discRate = cell(src->disc1Rate);
    f.discRate2 = cell(src->disc3Rate);
    // The second discount is taken on what the first leaves: 200 at 10 and 5 percent gives 20,
    // then 180 * 5 / 100 = 9.
    f.discVal = cell(f.discRate * f.actualRate / 100);
    f.discVal2 = cell((f.actualRate - f.discVal) * f.discRate2 / 100);
    // A rate that includes the tax carries no discounts.
    const QString included = QStringLiteral("6");
    f.taxIncluded = tax.position == 1 ? tax.footerTaxCode.trimmed() == included : f.taxType.trimmed() == included;
    // Cleared before taxVal is worked out, so a tax on the rate is then reckoned on the full
    // actualRate.
    if (f.taxIncluded)
        f.discRate = f.discVal = f.discRate2 = f.discVal2 = 0;
    // With rate 200, discounts of 29 and 12 percent tax, the tax is 171 * 12 / 100 = 20.52 and the
    // total 191.52; on an MRP of 250 the tax would be 30, whatever the discounts.
    f.taxVal = tax.base == 1 ? cell(f.taxRate * f.mrp / 100)
                             : cell((f.actualRate - (f.discVal + f.discVal2)) * f.taxRate / 100);
    f.rate = cell(src->typedRate);
    f.amount = f.actualRate;
    f.total = cell(f.amount - (f.discVal + f.discVal2) + f.taxVal);
    return f;
}

} // namespace vv::itemdocs
