// The program folder and everything the program writes into it stay closed
// to other accounts of the computer: folders 0770, data files 0660, after
// the first start, company creation, year generation and both backups, under
// the usual creation mask (022) that would leave them readable by all.

#include "app/VUZIrudiv.h"
#include "app/session.h"
#include "app/startup.h"
#include "common/context.h"
#include "platform/files/files.h"
#include "services/backup/backup.h"
#include "services/maintenance/run.h"
#include "services/yearend/yearend.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace vv {
namespace {

unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every entry under the folder (and the folder itself) whose mode is not the private one, with its mode.
QStringList notPrivate(const QString& folder)
{
    QStringList out;
    auto check = [&](const QString& path) {
        const bool dir = QFileInfo(path).isDir();
        const unsigned want = dir ? files::kPrivateFolderMode : files::kPrivateFileMode;
        if (const unsigned m = modeOf(path); m != want)
            out << QDir(folder).relativeFilePath(path) + " " + QString::number(m, 8);
    };
    check(folder);
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        check(it.next());
    return out;
}

class FileModesTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        m_mask = ::umask(022);
        test::OpenCompanyTest::SetUp();
    }
    void TearDown() override
    {
        test::OpenCompanyTest::TearDown();
        ::umask(m_mask);
    }
    mode_t m_mask = 0;
};

TEST_F(FileModesTest, AFreshFolderItsCompanyYearAndBackupsAreClosedToOthers)
{
    // The temporary folder of the test stands for a folder made elsewhere: the start closes it.
    ASSERT_TRUE(QFile::setPermissions(folder->path(), QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(app::prepareProgramFolder(folder->path()));
    EXPECT_TRUE(folder->exists("S1.sdb"));
    EXPECT_TRUE(folder->exists("T11.sdb"));
    EXPECT_EQ(notPrivate(folder->path()), QStringList());

    maintenance::MaintenanceRun run;
    yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, {}, run);
    ASSERT_TRUE(folder->exists("T12.sdb"));
    EXPECT_EQ(notPrivate(folder->path()), QStringList());

    // The backup offered at exit, into its dated folder of the program folder.
    ASSERT_TRUE(app::takeBackup(folder->path(), QDate(2025, 3, 31)).isEmpty());
    ASSERT_TRUE(QFileInfo(folder->file("AutoBack-31-Mar-2025/T12.sdb")).isFile());
    // The menu's backup into a folder the clerk chose.
    QTemporaryDir chosen;
    const backup::CopyResult r = backup::copyDataFiles(folder->path(), chosen.path());
    ASSERT_TRUE(r.ok()) << r.reason.toStdString();
    ASSERT_TRUE(r.copied.contains("T12.sdb"));
    EXPECT_EQ(notPrivate(folder->path()), QStringList());
    QStringList copies;
    for (const QString& name : r.copied)
        if (modeOf(QDir(chosen.path()).filePath(name)) != files::kPrivateFileMode)
            copies << name;
    EXPECT_EQ(copies, QStringList());
}

// A new program folder, and the folders above it that were not there yet;
// a folder made shared by its group keeps that bit.
TEST_F(FileModesTest, NewFoldersArePrivateAndKeepTheirGroupBit)
{
    QTemporaryDir root;
    const QString fresh = root.filePath("Tarnvale/Vevare");
    ASSERT_TRUE(app::prepareProgramFolder(fresh));
    EXPECT_EQ(modeOf(root.filePath("Tarnvale")), files::kPrivateFolderMode);
    EXPECT_EQ(notPrivate(fresh), QStringList());
    EXPECT_EQ(modeOf(root.path()), 0700u) << "a folder that was there keeps its mode";

    ASSERT_EQ(::chmod(QFile::encodeName(fresh).constData(), 02775), 0);
    ASSERT_TRUE(app::prepareProgramFolder(fresh));
    EXPECT_EQ(modeOf(fresh), 02770u);
}

} // namespace
} // namespace vv
