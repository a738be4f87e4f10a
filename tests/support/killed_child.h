#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include <utility>
#include <vector>

namespace vv::app {
class VUZIrudiv;
}

// Runs this test program again as a child that runs only the disabled
// tests of `childSuite` (they do the work and are killed at a named step),
// handing it the company folder and the step in its environment, and
// expects it to end killed. Call under ASSERT_NO_FATAL_FAILURE.
void runKilledChild(const QString& childSuite, const QString& folder, const QString& killAt,
                    const std::vector<std::pair<QString, QString>>& moreEnvironment = {}, int timeoutMs = 60000);

// The child's side. The folder and kill step its parent handed over, or
// nothing when the test program runs by itself (the child's test then skips).
struct KilledChildOrder {
    QString folder;
    std::string killAt;
};
std::optional<KilledChildOrder> killedChildOrder();

// Kills this process with SIGKILL when a maintenance run names `step`.
void killAtMaintenanceStep(const std::string& step);

// Kills this process with SIGKILL as SQLite's file layer is about to make
// its `n`-th write from now on (to any database file or journal), so a kill
// drawn at random lands in the middle of a save as readily as between two,
// with no clock involved. The count so far, for telling how many writes a
// save makes.
void killAtWrite(long n);
long writesSoFar();

// Starts the program on the child's folder and, with `openCompany`, opens
// company 1, year 1 in it. Call under ASSERT_NO_FATAL_FAILURE.
void startChildProgram(const QString& folder, std::unique_ptr<vv::app::VUZIrudiv>& main, bool openCompany = true);

// Another workstation as a child process: this test program run again with
// only the disabled tests of `childSuite`, on `folder` (handed as for
// runKilledChild), talking in lines: what it says on its standard output,
// what it is told on its standard input. Waits are for its lines, never for
// a time (a minute at most, should it hang).
class ChildWorkstation {
public:
    ~ChildWorkstation();
    void start(const QString& childSuite, const QString& folder,
               const std::vector<std::pair<QString, QString>>& environment = {});
    // True once it has said `count` lines beginning with `word`; false when
    // it ended first.
    bool waitFor(const QByteArray& word, int count = 1);
    // Its lines so far that begin with `word`.
    QList<QByteArray> said(const QByteArray& word);
    void tell(const QByteArray& line);
    // Kills it and waits for its end; or waits for it to end by itself.
    void kill();
    bool ended();
    std::string output() const { return m_out.toStdString(); }

private:
    void read();
    QProcess m_child;
    QByteArray m_out;
};

// The child's side: a line to the parent, at once; the next line the
// parent tells (empty when it closed the pipe).
void tellParent(const QByteArray& line);
QByteArray parentSays();
