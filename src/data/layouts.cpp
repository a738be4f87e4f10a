#include "data/layouts.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"

#include <QDir>
#include <QFile>

namespace vv::data {

const std::vector<ShippedFile>& shippedFiles()
{
    static const std::vector<ShippedFile> files = {
        {QStringLiteral("VXSYSDB.MDB"), QStringLiteral("system")},
        {QStringLiteral("VXDATSet1.mdb"), QStringLiteral("definitions")},
        {QStringLiteral("VXiDatDet.MDB"), QStringLiteral("serverinfo")},
        {QStringLiteral("Settings.mdb"), QStringLiteral("filelist")},
        {QStringLiteral("VXDATWRK.MDB"), QStringLiteral("work")},
        {QStringLiteral("VXDATSLG.MDB"), QStringLiteral("stocklog")},
        {QStringLiteral("VXDATM1.MDB"), QStringLiteral("masters")},
        {QStringLiteral("VXDATFR.MDB"), QStringLiteral("margins")},
        {QStringLiteral("VXDATS.MDB"), QStringLiteral("companysettings")},
        {QStringLiteral("VXDATSEC.MDB"), QStringLiteral("security")},
        {QStringLiteral("VXDATP.MDB"), QStringLiteral("spare")},
        {QStringLiteral("VXDATF.MDB"), QStringLiteral("year")},
    };
    return files;
}

QString layoutScript(const QString& layout)
{
    QFile f(QStringLiteral(":/sql/") + layout + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString script = QString::fromUtf8(f.readAll());
    // A year file keeps its accounts' day totals from the start.
    if (layout == QLatin1String("year"))
        script += u'\n' + layoutScript(QStringLiteral("daytotals"));
    return script;
}

void createFromLayout(const QString& path, const QString& layout)
{
    const QString script = layoutScript(layout);
    if (script.isEmpty())
        throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("No table layout for '%1'.").arg(layout));
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    try {
        auto cn = db::Connection::create(temp);
        db::Transaction tx(*cn);
        cn->executeScript(script);
        tx.commit();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("Could not create file '%1'.").arg(path));
    }
}

QStringList ensureShippedFiles(const QString& folder)
{
    QStringList created;
    for (const ShippedFile& f : shippedFiles()) {
        if (!files::findInFolder(folder, f.fileName).isEmpty())
            continue;
        createFromLayout(QDir(folder).filePath(f.fileName), f.layout);
        created << f.fileName;
    }
    return created;
}

} // namespace vv::data
