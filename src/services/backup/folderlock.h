#pragma once
// The locks by which the workstations of one program folder keep a restore
// and the work on the companies apart: the lock file "Restore.lock" in the
// program folder, used through locks of the open file (so another program,
// or another workstation on the shared folder, sees them; a program that
// stops, however it stops, lets its locks go with the file).
//
// - Its first byte is held, exclusively, by a restore for as long as it runs,
//   and by a start-up while it puts back a restore that was cut off: a
//   start-up never puts back a restore that is still running.
// - Its second byte is held, shared, by every program that has a company of
//   the folder open, from the opening on; a restore holds it exclusively, so
//   it begins only while no other program has a company open, and no company
//   opens while it runs.
//
// The lock file may be deleted, or replaced, while programs hold it: those
// then hold a file no later program finds. So each lock, once taken, is
// checked to be on the file the path names (the same device and inode);
// when it is not, the program opens the file the path names now and takes
// its locks there again, at every opening of a company, at a restore's start
// and before each file the restore replaces. A restore that finds the file it
// held gone checks that nobody else holds that one either. Besides the file,
// the second byte's holds are taken on the program folder itself (a lock of
// the whole folder, shared by the openings, exclusive for a restore), which
// no tidying of the folder's files takes away; a file system that refuses
// locks on a folder leaves the file alone to stand.
//
// A lock file that exists but cannot be opened counts as held: nobody could
// see the others' locks through it (lockFileFault says which file and why).
// Only a file system that refuses locks of open files leaves them out: each
// then answers Unavailable, and the marker of a restore under way is all
// that stands.

#include <QString>
#include <memory>

namespace vv::backup {

inline const QString kFolderLockName = QStringLiteral("Restore.lock");

enum class LockTurn {
    Taken,
    Held,         // another program holds it, or the lock file cannot be opened
    Unavailable,  // the file system offers no such lock
};

// A restore's hold on the folder, or a start-up's while it puts one back.
class RestoreHold {
public:
    explicit RestoreHold(const QString& programFolder);
    ~RestoreHold();
    RestoreHold(const RestoreHold&) = delete;
    RestoreHold& operator=(const RestoreHold&) = delete;

    // The first byte, taken without waiting.
    LockTurn takeRestore();
    // The second byte, exclusively, without waiting: no other program has a
    // company of the folder open (this one's own opening does not count).
    LockTurn takeCompanies();
    // The locks taken are still on the file the path names, taken there
    // again when it is another; Held when another program holds that one.
    LockTurn stillHeld();

private:
    QString m_folder;
    bool m_restore = false, m_companies = false;
};

// Marks this program as having a company of `programFolder` open for as
// long as the returned hold lives. Null, with `turn` Held, while a restore
// runs or the lock file cannot be opened; the hold does nothing where the
// file system offers no locks.
std::shared_ptr<void> holdCompanyOpen(const QString& programFolder, LockTurn& turn);

// A backup's hold on the folder while it copies its files: as a company
// opening's, so no restore begins meanwhile and none runs under it.
std::shared_ptr<void> holdForBackup(const QString& programFolder, LockTurn& turn);

// Why the lock file of `programFolder` could not be opened when a lock was
// last asked for ("'<path>' cannot be opened: <why>"); empty when it could.
QString lockFileFault(const QString& programFolder);
// The message for that: which file, why, and what to do.
QString lockFileFaultText(const QString& fault);
// Said once with a restore where the file system refuses the locks.
QString noLocksText();

// For tests only: whether the folder itself is locked beside the lock file
// (false: as on a file system that refuses locks on a folder).
void setFolderLocksInUse(bool inUse);

} // namespace vv::backup
