/*
 * Extends the company picker with one step on OK, which works on the ids of the open company and
 * not on the source ids just picked.
 */
#include "utilities/frmSelCompFur.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "masters/accounts/exciseinterest.h"
#include "platform/ui/messages.h"

namespace vv::utilities {

frmSelCompFur::frmSelCompFur(const QString& folder, QWidget* parent) : frmSelCmpPhrm(folder, parent), strSelPath(folder)
{
    setObjectName(QStringLiteral("frmSelCompFur"));
}

void frmSelCompFur::yearChosen()
{
    Context& c = ctx();
    // Without an open master connection there is nothing to add the account to, and the picker
    // still closes normally.
    if (!c.gCnMst)
        return;
    try {
        masters::ensureExciseInterestAccount(*c.gCnMst, c.gNewId, c.gYearId);
    } catch (...) {
        // The choice stands; the documents that name the account show it missing.
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("(Account 24) ") + e.description, ui::vbInformation,
                   QStringLiteral("Information message"));
    }
}

} // namespace vv::utilities
