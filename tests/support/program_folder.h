#pragma once

#include <QByteArray>
#include <string>
// A fresh program folder in a temporary directory, with the shipped files the
// program creates on first start, and the start-up code run on it.

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/startup.h"
#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vv::test {

class ProgramFolder {
public:
    ProgramFolder();  // creates the folder with every shipped file
    const QString& path() const { return m_path; }
    QString file(const QString& name) const;
    bool exists(const QString& name) const;
    // A connection of its own to a file of the folder.
    std::unique_ptr<db::Connection> open(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Test base: a fresh context and program folder for each test; start() runs
// the start-up sequence on it with a main window.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    app::StartupOutcome start();
    // Starts the program with its main window as the windows' main window.
    void startWithMainWindow();
    // The super user logged in, every menu item enabled, and the main window
    // shown and active, so that the focus and the keys go as for a user.
    void showLoggedIn();
    // The super user logged in, so that every road to a window is open; nothing shown.
    static void logInAsSuperUser();
    // Creates a company with its first year 1 April 2024 – 31 March 2025 through the program's own code.
    void addCompany(const QString& name);

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<app::VUZIrudiv> mainWindow;
};

// The rows of a query, a line each, cells joined by "|" and Null shown as "<null>".
QStringList dumpRows(db::Connection& cn, const QString& sql);
// Rows as one text, a line each, for comparing with rows written out by hand.
std::string lines(const QStringList& rows);
// The SHA-256 of a file's bytes (empty for a file that cannot be read), to show it unchanged.
QByteArray fileDigest(const QString& path);

// Marks every data file of `folder` (".mdb" and ".sdb") with the number
// `mark`, kept in its header, so that a backup and the folder can differ in
// every file a restore replaces.
void markDataFiles(const QString& folder, int mark);
// "<name> <mark>" for each data file of `folder` (or each of `names`).
QStringList dataFileMarks(const QString& folder, const QStringList& names = {});
// "<name> <mark>" for each of `names`, as dataFileMarks reads them.
QStringList marked(const QStringList& names, int mark);

// Test base with the program started and company 1 with its year 1 open.
class OpenCompanyTest : public ProgramTest {
protected:
    void SetUp() override;
};

} // namespace vv::test
