/*
 * Checks that saving and deleting vouchers keeps the bill-by-bill rows in AgA1 and AgA2 in step
 * with the parties on the voucher. A save hands back one dialog per party, and the party's rows
 * are written once that result goes through onAccount, so tests that need existing rows call the
 * two in that order. Saving the same voucher object again updates the stored voucher, which is how
 * the tests provoke removals and reductions. Results are compared as flat text rows, so their
 * order and the two decimals count too.
 */
#include "vouchers_fixture.h"

using namespace vv;
using vouchers::PostingError;
using vv::test::dumpRows;

namespace {

class VoucherBillwiseTest : public test::VoucherTest {
protected:
    // Flattens each dialog to "account own/list amount mode number", so a whole result compares in
    // one line. "50 2/1 120.00 1 R1" is account 50 with own effect 2, listing effect 1, amount
    // 120, mode 1 and voucher R1. In these tests mode is 1 after a first save and 2 after a
    // repeated one.
    static QStringList dialogs(const vouchers::SaveResult& r)
    {
        QStringList out;
        for (const auto& d : r.dialogs)
            out << QStringLiteral("%1 %2/%3 %4 %5 %6")
                       .arg(d.who.actId)
                       .arg(d.who.ownEffect, d.who.listEffect)
                       .arg(d.who.amount, 0, 'f', 2)
                       .arg(int(d.mode))
                       .arg(d.doc.docPref + QString::number(d.doc.docNo));
        return out;
    }
};

TEST_F(VoucherBillwiseTest, ANewVoucherHandsItsPartiesToTheDialogOnePerAccount)
{
    // Two lines of one party make one participant; the expense account none.
    auto v = voucher(67, CashAct, {{PartyA, 0, 100}, {Rent, 0, 50}, {PartyB, 0, 30}, {PartyA, 0, 20}});
    // PartyA's two lines add up to 100 + 20 = 120 and keep the place of the first one, ahead of
    // PartyB's 30.
    const auto r = save(v);
    EXPECT_EQ(dialogs(r), (QStringList{"50 2/1 120.00 1 R1", "51 2/1 30.00 1 R1"}));
    // A number taken meanwhile: the dialog gets the number stored.
    auto again = voucher(67, CashAct, {{PartyB, 0, 5}});
    EXPECT_EQ(dialogs(save(again)), QStringList{"51 2/1 5.00 1 R2"});
    EXPECT_EQ(r.dialogs[0].doc.file1Id, 1);
    EXPECT_TRUE(items().isEmpty());  // nothing is adjusted before the user has seen the dialog

    // A debit note: its header first, with its own effect "1", then its lines.
    auto dn = voucher(70, PartyB, {{PartyA, 0, 40}, {Rent, 0, 10}}, "D");
    // The header account 51 comes before 50, so the order is not by account id. Its amount is the
    // whole note, 40 + 10 = 50, although the expense line gets no dialog itself.
    EXPECT_EQ(dialogs(save(dn)), (QStringList{"51 1/2 50.00 1 D1", "50 2/1 40.00 1 D1"}));
}

TEST_F(VoucherBillwiseTest, APaymentMovedFromOnePartyToAnotherRemovesTheFirst)
{
    auto v = voucher(68, CashAct, {{PartyA, 0, 100}}, "P");
    onAccount(save(v));
    ASSERT_EQ(items(), QStringList{"50|68|P|1|1|100.00"});

    v.lines[0].lineActId = PartyB;
    // PartyA's row goes during the save itself, before any dialog is answered. PartyB had no rows
    // yet still gets mode 2, because the mode follows the voucher being saved again, not the
    // party.
    const auto r = save(v);
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(dialogs(r), QStringList{"51 1/2 100.00 2 P1"});
    onAccount(r);
    EXPECT_EQ(items(), QStringList{"51|68|P|1|1|100.00"});
}

TEST_F(VoucherBillwiseTest, AnAmountBelowWhatOthersAdjustedShrinksWithoutADialog)
{
    auto v = voucher(67, CashAct, {{PartyA, 0, 100}, {PartyB, 0, 10}});
    onAccount(save(v));
    // An invoice of 80 took 80 of the receipt's item.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, "
                   "GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (50, 1, 1, 1, 93, 'S', 4, '2024-06-01', "
                   "'2024-07-01', 0, 4, 50, '1', 20, '', '')");
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                   "File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt, AgA2Ext) VALUES (9, 1, 1, 1, 1, 93, 'S', 4, "
                   "'2024-06-01', '2024-07-01', 0, 4, 50, '1', 100, 80, '')");

    // The new 50 is less than the 80 already adjusted, so PartyA cannot keep the adjustment whole.
    // The header amount follows the lines: 50 + 10 = 60.
    v.lines[0].amount = 50;
    v.amount = 60;
    const auto r = save(v);
    EXPECT_EQ(dialogs(r), QStringList{"51 2/1 10.00 2 R1"});  // only the party that still fits
    // The adjustment is cut from 80 to 50, and the 30 released returns to the invoice's row: 20 +
    // 30 = 50. The receipt's own row drops from 100 to 50, hence two equal values in the next
    // check.
    EXPECT_EQ(adjustments(), QStringList{"1|50|93|4|1|50.00"});
    EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', DocAmt) FROM AgA1 WHERE AgA1Id IN (1, 50) ORDER BY AgA1Id"),
              (QStringList{"50.00", "50.00"}));
}

TEST_F(VoucherBillwiseTest, AJournalThatChangesSideRemovesEveryPartyAndHandsThemBack)
{
    auto v = voucher(69, PartyA, {{PartyB, 0, 70}, {Rent, 0, 30}}, "J");
    const auto made = save(v);
    EXPECT_EQ(dialogs(made), (QStringList{"50 1/2 100.00 1 J1", "51 2/1 70.00 1 J1"}));
    onAccount(made);
    auto first = save(v);  // unchanged: the parties are updated
    EXPECT_EQ(dialogs(first), (QStringList{"50 1/2 100.00 2 J1", "51 2/1 70.00 2 J1"}));
    onAccount(first);
    // The second round through onAccount replaces the rows of the first, so there is still one row
    // per party.
    ASSERT_EQ(items(), (QStringList{"50|69|J|1|1|100.00", "51|69|J|1|2|70.00"}));

    // Flipping the header's effect turns the lines' effect round as well, so the stored rows of
    // both parties are on the wrong side and neither can be updated in place.
    v.actEffect = "2";
    const auto r = save(v);
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(dialogs(r), (QStringList{"50 2/1 100.00 2 J1", "51 1/2 70.00 2 J1"}));
}

TEST_F(VoucherBillwiseTest, AFailingRemovalLeavesTheVoucherAsItWas)
{
    auto v = voucher(68, CashAct, {{PartyA, 0, 100}}, "P");
    onAccount(save(v));
    // Moving the line to PartyB forces a delete of PartyA's AgA1 row, which this trigger refuses,
    // so the save fails partway through its work.
    year().execute("CREATE TRIGGER keep BEFORE DELETE ON AgA1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    v.lines[0].lineActId = PartyB;
    EXPECT_THROW(save(v), PostingError);
    EXPECT_EQ(dumpRows(year(), "SELECT ActId FROM File2"), QStringList{"50"});
    EXPECT_EQ(items(), QStringList{"50|68|P|1|1|100.00"});
    // The failed save must end its own transaction as well as undo the changed line; the
    // connection is shared with whatever runs next.
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(VoucherBillwiseTest, DeletingRemovesThePersonsRowsNotTheUnderAccounts)
{
    // The line names both a person and an under account, and the dialog is for the person, account
    // 70.
    auto v = voucher(68, CashAct, {{Person, Salaries, 40}}, "P");
    const auto r = save(v);
    ASSERT_EQ(dialogs(r), QStringList{"70 1/2 40.00 1 P1"});
    onAccount(r);
    // A row of the under account with the same number belongs to something else.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, "
                   "GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (20, 1, 1, 1, 68, 'P', 1, '2024-06-01', "
                   "'2024-07-01', 0, 9, 61, '1', 5, '', '')");
    // The inserted row matches the voucher in DocId, prefix and number and differs only by
    // account, 61 instead of 70. A delete that matched the document alone would take it as well.
    vouchers::remove(books(), v.file1Id);
    EXPECT_EQ(items(), QStringList{"61|68|P|1|1|5.00"});
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(personal().isEmpty());

    // A debit note takes its header's rows with it too.
    auto dn = voucher(70, PartyA, {{PartyB, 0, 15}}, "D");
    onAccount(save(dn));
    // Three rows: the header's party, the line's party and the under account's row kept from
    // above.
    ASSERT_EQ(items().size(), 3);
    vouchers::remove(books(), dn.file1Id);
    EXPECT_EQ(items(), QStringList{"61|68|P|1|1|5.00"});
}

TEST_F(VoucherBillwiseTest, SourceDocumentsFollowTheVoucher)
{
    // A receipt from a sales bill, a journal of its surcharge value, a payment of a commission entry.
    year().execute("INSERT INTO SP (SPId, DocPref, DocNo, AmtRct, SurRate, SurVal, LinkId) VALUES (7, 'A', 12, 0, 2, 30, 9)");
    year().execute("INSERT INTO CommEnt (CommEntId, Commission, CommDate) VALUES (3, 0, '2024-05-01')");
    auto rct = voucher(67, CashAct, {{PartyA, 0, 90}});
    save(rct);
    auto jv = voucher(69, PartyA, {{Rent, 0, 30}}, "J");
    jv.linkId = 4;
    save(jv);
    auto pay = voucher(68, CashAct, {{PartyB, 0, 25}}, "P");
    save(pay);
    // The links pair source rows with vouchers 1, 2 and 3, numbered in the order saved above, so
    // they can only be added now. Row 4 repeats voucher 1's number under another EngnId, so
    // deleting by number alone would remove it too.
    year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) VALUES "
                   "(1, 20, 7, 1, 1), (2, 20, 7, 1, 2), (3, 17, 3, 1, 3), (4, 20, 7, 2, 1)");

    // Saving again through the shown voucher updates the source.
    auto shown = vouchers::load(books(), 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->v.source.billNo, "A 12");
    EXPECT_EQ(vouchers::load(books(), 2)->v.source.billNo, "A12");
    auto p = vouchers::load(books(), 3)->v;
    EXPECT_EQ(p.source.commDate, QDate(2024, 5, 1));
    // The first saves ran before the links existed and left both sources at 0. Saving what load
    // returned carries the source along, so the bill receives 90 and the commission entry 25.
    save(shown->v);
    save(p);
    EXPECT_EQ(dumpRows(year(), "SELECT AmtRct FROM SP"), QStringList{"90"});
    EXPECT_EQ(dumpRows(year(), "SELECT Commission FROM CommEnt"), QStringList{"25"});

    const auto bk = books();
    vouchers::remove(bk, 1);
    vouchers::remove(bk, 2);
    vouchers::remove(bk, 3);
    // Deleting the receipt clears AmtRct and deleting the journal clears SurVal, while the rate
    // and the bill's own LinkId stay. The commission entry, in contrast, is deleted whole with its
    // payment.
    EXPECT_EQ(dumpRows(year(), "SELECT AmtRct, SurRate, SurVal, LinkId FROM SP"), QStringList{"0|2|0|9"});
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM CommEnt").isEmpty());
    // Only the links of the deleted vouchers go; a stock link of the bill stays.
    EXPECT_EQ(dumpRows(year(), "SELECT MdlDefMId FROM MdlsDefM"), QStringList{"4"});
}

} // namespace
