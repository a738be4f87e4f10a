/*
 * Fills databases with repeatable benchmark data and manages the folders they live in. BenchFolder
 * sets up the program's global context in a folder, then creates companies and opens their master
 * and year databases, which the add functions fill with products, groups and accounts. Folders
 * under VEVARE_BENCH_YEAR outlive the run: a lock file beside each keeps cooperating programs
 * apart, and a mark file tells a finished folder from a half-made one, which is emptied and made
 * again. Helpers at the end sync files to the disk and read memory use from /proc.
 */
#include "gen/largeyear.h"

#include "app/company.h"
#include "app/startup.h"
#include "common/context.h"
#include "data/layouts.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace vv::bench {

namespace {

// Benchmarks run unattended: a message is printed and answered with OK.
class PrintedMessages : public ui::MessageService {
public:
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        std::fprintf(stderr, "[message] %s: %s\n", qPrintable(title), qPrintable(prompt));
        return ui::vbOK;
    }
    // There is nobody to type an answer, so the caller gets no value rather than an empty text.
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&, bool) override
    {
        std::fprintf(stderr, "[input] %s\n", qPrintable(prompt));
        return std::nullopt;
    }
};

// A small deterministic generator, so equal counts give equal rows.
class Sequence {
public:
    // The arithmetic is unsigned and wraps modulo 2^64, which the generator relies on. The seed
    // goes through the same step as next(), so small neighbouring seeds start far apart.
    explicit Sequence(quint64 seed) : m_state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    quint32 next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat with short periods, so only the top 31 are
        // returned; results stay below 2^31.
        return static_cast<quint32>(m_state >> 33);
    }
    template <size_t N>
    const char* pick(const char* const (&words)[N]) { return words[next() % N]; }

private:
    quint64 m_state;
};

// Mixed case as clerks type it: capitals, small letters, or a capital first.
QString typed(Sequence& seq, const char* word)
{
    const QString w = QString::fromLatin1(word);
    // Takes one draw per word, so paracip becomes PARACIP, paracip or Paracip. Adding or removing
    // a draw anywhere changes all later rows of the same sequence.
    switch (seq.next() % 3) {
    case 0: return w.toUpper();
    case 1: return w.toLower();
    default: return w.left(1).toUpper() + w.mid(1).toLower();
    }
}

// Gives one past the highest id and does not fill gaps: ids 1, 2 and 7 give 8. The id is not
// reserved, so callers must insert before anyone else asks.
qint64 nextId(db::Connection& cn, const char* sql)
{
    const db::Recordset rs = cn.query(QString::fromLatin1(sql));
    return rs.empty() ? 1 : rs[0].toInt() + 1;
}

const char* const kDrugs[] = {"paracip", "crocin", "amoxyclav", "azithral", "cetrizine", "dolo", "pantop",
                              "omez", "zincovit", "becosules", "limcee", "calpol", "combiflam", "disprin",
                              "metrogyl", "norflox", "ciplox", "augmentin", "volini", "moov", "digene",
                              "gelusil", "liv", "cough", "vitamin", "iron", "folic", "glucon", "electral"};
const char* const kForms[] = {"tab", "cap", "syrup", "inj", "drops", "ointment", "gel", "sachet", "susp", "cream"};
const char* const kPacks[] = {"10s", "15s", "30ml", "60ml", "100ml", "200ml", "5gm", "20gm", "1x10", "2ml"};
const char* const kFirms[] = {"shree", "sai", "ganesh", "mahalaxmi", "new", "city", "janata", "apollo", "om",
                              "krishna", "balaji", "royal", "care", "life", "health", "star", "national"};
const char* const kKinds[] = {"medical", "medicals", "pharma", "chemists", "drug house", "agencies",
                              "distributors", "traders", "stores", "enterprises"};
const char* const kCities[] = {"pune", "nashik", "satara", "kolhapur", "solapur", "sangli", "nagpur", "akola"};

const QString kDoneMark = QStringLiteral(".vevare-bench-done");

} // namespace

namespace {
// Lock paths this process holds until it ends. flock treats a second open of the same file as a
// separate holder, so without this list the process would wait for itself forever.
QStringList& heldLocks()
{
    static QStringList held;
    return held;
}

// The lock lies beside the folder, not in it, so that emptying the folder cannot remove it.
// Cleaning the path makes different spellings agree: /x/a and /x/a/ both give /x/a.lock.
QString lockFileOf(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()) + QStringLiteral(".lock"); }

// The lock file of the folder, opened and locked; waits for another program holding it.
int lockFolder(const QString& folder, const QString& lock)
{
    // A lock file left by an earlier run is simply reused, since the lock is on the open file and
    // not in its existence. O_CLOEXEC keeps programs started from here from inheriting the
    // descriptor and holding the lock longer.
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot make the lock file " + lock.toStdString());
    // The first try does not block, only so that the wait can be announced before the second one
    // blocks.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "waiting for %s, which another program holds\n", qPrintable(folder));
        if (::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            throw std::runtime_error("cannot lock " + lock.toStdString());
        }
    }
    return fd;
}
} // namespace

void holdKeptFolder(const QString& folder)
{
    const QString lock = lockFileOf(folder);
    if (heldLocks().contains(lock))
        return;
    // Never closed: the lock goes when the program ends, however it ends.
    lockFolder(folder, lock);
    // Listed only after locking succeeded; lockFolder throws otherwise, and a failed folder must
    // not count as held.
    heldLocks() << lock;
}

KeptFolderLock::KeptFolderLock(const QString& folder)
{
    // Holds the lock for the life of this object. When the process already holds the folder
    // through holdKeptFolder, nothing is opened and the destructor has nothing to release.
    const QString lock = lockFileOf(folder);
    if (!heldLocks().contains(lock))
        m_fd = lockFolder(folder, lock);
}

KeptFolderLock::~KeptFolderLock()
{
    // Closing the descriptor releases the lock. The file stays, because deleting it could let two
    // programs lock different files under the same name.
    if (m_fd >= 0)
        ::close(m_fd);
}

QString keptFolder(const QString& name)
{
    const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
    if (kept.isEmpty()) {
        static QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath(name);
        QDir().mkpath(folder);
        return folder;
    }
    const QString folder = QDir(kept).filePath(name);
    // The lock comes before the look at the mark: another program may still be generating, and its
    // unfinished folder would otherwise be deleted under it.
    holdKeptFolder(folder);
    // Without the mark, an earlier run stopped partway, so its remains go and the caller starts
    // from an empty folder.
    if (!keptFolderDone(folder))
        QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    return folder;
}

bool keptFolderDone(const QString& folder) { return QFile::exists(QDir(folder).filePath(kDoneMark)); }

// Call this only when the generated data is itself on the disk; otherwise a crash could leave a
// mark vouching for data that was lost. Only the mark's existence counts, so the file stays empty.
void markKeptFolderDone(const QString& folder)
{
    QFile mark(QDir(folder).filePath(kDoneMark));
    if (!mark.open(QIODevice::WriteOnly) || !mark.flush())
        throw std::runtime_error("cannot mark the folder " + folder.toStdString());
    mark.close();
    syncToDisk(mark.fileName());
}

// A set m_dir means the folder is temporary and goes with this object; the other constructor
// leaves it null for a kept folder, and markGenerated tells the two apart by it.
BenchFolder::BenchFolder() : m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir->path();
    setUp();
}

BenchFolder::BenchFolder(const QString& keptName)
{
    if (qEnvironmentVariable("VEVARE_BENCH_YEAR").isEmpty()) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            throw std::runtime_error("cannot create a temporary folder");
        m_path = m_dir->path();
    } else {
        m_path = keptFolder(keptName);
        // True when an earlier run finished this folder, so its contents can be used as they are.
        m_generated = keptFolderDone(m_path);
    }
    setUp();
}

void BenchFolder::markGenerated()
{
    // A temporary folder gets no mark file, since no later run will see it; only the flag is set.
    if (!m_dir)
        markKeptFolderDone(m_path);
    m_generated = true;
}

std::optional<BenchFolder::Company> BenchFolder::company(const QString& name) const
{
    // The join leaves out a company without any year. Where names repeat, the lowest NewId wins,
    // and min(OldId) picks the lowest year id of that company.
    const db::Recordset rs = ctx().gCnSys->query(
        QStringLiteral("SELECT n.NewId, min(o.OldId) FROM NewMst n JOIN OldMst o ON o.NewId = n.NewId "
                       "WHERE n.NewName = ? GROUP BY n.NewId ORDER BY n.NewId LIMIT 1"),
        {name});
    if (rs.empty())
        return std::nullopt;
    return Company{int(rs[0].toInt()), int(rs[1].toInt())};
}

void BenchFolder::setUp()
{
    // The order matters: messages are redirected before any step that might show one, the old
    // context is dropped before the new one is filled, and the connections open last, from paths
    // read after the working files are made. The context is shared by the whole process, so use
    // one BenchFolder at a time.
    ui::setMessageService(std::make_unique<PrintedMessages>());
    resetContext();
    data::ensureShippedFiles(m_path);
    InitGlobals(m_path);
    if (!app::CopyWorkFiles())
        throw std::runtime_error("the working files could not be made");
    Context& c = ctx();
    c.gCnSys = std::make_unique<db::Connection>(c.gSysDbPath);
    c.gCnDatSet = std::make_unique<db::Connection>(c.gDatSetDbPath);
}

// The body runs before the members are destroyed, so the context is reset while a temporary folder
// still exists.
BenchFolder::~BenchFolder() { resetContext(); }

QString BenchFolder::file(const QString& name) const { return QDir(m_path).filePath(name); }

BenchFolder::Company BenchFolder::createCompany(const QString& name)
{
    app::CompanyInfo info;
    info.name = name;
    info.from = QDate(2024, 4, 1);
    info.to = QDate(2025, 3, 31);
    const app::CreateResult r = app::createCompany(info);
    if (r.status != app::CreateResult::Created)
        throw std::runtime_error("the company could not be created");
    return {r.companyId, r.yearId};
}

std::unique_ptr<db::Connection> BenchFolder::masters(int companyId) const
{
    // Each call opens a new connection, which the caller owns and should drop before this folder
    // object goes.
    return std::make_unique<db::Connection>(file(app::companyFileName('M', companyId)));
}

std::unique_ptr<db::Connection> BenchFolder::year(const Company& company) const
{
    return std::make_unique<db::Connection>(file(app::yearFileName(company.companyId, company.yearId)));
}

void addProducts(db::Connection& masters, int companyId, int count)
{
    // The seed comes from the count, so equal counts repeat the same draws, but a larger count
    // gives different rows, not the same ones with more added.
    Sequence seq(static_cast<quint64>(count) + 1);
    const qint64 first = nextId(masters, "Select Max(PrdId) from PrdMst");
    const QString sql = QStringLiteral(
        "INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, "
        "PrdUnit1Id2, PrdUnit1Id3, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, PrdIdMark, PrdChaptHead, "
        "PrdNoCtrl, PrdExt1, PrdExt2, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5, UserId) "
        "VALUES (?, ?, 1, ?, ?, ?, 'G', ?, 1, 1, 1, 0, 0, 0, '', '', '', '0', '', '', 0, 0, 0, 0, 0, -1)");
    // One transaction around the loop spares a commit for each row and keeps a failed run from
    // leaving part of the products.
    db::Transaction tx(masters);
    for (int i = 0; i < count; ++i) {
        const qint64 id = first + i;
        QString name = typed(seq, seq.pick(kDrugs)) + u' ' + typed(seq, seq.pick(kForms));
        if (seq.next() % 2)
            name += u' ' + typed(seq, seq.pick(kPacks));
        name += u' ' + QString::number(seq.next() % 1000);
        // Groups 1 to 40 are assigned without looking them up. The number in the name makes equal
        // names rarer but does not rule them out; the id keeps spec and code distinct.
        masters.execute(sql, {id, companyId, name, QStringLiteral("Spec ") + QString::number(id),
                              QStringLiteral("p") + QString::number(id), static_cast<qint64>(seq.next() % 40 + 1)});
    }
    tx.commit();
}

std::vector<qint64> addProductGroups(db::Connection& masters, int companyId, int mainGroups, int subGroups)
{
    Sequence seq(static_cast<quint64>(subGroups) * 131 + static_cast<quint64>(mainGroups));
    const qint64 firstMain = nextId(masters, "Select Max(PrdGrpMnId) from PrdGrpMn");
    const qint64 firstSub = nextId(masters, "Select Max(PrdGrpId) from PrdGrpMst");
    std::vector<qint64> subs;
    subs.reserve(static_cast<size_t>(subGroups));
    db::Transaction tx(masters);
    for (int m = 0; m < mainGroups; ++m)
        masters.execute(QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk, "
                                       "LocId, PrdGrpMnExt, UserId) VALUES (?, ?, ?, ?, '', 1, '', -1)"),
                        {firstMain + m, companyId,
                         typed(seq, seq.pick(kFirms)) + u' ' + typed(seq, seq.pick(kKinds)) + u' ' + QString::number(m + 1),
                         QStringLiteral("%1").arg((m + 1) % 100, 2, 10, QLatin1Char('0'))});
    for (int s = 0; s < subGroups; ++s) {
        // Sub-groups are dealt to the main groups in turn. With 3 main groups, s = 4 gives m = 1
        // and within = 2, so the code is 0202. Both halves are taken modulo 100 to stay two digits
        // wide, so codes repeat in larger sets.
        const int m = mainGroups > 0 ? s % mainGroups : 0;
        const int within = mainGroups > 0 ? s / mainGroups + 1 : s + 1;
        const qint64 id = firstSub + s;
        masters.execute(QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode, "
                                       "PrdGrpRmk, LocId, UserId, PrdGrpExt) VALUES (?, ?, ?, ?, ?, '', 1, -1, '')"),
                        {id, companyId, firstMain + m,
                         typed(seq, seq.pick(kDrugs)) + u' ' + typed(seq, seq.pick(kForms)) + u' ' + QString::number(s + 1),
                         QStringLiteral("%1%2").arg((m + 1) % 100, 2, 10, QLatin1Char('0')).arg(within % 100, 2, 10, QLatin1Char('0'))});
        subs.push_back(id);
    }
    tx.commit();
    return subs;
}

Catalogue addCatalogue(db::Connection& masters, int companyId, int products, int subGroups, int mainGroups)
{
    Catalogue out;
    // Runs before the transaction below opens, because it begins and commits one of its own.
    out.subGroups = addProductGroups(masters, companyId, mainGroups, subGroups);
    out.products = products;
    // Products are spread by i % nSubs, which would divide by zero without sub-groups.
    if (out.subGroups.empty())
        return out;
    const char* const families[] = {"paracip", "crocin", "amoxyclav", "azithral", "cetrizine"};
    std::vector<QString> names[3];
    std::vector<qint64> ids[3];
    db::Transaction tx(masters);
    masters.execute(QStringLiteral("INSERT INTO PrdCaption (PrdCapId, NewId, OldId, Cap1, Cap2, Cap3, Cap4, Cap5) "
                                   "VALUES (?, ?, 1, 'Name', 'Form', 'Strength', '', '')"),
                    {nextId(masters, "Select Max(PrdCapId) from PrdCaption"), companyId});
    // Adds one name part to table PrdMst1, PrdMst2 or PrdMst3, for k = 0, 1 or 2. Names and ids
    // are pushed together, so one index finds both. Each new id is read inside the open
    // transaction and so sees the row added just before.
    auto addValue = [&](int k, const QString& name) {
        const qint64 id = nextId(masters, QStringLiteral("Select Max(PrdId%1) from PrdMst%1").arg(k + 1).toLatin1().constData());
        masters.execute(QStringLiteral("INSERT INTO PrdMst%1 (PrdId%1, NewId, PrdName%1) VALUES (?, ?, ?)").arg(k + 1),
                        {id, companyId, name});
        names[k].push_back(name);
        ids[k].push_back(id);
    };
    for (const char* f : families)
        addValue(0, QString::fromLatin1(f).toUpper());
    for (const char* f : kForms)
        addValue(1, QString::fromLatin1(f).toUpper());
    for (int n = 1; n <= 1000; ++n)
        addValue(2, QString::number(n));
    out.part1 = ids[0];
    // The second and third units the products name.
    masters.execute(QStringLiteral("INSERT OR IGNORE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Strips', 'Stp')"));
    masters.execute(QStringLiteral("INSERT OR IGNORE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (3, 'Boxes', 'Box')"));

    const qint64 first = nextId(masters, "Select Max(PrdId) from PrdMst");
    out.firstProduct = first;
    const QString sql = QStringLiteral(
        "INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, "
        "PrdUnit1Id2, PrdUnit1Id3, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, PrdIdMark, PrdChaptHead, "
        "PrdNoCtrl, PrdExt1, PrdExt2, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5, UserId) "
        "VALUES (?, ?, 1, ?, '', ?, 'G', ?, 1, 2, 3, 0, 0, 0, '', '', '', '0', '', '', ?, ?, ?, 0, 0, -1)");
    const size_t nSubs = out.subGroups.size();
    for (int i = 0; i < products; ++i) {
        // Counts through the parts like digits, the family changing fastest: i = 57 gives a = 2, b
        // = 11 % 10 = 1 and c = 1, so AMOXYCLAV-CAP-2. The divisors 5 and 50 are the family count
        // and families times forms, and must change with those lists. Names stay distinct for 5 *
        // 10 * 1000 = 50000 products, then repeat.
        const size_t a = static_cast<size_t>(i) % names[0].size();
        const size_t b = static_cast<size_t>(i / 5) % names[1].size();
        const size_t c = static_cast<size_t>(i / 50) % names[2].size();
        const QString name = names[0][a] + u'-' + names[1][b] + u'-' + names[2][c];
        masters.execute(sql, {first + i, companyId, name, QStringLiteral("C") + QString::number(first + i),
                              out.subGroups[static_cast<size_t>(i) % nSubs], ids[0][a], ids[1][b], ids[2][c]});
    }
    tx.commit();
    return out;
}

void addAccounts(db::Connection& masters, int companyId, int count)
{
    Sequence seq(static_cast<quint64>(count) + 7);
    const qint64 first = nextId(masters, "Select Max(ActId) from ActMst");
    const QString sql = QStringLiteral(
        "INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, ActUsrCode1, ActUsrCode2, "
        "Mstts, UserId) VALUES (?, ?, 1, 1, ?, 'P', ?, ?, 0, 1, -1)");
    db::Transaction tx(masters);
    for (int i = 0; i < count; ++i) {
        const qint64 id = first + i;
        const QString name = typed(seq, seq.pick(kFirms)) + u' ' + typed(seq, seq.pick(kKinds)) + QStringLiteral(", ")
                             + typed(seq, seq.pick(kCities)) + u' ' + QString::number(seq.next() % 1000);
        // Each account falls in group 4 or 5 by the lowest bit of a draw, so the split is roughly
        // even, not exact.
        masters.execute(sql, {id, companyId, name, (seq.next() % 2) ? 4 : 5, QStringLiteral("A") + QString::number(id)});
    }
    tx.commit();
}

void syncToDisk(const QString& path)
{
    // The folder is synced as well as the file, because syncing a file does not guarantee that its
    // directory entry is on the disk. Read-only opening is enough for fsync and is the only way to
    // open a directory.
    for (const QString& name : {path, QFileInfo(path).absolutePath()}) {
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        // Closed before the throw below, so a failed sync does not leak the descriptor.
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            throw std::runtime_error("could not sync " + name.toStdString());
    }
}

namespace {
// The key must include its colon, as in VmRSS: for a line reading VmRSS: 1234 kB. What follows the
// key is trimmed and cut at the first space, leaving 1234. A missing file or key gives 0, which
// callers cannot tell from a real zero.
long long statusValueKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray k(key);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
} // namespace

// The kernel reports kB, so 1234 becomes 1263616 bytes.
long long currentRss() { return statusValueKb("VmRSS:") * 1024; }
long long peakRss() { return statusValueKb("VmHWM:") * 1024; }

// Writing 5 to clear_refs makes Linux lower the peak to the current resident size, so a later
// peakRss() covers only what ran since. On false the old peak may still stand.
bool resetPeakRss()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    // The text sits in the stdio buffer until fclose, so a refusal by the kernel shows up there.
    // Calling fclose first also closes the file when fputs failed.
    return std::fclose(f) == 0 && ok;
}

} // namespace vv::bench
