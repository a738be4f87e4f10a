/*
 * Runs tests in a second process of the same test program, so that one can be killed while the
 * parent lives on to look at what it left. The parent passes the folder and the point of death
 * through environment variables, and the child reads them back and arms a kill at a maintenance
 * step or at a counted SQLite write. ChildWorkstation instead keeps its child running beside the
 * parent, and the two exchange lines over standard input and output.
 */
#include "killed_child.h"

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "services/maintenance/run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <csignal>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

void runKilledChild(const QString& childSuite, const QString& folder, const QString& killAt,
                    const std::vector<std::pair<QString, QString>>& moreEnvironment, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEVARE_TEST_CHILD_FOLDER"), folder);
    env.insert(QStringLiteral("VEVARE_TEST_CHILD_KILL_AT"), killAt);
    for (const auto& [name, value] : moreEnvironment)
        env.insert(name, value);
    // Set after the caller's variables, so it wins over a platform named there.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.*").arg(childSuite), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(timeoutMs));
    // A child that runs to its end fails here even if its tests passed, because the kill never
    // came.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
}

std::optional<KilledChildOrder> killedChildOrder()
{
    KilledChildOrder order{qEnvironmentVariable("VEVARE_TEST_CHILD_FOLDER"),
                           qEnvironmentVariable("VEVARE_TEST_CHILD_KILL_AT").toStdString()};
    // An unset variable reads as empty, which is how an ordinary run of the suite is told from one
    // started by a parent.
    if (order.folder.isEmpty())
        return std::nullopt;
    return order;
}

void killAtMaintenanceStep(const std::string& step)
{
    // SIGKILL cannot be caught, so no destructor runs and no rollback is made after the step.
    vv::maintenance::setMaintenanceStepHook([step](const char* named) {
        if (step == named)
            std::raise(SIGKILL);
    });
}

// The ASSERT macros need a void function, so the program is handed back through `main`.
void startChildProgram(const QString& folder, std::unique_ptr<vv::app::VUZIrudiv>& main, bool openCompany)
{
    vv::resetContext();
    vv::InitGlobals(folder);
    main = std::make_unique<vv::app::VUZIrudiv>();
    ASSERT_EQ(main->load(), vv::app::StartupOutcome::Ready);
    if (openCompany)
        ASSERT_TRUE(vv::app::openCompany(1, 1));
}

namespace {
std::atomic<long> g_writes{0};
long g_killAt = 0;

using Write = ssize_t (*)(int, const void*, size_t);
using PWrite = ssize_t (*)(int, const void*, size_t, off_t);
using PWrite64 = ssize_t (*)(int, const void*, size_t, off64_t);
Write g_write = nullptr;
PWrite g_pwrite = nullptr;
PWrite64 g_pwrite64 = nullptr;

void counted()
{
    // The kill comes before the write is made: with 3, two writes reach the file and the third
    // does not. With 0 nothing matches, as the count is already 1 at the first write, so writes
    // are only counted.
    if (++g_writes == g_killAt)
        std::raise(SIGKILL);
}
ssize_t countedWrite(int fd, const void* b, size_t n)
{
    counted();
    return g_write(fd, b, n);
}
ssize_t countedPWrite(int fd, const void* b, size_t n, off_t at)
{
    counted();
    return g_pwrite(fd, b, n, at);
}
ssize_t countedPWrite64(int fd, const void* b, size_t n, off64_t at)
{
    counted();
    return g_pwrite64(fd, b, n, at);
}
} // namespace

void killAtWrite(long n)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    ASSERT_NE(vfs, nullptr);
    // The system call table can be replaced only from version 3 of the VFS interface.
    ASSERT_GE(vfs->iVersion, 3);
    g_writes = 0;
    g_killAt = n;
    auto wrap = [&](const char* name, auto& original, auto counting) {
        // The original is fetched once. On a second call the table already holds the counting
        // function, which would then call itself without end.
        if (!original)
            original = reinterpret_cast<std::remove_reference_t<decltype(original)>>(vfs->xGetSystemCall(vfs, name));
        if (original)
            vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counting));
    };
    wrap("write", g_write, &countedWrite);
    wrap("pwrite", g_pwrite, &countedPWrite);
    wrap("pwrite64", g_pwrite64, &countedPWrite64);
}

long writesSoFar() { return g_writes; }

ChildWorkstation::~ChildWorkstation()
{
    if (m_child.state() != QProcess::NotRunning)
        kill();
}

void ChildWorkstation::start(const QString& childSuite, const QString& folder,
                             const std::vector<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEVARE_TEST_CHILD_FOLDER"), folder);
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_child.setProcessEnvironment(env);
    m_child.setProcessChannelMode(QProcess::MergedChannels);
    m_child.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.*").arg(childSuite), QStringLiteral("--gtest_also_run_disabled_tests")});
}

void ChildWorkstation::read() { m_out += m_child.readAll(); }

QList<QByteArray> ChildWorkstation::said(const QByteArray& word)
{
    read();
    QList<QByteArray> out;
    for (const QByteArray& line : m_out.split('\n'))
        if (line.startsWith(word))
            out << line;
    return out;
}

// Counts lines since the child started, not since the last call: to wait for a second "ready", ask
// for 2. The 60 seconds bound each wait for output, not the whole call.
bool ChildWorkstation::waitFor(const QByteArray& word, int count)
{
    while (said(word).size() < count) {
        if (m_child.state() == QProcess::NotRunning)
            return false;
        // When the child has just ended, the loop goes round once more so that its last output is
        // still searched.
        if (!m_child.waitForReadyRead(60000) && m_child.state() != QProcess::NotRunning)
            return false;
    }
    return true;
}

void ChildWorkstation::tell(const QByteArray& line)
{
    m_child.write(line + '\n');
    m_child.waitForBytesWritten(60000);
}

void ChildWorkstation::kill()
{
    m_child.kill();
    m_child.waitForFinished(60000);
    read();
}

// A child still running after the wait gives false and is left running; the destructor kills it.
bool ChildWorkstation::ended()
{
    const bool done = m_child.waitForFinished(60000);
    read();
    return done && m_child.exitStatus() == QProcess::NormalExit && m_child.exitCode() == 0;
}

void tellParent(const QByteArray& line)
{
    // Written straight to the descriptor, so no buffer holds the line back if the child is killed
    // next.
    const QByteArray l = line + '\n';
    (void)!::write(STDOUT_FILENO, l.constData(), static_cast<size_t>(l.size()));
}

QByteArray parentSays()
{
    QByteArray line;
    char c = 0;
    // Reading single bytes leaves whatever follows the newline for the next call. End of input
    // returns what has come so far, so a closed pipe looks like an empty line.
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}
