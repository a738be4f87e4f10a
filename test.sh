#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and runs every test.
source "$(dirname "$0")/scripts/common.sh"
install_missing
# The benchmarks are built too (not run), so they keep building as the code changes.
build RelWithDebInfo -DVEVARE_BUILD_TESTS=ON -DVEVARE_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure --parallel "$JOBS" --timeout 600
