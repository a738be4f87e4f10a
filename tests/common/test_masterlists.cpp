// Lists that follow the masters: a list filled through fillMasterList is
// filled again when a master of its kind changes, keeping what the clerk
// had chosen or typed; the cached list of the kind is read again first.

#include "common/context.h"
#include "common/masterlists.h"
#include "support/program_folder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

class MasterListsTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'MAIN'), (2, 1, 'SHOP')");
    }
    static db::Connection& mst() { return *ctx().gCnMst; }
    static void fillGodowns(QComboBox& list)
    {
        fillMasterList(&list, MasterKind::Godown,
                       QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? order by GdnName"), {1});
    }
    static QStringList items(const QComboBox& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.itemText(i) + u'=' + list.itemData(i).toString();
        return out;
    }
};

TEST_F(MasterListsTest, AGodownAddedIsOfferedAndTheChoiceStaysWithoutItsHandlersRunning)
{
    QComboBox list;
    fillGodowns(list);
    list.setCurrentIndex(1);  // SHOP
    QSignalSpy changed(&list, &QComboBox::currentIndexChanged);

    // "ANNEX" sorts first: SHOP moves down a place and stays the choice.
    mst().execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (3, 1, 'ANNEX')");
    MasterChanged(MasterKind::Godown);
    EXPECT_EQ(items(list), (QStringList{"ANNEX=3", "MAIN=1", "SHOP=2"}));
    EXPECT_EQ(list.currentText(), "SHOP");
    EXPECT_EQ(changed.count(), 0);

    // Renamed in its master, the chosen godown is still the one chosen, under its new name.
    mst().execute("UPDATE GdnMst SET GdnName = 'STORE' WHERE GdnId = 2");
    MasterChanged(MasterKind::Godown);
    EXPECT_EQ(list.currentText(), "STORE");
    EXPECT_EQ(list.currentData().toInt(), 2);

    // A notice of another master leaves the list alone.
    mst().execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (4, 1, 'BACK')");
    MasterChanged(MasterKind::CostCentre);
    EXPECT_EQ(list.count(), 3);

    // The chosen godown deleted: nothing is chosen rather than another godown.
    mst().execute("DELETE FROM GdnMst WHERE GdnId = 2");
    MasterChanged(MasterKind::Godown);
    EXPECT_EQ(items(list), (QStringList{"ANNEX=3", "BACK=4", "MAIN=1"}));
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST_F(MasterListsTest, AnEditableListKeepsWhatWasTypedAndAnEmptyChoiceStaysEmpty)
{
    QComboBox typed;
    typed.setEditable(true);
    fillGodowns(typed);
    typed.setCurrentIndex(-1);
    typed.setEditText("WEST");  // a name not (yet) in the master, half typed
    QComboBox none;
    fillGodowns(none);
    none.setCurrentIndex(-1);

    mst().execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (3, 1, 'WEST STORE')");
    MasterChanged(MasterKind::Godown);
    EXPECT_EQ(typed.count(), 3);
    EXPECT_EQ(typed.currentIndex(), -1);
    EXPECT_EQ(typed.currentText(), "WEST");
    EXPECT_EQ(none.count(), 3);
    EXPECT_EQ(none.currentIndex(), -1);
}

TEST_F(MasterListsTest, FilledAgainByAnotherQueryTheListFollowsOnlyThatOne)
{
    QComboBox list;
    fillGodowns(list);
    // The same list now shows cost centres (as a window that fills it again for another choice).
    mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'HEAD')");
    fillMasterList(&list, MasterKind::CostCentre,
                   QStringLiteral("Select CostName, CostId from CostMst where NewId = ? order by CostName"), {1});
    ASSERT_EQ(items(list), (QStringList{"HEAD=1"}));

    mst().execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (3, 1, 'ANNEX')");
    MasterChanged(MasterKind::Godown);
    EXPECT_EQ(items(list), (QStringList{"HEAD=1"}));
    mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'BRANCH')");
    MasterChanged(MasterKind::CostCentre);
    EXPECT_EQ(items(list), (QStringList{"BRANCH=2", "HEAD=1"}));
    EXPECT_EQ(list.currentText(), "HEAD");
}

TEST_F(MasterListsTest, AnAccountSavedIsReadIntoTheCachedPartyListBeforeTheWindowsHear)
{
    mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
    mst().execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (40, 1, 'RAMESH STORES', 100)");
    bool foundWhenHeard = false;
    QObject listener;
    onMasterChanged(&listener, [&](MasterKind k) {
        if (k == MasterKind::Account)
            foundWhenHeard = ctx().gRsParty.list().findId(40) != PartyList::npos;
    });
    MasterChanged(MasterKind::Account);
    EXPECT_TRUE(foundWhenHeard);
}

} // namespace
} // namespace vv::test
