/*
 * Turns the criteria of a tax register window into a report job: a template name, named
 * parameters, a bound filter and the data files to open. taxRegisterJob drives the rest and picks
 * the template first, because that name later decides whether the work file and the run id are
 * handed over. The heading and the filter both ask typedRate whether a rate was typed, so they
 * agree on that. No query runs here and nothing is kept between calls.
 */
#include "services/reports/tax/register.h"

#include <QLocale>

namespace vv::reports::tax {

namespace {

// The two sales lists differ by document kind 5 alone, which is also the whole cash memo list; a
// kind added to one has to go into the other to keep that.
const std::vector<int> kSales{2, 7, 14, 57, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 146, 148, 210};
const std::vector<int> kSalesAndCashMemo{2,   5,   7,   14,  57,  93,  108, 110, 112, 114,
                                         116, 118, 120, 122, 124, 135, 141, 146, 148, 210};
const std::vector<int> kPurchase{1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170};
const std::vector<int> kSalesReturn{11, 80, 90, 96, 142};
const std::vector<int> kPurchaseReturn{12, 81, 91, 97};
const std::vector<int> kCashMemo{5};

bool salesSide(int kind) { return kind == 1 || kind == 3; }
bool linesKind(int kind) { return kind == 1 || kind == 2; }

// The C locale keeps the month names English whatever the machine's settings.
QString day(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

// An index outside the list falls back to entry 0, whose code 0 adds no tax type condition: with
// eight entries, 7 is the last index used as it stands, and -1 or 8 gives "All taxes".
const TaxTypeEntry& taxType(const TaxRegisterCriteria& c)
{
    const int n = static_cast<int>(std::size(kTaxTypes));
    return kTaxTypes[c.taxTypeIndex >= 0 && c.taxTypeIndex < n ? c.taxTypeIndex : 0];
}

bool reverseTemplate(const QString& name)
{
    return name == QLatin1String("RptTaxRegDtPrdRGrp.rpt") || name == QLatin1String("RptTaxRegRGrpSum.rpt");
}

QString templateFor(const TaxRegisterCriteria& c)
{
    // The bill-wise kinds are settled before the other options are looked at. taxRegisterJob tests
    // the same two kinds to add the summary, so the template and its sub-report data must change
    // together.
    if (c.kind == 3 || c.kind == 4)
        return QStringLiteral("RptTaxReg.rpt");
    if (c.window == RegisterWindow::BillWise || !c.withProducts) {
        // The reverse summary is the sales register's alone.
        if (c.window == RegisterWindow::ProductWise && c.kind == 1 && c.reverse)
            return QStringLiteral("RptTaxRegRGrpSum.rpt");
        return QStringLiteral("RptTaxRegDt.rpt");
    }
    // Tested before detail, so a reverse register with products uses one template for kinds 1 and
    // 2, whether "Detail" or "Short" is chosen.
    if (c.reverse)
        return QStringLiteral("RptTaxRegDtPrdRGrp.rpt");
    if (!c.detail)
        return QStringLiteral("RptTaxRegDtPrdSalTin.rpt");
    return c.kind == 1 ? QStringLiteral("RptTaxRegDtPrdSal.rpt") : QStringLiteral("RptTaxRegDtPrd.rpt");
}

// The period, kinds, company and year every register starts with.
report::ReportFilter selection(const TaxRegisterCriteria& c)
{
    report::ReportFilter f;
    f.where(QStringLiteral("SP.DocDate >= ?"), {c.from.toString(Qt::ISODate)});
    f.where(QStringLiteral("SP.DocDate < ?"), {c.to.addDays(1).toString(Qt::ISODate)});
    db::Params kinds;
    for (int k : registerKinds(c))
        kinds.emplace_back(k);
    f.in(QStringLiteral("SP.DocId"), kinds);
    f.equals(QStringLiteral("SP.NewId"), c.companyId);
    f.equals(QStringLiteral("SP.OldId"), c.yearId);
    // The bill-wise window ends here: an account, rate or tax type left in the criteria has no
    // effect on it, just as a cost centre has none on the product-wise one.
    if (c.window == RegisterWindow::BillWise) {
        if (c.costId != 0)
            f.equals(QStringLiteral("SP.CostId"), c.costId);
        return f;
    }
    if (c.accountId != 0)
        f.equals(QStringLiteral("SP.Act2Id"), c.accountId);
    const bool lines = linesKind(c.kind);
    // A typed 0 is a rate like any other and adds the condition; it is the empty optional, not the
    // value 0, that leaves it out.
    if (const std::optional<double> rate = typedRate(c.rateText))
        // A line's tax rate as the line view gives it: its own, or the footer's
        // on a bill taxed in the footer.
        f.equals(lines ? QStringLiteral("SPDet.TaxRate") : QStringLiteral("SP.STaxRate"), *rate);
    const TaxTypeEntry& type = taxType(c);
    if (type.code != 0) {
        // The 14 of "No tax" is a list code and is not itself compared with stored data. The other
        // codes are compared as text with the trimmed column, so code 1 matches a stored "1 " but
        // not "11".
        const QString code = type.code == kNoTaxCode ? QString(QLatin1String("")) : QString::number(type.code);
        f.where(lines ? QStringLiteral("coalesce(trim(substr(SPDet.PrdExt5, 1, 2)), '') = ?")
                      : QStringLiteral("coalesce(trim(SP.STaxType), '') = ?"),
                {code});
    }
    return f;
}

} // namespace

std::vector<int> registerKinds(const TaxRegisterCriteria& c)
{
    const bool sales = salesSide(c.kind);
    if (c.window == RegisterWindow::BillWise)
        // The bill-wise sales register lists the retail invoice (210) as well.
        return sales ? kSalesAndCashMemo : kPurchase;
    // On the purchase side the first two options give the same list, and CashMemo gives an empty
    // one.
    switch (c.option) {
    case RegisterOption::Sales:
        return sales ? kSales : kPurchase;
    case RegisterOption::SalesAndCashMemo:
        return sales ? kSalesAndCashMemo : kPurchase;
    case RegisterOption::CashMemo:
        return sales ? kCashMemo : std::vector<int>{};
    case RegisterOption::Return:
        return sales ? kSalesReturn : kPurchaseReturn;
    }
    return {};
}

// Checks just the start of the trimmed text, an optional sign, an optional point and then a digit,
// and leaves the conversion to db::leadingNumber. Thus " 12.5 %" and "-.5" count as rates, while
// "+", "." and "abc" do not.
std::optional<double> typedRate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    if (t[i] == u'+' || t[i] == u'-')
        ++i;
    // A lone sign leaves i at the end of the text, so the bound is tested before another character
    // is read.
    if (i < t.size() && t[i] == u'.')
        ++i;
    if (i >= t.size() || !t[i].isDigit())
        return std::nullopt;
    return db::leadingNumber(t);
}

std::optional<QString> registerHeading(const TaxRegisterCriteria& c)
{
    const bool sales = salesSide(c.kind);
    const QString period = day(c.from) + QStringLiteral(" To ") + day(c.to);
    if (c.window == RegisterWindow::BillWise)
        return (sales ? QStringLiteral("Tax Register Sales From ") : QStringLiteral("Tax Register Purchase From "))
               + period;
    // Holds for purchases too; taxRegisterJob then leaves RptHead out of the parameters
    // altogether.
    if (c.option == RegisterOption::SalesAndCashMemo || c.option == RegisterOption::CashMemo)
        return std::nullopt;
    const bool rate = typedRate(c.rateText).has_value();
    const bool ret = c.option == RegisterOption::Return;
    QString what;
    if (sales)
        what = !ret ? QStringLiteral(" Tax Register Sales of ")
                    : (rate ? QStringLiteral(" Tax Register Sales return of ")
                            : QStringLiteral(" Tax Register Sales Return of "));
    else
        what = !ret ? QStringLiteral(" Tax Register Purchase of ") : QStringLiteral(" Tax Register Purchase return of ");
    // The literals carry their own spaces. Kind 1 with VAT, account text "Cash" and rate 12.5
    // gives "VAT Tax Register Sales of Cash for the period from ... @ 12.5 %".
    QString h = QString::fromLatin1(taxType(c).text) + what + c.accountName
                + (sales ? QStringLiteral(" for the period from ") : QStringLiteral(" From ")) + period;
    // Shows the text as typed, not the number the filter compares.
    if (rate)
        h += QStringLiteral(" @ ") + c.rateText + QStringLiteral(" %");
    return h;
}

TaxRegisterJob taxRegisterJob(const TaxRegisterCriteria& c)
{
    TaxRegisterJob j;
    j.templateName = templateFor(c);
    j.parameters = {{QStringLiteral("CompName"), c.compName},
                    {QStringLiteral("CompAdd1"), c.compAdd1},
                    {QStringLiteral("CompAdd2"), c.compAdd2},
                    {QStringLiteral("CompCity"), c.compCity}};
    if (const std::optional<QString> heading = registerHeading(c))
        j.parameters.emplace_back(QStringLiteral("RptHead"), *heading);
    if (c.window == RegisterWindow::ProductWise)
        j.parameters.emplace_back(QStringLiteral("Commdt"), QStringLiteral("Medc & Surg"));
    j.filter = selection(c);
    j.dataFiles = {QStringLiteral("masters"), QStringLiteral("year")};
    // These templates read the rows of one TempTax run, so RevTaxCalc must have written it, and
    // its id be in reverseRun, before the job is built.
    if (reverseTemplate(j.templateName)) {
        j.dataFiles << QStringLiteral("work");
        j.parameters.emplace_back(QStringLiteral("TempId"), c.reverseRun);
    }
    if (c.kind == 3 || c.kind == 4) {
        j.summary = true;
        // Copied once the main filter is complete; a condition added to j.filter after this would
        // not reach the summary.
        j.summaryFilter = j.filter;
        j.summaryFiles = {QStringLiteral("year")};
    }
    return j;
}

} // namespace vv::reports::tax
