/*
 * Puts up the criteria windows of the two product-tree ledgers, builds a ledger run from the
 * choices and shows it on a list screen or through a report template. A row of the static spec
 * table drives each window, and a static initializer registers a factory per row under its name.
 * On Ok, run() turns the controls into a request and hands buildRun() a lambda that writes the
 * lines; the resulting runId() then selects the rows for either output. The period check, the
 * DateValues text and the template sending are shared with the single-product ledger windows.
 */
#include "reports/stock/stockledgertree.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/checktree.h"
#include "platform/ui/datepicker.h"
#include "reports/common/masterchoice.h"
#include "reports/common/templaterun.h"
#include "reports/stock/stockledgerwindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vv::reports {

namespace {

// The layout names the date pickers by these strings and date() finds them again by the same ones,
// so both sides must use the constants.
const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");

CriteriaLayout layoutOf(const StockLedgerTreeSpec& s)
{
    CriteriaLayout l;
    l.name = s.name;
    l.caption = s.caption;
    l.leftTwips = 1100;
    l.topTwips = 100;
    l.widthTwips = 10125;
    l.heightTwips = 6825;
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kEnd, QStringLiteral("End Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkLdgr;
    l.runProperty = QStringLiteral("lSLID");
    return l;
}

} // namespace

const std::vector<StockLedgerTreeSpec>& stockLedgerTreeWindows()
{
    // Built on the first call and never changed afterwards, so the element addresses the
    // registered factories hold stay valid. The first row omits buildLabel and so gets the empty
    // default; run() then names a build failure by okLabel, "Printing". The second row gives
    // "InsertStockRecord" for the build and "Ok Click" for the rest.
    static const std::vector<StockLedgerTreeSpec> specs{
        {QStringLiteral("RptStkLdgrTree"),
         QStringLiteral("Stock Ledger Report"),
         LedgerVariant::Tree,
         &LVWStkLdg(),
         QStringLiteral("From date"),
         QString(),
         {QStringLiteral("(Populating)"), QStringLiteral("(Node Click)"), QStringLiteral("(SelClick)"),
          QStringLiteral("(Gdn Click)"), QStringLiteral("(Validating)"), QString(), QString(), QString()},
         QStringLiteral("Printing")},
        {QStringLiteral("RptFrQtyLdgTree"),
         QStringLiteral("Free Qty Ledger Report"),
         LedgerVariant::FreeQty,
         &LVWFrQtyLdg(),
         QStringLiteral("From Date"),
         QStringLiteral("Free Quantity Ledger Report"),
         {QStringLiteral("(Pop TreeView)"), QStringLiteral("(Tvw NodeClick)"), QStringLiteral("(Sel Click)"),
          QStringLiteral("(Gdn Click)"), QStringLiteral("(Gdn Validating)"), QString(), QString(), QString()},
         QStringLiteral("Ok Click"),
         QStringLiteral("InsertStockRecord")},
    };
    return specs;
}

StockLedgerTreeWindow::StockLedgerTreeWindow(const StockLedgerTreeSpec& spec, QWidget* parent)
    : ReportCriteriaWindow(layoutOf(spec), parent), m_spec(spec)
{
    const Context& c = ctx();
    ProductTreeSpec t;
    t.locationId = c.gLocId;
    t.labels = spec.labels;
    tree = new ProductTreeCriteria(this, t);

    optScreen->setText(QStringLiteral("Screen"));
    optPrinter->setText(QStringLiteral("Print Preview"));
    optFile->setText(QStringLiteral("File"));
    // The File output is the fixed StkLdgr.doc; there is no name to type.
    txtFileName->setVisible(false);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);

    QGridLayout* g = criteria();
    // Read before anything is added, as the rows below are counted from it. With 3 rows present,
    // the godown frame takes row 3 and the unit is expected in row 4; the tree then spans rows 0
    // to 4 and "Select All" sits under it in row 5.
    const int row = g->rowCount();
    g->addWidget(tree->godowns->frame, row, 0, 1, 2);
    addCriterion(QStringLiteral("Unit :"), tree->CboUnit);
    g->addWidget(tree->TvwPrd, 0, 2, row + 2, 1);
    g->addWidget(tree->chSel, row + 2, 2);
    g->setColumnStretch(2, 1);
    tree->TvwPrd->setMinimumWidth(260);
    tree->TvwPrd->setHeaderHidden(true);

    // Without a master connection the window still opens, but the tree is not filled.
    if (c.gCnMst)
        tree->fill(*c.gCnMst, c.gNewId);
    orderCriteriaTabs({tree->godowns->OptAll, tree->godowns->OptSelected, tree->godowns->CmbSelected, tree->CboUnit,
                       tree->TvwPrd, tree->chSel});
}

StockLedgerRequest StockLedgerTreeWindow::request() const
{
    const Context& c = ctx();
    const TreeCriteria t = tree->criteria();
    StockLedgerRequest r;
    r.variant = m_spec.variant;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.locationId = c.gLocId;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    r.godownId = t.godownId;
    // Index 1 is the second unit and 2 the third; 0 falls to the base unit, as does -1 for no
    // selection.
    r.unit = t.unitIndex == 1 ? UnitChoice::Second : t.unitIndex == 2 ? UnitChoice::Third : UnitChoice::Base;
    r.subGroups = t.subGroups;
    return r;
}

QString StockLedgerTreeWindow::dateValues() const
{
    return ledgerDateValues(m_spec.fromWord, date(kStart)->value(), date(kEnd)->value(), tree->criteria().godownId,
                            tree->godownName());
}

bool StockLedgerTreeWindow::validate()
{
    // The godown comes first and ends the check when refused, so the clerk does not get a period
    // message on top of it.
    if (!tree->checkGodown())
        return false;
    return checkLedgerPeriod(date(kStart), date(kEnd));
}

void StockLedgerTreeWindow::run()
{
    Context& c = ctx();
    const StockLedgerRequest r = request();
    const services::stock::KindLists kinds = services::stock::KindLists::fromContext();
    // The lambda borrows r and kinds by reference, so it is good only during this call. A false
    // result ends Ok before any output, since there is no new run to show.
    if (!buildRun(
            [&](qint64 previous, const Progress& progress) {
                return buildStockLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, kinds, r, previous, progress).runId;
            },
            m_spec.buildLabel.isEmpty() ? m_spec.okLabel : m_spec.buildLabel,
            m_spec.buildLabel.isEmpty() ? BuildError::Conventions : BuildError::Named))
        return;

    if (destination()->output() == Destination::Output::Screen) {
        // The list is shown modally: Ok ends when it closes.
        try {
            // The cast gives null when the registry's window is not a LedgerScreen, and then
            // nothing is shown. The rows are loaded by showRun() before the modal loop starts,
            // because runModal() holds this method until the list closes.
            m_screen = qobject_cast<LedgerScreen*>(app::WindowRegistry::instance().create(m_spec.screen->name, nullptr));
            if (m_screen) {
                m_screen->showRun(*c.gCnWork, runId(),
                                  ledgerScreenHeading(*m_spec.screen, r.from, r.to, r.godownId, tree->godownName()));
                app::runModal(m_screen);
            }
        } catch (...) {
            // Deleting null does nothing, so this also serves a failure before the window existed.
            // The QPointer clears itself, and screen() gives nullptr afterwards.
            delete m_screen.data();
            showStepError(m_spec.okLabel, currentErrInfo());
        }
        return;
    }
    TemplateRun t;
    t.templateName = QStringLiteral("RptStkLdgrTree.rpt");
    t.parameters = {{QStringLiteral("DateValues"), dateValues()}};
    // RptHdng is passed only for a row with a heading: the free quantity ledger sends its own
    // title through the template both ledgers share.
    if (!m_spec.heading.isEmpty())
        t.parameters.push_back({QStringLiteral("RptHdng"), m_spec.heading});
    t.runColumn = QStringLiteral("StkLdgr.SLId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work")};
    // Screen has already returned, so what is not File is the second button, captioned "Print
    // Preview"; it goes to the preview and not to a printer.
    const bool file = destination()->output() == Destination::Output::File;
    sendLedgerTemplate(Cr, t, file ? report::Destination::File : report::Destination::Preview,
                       file ? c.gAppPath + QStringLiteral("/StkLdgr.doc") : QString(), m_spec.okLabel);
}

namespace {
// The bool exists for its initializer, which registers the windows while the program's statics are
// set up.
const bool registered = [] {
    for (const StockLedgerTreeSpec& s : stockLedgerTreeWindows()) {
        // The factory copies this pointer to the table's element, which outlives the loop; the
        // window then copies the spec itself.
        const StockLedgerTreeSpec* spec = &s;
        app::WindowRegistry::instance().add(
            s.name, [spec](QWidget* parent) { return new StockLedgerTreeWindow(*spec, parent); });
    }
    return true;
}();
} // namespace

} // namespace vv::reports
