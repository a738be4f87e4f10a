/*
 * Builds the ledger screen from a fixed layout and fills it from a run kept in the work database.
 * showRun writes both headings and the print title first, then hands the base screen a row source
 * for the run. A static registration at the end makes the window obtainable by name.
 */
#include "reports/books/frmLedger.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "reports/books/ledgertext.h"
#include "reports/books/runlines.h"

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
    l.longRun = true;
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
        setSource(std::make_unique<LedgerRunLines>(*ctx().gCnWork, runId));
    } catch (...) {
        // The source goes before the message opens, so the new headings do not stand above the
        // lines of an earlier run.
        setSource(nullptr);
        showStepError(QStringLiteral("Displaying"), currentErrInfo(), QStringLiteral("INformation message'"));
    }
}

namespace {
const app::RegisterWindow reg(QStringLiteral("frmLedger"), [](QWidget* p) { return new frmLedger(p); });
} // namespace

} // namespace vv::reports
