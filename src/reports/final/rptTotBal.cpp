/*
 * Takes the window's criteria to a trial balance in two stages: run() has buildRun fill the work
 * table, then sends the run it made to the screen, the printer or a text file. The printer in text
 * mode and the file both get their lines from text(), while the template printer gets
 * templateRun(). These read the run by runId(), so they mean something only once buildRun has
 * returned true. The object at the end of the code registers the window under its name, which is
 * how it can be opened without its class being known.
 */
#include "reports/final/rptTotBal.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include "reports/common/textreport.h"
#include "reports/final/frmTotBal.h"

namespace vv::reports {

namespace {

const TextReport kTotBalText{QStringLiteral("TotBal.txt"), TextFolder::Program, TextPrinter::Lpt1};

CriteriaLayout totBalLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptTotBal");
    l.caption = QStringLiteral("`");
    l.widthTwips = 6060;
    l.heightTwips = 5100;
    l.costCentre = true;
    // The key "DTPFrDt" is the one asOn() looks the picker up by, so the two strings must change
    // together.
    l.dates = {{QStringLiteral("DTPFrDt"), QStringLiteral("As On Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::Today, true}};
    l.destination = DestinationVariant::Statements;
    l.table = kTBStd;
    l.runProperty = QStringLiteral("lngTBWrkId");
    l.stepStrip = false;  // the bar alone tells the build
    return l;
}

} // namespace

// Company texts are read from the context at the moment of the call, so the result belongs to the
// company open then.
TemplateRun statementTemplateRun(const QString& templateName, qint64 runId, const QDate& asOn)
{
    const Context& c = ctx();
    TemplateRun t;
    t.templateName = templateName;
    // The company's name alone; its address and city go in their own formulas.
    t.company = CompanySet::Name;
    // The joining characters are put in whatever the parts hold: city "Pune" with pin "411001"
    // gives "Pune - 411001", and an empty pin still leaves the dash.
    t.parameters = {{QStringLiteral("Address"), c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2},
                    {QStringLiteral("City"), c.gCompCity + QStringLiteral(" - ") + c.gCompPin},
                    {QStringLiteral("OnDate"), asOn.toString(QStringLiteral("dd/MM/yyyy"))}};
    // Column and id together limit the template to the rows of this one run.
    t.runColumn = QStringLiteral("TBStd.TBStdId");
    t.runId = runId;
    t.dataFiles = {QStringLiteral("work"), QStringLiteral("masters")};
    return t;
}

rptTotBal::rptTotBal(QWidget* parent) : ReportCriteriaWindow(totBalLayout(), parent) {}

QDate rptTotBal::asOn() const { return date(QStringLiteral("DTPFrDt"))->value(); }

// Rows are read back from the work database on each call. The GroupAccount order matters, because
// WriteTotBalText starts a new group wherever the group id differs from the row before.
QStringList rptTotBal::text(int startPage) const
{
    return WriteTotBalText(readTBRun(*ctx().gCnWork, *ctx().gCnMst, runId(), TBOrder::GroupAccount),
                           trialBalanceTitles(asOn()), {destination()->pageLines(), startPage});
}

TemplateRun rptTotBal::templateRun() const
{
    return statementTemplateRun(QStringLiteral("RptTotBal.rpt"), runId(), asOn());
}

void rptTotBal::run()
{
    Context& c = ctx();
    BalanceRequest r;
    r.asOn = asOn();
    r.costId = costId();
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return BuildTrialBalance(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("Building Trial Balance"));
    // Without a finished run there is no id to show or print, so no output is started.
    if (!built)
        return;
    switch (destination()->output()) {
    case Destination::Output::Screen:
        // The cast gives null when no window came back or it is of another class; the screen
        // output then ends with nothing shown.
        if (auto* screen = qobject_cast<frmTotBal*>(app::openRegisteredWindow(QStringLiteral("frmTotBal")))) {
            screen->intCostIdTB = costId();
            screen->setWindowTitle(QStringLiteral("Trial Balance of  - ") + costText());
            screen->showRun(runId());
        }
        return;
    case Destination::Output::Printer: {
        // No value means there is no page to start from, so printing stops here, though the run
        // has already been built.
        const std::optional<int> first = destination()->firstPage();
        if (!first)
            return;
        // text() reads the database inside this block, so a failed read is reported as a
        // "Printing" error just like a failed print.
        try {
            if (destination()->textMode()) {
                // A port that takes nothing leaves "TotBal.txt" in the program folder, unsaid.
                printTextReport(kTotBalText, text(*first));
                return;
            }
            // A template that cannot run is told: nothing printed is never passed over.
            runTemplate(Cr, templateRun(), report::Destination::Printer, QString(),
                        tellWithSource(QStringLiteral("Printing"), QStringLiteral("Information message")));
        } catch (...) {
            showStepError(QStringLiteral("Printing"), currentErrInfo());
        }
        return;
    }
    case Destination::Output::File:
        if (const std::optional<QString> path = destination()->filePath(c.gAppPath)) {
            try {
                // The page settings apply as they stand, though off for this output.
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

namespace {
const app::RegisterWindow reg(QStringLiteral("rptTotBal"), [](QWidget* p) { return new rptTotBal(p); });
} // namespace

} // namespace vv::reports
