/*
 * Stores print formats, text margins and footer captions, each in its own table and through the
 * connection the caller passes. The store functions share one pattern: open a transaction, look
 * for the row with the lowest id, insert a bare row if there is none, update it by id and commit.
 * The updates can therefore rely on the row being there. New ids come from the largest id in the
 * table, so they must be fetched inside the transaction that inserts them.
 */
#include "settings/printsetup.h"

#include "platform/db/transaction.h"

namespace vv::settings {

namespace {
// Expects a query for one maximum.
qint64 nextId(db::Connection& cn, const QString& sql)
{
    const db::Recordset rs = cn.query(sql);
    // Max over an empty table yields a row holding Null, not an empty result, so both are tested.
    // An empty table gives 1, a largest id of 7 gives 8.
    return rs.empty() || rs[0].isNull() ? 1 : rs[0].toInt() + 1;
}

// The id of the company's row of a kind and way; 0 when there is none.
qint64 printFormatId(db::Connection& cnSet, int companyId, int docId, int way)
{
    // OldId carries the way of printing, so the template row and the text row of one kind are
    // found separately.
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select PrnFrmtId from PrnFrmt where NewId = ? and DocId = ? and OldId = ? order by PrnFrmtId"),
        {companyId, docId, way});
    return rs.empty() ? 0 : rs[0].toInt();
}

// Leaves format, form and heading unset; storePrintFormats fills them when a format is picked.
qint64 addPrintFormatRow(db::Connection& cnSet, int companyId, int docId, int way)
{
    const qint64 id = nextId(cnSet, QStringLiteral("Select Max(PrnFrmtId) from PrnFrmt"));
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
    // Filled by position: a column added to or moved in the Select must be matched in
    // PrintFormatRow.
    return PrintFormatRow{rs[0].toInt(), rs[1].toInt(), rs[2].toInt(), rs[3].toString(), rs[4].toString()};
}

QString headingOfFormat(db::Connection& cnSet, int companyId, int docId, qint64 frmtListId)
{
    // Searches by format instead of by way of printing, and the lowest id decides if several rows
    // carry the format.
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select RptHdng from PrnFrmt where NewId = ? and DocId = ? and FrmtListId = ? "
                       "order by PrnFrmtId"),
        {companyId, docId, frmtListId});
    return rs.empty() ? QString() : rs[0].toString();
}

void storePrintFormats(db::Connection& cnSet, int companyId, const PrintFormatChoice& c)
{
    db::Transaction tx(cnSet);
    // The template part is skipped as a whole when none is picked, so no row is added and an
    // existing one is not cleared.
    if (c.templateFormat) {
        qint64 id = printFormatId(cnSet, companyId, c.docId, kWayTemplate);
        if (id == 0)
            id = addPrintFormatRow(cnSet, companyId, c.docId, kWayTemplate);
        // The form id written here also goes into the text row below, which ties both rows to the
        // same form.
        cnSet.execute(QStringLiteral("Update PrnFrmt set DocId = ?, FrmtName = ?, FrmtListId = ?, FormListId = ?, "
                                     "RptHdng = ? where PrnFrmtId = ?"),
                      {c.docId, c.templateFormat->frmtName, c.templateFormat->frmtListId, c.formListId,
                       c.heading.left(kReportHeadingLength), id});
    }
    // A kind gets its text row even without a text format.
    qint64 id = printFormatId(cnSet, companyId, c.docId, kWayText);
    if (id == 0)
        id = addPrintFormatRow(cnSet, companyId, c.docId, kWayText);
    // A text row just added stays without a format when none is picked; an existing one keeps what
    // it had.
    if (c.textFormat)
        cnSet.execute(
            QStringLiteral("Update PrnFrmt set FrmtName = ?, FrmtListId = ?, FormListId = ? where PrnFrmtId = ?"),
            {c.textFormat->frmtName, c.textFormat->frmtListId, c.formListId, id});
    tx.commit();
}

bool renameCatalogueFormat(db::Connection& cnDatSet, qint64 frmtListId, const QString& name)
{
    // Refused before the transaction opens, so nothing has to be undone.
    if (name.isEmpty())
        return false;
    db::Transaction tx(cnDatSet);
    cnDatSet.execute(QStringLiteral("Update FrmtList set FrmtUsrName = ? where FrmtListId = ?"), {name, frmtListId});
    tx.commit();
    return true;
}

std::optional<PrintMargin> readPrintMargin(db::Connection& cnFrmt, int docId)
{
    const db::Recordset rs = cnFrmt.query(
        QStringLiteral("Select FrmtName, TopMargin, BotMargin from Frmt1 where DocId = ? order by FrmtId"), {docId});
    if (rs.empty())
        return std::nullopt;
    // The database value is wider than an int, hence the casts.
    return PrintMargin{rs[0].toString(), static_cast<int>(rs[1].toInt()), static_cast<int>(rs[2].toInt())};
}

void storePrintMargin(db::Connection& cnFrmt, int docId, const PrintMargin& m)
{
    db::Transaction tx(cnFrmt);
    const db::Recordset rs =
        cnFrmt.query(QStringLiteral("Select FrmtId from Frmt1 where DocId = ? order by FrmtId"), {docId});
    // The same query result decides on the id here and on the insert below, so a fresh id goes
    // with a new row and a found id with none.
    const qint64 id = rs.empty() ? nextId(cnFrmt, QStringLiteral("Select max(FrmtId) from Frmt1")) : rs[0].toInt();
    if (rs.empty())
        cnFrmt.execute(QStringLiteral("Insert into Frmt1 (FrmtId, DocId) values (?, ?)"), {id, docId});
    cnFrmt.execute(
        QStringLiteral("Update Frmt1 set DocId = ?, FrmtName = ?, TopMargin = ?, BotMargin = ? where FrmtId = ?"),
        {docId, m.frmtName, m.topMargin, m.botMargin, id});
    tx.commit();
}

FooterCaptions readFooterCaptions(db::Connection& cnSet, int companyId, int docId)
{
    FooterCaptions caps;
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select FldCap2, FldCap3, FldCap4, FldCap5 from CapSet where NewId = ? and DocId = ? "
                       "order by CapSetId"),
        {companyId, docId});
    // The captions start at the second column of the table: caps[0] is FldCap2 and caps[3] is
    // FldCap5. Without a row all four stay empty.
    if (!rs.empty())
        for (int i = 0; i < 4; ++i)
            caps[static_cast<size_t>(i)] = rs[i].toString();
    return caps;
}

void storeFooterCaptions(db::Connection& cnSet, int companyId, int docId, const FooterCaptions& caps)
{
    db::Transaction tx(cnSet);
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select CapSetId from CapSet where NewId = ? and DocId = ? order by CapSetId"),
        {companyId, docId});
    const qint64 id = rs.empty() ? nextId(cnSet, QStringLiteral("Select max(CapSetId) from CapSet")) : rs[0].toInt();
    if (rs.empty())
        cnSet.execute(QStringLiteral("Insert into CapSet (CapSetId, NewId, DocId) values (?, ?, ?)"),
                      {id, companyId, docId});
    // FldCap1 is not part of FooterCaptions and is blanked with each store. The captions follow it
    // in the order readFooterCaptions uses, so what is stored reads back in the same places.
    cnSet.execute(QStringLiteral("Update CapSet set NewId = ?, DocId = ?, FldCap1 = ?, FldCap2 = ?, FldCap3 = ?, "
                                 "FldCap4 = ?, FldCap5 = ? where CapSetId = ?"),
                  {companyId, docId, QString(), caps[0], caps[1], caps[2], caps[3], id});
    tx.commit();
}

} // namespace vv::settings
