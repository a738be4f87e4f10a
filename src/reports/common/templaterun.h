#pragma once
// A report's template run on the report job of its window: the template of
// the program folder, the company's header as one of the named parameter
// sets, the report's own typed parameters (a title…), the filter on the run
// id or bound conditions on the engine tables, and the data files by alias
// ("work", "year", "masters", "definitions", "stocklog"). The destination is the
// maximised preview inside the main window, the printer, or a file.
// Failures are shown by report::runReport.

#include "platform/db/value.h"
#include "platform/report/reportjob.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vv::reports {

// The company header parameters the templates take, as sets:
//   Ledger     CompName, CompAdd1, CompAdd2, CompCity, CompPin, and
//              CompPhone = phone + "," + second header line
//   Registers  CompName, CompAdd1, CompCity, CompPin
//   Full       CompName, CompAdd1, CompAdd2, CompCity, CompPin, CompState, CompPhone
//   Phone1     CompName, CompAdd1, CompAdd2, CompCity, CompPin, CompPhone1 (the
//              sales and purchase registers)
//   Address    CompName, CompAdd1, CompAdd2, CompCity, CompPin (the master lists)
//   Name       CompName alone (the trial balance and the schedule)
enum class CompanySet { Ledger, Registers, Full, Phone1, Address, Name };

struct TemplateRun {
    QString templateName;  // "rptLedger.rpt"
    CompanySet company = CompanySet::Ledger;
    std::vector<std::pair<QString, db::Value>> parameters;
    // The run of a work table ("ActLedg.ActLedgId" = id), or conditions of
    // the report's own; both may be given.
    QString runColumn;
    qint64 runId = 0;
    std::function<void(report::ReportFilter&)> conditions;
    QStringList dataFiles{QStringLiteral("work")};
};

// The path of a data file by its alias; empty for an unknown alias.
QString dataFilePath(const QString& alias);

// Fills the job (reset first) with the run and the destination; a File
// destination writes `fileName` and says which file it wrote.
void fillTemplateJob(report::ReportJob& job, const TemplateRun& run, report::Destination destination,
                     const QString& fileName = QString());

// How a window that names its own step tells a failed run, a missing
// template's too: "(" + step + ") " + number + " " + description under
// "Information Message".
std::function<void(const report::ReportError&)> tellAsStep(const QString& step);

// The other form of a window's own handler, a missing template's failure
// too: "(" + step + ") " (nothing when the step is empty) + description + " "
// + number + " " + source under the window's title, information icon.
std::function<void(const report::ReportError&)> tellWithSource(const QString& step, const QString& title);

// Fills and runs; false after the failure's message.
bool runTemplate(report::ReportJob& job, const TemplateRun& run, report::Destination destination,
                 const QString& fileName = QString(),
                 const std::function<void(const report::ReportError&)>& tell = {});

} // namespace vv::reports
