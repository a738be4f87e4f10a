// A ledger's lines drilled into, on a clerk's desktop: Enter on a bill's
// line shows that bill in its window, also when the window is open already
// with another bill, and over a bill being typed only after the question,
// No keeping what was typed.

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/FrmSalesPhrmI.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "support/clerk_keys.h"
#include "support/desktop_fixture.h"
#include "support/sales_masters.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <optional>

namespace vv::test {
namespace {

using entries::sales::FrmSalesPhrmI;

const QString kLeaveQuestion =
    QStringLiteral("The document on the screen is not saved. Leave it and show the document asked for?");

class DrillDownTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        scripted().setLenient(true);
        addSalesMasters();
        // S1 of 1 June: 10 strips at 10.00; S2 of 2 June: 4 strips at 25.00; both to Ramesh Stores.
        m_s1 = storeBill(1, QDate(2024, 6, 1), 10, 10);
        m_s2 = storeBill(2, QDate(2024, 6, 2), 4, 25);
    }

    static qint64 storeBill(qint64 no, const QDate& date, double qty, double rate)
    {
        itemdocs::ItemLine l;
        l.SrNo = 1;
        l.PrdId = 501;
        l.UnitId = 1;
        l.Qty = qty;
        l.Rate = rate;
        l.Qty4 = rate;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        itemdocs::ItemDoc d;
        d.DocPref = "S";
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = 93;
        d.DocDate = date;
        d.Act1Id = d.CNTId = 40;
        d.DueDays = "0";
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = date;
        d.lines = {l};
        d.netAmount = qty * rate;
        const itemdocs::SaveResult r =
            itemdocs::ItemDocWriter(*ctx().gCnYear, *ctx().gCnMst).save(d, itemdocs::salesProfile(93));
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }

    // Ramesh Stores' ledger by its menu item: the code typed, Enter through
    // the name and the cost centre, Alt+O.
    QWidget* ledger()
    {
        QWidget* w = openByMenu(QStringLiteral("mnuLedg2"));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        EXPECT_EQ(focusName(), "txtActCode");
        type(QStringLiteral("R1"));
        key(Qt::Key_Return, Qt::NoModifier, 200);
        auto* name = w->findChild<QComboBox*>(QStringLiteral("cmbActName"));
        EXPECT_TRUE(waitFor([&] { return QApplication::activePopupWidget(); }));
        EXPECT_EQ(name->currentText(), "Ramesh Stores");
        key(Qt::Key_Return, Qt::NoModifier, 200);
        EXPECT_TRUE(waitFor([&] { return QApplication::activePopupWidget(); }));
        key(Qt::Key_O, Qt::AltModifier, 300);
        QWidget* screen = waitForOtherWindow(w, 20000);
        EXPECT_TRUE(screen);
        if (screen)
            EXPECT_EQ(screen->objectName(), "frmLedger");
        return screen;
    }

    // Back on the ledger's screen (a click on it), `move` to a line (none:
    // the line the cursor stands on) and Enter: the window that then has the keyboard.
    QWidget* drill(QWidget* screen, std::optional<Qt::Key> move)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        EXPECT_TRUE(waitFor([&] { return hasKeyboard(screen); })) << "focus " << focusName().toStdString();
        if (move)
            key(*move, Qt::NoModifier, 100);
        key(Qt::Key_Return, Qt::NoModifier, 300);
        return waitForOtherWindow(screen, 20000);
    }

    qint64 m_s1 = 0, m_s2 = 0;
};

TEST_F(DrillDownTest, EachLineShowsItsBillAskingOverABillBeingTyped)
{
    QWidget* screen = ledger();
    ASSERT_TRUE(screen);
    // The opening line first, then S1 and S2.
    auto* bill = qobject_cast<FrmSalesPhrmI*>(drill(screen, Qt::Key_Down));
    ASSERT_TRUE(bill) << "focus " << focusName().toStdString();
    EXPECT_EQ(bill->lngTrnId, m_s1);
    EXPECT_EQ(bill->TxtDocNo->text(), "1");

    // The second drill-down into the window already open shows the bill asked for.
    ASSERT_EQ(drill(screen, Qt::Key_Down), bill);
    EXPECT_EQ(bill->lngTrnId, m_s2);
    EXPECT_EQ(bill->TxtDocNo->text(), "2");
    EXPECT_EQ(bill->docState(), FrmSalesPhrmI::DocState::Shown);

    // A new bill half typed: Cancel, the prefix and the number proposed
    // taken, then on its first line (a click on the cell) 4 strips of LOOSE TABS.
    key(Qt::Key_F7, Qt::NoModifier, 100);
    ASSERT_TRUE(waitFor([&] { return focus() == bill->TxtDocPrefix; })) << focusName().toStdString();
    key(Qt::Key_A, Qt::KeyboardModifiers(Qt::ControlModifier));
    type(QStringLiteral("S"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_TRUE(waitFor([&] { return focus() == bill->TxtDocNo; })) << focusName().toStdString();
    EXPECT_EQ(bill->TxtDocNo->text(), "3") << "prefix " << bill->TxtDocPrefix->text().toStdString();
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
    key(Qt::Key_Return, Qt::NoModifier, 200);
    ASSERT_TRUE(waitFor([&] { return bill->docState() == FrmSalesPhrmI::DocState::New; }));
    const int code = bill->FG->colOf(QStringLiteral("colPrdCode"));
    const int name = bill->FG->colOf(QStringLiteral("colPrdName"));
    const int qty = bill->FG->colOf(QStringLiteral("colQty"));
    ASSERT_NO_FATAL_FAILURE(typeGridCell(bill->FG, 1, code, QStringLiteral("LT")));
    ASSERT_TRUE(waitFor([&] { return bill->FG->textMatrix(1, name) == "LOOSE TABS"; }));
    ASSERT_NO_FATAL_FAILURE(typeGridCell(bill->FG, 1, qty, QStringLiteral("4")));

    // Up to S1 and Enter: No keeps the bill being typed as it was.
    scripted().expect(kLeaveQuestion, ui::vbNo, "Confirmation Message");
    ASSERT_EQ(drill(screen, Qt::Key_Up), bill);
    EXPECT_FALSE(scripted().pending()) << "the window did not ask";
    EXPECT_EQ(bill->docState(), FrmSalesPhrmI::DocState::New);
    EXPECT_EQ(bill->TxtDocNo->text(), "3");
    EXPECT_EQ(bill->lngTrnId, 0);
    EXPECT_EQ(bill->FG->textMatrix(1, name), "LOOSE TABS");
    EXPECT_EQ(bill->FG->textMatrix(1, qty), "4");

    // Enter again: Yes leaves it and shows S1.
    scripted().expect(kLeaveQuestion, ui::vbYes, "Confirmation Message");
    ASSERT_EQ(drill(screen, std::nullopt), bill);
    EXPECT_FALSE(scripted().pending()) << "the window did not ask";
    EXPECT_EQ(bill->docState(), FrmSalesPhrmI::DocState::Shown);
    EXPECT_EQ(bill->lngTrnId, m_s1);
    EXPECT_EQ(bill->TxtDocNo->text(), "1");
    EXPECT_EQ(ctx().gMdlTrnId, 0);
}

} // namespace
} // namespace vv::test
