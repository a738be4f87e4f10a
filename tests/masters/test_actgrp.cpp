/*
 * Tests the account group master on two levels: the service functions called straight on the
 * fixture's database, and the entry window driven by clicks and keystrokes. Tests plant rows with
 * raw SQL, act through the service or the window, then read the stored row back as one joined
 * string. Message boxes are answered from a script, so each expected box has to be queued before
 * the click that raises it. New groups start at id 31, which is why planted rows begin there and
 * the reserved group tests use the fixture's own rows.
 */
#include "accounts_fixture.h"
#include "services/masters/accounts/actgrpservice.h"
#include "masters/accounts/frmActGrpMst.h"
#include "platform/ui/reportlist.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>

using namespace vv;
using namespace vv::masters;
using vv::test::scripted;

namespace {

const QString kValidation = QStringLiteral("Validation message");

class ActGrpTest : public vv::test::AccountsTest {
protected:
    // Inserts straight into the table, past the checks of SaveActGrp, so a test can plant an
    // unlisted type or a null ActGrpExt. The company goes into NewId, while OldId is fixed at 1
    // and ActGrpRes at 0.
    void addGroup(int id, int company, const QString& name, const QString& code, const QString& type = "ASST",
                  const db::Value& ext = "0")
    {
        mst().execute("insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpRes, ActGrpName, ActGrpType, ActGrpCode, "
                      "MnGrpId, ActGrpExt) values (?, ?, 1, 0, ?, ?, ?, 0, ?)",
                      {id, company, name, type, code, ext});
    }
    frmActGrpMst* openFromMenu() { return AccountsTest::openFromMenu<frmActGrpMst>("mnuActGrpMst1"); }
    // Gives the row as one string with its columns parted by bars, in the order of the select. An
    // expected value such as Chemist's|C'2|SUPL|0|1|1 therefore reads name, code, type, extension,
    // NewId, OldId.
    QStringList row(int id)
    {
        return vv::test::dumpRows(mst(), QString("select ActGrpName, ActGrpCode, ActGrpType, ActGrpExt, NewId, OldId "
                                                 "from ActGrpMst where ActGrpId = %1").arg(id));
    }
};

TEST_F(ActGrpTest, NewGroupTakesTheNextIdAndAtLeast31)
{
    // The first case shows the floor: a largest id of 24 gives 31, not 25. The second shows the
    // plain step from 40 to 41. It runs on the table the first case left, which by then also holds
    // 31.
    struct Case {
        int largest;
        int expected;
    } cases[] = {{24, 31}, {40, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        // Nothing is planted for 24, because that case rests on the groups the fixture already
        // holds.
        if (c.largest > 24)
            addGroup(c.largest, 1, "Largest", "LG");
        EXPECT_EQ(nextActGrpId(mst()), c.expected);
        ActGrpInput in;
        in.name = QString("Group after %1").arg(c.largest);
        in.code = QString("G%1").arg(c.largest);
        // The type is given as a position in the list and stored as a code: 9 becomes CUST here,
        // and further down 0 becomes ASST and 10 becomes SUPL.
        in.typePosition = 9;
        const ActGrpSaved saved = SaveActGrp(mst(), in, 1, 1);
        EXPECT_EQ(saved.fault, ActGrpFault::None);
        EXPECT_EQ(saved.id, c.expected);
        EXPECT_EQ(row(c.expected), QStringList{in.name + "|" + in.code + "|CUST|0|1|1"});
    }
}

TEST_F(ActGrpTest, ChecksCompareTheTextAsStoredCaseAsideWithinTheCompany)
{
    addGroup(31, 1, "ABC", "X1");
    // For groups an empty code counts as a code. This row holds it, so a second group without one
    // is refused, while row 32 itself may keep it.
    addGroup(32, 1, "No Code", "");
    // The apostrophes in name and code must survive the lookup as ordinary text, both when they
    // match this row and when they match nothing.
    addGroup(33, 1, "Doctor's", "D'1");
    // Belongs to company 2, so the same name and code must stay free for company 1.
    addGroup(34, 2, "Other Firm", "OF");
    struct Case {
        const char* what;
        int id;
        QString name, code;
        int type;
        ActGrpFault expected;
    } cases[] = {
        {"no name", 0, "", "N1", 0, ActGrpFault::NoName},
        {"blanks only: a name of blanks is no name", 0, "   ", "N1", 0, ActGrpFault::NoName},
        {"name by case", 0, "abc", "N1", 0, ActGrpFault::NameTaken},
        {"a trailing blank makes another name", 0, "abc ", "N1", 0, ActGrpFault::None},
        {"built-in name", 0, "sundry debtors", "N1", 0, ActGrpFault::NameTaken},
        {"apostrophe name", 0, "DOCTOR'S", "N1", 0, ActGrpFault::NameTaken},
        {"code by case", 0, "New", "x1", 0, ActGrpFault::CodeTaken},
        {"a leading blank makes another code", 0, "New", " x1", 0, ActGrpFault::None},
        {"a code of one blank is not the empty code", 0, "New", " ", 0, ActGrpFault::None},
        {"apostrophe code", 0, "New", "d'1", 0, ActGrpFault::CodeTaken},
        {"second empty code", 0, "New", "", 0, ActGrpFault::CodeTaken},
        {"no type", 0, "New", "N1", -1, ActGrpFault::NoType},
        {"another company's name and code", 0, "other firm", "of", 2, ActGrpFault::None},
        {"own row unchanged", 32, "No Code", "", 3, ActGrpFault::None},
        {"apostrophe elsewhere", 0, "Chemist's", "C'2", 0, ActGrpFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActGrpInput in;
        // Id 0 is a new group, for which every row of the company counts. An existing id leaves
        // that group's own row out of the comparison.
        in.id = c.id;
        in.name = c.name;
        in.code = c.code;
        in.typePosition = c.type;
        EXPECT_EQ(ValidateActGrp(mst(), in, 1), c.expected);
    }
    ActGrpInput in;
    in.name = "Chemist's";
    in.code = "C'2";
    in.typePosition = 10;
    const int id = SaveActGrp(mst(), in, 1, 1).id;
    EXPECT_EQ(row(id), QStringList{"Chemist's|C'2|SUPL|0|1|1"});
    // The input still carries id 0, so the row just saved counts as someone else's and the same
    // name is now refused.
    EXPECT_EQ(ValidateActGrp(mst(), in, 1), ActGrpFault::NameTaken);
}

// The earlier check passes because the clashing row does not exist yet. Only a second check within
// the save can catch it, since the caller's answer is out of date by then.
TEST_F(ActGrpTest, SaveChecksAgainInsideItsTransaction)
{
    ActGrpInput in;
    in.name = "Retailers";
    in.code = "RT";
    in.typePosition = 0;
    ASSERT_EQ(ValidateActGrp(mst(), in, 1), ActGrpFault::None);
    addGroup(31, 1, "RETAILERS", "R2");  // another workstation, meanwhile
    const ActGrpSaved saved = SaveActGrp(mst(), in, 1, 1);
    EXPECT_EQ(saved.fault, ActGrpFault::NameTaken);
    EXPECT_EQ(count("select count(*) from ActGrpMst where ActGrpCode = 'RT'"), 0);
    // A refused save has to end its transaction too, or later statements on this connection would
    // run inside it.
    EXPECT_FALSE(mst().inTransaction());
}

// The tick lives in the first character of ActGrpExt and the rest of the text must be kept: 0XYZ
// becomes 1XYZ. A null extension becomes just 1.
TEST_F(ActGrpTest, TradingTickKeepsTheRestOfTheExtension)
{
    addGroup(31, 1, "Stock Group", "SG", "ASST", "0XYZ");
    addGroup(32, 1, "Null Ext", "NE", "ASST", nullptr);
    for (auto [id, expected] : {std::pair{31, "1XYZ"}, std::pair{32, "1"}}) {
        // The values are id, name, code, type position and the trading tick, in that order.
        ActGrpInput in{id, id == 31 ? "Stock Group" : "Null Ext", id == 31 ? "SG" : "NE", 0, true};
        EXPECT_FALSE(SaveActGrp(mst(), in, 1, 1).gone);
        EXPECT_EQ(mst().query("select ActGrpExt from ActGrpMst where ActGrpId = ?", {id})[0].toString(), expected);
    }
    // No row has id 99. The save must report the group as gone and must not insert it anew.
    ActGrpInput gone{99, "Gone", "GN", 0, false};
    EXPECT_TRUE(SaveActGrp(mst(), gone, 1, 1).gone);
    EXPECT_EQ(count("select count(*) from ActGrpMst where ActGrpId = 99"), 0);
}

TEST_F(ActGrpTest, WindowOpensOnceFromTheMenuAndSavesANewGroup)
{
    QPointer<frmActGrpMst> w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Account Group Master");
    // A second trigger has to come back to the open window, not create another one.
    mainWindow->menuItem("mnuActGrpMst1")->trigger();
    EXPECT_EQ(mainWindow->findChildren<frmActGrpMst*>().size(), 1);
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));
    EXPECT_FALSE(txt(w, "txtGrpName")->isEnabled());
    EXPECT_EQ(cbo(w, "cmbGrpType")->count(), 11);
    EXPECT_EQ(cbo(w, "cmbGrpType")->itemText(3), "Expence");

    click(w, "cmdNew");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Save", "Cancel", "Close"}));
    EXPECT_EQ(id(w), "31");
    EXPECT_EQ(QApplication::focusWidget(), txt(w, "txtGrpName"));
    // Real keystrokes are used so that the apostrophe passes through the box's own input handling.
    QTest::keyClicks(txt(w, "txtGrpName"), "Stockists' Group");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Lets the focus change set off by Return take place before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), txt(w, "txtGrpCode"));
    EXPECT_EQ(txt(w, "txtGrpName")->maxLength(), 50);
    EXPECT_EQ(txt(w, "txtGrpCode")->maxLength(), 20);
    QTest::keyClicks(txt(w, "txtGrpCode"), "STK");
    // The script entry covers one box. The refused save must keep the typed name and code, because
    // the next click on Save stores them without retyping.
    scripted().expect("Please select the Group Type.", ui::vbOK, "validation message");
    click(w, "cmdSave");
    EXPECT_EQ(QApplication::focusWidget(), cbo(w, "cmbGrpType"));
    choose(w, "cmbGrpType", "Customer");
    ctl<QCheckBox>(w, "chkPNL")->setChecked(true);
    click(w, "cmdSave");
    EXPECT_EQ(row(31), QStringList{"Stockists' Group|STK|CUST|1|1|1"});
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));
    EXPECT_TRUE(txt(w, "txtGrpName")->text().isEmpty());

    // A second group named alike by case is refused and keeps what was typed.
    click(w, "cmdNew");
    type(w, "txtGrpName", "stockists' group");
    choose(w, "cmbGrpType", "Asset");
    scripted().expect("This group name already exists.", ui::vbOK, kValidation);
    click(w, "cmdSave");
    EXPECT_EQ(txt(w, "txtGrpName")->text(), "stockists' group");
    // Still being in new mode means the user can correct the name and save again without starting
    // over.
    EXPECT_TRUE(w->isNewMode());
    click(w, "cmdCancel");
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));
}

TEST_F(ActGrpTest, ReservedGroupWarnsBeforeAnEditAndIsNeverDeleted)
{
    frmActGrpMst* w = openFromMenu();
    searchAndPick(w, "Salesmen");
    EXPECT_EQ(id(w), "23");
    EXPECT_EQ(txt(w, "txtGrpCode")->text(), "SM01");
    EXPECT_EQ(cbo(w, "cmbGrpType")->currentText(), "Employee");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Edit", "Del", "Search", "Cancel", "Close"}));

    // Group 23 lies in the reserved range up to 30, so the refusal comes without any question
    // about deleting.
    scripted().expect("Upto 30 are reserved groups names, and can not be deleted.", ui::vbOK, "Information");
    click(w, "cmdDel");
    EXPECT_EQ(id(w), "23");

    // Accounts under it: the in-use message comes first.
    mst().execute("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (31, 1, 'RAVI', 23)");
    scripted().expect("There are some accounts under this group, therefore it can not be deleted.", ui::vbOK,
                      kValidation);
    click(w, "cmdDel");
    EXPECT_EQ(count("select count(*) from ActGrpMst where ActGrpId = 23"), 1);

    // A reserved group may be edited, unlike a reserved account: the box only warns, and the edit
    // and its save go through.
    scripted().expect("This is reserved group name, be carefull to modify this.", ui::vbOK, "Informative message");
    click(w, "cmdEdit");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Save", "Cancel", "Close"}));
    type(w, "txtGrpName", "Salesmen & Agents");
    click(w, "cmdSave");
    EXPECT_EQ(row(23), QStringList{"Salesmen & Agents|SM01|EMPY|0|1|1"});
}

TEST_F(ActGrpTest, UnlistedTypeShowsNoTypeAndIsAskedForOnSave)
{
    addGroup(31, 1, "Old Parties", "OP", "PRTY");
    frmActGrpMst* w = openFromMenu();
    // A group with a listed type is shown first. The empty type box after the second search then
    // proves that nothing of the earlier group is left standing.
    searchAndPick(w, "Cash-in-Hand");
    EXPECT_EQ(cbo(w, "cmbGrpType")->currentText(), "Cash");
    searchAndPick(w, "Old Parties");
    EXPECT_EQ(cbo(w, "cmbGrpType")->currentIndex(), -1);
    click(w, "cmdEdit");
    scripted().expect("Please select the Group Type.", ui::vbOK, "validation message");
    click(w, "cmdSave");
    // The refused save leaves the stored PRTY as it was.
    EXPECT_EQ(row(31), QStringList{"Old Parties|OP|PRTY|0|1|1"});
}

TEST_F(ActGrpTest, DeleteAsksFirstAndReportsAGroupDeletedMeanwhile)
{
    addGroup(31, 1, "Spare", "SP");
    addGroup(32, 1, "Twice", "TW");
    frmActGrpMst* w = openFromMenu();
    searchAndPick(w, "Spare");
    // Answering No must leave the record on screen, so the next click on Del works without a new
    // search.
    scripted().expect("Are you sure you want to delete?", ui::vbNo, "Warning");
    click(w, "cmdDel");
    EXPECT_EQ(id(w), "31");
    scripted().expect("Are you sure you want to delete?", ui::vbYes, "Warning");
    click(w, "cmdDel");
    // The second button, No, is the default, so a stray Return does not delete.
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(count("select count(*) from ActGrpMst where ActGrpId = 31"), 0);
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));

    searchAndPick(w, "Twice");
    // Removes the row behind the window's back, after it was picked and before Del is clicked.
    mst().execute("delete from ActGrpMst where ActGrpId = 32");
    scripted().expect("Are you sure you want to delete?", ui::vbYes, "Warning");
    scripted().expect("Some body else has deleted this record.\r\nPlease search again.");
    click(w, "cmdDel");
    EXPECT_TRUE(id(w).isEmpty());
}

// The id shown on New is only a proposal. Another row takes 31 before the save, so this group is
// stored as 32 and the other row stays untouched.
TEST_F(ActGrpTest, NewIdTakenMeanwhileGoesToTheNextOne)
{
    frmActGrpMst* w = openFromMenu();
    click(w, "cmdNew");
    ASSERT_EQ(id(w), "31");
    addGroup(31, 1, "Elsewhere", "EW");
    type(w, "txtGrpName", "Here");
    type(w, "txtGrpCode", "HR");
    choose(w, "cmbGrpType", "Bank");
    click(w, "cmdSave");
    EXPECT_EQ(row(32), QStringList{"Here|HR|BANK|0|1|1"});
    EXPECT_EQ(row(31), QStringList{"Elsewhere|EW|ASST|0|1|1"});
}

} // namespace
