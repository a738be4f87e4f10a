/*
 * Shows one balance run as a schedule list: the run's rows are read from the work database, turned
 * into list lines and set under a heading that also serves as the print title. The window
 * registers itself by name, so a caller opens it through the registry and then hands it a run with
 * showRun().
 */
#include "reports/final/FrmSchedule.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/reportlist.h"
#include "reports/final/totbaltext.h"

#include <QLabel>

namespace vv::reports {

namespace {

ScreenLayout scheduleScreen()
{
    ScreenLayout l;
    l.name = QStringLiteral("FrmSchedule");
    l.caption = QStringLiteral("Schedule");
    l.leftTwips = 0;
    l.topTwips = 0;
    l.widthTwips = 11235;
    l.heightTwips = 7200;
    l.listName = QStringLiteral("lvwTotBal");
    l.columns = totBalColumns(QStringLiteral("Debit Balance"), QStringLiteral("Credit Balance"));
    l.idColumn = -1;  // no drill-down
    return l;
}

} // namespace

FrmSchedule::FrmSchedule(QWidget* parent) : ReportScreen(scheduleScreen(), parent) {}

void FrmSchedule::showRun(qint64 runId, const QString& title, const QDate& asOn)
{
    const QString heading = title + QStringLiteral(" As on Date : ") + asOn.toString(QStringLiteral("dd-MM-yyyy"));
    lblHdng()->setText(heading);
    setPrintTitle(heading + QStringLiteral("~"));
    try {
        // A failed read is reported here, and the window stays open with its heading already set.
        setLines(scheduleLines(readTBRun(*ctx().gCnWork, *ctx().gCnMst, runId, TBOrder::ScreenGrouped)));
    } catch (...) {
        showStepError(QStringLiteral("Displaying"), currentErrInfo());
    }
    if (list->rowCount() > 0)
        list->setSelectedRow(0);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("FrmSchedule"), [](QWidget* p) { return new FrmSchedule(p); });
} // namespace

} // namespace vv::reports
