/*
 * Fills the purchase rate table for the chosen product and runs a report template over it. run()
 * settles the destination and file name first, so a missing name ends it before the table is
 * touched; then it fills the table, prepares the job and starts the report. Each step is reached
 * only if the one before it succeeded, and Ok is disabled only after the last.
 */
#include "reports/sales/RptPrdPurRate.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "reports/common/templaterun.h"
#include "services/reports/purchaserates.h"

#include <QLabel>
#include <QPushButton>

namespace vv::reports::sales {

namespace {

CriteriaLayout purRateLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptPrdPurRate");
    l.caption = QStringLiteral("Product Purchase Rate Report");
    l.leftTwips = 3500;
    l.topTwips = 2000;
    l.widthTwips = 5400;
    l.heightTwips = 3600;
    // The shared account picker is set to products here, so the id that run() takes from account()
    // is a product's.
    AccountPickerSpec product;
    product.kind = AccountPickerSpec::Kind::Product;
    l.account = product;
    l.accountLabel = QStringLiteral("Select Product :");
    l.destination = DestinationVariant::Registers;
    l.table = kTmpPurRate;
    l.runProperty = QStringLiteral("lngPurRateRun");
    return l;
}

} // namespace

RptPrdPurRate::RptPrdPurRate(QWidget* parent) : ReportCriteriaWindow(purRateLayout(), parent)
{
    // This window's own captions on the shared frame.
    cmdClose->setText(QStringLiteral("C&lose"));
    // The label is found by its exact text, so a different caption on the shared frame would leave
    // it as it is.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == QLatin1String("File Name"))
            label->setText(QStringLiteral("File Name :"));
    orderTabs();
}

void RptPrdPurRate::run()
{
    report::Destination dest = report::Destination::Preview;
    QString file;
    switch (destination()->output()) {
    case Destination::Output::Screen:
        break;
    case Destination::Output::Printer:
        dest = report::Destination::Printer;
        break;
    case Destination::Output::File: {
        // An empty name would name the program folder itself.
        const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
        if (!path)
            return;
        dest = report::Destination::File;
        file = *path;
        break;
    }
    }
    Context& x = ctx();
    const PurRateRequest r{x.gNewId, x.gYearId, account()->id(), x.gBatchCap, x.gExpiryCap};
    // A fill that fails keeps the previous rows and starts no template.
    if (!buildRun(
            [&](qint64, const Progress& progress) {
                fillTmpPurRate(*x.gCnMst, *x.gCnYear, *x.gCnWork, r, progress);
                return qint64(1);  // the table's one run, emptied on close
            },
            QStringLiteral("Printing")))
        return;
    // No run column or id is set: the table holds a single run, so the template needs no filter.
    TemplateRun t;
    t.templateName = QStringLiteral("\\RptPrdPurRate.rpt");
    t.company = CompanySet::Address;  // CompName to CompPin: no phone line
    t.dataFiles = {QStringLiteral("work"), QStringLiteral("masters")};
    try {
        // A failure here is shown and leaves Ok enabled, so the user can try again in the same
        // window.
        fillTemplateJob(Cr, t, dest, file);
    } catch (...) {
        showStepError(QStringLiteral("Printing"), currentErrInfo(), QStringLiteral("Information message"));
        return;
    }
    report::runReport(Cr);
    // One run per opening.
    cmdOk->setEnabled(false);
}

namespace {
// The lambda returns a value only so that a constant can be initialised with it, which makes the
// registration happen during static initialisation.
const bool registered = [] {
    app::WindowRegistry::instance().add(QStringLiteral("rptPrdPurRate"),
                                        [](QWidget* parent) { return new RptPrdPurRate(parent); });
    return true;
}();
} // namespace

} // namespace vv::reports::sales
