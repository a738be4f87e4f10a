#include "reports/books/frmLedger.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/reportlist.h"
#include "reports/books/ledgertext.h"

#include <QLabel>

namespace vv::reports {

namespace {

ScreenLayout ledgerScreen()
{
    ScreenLayout l;
    l.name = QStringLiteral("frmLedger");
    l.caption = QStringLiteral("Ledger");
    l.headings = {QStringLiteral("lblHdng"), QStringLiteral("lblHdng2")};
    l.columns = ledgerColumns();
    l.idColumn = colTrnId;
    return l;
}

} // namespace

frmLedger::frmLedger(QWidget* parent) : ReportScreen(ledgerScreen(), parent) {}

void frmLedger::showRun(qint64 runId, const QString& heading1, const QString& heading2)
{
    lblHdng()->setText(heading1);
    lblHdng2()->setText(heading2);
    setPrintTitle(heading1 + QStringLiteral(" ") + heading2 + QStringLiteral("~"));
    try {
        setLines(ledgerLines(readLedger(*ctx().gCnWork, runId)));
    } catch (...) {
        showStepError(QStringLiteral("Displaying"), currentErrInfo(), QStringLiteral("INformation message'"));
    }
    if (list->rowCount() > 0)
        list->setSelectedRow(0);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("frmLedger"), [](QWidget* p) { return new frmLedger(p); });
} // namespace

} // namespace vv::reports
