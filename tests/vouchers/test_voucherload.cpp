#include "vouchers_fixture.h"

using namespace vv;

namespace {

class VoucherLoadTest : public test::VoucherTest {};

TEST_F(VoucherLoadTest, AStoredReceiptComesBackWithNamesAndBalances)
{
    year().execute("INSERT INTO OpBal (OpBalId, ActId, NewId, OldId, CostId, OpAmt) VALUES (1, 50, 1, 1, 2, 500), "
                   "(2, 50, 1, 1, 3, 7)");
    auto v = voucher(67, Bank, {{PartyA, 0, 100}, {Person, Salaries, 40}});
    v.chqNo = "C1";
    v.drawnBank = OtherBank;
    v.depositList = 2;
    v.costId = 2;
    save(v);
    auto later = voucher(67, CashAct, {{PartyA, 0, 1000}}, "R", 2);
    later.docDate = day.addDays(1);  // after the voucher date: not in its balances
    save(later);

    const auto s = vouchers::load(books(), 1, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->v.depositList, 2);
    EXPECT_EQ(s->v.docPref + QString::number(s->v.docNo), "R1");
    EXPECT_EQ(s->actCode + " " + s->actName, "SB State Bank");
    EXPECT_EQ(s->bankCode + " " + s->bankName, "CB Canara Bank");
    // The header's balance is its own cost centre's, as the lines' are, whatever
    // cost centre was selected before the voucher was shown (3 here).
    EXPECT_DOUBLE_EQ(s->actBalance, 140);
    ASSERT_EQ(s->lines.size(), 2u);
    EXPECT_EQ(s->lines[0].code, "RS");
    EXPECT_DOUBLE_EQ(s->lines[0].balance, 400);  // opening of its own cost centre, less the receipt
    EXPECT_EQ(s->lines[1].name, "Mohan");
    EXPECT_EQ(s->lines[1].line.underActId, Salaries);
    EXPECT_DOUBLE_EQ(s->lines[1].line.amount, 40);
    EXPECT_EQ(s->lines[1].underName, "Salaries");
    EXPECT_DOUBLE_EQ(s->lines[1].underBalance, -40);
    EXPECT_DOUBLE_EQ(s->total, 140);

    // Without a cost centre of its own the voucher takes the one selected.
    year().execute("UPDATE File1 SET CostId = 0 WHERE File1Id = 1");
    EXPECT_DOUBLE_EQ(vouchers::load(books(), 1, 3)->lines[0].balance, 7);
    EXPECT_DOUBLE_EQ(vouchers::load(books(), 1, 0)->lines[0].balance, 407);
    EXPECT_EQ(vouchers::load(books(), 2)->v.depositList, 0);
}

} // namespace
