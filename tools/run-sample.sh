#!/usr/bin/env bash
# Installs what is missing, builds and runs the sample application. Without a display it renders
# the main window offscreen to a PNG, prints its path and exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${CORVANE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)" --target corvane-sample
cd "$build/sample"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  QT_QPA_PLATFORM=offscreen ./corvane-sample --screenshot="$build/sample-screenshot.png" "$@"
else
  ./corvane-sample "$@"
fi
