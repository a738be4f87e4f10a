// The folder tree keeps the clerk's folder by its path while the folders
// beside it come and go, and never hands over a folder beside a removed one.
#include "platform/ui/foldertree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using vv::ui::FolderTree;

namespace {

class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"april", "june", "may"})
            ASSERT_TRUE(QDir(root.path()).mkdir(name));
        tree = new FolderTree(&window);
        window.resize(300, 400);
        tree->resize(300, 400);
        window.show();
        tree->showFolder(root.filePath("june"));
        ASSERT_TRUE(lists(3));
    }

    // Waits until the tree lists `count` folders under the root, sorted.
    bool lists(int count)
    {
        return QTest::qWaitFor(
            [&] {
                const QModelIndex at = model()->index(root.path());
                if (model()->rowCount(at) != count)
                    return false;
                for (int row = 1; row < count; ++row)
                    if (model()->index(row - 1, 0, at).data().toString() > model()->index(row, 0, at).data().toString())
                        return false;
                return true;
            },
            5000);
    }
    QFileSystemModel* model() const { return static_cast<QFileSystemModel*>(tree->model()); }
    std::string chosen() const { return tree->folder().toStdString(); }
    std::string highlighted() const
    {
        return tree->currentIndex().isValid() ? model()->filePath(tree->currentIndex()).toStdString() : std::string();
    }
    std::string path(const char* name) const { return root.filePath(name).toStdString(); }

    QTemporaryDir root;
    QWidget window;
    FolderTree* tree = nullptr;
};

// Another workstation makes and removes backup folders beside the chosen one:
// its row moves, the choice and its highlight stay on it.
TEST_F(FolderTreeTest, FoldersMadeOrRemovedBesideTheChosenOneLeaveTheChoice)
{
    struct Step {
        const char* what;
        const char* name;
        bool make;
        int count;
    };
    const Step steps[] = {
        {"a folder made before it", "august", true, 4},
        {"another before it", "aa", true, 5},
        {"one before it removed", "april", false, 4},
        {"one after it removed", "may", false, 3},
        {"one made after it", "zz", true, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QDir dir(root.path());
        ASSERT_TRUE(s.make ? dir.mkdir(s.name) : dir.rmdir(s.name));
        ASSERT_TRUE(lists(s.count));
        QCoreApplication::processEvents();
        EXPECT_EQ(chosen(), path("june"));
        EXPECT_EQ(highlighted(), path("june"));
    }
}

// The chosen folder removed: no folder beside it becomes the choice and none
// is highlighted; made again, it is highlighted again.
TEST_F(FolderTreeTest, AChosenFolderRemovedIsNoFolderBesideIt)
{
    ASSERT_TRUE(QDir(root.filePath("june")).removeRecursively());
    ASSERT_TRUE(lists(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen(), path("june"));
    EXPECT_EQ(highlighted(), "");

    ASSERT_TRUE(QDir(root.path()).mkdir("june"));
    ASSERT_TRUE(lists(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted() == path("june"); }, 5000)) << highlighted();
    EXPECT_EQ(chosen(), path("june"));

    // The clerk's keys choose again.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(chosen(), path("may"));
    EXPECT_EQ(highlighted(), path("may"));
}

} // namespace
