#pragma once
// Backing up the data files of the program folder into a chosen folder and
// restoring them from one.
//
// A backup copies what is committed in every data file, under a read lock
// of its own (db::copyCommitted), into "<name>.part", syncs it and renames
// it over the name, so a save elsewhere meanwhile still gives a consistent
// copy and a cut copy never stands under the file's name. A restore first puts a safety
// copy of the program folder's data files into "NewAutoBack-" + dd-mmm-yyyy,
// writes the marker "Restore.pending" (source and safety folder), writes each
// file in place through the online backup under its write lock, and removes
// the marker. A restore cut off is put back from the safety folder at the
// next start; a restore that fails puts every file back at once.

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
    QStringList failed;  // names that could not be copied
    QString reason;      // why the target cannot be written at all; nothing copied then
    bool ok() const { return failed.isEmpty() && reason.isEmpty(); }
};

// Copies the data files of `from` (or only `names`, when given) into `to`.
CopyResult copyDataFiles(const QString& from, const QString& to, const std::optional<QStringList>& names = std::nullopt);

// "NewAutoBack-" + dd-mmm-yyyy, the month in English.
QString safetyFolderName(const QDate& day);
inline const QString kRestoreMarker = QStringLiteral("Restore.pending");

struct RestoreResult {
    enum Status { Restored, NoFiles, SafetyFailed, Failed } status = Failed;
    QString safetyFolder;  // path
    QStringList failed;    // what could not be copied (the safety copy, or the restore)
    QString reason;
};

// Restores the data files of `source` into `programFolder`; see above.
RestoreResult restoreData(const QString& programFolder, const QString& source, const QDate& day);

// At start: a restore cut off is finished backwards. Returns the source folder
// the marker names when it did so; nullopt when there was no marker.
std::optional<QString> undoCutRestore(const QString& programFolder);

// "The restore of data from " + folder + " did not finish. The data files are as they were before it."
QString cutRestoreMessage(const QString& folder);

} // namespace vv::backup
