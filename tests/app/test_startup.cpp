#include "app/VUZIrudiv.h"
#include "app/startup.h"
#include "common/context.h"
#include "data/layouts.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class StartupTest : public vv::test::ProgramTest {
protected:
    void setFiles(const QString& rows)
    {
        auto cn = folder->open("Settings.mdb");
        cn->execute("DELETE FROM Files");
        if (!rows.isEmpty())
            cn->executeScript("INSERT INTO Files (MdlId, FileType, FrFile, ToFile, Ext1) VALUES " + rows + ";");
    }
    QByteArray content(const QString& name)
    {
        QFile f(folder->file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StartupTest, FreshFolderProvisionsWorkFilesAndWaits)
{
    EXPECT_FALSE(folder->exists("DataWork.mdb"));
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    EXPECT_TRUE(folder->exists("DataWork.mdb"));
    EXPECT_TRUE(folder->exists("StockLog.mdb"));
    EXPECT_EQ(content("DataWork.mdb"), content("VXDATWRK.MDB"));
    EXPECT_TRUE(ctx().gCnSys && ctx().gCnDatSet);
    const QStringList in = ctx().gInDocIds.split(','), out = ctx().gOutDocIds.split(',');
    for (const char* kind : {"92", "94", "96", "192"})
        EXPECT_TRUE(in.contains(kind) && !out.contains(kind)) << kind;
    for (const char* kind : {"93", "210", "7", "95", "10", "97", "191"})
        EXPECT_TRUE(out.contains(kind) && !in.contains(kind)) << kind;
    for (const char* kind : {"77", "67", "-1", "99"})
        EXPECT_FALSE(in.contains(kind) || out.contains(kind)) << kind;
    EXPECT_EQ(mainWindow->panelText(3), "User: Not log in");
    EXPECT_EQ(mainWindow->windowTitle(), "Tarnvale - Vevare 1.3");
}

// The working-file list decides what start-up copies.
TEST_F(StartupTest, WorkingFileListCases)
{
    struct Case {
        const char* name;
        const char* rows;
        bool workFilePresent;
        bool expectCopied;
        app::StartupOutcome outcome;
    } cases[] = {
        {"every working file present", "(16, '1', 'VXDATWRK.MDB', 'DataWork.mdb', '0')", true, false,
         app::StartupOutcome::Ready},
        {"Ext1 1 is never copied", "(16, '1', 'VXDATWRK.MDB', 'DataWork.mdb', '1')", false, false,
         app::StartupOutcome::Ready},
        {"FileType 2 only", "(16, '2', 'VXDATWRK.MDB', 'DataWork.mdb', '0')", false, false,
         app::StartupOutcome::EndSettings},
        {"no row at all", "", false, false, app::StartupOutcome::EndSettings},
        {"a missing row's file is copied", "(16, '1', 'vxdatwrk.mdb', 'DataWork.mdb', '0')", false, true,
         app::StartupOutcome::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setFiles(c.rows);
        if (c.workFilePresent) {
            QFile f(folder->file("DataWork.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("mine");
        }
        if (c.outcome == app::StartupOutcome::EndSettings)
            scripted().expect("Software has encountered a sever error of settings!\r\nEither you install the "
                              "software once more or contact the vendor of software.",
                              ui::vbOK, "Critical message");
        EXPECT_EQ(start(), c.outcome);
        if (c.workFilePresent)
            EXPECT_EQ(content("DataWork.mdb"), "mine");
        else
            EXPECT_EQ(folder->exists("DataWork.mdb"), c.expectCopied);
        EXPECT_FALSE(folder->exists("StockLog.mdb"));
        TearDown();
    }
}

TEST_F(StartupTest, ServerInformationCases)
{
    struct Case { const char* name; const char* script; bool ready; } cases[] = {
        {"several rows", "INSERT INTO DataDet VALUES ('A', '', ''), ('B', '', '');", true},
        {"no row", "DELETE FROM DataDet;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        folder->open("VXiDatDet.MDB")->executeScript(c.script);
        if (!c.ready) {
            scripted().expect("Server and database information not found.", ui::vbOK, "Information message");
            scripted().expect("Please provide the server information then start.", ui::vbOK, "Information message");
        }
        EXPECT_EQ(start(), c.ready ? app::StartupOutcome::Ready : app::StartupOutcome::EndServerInfo);
        EXPECT_EQ(ctx().gCnSys != nullptr, c.ready);
        TearDown();
    }
}

TEST_F(StartupTest, UnreadableServerFileEndsStartUpAfterTheError)
{
    QFile::remove(folder->file("VXiDatDet.MDB"));
    {
        QFile f(folder->file("VXiDatDet.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a database file at all, just text that fills the header page");
    }
    scripted().expect("(Main load) ", ui::vbOK, "Informative message");
    scripted().expect("Server and database information not found.");
    scripted().expect("Please provide the server information then start.");
    EXPECT_EQ(start(), app::StartupOutcome::EndServerInfo);
}

TEST_F(StartupTest, MissingTemplateEndsTheProgramWithTheError)
{
    QFile::remove(folder->file("VXDATWRK.MDB"));
    scripted().expect("File not found: VXDATWRK.MDB", ui::vbOK);
    EXPECT_EQ(start(), app::StartupOutcome::EndSettings);
}

TEST_F(StartupTest, FileNamesThatLeaveTheProgramFolderAreRefused)
{
    setFiles("(16, '1', 'VXDATWRK.MDB', '../DataWork.mdb', '0')");
    scripted().expect("Bad file name", ui::vbOK);
    EXPECT_EQ(start(), app::StartupOutcome::EndSettings);
    EXPECT_FALSE(QFile::exists(QDir(folder->path()).filePath("../DataWork.mdb")));
}

TEST_F(StartupTest, MissingSystemFileIsReportedAndLoadingGoesOn)
{
    QFile::remove(folder->file("VXSYSDB.MDB"));
    scripted().expect("(Main load) Could not find file", ui::vbOK, "Informative message");
    EXPECT_EQ(start(), app::StartupOutcome::Ready);
    EXPECT_FALSE(ctx().gCnSys);
    EXPECT_TRUE(ctx().gCnDatSet);
}

TEST(ProgramFolderTest, EmptyFolderGetsEveryShippedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new/program");
    ASSERT_TRUE(app::prepareProgramFolder(path));
    for (const data::ShippedFile& f : data::shippedFiles())
        EXPECT_TRUE(QFile::exists(QDir(path).filePath(f.fileName))) << f.fileName.toStdString();
    // A second start leaves the files as they are.
    db::Connection(QDir(path).filePath("VXSYSDB.MDB")).execute("INSERT INTO NewMst (NewId, NewName) VALUES (1, 'A')");
    ASSERT_TRUE(app::prepareProgramFolder(path));
    EXPECT_EQ(db::Connection(QDir(path).filePath("VXSYSDB.MDB")).query("SELECT * FROM NewMst").size(), 1u);
}

TEST(ProgramFolderTest, FolderComesFromTheCommandLineThenTheEnvironment)
{
    qputenv("VEVARE_FOLDER", "/tmp/from-env");
    EXPECT_EQ(app::resolveProgramFolder({"tarnvale", "--folder", "/tmp/given"}), "/tmp/given");
    EXPECT_EQ(app::resolveProgramFolder({"tarnvale", "--folder=/tmp/given2"}), "/tmp/given2");
    EXPECT_EQ(app::resolveProgramFolder({"tarnvale"}), "/tmp/from-env");
    qunsetenv("VEVARE_FOLDER");
    EXPECT_FALSE(app::resolveProgramFolder({"tarnvale"}).isEmpty());
}

TEST(InitGlobalsTest, StartUpSettings)
{
    resetContext();
    InitGlobals("/prog");
    const Context& c = ctx();
    EXPECT_EQ(c.gSysDbPath, "/prog/VXSYSDB.MDB");
    EXPECT_EQ(c.gDatSetDbPath, "/prog/VXDATSet1.mdb");
    EXPECT_EQ(c.gWorkDbPath, "/prog/DataWork.mdb");
    EXPECT_EQ(c.gEngnDat, "FY042003.MDB");
    EXPECT_EQ(c.gLocId, 1);
    EXPECT_EQ(c.gSttsId, "1");
    EXPECT_EQ(c.gBusType, 6);
    EXPECT_EQ(c.gStdFilter, "NewId = 0 And OldId = 0 And SttsId = '1'");
    EXPECT_EQ(c.gBatchCap.size(), 14);
    EXPECT_EQ(c.gExpiryCap, "Expiry Date   ");
    resetContext();
}

} // namespace
