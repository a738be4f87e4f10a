/*
 * Provides a disk that really runs full: a tmpfs of a chosen size mounted on a temporary folder,
 * with one filler file taking up the space. The constructor either mounts it or leaves a reason in
 * m_why, and filling, leaving room and making room all work by growing, cutting or deleting that
 * filler. The functions at the end measure a folder's data files.
 */
#include "support/full_disk.h"

#include "services/backup/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace vv::test {

namespace {
const char* const kFiller = "filler";
}

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    m_path = m_dir.path();
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0770";
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_why = QStringLiteral("a tmpfs cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // Runs before m_dir is destroyed, so the folder is unmounted by the time it is removed.
    // MNT_DETACH succeeds even while a file on it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(QDir(m_path).filePath(kFiller)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // In large writes, then in small ones, until nothing more goes in.
    const std::vector<char> block(1 << 20, 'f');
    // A short or failed write ends the inner loop and the size halves, from 1048576 down to 1, so
    // the last gaps go too.
    for (size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == ssize_t(size)) {
        }
    ::close(fd);
}

void SmallDisk::leaveFree(qint64 bytes)
{
    fill();
    const QString filler = QDir(m_path).filePath(kFiller);
    // Asking for more than the filler holds empties it.
    QFile(filler).resize(std::max<qint64>(0, QFileInfo(filler).size() - bytes));
}

void SmallDisk::makeRoom() { QFile::remove(QDir(m_path).filePath(kFiller)); }

qint64 largestDataFile(const QString& folder)
{
    qint64 most = 0;
    for (const QString& n : backup::dataFiles(folder))
        most = std::max(most, QFileInfo(QDir(folder).filePath(n)).size());
    return most;
}

QStringList dataFilesLargerThan(const QString& folder, qint64 bytes)
{
    QStringList out;
    for (const QString& n : backup::dataFiles(folder))
        if (QFileInfo(QDir(folder).filePath(n)).size() > bytes)
            out << n;
    return out;
}

} // namespace vv::test
