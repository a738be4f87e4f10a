/*
 * Recomputes a line's figures step by step in C++ and builds the matching SQL expressions, each
 * later figure resting on the rounded earlier ones. The stored-figure expressions instead read
 * values already written, so they hold only after the recalculation's write.
 */
#include "services/sales/recalcline.h"

#include "common/libnum.h"

namespace vv::services::sales {

RecalcLineOut recalcLine(const RecalcLineIn& in)
{
    RecalcLineOut o;
    o.gross = in.qty * in.rate;
    o.disc1 = RoundNum(o.gross * in.disc1Rate / 100);
    // Taken on what the first discount leaves: gross 1000 at 10% and 5% gives 100, then 45, and
    // 12% tax on 855 is 102.60.
    o.disc3 = RoundNum((o.gross - o.disc1) * in.disc3Rate / 100);
    const QString type = in.prdExt5.left(1);
    const double tax = RoundNum((o.gross - o.disc1 - o.disc3) * in.exRate / 100);
    if (type == QLatin1String("1"))
        o.tax1 = tax;
    else if (type == QLatin1String("2"))
        o.tax2 = tax;
    o.net = RoundNum(o.gross - o.disc1 - o.disc3 + o.tax1 + o.tax2 + in.addOn);
    return o;
}

namespace {
// SQLite's round() rounds the value as it reads, halves away from zero, as
// RoundNum does.
QString r2(const QString& e) { return QStringLiteral("round(%1, 2)").arg(e); }
} // namespace

const RecalcLineSql& recalcLineSql()
{
    static const RecalcLineSql s = [] {
        RecalcLineSql x;
        x.gross = QStringLiteral("(coalesce(Qty, 0) * coalesce(Rate, 0))");
        x.disc1 = r2(x.gross + QStringLiteral(" * coalesce(Disc1Rate, 0) / 100"));
        x.disc3 = r2(QStringLiteral("(%1 - %2) * coalesce(Disc3Rate, 0) / 100").arg(x.gross, x.disc1));
        x.tax = r2(QStringLiteral("(%1 - %2 - %3) * coalesce(ExRate, 0) / 100").arg(x.gross, x.disc1, x.disc3));
        // A Null PrdExt5 makes the test Null, so CASE falls to ELSE and the line has no tax.
        x.tax1 = QStringLiteral("(CASE WHEN substr(PrdExt5, 1, 1) = '1' THEN %1 ELSE 0 END)").arg(x.tax);
        x.tax2 = QStringLiteral("(CASE WHEN substr(PrdExt5, 1, 1) = '2' THEN %1 ELSE 0 END)").arg(x.tax);
        // Reassigned last, because tax1 and tax2 are built from the plain amount held here until
        // now.
        x.tax = QStringLiteral("(CASE WHEN substr(PrdExt5, 1, 1) IN ('1', '2') THEN %1 ELSE 0 END)").arg(x.tax);
        return x;
    }();
    return s;
}

QString storedLineNetSql()
{
    // ExPUnit is added whatever the tax type.
    return r2(QStringLiteral("coalesce(Qty, 0) * coalesce(Rate, 0) - coalesce(Disc1Val, 0) - coalesce(Disc3Val, 0) "
                             "+ coalesce(ExPUnit, 0) + coalesce(AddOnFG, 0)"));
}
QString storedTax1Sql()
{
    return QStringLiteral("(CASE WHEN substr(PrdExt5, 1, 1) = '1' THEN coalesce(ExPUnit, 0) ELSE 0 END)");
}
QString storedTax2Sql()
{
    return QStringLiteral("(CASE WHEN substr(PrdExt5, 1, 1) = '2' THEN coalesce(ExPUnit, 0) ELSE 0 END)");
}

} // namespace vv::services::sales
