// The tax registers without a window: the template, bound conditions,
// parameters and data files of each case of the criteria; each shipped
// register template's text on the fixture's bills against a golden file;
// and the reverse tax calculation's levels, its run and its failure.

#include "taxregisters_fixture.h"

#include "platform/report/reportjob.h"
#include "printing/golden.h"
#include "reports/common/templaterun.h"
#include "services/reports/tax/register.h"
#include "services/reports/tax/revtax.h"
#include "services/reports/tax/vatbreakup.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports;
using namespace vv::reports::tax;

namespace {

// Doubles go through QString::number, which drops trailing zeros, so a bound rate of 4.0 reads "4"
// and 12.5 reads "12.5". Other values use their own text form. The expected strings in the case
// table rely on this.
QString shown(const db::Value& v)
{
    if (const double* d = std::get_if<double>(&v.raw()))
        return QString::number(*d);
    return v.toString();
}

// Joins the values from index `from` to the end with bars. When `from` equals the size the result
// is empty, which is how a case without extra conditions compares equal to "".
QString joined(const db::Params& values, size_t from = 0)
{
    QStringList out;
    for (size_t i = from; i < values.size(); ++i)
        out << shown(values[i]);
    return out.join(u'|');
}

// Document kinds in the order in which they must be bound, since the test compares the joined text
// and not a set. The second list is the first with kind 5, the cash memo, added after 2.
const QString kSalesKinds = "2|7|14|57|93|108|110|112|114|116|118|120|122|124|135|141|146|148|210";
const QString kSalesCashKinds = "2|5|7|14|57|93|108|110|112|114|116|118|120|122|124|135|141|146|148|210";
const QString kPurchaseKinds = "1|6|8|13|86|92|107|109|111|113|115|117|119|121|123|134|150|151|170";

// Common starting point of the criteria: April 2024, all accounts, reverse run 7. The run number
// is set even where no reverse calculation is asked for, so that the test can tell that TempId is
// then left out. The company's address fields are not filled here.
TaxRegisterCriteria base(RegisterWindow w, int kind)
{
    TaxRegisterCriteria c;
    c.window = w;
    c.kind = kind;
    c.from = {2024, 4, 1};
    c.to = {2024, 4, 30};
    c.accountName = "All Account";
    c.reverseRun = 7;
    c.compName = "Tarnvale Medicals";
    return c;
}

// One row of the table: the criteria and what the job built from them must hold. Values and file
// names are written as bar-separated text, to be compared with joined lists.
struct JobCase {
    const char* name;
    TaxRegisterCriteria c;
    const char* templ;
    QString kinds;
    const char* extra;        // the conditions after company and year
    const char* extraValues;  // their values
    const char* heading;      // nullptr: no RptHead
    const char* files;
};

// Builds a job from each row's criteria and checks its parts without running a report. The SQL
// text and the bound values are compared separately, so a condition added in the wrong place shows
// up even when its value is right.
TEST(TaxRegisterJob, TemplateConditionsParametersAndFilesByCase)
{
    using W = RegisterWindow;
    using O = RegisterOption;
    // The criteria come in by value, so a change made for one case does not reach the shared bases
    // s and p or the cases after it.
    const auto with = [](TaxRegisterCriteria c, auto change) {
        change(c);
        return c;
    };
    // The two sides word the period differently: sales say "for the period from", purchases say
    // "From". Cases that keep the default heading share these texts; the others spell theirs out.
    const char* sales = "All taxes Tax Register Sales of All Account for the period from 01-Apr-2024 To 30-Apr-2024";
    const char* purchase = "All taxes Tax Register Purchase of All Account From 01-Apr-2024 To 30-Apr-2024";
    const TaxRegisterCriteria s = base(W::ProductWise, 1), p = base(W::ProductWise, 2);
    const std::vector<JobCase> cases = {
        {"sales short", s, "RptTaxRegDtPrdSalTin.rpt", kSalesKinds, "", "", sales, "masters|year"},
        {"sales detail", with(s, [](auto& c) { c.detail = true; }), "RptTaxRegDtPrdSal.rpt", kSalesKinds, "", "",
         sales, "masters|year"},
        {"sales reverse", with(s, [](auto& c) { c.reverse = true; c.detail = true; }), "RptTaxRegDtPrdRGrp.rpt",
         kSalesKinds, "", "", sales, "masters|year|work"},
        {"sales without products, reverse", with(s, [](auto& c) { c.withProducts = false; c.reverse = true; }),
         "RptTaxRegRGrpSum.rpt", kSalesKinds, "", "", sales, "masters|year|work"},
        {"sales without products", with(s, [](auto& c) { c.withProducts = false; }), "RptTaxRegDt.rpt", kSalesKinds,
         "", "", sales, "masters|year"},
        {"purchase detail", with(p, [](auto& c) { c.detail = true; }), "RptTaxRegDtPrd.rpt", kPurchaseKinds, "", "",
         purchase, "masters|year"},
        {"purchase short", p, "RptTaxRegDtPrdSalTin.rpt", kPurchaseKinds, "", "", purchase, "masters|year"},
        {"purchase reverse", with(p, [](auto& c) { c.reverse = true; }), "RptTaxRegDtPrdRGrp.rpt", kPurchaseKinds, "",
         "", purchase, "masters|year|work"},
        {"purchase without products, reverse", with(p, [](auto& c) { c.withProducts = false; c.reverse = true; }),
         "RptTaxRegDt.rpt", kPurchaseKinds, "", "", purchase, "masters|year"},
        {"purchase return of an account",
         with(p, [](auto& c) { c.option = O::Return; c.accountId = 311; c.accountName = "Purchase A/c"; }),
         "RptTaxRegDtPrdSalTin.rpt", "12|81|91|97", " AND (SP.Act2Id = ?)", "311",
         "All taxes Tax Register Purchase return of Purchase A/c From 01-Apr-2024 To 30-Apr-2024", "masters|year"},
        {"VAT at 12.5 on the lines' tax rate", with(s, [](auto& c) { c.taxTypeIndex = 1; c.rateText = "12.5"; }),
         "RptTaxRegDtPrdSalTin.rpt", kSalesKinds,
         " AND (SPDet.TaxRate = ?) AND (coalesce(trim(substr(SPDet.PrdExt5, 1, 2)), '') = ?)", "12.5|1",
         "VAT Tax Register Sales of All Account for the period from 01-Apr-2024 To 30-Apr-2024 @ 12.5 %",
         "masters|year"},
        {"sales return at a rate", with(s, [](auto& c) { c.option = O::Return; c.rateText = "4"; }),
         "RptTaxRegDtPrdSalTin.rpt", "11|80|90|96|142", " AND (SPDet.TaxRate = ?)", "4",
         "All taxes Tax Register Sales return of All Account for the period from 01-Apr-2024 To 30-Apr-2024 @ 4 %",
         "masters|year"},
        {"sales return", with(s, [](auto& c) { c.option = O::Return; }), "RptTaxRegDtPrdSalTin.rpt",
         "11|80|90|96|142", "", "",
         "All taxes Tax Register Sales Return of All Account for the period from 01-Apr-2024 To 30-Apr-2024",
         "masters|year"},
        {"cash memo: the template's heading", with(s, [](auto& c) { c.option = O::CashMemo; }),
         "RptTaxRegDtPrdSalTin.rpt", "5", "", "", nullptr, "masters|year"},
        {"sales and cash memo", with(s, [](auto& c) { c.option = O::SalesAndCashMemo; }), "RptTaxRegDtPrdSalTin.rpt",
         kSalesCashKinds, "", "", nullptr, "masters|year"},
        {"a rate not starting with a number", with(s, [](auto& c) { c.rateText = "abc4"; }),
         "RptTaxRegDtPrdSalTin.rpt", kSalesKinds, "", "", sales, "masters|year"},
        {"no tax on lines", with(s, [](auto& c) { c.taxTypeIndex = 7; }), "RptTaxRegDtPrdSalTin.rpt", kSalesKinds,
         " AND (coalesce(trim(substr(SPDet.PrdExt5, 1, 2)), '') = ?)", "",
         "No tax Tax Register Sales of All Account for the period from 01-Apr-2024 To 30-Apr-2024", "masters|year"},
        {"bills of the product-wise window: VAT at 4",
         with(base(W::ProductWise, 3), [](auto& c) { c.taxTypeIndex = 1; c.rateText = "4"; }), "RptTaxReg.rpt",
         kSalesKinds, " AND (SP.STaxRate = ?) AND (coalesce(trim(SP.STaxType), '') = ?)", "4|1",
         "VAT Tax Register Sales of All Account for the period from 01-Apr-2024 To 30-Apr-2024 @ 4 %",
         "masters|year"},
        {"bills with no tax", with(base(W::ProductWise, 4), [](auto& c) { c.taxTypeIndex = 7; }), "RptTaxReg.rpt",
         kPurchaseKinds, " AND (coalesce(trim(SP.STaxType), '') = ?)", "",
         "No tax Tax Register Purchase of All Account From 01-Apr-2024 To 30-Apr-2024", "masters|year"},
        {"bill-wise sales: cash memo and retail invoice", base(W::BillWise, 3), "RptTaxReg.rpt", kSalesCashKinds, "",
         "", "Tax Register Sales From 01-Apr-2024 To 30-Apr-2024", "masters|year"},
        {"bill-wise purchase of a cost centre", with(base(W::BillWise, 4), [](auto& c) { c.costId = 2; }),
         "RptTaxReg.rpt", kPurchaseKinds, " AND (SP.CostId = ?)", "2",
         "Tax Register Purchase From 01-Apr-2024 To 30-Apr-2024", "masters|year"},
        {"bill-wise window, product-wise kind", base(W::BillWise, 1), "RptTaxRegDt.rpt", kSalesCashKinds, "", "",
         "Tax Register Sales From 01-Apr-2024 To 30-Apr-2024", "masters|year"},
    };
    for (const JobCase& k : cases) {
        SCOPED_TRACE(k.name);
        const TaxRegisterJob j = taxRegisterJob(k.c);
        EXPECT_EQ(j.templateName, k.templ);
        // The number of kinds fixes the number of placeholders and the position of all values
        // after them. "12|81|91|97" gives 4 marks, and a single "5" gives 1.
        const int nKinds = static_cast<int>(k.kinds.split(u'|').size());
        QStringList marks;
        for (int i = 0; i < nKinds; ++i)
            marks << "?";
        // The fixed part of the conditions: period, kinds, company and year, in that order. The
        // case's extra conditions are appended, so the values must follow the same order.
        const QString head = "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.DocId IN (" + marks.join(u',')
                             + ")) AND (SP.NewId = ?) AND (SP.OldId = ?)";
        EXPECT_EQ(j.filter.sql(), head + k.extra);
        const db::Params& v = j.filter.values();
        // Two dates, the kinds, company and year make nKinds + 4 values at least. This has to stop
        // the test when there are fewer, because the lines below index into the list and build
        // iterator ranges from it.
        ASSERT_GE(v.size(), size_t(nKinds + 4));
        EXPECT_EQ(shown(v[0]), "2024-04-01");
        EXPECT_EQ(shown(v[1]), "2024-05-01");  // before the day after the last
        // With the four kinds of the purchase return, the kinds stand at 2 to 5, company and year
        // at 6 and 7, and the account 311 at 8, where the case's own values begin.
        EXPECT_EQ(joined(db::Params(v.begin() + 2, v.begin() + 2 + nKinds)), k.kinds);
        EXPECT_EQ(joined(db::Params(v.begin() + 2 + nKinds, v.begin() + 4 + nKinds)), "1|1");
        EXPECT_EQ(joined(v, size_t(4 + nKinds)), k.extraValues);
        EXPECT_EQ(j.dataFiles.join(u'|'), k.files);

        // A map makes the checks independent of the order in which the job lists its parameters.
        std::map<QString, QString> params;
        for (const auto& [name, value] : j.parameters)
            params[name] = shown(value);
        EXPECT_EQ(params["CompName"], "Tarnvale Medicals");
        // Presence is enough here, as the base criteria give these address fields no value to
        // compare.
        for (const char* name : {"CompAdd1", "CompAdd2", "CompCity"})
            EXPECT_TRUE(params.count(name)) << name;
        // A null heading means that the job must not pass RptHead at all, which leaves the
        // template's own heading in force; an empty parameter would not do.
        if (k.heading)
            EXPECT_EQ(params["RptHead"], k.heading);
        else
            EXPECT_FALSE(params.count("RptHead"));
        const bool productWise = k.c.window == W::ProductWise;
        EXPECT_EQ(params.count("Commdt") ? params["Commdt"] : QString("<none>"),
                  productWise ? "Medc & Surg" : "<none>");
        // Taken from the expected files and not from the criteria's reverse flag: the purchase
        // register without products has the flag set, yet its template reads no work file and so
        // gets no TempId.
        const bool reverse = QString(k.files).contains("work");
        EXPECT_EQ(params.count("TempId") ? params["TempId"] : QString("<none>"), reverse ? "7" : "<none>");
        // Kinds 3 and 4 are the registers with one row per bill, and they carry a summary. It must
        // select the same bills as the main part, with equal SQL and values, but needs the year
        // file alone. The bill-wise window with kind 1 has none.
        const bool bills = k.c.kind == 3 || k.c.kind == 4;
        EXPECT_EQ(j.summary, bills);
        if (bills) {
            EXPECT_EQ(j.summaryFilter.sql(), j.filter.sql());
            EXPECT_EQ(joined(j.summaryFilter.values()), joined(v));
            EXPECT_EQ(j.summaryFiles.join(u'|'), "year");
        }
    }
}

// Blanks before the number are skipped and text after it is ignored, so "12.5%" gives 12.5, while
// "%5" gives nothing. "0" must give 0.0 and not nullopt: a typed zero is a rate, an empty box is
// no rate.
TEST(TaxRegisterJob, TypedRateIsTheLeadingNumberOfATextStartingWithOne)
{
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"", std::nullopt},  {"   ", std::nullopt}, {"abc", std::nullopt}, {"%5", std::nullopt},
        {"12.5", 12.5},      {" 4 ", 4.0},           {"12.5%", 12.5},      {".5", 0.5},
        {"0", 0.0},
    };
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(typedRate(text), rate) << text;
}

class TaxRegisterTemplatesTest : public test::TaxRegistersTest {
protected:
    // The base set-up goes first, since it enters the accounts, products and cost centres that the
    // bills and definitions refer to by id.
    void SetUp() override
    {
        TaxRegistersTest::SetUp();
        report::installTemplates(folder->path());
        bills();
        definitions();
    }

    // Runs the job through the file output and returns the bytes written. Calls in one test share
    // the same file name, so the text is read back before the next run.
    QByteArray toFile(const TaxRegisterJob& j)
    {
        const QString path = folder->file("register.txt");
        TemplateRun t;
        t.templateName = j.templateName;
        t.company = CompanySet::Registers;
        t.parameters = j.parameters;
        // The lambda holds j by reference, which is sound because j outlives the template run
        // within this function. It replaces the whole filter with the one the job carries.
        t.conditions = [&j](report::ReportFilter& f) { f = j.filter; };
        t.dataFiles = j.dataFiles;
        report::ReportJob job;
        fillTemplateJob(job, t, report::Destination::File, path);
        // The summary is a subreport with its own filter and data files; what is set on the main
        // report is not relied on for it.
        if (j.summary) {
            report::SubreportSettings& s = job.subreport("Summary");
            s.filter = j.summaryFilter;
            for (const QString& alias : j.summaryFiles)
                s.setDataFile(alias, dataFilePath(alias));
        }
        // Must be queued before the run: the message that names the file comes while the report is
        // written, and the scripted service fails the test on a message it does not expect.
        vv::test::scripted().expectWritten(path);
        job.run();
        QFile f(path);
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(TaxRegisterTemplatesTest, EachTemplateOnTheBillsEqualsItsGoldenFile)
{
    // The reverse run comes before the criteria because they need its number. The 0 stands for no
    // earlier run to replace.
    const qint64 run = RevTaxCalc(year(), mst(), work(), {{2024, 4, 1}, {2024, 5, 31}, 1, 1}, 0);
    TaxRegisterCriteria c = base(RegisterWindow::ProductWise, 1);
    // The period is stretched to the end of May to take in S2 of 2 May, and it matches the period
    // of the reverse run.
    c.to = {2024, 5, 31};
    c.compAdd1 = "12 Mill Road";
    c.compAdd2 = "Near Bus Stand";
    c.compCity = "Kochi";
    c.reverseRun = run;
    struct Case {
        const char* golden;
        std::function<void(TaxRegisterCriteria&)> change;
        const char* templ;  // the template, where the criteria of the sales side give another
    };
    const Case cases[] = {
        {"RptTaxRegDtPrdSalTin.txt", [](auto&) {}, nullptr},
        {"RptTaxRegDtPrdSal.txt", [](auto& k) { k.detail = true; }, nullptr},
        {"RptTaxRegDtPrd.txt", [](auto& k) { k.detail = true; }, "RptTaxRegDtPrd.rpt"},
        {"RptTaxRegDtPrdRGrp.txt", [](auto& k) { k.reverse = true; }, nullptr},
        {"RptTaxRegRGrpSum.txt", [](auto& k) { k.reverse = true; k.withProducts = false; }, nullptr},
        {"RptTaxRegDt.txt", [](auto& k) { k.withProducts = false; }, nullptr},
        {"RptTaxReg.txt", [](auto& k) { k.window = RegisterWindow::BillWise; k.kind = 3; }, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.golden);
        TaxRegisterCriteria criteria = c;
        k.change(criteria);
        TaxRegisterJob j = taxRegisterJob(criteria);
        // The sales criteria with detail choose RptTaxRegDtPrdSal.rpt. To print the same bills
        // through the purchase side's template, only the name is exchanged; filter, parameters and
        // files stay those of the sales job.
        if (k.templ)
            j.templateName = k.templ;
        QFile g(VV_FINDTESTDATA(QStringLiteral("golden/") + k.golden));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        // Compared as std::string, so that the whole text counts, line ends included, and a
        // difference is printed readably.
        EXPECT_EQ(toFile(j).toStdString(), g.readAll().toStdString());
    }
}

// The words of the first line of a register's text holding `mark`, after it
// (of the total line: after "Total").
QString words(const QByteArray& text, const char* mark)
{
    for (const QString& line : QString::fromLatin1(text).split(QStringLiteral("\r\n"))) {
        const int at = static_cast<int>(line.indexOf(QLatin1String(mark)));
        // Runs of blanks shrink to one, so column widths do not matter: "Total     250.00   10.00"
        // gives "250.00 10.00". The first line with the mark decides, so the mark must not occur
        // earlier in the text. A mark with nothing after it gives an empty string, unlike a mark
        // not found.
        if (at >= 0)
            return line.mid(at + static_cast<int>(qstrlen(mark))).split(u' ', Qt::SkipEmptyParts).join(u' ');
    }
    return QStringLiteral("<none>");
}

// A bill taxed in the footer keeps no tax on its lines: the product-wise
// registers show its tax once, on a row of the bill after its lines, and
// their totals are the bill-wise registers' (what the VAT account took).
TEST_F(TaxRegisterTemplatesTest, AFooterTaxedBillShowsItsTaxOnceAndEveryRegisterAgrees)
{
    // S3: 10 x 25.00 = 250.00, VAT 4 % in the footer = 10.00; P2: 20 x 10.00 = 200.00, 4 % = 8.00.
    // A line of a bill taxed in the footer keeps no tax kind, rate or tax of its own.
    const qint64 s3 = bill({93, "S", 3, {2024, 6, 10}, Arun, SalesAc, 1, "1", 4, 0, {{1, 10, 25.00, 0, 0, 0, "0"}}});
    const qint64 p2 =
        bill({92, "P", 2, {2024, 6, 12}, Bharat, PurchaseAc, 1, "1", 4, 0, {{1, 20, 10.00, 0, 0, 0, "0"}}});
    // The fixture's insert does not fill STaxVal, so the tax of the footer is put on the header
    // afterwards.
    year().execute("UPDATE SP SET STaxVal = 10 WHERE SPId = ?", {s3});
    year().execute("UPDATE SP SET STaxVal = 8 WHERE SPId = ?", {p2});

    struct Case {
        const char* name;
        int kind;
        std::function<void(TaxRegisterCriteria&)> change;
        const char* line;     // the line's words after its product, "" where the template has no products
        const char* billRow;  // the bill's tax row
        const char* total;
    };
    const auto none = [](TaxRegisterCriteria&) {};
    // Though the line is stored with rate 0, its row is expected to show the bill's 4.00 with a
    // tax of 0.00. The bill's row then adds the 10.00, and the total is 250.00 + 10.00 = 260.00.
    // Asking for rate 4 must still find that line.
    const Case cases[] = {
        {"sales short", 1, none, "250.00 4.00 0.00 250.00", "4.00 10.00 10.00", "250.00 10.00 260.00"},
        {"sales detail", 1, [](auto& c) { c.detail = true; }, "10.00 25.00 250.00 4.00 0.00 250.00",
         "4.00 10.00 10.00", "250.00 10.00 260.00"},
        {"sales at the footer's rate", 1, [](auto& c) { c.rateText = "4"; },
         "250.00 4.00 0.00 250.00", "4.00 10.00 10.00", "250.00 10.00 260.00"},
        {"sales without products", 1, [](auto& c) { c.withProducts = false; }, "", "", "250.00 10.00 260.00"},
        {"sales bill-wise", 3, [](auto& c) { c.window = RegisterWindow::BillWise; }, "", "", "250.00 10.00 260.00"},
        {"purchase detail", 2, [](auto& c) { c.detail = true; }, "20.00 10.00 200.00 4.00 0.00 200.00",
         "4.00 8.00 8.00", "200.00 8.00 208.00"},
        {"purchase short", 2, none, "200.00 4.00 0.00 200.00", "4.00 8.00 8.00", "200.00 8.00 208.00"},
        {"purchase bill-wise", 4, [](auto& c) { c.window = RegisterWindow::BillWise; }, "", "",
         "200.00 8.00 208.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TaxRegisterCriteria c = base(RegisterWindow::ProductWise, k.kind);
        // June holds just the bills entered by this test, as those of the fixture lie in April and
        // May. The kind then picks the sale or the purchase.
        c.from = {2024, 6, 1};
        c.to = {2024, 6, 30};
        k.change(c);
        const QByteArray text = toFile(taxRegisterJob(c));
        EXPECT_EQ(words(text, "Total"), k.total);
        // An empty line text marks a template that prints no products; for it the total alone is
        // checked.
        if (*k.line) {
            EXPECT_EQ(words(text, "Paracetamol 500"), k.line);
            EXPECT_EQ(words(text, "Tax on the bill"), k.billRow);
            // The words check looks at the first match only, so a second tax row would pass it;
            // the count catches that.
            EXPECT_EQ(text.count("Tax on the bill"), 1);
        }
    }
}

// A purchase of the previous version's kind 8 keeps its tax on its line and
// the total of it on its header too: every register counts that tax once,
// on the line, and agrees with the VAT computation of the same bill.
TEST_F(TaxRegisterTemplatesTest, ABillWithItsTaxOnLineAndHeaderCountsItOnceAsTheVatComputationDoes)
{
    // P9: 20 x 10.00 = 200.00, VAT 4 % on the line 8.00; the header keeps 4 % and 8.00.
    const qint64 p9 = bill({8, "P", 9, {2024, 6, 12}, Bharat, PurchaseAc, 1, "1", 4, 0, {{1, 20, 10.00, 0, 4, 8.00, "1"}}});
    // The same 8.00 now stands on the line and on the header. Adding both would give a tax of
    // 16.00 and a total of 216.00 in place of 208.00.
    year().execute("UPDATE SP SET STaxVal = 8 WHERE SPId = ?", {p9});

    struct Case {
        const char* name;
        std::function<void(TaxRegisterCriteria&)> change;
        const char* line;  // the line's words after its product, "" where the template has no products
    } const cases[] = {
        {"short", [](auto&) {}, "200.00 4.00 8.00 208.00"},
        {"detail", [](auto& c) { c.detail = true; }, "20.00 10.00 200.00 4.00 8.00 208.00"},
        {"at the rate", [](auto& c) { c.rateText = "4"; }, "200.00 4.00 8.00 208.00"},
        {"without products", [](auto& c) { c.withProducts = false; }, ""},
        {"bill-wise", [](auto& c) { c.window = RegisterWindow::BillWise; c.kind = 4; }, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Starts from the product-wise purchase register; the bill-wise case changes window and
        // kind together.
        TaxRegisterCriteria c = base(RegisterWindow::ProductWise, 2);
        c.from = {2024, 6, 1};
        c.to = {2024, 6, 30};
        k.change(c);
        const QByteArray text = toFile(taxRegisterJob(c));
        EXPECT_EQ(words(text, "Total"), "200.00 8.00 208.00");
        // The line already carries the tax, so the separate row that a footer-taxed bill gets must
        // not appear.
        EXPECT_EQ(text.count("Tax on the bill"), 0);
        if (*k.line)
            EXPECT_EQ(words(text, "Paracetamol 500"), k.line);
    }

    // The same month goes through the VAT computation, a separate path from the register
    // templates, with company and year taken from the open context.
    VatQuery q;
    q.docClass = 2;
    q.from = {2024, 6, 1};
    q.to = {2024, 6, 30};
    q.companyId = ctx().gNewId;
    q.yearId = ctx().gYearId;
    const VatBreakup vat = standardBreakup(year(), ctx().gMstDbPath, q);
    // The totals below speak for P9 alone only if it is the one bill found, so the test stops
    // otherwise.
    ASSERT_EQ(vat.bills.size(), 1u);
    // Base 200.00, tax 8.00 and net 208.00 are the three figures of the registers' total line
    // above.
    EXPECT_DOUBLE_EQ(amountOf(vat.totals, TaxField::Vat4Bas), 200.00);
    EXPECT_DOUBLE_EQ(amountOf(vat.totals, TaxField::Vat4Val), 8.00);
    EXPECT_DOUBLE_EQ(amountOf(vat.totals, TaxField::NetAmt), 208.00);
}

// ---- the reverse calculation ----

class RevTaxCalcTest : public test::TaxRegistersTest {
protected:
    // Extends the shared definitions so that the search has to go down to the main group. Row 12
    // repeats Paracetamol at 9 % under NewId 2; the expected 5 % shows that a row of another
    // company is not taken.
    void SetUp() override
    {
        TaxRegistersTest::SetUp();
        bills();
        definitions();
        // Amoxicillin: its group's definition is at 0 % (skipped); of its main
        // group's three, the latest date wins, then the highest id.
        mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateDate, DefType, TaxType, TaxRate) VALUES "
                      "(4, 1, 9, '2024-01-01', '2', '1', 0), (10, 1, 3, '2024-02-01', '3', '2', 2), "
                      "(11, 1, 3, '2024-03-01 10:00:00', '3', '2', 6), (9, 1, 3, '2024-03-01', '3', '2', 7), "
                      "(12, 2, 1, '2024-01-01', '1', '1', 9)");
        // A product without any definition, on a line of the period.
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId) VALUES (4, 1, 1, 'Loose', NULL)");
        // Puts the product without group or definition on a document of the period. It then counts
        // among the products to look up, although no rate can be found for it.
        bill({94, "G", 1, {2024, 4, 25}, Bharat, 0, 0, "", 0, 0, {{4, 1, 1.00, 0, 0, 0, ""}}});
    }
    RevTaxRequest request() const { return {{2024, 4, 1}, {2024, 5, 31}, 1, 1}; }
    // Reads one run's rows in product order, each as product, tax type, rate and group: "1|1|5|7"
    // is Paracetamol with type 1 at 5 % in group 7.
    QStringList rows(qint64 run)
    {
        return test::dumpRows(work(), QStringLiteral("SELECT PrdId, TaxType, TaxRate, PrdGrpId FROM TempTax "
                                                     "WHERE TempId = %1 ORDER BY PrdId")
                                          .arg(run));
    }
};

TEST_F(RevTaxCalcTest, ProductThenGroupThenMainGroupLevel)
{
    // Products are counted once however many lines name them: the period has eight lines but four
    // products.
    EXPECT_EQ(revTaxProducts(year(), request()), 4);
    const qint64 run = RevTaxCalc(year(), mst(), work(), request(), 0);
    // Paracetamol has its own 5 %. Cough Syrup's own rate starts on 15 April, after the period's
    // first day, so group 8 gives 4 %. Amoxicillin passes over its group's 0 % and takes 6 % with
    // type 2 from main group 3. Loose finds nothing and gets no row.
    EXPECT_EQ(rows(run), QStringList({"1|1|5|7", "2|1|4|8", "3|2|6|9"}));
    // A period before every document has no product.
    EXPECT_EQ(revTaxProducts(year(), {{2024, 6, 1}, {2024, 6, 30}, 1, 1}), 0);
}

// A product that reaches the main-group level without a group, or with a
// group that has none, is named as a miss and gets no row; one with a
// definition of its own needs no main group.
TEST_F(RevTaxCalcTest, ProductsWithoutAMainGroupAreMissesWithoutARow)
{
    mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (11, 1, NULL, 'Loose Items')");
    // Stray names group 10, which has no row in PrdGrpMst; Orphan and Own Rate share the group
    // without a main group and differ only in the definition entered next.
    mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId) VALUES (5, 1, 1, 'Stray', 10), "
                  "(6, 1, 1, 'Orphan', 11), (7, 1, 1, 'Own Rate', 11)");
    mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateDate, DefType, TaxType, TaxRate) VALUES "
                  "(20, 1, 7, '2024-01-01', '1', '1', 12.5)");
    bill({94, "G", 2, {2024, 5, 3}, Bharat, 0, 0, "", 0, 0,
          {{5, 1, 1.00, 0, 0, 0, ""}, {6, 1, 1.00, 0, 0, 0, ""}, {7, 1, 1.00, 0, 0, 0, ""}}});
    QStringList misses;
    for (const RevTaxMiss& m : revTaxWithoutMainGroup(year(), mst(), work(), request()))
        misses << QString::number(m.prdId) + "|" + m.prdName;
    // Loose comes from the set-up and is a miss as well, having no group at all.
    EXPECT_EQ(misses, QStringList({"4|Loose", "5|Stray", "6|Orphan"}));
    const qint64 run = RevTaxCalc(year(), mst(), work(), request(), 0);
    // Own Rate gets its row with 12.5 % because the search ends at the product level. The three
    // misses do not stop the run for the other products.
    EXPECT_EQ(rows(run), QStringList({"1|1|5|7", "2|1|4|8", "3|2|6|9", "7|1|12.5|11"}));
}

TEST_F(RevTaxCalcTest, ARunReplacesItsOwnOnlyAndAFailureLeavesTheOldRun)
{
    const qint64 first = RevTaxCalc(year(), mst(), work(), request(), 0);
    // Another workstation's run on its own connection to the shared work file.
    auto other = std::make_unique<db::Connection>(ctx().gWorkDbPath);
    // May alone has one product on its lines, the Cough Syrup of S2, so this run is a single row
    // that is easy to tell from the others.
    const qint64 theirs = RevTaxCalc(year(), mst(), *other, {{2024, 5, 1}, {2024, 5, 31}, 1, 1}, 0);
    // Both runs lie in the same TempTax table and are kept apart by TempId alone.
    EXPECT_NE(theirs, first);
    // From 1 May Cough Syrup's own definition of 15 April counts.
    EXPECT_EQ(rows(theirs), QStringList({"2|1|13.5|8"}));

    // Passing the first run's number asks for its replacement: its rows must go, the new run must
    // have its three, and the other workstation's row must stay.
    const qint64 second = RevTaxCalc(year(), mst(), work(), request(), first);
    EXPECT_TRUE(rows(first).isEmpty());
    EXPECT_EQ(rows(second).size(), 3);
    EXPECT_EQ(rows(theirs).size(), 1);

    // A write failing part way: nothing of the new run, the previous one kept.
    work().execute("CREATE TRIGGER fail_temptax BEFORE INSERT ON TempTax WHEN NEW.PrdId = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger raises its error at Amoxicillin's row. The run named for replacement must
    // survive, so its removal and the new rows have to stand or fall together.
    EXPECT_THROW(RevTaxCalc(year(), mst(), work(), request(), second), std::exception);
    EXPECT_EQ(rows(second).size(), 3);
    // Counts the whole table, whatever the run number: three rows of the second run and one of the
    // other workstation. A row left by the failed run would make it five or more.
    EXPECT_EQ(test::dumpRows(work(), "SELECT count(*) FROM TempTax").front(), "4");
}

} // namespace
