#pragma once
// Backing up the data files of the program folder into a chosen folder and
// restoring them from one.
//
// A backup is refused for the program folder itself, by whatever path it is
// reached (a link, a second mount), and for a folder that holds one of the
// files being copied. It copies what is committed in every data file, under
// a read lock of its own (db::copyCommitted), into "<name>.part", syncs it
// and checks the copy; only when every file is copied are the copies put in
// place under their names, so a backup that fails part-way leaves the older
// backup in the folder whole. The folder's list "Backup.list" says which
// backup its files are: it reads "unfinished" from the moment the first copy
// is put in place, and names each file with its length once the last one is
// (the exit backup, which puts each file in place on its own, writes it the
// same way, and leaves it "unfinished" when a file could not be copied).
//
// No backup is taken while a restore runs on the program folder, or one
// did not finish (its marker stands): it is refused in words and the older
// backup stays as it was. While it copies it holds the folder as a company
// opening does (folderlock.h), so no restore begins under it.
//
// A restore is refused for the program folder itself; for a folder whose
// list says its backup did not finish, or whose files are not the ones it
// names (or, without a list, that holds copies a backup left unfinished);
// for a source holding a file that is cut short, damaged (SQLite's full
// integrity check), lacks its kind's tables or a column the program writes,
// or holds another company's data; while another restore runs, or another
// program has a company of the folder open (folderlock.h). Nothing is
// changed then. Before anything is changed, the company files the backup
// lacks are named and the clerk is asked whether to go on. Otherwise it
// holds the folder's locks for its whole length (checked before each file
// it writes: a lock file deleted or replaced meanwhile is taken again, and a
// program that holds the new one stops the restore, which puts back what it
// changed), puts a safety copy of the program folder's data files into
// "NewAutoBack-" + dd-mmm-yyyy, writes the marker "Restore.pending" (source,
// safety folder as named from the program folder, and the files the restore
// may have changed so far; a marker that cannot be read counts as naming
// every file of the newest safety copy), writes each file in place through the online
// backup under its write lock, and removes the marker. A restore that fails
// puts back what it changed at once; one cut off is put back at the next
// start, unless it is still running. Only files the restore changed are ever
// put back, so work saved into a file the restore left as it was is never
// undone. A restore whose marker another program changed meanwhile (put
// back by a start-up where the folder offers no locks) says it failed.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vv::backup {

// The ".mdb" and ".sdb" files (any case) lying directly in the folder, the
// ".mdb" files first, each group by name.
QStringList dataFiles(const QString& folder);

struct CopyResult {
    QStringList copied;
    QStringList failed;  // names that could not be copied: then no copy is put in place
    QString reason;      // why the target cannot be written, or is refused; nothing copied then
    bool ok() const { return failed.isEmpty() && reason.isEmpty(); }
};

// Why copies of the data files of `programFolder` cannot go into `folder`:
// it is the program folder by any path, or it holds one of those files.
// Empty when they can. The text starts with the folder.
QString sameFilesReason(const QString& programFolder, const QString& folder);

// Copies the data files of `from` (or only `names`, when given) into `to`.
CopyResult copyDataFiles(const QString& from, const QString& to, const std::optional<QStringList>& names = std::nullopt);
// The same, each file put in place on its own: a file that cannot be copied
// keeps its older copy and the others go on. The files named in `leaveOut`
// are not copied and are listed as failed.
CopyResult copyEachDataFile(const QString& from, const QString& to, const QStringList& leaveOut = {});

// The list a backup writes into its folder.
inline const QString kBackupList = QStringLiteral("Backup.list");

// "NewAutoBack-" + dd-mmm-yyyy, the month in English.
QString safetyFolderName(const QDate& day);
inline const QString kRestoreMarker = QStringLiteral("Restore.pending");

struct RestoreResult {
    enum Status {
        Restored,
        NoFiles,
        Refused,        // the source cannot be restored (reason); nothing was changed
        SafetyFailed,   // the safety copy could not be taken; nothing was changed
        Failed,         // a file could not be restored; every file is as it was
        PutBackFailed,  // …and putting back what was changed failed too (notBack)
        Declined,       // the clerk chose not to restore a backup that lacks company files
        Busy,           // another restore runs, or another program has a company open (reason)
    } status = Failed;
    QString safetyFolder;  // path
    QStringList failed;    // what could not be copied (the safety copy, or the restore)
    QStringList notBack;   // what could not be put back as it was
    QString missingSafety; // …because this safety copy is not there
    QString reason;
    QString note;          // said once with the outcome: the file system refuses the folder's locks
};

// What a restore's checks take from its caller.
struct RestoreChecks {
    // "TABLE.COLUMN" (upper case) of the columns Update Database adds to a
    // file of an older layout: a backup's table may lack those.
    QSet<QString> addedByUpgrade;
    // Asked, before anything is changed, with the company files the backup
    // lacks; true to restore the rest. Without it such a backup is refused.
    std::function<bool(const QStringList& lacking)> goOnWithout;
};

// Restores the data files of `source` into `programFolder`; see above.
RestoreResult restoreData(const QString& programFolder, const QString& source, const QDate& day,
                          const RestoreChecks& checks = {});

struct PutBack {
    QString source;       // the folder the cut restore was from
    QStringList notBack;  // files still not as they were; the marker stays for them
    bool running = false; // the restore is still running elsewhere: nothing was put back
    QString missingSafety; // the safety copy that is not there (or lacks files of notBack)
};

// A restore that did not finish (cut off, or its put-back failed) is put
// back, unless it is still running. Nullopt when there was none.
std::optional<PutBack> undoCutRestore(const QString& programFolder);

// "The restore of data from " + folder + " did not finish. The data files are as they were before it."
QString cutRestoreMessage(const QString& folder);
// What a restore tells when it cannot begin because of the folder's locks.
QString restoreRunningText();
QString companiesOpenText();
// What to tell while files of a restore could not be put back: which, and
// that no company opens until they are.
// With `missingSafety`, the safety copy that is not there: that it is.
QString notBackMessage(const QStringList& files, const QString& missingSafety = {});

} // namespace vv::backup
