#pragma once
// A fresh program folder in a temporary directory, with the shipped files the
// program creates on first start, and the start-up code run on it.

#include "app/VUZIrudiv.h"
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

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<app::VUZIrudiv> mainWindow;
};

} // namespace vv::test
