#pragma once
// The sales and purchase tax registers: the criteria of the product-wise
// window (RptTaxVorn) or the bill-wise one (RptTaxRegNew) go in; the template,
// its bound conditions on SP / SPDet, its parameters and its data files come
// out, ready for a report job.
//
// Kinds (the hand-over gTaxRegKind the window took when its menu showed it):
// 1 sales product-wise, 2 purchase product-wise, 3 sales bill-wise,
// 4 purchase bill-wise. Kinds 1 and 3 select the sales documents, 2 and 4
// the purchase ones. Kinds 1 and 2 read lines (their conditions may name
// SPDet, the line view), kinds 3 and 4 bills (conditions on SP alone).
// The product-wise templates show a bill's footer tax once, on a row of the
// bill's own after its lines, so that their tax and net totals are those of
// the bill-wise registers.
//
// Rules of the conditions:
//   - the period: DocDate from the first day, before the day after the last
//     (a stored time of day on the last day still counts);
//   - a typed rate is compared with the line's tax rate (lines: the line
//     view's TaxRate, its own rate or, taxed in the footer, the bill's) or
//     the bill's STaxRate (bills); text that does not start with a number is
//     no rate;
//   - a tax type other than "All taxes" compares the trimmed first two
//     characters of PrdExt5 (lines) or the trimmed STaxType (bills) with its
//     code; "No tax" selects an empty code, a Null one too.
// Every value is bound.

#include "platform/db/value.h"
#include "platform/report/reportjob.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vv::reports::tax {

enum class RegisterWindow { ProductWise, BillWise };

// The options of "Report options" (Frame3).
enum class RegisterOption { Sales, SalesAndCashMemo, CashMemo, Return };

// CboTax: the entries in list order with their codes.
struct TaxTypeEntry {
    const char* text;
    int code;
};
inline constexpr TaxTypeEntry kTaxTypes[] = {{"All taxes", 0}, {"VAT", 1},   {"CST", 2},     {"LST", 3},
                                             {"RST", 4},       {"URD", 11},  {"S.T.", 10},   {"No tax", 14}};
inline constexpr int kNoTaxCode = 14;

struct TaxRegisterCriteria {
    RegisterWindow window = RegisterWindow::ProductWise;
    int kind = 1;
    QDate from, to;
    int companyId = 1, yearId = 1;
    // Product-wise only.
    RegisterOption option = RegisterOption::Sales;
    bool withProducts = true;
    bool detail = false;  // "Detail", else "Short"
    bool reverse = false;  // "Perform reverse calculation"
    qint64 reverseRun = 0;  // the TempTax run the reverse templates read
    qint64 accountId = 0;  // 0: all accounts
    QString accountName;   // the list's text, for the heading
    int taxTypeIndex = 0;  // the CboTax entry
    QString rateText;      // txtTax as typed
    // Bill-wise only.
    qint64 costId = 0;  // 0: all cost centres
    // The company header.
    QString compName, compAdd1, compAdd2, compCity;
};

struct TaxRegisterJob {
    QString templateName;  // "RptTaxRegDt.rpt"
    std::vector<std::pair<QString, db::Value>> parameters;
    report::ReportFilter filter;
    QStringList dataFiles;  // aliases
    // The sub-report "Summary" of the bill-wise template, on the same bills.
    bool summary = false;
    report::ReportFilter summaryFilter;
    QStringList summaryFiles;
};

// The document kinds of the criteria's side and option.
std::vector<int> registerKinds(const TaxRegisterCriteria& c);

// The rate of the rate box: nothing for an empty box or one not starting
// with a number, else its leading number.
std::optional<double> typedRate(const QString& text);

// The heading handed as RptHead; nothing when the template keeps its own.
std::optional<QString> registerHeading(const TaxRegisterCriteria& c);

TaxRegisterJob taxRegisterJob(const TaxRegisterCriteria& c);

} // namespace vv::reports::tax
