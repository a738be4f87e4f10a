#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the default
# program folder (or on the folder given with --folder DIR).
source "$(dirname "$0")/scripts/common.sh"
install_missing
build RelWithDebInfo -DVEVARE_BUILD_TESTS=OFF
exec "$BUILD/tarnvale" "$@"
