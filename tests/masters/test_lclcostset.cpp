/*
 * Checks the default godown and cost centre kept for each computer name, first through the
 * functions that find and save a row, then through the window built on them. A name is matched by
 * company, trimmed and without case, but stored as typed. The computer's own name comes from the
 * COMPUTERNAME variable, which the fixture sets to PC-01 before a window opens and puts back
 * afterwards. The table starts with row 1 for PC-01 and row 7 of company 2, so the first row added
 * gets id 8.
 */
#include "app/appwindows.h"
#include "masters/general/frmLclCostSet.h"
#include "masters/general/lclcostset.h"
#include "support/scripted_messages.h"
#include "yearfiles_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace vv;
using vv::test::scripted;

namespace {

class LclCostSetTest : public vv::test::YearsTest {
protected:
    void SetUp() override
    {
        YearsTest::SetUp();
        // A fatal failure in the base only leaves the base's function. Without this check the
        // inserts below would run on a company that was not set up.
        ASSERT_FALSE(HasFatalFailure());
        m_savedName = qgetenv("COMPUTERNAME");
        qputenv("COMPUTERNAME", "PC-01");
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (4, 1, 1, 'Main'), (2, 1, 1, 'Back')");
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (3, 1, 1, 'Shop')");
        set().execute("INSERT INTO LclCostSet (LclCostSetId, NewId, CompName, GdnId, CostId) VALUES "
                      "(1, 1, 'PC-01', 2, 3), (7, 2, 'PC-02', 9, 9)");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so tests that run later would otherwise
        // see PC-01.
        qputenv("COMPUTERNAME", m_savedName);
        YearsTest::TearDown();
    }

    db::Connection& set() { return *ctx().gCnSet; }
    // The columns read id, company, computer name, godown and cost centre, with 0 for none chosen.
    QStringList rows() { return test::dumpRows(set(), "SELECT * FROM LclCostSet ORDER BY LclCostSetId"); }

    // Opened as the preferences window's button opens it, under the super user's login.
    QPointer<masters::frmLclCostSet> open()
    {
        logInAsSuperUser();
        mainWindow->show();
        auto* w = qobject_cast<masters::frmLclCostSet*>(app::openRegisteredWindow("frmLclCostSet"));
        EXPECT_TRUE(w);
        if (w)
            EXPECT_TRUE(activate(w->window()));
        // The window must be active, because several tests depend on focus leaving a box. The
        // QPointer returned turns null when the window deletes itself.
        return w;
    }
    static QComboBox* combo(QWidget* w, const char* name) { return w->findChild<QComboBox*>(name); }

    QByteArray m_savedName;
};

TEST_F(LclCostSetTest, ARowBelongsToAComputerByItsTrimmedUpperCasedName)
{
    for (const char* name : {"PC-01", "pc-01 ", "  Pc-01"}) {
        const auto row = masters::findLocalDefaults(set(), 1, name);
        ASSERT_TRUE(row) << name;
        EXPECT_EQ(row->rowId, 1);
        EXPECT_EQ(row->gdnId, 2);
        EXPECT_EQ(row->costId, 3);
    }
    EXPECT_FALSE(masters::findLocalDefaults(set(), 1, "PC-02"));  // another company's row
    EXPECT_FALSE(masters::findLocalDefaults(set(), 1, "PC-1"));

    // The entry windows' reader takes this computer's name.
    qputenv("COMPUTERNAME", " pc-01");
    EXPECT_EQ(masters::computerDefaults(set(), 1)->gdnId, 2);
    qputenv("COMPUTERNAME", "PC-05");
    EXPECT_FALSE(masters::computerDefaults(set(), 1));
    // A name passed in is used in place of the computer's own, which has no row at this point.
    EXPECT_EQ(masters::computerDefaults(set(), 1, "PC-01")->costId, 3);
}

TEST_F(LclCostSetTest, SavingUpdatesTheNamesRowOrAddsOne)
{
    // "pc-01 " finds row 1, and the update also rewrites the stored name with its blank.
    EXPECT_EQ(masters::saveLocalDefaults(set(), 1, "pc-01 ", 4, 0), 1);
    EXPECT_EQ(rows(), (QStringList{"1|1|pc-01 |4|0", "7|2|PC-02|9|9"}));
    EXPECT_EQ(masters::saveLocalDefaults(set(), 1, "PC-02", 2, 3), 8);  // largest id of the table plus one
    EXPECT_EQ(masters::saveLocalDefaults(set(), 1, QString(120, u'x'), 0, 0), 9);
    // The name of 120 characters is cut to 100.
    EXPECT_EQ(set().query("SELECT length(CompName) FROM LclCostSet WHERE LclCostSetId = 9")[0].toInt(), 100);
    // A name of blanks is a name as typed, and its row is found again by it.
    EXPECT_EQ(masters::saveLocalDefaults(set(), 1, "   ", 2, 3), 10);
    // Blanks trim to nothing, so the empty name matches the row just saved under three blanks. Row
    // 10 is updated and its name becomes empty.
    EXPECT_EQ(masters::saveLocalDefaults(set(), 1, "", 4, 3), 10);
    EXPECT_EQ(rows().size(), 5);
    EXPECT_EQ(rows().last(), "10|1||4|3");
}

TEST_F(LclCostSetTest, OpeningShowsThisComputersRowAndSaveStoresItAgain)
{
    set().execute("UPDATE LclCostSet SET CompName = 'pc-01 ' WHERE LclCostSetId = 1");
    QPointer<masters::frmLclCostSet> w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Local Settings");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtComp")->text(), "pc-01 ");
    EXPECT_EQ(combo(w, "CmbGdn")->currentText(), "Back");
    EXPECT_EQ(combo(w, "CmbCost")->currentText(), "Shop");
    EXPECT_EQ(w->rowId(), 1);

    scripted().expect("Entry Saved Successfully", ui::vbOK, "Information Message");
    click(w, "cmdSave");
    // The window closes itself after a save; its deletion is posted, so it is carried out here
    // before the pointer is checked.
    flush();
    EXPECT_FALSE(w);
    EXPECT_EQ(rows().first(), "1|1|pc-01 |2|3");
}

TEST_F(LclCostSetTest, ANameWithoutARowClearsTheCombosAndGetsARowOfItsOwn)
{
    QPointer<masters::frmLclCostSet> w = open();
    ASSERT_TRUE(w);
    auto* name = w->findChild<QLineEdit*>("TxtComp");
    name->setFocus();
    type(w, "TxtComp", "Counter-2");
    combo(w, "CmbGdn")->setFocus();  // leaving the name shows its row: none
    // Row id 0 means the name has no row yet, so the save adds one instead of changing row 1.
    EXPECT_EQ(w->rowId(), 0);
    EXPECT_EQ(combo(w, "CmbGdn")->currentIndex(), -1);
    EXPECT_EQ(combo(w, "CmbCost")->currentText(), "");

    // The first entry is Back, id 2. The cost centre is left empty and is stored as 0.
    combo(w, "CmbGdn")->setCurrentIndex(0);
    scripted().expect("Entry Saved Successfully");
    EXPECT_TRUE(w->save());
    EXPECT_EQ(rows().last(), "8|1|Counter-2|2|0");
}

TEST_F(LclCostSetTest, AGodownOrCostCentreNotInTheMasterIsRefused)
{
    QPointer<masters::frmLclCostSet> w = open();
    ASSERT_TRUE(w);
    QComboBox* gdn = combo(w, "CmbGdn");
    gdn->setFocus();
    gdn->setEditText("Nowhere");
    scripted().expect("Godown Name not found in the master.", ui::vbOK, "Validation Message");
    combo(w, "CmbCost")->setFocus();
    // Leaving the box with an unknown name brings the focus back to it, and no godown counts as
    // chosen.
    EXPECT_EQ(w->focusWidget(), gdn);
    EXPECT_EQ(w->chosenGodown(), 0);

    // Save looks at what the combos show, so it refuses too.
    combo(w, "CmbCost")->setEditText("shop ");
    scripted().expect("Godown Name not found in the master.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->save());
    // " main" is accepted as Main, id 4, and "shop " as Shop, id 3: what the combos hold is
    // matched trimmed and without case.
    gdn->setEditText(" main");
    scripted().expect("Entry Saved Successfully");
    EXPECT_TRUE(w->save());
    EXPECT_EQ(rows().first(), "1|1|PC-01|4|3");
}

TEST_F(LclCostSetTest, AnEmptyComputerNameIsSavedLikeAnyOther)
{
    QPointer<masters::frmLclCostSet> w = open();
    ASSERT_TRUE(w);
    QLineEdit* name = w->findChild<QLineEdit*>("TxtComp");
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    // Leaving the box shows the empty name's defaults: none yet.
    QTest::keyClick(name, Qt::Key_Return);
    // Enter may move the focus a little later, and the defaults are looked up on leaving, so the
    // test waits for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !name->hasFocus(); }));
    EXPECT_EQ(combo(w, "CmbGdn")->currentIndex(), -1);
    EXPECT_EQ(w->rowId(), 0);
    scripted().expect("Entry Saved Successfully", ui::vbOK, "Information Message");
    EXPECT_TRUE(w->save());
    // The empty name gets row 8 of its own, and the row of PC-01 is untouched.
    EXPECT_EQ(rows(), (QStringList{"1|1|PC-01|2|3", "7|2|PC-02|9|9", "8|1||0|0"}));
}

} // namespace
