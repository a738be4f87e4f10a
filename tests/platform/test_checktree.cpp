/*
 * Exercises CheckTree through a fixture that fills a fresh tree with two main groups and three sub
 * groups before each test. The tests address nodes by number, so they depend on the order in which
 * SetUp adds them: 0 is M1, 1 is S3, 2 is S7, 3 is M2 and 4 is S12. Tests that press keys call
 * showTree first, so that the tree has the focus in an active window.
 */
#include "platform/ui/checktree.h"

#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vv::ui;

namespace {

// Main groups with their sub groups right after them, as the report windows
// fill their product tree.
class GroupTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        tvw = new CheckTree(&window);
        tvw->addNode("", "M1", "Tablets");
        tvw->addNode("M1", "S3", "Analgesics");
        tvw->addNode("M1", "S7", "Antibiotics");
        tvw->addNode("", "M2", "Syrups");
        tvw->addNode("M2", "S12", "Cough");
        // Nodes 0 and 3 are M1 and M2. They must be open because the Down key passes over hidden
        // rows, and one test steps from S3 to S7 with it.
        tvw->setNodeExpanded(0, true);
        tvw->setNodeExpanded(3, true);
    }

    // The checked sub groups' ids in node order, "3,7,12" style.
    QString groupList() const
    {
        QStringList ids;
        // Main groups are skipped even when ticked, and mid(1) drops the leading S: with M1, S3
        // and S7 ticked the result is "3,7".
        for (int n = 0; n < tvw->nodeCount(); ++n)
            if (tvw->key(n).startsWith(u'S') && tvw->isChecked(n))
                ids << tvw->key(n).mid(1);
        return ids.join(u',');
    }

    void showTree()
    {
        window.resize(300, 300);
        tvw->resize(300, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        tvw->setFocus();
    }

    QWidget window;
    CheckTree* tvw = nullptr;
};

TEST_F(GroupTree, NodesAreNumberedInTheOrderAdded)
{
    EXPECT_EQ(tvw->nodeCount(), 5);
    EXPECT_EQ(tvw->indexOfKey("S7"), 2);
    EXPECT_EQ(tvw->indexOfKey("S99"), -1);
    EXPECT_EQ(tvw->parentOf(2), 0);
    EXPECT_EQ(tvw->parentOf(3), -1);
    EXPECT_EQ(tvw->childCount(0), 2);
    EXPECT_EQ(tvw->child(0, 1), 2);
    EXPECT_EQ(tvw->child(3, 0), 4);
    EXPECT_EQ(tvw->text(4), "Cough");
    EXPECT_FALSE(tvw->isChecked(1));

    // A key already in use and an unknown parent both throw; the count of 5 afterwards shows that
    // neither call left a node behind.
    EXPECT_THROW(tvw->addNode("", "S3", "again"), std::invalid_argument);
    EXPECT_THROW(tvw->addNode("M9", "S20", "orphan"), std::invalid_argument);
    EXPECT_EQ(tvw->nodeCount(), 5);
    EXPECT_THROW(tvw->key(5), std::out_of_range);

    tvw->clearNodes();
    EXPECT_EQ(tvw->nodeCount(), 0);
    EXPECT_EQ(tvw->addNode("", "M1", "again"), 0);
}

TEST_F(GroupTree, TickingAMainGroupLetsTheWindowTickItsSubGroupsOnce)
{
    int checks = 0;
    // The report windows' rule: a main group passes its tick to the nodes
    // right after it, one per child; a sub group passes nothing on.
    QObject::connect(tvw, &CheckTree::nodeCheck, [&](int node) {
        ++checks;
        if (!tvw->key(node).startsWith(u'M'))
            return;
        // Adding k to the node number reaches the k-th child only while the sub groups have no
        // children of their own: for M1 it gives nodes 1 and 2.
        for (int k = 1; k <= tvw->childCount(node); ++k)
            tvw->setChecked(node + k, tvw->isChecked(node));
    });
    showTree();
    tvw->selectNode(0);
    QTest::keyClick(tvw, Qt::Key_Space);
    EXPECT_TRUE(tvw->isChecked(0));
    EXPECT_EQ(groupList(), "3,7");
    EXPECT_EQ(checks, 1);  // the program's ticks raise no event

    tvw->selectNode(4);
    QTest::keyClick(tvw, Qt::Key_Space);
    EXPECT_EQ(groupList(), "3,7,12");
    EXPECT_FALSE(tvw->isChecked(3));

    tvw->selectNode(0);
    QTest::keyClick(tvw, Qt::Key_Space);
    EXPECT_EQ(groupList(), "12");
    EXPECT_EQ(checks, 3);
}

TEST_F(GroupTree, KeysRaiseNodeClickButSelectingInCodeDoesNot)
{
    std::vector<int> clicks;
    QObject::connect(tvw, &CheckTree::nodeClick, [&](int node) { clicks.push_back(node); });
    showTree();
    tvw->selectNode(1);
    EXPECT_EQ(tvw->selectedNode(), 1);
    EXPECT_TRUE(clicks.empty());
    QTest::keyClick(tvw, Qt::Key_Down);
    EXPECT_EQ(tvw->selectedNode(), 2);
    EXPECT_EQ(clicks, std::vector<int>({2}));
}

TEST_F(GroupTree, WithoutTickBoxesNothingCanBeTicked)
{
    tvw->setCheckBoxes(false);
    tvw->setChecked(1, true);
    EXPECT_FALSE(tvw->isChecked(1));
    EXPECT_FALSE(tvw->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    // A node added after the boxes were switched off must come without one too.
    tvw->addNode("M2", "S13", "Tonic");
    EXPECT_FALSE(tvw->topLevelItem(1)->child(1)->data(0, Qt::CheckStateRole).isValid());
}

} // namespace
