#!/usr/bin/env bash
# clazy's level-1 checks over the library's sources, every warning an error: configures a build
# folder of its own (build-clazy) with clazy as the compiler and builds the library's objects only;
# the tests, tools, sample and plugin are not checked. Installs Debian's clazy (and the rest of
# the build's packages) when missing.
# Extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_CLAZY_BUILD_DIR:-$root/build-clazy}
CORVANE_WITH_CLAZY=1 "$root/tools/install-deps.sh"
# Every level-1 check. Internal headers (*_p.h) waive qproperty-without-notify for their parts,
# whose properties nothing outside the library binds to.
export CLAZY_CHECKS=level1
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clazy -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON \
  -DCORVANE_BENCH=OFF -DCORVANE_INSTALL_TEST=OFF -DCORVANE_DESIGNER=OFF "$@" >/dev/null
cmake --build "$build" -j"${CORVANE_JOBS:-$(nproc)}" --target corvane_objects
