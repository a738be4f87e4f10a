#!/usr/bin/env bash
# Runs the desktop tests (tests/desktop, each on a virtual display of its own
# with a window manager) as a busy machine runs them: on two cores, eight at
# once, the displays and window managers on the same two cores. A test that
# waits for a time instead of for its event fails here first.
#
#   scripts/desktop-starved.sh [runs] [ctest arguments...]
#
# runs: how many times in a row (default 1); the script stops at the first red
# run. VEVARE_STARVED_CORES names the two cores (default: the first two this
# process may use). The build is the one test.sh makes (VEVARE_BUILD_DIR).
source "$(dirname "$0")/common.sh"
runs=1
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then runs="$1"; shift; fi
install_missing
# The desktop test program alone, in the build test.sh makes.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEVARE_BUILD_TESTS=ON -DVEVARE_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --parallel "$JOBS" --target test_desktop
if [ -z "${VEVARE_STARVED_CORES:-}" ]; then
    # The first two cores of this process's own set ("0-3,8" → 0,1).
    cores=()
    IFS=, read -ra parts <<<"$(taskset -pc $$ | sed 's/.*: *//')"
    for part in "${parts[@]}"; do
        for ((c = ${part%-*}; c <= ${part#*-} && ${#cores[@]} < 2; c++)); do cores+=("$c"); done
    done
    VEVARE_STARVED_CORES="$(IFS=,; echo "${cores[*]}")"
fi
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
for ((i = 1; i <= runs; i++)); do
    echo "== starved desktop run $i of $runs on cores $VEVARE_STARVED_CORES, $(date '+%F %T'), load $(cut -d' ' -f1-3 /proc/loadavg)"
    start=$SECONDS
    if ! taskset -c "$VEVARE_STARVED_CORES" ctest -L '^desktop$' --parallel 8 --timeout 900 --output-on-failure "$@"; then
        echo "== run $i red after $((SECONDS - start)) s"
        exit 1
    fi
    echo "== run $i green in $((SECONDS - start)) s, load $(cut -d' ' -f1-3 /proc/loadavg)"
done
