// The buttons a clerk must press to finish a day's work, pressed by the
// keyboard alone: the bill-wise adjustment's Save & Close after a party's
// bill, the voucher's Save & Print, and the boxes and lists between them.

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "common/context.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/FrmSalesPhrmI.h"
#include "entries/sales/salesgrid.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/reportlist.h"
#include "reports/tax/taxscreens.h"
#include "support/clerk_keys.h"
#include "support/desktop_fixture.h"
#include "support/sales_masters.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vv;

namespace {

using entries::FrmBilAdjDoc;
using entries::sales::FrmSalesPhrmI;

class ButtonKeys : public test::DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        test::addSalesMasters();
    }
};

// A party's bill typed and saved with F6 brings the adjustment up with the
// keyboard in it; its Save & Close, reached by Tab and pressed by Enter or
// Space, or pressed by its letter, stores the bill's own open item (the
// party has none to adjust against) and hands the keyboard back to the bill.
TEST_F(ButtonKeys, BillWiseSaveAndCloseEndsAPartysSale)
{
    const struct {
        const char* how;
        bool byTab;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Tab to it, Enter", true, Qt::Key_Return, Qt::NoModifier},
        {"Tab to it, Space", true, Qt::Key_Space, Qt::NoModifier},
        {"its letter", false, Qt::Key_S, Qt::AltModifier},
    };
    auto* bill = qobject_cast<FrmSalesPhrmI*>(openByMenu(QStringLiteral("mnuSales1")));
    ASSERT_TRUE(bill);
    QPointer<FrmSalesPhrmI> guard(bill);
    int no = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ++no;
        bill->TxtDocPrefix->setFocus();
        ASSERT_TRUE(waitFor([&] { return bill->TxtDocPrefix->hasFocus(); }));
        type(QStringLiteral("s"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return bill->TxtDocNo->hasFocus(); }));
        EXPECT_EQ(bill->TxtDocNo->text(), QString::number(no));
        test::scripted().expect(QStringLiteral("Do you want to add new Sales bill?"), ui::vbYes, QStringLiteral("Question"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return bill->docState() == entries::ItemDocWindow::DocState::New; }));
        bill->DTPDate->setValue(QDate(2024, 6, 1));
        bill->optCredit->click();
        bill->TxtParty->setFocus();
        type(QStringLiteral("r1"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !bill->TxtParty->hasFocus(); }));
        ASSERT_NO_FATAL_FAILURE(test::typeGridCell(bill->FG, 1, entries::sales::colPrdCode, QStringLiteral("lt")));
        ASSERT_NO_FATAL_FAILURE(test::typeGridCell(bill->FG, 1, entries::sales::colQty, QStringLiteral("5")));
        ASSERT_NO_FATAL_FAILURE(test::typeGridCell(bill->FG, 1, entries::sales::colRate, QStringLiteral("10")));

        later([] { key(Qt::Key_F6); });
        QString openedOn, pressedOn;
        int tabs = 0;
        const bool done = watch([&] {
            auto* dlg = qobject_cast<FrmBilAdjDoc*>(QApplication::activeModalWidget());
            if (dlg && openedOn.isEmpty()) {
                if (!hasKeyboard(dlg))
                    return false;
                openedOn = focusName();
            }
            if (dlg) {
                if (!c.byTab || focusName() == QLatin1String("CmdSaveClose")) {
                    if (pressedOn.isEmpty()) {
                        pressedOn = focusName();
                        later([&c] { key(c.key, c.modifiers); });
                    }
                } else if (tabs < 8 && hasKeyboard(dlg)) {
                    ++tabs;
                    later([] { key(Qt::Key_Tab); });
                }
                return false;
            }
            return !openedOn.isEmpty() && bill->docState() == entries::ItemDocWindow::DocState::Idle
                   && hasKeyboard(bill);
        });
        EXPECT_TRUE(done) << "opened on " << openedOn.toStdString() << ", pressed on " << pressedOn.toStdString()
                          << ", tabs " << tabs;
        EXPECT_FALSE(openedOn.isEmpty()) << "the adjustment never had the keyboard";
        if (c.byTab)
            EXPECT_EQ(pressedOn, QStringLiteral("CmdSaveClose"));
        ASSERT_TRUE(guard);
    }
    // Each bill of 50.00 stands open on the party, whole.
    EXPECT_EQ(test::dumpRows(*ctx().gCnYear, "Select DocNo, ActId, ActEffect, DocAmt from AgA1 where DocId = 93 order by DocNo"),
              (QStringList{"1|40|1|50", "2|40|1|50", "3|40|1|50"}));
    EXPECT_EQ(test::dumpRows(*ctx().gCnYear, "Select count(*) from AgA2"), QStringList{"0"});
}

// Each window's button by its letter, wherever the keyboard is in the
// window: the voucher's Save & Print in a new voucher, the purchase and
// sales windows' Close.
TEST_F(ButtonKeys, TheButtonsLetterPressesIt)
{
    test::scripted().setLenient(true);
    const struct {
        const char* menu;
        const char* button;
        Qt::Key letter;
        bool newDocument;  // a new voucher: the button is on only there
    } cases[] = {
        {"mnuRctVoc1", "cmdVchr_5", Qt::Key_A, true},
        {"mnuPurch1", "cmdClose", Qt::Key_L, false},
        {"mnuSales1", "cmdClose", Qt::Key_L, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        QWidget* w = openByMenu(QString::fromLatin1(c.menu));
        ASSERT_TRUE(w);
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        if (c.newDocument) {
            test::scripted().setLenient(false);
            test::scripted().expect(QStringLiteral("Do you want to add new voucher?"), ui::vbYes);
            key(Qt::Key_Return);
            key(Qt::Key_Return, Qt::NoModifier, 200);
            test::scripted().verify();
            test::scripted().setLenient(true);
        }
        ASSERT_TRUE(button->isEnabled());
        QSignalSpy pressed(button, &QPushButton::clicked);
        const QString in = focusName();
        // Whatever the button asks or refuses is answered as it comes.
        later([&c] { key(c.letter, Qt::KeyboardModifiers(Qt::AltModifier)); });
        EXPECT_TRUE(watch([&] { return pressed.count() > 0; }, 3000)) << "with the keyboard in " << in.toStdString();
        endModals();
        closeAllWindows();
    }
}

// The product-wise tax register's account box drops its list on entry; Tab
// and Enter leave it for the tax type, Shift+Tab comes back.
TEST_F(ButtonKeys, TheRegistersAccountBoxIsLeftByTabAndEnter)
{
    test::scripted().setLenient(true);
    QWidget* w = openByMenu(QStringLiteral("mnuTaxRegSalPrd2"));
    ASSERT_TRUE(w);
    auto* account = w->findChild<QComboBox*>(QStringLiteral("CmbActSal"));
    ASSERT_TRUE(account);
    for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
        // Shift+Tab brought the keyboard back the second time round.
        if (focus() != account)
            account->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([&] { return focus() == account && QApplication::activePopupWidget(); }));
        key(Qt::Key_Down);
        key(leave, Qt::NoModifier, 100);
        EXPECT_TRUE(waitFor([] { return focusName() == QLatin1String("CboTax"); })) << focusName().toStdString();
        key(Qt::Key_Backtab, Qt::ShiftModifier, 100);
        EXPECT_TRUE(waitFor([&] { return focus() == account; })) << focusName().toStdString();
    }
    endModals();
}

// The VAT screen's list is reached by Tab and its lines go by the arrow and
// page keys.
TEST_F(ButtonKeys, TheVatScreensListIsReachedAndScrolledByKeys)
{
    reports::TaxScreenCriteria c;
    c.FrDate = QDate(2024, 4, 1);
    c.ToDate = QDate(2025, 3, 31);
    auto* screen = new reports::RptLvTax(c, nullptr);
    std::vector<reports::ScreenLine> lines(80);
    for (size_t i = 0; i < lines.size(); ++i)
        for (int col = 0; col < screen->list->columnCount(); ++col)
            lines[i].cells << QStringLiteral("%1.%2").arg(i + 1).arg(col);
    screen->setLines(lines);
    app::showInMainWindow(screen);
    ASSERT_TRUE(waitFor([&] { return hasKeyboard(screen); }));
    ui::ReportList* list = screen->list;
    for (int i = 0; i < 12 && focus() != list; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focus(), list) << "Tab never reaches the list";
    auto row = [list] { return list->indexOfTopLevelItem(list->currentItem()); };
    key(Qt::Key_Home);
    EXPECT_EQ(row(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(row(), 1);
    key(Qt::Key_PageDown);
    EXPECT_GT(row(), 2);
    key(Qt::Key_End);
    EXPECT_EQ(row(), 79);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(row(), 78);
    EXPECT_EQ(focus(), list);
}

} // namespace
