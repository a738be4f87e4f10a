/*
 * Finds a document kind's form definition, lists its captioned control rows, stores their Required
 * switches and writes the standard window definitions. The id from customisationOf selects the
 * rows in the two readers, and the row ids they return are what storeRequired updates by. The
 * readers split a definition's rows between them by CtrlType and share one conversion.
 */
#include "settings/customisation.h"

#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

#include <optional>

namespace vv::settings {

qint64 customisationOf(db::Connection& cnSet, int docId)
{
    const db::Recordset rs =
        cnSet.query(QStringLiteral("Select FormDef1Id from FormDef1 where DocId = ? order by FormDef1Id"), {docId});
    return rs.empty() ? 0 : rs[0].toInt();
}

namespace {
// Reads columns by index, so both queries must select id, caption and Required in that order. Two
// rows that both lack a caption give an empty list with none false.
CustomisationSet captioned(const db::Recordset& rs)
{
    CustomisationSet set;
    set.none = rs.empty();
    for (const auto& r : rs.rows()) {
        const QString caption = r[1].toString();
        if (!caption.isEmpty())
            set.rows.push_back({r[0].toInt(), caption, r[2].isNull() ? -1 : static_cast<int>(r[2].toInt())});
    }
    return set;
}
} // namespace

// ifnull keeps the rows whose CtrlType is Null: without it the comparison yields Null and SQL
// drops them.
CustomisationSet readCustomisationFields(db::Connection& cnSet, qint64 formDef1Id)
{
    return captioned(cnSet.query(
        QStringLiteral("Select FormDef2Id, CtrlCaption, Required from FormDef2 where FormDef1Id = ? and "
                       "upper(ifnull(CtrlType, '')) <> 'FG' order by CtrlType, FormDef2Id"),
        {formDef1Id}));
}

// Val sorts by number, so 10 follows 9 and not 1.
CustomisationSet readCustomisationColumns(db::Connection& cnSet, qint64 formDef1Id)
{
    return captioned(cnSet.query(
        QStringLiteral("Select FormDef2Id, CtrlCaption, Required from FormDef2 where FormDef1Id = ? and "
                       "upper(CtrlType) = 'FG' order by Val(CtrlName2), FormDef2Id"),
        {formDef1Id}));
}

void storeRequired(db::Connection& cnSet, const std::vector<RequiredFlag>& flags)
{
    db::Transaction tx(cnSet);
    for (const RequiredFlag& f : flags)
        cnSet.execute(QStringLiteral("Update FormDef2 set Required = ? where FormDef2Id = ?"),
                      {f.required ? 1 : 0, f.formDef2Id});
    tx.commit();
}

void writeCustomisedWindows(db::Connection& cnSet, int companyId, TrappedSteps& step)
{
    // Held in an optional so that it can be opened inside a step yet outlive it; if opening fails,
    // nothing is written.
    std::optional<db::Transaction> tx;
    if (!step([&] { tx.emplace(cnSet); }))
        return;
    for (const CustomisedWindow& w : kCustomisedWindows) {
        const QString name = QString::fromLatin1(w.formName);
        // A definition that cannot be written leaves the others to be written.
        step([&] {
            // Limits a failure to its own window, so the shared transaction can still commit the
            // others.
            db::Savepoint one(cnSet, QStringLiteral("customised_window"));
            // An update count of 0 means the id is missing, and only then is the row inserted.
            if (cnSet.execute(QStringLiteral("Update FormDef1 set NewId = ?, FormName = ?, DocId = ?, FormDef1Ext = ? "
                                             "where FormDef1Id = ?"),
                              {companyId, name, w.docId, QString(), w.formDef1Id})
                == 0)
                cnSet.execute(QStringLiteral("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, FormDef1Ext) "
                                             "values (?, ?, ?, ?, ?)"),
                              {w.formDef1Id, companyId, name, w.docId, QString()});
            one.commit();
        });
    }
    step([&] { tx->commit(); });
}

} // namespace vv::settings
