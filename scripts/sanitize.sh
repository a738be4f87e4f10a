#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers in a
# build folder of its own and runs them all; a test that a sanitizer stops
# fails, and so does the run.
export VEVARE_BUILD_DIR="${VEVARE_SANITIZE_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-sanitize}"
source "$(dirname "$0")/common.sh"
install_missing
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
build RelWithDebInfo -DVEVARE_BUILD_TESTS=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$BUILD"
ctest --output-on-failure --parallel "$JOBS" --timeout 900
