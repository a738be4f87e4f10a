// The item-document writer with the purchase (92) and goods-received (94)
// profiles: the exact rows a receipt writes, batches found or created, line
// serials and retail codes, a re-save in place, the links to goods-received
// notes, the delete, and failures leaving nothing behind. Also the retail
// codes by scheme and the line pre-filled from the last purchase.

#include "itemdocs_fixture.h"

#include "services/itemdocs/lastpurchase.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/retailcode.h"

#include <sqlite3.h>

#include <functional>
#include <map>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::ItemLine;
using itemdocs::SaveResult;

// Fixture for the receipt tests. It adds one known batch (id 9) and one known line serial (41) to
// the common rows, so the numbers a save hands out are fixed: the first new line gets id 2 and
// serial 42, the first new batch id 10. The expected rows below are spelled out with these
// numbers, so changing the added rows shifts most of them.
class PurchaseWriterTest : public ItemDocTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the statements below need its open databases and its
        // product 501.
        ItemDocTest::SetUp();
        // Batch X9 of the batched product, received before, and a line of the
        // year carrying serial 41.
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (9, 1, 503, 'X9', '2026-12-31')");
        // The first six characters are the serial, so 000041xyz counts as 41 and the next line
        // saved gets 000042.
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, PrdExt4) VALUES (1, 1, 1, 501, '000041xyz')");
        // Seven characters, the width scheme 1 gives a product code, so this code appears whole in
        // the scheme 1 test.
        mst().execute("UPDATE PrdMst SET PrdCode = 'LOOSE10' WHERE PrdId = 501");
    }

    // For tests that save several times from one starting point. The two rows put back after
    // resetYear() must stay the same as those in SetUp(), or the ids and serials in the expected
    // rows shift. The product code set in the masters is not written again here.
    static void resetPurchases()
    {
        resetYear();
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (9, 1, 503, 'X9', '2026-12-31')");
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, PrdExt4) VALUES (1, 1, 1, 501, '000041xyz')");
    }

    // Builds a receipt line on top of line(). The stockist and retail rates go into two fields
    // each: the line rows are read back through Disc2Rate and Disc2Val, the batch rows through
    // Rate1 and Rate2, and the tests expect the same pair in both, such as 3 and 3.5 for batch N1.
    static ItemLine receipt(int srNo, qint64 product, int unit, double qty, double free, double rate, double mrp,
                            double stockist, double retail)
    {
        ItemLine l = line(srNo, product, unit, qty, free, rate);
        l.MRPRate = mrp;
        l.Disc2Rate = l.Rate1 = stockist;
        l.Disc2Val = l.Rate2 = retail;
        return l;
    }

    // A credit purchase "P"/7 of three lines: no batch; a new batch in the
    // second unit with free goods; batch X9 typed in another case.
    static ItemDoc purchaseBill(int docId = 92)
    {
        ItemDoc d;
        d.DocPref = "P";
        d.DocNo = 7;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.DocId = docId;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "30";
        d.BillNo = "SB-77";
        d.BillDate = QDate(2024, 5, 30);
        d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.UserId = -1;
        d.CostId = 1;
        // Scheme 4 joins the year digit and the six-digit serial: 4 and 000042 give 4000042.
        d.retail.scheme = "4";
        d.retail.yearDigit = 4;
        // 12 strips go into stock, the 2 free ones included, while the amount counts the 10
        // billed: 50.00.
        d.lines.push_back(receipt(1, Loose, Strip, 10, 2, 5, 8, 6, 7));
        // 7 strips go into stock and 5 are billed at 2.50. In boxes of 12 that is 7/12, shown as
        // 0.58, at 2.50 x 12 = 30.00 a box.
        ItemLine n = receipt(2, Batched, Strip, 5, 2, 2.5, 4, 3, 3.5);
        n.batchCtrl = true;
        n.RgEntNo = "N1";
        n.RgPgNo = "31/Dec/2026";
        d.lines.push_back(n);
        ItemLine x = receipt(3, Batched, Box, 2, 0, 24, 48, 30, 36);
        x.batchCtrl = true;
        // The leading space and the small letter must not hide the stored X9. The batch row is
        // expected to take this spelling once the save is through.
        x.RgEntNo = " x9";
        x.RgPgNo = "31/Dec/2026";
        x.PrdExt4 = "000000K";  // characters after the serial stay
        d.lines.push_back(x);
        d.netAmount = 111;  // 50.00 + 12.50 + 48.00, rounded
        return d;
    }

    // The profile follows the document's own DocId, so a case that sets DocId to 94 is saved as a
    // goods-received note with no other change.
    SaveResult savePurchase(const ItemDoc& d)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        // Counts the notices in the fixture, so a test can tell a clash that was announced from
        // one that was just counted in the result.
        w.onKeyClash = [this] { ++keyClashNotices; };
        return w.save(d, itemdocs::purchaseProfile(d.DocId));
    }
    // There is no document at hand here to take the kind from, so the caller has to pass the kind
    // the bill was saved with; the default is the purchase.
    SaveResult removePurchase(qint64 spId, int docId = 92)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.remove(spId, itemdocs::purchaseProfile(docId));
    }
};

// The queries below serve both as the text to run and as keys of the expected rows in ReceiptCase.
// Their column order is the order of the values between the bars, so a column added here needs a
// value in every expected row. The SPId > 1 leaves out the purchase stored by the fixture.
const QString kSP = "Select SPId, DocPref, DocNo, DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, File1Id, "
                    "BillNo, BillDate, DCGRN from SP where SPId > 1 order by SPId";
// The SpId > 1 keeps the line with serial 41 out of the result.
const QString kSPDet = "Select SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
                       "Disc2Rate, Disc2Val, RgEntNo, RgPgNo, PrdExt4, Qty1, Qty4, PGdnId from SPDet where SpId > 1 "
                       "order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, DocDate, PartyId, GdnId, CostId, UserId, SttsId from SF1";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, Qty1 from SF2 "
                     "order by SF2Id";
// No filter here: the stored batches 7 and 9 are read too, so a save that changes or doubles one
// of them is noticed.
const QString kBatches = "Select PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5 from PrdEnt "
                         "order by PrdEntId";
const QString kBatchRows = "Select PrdEntDetId, PrdEntId, GdnId, DocId, SpId, SpDetId, SF1Id, SF2Id, DocDate, DocPref, "
                           "DocNo, PrdQty, UnitId, PrdRate, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, "
                           "UserId, Ext from PrdEntDet where PrdEntDetId > 1 order by PrdEntDetId";
const QString kFile1 = "Select File1Id, DocPref, DocNo, DocId, GrpId, ActId, ActEffect, DocAmt, CostId from File1";
const QString kFile2 = "Select File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId from File2";
const QString kLinks = "Select MdlDefMId, MdlId, MdlFrDate, MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, EngnFrTrnId, "
                       "EngnToTrnId from MdlsDefM order by MdlDefMId";

// Ids run from 2 and serials from 42, after the stored line. Qty holds the billed 10 and Qty1 the
// free 2, while BasQty is 12, the two together. The second line has 7/12 rounded to 0.58; the
// third keeps its K behind the new serial, 000044K, and the K does not enter its code 4000044.
const QStringList kLines{"2|2|1|501|10|1|5|12|5|8|4000042|6|7|||000042|2|5|1",
                         "3|2|2|503|5|1|2.5|0.58|30|4|4000043|3|3.5|N1|31/Dec/2026|000043|2|2.5|1",
                         "4|2|3|503|2|2|24|2|24|48|4000044|30|36| x9|31/Dec/2026|000044K|0|24|1"};
// Unlike the bill's lines, Qty here includes the free goods: 10 + 2 = 12 and 5 + 2 = 7. The free
// quantity is repeated in the last column.
const QStringList kStock{"1|1|1|501|12|1|5|12|5|1|2", "2|1|2|503|7|1|2.5|0.58|30|1|2", "3|1|3|503|2|2|24|2|24|1|0"};
// The new batch N1 and the found batch X9 (kept as ISO before) rewritten as
// typed, each expiry kept as "dd/MMM/yyyy".
const QStringList kBatchesAfter{"7|1|503|B1|30/Jun/2026|<null>|<null>|<null>", "9|1|503| x9|31/Dec/2026|||",
                                "10|1|503|N1|31/Dec/2026|||"};
// The batch rows of purchaseBill() for a kind and the stock ids they should carry; 0 stands for no
// stock entry. There are two rows for three lines, since the loose product has no batch. The first
// belongs to line id 3 and the new batch 10, the second to line id 4 and the found batch 9. The
// last value is the line's retail code.
QStringList batchRows(int docId, int sf1, int sf2a, int sf2b)
{
    const QString k = QString::number(docId);
    return {QStringLiteral("2|10|1|%1|2|3|%2|%3|2024-06-01|P|7|7|1|2.5|30|2|0|0|3|3.5|4|1|-1|4000043").arg(k).arg(sf1).arg(sf2a),
            QStringLiteral("3|9|1|%1|2|4|%2|%3|2024-06-01|P|7|2|2|24|24|0|0|0|30|36|48|1|-1|4000044").arg(k).arg(sf1).arg(sf2b)};
}

// One kind of receipt: what is changed on purchaseBill() and the rows each query must then give.
// Queries left out of the map are not checked for that case, and a billwiseAct of 0 means that no
// party has an item to put on account.
struct ReceiptCase {
    const char* name;
    std::function<void(ItemDoc&)> change;
    std::map<QString, QStringList> rows;
    qint64 billwiseAct;
};

TEST_F(PurchaseWriterTest, WritesTheRowsOfEachKindOfReceipt)
{
    // The cases differ in few places. Cash changes the credited account from 100|10 to 2|1 while
    // the stock entry keeps party 10. A note has File1Id 0 and a single link, the stock one, which
    // then takes link id 1. Without stock, the second link stays but points to 0, and the batch
    // rows are still written.
    const std::vector<ReceiptCase> cases{
        {"credit purchase with a new and an existing batch",
         [](ItemDoc&) {},
         {{kSP, {"2|P|7|92|100|10|7|3|10|1|1|SB-77|2024-05-30|0"}},
          {kSPDet, kLines},
          {kSF1, {"1|P|7|92|2024-06-01|10|1|1|-1|1"}},
          {kSF2, kStock},
          {kBatches, kBatchesAfter},
          {kBatchRows, batchRows(92, 1, 2, 3)},
          {kFile1, {"1|P|7|92|100|10|2|111|1"}},
          {kFile2, {"1|1|7|3|1|111|1"}},
          {kLinks, {"1|20|2024-06-01|2|2|1|FY042003.MDB|1|1", "2|20|2024-06-01|2|2|2|FY042003.MDB|1|1"}}},
         Party},
        // Cash: the cash account is credited, the supplier stays in CNTId and keeps no item.
        {"cash purchase",
         [](ItemDoc& d) { d.Act1Id = 1; },
         {{kSP, {"2|P|7|92|2|1|7|3|10|1|1|SB-77|2024-05-30|0"}},
          {kSF1, {"1|P|7|92|2024-06-01|10|1|1|-1|1"}},
          {kFile1, {"1|P|7|92|2|1|2|111|1"}},
          {kFile2, {"1|1|7|3|1|111|1"}}},
         0},
        // A goods-received note: no voucher, no accounting link, no bill-wise item.
        {"goods-received note",
         [](ItemDoc& d) { d.DocId = 94; },
         {{kSP, {"2|P|7|94|100|10|7|3|10|1|0|SB-77|2024-05-30|0"}},
          {kSPDet, kLines},
          {kSF1, {"1|P|7|94|2024-06-01|10|1|1|-1|1"}},
          {kSF2, kStock},
          {kBatches, kBatchesAfter},
          {kBatchRows, batchRows(94, 1, 2, 3)},
          {kFile1, {}},
          {kFile2, {}},
          {kLinks, {"1|20|2024-06-01|2|2|2|FY042003.MDB|1|1"}}},
         0},
        {"Don't Update Stock",
         [](ItemDoc& d) { d.UpStk = "2"; },
         {{kSP, {"2|P|7|92|100|10|7|3|10|2|1|SB-77|2024-05-30|0"}},
          {kSPDet, kLines},
          {kSF1, {}},
          {kSF2, {}},
          {kBatches, kBatchesAfter},
          {kBatchRows, batchRows(92, 0, 0, 0)},
          {kFile1, {"1|P|7|92|100|10|2|111|1"}},
          {kLinks, {"1|20|2024-06-01|2|2|1|FY042003.MDB|1|1", "2|20|2024-06-01|2|2|2|FY042003.MDB|0|0"}}},
         Party},
    };
    for (const ReceiptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids in the expected rows hold for a fresh year, so the rows of the case before have
        // to go first.
        resetPurchases();
        ItemDoc d = purchaseBill();
        c.change(d);
        const SaveResult r = savePurchase(d);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // Id 1 belongs to the fixture's stored purchase.
        EXPECT_EQ(r.SPId, 2);
        EXPECT_EQ(r.billwiseActId, c.billwiseAct);
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
    }
}

// The line shows 0.58 for 7 strips, but the batch row must keep 7/12 in full. Summing rounded
// values would let the stock of a batch drift away from whole strips.
TEST_F(PurchaseWriterTest, BatchRowKeepsBaseValuesUnroundedAndSalesReadItsRatesBack)
{
    ASSERT_TRUE(savePurchase(purchaseBill()).ok());
    const db::Recordset rs = year().query("Select BasQty from PrdEntDet where PrdEntDetId = 2");
    EXPECT_DOUBLE_EQ(rs.field(0, 0).toDouble(), 7.0 / 12.0);

    // A sale of the new batch takes the receipt's stockist and retail rates.
    ItemDoc sale = creditBill();
    sale.lines.erase(sale.lines.begin(), sale.lines.begin() + 2);
    // The purchase gave N1 the id 10, the next after X9.
    sale.lines[0].PrdEntId = 10;
    sale.lines[0].RgEntNo = "N1";
    sale.DocDate = QDate(2024, 6, 2);
    ASSERT_TRUE(save(sale).ok());
    // The sale's own line is given no such rates here; 3 and 3.5 are those of the receipt's second
    // line.
    EXPECT_EQ(rows("Select PrdEntId, Rate1, Rate2 from PrdEntDet where DocId = 93"), QStringList{"10|3|3.5"});
}

// Changes a stored purchase in four ways at once: a line removed, a quantity changed, the lines
// renumbered and a line added. The document must come from readDocument(), because the ids read
// with it are what make the save an update in place.
TEST_F(PurchaseWriterTest, SavedAgainInPlaceKeepingLineIdsSerialsAndCodes)
{
    const SaveResult first = savePurchase(purchaseBill());
    ASSERT_TRUE(first.ok());
    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 3u);
    EXPECT_EQ(stored->lines[1].Rate1, 3);
    EXPECT_EQ(stored->lines[1].Rate2, 3.5);
    // The scheme is set again by the test because the added line needs a new code.
    stored->retail = purchaseBill().retail;
    // From here on the indexes shift: lines[0] is the N1 line and lines[1] the X9 line.
    stored->lines.erase(stored->lines.begin());  // the first line goes
    stored->lines[0].SrNo = 1;
    // With the 2 free strips that makes 13, and 13/12 is the 1.08 expected below.
    stored->lines[0].Qty = 11;                    // 13 strips in all
    stored->lines[1].SrNo = 2;
    // This line has no stored id, so it gets the next one, 5, and the next serial, 45. The product
    // has no batches, so no batch row is expected for it.
    ItemLine added = receipt(3, Boxed, Box, 1, 0, 40, 60, 45, 50);
    stored->lines.push_back(added);
    stored->netAmount = 118;
    const SaveResult again = savePurchase(*stored);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(again.SPId, first.SPId);
    EXPECT_EQ(again.SF1Id, first.SF1Id);
    EXPECT_EQ(again.File1Id, first.File1Id);
    EXPECT_EQ(again.link1Id, first.link1Id);
    EXPECT_EQ(again.link2Id, first.link2Id);
    // Ids 3 and 4 keep their serials and codes although their SrNo changed. Id 2 is gone with its
    // line, and its serial 42 is not given out again.
    EXPECT_EQ(rows("Select SpDetId, SrNo, Qty, BasQty, PrdExt4, RetlCode from SPDet where SpId = 2 order by SpDetId"),
              (QStringList{"3|1|11|1.08|000043|4000043", "4|2|2|2|000044K|4000044", "5|3|1|1|000045|4000045"}));
    // The stock lines, unlike the bill's lines, are written anew: ids 1 to 3 give way to 4 to 6.
    // The batch rows do the same, and their SpDetId and SF2Id must follow to the right rows.
    EXPECT_EQ(rows("Select SF2Id, SrNo, Qty from SF2 order by SF2Id"), (QStringList{"4|1|13", "5|2|2", "6|3|1"}));
    EXPECT_EQ(rows("Select PrdEntDetId, PrdEntId, SpDetId, SF2Id, PrdQty, Ext from PrdEntDet where SpId = 2 "
                   "order by PrdEntDetId"),
              (QStringList{"4|10|3|4|13|4000043", "5|9|4|5|2|4000044"}));
    EXPECT_EQ(rows(kFile1), QStringList{"1|P|7|92|100|10|2|118|1"});
    EXPECT_EQ(rows(kFile2), QStringList{"1|1|7|3|1|118|1"});
    EXPECT_EQ(count("MdlsDefM"), 2);
    // The fixture's stored purchase and this one: the second save added no bill.
    EXPECT_EQ(count("SP where DocId = 92"), 2);
}

// Follows the LinkId of a note through four steps: taken by a purchase, released, taken again, and
// freed by the purchase's delete. While it is taken, LinkId holds the purchase's SPId; otherwise
// it is 0.
TEST_F(PurchaseWriterTest, GoodsReceivedNotesAreLinkedReleasedAndLinkedAgain)
{
    // A note taken on the purchase's second line and named in its header.
    ItemDoc grn = purchaseBill(94);
    grn.DocPref = "G";
    const SaveResult note = savePurchase(grn);
    ASSERT_TRUE(note.ok());
    ItemDoc bill = purchaseBill();
    // The note has already written its stock entry, so the purchase that takes it writes none.
    bill.UpStk = "2";
    // The note is named twice, in the header here and on the second line below.
    bill.DCGRN = note.SPId;
    bill.DcNo = "G7";
    bill.lines[1].LnkTrnId = note.SPId;
    bill.lines[1].LnkDocNo = "G7";
    const SaveResult taken = savePurchase(bill);
    ASSERT_TRUE(taken.ok()) << taken.message.toStdString();
    const QString noteLink = QStringLiteral("Select LinkId from SP where SPId = %1").arg(note.SPId);
    EXPECT_EQ(rows(noteLink), QStringList{QString::number(taken.SPId)});
    EXPECT_EQ(rows(QStringLiteral("Select DCGRN from SP where SPId = %1").arg(taken.SPId)),
              QStringList{QString::number(note.SPId)});

    // Saved again without the note on any line: released.
    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), taken.SPId);
    // The test clears the line's link and leaves the header field as it was read. The note must be
    // released all the same, so the lines decide.
    stored->lines[1].LnkTrnId = 0;
    ASSERT_TRUE(savePurchase(*stored).ok());
    EXPECT_EQ(rows(noteLink), QStringList{"0"});
    // And with it again: linked again.
    stored = itemdocs::readDocument(year(), mst(), taken.SPId);
    // The document is read again before it is changed, so that this save starts from what the last
    // one stored.
    stored->lines[1].LnkTrnId = note.SPId;
    ASSERT_TRUE(savePurchase(*stored).ok());
    EXPECT_EQ(rows(noteLink), QStringList{QString::number(taken.SPId)});
    // The purchase's delete frees it for good.
    ASSERT_TRUE(removePurchase(taken.SPId).ok());
    EXPECT_EQ(rows(noteLink), QStringList{"0"});
}

// Row counts, table by table, to compare before and after. A changed value in a row that stays
// does not show here; a test that cares about it has to read the rows as well.
QStringList snapshot()
{
    QStringList out;
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEnt", "PrdEntDet", "File1", "File2", "MdlsDefM", "AgA1",
                          "AgA2"})
        out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(
                   ctx().gCnYear->query(QStringLiteral("Select Count(*) from ") + QLatin1String(t)).field(0, 0).toInt());
    return out;
}

TEST_F(PurchaseWriterTest, DeleteRemovesEveryRowAndDropsOnlyTheBatchesNothingElseUses)
{
    // X9 is also moved by another document; N1 only by this purchase.
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "DocDate, BasQty) VALUES (50, 9, 1, 1, 1, 1, 92, 1, 0, '2024-04-10', 5)");
    // Taken after the extra movement of X9 was added, so that row belongs to the state the delete
    // must return to.
    const QStringList before = snapshot();
    const SaveResult saved = savePurchase(purchaseBill());
    ASSERT_TRUE(saved.ok());
    // The bill-wise item is put in by hand after the save. The counts taken before have none, so
    // the delete must remove it with the bill.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 92, 'P', 7, '2024-06-01', 10, '2', 111)");
    const SaveResult r = removePurchase(saved.SPId);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // N1 (id 10) is gone and X9 stays, held by movement 50. X9 keeps the spelling the purchase
    // gave it: the delete does not bring back the old one.
    EXPECT_EQ(rows("Select PrdEntId, RgEntNo from PrdEnt order by PrdEntId"), (QStringList{"7|B1", "9| x9"}));
    EXPECT_EQ(snapshot(), before);

    // A goods-received note goes the same way, with no voucher to remove.
    ItemDoc grn = purchaseBill(94);
    const SaveResult note = savePurchase(grn);
    ASSERT_TRUE(note.ok());
    ASSERT_TRUE(removePurchase(note.SPId, 94).ok());
    EXPECT_EQ(snapshot(), before);
    // Deleting what is already gone answers Deleted, not Failed, so a caller can tell the two
    // apart.
    EXPECT_EQ(int(removePurchase(note.SPId, 94).status), int(SaveResult::Status::Deleted));
}

// Answers 1 on its first call only: a clash forced once by a trigger.
void clashOnce(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The count lives as long as the program, not the test. A second case using this function
    // would get 0 from the start and see no clash.
    static int calls = 0;
    sqlite3_result_int(ctx, calls++ == 0 ? 1 : 0);
}

// One way for a save to go wrong. The step runs after the year is reset and may change the
// document or put a trigger into the year's database.
struct FailureCase {
    const char* name;
    std::function<void(ItemDoc&)> prepare;
    SaveResult::Status status;
    QString message;  // the message begins with this
    int keyClashes;
};

TEST_F(PurchaseWriterTest, FailuresAndRefusalsLeaveNothingBehind)
{
    // Registered once, on the year's connection, before the loop. The trigger of the key clash
    // case calls it by this name, so it must exist before that case saves.
    sqlite3_create_function_v2(year().handle(), "clash_once", 0, SQLITE_UTF8, nullptr, clashOnce, nullptr, nullptr,
                               nullptr);
    const std::vector<FailureCase> cases{
        // After the new batch of the second line was created.
        {"failure on the third line",
         [](ItemDoc&) {
             // Line ids start at 2, so 4 is the third line. By then the header, two lines and
             // batch N1 are written, and all of it has to be rolled back.
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON PrdEntDet WHEN NEW.SpDetId = 4 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full", 0},
        // A receipt does not repeat after a key clash.
        {"key clash",
         [](ItemDoc&) {
             // The trigger first puts in a row under the id the save is about to use, so the
             // save's own insert then fails on the key.
             year().execute("CREATE TRIGGER clash BEFORE INSERT ON SF2 WHEN clash_once() "
                            "BEGIN INSERT INTO SF2 (SF2Id) VALUES (NEW.SF2Id); END");
         },
         SaveResult::Status::Failed, "(Saving): ", 1},
        {"stored purchase deleted meanwhile",
         [](ItemDoc& d) {
             // There is no bill 40. The id and the held ids make the document look like one that
             // was read earlier, so the save must answer Deleted instead of writing a new bill.
             d.SPId = 40;
             d.heldSF1Id = d.heldFile1Id = d.heldLink1Id = d.heldLink2Id = 3;
             d.lines[1].SpDetId = 12;
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText, 0},
        {"batch line without a batch number",
         [](ItemDoc& d) { d.lines[2].RgEntNo = "  "; },
         SaveResult::Status::Refused, "Please enter the batch number of Batched Caps", 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetPurchases();
        // The fixture lives through the whole loop, so its counter would carry over from case to
        // case.
        keyClashNotices = 0;
        ItemDoc d = purchaseBill();
        c.prepare(d);
        // Taken after the preparation, so that the comparison covers the save alone.
        const QStringList before = snapshot();
        const SaveResult r = savePurchase(d);
        EXPECT_EQ(int(r.status), int(c.status));
        // Just the beginning is compared, as the rest of a database message can vary.
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(r.keyClashes, c.keyClashes);
        // A clash is counted in the result, but the notice is not called for a receipt, even in
        // the key clash case.
        EXPECT_EQ(keyClashNotices, 0);
        EXPECT_EQ(snapshot(), before);
        // Shows what the counts cannot: X9 still has its old spelling and its ISO expiry, so the
        // rewriting of a found batch was undone too.
        EXPECT_EQ(rows(kBatches), (QStringList{"7|1|503|B1|30/Jun/2026|<null>|<null>|<null>", "9|1|503|X9|2026-12-31|<null>|<null>|<null>"}));
        EXPECT_FALSE(year().inTransaction());
    }
}

TEST_F(PurchaseWriterTest, SameBatchTwiceInOneReceiptIsOneBatchAndAnotherExpiryAnother)
{
    ItemDoc d = purchaseBill();
    // The first line becomes a copy of the N1 line; just its number and the spelling of its batch
    // are then changed.
    d.lines[0] = d.lines[1];
    d.lines[0].SrNo = 1;
    d.lines[0].RgEntNo = "n1 ";  // the same batch as the second line
    d.lines[2].RgEntNo = "N1";
    d.lines[2].RgPgNo = "30/Nov/2026";  // same number, another expiry
    ASSERT_TRUE(savePurchase(d).ok());
    // Number and expiry together make a batch. "n1 " and "N1" with one expiry share id 10, kept as
    // the later line typed it, while the November expiry gets id 11.
    EXPECT_EQ(rows("Select PrdEntId, RgEntNo, RgPgNo from PrdEnt where PrdEntId > 9 order by PrdEntId"),
              (QStringList{"10|N1|31/Dec/2026", "11|N1|30/Nov/2026"}));
    EXPECT_EQ(rows("Select PrdEntId from PrdEntDet where SpId = 2 order by PrdEntDetId"),
              (QStringList{"10", "10", "11"}));
}

// Batch X9 kept in either stored form (ISO from a file written before, or
// "dd/MMM/yyyy" in any case) is the batch the purchase's " x9" 31/Dec/2026
// line finds: no second X9 is added.
TEST_F(PurchaseWriterTest, AReceivedBatchIsFoundWhicheverFormItsExpiryIsKeptIn)
{
    for (const QString stored : {"2026-12-31", "2026-12-31 00:00:00", "31/Dec/2026", "31/dec/2026"}) {
        SCOPED_TRACE(stored.toStdString());
        resetPurchases();
        // Must follow the reset, which puts X9 back with its ISO expiry.
        year().execute("UPDATE PrdEnt SET RgPgNo = ? WHERE PrdEntId = 9", {stored});
        ASSERT_TRUE(savePurchase(purchaseBill()).ok());
        EXPECT_EQ(rows("Select PrdEntId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId"),
                  (QStringList{"7|B1|30/Jun/2026", "9| x9|31/Dec/2026", "10|N1|31/Dec/2026"}));
        // N1 is on the second line and X9 on the third, hence 10 before 9.
        EXPECT_EQ(rows("Select PrdEntId from PrdEntDet where SpId = 2 order by PrdEntDetId"), (QStringList{"10", "9"}));
    }
}

TEST_F(PurchaseWriterTest, ServingIndexesAreUsed)
{
    // Joins the fourth column of SQLite's query plan, the text that names the index each step
    // uses.
    const auto plan = [](const QString& sql, const db::Params& p) {
        const db::Recordset rs = year().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p);
        QStringList out;
        for (size_t i = 0; i < rs.size(); ++i)
            out << rs.field(i, 3).toString();
        return out.join(' ');
    };
    // SQLite uses an index on an expression just when the query writes the same expression, so
    // rewording this Max could turn it into a read of the whole table.
    EXPECT_TRUE(plan("Select Max(CAST(substr(PrdExt4, 1, 6) AS INTEGER)) from SPDet", {}).contains("idx_SPDet_Serial"));
    EXPECT_TRUE(plan("Update SP set LinkId = 0 where DocId = ? and LinkId = ?", {94, 2}).contains("idx_SP_DocId_LinkId"));
}

// ---- Retail codes by scheme ----

struct CodeCase {
    // One code to build from the base line. An empty change leaves the base line and scheme as
    // they are.
    const char* name;
    QString scheme;
    std::function<void(itemdocs::RetailCodeLine&, itemdocs::RetailScheme&)> change;
    QString code;
};

TEST_F(PurchaseWriterTest, RetailCodesBySchemes)
{
    // Kind 134 lines of the party for product 501: codes ending 01, 02 and 04;
    // the one at 5.00 / 8.00 is reused as it stands.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, Act1Id, DocDate) VALUES (60, 1, 1, 134, 10, '2024-05-01'), "
                   "(61, 1, 1, 147, 10, '2024-05-02'), (62, 1, 1, 134, 11, '2024-05-02')");
    // Row 63 also ends in 03, but its document is of party 11. The next free code for party 10 is
    // still 03, so that row does not count.
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Rate, MRPRate, RetlCode) VALUES "
                   "(60, 60, 501, 5, 8, 'LOOPTY01'), (61, 61, 501, 6, 9, 'LOOPTY04'), (62, 60, 501, 7, 9, 'LOOPTY02'), "
                   "(63, 62, 501, 9, 9, 'LOOOTH03')");
    // The rate 5.50 matches none of the stored lines, so scheme 2 has to make a new code. The line
    // id and the serial are both 123, and the serial has letters after its digits that must not
    // reach the code.
    const auto base = [] {
        itemdocs::RetailCodeLine l;
        l.companyId = 1;
        l.yearId = 1;
        l.partyId = Party;
        l.productId = Loose;
        l.productCode = "PARA500MG";
        l.partyCode = "PTY";
        l.rate = 5.5;
        l.mrp = 8;
        l.spDetId = 123;
        l.serial = "000123AB";
        l.batchNo = "B77";
        l.expiry = "31/Dec/2026";
        return l;
    };
    // Scheme 1 cuts PARA500MG to the seven characters PARA500, or pads AB to 00000AB, then adds
    // the digit 4 and the line id as 000123. Scheme 2 takes a rate of 5.001 as the stored 5.00 and
    // reuses that line's code. Scheme 6 turns 31/Dec/2026 into 20261231 and adds B77.
    const std::vector<CodeCase> cases{
        {"1: product code, digit, line id", "1", nullptr, "PARA5004000123"},
        {"1: short code padded", "1", [](auto& l, auto&) { l.productCode = "AB"; }, "00000AB4000123"},
        {"2: a matching line's code", "2", [](auto& l, auto&) { l.rate = 5.001; }, "LOOPTY01"},
        {"2: the next free sequence", "2", nullptr, "PARAPTY03"},
        {"2: lengths cut and pad", "2",
         [](auto& l, auto& s) {
             // With both lengths at 2 the product code is cut to PA and the party code padded to
             // 0P; the sequence 03 follows.
             l.partyCode = "P";
             s.prtyCdLen = 2;
             s.prdCdLen = 2;
         },
         "PA0P03"},
        {"2: no CodeSet row", "2", [](auto&, auto& s) { s.prdCdLen = s.prtyCdLen = s.rateCdLen = 0; }, ""},
        {"3: digit and serial", "3", nullptr, "4123"},
        {"4: digit and six-digit serial", "4", nullptr, "4000123"},
        {"6: expiry and batch", "6", nullptr, "20261231B77"},
        {"6: no batch", "6",
         [](auto& l, auto&) {
             l.batchNo.clear();
             l.expiry.clear();
         },
         ""},
        {"0: none", "0", nullptr, ""},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so lengths changed by one do not reach the next.
        itemdocs::RetailScheme s;
        s.scheme = c.scheme;
        s.yearDigit = 4;
        s.prdCdLen = 4;
        s.prtyCdLen = 3;
        s.rateCdLen = 2;
        itemdocs::RetailCodeLine l = base();
        // Calling an empty std::function throws, so cases without a change are passed over.
        if (c.change)
            c.change(l, s);
        EXPECT_EQ(itemdocs::GetRetlCode(year(), s, l), c.code);
    }
}

TEST_F(PurchaseWriterTest, RetailSchemeIsReadFromTheCompanyTheYearAndCodeSet)
{
    // The scheme is the sixth character of this field, here 2. The year digit 7 comes from the 07
    // below.
    ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = '000002000' WHERE NewId = 1");
    ctx().gCnSys->execute("UPDATE OldMst SET OldRes1 = '07' WHERE OldId = 1");
    itemdocs::RetailScheme s = itemdocs::readRetailScheme(*ctx().gCnSys, *ctx().gCnSet, 1, 1);
    EXPECT_EQ(s.scheme, "2");
    EXPECT_EQ(s.yearDigit, 7);
    // With all lengths at 0, scheme 2 gives an empty code, as the test of the schemes shows.
    EXPECT_EQ(s.prdCdLen + s.prtyCdLen + s.rateCdLen, 0);  // no CodeSet row
    // Two rows for one company: the lengths of the first are expected.
    ctx().gCnSet->execute("INSERT INTO CodeSet (NewId, PrdCdLen, PrtyCdLen, RateCdLen) VALUES (1, 5, 3, 2), (1, 9, 9, 9)");
    s = itemdocs::readRetailScheme(*ctx().gCnSys, *ctx().gCnSet, 1, 1);
    EXPECT_EQ(QString("%1 %2 %3").arg(s.prdCdLen).arg(s.prtyCdLen).arg(s.rateCdLen), "5 3 2");
    ctx().gCnSys->execute("UPDATE OldMst SET OldRes1 = '' WHERE OldId = 1");
    EXPECT_EQ(itemdocs::readRetailScheme(*ctx().gCnSys, *ctx().gCnSet, 1, 1).yearDigit, 0);
}

TEST_F(PurchaseWriterTest, SchemeOneCodesUseTheStoredLineIds)
{
    ItemDoc d = purchaseBill();
    d.retail.scheme = "1";
    d.retail.yearDigit = 4;
    ASSERT_TRUE(savePurchase(d).ok());
    // LOOSE10, the digit 4 and the line id 2 make LOOSE104000002. The id is part of the code, so
    // it has to be known before the line's code is made. The serial, 42 for this line, plays no
    // part here.
    EXPECT_EQ(rows("Select RetlCode from SPDet where SpId = 2 order by SpDetId"),
              (QStringList{"LOOSE104000002", "00000004000003", "00000004000004"}));
    // The batch rows carry the codes of their own lines, ids 3 and 4.
    EXPECT_EQ(rows("Select Ext from PrdEntDet where SpId = 2 order by PrdEntDetId"),
              (QStringList{"00000004000003", "00000004000004"}));
}

// ---- The line pre-filled from the last purchase ----

TEST_F(PurchaseWriterTest, LastPurchaseOfTheKindFillsTheLine)
{
    // Two purchases of the batched product on 1 June (the higher SPId wins),
    // one later, and a goods-received note.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate) VALUES (70, 1, 1, 92, '2024-06-01'), "
                   "(71, 1, 1, 92, '2024-06-01'), (72, 1, 1, 92, '2024-06-09'), (73, 1, 1, 94, '2024-05-01'), "
                   "(74, 1, 2, 92, '2024-05-01')");
    // Row 71 is the one to find: 70 has the lower SPId, 72 is dated after the query, 73 is a note
    // and 74 is of another year. Qty4 and Rate differ in row 71, 112 and 100, so a mix-up of the
    // two rates would show.
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, UnitId, Qty4, Rate, MRPRate, Disc1Rate, Disc3Rate, "
                   "Disc2Rate, Disc2Val, ExRate, PrdExt5) VALUES "
                   "(70, 70, 503, 2, 90, 90, 150, 5, 5, 100, 120, 12, '1'), "
                   "(71, 71, 503, 1, 112, 100, 150, 10, 5, 110, 130, 12, '1x'), "
                   "(72, 72, 503, 2, 1, 1, 1, 0, 0, 0, 0, 0, '1'), "
                   "(73, 73, 503, 2, 80, 80, 120, 0, 0, 85, 95, 5, '6'), "
                   "(74, 74, 502, 2, 7, 7, 9, 0, 0, 0, 0, 0, '1')");
    itemdocs::LastPurchaseQuery q;
    q.companyId = 1;
    q.yearId = 1;
    q.productId = Batched;
    // The stored purchases name no party, and the line is found all the same, so the party does
    // not narrow the search.
    q.partyId = Other;
    // The query asks for boxes but the last purchase was in strips, and the fill takes the unit of
    // that line.
    q.unitId = Box;
    q.godownId = 1;
    q.date = QDate(2024, 6, 1);
    q.docId = 92;
    itemdocs::PurchaseTaxLayout onRate{2, 2, ""};
    itemdocs::LastPurchaseFill f = itemdocs::GetLstPurRate(mst(), year(), q, onRate);
    ASSERT_TRUE(f.fromLine);
    EXPECT_EQ(f.unitId, Strip);
    EXPECT_EQ(f.unitName, "Str");
    // 100 less 10 % (10.00), less 5 % of 90 (4.50), plus 12 % of 85.50 (10.26).
    EXPECT_EQ(QString("%1 %2 %3 %4 %5 %6 %7 %8 %9").arg(f.rate).arg(f.actualRate).arg(f.mrp).arg(f.amount)
                  .arg(f.discVal).arg(f.discVal2).arg(f.taxVal).arg(f.total).arg(f.taxType),
              "112 100 150 100 10 4.5 10.26 95.76 1");
    EXPECT_EQ(QString("%1 %2 %3").arg(f.stockistRate).arg(f.retailRate).arg(f.taxRate), "110 130 12");

    // Tax on MRP: 12 % of 150.
    f = itemdocs::GetLstPurRate(mst(), year(), q, {2, 1, ""});
    // The discounts still come off the rate: 100 - 10 - 4.50 = 85.50, and with the tax of 18 that
    // gives 103.50.
    EXPECT_EQ(f.taxVal, 18);
    EXPECT_EQ(f.total, 103.5);
    // Tax in the footer and the footer's tax included in the rate: no discounts.
    f = itemdocs::GetLstPurRate(mst(), year(), q, {1, 2, "6"});
    // The line itself is of type 1, so here the included tax comes from the footer's type 6.
    EXPECT_TRUE(f.taxIncluded);
    EXPECT_EQ(f.discVal + f.discVal2 + f.discRate + f.discRate2, 0);

    // A goods-received note reads notes only; its tax-included line brings no discounts.
    q.docId = 94;
    // The layout is the first one again, so this time the included tax comes from the note line's
    // own type 6.
    f = itemdocs::GetLstPurRate(mst(), year(), q, onRate);
    EXPECT_EQ(f.actualRate, 80);
    EXPECT_TRUE(f.taxIncluded);

    // Nothing earlier in this year: the rate masters' purchase rate, the rest left as it was.
    // (The only line of this product is of another year.)
    mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate) "
                  "VALUES (1, 1, 502, 2, '1', '2024-04-01', 0, 4.25, 6)");
    // The kind goes back to purchases, and the product is now one whose single line lies in year
    // 2.
    q.docId = 92;
    q.productId = Boxed;
    q.unitId = Box;
    f = itemdocs::GetLstPurRate(mst(), year(), q, onRate);
    EXPECT_FALSE(f.fromLine);
    EXPECT_EQ(f.actualRate, 4.25);
    EXPECT_EQ(f.rate, 4.25);
    // The result is assigned afresh by each call, so this 0 is not left over from an earlier fill.
    EXPECT_EQ(f.mrp, 0);
}

} // namespace
} // namespace vv::test
