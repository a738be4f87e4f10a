/*
 * Collects the criteria of a two-sided statement, builds its run in the work database and hands
 * that run to the chosen output. StatementWindow holds the common frame: run() fixes the cost
 * centre, calls the derived build() and goes on to an output only when that succeeds. RptPNL and
 * RptBS supply the dates, the build request, the text layout and the viewer window. The run id
 * kept through buildRun() links these steps, and closing the window drops the run.
 */
#include "reports/final/RptPNL.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "reports/common/textreport.h"
#include "reports/final/FrmPNL.h"
#include "reports/final/statementtext.h"
#include "services/reports/stkset.h"
#include "services/valuation/valuation.h"
#include "platform/ui/progressstep.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace vv::reports {

namespace {

CriteriaLayout statementLayout(const QString& name, const QString& caption, int height,
                               std::vector<DatePickerSpec> dates)
{
    CriteriaLayout l;
    l.name = name;
    l.caption = caption;
    l.leftTwips = 2500;
    l.topTwips = 700;
    l.widthTwips = 6900;
    // The shell makes the frame no lower than the controls need.
    l.heightTwips = height;
    l.costCentre = true;
    l.dates = std::move(dates);
    l.destination = DestinationVariant::Statements;
    l.table = kPLStd;
    l.runProperty = QStringLiteral("lngPLStdId");
    // The strip keeps the build's last step and the bar its end.
    l.progressStaysShown = true;
    return l;
}

// The stock boxes take the digits, "." and "/" (codes 46 to 57), Backspace
// and Enter; what is read from them is a number that fits.
void stockBoxKeys(QLineEdit* box, const QString& label)
{
    ui::setNumberBox(box, ui::NumberRule{label});
    ui::onFocus(box, [box] { box->selectAll(); });
}

bool stockBoxesTaken(QLineEdit* opening, QLineEdit* closing)
{
    // The closing box is checked only once the opening one has passed, so one Ok complains about
    // one box at most.
    return ui::checkNumber(opening) && ui::checkNumber(closing);
}

// A text print sent to the company's printer; its failures as the Parts of
// the statements name them.
void sendText(const TextReport& report, const QStringList& lines)
{
    try {
        SetLocFldr(ctx().gNewId);
        if (!printTextReport(report, lines))
            ui::MsgBox(QStringLiteral("Network Error."), ui::vbCritical, QStringLiteral("Message"));
    } catch (...) {
        // Whatever was thrown ends here as a message, so run() simply returns afterwards. Numbers
        // other than 52, 13 and 76 are shown with their own description.
        const ErrInfo e = currentErrInfo();
        if (e.number == 52)
            ui::MsgBox(QStringLiteral("Invalid Printer Name."), ui::vbCritical, QStringLiteral("Message"));
        else if (e.number == 13 || e.number == 76)
            ui::MsgBox(QStringLiteral("Network Error."), ui::vbCritical, QStringLiteral("Message"));
        else
            ui::MsgBox(QString::number(e.number) + QStringLiteral("\n") + e.description, ui::vbCritical,
                       QStringLiteral("Error"));
    }
}

// Fills what the templates of both statements share. onDate is finished text, so a period and a
// single date fit the same parameter; RptBS adds one more parameter to the result.
TemplateRun twoSidedTemplate(const QString& name, qint64 runId, const QString& onDate)
{
    const Context& c = ctx();
    TemplateRun t;
    t.templateName = name;
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("Address"), c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2},
                    {QStringLiteral("City"), c.gCompCity + QStringLiteral(" - ") + c.gCompPin},
                    {QStringLiteral("OnDate"), onDate}};
    t.runColumn = QStringLiteral("PLStd.PLStdId");
    t.runId = runId;
    t.dataFiles = {QStringLiteral("work")};
    return t;
}

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// ---- the frame of both ------------------------------------------------------

StatementWindow::StatementWindow(CriteriaLayout layout, QWidget* parent)
    : ReportCriteriaWindow(std::move(layout), parent)
{
    chkDet = new QCheckBox(QStringLiteral("&Show detail"), this);
    chkDet->setObjectName(QStringLiteral("chkDet"));
    // rowCount() as the row index appends a new row: a grid with rows 0 to 4 returns 5, and the
    // widget lands below everything the base window placed.
    criteria()->addWidget(chkDet, criteria()->rowCount(), 1);
    TxtOpStk = new QLineEdit(this);
    TxtOpStk->setObjectName(QStringLiteral("TxtOpStk"));
    addCriterion(QStringLiteral("Opening Stock Value"), TxtOpStk);
    TxtClStk = new QLineEdit(this);
    TxtClStk->setObjectName(QStringLiteral("TxtClStk"));
    addCriterion(QStringLiteral("Cosing Stock Value"), TxtClStk);
    cmdCal = new QPushButton(QStringLiteral("C&alculate Stock Values"), this);
    cmdCal->setObjectName(QStringLiteral("cmdCal"));
    criteria()->addWidget(cmdCal, criteria()->rowCount(), 1);
    // The number rules are set here, before the derived constructors fill the boxes with their
    // starting values.
    stockBoxKeys(TxtOpStk, QStringLiteral("Opening Stock Value"));
    stockBoxKeys(TxtClStk, QStringLiteral("Closing Stock Value"));
    connect(cmdCal, &QPushButton::clicked, this, &StatementWindow::cmdCal_Click);
    orderCriteriaTabs({chkDet, TxtOpStk, TxtClStk, cmdCal});
}

// Values the stock at openingDate() and at closingDate() and puts both results in the boxes. It
// uses the cost centre chosen at this moment, not m_runCost, which belongs to the last Ok. The
// figures are only shown here; storing them is left to build().
void StatementWindow::cmdCal_Click()
{
    Context& c = ctx();
    const ui::ProgressStep shown(pg);
    const auto progress = [this](int value, int maximum) {
        // The maximum goes in first because QProgressBar ignores a value outside its range: step
        // 150 of 200 would be lost while the maximum still stood at 100.
        pg->setMaximum(maximum);
        pg->setValue(value);
    };
    const double op = GetStkVal(c.gCnMst.get(), c.gCnYear.get(), openingDate(), 1, 0, 0, 1, unitChoice(), costId(),
                                QStringLiteral("OP"), progress);
    TxtOpStk->setText(FmtNum(op, 0));
    const double cl = GetStkVal(c.gCnMst.get(), c.gCnYear.get(), closingDate(), 1, 0, 0, 1, unitChoice(), costId(),
                                QStringLiteral("CL"), progress);
    TxtClStk->setText(FmtNum(cl, 0));
    focusNextChild();
}

// Reads the rows of the current run afresh on each call and leaves the layout to the derived
// textOf(). The rows come from the run, but the dates printed with them come from the window.
QStringList StatementWindow::text(int startPage) const
{
    return textOf(readStatementRows(*ctx().gCnWork, runId()), {destination()->pageLines(), startPage});
}

void StatementWindow::closeEvent(QCloseEvent* e)
{
    // The id is taken before the base handler runs, so the drop does not depend on what that
    // handler leaves behind. Only an accepted close with a run (id not 0) drops rows; a refused
    // close keeps the window and its run usable. A failed drop is swallowed, since an exception
    // must not leave a Qt event handler and the close should still go through.
    const qint64 run = runId();
    ReportCriteriaWindow::closeEvent(e);
    if (e->isAccepted() && run != 0) {
        try {
            dropStatementRun(*ctx().gCnWork, run);
        } catch (...) {
        }
    }
}

void StatementWindow::run()
{
    Context& c = ctx();
    // Taken once, before build(), because build() and toScreen() both read it: the figures and the
    // viewer then carry the same cost centre even if the choice on the window changes later.
    m_runCost = costId();
    if (!build())
        return;
    switch (destination()->output()) {
    case Destination::Output::Screen:
        toScreen();
        return;
    case Destination::Output::Printer: {
        // Without a first page nothing is printed, but the run built above stays until it is
        // replaced or the window closes.
        const std::optional<int> first = destination()->firstPage();
        if (!first)
            return;
        if (destination()->textMode()) {
            sendText({textFileName(), TextFolder::Print, TextPrinter::Company}, text(*first));
            return;
        }
        runTemplate(Cr, templateRun(), report::Destination::Printer);
        return;
    }
    case Destination::Output::File:
        // Without a path the branch is skipped quietly. The starting page is asked for only after
        // the path, and no file is written without it.
        if (const std::optional<QString> path = destination()->filePath(c.gAppPath)) {
            try {
                const std::optional<int> start = destination()->filePage();
                if (!start)
                    return;
                // The file is the name typed, with no extension added.
                writeTextReportAsNamed(*path, text(*start));
            } catch (...) {
                showStepError(QStringLiteral("Printing"), currentErrInfo());
            }
        }
        return;
    }
}

// ---- profit and loss ---------------------------------------------------------

RptPNL::RptPNL(QWidget* parent)
    : StatementWindow(statementLayout(QStringLiteral("RptPNL"), QStringLiteral("Profit & Loss Report"), 6165,
                                      {{QStringLiteral("DTPFrDt"), QStringLiteral("From Date"),
                                        QStringLiteral("dd-MMM-yyyy"), DateDefault::YearStart, true},
                                       {QStringLiteral("DTPToDt"), QStringLiteral("To Date"),
                                        QStringLiteral("dd-MMM-yyyy"), DateDefault::GoToToday, true}}),
                      parent)
{
    const Context& c = ctx();
    // The boxes start with the pair last stored for this company and year, or with 0 in both when
    // nothing is stored.
    const std::optional<StkSetValues> stored = ReadStkSet(*c.gCnSet, c.gNewId, c.gYearId);
    TxtOpStk->setText(stored ? db::numberText(stored->opening) : QStringLiteral("0"));
    TxtClStk->setText(stored ? db::numberText(stored->closing) : QStringLiteral("0"));
}

QDate RptPNL::from() const { return date(QStringLiteral("DTPFrDt"))->value(); }
QDate RptPNL::to() const { return date(QStringLiteral("DTPToDt"))->value(); }

// Both dates are tested before they are compared, and the first one that fails gets the focus.
// Equal dates pass, so a period of one day is allowed; only a From Date after the To Date is
// refused. The stock boxes are checked last.
bool RptPNL::validate()
{
    for (ui::DatePicker* d : {date(QStringLiteral("DTPFrDt")), date(QStringLiteral("DTPToDt"))})
        if (!IsValidDate(d->value())) {
            d->setFocus();
            return false;
        }
    if (from() > to()) {
        ui::MsgBox(QStringLiteral("From Date can not be greater than To Date"), ui::vbInformation,
                   QStringLiteral("Message"));
        date(QStringLiteral("DTPFrDt"))->setFocus();
        return false;
    }
    return stockBoxesTaken(TxtOpStk, TxtClStk);
}

bool RptPNL::build()
{
    Context& c = ctx();
    PNLRequest r;
    r.from = from();
    r.to = to();
    r.costId = m_runCost;
    r.detail = chkDet->isChecked();
    r.openingStock = stockBoxValue(TxtOpStk->text());
    r.closingStock = stockBoxValue(TxtClStk->text());
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.yearFrom = c.gFinYrFrom;
    try {
        // Stored before the build, and a failure stops the step, so no profit and loss run is
        // built on stock values that were not saved. RptBS::build() has to work the other way
        // round.
        SaveStkSet(*c.gCnSet, c.gNewId, c.gYearId, r.openingStock, r.closingStock);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    // The lambda returns the id of the new run, which runId() gives to the outputs afterwards. It
    // captures r by reference, so it must be called before build() returns.
    return buildRun(
        [&](qint64 previous, const Progress& progress) {
            return BuildPNL(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("Building Profit & Loss"));
}

QStringList RptPNL::textOf(const std::vector<StatementRow>& rows, const PageChoice& pages) const
{
    return PrintPNLText(rows, from(), to(), pages);
}

// The whole period travels in the one OnDate text, for example "From 01/04/2024  To 30/06/2024".
TemplateRun RptPNL::templateRun() const
{
    return twoSidedTemplate(QStringLiteral("RptPNL.rpt"), runId(),
                            QStringLiteral("From ") + dmy(from()) + QStringLiteral("  To ") + dmy(to()));
}

void RptPNL::toScreen()
{
    // The cast gives null when no window was opened or when it is of another class, and then
    // nothing is shown. The statement kind and the cost centre are set before showRun() fills the
    // viewer.
    if (auto* screen = qobject_cast<FrmPNL*>(app::openRegisteredWindow(QStringLiteral("FrmPNL")))) {
        screen->strPLBS = QStringLiteral("PNL");
        screen->intCostIdPNL = m_runCost;
        screen->showRun(runId(), from(), costText());
    }
}

// ---- balance sheet -------------------------------------------------------------

RptBS::RptBS(QWidget* parent)
    : StatementWindow(statementLayout(QStringLiteral("RptBS"), QStringLiteral("Balance Sheet"), 5835,
                                      {{QStringLiteral("DTPFrDt"), QStringLiteral("As On Date"),
                                        QStringLiteral("dd-MMM-yyyy"), DateDefault::GoToToday, true}}),
                      parent)
{
    optPrinter->setText(QStringLiteral("&Print / Preview"));
    // Never shown or placed in the layout: the box only carries the profit from build() to
    // templateRun().
    txtHidPNL = new QLineEdit(this);
    txtHidPNL->setObjectName(QStringLiteral("txtHidPNL"));
    txtHidPNL->setVisible(false);
    const Context& c = ctx();
    const std::optional<StkSetValues> stored = ReadBSStkVal(*c.gCnSet, c.gNewId, c.gYearId);
    TxtClStk->setText(FmtNum(stored ? stored->closing : 0.0, 0));
    // The opening balance of account 14 as entered; empty when there is none.
    const db::Recordset op = c.gCnYear->query(
        QStringLiteral("Select Sum(OpAmt) from OpBal where ActId = 14 and NewId = ? and OldId = ?"), {c.gNewId, c.gYearId});
    // Sum over no matching rows gives one row holding null, so the null test is what catches a
    // missing opening balance. The test for no rows comes first because front() needs a row.
    const bool none = op.rows().empty() || op.rows().front()[0].isNull();
    TxtOpStk->setText(none ? QString() : db::numberText(op.rows().front()[0].toDouble()));
}

QDate RptBS::asOn() const { return date(QStringLiteral("DTPFrDt"))->value(); }
// The balance sheet has no From Date, so its opening stock is valued at the start of the financial
// year.
QDate RptBS::openingDate() const { return ctx().gFinYrFrom; }

bool RptBS::validate()
{
    ui::DatePicker* d = date(QStringLiteral("DTPFrDt"));
    if (!IsValidDate(d->value())) {
        d->setFocus();
        return false;
    }
    return stockBoxesTaken(TxtOpStk, TxtClStk);
}

// Builds first and saves afterwards, because the profit stored with the stock values is itself a
// result of the build.
bool RptBS::build()
{
    Context& c = ctx();
    BSRequest r;
    r.asOn = asOn();
    r.costId = m_runCost;
    r.detail = chkDet->isChecked();
    r.openingStock = stockBoxValue(TxtOpStk->text());
    r.closingStock = stockBoxValue(TxtClStk->text());
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.yearFrom = c.gFinYrFrom;
    // Passed in as a callback, so BuildBS() decides whether and when the message appears.
    r.noCapital = [] { ui::MsgBox(kNoCapital, ui::vbInformation, QStringLiteral("Informative message")); };
    // Declared outside the lambda because buildRun() takes back only the run id, while the profit
    // is needed after it returns.
    BSRun result;
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            result = BuildBS(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
            return result.runId;
        },
        QStringLiteral("Building Balance Sheet"));
    if (!built)
        return false;
    // The profit arrives in hundredths: 1234567 becomes 12345.67, here and in the stored value.
    txtHidPNL->setText(FmtNum(result.profit / 100.0, 0));
    try {
        SaveBSStkSet(*c.gCnSet, c.gNewId, c.gYearId, r.openingStock, r.closingStock, result.profit / 100.0);
    } catch (...) {
        // A failed save is reported but does not stop the step: the run is already built, so the
        // output still follows.
        showStepError(QStringLiteral("Saving"), currentErrInfo());
    }
    return true;
}

QStringList RptBS::textOf(const std::vector<StatementRow>& rows, const PageChoice& pages) const
{
    return PrintBSText(rows, asOn(), pages);
}

TemplateRun RptBS::templateRun() const
{
    TemplateRun t = twoSidedTemplate(QStringLiteral("RptBS.rpt"), runId(), dmy(asOn()));
    // The text of the hidden box is turned back into a number, so CurDiff reaches the template as
    // a numeric value. The box is filled by build(), so a build must come before this call.
    t.parameters.emplace_back(QStringLiteral("CurDiff"), db::Value(db::Value(txtHidPNL->text()).toDouble()));
    return t;
}

void RptBS::toScreen()
{
    if (auto* screen = qobject_cast<FrmBS*>(app::openRegisteredWindow(QStringLiteral("FrmBS")))) {
        screen->strPLBS = QStringLiteral("BS");
        screen->intCostIdPNL = m_runCost;
        screen->showRun(runId(), asOn(), costText());
    }
}

namespace {
// These objects register their factories during static initialisation, which is what lets the
// windows be opened by name.
const app::RegisterWindow regPNL(QStringLiteral("RptPNL"), [](QWidget* p) { return new RptPNL(p); });
const app::RegisterWindow regBS(QStringLiteral("RptBS"), [](QWidget* p) { return new RptBS(p); });
} // namespace

} // namespace vv::reports
