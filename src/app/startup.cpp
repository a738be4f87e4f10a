#include "app/startup.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "data/layouts.h"
#include "platform/db/connection.h"
#include "platform/files/files.h"
#include "platform/report/reportjob.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QStandardPaths>

namespace vv::app {

namespace {
void showSettingsError()
{
    ui::MsgBox(QStringLiteral("Software has encountered a sever error of settings!") + QStringLiteral("\r\n")
                   + QStringLiteral("Either you install the software once more or contact the vendor of software."),
               ui::vbCritical, QStringLiteral("Critical message"));
}

void showUntrapped(const ErrInfo& e)
{
    ui::MsgBox(QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbCritical,
               QStringLiteral("Tarnvale - Vevare 1.3"));
}
} // namespace

bool CopyWorkFiles()
{
    Context& c = ctx();
    try {
        db::Connection settings(c.gSettingsDbPath);
        const db::Recordset rs =
            settings.query(QStringLiteral("select * from Files where MdlId=16 and FileType = '1'"));
        if (rs.empty()) {
            showSettingsError();
            return false;
        }
        for (size_t i = 0; i < rs.size(); ++i) {
            if (rs.field(i, QStringLiteral("Ext1")).toString() != QLatin1String("0"))
                continue;
            const QString to = rs.field(i, QStringLiteral("ToFile")).toString();
            const QString from = rs.field(i, QStringLiteral("FrFile")).toString();
            // The names are file names of the program folder, never paths elsewhere.
            if (!files::isPlainFileName(to) || !files::isPlainFileName(from))
                throw db::Error(db::Error::Kind::Other, 52, QStringLiteral("Bad file name or number: ") + to + QStringLiteral(" / ") + from);
            if (!files::findInFolder(c.gAppPath, to).isEmpty())
                continue;
            const QString source = files::findInFolder(c.gAppPath, from);
            if (source.isEmpty())
                throw db::Error(db::Error::Kind::Other, 53, QStringLiteral("File not found: ") + from);
            const QString why = files::copyFile(source, QDir(c.gAppPath).filePath(to), false);
            if (!why.isEmpty())
                throw db::Error(db::Error::Kind::Other, 70, why);
        }
        return true;
    } catch (...) {
        // Provisioning is not trapped: the error is shown and the program ends.
        showUntrapped(currentErrInfo());
        return false;
    }
}

bool ReadServerInfo()
{
    bool found = false;
    try {
        db::Connection cn(QDir(ctx().gAppPath).filePath(QStringLiteral("VXiDatDet.MDB")));
        cn.forEach(QStringLiteral("Select * from DataDet"), {},
                   [&](const db::Recordset::Row&, const std::vector<QString>&) {
                       found = true;
                       return false;
                   });
    } catch (...) {
        showStepError(QStringLiteral("Main load"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    if (!found)
        ui::MsgBox(QStringLiteral("Server and database information not found."), ui::vbInformation,
                   QStringLiteral("Information message"));
    return found;
}

QString resolveProgramFolder(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--folder") && i + 1 < arguments.size())
            return QDir(arguments[i + 1]).absolutePath();
        if (a.startsWith(QLatin1String("--folder=")))
            return QDir(a.mid(9)).absolutePath();
    }
    const QString env = qEnvironmentVariable("VEVARE_FOLDER");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool prepareProgramFolder(const QString& folder)
{
    if (!files::makeFolder(folder)) {
        ui::MsgBox(QStringLiteral("The program folder %1 cannot be created.").arg(folder), ui::vbCritical,
                   QStringLiteral("Critical message"));
        return false;
    }
    try {
        data::ensureShippedFiles(folder);
        report::installTemplates(folder);
        return true;
    } catch (...) {
        showUntrapped(currentErrInfo());
        return false;
    }
}

} // namespace vv::app
