#include "killed_child.h"

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "services/maintenance/run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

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

std::optional<KilledChildOrder> killedChildOrder()
{
    KilledChildOrder order{qEnvironmentVariable("VEVARE_TEST_CHILD_FOLDER"),
                           qEnvironmentVariable("VEVARE_TEST_CHILD_KILL_AT").toStdString()};
    if (order.folder.isEmpty())
        return std::nullopt;
    return order;
}

void killAtMaintenanceStep(const std::string& step)
{
    vv::maintenance::setMaintenanceStepHook([step](const char* named) {
        if (step == named)
            std::raise(SIGKILL);
    });
}

void startChildProgram(const QString& folder, std::unique_ptr<vv::app::VUZIrudiv>& main, bool openCompany)
{
    vv::resetContext();
    vv::InitGlobals(folder);
    main = std::make_unique<vv::app::VUZIrudiv>();
    ASSERT_EQ(main->load(), vv::app::StartupOutcome::Ready);
    if (openCompany)
        ASSERT_TRUE(vv::app::openCompany(1, 1));
}
