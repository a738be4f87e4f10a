// A clerk's command acts on what the cash deposit window shows: a count typed
// into the denominations grid and not yet taken with Enter, or a bank code
// typed and not yet left, is taken first, by the check Enter or leaving runs.
// Driven with keys on a shown window.

#include "cash_fixture.h"
#include "vouchers/clerk_keys.h"

#include "entries/vouchers/frmCashDep.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vv::test {
namespace {

using vouchers::frmCashDep;

constexpr int Row500 = 2, Row100 = 3, RowCoins = 10;  // 1000, 500, 100, 50, 20, 10, 5, 2, 1, Coins

enum class Into { Cell, BankCode };

class CashCommandTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CSH' WHERE ActId = 1");
        w = std::make_unique<frmCashDep>(62);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        CashTest::TearDown();
    }

    // A new deposit into State Bank with its amount typed.
    void newDeposit(const QString& amount)
    {
        w->txtDocNo[0]->setText("D");
        w->txtDocNo[1]->setText("1");
        scripted().expect("Do you want to add new voucher?", ui::vbYes);
        ASSERT_TRUE(w->txtDocNo1_Validate());
        w->dtpDate->setValue(day);
        w->txtBnkCode->setText("SB");
        ASSERT_TRUE(w->txtBnkCode_Validate());
        w->txtAmt->setFocus();
        typeKeys(amount);
    }
    // Typed into a count cell (the first key opens its editor) or over the bank code.
    void typeInto(Into into, int row, const QString& keys)
    {
        if (into == Into::Cell) {
            w->Fg->setFocus();
            w->Fg->setCurrentCell(row, frmCashDep::ColNos);
        } else {
            w->txtBnkCode->setFocus();  // its text all selected
        }
        typeKeys(keys);
    }
    QStringList header() { return dumpRows(year(), "SELECT ActId, printf('%.2f', DocAmt) FROM File1"); }
    QStringList notes() { return dumpRows(year(), "SELECT Note, Nos FROM File4 ORDER BY File4Id"); }

    std::unique_ptr<frmCashDep> w;
};

struct Typed {
    const char* what;
    Into into;
    int row;
    const char* keys;  // no Enter, nothing left
    const char* amount;
    By by;
    const char* header;  // File1: bank, amount
    QStringList notes;   // File4: note, count
};
void PrintTo(const Typed& c, std::ostream* os) { *os << c.what; }

class CashTypedTest : public CashCommandTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(CashTypedTest, IsWhatIsSaved)
{
    const Typed& c = GetParam();
    newDeposit(c.amount);
    typeInto(c.into, c.row, c.keys);
    StandInPrintDialog dialog;
    scripted().expect("Voucher Saved.");
    give(*w, c.by);
    EXPECT_EQ(dialog.opened, c.by == By::AltA ? 1 : 0);  // the print dialog after the save
    EXPECT_EQ(header(), QStringList{c.header});
    EXPECT_EQ(notes(), c.notes);
    EXPECT_FALSE(w->isNew());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CashTypedTest,
    ::testing::Values(Typed{"NotesOf500AltS", Into::Cell, Row500, "2", "1000", By::AltS, "40|1000.00", {"500|2"}},
                      Typed{"CoinsClickOnSave", Into::Cell, RowCoins, "12.5", "12.50", By::ClickSave, "40|12.50",
                            {"-1|12.5"}},
                      Typed{"NotesOf100SaveAndPrintAltA", Into::Cell, Row100, "3", "300", By::AltA, "40|300.00",
                            {"100|3"}},
                      // Another bank's code typed over the one chosen, the box not left.
                      Typed{"BankCodeAltS", Into::BankCode, 0, "CB", "100", By::AltS, "41|100.00", {"-1|0"}}),
    [](const ::testing::TestParamInfo<Typed>& i) { return std::string(i.param.what); });

// What is typed and refused, by the check on leaving or by the save's own
// checks once the typed count counts, stops the save with its message.
TEST_F(CashCommandTest, ARefusedTypedValueStopsTheSave)
{
    const struct {
        const char* what;
        Into into;
        int row;
        const char* keys;
        const char* amount;
        const char* message;
        const char* title;
        const char* focus;
    } cases[] = {
        {"an unknown bank code", Into::BankCode, 0, "ZZ", "100", "There is no Account with this code!",
         "Validation message", "txtBnkCode"},
        {"the cash account's code", Into::BankCode, 0, "CSH", "100", "Cash Account can not be selected.",
         "Validation message", "txtBnkCode"},
        {"notes making more than the amount", Into::Cell, Row500, "2", "900", "Total Amount is not matching.",
         "Validation Message", "txtAmt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newDeposit(c.amount);
        typeInto(c.into, c.row, c.keys);
        scripted().expect(c.message, ui::vbOK, c.title);
        give(*w, By::AltS);
        EXPECT_TRUE(header().isEmpty());
        EXPECT_TRUE(w->isNew());
        const QWidget* f = QApplication::focusWidget();
        EXPECT_EQ(f ? f->objectName() : QString(), c.focus);
        w->cmdVchr_Click(7);  // Cancel
    }
}

// F5 in the narration shows its list over it; what is typed there goes into
// the narration when the list is left, and the cursor is back in the
// narration. A command clicked from the list takes it too.
TEST_F(CashCommandTest, TheNarrationListHandsItsTextBackWhenLeft)
{
    newDeposit("100");
    w->txtRmk->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtRmk->hasFocus(); }, 2000));
    QTest::keyClick(w->txtRmk, Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmbRmk->isVisible() && w->cmbRmk->hasFocus(); }, 2000));
    typeKeys("By cheque");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmbRmk->isHidden(); }, 2000));
    EXPECT_EQ(w->txtRmk->text(), "By cheque");
    EXPECT_TRUE(w->txtRmk->hasFocus());

    QTest::keyClick(w->txtRmk, Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmbRmk->isVisible() && w->cmbRmk->hasFocus(); }, 2000));
    w->cmbRmk->setEditText(QString());
    typeKeys("Cash in");
    scripted().expect("Voucher Saved.");
    give(*w, By::ClickSave);
    EXPECT_EQ(dumpRows(year(), "SELECT DocRmk FROM File1"), QStringList{"Cash in"});
}

} // namespace
} // namespace vv::test
