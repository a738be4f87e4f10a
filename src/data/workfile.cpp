#include "data/workfile.h"

#include "data/layouts.h"
#include "platform/db/filecheck.h"
#include "platform/db/transaction.h"

#include <QFile>

namespace vv::data {

namespace {

// The rows a rebuilt file keeps: the counter customers of the day and their
// staged items. The report tables hold only runs, which are rebuilt.
const char* const kKeptTables[] = {"SalCnt", "SalCntDet"};

// True when the file reads as a sound database.
bool sound(db::Connection& cn)
{
    const db::Recordset rs = cn.query(QStringLiteral("PRAGMA quick_check(1)"));
    return !rs.empty() && rs.field(0, 0).toString() == QLatin1String("ok");
}

void rebuild(const QString& path)
{
    const QString fresh = path + QStringLiteral(".rebuilt");
    QFile::remove(fresh);
    createFromLayout(fresh, QStringLiteral("work"));
    {
        db::Connection cn(fresh);
        for (const char* table : kKeptTables) {
            // Each table is carried whole or not at all.
            try {
                const db::Attachment old(cn, path, QStringLiteral("damaged"));
                db::Transaction t(cn);
                cn.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM damaged.%1").arg(QLatin1String(table)));
                t.commit();
            } catch (const db::Error& e) {
                if (e.isLocked())
                    throw;
            }
        }
    }
    // The damaged file's journal must not be taken for the new file's.
    try {
        db::replaceDatabaseFile(fresh, path);
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
}

} // namespace

std::unique_ptr<db::Connection> openWorkFile(const QString& path)
{
    try {
        auto cn = db::Connection::openForReportRuns(path);
        if (sound(*cn))
            return cn;
    } catch (const db::Error& e) {
        if (!e.isDamaged())
            throw;
    }
    rebuild(path);
    return db::Connection::openForReportRuns(path);
}

} // namespace vv::data
