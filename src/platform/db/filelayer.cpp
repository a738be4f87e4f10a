#include "platform/db/filelayer.h"

#include "platform/files/files.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace vv::db {

namespace {

// A bill journals some hundred pages; a megabyte holds every record of an
// ordinary save, and a longer one goes out a megabyte at a time.
constexpr int kGather = 1 << 20;
// The system's layer writes less than 128 KiB per call: what is gathered goes
// out in pieces of this size.
constexpr int kPiece = 1 << 16;

constexpr int roundUp8(int n) { return (n + 7) & ~7; }

sqlite3_vfs* g_system = nullptr;  // the layer underneath
sqlite3_vfs g_layer;

// A journal opened through our layer: our part first, the system's file
// right after it in the same block SQLite gave us.
struct JournalFile {
    sqlite3_file base;
    sqlite3_file* real;
    char* gathered;              // kGather bytes once the first write comes
    int length;                  // bytes gathered
    sqlite3_int64 start;         // the file offset they belong at
    int failed;                  // the failed flush SQLite was told of: nothing more is written
};

int headerSize() { return roundUp8(static_cast<int>(sizeof(JournalFile))); }

JournalFile* journal(sqlite3_file* f) { return reinterpret_cast<JournalFile*>(f); }

// Writes what is gathered. On failure (a full disk) the bytes stay gathered:
// reads see them over the file, so a rollback finds every page it journaled
// and puts each back as it was.
int flush(JournalFile* j)
{
    if (j->failed != SQLITE_OK)
        return j->failed;
    int rc = SQLITE_OK;
    for (int done = 0; done < j->length && rc == SQLITE_OK; done += kPiece) {
        const int piece = j->length - done < kPiece ? j->length - done : kPiece;
        rc = j->real->pMethods->xWrite(j->real, j->gathered + done, piece, j->start + done);
    }
    if (rc == SQLITE_OK)
        j->length = 0;
    return rc;
}

// A flush whose failure goes to SQLite (a write, a sync: the commit fails).
// From then on what is gathered is never written, only read: as a write
// that failed in the system's layer, it never reaches the file. Written
// later (when the journal is closed), the header a commit zeroes last would
// be zeroed after all, and a save told that it failed would stand. SQLite
// closes the journal when it lets the database go, so the next transaction
// has a journal of its own.
int reportedFlush(JournalFile* j)
{
    const int rc = flush(j);
    if (rc != SQLITE_OK)
        j->failed = rc;
    return rc;
}

int jClose(sqlite3_file* f)
{
    JournalFile* j = journal(f);
    const int flushed = reportedFlush(j);
    const int rc = j->real->pMethods->xClose(j->real);
    sqlite3_free(j->gathered);
    j->gathered = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int jRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    JournalFile* j = journal(f);
    if (flush(j) == SQLITE_OK)
        return j->real->pMethods->xRead(j->real, out, amount, offset);
    // What could not be written is read from memory over the file.
    sqlite3_int64 fileSize = 0;
    if (const int rc = j->real->pMethods->xFileSize(j->real, &fileSize); rc != SQLITE_OK)
        return rc;
    int rc = j->real->pMethods->xRead(j->real, out, amount, offset);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return rc;
    const sqlite3_int64 from = offset > j->start ? offset : j->start;
    const sqlite3_int64 end = j->start + j->length;
    const sqlite3_int64 to = offset + amount < end ? offset + amount : end;
    if (from < to)
        std::memcpy(static_cast<char*>(out) + (from - offset), j->gathered + (from - j->start),
                    static_cast<size_t>(to - from));
    const sqlite3_int64 size = fileSize > end ? fileSize : end;
    return offset + amount <= size ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
}

int jWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    JournalFile* j = journal(f);
    // Only a write that carries on from the gathered bytes joins them; any
    // other (the header rewritten at the start, a new header further on)
    // first sends out what is gathered, so the file sees the writes in order.
    if (j->length > 0 && offset == j->start + j->length && j->length + amount <= kGather) {
        std::memcpy(j->gathered + j->length, data, static_cast<size_t>(amount));
        j->length += amount;
        return SQLITE_OK;
    }
    if (const int rc = reportedFlush(j); rc != SQLITE_OK)
        return rc;
    if (amount >= kPiece)
        return j->real->pMethods->xWrite(j->real, data, amount, offset);
    if (!j->gathered) {
        j->gathered = static_cast<char*>(sqlite3_malloc(kGather));
        if (!j->gathered)
            return j->real->pMethods->xWrite(j->real, data, amount, offset);
    }
    std::memcpy(j->gathered, data, static_cast<size_t>(amount));
    j->length = amount;
    j->start = offset;
    return SQLITE_OK;
}

int jTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    JournalFile* j = journal(f);
    // Gathered bytes past the new end need not be written.
    if (j->length > 0 && size < j->start + j->length)
        j->length = size > j->start ? static_cast<int>(size - j->start) : 0;
    if (const int rc = reportedFlush(j); rc != SQLITE_OK)
        return rc;
    return j->real->pMethods->xTruncate(j->real, size);
}

int jSync(sqlite3_file* f, int flags)
{
    JournalFile* j = journal(f);
    if (const int rc = reportedFlush(j); rc != SQLITE_OK)
        return rc;
    return j->real->pMethods->xSync(j->real, flags);
}

int jFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    JournalFile* j = journal(f);
    flush(j);  // the size is the same whether or not the bytes went out
    if (const int rc = j->real->pMethods->xFileSize(j->real, size); rc != SQLITE_OK)
        return rc;
    if (j->length > 0 && j->start + j->length > *size)
        *size = j->start + j->length;
    return SQLITE_OK;
}

int jLock(sqlite3_file* f, int level) { return journal(f)->real->pMethods->xLock(journal(f)->real, level); }
int jUnlock(sqlite3_file* f, int level) { return journal(f)->real->pMethods->xUnlock(journal(f)->real, level); }
int jCheckReservedLock(sqlite3_file* f, int* out)
{
    return journal(f)->real->pMethods->xCheckReservedLock(journal(f)->real, out);
}

int jFileControl(sqlite3_file* f, int op, void* arg)
{
    JournalFile* j = journal(f);
    if (const int rc = reportedFlush(j); rc != SQLITE_OK)
        return rc;
    return j->real->pMethods->xFileControl(j->real, op, arg);
}

int jSectorSize(sqlite3_file* f) { return journal(f)->real->pMethods->xSectorSize(journal(f)->real); }
int jDeviceCharacteristics(sqlite3_file* f)
{
    return journal(f)->real->pMethods->xDeviceCharacteristics(journal(f)->real);
}

// Version 1: a journal is never mapped into memory nor shared.
const sqlite3_io_methods kJournalMethods = {
    1,      jClose,       jRead,         jWrite,     jTruncate,    jSync,
    jFileSize, jLock,     jUnlock,       jCheckReservedLock, jFileControl, jSectorSize,
    jDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// A file this open makes (not a scratch file SQLite deletes on closing).
bool makesFile(sqlite3_filename name, int flags)
{
    return name && (flags & SQLITE_OPEN_CREATE) && !(flags & SQLITE_OPEN_DELETEONCLOSE) && ::access(name, F_OK) != 0;
}

// A data file made here is private to the installation's users.
int madePrivate(int rc, sqlite3_filename name, bool made)
{
    if (rc == SQLITE_OK && made)
        files::makePrivate(QFile::decodeName(name));
    return rc;
}

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const bool made = makesFile(name, flags);
    if (!(flags & SQLITE_OPEN_MAIN_JOURNAL)) {
        // Every other file is the system's own, in the block as given.
        return madePrivate(g_system->xOpen(g_system, name, file, flags, outFlags), name, made);
    }
    JournalFile* j = journal(file);
    j->base.pMethods = nullptr;
    j->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + headerSize());
    j->real->pMethods = nullptr;
    j->gathered = nullptr;
    j->length = 0;
    j->start = 0;
    j->failed = SQLITE_OK;
    // The name is SQLite's, kept by it until the file is closed.
    const int rc = g_system->xOpen(g_system, name, j->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (j->real->pMethods)
            j->real->pMethods->xClose(j->real);
        return rc;
    }
    j->base.pMethods = &kJournalMethods;
    return madePrivate(SQLITE_OK, name, made);
}

// The system layer's own way of opening a file's folder to sync it.
using OpenFolder = int (*)(const char*, int*);
OpenFolder openFolder()
{
    return g_system->iVersion >= 3 ? reinterpret_cast<OpenFolder>(g_system->xGetSystemCall(g_system, "openDirectory"))
                                   : nullptr;
}

// Syncs the folder of `path` after a file in it was deleted. A file system
// that cannot sync a folder says so with EINVAL: that is no failure, as
// SQLite takes it when it syncs a new journal's folder, so a transaction
// over several files, committed once its super-journal is deleted, is not
// reported failed. Any other error is.
int syncFolderOf(OpenFolder open, const char* path)
{
    int fd = -1;
    if (open(path, &fd) != SQLITE_OK)
        return SQLITE_OK;  // as SQLite: a folder it cannot open is not synced
    const int rc = ::fsync(fd) != 0 && errno != EINVAL ? SQLITE_IOERR_DIR_FSYNC : SQLITE_OK;
    ::close(fd);
    return rc;
}

// The rest is the system's, called with its own object, but for the
// folder's sync after a delete.
int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    const OpenFolder open = (syncDir & 1) ? openFolder() : nullptr;
    if (!open)
        return g_system->xDelete(g_system, name, syncDir);
    const int rc = g_system->xDelete(g_system, name, 0);
    return rc == SQLITE_OK ? syncFolderOf(open, name) : rc;
}
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_system->xAccess(g_system, name, flags, out);
}
int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_system->xFullPathname(g_system, name, size, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name) { return g_system->xDlOpen(g_system, name); }
void layerDlError(sqlite3_vfs*, int size, char* out) { g_system->xDlError(g_system, size, out); }
void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_system->xDlSym(g_system, handle, symbol);
}
void layerDlClose(sqlite3_vfs*, void* handle) { g_system->xDlClose(g_system, handle); }
int layerRandomness(sqlite3_vfs*, int size, char* out) { return g_system->xRandomness(g_system, size, out); }
int layerSleep(sqlite3_vfs*, int micro) { return g_system->xSleep(g_system, micro); }
int layerCurrentTime(sqlite3_vfs*, double* out) { return g_system->xCurrentTime(g_system, out); }
int layerGetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_system->xGetLastError ? g_system->xGetLastError(g_system, size, out) : 0;
}
int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_system->xCurrentTimeInt64(g_system, out);
}
int layerSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return g_system->xSetSystemCall(g_system, name, call);
}
sqlite3_syscall_ptr layerGetSystemCall(sqlite3_vfs*, const char* name)
{
    return g_system->xGetSystemCall(g_system, name);
}
const char* layerNextSystemCall(sqlite3_vfs*, const char* name)
{
    return g_system->xNextSystemCall(g_system, name);
}

} // namespace

const char* fileLayer()
{
    static std::once_flag once;
    static const char* name = nullptr;
    std::call_once(once, [] {
        g_system = sqlite3_vfs_find(nullptr);
        if (!g_system)
            return;
        g_layer = sqlite3_vfs{};
        g_layer.iVersion = g_system->iVersion < 3 ? g_system->iVersion : 3;
        g_layer.szOsFile = headerSize() + g_system->szOsFile;
        g_layer.mxPathname = g_system->mxPathname;
        g_layer.zName = "vevare";
        g_layer.xOpen = layerOpen;
        g_layer.xDelete = layerDelete;
        g_layer.xAccess = layerAccess;
        g_layer.xFullPathname = layerFullPathname;
        g_layer.xDlOpen = layerDlOpen;
        g_layer.xDlError = layerDlError;
        g_layer.xDlSym = layerDlSym;
        g_layer.xDlClose = layerDlClose;
        g_layer.xRandomness = layerRandomness;
        g_layer.xSleep = layerSleep;
        g_layer.xCurrentTime = layerCurrentTime;
        g_layer.xGetLastError = layerGetLastError;
        if (g_layer.iVersion >= 2)
            g_layer.xCurrentTimeInt64 = layerCurrentTimeInt64;
        if (g_layer.iVersion >= 3) {
            g_layer.xSetSystemCall = layerSetSystemCall;
            g_layer.xGetSystemCall = layerGetSystemCall;
            g_layer.xNextSystemCall = layerNextSystemCall;
        }
        if (sqlite3_vfs_register(&g_layer, 0) == SQLITE_OK)
            name = g_layer.zName;
    });
    return name;  // null (the system's layer) if registering failed
}

} // namespace vv::db
