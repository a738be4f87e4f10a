// The product-wise register's rules without a window: its conditions (exact
// text and values), its titles with the criteria text and the template of
// each kind and statement, for the register, the four retail statements and
// the register with the patient data.

#include "reports/sales/registers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports::sales;

namespace {

// Builds RegisterCriteria values by hand and compares what registerConditions, registerTitle and
// registerTemplate return for them with literal strings, blanks and capitals included. Each test
// is a table: a row holds a criteria value, or the parts to build one, with its expected texts,
// and a single loop at the end runs the checks. The builders productWise, cashCredit and
// productList fill the common fields, and values() flattens the bound values into one string. The
// condition text and the value list have to be read together, because placeholders are matched by
// position. Rows share no changing state, so they can be added or reordered freely.
struct Choice {
    qint64 product = 0;
    qint64 party = 0;
};

// An id of 0 in the choice stands for All and adds no condition. {0, 101} therefore gives only the
// party condition, and {2, 101} gives the product and then the party.
RegisterCriteria productWise(int kind, RetailStatement retail = RetailStatement::None, Choice choice = {},
                             bool patient = false)
{
    RegisterCriteria c;
    c.layout = RegisterLayout::ProductWise;
    c.docId = kind;
    c.companyId = 1;
    // Company and year differ on purpose of the check: the expected values end 1|3 for NewId and
    // OldId, so swapping the two would show.
    c.yearId = 3;
    c.from = {2024, 4, 1};
    // The last day is inclusive here. The conditions are expected to compare with the day after,
    // "< 2024-05-01", while the title still prints 30/04/2024.
    c.to = {2024, 4, 30};
    c.retail = retail;
    c.patient = patient;
    c.productId = choice.product;
    c.partyId = choice.party;
    // The names as the lists show them, whether chosen or not.
    c.productName = QStringLiteral("Paracetamol 500");
    c.partyName = QStringLiteral("Arun Medicals");
    return c;
}

// Joins the values in the order they are bound. An empty value still leaves its bar, so "93|210|"
// (three values, the last empty) differs from "93|210" (two).
QString values(const report::ReportFilter& f)
{
    QStringList v;
    for (const db::Value& x : f.values())
        v << x.toString();
    return v.join(u'|');
}

// Five placeholders, answered by five values: first day, day after the last, kind, company, year.
// In this layout the kind comes before the company; the cash-credit layout further down puts its
// kinds last.
const char* const kHead =
    "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId = ?) AND (SP.NewId = ?) AND (SP.OldId = ?)";

TEST(ProductWiseConditions, TableOfCases)
{
    struct Case {
        const char* what;
        RegisterCriteria c;
        std::string sql;
        const char* values;
    };
    // A std::string copy, because the rows append to it with +, which two char pointers do not
    // allow.
    const std::string head = kHead;
    // The credit statements bind account 1 for the "<>" condition ahead of any chosen party. With
    // party 101 the values end 1|101: first the account left out, then the one asked for. Swapped,
    // the text would look the same but select the wrong bills.
    const Case cases[] = {
        {"register, both All: period, kind, company only", productWise(93), head, "2024-04-01|2024-05-01|93|1|3"},
        {"register, both Selected: product before party", productWise(92, RetailStatement::None, {2, 101}),
         head + " AND (PrdMst.PrdId = ?) AND (SP.Act1Id = ?)", "2024-04-01|2024-05-01|92|1|3|2|101"},
        {"credit sales, both All: the cash account left out", productWise(210, RetailStatement::CreditSales),
         head + " AND (SP.Act1Id <> ?)", "2024-04-01|2024-05-01|210|1|3|1"},
        {"credit sales return with a party", productWise(96, RetailStatement::CreditSalesReturn, {0, 101}),
         head + " AND (SP.Act1Id <> ?) AND (SP.Act1Id = ?)", "2024-04-01|2024-05-01|96|1|3|1|101"},
        {"sales statement: no cash exclusion", productWise(210, RetailStatement::Sales), head,
         "2024-04-01|2024-05-01|210|1|3"},
        {"sales return statement: no cash exclusion", productWise(96, RetailStatement::SalesReturn, {2, 0}),
         head + " AND (PrdMst.PrdId = ?)", "2024-04-01|2024-05-01|96|1|3|2"},
        {"patient register, party Selected", productWise(210, RetailStatement::None, {0, 102}, true),
         head + " AND (SP.Act1Id = ?)", "2024-04-01|2024-05-01|210|1|3|102"},
    };
    for (const Case& k : cases) {
        // All rows fail at the same source line, so the trace is what tells which row it was.
        SCOPED_TRACE(k.what);
        const report::ReportFilter f = registerConditions(k.c);
        EXPECT_EQ(f.sql().toStdString(), k.sql);
        // The std::string on the left makes this a comparison of characters; two char pointers
        // would be compared by address.
        EXPECT_EQ(values(f).toStdString(), k.values);
    }
}

// The ids decide whether a name appears. productWise() fills both names every time, so a title
// built from the names alone would mention a party that was not chosen.
TEST(ProductWiseTitles, TableOfCases)
{
    struct Case {
        const char* what;
        RegisterCriteria c;
        const char* title;
    };
    const Choice product{2, 0}, party{0, 101}, both{2, 101};
    // Blanks are part of the expected text. With both All the register keeps the blank before the
    // missing criteria text, giving "Report  - from", while the patient register gives "Report -
    // from". With a product chosen it is the other way round: the patient register has two blanks
    // before "For", the register one. Product and party are two blanks apart in both.
    const Case cases[] = {
        {"register, both All: two blanks before - from", productWise(93),
         "Product Wise Sales Invoice Report  - from 01/04/2024 to 30/04/2024"},
        {"register, product", productWise(92, RetailStatement::None, product),
         "Product Wise Purchase Voucher Report For the Product : Paracetamol 500 - from 01/04/2024 to 30/04/2024"},
        {"register, party", productWise(94, RetailStatement::None, party),
         "Product Wise GRN Report For the Party : Arun Medicals - from 01/04/2024 to 30/04/2024"},
        {"register, both", productWise(95, RetailStatement::None, both),
         "Product Wise Delivery Challan Report For the Product : Paracetamol 500  Party : Arun Medicals - from "
         "01/04/2024 to 30/04/2024"},
        {"sales statement", productWise(210, RetailStatement::Sales, party),
         "Product Wise Sales Statement Report For the Party : Arun Medicals - from 01/04/2024 to 30/04/2024"},
        {"sales return statement, both All", productWise(96, RetailStatement::SalesReturn),
         "Sales Return Report  - from 01/04/2024 to 30/04/2024"},
        {"credit sales: never a criteria text", productWise(210, RetailStatement::CreditSales, both),
         "Product Wise Credit Sales Statement Report - from 01/04/2024 to 30/04/2024"},
        {"credit sales return", productWise(96, RetailStatement::CreditSalesReturn, product),
         "Sales Return Credit Product Wise Report For the Product : Paracetamol 500 - from 01/04/2024 to "
         "30/04/2024"},
        {"patient, both All: one blank", productWise(210, RetailStatement::None, {}, true),
         "Product Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024"},
        {"patient, product", productWise(93, RetailStatement::None, product, true),
         "Product Wise Sales Invoice Report  For the Product : Paracetamol 500 - from 01/04/2024 to 30/04/2024"},
        {"patient, both", productWise(210, RetailStatement::None, both, true),
         "Product Wise Sales Invoice Report  For the Product : Paracetamol 500  Party : Arun Medicals - from "
         "01/04/2024 to 30/04/2024"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(registerTitle(k.c).toStdString(), k.title);
    }
}

// The rows fix the precedence: the kinds 94 and 95 first, then the retail statement, then the
// patient flag, then the plain register. So kind 95 with the Sales statement still gives the Dc
// template, although 210 with the same statement gets its own.
TEST(ProductWiseTemplates, FirstRuleThatApplies)
{
    struct Case {
        int kind;
        RetailStatement retail;
        bool patient;
        const char* name;
    };
    const Case cases[] = {
        {93, RetailStatement::None, false, "\\RptPhPrdWse.rpt"},
        {92, RetailStatement::None, false, "\\RptPhPrdWse.rpt"},
        {96, RetailStatement::None, false, "\\RptPhPrdWse.rpt"},
        {94, RetailStatement::None, false, "\\rptPhPrdWseDc.rpt"},
        {95, RetailStatement::None, false, "\\rptPhPrdWseDc.rpt"},
        // The challan kinds come first, whatever flag is set.
        {95, RetailStatement::Sales, false, "\\rptPhPrdWseDc.rpt"},
        {210, RetailStatement::Sales, false, "\\rptProdWiseSalNew.rpt"},
        {96, RetailStatement::SalesReturn, false, "\\RptSalReturn.rpt"},
        {210, RetailStatement::CreditSales, false, "\\RptCreditSal.rpt"},
        {96, RetailStatement::CreditSalesReturn, false, "\\RptCreditSalReturnPrdWis.rpt"},
        {93, RetailStatement::None, true, "\\RptPhPrdWsePnt13.rpt"},
        {210, RetailStatement::None, true, "\\RptPhPrdWsePnt13.rpt"},
    };
    // The choice stays at zero, so the template is tested from kind, statement and patient flag
    // alone. The streamed numbers identify a failing row in place of a trace.
    for (const Case& k : cases)
        EXPECT_EQ(registerTemplate(productWise(k.kind, k.retail, {}, k.patient)).toStdString(), k.name)
            << k.kind << " " << static_cast<int>(k.retail) << " " << k.patient;
}

// An optional without a value means All; one that holds a value means Selected, even if the string
// in it is empty. In the calls, {} therefore adds no condition, whereas QString() adds one that
// compares with an empty name.
RegisterCriteria cashCredit(bool byParty, std::optional<QString> party, std::optional<QString> patient)
{
    RegisterCriteria c;
    c.layout = RegisterLayout::CashCredit;
    c.docId = 94;  // whatever was handed over last: the report reads 93 and 210
    c.companyId = 1;
    c.yearId = 3;
    c.from = {2024, 4, 1};
    c.to = {2024, 4, 30};
    c.byParty = byParty;
    c.cashParty = std::move(party);
    c.patientName = std::move(patient);
    return c;
}

TEST(CashCreditConditions, TableOfCases)
{
    struct Case {
        const char* what;
        RegisterCriteria c;
        std::string sql;
        const char* values;
        // Follows byParty alone: Pnt2 with the party, Pnt1 without, whichever names are selected.
        const char* templateName;
    };
    // The kinds are fixed at 93 and 210 and come after company and year, so the values read
    // 1|3|93|210 and the 94 set in the builder must not turn up.
    const std::string head = "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND "
                             "(SP.DocId IN (?,?))";
    const char* const v = "2024-04-01|2024-05-01|1|3|93|210";
    // With the party shown, a selected patient also brings two join conditions that have no
    // placeholder. The row with both selected adds four conditions but only two values, the party
    // name and then the patient name. The leading blank in " RAM KUMAR" has to survive, since the
    // comparison is with the name as stored, and the quote in O'Neil stays in the values.
    const Case cases[] = {
        {"patient, All: period, company, year and kinds only", cashCredit(false, {}, {}), head, v,
         "\\RptSalCsCrPnt1.rpt"},
        {"patient, the name as stored with its leading blank", cashCredit(false, {}, QString(" RAM KUMAR")),
         head + " AND (PatInfo.PatName = ?)", "2024-04-01|2024-05-01|1|3|93|210| RAM KUMAR", "\\RptSalCsCrPnt1.rpt"},
        {"patient and party, both All: only the template differs", cashCredit(true, {}, {}), head, v,
         "\\RptSalCsCrPnt2.rpt"},
        {"party Selected, patients All", cashCredit(true, QString("Arun Medicals"), {}),
         head + " AND (ActMst.ActName = ?)", "2024-04-01|2024-05-01|1|3|93|210|Arun Medicals", "\\RptSalCsCrPnt2.rpt"},
        {"party All, a patient", cashCredit(true, {}, QString(" SITA")),
         head + " AND (ActMst.ActId = SP.CntId) AND (PatInfo.PatName = ?) AND (SP.SPId = PatInfo.SPId)",
         "2024-04-01|2024-05-01|1|3|93|210| SITA", "\\RptSalCsCrPnt2.rpt"},
        {"both Selected: party name, the customer join, the patient with its blank",
         cashCredit(true, QString("O'Neil Stores"), QString(" RAM KUMAR")),
         head + " AND (ActMst.ActName = ?) AND (ActMst.ActId = SP.CntId) AND (PatInfo.PatName = ?) AND (SP.SPId = "
                "PatInfo.SPId)",
         "2024-04-01|2024-05-01|1|3|93|210|O'Neil Stores| RAM KUMAR", "\\RptSalCsCrPnt2.rpt"},
        {"Selected with nothing chosen compares with an empty name", cashCredit(false, {}, QString()),
         head + " AND (PatInfo.PatName = ?)", "2024-04-01|2024-05-01|1|3|93|210|", "\\RptSalCsCrPnt1.rpt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const report::ReportFilter f = registerConditions(k.c);
        EXPECT_EQ(f.sql().toStdString(), k.sql);
        EXPECT_EQ(values(f).toStdString(), k.values);
        EXPECT_EQ(registerTemplate(k.c).toStdString(), k.templateName);
        // One title for all rows: neither names nor byParty change it, and its dates use dashes
        // where the other registers use slashes.
        EXPECT_EQ(registerTitle(k.c).toStdString(), "From : 01-04-2024   To : 30-04-2024");
    }
}

// Leaves party, product, groups and run at their defaults; the test sets those a case needs on its
// own copy.
RegisterCriteria productList(int kind, RegisterCriteria::Products products)
{
    RegisterCriteria c;
    c.layout = RegisterLayout::ProductList;
    c.docId = kind;
    c.companyId = 1;
    c.yearId = 3;
    c.from = {2024, 4, 1};
    c.to = {2024, 4, 30};
    c.products = products;
    return c;
}

TEST(ProductListRules, ConditionsTitlesAndTemplates)
{
    using P = RegisterCriteria::Products;
    struct Case {
        const char* what;
        RegisterCriteria c;
        std::string sql;
        const char* values;
        const char* title;
        const char* templateName;
    };
    // Period and company are kept apart because the kind condition stands between them and varies:
    // a single "= ?" for most kinds, a list for kind 7, whose twenty values come before the
    // company's 1|3.
    const std::string period = "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND ";
    const std::string company = " AND (SP.NewId = ?) AND (SP.OldId = ?)";
    RegisterCriteria one = productList(93, P::One);
    one.productId = 2;
    one.partyId = 101;
    RegisterCriteria main = productList(92, P::Group);
    main.mainGroup = GroupChoice{3, "Allopathy"};
    // Copied from main, so both groups are set. Only the sub group may reach the conditions: the
    // values end 1|3|7, with no second 3 for the main group.
    RegisterCriteria sub = main;
    sub.subGroup = GroupChoice{7, "Tablets"};
    RegisterCriteria allMain = productList(92, P::Group);  // "All main groups": no group, no group template
    RegisterCriteria advance = productList(96, P::Advance);
    // The run number is bound inside the subquery on PrdAdv, so the products themselves never
    // appear among the values. Here the party follows the products (4|101), whereas a single
    // product follows the party (101|2).
    advance.productRun = 4;
    advance.partyId = 101;
    const Case cases[] = {
        {"kind 7 reads every listed sales kind", productList(7, P::All),
         period + "(SP.DocId IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?))" + company,
         "2024-04-01|2024-05-01|2|5|7|14|87|93|108|110|112|114|116|118|120|122|124|135|141|146|148|186|1|3",
         "Product Wise Sales report - from 01/04/2024 to 30/04/2024", "\\RptPrdWseAdv.rpt"},
        {"one product of one party: party, then product", one,
         period + "(SP.DocId = ?)" + company + " AND (SP.Act1Id = ?) AND (SPDet.PrdId = ?)",
         "2024-04-01|2024-05-01|93|1|3|101|2", "Product Wise Sales report - from 01/04/2024 to 30/04/2024",
         "\\RptPrdWseAdv.rpt"},
        {"a main group: the group template", main, period + "(SP.DocId = ?)" + company + " AND (PrdGrpMn.PrdGrpMnId = ?)",
         "2024-04-01|2024-05-01|92|1|3|3", "Product Wise Purchase report - from 01/04/2024 to 30/04/2024",
         "\\RptPrdWseGrp.rpt"},
        {"a sub group wins over its main group", sub, period + "(SP.DocId = ?)" + company + " AND (PrdGrpMst.PrdGrpId = ?)",
         "2024-04-01|2024-05-01|92|1|3|7", "Product Wise Purchase report - from 01/04/2024 to 30/04/2024",
         "\\RptPrdWseGrp.rpt"},
        {"all main groups", allMain, period + "(SP.DocId = ?)" + company, "2024-04-01|2024-05-01|92|1|3",
         "Product Wise Purchase report - from 01/04/2024 to 30/04/2024", "\\RptPrdWseAdv.rpt"},
        {"the gathered products, and the party too", advance,
         period + "(SP.DocId = ?)" + company +
             " AND (SPDet.PrdId IN (SELECT PrdAdv.PrdId FROM work.PrdAdv WHERE PrdAdv.Id = ?)) AND (SP.Act1Id = ?)",
         "2024-04-01|2024-05-01|96|1|3|4|101", "Product Wise Sales Return report - from 01/04/2024 to 30/04/2024",
         "\\RptPrdWseAdv.rpt"},
        {"kind 210 has no title", productList(210, P::All), period + "(SP.DocId = ?)" + company,
         "2024-04-01|2024-05-01|210|1|3", "", "\\RptPrdWseAdv.rpt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const report::ReportFilter f = registerConditions(k.c);
        EXPECT_EQ(f.sql().toStdString(), k.sql);
        // For the main group row the values end 1|3|3: the first 3 is the year, the second the
        // group.
        EXPECT_EQ(values(f).toStdString(), k.values);
        EXPECT_EQ(registerTitle(k.c).toStdString(), k.title);
        EXPECT_EQ(registerTemplate(k.c).toStdString(), k.templateName);
    }
}

} // namespace
