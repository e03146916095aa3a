#!/bin/sh
# Runs a program under a private Xvfb server with the xcb platform, so that a real pointer moved by
# xdotool drives it. Exits 77 (skipped) with a message when Xvfb or xdotool is missing.
#   run_under_xvfb.sh <program> [arguments...]
set -u
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool not found; the real-pointer check needs Xvfb and xdotool"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 2400x1600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "Xvfb did not start:"; cat "$work/xvfb.log"
        kill $xvfb 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
display=":$(head -n 1 "$work/display")"

DISPLAY=$display QT_QPA_PLATFORM=xcb "$@"
status=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
exit $status
