#pragma once
// The VAT computation: the bills of one document class over a period broken
// into taxable values and taxes, read by one grouped statement over the bill
// lines (the masters file attached read only for the party), one row per
// bill in order of date and bill id, with the run's totals. A large year is
// read by the same statement over disjoint ranges of bill ids at once.
//
// Our rules, the same for the screen, the workbook and the A4 pages:
//   - a line's value is its taxable value and its tax the line's own, as the
//     one definition of a line's amounts gives them (services/sales/
//     lineamounts.h: Qty x Rate less both discounts, the second discount in
//     whichever column the kind keeps it); its tax kind is the first
//     character of PrdExt5 ("1" VAT, "2" CST, anything else none);
//   - VAT lines go by their tax rate, compared exactly, to 0, 4, 5, 12.5 or "other";
//     CST lines go to CST at any rate; a line with no tax kind counts in
//     Vat0Bas; the tax of VAT 0 % lines and of lines with no kind counts nowhere;
//   - header amounts count once per bill: AddAmt = TOTVal + AddOthVal,
//     RoundAmt = RoundUp, LessAmt = DiscVal + LessOthVal;
//   - NetAmt = AddAmt + RoundAmt + the bases + the VAT values + CSTVal +
//     CSTBas - LessAmt;
//   - the party is Act2Id for kind 1, else Act1Id; a missing account or
//     detail row gives empty texts;
//   - a missing amount leaves out only that amount;
//   - bills come by their stored date (a time of day included), then by bill id.
//
// The custom variant narrows the lines to one rate (the header's STaxRate or
// the line's tax rate) and counts, by tax type, the lines of that kind ("All
// Tax": every line; "Excise": none). A bill is listed when any of its lines
// counted, with the kind and rate of its last counted line; with the excise
// columns every bill is listed. The totals are those of the listed bills.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace vv::reports {

// The report fields in the order the outputs show them; the name of each is
// its switch in TaxDetails.
enum class TaxField : int {
    DocDate, BillNo, BillNoNew, BillDate, Party, LSTNo, CSTNo,
    ExciseDBas, ExciseDPer, ExciseDVal, ServiceBas, ServicePer, ServiceVal, EcessVal, HseVal,
    Vat0Bas, Vat4Bas, Vat4Val, Vat5Bas, Vat5Val, Vat12Bas, Vat12Val, VatOthBas, VatOthVal,
    CSTBas, CSTVal, AddAmt, LessAmt, RoundAmt, NetAmt,
};
inline constexpr int kTaxFieldCount = 30;
inline constexpr int kFirstTaxAmount = static_cast<int>(TaxField::ExciseDBas);
inline constexpr int kTaxAmountCount = kTaxFieldCount - kFirstTaxAmount;  // 23

QString taxFieldName(TaxField f);
inline bool isTaxAmount(TaxField f) { return static_cast<int>(f) >= kFirstTaxAmount; }

using TaxAmounts = std::array<double, kTaxAmountCount>;
inline double& amountOf(TaxAmounts& a, TaxField f) { return a[static_cast<size_t>(static_cast<int>(f) - kFirstTaxAmount)]; }
inline double amountOf(const TaxAmounts& a, TaxField f)
{
    return a[static_cast<size_t>(static_cast<int>(f) - kFirstTaxAmount)];
}

// Document classes 1 to 7.
std::vector<int> vatClassKinds(int docClass);
// "Sales", "Purchase", "Sales Return", "Purchase Return", "Cash Memo",
// "Purchase Manufacturing", "Sales Manufacturing"; empty for another number.
QString vatClassName(int docClass);
// Classes 2 and 6 show the supplier's bill.
inline bool isPurchaseClass(int docClass) { return docClass == 2 || docClass == 6; }

inline const QString kAllTax = QStringLiteral("All Tax");
inline const QString kExcise = QStringLiteral("Excise");

struct VatQuery {
    int docClass = 1;
    QDate from, to;  // both days included
    int companyId = 0, yearId = 0;
    // Custom variant only.
    QString taxType = kAllTax;  // "All Tax", "1", "2", "Excise" (or whatever the window kept)
    double rate = -1;           // -1: every rate
};

struct BillRow {
    qint64 spId = 0;
    int docId = 0;
    QDate docDate;
    QString docNo;  // DocPref followed by DocNo, trimmed
    QString billNo; // the supplier's bill, trimmed
    QDate billDate;
    QString partyName, lstNo, cstNo;
    qint64 lines = 0;  // lines read for the bill
    TaxAmounts sums{};
    // Custom variant: the kind and rate of the bill's last counted line
    // ("1", "12.5"), the counted lines' value and tax.
    QString taxKind, taxRate;
    double taxBas = 0, taxVal = 0;
};

struct VatBreakup {
    std::vector<BillRow> bills;
    TaxAmounts totals{};
    double totalTaxVal = 0;  // custom variant
    qint64 lines = 0;        // lines read
};

// A failure of the document-class query of a break-up (the statements that
// read the class's lines); the caller tells it as the query's before its own.
class VatQueryError : public db::Error {
public:
    explicit VatQueryError(const db::Error& e) : db::Error(e) {}
};

// The standard break-up. Throws VatQueryError. `parts` 0 reads a large year
// (20,000 bill ids or more) in up to four ranges of bill ids at once, each on
// a connection of its own that only reads, and a smaller one by one statement; 1
// always reads by one statement, more reads in that many ranges. The rows
// and sums are the same either way.
VatBreakup standardBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, int parts = 0);
// The custom break-up: the tax columns, or with `exciseSet` the excise columns. Throws VatQueryError.
VatBreakup customBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, bool exciseSet);

// "VAT" for "1", "CST" for "2", else empty.
QString taxKindText(const QString& kind);

} // namespace vv::reports
