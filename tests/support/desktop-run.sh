#!/usr/bin/env bash
# Runs a test program on a virtual display of its own (Xvfb, 1366x768) with a
# window manager (openbox), so windows are placed, activated and given the
# keyboard as on a clerk's desktop. Listing the tests needs no display.
set -u
for a in "$@"; do
    if [ "$a" = "--gtest_list_tests" ]; then exec "$@"; fi
done
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    echo "desktop-run: Xvfb and openbox are needed (./test.sh installs them)" >&2
    exit 1
fi
tmp="$(mktemp -d)"
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
exec 3>&-
if [ ! -s "$tmp/display" ]; then
    echo "desktop-run: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
XDG_CONFIG_HOME="$tmp" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm=$!
# The window manager owns the screen once it has set its check window.
for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    sleep 0.05
done
export QT_QPA_PLATFORM=xcb
export VEVARE_TEST_DESKTOP=1
"$@"
