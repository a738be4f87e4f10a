/*
 * Keeps the list of extra product fields: reading, naming checks, saving and deleting. The readers
 * share one column list and one row converter. Saving and deleting repeat their checks inside the
 * transaction or savepoint that writes, so the answer still holds when the row changes. A refused
 * save leaves by exception, a refused delete by returning false.
 */
#include "services/masters/products/fields.h"

#include "services/masters/products/common.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

namespace vv::masters::products {

namespace {
// The position is the kind stored in PrdFldValId, so reordering the texts would relabel existing
// fields.
const char* const kDialogTexts[kFieldKinds] = {"No Validation", "No Blank & AplphaNumeric", "Non Negative Numeric, can be zero.",
                                               "Numeric value greater than zero.", "Any numeric value"};

// Reads by position, so it relies on the column order of kColumns.
std::vector<FieldRow> rowsOf(const db::Recordset& rs)
{
    std::vector<FieldRow> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString(),
                       static_cast<int>(rs.field(i, 2).toInt())});
    return out;
}

const QString kColumns = QStringLiteral("select PrdFldId, PrdFldName, PrdFldValId from PrdFld ");
} // namespace

// A kind outside 0 to 4 gives an empty text instead of reading past the table.
QString fieldKindDialogText(int kind)
{
    return kind >= 0 && kind < kFieldKinds ? QString::fromLatin1(kDialogTexts[kind]) : QString();
}

QString fieldKindListText(int kind)
{
    return kind == 1 ? QStringLiteral("No Blank & Aplphanumeric") : fieldKindDialogText(kind);
}

std::vector<FieldRow> listFields(db::Connection& mst, int companyId)
{
    return rowsOf(mst.query(kColumns + QStringLiteral("where NewId = ? order by PrdFldName, PrdFldId"), {companyId}));
}

std::vector<FieldRow> listAllFields(db::Connection& mst)
{
    return rowsOf(mst.query(kColumns + QStringLiteral("order by PrdFldId")));
}

std::optional<FieldRow> findField(db::Connection& mst, int id)
{
    const std::vector<FieldRow> rows = rowsOf(mst.query(kColumns + QStringLiteral("where PrdFldId = ?"), {id}));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

bool fieldNameTaken(db::Connection& mst, const QString& name, int exceptId)
{
    if (isBlank(name))
        return false;
    return !mst.query(QStringLiteral("select PrdFldId from PrdFld where upper(trim(PrdFldName)) = upper(trim(?)) "
                                     "and PrdFldId <> ? limit 1"),
                      {name, exceptId})
                .empty();
}

// A refusal is thrown from inside the lambda, so nothing of the save is kept.
int saveField(db::Connection& mst, int companyId, const FieldSave& in)
{
    int id = in.id;
    db::allOrNothing(mst, QStringLiteral("field_save"), [&] {
        if (fieldNameTaken(mst, in.name, in.id))
            refuseSave(in.takenText);
        if (id > 0) {
            // The optional column adds a placeholder between the name and the id, so the
            // parameters are pushed in that same order, with the id last.
            const QString kindSet = in.kind ? QStringLiteral(", PrdFldValId = ?") : QString();
            db::Params params{companyId, in.name};
            if (in.kind)
                params.push_back(*in.kind);
            params.push_back(id);
            // No row updated means the field was deleted meanwhile, which must not pass for a
            // successful save.
            if (mst.execute(QStringLiteral("update PrdFld set NewId = ?, PrdFldName = ?") + kindSet + QStringLiteral(" where PrdFldId = ?"),
                            params)
                == 0)
                refuseSave(QStringLiteral("The field is no longer in the field master."));
        } else {
            id = nextId(mst, QStringLiteral("PrdFld"), QStringLiteral("PrdFldId"));
            mst.execute(QStringLiteral("insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (?, ?, ?, ?)"),
                        {id, companyId, in.name, in.kind.value_or(0)});
        }
    });
    return id;
}

bool fieldInUse(db::Connection& mst, int id)
{
    return !mst.query(QStringLiteral("select PrdDetFldId from PrdDetFld where PrdFldId = ? and PrdDetFldId > 0 limit 1"), {id})
                .empty();
}

// Returning early leaves the transaction uncommitted, and nothing has been written by then.
bool deleteField(db::Connection& mst, int id)
{
    db::Transaction tx(mst);
    if (fieldInUse(mst, id))
        return false;
    mst.execute(QStringLiteral("delete from PrdFld where PrdFldId = ?"), {id});
    tx.commit();
    return true;
}

} // namespace vv::masters::products
