/*
 * Serves three report windows (slow, fast and non moving items) with one class, the differences
 * being held in a MovingItemsProfile. The constructor lays out the criteria, validate checks them,
 * and run gathers them into a request, has PopTemTbl fill the work table and then launches the
 * template. The run id links the two halves: the build writes rows under it and templateRun
 * selects by it. The same template serves all three reports, so the heading and the sort tell them
 * apart.
 */
#include "reports/stock/RptMovItm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "reports/common/periodcheck.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>

namespace vv::reports {

namespace {

// These names are both the controls' names in the layout and the keys by which date() finds them
// again, so both uses must share the constants.
const QString kFrom = QStringLiteral("DTPFrDt");
const QString kTo = QStringLiteral("DTPToDt");

// Common to the three windows except for name and caption, which come from the profile.
CriteriaLayout movingLayout(const MovingItemsProfile& p)
{
    CriteriaLayout l;
    l.name = p.name;
    l.caption = p.caption;
    l.leftTwips = 1500;
    l.topTwips = 1000;
    l.widthTwips = 8370;
    l.heightTwips = 5115;
    l.dates = {{kFrom, QStringLiteral("From Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kTo, QStringLiteral("To Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Valuation;
    l.table = kTempTbl1;
    l.runProperty = QStringLiteral("lngTempTbl1Id");
    // The bar alone tells the build, and stays until the launch is over.
    l.stepStrip = false;
    l.progressStaysShown = true;
    l.loadStep = QStringLiteral("(Form Load)");
    return l;
}

} // namespace

// The slow and fast reports both sort on TotQty, with opposite signs; the non moving report passes
// an empty sort. The fast report alone insists on a group once "Selected" is chosen, and it alone
// checks its period by YearOuter. The list is a function-local static, so it is ready even when
// the registration below asks for it during static initialisation.
const std::vector<MovingItemsProfile>& movingItemsProfiles()
{
    static const std::vector<MovingItemsProfile> profiles{
        {QStringLiteral("RptSlwMovItm"), QStringLiteral("Slow Moving Items Report"), MovingItems::Slow,
         QStringLiteral("+TotQty"), false, PeriodCheck::YearBounds},
        {QStringLiteral("RptFstMovItm"), QStringLiteral("Fast Moving Items Report"), MovingItems::Fast,
         QStringLiteral("-TotQty"), true, PeriodCheck::YearOuter},
        {QStringLiteral("RptNonMovItm"), QStringLiteral("Non Moving Items Report"), MovingItems::NonMoving, QString(),
         false, PeriodCheck::YearBounds},
    };
    return profiles;
}

// The base class receives the finished layout and the step name, which is "(PopCombo)" for the non
// moving report and "(Populating)" for the other two.
RptMovItm::RptMovItm(const MovingItemsProfile& profile, QWidget* parent)
    : StockCriteriaWindow(movingLayout(profile), parent,
                          profile.which == MovingItems::NonMoving ? QStringLiteral("(PopCombo)")
                                                                  : QStringLiteral("(Populating)")),
      m_profile(profile)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    fileAtLaunch = true;
    launchStep = QStringLiteral("Ok Click");
    cmdClose->setText(QStringLiteral("C&lose"));
    auto* byValue = new QGroupBox(QStringLiteral("Calculate Value By"), this);
    byValue->setObjectName(QStringLiteral("fraVal"));
    // Two methods a row: the window keeps its low height.
    auto* v = new QGridLayout(byValue);
    // The position of a caption is the number that method() returns and the build receives, so
    // reordering these texts would change the valuation behind each button. There must be at least
    // as many captions as OptVal has buttons, as the loop below runs by OptVal's size.
    const char* captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                              "As Per Master Sales Rate"};
    for (size_t i = 0; i < OptVal.size(); ++i) {
        OptVal[i] = new QRadioButton(QString::fromLatin1(captions[i]), byValue);
        OptVal[i]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        // Fills row by row: button 2 goes to row 1, column 0, and button 3 to row 1, column 1.
        v->addWidget(OptVal[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    OptVal[0]->setChecked(true);
    placeChoices();
    QGridLayout* g = criteria();
    // Placed after placeChoices() so that rowCount() gives the first row below the controls
    // already in the grid; the box spans two columns.
    g->addWidget(byValue, g->rowCount(), 0, 1, 2);
    std::vector<QWidget*> tabs = choiceTabs();
    // The valuation buttons follow the other choices in the tab order, as they do on the window.
    tabs.insert(tabs.end(), OptVal.begin(), OptVal.end());
    orderCriteriaTabs(tabs);
    placeOutputsBeside();
    fitToControls();
}

// Returns the index of the checked button. The fallback 0 equals the button checked at
// construction, "Last Purchase Rate".
int RptMovItm::method() const
{
    for (size_t i = 0; i < OptVal.size(); ++i)
        if (OptVal[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

TemplateRun RptMovItm::templateRun() const
{
    // The C locale keeps the dates in the heading independent of the user's regional settings.
    const auto day = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); };
    QString heading = m_profile.caption + QStringLiteral(" From ") + day(date(kFrom)->value()) +
                      QStringLiteral(" To ") + day(date(kTo)->value());
    heading += godowns->id() > 0 ? QStringLiteral("  For Godown : ") + godowns->CmbSelected->currentText()
                                 : QStringLiteral("  For All Godowns");
    TemplateRun t;
    t.templateName = QStringLiteral("RptStkVal.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2}, {QStringLiteral("RptHdng"), heading}};
    t.runColumn = QStringLiteral("TempTbl1.TempTbl1Id");
    // Restricts the template to the rows of the current run, so this must be read after the build.
    t.runId = runId();
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

// Stops at the first failed check: the period, then the godown, then the group.
bool RptMovItm::validate()
{
    if (!checkPeriod(m_profile.periodCheck, date(kFrom), date(kTo)))
        return false;
    if (!checkGodown())
        return false;
    // Without groupRequired, "Selected" with no group found passes here and run() turns it into
    // group 0.
    if (m_profile.groupRequired && groups->selected() && groups->id() == 0) {
        ui::MsgBox(QStringLiteral("Please select the product group name."), ui::vbInformation,
                   QStringLiteral("Validation Message"));
        return false;
    }
    return true;
}

void RptMovItm::run()
{
    Context& c = ctx();
    MovingItemsRequest r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.yearFrom = c.gFinYrFrom;
    r.from = date(kFrom)->value();
    r.to = date(kTo)->value();
    // "Selected" without a group found takes every product, as "All".
    r.groupId = groups->selected() ? static_cast<long>(groups->id()) : 0;
    r.godownId = static_cast<int>(godowns->id());
    r.locationId = c.gLocId;
    r.unitChoice = CboUnit->currentIndex();
    r.method = method();
    // The lambda holds the request by reference, so it may run only while this call is active.
    // When the build returns false nothing is launched.
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return PopTemTbl(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(),
                             m_profile.which, r, previous, progress);
        },
                  QStringLiteral("PopTemTbl"), BuildError::Named)) {
        return;
    }
    // A refused file name leaves the bar as the build left it.
    if (!launch(templateRun(), m_profile.firstSort))
        return;
    pg->setVisible(false);
    pg->setMaximum(1);
}

void RptMovItm::showUnloadError(const ErrInfo& e) const { showNamedError(QStringLiteral("(Form Unload)"), e); }

namespace {
// Adds one factory per profile under the profile's name. Each factory keeps its own copy of the
// profile, so a window can be created long after this loop has ended.
const bool registered = [] {
    for (const MovingItemsProfile& p : movingItemsProfiles())
        app::WindowRegistry::instance().add(p.name, [p](QWidget* parent) { return new RptMovItm(p, parent); });
    return true;
}();
} // namespace

} // namespace vv::reports
