#pragma once
// The main of a benchmark program without windows.

namespace vv::bench {

// Runs the program's benchmarks (those its arguments select) under a QCoreApplication.
int runBenchmarks(int argc, char** argv);

} // namespace vv::bench
