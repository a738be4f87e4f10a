// Main and sub groups of products: code proposals, the checks of a save in
// their order, and the two dialogs driven as a user drives them.

#include "common/context.h"
#include "masters/products/FrmMGroupAddMaster.h"
#include "masters/products/frmAddPrdGrp.h"
#include "services/masters/products/prdgroups.h"
#include "platform/ui/twips.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

// One case for the proposal: the code numbers in use, in ascending order, and the two characters
// expected.
struct Proposal {
    std::vector<int> numbers;
    const char* code;
};

// Derives from the plain gtest class, so these cases run without a company or a database.
class TwoDigitProposal : public ::testing::TestWithParam<Proposal> {};

TEST_P(TwoDigitProposal, FillsTheFirstGapAfterTheRunFromTheLowestCode)
{
    EXPECT_EQ(proposeTwoDigits(GetParam().numbers), QString::fromLatin1(GetParam().code));
}

// Both ends are included: oneTo(99) gives 99 numbers, oneTo(99, 0) gives 100. A last below from
// gives an empty list.
std::vector<int> oneTo(int last, int from = 1)
{
    std::vector<int> v;
    for (int i = from; i <= last; ++i)
        v.push_back(i);
    return v;
}

// The run starts at the lowest number and ends where the next one is not exactly one higher. So
// {1, 2, 5} gives 03, and {2, 3} gives 04 because the free 1 below the run is not looked at. In
// {1, 1, 2} the repeated 1 already ends the run, which gives 02. After 1 to 99 comes 100, of which
// the last two digits, 00, are kept.
INSTANTIATE_TEST_SUITE_P(Codes, TwoDigitProposal,
                         ::testing::Values(Proposal{{}, "01"}, Proposal{{1}, "02"}, Proposal{{1, 2, 5}, "03"},
                                           Proposal{{2, 3}, "04"}, Proposal{{1, 1, 2}, "02"},
                                           Proposal{oneTo(99), "00"},
                                           // "00" sorts first: the run 0..99 ends at 100 again.
                                           Proposal{oneTo(99, 0), "00"}));

// The helpers insert with plain SQL and so pass by the checks of the save functions. Their default
// company 1 has to be the one the base opens, because the dialog tests insert with it and expect
// the dialogs to find those rows.
class GroupsTest : public OpenCompanyTest {
protected:
    db::Connection& mst() { return *ctx().gCnMst; }
    void mainGroup(int id, const char* name, const char* code, int company = 1)
    {
        mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (?, ?, ?, ?)",
                      {id, company, name, code});
    }
    // The two leading ints are the sub group's own id and then its main group's id. The code is
    // stored as given; nothing here makes its first two digits agree with the main group's code.
    void subGroup(int id, int mainId, const char* name, const char* code, int company = 1)
    {
        mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values (?, ?, ?, ?, ?)",
                      {id, company, mainId, name, code});
    }
};

TEST_F(GroupsTest, CodesAreProposedFromTheCompanysOwnRows)
{
    // With empty tables both series start at 01. The sub group's code is the main group's code
    // followed by two digits of its own, and the main group 01 need not exist for the proposal.
    EXPECT_EQ(nextMainGroupCode(mst(), 1), "01");
    EXPECT_EQ(nextSubGroupCode(mst(), 1, "01"), "0101");

    mainGroup(1, "Tablets", "01");
    mainGroup(2, "Syrups", "02");
    mainGroup(3, "Drops", "05");
    mainGroup(4, "Other firm", "03", 2);  // another company's code counts for nothing
    // The company's own codes are 01, 02 and 05, so the gap at 03 is filled. Counting the other
    // company's 03 would give 04.
    EXPECT_EQ(nextMainGroupCode(mst(), 1), "03");

    subGroup(1, 1, "Pain", "0101");
    subGroup(2, 1, "Fever", "0102");
    subGroup(3, 2, "Cough", "0201");
    subGroup(4, 2, "Other firm", "0103", 2);
    // Each main group has its own series. Under 01 the other company's 0103 is passed over, under
    // 02 only 0201 is in use, and 05 has no sub groups yet and starts at 0501.
    EXPECT_EQ(nextSubGroupCode(mst(), 1, "01"), "0103");
    EXPECT_EQ(nextSubGroupCode(mst(), 1, "02"), "0202");
    EXPECT_EQ(nextSubGroupCode(mst(), 1, "05"), "0501");
}

TEST_F(GroupsTest, ChecksRunInOrderAndCompareTrimmedUpperCasedTexts)
{
    mainGroup(1, "Tablets", "01");
    mainGroup(2, "Syrups", "02");
    mainGroup(3, "Elsewhere", "03", 2);
    subGroup(10, 1, "Pain Relief", "0101");
    subGroup(11, 2, "Cough", "0201");
    subGroup(12, 3, "Elsewhere", "0301", 2);

    // The input holds id, name, code and remark. Id 0 stands for a new group; any other id is the
    // group being edited, whose own row does not count as a duplicate. The case with both name and
    // code taken fixes the order, since only the first fault is returned.
    struct Case {
        const char* what;
        MainGroupInput main;
        GroupFault fault;
    } mains[] = {
        {"blank name", {0, "   ", "04", ""}, GroupFault::EmptyName},
        {"name up to case and blanks", {0, "  tABLETS ", "04", ""}, GroupFault::NameTaken},
        {"own name in another case", {1, "TABLETS", "01", ""}, GroupFault::None},
        {"another company's name", {0, "Elsewhere", "04", ""}, GroupFault::None},
        {"code taken", {0, "Capsules", "02", ""}, GroupFault::CodeTaken},
        {"name checked before code", {0, "syrups", "01", ""}, GroupFault::NameTaken},
        {"empty code passes", {0, "Capsules", "", ""}, GroupFault::None},
    };
    for (const Case& c : mains)
        EXPECT_EQ(checkMainGroup(mst(), 1, c.main), c.fault) << c.what;

    // Here the main group's id follows the sub group's own id. Names and codes are compared over
    // all sub groups of the company, not only those under the same main group: cough is refused
    // under group 1 because group 2 has it, and 0101 is refused under group 2 because group 1 has
    // it.
    struct SubCase {
        const char* what;
        SubGroupInput sub;
        GroupFault fault;
    } subs[] = {
        {"blank name", {0, 1, " ", "0102", ""}, GroupFault::EmptyName},
        {"name of a sub group under another main group", {0, 1, " cough", "0102", ""}, GroupFault::NameTaken},
        {"own name in another case", {10, 1, "PAIN RELIEF", "0101", ""}, GroupFault::None},
        {"code taken", {0, 2, "Cold", "0101", ""}, GroupFault::CodeTaken},
        {"no main group", {0, 0, "Cold", "0102", ""}, GroupFault::NoMainGroup},
        {"another company's name", {0, 1, "Elsewhere", "0102", ""}, GroupFault::None},
    };
    for (const SubCase& c : subs)
        EXPECT_EQ(checkSubGroup(mst(), 1, c.sub), c.fault) << c.what;
}

TEST_F(GroupsTest, SaveChecksAgainInsideItsTransactionAndKeepsNameAsTyped)
{
    mainGroup(1, "Tablets", "01");
    // The name ends in a blank that must reach the table, although comparisons trim it. The
    // apostrophe in the remark has to survive as well.
    const int id = saveMainGroup(mst(), 1, 1, -1, {0, "Syrups ", "02", "it's liquid"});
    EXPECT_EQ(id, 2);
    // Select * also fixes the number and order of the table's columns, so adding a column changes
    // this expected row.
    EXPECT_EQ(dumpRows(mst(), "Select * from PrdGrpMn where PrdGrpMnId = 2"),
              QStringList{"2|1|Syrups |02|it's liquid|1||-1"});
    // EXPECT_THROW would only prove the type of the exception; the fault it carries is needed too.
    // SYRUPS equals the stored name once that is trimmed and upper-cased, and its code 03 is free,
    // so only the name can be the reason.
    try {
        saveMainGroup(mst(), 1, 1, -1, {0, "SYRUPS", "03", ""});
        ADD_FAILURE() << "a taken name was saved";
    } catch (const GroupRefused& r) {
        EXPECT_EQ(r.fault, GroupFault::NameTaken);
    }
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMn")[0].toInt(), 2);
    // SQLite does not nest plain transactions, so one left open by the refusal would make the next
    // begin on this connection fail.
    EXPECT_FALSE(mst().inTransaction());

    // Editing a group another workstation deleted meanwhile fails.
    EXPECT_THROW(saveSubGroup(mst(), 1, 1, -1, {99, 1, "Gone", "0199", ""}), db::Error);
}

// Dialogs, driven through their named controls.
class GroupDialogTest : public GroupsTest {};

TEST_F(GroupDialogTest, MainGroupDialogRefusesInOrderThenSaves)
{
    mainGroup(1, "Tablets", "01");
    bool addOk = true;
    // The arguments are the new-entry flag, the id to edit (0 here) and the address where the
    // dialog reports whether it saved. That variable has to outlive the dialog.
    FrmMGroupAddMaster dlg(true, 0, &addOk);
    EXPECT_EQ(dlg.txtCode->text(), "02");
    EXPECT_TRUE(dlg.txtCode->isReadOnly());

    scripted().expect("Please enter Main Group name", ui::vbOK, "Validation message");
    dlg.TxtName->setText("  ");
    dlg.CmdSave->click();
    scripted().expect("This name already exists.", ui::vbOK, "Validation message");
    dlg.TxtName->setText(" tablets");
    dlg.CmdSave->click();
    // Rejected is also the value a QDialog starts with. The dialog is never run with exec(), so
    // the same object can be clicked again after each refusal.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMn")[0].toInt(), 1);

    dlg.TxtName->setText("Syrups");
    dlg.TxtRemark->setText("liquids");
    dlg.CmdSave->click();
    EXPECT_TRUE(addOk);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk from PrdGrpMn where PrdGrpMnId = 2"),
              QStringList{"Syrups|02|liquids"});
}

TEST_F(GroupDialogTest, AHundredAndFirstMainGroupIsRefusedByItsRepeatedCode)
{
    // The numbers are padded to two digits, so 7 becomes 07. The texts behind qPrintable are
    // temporaries that live until the end of the statement, long enough for the insert.
    for (int i = 1; i <= 99; ++i)
        mainGroup(i, qPrintable(QStringLiteral("Group %1").arg(i)), qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))));
    bool addOk = false;
    {
        FrmMGroupAddMaster hundredth(true, 0, &addOk);
        EXPECT_EQ(hundredth.txtCode->text(), "00");
        hundredth.TxtName->setText("Hundredth");
        hundredth.CmdSave->click();
        EXPECT_TRUE(addOk);
    }
    // The hundredth group took 00, so the numbers now run from 0 to 99 and the next proposal is 00
    // again. The user cannot type another code in this dialog because its box is read-only, so the
    // save must be refused.
    FrmMGroupAddMaster next(true, 0, &addOk);
    EXPECT_EQ(next.txtCode->text(), "00");
    next.TxtName->setText("One too many");
    scripted().expect("This Code already exists.", ui::vbOK, "Validation message");
    next.CmdSave->click();
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMn")[0].toInt(), 100);
}

TEST_F(GroupDialogTest, AFailedSaveLeavesNoRowAndTheDialogOpen)
{
    mst().execute("CREATE TRIGGER refuse_main BEFORE INSERT ON PrdGrpMn BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Starts as true, so the false expected below proves that the dialog wrote it.
    bool addOk = true;
    FrmMGroupAddMaster dlg(true, 0, &addOk);
    dlg.TxtName->setText("Tablets");
    // Only the prefix is given here; the database's own text follows it in the message.
    scripted().expect("(Saving) ", ui::vbOK, "Information Message");
    dlg.CmdSave->click();
    EXPECT_FALSE(addOk);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMn")[0].toInt(), 0);
    EXPECT_FALSE(mst().inTransaction());
}

TEST_F(GroupDialogTest, ASubGroupAddedFromAProductNodeGoesUnderThatProductsMainGroup)
{
    mainGroup(1, "Tablets", "01");
    mainGroup(2, "Syrups", "02");
    subGroup(5, 2, "Cough", "0201");
    bool addOk = false;
    // The list leads from the chosen node up to its main group: 'G2' is main group 2, Syrups, and
    // 'S5' the sub group Cough below it. Cough holds 0201, hence the proposal 0202.
    frmAddPrdGrp dlg(true, 0, {"'P7'", "'S5'", "'G2'"}, &addOk);
    EXPECT_EQ(dlg.CboGroup->currentText(), "Syrups");
    EXPECT_EQ(dlg.txtCode->text(), "0202");
    // The group box is locked to that main group.
    dlg.CboGroup->setCurrentIndex(dlg.CboGroup->findText("Tablets"));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is sent by hand so that the dialog reacts as to a real choice and puts Syrups back.
    emit dlg.CboGroup->activated(dlg.CboGroup->currentIndex());
    EXPECT_EQ(dlg.CboGroup->currentText(), "Syrups");

    dlg.TxtName->setText("Cold");
    dlg.CmdSave->click();
    EXPECT_TRUE(addOk);
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpMnId, PrdGrpName, PrdGrpCode, PrdGrpExt from PrdGrpMst where PrdGrpId = 6"),
              QStringList{"2|Cold|0202|"});
}

TEST_F(GroupDialogTest, SubGroupDialogChecksInOrderWithTheFocusOnTheBoxConcerned)
{
    mainGroup(1, "Tablets", "01");
    subGroup(5, 1, "Pain", "0101");
    bool addOk = false;
    frmAddPrdGrp dlg(true, 0, {}, &addOk);  // nothing chosen: no main group
    dlg.show();
    EXPECT_EQ(dlg.CboGroup->currentIndex(), -1);

    // The name is empty and no group is chosen, so two faults exist at once and the name is
    // reported first. The next save has a taken name and still no group; only the third is left
    // with the missing group alone.
    scripted().expect("Please enter Product Group name", ui::vbOK, "Validation message");
    dlg.CmdSave->click();
    // The dialog's own focusWidget() names the child that has or would get the focus, so this
    // holds even when the window is not the active one.
    EXPECT_EQ(dlg.focusWidget(), dlg.TxtName);
    scripted().expect("This name already exists.", ui::vbOK, "Validation message");
    dlg.TxtName->setText("PAIN ");
    dlg.CmdSave->click();
    scripted().expect("Please select group.", ui::vbOK, "Validation message");
    dlg.TxtName->setText("Fever");
    dlg.CmdSave->click();
    EXPECT_EQ(dlg.focusWidget(), dlg.CboGroup);
    EXPECT_FALSE(addOk);
    EXPECT_EQ(mst().query("Select count(*) from PrdGrpMst")[0].toInt(), 1);
}

TEST_F(GroupDialogTest, EditingASubGroupKeepsItsCodeAndMainGroup)
{
    mainGroup(1, "Tablets", "01");
    subGroup(5, 1, "Pain", "0101");
    bool addOk = false;
    frmAddPrdGrp dlg(false, 5, {"'S5'"}, &addOk);
    dlg.TxtDisplay();
    EXPECT_EQ(dlg.CboGroup->currentText(), "Tablets");
    EXPECT_EQ(dlg.txtCode->text(), "0101");
    dlg.TxtName->setText("PAIN");  // its own name in another case passes
    dlg.CmdSave->click();
    EXPECT_TRUE(addOk);
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpMnId, PrdGrpName, PrdGrpCode from PrdGrpMst"), QStringList{"1|PAIN|0101"});

    // Set back to true by the successful save's standard, so that the false after Cancel shows the
    // dialog wrote it.
    addOk = true;
    frmAddPrdGrp cancelled(false, 5, {"'S5'"}, &addOk);
    cancelled.CmdCancel->click();
    EXPECT_FALSE(addOk);
}

// Both dialogs stand at their own place on the screen, in twips; the sub
// group's has its own size.
TEST_F(GroupDialogTest, EachDialogOpensAtItsPlace)
{
    using ui::twipsToPixels;
    mainGroup(1, "Tablets", "01");
    bool addOk = false;
    FrmMGroupAddMaster mainDlg(true, 0, &addOk);
    mainDlg.show();
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and 2100 become 140.
    // 2000 do not divide evenly, which is why the expected values go through the same conversion
    // instead of being written as pixels.
    EXPECT_EQ(mainDlg.pos(), QPoint(twipsToPixels(2100), twipsToPixels(2000)));
    frmAddPrdGrp subDlg(true, 0, {"'G1'"}, &addOk);
    subDlg.show();
    EXPECT_EQ(subDlg.pos(), QPoint(twipsToPixels(3000), twipsToPixels(3000)));
    EXPECT_EQ(subDlg.size(), QSize(twipsToPixels(5670), twipsToPixels(3285)));
}

// The proposed code of a sub group is typed over by the clerk; a code another
// sub group holds is refused in the code box, an empty one is saved. Its name
// has no length limit of the main group's 100 characters.
TEST_F(GroupDialogTest, ASubGroupsProposedCodeIsTypedOverAndItsNameIsNotCut)
{
    mainGroup(1, "Tablets", "01");
    subGroup(5, 1, "Pain", "0101");
    bool addOk = false;
    frmAddPrdGrp dlg(true, 0, {"'G1'"}, &addOk);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // QApplication::focusWidget() is null while no window of the program is active, and the key
    // calls below need a widget. The assertion ends the test before that can happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.txtCode->text(), "0102");
    EXPECT_FALSE(dlg.txtCode->isReadOnly());

    // The box selects its text when it gets the focus: what is typed replaces it.
    dlg.txtCode->setFocus();
    // Lets events queued by the focus change run before the first key arrives.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dlg.txtCode);
    QTest::keyClicks(QApplication::focusWidget(), "0101");
    EXPECT_EQ(dlg.txtCode->text(), "0101");
    // Return moves on to the name box instead of saving.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dlg.TxtName);
    // 120 characters: a cut at 100 would lose the last twenty Bs and show in the comparison.
    const QString longName = QString(60, QLatin1Char('A')) + QString(60, QLatin1Char('B'));
    QTest::keyClicks(QApplication::focusWidget(), longName);
    EXPECT_EQ(dlg.TxtName->text(), longName);

    scripted().expect("This code already exists.", ui::vbOK, "Validation message");
    dlg.CmdSave->click();
    EXPECT_EQ(dlg.focusWidget(), dlg.txtCode);
    EXPECT_FALSE(addOk);

    // Only the code is changed; the long name is still in its box and is saved with the empty
    // code.
    dlg.txtCode->clear();
    dlg.CmdSave->click();
    EXPECT_TRUE(addOk);
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpName, PrdGrpCode from PrdGrpMst where PrdGrpId = 6"),
              QStringList{longName + "|"});
}

} // namespace
} // namespace vv::test
