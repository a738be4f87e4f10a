/*
 * Prints challans pending over a chosen period by filling a run of rows and then pointing a report
 * template at it. The window's shape comes from pendingLayout; validate tests the two dates, and
 * run copies them with the company and year ids into the criteria of the fill. templateRun reads
 * the same date pickers again for the heading and takes the run's number from runId(), so run
 * calls it after buildRun has succeeded.
 */
#include "reports/stock/RptPendDC.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "reports/common/periodcheck.h"
#include "reports/stock/launchtemplate.h"
#include "services/reports/pendingchallans.h"

#include <QGroupBox>
#include <QLocale>
#include <QProgressBar>

namespace vv::reports {

namespace {

const QString kFrom = QStringLiteral("DTPFrDt");
const QString kTo = QStringLiteral("DTPToDt");

CriteriaLayout pendingLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptPendDC");
    l.caption = QStringLiteral("Pending DC Report");
    l.leftTwips = 2500;
    l.topTwips = 1500;
    l.widthTwips = 5340;
    l.heightTwips = 3540;
    l.dates = {{kFrom, QStringLiteral("From Date"), QStringLiteral("dd-MM-yyyy"), DateDefault::YearStart, true},
               {kTo, QStringLiteral("To Date"), QStringLiteral("dd-MM-yyyy"), DateDefault::Today, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kSPTmp;
    l.runProperty = QStringLiteral("lngTmpId");
    l.barAwaitsUnits = true;
    return l;
}

} // namespace

RptPendDC::RptPendDC(QWidget* parent) : ReportCriteriaWindow(pendingLayout(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar1"));
    if (auto* frame = findChild<QGroupBox*>(QStringLiteral("frDest")))
        frame->setTitle(QStringLiteral("Out Put"));
    orderTabs();
    placeOutputsBeside();
}

bool RptPendDC::validate() { return checkPeriod(PeriodCheck::YearEach, date(kFrom), date(kTo)); }

TemplateRun RptPendDC::templateRun() const
{
    // The C locale keeps the heading the same under any regional setting: 5 April 2024 gives
    // "05/04/2024", though the pickers themselves show dashes.
    const auto day = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); };
    TemplateRun t;
    t.templateName = QStringLiteral("RptPendDC.rpt");
    t.company = CompanySet::Phone1;
    t.parameters = {{QStringLiteral("RptHdng"), QStringLiteral("Pending DC Report from %1 to %2")
                                                    .arg(day(date(kFrom)->value()), day(date(kTo)->value()))}};
    t.runColumn = QStringLiteral("SPTmp.TmpId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("year"), QStringLiteral("work"), QStringLiteral("masters")};
    return t;
}

void RptPendDC::run()
{
    const Context& c = ctx();
    const PendingChallanCriteria r{c.gNewId, c.gYearId, date(kFrom)->value(), date(kTo)->value()};
    // The fill reads the year database and the work database through the context, and its return
    // value is the number of the run. The lambda holds the criteria by reference, so they must
    // outlive this call.
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) { return FillPendDC(*c.gCnYear, *c.gCnWork, r, previous, progress); },
        QStringLiteral("Printing"));
    // The bar goes away whether or not the rows were built; the template is launched for a
    // finished run alone.
    pg->setVisible(false);
    if (built)
        launchTemplate(*this, templateRun());
}

namespace {
const app::RegisterWindow reg(QStringLiteral("RptPendDC"), [](QWidget* p) { return new RptPendDC(p); });
} // namespace

} // namespace vv::reports
