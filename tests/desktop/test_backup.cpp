// The Back Up Data and Restore Data windows as a clerk works them: the
// folder tree moved with the keys, the run started with its button's key.
#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "services/backup/backup.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmBackUp.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace vv {
namespace {

class BackupWindowTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        // The clerk's home holds a link to the program folder and a folder for backups.
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        ASSERT_TRUE(QFile::link(folder->path(), home.filePath("data")));
        ASSERT_TRUE(QDir(home.path()).mkdir("backups"));
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        OpenCompanyTest::TearDown();
    }

    // Opens the window from its menu item and waits until its tree has the
    // keyboard and lists the `children` folders of the folder it opened on.
    utilities::frmBackUp* open(const char* menu, const char* name, int children)
    {
        mainWindow->menuItem(menu)->trigger();
        auto* w = mainWindow->findChild<utilities::frmBackUp*>(name);
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        auto* tree = w->findChild<QTreeView*>("Dir1");
        tree->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus() && tree->model()->rowCount(tree->currentIndex()) == children; },
                                    5000));
        return w;
    }
    // Moves the highlight down into the opened folder and onto `child` by typing its name.
    void highlight(utilities::frmBackUp* w, const QString& child)
    {
        auto* tree = w->findChild<QTreeView*>("Dir1");
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(QApplication::focusWidget(), child);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->chosenFolder() == home.filePath(child); }, 3000))
            << w->chosenFolder().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), tree);
    }

    // The run's messages came, the wait window is gone and the keyboard is back with the program.
    void ranThrough()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !test::scripted().pending(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return QApplication::activeWindow() == mainWindow.get() && QApplication::focusWidget(); }, 5000));
    }

    QTemporaryDir home;
    QByteArray m_home;
};

TEST_F(BackupWindowTest, TheTreeOpensOnTheHomeAndTheProgramFolderByALinkIsRefused)
{
    ctx().gCnYear->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 1, 1, 1000)");
    auto* w = open("mnuBkUp1", "frmBackUp", 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->chosenFolder(), QDir::cleanPath(home.path()));

    highlight(w, "data");
    test::scripted().expect("The data cannot be backed up to " + home.filePath("data")
                                + ": it is the program folder, which holds the data files themselves. Please choose "
                                  "another folder.",
                            ui::vbOK, "Informative message");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(ranThrough());
    // The company's files are its own still and take the next save.
    EXPECT_EQ(ctx().gCnYear->execute("UPDATE OpBal SET OpAmt = 600 WHERE OpBalId = 1"), 1);
    EXPECT_TRUE(backup::dataFiles(home.filePath("backups")).isEmpty());

    highlight(w, "backups");
    test::scripted().expect("Completed back up of data", ui::vbOK, "Informative message");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(ranThrough());
    EXPECT_TRUE(QFileInfo::exists(QDir(home.filePath("backups")).filePath("T11.sdb")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mainWindow->findChild<utilities::frmBackUp*>("frmBackUp"); }, 5000));

    // The restore opens on the last backup folder, and refuses the program folder at once.
    auto* r = open("mnuRestore1", "frmRestore", 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->chosenFolder(), home.filePath("backups"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r->chosenFolder() == QDir::cleanPath(home.path()); }, 3000))
        << r->chosenFolder().toStdString();
    highlight(r, "data");
    test::scripted().expect("The data cannot be restored from " + home.filePath("data")
                                + ": it is the program folder, which holds the data files themselves. Please choose "
                                  "another folder.",
                            ui::vbOK, "Informative message");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(ranThrough());
    EXPECT_FALSE(QFileInfo::exists(folder->file(backup::safetyFolderName(QDate::currentDate()))));
    EXPECT_EQ(ctx().gCnYear->query("select OpAmt from OpBal where OpBalId = 1")[0].toDouble(), 600);
}

// The folder the clerk highlighted is removed by another workstation while
// the restore window waits: the restore reads no folder beside it, though
// the next one holds a backup, and the folder made again is chosen again.
TEST_F(BackupWindowTest, ARestoreFromAFolderRemovedMeanwhileReadsNoFolderBesideIt)
{
    ctx().gCnYear->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 1, 1, 1000)");
    ASSERT_TRUE(QDir(home.path()).mkdir("archive"));
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), home.filePath("archive")).ok());
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), home.filePath("backups")).ok());
    EXPECT_EQ(ctx().gCnYear->execute("UPDATE OpBal SET OpAmt = 600 WHERE OpBalId = 1"), 1);

    auto* r = open("mnuRestore1", "frmRestore", 3);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->chosenFolder(), QDir::cleanPath(home.path()));
    highlight(r, "archive");
    auto* tree = r->findChild<QTreeView*>("Dir1");
    const QModelIndex homeRow = tree->currentIndex().parent();
    ASSERT_TRUE(QDir(home.filePath("archive")).removeRecursively());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(homeRow) == 2; }, 5000));

    test::scripted().expect("No data files found in " + home.filePath("archive"), ui::vbOK, "Informative message");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(ranThrough());
    EXPECT_EQ(ctx().gCnYear->query("select OpAmt from OpBal where OpBalId = 1")[0].toDouble(), 600);
    EXPECT_FALSE(QFileInfo::exists(folder->file(backup::safetyFolderName(QDate::currentDate()))));

    ASSERT_TRUE(QDir(home.path()).mkdir("archive"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QModelIndex at = tree->currentIndex();
            return at.isValid() && at.data().toString() == "archive";
        },
        5000));
    EXPECT_EQ(r->chosenFolder(), home.filePath("archive"));
}

} // namespace
} // namespace vv
