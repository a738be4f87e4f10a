/*
 * Reads and stores the top and bottom margins of a document kind, with reading and storing both
 * settling on the row with the lowest FrmtId.
 */
#include "settings/printmargins.h"

#include "platform/db/nextid.h"
#include "platform/db/transaction.h"

namespace vv::settings {


std::optional<PrintMargin> readPrintMargin(db::Connection& cnFrmt, int docId)
{
    const db::Recordset rs = cnFrmt.query(
        QStringLiteral("Select FrmtName, TopMargin, BotMargin from Frmt1 where DocId = ? order by FrmtId"), {docId});
    if (rs.empty())
        return std::nullopt;
    return PrintMargin{rs[0].toString(), static_cast<int>(rs[1].toInt()), static_cast<int>(rs[2].toInt())};
}

void storePrintMargin(db::Connection& cnFrmt, int docId, const PrintMargin& m)
{
    db::Transaction tx(cnFrmt);
    const db::Recordset rs =
        cnFrmt.query(QStringLiteral("Select FrmtId from Frmt1 where DocId = ? order by FrmtId"), {docId});
    // Either the id of the existing row or a fresh one; the transaction already covers this lookup
    // and the insert that uses it.
    const qint64 id = rs.empty() ? db::nextId(cnFrmt, QStringLiteral("Frmt1"), QStringLiteral("FrmtId")) : rs[0].toInt();
    if (rs.empty())
        cnFrmt.execute(QStringLiteral("Insert into Frmt1 (FrmtId, DocId) values (?, ?)"), {id, docId});
    // Runs for old and new rows alike, because the insert above sets just the id and the kind.
    cnFrmt.execute(
        QStringLiteral("Update Frmt1 set DocId = ?, FrmtName = ?, TopMargin = ?, BotMargin = ? where FrmtId = ?"),
        {docId, m.frmtName, m.topMargin, m.botMargin, id});
    tx.commit();
}

} // namespace vv::settings
