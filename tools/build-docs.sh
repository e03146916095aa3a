#!/usr/bin/env bash
# Builds the API reference (Doxygen over the public headers) into <build>/docs/api/html; a warning,
# such as an undocumented public class, property, signal or function, fails it. Installs Debian's
# doxygen (and the rest of the build's packages) when missing, and configures the build folder
# (CORVANE_BUILD_DIR, default build/) only when it has not been configured yet.
# Extra arguments go to cmake when it configures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_BUILD_DIR:-$root/build}
CORVANE_WITH_DOCS=1 "$root/tools/install-deps.sh"
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${CORVANE_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
fi
cmake --build "$build" --target docs
echo "API reference: $build/docs/api/html/index.html"
