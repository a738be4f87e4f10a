#pragma once
// Backing up the data files of the program folder into a chosen folder and
// restoring them from one.
//
// A backup is refused for the program folder itself, by whatever path it is
// reached (a link, a second mount), and for a folder that holds one of the
// files being copied. It copies what is committed in every data file, under
// a read lock of its own (db::copyCommitted), into "<name>.part" and syncs
// it; only when every file is copied are the copies put in place under
// their names, so a backup that fails part-way leaves the older backup in
// the folder whole.
//
// A restore is refused for the program folder itself, and for a source
// holding a file that is damaged, lacks its kind's tables or holds another
// company's data; nothing is changed then. Otherwise it puts a safety copy
// of the program folder's data files into "NewAutoBack-" + dd-mmm-yyyy,
// writes the marker "Restore.pending" (source, safety folder, and the files
// the restore may have changed so far), writes each file in place through
// the online backup under its write lock, and removes the marker. A restore
// that fails puts back what it changed at once; one cut off is put back at
// the next start. Only files the restore changed are ever put back, so work
// saved into a file the restore left as it was is never undone.

#include <QDate>
#include <QString>
#include <QStringList>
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
    } status = Failed;
    QString safetyFolder;  // path
    QStringList failed;    // what could not be copied (the safety copy, or the restore)
    QStringList notBack;   // what could not be put back as it was
    QString reason;
};

// Restores the data files of `source` into `programFolder`; see above.
RestoreResult restoreData(const QString& programFolder, const QString& source, const QDate& day);

struct PutBack {
    QString source;       // the folder the cut restore was from
    QStringList notBack;  // files still not as they were; the marker stays for them
};

// A restore that did not finish (cut off, or its put-back failed) is put
// back. Nullopt when there was none.
std::optional<PutBack> undoCutRestore(const QString& programFolder);

// "The restore of data from " + folder + " did not finish. The data files are as they were before it."
QString cutRestoreMessage(const QString& folder);
// What to tell while files of a restore could not be put back: which, and
// that no company opens until they are.
QString notBackMessage(const QStringList& files);

} // namespace vv::backup
