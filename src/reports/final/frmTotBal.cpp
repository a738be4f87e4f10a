#include "reports/final/frmTotBal.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "platform/db/value.h"
#include "platform/ui/reportlist.h"
#include "reports/final/frmActTally.h"
#include "reports/final/totbaltext.h"

namespace vv::reports {

namespace {

ScreenLayout totBalScreen()
{
    ScreenLayout l;
    l.name = QStringLiteral("frmTotBal");
    l.caption = QStringLiteral("Total Balance");
    l.leftTwips = 0;
    l.topTwips = 0;
    l.widthTwips = 11235;
    l.heightTwips = 7155;
    l.headings = {};
    l.listName = QStringLiteral("lvwTotBal");
    l.columns = totBalColumns(QStringLiteral("Debit Amt"), QStringLiteral("Credit Amt"));
    l.idColumn = colTBActId;
    l.printing = false;
    return l;
}

} // namespace

frmTotBal::frmTotBal(QWidget* parent) : ReportScreen(totBalScreen(), parent)
{
    textOpener = [this](const QString& id) { drill(id); };
}

void frmTotBal::showRun(qint64 runId)
{
    try {
        setLines(totBalLines(readTBRun(*ctx().gCnWork, *ctx().gCnMst, runId, TBOrder::ScreenGrouped)));
    } catch (...) {
        showStepError(QStringLiteral("Displaying"), currentErrInfo());
    }
    if (list->rowCount() > 0)
        list->setSelectedRow(0);
}

void frmTotBal::drill(const QString& id)
{
    if (id.size() < 2)
        return;
    const QChar kind = id.front();
    const qint64 key = db::Value(id.mid(1)).toInt();
    DrillDownRequest r;
    r.costId = intCostIdTB;
    if (kind == QLatin1Char('A')) {
        r.level = QStringLiteral("YER");
        r.actId = key;
        r.groupId = GetFldVal(ctx().gCnMst.get(), QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {key})
                        .toInt();
    } else if (kind == QLatin1Char('G')) {
        r.level = QStringLiteral("ACT");
        r.actId = key;
        r.groupId = key;
    } else {
        return;
    }
    showDrillDown(r);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("frmTotBal"), [](QWidget* p) { return new frmTotBal(p); });
} // namespace

} // namespace vv::reports
