// PrdAdv: the gathered products of a run, each once in the order first
// gathered, with code and "Name  (Spec)"; the window's previous run replaced,
// other runs left alone, nothing written when a write fails part way.

#include "registers_fixture.h"

#include "platform/db/error.h"
#include "reports/common/templaterun.h"
#include "reports/sales/registers.h"
#include "services/reports/productlist.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports;

namespace {

class PrdAdvTest : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        mst().execute("UPDATE PrdMst SET PrdCode = 'PCM', PrdSpec = '500 mg' WHERE PrdId = 1");
        mst().execute("UPDATE PrdMst SET PrdCode = 'CS' WHERE PrdId = 2");  // no specification
    }
    QStringList all() { return test::dumpRows(work(), "SELECT Id, PrdId, PrdCode, PrdName FROM PrdAdv ORDER BY rowid"); }
};

TEST_F(PrdAdvTest, EachProductOnceWithItsCodeAndName)
{
    work().execute("INSERT INTO PrdAdv (Id, PrdId) VALUES (4, 9)");  // another window's run
    // Two searches appended, the first product picked again in the second;
    // the bar goes to the comma after each item written, then to the end.
    QList<qint64> bar;
    const qint64 run = fillPrdAdv(mst(), work(), "2,1,2", 0, [&](const QString& step, qint64 done, qint64 total) {
        if (step == "Products" && total == 5)
            bar << done;
    });
    EXPECT_EQ(bar, (QList<qint64>{0, 2, 4, 5}));
    EXPECT_EQ(run, 5);
    EXPECT_EQ(all(), (QStringList{"4|9|<null>|<null>", "5|2|CS|Cough Syrup  ()", "5|1|PCM|Paracetamol 500  (500 mg)"}));
    // The next run replaces this one and leaves the other.
    const qint64 next = fillPrdAdv(mst(), work(), "1", run);
    EXPECT_EQ(all(), (QStringList{"4|9|<null>|<null>", QString("%1|1|PCM|Paracetamol 500  (500 mg)").arg(next)}));
}

TEST_F(PrdAdvTest, AFailurePartWayKeepsThePreviousRun)
{
    const qint64 run = fillPrdAdv(mst(), work(), "1", 0);
    const QStringList before = all();
    work().execute("CREATE TRIGGER second BEFORE INSERT ON PrdAdv WHEN (SELECT COUNT(*) FROM PrdAdv "
                   "WHERE Id = NEW.Id) = 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(fillPrdAdv(mst(), work(), "1,2", run), db::Error);
    EXPECT_EQ(all(), before);
    EXPECT_FALSE(work().inTransaction());
}

TEST_F(PrdAdvTest, TheProductListReportKeepsToTheRunsProductsEachLineOnce)
{
    report::installTemplates(folder->path());
    threeBills();
    fillPrdAdv(mst(), work(), "2", 0);                  // another window's run of the same product
    const qint64 run = fillPrdAdv(mst(), work(), "2,2", 0);  // picked twice
    reports::sales::RegisterCriteria c;
    c.layout = reports::sales::RegisterLayout::ProductList;
    c.docId = 93;
    c.companyId = 1;
    c.yearId = 1;
    c.from = {2024, 4, 1};
    c.to = {2024, 5, 31};
    c.products = reports::sales::RegisterCriteria::Products::Advance;
    c.productRun = run;
    reports::TemplateRun t;
    t.templateName = reports::sales::registerTemplate(c);
    t.company = reports::CompanySet::Phone1;
    t.conditions = [c](report::ReportFilter& f) { f = reports::sales::registerConditions(c); };
    t.dataFiles = {"year", "masters", "work"};
    const QString path = folder->file("list.txt");
    report::ReportJob job;
    reports::fillTemplateJob(job, t, report::Destination::File, path);
    vv::test::scripted().expectWritten(path);
    job.run();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(text.contains("Paracetamol 500"));
    EXPECT_EQ(text.count("Arun Medicals"), 2);  // S1 and S3, each once
    EXPECT_TRUE(text.contains("130.00"));         // 85.00 + 45.00
}

} // namespace
