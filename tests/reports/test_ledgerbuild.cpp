// The ledger build: the exact ActLedg rows of the ledger's cases, and the
// run conventions every report shares (replacing a run, rolling back a
// failed build, run ids of two workstations).

#include "ledger_fixture.h"

#include "platform/db/transaction.h"
#include "services/reports/workrun.h"

#include <gtest/gtest.h>

using namespace vv;
using vv::test::LedgerTest;

namespace {

TEST_F(LedgerTest, ExampleGivesItsRowsWithRisingRowNumbers)
{
    example();
    const qint64 run = build(request(A));
    EXPECT_EQ(rows(run), QStringList({"0|Opening Balance|0|500|0|0|0",
                                      " |(As per following detail)|0|1000|0|1500|" + QString::number(m_receipt),
                                      " |Bharat Pharma|600|0|0|0|" + QString::number(m_receipt),
                                      "1|Chetan Stores|400|0|0|0|" + QString::number(m_receipt),
                                      " |Deepak Agencies|0|200|0|1700|" + QString::number(m_payment)}));
    // Dates, numbers and the markers of the detail rows.
    EXPECT_EQ(test::dumpRows(work(), "SELECT PageNo, DocDate, DocNo, DocType, Narration, ChNo, ChBank, DocPref, "
                                     "DocNoRpt, MdlId FROM ActLedg ORDER BY RowNo"),
              QStringList({"1|2024-04-01|||||||0|0", "1|2024-05-10|R1|RCPT|Received from two|||R|1|14",
                           "1|<null>|||first line|CH77|City Bank|<null>|<null>|14", "1|<null>||||||R|1|14",
                           "1|2024-06-02|P1|PMNT||||P|1|14"}));
    const QStringList order = test::dumpRows(work(), "SELECT RowNo FROM ActLedg ORDER BY rowid");
    ASSERT_EQ(order.size(), 5);
    for (int i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i].toLongLong(), order[i - 1].toLongLong() + 1);
}

// The build's progress runs to the number of source lines (1 when there are
// none) and moves by one per voucher: the example's receipt meets A in two
// lines and its payment in one, so 2 of 3.
TEST_F(LedgerTest, TheProgressRunsToTheSourceLinesAndMovesPerVoucher)
{
    example();
    struct Case {
        QDate from, to;
        std::pair<qint64, qint64> last;  // done, total
    };
    for (const Case& c : {Case{{2024, 4, 1}, {2025, 3, 31}, {2, 3}}, Case{{2024, 9, 1}, {2024, 9, 30}, {0, 1}}}) {
        std::vector<std::pair<qint64, qint64>> seen;
        reports::buildLedger(year(), mst(), work(), request(A, c.from, c.to), 0,
                             [&](const QString&, qint64 done, qint64 total) { seen.emplace_back(done, total); });
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.last);
        for (const auto& p : seen)
            EXPECT_EQ(p.second, c.last.second);
    }
}

TEST_F(LedgerTest, AnAccountOnSeveralLinesUnderAnotherHeaderTakesTheNetOfItsOwnLines)
{
    const qint64 jv = voucher("69", "J", 4, {2024, 7, 1}, D, "2", 1000, {{A, "1", 600}, {A, "1", 300}, {E, "1", 100}});
    const qint64 run = build(request(A));
    const QString id = QString::number(jv);
    EXPECT_EQ(rows(run), QStringList({"0|Opening Balance|0|0|0|0|0", " |(As per following detail)|0|900|0|900|" + id,
                                      " |Arun Medicals|-600|0|0|0|" + id, "1|Arun Medicals|-300|0|0|0|" + id}));
    // Lines that take more from the account than they give leave it on the credit side.
    voucher("69", "J", 5, {2024, 7, 2}, E, "1", 500, {{A, "2", 800}, {A, "1", 300}});
    EXPECT_EQ(rows(build(request(A), run)).mid(4, 1), QStringList({" |(As per following detail)|0|0|500|400|2"}));
}

TEST_F(LedgerTest, CostCentreBoundaryDatesAndOpeningSides)
{
    opening(A, 300, 1);
    opening(A, -550, 2);
    voucher("67", "R", 1, {2024, 4, 1}, A, "1", 10, {{B, "2", 10}}, {}, {}, 0, 1);
    voucher("67", "R", 2, {2024, 8, 1}, A, "1", 20, {{B, "2", 20}}, {}, {}, 0, 2);
    voucher("68", "P", 1, {2024, 9, 30}, A, "2", 40, {{B, "1", 40}}, {}, {}, 0, 1);
    voucher("68", "P", 2, {2024, 10, 1}, A, "2", 80, {{B, "1", 80}}, {}, {}, 0, 1);

    // Cost centre 1: its opening and its vouchers only.
    EXPECT_EQ(rows(build(request(A, {2024, 4, 1}, {2025, 3, 31}, 1))),
              QStringList({"0|Opening Balance|0|300|0|0|0", " |Bharat Pharma|0|10|0|310|1",
                           " |Bharat Pharma|0|0|40|270|3", " |Bharat Pharma|0|0|80|190|4"}));
    // Both boundary dates are in; the days outside are not; the opening is the balance before.
    EXPECT_EQ(rows(build(request(A, {2024, 8, 1}, {2024, 9, 30}))),
              QStringList({"0|Opening Balance|0|0|240|0|0", " |Bharat Pharma|0|20|0|-220|2",
                           " |Bharat Pharma|0|0|40|-260|3"}));
    // No voucher in the period: the opening row alone, a credit opening on the credit side.
    opening(C, -250);
    EXPECT_EQ(rows(build(request(C))), QStringList({"0|Opening Balance|0|0|250|0|0"}));
}

TEST_F(LedgerTest, ASecondRunReplacesTheFirstAndAFailedBuildLeavesTheTableAsItWas)
{
    example();
    const qint64 first = build(request(A));
    const qint64 other = build(request(B));  // another window's run stays beside it
    const qint64 second = build(request(A), first);
    EXPECT_GT(second, other);
    EXPECT_TRUE(rows(first).isEmpty());
    EXPECT_EQ(rows(second).size(), 5);
    EXPECT_EQ(rows(other).size(), 2);

    const QStringList before = test::dumpRows(work(), "SELECT * FROM ActLedg ORDER BY rowid");
    work().execute("CREATE TRIGGER third BEFORE INSERT ON ActLedg WHEN (SELECT COUNT(*) FROM ActLedg "
                   "WHERE ActLedgId = NEW.ActLedgId) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(build(request(A), second), std::exception);
    EXPECT_EQ(test::dumpRows(work(), "SELECT * FROM ActLedg ORDER BY rowid"), before);
    EXPECT_FALSE(work().inTransaction());
}

TEST_F(LedgerTest, TwoWorkstationsNeverDrawTheSameRunOrRowNumbers)
{
    example();
    auto second = folder->open("DataWork.mdb");
    const qint64 a = build(request(A));
    const qint64 b = reports::buildLedger(year(), mst(), *second, request(A), 0);
    const qint64 c = build(request(A));
    EXPECT_EQ(QSet<qint64>({a, b, c}).size(), 3);
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(DISTINCT RowNo), COUNT(*) FROM ActLedg"), QStringList({"15|15"}));

    // A run id the other workstation wrote last is the one the next build draws after.
    db::Transaction held(*second);
    second->execute("INSERT INTO ActLedg (ActLedgId, RowNo) VALUES (50, 900)");
    held.commit();
    EXPECT_EQ(build(request(A)), 51);
}

// The run conventions on a table that keeps one run at a time and on readers.
TEST_F(LedgerTest, RunsOfTablesWithoutRunColumnAndTheirOrder)
{
    const reports::WorkTable spTmp{"TmpPurRate", QString(), QString()};
    work().execute("INSERT INTO TmpPurRate (DocNo) VALUES ('old')");
    int progressCalls = 0;
    const qint64 id = reports::replaceRun(
        work(), spTmp, 7,
        [](reports::RunWriter& w) {
            w.step("Rates", 2);
            w.insert("INSERT INTO TmpPurRate (DocNo) VALUES (?)", {"b"});
            w.advance();
            w.insert("INSERT INTO TmpPurRate (DocNo) VALUES (?)", {"a"});
            w.advance();
            EXPECT_EQ(w.rowsWritten(), 2);
        },
        [&](const QString& step, qint64 done, qint64 total) {
            ++progressCalls;
            EXPECT_EQ(step, "Rates");
            EXPECT_EQ(total, 2);
            EXPECT_LE(done, total);
        });
    EXPECT_EQ(id, 1);
    EXPECT_GE(progressCalls, 2);
    // Read back in write order.
    EXPECT_EQ(test::dumpRows(work(), "SELECT DocNo" + QString(" FROM TmpPurRate") + reports::runOrder(spTmp)),
              QStringList({"b", "a"}));
    reports::dropRun(work(), spTmp, 0);
    EXPECT_TRUE(test::dumpRows(work(), "SELECT * FROM TmpPurRate").isEmpty());
}

} // namespace
