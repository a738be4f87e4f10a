#include "masters/accounts/addparty.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/liberrors.h"
#include "masters/accounts/frmActMst.h"

namespace vv::masters {

void AddParty(const QString& partyName, int groupId)
{
    try {
        // The one shared account master, open or not, opened as its menu item
        // opens it (with the same right), then switched to the new party: a
        // window loads and settles when it first shows, so the party is
        // entered on the window as it stands on the screen.
        auto* w = qobject_cast<frmActMst*>(app::openRegisteredWindow(QStringLiteral("frmActMst")));
        if (!w)
            return;
        w->startNewParty(partyName, groupId);
    } catch (...) {
        showNamedError(QStringLiteral("Add Party"), currentErrInfo());
    }
}

} // namespace vv::masters
