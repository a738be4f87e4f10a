/*
 * Turns one RegisterCriteria into what a register report needs: the conditions on its rows, its
 * title and the name of its template. registerConditions, registerTitle and registerTemplate each
 * switch on the layout by themselves; they share constant tables but no changing state, so they
 * may be called in any order. The Kind, Pur and Voucher layouts fall to the default of the title
 * and template switches, where kindTitle and kindTemplate answer, partly from a table of document
 * families. The three must agree on which flag outranks which, or the heading will not describe
 * the rows. A kind that no table names gives empty text, not an error.
 */
#include "reports/sales/registers.h"

#include <QLocale>
#include <algorithm>
#include <initializer_list>

namespace vv::reports::sales {

namespace {

// Holds at most four kinds: the Sales Invoice row fills all four slots, so a fifth kind there
// needs a larger array.
struct Word {
    int kinds[4];
    const char* word;
};

// One table for every register title; 0 ends a row's kinds.
constexpr Word kWords[] = {
    {{92, 117, 119, 0}, "Purchase Voucher"},
    {{93, 118, 120, 210}, "Sales Invoice"},
    {{94, 0, 0, 0}, "GRN"},
    {{95, 0, 0, 0}, "Delivery Challan"},
    {{96, 0, 0, 0}, "Sales Return"},
    {{97, 0, 0, 0}, "Purchase Return"},
};

// The C locale keeps the digits and order the same on every machine: 5 March 2024 reads 05/03/2024
// whatever the user's settings.
QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); }
// The form bound into the conditions, not shown to the user: 5 March 2024 becomes 2024-03-05,
// whose text order is also its date order.
QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// Kind 94 counts here although its title word is GRN: both kinds share the Dc templates. The test
// runs before other template choices, so detail and retail settings do not matter for these two
// kinds.
bool challan(int kind) { return kind == 94 || kind == 95; }

// From the first day, before the day after the last: a stored time of day
// on the last day still counts.
void period(report::ReportFilter& f, const RegisterCriteria& c)
{
    // For 1 to 30 April 2024 the pair reads >= 2024-04-01 and < 2024-05-01, so a row stored at
    // 18:45 on the 30th is kept. addDays carries over month and year ends.
    f.where(QStringLiteral("SP.DocDate >= ?"), {iso(c.from)});
    f.where(QStringLiteral("SP.DocDate < ?"), {iso(c.to.addDays(1))});
}

// The company id goes with SP.NewId and the year id with SP.OldId. voucherConditions repeats the
// same pairing on File1, so a change here belongs there too.
void company(report::ReportFilter& f, const RegisterCriteria& c)
{
    f.equals(QStringLiteral("SP.NewId"), c.companyId);
    f.equals(QStringLiteral("SP.OldId"), c.yearId);
}

// Matches the one kind as given. Where a kind stands for several, kindOrList or the layout's own
// case must be used instead.
void kind(report::ReportFilter& f, const RegisterCriteria& c) { f.equals(QStringLiteral("SP.DocId"), c.docId); }

// Differs from dates() by the leading " Report": this one follows a bare document word, while
// dates() follows heads that already say Report.
QString fromTo(const RegisterCriteria& c)
{
    return QStringLiteral(" Report - from ") + dmy(c.from) + QStringLiteral(" to ") + dmy(c.to);
}

QString dates(const RegisterCriteria& c)
{
    return QStringLiteral(" - from ") + dmy(c.from) + QStringLiteral(" to ") + dmy(c.to);
}

// registerConditions uses this to leave the cash account out of the product-wise credit
// statements.
bool credit(const RegisterCriteria& c)
{
    return c.retail == RetailStatement::CreditSales || c.retail == RetailStatement::CreditSalesReturn;
}

// "For the Product : …", "For the Party : …", both, or "" for All and All.
QString productCriteria(const RegisterCriteria& c)
{
    // An id of 0 means All, and the name beside it is then ignored, so a name left over from an
    // earlier choice does not reach the title.
    const bool product = c.productId != 0, party = c.partyId != 0;
    if (product && party)
        return QStringLiteral("For the Product : ") + c.productName + QStringLiteral("  Party : ") + c.partyName;
    if (product)
        return QStringLiteral("For the Product : ") + c.productName;
    if (party)
        return QStringLiteral("For the Party : ") + c.partyName;
    return QString();
}

// The patient flag is tested before the retail statement, the same order as in productTemplate, so
// title and template stay a pair when both are set.
QString productTitle(const RegisterCriteria& c)
{
    const QString criteria = productCriteria(c);
    if (c.patient) {
        // One blank before "- from" for All and All, two before the criteria.
        const QString head = QStringLiteral("Product Wise Sales Invoice Report");
        return criteria.isEmpty() ? head + dates(c) : head + QStringLiteral("  ") + criteria + dates(c);
    }
    switch (c.retail) {
    case RetailStatement::None:
        // The blanks on both sides stay when the criteria are empty: kind 93 for All and All gives
        // "Product Wise Sales Invoice Report  - from 01/04/2024 to 30/04/2024", with two blanks
        // before the dash.
        return QStringLiteral("Product Wise ") + documentWord(c.docId) + QStringLiteral(" Report ") + criteria
               + dates(c);
    case RetailStatement::Sales:
        return QStringLiteral("Product Wise Sales Statement Report ") + criteria + dates(c);
    case RetailStatement::SalesReturn:
        return QStringLiteral("Sales Return Report ") + criteria + dates(c);
    case RetailStatement::CreditSales:
        return QStringLiteral("Product Wise Credit Sales Statement Report") + dates(c);
    case RetailStatement::CreditSalesReturn:
        return QStringLiteral("Sales Return Credit Product Wise Report ") + criteria + dates(c);
    }
    return QString();
}

// The order of the tests is the rule: patient first, then the challan kinds, then the retail
// statement. A challan kind therefore gets its own template even if a retail statement is set.
QString productTemplate(const RegisterCriteria& c)
{
    if (c.patient)
        return QStringLiteral("\\RptPhPrdWsePnt13.rpt");
    if (challan(c.docId))
        return QStringLiteral("\\rptPhPrdWseDc.rpt");
    switch (c.retail) {
    case RetailStatement::Sales:
        return QStringLiteral("\\rptProdWiseSalNew.rpt");
    case RetailStatement::SalesReturn:
        return QStringLiteral("\\RptSalReturn.rpt");
    case RetailStatement::CreditSales:
        return QStringLiteral("\\RptCreditSal.rpt");
    case RetailStatement::CreditSalesReturn:
        return QStringLiteral("\\RptCreditSalReturnPrdWis.rpt");
    case RetailStatement::None:
        break;
    }
    return QStringLiteral("\\RptPhPrdWse.rpt");
}

// ---- the kind-served reports ----

void kindList(report::ReportFilter& f, const QString& column, const int* begin, const int* end)
{
    db::Params kinds;
    for (const int* k = begin; k != end; ++k)
        kinds.emplace_back(*k);
    f.in(column, kinds);
}

// Kind 7 (general report) or 8 (party- and product-wise) stands for its list.
void kindOrList(report::ReportFilter& f, const RegisterCriteria& c, int listKind)
{
    // listKind names the one kind the layout may widen. With 7, a docId of 7 becomes the sales
    // list but 8 matches 8 alone; with 8 it is the other way round; with 0 neither is widened and
    // both match as themselves.
    if (listKind == 7 && c.docId == 7)
        kindList(f, QStringLiteral("SP.DocId"), std::begin(kSalesKinds7), std::end(kSalesKinds7));
    else if (listKind == 8 && c.docId == 8)
        kindList(f, QStringLiteral("SP.DocId"), std::begin(kPurchaseKinds8), std::end(kPurchaseKinds8));
    else
        kind(f, c);
}

// The one entry of the parties (products) frame: its id, 0 when none was found.
void selectedEntry(report::ReportFilter& f, const RegisterCriteria& c, bool party)
{
    // The flag decides, not the id. When a single entry was asked for but not found, the id is 0
    // and the condition still goes in, so the report does not widen to all parties or products.
    if (!c.selected)
        return;
    if (party)
        f.equals(QStringLiteral("ActMst.ActId"), c.partyId);
    else
        f.equals(QStringLiteral("PrdMst.PrdId"), c.productId);
}

// Puts the same half-open period and company pair on File1 instead of SP. The shared helpers
// cannot serve here because they name SP columns.
void voucherConditions(report::ReportFilter& f, const RegisterCriteria& c)
{
    f.where(QStringLiteral("File1.DocDate >= ?"), {iso(c.from)});
    f.where(QStringLiteral("File1.DocDate < ?"), {iso(c.to.addDays(1))});
    f.equals(QStringLiteral("File1.NewId"), c.companyId);
    f.equals(QStringLiteral("File1.OldId"), c.yearId);
    // The voucher keeps its kind as text.
    const auto texts = [&](const int* begin, const int* end) {
        // Each number becomes text before it is bound, 93 as "93", to compare with the text
        // column.
        db::Params kinds;
        for (const int* k = begin; k != end; ++k)
            kinds.emplace_back(QString::number(*k));
        f.in(QStringLiteral("File1.DocId"), kinds);
    };
    // Either kind of a pair opens the same branch, and the excise box then decides. Kind 7 with
    // excise matches '224' alone, and kind 224 without excise takes the whole sales list; 8 and
    // 225 work alike for purchases. For any other kind the box has no effect and Val() turns the
    // stored text into a number to compare.
    const bool sales = c.docId == 7 || c.docId == 224, purchase = c.docId == 8 || c.docId == 225;
    if (sales && c.excise)
        f.in(QStringLiteral("File1.DocId"), {QStringLiteral("224")});
    else if (sales)
        texts(std::begin(kSalesKinds7), std::end(kSalesKinds7));
    else if (purchase && c.excise)
        f.in(QStringLiteral("File1.DocId"), {QStringLiteral("225")});
    else if (purchase)
        texts(std::begin(kPurchaseKinds8), std::end(kPurchaseKinds8));
    else
        f.where(QStringLiteral("Val(File1.DocId) = ?"), {c.docId});
}

// The party-wise and product-wise layouts share one window and reach it through the default. The
// window goes to kindFamily together with the kind, so both must be right for the family to be
// found.
FamilyWindow familyWindow(RegisterLayout l)
{
    switch (l) {
    case RegisterLayout::KindGeneral:
        return FamilyWindow::General;
    case RegisterLayout::KindDatewise:
        return FamilyWindow::Datewise;
    default:
        return FamilyWindow::PartyProduct;
    }
}

// Each title ends in "from " because periodText adds the date straight after it. A nullptr
// template marks a name chosen in kindTemplate by the tax position; read from the table it would
// give an empty name.
struct FamilyTexts {
    KindFamily family;
    const char* generalTemplate;
    const char* generalTitle;
    const char* datewiseTemplate;
    const char* datewiseTitle;
    const char* partyTemplate;
    const char* partyTitle;
    const char* productTemplate;
    const char* productTitle;
};

// The sales templates of the general and party-wise reports follow the tax
// position (kindTemplate); the rest of the table is as it stands.
const FamilyTexts kFamilyTexts[] = {
    {KindFamily::GoodsReceived, "\\rptDCReport.rpt", "GRN report from ", "\\rptDC.rpt", "Date Wise GRN report - from ",
     "\\RptPartyWiseDC.rpt", "Party Wise GRN report - from ", "\\RptProductWiseGRN.rpt",
     "Product Wise GRN report - from "},
    {KindFamily::DeliveryChallan, "\\rptDCReport.rpt", "Delivery Challan report from ", "\\rptDC.rpt",
     "Date Wise Delivery Challan report - from ", "\\RptPartyWiseDC.rpt", "Party Wise Delivery Challan report - from ",
     "\\RptProductWiseDC.rpt", "Product Wise Delivery Challan report - from "},
    {KindFamily::Sales, nullptr, "Sales report from ", "\\RptSales.rpt", "Date Wise Sales report - from ", nullptr,
     "Party Wise Sales report - from ", "\\RptProductWiseSal.rpt", "Product Wise Sales report - from "},
    {KindFamily::Purchase, "\\rptSalesReport.rpt", "Purchase report from ", "\\RptSales.rpt",
     "Date Wise Purchase report - from ", "\\RptPartyWise.rpt", "Party Wise Purchase report - from ",
     "\\RptProductWisePur.rpt", "Product Wise Purchase report - from "},
    {KindFamily::Quotation, "\\rptQuotReport.rpt", "Quotation report from ", "\\rptQuot.rpt",
     "Date Wise Quotation report - from ", "\\RptPartyWiseQuot.rpt", "Party Wise Quotation report - from ",
     "\\RptPrdWiseQuot.rpt", "Product Wise Quotation report - from "},
    {KindFamily::SalesReturn, "\\RptSalesReport.rpt", "Sales Return report from ", "\\RptSales.rpt",
     "Date Wise Sales Return report - from ", "\\RptPartyWiseSal.rpt", "Party Wise Sales Return report - from ",
     "\\RptProductWiseSalRet.rpt", "Product Wise Sales Return report - from "},
    {KindFamily::PurchaseReturn, "\\RptSalesReport.rpt", "Purchase Return report from ", "\\RptSales.rpt",
     "Date Wise Purchase Return report - from ", "\\RptPartyWiseSal.rpt", "Party Wise Purchase Return report - from ",
     "\\RptProductWisePurRet.rpt", "Product Wise Purchase Return report - from "},
};

// Returns a pointer into the constant table, not to be freed, or nullptr when the family has no
// row. Callers must test it before reading a text.
const FamilyTexts* familyTexts(const RegisterCriteria& c)
{
    const KindFamily f = kindFamily(c.docId, familyWindow(c.layout));
    for (const FamilyTexts& t : kFamilyTexts)
        if (t.family == f)
            return &t;
    return nullptr;
}

// Adds no blanks of its own: text must end in one and separator must carry one on each side.
// "Sales report from " with " To " gives "Sales report from 01/04/2024 To 30/04/2024".
QString periodText(const RegisterCriteria& c, const char* text, const char* separator)
{
    return QString::fromLatin1(text) + dmy(c.from) + QString::fromLatin1(separator) + dmy(c.to);
}

QString kindTitle(const RegisterCriteria& c)
{
    // Layouts whose title does not depend on a family must be answered in this first switch. If
    // one slipped through, the second switch would treat it as product-wise and use that title.
    switch (c.layout) {
    case RegisterLayout::PurGeneral:
        return periodText(c, "Purchase report from ", " To ");
    case RegisterLayout::PurPartyWise:
        return periodText(c, "Party Wise Purchase report - from ", " to ");
    case RegisterLayout::PurProductWise:
        return periodText(c, "Product Wise Purchase report - from ", " to ");
    case RegisterLayout::PurDatewise:
        return periodText(c, "Date Wise Purchase report - from ", " to ");
    case RegisterLayout::VoucherDatewise: {
        // Voucher titles test these two lists, not the family table. Kind 93 is in the first and
        // 92 in the second; 94 is in neither and gets an empty title. The excise box changes the
        // wording, not which list matches.
        static const std::initializer_list<int> sales = {5, 7, 14, 87, 93, 135, 141, 224};
        static const std::initializer_list<int> purchase = {6, 8, 13, 86, 92, 134, 225};
        const auto in = [&](const std::initializer_list<int>& l) {
            return std::find(l.begin(), l.end(), c.docId) != l.end();
        };
        if (in(sales))
            return periodText(c, c.excise ? "Date Wise Sales Manufacturing report - from " : "Date Wise Sales report - from ",
                              " to ");
        if (in(purchase))
            return periodText(c, c.excise ? "Date Wise Purchase Manufacturing report - from "
                                          : "Date Wise Purchase report - from ",
                              " to ");
        return QString();
    }
    default:
        break;
    }
    const FamilyTexts* t = familyTexts(c);
    if (!t)
        return QString();  // a kind of no family sets no title
    switch (c.layout) {
    case RegisterLayout::KindGeneral:
        return periodText(c, t->generalTitle, " To ");
    case RegisterLayout::KindDatewise:
        return periodText(c, t->datewiseTitle, " to ");
    case RegisterLayout::KindPartyWise:
        return periodText(c, t->partyTitle, " to ");
    // KindProductWise lands here.
    default:
        return periodText(c, t->productTitle, " to ");
    }
}

QString kindTemplate(const RegisterCriteria& c)
{
    // Works in the same two steps as kindTitle: fixed names first, then the family's row. A layout
    // added to one of the two functions belongs in the other as well.
    switch (c.layout) {
    case RegisterLayout::PurGeneral:
        return QStringLiteral("\\rptPurReport150.rpt");
    case RegisterLayout::PurPartyWise:
        return QStringLiteral("\\RptPrtyWse150.rpt");
    case RegisterLayout::PurProductWise:
        return QStringLiteral("\\RptPrdWse150.rpt");
    case RegisterLayout::PurDatewise:
        return QStringLiteral("\\rptPur150.rpt");
    case RegisterLayout::VoucherDatewise:
        return QStringLiteral("\\RptSummaryVch.rpt");
    default:
        break;
    }
    const FamilyTexts* t = familyTexts(c);
    if (!t)
        return QString();  // a kind of no family names no template
    // The Sales row holds nullptr for its general and party-wise templates, so those two cases
    // must branch on this before they read the table.
    const bool sales = t->family == KindFamily::Sales;
    switch (c.layout) {
    case RegisterLayout::KindGeneral:
        // Position 1 and position 2 each have a template; any other value names none, and the
        // result is empty.
        if (sales)
            return c.taxPosition == 1   ? QStringLiteral("\\RptSalesReport.rpt")
                   : c.taxPosition == 2 ? QStringLiteral("\\RptSalRptPrdTax.rpt")
                                        : QString();
        return QString::fromLatin1(t->generalTemplate);
    case RegisterLayout::KindDatewise:
        return QString::fromLatin1(t->datewiseTemplate);
    case RegisterLayout::KindPartyWise:
        // Here any position other than 1 takes the second template, so a position of 0 still gets
        // a name, unlike in the general report.
        if (sales)
            return c.taxPosition == 1 ? QStringLiteral("\\RptPartyWise.rpt") : QStringLiteral("\\RptPrtyWisTaxPrd.rpt");
        return QString::fromLatin1(t->partyTemplate);
    default:
        return QString::fromLatin1(t->productTemplate);
    }
}

} // namespace

// The test for 0 keeps the padding out of the match, so a docId of 0 finds no word. Kind 119 gives
// "Purchase Voucher". An unknown kind gives empty text, and the General title then reads "Date
// Wise  Report" with two blanks.
QString documentWord(int docId)
{
    for (const Word& w : kWords)
        for (int k : w.kinds)
            if (k != 0 && k == docId)
                return QString::fromLatin1(w.word);
    return QString();
}

// Builds the row conditions by layout. An id of 0 or an unset choice means All and adds no
// condition. There is no default case, so a new layout without a case of its own would be limited
// by the period alone.
report::ReportFilter registerConditions(const RegisterCriteria& c)
{
    report::ReportFilter f;
    // Must leave before period() runs: that helper filters on SP, while the voucher conditions are
    // all on File1. The VoucherDatewise case in the switch below is there to complete the list.
    if (c.layout == RegisterLayout::VoucherDatewise) {
        voucherConditions(f, c);
        return f;
    }
    period(f, c);
    switch (c.layout) {
    case RegisterLayout::General:
        company(f, c);
        // The daily cash report takes its fixed list of kinds and ignores docId.
        if (c.dailyCash) {
            db::Params kinds;
            for (int k : kDailyCashKinds)
                kinds.emplace_back(k);
            f.in(QStringLiteral("SP.DocId"), kinds);
        } else {
            kind(f, c);
        }
        break;
    case RegisterLayout::PartyWise:
        kind(f, c);
        company(f, c);
        if (c.partyId != 0)
            f.equals(QStringLiteral("SP.Act1Id"), c.partyId);
        // The product groups count in Detail alone; in Summary a group still held in the criteria
        // is ignored. When both are chosen both conditions apply, and registerTitle names them
        // under the same test.
        if (c.detail && c.mainGroup)
            f.equals(QStringLiteral("PrdGrpMn.PrdGrpMnId"), c.mainGroup->id);
        if (c.detail && c.subGroup)
            f.equals(QStringLiteral("PrdGrpMst.PrdGrpId"), c.subGroup->id);
        break;
    case RegisterLayout::Summary:
        company(f, c);
        kind(f, c);
        if (c.cashSubmission) {
            // Trimmed and upper-cased on both sides, so " ab " finds a stored "Ab". A blank prefix
            // adds no condition, while the number range applies either way.
            const QString prefix = c.prefix.trimmed();
            if (!prefix.isEmpty())
                f.where(QStringLiteral("upper(trim(SP.DocPref)) = ?"), {prefix.toUpper()});
            f.between(QStringLiteral("SP.DocNo"), c.fromNo, c.toNo);
        }
        break;
    // Both area layouts select the same rows; they differ in the template alone.
    case RegisterLayout::AreaWise:
    case RegisterLayout::AreaShort:
        kind(f, c);
        company(f, c);
        // The area is the number the header's text reads: "07" is area 7.
        if (c.areaId != 0)
            f.where(QStringLiteral("Val(SP.RemvTime) = ?"), {c.areaId});
        break;
    case RegisterLayout::SalesmanWise:
        kind(f, c);
        company(f, c);
        if (c.salesmanId != 0)
            f.equals(QStringLiteral("SP.SManId"), c.salesmanId);
        break;
    case RegisterLayout::CashCredit: {
        company(f, c);
        // As with the daily cash report, a fixed list of kinds stands in for docId.
        db::Params kinds;
        for (int k : kCashCreditKinds)
            kinds.emplace_back(k);
        f.in(QStringLiteral("SP.DocId"), kinds);
        // Names compared exactly as stored (a patient's leading blank included).
        const auto patient = [&] { f.where(QStringLiteral("PatInfo.PatName = ?"), {*c.patientName}); };
        // By patient alone, the chosen party is ignored and the case ends here.
        if (!c.byParty) {
            if (c.patientName)
                patient();
            break;
        }
        // CntId is the sale's customer, booked to cash or not.
        if (c.cashParty)
            f.where(QStringLiteral("ActMst.ActName = ?"), {*c.cashParty});
        // A chosen patient brings two ties between tables: the account must be the sale's
        // customer, and the patient row must belong to the same sale. Without them a name could
        // match rows of other sales.
        if (c.patientName) {
            f.where(QStringLiteral("ActMst.ActId = SP.CntId"));
            patient();
            f.where(QStringLiteral("SP.SPId = PatInfo.SPId"));
        }
        break;
    }
    case RegisterLayout::ProductList: {
        // Kind 7 becomes the sales list, as in the general report; every other kind, 8 included,
        // matches itself.
        if (c.docId == 7) {
            db::Params kinds;
            for (int k : kSalesKinds7)
                kinds.emplace_back(k);
            f.in(QStringLiteral("SP.DocId"), kinds);
        } else {
            kind(f, c);
        }
        company(f, c);
        using P = RegisterCriteria::Products;
        // The run's products (a product once, whatever other runs hold).
        if (c.products == P::Advance)
            f.where(QStringLiteral("SPDet.PrdId IN (SELECT PrdAdv.PrdId FROM work.PrdAdv WHERE PrdAdv.Id = ?)"),
                    {c.productRun});
        // The sub group wins: with both chosen, the main group adds no condition. The party-wise
        // layout differs, as it applies both.
        if (c.products == P::Group && c.subGroup)
            f.equals(QStringLiteral("PrdGrpMst.PrdGrpId"), c.subGroup->id);
        else if (c.products == P::Group && c.mainGroup)
            f.equals(QStringLiteral("PrdGrpMn.PrdGrpMnId"), c.mainGroup->id);
        // The party narrows the gathered products too: the window demands one there.
        if (c.partyId != 0)
            f.equals(QStringLiteral("SP.Act1Id"), c.partyId);
        // Tested apart from the party, so one product and one party can narrow the report
        // together.
        if (c.products == P::One)
            f.equals(QStringLiteral("SPDet.PrdId"), c.productId);
        break;
    }
    case RegisterLayout::ProductWise:
        kind(f, c);
        company(f, c);
        // Credit statements drop the rows booked to the cash account. This stays in force when one
        // party is chosen, so choosing the cash account itself would match nothing.
        if (credit(c))
            f.where(QStringLiteral("SP.Act1Id <> ?"), {kCashAccount});
        if (c.productId != 0)
            f.equals(QStringLiteral("PrdMst.PrdId"), c.productId);
        if (c.partyId != 0)
            f.equals(QStringLiteral("SP.Act1Id"), c.partyId);
        break;
    case RegisterLayout::KindGeneral:
    case RegisterLayout::PurGeneral:
        // The Pur layout passes 0, so a docId of 7 is not widened there.
        kindOrList(f, c, c.layout == RegisterLayout::KindGeneral ? 7 : 0);
        company(f, c);
        break;
    case RegisterLayout::KindDatewise:
    case RegisterLayout::PurDatewise:
        company(f, c);
        kind(f, c);
        break;
    case RegisterLayout::KindPartyWise:
    case RegisterLayout::KindProductWise:
    case RegisterLayout::PurPartyWise:
    case RegisterLayout::PurProductWise: {
        // The two Kind layouts may widen kind 8 to the purchase list; the two Pur layouts match
        // their kind exactly.
        const bool twin = c.layout == RegisterLayout::KindPartyWise || c.layout == RegisterLayout::KindProductWise;
        kindOrList(f, c, twin ? 8 : 0);
        company(f, c);
        // The last argument picks the table to narrow: the party for the two party-wise layouts,
        // the product for the other two.
        selectedEntry(f, c, c.layout == RegisterLayout::KindPartyWise || c.layout == RegisterLayout::PurPartyWise);
        break;
    }
    case RegisterLayout::VoucherDatewise:
        break;
    }
    return f;
}

QString registerTitle(const RegisterCriteria& c)
{
    // Looked up once for the layouts whose title uses it. It is empty for a kind outside kWords,
    // and the ProductList and Kind titles use their own tables instead.
    const QString word = documentWord(c.docId);
    switch (c.layout) {
    case RegisterLayout::General:
        if (c.dailyCash)
            return QStringLiteral("Daily Cash Credit") + fromTo(c);
        return QStringLiteral("Date Wise ") + word + fromTo(c);
    case RegisterLayout::PartyWise: {
        QString t = QStringLiteral("Party Wise ") + word + fromTo(c);
        // Same tests as in registerConditions, so the title names a group exactly when the rows
        // are narrowed by it. With both, the dates are followed by " Main Product : " and its
        // name, then " Sub Product : " and its name.
        const bool main = c.detail && c.mainGroup;
        const bool sub = c.detail && c.subGroup;
        if (main && sub)
            t += QStringLiteral(" Main Product : ") + c.mainGroup->name + QStringLiteral(" Sub Product : ")
                 + c.subGroup->name;
        else if (main)
            t += QStringLiteral(" Main Product : ") + c.mainGroup->name;
        else if (sub)
            t += QStringLiteral(" Sub Product : ") + c.subGroup->name;
        return t;
    }
    case RegisterLayout::Summary:
        // Tested before cashInvoice, as in registerTemplate. The heading shows the document
        // numbers, 1 to 50 for example, but the rows are still limited to the period as well.
        if (c.cashSubmission)
            return QStringLiteral("  Cash submission Report - from Doc no.  ") + QString::number(c.fromNo)
                   + QStringLiteral(" to ") + QString::number(c.toNo);
        if (c.cashInvoice)
            return QStringLiteral("  Cash Invoice Summary") + fromTo(c);
        return QStringLiteral(" ") + word + QStringLiteral(" Summary") + fromTo(c);
    case RegisterLayout::AreaWise:
    case RegisterLayout::AreaShort:
        return QStringLiteral("Area Wise ") + word + fromTo(c);
    case RegisterLayout::SalesmanWise:
        return QStringLiteral("Sales Man Wise ") + word + fromTo(c);
    case RegisterLayout::ProductWise:
        return productTitle(c);
    case RegisterLayout::ProductList: {
        struct Kinds {
            std::initializer_list<int> kinds;
            const char* text;
        };
        // The first row holding the kind gives the title: 92 reads as Purchase and 97 as Purchase
        // Return. Kinds 224 and 225 are in no row here, though the voucher lists have them, so
        // they give an empty title.
        static const Kinds titles[] = {
            {{3, 9, 78, 88, 94}, "Product Wise GRN report - from "},
            {{4, 10, 79, 89, 95}, "Product Wise Delivery Challan report - from "},
            {{5, 7, 14, 87, 93, 135, 141}, "Product Wise Sales report - from "},
            {{6, 8, 13, 86, 92, 134}, "Product Wise Purchase report - from "},
            {{77}, "Product Wise Quotation report - from "},
            {{11, 80, 90, 96, 142}, "Product Wise Sales Return report - from "},
            {{81, 91, 97}, "Product Wise Purchase Return report - from "},
        };
        for (const Kinds& k : titles)
            if (std::find(k.kinds.begin(), k.kinds.end(), c.docId) != k.kinds.end())
                return QString::fromLatin1(k.text) + dmy(c.from) + QStringLiteral(" to ") + dmy(c.to);
        return QString();  // a kind of no title
    }
    case RegisterLayout::CashCredit: {
        // This heading writes its dates with dashes, 01-04-2024, so dmy() with its slashes cannot
        // be used.
        const QString f = QStringLiteral("dd-MM-yyyy");
        return QStringLiteral("From : ") + QLocale::c().toString(c.from, f) + QStringLiteral("   To : ")
               + QLocale::c().toString(c.to, f);
    }
    default:
        return kindTitle(c);
    }
    return QString();
}

// Each name starts with one backslash (written as two in the source) and is not a full path. An
// empty result means the criteria have no template, which the caller must allow for.
QString registerTemplate(const RegisterCriteria& c)
{
    switch (c.layout) {
    case RegisterLayout::General:
        if (c.dailyCash)
            return QStringLiteral("\\RptDailyCashCrd.rpt");
        return challan(c.docId) ? QStringLiteral("\\rptPhDtWseDc.rpt") : QStringLiteral("\\RptPhDtWse.rpt");
    case RegisterLayout::PartyWise:
        // Comes before the purchase and detail tests, so a challan kind has one template for both
        // Summary and Detail.
        if (challan(c.docId))
            return QStringLiteral("\\rptPhPrtyWseDc.rpt");
        // Kinds 92 and 97 are the purchase voucher and the purchase return; each side has a
        // Summary and a Detail template.
        if (c.docId == 92 || c.docId == 97)
            return c.detail ? QStringLiteral("\\RptPhDetPrtyWse13.rpt") : QStringLiteral("\\RptPhPrtyWse13.rpt");
        // The sales kinds, and any kind the table does not name.
        return c.detail ? QStringLiteral("\\RptSalPhDetPrtyWse13.rpt") : QStringLiteral("\\RptSalPhPrtyWse13.rpt");
    case RegisterLayout::Summary:
        // Keep this order in step with registerTitle: with both flags set, cash submission wins in
        // both functions.
        if (c.cashSubmission)
            return QStringLiteral("\\rptPhSumNew.rpt");
        if (c.cashInvoice)
            return QStringLiteral("\\RptCashInvoice.rpt");
        return QStringLiteral("\\rptPhSummary.rpt");
    case RegisterLayout::AreaWise:
        return challan(c.docId) ? QStringLiteral("\\rptPhPrtyWseDc.rpt") : QStringLiteral("\\RptPhAreaWse.rpt");
    case RegisterLayout::SalesmanWise:
        return challan(c.docId) ? QStringLiteral("\\rptPhPrtyWseDc.rpt") : QStringLiteral("\\RptPhSManWse.rpt");
    case RegisterLayout::AreaShort:
        return challan(c.docId) ? QStringLiteral("\\rptPhPrtyWseDc.rpt") : QStringLiteral("\\RptPhAreaWseSort.rpt");
    case RegisterLayout::ProductWise:
        return productTemplate(c);
    case RegisterLayout::ProductList:
        // The grouped template needs a main group. A sub group chosen alone still narrows the rows
        // but prints with the other template, as do all, single and gathered products.
        return c.products == RegisterCriteria::Products::Group && c.mainGroup ? QStringLiteral("\\RptPrdWseGrp.rpt")
                                                                               : QStringLiteral("\\RptPrdWseAdv.rpt");
    case RegisterLayout::CashCredit:
        // Follows the same flag that decides in registerConditions whether the party counts.
        return c.byParty ? QStringLiteral("\\RptSalCsCrPnt2.rpt") : QStringLiteral("\\RptSalCsCrPnt1.rpt");
    default:
        return kindTemplate(c);
    }
    return QString();
}

} // namespace vv::reports::sales
