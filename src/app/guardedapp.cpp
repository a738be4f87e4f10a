#include "app/guardedapp.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/connection.h"
#include "platform/ui/contentwidth.h"
#include "platform/ui/messages.h"

#include <array>
#include <sqlite3.h>

namespace vv::app {

namespace {

constexpr size_t kFiles = 9;

// The company's and the program's connections, in a fixed order.
std::array<db::Connection*, kFiles> connections()
{
    Context& c = ctx();
    return {c.gCnSys.get(), c.gCnDatSet.get(), c.gCnMst.get(), c.gCnSet.get(), c.gCnFrmt.get(),
            c.gCnSec.get(), c.gCnYear.get(), c.gCnWork.get(), c.gCnStkLog.get()};
}

} // namespace

void showUntrappedError(const ErrInfo& e)
{
    const QString cr = QStringLiteral("\r");
    ui::MsgBox(QStringLiteral("Vantrel library detected following error.") + cr + cr + QString::number(e.number)
                   + QStringLiteral(" ") + e.description + cr + cr + supportRequest(),
               ui::vbCritical, QStringLiteral("Vantrel internal error"));
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Every window keeps the size it states, whatever its lists and labels hold.
    ui::keepWindowsToTheirSize();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Which files were inside a transaction as the handler began: only what
    // the handler itself left open is rolled back.
    const std::array<db::Connection*, kFiles> before = connections();
    std::array<bool, kFiles> open{};
    for (size_t i = 0; i < kFiles; ++i)
        open[i] = before[i] && before[i]->inTransaction();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        // A transaction object unwound on the way out has rolled back and let
        // the next writer in already; what is still open was begun bare.
        const std::array<db::Connection*, kFiles> now = connections();
        for (size_t i = 0; i < kFiles; ++i)
            if (now[i] && !(now[i] == before[i] && open[i]) && now[i]->inTransaction())
                sqlite3_exec(now[i]->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        try {
            showUntrappedError(e);
        } catch (...) {
        }
        return true;
    }
}

} // namespace vv::app
