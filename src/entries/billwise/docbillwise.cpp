/*
 * Opens the shared adjustment window on the party item a finished save reports, in new or edited
 * mode as the save's result tells, and waits there until the user closes it. An exception becomes
 * a message here, so the caller learns only whether there was an item to adjust.
 */
#include "entries/billwise/docbillwise.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "platform/ui/messages.h"
#include "services/itemdocs/itemdoc.h"

namespace vv::entries {

bool adjustSavedDocument(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r, const QString& ownEffect,
                         const QString& partyEffect, const QString& errorTitle)
{
    if (r.billwiseActId <= 0 || r.billwiseShrunk)
        return false;
    Context& c = ctx();
    try {
        FrmBilAdjDoc* dlg = FrmBilAdjDoc::instance();
        dlg->PopGrid(c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, r.billwiseActId, ownEffect, c.gLocId,
                     doc.DocId, r.DocPref, r.DocNo, doc.DocDate, doc.dueDate(), partyEffect, r.File1Id,
                     doc.netAmount, r.billwiseEdited ? QStringLiteral("2") : QStringLiteral("1"));
        dlg->exec();
    } catch (...) {
        // Unloading first makes the next instance() load a fresh window; the exception stays
        // readable until this block ends.
        FrmBilAdjDoc::Unload();
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Bill Adjustment ") + QString::number(e.number) + QLatin1Char(' ') + e.description,
                   ui::vbInformation, errorTitle);
    }
    return true;
}

} // namespace vv::entries
