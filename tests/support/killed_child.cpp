#include "killed_child.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

void runKilledChild(const QString& childSuite, const QString& folder, const QString& killAt,
                    const std::vector<std::pair<QString, QString>>& moreEnvironment, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEVARE_TEST_CHILD_FOLDER"), folder);
    env.insert(QStringLiteral("VEVARE_TEST_CHILD_KILL_AT"), killAt);
    for (const auto& [name, value] : moreEnvironment)
        env.insert(name, value);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.*").arg(childSuite), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(timeoutMs));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
}
