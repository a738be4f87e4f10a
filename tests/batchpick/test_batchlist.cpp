// The batch lists of both pickers: balances, add-back, order, the
// free-goods figure and the party's rate.

#include "batchpick_fixture.h"

#include "support/challan_fixture.h"

using namespace vv;
using namespace vv::services::batches;
using vv::test::BatchPickTest;
using vv::test::dumpRows;
using vv::test::Rates;

namespace {

// Adds only a suite name. Each test starts from the fixture's SetUp, with product 601 and a
// company of type 2, and reads its lists for godown 1 as of 31 March 2025.
class BatchListTest : public BatchPickTest {};

// Joins a row's seven texts with bars so that one string comparison covers them all; an empty
// expiry still keeps its place.
QStringList texts(const PickerList& l)
{
    QStringList out;
    for (const PickerRow& r : l.rows)
        out << QStringList{r.batchNo, r.expiryText, r.balanceText, r.freeText, r.purRateText, r.partyRateText,
                           r.mrpText}
                   .join(u'|');
    return out;
}

TEST_F(BatchListTest, BalancesAsOfTheYearEndWithTheDocumentsOwnIssueAddedBack)
{
    const long b = batch("B1", "2026-06-30");
    receive(b, d(5, 1), 10, {Strip, 0, 5, 0, 0, 8});
    receive(b, d(2, 10), 5, {Strip, 0, 5, 0, 0, 8});  // after the bill, before the year's end
    // move() returns the SPId of the header it wrote, which the edited list below needs to
    // recognise the bill's own issue.
    const long bill = move(b, 93, d(6, 1), 4);
    move(b, 95, d(6, 2), 3, {}, 0, Godown, "2");          // a challan not moving stock
    move(b, 93, d(6, 3), 100, {}, 0, OtherGodown);        // another godown
    // Kind 99 gets no header of its own: move() gives it SPId 1, and its 2 strips still count in
    // the balance.
    move(b, 99, d(4, 1), 2);                              // opening row

    const PickerList fresh = list(PickerKind::Invoice);
    ASSERT_EQ(fresh.rows.size(), 1u);
    EXPECT_EQ(fresh.rows[0].balanceText, "13");  // 2 + 10 + 5 - 4
    const PickerList edited = list(PickerKind::Invoice, 0, bill);
    EXPECT_EQ(edited.rows[0].balanceText, "17") << "the bill's own 4 come back";
    EXPECT_EQ(list(PickerKind::Returns, 0, bill).rows[0].balanceText, "17");
}

// The invoice list puts the batch without expiry first and then goes by rising date, with expired
// batches still listed. The returns list keeps the order in which the batches were written and
// shows dates with slashes.
TEST_F(BatchListTest, InvoiceListBySoonestExpiryAndTheTotalForSale)
{
    const long late = batch("LATE", "2026-01-31");
    const long none = batch("NONE", "");
    const long soon = batch("SOON", "2024-08-15");
    const long thisMonth = batch("JUNE", "2024-06-28");
    const long gone = batch("GONE", "2024-05-31");
    const long empty = batch("EMPTY", "2024-07-01");
    for (long b : {late, none, soon, thisMonth, gone})
        receive(b, d(4, 5), 10);
    // Receipt and issue cancel out at 5 - 5 = 0, so EMPTY must appear in neither list.
    receive(empty, d(4, 5), 5);
    move(empty, 93, d(4, 6), 5);

    const PickerList l = list(PickerKind::Invoice);
    QStringList order;
    for (const PickerRow& r : l.rows)
        order << r.batchNo + u' ' + r.expiryText;
    EXPECT_EQ(order, (QStringList{"NONE ", "GONE 31-May-2024", "JUNE 28-Jun-2024", "SOON 15-Aug-2024",
                                  "LATE 31-Jan-2026"}));
    // Document of 10 June: only the batches expiring after June count.
    EXPECT_EQ(totalForSale(l.rows, d(6, 10)), 20);

    QStringList stored;
    for (const PickerRow& r : list(PickerKind::Returns).rows)
        stored << r.batchNo + u' ' + r.expiryText;
    EXPECT_EQ(stored, (QStringList{"LATE 31/Jan/2026", "NONE ", "SOON 15/Aug/2024", "JUNE 28/Jun/2024",
                                   "GONE 31/May/2024"}));
}

// Both pickers leave out TINY, whose 0.004 rounds to 0.00, even though the returns list shows its
// balances unrounded. For B1, 10 / 3 reads 3.33 on the invoice and has 15 significant digits for
// returns.
TEST_F(BatchListTest, RoundedForTheInvoiceUnroundedForReturns)
{
    const long b = batch("B1", "2026-06-30");
    const long tiny = batch("TINY", "2026-06-30");
    receive(b, d(4, 5), 10.0 / 3.0);
    receive(tiny, d(4, 5), 0.004);  // shows as 0.00: not listed
    EXPECT_EQ(texts(list(PickerKind::Invoice)), QStringList{"B1|30-Jun-2026|3.33|0.00|0.00|0.00|0.00"});
    const PickerList r = list(PickerKind::Returns);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].balanceText, "3.33333333333333");
}

TEST_F(BatchListTest, FreeGoodsFigureOfTheLatestReceipt)
{
    struct Case {
        double basQty, free;
        const char* shown;
    };
    // The quantity includes the free goods, and the figure is the free part as a percentage of the
    // rest: 2 free in 12 gives 2 / (12 - 2) = 20.00. With 5 of 5 or 4 of 3 nothing paid for
    // remains, and the text is a plain 100.
    const Case cases[] = {{12, 2, "20.00"}, {5, 5, "100"}, {3, 4, "100"}, {10, 0, "0.00"}};
    for (const Case& c : cases) {
        // All cases share one database, so the previous batch must go or the list would hold two
        // rows.
        year().execute("DELETE FROM PrdEntDet");
        year().execute("DELETE FROM PrdEnt");
        const long b = batch("B", "2026-06-30");
        receive(b, d(4, 1), 50, {Strip, 0, 1});
        // The earlier receipt has no free goods and a rate of 1, so a list that read it would show
        // 0.00 and 1.00.
        receive(b, d(4, 20), c.basQty, {Strip, c.free, 2});  // the latest one
        const PickerList l = list(PickerKind::Invoice);
        ASSERT_EQ(l.rows.size(), 1u);
        EXPECT_EQ(l.rows[0].freeText, c.shown) << c.basQty << "/" << c.free;
        EXPECT_EQ(l.rows[0].purRateText, "2.00");
    }
}

TEST_F(BatchListTest, PartyTypeHeadersAndRates)
{
    // Received in boxes: stockist 90, retail 100, MRP 120 a box; 7.50 a strip bought.
    const long b = batch("B1", "2026-06-30");
    // The last three rates are per box and come out per strip: 90 / 10 = 9.00, 100 / 10 = 10.00
    // and 120 / 10 = 12.00. The purchase rate is already per strip and stays 7.50.
    receive(b, d(4, 5), 50, {Box, 0, 7.5, 90, 100, 120});
    struct Case {
        int partyType, companyType;
        const char* header;
        int width;
        const char* invoiceRate;
        const char* returnsRate;
    };
    // A party of the company's own type gets the purchase rate, so type 2 gives 7.50 or 9.00
    // depending on the company. The caption alone does not settle the rate: under MRP, an end
    // customer gets 12.00 on an invoice but 0.00 on a return, and a super stockist gets 0.00 on
    // both.
    const Case cases[] = {
        {0, 2, "MRP", 0, "12.00", "12.00"},           // no party
        {2, 2, "Pur Rate", 0, "7.50", "7.50"},        // same type as the company
        {2, 1, "Stockist Rate", 1400, "9.00", "9.00"},
        {3, 2, "Retail Rate", 1400, "10.00", "10.00"},
        {4, 2, "MRP", 0, "12.00", "0.00"},            // end customer
        {1, 2, "MRP", 0, "0.00", "0.00"},             // super stockist, company of another type
    };
    long id = 50;
    for (const Case& c : cases) {
        setCompanyType(c.companyType);
        // Each case with a party gets a fresh account, from 51 on; id 0 stands for no party and
        // writes no account.
        const long p = c.partyType == 0 ? 0 : party(++id, c.partyType);
        const PickerList inv = list(PickerKind::Invoice, p);
        ASSERT_EQ(inv.rows.size(), 1u);
        EXPECT_EQ(inv.partyType, c.partyType);
        // Uses the types the list itself read back from the database, so the caption check covers
        // that lookup too.
        const RateHeader h = partyRateHeader(inv.partyType, inv.companyType);
        EXPECT_EQ(h.caption, c.header) << c.partyType << "/" << c.companyType;
        EXPECT_EQ(h.width, c.width) << c.partyType << "/" << c.companyType;
        EXPECT_EQ(inv.rows[0].partyRateText, c.invoiceRate) << c.partyType << "/" << c.companyType;
        EXPECT_EQ(inv.rows[0].mrpText, "12.00");
        EXPECT_EQ(list(PickerKind::Returns, p).rows[0].partyRateText, c.returnsRate)
            << c.partyType << "/" << c.companyType;
    }
}

// The product's name, unit and location are filled in even when no batch has stock left, as here
// after 3 in and 3 out.
TEST_F(BatchListTest, ProductCaptionAndAProductWithoutStock)
{
    mst().execute("INSERT INTO PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) VALUES (1, 601, 1, 'Rack 4')");
    const long b = batch("B1", "2026-06-30");
    receive(b, d(4, 5), 3);
    move(b, 93, d(4, 6), 3);
    const PickerList l = list(PickerKind::Invoice);
    EXPECT_EQ(l.productName, "AMOXY CAPS");
    EXPECT_EQ(l.unitId, Strip);
    EXPECT_EQ(l.unitShortName, "Str");
    EXPECT_EQ(l.location, "Rack 4");
    EXPECT_TRUE(l.rows.empty());
    // Without its detail row the product's location falls back to a fixed text rather than an
    // empty one.
    mst().execute("DELETE FROM PrdDetFld");
    EXPECT_EQ(list(PickerKind::Invoice).location, "Not defined");
}

// Counts from the first date to the second by year and month, ignoring the day: 31 March to 1
// April is 1, though only a day apart. January 2025 to December 2024 gives -12 + 11 = -1, so an
// expiry in an earlier month is negative.
TEST(MonthsToExpiry, CalendarMonthsOnly)
{
    EXPECT_EQ(monthsToExpiry(QDate(2025, 3, 20), QDate(2025, 3, 5)), 0);
    EXPECT_EQ(monthsToExpiry(QDate(2025, 3, 31), QDate(2025, 4, 1)), 1);
    EXPECT_EQ(monthsToExpiry(QDate(2025, 3, 31), QDate(2025, 6, 30)), 3);
    EXPECT_EQ(monthsToExpiry(QDate(2025, 3, 31), QDate(2025, 7, 1)), 4);
    EXPECT_EQ(monthsToExpiry(QDate(2025, 3, 1), QDate(2025, 2, 28)), -1);
    EXPECT_EQ(monthsToExpiry(QDate(2025, 1, 15), QDate(2024, 12, 31)), -1);
}

} // namespace

namespace {

// A challan written as its window will write it: the batch's balance counts
// its issue, and the challan's own picker adds it back.
TEST_F(BatchListTest, AChallansOwnIssueIsAddedBack)
{
    mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
    const long b = batch("B1", "2026-06-30");
    receive(b, d(4, 5), 20);
    vv::test::Challan c;
    c.docNo = 12;
    c.docDate = d(6, 1);
    c.partyId = party(40, 3);
    // 6 strips plus 1 free make 7 leaving the batch, so the balance falls to 20 - 7 = 13 and
    // returns to 20 for the challan's own picker.
    c.lines.push_back({Caps, Strip, 6, 1, 10, 7, 12, b, "B1", "30/Jun/2026"});
    // This line names no batch, so its 2 strips must not lower the balance of B1.
    c.lines.push_back({Caps, Strip, 2, 0, 10, 2, 12, 0, "", ""});
    const long dc = vv::test::writeChallan(year(), c);
    // The fourth value, UpStk, is 1 here, so this challan's issue counts, unlike the one written
    // with 2 in the first test.
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, DocPref, DocNo, UpStk, LinkId FROM SP WHERE SPId = " + QString::number(dc)),
              QStringList{"95|DC|12|1|0"});
    EXPECT_EQ(year().query("SELECT count(*) FROM SPDet WHERE SpId = ?", {dc}).field(0, 0).toInt(), 2);
    EXPECT_EQ(year().query("SELECT count(*) FROM SF2").field(0, 0).toInt(), 2);
    EXPECT_EQ(list(PickerKind::Invoice).rows.at(0).balanceText, "13");
    EXPECT_EQ(list(PickerKind::Invoice, 0, dc).rows.at(0).balanceText, "20");
}

} // namespace
