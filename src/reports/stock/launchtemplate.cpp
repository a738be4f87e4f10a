/*
 * Maps the output chosen in a criteria window to a report destination and runs the template there,
 * settling the file path first when one is needed.
 */
#include "reports/stock/launchtemplate.h"

#include "common/context.h"

namespace vv::reports {

bool launchTemplate(ReportCriteriaWindow& w, const TemplateRun& run,
                    const std::function<void(const report::ReportError&)>& tell)
{
    const Destination::Output o = w.destination()->output();
    QString file;
    if (o == Destination::Output::File) {
        const std::optional<QString> path = w.destination()->filePath(ctx().gAppPath);
        // Without a path nothing is run, and false tells the caller so.
        if (!path)
            return false;
        file = *path;
    }
    runTemplate(w.Cr, run,
                o == Destination::Output::Printer ? report::Destination::Printer
                : o == Destination::Output::File  ? report::Destination::File
                                                  : report::Destination::Preview,
                file, tell);
    return true;
}

} // namespace vv::reports
