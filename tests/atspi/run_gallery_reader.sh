#!/bin/sh
# Runs the gallery under a private Xvfb, D-Bus session and AT-SPI bus, and reads it from outside
# with gallery_reader.py. Exits 77 (skipped) with a message when a package is missing.
#   run_gallery_reader.sh <gallery> <reader.py>
set -u
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
        echo "skipped: $tool not found; the reader check needs xvfb, xdotool, dbus, at-spi2-core and python3-pyatspi"
        exit 77
    fi
done
if [ "${1:-}" = "--inside" ]; then
    shift
    dbus-update-activation-environment DISPLAY >/dev/null 2>&1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
    bus=$!
    sleep 0.5
    # Under AddressSanitizer the leak check stays with the in-process tests: Qt's AT-SPI bridge
    # keeps D-Bus allocations to the end of the process.
    # The gallery is stopped by a signal, so its temporary folders stay behind: they go with WORK.
    mkdir -p "$WORK/tmp"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb HOME="$WORK" XDG_DATA_HOME="$WORK/data" TMPDIR="$WORK/tmp" "$1" >"$WORK/app.log" 2>&1 &
    app=$!
    /usr/bin/python3 "$2"
    status=$?
    kill $app 2>/dev/null
    wait $app 2>/dev/null
    kill $bus 2>/dev/null
    exit $status
fi
WORK=$(mktemp -d)
export WORK
trap 'rm -rf "$WORK"' EXIT
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$WORK/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "Xvfb did not start:"; cat "$WORK/xvfb.log"; kill $xvfb 2>/dev/null; exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$WORK/display")"
export DISPLAY
dbus-run-session -- sh "$0" --inside "$@" >"$WORK/out.log" 2>&1
status=$?
grep -v 'Failed to set fd limit\|DeprecationWarning\|get_action_iface' "$WORK/out.log"
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
exit $status
