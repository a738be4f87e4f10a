#include "services/merge/log.h"

#include "platform/files/files.h"
#include "services/maintenance/run.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace vv::merge {

namespace {
QString day(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }
} // namespace

QString sourceCaption(const QString& companyName, const QDate& from, const QDate& to)
{
    return companyName + QStringLiteral("  \n (From ") + day(from) + QStringLiteral("  To ") + day(to)
           + QStringLiteral(")");
}

QStringList logHead(const QDateTime& at, const QString& caption, const QString& companyName, const QDate& yearFrom,
                    const QDate& yearTo)
{
    return {QStringLiteral("Import/Merge                Date : ") + day(at.date()) + QStringLiteral("  Time : ")
                + QLocale::c().toString(at.time(), QStringLiteral("hh:mm")),
            QStringLiteral("Merged From (Source) : ") + caption,
            QStringLiteral("Current Company (Destination) : ") + companyName,
            QStringLiteral("Current Financial year : From ") + day(yearFrom) + QStringLiteral("  To ") + day(yearTo),
            QString()};
}

QString writeLog(const QString& folder, const QStringList& lines, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    files::createPrivate(temp);
    QFile f(temp);
    QString reason;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = f.errorString();
    } else {
        QByteArray text;
        for (const QString& l : lines)
            text += l.toUtf8() + '\n';
        if (f.write(text) != text.size() || !f.flush())
            reason = f.errorString();
        f.close();
        if (reason.isEmpty()) {
            maintenance::reachedMaintenanceStep(QStringLiteral("log written"));
            reason = files::renameOver(temp, path);
        }
    }
    if (reason.isEmpty())
        return QString();
    QFile::remove(temp);
    return path + QStringLiteral(": ") + reason;
}

} // namespace vv::merge
