/*
 * Checks the search dialogs for accounts and account groups together with the master windows they
 * serve. A dialog is built on its master: picking a row hands over the id, closing without a pick
 * clears the master, and afterSearch() then brings the master's fields and buttons into line.
 * Tests that build a dialog by hand call afterSearch() themselves where they need it, while the
 * one that presses the master's search button gets the whole round. Other checks cover which rows
 * are listed and in what order.
 */
#include "accounts_fixture.h"
#include "masters/accounts/acctsearch.h"
#include "masters/accounts/frmActGrpMst.h"
#include "masters/accounts/frmActMst.h"
#include "masters/accounts/frmSrchAct.h"
#include "settings/actdef1.h"

using namespace vv;
using namespace vv::masters;
using vv::test::scripted;

namespace {

class SrchActTest : public vv::test::AccountsTest {
protected:
    // Takes the code as a db::Value so that a null can be stored as well as text.
    void addAccount(int id, int company, const QString& name, int group, const db::Value& code)
    {
        mst().execute("insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values (?, ?, ?, ?, ?)",
                      {id, company, name, group, code});
    }
    static QStringList listed(ui::ReportList* list)
    {
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r)
            out << list->text(r, 0) + "|" + list->text(r, 1) + "|" + list->text(r, 2);
        return out;
    }
};

TEST_F(SrchActTest, AccountListSkipsGroupZeroAndOtherCompaniesAndTrimsNames)
{
    mst().execute("delete from ActMst where ActId not in (1, 25)");  // 25 stands under group 0
    addAccount(31, 1, "  ZEBRA MEDICALS ", 4, nullptr);
    addAccount(32, 1, "ANAND STORES", 5, "10");
    addAccount(33, 1, "BHARAT AGENCIES", 5, "9");
    addAccount(34, 2, "OTHER FIRM", 4, "1");
    // Accounts 1, 31, 32 and 33 remain: 25 falls out by its group and 34 by its company.
    EXPECT_EQ(accountSearchRows(mst(), 1).size(), 4u);

    frmActMst master;
    frmSrchAct dialog(&master);
    EXPECT_EQ(dialog.windowTitle(), "Search Accounts");
    ui::ReportList* list = dialog.list();
    EXPECT_EQ(list->columnCaption(0), "Act Name");
    // The id column has no width but still holds its text, by which the test finds a row further
    // down.
    EXPECT_EQ(list->colWidth(2), 0);
    // Stored names with outer blanks sort by the stored text.
    EXPECT_EQ(listed(list), (QStringList{"ZEBRA MEDICALS||31", "ANAND STORES|10|32", "BHARAT AGENCIES|9|33",
                                         "Cash Account||1"}));
    emit list->columnClick(1);
    QStringList codes;
    for (int r = 0; r < list->rowCount(); ++r)
        codes << list->text(r, 1);
    EXPECT_EQ(codes, (QStringList{"", "", "10", "9"}));  // as text

    // Sorting has moved the rows, so the account is looked up by its id and not by position.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->text(r, 2) == "31")
            list->setSelectedRow(r);
    dialog.select();
    EXPECT_EQ(id(&master), "31");
    // The id is already handed over; after this call the name shows as stored, outer blanks
    // included, unlike in the list.
    master.afterSearch();
    EXPECT_EQ(txt(&master, "txtActName")->text(), "  ZEBRA MEDICALS ");
}

TEST_F(SrchActTest, EmptyListIsDisabledAndCloseReturnsTheMasterToIdle)
{
    mst().execute("delete from ActMst");
    mst().execute("delete from ActGrpMst");
    frmActGrpMst groups;
    {
        frmSrchActGrp dialog(&groups);
        EXPECT_EQ(dialog.windowTitle(), "Search Account Group");
        EXPECT_EQ(dialog.list()->rowCount(), 0);
        EXPECT_FALSE(dialog.list()->isEnabled());
        EXPECT_FALSE(btn(&dialog, "cmdSelect")->isEnabled());
        EXPECT_TRUE(btn(&dialog, "cmdClose")->isEnabled());
    }
    // All groups are deleted, so an account could not be given one; the message is queued before
    // the account master is built and New is pressed.
    scripted().expect("There is no group defined. First add some group then proceed", ui::vbOK, "Information message");
    frmActMst master;
    click(&master, "cmdNew");
    type(&master, "txtActName", "half typed");
    type(&master, "txtActCode", "HT");
    {
        frmSrchAct dialog(&master);
        EXPECT_FALSE(dialog.list()->isEnabled());
        EXPECT_FALSE(btn(&dialog, "cmdSelect")->isEnabled());
        dialog.select();  // nothing to pick
        click(&dialog, "cmdClose");
    }
    EXPECT_TRUE(id(&master).isEmpty());
    EXPECT_TRUE(txt(&master, "txtActName")->text().isEmpty());
    EXPECT_TRUE(txt(&master, "txtActCode")->text().isEmpty());
    // With no id to load, the master has to leave the new mode begun above and go back to idle.
    master.afterSearch();
    EXPECT_EQ(enabledButtons(&master), (QStringList{"New", "Search", "Close"}));
    EXPECT_FALSE(master.isNewMode());
}

TEST_F(SrchActTest, GroupDialogPicksIntoTheGroupMasterFromItsButton)
{
    frmActGrpMst* w = openFromMenu<frmActGrpMst>("mnuActGrpMst1");
    // Registered before the click, because a modal dialog keeps the click from returning until it
    // is closed.
    whenModal([](QDialog* d) {
        auto* list = d->findChild<ui::ReportList*>("lvS");
        ASSERT_EQ(list->rowCount(), 24);
        EXPECT_EQ(list->text(0, 0), "Bank Accounts");
        int row = -1;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->text(r, 0) == "Sundry Debtors")
                row = r;
        ASSERT_GE(row, 0);
        emit list->itemDblClick(row);  // the first row is the selected one
    });
    click(w, "cmdSearch");
    EXPECT_EQ(id(w), "4");
    EXPECT_EQ(txt(w, "txtGrpName")->text(), "Sundry Debtors");

    // Closed by its close box: nothing picked, the master goes idle.
    whenModal([](QDialog* d) { d->close(); });
    click(w, "cmdSearch");
    EXPECT_TRUE(id(w).isEmpty());
    EXPECT_TRUE(txt(w, "txtGrpName")->text().isEmpty());
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));
}

// Group names of mixed case read alphabetically whatever their case, in the
// account master's group list, the group search and the bye-down group list.
TEST_F(SrchActTest, GroupListsOrderNamesWithoutRegardToCase)
{
    mst().execute("delete from ActGrpMst where NewId = 1");
    mst().execute("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpCode, ActGrpType) values "
                  "(41, 1, 'bank', 'B1', 'ASST'), (42, 1, 'Cash', 'C1', 'LIAB'), (43, 1, 'agency', 'A1', 'PERS')");
    // A comparison by character code would put Cash first, as capitals come before small letters
    // there.
    const QStringList expected{"agency", "bank", "Cash"};

    frmActMst master;
    QStringList combo;
    for (int i = 0; i < cbo(&master, "cmbGrp")->count(); ++i)
        combo << cbo(&master, "cmbGrp")->itemText(i);
    EXPECT_EQ(combo, expected);

    frmSrchActGrp dialog(&master);
    QStringList searched;
    for (int r = 0; r < dialog.list()->rowCount(); ++r)
        searched << dialog.list()->text(r, 0);
    EXPECT_EQ(searched, expected);

    QStringList byDown;
    // The groups have the types ASST, LIAB and PERS, and all three have to count as supplier types
    // for the full list to come back.
    for (const settings::ByDnGroup& g : settings::groupsOfTypes(mst(), 1, settings::supplierGroupTypes()))
        byDown << g.name;
    EXPECT_EQ(byDown, expected);
}

} // namespace
