#pragma once
// The text layouts the print dialogs print through, replaced for a test by
// one that has the layouts it is given and records each job.

#include "printing/dialogs/textformats.h"

#include <QStringList>
#include <vector>

namespace vv::test {

// A text printer that has the layouts it is given and records what it prints.
class RecordingPrinter {
public:
    explicit RecordingPrinter(QStringList layouts)
    {
        printing::dialogs::setTextPrinter({[layouts](const QString& l) { return layouts.contains(l); },
                                           [this](const printing::textbill::TextPrintJob& j) {
                                               jobs.push_back(j);
                                               return true;
                                           }});
    }
    ~RecordingPrinter() { printing::dialogs::setTextPrinter({}); }
    std::vector<printing::textbill::TextPrintJob> jobs;
};

} // namespace vv::test
