#include "platform/files/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vv::files {

bool isPlainFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

QString findInFolder(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

QString pathInFolder(const QString& folder, const QString& name)
{
    const QString found = findInFolder(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

QString copyFile(const QString& from, const QString& to, bool replace)
{
    if (!QFileInfo(from).isFile())
        return QStringLiteral("File not found: %1").arg(from);
    if (QFileInfo::exists(to)) {
        if (!replace)
            return QStringLiteral("File already exists: %1").arg(to);
        if (!QFile::remove(to))
            return QStringLiteral("Permission denied: %1").arg(to);
    }
    // Copy under a temporary name first so a half-written file never carries the real name.
    const QString temp = to + QStringLiteral(".part");
    QFile::remove(temp);
    QFile src(from);
    if (!src.copy(temp))
        return src.errorString() + QStringLiteral(": ") + to;
    // A copy takes the source's mode; a template shipped readable by all must not hand that on.
    makePrivate(temp);
    if (!QFile::rename(temp, to)) {
        QFile::remove(temp);
        return QStringLiteral("Could not write %1").arg(to);
    }
    return {};
}

bool makeFolder(const QString& path, bool withParents)
{
    if (!withParents) {
        if (QFileInfo(path).isDir())
            return true;
        if (!QDir().mkdir(path))
            return false;
        makePrivate(path);
        return true;
    }
    // The levels that are not there yet, nearest the root last.
    QStringList missing;
    for (QString at = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(at);) {
        missing << at;
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    if (!QDir().mkpath(path))
        return false;
    for (const QString& made : missing)
        makePrivate(made);
    return true;
}

bool makePrivate(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::stat(p.constData(), &st) != 0)
        return false;
    const mode_t mode = S_ISDIR(st.st_mode) ? (kPrivateFolderMode | (st.st_mode & S_ISGID)) : kPrivateFileMode;
    if ((st.st_mode & 07777) == mode)
        return true;
    return ::chmod(p.constData(), mode) == 0;
}

bool createPrivate(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    // Made for the owner alone, then opened to the group: nobody else can
    // open it in between.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST && makePrivate(path);
    const bool ok = ::fchmod(fd, static_cast<mode_t>(kPrivateFileMode)) == 0;
    ::close(fd);
    return ok;
}

QString writeWhole(const QString& path, const QByteArray& bytes)
{
    const QString part = path + QStringLiteral(".part");
    const QByteArray p = QFile::encodeName(part);
    ::unlink(p.constData());
    const auto failed = [&](int error) {
        ::unlink(p.constData());
        return QString::fromLocal8Bit(std::strerror(error));
    };
    // Made for the owner alone, then opened to the group: nobody else can
    // open it in between.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    int error = ::fchmod(fd, static_cast<mode_t>(kPrivateFileMode)) == 0 ? 0 : errno;
    // Every byte written, on the disk, and the file closed without a fault,
    // before it takes the place of the older one.
    for (qsizetype done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        return failed(error);
    if (const QString reason = renameOver(part, path); !reason.isEmpty()) {
        ::unlink(p.constData());
        return reason;
    }
    syncToDisk(QFileInfo(path).absolutePath());
    return {};
}

void closeToOthers(const QString& folder)
{
    // The folder as named (it may be a link the user made); what lies in it as it is.
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    makePrivate(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        // A link may lead anywhere: neither it nor what it names is ours to change.
        if (S_ISDIR(st.st_mode))
            closeToOthers(path);
        else if (S_ISREG(st.st_mode))
            makePrivate(path);
    }
}

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

QString renameOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

QStringList filesWithSuffix(const QString& folder, const QStringList& suffixes)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& e : dir.entryList(QDir::Files, QDir::Name)) {
        for (const QString& s : suffixes) {
            if (e.endsWith(s, Qt::CaseInsensitive)) {
                out << dir.filePath(e);
                break;
            }
        }
    }
    return out;
}

QString computerName()
{
    const QByteArray env = qgetenv("COMPUTERNAME");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QSysInfo::machineHostName();
}

} // namespace vv::files
