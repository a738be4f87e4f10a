#pragma once
// The working context: the values every window shares (the open company and
// year, the logged-in user, the connections, the hand-over values between
// windows). One object; company opening fills it, log-out and tests reset it.

#include "common/cachedlist.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace vv {

struct Context {
    // Program folder and the paths of the files outside any company.
    QString gAppPath;
    QString gSysDbPath, gWorkDbPath, gSettingsDbPath, gDatSetDbPath, gStkLogDbPath;
    // Company file paths, set at company opening.
    QString gMstDbPath, gSetDbPath, gFrmtDbPath, gSecDbPath, gYearDbPath;

    // Start-up settings. SQLite files carry no password: the value is kept for
    // the code that passes it on, and holds no built-in secret.
    QString gDbPass;
    QString gEngnDat;
    int gLocId = 1;
    QString gSttsId;
    int gBusType = 6;
    QString gStdFilter;
    QString gBatchCap;
    QString gExpiryCap;
    bool gNewCompFromLogin = false;

    // Open company and year.
    int gNewId = 0;
    int gYearId = 0;
    QDate gFinYrFrom;
    QDate gFinYrTo;
    // The working day: the system date unless one is set (tests).
    QDate gToday;
    QDate today() const { return gToday.isValid() ? gToday : QDate::currentDate(); }

    // Logged-in user: -1 the super user, 0 nobody.
    int gUserId = 0;
    bool gLoggedIn = false;

    // Company header values.
    QString gCompName, gCompAdd1, gCompAdd2, gCompCity, gCompPin, gCompState, gCompPhone,
        gCompFax, gCompEmail, gCompUrl, gRoAdd1, gRoAdd2, gRoCity, gRoZip, gCstNo, gSstNo,
        gEccNo, gExRegNo, gExRange, gExDiv, gExComm, gCompLine1, gCompLine2;

    // Hand-over values between windows.
    int gDocId = 0;
    long gSpId = 0;
    long gSrchDocId = 0;
    // The multi-document picker's ticked SPIds in list order (elements 1 to n
    // of the hand-over array); empty for nothing ticked or a cancel.
    std::vector<long> gSrchDocIds;
    long gPrdId = 0;
    QString gPrdIdList;
    QString gMultiPrdIds;
    QDate gLastDocDate;
    long gMdlTrnId = 0;
    int gTaxRegKind = 0;
    int gSrcNewId = 0;
    int gSrcOldId = 0;
    QString gAmtInWords;
    QString gAmtWords;

    // Document-kind lists built at start-up.
    QString gInDocIds;
    QString gOutDocIds;
    QString gRctTypes, gIsuTypes, gTransInTypes, gTransOutTypes;

    // Cached lists of the open company, loaded at company opening and shared
    // by the entry windows' combos: one product list walked by three cursors
    // (gRsPrd and gRsPrd3 for listing, gRsPrd2 for lookups), the party
    // accounts and the units (common/cachedlists.h reads them again).
    ListCursor<CachedProduct> gRsPrd, gRsPrd2, gRsPrd3;
    ListCursor<CachedParty> gRsParty;
    ListCursor<CachedUnit> gRsUnit;

    QString gPrnFldr;
    QString gIconPath;
    // The software supplier's credit text that the tax-invoice declarations
    // of some text bills end with; empty unless the installation sets it.

    // The main window and the height of its client area, once it is shown.
    QWidget* gMdiForm = nullptr;
    int gMdiScaleHeight = 0;
    bool gFormsOpen = false;

    // Connections: system and definitions files from start-up to exit; the
    // company ones from company opening to the next one.
    std::unique_ptr<db::Connection> gCnSys, gCnDatSet;
    std::unique_ptr<db::Connection> gCnMst, gCnSet, gCnFrmt, gCnSec, gCnYear, gCnWork, gCnStkLog;
    // This program's mark on the program folder that it works on a company
    // of it (services/backup/folderlock.h), let go with the company connections.
    std::shared_ptr<void> gCompanyHold;

    // Sets the start-up settings for the program folder (InitGlobals).
    void initGlobals(const QString& appPath);
    // Rebuilds the standard filter from the ids of the moment.
    void rebuildStdFilter();
    // Closes the company connections.
    void closeCompanyConnections();
};

// The one working context of the program.
Context& ctx();
// Drops every value and connection (tests; a fresh start).
void resetContext();

// InitGlobals: the start-up settings of the program folder.
void InitGlobals(const QString& appPath);

} // namespace vv
