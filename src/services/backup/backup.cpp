#include "services/backup/backup.h"

#include "platform/db/error.h"
#include "platform/db/onlinebackup.h"
#include "platform/files/files.h"
#include "services/maintenance/run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QTextStream>

namespace vv::backup {

namespace {
// Writes `text` as the file `path`, whole or not at all.
bool writeWhole(const QString& path, const QByteArray& text)
{
    const QString part = path + QStringLiteral(".part");
    {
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

// Every file named in `names` from `from` written in place into `to`;
// returns the names that failed.
QStringList writeInPlace(const QString& from, const QString& to, const QStringList& names)
{
    QStringList failed;
    for (const QString& name : names) {
        if (!files::isPlainFileName(name)) {
            failed << name;
            continue;
        }
        try {
            db::onlineBackup(QDir(from).filePath(name), files::pathInFolder(to, name));
            maintenance::reachedMaintenanceStep(QStringLiteral("restored ") + name);
        } catch (...) {
            failed << name;
        }
    }
    return failed;
}

struct Marker {
    QString source, safety;
    QStringList saved;  // files of the safety copy this restore made
    QStringList added;  // files the restore brings that the folder did not have
};

bool writeMarker(const QString& folder, const Marker& m)
{
    QByteArray text = m.source.toUtf8() + '\n' + m.safety.toUtf8() + '\n';
    for (const QString& n : m.saved)
        text += "=" + n.toUtf8() + '\n';
    for (const QString& n : m.added)
        text += "+" + n.toUtf8() + '\n';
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
    Marker m{lines[0], lines[1], {}, {}};
    for (const QString& l : lines.mid(2))
        (l.startsWith(u'=') ? m.saved : m.added) << l.mid(1);
    return m;
}

// Everything back as the safety copy holds it; the files the restore added go.
QStringList putBack(const QString& folder, const Marker& m)
{
    QStringList failed;
    if (!m.safety.isEmpty() && QFileInfo(m.safety).isDir())
        failed = writeInPlace(m.safety, folder, m.saved);
    for (const QString& n : m.added)
        if (files::isPlainFileName(n))
            QFile::remove(QDir(folder).filePath(n));
    return failed;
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
    for (const QString& name : names ? *names : dataFiles(from)) {
        const QString final = QDir(to).filePath(name);
        const QString part = final + QStringLiteral(".part");
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        try {
            // The copy is read by nobody before it is synced and renamed.
            db::copyCommitted(QDir(from).filePath(name), part);
            maintenance::reachedMaintenanceStep(QStringLiteral("copied ") + name);
            const QString moved = files::renameOver(part, final);
            if (!moved.isEmpty())
                throw db::Error(db::Error::Kind::Other, 58, moved);
            r.copied << name;
        } catch (...) {
            QFile::remove(part);
            QFile::remove(part + QStringLiteral("-journal"));
            r.failed << name;
        }
    }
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

RestoreResult restoreData(const QString& programFolder, const QString& source, const QDate& day)
{
    RestoreResult r;
    const QStringList names = dataFiles(source);
    if (names.isEmpty()) {
        r.status = RestoreResult::NoFiles;
        return r;
    }
    r.safetyFolder = QDir(programFolder).filePath(safetyFolderName(day));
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
    Marker m{QDir::cleanPath(source), r.safetyFolder, safety.copied, {}};
    for (const QString& n : names)
        if (files::findInFolder(programFolder, n).isEmpty())
            m.added << n;
    if (!writeMarker(programFolder, m)) {
        r.status = RestoreResult::Failed;
        r.reason = kRestoreMarker + QStringLiteral(" cannot be written.");
        return r;
    }
    maintenance::reachedMaintenanceStep(QStringLiteral("marked"));
    r.failed = writeInPlace(source, programFolder, names);
    if (!r.failed.isEmpty()) {
        // Nothing half restored stays: every file goes back.
        const QStringList notBack = putBack(programFolder, m);
        if (notBack.isEmpty())
            QFile::remove(QDir(programFolder).filePath(kRestoreMarker));
        r.status = RestoreResult::Failed;
        return r;
    }
    QFile::remove(QDir(programFolder).filePath(kRestoreMarker));
    files::syncToDisk(programFolder);
    r.status = RestoreResult::Restored;
    return r;
}

std::optional<QString> undoCutRestore(const QString& programFolder)
{
    const std::optional<Marker> m = readMarker(programFolder);
    if (!m)
        return std::nullopt;
    // The marker stays until every file is back, so a cut undo is done again.
    if (putBack(programFolder, *m).isEmpty()) {
        QFile::remove(QDir(programFolder).filePath(kRestoreMarker));
        files::syncToDisk(programFolder);
    }
    return m->source;
}

} // namespace vv::backup
