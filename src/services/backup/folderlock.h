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
// A folder that offers no such locks (or whose lock file cannot be made)
// leaves them out: each answers Unavailable, and the marker of a restore
// under way is all that stands.

#include <QString>
#include <memory>

namespace vv::backup {

inline const QString kFolderLockName = QStringLiteral("Restore.lock");

enum class LockTurn {
    Taken,
    Held,         // another program holds it
    Unavailable,  // the folder offers no such lock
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

private:
    QString m_folder;
    bool m_restore = false, m_companies = false;
};

// Marks this program as having a company of `programFolder` open for as
// long as the returned hold lives. Null, with `turn` Held, while a restore
// runs; the hold does nothing where the folder offers no locks.
std::shared_ptr<void> holdCompanyOpen(const QString& programFolder, LockTurn& turn);

} // namespace vv::backup
