#include "support/program_folder.h"

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "data/layouts.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>

namespace vv::test {

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir.path();
    data::ensureShippedFiles(m_path);
}

QString ProgramFolder::file(const QString& name) const { return QDir(m_path).filePath(name); }

bool ProgramFolder::exists(const QString& name) const { return QFile::exists(file(name)); }

std::unique_ptr<db::Connection> ProgramFolder::open(const QString& name) const
{
    return std::make_unique<db::Connection>(file(name));
}

void ProgramTest::SetUp()
{
    resetContext();
    folder = std::make_unique<ProgramFolder>();
    InitGlobals(folder->path());
}

void ProgramTest::TearDown()
{
    mainWindow.reset();
    resetContext();
    scripted().verify();
}

app::StartupOutcome ProgramTest::start()
{
    mainWindow = std::make_unique<app::VUZIrudiv>();
    return mainWindow->load();
}

} // namespace vv::test
