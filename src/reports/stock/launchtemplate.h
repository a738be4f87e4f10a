#pragma once
// A report window's template run to the destination its frame shows: the
// preview, the printer, or the file of the file box (an empty or unsafe name
// shows "Please enter correct file name." and runs nothing).

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

namespace vv::reports {

// False when the file name was refused. A failed run is told by `tell`
// (none: the engine's own words).
bool launchTemplate(ReportCriteriaWindow& w, const TemplateRun& run,
                    const std::function<void(const report::ReportError&)>& tell = {});

} // namespace vv::reports
