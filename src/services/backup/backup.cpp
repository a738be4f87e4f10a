#include "services/backup/backup.h"

#include "data/layouts.h"
#include "platform/db/error.h"
#include "platform/db/filecheck.h"
#include "platform/db/onlinebackup.h"
#include "platform/files/files.h"
#include "services/maintenance/run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryFile>
#include <QTextStream>
#include <sys/stat.h>
#include <vector>

namespace vv::backup {

namespace {
// Writes `text` as the file `path`, whole or not at all.
bool writeWhole(const QString& path, const QByteArray& text)
{
    const QString part = path + QStringLiteral(".part");
    {
        files::createPrivate(part);
        QFile f(part);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            return false;
        f.flush();
    }
    if (!files::syncToDisk(part) || !files::renameOver(part, path).isEmpty()) {
        QFile::remove(part);
        return false;
    }
    files::syncToDisk(QFileInfo(path).absolutePath());
    return true;
}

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
    QString source, safety;
    QStringList saved;    // files of the safety copy this restore made
    QStringList added;    // files the restore brings that the folder did not have
    QStringList touched;  // files the restore may have changed: what a put-back writes
};

bool writeMarker(const QString& folder, const Marker& m)
{
    QByteArray text = m.source.toUtf8() + '\n' + m.safety.toUtf8() + '\n' + "!\n";
    for (const QString& n : m.saved)
        text += "=" + n.toUtf8() + '\n';
    for (const QString& n : m.added)
        text += "+" + n.toUtf8() + '\n';
    for (const QString& n : m.touched)
        text += "*" + n.toUtf8() + '\n';
    return writeWhole(QDir(folder).filePath(kRestoreMarker), text);
}

std::optional<Marker> readMarker(const QString& folder)
{
    QFile f(QDir(folder).filePath(kRestoreMarker));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return Marker{};
    Marker m{lines[0], lines[1], {}, {}, {}};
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
// what is still not back. Returns those files.
QStringList putBack(const QString& folder, Marker& m)
{
    QStringList notBack;
    const bool haveSafety = !m.safety.isEmpty() && QFileInfo(m.safety).isDir();
    for (const QString& name : QStringList(m.touched)) {
        if (!m.saved.contains(name))
            continue;  // a file the restore added: it goes below
        try {
            if (!haveSafety || !files::isPlainFileName(name))
                throw db::Error(db::Error::Kind::Other, 53, QStringLiteral("The safety copy is not there."));
            db::onlineBackup(QDir(m.safety).filePath(name), files::pathInFolder(folder, name));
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

// Why the restore cannot take the files `names` of `source`: one is damaged,
// lacks the tables of its kind, or is a year file holding another company's
// documents than the company the system file gives it to. Empty when all are
// sound.
QString sourceRefusal(const QString& programFolder, const QString& source, const QStringList& names)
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
        if (const QString damage = db::damageOf(path, data::keyTables(layout)); !damage.isEmpty())
            return cannotUse(name, damage);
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

CopyResult copyDataFiles(const QString& from, const QString& to, const std::optional<QStringList>& names)
{
    CopyResult r;
    const QFileInfo target(to);
    if (!target.isDir()) {
        r.reason = to + QStringLiteral(": the folder does not exist.");
        return r;
    }
    {
        QTemporaryFile probe(QDir(to).filePath(QStringLiteral("probe-XXXXXX")));
        if (!probe.open()) {
            r.reason = to + QStringLiteral(": ") + probe.errorString();
            return r;
        }
    }
    r.reason = sameFilesReason(from, to);
    if (!r.reason.isEmpty())
        return r;
    const QStringList all = names ? *names : dataFiles(from);
    const auto partOf = [&](const QString& name) { return QDir(to).filePath(name) + QStringLiteral(".part"); };
    const auto dropPart = [&](const QString& name) {
        QFile::remove(partOf(name));
        QFile::remove(partOf(name) + QStringLiteral("-journal"));
    };
    // Every copy is written and synced before any is put in place.
    QStringList written;
    for (const QString& name : all) {
        dropPart(name);
        try {
            if (!files::isPlainFileName(name))
                throw db::Error(db::Error::Kind::Other, 52, QStringLiteral("Bad file name."));
            db::copyCommitted(QDir(from).filePath(name), partOf(name));
            maintenance::reachedMaintenanceStep(QStringLiteral("copied ") + name);
            written << name;
        } catch (...) {
            dropPart(name);
            r.failed << name;
        }
    }
    if (r.failed.isEmpty()) {
        // Every old copy is held before any is replaced: one that another
        // workstation keeps open leaves the whole older backup as it was.
        std::vector<db::FileReplacement> held;
        try {
            for (const QString& name : written)
                held.emplace_back(partOf(name), files::pathInFolder(to, name));
        } catch (...) {
            r.failed << written.mid(int(held.size()), 1);
        }
        if (r.failed.isEmpty())
            for (size_t i = 0; i < held.size(); ++i) {
                try {
                    held[i].putInPlace();
                    r.copied << written[int(i)];
                } catch (...) {
                    r.failed << written[int(i)];
                }
            }
    }
    for (const QString& name : written)
        if (!r.copied.contains(name))
            dropPart(name);
    files::syncToDisk(to);
    return r;
}

QString safetyFolderName(const QDate& day)
{
    return QStringLiteral("NewAutoBack-") + QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
}

QString cutRestoreMessage(const QString& folder)
{
    return QStringLiteral("The restore of data from ") + folder
           + QStringLiteral(" did not finish. The data files are as they were before it.");
}

QString notBackMessage(const QStringList& files)
{
    return QStringLiteral("These data files could not be put back as they were before the restore: ")
           + files.join(QStringLiteral(", "))
           + QStringLiteral(".\nNo company can be opened until they are. Make room on the disk and start the "
                            "program again: it puts them back then.");
}

RestoreResult restoreData(const QString& programFolder, const QString& source, const QDate& day)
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
    r.reason = sourceRefusal(programFolder, source, names);
    if (!r.reason.isEmpty()) {
        r.status = RestoreResult::Refused;
        return r;
    }
    if (!files::makeFolder(r.safetyFolder)) {
        r.status = RestoreResult::SafetyFailed;
        r.reason = r.safetyFolder + QStringLiteral(": the folder cannot be made.");
        return r;
    }
    const CopyResult safety = copyDataFiles(programFolder, r.safetyFolder);
    if (!safety.ok()) {
        r.status = RestoreResult::SafetyFailed;
        r.failed = safety.failed;
        r.reason = safety.reason;
        return r;
    }
    Marker m{QDir::cleanPath(source), r.safetyFolder, safety.copied, {}, {}};
    for (const QString& n : names)
        if (files::findInFolder(programFolder, n).isEmpty())
            m.added << n;
    if (!writeMarker(programFolder, m)) {
        r.status = RestoreResult::Failed;
        r.reason = kRestoreMarker + QStringLiteral(" cannot be written.");
        return r;
    }
    maintenance::reachedMaintenanceStep(QStringLiteral("marked"));
    for (const QString& name : names) {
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
            // A write that failed was rolled back: the file is as it was.
            if (!written)
                m.touched.removeAll(name);
        }
    }
    if (!r.failed.isEmpty()) {
        // Nothing half restored stays: what was changed goes back.
        r.notBack = putBack(programFolder, m);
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
    // The marker stays until every file is back, so a cut undo is done again.
    PutBack out{m->source, putBack(programFolder, *m)};
    if (out.notBack.isEmpty())
        removeMarker(programFolder);
    return out;
}

} // namespace vv::backup
