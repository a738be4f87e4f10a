/*
 * Values the stock held on one date by a chosen rate and prints the result. The rate buttons form
 * a numbered list: method turns the checked one into its index, and that number travels to the
 * fill as the valuation method. validate accepts a date inside the financial year that is not
 * later than today. run then builds the rows from the group, godown, unit, location and method,
 * and launches the template with a heading that templateRun composes from the same date and
 * godown.
 */
#include "reports/stock/RptStkVal.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/reports/stockvaluation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

const QString kDate = QStringLiteral("DTPDate");

CriteriaLayout valuationLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptStkVal");
    l.caption = QStringLiteral("Stock Valuation Report");
    l.leftTwips = 1500;
    l.topTwips = 1000;
    l.widthTwips = 8370;
    l.heightTwips = 5115;
    l.dates = {{kDate, QStringLiteral("Stock Value As On Date :"), QStringLiteral("dd/MM/yyyy"),
                DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Valuation;
    l.table = kTempTbl1;
    l.runProperty = QStringLiteral("lngTempTbl1Id");
    return l;
}

} // namespace

RptStkVal::RptStkVal(QWidget* parent) : StockCriteriaWindow(valuationLayout(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    fileAtLaunch = true;
    cmdClose->setText(QStringLiteral("C&lose"));
    auto* byValue = new QGroupBox(QStringLiteral("Calculate Value By"), this);
    byValue->setObjectName(QStringLiteral("fraVal"));
    auto* v = new QVBoxLayout(byValue);
    // The order is significant, because a caption's position is the number passed to the fill: "As
    // Per Master Purchase Rate" stands third and so means method 2. A new rate needs an entry
    // here, a larger OptVal and a larger loop bound together.
    const char* captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                              "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    for (int i = 0; i < 5; ++i) {
        OptVal[static_cast<size_t>(i)] = new QRadioButton(QString::fromLatin1(captions[i]), byValue);
        OptVal[static_cast<size_t>(i)]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        v->addWidget(OptVal[static_cast<size_t>(i)]);
    }
    // With the first rate checked there is a method from the start, and the shared parent keeps
    // the five buttons exclusive.
    OptVal[0]->setChecked(true);

    placeChoices();
    QGridLayout* g = criteria();
    g->addWidget(byValue, g->rowCount(), 0, 1, 2);
    std::vector<QWidget*> tabs = choiceTabs();
    // The rate buttons follow the shared choices in the tab order, as their frame follows them in
    // the grid.
    tabs.insert(tabs.end(), OptVal.begin(), OptVal.end());
    orderCriteriaTabs(tabs);
    // The frames need their height: the window grows to show them whole.
    fitToControls();
}

// Gives the index of the first checked button, so the fourth button yields 3. If none were checked
// the result would be 0, the last purchase rate, and never an invalid number.
int RptStkVal::method() const
{
    for (size_t i = 0; i < OptVal.size(); ++i)
        if (OptVal[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

TemplateRun RptStkVal::templateRun() const
{
    const QDate asOn = date(kDate)->value();
    QString heading = QStringLiteral("Stock Valuation Report As On Date ") +
                      QLocale::c().toString(asOn, QStringLiteral("dd/MM/yyyy"));
    // An id above 0 stands for one godown, whose name is taken from the box; otherwise the heading
    // says all. For 10 June 2024 and no godown it ends in "10/06/2024  For All Godowns".
    heading += godowns->id() > 0 ? QStringLiteral("  For Godown : ") + godowns->CmbSelected->currentText()
                                 : QStringLiteral("  For All Godowns");
    TemplateRun t;
    t.templateName = QStringLiteral("RptStkVal.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2}, {QStringLiteral("RptHdng"), heading}};
    t.runColumn = QStringLiteral("TempTbl1.TempTbl1Id");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

bool RptStkVal::validate()
{
    const Context& c = ctx();
    pg->setVisible(true);
    // Year, month and day at fixed width make text order equal to date order, so the strings can
    // be compared directly: "20240331" comes before "20240401". It also leaves out any time of
    // day.
    const auto day = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("yyyyMMdd")); };
    ui::DatePicker* asOn = date(kDate);
    const QString on = day(asOn->value());
    // The bar shown first stays shown when a check refuses.
    if (on < day(c.gFinYrFrom) || on > day(c.gFinYrTo)) {
        ui::MsgBox(QStringLiteral("Out of financial year."), ui::vbInformation, QStringLiteral("Validation Message"));
        asOn->setFocus();
        return false;
    }
    // Today itself is accepted. On 10 June, 11 June is refused even though it lies inside the
    // financial year, which the check above has already allowed.
    if (on > day(QDate::currentDate())) {
        ui::MsgBox(QStringLiteral("As on Date is greater than currrent date"));
        return false;
    }
    return checkGodown();
}

void RptStkVal::run()
{
    Context& c = ctx();
    StockValuationRequest r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.yearFrom = c.gFinYrFrom;
    r.date = date(kDate)->value();
    // "Selected" without a group found values every product, as "All".
    r.groupId = groups->selected() ? static_cast<long>(groups->id()) : 0;
    r.godownId = static_cast<int>(godowns->id());
    r.locationId = c.gLocId;
    // The unit is sent as its position in the box, so the order of the box's entries has to match
    // what the fill expects.
    r.unitChoice = CboUnit->currentIndex();
    r.method = method();
    // On failure the method returns before the launch, so the template never opens on an
    // unfinished run.
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return buildStockValuation(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(),
                                       r, previous, progress);
        },
                  QStringLiteral("PopTempTbl")))
        return;
    // templateRun is evaluated here, after the build, because it picks up the run's number.
    launch(templateRun());
    pg->setVisible(false);
    pg->setMaximum(1);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("RptStkVal"), [](QWidget* p) { return new RptStkVal(p); });
} // namespace

} // namespace vv::reports
