// The kind-served reports' rules without a window: the family of a kind by
// window, the conditions (exact text and values, the kind 7 and 8 lists, the
// voucher kinds as text), and the template and title of each family and
// window, the trading purchase reports' single templates included.

#include "reports/sales/registers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports::sales;

namespace {

using L = RegisterLayout;

// Builds the criteria the tables below start from: company 1, year 3, 1 to 30 April 2024. Company
// and year differ on purpose to the checks: they come back as "1|3" in the bound values, so
// binding them the wrong way round would show. The tax position matters only to the template
// cases, which pass it where the choice depends on it.
RegisterCriteria kindReport(L layout, int kind, int taxPosition = 1)
{
    RegisterCriteria c;
    c.layout = layout;
    c.docId = kind;
    c.companyId = 1;
    c.yearId = 3;
    c.from = {2024, 4, 1};
    c.to = {2024, 4, 30};
    c.taxPosition = taxPosition;
    return c;
}

// Narrows criteria to one party or one product. It takes its argument by value and returns the
// changed copy, so it can wrap kindReport inside a table row. The tables pass 0 for the id their
// layout does not filter by; an id of 0 for the one it does filter by still yields a condition.
RegisterCriteria selected(RegisterCriteria c, qint64 party, qint64 product)
{
    c.selected = true;
    c.partyId = party;
    c.productId = product;
    return c;
}

// Ticks the excise box on a copy of the criteria. For the voucher register this swaps the whole
// list of a family for one kind: kind 7 then binds 224 alone and kind 8 binds 225 alone, while
// kind 93 stays 93.
RegisterCriteria excise(RegisterCriteria c)
{
    c.excise = true;
    return c;
}

// Flattens the bound values, in binding order, into one string such as
// "2024-04-01|2024-05-01|93|1|3". Order and count are thus compared in one go, but the type is
// lost: the number 93 and the text "93" look alike here, so a test that cares about the type must
// look at the value itself.
QString values(const report::ReportFilter& f)
{
    QStringList v;
    for (const db::Value& x : f.values())
        v << x.toString();
    return v.join(u'|');
}

// Gives the inside of an IN list as the filter writes it, without spaces: 3 makes "?,?,?". The
// expected SQL is compared character by character, so the separator has to match exactly.
QString placeholders(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(","));
}

TEST(KindFamilies, FirstFamilyByWindow)
{
    struct Case {
        int kind;
        // Party-wise and product-wise layouts share one column, as they share one FamilyWindow
        // value. The rows are filled by position, so the order of these three fields is the order
        // of the columns in the table.
        KindFamily general, datewise, partyProduct;
    };
    using F = KindFamily;
    // A kind can have a family in one window and none in another. None has a visible result in the
    // template test further down: kind 11 date-wise and kind 146 product-wise both end with an
    // empty template and an empty title. Kind 150 has no family in any window, yet the trading
    // purchase layouts accept it, because they do not depend on the family.
    const Case cases[] = {
        {94, F::GoodsReceived, F::GoodsReceived, F::GoodsReceived},
        {95, F::DeliveryChallan, F::DeliveryChallan, F::DeliveryChallan},
        {7, F::Sales, F::Sales, F::Sales},
        {93, F::Sales, F::Sales, F::Sales},
        {146, F::Sales, F::None, F::None},  // the general report's own
        {148, F::Sales, F::None, F::None},
        {92, F::Purchase, F::Purchase, F::Purchase},
        {77, F::Quotation, F::Quotation, F::Quotation},
        {142, F::SalesReturn, F::SalesReturn, F::SalesReturn},
        {11, F::SalesReturn, F::None, F::SalesReturn},  // not in the date-wise report
        {12, F::PurchaseReturn, F::None, F::PurchaseReturn},
        {97, F::PurchaseReturn, F::PurchaseReturn, F::PurchaseReturn},
        {210, F::None, F::None, F::None},
        {150, F::None, F::None, F::None},
    };
    for (const Case& k : cases) {
        // Names the kind in a failure message. The checks are EXPECT, so one wrong family does not
        // hide the other windows or the later kinds.
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(kindFamily(k.kind, FamilyWindow::General), k.general);
        EXPECT_EQ(kindFamily(k.kind, FamilyWindow::Datewise), k.datewise);
        EXPECT_EQ(kindFamily(k.kind, FamilyWindow::PartyProduct), k.partyProduct);
    }
}

TEST(KindReportConditions, TableOfCases)
{
    // The period is half open: the upper bound is the day after the last day asked for. With the
    // criteria ending on 30 April the bound value is 2024-05-01, so a document dated 30 April is
    // included even if its date carries a time of day.
    const std::string period = "(SP.DocDate >= ?) AND (SP.DocDate < ?)";
    const std::string company = "(SP.NewId = ?) AND (SP.OldId = ?)";
    const std::string kind = "(SP.DocId = ?)";
    // One placeholder for each kind of the list, 20 here and 19 for purchases. These counts must
    // move together with list7 and list8 below. For kind 7 in the general report the filter binds
    // 2 dates, 20 kinds, company and year, 24 values in all.
    const std::string sales = "(SP.DocId IN (" + placeholders(20).toStdString() + "))";
    const std::string purchases = "(SP.DocId IN (" + placeholders(19).toStdString() + "))";
    const char* dates = "2024-04-01|2024-05-01";
    // The kinds are expected in ascending order, because the values are compared as one string;
    // the same kinds bound in another order would fail.
    const std::string list7 = "2|5|7|14|87|93|108|110|112|114|116|118|120|122|124|135|141|146|148|186";
    const std::string list8 = "1|6|8|13|86|92|107|109|111|113|115|117|119|121|123|134|150|151|170";
    struct Case {
        const char* what;
        RegisterCriteria c;
        std::string sql, values;
    };
    // Which kinds expand to a list depends on the layout: kind 7 does in the general report but
    // not product-wise, kind 8 does party-wise but not in the general report, and the trading
    // purchase layouts take both literally. The party or product condition comes last. Values must
    // follow the order of the clauses, so the date-wise rows end in "1|3|77" where the general
    // ones end in "93|1|3".
    const Case cases[] = {
        {"general, kind 93 alone", kindReport(L::KindGeneral, 93), period + " AND " + kind + " AND " + company,
         std::string(dates) + "|93|1|3"},
        {"general, kind 7: the sales list", kindReport(L::KindGeneral, 7), period + " AND " + sales + " AND " + company,
         std::string(dates) + "|" + list7 + "|1|3"},
        {"general, kind 8: no list there", kindReport(L::KindGeneral, 8), period + " AND " + kind + " AND " + company,
         std::string(dates) + "|8|1|3"},
        {"date-wise: company before kind", kindReport(L::KindDatewise, 77), period + " AND " + company + " AND " + kind,
         std::string(dates) + "|1|3|77"},
        {"party-wise, All", kindReport(L::KindPartyWise, 92), period + " AND " + kind + " AND " + company,
         std::string(dates) + "|92|1|3"},
        {"party-wise, kind 8: the purchase list, a party", selected(kindReport(L::KindPartyWise, 8), 101, 0),
         period + " AND " + purchases + " AND " + company + " AND (ActMst.ActId = ?)",
         std::string(dates) + "|" + list8 + "|1|3|101"},
        {"party-wise, Selected with nothing found: 0", selected(kindReport(L::KindPartyWise, 77), 0, 0),
         period + " AND " + kind + " AND " + company + " AND (ActMst.ActId = ?)", std::string(dates) + "|77|1|3|0"},
        {"product-wise, kind 7: no list there", selected(kindReport(L::KindProductWise, 7), 0, 2),
         period + " AND " + kind + " AND " + company + " AND (PrdMst.PrdId = ?)", std::string(dates) + "|7|1|3|2"},
        {"trading purchase, kind 7 as it is", kindReport(L::PurGeneral, 7), period + " AND " + kind + " AND " + company,
         std::string(dates) + "|7|1|3"},
        {"trading purchase by party, kind 8 as it is", selected(kindReport(L::PurPartyWise, 8), 102, 0),
         period + " AND " + kind + " AND " + company + " AND (ActMst.ActId = ?)", std::string(dates) + "|8|1|3|102"},
        {"trading purchase by product", selected(kindReport(L::PurProductWise, 150), 0, 1),
         period + " AND " + kind + " AND " + company + " AND (PrdMst.PrdId = ?)", std::string(dates) + "|150|1|3|1"},
        {"trading purchase by date", kindReport(L::PurDatewise, 150), period + " AND " + company + " AND " + kind,
         std::string(dates) + "|1|3|150"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const report::ReportFilter f = registerConditions(k.c);
        EXPECT_EQ(f.sql().toStdString(), k.sql);
        // The text alone cannot tell two swapped values apart, since each is only a question mark
        // there; this second comparison ties each value to its place.
        EXPECT_EQ(values(f).toStdString(), k.values);
    }
}

TEST(VoucherDatewiseConditions, KindsAsText)
{
    // This layout filters the voucher table File1 and not SP, and puts company and year before the
    // kind. That is why the shared start of the values below already holds "1|3".
    const std::string head = "(File1.DocDate >= ?) AND (File1.DocDate < ?) AND (File1.NewId = ?) AND (File1.OldId = ?)";
    const std::string dates = "2024-04-01|2024-05-01|1|3";
    struct Case {
        RegisterCriteria c;
        std::string sql, values;
    };
    // Without the box, 224 and 225 are treated like 7 and 8 and widen to the sales and purchase
    // lists. With the box, 7 and 8 become a single kind but keep the IN form with one placeholder.
    // Kind 93 belongs to neither pair, so it is compared as a number through Val.
    const Case cases[] = {
        {kindReport(L::VoucherDatewise, 7), head + " AND (File1.DocId IN (" + placeholders(20).toStdString() + "))",
         dates + "|2|5|7|14|87|93|108|110|112|114|116|118|120|122|124|135|141|146|148|186"},
        {excise(kindReport(L::VoucherDatewise, 7)), head + " AND (File1.DocId IN (?))", dates + "|224"},
        {kindReport(L::VoucherDatewise, 224), head + " AND (File1.DocId IN (" + placeholders(20).toStdString() + "))",
         dates + "|2|5|7|14|87|93|108|110|112|114|116|118|120|122|124|135|141|146|148|186"},
        {excise(kindReport(L::VoucherDatewise, 8)), head + " AND (File1.DocId IN (?))", dates + "|225"},
        {kindReport(L::VoucherDatewise, 225), head + " AND (File1.DocId IN (" + placeholders(19).toStdString() + "))",
         dates + "|1|6|8|13|86|92|107|109|111|113|115|117|119|121|123|134|150|151|170"},
        {excise(kindReport(L::VoucherDatewise, 93)), head + " AND (Val(File1.DocId) = ?)", dates + "|93"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c.docId);
        const report::ReportFilter f = registerConditions(k.c);
        EXPECT_EQ(f.sql().toStdString(), k.sql);
        // The string comparison passes for numbers and text alike, so the rows with an IN clause
        // get a type check afterwards. It can use the last value because the kinds are bound last
        // in this layout.
        EXPECT_EQ(values(f).toStdString(), k.values);
        // The voucher kinds go as text, the way the voucher header keeps them.
        if (k.sql.find("IN") != std::string::npos)
            EXPECT_EQ(f.values().back().type(), db::Value(QStringLiteral("1")).type());
    }
}

// Template and title are decided separately, and either can be empty alone: kind 146 in the
// general report with tax position 0 has a title but no template, and kind 77 in the voucher
// register has a template but no title.
TEST(KindReportTemplatesAndTitles, ByFamilyAndWindow)
{
    struct Case {
        RegisterCriteria c;
        const char* name;
        const char* title;  // "" for none
    };
    // General layouts write "report from ... To ...", the others "report - from ... to ...".
    // Titles show the last day itself, 30/04/2024, not the following day the filter binds. The tax
    // position chooses among the sales templates: in the general report 1 gives RptSalesReport and
    // 2 gives RptSalRptPrdTax, and party-wise 0 gives RptPrtyWisTaxPrd. Upper and lower case
    // count, as purchases expect rptSalesReport with a small r.
    const Case cases[] = {
        {kindReport(L::KindGeneral, 94), "\\rptDCReport.rpt", "GRN report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 95), "\\rptDCReport.rpt", "Delivery Challan report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 93, 1), "\\RptSalesReport.rpt", "Sales report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 7, 2), "\\RptSalRptPrdTax.rpt", "Sales report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 146, 0), "", "Sales report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 92, 0), "\\rptSalesReport.rpt", "Purchase report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 77, 0), "\\rptQuotReport.rpt", "Quotation report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 11), "\\RptSalesReport.rpt", "Sales Return report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 12), "\\RptSalesReport.rpt", "Purchase Return report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::KindGeneral, 210), "", ""},
        {kindReport(L::KindDatewise, 94), "\\rptDC.rpt", "Date Wise GRN report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindDatewise, 93, 0), "\\RptSales.rpt", "Date Wise Sales report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindDatewise, 77), "\\rptQuot.rpt", "Date Wise Quotation report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindDatewise, 96), "\\RptSales.rpt",
         "Date Wise Sales Return report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindDatewise, 11), "", ""},
        {kindReport(L::KindDatewise, 148), "", ""},
        {kindReport(L::KindPartyWise, 95), "\\RptPartyWiseDC.rpt",
         "Party Wise Delivery Challan report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindPartyWise, 93, 1), "\\RptPartyWise.rpt",
         "Party Wise Sales report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindPartyWise, 93, 0), "\\RptPrtyWisTaxPrd.rpt",
         "Party Wise Sales report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindPartyWise, 92, 2), "\\RptPartyWise.rpt",
         "Party Wise Purchase report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindPartyWise, 142), "\\RptPartyWiseSal.rpt",
         "Party Wise Sales Return report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindPartyWise, 12), "\\RptPartyWiseSal.rpt",
         "Party Wise Purchase Return report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindPartyWise, 77), "\\RptPartyWiseQuot.rpt",
         "Party Wise Quotation report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 94), "\\RptProductWiseGRN.rpt",
         "Product Wise GRN report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 95), "\\RptProductWiseDC.rpt",
         "Product Wise Delivery Challan report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 7, 0), "\\RptProductWiseSal.rpt",
         "Product Wise Sales report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 8), "\\RptProductWisePur.rpt",
         "Product Wise Purchase report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 77), "\\RptPrdWiseQuot.rpt",
         "Product Wise Quotation report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 11), "\\RptProductWiseSalRet.rpt",
         "Product Wise Sales Return report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 81), "\\RptProductWisePurRet.rpt",
         "Product Wise Purchase Return report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::KindProductWise, 146), "", ""},
        // The trading purchase reports: one template and title whatever the kind.
        {kindReport(L::PurGeneral, 94), "\\rptPurReport150.rpt", "Purchase report from 01/04/2024 To 30/04/2024"},
        {kindReport(L::PurPartyWise, 97), "\\RptPrtyWse150.rpt",
         "Party Wise Purchase report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::PurProductWise, 210), "\\RptPrdWse150.rpt",
         "Product Wise Purchase report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::PurDatewise, 150), "\\rptPur150.rpt", "Date Wise Purchase report - from 01/04/2024 to 30/04/2024"},
        // The voucher register: its own template, the title by kind and box.
        {kindReport(L::VoucherDatewise, 93), "\\RptSummaryVch.rpt",
         "Date Wise Sales report - from 01/04/2024 to 30/04/2024"},
        {excise(kindReport(L::VoucherDatewise, 93)), "\\RptSummaryVch.rpt",
         "Date Wise Sales Manufacturing report - from 01/04/2024 to 30/04/2024"},
        {excise(kindReport(L::VoucherDatewise, 225)), "\\RptSummaryVch.rpt",
         "Date Wise Purchase Manufacturing report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::VoucherDatewise, 8), "\\RptSummaryVch.rpt",
         "Date Wise Purchase report - from 01/04/2024 to 30/04/2024"},
        {kindReport(L::VoucherDatewise, 77), "\\RptSummaryVch.rpt", ""},
    };
    for (const Case& k : cases) {
        // The same kind occurs under several layouts, so the trace needs both; the layout appears
        // as its number in the enum.
        SCOPED_TRACE(std::to_string(int(k.c.layout)) + " kind " + std::to_string(k.c.docId));
        EXPECT_EQ(registerTemplate(k.c).toStdString(), k.name);
        EXPECT_EQ(registerTitle(k.c).toStdString(), k.title);
    }
}

} // namespace
