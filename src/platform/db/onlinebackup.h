#pragma once
// Copying a database file with SQLite's online backup.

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

} // namespace vv::db
