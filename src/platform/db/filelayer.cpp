#include "platform/db/filelayer.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace vv::db {

namespace {

// A bill journals some hundred pages; a megabyte holds every record of an
// ordinary save, and a longer one goes out a megabyte at a time.
constexpr int kGather = 1 << 20;
// The system's layer writes less than 128 KiB per call: what is gathered goes
// out in pieces of this size.
constexpr int kPiece = 1 << 16;

// A journal larger than this after its transaction is deleted, not kept.
constexpr off_t kSpareLimit = 4 << 20;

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
    // Written under the spare's name until its first sync (see below); the
    // journal's own name, to take at that sync, while so.
    std::string* journalName;
};

int takeJournalName(JournalFile* j);

int headerSize() { return roundUp8(static_cast<int>(sizeof(JournalFile))); }

JournalFile* journal(sqlite3_file* f) { return reinterpret_cast<JournalFile*>(f); }

// Writes what is gathered. On failure (a full disk) the bytes stay gathered
// and the error goes to the call that needed them (a sync: the commit fails
// and SQLite rolls back); reads then see them over the file, so the rollback
// finds every page it journaled and puts each back as it was.
int flush(JournalFile* j)
{
    int rc = SQLITE_OK;
    for (int done = 0; done < j->length && rc == SQLITE_OK; done += kPiece) {
        const int piece = j->length - done < kPiece ? j->length - done : kPiece;
        rc = j->real->pMethods->xWrite(j->real, j->gathered + done, piece, j->start + done);
    }
    if (rc == SQLITE_OK)
        j->length = 0;
    return rc;
}

int jClose(sqlite3_file* f)
{
    JournalFile* j = journal(f);
    const int flushed = flush(j);
    const int rc = j->real->pMethods->xClose(j->real);
    sqlite3_free(j->gathered);
    j->gathered = nullptr;
    delete j->journalName;  // never synced: it stays the spare, and no journal was there
    j->journalName = nullptr;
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
    if (const int rc = flush(j); rc != SQLITE_OK)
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
    if (const int rc = flush(j); rc != SQLITE_OK)
        return rc;
    return j->real->pMethods->xTruncate(j->real, size);
}

int jSync(sqlite3_file* f, int flags)
{
    JournalFile* j = journal(f);
    if (const int rc = flush(j); rc != SQLITE_OK)
        return rc;
    if (const int rc = j->real->pMethods->xSync(j->real, flags); rc != SQLITE_OK)
        return rc;
    return j->journalName ? takeJournalName(j) : SQLITE_OK;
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
    if (const int rc = flush(j); rc != SQLITE_OK)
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

// A journal's spare: the journal file of the last transaction, kept under
// another name, so the next transaction writes into blocks the disk already
// holds instead of creating, growing and deleting a file each time (on a
// local disk that is most of a save's wait). A new transaction's journal is
// written under the spare's name and takes the journal's name only at its
// first sync, once its own header and pages are on the disk: the journal's
// name never shows the last transaction's pages, and before that sync the
// file itself is untouched, so a power cut leaves nothing to play back.
// Between transactions no journal exists, as SQLite and every other
// workstation expect; nothing ever reads a spare under its own name.
// (Its name keeps a dot after the last dash: the system's layer reads the
// text before the last dash of a journal's name as its file's name.)
std::string spareName(const char* journalName) { return std::string(journalName) + ".spare"; }

// The journals (full names, as SQLite builds them) whose files keep a spare.
std::mutex g_keptMutex;
std::unordered_set<std::string> g_kept;

bool keepsSpare(const char* journalName)
{
    if (!journalName)
        return false;
    const std::lock_guard<std::mutex> lock(g_keptMutex);
    return g_kept.count(journalName) != 0;
}

// Off where a file system cannot rename without replacing (a network
// share): there the journal is created and deleted as usual.
std::atomic<bool> g_spares{true};

bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Syncs the folder of `path`, so a rename in it survives a power cut.
int syncFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd < 0)
        return SQLITE_IOERR_DIR_FSYNC;
    const int rc = fsync(dfd) == 0 ? SQLITE_OK : SQLITE_IOERR_DIR_FSYNC;
    ::close(dfd);
    return rc;
}

// At the journal's first sync: the synced spare takes the journal's name,
// never over a journal that exists, and the name is synced before SQLite
// writes a page of the file.
int takeJournalName(JournalFile* j)
{
    const std::string name = *j->journalName;
    const std::string spare = spareName(name.c_str());
    if (renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return SQLITE_IOERR_FSYNC;
        // A file system without it: spares stop for later transactions; this
        // one holds the write lock, so no other journal can come meanwhile.
        g_spares.store(false, std::memory_order_relaxed);
        if (exists(name) || std::rename(spare.c_str(), name.c_str()) != 0)
            return SQLITE_IOERR_FSYNC;
    }
    delete j->journalName;
    j->journalName = nullptr;
    return syncFolder(name);
}

// Keeps a finished journal as the spare instead of deleting it; a journal
// that never took its name is the spare already.
bool keepAsSpare(const char* journalName)
{
    if (!g_spares.load(std::memory_order_relaxed) || !keepsSpare(journalName))
        return false;
    const std::string spare = spareName(journalName);
    struct stat st {};
    if (::lstat(journalName, &st) != 0)
        return errno == ENOENT && exists(spare);
    if (!S_ISREG(st.st_mode) || st.st_size > kSpareLimit)
        return false;
    return std::rename(journalName, spare.c_str()) == 0;
}

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (!(flags & SQLITE_OPEN_MAIN_JOURNAL)) {
        // Every other file is the system's own, in the block as given.
        return g_system->xOpen(g_system, name, file, flags, outFlags);
    }
    JournalFile* j = journal(file);
    j->base.pMethods = nullptr;
    j->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + headerSize());
    j->real->pMethods = nullptr;
    j->gathered = nullptr;
    j->length = 0;
    j->start = 0;
    j->journalName = nullptr;
    // A new transaction's journal is written as the spare, unless a journal
    // is there already (one left by a writer that stopped: SQLite's own).
    std::string spare;
    int openFlags = flags;
    if ((flags & SQLITE_OPEN_CREATE) && g_spares.load(std::memory_order_relaxed) && keepsSpare(name)
        && !exists(name)) {
        spare = spareName(name);
        if (exists(spare))
            openFlags &= ~SQLITE_OPEN_CREATE;  // no new file, so no folder sync for it
        j->journalName = new std::string(name);
    }
    const int rc = g_system->xOpen(g_system, spare.empty() ? name : spare.c_str(), j->real, openFlags, outFlags);
    if (rc != SQLITE_OK) {
        if (j->real->pMethods)
            j->real->pMethods->xClose(j->real);
        delete j->journalName;
        j->journalName = nullptr;
        return rc;
    }
    j->base.pMethods = &kJournalMethods;
    return SQLITE_OK;
}

// The rest is the system's, called with its own object.
int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (keepAsSpare(name)) {
        // The save is final once its journal has left the journal's name:
        // the folder is synced, so a power cut right after a save cannot
        // bring the journal back and undo the save. The save is made even
        // if that sync fails, and is not reported as failed.
        (void)syncDir;
        syncFolder(name);
        return SQLITE_OK;
    }
    return g_system->xDelete(g_system, name, syncDir);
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

void keepJournalSpare(const char* databaseFullName)
{
    if (!databaseFullName || !*databaseFullName)
        return;
    const std::lock_guard<std::mutex> lock(g_keptMutex);
    g_kept.insert(std::string(databaseFullName) + "-journal");
}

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
