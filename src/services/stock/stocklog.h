#pragma once
// The stock log: one row per issue that a clerk confirmed above the stock
// balance, in StkLog of "StockLog.mdb". Several workstations write the same
// file, so the next id is read and the row inserted under the file's write lock.

#include "platform/db/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vv::services::stock {

struct StockLogEntry {
    int companyId = 0;
    QString companyName;
    QString label;  // "SALES" or "DC"
    QString docPref;
    long docNo = 0;
    QDate docDate;
    QString party;
    double balanceQty = 0;
    double issueQty = 0;
    QString userName;  // empty for the super user
};

// The UserName of the user; "" when the user has no UserMst row (the super
// user), or after the library's message when the security file cannot be read.
QString logUserName(db::Connection* sec, int userId);

// Writes the row, the columns in their stored order, with the next id read
// in the same BEGIN IMMEDIATE transaction. Returns the id.
long writeStockLog(db::Connection& log, const StockLogEntry& entry, const QDateTime& now);

} // namespace vv::services::stock

namespace vv {

// Logs an over-issue of the working context's company and user. The product
// name is not stored. A failure shows "(SaveStkLog) " and no row is written.
void SaveStkLog(const QString& label, const QString& docPref, long docNo, const QDate& docDate,
                const QString& partyName, const QString& productName, double balanceQty, double issueQty);

} // namespace vv
