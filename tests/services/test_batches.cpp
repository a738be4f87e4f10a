// Batch balances over the fixed receipt and issue kinds, the guards on
// editing, deleting and re-dating a receipt, the batch look-up by number and
// expiry, and the removal of an unused batch header.

#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services_fixture.h"

#include <QLocale>
#include <algorithm>

using namespace vv;
using namespace vv::services;
using namespace vv::services::batches;
using vv::test::scripted;

namespace {

class BatchesTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(2, "Box");
        addProduct(500, 1, 2);
        addCnv(500, 2, 1, 10.0);
        // Opening 10, a purchase of 20 on 5 May, a sale of 25 on 10 May.
        b12 = batch(500, "  B12 ", "2026-06-15");
        movement(b12, 99, d(4, 1), 10, /*OpStkId*/ 1);
        purchase = document(92, d(5, 5));
        movement(b12, 92, d(5, 5), 20, purchase);
        movement(b12, 93, d(5, 10), 25, document(93, d(5, 10)));
    }
    static double bal(long batchId, const QString& kind, const QDate& date, int unit = 0, int godown = 0)
    {
        double parts[3];
        for (int part = 1; part <= 3; ++part)
            parts[part - 1] = BalQty(&year(), part, company(), yearId(), batchId, date, godown, 1, unit, kind);
        return parts[0] + parts[1] - parts[2];
    }
    bool allowEditDel(double newQty)
    {
        return AllowEditDel(&year(), company(), yearId(), d(5, 5), 1, 1, 0, 500, b12, QString::number(purchase), 92,
                            newQty);
    }
    bool moveTo(const QDate& date)
    {
        return ChkBatchLater(&year(), company(), yearId(), d(5, 5), date, 1, 1, 0, 500, b12, QString::number(purchase),
                             92);
    }

    long b12 = 0;
    long purchase = 0;
};

TEST_F(BatchesTest, BalanceAsOnADate)
{
    EXPECT_DOUBLE_EQ(bal(b12, "CL", d(5, 5)), 30);
    EXPECT_DOUBLE_EQ(bal(b12, " cl ", d(5, 10)), 5);
    EXPECT_DOUBLE_EQ(bal(b12, "OP", d(5, 5)), 10);
    EXPECT_DOUBLE_EQ(bal(b12, "OP", d(4, 1)), 10);  // opening rows whatever their date
    EXPECT_DOUBLE_EQ(bal(b12, "XX", d(5, 10)), 0);
    EXPECT_DOUBLE_EQ(bal(b12, "CL", d(5, 10), /*boxes*/ 2), 0.5);
    EXPECT_DOUBLE_EQ(bal(b12, "CL", d(5, 10), 0, /*godown*/ 2), 0);

    // A document that moves no stock, and kinds outside both lists, never count.
    movement(b12, 92, d(5, 6), 100, document(92, d(5, 6), "2"));
    movement(b12, 7, d(5, 7), 7, document(7, d(5, 7)));
    movement(b12, 77, d(5, 7), 7, document(77, d(5, 7)));
    EXPECT_DOUBLE_EQ(bal(b12, "CL", d(5, 31)), 5);
}

TEST_F(BatchesTest, ReceiptsAndIssuesOfAPeriod)
{
    auto rcvIss = [&](const QDate& from, const QDate& to, int part) {
        return RcvIssQty(&year(), company(), yearId(), 0, 0, 500, from, to, b12, part, 0);
    };
    EXPECT_DOUBLE_EQ(rcvIss(d(5, 1), d(5, 31), 1), 20);
    EXPECT_DOUBLE_EQ(rcvIss(d(5, 5), d(5, 9), 1), 20);
    EXPECT_DOUBLE_EQ(rcvIss(d(5, 1), d(5, 10), 2), 25);
    EXPECT_DOUBLE_EQ(rcvIss(d(5, 6), d(5, 31), 3), 30);  // before the first date
    EXPECT_DOUBLE_EQ(rcvIss(d(4, 1), d(5, 31), 3), 10);  // the year's first day: opening alone
}

TEST_F(BatchesTest, EveryBatchOfAProductInOneList)
{
    const long b13 = batch(500, "B13", "2026-12-31");
    movement(b13, 94, d(5, 1), 40, document(94, d(5, 1)));
    const long empty = batch(500, "B14", "2027-01-31");
    batch(501, "OTHER", "2027-01-31");

    const BatchScope scope{company(), yearId(), 0, 0, 2};
    const auto rows = productBatchBalances(year(), mst(), scope, 500, d(5, 10));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].batchId, b12);
    EXPECT_EQ(rows[0].expiry, QDate(2026, 6, 15));
    EXPECT_DOUBLE_EQ(rows[0].parts.balance(), 0.5);
    EXPECT_DOUBLE_EQ(rows[1].parts.balance(), 4);
    EXPECT_EQ(rows[2].batchId, empty);
    EXPECT_DOUBLE_EQ(rows[2].parts.balance(), 0);
    // The same as asking each batch alone.
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(r.parts.balance(), batchBalance(year(), mst(), scope, r.batchId, PosKind::Closing, d(5, 10)).balance());

    // Every product at once, and a period's receipts and issues by batch.
    const auto every = batchBalances(year(), mst(), {company(), yearId()}, std::nullopt, d(5, 10));
    ASSERT_EQ(every.size(), 4u);
    EXPECT_EQ(every[3].productId, 501);
    EXPECT_DOUBLE_EQ(every[1].parts.balance(), 40);
    const auto periods = batchPeriods(year(), mst(), {company(), yearId()}, std::vector<long>{500, 501}, d(5, 6), d(5, 31),
                                      ctx().gFinYrFrom);
    ASSERT_EQ(periods.size(), 4u);
    for (const auto& p : periods) {
        const BatchParts one = batchMovement(year(), mst(), {company(), yearId()}, p.batchId, d(5, 6), d(5, 31),
                                             ctx().gFinYrFrom);
        EXPECT_DOUBLE_EQ(p.parts.opening, one.opening) << p.batchId;
        EXPECT_DOUBLE_EQ(p.parts.receipts, one.receipts) << p.batchId;
        EXPECT_DOUBLE_EQ(p.parts.issues, one.issues) << p.batchId;
    }
    EXPECT_DOUBLE_EQ(periods[0].parts.opening, 30);
    EXPECT_DOUBLE_EQ(periods[0].parts.issues, 25);
}

// The batches asked by id alone, each as asking it alone; an id of no batch gives no row.
TEST_F(BatchesTest, BatchesAskedByTheirIds)
{
    const long b13 = batch(500, "B13", "2026-12-31");
    movement(b13, 94, d(5, 1), 40, document(94, d(5, 1)));
    batch(500, "B14", "2027-01-31");
    const BatchScope scope{company(), yearId(), 1, 1, 0};
    const auto rows = balancesOfBatches(year(), mst(), scope, {b13, b12, 9999}, d(5, 31));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].batchId, b12);
    EXPECT_EQ(rows[1].batchId, b13);
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(r.parts.balance(), batchBalance(year(), mst(), scope, r.batchId, PosKind::Closing, d(5, 31)).balance());
    EXPECT_DOUBLE_EQ(rows[0].parts.balance(), 5);
}

// The rates read beside the balances: the latest row of the kinds (by date,
// then by row) and the earliest stored one, of any godown or stock setting,
// up to the date; the same whether a few batches or many are asked.
TEST_F(BatchesTest, RatesPickedBesideTheBalances)
{
    const long moving = document(92, d(5, 20)), still = document(92, d(5, 25), "2"), sale = document(93, d(5, 20));
    const auto line = [&](long id, long batchId, int kind, const char* date, double rate, long sp, int godown = 1) {
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                       "BasQty, BasRate, UnitId) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 1, ?, 1)",
                       {id, batchId, company(), yearId(), godown, kind, sp, QString::fromLatin1(date), rate});
    };
    // b12 holds 10 + 20 - 25 = 5 on 10 May, each line below one unit.
    line(10, b12, 92, "2024-05-20 10:00:00", 11, moving);
    line(8, b12, 92, "2024-05-20 10:00:00", 9, moving);
    line(12, b12, 92, "2024-05-25", 12, still, /*godown*/ 2);  // the latest purchase, yet no stock here
    line(13, b12, 92, "2024-06-01", 50, moving);                 // after the date
    line(21, b12, 93, "2024-05-20", 8, sale);
    line(20, b12, 93, "2024-05-20", 7, sale);
    line(22, b12, 210, "2024-05-15", 99, sale);
    line(23, b12, 93, "2024-05-12", 1, document(93, d(5, 12), "2"));  // moves no stock, nor is the latest
    const long b13 = batch(500, "B13", "2026-12-31");
    line(29, b13, 92, "2024-06-02", 4, moving);  // after the date
    line(30, b13, 94, "2024-05-20", 5, moving);  // the earliest stored receipt
    line(31, b13, 96, "2024-05-01", 6, moving);

    const RatePicks closingPicks{{{92}, true}, {{92, 94, 96}, false}};
    const RatePicks periodPicks{{{93, 210}, true}};
    const BatchScope scope{company(), yearId(), 1, 1, 0};
    std::vector<long> ids{b12, b13};
    std::vector<long> products{500};
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "many batches" : "a few batches");
        if (many) {
            // Enough headers of another product to read the batches as many.
            year().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                           "INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) "
                           "SELECT 1000 + i, ?, 600, 'N' || i, '2027-01-31' FROM n",
                           {company()});
            for (long i = 1; i <= 2500; ++i)
                ids.push_back(1000 + i);
            products.push_back(600);
        }
        const auto closing = balancesOfBatches(year(), mst(), scope, ids, d(5, 31), closingPicks);
        ASSERT_EQ(closing.size(), ids.size());
        EXPECT_EQ(closing[0].batchId, b12);
        EXPECT_DOUBLE_EQ(closing[0].parts.balance(), 5 + 2 - 3);
        EXPECT_DOUBLE_EQ(closing[0].rates[0], 12);
        EXPECT_DOUBLE_EQ(closing[0].rates[1], 0);  // the fixture's purchase row, stored first, has no rate
        EXPECT_EQ(closing[1].batchId, b13);
        EXPECT_DOUBLE_EQ(closing[1].parts.balance(), 2);
        EXPECT_DOUBLE_EQ(closing[1].rates[0], 0);
        EXPECT_DOUBLE_EQ(closing[1].rates[1], 5);

        const auto periods = batchPeriods(year(), mst(), scope, products, d(5, 11), d(5, 31), ctx().gFinYrFrom,
                                          periodPicks);
        ASSERT_EQ(periods.size(), ids.size());
        EXPECT_DOUBLE_EQ(periods[0].parts.opening, 5);
        EXPECT_DOUBLE_EQ(periods[0].parts.receipts, 2);
        EXPECT_DOUBLE_EQ(periods[0].parts.issues, 3);
        EXPECT_DOUBLE_EQ(periods[0].rates[0], 8);
        EXPECT_DOUBLE_EQ(periods[1].parts.opening, 1);
        EXPECT_DOUBLE_EQ(periods[1].parts.receipts, 1);
        EXPECT_DOUBLE_EQ(periods[1].rates[0], 0);
        if (many)
            EXPECT_DOUBLE_EQ(periods.back().parts.balance(), 0);
    }
}

TEST_F(BatchesTest, EditingOrDeletingAReceiptKeepsLaterIssuesCovered)
{
    scripted().expect("Stock of batch No. B12 15/Jun/2026 will go negative.", ui::vbOK, "Information message");
    EXPECT_FALSE(allowEditDel(0));   // 5 - 20 + 0 on 10 May
    EXPECT_TRUE(allowEditDel(15));   // 5 - 20 + 15 = 0
    scripted().expect("will go negative.");
    EXPECT_FALSE(allowEditDel(14));

    // The quantity in a second unit is taken in the first unit.
    EXPECT_TRUE(AllowEditDel(&year(), company(), yearId(), d(5, 5), 1, 1, 2, 500, b12, QString::number(purchase), 92, 1.5));
    // No issue on or after the document date: nothing to cover.
    EXPECT_TRUE(AllowEditDel(&year(), company(), yearId(), d(5, 11), 1, 1, 0, 500, b12, QString::number(purchase), 92, 0));
}

TEST_F(BatchesTest, EveryRowOfTheBatchOnTheDocumentsCounts)
{
    // A second line of the same batch on the purchase: on 10 May 9 - (20 + 4) + 12 < 0,
    // where the first line alone would leave 1.
    movement(b12, 92, d(5, 5), 4, purchase);
    scripted().expect("will go negative.");
    EXPECT_FALSE(allowEditDel(12));
    EXPECT_TRUE(allowEditDel(15));
}

TEST_F(BatchesTest, OpeningRowsAreGuardedAsTheOpeningDocument)
{
    // Deleting the opening 10 leaves 30 - 25 - 10 < 0 on 10 May.
    scripted().expect("will go negative.");
    EXPECT_FALSE(AllowEditDel(&year(), company(), yearId(), d(4, 1), 1, 1, 0, 500, b12, "1", 99, 0));
    EXPECT_TRUE(AllowEditDel(&year(), company(), yearId(), d(4, 1), 1, 1, 0, 500, b12, "1", 99, 5));
}

TEST_F(BatchesTest, ADocumentIdListThatIsNotNumbersIsRefused)
{
    scripted().expect("(AllowEditDel) 5 Document id \"1 or 1=1\" is not a number.", ui::vbOK, "Information Message");
    EXPECT_FALSE(AllowEditDel(&year(), company(), yearId(), d(5, 5), 1, 1, 0, 500, b12, "1 or 1=1", 92, 100));
}

TEST_F(BatchesTest, MovingAReceiptLater)
{
    EXPECT_FALSE(moveTo(d(5, 12)));  // the sale of 10 May would go uncovered
    EXPECT_TRUE(moveTo(d(5, 10)));   // the sale is on the new date
    EXPECT_TRUE(moveTo(d(5, 1)));    // earlier
    EXPECT_TRUE(moveTo(d(5, 5)));
}

TEST_F(BatchesTest, BatchLookUpByNumberAndExpiry)
{
    const long dated = batch(500, "C'7", "2026-07-31 00:00:00");
    struct Case {
        QString number, expiry;
        long expected;
    } const cases[] = {
        {"b12", "15/Jun/2026", b12}, {"  b12", "15-jun-2026", b12}, {"B12", "2026-06-15", b12},
        {"B12", "16/Jun/2026", 0},   {"B13", "15/Jun/2026", 0},     {"c'7", "31/Jul/2026", dated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.number + " " + c.expiry).toStdString());
        EXPECT_EQ(GetPrdEntId(500, company(), c.number, c.expiry, &year()), c.expected);
    }
    EXPECT_EQ(GetPrdEntId(500, company(), "b12", QDate(2026, 6, 15), &year()), b12);
    EXPECT_EQ(GetPrdEntId(501, company(), "B12", QDate(2026, 6, 15), &year()), 0);
    const long today = batch(500, "T1", QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(GetPrdEntId(500, company(), "T1", QString(), &year()), today);  // no expiry: today's
}

// A batch keeps its expiry as "dd/MMM/yyyy" text; a file written before
// holds ISO. Every look-up of a batch finds it in either form, by its day,
// and a receipt of it takes that batch instead of adding a second one.
TEST_F(BatchesTest, ABatchIsFoundByItsDayWhicheverFormItsExpiryIsKeptIn)
{
    const QDate day(2026, 12, 31);
    for (const QString stored : {"2026-12-31", "2026-12-31 00:00:00", "31/Dec/2026", "31/dec/2026", " 31/DEC/2026 "}) {
        SCOPED_TRACE(stored.toStdString());
        const long kept = batch(500, "X1", stored);
        EXPECT_EQ(findBatch(year(), 500, company(), " x1", day), kept);
        EXPECT_EQ(findBatch(year(), 500, company(), "X1", day.addDays(-1)), 0);
        EXPECT_EQ(GetPrdEntId(500, company(), "x1", "31/Dec/2026", &year()), kept);
        EXPECT_EQ(GetPrdEntId(500, company(), "X1", "2026-12-31", &year()), kept);
        EXPECT_EQ(GetPrdEntId(500, company(), "X1", "30/Dec/2026", &year()), 0);
        EXPECT_EQ(findReceiptBatch(year(), 500, company(), "x1 ", "31/Dec/2026"), kept);
        EXPECT_EQ(findReceiptBatch(year(), 500, company(), "X1", "01/Dec/2026"), 0);
        EXPECT_EQ(batchName(year(), kept), "X1 31/Dec/2026");
        const auto listed = productBatchBalances(year(), mst(), {company(), yearId(), 0, 0, 0}, 500, d(5, 31));
        const auto it = std::find_if(listed.begin(), listed.end(), [&](const BatchBalance& b) { return b.batchId == kept; });
        ASSERT_NE(it, listed.end());
        EXPECT_EQ(it->expiry, day);
        // A receipt of the same batch rewrites that row: still one batch X1.
        std::optional<qint64> next;
        EXPECT_EQ(receiveBatchHeader(year(), 500, company(), "x1", "31/Dec/2026", next), kept);
        EXPECT_EQ(year().query("SELECT count(*) FROM PrdEnt WHERE upper(trim(RgEntNo)) = 'X1'").field(0, 0).toInt(), 1);
        year().execute("DELETE FROM PrdEnt WHERE PrdEntId = ?", {kept});
    }
}

// A receipt keeps the batch's expiry as "dd/MMM/yyyy" with English month
// names, whatever the machine's language, and "" for none.
TEST_F(BatchesTest, AReceiptKeepsTheExpiryWithEnglishMonthNamesOnAGermanMachine)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::optional<qint64> next;
    for (int m = 1; m <= 12; ++m) {
        const QString number = QStringLiteral("G%1").arg(m);
        const qint64 id = receiveBatchHeader(year(), 500, company(), number, QDate(2026, m, 5).toString(Qt::ISODate), next);
        EXPECT_EQ(year().query("SELECT RgPgNo FROM PrdEnt WHERE PrdEntId = ?", {id}).field(0, 0).toString(),
                  QStringLiteral("05/") + QLatin1String(months[m - 1]) + QStringLiteral("/2026"));
    }
    const qint64 none = receiveBatchHeader(year(), 500, company(), "G0", "", next);
    EXPECT_EQ(year().query("SELECT RgPgNo FROM PrdEnt WHERE PrdEntId = ?", {none}).field(0, 0).toString(), "");
    QLocale::setDefault(saved);
}

TEST_F(BatchesTest, AnUnusedBatchHeaderIsDeletedInTheCallersTransaction)
{
    const long unused = batch(500, "U1", "2026-01-31");
    DelPrdEntRec(b12, &year());
    {
        db::Transaction tx(year());
        DelPrdEntRec(unused, &year());
        EXPECT_EQ(year().query("SELECT count(*) FROM PrdEnt WHERE PrdEntId = ?", {unused}).field(0, 0).toInt(), 0);
    }  // rolled back with the caller
    EXPECT_EQ(vv::test::dumpRows(year(), "SELECT PrdEntId FROM PrdEnt ORDER BY PrdEntId"),
              (QStringList{QString::number(b12), QString::number(unused)}));
    DelPrdEntRec(unused, &year());
    EXPECT_EQ(vv::test::dumpRows(year(), "SELECT PrdEntId FROM PrdEnt"), QStringList{QString::number(b12)});
}

} // namespace
