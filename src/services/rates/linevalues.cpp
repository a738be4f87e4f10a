/*
 * Reads values back from stored lines: the tax type or rate a product last carried, and the net
 * price per unit of one line. The net rate goes through three parts that have to stay in step:
 * lineRateColumns writes the select list, lineRateValues reads those columns by position, and
 * netRate does the arithmetic, so another query can use the three and get the same result. The
 * routines in vv wrap the throwing functions, show the error and give 0.
 */
#include "services/rates/linevalues.h"

#include "services/sales/lineamounts.h"

#include "common/context.h"

namespace vv::services::rates {

namespace {
// Raised by hand where a Null has to stop the look-up instead of passing for a value of 0.
ServiceError nullValue() { return ServiceError(94, QStringLiteral("Invalid use of Null")); }
} // namespace

double lastProductValue(db::Connection& year, long productId, int kind, int companyId, int yearId, int selector)
{
    if (selector != kSelTaxType && selector != kSelTaxRate)
        return 0;
    // Opening stock is chosen by the lowest OpStkId; no date takes part.
    if (kind == 99) {
        const db::Recordset rs = year.query(QStringLiteral("SELECT TaxType, TaxRate FROM OpStk WHERE NewId = ? AND "
                                                           "PrdId = ? AND OldId = ? AND DocId = 99 ORDER BY OpStkId "
                                                           "LIMIT 1"),
                                            {companyId, productId, yearId});
        if (rs.empty())
            return 0;
        // A tax type that does not begin with a number is 0.
        return selector == kSelTaxType ? db::leadingNumber(rs.field(0, 0).toString()) : rs.field(0, 1).toDouble();
    }
    // Within the newest document the first line of the product wins, since SpDetId runs upwards
    // here. No date bounds the search.
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT d.PrdExt5, d.ExRate FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = ? AND "
                       "d.PrdId = ? AND s.OldId = ? AND s.DocId = ? ORDER BY s.DocDate DESC, s.SPId DESC, d.SpDetId "
                       "LIMIT 1"),
        {companyId, productId, yearId, kind});
    if (rs.empty())
        return 0;
    if (selector == kSelTaxType) {
        if (rs.field(0, 0).isNull())
            throw nullValue();
        const QString ext = rs.field(0, 0).toString();
        // Only the first character counts: "5 x" gives 5, "12" gives 1, an empty text or a leading
        // letter gives 0. The test against 128 keeps out digits of other scripts, which isDigit
        // accepts.
        return !ext.isEmpty() && ext[0].isDigit() && ext[0].unicode() < 128 ? ext[0].digitValue() : 0;
    }
    if (rs.field(0, 1).isNull())
        throw nullValue();
    return rs.field(0, 1).toDouble();
}

double netRate(const LineRateValues& v)
{
    // All four percentages are taken of the same base and do not build on each other. Rate 50,
    // quantity 10 and discounts 20 and 30 give a base of 450; with 10 discount and 5 tax the net
    // is 450 - 45 + 22.5 = 427.5, or 42.75 a unit.
    const double base = v.rate * v.qty - v.disc1 - v.disc2;
    const double net = base - base * v.discRate / 100 + base * v.sTaxRate / 100 + base * v.addOthRate / 100
                       - base * v.lessOthRate / 100;
    return v.qty > 0 ? net / v.qty : net;
}

QString lineRateColumns(const QString& sp, const QString& det)
{
    // The order written here is the order in which lineRateValues fills the struct. The second
    // discount comes ready-made from lineSql, so it is not wrapped again.
    const auto z = [](const QString& col) { return QStringLiteral("coalesce(") + col + QStringLiteral(", 0)"); };
    return z(det + QStringLiteral(".Rate")) + QStringLiteral(", ") + z(det + QStringLiteral(".Qty")) + QStringLiteral(", ")
           + z(det + QStringLiteral(".Disc1Val")) + QStringLiteral(", ") + services::lines::lineSql(sp, det, {}).disc2
           + QStringLiteral(", ") + z(sp + QStringLiteral(".DiscRate"))
           + QStringLiteral(", ") + z(sp + QStringLiteral(".STaxRate")) + QStringLiteral(", ")
           + z(sp + QStringLiteral(".AddOthRate")) + QStringLiteral(", ") + z(sp + QStringLiteral(".LessOthRate"));
}

LineRateValues lineRateValues(const db::Recordset::Row& row, int first)
{
    // `first` lets a query put columns of its own ahead of the block; netLineRate starts at 0.
    const auto v = [&](int c) { return row[first + c].toDouble(); };
    return {v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7)};
}

double netLineRate(db::Connection& year, int companyId, int yearId, long documentId, long productId)
{
    // Stays 0 when no row arrives, which is the answer for a product not on the document.
    double rate = 0;
    year.forEach(QStringLiteral("SELECT ") + lineRateColumns(QStringLiteral("s"), QStringLiteral("d"))
                     + QStringLiteral(" FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = ? AND s.OldId = ? "
                                      "AND s.SPId = ? AND d.PrdId = ? ORDER BY d.SpDetId LIMIT 1"),
                 {companyId, yearId, documentId, productId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     rate = netRate(lineRateValues(r, 0));
                     return false;
                 });
    return rate;
}

} // namespace vv::services::rates

namespace vv {

using namespace services::rates;
using services::opened;

double GetLastPrdVal2(db::Connection* cnYear, long productId, int kind, int companyId, int yearId, int mode,
                      int selector, const QDate& date)
{
    Q_UNUSED(date);  // a document dated later counts as well
    // Tested before the connection is opened, so another mode gives 0 without a message.
    if (mode != 1)
        return 0;
    try {
        return lastProductValue(opened(cnYear), productId, kind, companyId, yearId, selector);
    } catch (...) {
        showStepError(QStringLiteral("Fun 01/18"), services::describeCurrentError());
        return 0;
    }
}

double GetNetLineRate(long documentId, long productId, db::Connection* cnYear)
{
    try {
        // Company and year limit the look-up along with the id, so a document of another company
        // or year gives 0.
        return netLineRate(opened(cnYear), ctx().gNewId, ctx().gYearId, documentId, productId);
    } catch (...) {
        showStepError(QStringLiteral("01/16"), services::describeCurrentError());
        return 0;
    }
}

} // namespace vv
