#include "services/sales/lineamounts.h"

#include "common/context.h"
#include "common/libnum.h"
#include "platform/report/reportjob.h"

#include <algorithm>
#include <initializer_list>

namespace vv::services::lines {

namespace {

// The kinds of this program's entry windows. The trading challan (10) is
// left out: its lines keep no second discount, tax or rounding, so it reads
// as the imported challan of the same kind, whose Disc2Val is a discount.
constexpr int kOwnKinds[] = {7, 77, 82, 83, 92, 93, 94, 95, 96, 97, 99, 100, 101, 118, 120, 191, 192, 210};
// The sales invoice's kinds (with the account-wise bills written as it is).
constexpr int kSalesKinds[] = {93, 118, 120, 210};
constexpr int kPurchaseKinds[] = {92, 94};
constexpr int kTrading = 7;
constexpr int kChallan = 95;
constexpr int kTaxIncluded = 6;

template <size_t N>
bool in(const int (&kinds)[N], int docId)
{
    return std::find(std::begin(kinds), std::end(kinds), docId) != std::end(kinds);
}

template <size_t N>
QString list(const int (&kinds)[N])
{
    QStringList out;
    for (const int k : kinds)
        out << QString::number(k);
    return out.join(u',');
}

double r2(double v) { return RoundNum(v, 2); }

// The tax type code: the number in the first character of PrdExt5.
int taxCode(const QString& prdExt5)
{
    const QString c = prdExt5.left(1);
    return c.isEmpty() || !c.at(0).isDigit() ? 0 : c.toInt();
}

// Whether a tax included in the MRP stays out of the net: the kind's form
// reckons the tax on the MRP.
bool includedOnMrp(int docId, const LineRules& r)
{
    if (in(kSalesKinds, docId))
        return r.salesTaxBase == 1;
    if (in(kPurchaseKinds, docId))
        return r.purchaseTaxBase == 1;
    return docId == kChallan && r.challanTaxBase == 1;
}

int optionDigit(const QString& options, int position)
{
    const QString c = options.mid(position - 1, 1);
    return c.isEmpty() || !c.at(0).isDigit() ? 0 : c.toInt();
}

} // namespace

bool ownKind(int docId) { return in(kOwnKinds, docId); }

bool secondDiscountInDisc3(int docId) { return ownKind(docId); }

LineRules lineRulesOf(db::Connection& settings, int companyId, int yearId)
{
    LineRules r;
    const auto options = [&](const char* form) {
        const db::Recordset rs = settings.query(
            QStringLiteral("Select Ext1 from FormDef where upper(trim(FormName)) = ? and NewId = ? and OldId = ?"),
            {QString::fromLatin1(form).toUpper(), companyId, yearId});
        return rs.empty() ? QString() : rs.field(0, 0).toString();
    };
    // A position or base of neither 1 nor 2 counts as 2, as a form without settings.
    const auto pick = [](int v) { return v == 1 ? 1 : 2; };
    const QString sales = options("FrmSalesPhrmI");
    r.salesTaxPosition = pick(optionDigit(sales, 4));
    r.salesTaxBase = pick(optionDigit(sales, 6));
    r.purchaseTaxBase = pick(optionDigit(options("FrmPurPhrmI"), 6));
    r.challanTaxBase = pick(optionDigit(options("FrmDCPhrm"), 6));
    r.tradingTaxPosition = pick(optionDigit(options("FrmSalesBill"), 4));
    return r;
}

LineRules currentLineRules()
{
    const Context& c = ctx();
    if (!c.gCnSet)
        return {};
    try {
        return lineRulesOf(*c.gCnSet, c.gNewId, c.gYearId);
    } catch (const db::Error&) {
        // A settings file without its forms: the defaults.
        return {};
    }
}

LineAmounts lineAmounts(int docId, const itemdocs::ItemLine& l, const LineRules& rules)
{
    LineAmounts a;
    const bool own = ownKind(docId);
    const double amount = l.Qty * l.Rate;
    a.gross = r2(amount);
    a.disc1 = r2(l.Disc1Val);
    a.disc2 = r2(own ? l.Disc3Val : l.Disc2Val + l.Disc3Val);
    a.taxable = r2(amount - a.disc1 - a.disc2);
    a.tax = docId == kTrading ? l.Disc2Val : l.ExPUnit;
    a.taxRate = docId == kTrading ? l.Disc2Rate : l.ExRate;
    if (own && !(includedOnMrp(docId, rules) && taxCode(l.PrdExt5) == kTaxIncluded))
        a.taxAdded = a.tax;
    a.addOn = own && in(kSalesKinds, docId) ? l.AddOnFG : 0;
    a.net = r2(amount - a.disc1 - a.disc2 + a.taxAdded + a.addOn);
    return a;
}

double documentCharges(const itemdocs::ItemDoc& d, const LineRules& rules)
{
    const bool own = ownKind(d.DocId);
    const bool tradingInProducts = d.DocId == kTrading && rules.tradingTaxPosition == 2;
    const bool freeGoods = d.DocId != kTrading && !(in(kSalesKinds, d.DocId) && rules.salesTaxPosition == 2);
    return -d.DiscVal + (tradingInProducts ? 0 : d.STaxVal) + d.SurVal + d.AddOthVal - d.LessOthVal
           + (freeGoods ? d.TOTVal : 0) + (own ? d.RoundUp : 0);
}

LineSql lineSql(const QString& s, const QString& d, const LineRules& rules)
{
    const auto z = [](const QString& alias, const char* column) {
        return QStringLiteral("coalesce(%1.%2, 0)").arg(alias, QString::fromLatin1(column));
    };
    const QString kind = s + QStringLiteral(".DocId");
    const QString own = kind + QStringLiteral(" IN (") + list(kOwnKinds) + u')';
    const QString sales = kind + QStringLiteral(" IN (") + list(kSalesKinds) + u')';
    const QString trading = kind + QStringLiteral(" = ") + QString::number(kTrading);
    const QString qty = z(d, "Qty"), rate = z(d, "Rate");
    const QString amount = u'(' + qty + QStringLiteral(" * ") + rate + u')';

    LineSql x;
    x.freeQty = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(trading, z(d, "Qty3"), z(d, "Qty1"));
    x.baseQty = QStringLiteral("(CASE WHEN %1 + %2 = 0 THEN 0 WHEN %3.BasQty IS NULL THEN %1 "
                               "ELSE round(%3.BasQty * %1 / (%1 + %2), 2) END)")
                    .arg(qty, x.freeQty, d);
    x.gross = QStringLiteral("round(%1, 2)").arg(amount);
    x.disc1 = QStringLiteral("round(%1, 2)").arg(z(d, "Disc1Val"));
    x.disc2 = QStringLiteral("round(CASE WHEN %1 THEN %2 ELSE %3 + %2 END, 2)").arg(own, z(d, "Disc3Val"), z(d, "Disc2Val"));
    const QString lineTax = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(trading, z(d, "Disc2Val"), z(d, "ExPUnit"));
    x.tax = lineTax;
    // The rate as stored: a missing rate stays missing (the VAT break-up counts it apart).
    x.taxRate = QStringLiteral("(CASE WHEN %1 THEN %2.Disc2Rate ELSE %2.ExRate END)").arg(trading, d);

    // The tax the net leaves out: a type-6 tax in the MRP on the forms that reckon on it.
    QStringList included;
    const QString code = QStringLiteral("CAST(substr(coalesce(%1.PrdExt5, ''), 1, 1) AS INTEGER) = %2").arg(d).arg(kTaxIncluded);
    if (rules.salesTaxBase == 1)
        included << QStringLiteral("(%1 AND %2)").arg(sales, code);
    if (rules.purchaseTaxBase == 1)
        included << QStringLiteral("(%1 IN (%2) AND %3)").arg(kind, list(kPurchaseKinds), code);
    if (rules.challanTaxBase == 1)
        included << QStringLiteral("(%1 = %2 AND %3)").arg(kind).arg(kChallan).arg(code);
    x.taxAdded = included.isEmpty()
                     ? QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(own, lineTax)
                     : QStringLiteral("(CASE WHEN NOT (%1) OR %2 THEN 0 ELSE %3 END)").arg(own, included.join(QStringLiteral(" OR ")), lineTax);
    x.addOn = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(sales, z(d, "AddOnFG"));
    x.taxable = QStringLiteral("round(%1 - %2 - %3, 2)").arg(amount, x.disc1, x.disc2);
    x.net = QStringLiteral("round(%1 - %2 - %3 + %4 + %5, 2)").arg(amount, x.disc1, x.disc2, x.taxAdded, x.addOn);

    const QString footerTax = rules.tradingTaxPosition == 2
                                  ? QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2 END)").arg(trading, z(s, "STaxVal"))
                                  : z(s, "STaxVal");
    const QString freeGoods = rules.salesTaxPosition == 2
                                  ? QStringLiteral("(CASE WHEN %1 OR %2 THEN 0 ELSE %3 END)").arg(trading, sales, z(s, "TOTVal"))
                                  : QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2 END)").arg(trading, z(s, "TOTVal"));
    x.charges = QStringLiteral("(%1 + %2 + %3 - %4 + %5 - %6 + (CASE WHEN %7 THEN %8 ELSE 0 END))")
                    .arg(footerTax, z(s, "SurVal"), z(s, "AddOthVal"), z(s, "LessOthVal"), freeGoods, z(s, "DiscVal"),
                         own, z(s, "RoundUp"));
    return x;
}

QString headerTaxedSql(const QString& s, const QString& d)
{
    return QStringLiteral("(coalesce(%1.STaxVal, 0) <> 0 AND coalesce(substr(%2.PrdExt5, 1, 1), '') NOT IN ('1', '2'))")
        .arg(s, d);
}

QString lineViewSql(const QString& schema, const LineRules& rules)
{
    const LineSql x = lineSql(QStringLiteral("k"), QStringLiteral("d"), rules);
    const QString first =
        QStringLiteral("d.SpDetId = (SELECT f.SpDetId FROM %1.SPDet f WHERE f.SpId = d.SpId ORDER BY f.SrNo, "
                       "f.SpDetId LIMIT 1)")
            .arg(schema);
    // A line's tax rate is its own; a line without a tax of its own is at the footer's rate.
    const QString taxRate =
        QStringLiteral("(CASE WHEN coalesce(%1, 0) <> 0 OR %2 <> 0 THEN coalesce(%1, 0) ELSE coalesce(k.STaxRate, 0) END)")
            .arg(x.taxRate, x.tax);
    // The header's tax, on the first line, when it is the tax of any line of the document.
    const QString docTax =
        QStringLiteral("CASE WHEN coalesce(k.STaxVal, 0) <> 0 AND %1 AND EXISTS (SELECT 1 FROM %2.SPDet h WHERE "
                       "h.SpId = d.SpId AND %3) THEN round(k.STaxVal, 2) ELSE 0 END")
            .arg(first, schema, headerTaxedSql(QStringLiteral("k"), QStringLiteral("h")));
    return QStringLiteral("SELECT d.*, k.DocId AS DocId, %1 AS FreeQty, %2 AS BaseQty, %3 AS Gross, %4 AS Disc1, "
                          "%5 AS Disc2, %6 AS Taxable, %7 AS TaxRate, round(%8, 2) AS Tax, round(%9, 2) AS AddOn, "
                          "%10 AS Net, round(%12, 2) AS Charges, CASE WHEN %11 THEN 1 ELSE 0 END AS FirstLine, "
                          "CASE WHEN %11 THEN round(%12, 2) ELSE 0 END AS DocCharges, %14 AS DocTax "
                          "FROM %13.SPDet d JOIN %13.SP k ON k.SPId = d.SpId")
        .arg(x.freeQty, x.baseQty, x.gross, x.disc1, x.disc2, x.taxable, taxRate, x.tax, x.addOn)
        .arg(x.net, first, x.charges, schema, docTax);
}

void createLineView(db::Connection& cn, const QString& schema, const LineRules& rules)
{
    cn.execute(QStringLiteral("DROP VIEW IF EXISTS temp.") + kLineView);
    cn.execute(QStringLiteral("CREATE TEMP VIEW ") + kLineView + QStringLiteral(" AS ") + lineViewSql(schema, rules));
}

namespace {
// Every report session that attaches a year file reads its lines through the view.
const bool kRegistered = [] {
    report::addSessionPreparer([](db::Connection& cn, const QStringList& aliases) {
        if (!aliases.contains(QStringLiteral("year")))
            return;
        const db::Recordset rs = cn.query(QStringLiteral(
            "SELECT count(*) FROM year.sqlite_master WHERE type = 'table' AND name IN ('SP', 'SPDet')"));
        if (rs.field(0, 0).toInt() == 2)
            createLineView(cn, QStringLiteral("year"), currentLineRules());
    });
    return true;
}();
} // namespace

} // namespace vv::services::lines
