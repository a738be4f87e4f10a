// The register runs of JVTempReg (day book of a period, journal, debit-note
// and credit-note registers, the income and expense summaries) and the
// traditional day book's DayBook rows, on small hand-made books.

#include "ledger_fixture.h"

#include "services/reports/daybook.h"
#include "services/reports/registers.h"

#include <gtest/gtest.h>

using namespace vv;

namespace {

// An amount column as text: "-" for Null, else two decimals.
QString amt(const char* column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN '-' ELSE printf('%.2f', %1) END").arg(QLatin1String(column));
}

class RegisterBuildTest : public test::LedgerTest {
protected:
    reports::RegisterResult build(reports::RegisterKind kind, qint64 previous = 0, bool prefix = false,
                                  const QString& typed = QString(), QDate from = {2024, 4, 1},
                                  QDate to = {2025, 3, 31})
    {
        reports::RegisterRequest r;
        r.kind = kind;
        r.from = from;
        r.to = to;
        r.prefixFilter = prefix;
        r.prefix = typed;
        return reports::buildRegister(year(), mst(), work(), r, previous);
    }
    QStringList rows(qint64 run, const QString& columns)
    {
        return test::dumpRows(work(), "SELECT " + columns + " FROM JVTempReg WHERE TempId = " + QString::number(run)
                                          + " ORDER BY rowid");
    }
};

TEST_F(RegisterBuildTest, AJournalOfThreeLinesGivesFourRowsInEachKindsRegister)
{
    struct Case {
        reports::RegisterKind kind;
        const char* own;    // a kind of the register
        const char* other;  // the other kind of the same register
    };
    const QString cols = "File1Id, IFNULL(DocDate, '-'), IFNULL(DocNo, '-'), Particuler, IFNULL(DocRmk, '-'), "
                         + amt("DrAmt") + ", " + amt("CrAmt") + ", IFNULL(SrNo, '-')";
    for (const Case& c : {Case{reports::RegisterKind::JV, "69", "64"}, Case{reports::RegisterKind::DebitNote, "65", "70"},
                          Case{reports::RegisterKind::CreditNote, "71", "66"}}) {
        SCOPED_TRACE(c.own);
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        const qint64 v = voucher(c.own, " J ", 7, {2024, 5, 10}, A, "1", 900,
                                 {{B, "2", 400}, {C, "2", 300}, {D, "2", 200}}, "year end");
        const qint64 w = voucher(c.other, "", 8, {2024, 5, 11}, B, "2", 50, {{E, "1", 50}});
        year().execute("UPDATE File1 SET DocRmk = NULL WHERE File1Id = ?", {w});  // a remark never typed stays Null
        voucher("67", "R", 1, {2024, 5, 10}, A, "1", 10, {{B, "2", 10}});  // a receipt: in no such register
        const reports::RegisterResult r = build(c.kind);
        ASSERT_NE(r.runId, 0);
        EXPECT_EQ(r.vouchers, 2);
        const QString id = QString::number(v), id2 = QString::number(w);
        EXPECT_EQ(rows(r.runId, cols),
                  QStringList({id + "|2024-05-10|J7|Arun Medicals|year end|900.00|-|-",
                               id + "|-|-|Bharat Pharma|year end|-|400.00|-",
                               id + "|-|-|Chetan Stores|year end|-|300.00|-",
                               id + "|-|-|Deepak Agencies|year end|-|200.00|-",
                               id2 + "|2024-05-11|8|Bharat Pharma|-|-|50.00|-",
                               id2 + "|-|-|Eshan Traders|-|50.00|-|-"}));
    }
}

TEST_F(RegisterBuildTest, TheDayBookRepeatsTheSerialOnTheLinesAndFindsAPrefixTrimmedInAnyCase)
{
    const qint64 r1 = voucher("67", "R", 2, {2024, 5, 10}, A, "1", 700, {{B, "2", 400}, {C, "2", 300}});
    const qint64 s1 = voucher("7", "", 5, {2024, 5, 9}, C, "1", 118, {{2, "2", 100}, {27, "2", 18}});
    const qint64 p1 = voucher("68", "P", 1, {2024, 5, 11}, D, "2", 60, {{E, "1", 60}}, "rent");
    const QString cols = "SrNo, File1Id, DocNo, DocId, Particuler, DocRmk, " + amt("DrAmt") + ", " + amt("CrAmt")
                         + ", " + amt("OpAmt");
    const reports::RegisterResult all = build(reports::RegisterKind::DayBook);
    // By date: the sales bill, the receipt, the payment; every kind that posts.
    EXPECT_EQ(rows(all.runId, cols),
              QStringList({"1|" + QString::number(s1) + "|5|7|Chetan Stores||118.00|0.00|0.00",
                           "1|" + QString::number(s1) + "|5|7|Sales Account||0.00|100.00|0.00",
                           "1|" + QString::number(s1) + "|5|7|VAT||0.00|18.00|0.00",
                           "2|" + QString::number(r1) + "|R2|67|Arun Medicals||700.00|0.00|0.00",
                           "2|" + QString::number(r1) + "|R2|67|Bharat Pharma||0.00|400.00|0.00",
                           "2|" + QString::number(r1) + "|R2|67|Chetan Stores||0.00|300.00|0.00",
                           "3|" + QString::number(p1) + "|P1|68|Deepak Agencies|rent|0.00|60.00|0.00",
                           "3|" + QString::number(p1) + "|P1|68|Eshan Traders|rent|60.00|0.00|0.00"}));

    struct Case {
        const char* typed;
        QStringList serials;  // SrNo|DocNo of the header rows
    };
    for (const Case& c : {Case{" r ", {"1|R2"}}, Case{"P", {"1|P1"}}, Case{"", {"1|5"}}, Case{"X", {}}}) {
        SCOPED_TRACE(c.typed);
        const reports::RegisterResult r = build(reports::RegisterKind::DayBook, 0, true, c.typed);
        if (c.serials.isEmpty()) {
            EXPECT_EQ(r.runId, 0);
            continue;
        }
        const QString run = QString::number(r.runId);
        EXPECT_EQ(test::dumpRows(work(), "SELECT SrNo, DocNo FROM JVTempReg WHERE TempId = " + run
                                             + " And rowid IN (SELECT MIN(rowid) FROM JVTempReg WHERE TempId = " + run
                                             + " GROUP BY SrNo) ORDER BY rowid"),
                  c.serials);
    }
}

// A voucher without lines: the day book reports it and goes on; the journal
// register ends there, its run holding the rows up to that voucher's header.
TEST_F(RegisterBuildTest, AVoucherWithoutLinesIsReportedAndTheBuildGoesOnAndASecondOkReplacesTheRun)
{
    const qint64 bare = voucher("69", "J", 1, {2024, 6, 1}, A, "1", 100, {});
    voucher("69", "J", 2, {2024, 6, 2}, B, "2", 40, {{C, "1", 40}});
    struct Case {
        reports::RegisterKind kind;
        bool ended;
        QStringList names;
    };
    for (const Case& c : {Case{reports::RegisterKind::JV, true, {"Arun Medicals"}},
                          Case{reports::RegisterKind::DayBook, false, {"Arun Medicals", "Bharat Pharma", "Chetan Stores"}}}) {
        const reports::RegisterResult first = build(c.kind);
        EXPECT_EQ(first.withoutLines, std::vector<qint64>{bare});
        EXPECT_EQ(first.endedWithoutLines, c.ended);
        EXPECT_EQ(rows(first.runId, "Particuler"), c.names);
        // Another window's run stays; this window's first run is gone.
        const reports::RegisterResult other = build(c.kind);
        const reports::RegisterResult second = build(c.kind, first.runId);
        EXPECT_GT(second.runId, other.runId);
        EXPECT_TRUE(rows(first.runId, "Particuler").isEmpty());
        const QStringList count{QString::number(c.names.size())};
        EXPECT_EQ(rows(other.runId, "COUNT(*)"), count);
        EXPECT_EQ(rows(second.runId, "COUNT(*)"), count);
    }
    // A period without vouchers drops the previous run and writes nothing.
    const reports::RegisterResult some = build(reports::RegisterKind::JV);
    const reports::RegisterResult none = build(reports::RegisterKind::JV, some.runId, false, {}, {2024, 7, 1}, {2024, 7, 31});
    EXPECT_EQ(none.runId, 0);
    EXPECT_TRUE(rows(some.runId, "Particuler").isEmpty());
}

TEST_F(RegisterBuildTest, AnotherWorkstationsRunInTheSharedWorkFileIsNeverTakenOrTouched)
{
    voucher("69", "J", 1, {2024, 6, 2}, B, "2", 40, {{C, "1", 40}});
    const reports::RegisterResult mine = build(reports::RegisterKind::JV);
    // Another workstation, on its own connection to the same work file, writes its run meanwhile.
    db::Connection other(ctx().gWorkDbPath);
    const qint64 theirs = reports::replaceRun(other, reports::kJVTempReg, 0, [](reports::RunWriter& w) {
        w.insert("INSERT INTO JVTempReg (TempId, Particuler) VALUES (?, 'theirs')", {w.runId()});
    });
    EXPECT_GT(theirs, mine.runId);
    // The next Ok here replaces this window's run only, under an id of its own.
    const reports::RegisterResult again = build(reports::RegisterKind::JV, mine.runId);
    EXPECT_GT(again.runId, theirs);
    EXPECT_EQ(test::dumpRows(work(), "SELECT TempId, Particuler FROM JVTempReg ORDER BY rowid"),
              QStringList({QString::number(theirs) + "|theirs", QString::number(again.runId) + "|Bharat Pharma",
                           QString::number(again.runId) + "|Chetan Stores"}));
}

TEST_F(RegisterBuildTest, ASummaryRowHoldsTheAccountsOwnPostingsOfItsKindsEachOnItsSide)
{
    enum : qint64 { Commission = 120, Interest = 121, Rent = 130 };
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES "
                  "(120, 1, 1, 1, 'Commission Received', 11), (121, 1, 1, 1, 'Interest Received', 10), "
                  "(130, 1, 1, 1, 'Shop Rent', 9)");
    // Commission of 250 credited on a receipt line; interest as the receipt's own header (a contra entry).
    voucher("67", "R", 1, {2024, 5, 10}, 1, "1", 1250, {{A, "2", 1000}, {Commission, "2", 250}});
    voucher("15", "R", 2, {2024, 5, 12}, Interest, "2", 80, {{1, "1", 80}});
    voucher("68", "P", 1, {2024, 5, 15}, 1, "2", 500, {{Rent, "1", 500}});
    voucher("69", "J", 1, {2024, 5, 16}, Rent, "1", 70, {{Commission, "2", 70}});  // a journal: in neither
    opening(Commission, 100);
    year().execute("UPDATE OpBal SET DocDate = '2024-04-01'");

    reports::SummaryRequest r;
    r.from = {2024, 4, 1};
    r.to = {2025, 3, 31};
    const QString cols = "File1Id, Particuler, " + amt("OpAmt") + ", " + amt("DrAmt") + ", " + amt("CrAmt");
    const reports::SummaryResult inco = reports::buildSummary(year(), mst(), work(), r, 0);
    EXPECT_EQ(test::dumpRows(work(), "SELECT " + cols + " FROM JVTempReg WHERE TempId = " + QString::number(inco.runId)
                                         + " ORDER BY rowid"),
              QStringList({"120|Commission Received|100.00|0.00|250.00", "121|Interest Received|0.00|0.00|80.00"}));
    r.kind = reports::SummaryKind::Expense;
    const reports::SummaryResult expe = reports::buildSummary(year(), mst(), work(), r, 0);
    EXPECT_EQ(test::dumpRows(work(), "SELECT " + cols + " FROM JVTempReg WHERE TempId = " + QString::number(expe.runId)),
              QStringList({"130|Shop Rent|0.00|500.00|0.00"}));
    // A period outside the opening rows' date: OpAmt 0; no posting at all: no rows.
    r.kind = reports::SummaryKind::Income;
    r.from = {2024, 5, 11};
    const reports::SummaryResult later = reports::buildSummary(year(), mst(), work(), r, inco.runId);
    EXPECT_EQ(test::dumpRows(work(), "SELECT " + cols + " FROM JVTempReg WHERE TempId = " + QString::number(later.runId)),
              QStringList({"121|Interest Received|0.00|0.00|80.00"}));
    r.from = r.to = {2024, 8, 1};
    EXPECT_FALSE(reports::buildSummary(year(), mst(), work(), r, later.runId).hasRows());
}

// The traditional day book of 10 May 2024.
class DayBookBuildTest : public test::LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        opening(1, 1000);
        voucher("67", "R", 1, {2024, 5, 9}, 1, "1", 200, {{C, "2", 200}});  // the day before
        m_sale = voucher("7", "S", 1, {2024, 5, 10}, A, "1", 1180, {{2, "2", 1000}, {27, "2", 180}});
        m_return = voucher("96", "", 1, {2024, 5, 10}, A, "2", 500, {{2, "1", 500}});  // a sales return
        m_receipt = voucher("67", "R", 2, {2024, 5, 10}, 1, "1", 300, {{A, "2", 300}});
        voucher("67", "R", 3, {2024, 5, 11}, 1, "1", 50, {{A, "2", 50}});  // the day after
    }
    QStringList rows(qint64 run)
    {
        return test::dumpRows(work(), "SELECT DocNo, DocType, ActId, printf('%.2f', DbtAmt), printf('%.2f', CdtAmt), "
                                      "printf('%.2f', OpBal), printf('%.2f', ClBal) FROM DayBook WHERE DBId = "
                                          + QString::number(run) + " ORDER BY rowid");
    }
    qint64 build(qint64 previous = 0, QDate day = {2024, 5, 10})
    {
        reports::DayBookRequest r;
        r.date = day;
        return reports::buildDayBook(year(), mst(), work(), r, previous);
    }
    qint64 m_sale = 0, m_return = 0, m_receipt = 0;
};

TEST_F(DayBookBuildTest, SalesAccountsAreCondensedAndEveryOtherPostingOfTheDayFollows)
{
    const QStringList got = rows(build());
    ASSERT_EQ(got.size(), 6) << got.join('\n').toStdString();
    // Stage 1: the sales account with the return's debit and the bill's credit; the purchase account has none.
    EXPECT_EQ(got[0], "||2|500.00|1000.00|1200.00|1500.00");
    // Stage 2: the headers; stage 3: the lines, the sales account's left out.
    EXPECT_TRUE(got[1].startsWith("S 1|")) << got[1].toStdString();
    EXPECT_TRUE(got[1].endsWith("|101|1180.00|0.00|1200.00|1500.00"));
    EXPECT_TRUE(got[2].startsWith(" 1|"));  // an empty prefix: the number after a blank
    EXPECT_TRUE(got[2].endsWith("|101|0.00|500.00|1200.00|1500.00"));
    EXPECT_EQ(got[3], "R 2|RCPT|1|300.00|0.00|1200.00|1500.00");
    EXPECT_TRUE(got[4].endsWith("|27|0.00|180.00|1200.00|1500.00")) << got[4].toStdString();
    EXPECT_EQ(got[5], "R 2|RCPT|101|0.00|300.00|1200.00|1500.00");
}

TEST_F(DayBookBuildTest, WithoutSalesOrPurchaseGroupsEveryHeaderAndLineIsListedAndAnEmptyDayHasNoRows)
{
    mst().execute("UPDATE ActGrpMst SET ActGrpType = 'ASST' WHERE ActGrpType IN ('SALE', 'PURC')");
    const qint64 first = build();
    const QStringList got = rows(first);
    ASSERT_EQ(got.size(), 7) << got.join('\n').toStdString();
    EXPECT_TRUE(got[0].endsWith("|101|1180.00|0.00|1200.00|1500.00"));
    EXPECT_TRUE(got[3].endsWith("|2|0.00|1000.00|1200.00|1500.00"));
    EXPECT_TRUE(got[5].endsWith("|2|500.00|0.00|1200.00|1500.00"));
    // A day without postings: a run without rows, the previous run gone.
    const qint64 empty = build(first, {2024, 6, 1});
    EXPECT_TRUE(rows(first).isEmpty());
    EXPECT_TRUE(rows(empty).isEmpty());
}

} // namespace
