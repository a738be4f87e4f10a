/*
 * Tests the account master from its text helpers and checks up to the entry window. An account is
 * spread over two tables, ActMst for name, code and group and ActDet for the details, and many
 * tests check that the two stay in step. Accounts are planted either by raw SQL, which gives an
 * ActMst row alone, or through SaveActMst, which writes both. Window tests queue the expected
 * messages and password answers before the click that calls for them, in the order in which they
 * appear.
 */
#include "accounts_fixture.h"
#include "common/passwords.h"
#include "services/masters/accounts/actmstservice.h"
#include "masters/accounts/frmActMst.h"

#include <QGroupBox>

using namespace vv;
using namespace vv::masters;
using vv::test::scripted;

namespace {

const QString kValidation = QStringLiteral("Validation message");
const QString kPrompt = QStringLiteral("Password for edit / delete?");

class ActMstTest : public vv::test::AccountsTest {
protected:
    frmActMst* openFromMenu() { return AccountsTest::openFromMenu<frmActMst>("mnuActMst1"); }
    // Writes the ActMst row only. An account planted this way has no details, which one window
    // test below depends on.
    void addAccount(int id, int company, const QString& name, int group, const QString& code = {})
    {
        mst().execute("insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                      "values (?, ?, 1, 1, ?, ?, ?)",
                      {id, company, name, group, code});
    }
    // Builds an input that passes every check as long as name and code are free, so a test needs
    // to change only what it is about. The values are stored ones, not list positions: mType 4 is
    // shown as None and partyType 3 as Retail Shop.
    ActInput party(const QString& name, const QString& code = {})
    {
        ActInput in;
        in.name = name;
        in.code = code;
        in.groupId = 4;
        in.mType = 4;
        in.partyType = 3;
        return in;
    }
    // The column list is pasted into the statement as it stands, so expressions such as
    // length(MAdd1) can be asked for as well.
    QStringList det(int id, const char* columns)
    {
        return vv::test::dumpRows(mst(), QString("select %1 from ActDet where ActId = %2").arg(columns).arg(id));
    }
    // The password is stored hashed, and in the system database rather than in the one that holds
    // the accounts. There is no where clause, so every settings row gets it.
    void setEditPass(const QString& pass)
    {
        ctx().gCnSys->execute("update VXCompSettings set EditPass = ?", {hashPassword(pass)});
    }
};

// One box on screen holds two values. The ECC number fills the first 20 places and the licence
// follows. A stored licence begins with a blank that the box does not show: joining drops it and
// splitting puts it back.
TEST_F(ActMstTest, EccBoxSplitsAfterTwentyCharactersAndEveryPairComesBack)
{
    const QString full20 = "ECC45678901234567890";
    // Each licence starts with a blank, as stored, and a single blank means there is none. In the
    // last pair one of the two leading blanks is dropped in the box and restored, while the other
    // travels through it.
    struct Case {
        QString ecc, dl;
    } pairs[] = {{"E1", " DL9"}, {"", " "}, {full20, " KA-BLR-20B/1234"}, {"E1", " "}, {"", " DL only"}, {"E2", "  spaced"}};
    for (const Case& c : pairs) {
        SCOPED_TRACE((c.ecc + "/" + c.dl).toStdString());
        const QString box = joinEccBox(c.ecc, c.dl);
        const EccSplit back = splitEccBox(box);
        EXPECT_EQ(back.eccNo, c.ecc);
        EXPECT_EQ(back.dlNo, c.dl);
    }
    // E1 is filled up with 18 blanks to reach 20 places, then DL9 follows. With no licence nothing
    // is filled up and the box holds just E1.
    EXPECT_EQ(joinEccBox("E1", " DL9"), "E1                  DL9");
    EXPECT_EQ(joinEccBox("E1", " "), "E1");
    // Typed: the ECC number ends at the 20th character, the rest is the licence.
    const EccSplit typed = splitEccBox(full20 + "DL-77");
    EXPECT_EQ(typed.eccNo, full20);
    EXPECT_EQ(typed.dlNo, " DL-77");
    // Blanks after the ECC number are only filling, so they are cut off.
    EXPECT_EQ(splitEccBox("E9   ").eccNo, "E9");
    // Forty typed licence characters come back as 35, the most that is kept.
    EXPECT_EQ(splitEccBox(full20 + QString(40, 'L')).dlNo.size(), 35);
}

TEST_F(ActMstTest, ChecksInOrderWithNamesAndCodesByCase)
{
    addAccount(31, 1, "RAVI TRADERS", 4, "RT1");
    addAccount(32, 1, "NO CODE", 4, "");
    addAccount(33, 2, "OTHER FIRM", 4, "OF");
    struct Case {
        const char* what;
        ActInput in;
        ActFault expected;
    };
    // Starts from a valid party and lets the case spoil it, so each fault comes only from the
    // fields the case changes.
    auto with = [this](auto change) {
        ActInput in = party("NEW PARTY", "NP");
        change(in);
        return in;
    };
    // The first cases break several rules at once, and the fault expected shows which check speaks
    // first: party type, then type, then name, then group. An empty code may be shared by
    // accounts, unlike by groups.
    const Case cases[] = {
        {"no party type", with([](ActInput& i) { i.partyType = 0; i.mType = 0; i.name = ""; }), ActFault::NoPartyType},
        {"no type", with([](ActInput& i) { i.mType = 0; i.name = ""; }), ActFault::NoType},
        {"blank name", with([](ActInput& i) { i.name = "   "; i.groupId = 0; }), ActFault::NoName},
        {"no group", with([](ActInput& i) { i.groupId = 0; }), ActFault::NoGroup},
        {"name by case", with([](ActInput& i) { i.name = "ravi traders"; }), ActFault::NameTaken},
        {"a trailing blank makes another name", with([](ActInput& i) { i.name = "ravi traders "; }), ActFault::None},
        {"built-in name", with([](ActInput& i) { i.name = "CASH ACCOUNT"; }), ActFault::NameTaken},
        {"code by case", with([](ActInput& i) { i.code = "rt1"; }), ActFault::CodeTaken},
        {"a leading blank makes another code", with([](ActInput& i) { i.code = " rt1"; }), ActFault::None},
        {"second empty code", with([](ActInput& i) { i.code = ""; }), ActFault::None},
        {"another company's name and code", with([](ActInput& i) { i.name = "Other Firm"; i.code = "of"; }),
         ActFault::None},
        {"own row", with([](ActInput& i) { i.id = 31; i.name = "Ravi Traders"; i.code = "rt1"; }), ActFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ValidateActMst(mst(), c.in, 1), c.expected);
    }
}

// The names read once for a merge or an import refuse exactly what the
// copy's own data checks refuse: trimmed of blanks (not tabs), upper-cased beyond
// ASCII, a missing name or code empty, the account's own id excepted, other
// companies' accounts not counted.
TEST_F(ActMstTest, NamesReadOnceForARunRefuseWhatTheSaveRefuses)
{
    addAccount(31, 1, "RAVI TRADERS", 4, "RT1");
    // Written out because the name has to be null, which addAccount is not used for here. The code
    // NC must still count as taken although its account has no name.
    mst().execute("insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                  "values (32, 1, 1, 1, null, 4, 'NC')");
    mst().execute("insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                  "values (38, 1, 1, 1, 'NO CODE', 4, null)");
    // The stored name and code carry outer blanks themselves, so trimming only the typed text
    // would miss the match.
    addAccount(33, 1, "  Mehta  ", 4, " mm1 ");
    addAccount(34, 1, QString::fromUtf8("é shop"), 4);
    addAccount(35, 1, "TAB\tNAME", 4);
    // Accounts 36 and 37 hold the same name once trimmed and upper-cased. Leaving out one of them
    // must still find the other.
    addAccount(36, 1, "DUP", 4);
    addAccount(37, 1, " dup", 4);
    addAccount(40, 2, "OTHER FIRM", 4, "OF");
    // These checks trim outer blanks, so a trailing blank does not make another name here, as it
    // does for ValidateActMst. A code of blanks alone is not compared at all.
    struct Case {
        const char* what;
        int id;
        QString name, code;
        ActFault expected;
    } const cases[] = {
        {"name by case and trailing blank", 0, "ravi traders ", "", ActFault::NameTaken},
        {"own name and code", 31, "Ravi Traders", "rt1", ActFault::None},
        {"stored with outer blanks", 0, "MEHTA", "", ActFault::NameTaken},
        {"code stored with outer blanks", 0, "NEW", "MM1", ActFault::CodeTaken},
        {"own code", 33, "NEW", "mm1", ActFault::None},
        {"upper case beyond ASCII", 0, QString::fromUtf8("É SHOP"), "", ActFault::NameTaken},
        {"a tab is not a blank", 0, "tab name", "", ActFault::None},
        {"the same tab", 0, "tab\tname", "", ActFault::NameTaken},
        {"code of an account with no name", 0, "NEW", " nc", ActFault::CodeTaken},
        {"no name and no code take nothing", 0, "NEW PARTY", "NEW CODE", ActFault::None},
        {"one of two holders is the account itself", 36, "dup", "", ActFault::NameTaken},
        {"another company's name and code", 0, "Other Firm", "of", ActFault::None},
        {"built-in name", 0, "cash account", "", ActFault::NameTaken},
        {"blank code not compared", 0, "NEW", "   ", ActFault::None},
    };
    // Reads the company's names one time, before the loop, and serves all the cases from memory.
    const TakenActNames taken(mst(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same case goes once to the database and once to the names in memory. Both must give
        // the same fault, or a run would accept accounts that a single save refuses.
        EXPECT_EQ(validateActRow(mst(), c.id, c.name, c.code, 4, 1), c.expected);
        EXPECT_EQ(validateActRow(taken, c.id, c.name, c.code, 4), c.expected);
    }

    // An account kept by the run is taken from then on; one rolled back is not.
    TakenActNames run(mst(), 1);
    const ActSaved added = addCopiedAct(mst(), {"  Later Co", "CUST", "LC", 0, 0, 4}, {1, 1, 1, 7}, run);
    ASSERT_EQ(added.fault, ActFault::None);
    // Saving the copy does not record its name. The caller has to report it with added() once the
    // account is kept, otherwise a later account of the same run could take the name again.
    EXPECT_FALSE(run.nameTaken("LATER CO", 0));
    run.added(mst(), added.id);
    EXPECT_TRUE(run.nameTaken("later co ", 0));
    EXPECT_TRUE(run.codeTaken("lc", 0));
    // Leaving out the account's own id works for names added during the run too.
    EXPECT_FALSE(run.nameTaken("later co", added.id));
    EXPECT_EQ(addCopiedAct(mst(), {"LATER CO", "CUST", "", 0, 0, 4}, {1, 1, 1, 7}, run).fault, ActFault::NameTaken);
    // Deleting the row stands in for a rollback. The names in memory do not follow the table by
    // themselves, so forget() has to free both the name and the code.
    mst().execute("delete from ActMst where ActId = ?", {added.id});
    run.forget(added.id);
    EXPECT_FALSE(run.nameTaken("later co", 0));
    EXPECT_FALSE(run.codeTaken("LC", 0));
    // Forgetting one account must not loosen the others: 36 still holds the name when 37 is left
    // out.
    EXPECT_TRUE(run.nameTaken("dup", 37));
}

TEST_F(ActMstTest, SaveWritesBothRowsCutToTheirWidths)
{
    // ActMst keeps the whole name in capitals, while ActDet gets it as typed and cut to 30
    // characters, the last of which is here a blank.
    ActInput in = party("shree medicals, a name longer than thirty", "SM");
    // The lengths go past some columns on purpose: 80 is cut to 50, the mobile number from 20
    // digits to 15 and exRng from 50 to 30. The 100 characters of add3 fit and are kept whole.
    in.details.add1 = QString(80, 'A');
    in.details.add3 = QString(100, 'C');
    in.details.mobile = "98450123456789012345";
    in.details.exRng = QString(50, 'R');
    in.details.eccBox = "E1                  DL9";
    in.mType = 2;
    const ActSaved saved = SaveActMst(mst(), in, 1, 1, 1);
    ASSERT_EQ(saved.fault, ActFault::None);
    EXPECT_EQ(saved.id, 31);
    EXPECT_EQ(vv::test::dumpRows(mst(), "select ActName, ActGrpId, ActUsrCode1, NewId, OldId, LocId from ActMst where ActId = 31"),
              QStringList{"SHREE MEDICALS, A NAME LONGER THAN THIRTY|4|SM|1|1|1"});
    EXPECT_EQ(det(31, "MName, MSirName, length(MAdd1), length(MAdd3), MMobile, length(ExRng), EccNo, DLNo, MWLL, MType"),
              QStringList{"shree medicals, a name longer |shree medicals, a name longer |50|100|984501234567890|30|E1| DL9|3|2"});

    // An edit rewrites the details row; an account deleted meanwhile is reported, not written.
    in.id = 31;
    in.details.add1 = "MG Road";
    EXPECT_FALSE(SaveActMst(mst(), in, 1, 1, 1).gone);
    EXPECT_EQ(det(31, "MAdd1"), QStringList{"MG Road"});
    // The edit must replace the details, not add a second row for the same account.
    EXPECT_EQ(count("select count(*) from ActDet where ActId = 31"), 1);
    // No account has id 77. Name and code are changed as well, because with the old name the input
    // would clash with account 31 and be refused before the missing row is noticed.
    in.id = 77;
    in.name = "GONE";
    in.code = "";
    const ActSaved gone = SaveActMst(mst(), in, 1, 1, 1);
    EXPECT_EQ(gone.fault, ActFault::None);
    EXPECT_TRUE(gone.gone);
    EXPECT_EQ(count("select count(*) from ActDet where ActId = 77"), 0);
}

TEST_F(ActMstTest, FailedDetailsWriteLeavesNoHalfAccount)
{
    // Makes the insert into ActDet fail while ActMst can still be written. Without one transaction
    // around both, an account with no details would be left behind.
    mst().execute("create trigger NoDetails before insert on ActDet begin select raise(abort, 'disk full'); end");
    EXPECT_THROW(SaveActMst(mst(), party("HALF"), 1, 1, 1), db::Error);
    EXPECT_EQ(count("select count(*) from ActMst where ActName = 'HALF'"), 0);
    EXPECT_FALSE(mst().inTransaction());

    // The window says so and keeps what was typed.
    frmActMst* w = openFromMenu();
    click(w, "cmdNew");
    type(w, "txtActName", "half");
    choose(w, "cmbGrp", "Sundry Debtors");
    type(w, "TxtCity", "Mysuru");
    // Only the beginning of the message is given, since the error's own text follows it.
    scripted().expect("Saving ", ui::vbOK, "Information Message");
    click(w, "cmdSave");
    EXPECT_TRUE(w->isNewMode());
    // The name box turns what is typed into capitals, so the kept text is HALF although half was
    // typed.
    EXPECT_EQ(txt(w, "txtActName")->text(), "HALF");
    EXPECT_EQ(txt(w, "TxtCity")->text(), "Mysuru");
    EXPECT_EQ(count("select count(*) from ActMst where ActName = 'HALF'"), 0);
}

// A check before the save that fails is said under its own label; nothing is saved.
TEST_F(ActMstTest, FailedCheckBeforeSavingIsSaidAsTheChecksFailure)
{
    frmActMst* w = openFromMenu();
    click(w, "cmdNew");
    type(w, "txtActName", "check");
    choose(w, "cmbGrp", "Sundry Debtors");
    // With its column renamed, the query that looks for the name fails before anything is written.
    mst().execute("alter table ActMst rename column ActName to ActNameGone");
    scripted().expect("Valid Form ", ui::vbOK, "Information Message");
    click(w, "cmdSave");
    scripted().verify();
    // Stops the test here unless exactly one box was shown, because the next lines read the first
    // entry.
    ASSERT_EQ(scripted().shown().size(), 1u);
    EXPECT_TRUE(scripted().shown()[0].text.startsWith("Valid Form "));
    EXPECT_TRUE(scripted().shown()[0].text.contains("no such column")) << scripted().shown()[0].text.toStdString();
    EXPECT_TRUE(w->isNewMode());
    // Has to use the new column name, as the table is still in its altered state.
    EXPECT_EQ(count("select count(*) from ActMst where ActNameGone = 'CHECK'"), 0);
}

TEST_F(ActMstTest, NewAccountFromTheWindowReachesThePartyList)
{
    frmActMst* w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Account Master");
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));
    EXPECT_FALSE(ctl<QGroupBox>(w, "FrameActMst")->isEnabled());
    QComboBox* mType = cbo(w, "CboMType");
    QComboBox* party = cbo(w, "cboActType");
    EXPECT_EQ(mType->itemText(0), "None");
    // The list position is not the stored value: the first entry, None, carries 4. In the same way
    // End Customer stands at position 3 of the party list, while 3 is stored for Retail Shop.
    EXPECT_EQ(mType->itemData(0).toInt(), 4);
    EXPECT_EQ(party->itemText(3), "End Customer");
    EXPECT_EQ(cbo(w, "cmbGrp")->itemText(0), "Bank Accounts");  // by name

    click(w, "cmdNew");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Save", "Cancel", "Close"}));
    EXPECT_TRUE(id(w).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), txt(w, "txtActName"));
    // The box drops the apostrophe as well as changing to capitals. Group names, by contrast, keep
    // theirs.
    QTest::keyClicks(txt(w, "txtActName"), "sri durga's agency");
    EXPECT_EQ(txt(w, "txtActName")->text(), "SRI DURGAS AGENCY");
    QTest::keyClick(txt(w, "txtActName"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), txt(w, "txtActCode"));
    choose(w, "cmbGrp", "Sundry Debtors");
    choose(w, "cboActType", "Retail Shop");
    // The box accepts all 80 characters and the cut to 50 happens only on saving, as the stored
    // length further down shows.
    type(w, "TxtAdd1", QString(80, 'x'));
    EXPECT_EQ(txt(w, "TxtAdd1")->text().size(), 80);
    type(w, "TxtMobile", "12345678901234567890");
    // Only an ECC number is typed, so the licence is stored as a single blank, seen between the
    // bars after E1.
    type(w, "TxtEccNo", "E1");
    type(w, "TxtCity", "o'hara");
    EXPECT_EQ(txt(w, "TxtCity")->text(), "ohara");
    click(w, "cmdSave");
    EXPECT_EQ(enabledButtons(w), (QStringList{"New", "Search", "Close"}));
    EXPECT_TRUE(txt(w, "txtActName")->text().isEmpty());
    EXPECT_EQ(det(31, "length(MAdd1), MMobile, MCity, EccNo, DLNo, MWLL, MType"),
              QStringList{"50|123456789012345|ohara|E1| |3|4"});
    // The party list is a copy held in memory, so the save has to bring it up to date for the new
    // account to be found there.
    bool listed = false;
    for (const CachedParty& p : ctx().gRsParty.list())
        listed = listed || p.name() == QStringLiteral("SRI DURGAS AGENCY");
    EXPECT_TRUE(listed);
    EXPECT_FALSE(btn(w, "cmdDel")->isEnabled());
}

TEST_F(ActMstTest, EditAsksThePasswordAndKeepsBuiltInAccounts)
{
    // Must be set before Edit is clicked, since the typed password is compared with the stored
    // hash.
    setEditPass("Open Sesame");
    ActInput in = party("RAVI TRADERS", "RT");
    // The ECC number fills all 20 places, so the box shows the licence right behind it with
    // nothing in between.
    in.details.eccBox = joinEccBox("ECC45678901234567890", " KA-20B");
    SaveActMst(mst(), in, 1, 1, 1);
    frmActMst* w = openFromMenu();

    searchAndPick(w, "Opening Balance Difference");
    ASSERT_EQ(id(w), "13");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Edit", "Del", "Search", "Cancel", "Close"}));
    scripted().expectInput(kPrompt, QString("wrong"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    click(w, "cmdEdit");
    // The password is asked for first, and only a correct one leads to the refusal for reserved
    // accounts. Account 13 lies within the first 30, so its fields stay locked.
    scripted().expectInput(kPrompt, QString("Open Sesame"));
    scripted().expect("Upto 30 are reserved accounts, those cannot be edited or deleted.", ui::vbOK, kValidation);
    click(w, "cmdEdit");
    EXPECT_FALSE(txt(w, "txtActName")->isEnabled());

    searchAndPick(w, "RAVI TRADERS");
    EXPECT_EQ(txt(w, "TxtEccNo")->text(), "ECC45678901234567890KA-20B");
    EXPECT_EQ(cbo(w, "cboActType")->currentText(), "Retail Shop");
    // An earlier correct answer is not remembered: the next edit asks again.
    scripted().expectInput(kPrompt, QString("Open Sesame"));
    click(w, "cmdEdit");
    EXPECT_EQ(enabledButtons(w), (QStringList{"Save", "Cancel", "Close"}));
    EXPECT_FALSE(w->isNewMode());
    click(w, "cmdSave");
    // Saving without a change must split the box back into the same two values, including the
    // licence's leading blank.
    EXPECT_EQ(det(31, "EccNo, DLNo"), QStringList{"ECC45678901234567890| KA-20B"});
    EXPECT_EQ(count("select count(*) from ActMst where ActId > 30"), 1);
}

TEST_F(ActMstTest, AccountWithoutDetailsAsksForTheVevareType)
{
    setEditPass("pw");
    // Has no ActDet row, so the window finds no type and no party type to show for it.
    addAccount(31, 1, "BARE ACCOUNT", 9, "");
    frmActMst* w = openFromMenu();
    searchAndPick(w, "BARE ACCOUNT");
    // The two boxes differ when details are missing: this one falls back to None, while the party
    // type stays unchosen and has to be picked before a save.
    EXPECT_EQ(cbo(w, "CboMType")->currentText(), "None");
    EXPECT_EQ(cbo(w, "cboActType")->currentIndex(), -1);
    EXPECT_EQ(cbo(w, "cmbGrp")->currentText(), "Indirect Expenses");
    scripted().expectInput(kPrompt, QString("pw"));
    click(w, "cmdEdit");
    scripted().expect("Super stockist or Stockist or Retail shop.", ui::vbOK, kValidation);
    click(w, "cmdSave");
    EXPECT_EQ(QApplication::focusWidget(), cbo(w, "cboActType"));
    // The refused save must not create the missing details row with a guessed party type.
    EXPECT_EQ(count("select count(*) from ActDet where ActId = 31"), 0);
}

} // namespace
