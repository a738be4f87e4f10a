// The shipped register templates on the fixture of three bills: each loads
// and runs with the conditions its window gives it, and four of them write
// text files equal to golden files worked out by hand from the bills.

#include "registers_fixture.h"

#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "printing/golden.h"
#include "reports/common/templaterun.h"
#include "reports/sales/registers.h"
#include "services/reports/arearegister.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports;
using namespace vv::reports::sales;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so templates and bills are laid down afresh
// every time. A test describes a register with criteria(), and templateRun() turns that into a
// template name, parameters, conditions and data files. The run then goes one of two ways:
// toFile() writes it as text for a byte comparison, or the test renders a preview job and searches
// its text. The short register alone also writes rows to the work database on the way, so its data
// files must include "work".
class RegisterTemplatesTest : public test::RegistersTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the next lines use its folder and its databases.
        RegistersTest::SetUp();
        report::installTemplates(folder->path());
        threeBills();
    }

    // The default end of 31 May takes in the sales bill of 2 May 2024; a case that passes 30 April
    // leaves it out. Fields not set here keep the defaults of RegisterCriteria, so a test adds
    // just the choices it is about.
    RegisterCriteria criteria(RegisterLayout layout, int kind, QDate to = {2024, 5, 31})
    {
        RegisterCriteria c;
        c.layout = layout;
        c.docId = kind;
        c.companyId = 1;
        c.yearId = 1;
        c.from = {2024, 4, 1};
        c.to = to;
        return c;
    }

    // The run a register window makes of the criteria; the short register
    // first writes its TmpArea run.
    TemplateRun templateRun(const RegisterCriteria& c, const QStringList& files = {"year", "masters"})
    {
        TemplateRun t;
        t.templateName = registerTemplate(c);
        t.company = CompanySet::Phone1;
        t.parameters = {{"RptTitle", registerTitle(c)}};
        // A run id of 0 means that no TmpArea rows were written. The lambda below tests for it, so
        // registers that don't use the table get no TAreaId condition.
        qint64 run = 0;
        if (c.layout == RegisterLayout::AreaShort)
            run = fillTmpArea(year(), work(), {1, 1, c.docId}, 0);
        // Both values are captured by copy because the lambda is called after this function has
        // returned, when the job is filled or run.
        t.conditions = [c, run](report::ReportFilter& f) {
            // This assignment replaces the whole filter, so the TmpArea condition has to be added
            // after it. Without that condition the short register would also print rows that other
            // runs left in the table.
            f = registerConditions(c);
            if (run != 0)
                f.equals("TmpArea.TAreaId", run);
        };
        t.dataFiles = files;
        return t;
    }

    // Writes the run to a text file and returns its bytes. The path is the same for every call, so
    // a golden comparison in a loop relies on each run replacing the text of the one before.
    QByteArray toFile(const TemplateRun& t)
    {
        const QString path = folder->file("register.txt");
        report::ReportJob job;
        fillTemplateJob(job, t, report::Destination::File, path);
        vv::test::scripted().expectWritten(path);
        job.run();
        QFile f(path);
        // ASSERT_TRUE can't be used here, since it returns without a value and this function
        // returns bytes. If the file can't be opened the result is empty, and the caller's
        // comparison fails as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(RegisterTemplatesTest, GoldenTexts)
{
    struct Case {
        RegisterCriteria c;
        QStringList files;
        const char* golden;
    };
    // Two of the cases stop at 30 April and two run to the end of May, as their golden files do.
    // The short register reads TmpArea, so it is the one that also names the work database.
    const Case cases[] = {
        {criteria(RegisterLayout::General, 93, {2024, 4, 30}), {"year", "masters"}, "RptPhDtWse.txt"},
        {criteria(RegisterLayout::PartyWise, 93), {"year", "masters"}, "RptSalPhPrtyWse13.txt"},
        {criteria(RegisterLayout::Summary, 93, {2024, 4, 30}), {"year", "masters"}, "rptPhSummary.txt"},
        {criteria(RegisterLayout::AreaShort, 93), {"year", "masters", "work"}, "RptPhAreaWseSort.txt"},
    };
    for (const Case& k : cases) {
        // The trace puts the golden file's name on any failure in this pass, which the line number
        // alone would not tell inside a loop.
        SCOPED_TRACE(k.golden);
        QFile g(VV_FINDTESTDATA(QStringLiteral("golden/") + k.golden));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const QByteArray expected = g.readAll();
        const QByteArray written = toFile(templateRun(k.c, k.files));
        // Compared as std::string so that GoogleTest prints the two texts readably when they
        // differ.
        EXPECT_EQ(written.toStdString(), expected.toStdString());
    }
}

TEST_F(RegisterTemplatesTest, EveryShippedTemplateRunsOnTheBills)
{
    struct Case {
        RegisterCriteria c;
        const char* name;
        const char* shows;  // a text of the fixture the report must print
    };
    RegisterCriteria daily = criteria(RegisterLayout::General, 94);
    daily.dailyCash = true;
    RegisterCriteria dc = criteria(RegisterLayout::General, 95);
    RegisterCriteria partyDc = criteria(RegisterLayout::PartyWise, 94);
    partyDc.detail = true;
    partyDc.mainGroup = GroupChoice{3, "Allopathy"};
    RegisterCriteria purchase = criteria(RegisterLayout::PartyWise, 92);
    RegisterCriteria purchaseDetail = purchase;
    purchaseDetail.detail = true;
    purchaseDetail.subGroup = GroupChoice{7, "Tablets"};
    RegisterCriteria salesDetail = criteria(RegisterLayout::PartyWise, 93);
    salesDetail.detail = true;
    salesDetail.mainGroup = GroupChoice{4, "Ayurveda"};
    salesDetail.subGroup = GroupChoice{8, "Liquids"};
    RegisterCriteria invoice = criteria(RegisterLayout::Summary, 93);
    invoice.cashInvoice = true;
    RegisterCriteria submission = criteria(RegisterLayout::Summary, 93);
    submission.cashSubmission = true;
    // The prefix is given in lower case with blanks around it on purpose. The condition compares
    // the trimmed upper-case prefix, so " s " has to find the bills printed as S2 and S3. The
    // number range 2 to 3 leaves S1 out.
    submission.prefix = " s ";
    submission.fromNo = 2;
    submission.toNo = 3;
    RegisterCriteria area = criteria(RegisterLayout::AreaWise, 93);
    area.areaId = 7;
    RegisterCriteria salesman = criteria(RegisterLayout::SalesmanWise, 93);
    salesman.salesmanId = Ravi;
    const Case cases[] = {
        {criteria(RegisterLayout::General, 93), "RptPhDtWse.rpt", "Paracetamol 500"},
        {dc, "rptPhDtWseDc.rpt", ""},  // no challan in the fixture: an empty register
        {daily, "RptDailyCashCrd.rpt", "Sales Invoice"},
        {partyDc, "rptPhPrtyWseDc.rpt", ""},
        {purchase, "RptPhPrtyWse13.rpt", "Bharat Pharma"},
        {purchaseDetail, "RptPhDetPrtyWse13.rpt", "Paracetamol 500"},
        {criteria(RegisterLayout::PartyWise, 93), "RptSalPhPrtyWse13.rpt", "Arun Medicals"},
        {salesDetail, "RptSalPhDetPrtyWse13.rpt", "Cough Syrup"},
        {criteria(RegisterLayout::Summary, 93), "rptPhSummary.rpt", "Bharat Pharma"},
        {submission, "rptPhSumNew.rpt", "S3"},
        {invoice, "RptCashInvoice.rpt", "Credit"},
        {area, "RptPhAreaWse.rpt", "North Zone"},
        {salesman, "RptPhSManWse.rpt", "Ravi Kumar"},
        {criteria(RegisterLayout::AreaShort, 93), "RptPhAreaWseSort.rpt", "South Zone"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QStringList files = k.c.layout == RegisterLayout::AreaShort ? QStringList{"year", "masters", "work"}
                                                                         : QStringList{"year", "masters"};
        const TemplateRun t = templateRun(k.c, files);
        // The name from registerTemplate() has one character in front of the file name, which
        // mid(1) drops before the comparison. Letter case counts here: "rptPhSummary.rpt" and
        // "RptPhSummary.rpt" would differ.
        EXPECT_EQ(t.templateName.mid(1).toStdString(), k.name);
        report::ReportJob job;
        fillTemplateJob(job, t, report::Destination::Preview);
        QString text;
        // A template that fails to load or run is recorded as a failure, and the loop goes on, so
        // one bad template does not hide the state of those after it.
        try {
            text = report::documentText(job.render());
        } catch (const report::ReportError& e) {
            ADD_FAILURE() << e.description().toStdString();
            continue;
        }
        // A title ending in a blank prints without it, as every line does.
        EXPECT_TRUE(text.contains(registerTitle(k.c).trimmed()));
        // Every text contains the empty string, so a case with "" in its last field checks no more
        // than that the report runs and prints its title.
        EXPECT_TRUE(text.contains(QString::fromLatin1(k.shows))) << text.toStdString();
    }
}

TEST_F(RegisterTemplatesTest, SelectionsNarrowTheRows)
{
    // One party, a main group, one area, a salesman, numbers: each register
    // shows only what its conditions leave.
    RegisterCriteria party = criteria(RegisterLayout::PartyWise, 93);
    party.partyId = Bharat;
    RegisterCriteria syrup = criteria(RegisterLayout::PartyWise, 93);
    syrup.detail = true;
    syrup.mainGroup = GroupChoice{4, "Ayurveda"};
    RegisterCriteria area2 = criteria(RegisterLayout::AreaWise, 93);
    area2.areaId = 2;
    RegisterCriteria number3 = criteria(RegisterLayout::Summary, 93);
    number3.cashSubmission = true;
    // Equal ends select a single document, because the number condition includes both of them: 3
    // to 3 leaves S3 and drops S1 and S2.
    number3.fromNo = 3;
    number3.toNo = 3;
    struct Case {
        const char* what;
        RegisterCriteria c;
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {"one party", party, {"Bharat Pharma", "53.00"}, {"Arun Medicals"}},
        {"one main group", syrup, {"Cough Syrup", "130.00"}, {"Paracetamol"}},
        {"area 2", area2, {"South Zone", "S2"}, {"S1", "S3"}},
        {"document 3 alone", number3, {"S3", "45.00"}, {"S1", "S2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        report::ReportJob job;
        fillTemplateJob(job, templateRun(k.c), report::Destination::Preview);
        const QString text = report::documentText(job.render());
        // Both lists are needed. The hidden texts alone would pass on an empty report, and the
        // shown texts alone would pass on a register that ignored its selection.
        for (const QString& s : k.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : k.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}


TEST_F(RegisterTemplatesTest, KindReportTemplatesRunAndNarrow)
{
    // Every template of the kind-served and trading purchase reports loads,
    // prints its title and keeps to its conditions (a party or a product by
    // the master's id, the kind as given).
    const auto kindCriteria = [&](RegisterLayout l, int kind, int tax = 1) {
        RegisterCriteria c = criteria(l, kind);
        c.taxPosition = tax;
        return c;
    };
    // Takes the criteria by value and returns the changed copy. An id of 0 stands for the choice
    // that the layout does not use: a party-wise case passes product 0, a product-wise case party
    // 0.
    const auto one = [](RegisterCriteria c, qint64 party, qint64 product) {
        c.selected = true;
        c.partyId = party;
        c.productId = product;
        return c;
    };
    using L = RegisterLayout;
    struct Case {
        RegisterCriteria c;
        QStringList shown, hidden;
    };
    // An empty shown list means the fixture has nothing for that selection, so the title must
    // still print and the bills must stay out. The party case for Arun can be checked by hand: S1
    // of 212.00 and S3 of 45.00 make the 257.00 expected there.
    const Case cases[] = {
        {kindCriteria(L::KindGeneral, 93, 1), {"S1", "Cough Syrup", "212.00"}, {"P1"}},
        {kindCriteria(L::KindGeneral, 93, 2), {"S3", "45.00"}, {"P1"}},
        {kindCriteria(L::KindGeneral, 92), {"P1", "100.00"}, {"S1"}},
        {kindCriteria(L::KindGeneral, 94), {}, {"S1", "P1"}},
        {kindCriteria(L::KindGeneral, 77), {}, {"S1"}},
        {kindCriteria(L::KindDatewise, 93), {"02/05/2024", "Bharat Pharma"}, {"P1"}},
        {kindCriteria(L::KindDatewise, 77), {}, {"S1"}},
        {kindCriteria(L::KindDatewise, 95), {}, {"S1"}},
        {one(kindCriteria(L::KindPartyWise, 93, 1), Arun, 0), {"Arun Medicals", "S3", "257.00"}, {"Bharat Pharma"}},
        {one(kindCriteria(L::KindPartyWise, 93, 0), Bharat, 0), {"S2", "53.00"}, {"Arun Medicals"}},
        {kindCriteria(L::KindPartyWise, 92), {"Bharat Pharma", "P1"}, {"S2"}},
        {kindCriteria(L::KindPartyWise, 96), {}, {"S1"}},
        {kindCriteria(L::KindPartyWise, 94), {}, {"S1"}},
        {kindCriteria(L::KindPartyWise, 77), {}, {"S1"}},
        {one(kindCriteria(L::KindProductWise, 93), 0, 2), {"Cough Syrup", "130.00"}, {"Paracetamol"}},
        {kindCriteria(L::KindProductWise, 92), {"Paracetamol 500", "P1"}, {"S1"}},
        {kindCriteria(L::KindProductWise, 94), {}, {"S1"}},
        {kindCriteria(L::KindProductWise, 95), {}, {"S1"}},
        {kindCriteria(L::KindProductWise, 96), {}, {"S1"}},
        {kindCriteria(L::KindProductWise, 97), {}, {"S1"}},
        {kindCriteria(L::KindProductWise, 77), {}, {"S1"}},
        {kindCriteria(L::PurGeneral, 92), {"P1", "Paracetamol 500"}, {"S1"}},
        {kindCriteria(L::PurDatewise, 92), {"10/04/2024", "P1"}, {"S1"}},
        {one(kindCriteria(L::PurPartyWise, 92), Arun, 0), {}, {"P1"}},
        {one(kindCriteria(L::PurProductWise, 92), 0, 1), {"P1", "Paracetamol 500"}, {"Cough"}},
    };
    QStringList seen;
    for (const Case& k : cases) {
        const QString name = registerTemplate(k.c);
        SCOPED_TRACE(name.toStdString());
        // The name is noted before the run, so a template that fails to load still counts below.
        // Lower case makes two spellings of one file name count once.
        seen << name.toLower();
        report::ReportJob job;
        fillTemplateJob(job, templateRun(k.c), report::Destination::Preview);
        QString text;
        try {
            text = report::documentText(job.render());
        } catch (const report::ReportError& e) {
            ADD_FAILURE() << e.description().toStdString();
            continue;
        }
        EXPECT_TRUE(text.contains(registerTitle(k.c))) << text.toStdString();
        for (const QString& s : k.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : k.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    seen.removeDuplicates();
    // The 25 cases use 23 different templates, since some share a file. A change in
    // registerTemplate() that sends two layouts to the same file, or splits one, shows up in this
    // number.
    EXPECT_EQ(seen.size(), 23);  // with RptSummaryVch (its own test), every new template
}

TEST_F(RegisterTemplatesTest, PurchaseLinesTakeTheirSecondDiscountFromDisc3Val)
{
    // On a purchase bill Disc2Val holds the retail rate: 2 x 90 - 10 - 20 = 150.00, not 20.00.
    const qint64 p = document(92, "", 12, {2024, 4, 6}, Bharat, "", 0, {{1, 2, 90, 10}});
    year().execute("UPDATE SPDet SET Disc2Val = 150, Disc3Val = 20 WHERE SpId = ?", {p});
    RegisterCriteria c = criteria(RegisterLayout::PurProductWise, 92, {2024, 4, 6});
    // The period is the single day of this bill. The fixture's own purchase is dated 10 April, so
    // its amounts can't get into the text that is searched.
    c.from = {2024, 4, 6};
    report::ReportJob job;
    fillTemplateJob(job, templateRun(c), report::Destination::Preview);
    const QString text = report::documentText(job.render());
    EXPECT_TRUE(text.contains("150.00")) << text.toStdString();
    // This is a plain substring search, so it would also fail on 120.00 or on a discount column
    // that printed 20.00. Keep that in mind when changing the quantities or the template's
    // columns.
    EXPECT_FALSE(text.contains("20.00")) << text.toStdString();
}

} // namespace
