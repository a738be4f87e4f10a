#include "common/context.h"

#include <QDir>

namespace vv {

namespace {
std::unique_ptr<Context>& holder()
{
    static std::unique_ptr<Context> c = std::make_unique<Context>();
    return c;
}
} // namespace

Context& ctx() { return *holder(); }

void resetContext() { holder() = std::make_unique<Context>(); }

void Context::initGlobals(const QString& appPath)
{
    gAppPath = appPath;
    const QDir dir(appPath);
    gSysDbPath = dir.filePath(QStringLiteral("VXSYSDB.MDB"));
    gWorkDbPath = dir.filePath(QStringLiteral("DataWork.mdb"));
    gSettingsDbPath = dir.filePath(QStringLiteral("Settings.mdb"));
    gDatSetDbPath = dir.filePath(QStringLiteral("VXDATSet1.mdb"));
    gStkLogDbPath = dir.filePath(QStringLiteral("StockLog.mdb"));
    gDbPass = qEnvironmentVariable("VEVARE_DB_PASSWORD");
    gEngnDat = QStringLiteral("FY042003.MDB");
    gLocId = 1;
    gSttsId = QStringLiteral("1");
    gBusType = 6;
    gBatchCap = QStringLiteral("Batch No.     ");
    gExpiryCap = QStringLiteral("Expiry Date   ");
    rebuildStdFilter();
}

void Context::rebuildStdFilter()
{
    gStdFilter = QStringLiteral("NewId = ") + QString::number(gNewId) + QStringLiteral(" And")
                 + QStringLiteral(" OldId = ") + QString::number(gYearId) + QStringLiteral(" And ")
                 + QStringLiteral("SttsId = '") + gSttsId + QStringLiteral("'");
}

void Context::closeCompanyConnections()
{
    gCnMst.reset();
    gCnSet.reset();
    gCnFrmt.reset();
    gCnSec.reset();
    gCnYear.reset();
    gCnWork.reset();
    gCnStkLog.reset();
    gCompanyHold.reset();
}

void InitGlobals(const QString& appPath) { ctx().initGlobals(appPath); }

} // namespace vv
