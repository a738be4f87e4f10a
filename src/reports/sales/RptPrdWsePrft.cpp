/*
 * Builds a profit run for the ticked product groups, the period and the chosen method, and hands
 * its rows to a list window or to a report template. The constructor adapts the controls that the
 * base window made and adds its own option buttons. run() reads them through request(), has
 * buildRun() fill the rows, and then passes runId() to whichever output is chosen. The build has
 * to come first, because list and template both pick out their rows by that id.
 */
#include "reports/sales/RptPrdWsePrft.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "reports/sales/LVWPrdPrft.h"
#include "services/reports/profit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

// The keys under which date() finds the two pickers; profitLayout() has to declare the dates with
// these same strings.
const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");

CriteriaLayout profitLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptPrdWsePrft");
    l.caption = QStringLiteral("Product Wise Profit");
    l.leftTwips = 1100;
    l.topTwips = 100;
    l.widthTwips = 10125;
    l.heightTwips = 6825;
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kEnd, QStringLiteral("End Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kPrdPrft;
    l.runProperty = QStringLiteral("lSLID");
    return l;
}

ProductTreeSpec profitTree()
{
    ProductTreeSpec t;
    t.godown = false;
    t.unit = false;
    return t;
}

// The parent matters twice: it owns the button, and Qt makes radio buttons under one parent
// exclude each other. That keeps the two methods and the three rates apart as separate choices
// without a button group.
QRadioButton* option(QWidget* parent, const char* name, const char* caption)
{
    auto* o = new QRadioButton(QString::fromLatin1(caption), parent);
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

// The C locale keeps the text the same whatever the regional settings of the machine: 1 April 2024
// gives 01/04/2024.
QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); }

} // namespace

RptPrdWsePrft::RptPrdWsePrft(QWidget* parent) : StockTreeWindow(profitLayout(), profitTree(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar1"));
    optScreen->setText(QStringLiteral("Screen"));
    optPrinter->setText(QStringLiteral("Print Preview"));
    optFile->setText(QStringLiteral("File"));
    cmdClose->setText(QStringLiteral("&Cancel"));
    cmdClose->setObjectName(QStringLiteral("cmdCancel"));
    m_printerPreviews = true;
    // The File output is the fixed PrdWsePrft.doc; there is no name to type.
    txtFileName->setVisible(false);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);

    auto* methods = new QWidget(this);
    auto* m = new QHBoxLayout(methods);
    m->setContentsMargins(0, 0, 0, 0);
    OptAll = option(methods, "OptAll", "All Transactions");
    OptSale = option(methods, "OptSale", "Profit as per Sales");
    m->addWidget(OptAll);
    m->addWidget(OptSale);
    FrRate = new QGroupBox(QStringLiteral("Rate"), this);
    FrRate->setObjectName(QStringLiteral("FrRate"));
    auto* v = new QVBoxLayout(FrRate);
    OptPurRate = option(FrRate, "OptPurRate", "Last Purchase Rate");
    OptMstRate = option(FrRate, "OptMstRate", "Master Purchase Rate");
    OptRvsRate = option(FrRate, "OptRvsRate", "Revised Purchase Rate");
    for (QRadioButton* o : {OptPurRate, OptMstRate, OptRvsRate})
        v->addWidget(o);
    OptAll->setChecked(true);
    OptPurRate->setChecked(true);
    // OptSale has not been toggled yet, and the connection below reports changes only, so the
    // frame is disabled by hand to match the opening method OptAll.
    FrRate->setEnabled(false);
    // Switching the method keeps the chosen basis.
    connect(OptSale, &QRadioButton::toggled, FrRate, &QWidget::setEnabled);
    placeTree({methods, FrRate}, {OptAll, OptSale, OptPurRate, OptMstRate, OptRvsRate});
}

// Checks nothing itself; the period is tested in validate(). The basis is filled in for both
// methods, since a disabled FrRate still holds its choice.
ProfitRequest RptPrdWsePrft::request() const
{
    const Context& c = ctx();
    ProfitRequest r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.yearFrom = c.gFinYrFrom;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    r.subGroups = tree->checkedSubGroups();
    // Last purchase is the fallback of the chain: with OptRvsRate checked the first test fails and
    // the second gives RevisedPurchase; with neither checked, LastPurchase is left.
    r.basis = OptMstRate->isChecked()   ? CostBasis::MasterPurchase
              : OptRvsRate->isChecked() ? CostBasis::RevisedPurchase
                                        : CostBasis::LastPurchase;
    return r;
}

QString RptPrdWsePrft::dateValues() const
{
    return QStringLiteral("From date : ") + dmy(date(kStart)->value()) + QStringLiteral("    To Date : ")
           + dmy(date(kEnd)->value());
}

// Stops at the first failure and puts the focus on the picker to correct. Equal dates pass, so a
// period of one day is allowed.
bool RptPrdWsePrft::validate()
{
    ui::DatePicker* start = date(kStart);
    ui::DatePicker* end = date(kEnd);
    if (!IsValidDate(start->value())) {
        start->setFocus();
        return false;
    }
    if (!IsValidDate(end->value())) {
        end->setFocus();
        return false;
    }
    if (start->value() > end->value()) {
        ui::MsgBox(QStringLiteral("Start Date should not be greater than end date"), ui::vbInformation,
                   QStringLiteral("Billing.."));
        end->setFocus();
        return false;
    }
    return true;
}

void RptPrdWsePrft::run()
{
    Context& c = ctx();
    const ProfitRequest r = request();
    // Read once, because it decides three things that have to agree: the fill function, gDocId and
    // the template name.
    const bool all = OptAll->isChecked();
    const services::stock::KindLists kinds = services::stock::KindLists::fromContext();
    // The lambda returns the id of the new run. When the build fails, Ok ends here with gDocId
    // unchanged and no output started.
    if (!buildRun(
            [&](qint64 previous, const Progress& progress) {
                return (all ? FillPrftAll : FillPrftSale)(*c.gCnYear, *c.gCnMst, *c.gCnWork, kinds, r, previous,
                                                          progress)
                    .runId;
            },
            QStringLiteral("Processing")))
        return;
    c.gDocId = all ? 1 : 2;
    // The bar shown for the build stays up while the rows are shown on the
    // screen; it goes once a template has run.
    pg->setVisible(true);

    if (destination()->output() == Destination::Output::Screen) {
        try {
            // The list is made anew for every run, in the mode of its method,
            // and shown modally: Ok ends when it closes.
            auto* screen = new LVWPrdPrft(c.gDocId);
            m_screen = screen;
            screen->showRun(*c.gCnWork, runId(), r.from, r.to);
            app::runModal(screen);
        } catch (...) {
            // m_screen is a QPointer, so it is null if the window has already gone, and deleting
            // null does nothing. A list that failed while filling is not left behind.
            delete m_screen.data();
            showStepError(QStringLiteral("Processing"), currentErrInfo());
        }
        return;
    }
    TemplateRun t;
    t.templateName = all ? QStringLiteral("RptPrdPrftAll.rpt") : QStringLiteral("RptPrdPrftSale.rpt");
    t.parameters = {{QStringLiteral("DateValues"), dateValues()}};
    // Column and id belong together: they tell the rows of this run from others in PrdPrft.
    t.runColumn = QStringLiteral("PrdPrft.PrdPrftId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work"), QStringLiteral("masters")};
    sendTemplate(t, c.gAppPath + QStringLiteral("/PrdWsePrft.doc"), true);
    pg->setVisible(false);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("RptPrdWsePrft"), [](QWidget* p) { return new RptPrdWsePrft(p); });
} // namespace

} // namespace vv::reports
