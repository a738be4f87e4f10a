// The report engine on small fixtures: bands, groups and their totals,
// sub-reports, page breaks, bound filters and parameters, and the
// destinations.

#include "platform/db/connection.h"
#include "platform/report/format.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::report;

namespace {

// Sales of two parties with the terms of some bills: a year file and a masters file.
const char* kSalesTemplate = R"({
  "format": "vevare-report/1",
  "title": "Sales by party",
  "page": { "columns": 40, "lines": 40 },
  "files": ["year", "masters"],
  "parameters": [
    { "name": "Title", "type": "text", "default": "Untitled" },
    { "name": "FromDate", "type": "date", "default": "2025-04-01" },
    { "name": "ToDate", "type": "date", "default": "2026-03-31" }
  ],
  "query": "SELECT SP.SPId, SP.DocNo, SP.DocDate, ActMst.ActName, SP.Amt FROM year.SP JOIN masters.ActMst ON ActMst.ActId = SP.PartyId WHERE SP.DocDate BETWEEN :FromDate AND :ToDate AND {filter}",
  "sort": ["DocNo"],
  "groups": [
    { "field": "ActName",
      "head": [ [ { "field": "ActName", "bold": true } ] ],
      "foot": [ [ { "text": "Total", "col": 2 }, { "count": "*", "col": 10, "width": 3 },
                  { "sum": "Amt", "col": 26, "width": 12, "format": "#,##0.00" } ] ] }
  ],
  "reportHead": [
    [ { "param": "Title", "col": 0, "width": 40, "align": "center" } ],
    [ { "text": "From {FromDate} to {ToDate}", "col": 0, "width": 40, "align": "center" } ]
  ],
  "detail": [
    [ { "field": "DocNo", "col": 2, "width": 5 },
      { "field": "DocDate", "col": 8, "width": 11, "format": "dd-MMM-yyyy" },
      { "field": "Amt", "col": 26, "width": 12, "format": "#,##0.00", "align": "right" } ],
    { "subreport": "Terms" }
  ],
  "reportFoot": [
    [ { "fill": "=", "col": 0, "width": 40 } ],
    [ { "text": "Grand total", "col": 0 }, { "sum": "Amt", "col": 26, "width": 12, "format": "#,##0.00" } ]
  ],
  "subreports": [
    { "name": "Terms", "link": { "SpId": "SPId" },
      "report": {
        "parameters": [ { "name": "SpId", "type": "number" } ],
        "query": "SELECT TermMst.TermName, SPTerm.TermVal FROM year.SPTerm JOIN masters.TermMst ON TermMst.TermId = SPTerm.TermId WHERE SPTerm.SpId = :SpId AND {filter} ORDER BY SPTerm.SPTermId",
        "detail": [ [ { "field": "TermName", "col": 8, "width": 10 }, { "field": "TermVal", "col": 19, "width": 12 } ] ]
      } }
  ]
})";

// Short pages: a page head and foot with page numbers, groups that do not fit.
const char* kPagedTemplate = R"({
  "format": "vevare-report/1",
  "page": { "columns": 20, "lines": 10 },
  "files": ["year"],
  "query": "SELECT G, Name, Amt FROM year.Paged",
  "sort": ["Name"],
  "groups": [ { "field": "G", "head": [ [ { "text": "Group " }, { "field": "G" } ] ],
                "foot": [ [ { "text": "Sum" }, { "sum": "Amt", "col": 10, "width": 8, "format": "0.00" } ] ] } ],
  "pageHead": [ [ { "text": "Head {page}" } ], [ { "fill": "-", "col": 0, "width": 20 } ] ],
  "detail": [ [ { "field": "Name", "col": 1, "width": 4 }, { "field": "Amt", "col": 10, "width": 4 } ] ],
  "pageFoot": [ [ { "text": "Page {page} of {pages}", "col": 0, "width": 20, "align": "right" } ] ]
})";

// ASSERT_TRUE returns from the function it stands in, which is why this one returns void. A failed
// open marks the test as failed but leaves only this helper, and the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the page objects in the raw bytes of a PDF. The lookahead leaves out the "/Type /Pages"
// node of the page tree, which would add one to each count. Latin-1 turns every byte into one
// character, so binary streams in between do no harm.
int pdfPages(const QByteArray& pdf)
{
    static const QRegularExpression re(QStringLiteral("/Type\\s*/Page(?!s)"));
    int n = 0;
    for (auto it = re.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// Gives each test a temporary folder of its own with two small databases and two templates. The
// googletest fixture is built anew for every test, so rows added by one are not seen by the next.
// Paged starts empty and is filled by the tests that need it, mostly through pagedJob().
class ReportEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        yearPath = dir.filePath("T11.sdb");
        mastersPath = dir.filePath("M1.sdb");
        auto year = db::Connection::create(yearPath);
        year->executeScript(
            "CREATE TABLE SP (SPId INTEGER PRIMARY KEY, DocNo INTEGER, DocDate TEXT, PartyId INTEGER, Amt REAL);"
            "CREATE TABLE SPTerm (SPTermId INTEGER PRIMARY KEY, SpId INTEGER, TermId INTEGER, TermVal TEXT);"
            "CREATE TABLE Paged (G TEXT, Name TEXT, Amt REAL);");
        // Party 1 has bills 101 and 103, together 1,600.00, and party 2 has 102 and 104. Bill 104
        // is dated 1 May, one day after the period salesJob() sets, so the April grand total is
        // 1,600.00 + 200.00 = 1,800.00. Changing an amount or a date here changes the expected
        // texts below.
        const db::Params sp[] = {{1, 101, "2025-04-02", 1, 1500.5}, {2, 102, "2025-04-03", 2, 200},
                                 {3, 103, "2025-04-05", 1, 99.5}, {4, 104, "2025-05-01", 2, 1000}};
        for (const auto& r : sp)
            year->execute("INSERT INTO SP VALUES (?, ?, ?, ?, ?)", r);
        // Bill 1 has two terms, bill 3 has one, and bills 2 and 4 have none, so the linked
        // sub-report is tried with several rows, one row and no row.
        const db::Params terms[] = {{1, 1, 1, "30 days"}, {2, 1, 2, "Ex works"}, {3, 3, 1, "15 days"}};
        for (const auto& r : terms)
            year->execute("INSERT INTO SPTerm VALUES (?, ?, ?, ?)", r);
        auto masters = db::Connection::create(mastersPath);
        masters->executeScript("CREATE TABLE ActMst (ActId INTEGER PRIMARY KEY, ActName TEXT);"
                               "CREATE TABLE TermMst (TermId INTEGER PRIMARY KEY, TermName TEXT);"
                               "INSERT INTO ActMst VALUES (1, 'Brook Pharma'), (2, 'Alder Medicals');"
                               "INSERT INTO TermMst VALUES (1, 'Payment'), (2, 'Delivery');");
        writeFile(dir.filePath("RptSales.rpt"), kSalesTemplate);
        writeFile(dir.filePath("RptPaged.rpt"), kPagedTemplate);
    }

    // Some tests set an expected message and do not call verify() themselves, so it is called here
    // for all of them.
    void TearDown() override { test::scripted().verify(); }

    // Builds a complete job for April 2025 that renders as it stands. Tests take a fresh one and
    // change a single setting, so a difference in the outcome comes from that setting.
    ReportJob salesJob()
    {
        ReportJob job;
        // The leading backslash is part of the name given, while the file on disk is plain
        // RptSales.rpt. The job has to drop it when it joins folder and name.
        job.setTemplate(dir.path(), "\\RptSales.rpt");
        job.setDataFile("year", yearPath);
        job.setDataFile("masters", mastersPath);
        job.setParameter("Title", "Sales by party");
        job.setParameter("FromDate", QDate(2025, 4, 1));
        job.setParameter("ToDate", QDate(2025, 4, 30));
        return job;
    }

    // Adds rows to Paged and returns a job over the whole table. Nothing is cleared, so calls
    // within one test add up, and pagedJob(0, 0) gives a job over the rows already there. Amounts
    // run from 0, so n rows of a new group total n(n-1)/2: four rows give 6 and twenty give 190.
    ReportJob pagedJob(int rowsA, int rowsB)
    {
        auto year = db::Connection(yearPath);
        for (int i = 0; i < rowsA; ++i)
            year.execute("INSERT INTO Paged VALUES ('A', ?, ?)", {QStringLiteral("a%1").arg(i), i});
        for (int i = 0; i < rowsB; ++i)
            year.execute("INSERT INTO Paged VALUES ('B', ?, ?)", {QStringLiteral("b%1").arg(i), i});
        ReportJob job;
        job.setTemplate(dir.path(), "RptPaged.rpt");
        job.setDataFile("year", yearPath);
        return job;
    }

    QTemporaryDir dir;
    QString yearPath, mastersPath;
};

TEST_F(ReportEngineTest, BandsGroupTotalsAndLinkedSubreport)
{
    const QString text = documentText(salesJob().render());
    // Bill 104 lies after the period; party groups come in name order, each
    // bill followed by its own terms, the totals under their group.
    const QString expected = QStringLiteral(
        "             Sales by party\r\n"
        "     From 01/04/2025 to 30/04/2025\r\n"
        "Alder Medicals\r\n"
        "  102   03-Apr-2025             200.00\r\n"
        "  Total     1                   200.00\r\n"
        "Brook Pharma\r\n"
        "  101   02-Apr-2025           1,500.50\r\n"
        "        Payment    30 days\r\n"
        "        Delivery   Ex works\r\n"
        "  103   05-Apr-2025              99.50\r\n"
        "        Payment    15 days\r\n"
        "  Total     2                 1,600.00\r\n"
        "========================================\r\n"
        "Grand total                   1,800.00\r\n");
    // The title's 14 characters centred in 40 columns leave 13 blanks before it, and the 29 of the
    // period line leave 5. Counts and sums stand at the right of their cells without an "align":
    // the count at column 10 with width 3 puts its digit in column 12. Compared as std::string, a
    // mismatch is printed as a readable difference of lines.
    EXPECT_EQ(text.toStdString(), expected.toStdString());
}

TEST_F(ReportEngineTest, SubreportFromAFileOfItsOwn)
{
    // The same terms sub-report kept in a template file prints as the written-in one.
    QByteArray main = kSalesTemplate;
    // Cuts the nested report object out of the main template by position. The search text is 11
    // characters long with its brace at offset 10, so the copy starts at from + 10. The last "} }"
    // begins with the brace that closes the nested report, and the length to - from - 9 takes that
    // brace in. Changing the spacing of kSalesTemplate at either place breaks this.
    const int from = main.indexOf("\"report\": {");
    const int to = main.lastIndexOf("} }");
    QByteArray sub = main.mid(from + 10, to - from - 9);
    // A template file needs the format and files keys, which the nested object does not carry.
    // They go in right after its opening brace, and the trailing comma joins them to the keys that
    // follow.
    sub.insert(sub.indexOf('{') + 1, "\"format\": \"vevare-report/1\", \"files\": [\"year\", \"masters\"],");
    // Replaces the text from "report" through the object's closing brace. The second brace of "}
    // }" stays, since it closes the entry in the subreports list.
    main.replace(from, to - from + 1, "\"template\": \"RptSubTerms.rpt\"");
    writeFile(dir.filePath("RptSalesFile.rpt"), main);
    writeFile(dir.filePath("RptSubTerms.rpt"), sub);

    ReportJob job = salesJob();
    job.setTemplate(dir.path(), "RptSalesFile.rpt");
    EXPECT_EQ(documentText(job.render()), documentText(salesJob().render()));

    // The same job has just rendered with this file present. Rendering it again must look for the
    // file anew, and the error must name the sub-report's file, not the main template.
    QFile::remove(dir.filePath("RptSubTerms.rpt"));
    try {
        job.render();
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.isMissingTemplate());
        EXPECT_EQ(e.file(), dir.filePath("RptSubTerms.rpt"));
    }
}

TEST_F(ReportEngineTest, FilterValuesAreBoundNeverPasted)
{
    ReportJob job = salesJob();
    // The two conditions must both hold. Party 1 has bills 101 and 103, and the list allows 101
    // and 104, so only 101 is left, with its 1,500.50. Joined by OR they would let 103 in as well.
    job.filter().equals("SP.PartyId", 1).in("SP.DocNo", {101, 104});
    const QString oneBill = documentText(job.render());
    EXPECT_TRUE(oneBill.contains("  101   02-Apr-2025"));
    EXPECT_FALSE(oneBill.contains("103"));
    EXPECT_FALSE(oneBill.contains("Alder"));
    EXPECT_TRUE(oneBill.contains("Grand total                   1,500.50"));

    // A value that would widen the selection if it were pasted into the SQL.
    ReportJob hostile = salesJob();
    hostile.filter().equals("ActMst.ActName", "x' OR '1'='1");
    const QString none = documentText(hostile.render());
    EXPECT_FALSE(none.contains("Brook"));
    // With no rows the report foot still prints, and the sum of nothing is 0.00, not a blank.
    EXPECT_TRUE(none.contains("Grand total                       0.00"));

    // The sub-report takes a filter of its own.
    ReportJob sub = salesJob();
    // This condition goes into the sub-report's own query. The bills are chosen as before, and
    // only the terms under them become fewer: "30 days" matches the pattern and "Ex works" does
    // not.
    sub.subreport("Terms").filter.where("SPTerm.TermVal LIKE ?", {"%days"});
    const QString terms = documentText(sub.render());
    EXPECT_TRUE(terms.contains("30 days"));
    EXPECT_FALSE(terms.contains("Ex works"));

    // Two placeholders with one value are refused while the filter is being built, before there is
    // a job to run. The next line does the same for a column name, which cannot be bound as a
    // value and so has to be a proper name.
    EXPECT_THROW(ReportFilter().where("a = ? AND b = ?", {1}), ReportError);
    EXPECT_THROW(ReportFilter().equals("SP.DocNo; DROP TABLE SP", 1), ReportError);
}

TEST_F(ReportEngineTest, SettingsThatDoNotFitTheTemplateAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(ReportJob&)> set;
        int number;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"number parameter given a word", [](ReportJob& j) { j.setParameter("FromDate", "next week"); },
         ReportError::BadSettings, "is not a date"},
        {"data file not given", [](ReportJob& j) { j.setDataFile("masters", QString()); },
         ReportError::MissingDataFile, "No data file is given for 'masters'"},
        {"data file not there", [this](ReportJob& j) { j.setDataFile("year", dir.filePath("T99.sdb")); },
         ReportError::MissingDataFile, "T99.sdb"},
        {"unknown sub-report", [](ReportJob& j) { j.subreport("Summary"); }, ReportError::BadSettings,
         "no sub-report Summary"},
    };
    for (const Case& c : cases) {
        ReportJob job = salesJob();
        // The setting is made outside the try block, so it must be accepted here without an
        // exception. The refusal is expected from render(), where the settings meet the template:
        // even asking for an unknown sub-report is reported only then.
        c.set(job);
        try {
            job.render();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_TRUE(e.description().contains(c.text)) << c.what << ": " << e.description().toStdString();
        }
    }

    // A template without {filter} refuses a filter rather than ignoring it.
    ReportJob paged = pagedJob(1, 0);
    // The query of RptPaged.rpt has no place for a condition. Were the filter dropped without a
    // word, the report would print more rows than were asked for.
    paged.filter().equals("G", "A");
    EXPECT_THROW(paged.render(), ReportError);
}

TEST_F(ReportEngineTest, PagesBreakWithHeadsFootsAndNumbers)
{
    ReportJob job = pagedJob(4, 3);
    const Document doc = job.render();
    // Ten lines less two for the page head and one for the foot leave seven for the body. Group A
    // takes six: its head, four rows and its total. The seventh stays blank, as group B's head
    // would stand there alone. Page 2 uses five and gets two blank lines, which keep its foot on
    // the last line.
    ASSERT_EQ(doc.pages.size(), 2u);
    // The form feed stands between pages and not after the last, so splitting two pages gives
    // exactly two parts.
    const QStringList pages = documentText(doc).split(u'\f');
    ASSERT_EQ(pages.size(), 2);
    // Group B's head would be the page's last line: it moves on with its first row.
    EXPECT_EQ(pages[0].toStdString(),
              "Head 1\r\n--------------------\r\nGroup A\r\n a0       0\r\n a1       1\r\n a2       2\r\n"
              " a3       3\r\nSum           6.00\r\n\r\n         Page 1 of 2\r\n");
    EXPECT_EQ(pages[1].toStdString(),
              "Head 2\r\n--------------------\r\nGroup B\r\n b0       0\r\n b1       1\r\n b2       2\r\n"
              "Sum           3.00\r\n\r\n\r\n         Page 2 of 2\r\n");
}

TEST_F(ReportEngineTest, LongBlocksRunOverPagesAndEmptyReportsStillPrint)
{
    const Document empty = pagedJob(0, 0).render();
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_TRUE(documentText(empty).endsWith("Page 1 of 1\r\n"));

    // 20 rows of one group: 22 body lines over pages of 7.
    const Document doc = pagedJob(20, 0).render();
    ASSERT_EQ(doc.pages.size(), 4u);
    // The last page holds only the group's total, yet it too has ten lines: blanks fill the body
    // so that the foot stays at the bottom of the paper.
    for (const Page& p : doc.pages)
        EXPECT_EQ(p.lines.size(), 10u);
    const QString text = documentText(doc);
    EXPECT_TRUE(text.contains("Page 4 of 4"));
    EXPECT_TRUE(text.contains("Sum         190.00"));
}

// The pages of a run read again from where each starts: asked for out of
// order they are the pages read in order, also once the job that ran them is
// gone (a sub-report still reads its rows then).
TEST_F(ReportEngineTest, PagesReadOutOfOrderAndAfterTheirJobAreThePagesInOrder)
{
    for (bool sales : {false, true}) {
        SCOPED_TRACE(sales ? "sales" : "paged");
        // The paged rows are inserted by this call. The job made below uses pagedJob(0, 0) so that
        // it reads the same 29 rows and does not add more.
        const Document inOrder = sales ? salesJob().render() : pagedJob(20, 9).render();
        std::unique_ptr<PageSource> pages;
        {
            // The job lives only in this block. The page source outlives it, so it must own or
            // share whatever it needs to read rows later, including those of the sub-reports.
            ReportJob job = sales ? salesJob() : pagedJob(0, 0);
            pages = job.pages();
        }
        ASSERT_EQ(pages->pageCount(), static_cast<int>(inOrder.pages.size()));
        const int last = pages->pageCount() - 1;
        // For the five paged pages the order is 4, 0, 2, 4: a jump to the end, one back, one
        // forward, and a page read a second time. The sales report has a single page, so there
        // page 0 is read four times and must come out the same each time.
        for (int p : {last, 0, last / 2, last})
            EXPECT_EQ(pageText(pages->page(p), inOrder.columns),
                      pageText(inOrder.pages[static_cast<size_t>(p)], inOrder.columns))
                << "page " << p + 1;
    }
    // Group A needs 22 lines and group B 11. Together that is 33, which fills four pages of seven
    // and part of a fifth.
    EXPECT_EQ(pagedJob(0, 0).render().pages.size(), 5u);  // 29 rows of two groups over pages of 7 lines
}

TEST_F(ReportEngineTest, ValuesTooWideForTheirPlace)
{
    // Texts are cut; a number that does not fit shows #### rather than wrong digits.
    auto year = db::Connection(yearPath);
    // Name is four columns wide, so eight letters are cut to "Abcd". The amount has five digits
    // for four columns, and cutting it would print 1234 or 2345, a believable but false figure.
    year.execute("INSERT INTO Paged VALUES ('A', 'Abcdefgh', 12345)");
    ReportJob job;
    job.setTemplate(dir.path(), "RptPaged.rpt");
    job.setDataFile("year", yearPath);
    EXPECT_TRUE(documentText(job.render()).contains(" Abcd     ####\r\n"));
}

TEST(ReportFormat, NumbersAndDates)
{
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // Rounding goes by the decimal figure as written, halves away from zero: 2.675 gives 2.68
    // although the nearest double lies slightly below it. A value that rounds to zero loses its
    // minus, "#" prints no digit for a zero, and commas group by the pattern, so "##,##,##0.00"
    // groups in twos above the last three digits.
    const Case cases[] = {
        {1234567.5, "#,##0.00", "1,234,567.50"},
        {1234567.5, "##,##,##0.00", "12,34,567.50"},
        {-1234.5, "#,##0", "-1,235"},
        {2.675, "0.00", "2.68"},
        {-2.5, "0", "-3"},
        {-0.004, "0.00", "0.00"},
        {0.5, "#.00", ".50"},
        {999.999, "#,##0.00", "1,000.00"},
        {12345.678, "0.0", "12345.7"},
        {-0.125, "#.00", "-.13"},
        {0, "#", ""},
    };
    // Written into a text that held a longer one, shared with another that keeps it.
    const auto into = [](const db::Value& v, const char* format) {
        QString out = QStringLiteral("an earlier, longer text");
        // QString shares its buffer between copies until one is written to. Holding a copy makes
        // out a shared string, so writing through the buffer without detaching would change kept
        // as well. Reusing a longer text also shows up any characters left over from it.
        const QString kept = out;
        formatValueInto(v, format, out);
        EXPECT_EQ(kept, "an earlier, longer text");
        return out.toStdString();
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.format).toStdString(), c.text) << c.value << " " << c.format;
        EXPECT_EQ(into(db::Value(c.value), c.format), c.text) << c.value << " " << c.format;
    }
    // A null value gives an empty text even with a number format, and an empty format gives the
    // value's plain text.
    EXPECT_EQ(into(db::Value(), "0.00"), "");
    EXPECT_EQ(into(db::Value("Cash"), ""), "Cash");
    EXPECT_EQ(into(db::Value(12.5), ""), "12.5");
    EXPECT_EQ(formatValue(db::Value("2025-03-05"), "dd-MMM-yyyy"), "05-Mar-2025");
    EXPECT_EQ(formatValue(db::Value(QDate(2025, 10, 15)), "dd/MM/yyyy"), "15/10/2025");
    EXPECT_EQ(formatValue(db::Value(), "0.00"), "");
    EXPECT_EQ(formatValue(db::Value(12.5), ""), "12.5");

    // The usual date pattern over stored dates; text that is no date prints as it stands.
    const std::pair<const char*, const char*> dates[] = {
        {"2024-02-29", "29/02/2024"},
        {"2025-03-05 10:30:00", "05/03/2025"},
        {"2025-02-30", "2025-02-30"},
        {"2025-13-01", "2025-13-01"},
        {"R2025-03-05", "R2025-03-05"},
    };
    for (const auto& [stored, shown] : dates) {
        EXPECT_EQ(formatValue(db::Value(stored), "dd/MM/yyyy").toStdString(), shown) << stored;
        EXPECT_EQ(into(db::Value(stored), "dd/MM/yyyy"), shown) << stored;
    }
}

TEST(ReportTemplateCheck, FaultsAreNamedWhenTheTemplateIsRead)
{
    const QByteArray head = R"({"format": "vevare-report/1", "files": ["year"], )";
    struct Case {
        QByteArray body;
        const char* text;
    };
    const std::vector<Case> cases = {
        {R"("query": "SELECT 1", "detial": []})", "unknown key \"detial\""},
        {R"("query": "SELECT * FROM T WHERE A = ?"})", "name each parameter"},
        {R"("query": "SELECT * FROM T WHERE A = :Nope"})", "parameter Nope is not declared"},
        {R"("query": "SELECT 1", "pageHead": [[{"field": "A"}]]})", "page bands print no data"},
        {R"("query": "SELECT 1", "detail": [[{"text": "Page {page}"}]]})", "page numbers print in the page head"},
        {R"("query": "SELECT 1", "detail": [{"subreport": "Terms"}]})", "no sub-report is named Terms"},
        {R"("query": "SELECT 1", "detail": [[{"text": "a", "field": "A"}]]})", "exactly one of"},
        {R"("query": "SELECT 1", "parameters": [{"name": "D", "type": "date", "default": "soon"}]})", "is not a date"},
        {R"("query": "SELECT 1", "page": {"lines": 10}, "pageHead": [[],[],[],[],[],[],[],[],[],[]]})", "leave no line"},
        {R"("query": "SELECT 1", "subreports": [{"name": "S", "report": {"query": "SELECT 1"}, "link": {"X": "A"}}]})",
         "declares no parameter X"},
        {R"("query": "SELECT 1",
  "detail": [[{"text": "a"}]]
  "reportFoot": []})", "at line 3"},
    };
    for (const Case& c : cases) {
        try {
            // The name serves only the messages, as no such file exists. No database is given
            // either, so these faults have to be found from the text alone, before a query runs.
            parseTemplate(head + c.body, "RptBad.rpt");
            ADD_FAILURE() << "accepted: " << c.body.toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), ReportError::BadTemplate);
            EXPECT_TRUE(e.description().contains("RptBad.rpt"));
            EXPECT_TRUE(e.description().contains(c.text)) << e.description().toStdString();
        }
    }
    // Parameters and {filter} inside quotes are text, not places to fill.
    const ReportTemplate t = parseTemplate(head + R"("query": "SELECT ':Nope', '{filter}' AS x"})", "RptOk.rpt");
    // The template was accepted although Nope is not declared, which shows that the quoted name
    // was passed over. The quoted {filter} likewise does not count as a place for conditions.
    EXPECT_FALSE(t.takesFilter());
}

TEST_F(ReportEngineTest, MissingTemplateNamesTheFile)
{
    ReportJob job = salesJob();
    job.setTemplate(dir.path(), "\\RptNothing.rpt");
    test::scripted().expect("Following file is missing.", ui::vbOK, "Information message");
    // runReport() shows the failure to the user and returns false, where render() and run() throw.
    // The message gives the full path after two carriage returns, with the backslash of the name
    // gone.
    EXPECT_FALSE(runReport(job));
    ASSERT_FALSE(test::scripted().shown().empty());
    EXPECT_EQ(test::scripted().shown().back().text, "Following file is missing.\r\r" + dir.filePath("RptNothing.rpt"));
    EXPECT_EQ(job.reportFileName(), dir.filePath("RptNothing.rpt"));

    // Names differing only in letter case name the same file; a path is no template name.
    job.setTemplate(dir.path(), "rptsales.RPT");
    EXPECT_NO_THROW(job.render());
    // This path leads out of the folder and back to RptSales.rpt, a file that does exist. So the
    // refusal comes from the path in the name and not from a file that could not be found.
    job.setTemplate(dir.path(), "../" + QFileInfo(dir.path()).fileName() + "/RptSales.rpt");
    try {
        job.render();
        ADD_FAILURE() << "a path was taken as a template";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.isMissingTemplate());
    }

    // Any other failure is reported with description, number and source.
    ReportJob bad = salesJob();
    bad.setDataFile("year", dir.filePath("T99.sdb"));
    test::scripted().expect("(Printing) Could not find file", ui::vbOK, "Information message");
    EXPECT_FALSE(runReport(bad));
    EXPECT_TRUE(test::scripted().shown().back().text.endsWith(" 20520 Report engine"));
}

// A file is text or PDF by its name's ending or the kind asked for; a name
// without an extension gets the kind's; a report window's job tells the
// clerk which file it wrote.
TEST_F(ReportEngineTest, FileDestinationsWriteTextOrPdfByNameOrKindAndSayWhichFile)
{
    struct Case {
        const char* typed;
        FileFormat format;
        const char* written;
        bool text;
    };
    const Case cases[] = {
        {"paged.txt", FileFormat::Auto, "paged.txt", true},
        {"paged.pdf", FileFormat::Auto, "paged.pdf", false},
        {"plain", FileFormat::Auto, "plain.pdf", false},
        {"plain", FileFormat::Text, "plain.txt", true},
        {"StkLdgr.doc", FileFormat::Text, "StkLdgr.doc", true},  // text asked for by its kind, whatever its name
    };
    // One job serves all the cases: its two pages of rows are inserted once, and only the format
    // and the name change between runs.
    ReportJob job = pagedJob(4, 3);
    job.setDestination(Destination::File);
    job.setTellsFile(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        job.setFileFormat(c.format);
        job.setFileName(dir.filePath(c.typed));
        // Has to be set before run(), because the message appears while the job is running. It
        // names the file really written, which for "plain" differs from the name typed.
        test::scripted().expectWritten(dir.filePath(c.written));
        job.run();
        test::scripted().verify();
        const QByteArray out = readFile(dir.filePath(c.written));
        if (c.text) {
            EXPECT_TRUE(out.startsWith("Head 1\r\n"));
            // One form feed parts the two pages.
            EXPECT_EQ(out.count('\f'), 1);
        } else {
            EXPECT_TRUE(out.startsWith("%PDF"));
            EXPECT_EQ(pdfPages(out), 2);
        }
    }
    // When an extension is added, no file may be left under the bare name.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plain")));

    // A job that is not a report window's says nothing.
    job.setTellsFile(false);
    // No message is expected for this run, so the file's existence is the only sign that it
    // worked.
    job.setFileName(dir.filePath("quiet.txt"));
    job.run();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("quiet.txt")));

    // A file that cannot be written is an error, and is not said to be written.
    job.setTellsFile(true);
    job.setFileName(dir.filePath("no/such/folder/x.txt"));
    try {
        job.run();
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), ReportError::OutputFailed);
    }
}

// Rows read one after another from the run's table each print their own
// values, whatever the row before held (a longer text, letters beyond ASCII);
// the text file holds them in the code page.
TEST_F(ReportEngineTest, ATextFileOfARunPrintsEachRowsOwnValues)
{
    // The job is set up while Paged is still empty, and the rows come afterwards. The query
    // therefore has to run in run(), not when the job is configured.
    ReportJob job = pagedJob(0, 0);
    {
        auto year = db::Connection(yearPath);
        const db::Params rows[] = {{"A", "abcd", 1}, {"A", "x", 2}, {"A", QStringLiteral("Zo\u00eb"), 3}};
        for (const auto& r : rows)
            year.execute("INSERT INTO Paged VALUES (?, ?, ?)", r);
    }
    job.setDestination(Destination::File);
    job.setFileName(dir.filePath("rows.txt"));
    job.run();
    // The rows come out by name with capitals before small letters, so "Zoë" stands ahead of
    // "abcd", and its last letter is the single byte EB. Short values follow longer ones in both
    // columns, so a cell not cleared between rows would show.
    EXPECT_EQ(readFile(dir.filePath("rows.txt")).toStdString(),
              "Head 1\r\n--------------------\r\nGroup A\r\n Zo\xEB      3\r\n abcd     1\r\n x        2\r\n"
              "Sum           6.00\r\n\r\n\r\n         Page 1 of 1\r\n");
}

TEST_F(ReportEngineTest, ATextFilesLaterPagesPrintNothingOfTheEarlierOnes)
{
    // Page 1 holds long values (a name cut to its width, an amount too wide
    // for its cell), page 2 short ones: each cell prints only its own.
    ReportJob job = pagedJob(0, 0);
    {
        auto year = db::Connection(yearPath);
        const db::Params rows[] = {{"A", "aaaaaaa", 12345}, {"A", "bbbbbbb", 2}, {"A", "ccccccc", 3},
                                   {"A", "ddddddd", 4},     {"A", "eeeeeee", 5}, {"A", "fffffff", 6},
                                   {"A", "g", 7},           {"A", "h", 8}};
        for (const auto& r : rows)
            year.execute("INSERT INTO Paged VALUES (?, ?, ?)", r);
    }
    job.setDestination(Destination::File);
    job.setFileName(dir.filePath("two.txt"));
    job.run();
    // Page 1 takes the group head and six rows, which leaves two rows and the total for page 2.
    // The total uses the stored amounts, not the printed ones: 12345, shown as ####, plus 2 to 8
    // gives 12380.00, which just fills its eight columns.
    EXPECT_EQ(readFile(dir.filePath("two.txt")).toStdString(),
              "Head 1\r\n--------------------\r\nGroup A\r\n aaaa     ####\r\n bbbb     2\r\n cccc     3\r\n"
              " dddd     4\r\n eeee     5\r\n ffff     6\r\n         Page 1 of 2\r\n"
              "\fHead 2\r\n--------------------\r\n g        7\r\n h        8\r\nSum       12380.00\r\n"
              "\r\n\r\n\r\n\r\n         Page 2 of 2\r\n");
}

TEST_F(ReportEngineTest, PrinterDestinationPrintsEveryCopy)
{
    const QString out = dir.filePath("printed.pdf");
    bool multiple = false;
    // Puts in a factory whose printer writes a PDF file, so the test needs no real printer and can
    // count pages. The factory is shared by the whole process, so the earlier one is kept and set
    // again after the run.
    PrinterFactory previous = setPrinterFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(out);
        // Noted when the job asks for its printer and read after the run, since the expected page
        // count depends on the answer.
        multiple = p->supportsMultipleCopies();
        return p;
    });
    ReportJob job = pagedJob(4, 3);
    job.setDestination(Destination::Printer);
    job.setCopies(2);
    job.run();
    setPrinterFactory(previous);
    // A printer that cannot make copies itself gets the pages twice over.
    EXPECT_EQ(pdfPages(readFile(out)), multiple ? 2 : 4);
}

TEST_F(ReportEngineTest, PreviewOpensInTheMainWindow)
{
    QMainWindow main;
    auto* mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    main.show();

    ReportJob job = pagedJob(4, 3);
    job.setWindowState(WindowState::Maximised);
    job.setPreviewParent(&main);
    job.run();
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    QMdiSubWindow* sub = mdi->subWindowList().front();
    // Over the whole area without the area's maximised mode.
    EXPECT_FALSE(sub->isMaximized());
    // The window covers the area by its geometry alone.
    EXPECT_EQ(sub->geometry(), mdi->viewport()->rect());
    auto* preview = qobject_cast<ReportPreview*>(sub->widget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview, job.previewWindow());
    EXPECT_EQ(preview->pageCount(), 2);
    EXPECT_EQ(sub->windowTitle(), "RptPaged.rpt");  // the template has no title

    preview->findChild<QAction*>("actNext")->trigger();
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_EQ(preview->findChild<QLabel*>("lblPage")->text().trimmed(), "Page 2 of 2");

    // The preview keeps its pages after the job is gone, and exports them.
    job.reset();
    EXPECT_TRUE(preview->exportTo(dir.filePath("again.txt")));
    EXPECT_TRUE(readFile(dir.filePath("again.txt")).contains("Page 2 of 2"));

    preview->findChild<QAction*>("actClose")->trigger();
    // The closed window is deleted through a deferred event, which is normally handled by a
    // running event loop. The test has none, so the event is delivered by hand; otherwise the
    // window could still be in the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
}

} // namespace

namespace {
// Has no groups, heads or totals, so the printed lines are the names alone and their order is that
// of the sort.
const char* kListTemplate = R"({
  "format": "vevare-report/1",
  "page": { "columns": 20, "lines": 40 },
  "files": ["year"],
  "query": "SELECT Name, Amt FROM year.Paged",
  "sort": ["Name"],
  "detail": [ [ { "field": "Name", "col": 0, "width": 4 } ] ]
})";

// RETURNING makes the DELETE hand back rows like a SELECT, so the report would have data to print.
// It has to be turned away for what it does, not for lack of a result.
const char* kWritingTemplate = R"({
  "format": "vevare-report/1",
  "files": ["year"],
  "query": "DELETE FROM year.Paged RETURNING Name",
  "detail": [ [ { "field": "Name" } ] ]
})";

// Reduces a printed text to its non-blank lines, trimmed, so that a test can compare the order of
// rows without their layout.
QStringList names(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}
} // namespace

TEST_F(ReportEngineTest, FirstSortFieldComesBeforeTheTemplatesOrder)
{
    db::Connection year(yearPath);
    // Names a and b tie on 5 and are inserted with b first. A tie left in table order would give
    // b, a, so the results below show that the template's sort by name still applies after the
    // field set first.
    year.executeScript("INSERT INTO Paged VALUES ('A', 'b', 5), ('A', 'a', 5), ('A', 'c', 9), ('A', 'd', 1);");
    writeFile(dir.filePath("RptList.rpt"), kListTemplate);
    ReportJob job;
    job.setTemplate(dir.path(), "RptList.rpt");
    job.setDataFile("year", yearPath);
    EXPECT_EQ(names(documentText(job.render())), (QStringList{"a", "b", "c", "d"}));
    job.setFirstSortField("-Amt");  // fastest movers first; ties in the template's order
    EXPECT_EQ(names(documentText(job.render())), (QStringList{"c", "a", "b", "d"}));
    job.setFirstSortField("+Amt");
    EXPECT_EQ(names(documentText(job.render())), (QStringList{"d", "a", "b", "c"}));
    // The setter takes the text as it is, and render() refuses it. A sort field becomes part of
    // the SQL and cannot be bound as a value, so it must be checked as a name.
    job.setFirstSortField("+Amt; DROP TABLE Paged");
    EXPECT_THROW(job.render(), ReportError);
    job.reset();
    job.setTemplate(dir.path(), "RptList.rpt");
    job.setDataFile("year", yearPath);
    EXPECT_EQ(names(documentText(job.render())), (QStringList{"a", "b", "c", "d"}));  // reset forgets the sort
}

TEST_F(ReportEngineTest, ATemplateCannotChangeTheCompanyFiles)
{
    // Called only for the three rows it inserts; the job it returns is not used.
    pagedJob(3, 0);
    writeFile(dir.filePath("RptWrite.rpt"), kWritingTemplate);
    ReportJob job;
    job.setTemplate(dir.path(), "RptWrite.rpt");
    job.setDataFile("year", yearPath);
    EXPECT_THROW(job.render(), ReportError);
    // Counted through a new connection, so it is the content of the file that is checked.
    EXPECT_EQ(db::Connection(yearPath).query("SELECT COUNT(*) FROM Paged")[0].toInt(), 3);
}

namespace {
// A template over the Paged rows with the given query, group, sort and sub-report query.
QByteArray probeTemplate(const QString& query, const QString& group = "G", const QString& sort = "Name",
                         const QString& subQuery = "SELECT 1 AS One", const QString& field = "Name")
{
    // Built as JSON objects instead of pasted text, so quotes and line breaks in the arguments are
    // escaped on writing and reach the engine exactly as given. The sub-report is always placed in
    // the detail band, so its query is part of each probe.
    QJsonObject sub{{"name", "Sub"}, {"report", QJsonObject{{"query", subQuery}}}};
    QJsonObject t{
        {"format", "vevare-report/1"},
        {"files", QJsonArray{"year"}},
        {"query", query},
        {"sort", QJsonArray{sort}},
        {"groups", QJsonArray{QJsonObject{{"field", group}}}},
        {"detail", QJsonArray{QJsonArray{QJsonObject{{"field", field}}}, QJsonObject{{"subreport", "Sub"}}}},
        {"subreports", QJsonArray{sub}},
    };
    return QJsonDocument(t).toJson();
}
} // namespace

TEST_F(ReportEngineTest, TemplatesRunOnlyOneReadingStatement)
{
    pagedJob(3, 0);
    const QString select = "SELECT G, Name, Amt FROM year.Paged";
    struct Case {
        const char* what;
        QByteArray document;
        const char* text;
    };
    const std::vector<Case> refused = {
        {"pragma, then a delete", probeTemplate("PRAGMA query_only=0; DELETE FROM year.Paged"), "PRAGMA"},
        {"pragma that reads", probeTemplate("PRAGMA year.table_info(Paged)"), "PRAGMA"},
        {"second statement", probeTemplate(select + "; DELETE FROM year.Paged"), "a second one follows"},
        {"second statement after a comment", probeTemplate(select + "; -- all\nPRAGMA query_only=0"),
         "a second one follows"},
        {"delete", probeTemplate("DELETE FROM year.Paged RETURNING G, Name, Amt"), "begins with SELECT"},
        {"attach", probeTemplate("ATTACH DATABASE 'x.sdb' AS x"), "begins with SELECT"},
        {"delete behind WITH", probeTemplate("WITH x AS (SELECT 1) DELETE FROM year.Paged RETURNING G, Name, Amt"),
         "its query must be one statement that only reads"},
        {"sub-report that deletes", probeTemplate(select, "G", "Name", "WITH x AS (SELECT 1) DELETE FROM year.Paged"),
         "the query of the sub-report Sub must be one statement"},
        {"sub-report pragma", probeTemplate(select, "G", "Name", "PRAGMA query_only=0"), "PRAGMA"},
        {"group field with SQL", probeTemplate(select, "G\"); DELETE FROM year.Paged; --"), "is not a plain name"},
        {"sort field with SQL", probeTemplate(select, "G", "Name\"; DELETE FROM year.Paged; --"),
         "write a column name"},
    };
    for (const Case& c : refused) {
        writeFile(dir.filePath("RptProbe.rpt"), c.document);
        ReportJob job;
        job.setTemplate(dir.path(), "RptProbe.rpt");
        job.setDataFile("year", yearPath);
        try {
            job.render();
            ADD_FAILURE() << c.what << ": ran";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), ReportError::BadTemplate) << c.what;
            EXPECT_TRUE(e.description().contains("RptProbe.rpt")) << c.what << ": " << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.text)) << c.what << ": " << e.description().toStdString();
        }
        // An error alone would not show that nothing happened, since a first statement could have
        // run before the refusal. Three rows after each case prove that the table was left as it
        // was.
        EXPECT_EQ(db::Connection(yearPath).query("SELECT COUNT(*) FROM Paged")[0].toInt(), 3) << c.what;
    }

    // Semicolons in texts and comments, or closing the statement, are no second statement.
    const QString values = "VALUES ('A', 'a', 1), ('A', 'b', 2)";
    const std::pair<QString, QByteArray> accepted[] = {
        {"text", probeTemplate(select + " WHERE Name <> ';' -- ; PRAGMA query_only=0")},
        {"comment", probeTemplate(select + " /* ; DELETE FROM year.Paged */")},
        {"closed", probeTemplate(select + ";  -- all rows\n;")},
        {"with", probeTemplate("WITH p AS (" + select + ") SELECT * FROM p")},
        {"values", probeTemplate(values, "column1", "column2", "SELECT 1 AS One", "column2")},
    };
    for (const auto& [query, document] : accepted) {
        writeFile(dir.filePath("RptProbe.rpt"), document);
        ReportJob job;
        job.setTemplate(dir.path(), "RptProbe.rpt");
        job.setDataFile("year", yearPath);
        try {
            // The whole job is rendered, not just parsed, so the query must also run with the
            // engine's grouping, sorting and sub-report around it. A comment left open at its end
            // must not swallow what the engine adds.
            EXPECT_EQ(job.render().pages.size(), 1u) << query.toStdString();
        } catch (const ReportError& e) {
            ADD_FAILURE() << query.toStdString() << ": " << e.description().toStdString();
        }
    }
}
