/*
 * Builds the rows of one chosen day as a run in the work database, then hands the run's id to a
 * report template for the preview, the printer or a file. The layout function fixes the controls
 * before the base window is constructed. After that, validate clears the stored file name and run
 * goes from build to destination to template, stopping early when the build fails or no path is
 * given. The run id held by the base class ties the built rows to the template.
 */
#include "reports/books/rptDayBook.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "services/reports/daybook.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

namespace vv::reports {

namespace {

CriteriaLayout dayBookLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptDayBook");
    l.caption = QStringLiteral("Day Book");
    l.leftTwips = 2000;
    l.topTwips = 1500;
    l.widthTwips = 5955;
    l.heightTwips = 3045;
    l.dates = {{QStringLiteral("dtpDate"), QStringLiteral("Date :"), QStringLiteral("dd/MM/yyyy"),
                DateDefault::LastDocument, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kDayBook;
    l.runProperty = QStringLiteral("DBId");
    return l;
}

} // namespace

rptDayBook::rptDayBook(QWidget* parent) : ReportCriteriaWindow(dayBookLayout(), parent)
{
    // The base constructor makes these widgets, so they can get this window's names and button
    // text only here in the body.
    pg->setObjectName(QStringLiteral("PrgBar1"));
    picMsg->setObjectName(QStringLiteral("PicPrg"));
    cmdClose->setText(QStringLiteral("&Cancel"));
}

TemplateRun rptDayBook::templateRun() const
{
    TemplateRun t;
    t.templateName = QStringLiteral("RptDayBook2.rpt");
    // Name, both address lines, city, pin and the phone as CompPhone1.
    t.company = CompanySet::Phone1;
    // The C locale keeps the text independent of the user's settings: 5 March 2024 always becomes
    // 05-03-2024.
    t.parameters = {{QStringLiteral("DateRange"),
                     QLocale::c().toString(date(QStringLiteral("dtpDate"))->value(), QStringLiteral("dd-MM-yyyy"))}};
    t.runColumn = QStringLiteral("DayBook.DBId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work"), QStringLiteral("masters")};
    return t;
}

bool rptDayBook::validate()
{
    // run passes m_file on for every output but sets it only for File, so a path from an earlier
    // Ok must not survive into a preview or a print.
    m_file.clear();
    return true;
}

void rptDayBook::run()
{
    Context& c = ctx();
    DayBookRequest r;
    r.date = date(QStringLiteral("dtpDate"))->value();
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return buildDayBook(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
                  QStringLiteral("PopTempTbl"), BuildError::Named))
        return;
    // The day's rows are built before the file name is asked for; refused,
    // they stay until the next Ok or the window's closing.
    const Destination::Output o = destination()->output();
    if (o == Destination::Output::File) {
        const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
        if (!path)
            return;
        m_file = *path;
    }
    // templateRun reads runId() at this point, after the build, so it names the new run. An output
    // that is neither Printer nor File falls through to Preview.
    runTemplate(Cr, templateRun(),
                o == Destination::Output::Printer ? report::Destination::Printer
                : o == Destination::Output::File  ? report::Destination::File
                                                  : report::Destination::Preview,
                m_file, tellAsStep(QStringLiteral("Ok click")));
}

namespace {
const app::RegisterWindow reg(QStringLiteral("rptDayBook"), [](QWidget* p) { return new rptDayBook(p); });
} // namespace

} // namespace vv::reports
