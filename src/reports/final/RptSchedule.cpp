/*
 * Asks for an account group and an as-on date, builds the group's balances as a run in the work
 * database and then shows, prints or files them. run() builds first, and the outputs read the
 * result back through runId(). A caller may preset the group in lngActGrpId before the window is
 * first shown, which hides the picker. Failures of the build, the print and the file all end in
 * showOkFailure().
 */
#include "reports/final/RptSchedule.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "common/printsettings.h"
#include "platform/db/value.h"
#include "platform/report/reporterror.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "reports/common/textreport.h"
#include "reports/final/FrmSchedule.h"
#include "reports/final/rptTotBal.h"
#include "reports/final/totbaltext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace vv::reports {

namespace {

const TextReport kScheduleText{QStringLiteral("Schedule.txt"), TextFolder::Print, TextPrinter::Company};

CriteriaLayout scheduleLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptSchedule");
    l.caption = QStringLiteral("Schedule");
    l.widthTwips = 6105;
    // The shell makes the frame no lower than the controls need.
    l.heightTwips = 4800;
    AccountPickerSpec group;
    group.kind = AccountPickerSpec::Kind::Group;
    group.tableOrder = true;
    group.noCodeMessage = QStringLiteral("There is no Account Group with this code!");
    group.noNameMessage = QStringLiteral("There is no Account Group with this name!");
    l.account = group;
    l.accountLabel = QStringLiteral("Account Group");
    l.dates = {{QStringLiteral("DTPFrDt"), QStringLiteral("As On Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Statements;
    l.table = kTBStd;
    l.runProperty = QStringLiteral("lngTBWrkId");
    l.stepStrip = false;  // the bar alone tells the build
    return l;
}

// A failure of the Ok step by its number: the message, and whether the step goes on.
bool showOkFailure(const ErrInfo& e)
{
    const QString title = QStringLiteral("Informative message");
    if (e.number == 13 || e.number == 76) {
        ui::MsgBox(QStringLiteral("Network Error."), ui::vbInformation, QStringLiteral("Informative Message"));
        return true;
    }
    if (e.number == 52) {
        ui::MsgBox(QStringLiteral("Invalid Printer Name."), ui::vbInformation, QStringLiteral("Informative Message"));
        return true;
    }
    // The message names both templates because ChkPhone decides which of the two a print uses.
    // This is the one case that answers false.
    if (e.number == report::ReportError::MissingTemplate) {
        ui::MsgBox(QStringLiteral("Missing file(s). \nPlease copy files 'RptSchedulePh.rpt' and 'RptTotBal.rpt'"),
                   ui::vbInformation, title);
        return false;
    }
    ui::MsgBox(e.description + QStringLiteral("\n") + e.source + QStringLiteral("\n") + QString::number(e.number),
               ui::vbInformation, title);
    return true;
}

} // namespace

RptSchedule::RptSchedule(QWidget* parent) : ReportCriteriaWindow(scheduleLayout(), parent)
{
    accountLabel()->setObjectName(QStringLiteral("lblActGrp"));
    ChkPhone = new QCheckBox(QStringLiteral("with Phone No"), this);
    ChkPhone->setObjectName(QStringLiteral("ChkPhone"));
    criteria()->addWidget(ChkPhone, criteria()->rowCount(), 1);
    // The check box was added after the base window had set up its controls, so it has to be put
    // into the tab order here.
    orderTabs({ChkPhone});
}

void RptSchedule::showEvent(QShowEvent* e)
{
    ReportCriteriaWindow::showEvent(e);
    // Qt sends a show event each time the window is shown again. The flag lets the preset run only
    // once, so a later show does not overwrite what was chosen in between.
    if (m_preset)
        return;
    m_preset = true;
    // The menu's group takes effect when the window loads; a group that is
    // not there leaves the choice to the clerk.
    if (lngActGrpId > 0) {
        const QString name = GetFldVal(ctx().gCnMst.get(),
                                       QStringLiteral("Select ActGrpName from ActGrpMst where ActGrpId = ?"),
                                       {lngActGrpId})
                                 .toString();
        account()->name->setEditText(name);
        if (!name.isEmpty()) {
            // The id goes into the tag of the code box and the picker is then hidden, so the
            // preset group cannot be changed on the window. With an empty name this is skipped and
            // the picker stays visible.
            ui::setTag(account()->code, QString::number(lngActGrpId));
            account()->code->setVisible(false);
            account()->name->setVisible(false);
            accountLabel()->setVisible(false);
            QWidget* first = date(QStringLiteral("DTPFrDt"));
            // Queued, so the focus moves only after the show event has finished and the window has
            // settled its own focus. With the date picker as context object, Qt discards the call
            // if the picker is destroyed first.
            QMetaObject::invokeMethod(first, [first] { first->setFocus(); }, Qt::QueuedConnection);
        }
    }
}

QDate RptSchedule::asOn() const { return date(QStringLiteral("DTPFrDt"))->value(); }
qint64 RptSchedule::groupId() const { return account()->id(); }
QString RptSchedule::groupName() const { return account()->nameText(); }

// Reads the run in GroupAccount order, while FrmSchedule asks the same reader for ScreenGrouped; a
// change to one order leaves the other output as it is.
QStringList RptSchedule::text(int startPage) const
{
    return WriteScheduleText(readTBRun(*ctx().gCnWork, *ctx().gCnMst, runId(), TBOrder::GroupAccount), groupName(),
                             asOn(), {destination()->pageLines(), startPage});
}

// The phone box decides only the template file. Both templates get the same run, date and
// parameters, so a parameter added here reaches both.
TemplateRun RptSchedule::templateRun() const
{
    TemplateRun t = statementTemplateRun(
        ChkPhone->isChecked() ? QStringLiteral("RptSchedulePh.rpt") : QStringLiteral("RptTotBal.rpt"), runId(), asOn());
    t.parameters.emplace_back(QStringLiteral("RptHdng"), QStringLiteral("Scedule of ") + groupName() + QStringLiteral(" "));
    t.parameters.emplace_back(QStringLiteral("FrmCall"), QStringLiteral("2"));
    return t;
}

bool RptSchedule::validate()
{
    // Id 0 means that no group is chosen. The focus moves only to a visible code box, because a
    // preset group hides it.
    if (groupId() == 0) {
        ui::MsgBox(QStringLiteral("Select Account Group."), ui::vbInformation, QStringLiteral("Validation Message"));
        if (account()->code->isVisible())
            account()->code->setFocus();
        return false;
    }
    return true;
}

void RptSchedule::run()
{
    Context& c = ctx();
    BalanceRequest r;
    r.asOn = asOn();
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    // BalanceRequest is not given the group here; it is read once before the build and passed to
    // BuildSchedule() beside the request.
    const qint64 group = groupId();
    // This call passes a failure handler instead of a step name, so a failed build is reported by
    // its number like the print and file failures below.
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return BuildSchedule(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, group, previous, progress);
        },
        [](const ErrInfo& e) { showOkFailure(e); });
    // A failed build sends nothing out: its run is not the schedule asked for.
    if (!built)
        return;
    switch (destination()->output()) {
    case Destination::Output::Screen:
        // The viewer's heading is made from this window's title, so a caller that retitles this
        // window retitles the schedule too.
        if (auto* screen = qobject_cast<FrmSchedule*>(app::openRegisteredWindow(QStringLiteral("FrmSchedule"))))
            screen->showRun(runId(), windowTitle(), asOn());
        return;
    case Destination::Output::Printer: {
        const std::optional<int> first = destination()->firstPage();
        if (!first)
            return;
        if (!destination()->textMode()) {
            printWindowMode();
            return;
        }
        // The text is read inside the try, so a failed read of the run is reported like a failed
        // print. A print that returns false is shown as an invalid printer name, while thrown
        // errors are told apart by number.
        try {
            SetLocFldr(c.gNewId);
            if (!printTextReport(kScheduleText, text(*first)))
                ui::MsgBox(QStringLiteral("Invalid Printer Name."), ui::vbInformation,
                           QStringLiteral("Informative Message"));
        } catch (...) {
            showOkFailure(currentErrInfo());
        }
        return;
    }
    case Destination::Output::File:
        if (const std::optional<QString> path = destination()->filePath(c.gAppPath)) {
            try {
                const std::optional<int> start = destination()->filePage();
                // Without a starting page the step ends before anything is written.
                if (!start)
                    return;
                // The file is the name typed, with no extension added.
                writeTextReportAsNamed(*path, text(*start));
            } catch (...) {
                showOkFailure(currentErrInfo());
            }
        }
        return;
    }
}

// Filling the job and running it share one try, so a missing template and a failed print both
// reach showOkFailure().
void RptSchedule::printWindowMode()
{
    try {
        fillTemplateJob(Cr, templateRun(), report::Destination::Printer);
        Cr.run();
    } catch (...) {
        showOkFailure(currentErrInfo());
    }
}

namespace {
// Registered during static initialisation, so the window can be opened by its name.
const app::RegisterWindow reg(QStringLiteral("RptSchedule"), [](QWidget* p) { return new RptSchedule(p); });
} // namespace

} // namespace vv::reports
