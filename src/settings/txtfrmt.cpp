/*
 * Looks up forms and formats in the catalogue and reads or stores a company's text format in
 * PrnFrmt. The catalogue and the company rows come through different connections. The lookups lead
 * from a form's name to its kind and id, from the kind to its formats, and from the form id to the
 * stored format. Rows of the text way of printing are the ones read and written here; template
 * rows in the same table are left alone.
 */
#include "settings/txtfrmt.h"

#include "platform/db/transaction.h"

#include <stdexcept>

namespace vv::settings {

namespace {
// Relies on the column order FormListId, DocId, FormUsrName, which both form queries must keep.
CatalogueForm formOf(const db::Recordset::Row& row)
{
    return {row[0].toInt(), static_cast<int>(row[1].toInt()), row[2].toString()};
}

// Relies on the column order FrmtListId, FrmtUsrName, FrmtDesc in both format queries.
CatalogueFormat formatOf(const db::Recordset::Row& row)
{
    return {row[0].toInt(), row[1].toString(), row[2].toString()};
}
} // namespace

std::vector<CatalogueForm> catalogueForms(db::Connection& cnDatSet)
{
    std::vector<CatalogueForm> forms;
    const db::Recordset rs =
        cnDatSet.query(QStringLiteral("Select FormListId, DocId, FormUsrName from FormList order by FormListId"));
    for (const auto& row : rs.rows())
        forms.push_back(formOf(row));
    return forms;
}

std::optional<CatalogueForm> catalogueFormByName(db::Connection& cnDatSet, const QString& name)
{
    // Both sides are trimmed and put in upper case, so " Invoice " finds "INVOICE". If several
    // forms share a name, the lowest id wins.
    const db::Recordset rs = cnDatSet.query(
        QStringLiteral("Select FormListId, DocId, FormUsrName from FormList where Trim(Ucase(FormUsrName)) = ? "
                       "order by FormListId"),
        {name.trimmed().toUpper()});
    if (rs.empty())
        return std::nullopt;
    return formOf(rs.rows().front());
}

std::vector<CatalogueFormat> formatsOfKind(db::Connection& cnDatSet, int docId)
{
    std::vector<CatalogueFormat> formats;
    const db::Recordset rs = cnDatSet.query(
        QStringLiteral("Select FrmtListId, FrmtUsrName, FrmtDesc from FrmtList where DocId = ? order by FrmtListId"),
        {docId});
    for (const auto& row : rs.rows())
        formats.push_back(formatOf(row));
    return formats;
}

std::optional<CatalogueFormat> formatById(db::Connection& cnDatSet, qint64 frmtListId)
{
    const db::Recordset rs = cnDatSet.query(
        QStringLiteral("Select FrmtListId, FrmtUsrName, FrmtDesc from FrmtList where FrmtListId = ?"), {frmtListId});
    if (rs.empty())
        return std::nullopt;
    return formatOf(rs.rows().front());
}

std::optional<qint64> storedTextFormatOfForm(db::Connection& cnSet, int companyId, qint64 formListId)
{
    // A form can have a template row as well, so the way of printing is part of the condition.
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select FrmtListId from PrnFrmt where FormListId = ? And NewId = ? And OldId = ? "
                       "order by PrnFrmtId"),
        {formListId, companyId, kTextPrinting});
    if (rs.empty())
        return std::nullopt;
    return rs[0].toInt();
}

void storeTextFormat(db::Connection& cnSet, int companyId, int docId, const QString& formatName)
{
    // Both arguments are checked before the transaction opens, so a refused call writes nothing.
    // The trimmed name serves the check; the name is stored as given.
    if (docId <= 0)
        throw std::invalid_argument("a text format needs a document kind");
    if (formatName.trimmed().isEmpty())
        throw std::invalid_argument("a text format needs a name");
    db::Transaction tx(cnSet);
    // A typed name has no link to the catalogue, so both ids are set to 0. A form id held by the
    // row is lost, and storedTextFormatOfForm then no longer finds the row through that form.
    if (cnSet.execute(QStringLiteral("Update PrnFrmt set FrmtName = ?, FrmtListId = 0, FormListId = 0 "
                                     "where NewId = ? And OldId = ? And DocId = ?"),
                      {formatName, companyId, kTextPrinting, docId})
        == 0) {
        // Reached when no row was updated. Max gives Null on an empty table, which makes the first
        // id 1; after a largest id of 12 the new row gets 13.
        const db::Recordset rs = cnSet.query(QStringLiteral("Select Max(PrnFrmtId) from PrnFrmt"));
        const qint64 id = rs.empty() || rs[0].isNull() ? 1 : rs[0].toInt() + 1;
        cnSet.execute(QStringLiteral("Insert into PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtListId, FormListId, "
                                     "FrmtName) values (?, ?, ?, ?, 0, 0, ?)"),
                      {id, companyId, kTextPrinting, docId, formatName});
    }
    tx.commit();
}

} // namespace vv::settings
