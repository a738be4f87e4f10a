/*
 * Creates the program's database files from SQL scripts held in its resources, and tells which
 * layout, key tables and columns belong to a file. The layout name ties it together: shippedFiles
 * and layoutOfDataFile lead from a file name to a layout, and layoutScript from a layout to its
 * script. createFromLayout runs that script into a new file, while layoutColumns runs it in memory
 * to read the columns back. The key tables are written out here and do not come from the scripts.
 */
#include "data/layouts.h"

#include "platform/db/connection.h"
#include "platform/db/filecheck.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace vv::data {

// ensureShippedFiles creates missing files in this order. Each layout name must be that of a
// script in the resources, or creating the file fails.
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
    // A path starting with ":/" is read from the resources built into the program. An unknown
    // layout gives an empty script, which createFromLayout reports as an error and layoutColumns
    // takes as having no tables.
    QFile f(QStringLiteral(":/sql/") + layout + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The call below goes one level deep only, since "daytotals" is not "year". The line break
    // keeps the two scripts' text apart.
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
    // Built under a temporary name, so a half-made database never bears the real one.
    const QString temp = path + QStringLiteral(".new");
    // Leftovers of an interrupted run. The journal must go too: SQLite could take it for the new
    // file's own and try to roll it back.
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    try {
        // Connection and transaction are declared inside the try so that both are gone before the
        // file is removed in the catch or renamed further down.
        auto cn = db::Connection::create(temp);
        db::Transaction tx(*cn);
        cn->executeScript(script);
        tx.commit();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // A new file only: one of that name is never replaced.
    try {
        if (QFileInfo::exists(path))
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("Could not create file '%1'.").arg(path));
        db::replaceDatabaseFile(temp, path);
    } catch (...) {
        // Whether the name was taken or the move failed, the temporary file is removed and the
        // error goes on to the caller.
        QFile::remove(temp);
        throw;
    }
}

QStringList ensureShippedFiles(const QString& folder)
{
    QStringList created;
    for (const ShippedFile& f : shippedFiles()) {
        // Files already present are left as they are, so calling this again adds only what is
        // missing. An error ends the loop; the files made before it stay.
        if (!files::findInFolder(folder, f.fileName).isEmpty())
            continue;
        createFromLayout(QDir(folder).filePath(f.fileName), f.layout);
        created << f.fileName;
    }
    return created;
}

// Fixed names are tried first, then the numbered company files; a name that fits neither gives an
// empty string. Case does not matter in any of the comparisons.
QString layoutOfDataFile(const QString& name)
{
    for (const ShippedFile& f : shippedFiles())
        if (name.compare(f.fileName, Qt::CaseInsensitive) == 0)
            return f.layout;
    if (name.compare(QLatin1String("DataWork.mdb"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("work");
    if (name.compare(QLatin1String("StockLog.mdb"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("stocklog");
    // One letter, at least one digit, then ".sdb": "F12.sdb" captures F and gives "margins",
    // "t3.SDB" gives "year", and "F.sdb" does not match.
    static const QRegularExpression company(QStringLiteral("^([MFXSPT])[0-9]+\\.sdb$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = company.match(name);
    if (!m.hasMatch())
        return {};
    switch (m.captured(1).toUpper().at(0).toLatin1()) {
    case 'M': return QStringLiteral("masters");
    case 'F': return QStringLiteral("margins");
    case 'X': return QStringLiteral("companysettings");
    case 'S': return QStringLiteral("security");
    case 'P': return QStringLiteral("spare");
    // Only T comes here, as the pattern lets no other letter through.
    default: return QStringLiteral("year");
    }
}

QStringList keyTables(const QString& layout)
{
    static const QHash<QString, QStringList> tables = {
        {QStringLiteral("system"), {QStringLiteral("NewMst"), QStringLiteral("OldMst"), QStringLiteral("VXCompSettings")}},
        {QStringLiteral("definitions"), {QStringLiteral("DocIdDef")}},
        {QStringLiteral("serverinfo"), {QStringLiteral("DataDet")}},
        {QStringLiteral("filelist"), {QStringLiteral("Files")}},
        {QStringLiteral("work"), {QStringLiteral("SalCnt"), QStringLiteral("SalCntDet")}},
        {QStringLiteral("stocklog"), {QStringLiteral("StkLog")}},
        {QStringLiteral("masters"),
         {QStringLiteral("ActGrpMst"), QStringLiteral("ActMst"), QStringLiteral("PrdMst"), QStringLiteral("UnitMst"),
          QStringLiteral("GdnMst"), QStringLiteral("CostMst")}},
        {QStringLiteral("margins"), {QStringLiteral("Frmt1")}},
        {QStringLiteral("companysettings"), {QStringLiteral("FormDef"), QStringLiteral("PrnFrmt"), QStringLiteral("StkSet")}},
        {QStringLiteral("security"), {QStringLiteral("UserMst"), QStringLiteral("UserRights")}},
        {QStringLiteral("spare"), {QStringLiteral("Spare")}},
        {QStringLiteral("year"),
         {QStringLiteral("SP"), QStringLiteral("SPDet"), QStringLiteral("SF1"), QStringLiteral("SF2"),
          QStringLiteral("File1"), QStringLiteral("File2"), QStringLiteral("MdlsDefM"), QStringLiteral("PrdEnt"),
          QStringLiteral("PrdEntDet"), QStringLiteral("AgA1"), QStringLiteral("AgA2"), QStringLiteral("OpStk"),
          QStringLiteral("OpBal")}},
    };
    // An unknown layout gives an empty list. The lookup minds case, so keys must be spelt as in
    // shippedFiles.
    return tables.value(layout);
}

const QHash<QString, QStringList>& layoutColumns(const QString& layout)
{
    // Each layout's script is run once and its result kept, an empty one included. Finish with the
    // returned reference before asking for another layout, since an insertion may move the
    // entries.
    static QHash<QString, QHash<QString, QStringList>> made;
    if (const auto found = made.constFind(layout); found != made.constEnd())
        return *found;
    QHash<QString, QStringList> columns;
    if (const QString script = layoutScript(layout); !script.isEmpty()) {
        // Running the script in a database in memory lets SQLite itself work out the columns, with
        // no file touched.
        auto cn = db::Connection::create(QStringLiteral(":memory:"));
        cn->executeScript(script);
        const db::Recordset tables = cn->query(QStringLiteral("select name from sqlite_schema where type = 'table'"));
        for (size_t i = 0; i < tables.size(); ++i) {
            const QString table = tables.field(i, 0).toString();
            const db::Recordset info = cn->query(QStringLiteral("select name from pragma_table_info(?)"), {table});
            QStringList names;
            for (size_t c = 0; c < info.size(); ++c)
                names << info.field(c, 0).toString();
            // Tables are keyed in capitals, so PrdMst is looked up as "PRDMST"; column names keep
            // the script's spelling.
            columns.insert(table.toUpper(), names);
        }
    }
    return *made.insert(layout, columns);
}

} // namespace vv::data
