/*
 * Fills one run of godown stock rows and prints it in either of two arrangements. The dates,
 * group, godown and unit decide which rows are written, while the two report buttons decide just
 * the template, so both arrangements read the same kind of run. validate works through its checks
 * in order and stops at the first refusal. run then gathers the criteria, builds the rows and
 * launches what templateRun describes; templateRun needs the run's number, so the build has to
 * come first.
 */
#include "reports/stock/RptPrdGdnStk.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "reports/common/periodcheck.h"
#include "services/reports/godownstock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>

namespace vv::reports {

namespace {

const QString kFrom = QStringLiteral("DTPFrDt");
const QString kTo = QStringLiteral("DTPToDt");

CriteriaLayout godownLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptPrdGdnStk");
    l.caption = QStringLiteral("Product Stock");
    l.leftTwips = 1500;
    l.topTwips = 1000;
    l.widthTwips = 8370;
    l.heightTwips = 5115;
    l.dates = {{kFrom, QStringLiteral("From Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kTo, QStringLiteral("To Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Valuation;
    l.table = kStkMntGdn;
    l.runProperty = QStringLiteral("lngStkGdnId");
    return l;
}

} // namespace

RptPrdGdnStk::RptPrdGdnStk(QWidget* parent) : StockCriteriaWindow(godownLayout(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    cmdClose->setText(QStringLiteral("C&lose"));
    auto* report = new QGroupBox(QStringLiteral("Report"), this);
    report->setObjectName(QStringLiteral("fraReport"));
    auto* h = new QHBoxLayout(report);
    OptPrdGr = new QRadioButton(QStringLiteral("Product Wise Godown Stock"), report);
    OptPrdGr->setObjectName(QStringLiteral("OptPrdGr"));
    OptGdnGr = new QRadioButton(QStringLiteral("Godown Wise Product Stock"), report);
    OptGdnGr->setObjectName(QStringLiteral("OptGdnGr"));
    h->addWidget(OptPrdGr);
    h->addWidget(OptGdnGr);
    // Radio buttons under one parent exclude each other, so with this one checked at the start
    // exactly one is always on, and templateRun need test no more than OptGdnGr.
    OptGdnGr->setChecked(true);
    QGridLayout* g = criteria();
    // rowCount() is used as the index of a new row, which puts the frame beneath what the grid
    // already holds, across both columns.
    g->addWidget(report, g->rowCount(), 0, 1, 2);
    placeChoices();
    // The report buttons come first in the tab order, then the shared choices in the order
    // choiceTabs gives them.
    std::vector<QWidget*> tabs{OptPrdGr, OptGdnGr};
    for (QWidget* w : choiceTabs())
        tabs.push_back(w);
    orderCriteriaTabs(tabs);
    fitToControls();
}

TemplateRun RptPrdGdnStk::templateRun() const
{
    const auto day = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MM-yyyy")); };
    TemplateRun t;
    // The fill is not told which button is on; changing the arrangement changes the template file
    // and nothing in the rows.
    t.templateName = OptGdnGr->isChecked() ? QStringLiteral("RptGdnPrdStk.rpt") : QStringLiteral("RptPrdGdnStk.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2},
                    {QStringLiteral("DateRange"), QStringLiteral("From %1 To %2")
                                                      .arg(day(date(kFrom)->value()), day(date(kTo)->value()))}};
    t.runColumn = QStringLiteral("StkMntGdn.StkGdnId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

bool RptPrdGdnStk::validate()
{
    if (!checkPeriod(PeriodCheck::ValidDate, date(kFrom), date(kTo)))
        return false;
    // An id of 0 under "Selected" means no group stands behind the text in the box. With "All" the
    // id is not looked at here. The focus goes to the box so that the user can correct it at once.
    if (groups->selected() && groups->id() == 0) {
        ui::MsgBox(QStringLiteral("Please select product group"), ui::vbInformation, QStringLiteral("Message.."));
        groups->CmbSelected->setFocus();
        return false;
    }
    // The file check runs last and is skipped when the godown is refused, so a destination is not
    // looked at for a report that cannot be built.
    return checkGodown() && checkFile();
}

void RptPrdGdnStk::run()
{
    Context& c = ctx();
    GodownStockCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.from = date(kFrom)->value();
    r.to = date(kTo)->value();
    r.groupId = static_cast<long>(groups->id());
    r.godownId = static_cast<int>(godowns->id());
    r.locationId = c.gLocId;
    r.unitChoice = CboUnit->currentIndex();
    // A failed build leaves the method here, before the launch and before the bar is put away. The
    // row source is three databases: year, masters and work.
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return PopStkMntGdn(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(), r,
                                previous, progress);
        },
                  QStringLiteral("PopStkMntGdn")))
        return;
    launch(templateRun());
    // Reached after the launch whatever its outcome, as its result is not used; the bar is hidden
    // and its range put back to a single step.
    pg->setVisible(false);
    pg->setMaximum(1);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("RptPrdGdnStk"), [](QWidget* p) { return new RptPrdGdnStk(p); });
} // namespace

} // namespace vv::reports
