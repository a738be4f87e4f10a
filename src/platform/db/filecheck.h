#pragma once
// Trusting and replacing whole database files: the check a file passes
// before a maintenance run takes it in, and the one way a run puts a new
// file in the place of an old one.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vv::db {

// SQLite's own words for the damage an error reports ("file is not a
// database", "database disk image is malformed").
QString damageReason(const Error& e);
// Why a file of another folder (a merge or import source) cannot be read:
// SQLite's own words for damage (restoring it from a backup is advice for
// the program's own files), else the error's description.
QString sourceReason(const Error& e);

// Why the length of a database file by its path does not hold its pages:
// it is no whole number of its pages, or differs from the page count its
// header gives (a copy cut short; SQLite would read the missing bytes of a
// last page as zeros). Empty when it holds, or when the file has no database
// header at all (its open says what it is).
QString lengthFault(const QString& path);
// The whole check a file of another folder passes before its bytes take the
// place of one of ours (a backup's file before a restore): as damageOf by
// path, but with the length above, and SQLite's full integrity check, which
// also finds an index that lacks a row of its table.
QString fullDamageOf(const QString& path, const QStringList& tables);

// Why the file cannot be trusted as one of its kind: SQLite's quick check
// finds damage (with `readWhole`: every page is read), or one of `tables` is
// missing (a file of length 0 holds none). Empty when it is sound. A file
// that cannot be opened or read for damage gives that reason too; other
// failures (another workstation's lock) throw.
QString damageOf(Connection& cn, const QStringList& tables, bool readWhole = true);
// The same for a file by its path, opened for reading only. A journal that a
// save killed part way left beside it is played back first, through a
// connection that may write, as any workstation's first read would play it
// back; a file for which that cannot be done throws, naming the cause (the
// file, its folder or its journal read-only).
QString damageOf(const QString& path, const QStringList& tables, bool readWhole = true);

// The file change counter of a database file (its header's bytes 24–27):
// every commit changes it. Read under a read lock; throws Error.
quint32 changeCounter(const QString& path, int busyTimeoutMs = 5000);

// Puts the database file `fresh` in the place of `target` by one rename, so
// that a reader finds the old file or the new one, never a mix. The old
// file's journal never meets the new file: the target is first taken under
// its exclusive lock, which plays back a journal a killed writer left into
// the old file, the journal is removed, and the rename is done while that
// lock is still held (a target that is no database, or that is missing,
// has its journal removed all the same). When another workstation keeps the
// file longer than `busyTimeoutMs`, nothing is replaced and a Locked error
// is thrown. With `unchangedSince` (a change counter read when `fresh` was
// copied from the target), a save committed to the target meanwhile refuses
// the replacement too. Throws Error; `fresh` stays for the caller to remove.
void replaceDatabaseFile(const QString& fresh, const QString& target, int busyTimeoutMs = 5000,
                         std::optional<quint32> unchangedSince = std::nullopt);

// The same in two steps, for several files that are replaced together: each
// target is taken under its lock first (throws as above), and only when all
// are held is each one put in place. Letting go of a replacement that was
// not put in place leaves its target as it was.
class FileReplacement {
public:
    FileReplacement(const QString& fresh, const QString& target, int busyTimeoutMs = 5000,
                    std::optional<quint32> unchangedSince = std::nullopt);
    ~FileReplacement();
    FileReplacement(FileReplacement&&) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    FileReplacement& operator=(FileReplacement&&) = delete;

    // Removes the old journal and renames `fresh` over the target; throws Error.
    void putInPlace();

private:
    QString m_fresh, m_target;
    ::sqlite3* m_lock = nullptr;  // the target's exclusive lock while held
};

} // namespace vv::db
