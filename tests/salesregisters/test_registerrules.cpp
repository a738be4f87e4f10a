// The register rules without a window: the bound conditions (exact text and
// values, in the registers' order), the titles and the template of each kind
// and layout.

#include "reports/sales/registers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports::sales;

namespace {

// Checks the register rules as plain functions of a RegisterCriteria: the bound conditions, the
// title, the word for a document kind and the template name. This function fills the fields common
// to the cases, by default for 1 April 2024 to 31 March 2025, and the small builders after it add
// what one register needs. The tables then pair each criteria with its exact expected text, and
// one loop per table compares them. Nothing is shared between rows but constants.
RegisterCriteria base(RegisterLayout layout, int kind, QDate from = {2024, 4, 1}, QDate to = {2025, 3, 31})
{
    RegisterCriteria c;
    c.layout = layout;
    c.docId = kind;
    c.companyId = 1;
    c.yearId = 3;
    c.from = from;
    c.to = to;
    return c;
}

// Lists the values in bind order. Placeholders all look alike in the condition text, so two values
// bound the wrong way round show up only here.
QString values(const report::ReportFilter& f)
{
    QStringList v;
    for (const db::Value& x : f.values())
        v << x.toString();
    return v.join(u'|');
}

struct ConditionCase {
    const char* what;
    RegisterCriteria criteria;
    const char* sql;
    const char* values;
};

// Sets everything a party-wise detail can be narrowed by. The expected values end 93|1|3|12|3|7:
// kind, company, year, party, main group, sub group; the two 3s are the year and the main group.
RegisterCriteria partyDetail()
{
    RegisterCriteria c = base(RegisterLayout::PartyWise, 93);
    c.partyId = 12;
    c.detail = true;
    c.mainGroup = GroupChoice{3, "Allopathy"};
    c.subGroup = GroupChoice{7, "Tablets"};
    return c;
}

RegisterCriteria partyUnticked()
{
    // Back to Summary: the group boxes are unticked and never reach the conditions.
    RegisterCriteria c = partyDetail();
    // The groups stay filled in, so the test proves that the detail flag, not the absence of
    // groups, keeps them out. The values then end with party 12.
    c.detail = false;
    return c;
}

// The flag has to override the kind: 93, 96 and 210 are bound in a list, and 94 must not appear.
RegisterCriteria dailyCash()
{
    RegisterCriteria c = base(RegisterLayout::General, 94);  // left over from the GRN register
    c.dailyCash = true;
    return c;
}

// The area is compared as a number through Val(), so 7 is bound as a number and not as the text
// stored in SP.RemvTime.
RegisterCriteria area7()
{
    RegisterCriteria c = base(RegisterLayout::AreaWise, 93);
    c.areaId = 7;
    return c;
}

RegisterCriteria salesman(qint64 id)
{
    RegisterCriteria c = base(RegisterLayout::SalesmanWise, 93);
    c.salesmanId = id;
    return c;
}

// The prefix is trimmed and put in capitals before it is bound: " ab " becomes AB, matching the
// upper(trim()) on the column side. A prefix of blanks only becomes empty and adds no condition at
// all.
RegisterCriteria cashSubmission(const QString& prefix)
{
    RegisterCriteria c = base(RegisterLayout::Summary, 210);
    c.cashSubmission = true;
    c.prefix = prefix;
    // BETWEEN includes both ends, so 12 to 12 selects document number 12 and not an empty range.
    c.fromNo = 12;
    c.toNo = 12;
    return c;
}

// The order used by the General and Summary layouts, with values like 1|3|93.
const char* const kPeriodCompanyKind =
    "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND (SP.DocId = ?)";
// The order used by the party, area and salesman layouts, with values like 93|1|3. Both orders
// select the same bills, but the tests compare the text, so a layout has to keep to its own.
const char* const kPeriodKindCompany =
    "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId = ?) AND (SP.NewId = ?) AND (SP.OldId = ?)";

TEST(RegisterConditions, TableOfCases)
{
    // The upper bound is the day after the last day and is excluded, so bills of the last day
    // count whatever time their date carries. A year to 31 March 2025 gives 2025-04-01, and the
    // single day 31 December 2024 gives 2025-01-01, crossing both month and year.
    const ConditionCase cases[] = {
        {"general 93 for the year", base(RegisterLayout::General, 93), kPeriodCompanyKind,
         "2024-04-01|2025-04-01|1|3|93"},
        {"daily cash credit ignores the kind left over", dailyCash(),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND (SP.DocId IN (?,?,?))",
         "2024-04-01|2025-04-01|1|3|93|96|210"},
        {"party-wise detail: party, main, sub in that order", partyDetail(),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId = ?) AND (SP.NewId = ?) AND (SP.OldId = ?) "
         "AND (SP.Act1Id = ?) AND (PrdGrpMn.PrdGrpMnId = ?) AND (PrdGrpMst.PrdGrpId = ?)",
         "2024-04-01|2025-04-01|93|1|3|12|3|7"},
        {"party-wise summary keeps the party only", partyUnticked(),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId = ?) AND (SP.NewId = ?) AND (SP.OldId = ?) "
         "AND (SP.Act1Id = ?)",
         "2024-04-01|2025-04-01|93|1|3|12"},
        {"party-wise, all parties", base(RegisterLayout::PartyWise, 92), kPeriodKindCompany,
         "2024-04-01|2025-04-01|92|1|3"},
        {"area 7 by the number the text reads", area7(),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId = ?) AND (SP.NewId = ?) AND (SP.OldId = ?) "
         "AND (Val(SP.RemvTime) = ?)",
         "2024-04-01|2025-04-01|93|1|3|7"},
        {"all areas", base(RegisterLayout::AreaWise, 93), kPeriodKindCompany, "2024-04-01|2025-04-01|93|1|3"},
        {"one salesman", salesman(44),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId = ?) AND (SP.NewId = ?) AND (SP.OldId = ?) "
         "AND (SP.SManId = ?)",
         "2024-04-01|2025-04-01|93|1|3|44"},
        {"summary", base(RegisterLayout::Summary, 96), kPeriodCompanyKind, "2024-04-01|2025-04-01|1|3|96"},
        {"cash submission 12 to 12, no prefix", cashSubmission(QString()),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND (SP.DocId = ?) "
         "AND (SP.DocNo BETWEEN ? AND ?)",
         "2024-04-01|2025-04-01|1|3|210|12|12"},
        {"cash submission, a prefix of blanks is no prefix", cashSubmission("   "),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND (SP.DocId = ?) "
         "AND (SP.DocNo BETWEEN ? AND ?)",
         "2024-04-01|2025-04-01|1|3|210|12|12"},
        {"cash submission with \" ab \"", cashSubmission(" ab "),
         "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND (SP.DocId = ?) "
         "AND (upper(trim(SP.DocPref)) = ?) AND (SP.DocNo BETWEEN ? AND ?)",
         "2024-04-01|2025-04-01|1|3|210|AB|12|12"},
        {"one day, the upper bound the next day", base(RegisterLayout::General, 95, {2024, 12, 31}, {2024, 12, 31}),
         kPeriodCompanyKind, "2024-12-31|2025-01-01|1|3|95"},
    };
    for (const ConditionCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Text and values are taken from one filter object, so they are checked as the pair a
        // query would receive.
        const report::ReportFilter f = registerConditions(k.criteria);
        EXPECT_EQ(f.sql().toStdString(), k.sql);
        EXPECT_EQ(values(f).toStdString(), k.values);
    }
}

TEST(RegisterConditions, AQuoteInThePrefixIsAValue)
{
    const report::ReportFilter f = registerConditions(cashSubmission("o'k"));
    // Looks for a quote anywhere in the text, so it also proves that no value is written into the
    // conditions as a literal. The prefix arrives as O'K among the values, in capitals and with
    // its quote not doubled.
    EXPECT_FALSE(f.sql().contains(u'\''));
    EXPECT_EQ(values(f).toStdString(), "2024-04-01|2025-04-01|1|3|210|O'K|12|12");
}

struct TitleCase {
    const char* what;
    RegisterCriteria criteria;
    const char* title;
};

// Titles print the last day itself, so April ends in 30/04/2024 here, not in the 1 May that the
// conditions would bind.
RegisterCriteria april(RegisterLayout layout, int kind) { return base(layout, kind, {2024, 4, 1}, {2024, 4, 30}); }

// Detail is on in each case and the two groups are set independently, so the title can be checked
// with either one missing.
RegisterCriteria withGroups(bool main, bool sub)
{
    RegisterCriteria c = april(RegisterLayout::PartyWise, 93);
    c.detail = true;
    if (main)
        c.mainGroup = GroupChoice{3, "Allopathy"};
    if (sub)
        c.subGroup = GroupChoice{7, "Tablets"};
    return c;
}

// Takes a pointer to a bool member, so one builder serves dailyCash, cashInvoice or another flag
// without a function for each.
RegisterCriteria flagged(RegisterLayout layout, int kind, bool RegisterCriteria::*flag)
{
    RegisterCriteria c = april(layout, kind);
    c.*flag = true;
    return c;
}

TEST(RegisterTitles, TableOfCases)
{
    // Keeps the full-year period of base(), but the title names document numbers instead of dates,
    // and the prefix does not appear in it.
    RegisterCriteria submission = cashSubmission(" ab ");
    // Blanks count here too. Kind 77 has no word, and its place stays empty between two blanks:
    // "Date Wise  Report". The summary titles begin with one blank, or two for cash invoice and
    // cash submission. The daily cash row carries kind 94, yet GRN must not show. A group text
    // follows the dates, and a missing group leaves no label behind.
    const TitleCase cases[] = {
        {"general 93", april(RegisterLayout::General, 93),
         "Date Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024"},
        {"general 210, the same word", april(RegisterLayout::General, 210),
         "Date Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024"},
        {"GRN", april(RegisterLayout::General, 94), "Date Wise GRN Report - from 01/04/2024 to 30/04/2024"},
        {"a kind of no word", april(RegisterLayout::General, 77), "Date Wise  Report - from 01/04/2024 to 30/04/2024"},
        {"daily cash credit", flagged(RegisterLayout::General, 94, &RegisterCriteria::dailyCash),
         "Daily Cash Credit Report - from 01/04/2024 to 30/04/2024"},
        {"party-wise, both groups", withGroups(true, true),
         "Party Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024 Main Product : Allopathy Sub Product : "
         "Tablets"},
        {"party-wise, main group alone ends with its name", withGroups(true, false),
         "Party Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024 Main Product : Allopathy"},
        {"party-wise, sub group alone", withGroups(false, true),
         "Party Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024 Sub Product : Tablets"},
        {"party-wise purchase return", april(RegisterLayout::PartyWise, 97),
         "Party Wise Purchase Return Report - from 01/04/2024 to 30/04/2024"},
        {"summary, a leading blank", april(RegisterLayout::Summary, 92),
         " Purchase Voucher Summary Report - from 01/04/2024 to 30/04/2024"},
        {"cash invoice summary", flagged(RegisterLayout::Summary, 210, &RegisterCriteria::cashInvoice),
         "  Cash Invoice Summary Report - from 01/04/2024 to 30/04/2024"},
        {"cash submission, two leading blanks", submission, "  Cash submission Report - from Doc no.  12 to 12"},
        {"area-wise", april(RegisterLayout::AreaWise, 93), "Area Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024"},
        {"area-wise short, 210", april(RegisterLayout::AreaShort, 210),
         "Area Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024"},
        {"salesman-wise", april(RegisterLayout::SalesmanWise, 96),
         "Sales Man Wise Sales Return Report - from 01/04/2024 to 30/04/2024"},
    };
    for (const TitleCase& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(registerTitle(k.criteria).toStdString(), k.title);
    }
}

TEST(RegisterWords, OneTableForEveryKind)
{
    // Kinds next to each other can differ: 117 and 119 are purchases, 118 and 120 sales, and 121
    // has no word. A kind outside the table gives an empty string rather than an error, as 0 and
    // 98 show.
    const std::pair<int, const char*> words[] = {
        {92, "Purchase Voucher"}, {117, "Purchase Voucher"}, {119, "Purchase Voucher"}, {93, "Sales Invoice"},
        {118, "Sales Invoice"},   {120, "Sales Invoice"},    {210, "Sales Invoice"},    {94, "GRN"},
        {95, "Delivery Challan"}, {96, "Sales Return"},      {97, "Purchase Return"},   {0, ""},
        {98, ""},                 {121, ""}};
    for (auto [kind, word] : words)
        EXPECT_EQ(documentWord(kind).toStdString(), word) << kind;
}

struct TemplateCase {
    RegisterLayout layout;
    int kind;
    bool detail;
    const char* name;
};

TEST(RegisterTemplates, PerKindAndLayout)
{
    // Kinds 94 and 95 take a Dc template in the general, party, area and salesman layouts, and for
    // party-wise the detail flag makes no difference to them. The summary is the exception: 94
    // shares its template with 93. For the other party-wise kinds, purchases (92, 97) and sales
    // (93, 96) have separate families, and detail picks the Det variant in each.
    const TemplateCase cases[] = {
        {RegisterLayout::General, 93, false, "\\RptPhDtWse.rpt"},
        {RegisterLayout::General, 92, false, "\\RptPhDtWse.rpt"},
        {RegisterLayout::General, 94, false, "\\rptPhDtWseDc.rpt"},
        {RegisterLayout::General, 95, false, "\\rptPhDtWseDc.rpt"},
        {RegisterLayout::PartyWise, 94, false, "\\rptPhPrtyWseDc.rpt"},
        {RegisterLayout::PartyWise, 94, true, "\\rptPhPrtyWseDc.rpt"},
        {RegisterLayout::PartyWise, 95, true, "\\rptPhPrtyWseDc.rpt"},
        {RegisterLayout::PartyWise, 92, false, "\\RptPhPrtyWse13.rpt"},
        {RegisterLayout::PartyWise, 97, true, "\\RptPhDetPrtyWse13.rpt"},
        {RegisterLayout::PartyWise, 93, false, "\\RptSalPhPrtyWse13.rpt"},
        {RegisterLayout::PartyWise, 96, true, "\\RptSalPhDetPrtyWse13.rpt"},
        {RegisterLayout::Summary, 93, false, "\\rptPhSummary.rpt"},
        {RegisterLayout::Summary, 94, false, "\\rptPhSummary.rpt"},
        {RegisterLayout::AreaWise, 93, false, "\\RptPhAreaWse.rpt"},
        {RegisterLayout::AreaWise, 95, false, "\\rptPhPrtyWseDc.rpt"},
        {RegisterLayout::SalesmanWise, 93, false, "\\RptPhSManWse.rpt"},
        {RegisterLayout::SalesmanWise, 94, false, "\\rptPhPrtyWseDc.rpt"},
        {RegisterLayout::AreaShort, 93, false, "\\RptPhAreaWseSort.rpt"},
        {RegisterLayout::AreaShort, 94, false, "\\rptPhPrtyWseDc.rpt"},
    };
    for (const TemplateCase& k : cases) {
        RegisterCriteria c = base(k.layout, k.kind);
        // Set on the row's own copy after base(), which leaves detail at its default.
        c.detail = k.detail;
        EXPECT_EQ(registerTemplate(c).toStdString(), k.name) << k.kind;
    }
    RegisterCriteria daily = base(RegisterLayout::General, 95);
    // The flag is stronger than the kind: without it, General with 95 gives the Dc template tested
    // in the table above.
    daily.dailyCash = true;
    EXPECT_EQ(registerTemplate(daily).toStdString(), "\\RptDailyCashCrd.rpt");
    RegisterCriteria invoice = base(RegisterLayout::Summary, 210);
    invoice.cashInvoice = true;
    EXPECT_EQ(registerTemplate(invoice).toStdString(), "\\RptCashInvoice.rpt");
    // An empty prefix is enough here, since the cashSubmission flag alone has to replace the usual
    // summary template.
    EXPECT_EQ(registerTemplate(cashSubmission("")).toStdString(), "\\rptPhSumNew.rpt");
}

} // namespace
