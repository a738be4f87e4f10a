/*
 * Turns the caller's document data and the working context into one StkLog row. SaveStkLog looks
 * up the user name, builds the entry and hands it with the current time to writeStockLog, which
 * numbers and inserts the row in a single transaction. SaveStkLog shows errors itself and returns
 * nothing, so its caller carries on without learning that the row is missing.
 */
#include "services/stock/stocklog.h"

#include "common/context.h"
#include "common/libfun01.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "services/servicecommon.h"

namespace vv::services::stock {

QString logUserName(db::Connection* sec, int userId)
{
    // A security file that cannot be read shows the library's message; the
    // event is still logged, without a user.
    return GetFldVal(sec, QStringLiteral("SELECT UserName FROM UserMst WHERE UserId = ?"), {userId}).toString();
}

long writeStockLog(db::Connection& log, const StockLogEntry& e, const QDateTime& now)
{
    db::Transaction tx(log);
    // The subquery-free maximum is null on an empty table; coalesce makes it 0, so the first row
    // gets id 1, and after id 41 comes 42.
    const long id =
        static_cast<long>(log.query(QStringLiteral("SELECT coalesce(max(StkLogId), 0) + 1 FROM StkLog")).field(0, 0).toInt());
    // Date and time go in as text, day first and without seconds: 5 March 2024 at 14:07:30 becomes
    // "05-03-2024" and "14:07". Sorting these columns as text does not give date order.
    log.execute(QStringLiteral("INSERT INTO StkLog (StkLogId, NewId, LogCompName, LogText, LogDocPref, LogDocNo, "
                               "LogDocDate, LogParty, LogBalQty, LogIssQty, LogDate, LogTime, LogUser) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, e.companyId, e.companyName, e.label, e.docPref, e.docNo,
                 e.docDate.toString(QStringLiteral("dd-MM-yyyy")), e.party, e.balanceQty, e.issueQty,
                 now.date().toString(QStringLiteral("dd-MM-yyyy")), now.time().toString(QStringLiteral("HH:mm")),
                 e.userName});
    tx.commit();
    return id;
}

} // namespace vv::services::stock

namespace vv {

void SaveStkLog(const QString& label, const QString& docPref, long docNo, const QDate& docDate,
                const QString& partyName, const QString& productName, double balanceQty, double issueQty)
{
    Q_UNUSED(productName);  // the log has no column for it
    try {
        const auto& c = ctx();
        db::Connection& log = services::opened(c.gCnStkLog.get());
        // The entry is filled by position, so this order must follow the fields of StockLogEntry.
        // The two quantities are both double: swapping them would still compile.
        const services::stock::StockLogEntry entry{c.gNewId,  c.gCompName, label,      docPref,
                                                   docNo,     docDate,     partyName,  balanceQty,
                                                   issueQty,  services::stock::logUserName(c.gCnSec.get(), c.gUserId)};
        services::stock::writeStockLog(log, entry, QDateTime::currentDateTime());
    } catch (...) {
        const ErrInfo e = services::describeCurrentError();
        ui::MsgBox(QStringLiteral("(SaveStkLog) ") + QString::number(e.number) + QStringLiteral("-") + e.description,
                   ui::vbInformation, QStringLiteral("Information"));
    }
}

} // namespace vv
