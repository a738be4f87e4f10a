/*
 * Sets up the cash ledger screen, which has no print command, and fills it from a run in the work
 * database. showRun looks up the account's name for the heading, then hands over a row source that
 * also carries the day or month period. Both steps share one error path, and a static registration
 * offers the window by name.
 */
#include "reports/books/frmLedgerCash.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "reports/books/cashtext.h"
#include "platform/ui/messages.h"
#include "reports/books/runlines.h"

#include <QLabel>

namespace vv::reports {

namespace {

ScreenLayout cashScreen()
{
    ScreenLayout l;
    l.name = QStringLiteral("frmLedgerCash");
    l.caption = QStringLiteral("Cash Ledger");
    l.columns = cashColumns();
    l.idColumn = cashTrnId;
    l.printing = false;
    l.longRun = true;
    return l;
}

} // namespace

frmLedgerCash::frmLedgerCash(QWidget* parent) : ReportScreen(cashScreen(), parent) {}

void frmLedgerCash::showRun(qint64 runId, qint64 actId, const QDate& from, const QDate& to, CashPeriod period)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    try {
        // The lookup stands inside the try block, so a failed name query ends like a failed fill:
        // no source and one message.
        const QString name = GetFldVal(ctx().gCnMst.get(), QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {actId})
                .toString();
        lblHdng()->setText(QStringLiteral("  Ledger of ") + name + QStringLiteral("  From : ") + from.toString(f)
                           + QStringLiteral("  To : ") + to.toString(f) + QStringLiteral("  "));
        setSource(std::make_unique<LedgerRunLines>(*ctx().gCnWork, runId, period));
    } catch (...) {
        setSource(nullptr);
        // The fill's message names the error number twice.
        const ErrInfo e = currentErrInfo();
        // Error 5 reads "(PopListView) 5 5 " and then its description.
        const QString n = QString::number(e.number);
        ui::MsgBox(QStringLiteral("(PopListView) ") + n + u' ' + n + u' ' + e.description, ui::vbInformation,
                   QStringLiteral("Information Message"));
    }
}

namespace {
const app::RegisterWindow reg(QStringLiteral("frmLedgerCash"), [](QWidget* p) { return new frmLedgerCash(p); });
} // namespace

} // namespace vv::reports
