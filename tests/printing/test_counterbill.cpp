// A counter bill saved for a registered customer and printed as Save & Print
// prints it: the company's text format 10 for kind 93, the cash memo with the
// customer's patient row, to the bill file and the port byte for byte.

#include "printing/textbill_fixture.h"

#include "entries/counter/counterline.h"
#include "entries/counter/counterprint.h"
#include "entries/counter/countersave.h"
#include "masters/patients/patinfo.h"

namespace vv::test {
namespace {

namespace cnt = entries::counter;

// Takes one counter bill the whole way: a customer is registered, two lines and a header are built
// as the entry screen's column values, the bill is saved, and its id is handed to the printing
// call. SetUp gives the products their names and makes format 10 the choice for kind 93. The ids
// from each step feed the next, so the order is fixed, and the result is compared with one golden
// file.
class CounterBillPrint : public TextBillTest {
protected:
    void SetUp() override
    {
        TextBillTest::SetUp();
        mst().execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, 1, 'Paracetamol 500'), (2, 1, 'Amoxy Caps')");
        mst().execute("INSERT INTO PrdMst4 (PrdId4, NewId, PrdName4) VALUES (1, 1, 'Cipla Limited')");
        mst().execute("UPDATE PrdMst SET PrdId1 = 1, PrdId4 = 1 WHERE PrdId = 501");
        mst().execute("UPDATE PrdMst SET PrdId1 = 2 WHERE PrdId = 503");
        // Any earlier choice for this key goes first, so the row inserted next is the one that
        // decides the format.
        ctx().gCnSet->execute("DELETE FROM PrnFrmt WHERE NewId = 1 AND OldId = 2 AND DocId = 93");
        ctx().gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) VALUES (9301, 1, 2, 93, '10')");
    }
};

TEST_F(CounterBillPrint, SaveAndPrintInFormatTenPrintsTheCashMemo)
{
    Context& c = ctx();
    masters::patients::PatInfoEntry e;
    e.patName = "Asha";
    e.drName = "Dr Rao";
    e.add1 = "7 Temple Road";
    e.city = "Aluva";
    // Returns two ids, and both are needed: salCntId goes on the lines and into the save,
    // patInfoId into the save alone.
    const auto customer = masters::patients::AddCntCust(*c.gCnWork, *c.gCnYear, e, QDate(2024, 6, 1), 1);

    // 2 strips at 10.00, and 3 strips of batch B1 at 2.50.
    auto line = [&](int sr, long prd, const char* qty, const char* rate, const char* total) {
        cnt::CounterLine l;
        l.set(cnt::colSr, QString::number(sr));
        l.set(cnt::colPrdId, QString::number(prd));
        l.set(cnt::colUnitId, QString::number(Strip));
        l.set(cnt::colQty, qty);
        l.set(cnt::colRate, rate);
        l.set(cnt::colAmount, total);
        // The amount and the total are the same because these lines have no discount or tax.
        l.set(cnt::colTotAmt, total);
        l.set(cnt::colNoCtrl, "0");
        l.set(cnt::colSalCntId, QString::number(customer.salCntId));
        return l;
    };
    std::vector<cnt::CounterLine> lines{line(1, Loose, "2", "10.00", "20.00"), line(2, Batched, "3", "2.50", "7.50")};
    // The helper marks its lines as not batch controlled; this one is switched over and then needs
    // the entry id, batch number and expiry as well.
    lines[1].set(cnt::colNoCtrl, "1");
    lines[1].set(cnt::colPrdEntId, "7");
    lines[1].set(cnt::colBatchNo, "B1");
    lines[1].set(cnt::colExpiry, "30/Jun/2026");
    cnt::CntBillHeader h;
    h.billDate = QDate(2024, 6, 1);
    h.today = h.billDate;
    h.companyId = 1;
    h.yearId = 1;
    // 20.00 and 7.50 from the two lines.
    h.gross = h.net = 27.5;
    h.patName = "Asha";
    h.drName = "Dr Rao";
    const cnt::CntSaveOutcome out = cnt::SaveCntBill(*c.gCnYear, *c.gCnMst, c.gWorkDbPath, cnt::CntBillDoc(lines, h),
                                                     customer.salCntId, customer.patInfoId);
    // Stops here on a failed save, since the printing below needs a valid id.
    ASSERT_TRUE(out.result.ok()) << out.result.message.toStdString();

    // The context is given the kind and the id before the call, although the id is passed as an
    // argument too.
    c.gDocId = 93;
    c.gSpId = long(out.result.SPId);
    cnt::PrintCntBill(out.result.SPId);
    const QByteArray expected = golden("mdlDulmarCash", "counter.txt");
    EXPECT_EQ(readAll(billFile("DulmarCash.txt")), expected);
    EXPECT_EQ(sent(), expected);
}

} // namespace
} // namespace vv::test
