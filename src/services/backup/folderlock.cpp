#include "services/backup/folderlock.h"

#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vv::backup {

namespace {

constexpr off_t kRestoreByte = 0;
constexpr off_t kCompaniesByte = 1;

// This program's lock file: one open file for every lock of it, so that a
// shared hold and the restore's exclusive one are one lock changing kind.
struct LockFile {
    QString folder;
    int fd = -1;
    int companyHolds = 0;            // holdCompanyOpen's holds alive
    bool companiesRestoring = false; // a restore of this program holds the byte alone
    ~LockFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

LockFile& lockFile()
{
    static LockFile file;
    return file;
}

// The lock file of `folder`, opened (and made) on first use; -1 when it
// cannot be. Another folder's is let go first.
int lockFileOf(const QString& folder)
{
    LockFile& f = lockFile();
    const QString clean = QDir::cleanPath(folder);
    if (f.fd >= 0 && f.folder == clean)
        return f.fd;
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = ::open(QFile::encodeName(QDir(clean).filePath(kFolderLockName)).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                  static_cast<mode_t>(files::kPrivateFileMode));
    // As private as the data files (whatever the creation mask let through).
    if (f.fd >= 0)
        ::fchmod(f.fd, static_cast<mode_t>(files::kPrivateFileMode));
    f.folder = clean;
    f.companyHolds = 0;
    f.companiesRestoring = false;
    return f.fd;
}

LockTurn lockByte(int fd, off_t byte, short type)
{
    if (fd < 0)
        return LockTurn::Unavailable;
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = byte;
    l.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0)
        return LockTurn::Taken;
    return errno == EAGAIN || errno == EACCES ? LockTurn::Held : LockTurn::Unavailable;
}

} // namespace

RestoreHold::RestoreHold(const QString& programFolder) : m_folder(programFolder) {}

RestoreHold::~RestoreHold()
{
    LockFile& f = lockFile();
    if (f.fd < 0 || f.folder != QDir::cleanPath(m_folder))
        return;
    // This program's own company stays marked open as it was.
    if (m_companies) {
        lockByte(f.fd, kCompaniesByte, f.companyHolds > 0 ? F_RDLCK : F_UNLCK);
        f.companiesRestoring = false;
    }
    if (m_restore)
        lockByte(f.fd, kRestoreByte, F_UNLCK);
}

LockTurn RestoreHold::takeRestore()
{
    const LockTurn t = lockByte(lockFileOf(m_folder), kRestoreByte, F_WRLCK);
    m_restore = t == LockTurn::Taken;
    return t;
}

LockTurn RestoreHold::takeCompanies()
{
    const LockTurn t = lockByte(lockFileOf(m_folder), kCompaniesByte, F_WRLCK);
    m_companies = t == LockTurn::Taken;
    lockFile().companiesRestoring = m_companies;
    return t;
}

std::shared_ptr<void> holdCompanyOpen(const QString& programFolder, LockTurn& turn)
{
    const int fd = lockFileOf(programFolder);
    LockFile& f = lockFile();
    turn = f.companyHolds > 0 || f.companiesRestoring ? LockTurn::Taken : lockByte(fd, kCompaniesByte, F_RDLCK);
    if (turn == LockTurn::Held)
        return nullptr;
    ++f.companyHolds;
    const QString folder = f.folder;
    return std::shared_ptr<void>(nullptr, [folder](void*) {
        LockFile& now = lockFile();
        // The file was let go for another folder's: its locks went with it.
        if (now.folder != folder || now.companyHolds <= 0)
            return;
        if (--now.companyHolds == 0 && !now.companiesRestoring)
            lockByte(now.fd, kCompaniesByte, F_UNLCK);
    });
}

} // namespace vv::backup
