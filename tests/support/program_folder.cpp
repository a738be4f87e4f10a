/*
 * Gives each test its own temporary program folder, points the program's globals at it and can
 * bring up the main window, a login and an open company on top. State that outlives a test, such
 * as the context, the login delay and the locked period, is reset around it. The remaining helpers
 * turn rows, file contents and file marks into values that a test can compare.
 */
#include "support/program_folder.h"

#include "app/VUZIrudiv.h"
#include "app/logindelay.h"
#include "common/context.h"
#include "common/editguard.h"
#include "data/layouts.h"
#include "services/backup/backup.h"
#include "support/scripted_messages.h"

#include <QCryptographicHash>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace vv::test {

ProgramFolder::ProgramFolder()
{
    // Checked before the path is used. A throw here, reached from `SetUp`, fails the test before
    // any shipped file is written.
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
    app::resetLoginDelay();
    // The locked period lives as long as the program: each test starts with none.
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    // The folder must exist before `InitGlobals` is given its path.
    folder = std::make_unique<ProgramFolder>();
    InitGlobals(folder->path());
}

void ProgramTest::TearDown()
{
    // The window goes first, while the context and the folder are still there; the folder itself
    // lasts until the fixture is destroyed. Messages are verified last, so one expected during
    // closing still counts as shown.
    mainWindow.reset();
    resetContext();
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    scripted().verify();
}

app::StartupOutcome ProgramTest::start()
{
    // Called again within a test, this builds the new window before the old one is destroyed.
    mainWindow = std::make_unique<app::VUZIrudiv>();
    return mainWindow->load();
}

QStringList dumpRows(db::Connection& cn, const QString& sql)
{
    // A row of 1, Null and "x" becomes "1|<null>|x", while an empty text leaves an empty cell, so
    // the two stay distinct.
    QStringList out;
    const db::Recordset rs = cn.query(sql);
    for (const auto& row : rs.rows()) {
        QStringList cells;
        for (const auto& v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(u'|');
    }
    return out;
}

void ProgramTest::startWithMainWindow()
{
    // A failed ASSERT only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    ctx().gMdiForm = mainWindow.get();
}

void ProgramTest::logInAsSuperUser()
{
    ctx().gLoggedIn = true;
    ctx().gUserId = -1;
}

void ProgramTest::showLoggedIn()
{
    // Needs a main window from `start()`. Activation arrives through the window system's events,
    // hence the wait at the end.
    logInAsSuperUser();
    mainWindow->EnableAllMenus();
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
}

void ProgramTest::addCompany(const QString& name)
{
    app::CompanyInfo info;
    info.name = name;
    info.from = QDate(2024, 4, 1);
    info.to = QDate(2025, 3, 31);
    ASSERT_EQ(app::createCompany(info).status, app::CreateResult::Created);
}

void OpenCompanyTest::SetUp()
{
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_NO_FATAL_FAILURE(addCompany(QStringLiteral("Test Traders")));
    // Counts on the fresh folder, where the company just added is number 1 with year 1.
    ASSERT_TRUE(app::openCompany(1, 1));
}

std::string lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

QByteArray fileDigest(const QString& path)
{
    QFile f(path);
    // Even an empty file hashes to 32 bytes, so an empty result means that the file could not be
    // opened.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void markDataFiles(const QString& folder, int mark)
{
    for (const QString& name : backup::dataFiles(folder))
        db::Connection(QDir(folder).filePath(name)).execute(QStringLiteral("PRAGMA user_version = %1").arg(mark));
}

QStringList dataFileMarks(const QString& folder, const QStringList& names)
{
    QStringList out;
    // Opened read-only, so reading a mark leaves the file as it was. The order follows `names`,
    // and comparing with `marked` needs the same order there.
    for (const QString& name : names.isEmpty() ? backup::dataFiles(folder) : names)
        out << name + QStringLiteral(" ")
                   + db::Connection::openReadOnly(QDir(folder).filePath(name))
                         ->query(QStringLiteral("PRAGMA user_version"))[0]
                         .toString();
    return out;
}

QStringList marked(const QStringList& names, int mark)
{
    QStringList out;
    for (const QString& name : names)
        out << name + QStringLiteral(" ") + QString::number(mark);
    return out;
}

} // namespace vv::test
