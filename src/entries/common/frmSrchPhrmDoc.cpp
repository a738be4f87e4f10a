/*
 * Lists stored documents by patient and party for choosing one, with the id and a sortable date in
 * zero-width columns. The constructor lays out the columns, query() adapts the last two to the
 * document kind, and texts() must keep the same order.
 */
#include "entries/common/frmSrchPhrmDoc.h"

#include "common/context.h"
#include "platform/ui/reportlist.h"

namespace vv::entries {

namespace {
constexpr int kPurchase = 92;
}

frmSrchPhrmDoc::frmSrchPhrmDoc(QWidget* parent)
    : SingleDocSearchDialog(parent, "frmSrchPhrmDoc", {2000, 1500, 8250, 6060})
{
    lvwDoc->addColumn(QStringLiteral("Doc No"), 800);
    lvwDoc->addColumn(QStringLiteral("Patient Name"), 2300);
    lvwDoc->addColumn(QStringLiteral("Doc Date"), 1200);
    lvwDoc->addColumn(QStringLiteral("SPId"), 0);
    lvwDoc->addColumn(QStringLiteral("DocDate"), 0);
    lvwDoc->addColumn(QStringLiteral("Party Name "), 3000);
    lvwDoc->addColumn(QString(), 0);
    setColumns(ColDocDate, ColSortDate, ColSPId);
}

std::vector<DocSearchRow> frmSrchPhrmDoc::query()
{
    Context& c = ctx();
    // A purchase shows the supplier's bill number; other kinds keep it hidden.
    const bool purchase = c.gDocId == kPurchase;
    // Set at each query, before the connection check, so headings fit the present gDocId even when
    // the list stays empty.
    lvwDoc->headerItem()->setText(ColBillNo, purchase ? QStringLiteral("Party Bill No") : QString());
    lvwDoc->setColWidth(ColParty, purchase ? 2500 : 3000);
    lvwDoc->setColWidth(ColBillNo, purchase ? 1200 : 0);
    if (!c.gCnYear || !c.gCnMst)
        return {};
    return phrmDocRows(*c.gCnYear, *c.gCnMst, {c.gNewId, c.gYearId, c.gDocId});
}

QStringList frmSrchPhrmDoc::texts(const DocSearchRow& r) const
{
    // The bill number is passed for other kinds too; zero width hides it.
    return {r.docNo, r.patName, docDateShown(r.docDate), QString::number(r.id), docDateKey(r.docDate), r.name,
            r.billNo};
}

} // namespace vv::entries
