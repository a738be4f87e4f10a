// The maintenance runs under the faults a shop's machines meet: a target that
// is the program folder by another path, a disk that fills part-way, a source
// that is damaged or empty, a journal a killed save left beside the target,
// another workstation holding a file. Every run has a source that differs
// from its target: the backup is a week older than the folder, the merge and
// the import read another installation's company with masters and balances
// of its own. After each faulted run every data file reads sound, every save
// the program acknowledged is there by its figures and nothing of the source
// is, the older backup is whole, the run says what happened, and the same
// run without the fault goes through and leaves what it should.

#include "common/context.h"
#include "platform/db/transaction.h"
#include "services/backup/backup.h"
#include "services/maintenance/run.h"
#include "services/merge/log.h"
#include "services/merge/merge.h"
#include "services/yearend/yearend.h"
#include "support/damaged_files.h"
#include "support/full_disk.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmUpDatPhrm.h"
#include "utilities/importsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace vv {
namespace {

using test::dumpRows;

class FaultMatrixTest;

// One run under one fault. `fault` sets the fault up, `run` runs and returns
// what it tells the clerk ("" when it went through), `mend` takes the fault
// away again.
struct FaultCase {
    const char* name;
    std::function<void(FaultMatrixTest&)> fault;
    std::function<QString(FaultMatrixTest&)> run;
    std::function<QString(FaultMatrixTest&)> message;  // what the faulted run says
    bool messageIsHead = false;                        // SQLite's own finding of damage follows it
    std::function<void(FaultMatrixTest&)> mend = [](FaultMatrixTest&) {};
    // The figures after the run without the fault (nothing: the saves as acknowledged).
    std::function<QStringList(FaultMatrixTest&)> after = nullptr;
    bool intoBackup = false;  // the run writes the backup, which then holds the saves
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultMatrixTest : public test::OpenCompanyTest, public ::testing::WithParamInterface<FaultCase> {
public:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        test::scripted().setLenient(true);
        // The saves the program acknowledged before last week's backup …
        ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                               "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i) FROM n");
        ctx().gCnMst->execute("INSERT INTO UnitMst (UnitId, UnitName) VALUES (77, 'Box')");
        backedUp = expected(300, {"Box"});
        ASSERT_EQ(saves(), backedUp);
        // The backup differs from the folder in every data file, system and
        // settings files included.
        test::markDataFiles(folder->path(), 1);
        target = backupDir.path();
        ASSERT_TRUE(backup::copyDataFiles(folder->path(), target).ok());
        older = digests(backupDir.path());
        dataFiles = backup::dataFiles(folder->path());
        test::markDataFiles(folder->path(), 2);
        // … and this week's.
        ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 301 UNION ALL SELECT i + 1 FROM n WHERE i < 310) "
                               "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                               "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i) FROM n");
        ctx().gCnMst->execute("INSERT INTO UnitMst (UnitId, UnitName) VALUES (78, 'Strip')");
        acknowledged = expected(310, {"Box", "Strip"});
        ASSERT_EQ(saves(), acknowledged);
    }
    // The figures of bills 1 to `bills` (bill i of 10 × i) and of the units named, written out.
    static QStringList expected(int bills, const QStringList& units)
    {
        QStringList out;
        for (int i = 1; i <= bills; ++i)
            out << QString("%1|%2").arg(i).arg(10 * i);
        for (const QString& u : units)
            out << "unit " + u;
        return out;
    }
    void TearDown() override
    {
        maintenance::setMaintenanceStepHook({});
        other.reset();
        test::scripted().setLenient(false);
        OpenCompanyTest::TearDown();
    }

    // Every opening balance, our units and the source's account, by their figures.
    QStringList saves(const QString& dir = {})
    {
        const QDir d(dir.isEmpty() ? folder->path() : dir);
        return dumpRows(*db::Connection::openReadOnly(d.filePath("T11.sdb")),
                        "select OpBalId, OpAmt from OpBal order by 1")
               + dumpRows(*db::Connection::openReadOnly(d.filePath("M1.sdb")),
                          "select 'unit ' || UnitName from UnitMst where UnitName in ('Box', 'Strip') order by UnitId")
               + dumpRows(*db::Connection::openReadOnly(d.filePath("M1.sdb")),
                          "select 'account ' || ActName from ActMst where ActName = 'Ravi Traders'");
    }
    static std::map<QString, QByteArray> digests(const QString& dir)
    {
        std::map<QString, QByteArray> out;
        for (const QString& n : QDir(dir).entryList(QDir::Files | QDir::Hidden))
            out[n] = test::fileDigest(QDir(dir).filePath(n));
        return out;
    }
    // The data files of the program folder that read as damaged.
    QStringList unsound()
    {
        QStringList out;
        for (const QString& n : backup::dataFiles(folder->path())) {
            const auto cn = db::Connection::openReadOnly(folder->file(n));
            if (cn->query("pragma integrity_check")[0].toString() != "ok")
                out << n;
        }
        return out;
    }
    QStringList leftovers()
    {
        return QDir(folder->path()).entryList({"*.part", "*.new", backup::kRestoreMarker}, QDir::Files);
    }
    qint64 largest() const { return test::largestDataFile(folder->path()); }
    QStringList largerThan(qint64 bytes) const { return test::dataFilesLargerThan(folder->path(), bytes); }

    // Another workstation in the middle of a save on `path`.
    void holdFile(const QString& path)
    {
        other = std::make_unique<db::Connection>(path);
        other->execute("BEGIN IMMEDIATE");
    }
    // …which it then finishes: a bill saved and acknowledged, which must stand.
    void commitHeldSave()
    {
        other->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (999, 1, 1, 1, 9)");
        other->execute("COMMIT");
        const QString path = other->path();
        other.reset();
        EXPECT_EQ(db::Connection(path).query("select OpAmt from OpBal where OpBalId = 999")[0].toInt(), 9);
        if (path == programFile("T11.sdb"))
            acknowledged.insert(310, "999|9");
    }
    // …or gives up, writing nothing.
    void releaseHeldFile() { other.reset(); }

    // The runs, each as its service tells the clerk of it.
    QString backupRun()
    {
        const backup::CopyResult r = backup::copyDataFiles(folder->path(), target);
        if (!r.reason.isEmpty())
            return r.reason;
        return r.failed.isEmpty() ? QString() : "These files could not be copied: " + r.failed.join(", ");
    }
    QString restoreRun()
    {
        const backup::RestoreResult r = backup::restoreData(folder->path(), source, QDate(2026, 12, 27));
        switch (r.status) {
        case backup::RestoreResult::Restored: return {};
        case backup::RestoreResult::Refused: return r.reason;
        case backup::RestoreResult::Failed:
            return "These files could not be copied: " + r.failed.join(", ") + r.reason
                   + "\nThe data files are as they were before the restore.";
        default: return "status " + QString::number(int(r.status)) + ": " + r.reason + r.notBack.join(", ");
        }
    }
    QString generationRun()
    {
        try {
            maintenance::MaintenanceRun run;
            yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, true), true, {}, run);
            return {};
        } catch (const db::Error& e) {
            return e.description();
        }
    }
    // Another installation's company 1: made from ours, with a unit and an
    // opening balance of its own in place of ours.
    QString copySource()
    {
        const QString dir = sourceDir.path();
        for (const char* n : {"VXSYSDB.MDB", "M1.sdb", "T11.sdb"}) {
            QFile::remove(QDir(dir).filePath(n));
            EXPECT_TRUE(QFile::copy(folder->file(n), QDir(dir).filePath(n)));
        }
        db::Connection mst(QDir(dir).filePath("M1.sdb")), year(QDir(dir).filePath("T11.sdb"));
        mst.execute("DELETE FROM UnitMst WHERE UnitId IN (77, 78)");
        mst.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) "
                    "SELECT 500, 1, 'Ravi Traders', ActGrpId FROM ActMst WHERE ActId = 1");
        year.execute("DELETE FROM OpBal");
        year.execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, CostId, OpAmt) VALUES (1, 1, 1, 1, 1, 4321)");
        return dir;
    }
    // What a merge or an import of that source leaves: our saves, its
    // balance after them and its account.
    QStringList merged() const
    {
        QStringList out = acknowledged;
        out.insert(out.indexOf("unit Box"), QString("%1|4321").arg(out.contains("999|9") ? 1000 : 311));
        out << "account Ravi Traders";
        return out;
    }
    QString mergeRun()
    {
        Context& c = ctx();
        merge::MergeRun run;
        run.folder = sourceDir.path();
        run.sourceCompany = 1;
        run.sourceYear = 1;
        run.target = {c.gNewId, c.gYearId, 1, 7};
        merge::MergeChoice choice;
        choice.masters = true;
        choice.transactions.openingBalances = true;
        const merge::LogNames names{QDateTime(QDate(2025, 1, 5), QTime(9, 7)),
                                    merge::sourceCaption("Source Co", QDate(2024, 4, 1), QDate(2025, 3, 31)),
                                    c.gCompName, c.gFinYrFrom, c.gFinYrTo};
        try {
            merge::MergeSource src(sourceDir.path());
            maintenance::MaintenanceRun frame;
            merge::runMerge(run, src, *c.gCnMst, *c.gCnYear, c.gAppPath, choice, names,
                            {c.gFinYrFrom, c.gFinYrTo, "1", QDate(2025, 1, 5)}, frame, c.gCnSet.get());
            return {};
        } catch (const merge::SourceError& e) {
            return e.message();
        } catch (const db::Error& e) {
            return e.description();
        }
    }
    QString importRun()
    {
        Context& c = ctx();
        merge::MergeRun run;
        run.sourceCompany = 1;
        run.sourceYear = 1;
        run.target = {c.gNewId, c.gYearId, 1, 7};
        run.variant = &merge::importVariant();
        merge::MergeChoice choice;
        choice.masters = true;
        choice.transactions.openingBalances = true;
        const merge::LogNames names{QDateTime(QDate(2025, 1, 5), QTime(9, 7)),
                                    merge::sourceCaption("Old Traders", QDate(2024, 4, 1), QDate(2025, 3, 31)),
                                    c.gCompName, c.gFinYrFrom, c.gFinYrTo};
        try {
            utilities::RunSource src(merge::importVariant(), sourceDir.path(), 1, 1, tempRoot.path());
            maintenance::MaintenanceRun frame;
            merge::runMerge(run, src.source(), *c.gCnMst, *c.gCnYear, c.gAppPath, choice, names,
                            {c.gFinYrFrom, c.gFinYrTo, "1", QDate(2025, 1, 5)}, frame, c.gCnSet.get());
            return {};
        } catch (const merge::SourceError& e) {
            return e.message();
        }
    }
    QString updateRun()
    {
        utilities::frmUpDatPhrm w;
        const QStringList failures = w.runUpdate();
        return failures.isEmpty() ? QString() : failures.first();
    }

    const QString& programFolder() const { return folder->path(); }
    QString programFile(const QString& name) const { return folder->file(name); }

    QTemporaryDir backupDir, sourceDir, scratch, tempRoot;
    QString target, source;
    QStringList backedUp, acknowledged, dataFiles;
    std::map<QString, QByteArray> older;
    std::unique_ptr<db::Connection> other;
    std::optional<test::FullDisk> disk;
};

QString linkToProgramFolder(FaultMatrixTest& t)
{
    const QString link = QDir(t.scratch.path()).filePath("data");
    QFile::remove(link);
    EXPECT_TRUE(QFile::link(t.programFolder(), link));
    return link;
}
QString sameFolder(const QString& path)
{
    return path + ": it is the program folder, which holds the data files themselves. Please choose another folder.";
}
// A disk that fills at the largest data file (of the folder `of`, else the
// program folder), from the moment the run names `step` (at once when empty).
void fillDiskAt(FaultMatrixTest& t, const QString& step, const QString& of = {})
{
    const rlim_t limit = rlim_t((of.isEmpty() ? t.largest() : test::largestDataFile(of)) - 1);
    if (step.isEmpty()) {
        t.disk.emplace(limit);
        return;
    }
    maintenance::setMaintenanceStepHook([&t, step, limit](const char* at) {
        if (!t.disk && QString::fromUtf8(at) == step)
            t.disk.emplace(limit);
    });
}
void emptyDisk(FaultMatrixTest& t)
{
    maintenance::setMaintenanceStepHook({});
    t.disk.reset();
}

const FaultCase kCases[] = {
    {"BackupIntoTheProgramFolderByALink", [](FaultMatrixTest& t) { t.target = linkToProgramFolder(t); },
     [](FaultMatrixTest& t) { return t.backupRun(); }, [](FaultMatrixTest& t) { return sameFolder(t.target); }, false,
     [](FaultMatrixTest& t) { t.target = t.backupDir.path(); }, nullptr, true},
    {"BackupOnADiskThatFillsPartWay", [](FaultMatrixTest& t) { fillDiskAt(t, ""); },
     [](FaultMatrixTest& t) {
         const QString said = t.backupRun();
         emptyDisk(t);
         return said;
     },
     [](FaultMatrixTest& t) {
         return "These files could not be copied: " + t.largerThan(t.largest() - 1).join(", ");
     },
     false, [](FaultMatrixTest&) {}, nullptr, true},
    {"BackupBesideAWorkstationReadingTheOlderBackup",
     [](FaultMatrixTest& t) { t.holdFile(QDir(t.backupDir.path()).filePath("T11.sdb")); },
     [](FaultMatrixTest& t) { return t.backupRun(); },
     [](FaultMatrixTest&) { return QString("These files could not be copied: T11.sdb"); }, false,
     [](FaultMatrixTest& t) { t.releaseHeldFile(); }, nullptr, true},
    {"RestoreFromTheProgramFolderByALink", [](FaultMatrixTest& t) { t.source = linkToProgramFolder(t); },
     [](FaultMatrixTest& t) { return t.restoreRun(); }, [](FaultMatrixTest& t) { return sameFolder(t.source); },
     false, [](FaultMatrixTest& t) { t.source = t.backupDir.path(); }, [](FaultMatrixTest& t) { return t.backedUp; }},
    {"RestoreFromABackupWithDamagedPages",
     [](FaultMatrixTest& t) {
         t.source = t.sourceDir.path();
         for (const QString& n : backup::dataFiles(t.backupDir.path()))
             QFile::copy(QDir(t.backupDir.path()).filePath(n), QDir(t.source).filePath(n));
         test::damagePages(QDir(t.source).filePath("T11.sdb"));
     },
     [](FaultMatrixTest& t) { return t.restoreRun(); },
     [](FaultMatrixTest& t) {
         return t.source + ": its file T11.sdb cannot be restored (database disk image is malformed";
     },
     true, [](FaultMatrixTest& t) { t.source = t.backupDir.path(); }, [](FaultMatrixTest& t) { return t.backedUp; }},
    {"RestoreFromABackupWithAnEmptyMastersFile",
     [](FaultMatrixTest& t) {
         t.source = t.sourceDir.path();
         for (const QString& n : backup::dataFiles(t.backupDir.path()))
             QFile::copy(QDir(t.backupDir.path()).filePath(n), QDir(t.source).filePath(n));
         QFile(QDir(t.source).filePath("M1.sdb")).resize(0);
     },
     [](FaultMatrixTest& t) { return t.restoreRun(); },
     [](FaultMatrixTest& t) {
         return t.source + ": its file M1.sdb cannot be restored (the file is empty). Nothing was changed.";
     },
     false, [](FaultMatrixTest& t) { t.source = t.backupDir.path(); }, [](FaultMatrixTest& t) { return t.backedUp; }},
    {"RestoreOnADiskThatFillsPartWay",
     [](FaultMatrixTest& t) {
         t.source = t.backupDir.path();
         fillDiskAt(t, "marked", t.backupDir.path());
     },
     [](FaultMatrixTest& t) {
         const QString said = t.restoreRun();
         emptyDisk(t);
         return said;
     },
     [](FaultMatrixTest& t) {
         const qint64 disk = test::largestDataFile(t.backupDir.path()) - 1;
         return "These files could not be copied: " + test::dataFilesLargerThan(t.backupDir.path(), disk).join(", ")
                + "\nThe data files are as they were before the restore.";
     },
     false, [](FaultMatrixTest&) {}, [](FaultMatrixTest& t) { return t.backedUp; }},
    {"RestoreBesideAWorkstationSavingIntoTheYear",
     [](FaultMatrixTest& t) {
         t.source = t.backupDir.path();
         t.holdFile(t.programFile("T11.sdb"));
     },
     [](FaultMatrixTest& t) { return t.restoreRun(); },
     [](FaultMatrixTest&) {
         return QString("These files could not be copied: T11.sdb\nThe data files are as they were before the restore.");
     },
     false, [](FaultMatrixTest& t) { t.commitHeldSave(); }, [](FaultMatrixTest& t) { return t.backedUp; }},
    {"YearGeneratedOverAFileAKilledSaveLeftHalfWritten",
     [](FaultMatrixTest& t) {
         ASSERT_EQ(t.generationRun(), "");
         ASSERT_TRUE(QFile::copy(t.programFile("T11.sdb"), t.programFile("T12.sdb.src")));
         QFile::remove(t.programFile("T12.sdb"));
         QFile::rename(t.programFile("T12.sdb.src"), t.programFile("T12.sdb"));
         test::leaveHotJournal(t.programFile("T12.sdb"));
     },
     [](FaultMatrixTest& t) {
         const QString said = t.generationRun();
         if (QFileInfo::exists(t.programFile("T12.sdb-journal")))
             return QString("the old journal stayed");
         return said;
     },
     [](FaultMatrixTest&) { return QString(); }},
    {"YearGeneratedOverAFileAnotherWorkstationIsSavingInto",
     [](FaultMatrixTest& t) {
         ASSERT_EQ(t.generationRun(), "");
         t.holdFile(t.programFile("T12.sdb"));
     },
     [](FaultMatrixTest& t) { return t.generationRun(); },
     [](FaultMatrixTest& t) {
         return "The file '" + t.programFile("T12.sdb")
                + "' is locked by another workstation. Try again when it has finished.";
     },
     false, [](FaultMatrixTest& t) { t.commitHeldSave(); }},
    {"MergeFromASourceYearWithDamagedPages",
     [](FaultMatrixTest& t) { test::damagePages(QDir(t.copySource()).filePath("T11.sdb")); },
     [](FaultMatrixTest& t) { return t.mergeRun(); },
     [](FaultMatrixTest&) { return QString("File T11.sdb cannot be read: database disk image is malformed"); }, true,
     [](FaultMatrixTest& t) { t.copySource(); }, [](FaultMatrixTest& t) { return t.merged(); }},
    {"MergeFromAnEmptySourceMastersFile",
     [](FaultMatrixTest& t) { QFile(QDir(t.copySource()).filePath("M1.sdb")).resize(0); },
     [](FaultMatrixTest& t) { return t.mergeRun(); },
     [](FaultMatrixTest&) { return QString("File M1.sdb cannot be read: the table ActGrpMst is missing."); }, false,
     [](FaultMatrixTest& t) { t.copySource(); }, [](FaultMatrixTest& t) { return t.merged(); }},
    {"MergeIntoAYearAnotherWorkstationIsSavingInto",
     [](FaultMatrixTest& t) {
         t.copySource();
         sqlite3_busy_timeout(ctx().gCnYear->handle(), 50);
         t.holdFile(t.programFile("T11.sdb"));
     },
     [](FaultMatrixTest& t) { return t.mergeRun(); },
     [](FaultMatrixTest&) {
         return "The file '" + ctx().gCnYear->path()
                + "' is locked by another workstation. Try again when it has finished.";
     },
     false, [](FaultMatrixTest& t) { t.commitHeldSave(); }, [](FaultMatrixTest& t) { return t.merged(); }},
    {"ImportFromASourceWhoseMastersAreNoDatabase",
     [](FaultMatrixTest& t) {
         QFile f(QDir(t.copySource()).filePath("M1.sdb"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QByteArray(4096, 'x'));
     },
     [](FaultMatrixTest& t) { return t.importRun(); },
     [](FaultMatrixTest& t) {
         return "The data of " + t.sourceDir.path() + " cannot be read: M1.sdb: file is not a database";
     },
     false, [](FaultMatrixTest& t) { t.copySource(); }, [](FaultMatrixTest& t) { return t.merged(); }},
    {"UpdateDatabaseBesideAWorkstationSavingIntoTheYear",
     [](FaultMatrixTest& t) {
         sqlite3_busy_timeout(ctx().gCnYear->handle(), 50);
         t.holdFile(ctx().gCnYear->path());
     },
     [](FaultMatrixTest& t) { return t.updateRun(); },
     [](FaultMatrixTest&) {
         return "year file: The file '" + ctx().gCnYear->path()
                + "' is locked by another workstation. Try again when it has finished.";
     },
     false, [](FaultMatrixTest& t) { t.commitHeldSave(); }},
};

TEST_P(FaultMatrixTest, NothingIsLostTheRunSaysSoAndRunsAgain)
{
    const FaultCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.fault(*this));
    const QString said = c.run(*this);
    const QString want = c.message(*this);
    if (c.messageIsHead)
        EXPECT_TRUE(said.startsWith(want)) << said.toStdString() << "\n" << want.toStdString();
    else
        EXPECT_EQ(said.toStdString(), want.toStdString());
    ASSERT_NO_FATAL_FAILURE(c.mend(*this));
    EXPECT_TRUE(unsound().isEmpty()) << unsound().join(", ").toStdString();
    EXPECT_EQ(test::lines(saves()), test::lines(acknowledged));
    // Every file the faulted run may have written is as it was, each of the
    // system and settings files too.
    EXPECT_EQ(test::lines(test::dataFileMarks(folder->path(), dataFiles)), test::lines(test::marked(dataFiles, 2)));
    EXPECT_TRUE(digests(backupDir.path()) == older) << "the older backup changed";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();

    // Without the fault the same run goes through, and leaves what it should.
    EXPECT_EQ(c.run(*this).toStdString(), "");
    EXPECT_TRUE(unsound().isEmpty()) << unsound().join(", ").toStdString();
    EXPECT_EQ(test::lines(saves()), test::lines(c.after ? c.after(*this) : acknowledged));
    // A restore puts the backup's copy of every file in place.
    if (QString::fromLatin1(c.name).startsWith("Restore"))
        EXPECT_EQ(test::lines(test::dataFileMarks(folder->path(), dataFiles)), test::lines(test::marked(dataFiles, 1)));
    if (c.intoBackup)
        EXPECT_EQ(test::lines(saves(backupDir.path())), test::lines(acknowledged));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, FaultMatrixTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vv
