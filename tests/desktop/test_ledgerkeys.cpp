// The keys a clerk uses in the ledger's criteria and in a voucher, on a
// clerk's desktop: the ledger's account code typed, Enter drops the name
// list and then the cost centre's; Alt+O from either dropped list shows the
// ledger, Esc in either closes the list alone (a second Esc the window);
// Alt+S with the keyboard in a voucher's date box saves as it does from the
// narration. The ledger of an account of 200,000 entries opens on its first
// page with the keyboard in its lines.

#include "common/context.h"
#include "entries/vouchers/vouchershell.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/runlist.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

class LedgerKeysTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        scripted().setLenient(true);
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) VALUES "
                  "(50, 1, 'Ramesh Stores', 'RS', 4)");
        m.execute("INSERT OR IGNORE INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        // A payment of 200 to Ramesh Stores in cash, P 7 of 10 May 2024, as
        // the payment window stores it.
        db::Connection& y = *ctx().gCnYear;
        y.execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, GrpId, "
                  "ActId, ActEffect, DocAmt, DocRmk, UserId, CostId) VALUES "
                  "(1, '68', 'P', 7, 1, 1, '1', 1, '2024-05-10', 2, 1, '2', 200, '', -1, 1)");
        y.execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId) VALUES "
                  "(1, 1, 4, 50, '1', 200, 1)");
    }

    static size_t saidSoFar() { return scripted().shown().size(); }
    static QStringList saidSince(size_t from)
    {
        QStringList out;
        for (size_t i = from; i < scripted().shown().size(); ++i)
            out << scripted().shown()[i].text;
        return out;
    }
    static QWidget* dropped() { return QApplication::activePopupWidget(); }
    static bool droppedFrom(QComboBox* list) { return dropped() && list->view()->window() == dropped(); }

    // The ledger by its menu item, the code typed into its account box and
    // Enter: the name list drops; `toCost` one Enter more: the cost centre's.
    QWidget* ledgerWithListDown(bool toCost)
    {
        QWidget* w = openByMenu(QStringLiteral("mnuLedg2"));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        EXPECT_EQ(focusName(), "txtActCode");
        type(QStringLiteral("RS"));
        key(Qt::Key_Return, Qt::NoModifier, 200);
        auto* name = w->findChild<QComboBox*>(QStringLiteral("cmbActName"));
        EXPECT_TRUE(waitFor([&] { return droppedFrom(name); })) << "focus " << focusName().toStdString();
        EXPECT_EQ(name->currentText(), "Ramesh Stores");
        if (toCost) {
            key(Qt::Key_Return, Qt::NoModifier, 200);
            auto* cost = w->findChild<QComboBox*>(QStringLiteral("cboCost"));
            EXPECT_TRUE(waitFor([&] { return droppedFrom(cost); })) << "focus " << focusName().toStdString();
        }
        return w;
    }
};

struct DroppedList {
    const char* name;
    bool cost;
};

const DroppedList kLists[] = {{"cmbActName", false}, {"cboCost", true}};

TEST_F(LedgerKeysTest, AltOFromADroppedListShowsTheLedger)
{
    for (const DroppedList& l : kLists) {
        SCOPED_TRACE(l.name);
        QWidget* w = ledgerWithListDown(l.cost);
        ASSERT_TRUE(w);
        ASSERT_EQ(focusName(), l.name);
        const size_t before = saidSoFar();
        key(Qt::Key_O, Qt::AltModifier, 300);
        QWidget* screen = waitForOtherWindow(w);
        ASSERT_TRUE(screen) << "said " << saidSince(before).join(u'|').toStdString();
        EXPECT_EQ(screen->objectName(), "frmLedger");
        EXPECT_FALSE(dropped()) << "the list stayed down";
        EXPECT_EQ(saidSince(before), QStringList()) << "the run was refused";
        closeAllWindows();
    }
}

TEST_F(LedgerKeysTest, EnterOnALedgerLineOpensItsVoucher)
{
    QWidget* w = ledgerWithListDown(true);
    ASSERT_TRUE(w);
    key(Qt::Key_O, Qt::AltModifier, 300);
    QWidget* screen = waitForOtherWindow(w);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->objectName(), "frmLedger");
    // The opening line first, then the payment: Down to it and Enter.
    ASSERT_TRUE(waitFor([&] { return hasKeyboard(screen); }));
    key(Qt::Key_Down, Qt::NoModifier, 100);
    key(Qt::Key_Return, Qt::NoModifier, 300);
    QWidget* voucher = waitForOtherWindow(screen);
    ASSERT_TRUE(voucher) << "focus " << focusName().toStdString();
    ASSERT_EQ(voucher->objectName(), "frmPayVchrWP");
    auto* payment = qobject_cast<vouchers::VoucherShell*>(voucher);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->txtDocNo[0]->text(), "P");
    EXPECT_EQ(payment->txtDocNo[1]->text(), "7");
    EXPECT_EQ(payment->dtpDate->value(), QDate(2024, 5, 10));
}

TEST_F(LedgerKeysTest, ABusyAccountsLedgerShowsItsFirstPageWithTheKeyboardInTheList)
{
    // 200,000 receipts from Ramesh Stores into cash, by bulk SQL in the
    // tables' layouts: a receipt of 10 a voucher, over the year.
    constexpr int kEntries = 200000;
    db::Connection& y = *ctx().gCnYear;
    y.execute("BEGIN");
    y.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, GrpId, ActId, "
              "ActEffect, DocAmt, DocRmk, UserId, CostId) SELECT i + 1, '67', 'R', i, 1, 1, '1', 1, "
              "date('2024-04-01', '+' || (i * 365 / ?) || ' days'), 2, 1, '1', 10, '', -1, 1 FROM n",
              {kEntries, kEntries + 1});
    y.execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId) "
              "SELECT File1Id, File1Id, 4, 50, '2', 10, 1 FROM File1 WHERE File1Id > 1");
    y.execute("COMMIT");

    QWidget* w = ledgerWithListDown(true);
    ASSERT_TRUE(w);
    key(Qt::Key_O, Qt::AltModifier, 300);
    QWidget* screen = waitForOtherWindow(w, 120000);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->objectName(), "frmLedger");
    ASSERT_TRUE(waitFor([&] { return hasKeyboard(screen) && focusName() == "lvwLedger"; }, 30000))
        << "focus " << focusName().toStdString();
    auto* list = qobject_cast<ui::RunList*>(focus());
    ASSERT_TRUE(list);
    // The opening line, the payment and every receipt, then the two totals.
    EXPECT_EQ(list->rowCount(), 1 + 1 + kEntries + 2);
    EXPECT_EQ(list->selectedRow(), 0);
    EXPECT_EQ(list->text(0, 3), "Opening Balance");
    EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0) << "the first page is not at the top";
    EXPECT_EQ(list->text(1, 0), "01/04/2024");
    EXPECT_EQ(list->text(1, 1), "R1");
    EXPECT_EQ(list->text(1, 6), "10.00");
    EXPECT_EQ(list->text(1, 7), "10.00Cr");
    shot(QStringLiteral("ledger-busy-account"));
    // Down a page and to the end by the keys, the totals last.
    key(Qt::Key_PageDown, Qt::NoModifier, 100);
    EXPECT_GT(list->selectedRow(), 5);
    key(Qt::Key_End, Qt::ControlModifier, 200);
    EXPECT_EQ(list->selectedRow(), list->rowCount() - 1);
    EXPECT_EQ(list->text(list->rowCount() - 1, 4), "Grand Total");
    EXPECT_EQ(list->text(list->rowCount() - 2, 5), "200");
    EXPECT_EQ(list->text(list->rowCount() - 2, 6), QString::number(10 * kEntries));
}

TEST_F(LedgerKeysTest, EscInADroppedListClosesTheListAlone)
{
    for (const DroppedList& l : kLists) {
        SCOPED_TRACE(l.name);
        QPointer<QWidget> w = ledgerWithListDown(l.cost);
        ASSERT_TRUE(w);
        key(Qt::Key_Escape, Qt::NoModifier, 300);
        EXPECT_TRUE(waitFor([] { return !dropped(); }));
        ASSERT_TRUE(w) << "the window went with its list";
        EXPECT_TRUE(w->isVisible()) << "the window went with its list";
        EXPECT_EQ(focusName(), l.name);
        EXPECT_TRUE(hasKeyboard(w));
        // With no list down Esc is the window's Close.
        key(Qt::Key_Escape, Qt::NoModifier, 300);
        EXPECT_TRUE(waitFor([&] { return !w || !w->isVisible(); }));
        closeAllWindows();
    }
}

// The trial balance's criteria close by Esc from each of their stops, as
// every window does: a dropped list first closes alone.
TEST_F(LedgerKeysTest, EscClosesTheTrialBalanceCriteriaFromEveryStop)
{
    const auto open = [this] {
        QPointer<QWidget> w = openByMenuKeys(QStringLiteral("mnuTL2"));
        EXPECT_TRUE(w && w->objectName() == "rptTotBal");
        EXPECT_TRUE(waitFor([] { return focusName() == "cboCost"; })) << focusName().toStdString();
        return w;
    };
    const auto tab = [] {
        if (dropped()) {
            key(Qt::Key_Escape, Qt::NoModifier, 100);
            EXPECT_TRUE(waitFor([] { return !dropped(); }));
        }
        const QString from = focusName();
        key(Qt::Key_Tab, Qt::NoModifier, 100);
        EXPECT_TRUE(waitFor([&] { return focusName() != from; })) << from.toStdString();
    };
    // The stops, Tab after Tab from the cost centre round to it.
    QStringList stops{QStringLiteral("cboCost")};
    {
        QPointer<QWidget> w = open();
        ASSERT_TRUE(w);
        for (int i = 0; i < 20; ++i) {
            tab();
            if (focusName() == stops.front())
                break;
            stops << focusName();
        }
        closeAllWindows();
    }
    ASSERT_GT(stops.size(), 3) << stops.join(' ').toStdString();
    for (int i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(stops[i].toStdString());
        QPointer<QWidget> w = open();
        ASSERT_TRUE(w);
        for (int k = 0; k < i; ++k)
            tab();
        ASSERT_EQ(focusName(), stops[i]);
        if (dropped()) {
            key(Qt::Key_Escape, Qt::NoModifier, 100);
            ASSERT_TRUE(waitFor([] { return !dropped(); }));
        }
        key(Qt::Key_Escape, Qt::NoModifier, 200);
        EXPECT_TRUE(waitFor([&] { return !w || !w->isVisible(); })) << "open with the keyboard in " << stops[i].toStdString();
        closeAllWindows();
    }
}

TEST_F(LedgerKeysTest, AltSInAVouchersDateBoxSavesAsFromTheNarration)
{
    QWidget* w = openByMenu(QStringLiteral("mnuRctVoc1"));
    ASSERT_TRUE(w);
    auto* receipt = qobject_cast<vouchers::VoucherShell*>(w);
    ASSERT_TRUE(receipt);
    // A new voucher: prefix, number, Enter and Yes.
    receipt->txtDocNo[0]->setFocus();
    ASSERT_TRUE(waitFor([&] { return receipt->txtDocNo[0]->hasFocus(); }));
    type("R");
    key(Qt::Key_Return);
    type("1");
    scripted().setLenient(false);
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    key(Qt::Key_Return, Qt::NoModifier, 200);
    ASSERT_TRUE(waitFor([] { return !scripted().pending(); }));
    scripted().setLenient(true);
    // New leaves the keyboard in the date box; a date inside the year.
    EXPECT_EQ(focusName(), "dtpDate");
    receipt->dtpDate->setValue(QDate(2024, 6, 1));
    // Nothing typed: the save refuses for want of the account, from the
    // date box where New left the keyboard, from the narration, from the
    // date box with a date typed into it (the typed date is kept) and with
    // its calendar dropped.
    struct Case {
        QWidget* box;
        const char* typed;
        bool calendar;
        QDate date;  // the voucher's date after the key (invalid: as before)
    } cases[] = {
        {receipt->dtpDate, "", false, {}},
        {receipt->txtRmk, "", false, {}},
        {receipt->dtpDate, "05062024", false, QDate(2024, 6, 5)},
        {receipt->dtpDate, "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " typed '" + c.typed + "'");
        if (focus() != c.box)
            c.box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([&] { return focus() == c.box; }));
        type(QString::fromLatin1(c.typed));
        if (c.calendar) {
            ui::dropDown(focus());  // as a click on its arrow drops it
            ASSERT_TRUE(waitFor([] { return dropped(); }));
        }
        const QDate date = c.date.isValid() ? c.date : receipt->dtpDate->value();
        const size_t before = saidSoFar();
        key(Qt::Key_S, Qt::AltModifier, 300);
        EXPECT_TRUE(waitFor([&] { return saidSince(before).contains("Enter Account name."); }))
            << "said " << saidSince(before).join(u'|').toStdString() << " focus " << focusName().toStdString();
        EXPECT_FALSE(dropped()) << "the calendar stayed down";
        EXPECT_EQ(receipt->dtpDate->value(), date);
        EXPECT_EQ(receipt->dtpDate->text().contains(u's', Qt::CaseInsensitive), false) << "the letter was typed";
        EXPECT_TRUE(receipt->cmdVchr[6]->isEnabled());
    }
}

} // namespace
} // namespace vv::test
