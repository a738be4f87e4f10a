// A clerk's command acts on what the window shows: an amount or a code typed
// into a grid cell and not yet taken with Enter is taken first, by the check
// Enter runs, and a refusal stops the command with that check's message.
// Driven with keys on a shown receipt window.

#include "vouchers_fixture.h"

#include "common/editguard.h"
#include "clerk_keys.h"

#include "app/VUZIrudiv.h"
#include "app/callforms.h"
#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/vouchers/frmVchrWP.h"
#include "platform/ui/closing.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace vv::test {
namespace {

using vouchers::frmVchrWP;

class VchrCommandTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CASH' WHERE ActId = 1");
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("Sesame")});
        w = std::make_unique<frmVchrWP>(67);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        VoucherTest::TearDown();
    }

    // A new receipt into cash, its first line Rent.
    void newReceiptWithRent()
    {
        w->txtDocNo[0]->setText("R");
        w->txtDocNo[1]->setText("1");
        scripted().expect("Do you want to add new voucher?", ui::vbYes);
        ASSERT_TRUE(w->txtDocNo1_Validate());
        w->dtpDate->setValue(day);
        w->txtActCode->setText("CASH");
        ASSERT_TRUE(w->txtActCode_Validate());
        typeInCell(1, 1, "RN");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(w->Fg->textMatrix(1, 2), "Rent");
    }
    // On a grid cell the first key opens its editor.
    void typeInCell(int row, int col, const QString& keys)
    {
        w->Fg->setFocus();
        w->Fg->setCurrentCell(row, col);
        typeKeys(keys);
    }
    int vouchers() { return int(year().query("SELECT count(*) FROM File1")[0].toInt()); }

    std::unique_ptr<frmVchrWP> w;
};

struct Typed {
    const char* what;
    bool stored;       // a stored voucher's line changed, else a new voucher's line
    const char* keys;  // typed on the amount cell, no Enter
    By by;
    const char* amount;  // stored on the line and as the voucher's amount
};
void PrintTo(const Typed& c, std::ostream* os) { *os << c.what; }

class VchrTypedAmountTest : public VchrCommandTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(VchrTypedAmountTest, IsTheAmountSaved)
{
    const Typed& c = GetParam();
    if (c.stored) {
        vouchers::Voucher v = voucher(67, CashAct, {{Rent, 0, 40}}, "R", 1);
        save(v);
        w->setFile1Id(v.file1Id);
        w->Show();
        scripted().expectInput("Password for edit / delete?", QString("Sesame"));
        w->cmdVchr_Click(1);
        ASSERT_TRUE(w->cmdVchr[6]->isEnabled());
    } else {
        newReceiptWithRent();
    }
    typeInCell(1, 4, c.keys);
    ASSERT_FALSE(w->txtGrid->isHidden());

    StandInPrintDialog dialog;
    scripted().expect("Voucher Saved.");
    give(*w, c.by);
    EXPECT_EQ(dialog.opened, c.by == By::AltA ? 1 : 0);  // the print dialog after the save
    EXPECT_EQ(dumpRows(year(), "SELECT ActId, ActEffect, printf('%.2f', Amt) FROM File2"),
              QStringList{QString("60|2|") + c.amount});
    EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', DocAmt) FROM File1"), QStringList{c.amount});
    EXPECT_FALSE(w->cmdVchr[6]->isEnabled()) << "idle again";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, VchrTypedAmountTest,
    ::testing::Values(Typed{"NewLineAltS", false, "250", By::AltS, "250.00"},
                      Typed{"NewLineSaveAndPrintAltA", false, "75.5", By::AltA, "75.50"},
                      Typed{"NewLineClickOnSave", false, "1200", By::ClickSave, "1200.00"},
                      // Space opens the editor on the stored text, all of it selected.
                      Typed{"StoredLineAltS", true, " 45", By::AltS, "45.00"}),
    [](const ::testing::TestParamInfo<Typed>& i) { return std::string(i.param.what); });

// A new voucher dated inside the locked period: Alt+S refuses it for a clerk
// with the period's message and nothing stored, the voucher still on screen;
// the super user saves it as it stands; the clerk's voucher dated the day
// after the period saves.
TEST_F(VchrCommandTest, ALockedMonthHoldsAClerksNewVoucherAndNotTheSuperUsers)
{
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    ctx().gUserId = 5;
    newReceiptWithRent();  // dated 10 June 2024
    typeInCell(1, 4, "250");
    scripted().expect("Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024", ui::vbOK,
                      "Validation message");
    give(*w, By::AltS);
    scripted().verify();
    EXPECT_EQ(vouchers(), 0);
    EXPECT_TRUE(w->cmdVchr[6]->isEnabled()) << "still being typed";
    // Save & Print is held alike.
    scripted().expect("Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024", ui::vbOK,
                      "Validation message");
    give(*w, By::AltA);
    scripted().verify();
    EXPECT_EQ(vouchers(), 0);

    ctx().gUserId = -1;
    scripted().expect("Voucher Saved.");
    give(*w, By::AltS);
    scripted().verify();

    ctx().gUserId = 5;
    w->txtDocNo[0]->setText("R");
    w->txtDocNo[1]->setText("2");
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    ASSERT_TRUE(w->txtDocNo1_Validate());
    w->dtpDate->setValue(QDate(2024, 7, 1));
    w->txtActCode->setText("CASH");
    ASSERT_TRUE(w->txtActCode_Validate());
    typeInCell(1, 1, "RN");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInCell(1, 4, "75");
    scripted().expect("Voucher Saved.");
    give(*w, By::AltS);
    EXPECT_EQ(dumpRows(year(), "SELECT DocNo, DocDate, printf('%.2f', DocAmt) FROM File1 ORDER BY DocNo"),
              (QStringList{"1|2024-06-10|250.00", "2|2024-07-01|75.00"}));
}

// A value Enter refuses stops the save with Enter's message (an amount that
// is no number has none); the editor keeps the text for the clerk to mend.
// Cancel then drops it without a word.
TEST_F(VchrCommandTest, ARefusedTypedValueStopsTheSave)
{
    const struct {
        const char* what;
        int row, col;
        const char* keys;
        const char* message;
        By by;
    } cases[] = {
        {"an unknown code", 2, 1, "ZZ", "There is no Account with this code!", By::AltS},
        {"the header account on a line", 2, 1, "CASH", "Account Name already selected.", By::ClickSave},
        {"an amount that is no number", 1, 4, "1..5", "Credit Amount should be a number.", By::AltS},
        {"an amount of nothing", 1, 4, "0", nullptr, By::AltA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newReceiptWithRent();
        typeInCell(1, 4, "250");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(w->lblTotal->text(), "250.00");

        typeInCell(c.row, c.col, c.keys);
        if (c.message)
            scripted().expect(c.message);
        give(*w, c.by);
        EXPECT_EQ(vouchers(), 0);
        EXPECT_TRUE(w->isNew());
        EXPECT_FALSE(w->txtGrid->isHidden());
        EXPECT_EQ(w->txtGrid->text(), c.keys);
        EXPECT_EQ(QApplication::focusWidget(), w->txtGrid);

        pressAlt(w->cmdVchr[7], Qt::Key_C);  // Cancel
        EXPECT_FALSE(w->isNew());
        EXPECT_TRUE(w->txtGrid->isHidden());
        EXPECT_EQ(vouchers(), 0);
    }
}

// Close answered No keeps what is typed in a cell; the save then takes it.
TEST_F(VchrCommandTest, CloseAnsweredNoKeepsTheTypedCell)
{
    newReceiptWithRent();
    typeInCell(1, 4, "250");
    scripted().expect("Are you sure to quit?", ui::vbNo);
    pressAlt(w->cmdVchr[8], Qt::Key_L);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtGrid->text(), "250");
    EXPECT_EQ(QApplication::focusWidget(), w->txtGrid);
    scripted().expect("Voucher Saved.");
    give(*w, By::AltS);
    EXPECT_EQ(dumpRows(year(), "SELECT printf('%.2f', Amt) FROM File2"), QStringList{"250.00"});
}

// Every voucher window in the main window's frame: closed by its title bar
// (the frame's close) or from outside, it asks what Close asks, and No keeps
// it; Close asks once and the window goes. The program unloading its windows
// (its end, a change of company) has asked already: they go without a word.
TEST_F(VoucherTest, ClosingByTheTitleBarAsksAsCloseDoes)
{
    for (const char* name :
         {"frmRecVchrWP", "frmPayVchrWP", "frmJVWP", "frmJVDbtWP", "frmJVCdtWP", "frmCashDep", "frmCashWi"}) {
        SCOPED_TRACE(name);
        QMdiArea area;
        QPointer<QWidget> w = app::WindowRegistry::instance().create(name, nullptr);
        ASSERT_TRUE(w);
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

        scripted().expect("Are you sure to quit?", ui::vbNo);
        EXPECT_FALSE(sub->close());
        scripted().expect("Are you sure to quit?", ui::vbNo);
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(area.subWindowList().size(), 1);

        scripted().expect("Are you sure to quit?", ui::vbYes);
        pressAlt(w->findChild<QPushButton*>("cmdVchr_8"), Qt::Key_L);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area.subWindowList().isEmpty());
        EXPECT_TRUE(w.isNull());

        QPointer<QWidget> other = app::WindowRegistry::instance().create(name, nullptr);
        area.addSubWindow(other)->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        {
            const ui::UnloadingWindows unloading;
            area.closeAllSubWindows();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(other.isNull());
        scripted().verify();
    }
}

} // namespace
// In the main window the same: one question whichever way the window is
// closed, also once the frame has followed the window out.
TEST_F(VoucherTest, InTheMainWindowClosingAsksOnce)
{
    logInAsSuperUser();
    mainWindow->show();
    for (const bool byTitleBar : {true, false}) {
        SCOPED_TRACE(byTitleBar ? "the title bar" : "Close");
        QPointer<QWidget> w = mainWindow->openWindow("frmPayVchrWP");
        ASSERT_TRUE(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(sub);
        scripted().expect("Are you sure to quit?", ui::vbYes);
        if (byTitleBar)
            sub->close();
        else
            pressAlt(w->findChild<QPushButton*>("cmdVchr_8"), Qt::Key_L);
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted().verify();
        EXPECT_TRUE(w.isNull());
        // Its frame went with it.
        for (QMdiSubWindow* s : mainWindow->mdiArea()->subWindowList())
            EXPECT_TRUE(s->widget() && s->widget()->objectName() != "frmPayVchrWP");
    }
}

// Leaving the prefix of a voucher the document opener shows proposes the
// next free number of the prefix; leaving the number then asks for a new
// voucher, and No puts the shown voucher's prefix and number back.
TEST_F(VoucherTest, LeavingAShownVouchersPrefixProposesTheNextNumber)
{
    vouchers::Voucher v = voucher(68, CashAct, {{Rent, 0, 40}}, "P", 1);
    save(v);
    vouchers::Voucher next = voucher(68, CashAct, {{Rent, 0, 25}}, "P", 2);
    save(next);
    logInAsSuperUser();
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    app::CallForms(long(v.file1Id), ctx().gCnYear.get(), ctx().gCnMst.get());
    auto* w = mainWindow->findChild<vouchers::VoucherShell*>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtDocNo[1]->text() == "1"; }));
    EXPECT_EQ(w->txtDocNo[0]->text(), "P");
    w->txtDocNo[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtDocNo[0]->hasFocus(); }));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtDocNo[1]->hasFocus(); }));
    EXPECT_EQ(w->txtDocNo[1]->text(), "3");
    scripted().expect("Do you want to add new voucher?", ui::vbNo, "New Voucher");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted().pending(); }));
    scripted().verify();
    EXPECT_EQ(w->txtDocNo[0]->text(), "P");
    EXPECT_EQ(w->txtDocNo[1]->text(), "1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->txtDocNo[1]->hasFocus(); }));
    EXPECT_EQ(w->file1Id(), v.file1Id);
}

// A drill-down into a voucher window already open shows the voucher asked
// for; while the window holds a voucher being entered it asks first, and No
// keeps that voucher with what was typed.
TEST_F(VoucherTest, EachDrillDownShowsItsVoucherAskingOverUnsavedTyping)
{
    vouchers::Voucher first = voucher(68, CashAct, {{Rent, 0, 40}}, "P", 1);
    save(first);
    vouchers::Voucher second = voucher(68, CashAct, {{Rent, 0, 25}}, "P", 2);
    save(second);
    vouchers::Voucher third = voucher(68, CashAct, {{Rent, 0, 10}}, "P", 3);
    save(third);
    logInAsSuperUser();
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    auto drillInto = [](const vouchers::Voucher& v) {
        app::CallForms(long(v.file1Id), ctx().gCnYear.get(), ctx().gCnMst.get());
    };

    drillInto(first);
    auto* w = mainWindow->findChild<vouchers::VoucherShell*>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtDocNo[1]->text(), "1");
    drillInto(second);
    EXPECT_EQ(mainWindow->findChildren<vouchers::VoucherShell*>().size(), 1);
    EXPECT_EQ(w->file1Id(), second.file1Id);
    EXPECT_EQ(w->txtDocNo[1]->text(), "2");
    EXPECT_EQ(w->lblTotal->text(), "25.00");
    EXPECT_TRUE(w->cmdVchr[1]->isEnabled());  // Edit: the voucher is on view

    // A new voucher half typed by the keys: New, Yes, a narration.
    w->txtDocNo[0]->setFocus();
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    pressAlt(w->cmdVchr[0], Qt::Key_N);
    scripted().verify();
    ASSERT_TRUE(w->isNew());
    w->txtRmk->setFocus();
    QTest::keyClicks(w->txtRmk, "paid in cash");
    const QString asked = "The voucher on the screen is not saved. Leave it and show the voucher asked for?";
    scripted().expect(asked, ui::vbNo, "Confirmation Message");
    drillInto(third);
    scripted().verify();
    EXPECT_TRUE(w->isNew());
    EXPECT_EQ(w->txtRmk->text(), "paid in cash");
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_EQ(ctx().gMdlTrnId, 0);

    scripted().expect(asked, ui::vbYes, "Confirmation Message");
    drillInto(third);
    scripted().verify();
    EXPECT_FALSE(w->isNew());
    EXPECT_EQ(w->file1Id(), third.file1Id);
    EXPECT_EQ(w->txtDocNo[1]->text(), "3");
    EXPECT_EQ(w->lblTotal->text(), "10.00");
    EXPECT_FALSE(w->txtRmk->isEnabled());
    EXPECT_EQ(ctx().gCnYear->query("SELECT count(*) FROM File1")[0].toInt(), 3);  // nothing saved
}

} // namespace vv::test
