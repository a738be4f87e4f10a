/*
 * Consumes the id waiting in the shared context, then lets the clerk's answer decide whether the
 * caller gets it.
 */
#include "common/handover.h"

#include "common/context.h"
#include "platform/ui/messages.h"

namespace vv {

qint64 takeHandedDocument(bool unsaved, const QString& what)
{
    Context& c = ctx();
    const qint64 id = c.gMdlTrnId;
    if (id <= 0)
        return 0;
    // Cleared before the question, so a No also drops the request.
    c.gMdlTrnId = 0;
    if (unsaved
        && ui::MsgBox(QStringLiteral("The %1 on the screen is not saved. Leave it and show the %1 asked for?").arg(what),
                      ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Confirmation Message"))
               != ui::vbYes)
        return 0;
    return id;
}

} // namespace vv
