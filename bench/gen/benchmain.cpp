/*
 * Sets up a Qt application, passes the arguments left over to Google Benchmark, runs the selection
 * and then the caller's hook.
 */
#include "gen/benchmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace vv::bench {

int runBenchmarks(int argc, char** argv, bool windows, const std::function<void()>& atEnd)
{
    std::unique_ptr<QCoreApplication> app;
    if (windows) {
        // Qt reads this while constructing QApplication, so it must be set before; an empty value
        // counts as unset.
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; any left over end the run here, without atEnd.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return 0;
}

} // namespace vv::bench
