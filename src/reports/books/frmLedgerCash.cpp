#include "reports/books/frmLedgerCash.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "platform/ui/reportlist.h"
#include "reports/books/cashtext.h"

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
    return l;
}

} // namespace

frmLedgerCash::frmLedgerCash(QWidget* parent) : ReportScreen(cashScreen(), parent) {}

void frmLedgerCash::showRun(qint64 runId, qint64 actId, const QDate& from, const QDate& to, CashPeriod period)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    try {
        const QString name = GetFldVal(ctx().gCnMst.get(), QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {actId})
                .toString();
        lblHdng()->setText(QStringLiteral("  Ledger of ") + name + QStringLiteral("  From : ") + from.toString(f)
                           + QStringLiteral("  To : ") + to.toString(f) + QStringLiteral("  "));
        list->clearItems();
        cashLines(ledgerRows(*ctx().gCnWork, runId), period, [this](const std::vector<ScreenLine>& page) { addLines(page); });
    } catch (...) {
        showNamedError(QStringLiteral("(PopListView)"), currentErrInfo());
    }
    if (list->rowCount() > 0)
        list->setSelectedRow(0);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("frmLedgerCash"), [](QWidget* p) { return new frmLedgerCash(p); });
} // namespace

} // namespace vv::reports
