#include "services/backup/folderlock.h"

#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vv::backup {

namespace {

constexpr off_t kRestoreByte = 0;
constexpr off_t kCompaniesByte = 1;

// This program's lock file: one open file for every lock of it, so that a
// shared hold and the restore's exclusive one are one lock changing kind.
// The files the path named before (deleted or replaced since) stay open with
// this program's locks on them, for the programs that still hold those.
struct LockFile {
    QString folder;
    int fd = -1;
    std::vector<int> before;         // the lock files the path named before
    int folderFd = -1;               // the folder itself, for its lock of the whole folder
    int companyHolds = 0;            // holdCompanyOpen's holds alive
    bool companiesRestoring = false; // a restore of this program holds the byte alone
    bool restoring = false;          // a restore or put-back of this program holds the first byte
    QString fault;                   // why the lock file could not be opened, when last asked
    void closeAll()
    {
        for (int d : before)
            ::close(d);
        before.clear();
        if (fd >= 0)
            ::close(fd);
        if (folderFd >= 0)
            ::close(folderFd);
        fd = folderFd = -1;
    }
    ~LockFile() { closeAll(); }
};

LockFile& lockFile()
{
    static LockFile file;
    return file;
}

bool& folderLocksInUse()
{
    static bool inUse = true;
    return inUse;
}

// This program's lock file state for `folder`; another folder's is let go
// first (its locks go with it).
LockFile& fileOf(const QString& folder)
{
    LockFile& f = lockFile();
    const QString clean = QDir::cleanPath(folder);
    if (f.folder == clean)
        return f;
    f.closeAll();
    f.folder = clean;
    f.companyHolds = 0;
    f.companiesRestoring = false;
    f.restoring = false;
    f.fault.clear();
    return f;
}

QString lockPath(const LockFile& f) { return QDir(f.folder).filePath(kFolderLockName); }

// The open file `fd` is the one the path names (not one deleted or replaced since).
bool namesFile(int fd, const QString& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens the lock file, making it when there is none. -1 with `fault` when a
// lock file is there but cannot be opened; -1 with `fault` empty when none is
// there and none can be made.
int openLockFile(const QString& path, QString& fault)
{
    const QByteArray p = QFile::encodeName(path);
    int error = 0;
    for (int tries = 0; tries < 8; ++tries) {
        int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        error = errno;
        if (error != ENOENT)
            break;
        fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(files::kPrivateFileMode));
        if (fd >= 0) {
            // As private as the data files (whatever the creation mask let through).
            ::fchmod(fd, static_cast<mode_t>(files::kPrivateFileMode));
            return fd;
        }
        error = errno;
        if (error != EEXIST) {
            fault.clear();
            return -1;
        }
    }
    fault = QStringLiteral("'%1' cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
    return -1;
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

// The byte set to `type` on the lock file and on every one the path named
// before: Held when another program holds it on any of them.
LockTurn lockEverywhere(const LockFile& f, off_t byte, short type)
{
    LockTurn turn = lockByte(f.fd, byte, type);
    for (int d : f.before)
        if (lockByte(d, byte, type) == LockTurn::Held)
            turn = LockTurn::Held;
    return turn;
}

// The lock of the whole folder (LOCK_SH, LOCK_EX or LOCK_UN), without waiting.
LockTurn lockFolder(LockFile& f, int op)
{
    if (!folderLocksInUse())
        return LockTurn::Unavailable;
    if (f.folderFd < 0)
        f.folderFd = ::open(QFile::encodeName(f.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f.folderFd < 0)
        return LockTurn::Unavailable;
    if (::flock(f.folderFd, op | LOCK_NB) == 0)
        return LockTurn::Taken;
    return errno == EWOULDBLOCK ? LockTurn::Held : LockTurn::Unavailable;
}

short restoreLockOf(const LockFile& f) { return f.restoring ? F_WRLCK : F_UNLCK; }
short companiesLockOf(const LockFile& f)
{
    return f.companiesRestoring ? F_WRLCK : f.companyHolds > 0 ? F_RDLCK : F_UNLCK;
}

// Makes this program's lock file the one the path names, its locks taken
// there again when the path names another file now.
LockTurn onNamedFile(LockFile& f)
{
    const QString path = lockPath(f);
    for (int tries = 0; tries < 8; ++tries) {
        if (f.fd >= 0 && namesFile(f.fd, path))
            return LockTurn::Taken;
        QString fault;
        const int fresh = openLockFile(path, fault);
        if (fresh < 0) {
            f.fault = fault;
            return fault.isEmpty() && f.fd < 0 ? LockTurn::Unavailable : LockTurn::Held;
        }
        f.fault.clear();
        if (lockByte(fresh, kRestoreByte, restoreLockOf(f)) == LockTurn::Held
            || lockByte(fresh, kCompaniesByte, companiesLockOf(f)) == LockTurn::Held) {
            ::close(fresh);
            return LockTurn::Held;
        }
        if (f.fd >= 0)
            f.before.push_back(f.fd);
        f.fd = fresh;
    }
    return LockTurn::Held;  // the file changes faster than it can be taken
}

void letGoOfOneHold(LockFile& f)
{
    if (f.companyHolds <= 0)
        return;
    if (--f.companyHolds == 0 && !f.companiesRestoring) {
        lockEverywhere(f, kCompaniesByte, F_UNLCK);
        lockFolder(f, LOCK_UN);
    }
}

} // namespace

RestoreHold::RestoreHold(const QString& programFolder) : m_folder(programFolder) {}

RestoreHold::~RestoreHold()
{
    LockFile& f = lockFile();
    if (f.folder != QDir::cleanPath(m_folder))
        return;
    // This program's own company stays marked open as it was.
    if (m_companies) {
        f.companiesRestoring = false;
        lockEverywhere(f, kCompaniesByte, companiesLockOf(f));
        lockFolder(f, f.companyHolds > 0 ? LOCK_SH : LOCK_UN);
    }
    if (m_restore) {
        f.restoring = false;
        lockEverywhere(f, kRestoreByte, F_UNLCK);
    }
}

LockTurn RestoreHold::takeRestore()
{
    LockFile& f = fileOf(m_folder);
    LockTurn turn = onNamedFile(f);
    if (turn != LockTurn::Taken)
        return turn;
    turn = lockEverywhere(f, kRestoreByte, F_WRLCK);
    if (turn != LockTurn::Taken) {
        lockEverywhere(f, kRestoreByte, restoreLockOf(f));
        return turn;
    }
    m_restore = f.restoring = true;
    // Taken on the file the path names still, or taken there again.
    return onNamedFile(f);
}

LockTurn RestoreHold::takeCompanies()
{
    LockFile& f = fileOf(m_folder);
    LockTurn turn = onNamedFile(f);
    if (turn == LockTurn::Held)
        return turn;
    if (turn == LockTurn::Taken)
        turn = lockEverywhere(f, kCompaniesByte, F_WRLCK);
    if (turn == LockTurn::Held) {
        lockEverywhere(f, kCompaniesByte, companiesLockOf(f));
        return turn;
    }
    m_companies = f.companiesRestoring = true;
    if (lockFolder(f, LOCK_EX) == LockTurn::Held) {
        // The refused change let go of this program's own shared lock of the folder.
        f.companiesRestoring = m_companies = false;
        if (f.companyHolds > 0)
            lockFolder(f, LOCK_SH);
        lockEverywhere(f, kCompaniesByte, companiesLockOf(f));
        return LockTurn::Held;
    }
    if (turn != LockTurn::Taken)
        return turn;
    return onNamedFile(f);
}

LockTurn RestoreHold::stillHeld()
{
    LockFile& f = lockFile();
    if (f.folder != QDir::cleanPath(m_folder))
        return LockTurn::Held;
    return onNamedFile(f);
}

std::shared_ptr<void> holdCompanyOpen(const QString& programFolder, LockTurn& turn)
{
    LockFile& f = fileOf(programFolder);
    const bool first = f.companyHolds == 0 && !f.companiesRestoring;
    ++f.companyHolds;
    turn = onNamedFile(f);
    if (first && turn == LockTurn::Taken)
        turn = lockEverywhere(f, kCompaniesByte, F_RDLCK);
    if (first && turn != LockTurn::Held && lockFolder(f, LOCK_SH) == LockTurn::Held)
        turn = LockTurn::Held;
    // Taken on the file the path names still, or taken there again.
    if (turn == LockTurn::Taken && onNamedFile(f) == LockTurn::Held)
        turn = LockTurn::Held;
    if (turn == LockTurn::Held) {
        letGoOfOneHold(f);
        return nullptr;
    }
    const QString folder = f.folder;
    return std::shared_ptr<void>(nullptr, [folder](void*) {
        LockFile& now = lockFile();
        // The file was let go for another folder's: its locks went with it.
        if (now.folder == folder)
            letGoOfOneHold(now);
    });
}

std::shared_ptr<void> holdForBackup(const QString& programFolder, LockTurn& turn)
{
    // Another folder's holds of this program are not let go for it.
    const LockFile& f = lockFile();
    if (!f.folder.isEmpty() && f.folder != QDir::cleanPath(programFolder)
        && (f.companyHolds > 0 || f.restoring || f.companiesRestoring)) {
        turn = LockTurn::Unavailable;
        return std::make_shared<int>(0);
    }
    return holdCompanyOpen(programFolder, turn);
}

QString lockFileFault(const QString& programFolder)
{
    const LockFile& f = lockFile();
    return f.folder == QDir::cleanPath(programFolder) ? f.fault : QString();
}

QString lockFileFaultText(const QString& fault)
{
    return QStringLiteral("The lock file ") + fault
           + QStringLiteral(". Through it the workstations see that a restore of data is under way or that a "
                            "company is open elsewhere, so while it cannot be opened no company opens and no "
                            "restore begins. Let every workstation's program read and write it (or delete it "
                            "while no program runs), then try again.");
}

QString noLocksText()
{
    return QStringLiteral("The file system of the program folder refuses the locks by which the workstations keep "
                          "a restore apart from the work on the companies: no other workstation may have had a "
                          "company open while it ran.");
}

void setFolderLocksInUse(bool inUse) { folderLocksInUse() = inUse; }

} // namespace vv::backup
