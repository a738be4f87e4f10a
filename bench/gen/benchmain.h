#pragma once
// The main of a benchmark program.

#include <functional>

namespace vv::bench {

// Runs the benchmarks the program's arguments select (1 for an argument it
// does not know). `windows`: under a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM names another; otherwise under a QCoreApplication.
// `atEnd`, when given, runs after them while the application still stands
// (the program's kept data let go of first).
int runBenchmarks(int argc, char** argv, bool windows = false, const std::function<void()>& atEnd = {});

} // namespace vv::bench
