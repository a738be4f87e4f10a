#include "reports/tax/vatworkbook.h"

#include "common/context.h"
#include "common/libnum.h"

#include <QLocale>

namespace vv::reports {

namespace {

using F = TaxField;

struct SheetField {
    const char* title;
    const char* sub;
};

// Row 8 and row 9 of the standard layout, in TaxField order.
const SheetField kSheetFields[kTaxFieldCount] = {
    {"Date", "  "},          {"Doc No", " "},        {"Bill No", " "},         {"Bill Date", " "},
    {"Party", " "},          {"LST No", " "},        {"CST No", " "},          {"Excise Duty", "Basic"},
    {"Excise Duty", "Percentage"}, {"Excise Duty", "Value"}, {"Service Tax", "Basic"},
    {"Service Tax", "Percentage"}, {"Service Tax", "Value"}, {"ECess", " "},   {"HSE Cess", " "},
    {"VAT 0%", "VAT 0%"},    {"VAT 4%", "Basic"},    {"VAT 4%", "Value"},      {"VAT 5%", "Basic"},
    {"VAT 5%", "Value"},     {"VAT 12.5%", "Basic"}, {"VAT 12.5%", "Value"},   {"VAT Other", "Baseic"},
    {"VAT Other", "Value"},  {"CST", "Basic"},       {"CST", "Value"},         {"Add Other", " "},
    {"Less Other", " "},     {"Round Amt", " "},     {"Net Amt", " "},
};

QString sheetDate(const QDate& d)
{
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")) : QString();
}

QString dmyDashes(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MM-yyyy")); }

// The last bill row that still leaves the total row on the sheet.
int lastBillRow(const VatSheetCriteria& c) { return c.lastRow - 1; }

} // namespace

void writeSheetHeading(workbook::CellWriter& w, const VatSheetCriteria& c)
{
    const Context& x = ctx();
    w.set(QStringLiteral("C1"), x.gCompName);
    w.set(QStringLiteral("C2"), x.gCompAdd1 + QStringLiteral(" ") + x.gCompAdd2);
    w.set(QStringLiteral("C3"), x.gCompCity + QStringLiteral("-") + x.gCompPin + QStringLiteral(", ") + x.gCompState
                                    + QStringLiteral(", ") + x.gCompLine1);
    w.set(QStringLiteral("C4"), QStringLiteral("Phone: ") + x.gCompPhone + QStringLiteral(", ") + x.gCompLine2);
    w.set(QStringLiteral("C5"), QStringLiteral("Tax Summery Report."));
    w.set(QStringLiteral("C6"), QStringLiteral("From:") + dmyDashes(c.from) + QStringLiteral("  To:") + dmyDashes(c.to)
                                    + QStringLiteral(" Tax Type = ") + c.taxTypeText.trimmed()
                                    + QStringLiteral(" && Tax % = ") + c.taxPerText.trimmed());
}

SheetOutcome writeStandardSheet(workbook::CellWriter& w, const std::optional<TaxColumns>& columns, const VatBreakup& r,
                                const VatSheetCriteria& c)
{
    SheetOutcome out;
    writeSheetHeading(w, c);
    if (!columns)
        return out;
    std::vector<F> shown;
    for (int i = 0; i < kTaxFieldCount; ++i)
        if (columns->shown(static_cast<F>(i), c.docClass))
            shown.push_back(static_cast<F>(i));
    for (size_t k = 0; k < shown.size(); ++k) {
        const SheetField& f = kSheetFields[static_cast<int>(shown[k])];
        w.set(8, static_cast<int>(k), QString::fromLatin1(f.title));
        w.set(9, static_cast<int>(k), QString::fromLatin1(f.sub));
    }
    TaxAmounts totals{};
    int row = 10;
    char paise[kFmtPaiseChars];
    for (const BillRow& b : r.bills) {
        if (row > lastBillRow(c)) {
            ++out.leftOut;
            continue;
        }
        for (size_t k = 0; k < shown.size(); ++k) {
            const int col = static_cast<int>(k);
            switch (shown[k]) {
            case F::DocDate: w.set(row, col, sheetDate(b.docDate)); break;
            case F::BillNo: w.set(row, col, b.docNo); break;
            case F::BillNoNew: w.set(row, col, b.billNo); break;
            case F::BillDate: w.set(row, col, sheetDate(b.billDate)); break;
            case F::Party: w.set(row, col, b.partyName.trimmed()); break;
            case F::LSTNo: w.set(row, col, b.lstNo.trimmed()); break;
            case F::CSTNo: w.set(row, col, b.cstNo.trimmed()); break;
            default: {
                const double v = amountOf(b.sums, shown[k]);
                const int n = FmtPaise(v, paise);
                if (n >= 0)
                    w.set(row, col, paise, n);
                else
                    w.set(row, col, FmtNum(v, 0));
            }
            }
        }
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] += b.sums[i];
        ++row;
    }
    for (size_t k = 0; k < shown.size(); ++k) {
        const int col = static_cast<int>(k);
        if (shown[k] == F::Party)
            w.set(row, col, QStringLiteral("Total"));
        else if (isTaxAmount(shown[k]))
            w.set(row, col, FmtNum(amountOf(totals, shown[k]), 0));
    }
    return out;
}

SheetOutcome writeCustomSheet(workbook::CellWriter& w, bool exciseSet, const VatBreakup& r, const VatSheetCriteria& c)
{
    SheetOutcome out;
    writeSheetHeading(w, c);
    const bool purchase = isPurchaseClass(c.docClass);
    QStringList titles{QStringLiteral("Date"), QStringLiteral("Doc No")};
    if (purchase)
        titles << QStringLiteral("Bill No") << QStringLiteral("Bill Date");
    titles << QStringLiteral("Party") << QStringLiteral("LST No") << QStringLiteral("CST No");
    const int party = purchase ? 4 : 2;
    if (exciseSet)
        titles << QStringLiteral("Excise Basic") << QStringLiteral("Excise Value") << QStringLiteral("Ecess")
               << QStringLiteral("HECess") << QStringLiteral("Bill Amount");
    else
        titles << QStringLiteral("Tax Type") << QStringLiteral("Tax %") << QStringLiteral("Tax Value")
               << QStringLiteral("Bill Amount");
    for (int k = 0; k < titles.size(); ++k)
        w.set(8, k, titles[k]);
    const QString zero = FmtNum(0, 0);
    double totTax = 0, totNet = 0;
    int row = 10;
    for (const BillRow& b : r.bills) {
        if (row > lastBillRow(c)) {
            ++out.leftOut;
            continue;
        }
        QStringList cells{sheetDate(b.docDate), b.docNo};
        if (purchase)
            cells << b.billNo << sheetDate(b.billDate);
        cells << b.partyName << b.lstNo << b.cstNo;
        const double net = amountOf(b.sums, F::NetAmt);
        if (exciseSet)
            cells << zero << zero << zero << zero << FmtNum(net, 0);
        else
            cells << taxKindText(b.taxKind) << b.taxRate << FmtNum(b.taxVal, 0) << FmtNum(net, 0);
        for (int k = 0; k < cells.size(); ++k)
            w.set(row, k, cells[k]);
        totTax += b.taxVal;
        totNet += net;
        ++row;
    }
    if (purchase && !exciseSet)
        w.set(row, 2, QStringLiteral(" "));
    w.set(row, party, QStringLiteral("Total"));
    if (exciseSet) {
        for (int k = 0; k < 4; ++k)
            w.set(row, party + 3 + k, zero);
        w.set(row, party + 7, FmtNum(totNet, 0));
    } else {
        w.set(row, party + 5, FmtNum(totTax, 0));
        w.set(row, party + 6, FmtNum(totNet, 0));
    }
    return out;
}

} // namespace vv::reports
