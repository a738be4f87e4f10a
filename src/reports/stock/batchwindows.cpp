/*
 * Runs two batch-wise reports, a stock summary and a stock ledger, on the shared batch controls.
 * Each window adds its own dates and options, checks them together with the batch choice, fills a
 * table in the year database and launches a template over it. Unlike reports that select their
 * rows by a run number, these templates get none: the fills return a fixed 1 and templateRun sets
 * no run column. The ledger also tidies the opening stock's cost centres before it fills.
 */
#include "reports/stock/batchwindows.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "reports/common/periodcheck.h"
#include "reports/stock/launchtemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>

namespace vv::reports {

namespace {

const QString kFrom = QStringLiteral("DtpFrom");
// The same control name plays opposite parts in the two windows: here it ends the period, while in
// the ledger it starts it. Code that looks a picker up by name has to know which window it is in.
const QString kAsOn = QStringLiteral("DTPFrDt");
const QString kLedgFrom = QStringLiteral("DTPFrDt");
const QString kLedgTo = QStringLiteral("DTPToDt");

// The C locale gives English month names on any machine, so "dd-MMM-yyyy" turns 5 April 2024 into
// "05-Apr-2024".
QString day(const QDate& d, const char* format) { return QLocale::c().toString(d, QLatin1String(format)); }

CriteriaLayout stockLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptPhrmStk");
    l.caption = QStringLiteral("Product Wise Stock Report");
    l.leftTwips = 2000;
    l.topTwips = 2000;
    l.widthTwips = 7020;
    l.heightTwips = 5790;
    // The from date may lie outside the year or after the as-on date.
    l.dates = {{kFrom, QStringLiteral("From Date"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, false},
               {kAsOn, QStringLiteral("Stock As On Date"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kTempTbl;
    // The fill is given the year and masters connections and no work database, which is why this
    // is set and why templateRun lists "year" among its data files.
    l.yearTable = true;
    l.runProperty = QStringLiteral("lngTempTbl");
    return l;
}

CriteriaLayout ledgerLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptPhrmStkLedg");
    l.caption = QStringLiteral("Product Wise Stock Ledger Report");
    l.leftTwips = 2000;
    l.topTwips = 2000;
    l.widthTwips = 7020;
    l.heightTwips = 5010;
    l.dates = {{kLedgFrom, QStringLiteral("From Date"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kLedgTo, QStringLiteral("To Date"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kTempTblLedg;
    l.yearTable = true;
    l.runProperty = QStringLiteral("lngTempTblLedg");
    return l;
}

// The parent matters beyond ownership: radio buttons with the same parent exclude each other, so
// it also decides which group a button belongs to.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

std::vector<QWidget*> joined(std::vector<QWidget*> a, const std::vector<QWidget*>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

RptPhrmStk::RptPhrmStk(QWidget* parent) : BatchCriteriaWindow(stockLayout(), parent)
{
    pg->setObjectName(QStringLiteral("PrBar"));
    const Context& c = ctx();
    std::vector<QWidget*> tabs = placeBatchChoice(false);

    CboGdn = new QComboBox(this);
    CboGdn->setObjectName(QStringLiteral("CboGdn"));
    // The 0 stored with this entry means every godown; run passes it on as the id, and templateRun
    // tests for an id above 0 to choose the title.
    CboGdn->addItem(QStringLiteral("All Godowns"), 0);
    // Without a masters connection the box holds "All Godowns" alone, and the report can still be
    // run.
    if (c.gCnMst)
        c.gCnMst->forEach(QStringLiteral("SELECT GdnId, GdnName FROM GdnMst WHERE NewId = ? ORDER BY GdnName"),
                          {c.gNewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                              CboGdn->addItem(r[1].toString(), r[0].toInt());
                              return true;
                          });
    CboGdn->setCurrentIndex(0);
    ui::setDropDownOnFocus(CboGdn);
    addCriterion(QStringLiteral("Godown"), CboGdn);
    CboUnit = new QComboBox(this);
    CboUnit->setObjectName(QStringLiteral("CboUnit"));
    // The position is what run sends as the unit choice: 0 for base, 1 for second, 2 for third.
    // The captions cannot be reordered without changing that meaning.
    CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
    CboUnit->setCurrentIndex(0);
    ui::setDropDownOnFocus(CboUnit);
    addCriterion(QStringLiteral("Unit :"), CboUnit);

    auto* opts = new QGroupBox(QStringLiteral("Report Options"), this);
    opts->setObjectName(QStringLiteral("fraOptions"));
    auto* g = new QGridLayout(opts);
    optShort = option(opts, "optShort", QStringLiteral("Sho&rt"));
    optDetail = option(opts, "optDetail", QStringLiteral("&Detail"));
    // The value pair gets a parent of its own so that it forms a separate exclusive group.
    // Directly in the frame, choosing "With Value" would uncheck "Short".
    auto* values = new QWidget(opts);
    auto* h = new QHBoxLayout(values);
    h->setContentsMargins(0, 0, 0, 0);
    OptWValue = option(values, "OptWValue", QStringLiteral("&Without Value"));
    OptValue = option(values, "OptValue", QStringLiteral("With &Value"));
    h->addWidget(OptWValue);
    h->addWidget(OptValue);
    g->addWidget(optShort, 0, 0);
    g->addWidget(values, 0, 1);
    g->addWidget(optDetail, 1, 0);
    optShort->setChecked(true);
    OptWValue->setChecked(true);
    criteria()->addWidget(opts, criteria()->rowCount(), 0, 1, 2);

    // The as-on date shows with the detail layout only; it bounds every run.
    ui::DatePicker* asOn = date(kAsOn);
    const auto showAsOn = [this, asOn] {
        asOn->setVisible(optDetail->isChecked());
        // The label is looked up on each call and may be null, in which case the picker alone is
        // shown or hidden.
        if (QLabel* l = labelOf(asOn))
            l->setVisible(optDetail->isChecked());
    };
    // One connection is enough, since toggled fires both when the button goes on and when it goes
    // off.
    connect(optDetail, &QRadioButton::toggled, this, showAsOn);
    // No toggle has happened yet, so the first state is set by hand: "Short" is checked and the
    // as-on date starts hidden.
    showAsOn();

    tabs.insert(tabs.end(), {CboGdn, CboUnit, optShort, OptWValue, OptValue, optDetail});
    orderCriteriaTabs(tabs);
    // Comes last, when every control is in the grid and can be counted in the size.
    fitToControls();
}

TemplateRun RptPhrmStk::templateRun() const
{
    TemplateRun t;
    // Detail is tested first and overrides the value pair: Detail with "With Value" prints
    // RptPhrmStkDet.rpt, Short with "With Value" prints RptPhrmStkVal.rpt, and Short without it
    // prints RptPhrmStk.rpt.
    t.templateName = optDetail->isChecked() ? QStringLiteral("RptPhrmStkDet.rpt")
                     : OptValue->isChecked() ? QStringLiteral("RptPhrmStkVal.rpt")
                                             : QStringLiteral("RptPhrmStk.rpt");
    t.company = CompanySet::Registers;
    // The three values go in with a single arg call, so a percent mark inside a unit's text is not
    // taken for a placeholder. An example is " From 01-Apr-2024 to 10-Jun-2024 for Base Unit".
    const QString period = QStringLiteral(" From %1 to %2 for %3")
                               .arg(day(date(kFrom)->value(), "dd-MMM-yyyy"), day(date(kAsOn)->value(), "dd-MMM-yyyy"),
                                    CboUnit->currentText());
    const QString title = CboGdn->currentData().toInt() > 0
                              ? QStringLiteral("Batch Number Wise Stock Summary of Godown ") + CboGdn->currentText() + period
                              : QStringLiteral("Batch Number Wise Stock Summary of All Godowns") + period;
    // FrDate carries the whole title here, whereas the ledger sends a plain date under the same
    // parameter name.
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2}, {QStringLiteral("FrDate"), title}};
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("year")};
    return t;
}

bool RptPhrmStk::validate()
{
    ui::DatePicker* asOn = date(kAsOn);
    // Tested even while the picker is hidden, because the date still bounds the short report.
    if (!IsValidDate(asOn->value())) {
        asOn->setFocus();
        return false;
    }
    return checkBatch();
}

void RptPhrmStk::run()
{
    const Context& c = ctx();
    BatchStockCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.choice = batchChoice();
    r.from = date(kFrom)->value();
    r.asOn = date(kAsOn)->value();
    // Sent apart from the from date, which need not lie in the year and so cannot stand for its
    // start.
    r.yearStart = c.gFinYrFrom;
    r.godownId = CboGdn->currentData().toInt();
    r.godownName = CboGdn->currentText();
    r.unitChoice = CboUnit->currentIndex();
    r.zeroStock = ChZeroStk->isChecked();
    // The earlier run's number is left unnamed because nothing uses it, and the 1 returned merely
    // reports a finished fill. A failure inside the fill shows as built being false.
    const bool built = buildRun(
        [&](qint64, const Progress& progress) {
            FillBatchStock(*c.gCnYear, *c.gCnMst, r, progress);
            return qint64(1);
        },
        QStringLiteral("Processing"));
    pg->setVisible(false);
    if (built)
        launchTemplate(*this, templateRun());
}

RptPhrmStkLedg::RptPhrmStkLedg(QWidget* parent) : BatchCriteriaWindow(ledgerLayout(), parent)
{
    pg->setObjectName(QStringLiteral("PrBar"));
    // The captions come from the context here, and the batch controls are the whole of the tab
    // list, as this window adds no inputs besides its dates.
    orderCriteriaTabs(placeBatchChoice(true));
    lblRpt = new QLabel(this);
    lblRpt->setObjectName(QStringLiteral("lblRpt"));
    criteria()->addWidget(lblRpt, criteria()->rowCount(), 0, 1, 2);
    placeOutputsBeside();
}

TemplateRun RptPhrmStkLedg::templateRun() const
{
    TemplateRun t;
    t.templateName = QStringLiteral("RptPhrmStkLedg.rpt");
    t.company = CompanySet::Registers;
    // The period is sent as two separate parameters, each as "dd/MM/yyyy", in place of one
    // composed title.
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2},
                    {QStringLiteral("FrDate"), day(date(kLedgFrom)->value(), "dd/MM/yyyy")},
                    {QStringLiteral("ToDate"), day(date(kLedgTo)->value(), "dd/MM/yyyy")}};
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("year")};
    return t;
}

bool RptPhrmStkLedg::validate()
{
    // The from date is tested before the to date, and the first one refused takes the focus and
    // ends the check.
    for (ui::DatePicker* d : {date(kLedgFrom), date(kLedgTo)})
        if (!IsValidDate(d->value())) {
            d->setFocus();
            return false;
        }
    // Equal dates pass, so a ledger for a single day can be printed; from 6 April to 5 April is
    // refused.
    if (date(kLedgFrom)->value() > date(kLedgTo)->value()) {
        ui::MsgBox(QString::fromLatin1(kToBeforeFrom));
        return false;
    }
    return checkBatch();
}

void RptPhrmStkLedg::run()
{
    const Context& c = ctx();
    // Opening stock without a cost centre is moved to the first before every
    // run, committed on its own; a failure is reported and the run goes on.
    try {
        normaliseOpeningCostCentre(*c.gCnYear);
    } catch (...) {
        // The error is read inside the handler, while the exception is still the current one.
        showNamedError(QStringLiteral("(Printing)"), currentErrInfo());
    }
    BatchLedgerCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.locationId = c.gLocId;
    r.choice = batchChoice();
    r.from = date(kLedgFrom)->value();
    r.to = date(kLedgTo)->value();
    r.yearStart = c.gFinYrFrom;
    // The zero-stock box is read separately, as batchChoice does not include it.
    r.zeroStock = ChZeroStk->isChecked();
    const bool built = buildRun(
        [&](qint64, const Progress& progress) {
            FillBatchLedger(*c.gCnYear, *c.gCnMst, r, progress);
            return qint64(1);
        },
        QStringLiteral("Populating"), BuildError::Named);
    pg->setVisible(false);
    // The launch is tried after a successful build alone, and the label takes the report's file
    // name when the launch succeeds. Otherwise it keeps the name of the last report that did.
    if (built && launchTemplate(*this, templateRun(), tellAsStep(QStringLiteral("Printing"))))
        lblRpt->setText(Cr.reportFileName());
}

namespace {
// Each name equals the one in its window's layout, and the parent passed in becomes the owner of
// the new window.
const app::RegisterWindow regStk(QStringLiteral("RptPhrmStk"), [](QWidget* p) { return new RptPhrmStk(p); });
const app::RegisterWindow regLedg(QStringLiteral("RptPhrmStkLedg"), [](QWidget* p) { return new RptPhrmStkLedg(p); });
} // namespace

} // namespace vv::reports
