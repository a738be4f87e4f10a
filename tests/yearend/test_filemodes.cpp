// The program folder and everything the program writes stay closed to
// other accounts of the computer: folders 0770, files 0660, after the first
// start, company creation, year generation, both backups, every print file,
// report file, workbook and log, under the usual creation mask (022) that
// would leave them readable by all.

#include "app/VUZIrudiv.h"
#include "app/session.h"
#include "app/startup.h"
#include "common/context.h"
#include "common/printsettings.h"
#include "platform/files/files.h"
#include "platform/report/render.h"
#include "platform/workbook/cellwriter.h"
#include "printing/textbill/billfile.h"
#include "reports/common/textreport.h"
#include "services/merge/log.h"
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

// Every file a print, a report to a file, an export or a log makes, new or
// written over one an earlier version left readable by all, and the local
// working folder the text prints go to when it was not there yet.
TEST_F(FileModesTest, PrintsReportsWorkbooksAndLogsAreClosedToOthers)
{
    QTemporaryDir chosen;  // a folder of the clerk's choosing, outside the program folder
    const QString working = chosen.filePath("Bills");
    ctx().gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)", {working});
    SetLocFldr(1);
    ASSERT_TRUE(QFileInfo(working).isDir());
    EXPECT_EQ(modeOf(working), files::kPrivateFolderMode);

    report::Document doc;
    doc.pages.resize(1);
    doc.pages[0].lines.resize(1);
    const QDir out(chosen.path());
    const std::pair<QString, std::function<void(const QString&)>> writers[] = {
        {QDir(ctx().gPrnFldr).filePath("RptPVWP.txt"),
         [](const QString& p) { printing::textbill::writeBill(p, {"PAYMENT VOUCHER", "Rent 200.00"}); }},
        {out.filePath("StockMVRpt.txt"),
         [](const QString& p) {
             test::scripted().expect("The report is written to the file " + p + ".");
             reports::writeTextReport(p, QStringList{"Stock"});
         }},
        {out.filePath("Ledger.txt"), [&doc](const QString& p) { EXPECT_TRUE(report::writeTextFile(doc, p)); }},
        {out.filePath("Ledger.pdf"), [&doc](const QString& p) { EXPECT_TRUE(report::writePdfFile(doc, p)); }},
        {out.filePath("TaxSummery.xlsx"),
         [](const QString& p) {
             workbook::CellWriter cells;
             cells.set(1, 0, QStringLiteral("VAT"));
             cells.save(p);
         }},
        {out.filePath("KMerge.log"),
         [](const QString& p) { EXPECT_EQ(merge::writeLog(QFileInfo(p).path(), {"merged"}, "KMerge.log"), QString()); }},
    };
    for (const bool over : {false, true}) {
        for (const auto& [path, write] : writers) {
            SCOPED_TRACE((path + (over ? " over a file readable by all" : "")).toStdString());
            if (over)
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
            write(path);
            ASSERT_TRUE(QFileInfo(path).isFile());
            EXPECT_GT(QFileInfo(path).size(), 0);
            EXPECT_EQ(modeOf(path), files::kPrivateFileMode);
        }
    }
    // Nothing else is left beside them, and nothing of it is open to others
    // (the chosen folder itself is the clerk's, made before).
    EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden).size(), 5);
    EXPECT_EQ(notPrivate(chosen.path()), QStringList{". 700"});
}

// A start finds the folder, its files and its folders as an earlier version
// left them, readable by all: it closes them all, and follows no link out
// of the folder.
TEST_F(FileModesTest, AStartClosesWhatAnEarlierStartLeftOpen)
{
    ASSERT_TRUE(app::prepareProgramFolder(folder->path()));
    ASSERT_TRUE(QDir(folder->path()).mkpath("AutoBack-31-Mar-2025"));
    ASSERT_TRUE(QFile::copy(folder->file("S1.sdb"), folder->file("AutoBack-31-Mar-2025/S1.sdb")));
    QTemporaryDir outside;
    const QString theirs = QDir(outside.path()).filePath("theirs.txt");
    {
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(theirs, folder->file("link.txt")));
    for (QDirIterator it(folder->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (!QFileInfo(path).isSymLink())
            ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
    }
    ::chmod(QFile::encodeName(folder->path()).constData(), 0755);
    ASSERT_GT(notPrivate(folder->path()).size(), 10);

    ASSERT_TRUE(app::prepareProgramFolder(folder->path()));
    QStringList open = notPrivate(folder->path());
    EXPECT_EQ(open, QStringList{"link.txt 644"});  // the link's own file, outside, is not ours
    EXPECT_EQ(modeOf(theirs), 0644u);
}

} // namespace
} // namespace vv
