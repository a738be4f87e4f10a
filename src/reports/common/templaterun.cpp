/*
 * Turns a TemplateRun into a filled report job and runs it. A fill starts from a reset job and
 * goes through window options, template, company and report parameters, filter, data files and
 * destination. Paths and company details come from the shared context, which must hold them by
 * then. The two tell builders make handlers that a window can pass to runTemplate to word a failed
 * run its own way.
 */
#include "reports/common/templaterun.h"

#include "common/context.h"
#include "common/libform.h"
#include "platform/ui/messages.h"

namespace vv::reports {

namespace {

void companyParameters(report::ReportJob& job, CompanySet set)
{
    const Context& c = ctx();
    job.setParameter(QStringLiteral("CompName"), c.gCompName);
    if (set == CompanySet::Name)
        return;
    job.setParameter(QStringLiteral("CompAdd1"), c.gCompAdd1);
    job.setParameter(QStringLiteral("CompCity"), c.gCompCity);
    job.setParameter(QStringLiteral("CompPin"), c.gCompPin);
    if (set == CompanySet::Registers)
        return;
    job.setParameter(QStringLiteral("CompAdd2"), c.gCompAdd2);
    if (set == CompanySet::Address)
        return;
    if (set == CompanySet::Phone1) {
        job.setParameter(QStringLiteral("CompPhone1"), c.gCompPhone);
        return;
    }
    if (set == CompanySet::Ledger) {
        // Phone "123" and second line "Grain" give "123,Grain"; the comma stays even when a part
        // is empty.
        job.setParameter(QStringLiteral("CompPhone"), c.gCompPhone + QStringLiteral(",") + c.gCompLine2);
        return;
    }
    job.setParameter(QStringLiteral("CompState"), c.gCompState);
    job.setParameter(QStringLiteral("CompPhone"), c.gCompPhone);
}

} // namespace

QString dataFilePath(const QString& alias)
{
    const Context& c = ctx();
    const QString a = alias.toLower();
    if (a == QLatin1String("work"))
        return c.gWorkDbPath;
    if (a == QLatin1String("year"))
        return c.gYearDbPath;
    if (a == QLatin1String("masters"))
        return c.gMstDbPath;
    if (a == QLatin1String("definitions"))
        return c.gDatSetDbPath;
    if (a == QLatin1String("stocklog"))
        return c.gStkLogDbPath;
    return QString();
}

void fillTemplateJob(report::ReportJob& job, const TemplateRun& run, report::Destination destination,
                     const QString& fileName)
{
    job.reset();
    SetCrWinOpt(job);
    job.setTemplate(ctx().gAppPath, run.templateName);
    companyParameters(job, run.company);
    for (const auto& [name, value] : run.parameters)
        job.setParameter(name, value);
    // Without a run column the job is not limited to one run; with one, a runId of 0 still
    // filters, on 0. The report's own conditions go into the same filter afterwards.
    if (!run.runColumn.isEmpty())
        job.filter().equals(run.runColumn, run.runId);
    if (run.conditions)
        run.conditions(job.filter());
    for (const QString& alias : run.dataFiles)
        job.setDataFile(alias, dataFilePath(alias));
    job.setDestination(destination);
    if (destination == report::Destination::File) {
        job.setFileName(fileName);
        job.setTellsFile(true);
    }
}

std::function<void(const report::ReportError&)> tellAsStep(const QString& step)
{
    // The step is captured by copy because the handler runs after this function has returned. Step
    // "Print" and error 7 give "(Print) 7 " followed by the description.
    return [step](const report::ReportError& e) {
        ui::MsgBox(QStringLiteral("(") + step + QStringLiteral(") ") + QString::number(e.number()) + u' '
                       + e.description(),
                   ui::vbInformation, QStringLiteral("Information Message"));
    };
}

std::function<void(const report::ReportError&)> tellWithSource(const QString& step, const QString& title)
{
    return [step, title](const report::ReportError& e) {
        const QString named = step.isEmpty() ? QString() : QStringLiteral("(") + step + QStringLiteral(") ");
        ui::MsgBox(named + e.description() + u' ' + QString::number(e.number()) + u' ' + e.source(), ui::vbInformation,
                   title);
    };
}

bool runTemplate(report::ReportJob& job, const TemplateRun& run, report::Destination destination,
                 const QString& fileName, const std::function<void(const report::ReportError&)>& tell)
{
    fillTemplateJob(job, run, destination, fileName);
    return tell ? report::runReport(job, tell) : report::runReport(job);
}

} // namespace vv::reports
