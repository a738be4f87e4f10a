#include "app/company.h"


#include "app/startup.h"
#include "app/unfinished.h"
#include "common/cachedlists.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "data/layouts.h"
#include "data/workfile.h"
#include "platform/db/filecheck.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "platform/ui/messages.h"
#include "services/backup/backup.h"
#include "services/backup/folderlock.h"
#include "settings/lockperiod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sqlite3.h>
#include <utility>
#include <unistd.h>

namespace vv::app {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

struct TemplateTarget {
    const char* templ;
    char prefix;  // 'T' for the year file
};
const TemplateTarget kTemplates[] = {
    {"VXDATM1.MDB", 'M'}, {"VXDATFR.MDB", 'F'}, {"VXDATS.MDB", 'X'},
    {"VXDATSEC.MDB", 'S'}, {"VXDATP.MDB", 'P'}, {"VXDATF.MDB", 'T'},
};

const char* const kStampedMasters[] = {"ActMst", "ActGrpMst", "PrdCaption", "PrdFld", "PrdMst", "PrdGrpMst",
                                       "PrdGrpMn", "PrdMst1", "PrdMst2", "PrdMst3", "PrdMst4", "PrdMst5",
                                       "PrtyWRate", "MsgMst"};

QString text(const db::Recordset& rs, const char* column)
{
    return rs[QString::fromLatin1(column)].toString();
}

// The files of a creation: each copied under its temporary name, then put in
// place. A failed creation removes what it wrote, journals included.
struct CreationFiles {
    struct File {
        QString temp, final;
        bool inPlace = false;
    };
    std::vector<File> files;
    bool keep = false;
    ~CreationFiles()
    {
        if (keep)
            return;
        for (const File& f : files) {
            const QString& p = f.inPlace ? f.final : f.temp;
            QFile::remove(p);
            QFile::remove(p + QStringLiteral("-journal"));
        }
    }
};

// Flushes a file or a folder to the disk: once the rows are committed, a power
// cut must find the files whole and under their names.
void flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const char*)>& stepHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

void reached(const char* step)
{
    if (stepHook())
        stepHook()(step);
}
} // namespace

QDate defaultPeriodFrom(const QDate& today)
{
    return QDate(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
}

QDate defaultPeriodTo(const QDate& from) { return QDate(from.year() + 1, 3, 31); }

bool periodTooLong(const QDate& from, const QDate& to)
{
    const QDate limit = from.addYears(1).addDays(-1);
    return to.toString(QStringLiteral("yyyyMMdd")) > limit.toString(QStringLiteral("yyyyMMdd"));
}

QString companyFileName(char prefix, int companyId)
{
    return QString(QLatin1Char(prefix)) + QString::number(companyId) + QStringLiteral(".sdb");
}

QString yearFileName(int companyId, int yearId)
{
    return QStringLiteral("T") + QString::number(companyId) + QString::number(yearId) + QStringLiteral(".sdb");
}

void setCreationStepHook(std::function<void(const char*)> hook) { stepHook() = std::move(hook); }

CreateResult createCompany(const CompanyInfo& info)
{
    CreateResult result;
    Context& c = ctx();
    // A name of blanks is no name.
    if (info.name.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter company name."), ui::vbInformation, QStringLiteral("Validation message"));
        result.status = CreateResult::NoName;
        return result;
    }
    if (info.to < info.from) {
        ui::MsgBox(QStringLiteral("The period ends before it begins."), ui::vbInformation, QStringLiteral("Validation message"));
        result.status = CreateResult::PeriodReversed;
        return result;
    }
    // No company is created while the system or definitions file cannot be read.
    if (!fixedFilesReady())
        return result;
    // Nor while a restore runs, or one did not finish; and no restore begins
    // until this creation is done.
    const std::shared_ptr<void> hold = holdAgainstRestore();
    if (!hold)
        return result;
    try {
        if (!c.gCnSys)
            throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("The system file is not open."));
        // The templates to copy, recognised by their names.
        QHash<char, QString> templates;
        {
            db::Connection settings(c.gSettingsDbPath);
            const db::Recordset rs =
                settings.query(QStringLiteral("select * from Files where MdlId=12 and FileType = '1'"));
            if (rs.empty()) {
                ui::MsgBox(QStringLiteral("Software has encountered a sever error of settings!") + kCrLf
                               + QStringLiteral("Either you install the software once more or contact the vendor of software."),
                           ui::vbCritical, QStringLiteral("Critical message"));
                result.status = CreateResult::NoTemplates;
                return result;
            }
            for (size_t i = 0; i < rs.size(); ++i) {
                const QString from = rs.field(i, QStringLiteral("FrFile")).toString().trimmed();
                for (const TemplateTarget& t : kTemplates)
                    if (from.toUpper() == QLatin1String(t.templ))
                        templates.insert(t.prefix, from);
            }
        }

        // What an interrupted creation left is moved aside first, so it never blocks this one.
        ShowUnfinishedFiles(MoveUnfinishedCreations(*c.gCnSys, c.gAppPath, QDate::currentDate()));

        CreationFiles written;
        db::Transaction tx(*c.gCnSys);
        const int companyId = static_cast<int>(GetNextId(c.gCnSys.get(), QStringLiteral("Select Max(NewId) from NewMst")));
        const int yearId = static_cast<int>(GetNextId(c.gCnSys.get(), QStringLiteral("Select Max(OldId) from OldMst")));
        if (companyId <= 0 || yearId <= 0)
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("No new company or year id could be taken."));
        const QString yearFile = yearFileName(companyId, yearId);
        auto targetName = [&](char prefix) { return prefix == 'T' ? yearFile : companyFileName(prefix, companyId); };

        // A file of a new company or year never replaces one that exists, nor
        // does a copy go beside a journal that would be played into it.
        for (const TemplateTarget& t : kTemplates) {
            if (!templates.contains(t.prefix))
                continue;
            const QString name = targetName(t.prefix);
            for (const QString& taken : {name, name + QStringLiteral("-journal"), name + QStringLiteral(".new"),
                                         name + QStringLiteral(".new-journal")}) {
                if (files::findInFolder(c.gAppPath, taken).isEmpty())
                    continue;
                tx.rollback();
                ui::MsgBox(QStringLiteral("The file \"%1\" already exists in the program folder.").arg(taken) + kCrLf
                               + QStringLiteral("The company has not been created; move that file away and try again."),
                           ui::vbCritical, QStringLiteral("Critical error"));
                return result;
            }
        }

        c.gCnSys->execute(
            QStringLiteral("INSERT INTO NewMst (NewId, NewName, NewSName, NewAdd1, NewAdd2, NewCity, NewZip, NewState, "
                           "NewPhone, NewFax, NewEmail, NewURL, NewCoType, NewBType, NewROAdd1, NewROAdd2, NewROCity, "
                           "NewROZip, EccNo, ExRegNo, ExRange, ExDiv, ExComm, CSTNo, SSTNo, NewRes1, NewRes2) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {companyId, info.name, info.shortName, info.add1, info.add2, info.city, info.pin, info.state, info.phone,
             info.fax, info.email, info.url, QString(), QString(), info.roAdd1, info.roAdd2, info.roCity, info.roZip,
             info.eccNo, info.exRegNo, info.exRange, info.exDiv, info.exComm, info.cstNo, info.sstNo,
             QStringLiteral("000000000") + QString::number(info.typeId), QString()});
        c.gCnSys->execute(QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {yearId, companyId, info.from, info.to, yearFile, QString()});
        reached("rows added");

        // Copies and stamps go to temporary names; only a whole set is put in place.
        QHash<char, QString> temp;
        for (const TemplateTarget& t : kTemplates) {
            if (!templates.contains(t.prefix))
                continue;
            const QString source = files::findInFolder(c.gAppPath, templates.value(t.prefix));
            if (source.isEmpty())
                throw db::Error(db::Error::Kind::Other, 53, QStringLiteral("File not found: ") + templates.value(t.prefix));
            const QString final = QDir(c.gAppPath).filePath(targetName(t.prefix));
            const QString path = final + QStringLiteral(".new");
            const QString why = files::copyFile(source, path, false);
            if (!why.isEmpty())
                throw db::Error(db::Error::Kind::Other, 70, why);
            written.files.push_back({path, final});
            temp.insert(t.prefix, path);
            flushToDisk(path);
            reached(QStringLiteral("copied %1").arg(QLatin1Char(t.prefix)).toLatin1().constData());
        }

        // Stamp the company into the copied masters and settings rows.
        if (temp.contains('M')) {
            db::Connection mst(temp.value('M'));
            db::Transaction mtx(mst);
            bool first = true;
            for (const char* table : kStampedMasters) {
                if (!mst.tableExists(QString::fromLatin1(table)))
                    continue;
                mst.execute(QStringLiteral("Update %1 set NewId = ?").arg(QString::fromLatin1(table)), {companyId});
                if (std::exchange(first, false))
                    reached("stamping masters");
            }
            mtx.commit();
        }
        reached("stamped masters");
        if (temp.contains('X')) {
            db::Connection set(temp.value('X'));
            db::Transaction stx(set);
            set.execute(QStringLiteral("Update FormDef set NewId = ? , OldId = ?"), {companyId, yearId});
            // OldId of a print setting is its print kind (1 template, 2 text layout): only the company is stamped.
            set.execute(QStringLiteral("Update PrnFrmt set NewId = ?"), {companyId});
            // The entry-window customisation is read for the open company only: stamp it too.
            set.execute(QStringLiteral("Update FormDef1 set NewId = ?"), {companyId});
            stx.commit();
        }
        reached("stamped settings");

        // The last step before the commit: every file into its place.
        for (CreationFiles::File& f : written.files) {
            if (!QFile::rename(f.temp, f.final))
                throw db::Error(db::Error::Kind::Other, 58,
                                QStringLiteral("File already exists: ") + QFileInfo(f.final).fileName());
            f.inPlace = true;
            if (&f == &written.files.front())
                reached("renamed first");
        }
        flushToDisk(c.gAppPath);
        reached("renamed all");
        tx.commit();
        written.keep = true;
        reached("committed");
        result.status = CreateResult::Created;
        result.companyId = companyId;
        result.yearId = yearId;
        return result;
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Following error occured while creating new company, Try again or else install once more.")
                       + kCrLf + kCrLf + QString::number(e.number) + QStringLiteral(" ") + e.description,
                   ui::vbCritical, QStringLiteral("Critical error"));
        result.status = CreateResult::Failed;
        return result;
    }
}

bool NoCompanyExists() { return !RecExists(ctx().gCnSys.get(), QStringLiteral("Select * from NewMst")); }

void LoadCompInfo(int companyId)
{
    Context& c = ctx();
    const db::Recordset rs = c.gCnSys->query(QStringLiteral("Select * from NewMst where NewId = ?"), {companyId});
    if (rs.empty()) {
        ui::MsgBox(QStringLiteral("Not found any company defined till now, Please create the firm and then proceed."),
                   ui::vbCritical, QStringLiteral("First message"));
        return;
    }
    c.gCompName = text(rs, "NewName");
    c.gCompAdd1 = text(rs, "NewAdd1");
    c.gCompAdd2 = text(rs, "NewAdd2");
    c.gCompCity = text(rs, "NewCity");
    c.gCompPin = text(rs, "NewZip");
    c.gCompState = text(rs, "NewState");
    c.gCompPhone = text(rs, "NewPhone");
    c.gCompFax = text(rs, "NewFax");
    c.gCompEmail = text(rs, "NewEmail");
    c.gCompUrl = text(rs, "NewURL");
    c.gEccNo = text(rs, "EccNo");
    c.gExRegNo = text(rs, "ExRegNo");
    c.gExDiv = text(rs, "ExDiv");
    c.gExRange = text(rs, "ExRange");
    c.gExComm = text(rs, "ExComm");
    c.gCstNo = text(rs, "CSTNo");
    c.gSstNo = text(rs, "SSTNo");
    c.gRoAdd1 = text(rs, "NewROAdd1");
    c.gRoAdd2 = text(rs, "NewROAdd2");
    c.gRoCity = text(rs, "NewROCity");
    c.gRoZip = text(rs, "NewROZip");
    c.gCompLine1.clear();
    c.gCompLine2.clear();
}

void OpenCompanyFiles(int companyId, int yearId)
{
    Context& c = ctx();
    const QDir dir(c.gAppPath);
    const QString yearName = GetFldVal(c.gCnSys.get(), QStringLiteral("Select dbName from OldMst where OldId = ?"), {yearId}).toString();
    if (!files::isPlainFileName(yearName))
        throw db::Error(db::Error::Kind::Other, 52, QStringLiteral("The year has no valid file name: \"%1\".").arg(yearName));
    const QString mst = dir.filePath(companyFileName('M', companyId));
    const QString frmt = dir.filePath(companyFileName('F', companyId));
    const QString set = dir.filePath(companyFileName('X', companyId));
    const QString sec = dir.filePath(companyFileName('S', companyId));
    const QString year = files::pathInFolder(c.gAppPath, yearName);

    // Open everything first, so a missing file leaves the context untouched.
    // Names in the program folder are matched without regard to case.
    auto open = [&](const QString& path) {
        return std::make_unique<db::Connection>(files::pathInFolder(c.gAppPath, QFileInfo(path).fileName()));
    };
    // A company file that is empty or lacks the tables of its kind opens as
    // a database all the same, and every save into it would fail: refused.
    for (const auto& [path, layout] : {std::pair{mst, "masters"}, std::pair{year, "year"}, std::pair{frmt, "margins"},
                                       std::pair{set, "companysettings"}, std::pair{sec, "security"}}) {
        const QString found = files::pathInFolder(c.gAppPath, QFileInfo(path).fileName());
        if (!QFileInfo::exists(found))
            continue;  // the open below says it is missing
        const QString damage = db::damageOf(found, data::keyTables(QString::fromLatin1(layout)), false);
        if (!damage.isEmpty())
            throw db::Error(db::Error::Kind::Other, SQLITE_CORRUPT,
                            QStringLiteral("The file %1 is damaged (%2). Restore it from a backup.")
                                .arg(QFileInfo(found).fileName(), damage));
    }
    auto cnMst = open(mst);
    auto cnYear = open(year);
    // The files every save writes keep their journal between saves.
    cnMst->useAsWorkingFile();
    cnYear->useAsWorkingFile();
    auto cnFrmt = open(frmt);
    auto cnSet = open(set);
    auto cnSec = open(sec);
    // Report runs commit unsynced: a work file a power cut damaged is made anew.
    auto cnWork = data::openWorkFile(files::pathInFolder(c.gAppPath, QFileInfo(c.gWorkDbPath).fileName()));
    auto cnStkLog = open(c.gStkLogDbPath);
    for (const char* sql : {"Update SP set DocPref = '' where IsNull(DocPref) = True",
                            "Update SF1 set DocPrefix = '' where IsNull(DocPrefix) = True",
                            "Update OPBal set DocPref = '' where IsNull(DocPref) = True",
                            "Update File1 set DocPref = '' where IsNull(DocPref) = True"})
        cnYear->execute(QString::fromLatin1(sql));

    c.gMstDbPath = mst;
    c.gFrmtDbPath = frmt;
    c.gSetDbPath = set;
    c.gSecDbPath = sec;
    c.gYearDbPath = year;
    c.gCnMst = std::move(cnMst);
    c.gCnYear = std::move(cnYear);
    c.gCnFrmt = std::move(cnFrmt);
    c.gCnSet = std::move(cnSet);
    c.gCnSec = std::move(cnSec);
    c.gCnWork = std::move(cnWork);
    c.gCnStkLog = std::move(cnStkLog);
}

void LoadCachedLists()
{
    // The lists of the company opened before are let go first, so the two
    // are never held at once.
    ClearCachedLists();
    RequeryPrdLists();
    RequeryPartyList();
    RequeryUnitList();
}

void AddSalesmenGrp()
{
    Context& c = ctx();
    try {
        // A group that stands as it should costs no write: the opening then
        // takes no write lock on the masters file and waits for no sync.
        if (!c.gCnMst->query(QStringLiteral("Select 1 from ActGrpMst where ActGrpId = 23 And ActGrpName = 'Salesmen' "
                                            "And ActGrpType = 'EMPY' And ActGrpCode = 'SM01'"))
                 .empty())
            return;
        db::Transaction tx(*c.gCnMst);
        if (!RecExists(c.gCnMst.get(), QStringLiteral("Select * from ActGrpMst where ActGrpId = 23")))
            c.gCnMst->execute(QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId) VALUES (23, ?, ?)"),
                              {c.gNewId, c.gYearId});
        c.gCnMst->execute(QStringLiteral("UPDATE ActGrpMst SET ActGrpName = 'Salesmen', ActGrpType = 'EMPY', "
                                         "ActGrpCode = 'SM01' WHERE ActGrpId = 23"));
        tx.commit();
    } catch (...) {
        showStepError(QStringLiteral("Updating product"), currentErrInfo());
    }
}

QString repairedOptionString(const QString& option, bool isNull)
{
    QString s = (isNull || option.isEmpty()) ? QStringLiteral("0") : option;
    if (s.size() < 2)
        s = s.left(1) + QStringLiteral("0");
    return s;
}

std::shared_ptr<void> holdAgainstRestore()
{
    const Context& c = ctx();
    // A restore under way, or one whose files are not all back, leaves the
    // data files as nobody may save into them. The marker is looked for once
    // the hold is taken, so a restore that begins meanwhile (on a lock file
    // deleted under it) is seen either way.
    backup::LockTurn turn = backup::LockTurn::Taken;
    std::shared_ptr<void> hold = backup::holdCompanyOpen(c.gAppPath, turn);
    const bool marked = QFileInfo::exists(QDir(c.gAppPath).filePath(backup::kRestoreMarker));
    // The folder's hold carries no object of its own: it is wrapped in one,
    // so that only a refusal reads as null.
    if (!marked && turn != backup::LockTurn::Held)
        return std::make_shared<std::shared_ptr<void>>(std::move(hold));
    hold.reset();
    const QString fault = turn == backup::LockTurn::Held ? backup::lockFileFault(c.gAppPath) : QString();
    ui::MsgBox(!fault.isEmpty() ? backup::lockFileFaultText(fault)
                                : QStringLiteral("A restore of data is under way or did not finish: no company "
                                                 "can be opened until it is done. If no restore is under way, "
                                                 "start the program again: it puts the data files back as they "
                                                 "were."),
               ui::vbCritical, QStringLiteral("Critical message"));
    return nullptr;
}

bool openCompany(int companyId, int yearId)
{
    if (!fixedFilesReady())
        return false;
    Context& c = ctx();
    // From here on this program counts as working on the folder's
    // companies: no restore begins elsewhere until its company connections close.
    std::shared_ptr<void> hold = holdAgainstRestore();
    if (!hold)
        return false;
    c.gNewId = companyId;
    c.gYearId = yearId;
    const db::Recordset opt = c.gCnSys->query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {companyId});
    if (opt.empty()) {
        ui::MsgBox(QStringLiteral("Some critical error occured while opening the company."), ui::vbCritical,
                   QStringLiteral("Critical message"));
        c.gNewId = 0;
        c.gYearId = 0;
        return false;
    }
    try {
        const db::Value& v = opt[0];
        const QString repaired = repairedOptionString(v.toString(), v.isNull());
        if (v.isNull() || repaired != v.toString()) {
            db::Transaction tx(*c.gCnSys);
            c.gCnSys->execute(QStringLiteral("Update NewMst set NewRes1 = ? where NewId = ?"), {repaired, companyId});
            tx.commit();
        }
        c.gFinYrFrom = GetFldVal(c.gCnSys.get(), QStringLiteral("Select OldFrDt from OldMst where OldId = ?"), {yearId}).toDate();
        c.gFinYrTo = GetFldVal(c.gCnSys.get(), QStringLiteral("Select OldToDt from OldMst where OldId = ?"), {yearId}).toDate();
        OpenCompanyFiles(companyId, yearId);
        c.gCompanyHold = std::move(hold);
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("The company could not be opened.") + kCrLf + kCrLf + QString::number(e.number)
                       + QStringLiteral(" ") + e.description,
                   ui::vbCritical, QStringLiteral("Critical message"));
        c.gNewId = 0;
        c.gYearId = 0;
        c.gFinYrFrom = QDate();
        c.gFinYrTo = QDate();
        settings::applyLockPeriod(std::nullopt);
        c.closeCompanyConnections();
        c.rebuildStdFilter();
        return false;
    }
    LoadCompInfo(companyId);
    c.rebuildStdFilter();
    // The edit/delete guard locks what the company's settings lock; a settings
    // file that has no locked period yet (before Update Database) locks nothing.
    try {
        settings::applyLockPeriod(settings::readLockPeriod(*c.gCnSet, companyId));
    } catch (...) {
        settings::applyLockPeriod(std::nullopt);
    }
    try {
        LoadCachedLists();
    } catch (...) {
        showStepError(QStringLiteral("Loading lists"), currentErrInfo());
    }
    AddSalesmenGrp();
    return true;
}

} // namespace vv::app
