#include "services/backup/backup.h"

#include "data/layouts.h"
#include "platform/db/error.h"
#include "platform/db/filecheck.h"
#include "platform/db/onlinebackup.h"
#include "platform/files/files.h"
#include "services/backup/folderlock.h"
#include "services/maintenance/run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryFile>
#include <QTextStream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace vv::backup {

namespace {
// Writes `text` as the file `path`, whole or not at all: a write that does
// not go through leaves the older file as it was.
bool writeWhole(const QString& path, const QByteArray& text) { return files::writeWhole(path, text).isEmpty(); }

// The same file or folder, by whatever path it is reached.
bool sameEntry(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString refusedFolder(const QString& folder, const QString& why)
{
    return folder + QStringLiteral(": ") + why + QStringLiteral(" Please choose another folder.");
}

struct Marker {
    QString source;
    QString safety;       // path; the marker names it from the program folder
    bool unreadable = false;  // read from a marker that does not say what it holds
    QStringList saved;    // files of the safety copy this restore made
    QStringList added;    // files the restore brings that the folder did not have
    QStringList touched;  // files the restore may have changed: what a put-back writes
    QByteArray written;   // the marker as this program last wrote it
};

bool writeMarker(const QString& folder, Marker& m)
{
    // The safety folder from the program folder: a folder moved or renamed
    // with its safety copy still finds it.
    QByteArray text = m.source.toUtf8() + '\n' + QDir(folder).relativeFilePath(m.safety).toUtf8() + '\n' + "!\n";
    for (const QString& n : m.saved)
        text += "=" + n.toUtf8() + '\n';
    for (const QString& n : m.added)
        text += "+" + n.toUtf8() + '\n';
    for (const QString& n : m.touched)
        text += "*" + n.toUtf8() + '\n';
    if (!writeWhole(QDir(folder).filePath(kRestoreMarker), text))
        return false;
    m.written = text;
    return true;
}

// The marker is still the one this restore wrote last: no other program put
// the restore back meanwhile.
bool markerStands(const QString& folder, const Marker& m)
{
    QFile f(QDir(folder).filePath(kRestoreMarker));
    return f.open(QIODevice::ReadOnly) && f.readAll() == m.written;
}

// The file, lying in a safety folder, that names the backup its restore was from.
const QString kRestoreSource = QStringLiteral("Restore.from");

// The safety folder a marker names: from the program folder, or (a marker
// written before) by its whole path, found in the program folder first
// where the folder was moved since.
QString safetyIn(const QString& folder, const QString& named)
{
    if (named.isEmpty())
        return {};
    if (QDir::isRelativePath(named))
        return QDir::cleanPath(QDir(folder).filePath(named));
    const QString here = QDir(folder).filePath(QFileInfo(named).fileName());
    return QFileInfo(here).isDir() ? here : named;
}

// The safety copy the last restore took: the newest safety folder of the
// program folder. Empty when there is none.
QString newestSafetyFolder(const QString& folder)
{
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("NewAutoBack-*")},
                                                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Time);
    return found.isEmpty() ? QString() : found.first().absoluteFilePath();
}

std::optional<Marker> readMarker(const QString& folder)
{
    const QString path = QDir(folder).filePath(kRestoreMarker);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile f(path);
    const QStringList lines =
        f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    if (lines.size() < 2) {
        // A marker that cannot be read does not say what the restore changed:
        // every file of its safety copy may be.
        Marker m;
        m.unreadable = true;
        m.safety = newestSafetyFolder(folder);
        if (!m.safety.isEmpty()) {
            m.saved = dataFiles(m.safety);
            m.touched = m.saved;
            QFile from(QDir(m.safety).filePath(kRestoreSource));
            if (from.open(QIODevice::ReadOnly))
                m.source = QString::fromUtf8(from.readAll()).trimmed();
        }
        return m;
    }
    Marker m{lines[0], safetyIn(folder, lines[1]), false, {}, {}, {}, {}};
    bool recordsTouched = false;
    for (const QString& l : lines.mid(2)) {
        if (l == QLatin1String("!"))
            recordsTouched = true;
        else if (l.startsWith(u'='))
            m.saved << l.mid(1);
        else if (l.startsWith(u'*'))
            m.touched << l.mid(1);
        else
            m.added << l.mid(1);
    }
    // A marker that does not say what the restore changed: all of it may be.
    if (!recordsTouched)
        m.touched = m.saved;
    return m;
}

void removeMarker(const QString& folder)
{
    QFile::remove(QDir(folder).filePath(kRestoreMarker));
    files::syncToDisk(folder);
}

// Puts back, from the safety copy, every file the restore may have changed;
// the files it brought that the folder did not have go. The marker keeps
// what is still not back. Returns those files; `missing` names the safety
// copy when it, or a file of it, is not there.
QStringList putBack(const QString& folder, Marker& m, QString* missing = nullptr)
{
    QStringList notBack;
    for (const QString& name : QStringList(m.touched)) {
        if (!m.saved.contains(name))
            continue;  // a file the restore added: it goes below
        try {
            const QString copy = m.safety.isEmpty() || !files::isPlainFileName(name)
                                     ? QString()
                                     : files::findInFolder(m.safety, name);
            if (copy.isEmpty() || !QFileInfo(copy).isFile()) {
                if (missing)
                    *missing = m.safety.isEmpty() ? QDir(folder).filePath(QStringLiteral("NewAutoBack-")) : m.safety;
                throw db::Error(db::Error::Kind::Other, 53, QStringLiteral("The safety copy is not there."));
            }
            db::onlineBackup(copy, files::pathInFolder(folder, name));
            maintenance::reachedMaintenanceStep(QStringLiteral("put back ") + name);
            m.touched.removeAll(name);
            writeMarker(folder, m);
        } catch (...) {
            notBack << name;
        }
    }
    for (const QString& n : m.added)
        if (files::isPlainFileName(n))
            QFile::remove(QDir(folder).filePath(n));
    return notBack;
}

// The company ids of the year files and of the companies that the system
// file `path` lists; empty when it cannot be read.
struct Owners {
    QHash<QString, qint64> years;  // upper-cased file name → company
};

Owners ownersIn(const QString& path)
{
    Owners o;
    try {
        const auto sys = db::Connection::openReadOnly(path);
        const db::Recordset rs = sys->query(QStringLiteral("select DbName, NewId from OldMst"));
        for (size_t i = 0; i < rs.size(); ++i)
            o.years.insert(rs.field(i, 0).toString().trimmed().toUpper(), rs.field(i, 1).toInt());
    } catch (...) {
        // A system file that cannot be read is refused by its own check.
    }
    return o;
}

// A column of the program's layout that a table of the file at `path`
// lacks, and that Update Database would not add (a file of another version's
// layout, a renamed column): "its table T has no column C, ...". Empty when
// every table has what the program writes into it.
QString lackedColumn(const QString& path, const QString& layout, const QSet<QString>& addedByUpgrade)
{
    const QHash<QString, QStringList>& wanted = data::layoutColumns(layout);
    if (wanted.isEmpty())
        return {};
    const auto cn = db::Connection::openReadOnly(path);
    const db::Recordset tables = cn->query(QStringLiteral("select name from sqlite_schema where type = 'table'"));
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString table = tables.field(i, 0).toString();
        const auto columns = wanted.constFind(table.toUpper());
        if (columns == wanted.constEnd())
            continue;
        QSet<QString> has;
        const db::Recordset info = cn->query(QStringLiteral("select upper(name) from pragma_table_info(?)"), {table});
        for (size_t c = 0; c < info.size(); ++c)
            has.insert(info.field(c, 0).toString());
        for (const QString& column : *columns)
            if (!has.contains(column.toUpper()) && !addedByUpgrade.contains(table.toUpper() + u'.' + column.toUpper()))
                return QStringLiteral("its table %1 has no column %2, which the program writes: it is of another "
                                      "version's layout")
                    .arg(table, column);
    }
    return {};
}

// The list a backup writes into its folder: "unfinished" while its copies
// are put in place, then "complete" and each file with its length.
struct BackupList {
    enum State { None, Unfinished, Complete } state = None;
    std::vector<std::pair<QString, qint64>> files;
};

BackupList readList(const QString& folder)
{
    BackupList list;
    QFile f(QDir(folder).filePath(kBackupList));
    if (!f.open(QIODevice::ReadOnly))
        return list;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    list.state = BackupList::Unfinished;
    if (lines.isEmpty() || lines[0] != QLatin1String("complete"))
        return list;
    list.state = BackupList::Complete;
    for (const QString& l : lines.mid(1)) {
        const int tab = l.lastIndexOf(u'\t');
        list.files.emplace_back(l.left(tab), tab < 0 ? -1 : l.mid(tab + 1).toLongLong());
    }
    return list;
}

bool markUnfinished(const QString& folder)
{
    return writeWhole(QDir(folder).filePath(kBackupList), QByteArray("unfinished\n"));
}

// The complete list: the files `copied` with their lengths, and the files of
// the folder's earlier complete list that this backup did not write and
// that are still as that list says.
bool writeComplete(const QString& folder, const QStringList& copied, const BackupList& before)
{
    QByteArray text = "complete\n";
    const auto entry = [&](const QString& name, qint64 size) {
        text += name.toUtf8() + '\t' + QByteArray::number(size) + '\n';
    };
    for (const QString& n : copied)
        entry(n, QFileInfo(QDir(folder).filePath(n)).size());
    // Only a data file lying in the folder itself is carried over: a name
    // that leads out of it ("../x.sdb") or names another kind of file is
    // nothing of a backup.
    const auto isDataFileName = [](const QString& n) {
        return files::isPlainFileName(n)
               && (n.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) || n.endsWith(QLatin1String(".sdb"), Qt::CaseInsensitive));
    };
    if (before.state == BackupList::Complete)
        for (const auto& [n, size] : before.files)
            if (isDataFileName(n) && !copied.contains(n, Qt::CaseInsensitive)
                && QFileInfo(QDir(folder).filePath(n)).isFile() && QFileInfo(QDir(folder).filePath(n)).size() == size)
                entry(n, size);
    return writeWhole(QDir(folder).filePath(kBackupList), text);
}

// Why the files of `source` are not one whole backup: its list says the
// backup did not finish, or a file it names is gone or changed; without a
// list, a backup left copies unfinished there. Empty when they are.
QString unfinishedBackup(const QString& source)
{
    const QString nothing = QStringLiteral(" Nothing was changed.");
    const QString unfinished = source
                               + QStringLiteral(": the backup written there did not finish, so its files are not all "
                                                "of one backup.")
                               + nothing;
    const BackupList list = readList(source);
    if (list.state == BackupList::Unfinished)
        return unfinished;
    if (list.state == BackupList::None) {
        const QStringList parts = QDir(source).entryList({QStringLiteral("*.mdb.part"), QStringLiteral("*.sdb.part")},
                                                         QDir::Files | QDir::Hidden);
        return parts.isEmpty() ? QString() : unfinished;
    }
    for (const auto& [name, size] : list.files) {
        const QString path = files::isPlainFileName(name) ? files::findInFolder(source, name) : QString();
        if (path.isEmpty())
            return source + QStringLiteral(": its file %1, which the backup there wrote, is missing.").arg(name) + nothing;
        if (QFileInfo(path).size() != size)
            return source + QStringLiteral(": its file %1 is not the one the backup there wrote.").arg(name) + nothing;
    }
    return {};
}

// The company files the restore would leave without their data: every file
// a company of the system file that stands after the restore needs to open
// (masters, print margins, settings, security, and each year's file; the
// spare file where the program folder has one) that `names` lacks.
QStringList lackingCompanyFiles(const QString& programFolder, const QString& source, const QStringList& names)
{
    QString system = files::findInFolder(source, QStringLiteral("VXSYSDB.MDB"));
    if (system.isEmpty())
        system = files::findInFolder(programFolder, QStringLiteral("VXSYSDB.MDB"));
    QStringList needed;
    try {
        const auto sys = db::Connection::openReadOnly(system);
        const db::Recordset companies = sys->query(QStringLiteral("select NewId from NewMst order by NewId"));
        for (size_t i = 0; i < companies.size(); ++i) {
            const QString id = companies.field(i, 0).toString();
            for (const char* prefix : {"M", "F", "X", "S", "P"}) {
                const QString name = QLatin1String(prefix) + id + QStringLiteral(".sdb");
                if (*prefix != 'P' || !files::findInFolder(programFolder, name).isEmpty())
                    needed << name;
            }
            const db::Recordset years =
                sys->query(QStringLiteral("select DbName from OldMst where NewId = ? order by OldId"), {companies.field(i, 0)});
            for (size_t y = 0; y < years.size(); ++y)
                if (const QString name = years.field(y, 0).toString().trimmed(); files::isPlainFileName(name))
                    needed << name;
        }
    } catch (const db::Error&) {
        return {};  // a system file that cannot be read is refused by its own check
    }
    QStringList lacking;
    for (const QString& n : needed)
        if (!names.contains(n, Qt::CaseInsensitive) && !lacking.contains(n, Qt::CaseInsensitive))
            lacking << n;
    return lacking;
}

// Why the restore cannot take the files `names` of `source`: one is damaged,
// lacks the tables of its kind, or is a year file holding another company's
// documents than the company the system file gives it to. Empty when all are
// sound.
QString sourceRefusal(const QString& programFolder, const QString& source, const QStringList& names,
                      const QSet<QString>& addedByUpgrade)
{
    const auto cannotUse = [&](const QString& name, const QString& why) {
        return source + QStringLiteral(": its file ") + name + QStringLiteral(" cannot be restored (") + why
               + QStringLiteral("). Nothing was changed.");
    };
    // The system file that stands after the restore says whose year is whose.
    QString system = files::findInFolder(source, QStringLiteral("VXSYSDB.MDB"));
    if (system.isEmpty())
        system = files::findInFolder(programFolder, QStringLiteral("VXSYSDB.MDB"));
    std::optional<Owners> owners;
    for (const QString& name : names) {
        if (!files::isPlainFileName(name))
            return cannotUse(name, QStringLiteral("not a plain file name"));
        const QString path = QDir(source).filePath(name);
        const QString layout = data::layoutOfDataFile(name);
        if (const QString damage = db::fullDamageOf(path, data::keyTables(layout)); !damage.isEmpty())
            return cannotUse(name, damage);
        if (const QString lacks = lackedColumn(path, layout, addedByUpgrade); !lacks.isEmpty())
            return cannotUse(name, lacks);
        if (layout != QLatin1String("year"))
            continue;
        if (!owners)
            owners = ownersIn(system);
        const auto owner = owners->years.constFind(name.toUpper());
        if (owner == owners->years.constEnd())
            continue;
        const auto cn = db::Connection::openReadOnly(path);
        for (const char* table : {"SP", "File1", "OpBal", "OpStk"}) {
            const db::Recordset other = cn->query(
                QStringLiteral("select NewId from %1 where NewId <> ? limit 1").arg(QLatin1String(table)), {*owner});
            if (!other.empty())
                return cannotUse(name, QStringLiteral("it holds the data of another company"));
        }
    }
    return {};
}
} // namespace

QStringList dataFiles(const QString& folder)
{
    const QDir dir(folder);
    QStringList out;
    for (const char* suffix : {"*.mdb", "*.sdb"})
        out += dir.entryList({QString::fromLatin1(suffix)}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    return out;
}

QString sameFilesReason(const QString& programFolder, const QString& folder)
{
    const QString own = QStringLiteral("it is the program folder, which holds the data files themselves.");
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (sameEntry(programFolder, folder)
        || (!canonical.isEmpty() && canonical == QFileInfo(programFolder).canonicalFilePath()))
        return refusedFolder(folder, own);
    for (const QString& name : dataFiles(programFolder)) {
        const QString there = files::findInFolder(folder, name);
        if (!there.isEmpty() && sameEntry(there, QDir(programFolder).filePath(name)))
            return refusedFolder(folder, QStringLiteral("it holds %1 of the program folder itself.").arg(name));
    }
    // A second mount of the program folder shows a file made in it.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    if (probe.open() && QFileInfo::exists(QDir(programFolder).filePath(QFileInfo(probe.fileName()).fileName())))
        return refusedFolder(folder, own);
    return {};
}

namespace {
// Why copies cannot go into `to`: it is no folder, cannot be written, or is
// the program folder `from` by another path. Empty when they can.
QString targetRefusal(const QString& from, const QString& to)
{
    if (!QFileInfo(to).isDir())
        return to + QStringLiteral(": the folder does not exist.");
    {
        QTemporaryFile probe(QDir(to).filePath(QStringLiteral("probe-XXXXXX")));
        if (!probe.open())
            return to + QStringLiteral(": ") + probe.errorString();
    }
    return sameFilesReason(from, to);
}

QString partOf(const QString& to, const QString& name) { return QDir(to).filePath(name) + QStringLiteral(".part"); }

void dropPart(const QString& to, const QString& name)
{
    QFile::remove(partOf(to, name));
    QFile::remove(partOf(to, name) + QStringLiteral("-journal"));
}

// Copies what is committed in `from`/`name` into its ".part" in `to`, synced,
// and checks the copy: one that SQLite finds damaged is never put in place.
// Throws; a failed copy is removed.
void copyToPart(const QString& from, const QString& to, const QString& name)
{
    dropPart(to, name);
    try {
        if (!files::isPlainFileName(name))
            throw db::Error(db::Error::Kind::Other, 52, QStringLiteral("Bad file name."));
        db::copyCommitted(QDir(from).filePath(name), partOf(to, name));
        if (const QString damage = db::damageOf(partOf(to, name), {}); !damage.isEmpty())
            throw db::Error(db::Error::Kind::Other, SQLITE_CORRUPT, name + QStringLiteral(": ") + damage);
        maintenance::reachedMaintenanceStep(QStringLiteral("copied ") + name);
    } catch (...) {
        dropPart(to, name);
        throw;
    }
}

// Why no backup of `programFolder` may be taken now: a restore runs on it,
// or one did not finish. Empty, with the backup's hold in `hold`, when one may.
QString restoreUnderWay(const QString& programFolder, const QString& to, std::shared_ptr<void>& hold)
{
    LockTurn turn = LockTurn::Taken;
    hold = holdForBackup(programFolder, turn);
    // Looked for once the hold is taken, so a restore that began before is seen either way.
    const bool marked = QFileInfo::exists(QDir(programFolder).filePath(kRestoreMarker));
    if (!marked && turn != LockTurn::Held)
        return {};
    hold.reset();
    const QString fault = turn == LockTurn::Held ? lockFileFault(programFolder) : QString();
    if (!fault.isEmpty())
        return to + QStringLiteral(": no backup can be taken now. ") + lockFileFaultText(fault);
    return to + QStringLiteral(": no backup can be taken now: a restore of data is under way on this folder, or one "
                               "did not finish. The backup there is as it was; try again when the restore is done.");
}

// copyDataFiles without the backup's hold: the restore's safety copy, under the restore's own.
CopyResult copyAll(const QString& from, const QString& to, const std::optional<QStringList>& names)
{
    CopyResult r;
    r.reason = targetRefusal(from, to);
    if (!r.reason.isEmpty())
        return r;
    const QStringList all = names ? *names : dataFiles(from);
    const BackupList before = readList(to);
    // Every copy is written, synced and checked before any is put in place.
    QStringList written;
    for (const QString& name : all) {
        try {
            copyToPart(from, to, name);
            written << name;
        } catch (...) {
            r.failed << name;
        }
    }
    if (r.failed.isEmpty()) {
        // Every old copy is held before any is replaced: one that another
        // workstation keeps open leaves the whole older backup as it was.
        std::vector<db::FileReplacement> held;
        try {
            for (const QString& name : written)
                held.emplace_back(partOf(to, name), files::pathInFolder(to, name));
        } catch (...) {
            r.failed << written.mid(int(held.size()), 1);
        }
        // From the first copy put in place until the last, the folder holds
        // no one backup: its list says so.
        if (r.failed.isEmpty() && !markUnfinished(to))
            r.failed << kBackupList;
        if (r.failed.isEmpty())
            for (size_t i = 0; i < held.size(); ++i) {
                try {
                    held[i].putInPlace();
                    r.copied << written[int(i)];
                    maintenance::reachedMaintenanceStep(QStringLiteral("moved ") + written[int(i)]);
                } catch (...) {
                    r.failed << written[int(i)];
                }
            }
        if (r.failed.isEmpty() && !writeComplete(to, r.copied, before))
            r.failed << kBackupList;
    }
    for (const QString& name : written)
        if (!r.copied.contains(name))
            dropPart(to, name);
    files::syncToDisk(to);
    return r;
}
} // namespace

CopyResult copyDataFiles(const QString& from, const QString& to, const std::optional<QStringList>& names)
{
    std::shared_ptr<void> hold;
    if (QString busy = restoreUnderWay(from, to, hold); !busy.isEmpty()) {
        CopyResult r;
        r.reason = std::move(busy);
        return r;
    }
    return copyAll(from, to, names);
}

CopyResult copyEachDataFile(const QString& from, const QString& to, const QStringList& leaveOut)
{
    CopyResult r;
    std::shared_ptr<void> hold;
    r.reason = restoreUnderWay(from, to, hold);
    if (!r.reason.isEmpty())
        return r;
    r.reason = targetRefusal(from, to);
    if (!r.reason.isEmpty())
        return r;
    const BackupList before = readList(to);
    bool marked = false;
    for (const QString& name : dataFiles(from)) {
        if (leaveOut.contains(name, Qt::CaseInsensitive)) {
            r.failed << name;
            continue;
        }
        try {
            copyToPart(from, to, name);
        } catch (...) {
            r.failed << name;
            continue;
        }
        try {
            db::FileReplacement replacement(partOf(to, name), files::pathInFolder(to, name));
            if (!marked && !(marked = markUnfinished(to)))
                throw db::Error(db::Error::Kind::Other, 0, kBackupList + QStringLiteral(" cannot be written."));
            replacement.putInPlace();
            r.copied << name;
            maintenance::reachedMaintenanceStep(QStringLiteral("moved ") + name);
        } catch (...) {
            dropPart(to, name);
            r.failed << name;
        }
    }
    // A file that kept its older copy leaves the folder "unfinished": its
    // files are not all of this backup.
    if (marked && r.failed.isEmpty() && !writeComplete(to, r.copied, before))
        r.failed << kBackupList;
    files::syncToDisk(to);
    return r;
}

QString safetyFolderName(const QDate& day)
{
    return QStringLiteral("NewAutoBack-") + QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
}

QString cutRestoreMessage(const QString& folder)
{
    return (folder.isEmpty() ? QStringLiteral("The restore of data") : QStringLiteral("The restore of data from ") + folder)
           + QStringLiteral(" did not finish. The data files are as they were before it.");
}

QString notBackMessage(const QStringList& files, const QString& missingSafety)
{
    const QString which = QStringLiteral("These data files could not be put back as they were before the restore: ")
                          + files.join(QStringLiteral(", ")) + QStringLiteral(".\nNo company can be opened until they are. ");
    if (!missingSafety.isEmpty())
        return which + QStringLiteral("The safety copy the restore took of them, ") + missingSafety
               + QStringLiteral(", is not there (or lacks them). Put it back in the program folder and start the "
                                "program again: it puts them back then.");
    return which + QStringLiteral("Make room on the disk and start the program again: it puts them back then.");
}

QString restoreRunningText()
{
    return QStringLiteral("A restore of data is under way on another workstation, or a workstation is putting back "
                          "one that did not finish. Try again when it is done.");
}

QString companiesOpenText()
{
    return QStringLiteral("Another workstation has a company open: the data cannot be restored while it works on "
                          "it. Close the company there (or the program), then restore.");
}

RestoreResult restoreData(const QString& programFolder, const QString& source, const QDate& day,
                          const RestoreChecks& checks)
{
    RestoreResult r;
    r.reason = sameFilesReason(programFolder, source);
    if (!r.reason.isEmpty()) {
        r.status = RestoreResult::Refused;
        return r;
    }
    const QStringList names = dataFiles(source);
    if (names.isEmpty()) {
        r.status = RestoreResult::NoFiles;
        return r;
    }
    r.safetyFolder = QDir(programFolder).filePath(safetyFolderName(day));
    if (sameEntry(r.safetyFolder, source)) {
        r.status = RestoreResult::Refused;
        r.reason = source + QStringLiteral(": it is the safety copy this restore takes of the data files first, "
                                           "over what it holds. Copy it to another folder and restore from there.");
        return r;
    }
    r.reason = sourceRefusal(programFolder, source, names, checks.addedByUpgrade);
    if (r.reason.isEmpty())
        r.reason = unfinishedBackup(source);
    if (!r.reason.isEmpty()) {
        r.status = RestoreResult::Refused;
        return r;
    }
    if (const QStringList lacking = lackingCompanyFiles(programFolder, source, names); !lacking.isEmpty()) {
        if (!checks.goOnWithout || !checks.goOnWithout(lacking)) {
            r.status = RestoreResult::Declined;
            r.reason = source + QStringLiteral(": the backup lacks these company files: ")
                       + lacking.join(QStringLiteral(", ")) + QStringLiteral(". Nothing was changed.");
            return r;
        }
    }
    // The folder is this restore's alone until it ends: no other restore, no
    // start-up's put-back, and no company open anywhere else.
    RestoreHold hold(programFolder);
    const LockTurn restoreTurn = hold.takeRestore();
    const LockTurn companiesTurn = restoreTurn == LockTurn::Held ? LockTurn::Held : hold.takeCompanies();
    if (restoreTurn == LockTurn::Held || companiesTurn == LockTurn::Held) {
        r.status = RestoreResult::Busy;
        const QString fault = lockFileFault(programFolder);
        r.reason = !fault.isEmpty()                  ? lockFileFaultText(fault)
                   : restoreTurn == LockTurn::Held ? restoreRunningText()
                                                     : companiesOpenText();
        return r;
    }
    if (restoreTurn == LockTurn::Unavailable || companiesTurn == LockTurn::Unavailable)
        r.note = noLocksText();
    if (!files::makeFolder(r.safetyFolder)) {
        r.status = RestoreResult::SafetyFailed;
        r.reason = r.safetyFolder + QStringLiteral(": the folder cannot be made.");
        return r;
    }
    const CopyResult safety = copyAll(programFolder, r.safetyFolder, std::nullopt);
    if (!safety.ok()) {
        r.status = RestoreResult::SafetyFailed;
        r.failed = safety.failed;
        r.reason = safety.reason;
        return r;
    }
    // The safety copy names the backup too, should the marker be lost.
    writeWhole(QDir(r.safetyFolder).filePath(kRestoreSource), QDir::cleanPath(source).toUtf8());
    Marker m{QDir::cleanPath(source), r.safetyFolder, false, safety.copied, {}, {}, {}};
    for (const QString& n : names)
        if (files::findInFolder(programFolder, n).isEmpty())
            m.added << n;
    if (!writeMarker(programFolder, m)) {
        r.status = RestoreResult::Failed;
        r.reason = kRestoreMarker + QStringLiteral(" cannot be written.");
        return r;
    }
    maintenance::reachedMaintenanceStep(QStringLiteral("marked"));
    bool undone = false, shut = false;
    for (const QString& name : names) {
        // Another program put the restore back meanwhile: it goes no further.
        if (!markerStands(programFolder, m)) {
            undone = true;
            break;
        }
        // The lock file was deleted or replaced meanwhile, and a program that
        // took the new one has a company open: nothing more is written.
        if (hold.stillHeld() == LockTurn::Held) {
            shut = true;
            break;
        }
        // The marker names the file before it can change.
        m.touched << name;
        if (!writeMarker(programFolder, m)) {
            m.touched.removeAll(name);
            r.failed << name;
            continue;
        }
        bool written = false;
        try {
            db::onlineBackup(QDir(source).filePath(name), files::pathInFolder(programFolder, name));
            written = true;
            maintenance::reachedMaintenanceStep(QStringLiteral("restored ") + name);
        } catch (...) {
            r.failed << name;
            // A write that failed was rolled back: the file is as it was, and
            // the marker no longer names it, so no put-back writes over what
            // is saved into it later.
            if (!written) {
                m.touched.removeAll(name);
                writeMarker(programFolder, m);
            }
        }
    }
    if (undone || !markerStands(programFolder, m)) {
        r.status = RestoreResult::Failed;
        r.failed.clear();
        r.reason = QStringLiteral("The restore was put back by a program started meanwhile on this folder.");
        return r;
    }
    if (shut) {
        const bool changed = !m.touched.isEmpty();
        r.failed.clear();
        r.notBack = putBack(programFolder, m, &r.missingSafety);
        if (r.notBack.isEmpty())
            removeMarker(programFolder);
        r.status = r.notBack.isEmpty() ? RestoreResult::Busy : RestoreResult::PutBackFailed;
        const QString fault = lockFileFault(programFolder);
        r.reason = fault.isEmpty() ? companiesOpenText() : lockFileFaultText(fault);
        if (changed && r.notBack.isEmpty())
            r.reason += QStringLiteral(" The data files are as they were before the restore.");
        return r;
    }
    if (!r.failed.isEmpty()) {
        // Nothing half restored stays: what was changed goes back.
        r.notBack = putBack(programFolder, m, &r.missingSafety);
        if (r.notBack.isEmpty())
            removeMarker(programFolder);
        r.status = r.notBack.isEmpty() ? RestoreResult::Failed : RestoreResult::PutBackFailed;
        return r;
    }
    removeMarker(programFolder);
    r.status = RestoreResult::Restored;
    return r;
}

std::optional<PutBack> undoCutRestore(const QString& programFolder)
{
    std::optional<Marker> m = readMarker(programFolder);
    if (!m)
        return std::nullopt;
    // A restore still running holds the folder: it is not put back under it
    // (nor while a program has a company open, which only the restore's own
    // can have, until it closes it).
    RestoreHold hold(programFolder);
    if (hold.takeRestore() == LockTurn::Held || hold.takeCompanies() == LockTurn::Held)
        return PutBack{m->source, {}, true};
    // The marker stays until every file is back, so a cut undo is done again.
    PutBack out{m->source, {}, false, {}};
    if (m->unreadable && m->saved.isEmpty()) {
        // No safety copy to say what the files were: nothing opens until one is there.
        out.notBack << kRestoreMarker;
        out.missingSafety = QDir(programFolder).filePath(QStringLiteral("NewAutoBack-"));
        return out;
    }
    out.notBack = putBack(programFolder, *m, &out.missingSafety);
    if (out.notBack.isEmpty()) {
        out.missingSafety.clear();
        removeMarker(programFolder);
    }
    return out;
}

} // namespace vv::backup
