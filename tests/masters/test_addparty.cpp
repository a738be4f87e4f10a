/*
 * Tests AddParty, which opens the account master ready for a new account under a given name and
 * group. The function is called directly, and the window it brings up is then looked for among the
 * main window's children and worked by hand. The cases cover a first opening, a window that
 * already shows an account, a group that is unknown or cannot be read, and a maximised window in
 * front.
 */
#include "accounts_fixture.h"
#include "app/windowregistry.h"
#include "services/masters/accounts/actmstservice.h"
#include "masters/accounts/addparty.h"
#include "masters/accounts/frmActMst.h"

#include <QMdiSubWindow>
#include <QPointer>

using namespace vv;
using namespace vv::masters;
using vv::test::scripted;

namespace {

class AddPartyTest : public vv::test::AccountsTest {
protected:
    // The main window has to be shown, because Qt reports a child as visible only when its parents
    // are visible too.
    void SetUp() override
    {
        AccountsTest::SetUp();
        logInAsSuperUser();
        mainWindow->show();
    }
    // Looks the window up afresh on each call and gives null when none is open.
    frmActMst* master() { return mainWindow->findChild<frmActMst*>(); }
};

TEST_F(AddPartyTest, OpensANewAccountUnderTheTypedNameAndGroup)
{
    AddParty("shree medicals", 4);
    QPointer<frmActMst> w = master();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    EXPECT_TRUE(w->isNewMode());
    EXPECT_EQ(txt(w, "txtActName")->text(), "SHREE MEDICALS");
    // The name is locked because it was handed in by the caller. Only the New button, used at the
    // end of the test, frees it again.
    EXPECT_TRUE(txt(w, "txtActName")->isReadOnly());
    EXPECT_EQ(cbo(w, "cmbGrp")->currentText(), "Sundry Debtors");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Save", "Cancel", "Close"}));
    EXPECT_EQ(w, app::WindowRegistry::instance().shared("frmActMst"));

    type(w, "TxtCity", "Hubballi");
    click(w, "cmdSave");
    EXPECT_EQ(vv::test::dumpRows(mst(), "select ActId, ActName, ActGrpId from ActMst where ActId > 30"),
              QStringList{"31|SHREE MEDICALS|4"});
    // New by the button unlocks the name box again.
    click(w, "cmdNew");
    EXPECT_FALSE(txt(w, "txtActName")->isReadOnly());
}

TEST_F(AddPartyTest, UnknownGroupLeavesTheGroupBoxEmpty)
{
    AddParty("Ravi", 999);
    ASSERT_TRUE(master());
    // An unknown group is not reported at once. The box stays empty and the save asks for a group.
    EXPECT_EQ(cbo(master(), "cmbGrp")->currentIndex(), -1);
    EXPECT_EQ(txt(master(), "txtActName")->text(), "RAVI");
    scripted().expect("Please select account group.", ui::vbOK, "Validation message");
    click(master(), "cmdSave");
}

// The group's name cannot be read: the library's query message, and the new
// account still stands ready under the typed name, its group empty.
TEST_F(AddPartyTest, AnUnreadableGroupFileShowsTheLibraryMessageAndGoesOn)
{
    // Opens the window while the group table can still be read, so the failure falls on the second
    // call, which reuses it.
    AddParty("ravi", 4);
    ASSERT_TRUE(master());
    mst().execute("ALTER TABLE ActGrpMst RENAME TO ActGrpMstAway");
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    AddParty("mohan", 5);
    scripted().verify();
    EXPECT_TRUE(master()->isNewMode());
    EXPECT_EQ(txt(master(), "txtActName")->text(), "MOHAN");
    EXPECT_EQ(cbo(master(), "cmbGrp")->currentIndex(), -1);
    // Gives the table its name back, so nothing that runs later on this database misses it.
    mst().execute("ALTER TABLE ActGrpMstAway RENAME TO ActGrpMst");
}

TEST_F(AddPartyTest, OverAShownAccountCarriesNothingOfIt)
{
    // Group, type and party type all differ from what a new account starts with, so anything
    // carried over would show.
    ActInput in;
    in.name = "OLD PARTY";
    in.groupId = 5;
    in.mType = 3;
    in.partyType = 2;
    in.details.add1 = "Old Street";
    in.details.eccBox = "ECC1";
    SaveActMst(mst(), in, 1, 1, 1);
    frmActMst* w = openFromMenu<frmActMst>("mnuActMst1");
    searchAndPick(w, "OLD PARTY");
    ASSERT_EQ(id(w), "31");
    ASSERT_EQ(txt(w, "TxtAdd1")->text(), "Old Street");

    AddParty("new party", 4);
    EXPECT_EQ(master(), w);
    EXPECT_EQ(mainWindow->findChildren<frmActMst*>().size(), 1);
    EXPECT_TRUE(id(w).isEmpty());
    EXPECT_TRUE(txt(w, "TxtAdd1")->text().isEmpty());
    EXPECT_TRUE(txt(w, "TxtEccNo")->text().isEmpty());
    EXPECT_EQ(cbo(w, "CboMType")->currentText(), "None");
    EXPECT_EQ(cbo(w, "cboActType")->currentText(), "Super Stockist");
    EXPECT_EQ(cbo(w, "cmbGrp")->currentText(), "Sundry Debtors");
    click(w, "cmdSave");
    EXPECT_EQ(vv::test::dumpRows(mst(), "select ActName, ActGrpId from ActMst where ActId = 32"),
              QStringList{"NEW PARTY|4"});
    // The bar at the start is the empty address. After it come 1 for Super Stockist and 4 for
    // None, not the 2 and 3 of the old party.
    EXPECT_EQ(vv::test::dumpRows(mst(), "select MAdd1, MWLL, MType from ActMst join ActDet using (ActId) where ActId = 32"),
              QStringList{"|1|4"});
}

// Over an entry window maximised in the main window the account master comes
// up in front, shown, and its Save and Cancel act.
TEST_F(AddPartyTest, OverAMaximisedWindowTheMasterIsShownAndActs)
{
    QWidget* other = mainWindow->openWindow("frmActGrpMst");
    ASSERT_TRUE(other);
    // The entry form sits inside a QMdiSubWindow, and it is this frame that has to be maximised to
    // cover the area.
    qobject_cast<QMdiSubWindow*>(other->parentWidget())->showMaximized();
    AddParty("kiran agencies", 4);
    QPointer<frmActMst> w = master();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow(), w->parentWidget());
    EXPECT_EQ(txt(w, "txtActName")->text(), "KIRAN AGENCIES");
    click(w, "cmdCancel");
    EXPECT_FALSE(w->isNewMode());
    // Called again after Cancel, the master must come up ready once more. The single row at the
    // end shows that the cancelled round stored nothing.
    AddParty("kiran agencies", 4);
    EXPECT_TRUE(w->isVisible());
    click(w, "cmdSave");
    EXPECT_EQ(vv::test::dumpRows(mst(), "select ActName, ActGrpId from ActMst where ActId > 30"),
              QStringList{"KIRAN AGENCIES|4"});
}

} // namespace
