// The invoice's header as a clerk drives it: the cash account picked from the
// dropped party list and saved at once is the bill's party; a bill started
// after another keeps none of its area or salesman; a party added from the
// name box is added in the account master in front, and the invoice gets the
// keyboard back when the master closes.

#include "app/windowregistry.h"
#include "salesinvoice/salesinvoice_fixture.h"

#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

class SalesHeaderTest : public SalesInvoiceTest {
protected:
    // A new bill "C"/no dated 1 June 2024.
    static void newBill(FrmSalesPhrmI& w, int no)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.TxtDocPrefix->setText("C");
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
        w.runCommand(ItemDocWindow::CmdNew);
        ASSERT_EQ(w.TxtDocNo->text(), QString::number(no));
        w.DTPDate->setValue(QDate(2024, 6, 1));
    }
    static void creditParty(FrmSalesPhrmI& w)
    {
        w.optCredit->click();
        w.TxtParty->setText("R1");
        ASSERT_TRUE(w.TxtParty_Validate());
    }
    static void line(FrmSalesPhrmI& w)
    {
        typeCell(w, 1, colPrdCode, "LT");
        typeCell(w, 1, colRate, "10");
    }
    static void save(FrmSalesPhrmI& w)
    {
        ModalCloser billwise;
        w.activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Idle; }, 3000));
    }
    static QStringList bills(const QString& columns)
    {
        return dumpRows(*ctx().gCnYear, "Select " + columns + " from SP where DocId = 93 order by DocNo");
    }
};

TEST_F(SalesHeaderTest, PartyPickedFromTheListAndSavedAtOnceIsTheParty)
{
    FrmSalesPhrmI* w = open(93);
    newBill(*w, 1);
    ASSERT_TRUE(w->optCash->isChecked());
    line(*w);
    // Entering the code box on a cash bill puts the cash account in.
    w->TxtParty->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtParty->hasFocus(); }, 2000));
    EXPECT_EQ(w->TxtParty->text(), "CASH");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 1);
    // The name list drops down; the party is picked with the arrows and
    // Enter, and F6 follows at once.
    const int ramesh = w->CmbParty->findText("Ramesh Stores");
    ASSERT_GT(ramesh, 0);
    w->CmbParty->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CmbParty->view()->isVisible(); }, 2000));
    QTest::keyClick(w->CmbParty->view(), Qt::Key_Home);
    for (int i = 0; i < ramesh; ++i)
        QTest::keyClick(w->CmbParty->view(), Qt::Key_Down);
    QTest::keyClick(w->CmbParty->view(), Qt::Key_Return);
    ASSERT_EQ(w->CmbParty->currentText(), "Ramesh Stores");
    save(*w);
    EXPECT_EQ(bills("Act1Id, CNTId"), QStringList{"1|40"});
}

TEST_F(SalesHeaderTest, NextBillKeepsNoAreaOrSalesmanOfTheOneBefore)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO AreaMst (AreaId, NewId, AreaName) VALUES (7, 1, 'NORTH')");
    m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES (60, 1, 'Suresh', 23, 'S1')");
    FrmSalesPhrmI* w = open(93);
    w->FillLists();
    newBill(*w, 1);
    creditParty(*w);
    w->CboArea->setEditText("NORTH");
    ASSERT_TRUE(w->CboArea_Validate());
    w->TxtSalCode->setText("S1");
    ASSERT_TRUE(w->TxtSalCode_Validate());
    line(*w);
    save(*w);
    newBill(*w, 2);
    creditParty(*w);
    line(*w);
    save(*w);
    EXPECT_EQ(bills("DocNo, RemvTime, SManId"), (QStringList{"1|7|60", "2|0|0"}));

    // Bill 2 shown again has no area or salesman; bill 1 its own.
    w->TxtDocPrefix->setText("C");
    w->TxtDocNo->clear();
    w->cmdUp->click();
    ASSERT_EQ(w->TxtDocNo->text(), "1");
    EXPECT_EQ(w->CboArea->currentText(), "NORTH");
    EXPECT_EQ(w->TxtSalCode->text(), "S1");
    w->cmdUp->click();
    ASSERT_EQ(w->TxtDocNo->text(), "2");
    EXPECT_EQ(w->CboArea->currentText(), "");
    EXPECT_EQ(w->TxtSalCode->text(), "");
}

TEST_F(SalesHeaderTest, PartyAddedFromTheNameBoxIsAddedInFrontAndTheBillGetsTheKeyboardBack)
{
    QMdiArea* mdi = mainWindow->findChild<QMdiArea*>();
    ASSERT_TRUE(mdi);
    logInAsSuperUser();
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    auto* w = qobject_cast<FrmSalesPhrmI*>(mainWindow->openWindow("FrmSalesPhrmI"));
    ASSERT_TRUE(w);
    QTest::qWait(20);
    w->TxtDocPrefix->setText("C");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
    w->runCommand(ItemDocWindow::CmdNew);
    w->optCredit->click();
    w->CmbParty->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CmbParty->hasFocus() || w->CmbParty->view()->isVisible(); }, 2000));
    w->CmbParty->hidePopup();
    w->CmbParty->setEditText("Mohan Medicals");
    scripted().expect("There is no party with this name.", ui::vbYes);
    w->TxtDueDays->setFocus();  // leaving the name box
    ASSERT_TRUE(QTest::qWaitFor([&] { return app::WindowRegistry::instance().shared("frmActMst"); }, 2000));
    QWidget* master = app::WindowRegistry::instance().shared("frmActMst");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi->activeSubWindow() && mdi->activeSubWindow()->widget() == master; },
                                2000));
    QTest::qWait(50);  // nothing queued brings the bill forward again
    EXPECT_EQ(mdi->activeSubWindow()->widget(), master);
    EXPECT_TRUE(master->isAncestorOf(QApplication::focusWidget()));

    // The master closed without saving: the bill is in front with its name box.
    scripted().setLenient(true);
    qobject_cast<QMdiSubWindow*>(master->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi->activeSubWindow() && mdi->activeSubWindow()->widget() == w; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->CmbParty->hasFocus() || w->CmbParty->isAncestorOf(QApplication::focusWidget()); },
                                2000));
}

// Party names sort without regard to case: capitals and mixed case together.
TEST_F(SalesHeaderTest, PartyListSortsNamesWithoutRegardToCase)
{
    ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                          "VALUES (41, 1, 'ABC TRADERS', 100, 'A1'), (42, 1, 'ZENITH AGENCY', 100, 'Z1')");
    FrmSalesPhrmI* w = open(93);
    w->FillLists();
    for (QRadioButton* option : {w->optCredit, w->optCash}) {
        option->click();
        QStringList names;
        for (int i = 0; i < w->CmbParty->count(); ++i)
            names << w->CmbParty->itemText(i);
        SCOPED_TRACE(names.join(", ").toStdString());
        const QStringList expected{"ABC TRADERS", "Cash Account", "Ramesh Stores", "ZENITH AGENCY"};
        for (int i = 1; i < expected.size(); ++i)
            EXPECT_LT(names.indexOf(expected[i - 1]), names.indexOf(expected[i])) << expected[i].toStdString();
    }
}

// The godown, cost-centre and area lists are ordered by name without regard
// to case; a computer without defaults of its own takes the first of each.
TEST_F(SalesHeaderTest, HeaderListsSortNamesWithoutRegardToCase)
{
    ctx().gCnMst->execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'Zonal'), (3, 1, 'central')");
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'depot'), (3, 1, 1, 'Annex')");
    ctx().gCnMst->execute("INSERT INTO AreaMst (AreaId, NewId, AreaName) VALUES (1, 1, 'West'), (2, 1, 'north'), (3, 1, 'East')");
    qputenv("COMPUTERNAME", "OTHERDESK");
    scripted().setLenient(true);  // the notice of a computer without defaults
    FrmSalesPhrmI* w = open(93);
    scripted().setLenient(false);
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        out.removeAll(QString());
        return out;
    };
    EXPECT_EQ(items(w->CboGdn), (QStringList{"central", "MAIN GODOWN", "Zonal"}));
    EXPECT_EQ(items(w->CboCost), (QStringList{"Annex", "depot", "MAIN"}));
    EXPECT_EQ(items(w->CboArea), (QStringList{"East", "north", "West"}));
    EXPECT_EQ(w->CboGdn->currentText(), "central");
    EXPECT_EQ(w->CboCost->currentText(), "Annex");
}

} // namespace
} // namespace vv::test
