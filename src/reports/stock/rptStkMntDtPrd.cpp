/*
 * Gathers a period, a godown, a unit and a set of ticked products, builds a date-wise movement run
 * from them and runs one report template on it. The constructor creates the controls and then
 * fills them through PopListView, so the lists are read once, when the window opens. On Ok,
 * validate calls ValidForm, and run then reads the controls, has InsertStockRecord store the rows,
 * and runs the template itself on the window's report job Cr instead of leaving that to a shared
 * sender. Failures are shown under a label that names the step.
 */
#include "reports/stock/rptStkMntDtPrd.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/report/reportjob.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "reports/common/masterchoice.h"
#include "services/reports/datewisemovement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");
const QString kFile = QStringLiteral("StkLdgr.txt");

// Column positions in lvwProducts. They must match the order of addColumn and of the row cells in
// PopListView, since run reads the id and name through them.
enum Column { ColCode = 0, ColName = 1, ColId = 2 };

CriteriaLayout dateWiseLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptStkMntDtPrd");
    l.caption = QStringLiteral("Stock Ledger");
    l.leftTwips = 1000;
    l.topTwips = 500;
    l.widthTwips = 9375;
    l.heightTwips = 6045;
    // Neither picker is moved into the year on leaving: Ok checks them.
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, false},
               {kEnd, QStringLiteral("End Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, false}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkMntDtPrd;
    l.runProperty = QStringLiteral("lngStdId");
    return l;
}

QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); }

} // namespace

rptStkMntDtPrd::rptStkMntDtPrd(QWidget* parent) : ReportCriteriaWindow(dateWiseLayout(), parent)
{
    const Context& c = ctx();
    pg->setObjectName(QStringLiteral("PrgBar1"));
    cmdClose->setText(QStringLiteral("C&lose"));
    // The file of this report is fixed: the box is not asked for.
    txtFileName->setVisible(false);
    // The label is found through its buddy, the hidden file box, so its object name does not
    // matter.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == txtFileName)
            l->setVisible(false);

    MasterChoiceSpec g;
    g.frameCaption = QStringLiteral("Godown");
    // The location is a number of the working context, not outside text.
    g.listSql = QStringLiteral("SELECT GdnId, coalesce(GdnName, '') FROM GdnMst WHERE NewId = ? AND LocId = %1 "
                               "ORDER BY GdnName")
                    .arg(c.gLocId);
    // The stored name is trimmed and put in upper case before it is compared, so blanks around it
    // and its letter case make no difference.
    g.lookupSql = QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND upper(trim(GdnName)) = ?");
    g.allClears = false;
    g.idFrom = MasterChoiceSpec::IdFrom::Tag;
    g.notFound = QStringLiteral("Godown name not found in the master.");
    g.pleaseSelect = kSelectGodownName;
    g.failedLookUpLabel = QStringLiteral("(Gdn Validate)");
    godowns = new MasterChoice(this, g);
    godowns->frame->setObjectName(QStringLiteral("fraGdn"));
    godowns->OptAll->setObjectName(QStringLiteral("OptGdn_0"));
    godowns->OptSelected->setObjectName(QStringLiteral("OptGdn_1"));
    godowns->CmbSelected->setObjectName(QStringLiteral("CboGdn"));

    CboUnit = new QComboBox(this);
    CboUnit->setObjectName(QStringLiteral("CboUnit"));
    ui::setDropDownOnFocus(CboUnit);

    auto* products = new QGroupBox(QStringLiteral("    Select Products   "), this);
    products->setObjectName(QStringLiteral("fraProducts"));
    auto* v = new QVBoxLayout(products);
    lvwProducts = new ui::ReportList(products);
    lvwProducts->setObjectName(QStringLiteral("lvwProducts"));
    lvwProducts->setCheckBoxes(true);
    lvwProducts->setMinimumHeight(120);
    chkSelAll = new QCheckBox(QStringLiteral("Select All"), products);
    chkSelAll->setObjectName(QStringLiteral("chkSelAll"));
    v->addWidget(lvwProducts);
    v->addWidget(chkSelAll);

    // rowCount() is read again for each row because every addition makes the grid longer. The
    // order of these calls is therefore the order on the screen: godown, unit, products.
    QGridLayout* grid = criteria();
    grid->addWidget(godowns->frame, grid->rowCount(), 0, 1, 2);
    addCriterion(QStringLiteral("Unit :"), CboUnit);
    grid->addWidget(products, grid->rowCount(), 0, 1, 2);

    // The tick goes one way, from the box to all rows. Nothing here carries a change of a single
    // row back to the box.
    connect(chkSelAll, &QCheckBox::stateChanged, this, [this](int state) {
        const bool on = state != Qt::Unchecked;
        for (int r = 0; r < lvwProducts->rowCount(); ++r)
            lvwProducts->setChecked(r, on);
    });

    // Must come after the godown choice, the unit box and the product list exist, because it fills
    // all three.
    PopListView();
    CboUnit->setCurrentIndex(0);
    orderCriteriaTabs({godowns->OptAll, godowns->OptSelected, godowns->CmbSelected, CboUnit,
                       static_cast<QWidget*>(lvwProducts), chkSelAll});
    placeOutputsBeside();
}

// Loads godowns, units and products in one try block, in that order. An error is shown and ends
// the loading at that point: if the godowns fail, units and products stay unfilled, yet the window
// still opens.
void rptStkMntDtPrd::PopListView()
{
    const Context& c = ctx();
    try {
        godowns->fill(*c.gCnMst, c.gNewId);
        CboUnit->clear();
        // The index of a unit is what run passes as unitChoice, so the order matters.
        CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
        lvwProducts->clearColumns();
        lvwProducts->addColumn(QStringLiteral("Prod. Code"), 1000);
        lvwProducts->addColumn(QStringLiteral("Product Name"), 2650);
        // Zero width keeps the id out of sight while run can still read it from the row.
        lvwProducts->addColumn(QStringLiteral("Product Id"), 0);
        std::vector<QStringList> rows;
        // coalesce turns a missing code or name into an empty text. The rows are collected first
        // and handed to the list in a single call.
        c.gCnMst->forEach(
            QStringLiteral("SELECT coalesce(PrdCode, ''), coalesce(PrdName, ''), PrdId FROM PrdMst WHERE NewId = ? "
                           "ORDER BY PrdName"),
            {c.gNewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                rows.push_back({r[0].toString(), r[1].toString(), QString::number(r[2].toInt())});
                return true;
            });
        lvwProducts->addItems(rows);
    } catch (...) {
        showNamedError(QStringLiteral("(PopListView)"), currentErrInfo());
    }
}

QString rptStkMntDtPrd::dateValues() const
{
    QString s = QStringLiteral("From date : ") + dmy(date(kStart)->value()) + QStringLiteral("  To Date : ")
                + dmy(date(kEnd)->value());
    // An id of 0 or less means that no single godown is selected, and the text then names all of
    // them.
    if (godowns->id() > 0)
        s += QStringLiteral("  For Godown : ") + godowns->CmbSelected->currentText();
    else
        s += QStringLiteral("  For All Godowns");
    return s;
}

// Valid only after buildRun has succeeded, since runId() has to be the run just stored; the
// template is limited to that run through StdId.
TemplateRun rptStkMntDtPrd::templateRun() const
{
    TemplateRun t;
    t.templateName = QStringLiteral("rptStkMntDtPrd.rpt");
    t.parameters = {{QStringLiteral("DateValues"), dateValues()}};
    t.runColumn = QStringLiteral("StkMntDtPrd.StdId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work")};
    return t;
}

// Checks in the order the user fills the form: both dates, their order, then the godown. The first
// failure ends it.
bool rptStkMntDtPrd::ValidForm()
{
    ui::DatePicker* start = date(kStart);
    ui::DatePicker* end = date(kEnd);
    for (ui::DatePicker* d : {start, end}) {
        if (!IsValidDate(d->value())) {
            d->setFocus();
            return false;
        }
    }
    // Equal dates pass, so a period of one day, 01/04/2024 to 01/04/2024, is accepted.
    if (start->value() > end->value()) {
        ui::MsgBox(kDateWiseStartAfterEnd, ui::vbInformation, QStringLiteral("Billing.."));
        return false;
    }
    return godowns->check();
}

bool rptStkMntDtPrd::validate()
{
    // The bar is shown before the checks and stays shown when one refuses.
    pg->setVisible(true);
    return ValidForm();
}

void rptStkMntDtPrd::run()
{
    Context& c = ctx();
    DateWiseCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    r.godownId = static_cast<int>(godowns->id());
    r.locationId = c.gLocId;
    r.unitChoice = CboUnit->currentIndex();
    // Only ticked rows are passed on, in list order, each with its id and name. With no row ticked
    // the list goes on empty.
    for (int i = 0; i < lvwProducts->rowCount(); ++i)
        if (lvwProducts->isChecked(i))
            r.products.push_back({lvwProducts->text(i, ColId).toLong(), lvwProducts->text(i, ColName)});
    // The references captured here are to locals of run, so the function may be used only while
    // buildRun is running.
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return InsertStockRecord(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(), r,
                                     previous, progress);
        },
                  QStringLiteral("InsertStockRecord"), BuildError::Named))
        return;
    // Printer and file are picked out by name; every other output, the screen included, becomes
    // the preview.
    const Destination::Output o = destination()->output();
    const report::Destination dest = o == Destination::Output::Printer ? report::Destination::Printer
                                     : o == Destination::Output::File  ? report::Destination::File
                                                                       : report::Destination::Preview;
    // A job that cannot be made or run (a missing template too) is told in
    // the Ok's words; the bar is hidden all the same.
    try {
        // templateRun() is called inside the try, so an error while the parameters are put
        // together is told in the same way as a failure of the job.
        fillTemplateJob(Cr, templateRun(), dest, c.gAppPath + QLatin1Char('/') + kFile);
        // StkLdgr.txt is to be plain text, so the format must be set before the job runs.
        Cr.setFileFormat(report::FileFormat::Text);
        // Errors can arrive in two ways: the engine reports them to this function, and anything
        // thrown lands in the catch below. Both show the same label.
        report::runReport(Cr, [](const report::ReportError& e) {
            showNamedError(QStringLiteral("(Ok Click)"), ErrInfo{e.number(), e.description(), e.source()});
        });
    } catch (...) {
        showNamedError(QStringLiteral("(Ok Click)"), currentErrInfo());
    }
    pg->setVisible(false);
}

void rptStkMntDtPrd::showUnloadError(const ErrInfo& e) const { showNamedError(QStringLiteral("(Form Unload)"), e); }

namespace {
// Registers the window under its name while the program loads, so it can be opened by that name.
const app::RegisterWindow reg(QStringLiteral("rptStkMntDtPrd"), [](QWidget* p) { return new rptStkMntDtPrd(p); });
} // namespace

} // namespace vv::reports
