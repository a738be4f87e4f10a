/*
 * Lists one party's documents with tick boxes and hands the ticked ids to the caller through the
 * shared context. The caller sets the party and date before the query runs, because both are
 * passed to it as they stand then.
 */
#include "entries/common/FrmMultiDocSrch.h"

#include "common/context.h"
#include "platform/ui/reportlist.h"

namespace vv::entries {

FrmMultiDocSrch::FrmMultiDocSrch(QWidget* parent) : DocSearchDialog(parent, "FrmMultiDocSrch", {2500, 1500, 6930, 6060})
{
    lvwDoc->addColumn(QStringLiteral("Doc No"), 1500);
    lvwDoc->addColumn(QStringLiteral("Doc Date"), 1200);
    lvwDoc->addColumn(QStringLiteral("DocId"), 0);
    lvwDoc->addColumn(QStringLiteral("Party Name"), 0);
    lvwDoc->addColumn(QStringLiteral("Sort Date"), 0);
    lvwDoc->setCheckBoxes(true);
    setColumns(ColDocDate, ColSortDate, ColDocId);
}

std::vector<DocSearchRow> FrmMultiDocSrch::query()
{
    Context& c = ctx();
    if (!c.gCnYear || !c.gCnMst)
        return {};
    return multiDocRows(*c.gCnYear, *c.gCnMst, {c.gNewId, c.gYearId, c.gDocId}, lngPrtyId, SalDate);
}

QStringList FrmMultiDocSrch::texts(const DocSearchRow& r) const
{
    // The texts follow the order of the addColumn calls; the hidden last one is a date key for
    // sorting.
    return {r.docNo, docDateShown(r.docDate), QString::number(r.id), r.name, docDateKey(r.docDate)};
}

void FrmMultiDocSrch::accept()
{
    if (!hasRows())
        return;  // OK is off while nothing is listed
    std::vector<long>& ids = ctx().gSrchDocIds;
    // Clearing first keeps ids from an earlier search out of this result.
    ids.clear();
    for (int row = 0; row < lvwDoc->rowCount(); ++row)
            if (lvwDoc->isChecked(row))
                ids.push_back(static_cast<long>(rowId(row)));
    DocSearchDialog::accept();
}

void FrmMultiDocSrch::reject()
{
    ctx().gSrchDocIds.clear();
    DocSearchDialog::reject();
}

} // namespace vv::entries
