#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the sample need; skips what is present.
set -euo pipefail
packages=(cmake make g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libqt6sql6-sqlite libpugixml-dev libbenchmark-dev
  libgl-dev fonts-dejavu-core xvfb xauth xdotool dpkg-dev pkg-config
  dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi gir1.2-atspi-2.0)
if [[ "${CORVANE_WITH_CLANG:-0}" == 1 ]]; then packages+=(clang libclang-rt-14-dev); fi
# For tools/run-clazy.sh.
if [[ "${CORVANE_WITH_CLAZY:-0}" == 1 ]]; then packages+=(clazy); fi
# tools/check-abi.sh: abidw and abidiff.
if [[ "${CORVANE_WITH_ABI:-0}" == 1 ]]; then packages+=(abigail-tools); fi
# tools/build-docs.sh: the API reference.
if [[ "${CORVANE_WITH_DOCS:-0}" == 1 ]]; then packages+=(doxygen); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
