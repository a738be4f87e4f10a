/*
 * Keeps a company's chosen print formats in PrnFrmt, where the column OldId holds the way of
 * printing. Storing finds the row of a company, kind and way, adds a bare one if there is none,
 * and then fills it by id. Renaming works on the shared catalogue through a different connection.
 */
#include "settings/printformats.h"

#include "platform/db/nextid.h"
#include "platform/db/transaction.h"

namespace vv::settings {

namespace {

// The id of the company's row of a kind and way; 0 when there is none.
qint64 printFormatId(db::Connection& cnSet, int companyId, int docId, int way)
{
    // Ordered by id so that, with duplicate rows, storing updates the same row that
    // readPrintFormat returns.
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select PrnFrmtId from PrnFrmt where NewId = ? and DocId = ? and OldId = ? order by PrnFrmtId"),
        {companyId, docId, way});
    return rs.empty() ? 0 : rs[0].toInt();
}

// Inserts the key columns and leaves the format columns to the caller's update. It opens no
// transaction, so it has to be called inside the caller's.
qint64 addPrintFormatRow(db::Connection& cnSet, int companyId, int docId, int way)
{
    const qint64 id = db::nextId(cnSet, QStringLiteral("PrnFrmt"), QStringLiteral("PrnFrmtId"));
    cnSet.execute(QStringLiteral("Insert into PrnFrmt (PrnFrmtId, NewId, OldId, DocId) values (?, ?, ?, ?)"),
                  {id, companyId, way, docId});
    return id;
}
} // namespace

std::optional<PrintFormatRow> readPrintFormat(db::Connection& cnSet, int companyId, int docId, int way)
{
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select PrnFrmtId, FrmtListId, FormListId, FrmtName, RptHdng from PrnFrmt "
                       "where NewId = ? and DocId = ? and OldId = ? order by PrnFrmtId"),
        {companyId, docId, way});
    if (rs.empty())
        return std::nullopt;
    // The values are matched by position, so the order of the Select columns must follow the order
    // of the struct's fields.
    return PrintFormatRow{rs[0].toInt(), rs[1].toInt(), rs[2].toInt(), rs[3].toString(), rs[4].toString()};
}

QString headingOfFormat(db::Connection& cnSet, int companyId, int docId, qint64 frmtListId)
{
    // The way of printing is not part of the condition, so the format id alone tells the rows of a
    // kind apart here.
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select RptHdng from PrnFrmt where NewId = ? and DocId = ? and FrmtListId = ? "
                       "order by PrnFrmtId"),
        {companyId, docId, frmtListId});
    return rs.empty() ? QString() : rs[0].toString();
}

void storePrintFormats(db::Connection& cnSet, int companyId, const PrintFormatChoice& c)
{
    db::Transaction tx(cnSet);
    // Without a picked template an existing template row keeps its format and heading.
    if (c.templateFormat) {
        qint64 id = printFormatId(cnSet, companyId, c.docId, kWayTemplate);
        if (id == 0)
            id = addPrintFormatRow(cnSet, companyId, c.docId, kWayTemplate);
        // The heading is cut here: 34 characters are stored as the first 30, a shorter one
        // unchanged.
        cnSet.execute(QStringLiteral("Update PrnFrmt set DocId = ?, FrmtName = ?, FrmtListId = ?, FormListId = ?, "
                                     "RptHdng = ? where PrnFrmtId = ?"),
                      {c.docId, c.templateFormat->frmtName, c.templateFormat->frmtListId, c.formListId,
                       c.heading.left(kReportHeadingLength), id});
    }
    // A kind gets its text row even without a text format.
    qint64 id = printFormatId(cnSet, companyId, c.docId, kWayText);
    if (id == 0)
        id = addPrintFormatRow(cnSet, companyId, c.docId, kWayText);
    // The text update leaves RptHdng alone, since the heading goes with the template row.
    if (c.textFormat)
        cnSet.execute(
            QStringLiteral("Update PrnFrmt set FrmtName = ?, FrmtListId = ?, FormListId = ? where PrnFrmtId = ?"),
            {c.textFormat->frmtName, c.textFormat->frmtListId, c.formListId, id});
    tx.commit();
}

bool renameCatalogueFormat(db::Connection& cnDatSet, qint64 frmtListId, const QString& name)
{
    if (name.isEmpty())
        return false;
    db::Transaction tx(cnDatSet);
    // Changes the display name, not the file name or layout number. The result true says that the
    // update ran, not that a row had this id.
    cnDatSet.execute(QStringLiteral("Update FrmtList set FrmtUsrName = ? where FrmtListId = ?"), {name, frmtListId});
    tx.commit();
    return true;
}

} // namespace vv::settings
