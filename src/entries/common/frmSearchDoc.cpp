/*
 * Lists stored documents for choosing one. The id and a sortable form of the date sit in
 * zero-width columns, and texts() must give its cells in the order the constructor adds the
 * columns.
 */
#include "entries/common/frmSearchDoc.h"

#include "common/context.h"
#include "platform/ui/reportlist.h"

namespace vv::entries {

frmSearchDoc::frmSearchDoc(QWidget* parent) : SingleDocSearchDialog(parent, "frmSearchDoc", {2500, 1500, 6930, 6060})
{
    lvwDoc->addColumn(QStringLiteral("Doc No"), 1500);
    lvwDoc->addColumn(QStringLiteral("Doc Date"), 1200);
    lvwDoc->addColumn(QStringLiteral("Doc Id"), 0);
    lvwDoc->addColumn(QStringLiteral("Party Name"), 3000);
    lvwDoc->addColumn(QStringLiteral("Sort Date"), 0);
    setColumns(ColDocDate, ColSortDate, ColDocId);
}

std::vector<DocSearchRow> frmSearchDoc::query()
{
    Context& c = ctx();
    // Both connections are dereferenced below, so a missing one yields an empty list.
    if (!c.gCnYear || !c.gCnMst)
        return {};
    return searchDocRows(*c.gCnYear, *c.gCnMst, {c.gNewId, c.gYearId, c.gDocId}, intInd);
}

QStringList frmSearchDoc::texts(const DocSearchRow& r) const
{
    return {r.docNo, docDateShown(r.docDate), QString::number(r.id), r.name, docDateKey(r.docDate)};
}

} // namespace vv::entries
