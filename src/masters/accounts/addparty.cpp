#include "masters/accounts/addparty.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/liberrors.h"
#include "masters/accounts/frmActMst.h"

namespace vv::masters {

void AddParty(const QString& partyName, int groupId)
{
    try {
        // The one shared account master, open or not.
        auto* w = qobject_cast<frmActMst*>(
            app::WindowRegistry::instance().sharedOrCreate(QStringLiteral("frmActMst"), nullptr));
        if (!w)
            return;
        w->startNewParty(partyName, groupId);
        app::showInMainWindow(w);
    } catch (...) {
        showNamedError(QStringLiteral("Add Party"), currentErrInfo());
    }
}

} // namespace vv::masters
