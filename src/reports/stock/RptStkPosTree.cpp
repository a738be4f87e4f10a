/*
 * Builds the stock position for one date over the products chosen in a tree, then sends it to a
 * template. The tree supplies the godown, unit and closing-stock filter, the base window supplies
 * the chosen sub-groups, and run joins them with the date and the context's ids into one criteria
 * object. The waiting message is shared state: validate puts it up, run sets it again, and it is
 * cleared after a successful send and no earlier. templateRun depends on the run built just before
 * it.
 */
#include "reports/stock/RptStkPosTree.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/reports/stockposition.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

namespace vv::reports {

namespace {

const QString kDate = QStringLiteral("DTPDate");

CriteriaLayout positionLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptStkPosTree");
    l.caption = QStringLiteral("Stock Position Report");
    l.leftTwips = 500;
    l.topTwips = 100;
    l.widthTwips = 10950;
    l.heightTwips = 6825;
    l.dates = {{kDate, QStringLiteral("As On Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkPos;
    l.runProperty = QStringLiteral("lngStkPosId");
    return l;
}

ProductTreeSpec positionTree()
{
    ProductTreeSpec t;
    t.godownAllTag = QString();
    t.godownTitle = QStringLiteral("Message..");
    t.source = true;
    t.stockOptions = {QStringLiteral("Show Products with &Zero Stock"), QStringLiteral("Show &Non - Zero Stock Products"),
                      QStringLiteral("Show &All Selected Produtcs"), QStringLiteral("Filter Quantity")};
    t.allAtLoad = true;
    t.compDropsDown = true;
    t.labels = {QStringLiteral("Populating"), QStringLiteral("Node Click"), QStringLiteral("Selection"),
                QStringLiteral("GDN Click"),  QStringLiteral("Validating"), QStringLiteral("Validating"),
                QStringLiteral("Stock Click"), QStringLiteral("Add Record")};
    return t;
}

} // namespace

RptStkPosTree::RptStkPosTree(QWidget* parent) : StockTreeWindow(positionLayout(), positionTree(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    picMsg->setObjectName(QStringLiteral("Picture1"));
    cmdClose->setText(QStringLiteral("C&lose"));
    chkSpec = new QCheckBox(QStringLiteral("Display Report as per Specification"), this);
    chkSpec->setObjectName(QStringLiteral("chkSpec"));
    // The check box is handed over by pointer, so it has to exist before the tree is placed.
    placeTree({chkSpec}, {chkSpec});
}

TemplateRun RptStkPosTree::templateRun() const
{
    TemplateRun t;
    // The specification box affects the template alone; it is not part of the criteria, so the
    // rows are the same for both files.
    t.templateName = chkSpec->isChecked() ? QStringLiteral("RptStkPosSpec.rpt") : QStringLiteral("RptStkPos.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {
        {QStringLiteral("CompAdd2"), ctx().gCompAdd2},
        {QStringLiteral("RptHdng"),
         QStringLiteral("As On Date ") + QLocale::c().toString(date(kDate)->value(), QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("PrdSource"), sourceLine(QStringLiteral("Source of the Product/Supplier : "))},
        {QStringLiteral("Note"), QString()}};
    // The run is tied to the template by table and key column here, in place of setting runColumn
    // and runId directly as the plainer windows do.
    selectRun(t, QStringLiteral("StkPos"), QStringLiteral("StkPosId"));
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

bool RptStkPosTree::validate()
{
    const Context& c = ctx();
    // The message is up before the checks, and stays when one refuses.
    picMsg->setText(QStringLiteral("Generating Report. Please Wait ..."));
    picMsg->setVisible(true);
    ui::DatePicker* asOn = date(kDate);
    const QDate d = asOn->value();
    // Both ends of the year are allowed. For a year from 1 April 2024 to 31 March 2025, 31 March
    // 2025 passes and 1 April 2025 is refused, with the focus put back on the date.
    if (d < c.gFinYrFrom || d > c.gFinYrTo) {
        ui::MsgBox(QStringLiteral("Out of financial year."), ui::vbInformation, QStringLiteral("Validation Message"));
        asOn->setFocus();
        return false;
    }
    // The godown is tested last, once the date is known to lie in the year.
    return tree->checkGodown();
}

// "Populating " + number + " " + description under "Information Message".
void RptStkPosTree::showBuildError(const QString& stepLabel, const ErrInfo& e) const
{
    showNamedError(stepLabel, e);
}

void RptStkPosTree::run()
{
    Context& c = ctx();
    // The tree is read once, so godown, unit and filter all come from the same state of the
    // window.
    const TreeCriteria t = tree->criteria();
    StockPositionCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.date = date(kDate)->value();
    r.subGroups = subGroups();
    r.godownId = t.godownId;
    r.locationId = c.gLocId;
    r.unitChoice = t.unitIndex;
    // A negative option means that none was chosen and is sent as a quantity filter, paired with
    // the comparison of -1 set next. Otherwise the option's number is cast directly, held at 3 at
    // most: 1 stays 1, and 5 would become 3. The option numbers and the order of ClosingFilter
    // therefore have to agree.
    r.closing = t.filter.option < 0 ? ClosingFilter::Quantity : static_cast<ClosingFilter>(std::min(t.filter.option, 3));
    // No option chosen lets no product pass: a comparison that keeps nothing.
    r.comparison = t.filter.option < 0 ? -1 : t.filter.compare;
    // The quantity is passed on whatever the option, leaving it to the fill to use or ignore it.
    r.compareQty = t.filter.quantity;
    picMsg->setText(QStringLiteral("Generating Report. Please Wait ..."));
    // When the build fails the method ends here, with the waiting message still up and no template
    // sent.
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return FillStkPos(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(), r,
                              previous, progress);
        },
                  QStringLiteral("Populating"), BuildError::Own))
        return;
    // The file name is asked for after the rows are written; a refused name
    // ends the Ok with the bar and the message standing.
    // A failed run: its description and number under "Error Message".
    const auto tell = [](const report::ReportError& e) {
        ui::MsgBox(e.description() + QStringLiteral(" : ") + QString::number(e.number()), ui::vbInformation,
                   QStringLiteral("Error Message"));
    };
    if (!sendTemplate(templateRun(), QString(), false, tell)) {
        // The bar and the message are set outright instead of being assumed to be still visible,
        // so the window ends in the same state whatever the send did to them.
        pg->setVisible(true);
        picMsg->setText(QStringLiteral("Generating Report. Please Wait ..."));
        picMsg->setVisible(true);
        return;
    }
    // After a good send the bar is hidden with its range back at one step, and the message loses
    // its text; its visibility is not touched here.
    pg->setVisible(false);
    pg->setMaximum(1);
    picMsg->clear();
}

namespace {
const app::RegisterWindow reg(QStringLiteral("RptStkPosTree"), [](QWidget* p) { return new RptStkPosTree(p); });
} // namespace

} // namespace vv::reports
