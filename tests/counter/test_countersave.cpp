// A finalised counter customer saved as a cash bill of kind 93: the exact
// rows of a three-line bill (plain lines in each unit of a product, a batch
// line of 2 + 1 free strips of 10 tablets), the numbering of the empty
// prefix, the checks before the save, and every failure leaving neither the
// bill nor the customer's mark behind.

#include "counter/counter_fixture.h"

#include "entries/counter/countersave.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

namespace vv::test {
namespace {

using namespace entries::counter;

// Registers one open customer in the work file, builds the bill's lines and header in memory, and
// sends them through CntBillDoc to SaveCntBill. The results are read back as text rows from the
// year database and from the customer's SalCnt row. The helpers saveBill, salCnt and patInfo all
// go by the member customer, so a test that assigns another one moves them all to it. Failures
// come from triggers that abort one chosen write; each must be dropped before a save that is meant
// to succeed.
class CounterSaveTest : public CounterTest {
protected:
    void SetUp() override
    {
        CounterTest::SetUp();
        customer = addCustomer("Asha", day);
    }

    // A line without batch or tax for customer number 1. The free quantity is stored but not
    // charged: amount and total are both qty x rate.
    static CounterLine line(int sr, qint64 prd, int unit, double qty, double free, double rate)
    {
        CounterLine l;
        l.set(colSr, QString::number(sr));
        l.set(colCustNo, "1");
        l.set(colPrdId, QString::number(prd));
        l.set(colUnitId, QString::number(unit));
        l.putPlain(colQty, qty);
        l.putPlain(colFreeQty, free);
        l.put2(colRate, rate);
        l.put2(colAmount, qty * rate);
        l.put2(colTotAmt, qty * rate);
        l.set(colNoCtrl, "0");
        l.set(colPrdEntId, "0");
        return l;
    }

    // The totals are 120 + 60 + 52.50 = 232.50, the default net of header(). On the batch line the
    // 5 % is taken on the 2 charged strips only: 2 x 25 = 50, tax 2.50.
    std::vector<CounterLine> threeLines() const
    {
        std::vector<CounterLine> lines{line(1, Boxed, Box, 1, 0, 120), line(2, Boxed, Strip, 6, 0, 10),
                                       line(3, Tabs, Strip, 2, 1, 25)};
        CounterLine& b = lines[2];
        b.set(colNoCtrl, "1");
        b.set(colPrdEntId, QString::number(T1));
        b.set(colBatchNo, "T1");
        b.set(colExpiry, "31/Dec/2025");
        b.set(colTaxCode, "1");
        b.put2(colTaxRate, 5);
        b.put2(colTaxVal, 2.5);
        b.put2(colTotAmt, 52.5);
        b.put2(colMRP, 30);
        for (CounterLine& l : lines)
            l.set(colSalCntId, QString::number(customer.salCntId));
        return lines;
    }

    // Gross and net are the same, as these bills have no footer charges. The date of today is one
    // day after the bill date, so that a mix-up of DocDate and IssDate shows in the saved row.
    CntBillHeader header(double net = 232.5) const
    {
        CntBillHeader h;
        h.billDate = day;
        h.today = QDate(2024, 6, 2);
        h.companyId = 1;
        h.yearId = 1;
        h.userId = -1;
        h.gross = net;
        h.net = net;
        h.narration = "walk in";
        h.patName = "Asha";
        // Longer than 20 characters on purpose: the saved VehNo ends at "Dr Rao of the Town H".
        h.drName = "Dr Rao of the Town Hospital";
        h.drActId = "12";
        return h;
    }

    // The year and master databases go in as open connections, the work file by its path. The two
    // ids name the SalCnt and PatInfo rows that the save has to bring up to date.
    CntSaveOutcome saveBill(const std::vector<CounterLine>& lines, const CntBillHeader& h)
    {
        return SaveCntBill(year(), mst(), ctx().gWorkDbPath, CntBillDoc(lines, h), customer.salCntId,
                           customer.patInfoId);
    }

    QStringList salCnt() const
    {
        return workRows(QStringLiteral("Select Billed, BillAmt from SalCnt where SalCntId = %1").arg(customer.salCntId));
    }
    QStringList patInfo() const
    {
        return rows(QStringLiteral("Select SPId, BillAmt from PatInfo where PatInfoId = %1").arg(customer.patInfoId));
    }
    qint64 kind93() const { return year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(); }

    masters::patients::CounterCustomer customer;
};

TEST_F(CounterSaveTest, TheRowsOfAThreeLineBill)
{
    const CntSaveOutcome out = saveBill(threeLines(), header());
    ASSERT_TRUE(out.result.ok()) << out.result.message.toStdString();
    EXPECT_TRUE(out.followUpFailure.isEmpty());
    EXPECT_EQ(out.result.DocNo, 1) << "the first bill of the empty prefix";

    EXPECT_ROWS(rows("Select SPId, DocPref, DocNo, DocId, DocDate, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, GdnId, CostId, "
                   "SManId, IssTime, RemvTime, VehNo, TPTName, DocRmk, UpStk, IssDate, File1Id from SP where DocId = 93"), {"2||1|93|2024-06-01|2|1|6|2|1|1|1|0|12|00:00|Dr Rao of the Town H|Asha|walk in|1|2024-06-02|1"});
    EXPECT_ROWS(rows("Select SrNo, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, Qty4, ExRate, ExPUnit, RgEntNo, "
                   "RgPgNo, PrdExt5, MRPRate, PGdnId from SPDet where SpId = 2 order by SpDetId"), {"1|502|1|0|2|120|1|120|0|0|0||||0|1",
                           "2|502|6|0|1|10|0.5|120|0|0|0||||0|1",
                           "3|510|2|1|1|25|30|2.5|0|5|2.5|T1|31/Dec/2025|1|30|1"});
    // Here the free strip is part of Qty, 2 + 1 = 3, whereas SPDet keeps the two apart in Qty and
    // Qty1.
    EXPECT_ROWS(rows("Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 order by SF2Id"), {"1|502|1|2|120|1|120|1", "2|502|6|1|10|0.5|120|1", "3|510|3|1|25|30|2.5|1"});
    EXPECT_ROWS(rows("Select DocId, DocDate, PartyId, GdnId, CostId, DocPrefix, DocNo from SF1"), {"93|2024-06-01|1|1|1||1"});
    // Only the batch line issues from a batch, so there is one row. It points to its own SPDet
    // row, 903 after the receipt's 900 and the two plain lines, and to SF2 row 3.
    EXPECT_ROWS(rows("Select PrdEntId, GdnId, DocId, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Rate1, Rate2, "
                   "MRPRate, SpDetId, SF2Id from PrdEntDet where DocId = 93"), {"20|1|93|1|3|25|1|30|2.5|0|0|0|30|903|3"});
    // File1 and File2 carry the same 232.5, on account 1 of group 2 and account 2 of group 6; the
    // two amounts must agree.
    EXPECT_ROWS(rows("Select DocId, GrpId, ActId, ActEffect, DocAmt, DocNo from File1"), {"93|2|1|1|232.5|1"});
    EXPECT_ROWS(rows("Select GrpId, ActId, ActEffect, Amt from File2"), {"6|2|2|232.5"});
    EXPECT_ROWS(rows("Select MdlId, MdlEntType, MdlFrTrnId, MdlToTrnId, EngnId, EngnFrTrnId, EngnToTrnId from MdlsDefM "
                   "order by MdlDefMId"), {"20|1|2|2|1|1|1", "20|1|2|2|2|1|1"});
    // Billed 1 with the net as the amount marks a finished customer; an open one reads 2 with a
    // null amount.
    EXPECT_ROWS(salCnt(), {"1|232.5"});
    EXPECT_ROWS(patInfo(), {"2|232.5"});
}

TEST_F(CounterSaveTest, NumberingSharesTheWholesaleSeries)
{
    // A wholesale bill "" 7 of kind 93 before: the counter takes 8.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
                   "VALUES (5, 1, 1, 1, 93, '2024-05-20', ' ', 7, '1')");
    // The row above has a single space as its prefix, yet the series goes on from it: a space and
    // an empty prefix count as the same one, 7 + 1 = 8.
    const CntSaveOutcome out = saveBill({line(1, Loose, Strip, 1, 0, 10)}, header(10));
    ASSERT_TRUE(out.result.ok()) << out.result.message.toStdString();
    EXPECT_EQ(out.result.DocNo, 8);
    EXPECT_ROWS(rows("Select DocNo from SP where SPId = 6"), {"8"});
}

TEST_F(CounterSaveTest, AFailurePartWayLeavesNothingAndTheCustomerOpen)
{
    const QStringList before = patInfo();
    // Fires on the third line only, when the first two are already inserted, so the checks below
    // prove a rollback and not just a save that never began.
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    const CntSaveOutcome out = saveBill(threeLines(), header());
    EXPECT_EQ(out.result.status, itemdocs::SaveResult::Status::Failed);
    EXPECT_TRUE(out.result.message.startsWith("(Saving)")) << out.result.message.toStdString();
    for (const char* table : {"SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_ROWS(rows("Select SpDetId from SPDet"), {"900"}) << "only the receipt's line";
    EXPECT_EQ(kind93(), 0);
    EXPECT_ROWS(salCnt(), {"2|<null>"});
    EXPECT_EQ(patInfo(), before);
    EXPECT_FALSE(year().inTransaction());
    // Without this the next save would fail on SPDet again and never test the mark.
    year().execute("DROP TRIGGER fail");

    // The mark's own failure takes the bill back with it.
    work().execute("CREATE TRIGGER fail BEFORE UPDATE ON SalCnt BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    // Now every insert of the bill can succeed and only the update of SalCnt in the work file
    // fails. Bill and mark must stand or fall together, or the customer could be billed a second
    // time.
    const CntSaveOutcome marked = saveBill(threeLines(), header());
    EXPECT_EQ(marked.result.status, itemdocs::SaveResult::Status::Failed);
    EXPECT_EQ(kind93(), 0);
    EXPECT_EQ(count("PrdEntDet"), 2) << "only the receipts";
    EXPECT_ROWS(salCnt(), {"2|<null>"});
    work().execute("DROP TRIGGER fail");

    EXPECT_TRUE(saveBill(threeLines(), header()).result.ok()) << "the same bill saves once the fault is gone";
}

TEST_F(CounterSaveTest, AnotherWorkstationBilledTheCustomerMeanwhile)
{
    // A second connection to the same work file plays the other workstation.
    const auto other = folder->open(QFileInfo(ctx().gWorkDbPath).fileName());
    ASSERT_TRUE(MarkBilled(*other, false, customer.salCntId, 99));
    const CntSaveOutcome out = saveBill(threeLines(), header());
    EXPECT_TRUE(out.customerGone);
    EXPECT_EQ(out.result.message, itemdocs::kGoneText);
    EXPECT_EQ(kind93(), 0) << "no second bill for the same customer";
    // The other workstation's 99 stays; this save has not written its 232.5 over it.
    EXPECT_ROWS(salCnt(), {"1|99"});
}

TEST_F(CounterSaveTest, AMissingPatientRowSkipsOnlyItsUpdate)
{
    year().execute(QStringLiteral("Delete from PatInfo where PatInfoId = %1").arg(customer.patInfoId));
    // An update that finds no PatInfo row changes nothing and does not count as a failure, so
    // followUpFailure stays empty.
    const CntSaveOutcome out = saveBill(threeLines(), header());
    ASSERT_TRUE(out.result.ok());
    EXPECT_TRUE(out.followUpFailure.isEmpty());
    EXPECT_ROWS(salCnt(), {"1|232.5"});

    // A failing patient update is reported; the bill and the mark stay.
    const auto c2 = addCustomer("Bala", day);
    // From here saveBill and salCnt work on Bala.
    customer = c2;
    year().execute("CREATE TRIGGER fail BEFORE UPDATE ON PatInfo BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    // The patient row is not part of what the bill depends on: its failure comes back in
    // followUpFailure while the result is still ok.
    const CntSaveOutcome second = saveBill({line(1, Loose, Strip, 1, 0, 10)}, header(10));
    ASSERT_TRUE(second.result.ok());
    EXPECT_TRUE(second.followUpFailure.startsWith("(Saving) ")) << second.followUpFailure.toStdString();
    // Asha's bill and Bala's.
    EXPECT_EQ(kind93(), 2);
    EXPECT_ROWS(salCnt(), {"1|10"});
    year().execute("DROP TRIGGER fail");
}

TEST_F(CounterSaveTest, ChecksBeforeTheSaveInOrder)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<CounterLine>&, CntBillHeader&)> change;
        const char* message;
        int row;
    };
    // Each case spoils one thing in a bill that is otherwise good. The row counts from 1, so l[1]
    // is row 2, and 0 means that the message concerns the whole bill. The last case keeps the free
    // strip: 9 + 1 = 10 strips are exactly the 100 tablets received, and that passes.
    const Case cases[] = {
        {"no lines", [](auto& l, auto&) { l.clear(); }, "Please select at least one product.", 0},
        {"a line of 0", [](auto& l, auto&) { l[1].set(colTotAmt, "0.00"); }, "Total Amount can not be zero.", 2},
        {"a batch twice",
         [](auto& l, auto&) {
             // The copy is cut to 1 strip so that both lines together take 3 + 1 = 4 strips, 40 of
             // the 100 tablets; only the repeated batch can be the complaint.
             CounterLine again = l[2];
             again.set(colQty, "1");
             again.set(colFreeQty, "0");
             l.push_back(again);
         },
         "Product with same Batch no & Expiry date.", 3},
        // 9 strips and 2 free are 110 tablets of the 100: the free quantity is issued too.
        {"quantity and free above the balance",
         [](auto& l, auto&) {
             l[2].set(colQty, "9");
             l[2].set(colFreeQty, "2");
         },
         "Product Quantity is more than balance quantity", 3},
        {"the gross", [](auto&, auto& h) { h.gross = 0; }, "The gross value of voucher is zero.", 0},
        {"a net of nothing", [](auto&, auto& h) { h.net = 0; }, "The net value is zero.", 0},
        {"a net below nothing", [](auto&, auto& h) { h.net = -1; }, "The net value is negative.", 0},
        {"all of the balance", [](auto& l, auto&) { l[2].set(colQty, "9"); }, "", 0},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since change alters them in place.
        std::vector<CounterLine> lines = threeLines();
        CntBillHeader h = header();
        c.change(lines, h);
        const CntBillCheck check = ValidateCntBill(year(), mst(), lines, h, QDate(2025, 3, 31));
        EXPECT_EQ(check.ok, QString::fromLatin1(c.message).isEmpty()) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
        EXPECT_EQ(check.row, c.row) << c.name;
    }
}

} // namespace
} // namespace vv::test
