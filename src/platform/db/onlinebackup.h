#pragma once
// Copying a database file with SQLite's online backup, or byte for byte
// under a read lock.

#include <QString>

namespace vv::db {

// Copies the database `source` into the file `target` in one backup step:
// the source is read from a read-only connection under one read lock, so a
// save elsewhere meanwhile either lies wholly in the copy or not at all; the
// target is written under its write lock through its journal, so its
// readers find the old content or the new, never a mix. A missing target is
// created. Waits at most `busyTimeoutMs` for either lock. Throws Error.
//
// A `Scratch` target is a new file that nobody reads until the caller has
// synced it and renamed it into place: it is written without a journal or
// syncs of its own, and a failure leaves it to be removed.
enum class BackupTarget { InPlace, Scratch };
void onlineBackup(const QString& source, const QString& target, int busyTimeoutMs = 5000,
                  BackupTarget kind = BackupTarget::InPlace);

// Copies what is committed in the database `source` into the new file
// `target` (created or emptied) and syncs it to the disk. A connection of
// its own holds a read transaction on the source for the whole copy, so no
// save elsewhere commits meanwhile and the bytes are one committed state; a
// journal a killed writer left is played back before that lock is granted.
// The bytes are read through that connection's own handle on the file: a
// second descriptor, once closed, would drop every lock this process holds
// on it (another connection's write lock among them). A file in WAL mode,
// whose data is not the main file alone, is copied by the online backup.
// Waits at most `busyTimeoutMs` for the read lock. Returns the source's file
// change counter as copied (see changeCounter). Throws Error; a failure
// leaves `target` to be removed.
quint32 copyCommitted(const QString& source, const QString& target, int busyTimeoutMs = 5000);

} // namespace vv::db
