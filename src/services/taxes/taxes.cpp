/*
 * Calculates the tax and the net rate of an item line, and reads party types and dated product
 * taxes from the database. The calculations work on their arguments alone, while the look-ups take
 * the connection they are to read. Each library routine at the end wraps one service function;
 * those that can fail turn an exception into a message and a 0, which a caller cannot tell from a
 * true 0.
 */
#include "services/taxes/taxes.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/messages.h"
#include "services/servicecommon.h"

namespace vv::services::taxes {

namespace {
// A double divided by zero gives infinity or NaN without any error, and that would flow on into
// the amounts. Throwing here lets CalcTax and RateExclTax report it instead.
double divide(double a, double b)
{
    if (b == 0)
        throw ServiceError(11, QStringLiteral("Division by zero"));
    return a / b;
}

// Positions count from 1 but QString::mid counts from 0, so position 10 reads index 9. A text that
// is too short yields an empty piece, not an error.
int leadingDigit(const QString& text, int position)
{
    return static_cast<int>(db::leadingNumber(text.mid(position - 1, 1)));
}
} // namespace

double lineTax(double amount, double taxRate, double taxAmount, int taxType)
{
    // A positive rate wins and taxAmount is then not read. At 18 percent an included tax on 118 is
    // 118 - 118 / 1.18 = 18; added on top of 100 it is also 18.
    if (taxRate > 0)
        return taxType == kTaxIncluded ? amount - amount / (1 + taxRate / 100) : amount * taxRate / 100;
    // The result is now a percentage, not an amount. Included: amount 118 with tax 18 gives (118 /
    // 100 - 1) * 100 = 18; on top: amount 100 with tax 18 gives 18. The test on amount keeps the
    // second formula from dividing by 0, and divide throws when an included tax equals the amount.
    if (taxAmount > 0 && amount > 0)
        return taxType == kTaxIncluded ? (divide(amount, amount - taxAmount) - 1) * 100 : taxAmount * 100 / amount;
    return 0;
}

double rateExclTax(double rate, double quantity, double taxRate, double taxAmount, int taxType)
{
    if (taxType != kTaxIncluded)
        return rate;
    // The tax amount belongs to the whole line, so the rate is first extended by the quantity.
    // With quantity 10, rate 118 and tax amount 180 the net rate is (1180 - 180) / 10 = 100. A
    // quantity of 0 throws once a tax rate or tax amount is given.
    const double lineAmount = quantity * rate;
    if (taxRate > 0)
        return divide(lineAmount / (1 + taxRate / 100), quantity);
    if (taxAmount > 0)
        return divide(lineAmount - taxAmount, quantity);
    return rate;
}

QString taxTypeName(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("VATE");
    case 2:
        return QStringLiteral("CST");
    case 3:
        return QStringLiteral("LST");
    case 4:
        return QStringLiteral("RST");
    case 5:
        return QStringLiteral("Service Tax");
    case 6:
        return QStringLiteral("RSTI");
    default:
        return {};
    }
}

int companyPartyType(db::Connection& sys, int companyId)
{
    const db::Recordset rs = sys.query(QStringLiteral("SELECT NewRes1 FROM NewMst WHERE NewId = ?"), {companyId});
    // A company without a row reads as 0, the same as one with no party type.
    return rs.empty() ? 0 : leadingDigit(rs.field(0, 0).toString(), 10);
}

int accountPartyType(db::Connection& mst, long accountId)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT MWLL FROM ActDet WHERE ActId = ?"), {accountId});
    return rs.empty() ? 0 : leadingDigit(rs.field(0, 0).toString(), 1);
}

// The subquery picks the set's date without looking at the rate; testing the rate there too would
// bring back an older set that a newer one without rates has replaced. With sets of 1 April 2023
// at 12 and 1 April 2024 at 18, 31 March 2024 gives 12 and the next day 18.
std::optional<LineTaxOf> productTaxOn(db::Connection& mst, int companyId, long productId, const QDate& date)
{
    constexpr int kServiceTax = 5, kLineServiceTax = 9;
    // The product and date index finds the product's sets; the company's test
    // stays off its index. A date stored with a time counts by its day.
    const db::Recordset rs = mst.query(
        QStringLiteral("select TaxId, PrdTaxRate from PrdTax where PrdId = ?1 and +NewId = ?2 and PrdTaxRate > 0 "
                       "and substr(PrdTaxDate, 1, 10) = (select max(substr(PrdTaxDate, 1, 10)) from PrdTax "
                       "where PrdId = ?1 and +NewId = ?2 and substr(PrdTaxDate, 1, 10) <= ?3) "
                       "order by TaxId limit 1"),
        {productId, companyId, date});
    if (rs.empty())
        return std::nullopt;
    const int kind = static_cast<int>(rs.field(0, 0).toInt());
    return LineTaxOf{kind == kServiceTax ? kLineServiceTax : kind, rs.field(0, 1).toDouble()};
}

} // namespace vv::services::taxes

namespace vv {

namespace {
void showCalculationError()
{
    ui::MsgBox(QStringLiteral("Error while calculating tax.\n") + services::describeCurrentError().description,
               ui::vbCritical, QStringLiteral("Calculation Error"));
}
} // namespace

double CalcTax(double amount, double taxRate, double taxAmount, int taxType)
{
    try {
        return services::taxes::lineTax(amount, taxRate, taxAmount, taxType);
    } catch (...) {
        showCalculationError();
        return 0;
    }
}

double RateExclTax(double rate, double quantity, double taxRate, double taxAmount, int taxType)
{
    try {
        return services::taxes::rateExclTax(rate, quantity, taxRate, taxAmount, taxType);
    } catch (...) {
        showCalculationError();
        return 0;
    }
}

QString TaxTypeName(int code) { return services::taxes::taxTypeName(code); }

int GetCompPartyType(db::Connection* cn, int)
{
    // The type is the open company's: the company id passed is not read.
    try {
        return services::taxes::companyPartyType(services::opened(cn), ctx().gNewId);
    } catch (...) {
        showStepError(QStringLiteral("Party Type"), services::describeCurrentError());
        return 0;
    }
}

int GetActPartyType(db::Connection* cn, long accountId)
{
    try {
        // The connection is checked inside the try, so that what opened throws also ends in the
        // message.
        return services::taxes::accountPartyType(services::opened(cn), accountId);
    } catch (...) {
        showStepError(QStringLiteral("Party Type"), services::describeCurrentError());
        return 0;
    }
}

} // namespace vv
