/*
 * Prepares the folder that a merge or import run reads. A merge opens the chosen folder directly.
 * An import copies the system file first, looks up the year file's name in that copy, copies the
 * masters and year files, upgrades the three copies and opens the merge source on them. Problems
 * on the import path leave the constructor as one merge::SourceError that names the chosen folder.
 */
#include "utilities/importsource.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/filecheck.h"
#include "platform/db/onlinebackup.h"
#include "platform/files/files.h"
#include "utilities/layoutupgrade.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <signal.h>

namespace vv::utilities {

namespace {

// Used both to name new folders and to find old ones, so the two cannot drift apart.
QString prefix() { return QString::fromLatin1(kImportCopyPrefix); }

// A reason the copy cannot be read, said as the refusal says it.
struct Unreadable {
    QString reason;
};

// Copies `name` of `folder` into `to` with the online backup, read only on
// the source side; returns the copy's path.
QString copyIn(const QString& folder, const QString& name, const QString& to)
{
    // The year file's name comes from data in the system file, so it is checked before it is used
    // to form a path.
    if (!files::isPlainFileName(name))
        throw Unreadable{name + QStringLiteral(" is not a plain file name.")};
    const QString from = files::findInFolder(folder, name);
    if (from.isEmpty())
        throw Unreadable{name + QStringLiteral(" is not in the folder.")};
    // The copy is named after the file that was found, not after the name asked for.
    const QString target = QDir(to).filePath(QFileInfo(from).fileName());
    try {
        db::onlineBackup(from, target, 5000, db::BackupTarget::Scratch);
    } catch (const db::Error& e) {
        throw Unreadable{QFileInfo(from).fileName() + QStringLiteral(": ") + db::sourceReason(e)};
    }
    return target;
}

// Brings the three copies to our layout. Failures of work already done are
// none; the import keeps no settings file, so its statements are not run.
void upgrade(const QString& sys, const QString& mst, const QString& year, int companyId)
{
    // These connections close on return or throw, before the merge source opens the same copies.
    db::Connection s(sys), m(mst), y(year);
    for (const utilities::LayoutFailure& f : utilities::UpgradeLayout({&m, &y, nullptr, &s}, companyId)) {
        // The settings target is null, so UpgradeLayout reports that file once as not open; that
        // entry is expected and passed over. The first failure of another file ends the import.
        if (f.file == utilities::LayoutFile::Settings)
            continue;
        const QString name = QFileInfo(f.file == utilities::LayoutFile::Masters ? mst
                                       : f.file == utilities::LayoutFile::Year  ? year
                                                                                : sys)
                                 .fileName();
        throw Unreadable{name + QStringLiteral(": ") + f.description};
    }
}

} // namespace

void removeLeftoverCopies(const QString& root)
{
    const QDir dir(root);
    for (const QString& name : dir.entryList({prefix() + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // For "vevare-import-4711-Ab12Cd" the rest is "4711-Ab12Cd" and the process id is 4711.
        const QString rest = name.mid(prefix().size());
        bool ok = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // Zero and negative ids must not reach kill, where they address process groups. Signal 0
        // delivers nothing and only tests for the process; an error other than ESRCH, such as
        // missing permission, keeps the folder.
        if (!ok || pid <= 0)
            continue;
        // Only a folder whose process is gone: another run may be reading its own.
        if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            QDir(dir.filePath(name)).removeRecursively();
    }
}

RunSource::RunSource(const merge::RunVariant& variant, const QString& folder, int companyId, int yearId,
                     const QString& tempRoot)
{
    if (!variant.copiesSource) {
        m_source = std::make_unique<merge::MergeSource>(folder);
        return;
    }
    // Only builds the error; the callers throw it.
    auto refuse = [&](const QString& reason) {
        return merge::SourceError(QStringLiteral("The data of ") + folder + QStringLiteral(" cannot be read: ") + reason);
    };
    removeLeftoverCopies(tempRoot);
    // QTemporaryDir replaces the X's with random characters, so two runs of one process get
    // different folders. The process id is what removeLeftoverCopies reads later.
    m_copy = std::make_unique<QTemporaryDir>(QDir(tempRoot).filePath(
        prefix() + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
    if (!m_copy->isValid())
        throw refuse(m_copy->errorString());
    const QString to = m_copy->path();
    try {
        const QString sys = copyIn(folder, QString::fromLatin1(merge::kSourceSystemFile), to);
        QString yearName;
        {
            // The inner block closes this connection before the upgrade opens the same copy for
            // writing.
            db::Connection s(sys);
            const db::Recordset rs =
                s.query(QStringLiteral("select DbName from OldMst where NewId = ? and OldId = ?"), {companyId, yearId});
            if (rs.empty())
                throw Unreadable{QStringLiteral("the year chosen is not in its system file.")};
            yearName = rs[0].toString();
        }
        // Company 12 gives "M12.sdb".
        const QString mst = copyIn(folder, QStringLiteral("M") + QString::number(companyId) + QStringLiteral(".sdb"), to);
        const QString year = copyIn(folder, yearName, to);
        upgrade(sys, mst, year, companyId);
        m_source = std::make_unique<merge::MergeSource>(to);
    } catch (const Unreadable& u) {
        // The destructor does not run when the constructor throws, but the finished member m_copy
        // is still destroyed and takes its folder along.
        throw refuse(u.reason);
    } catch (const db::Error& e) {
        throw refuse(db::sourceReason(e));
    } catch (const merge::SourceError& e) {
        throw refuse(e.message());
    }
}

RunSource::~RunSource()
{
    // The connections go before their folder.
    m_source.reset();
}

QString RunSource::readFolder() const { return m_source->folder(); }

} // namespace vv::utilities
