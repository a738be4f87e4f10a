/*
 * Turns a finished VAT breakup into worksheet cells, in a standard layout whose columns the
 * caller's settings switch on, or in a custom layout with a fixed set. Both writers put the
 * heading in C1 to C6 first, then titles, then a row per bill from row 10, and last a total row at
 * the row the bill loop stopped on. Rows count from 1 and columns from 0, so column 0 is A.
 * Running totals take in just the bills that got a row; the others are counted in the outcome
 * returned to the caller.
 */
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

// Dates and amounts are the sheet's dates and numbers, shown as they read on screen.
const QString kDateFormat = QStringLiteral("dd-mmm-yyyy");
// Affects the display only; the rounding of the stored value is done in amount().
const QString kAmountFormat = QStringLiteral("0.00");

void date(workbook::CellWriter& w, int row, int col, const QDate& d) { w.setDate(row, col, d, kDateFormat); }
// Rounds the value itself, not just its display, so a formula over these cells works with the
// two-decimal figures a reader sees.
void amount(workbook::CellWriter& w, int row, int col, double v) { w.setNumber(row, col, RoundNum(v, 2), kAmountFormat); }

// The C locale keeps the digits and their order the same whatever locale the workstation runs in.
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
    // The heading is already written at this point; bills in the breakup are then neither written
    // nor counted as left out.
    if (!columns)
        return out;
    // The position in this list is the sheet column for titles, bills and totals alike, so a
    // switched-off field leaves no gap and the three loops stay aligned.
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
    for (const BillRow& b : r.bills) {
        // With a last row of 12, bills take rows 10 and 11, a third is counted as left out, and
        // the total lands on row 12. The loop goes on instead of stopping so that the count covers
        // every remaining bill.
        if (row > lastBillRow(c)) {
            ++out.leftOut;
            continue;
        }
        for (size_t k = 0; k < shown.size(); ++k) {
            const int col = static_cast<int>(k);
            switch (shown[k]) {
            case F::DocDate: date(w, row, col, b.docDate); break;
            // The field names mislead here: BillNo is the "Doc No" column and takes docNo, while
            // BillNoNew is "Bill No" and takes billNo.
            case F::BillNo: w.set(row, col, b.docNo); break;
            case F::BillNoNew: w.set(row, col, b.billNo); break;
            case F::BillDate: date(w, row, col, b.billDate); break;
            case F::Party: w.set(row, col, b.partyName.trimmed()); break;
            case F::LSTNo: w.set(row, col, b.lstNo.trimmed()); break;
            case F::CSTNo: w.set(row, col, b.cstNo.trimmed()); break;
            // Any field without a case above is taken for an amount, so a new text or date field
            // needs its own case.
            default: amount(w, row, col, amountOf(b.sums, shown[k]));
            }
        }
        // Adds the sums unrounded and for hidden columns too; rounding comes when the total is
        // written, so it can differ slightly from the sum of the rounded cells.
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] += b.sums[i];
        ++row;
    }
    // With no bills the row is still 10 and the amounts are zero. The word "Total" stands under
    // Party, so it is absent when that column is switched off.
    for (size_t k = 0; k < shown.size(); ++k) {
        const int col = static_cast<int>(k);
        if (shown[k] == F::Party)
            w.set(row, col, QStringLiteral("Total"));
        else if (isTaxAmount(shown[k]))
            amount(w, row, col, amountOf(totals, shown[k]));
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
    // Column of Party: 4 after Date, Doc No, Bill No and Bill Date, or 2 without the bill's two
    // columns. The total row is placed by offsets from it, so a change to the titles must be
    // matched here and in those offsets.
    const int party = purchase ? 4 : 2;
    if (exciseSet)
        titles << QStringLiteral("Excise Basic") << QStringLiteral("Excise Value") << QStringLiteral("Ecess")
               << QStringLiteral("HECess") << QStringLiteral("Bill Amount");
    else
        titles << QStringLiteral("Tax Type") << QStringLiteral("Tax %") << QStringLiteral("Tax Value")
               << QStringLiteral("Bill Amount");
    for (int k = 0; k < titles.size(); ++k)
        w.set(8, k, titles[k]);
    double totTax = 0, totNet = 0;
    int row = 10;
    for (const BillRow& b : r.bills) {
        if (row > lastBillRow(c)) {
            ++out.leftOut;
            continue;
        }
        // Counts up in the same order as the titles; each branch below must advance it once per
        // title, or later cells slip under the wrong heading.
        int col = 0;
        date(w, row, col++, b.docDate);
        w.set(row, col++, b.docNo);
        if (purchase) {
            w.set(row, col++, b.billNo);
            date(w, row, col++, b.billDate);
        }
        for (const QString& text : {b.partyName, b.lstNo, b.cstNo})
            w.set(row, col++, text);
        const double net = amountOf(b.sums, F::NetAmt);
        if (exciseSet) {
            for (int k = 0; k < 4; ++k)
                amount(w, row, col++, 0);
        } else {
            // An empty rate leaves its cell blank but still uses up its column, which keeps the
            // tax value and bill amount in place. Text that is no number would be written as 0.
            w.set(row, col++, taxKindText(b.taxKind));
            // The rate as the line holds it, a number shown without decimals of its own.
            if (b.taxRate.isEmpty())
                ++col;
            else
                w.setNumber(row, col++, b.taxRate.toDouble(), QStringLiteral("General"));
            amount(w, row, col++, b.taxVal);
        }
        amount(w, row, col, net);
        totTax += b.taxVal;
        totNet += net;
        ++row;
    }
    if (purchase && !exciseSet)
        w.set(row, 2, QStringLiteral(" "));
    // Party, LST No and CST No take offsets 0 to 2, so the figures start at offset 3. For a
    // purchase in the tax set, Party is column 4, the tax total goes to column 9 and the bill
    // total to column 10, the same columns the bill rows reach by counting.
    w.set(row, party, QStringLiteral("Total"));
    if (exciseSet) {
        for (int k = 0; k < 4; ++k)
            amount(w, row, party + 3 + k, 0);
        amount(w, row, party + 7, totNet);
    } else {
        amount(w, row, party + 5, totTax);
        amount(w, row, party + 6, totNet);
    }
    return out;
}

} // namespace vv::reports
