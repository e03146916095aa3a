#!/bin/sh
# Records what Orca speaks while the gallery's controls are used from the keyboard: a private
# Xvfb, D-Bus session bus, AT-SPI bus, HOME and XDG folders; Orca with a speech server that speaks
# nothing (tools/orca_transcript_speech.py, no speech-dispatcher), its utterances read from its
# debug log ("SPEECH OUTPUT" lines). A record made by hand, not a test:
#   tools/orca-transcript.sh <gallery> <transcript.txt> [work folder to keep]
# The packages: xvfb xdotool dbus at-spi2-core python3-pyatspi orca (installed here with apt-get
# when one is missing and the script runs as root). docs/accessibility/README.md tells more.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--inside" ]; then
    shift
    dbus-update-activation-environment DISPLAY >/dev/null 2>&1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
    bus=$!
    sleep 0.5
    mkdir -p "$WORK/tmp" "$WORK/orca"
    cp "$here/orca_transcript_speech.py" "$WORK/orca/"
    cat >"$WORK/orca/user-settings.conf" <<'JSON'
{
  "general": {
    "speechServerFactory": "orca_transcript_speech",
    "speechFactoryModules": ["orca_transcript_speech"],
    "speechServerInfo": null,
    "enableBraille": false,
    "enableSound": false,
    "enableKeyEcho": false,
    "profile": ["Default", "default"]
  },
  "profiles": {
    "default": {
      "profile": ["Default", "default"],
      "speechServerFactory": "orca_transcript_speech",
      "speechFactoryModules": ["orca_transcript_speech"],
      "enableBraille": false,
      "enableSound": false,
      "enableKeyEcho": false,
      "pronunciations": {},
      "keybindings": {}
    }
  },
  "pronunciations": {},
  "keybindings": {}
}
JSON
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb TMPDIR="$WORK/tmp" "$1" >"$WORK/app.log" 2>&1 &
    app=$!
    orca -u "$WORK/orca" --debug-file "$WORK/orca.log" >"$WORK/orca.out" 2>&1 &
    orca=$!
    /usr/bin/python3 "$here/orca-transcript-driver.py" "$WORK/orca.log" "$2"
    status=$?
    kill $orca 2>/dev/null
    kill $app 2>/dev/null
    wait $app 2>/dev/null
    sleep 1
    kill -9 $orca 2>/dev/null
    kill $bus 2>/dev/null
    exit $status
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 <gallery> <transcript.txt> [work folder to keep]" >&2
    exit 2
fi
missing=""
for tool in Xvfb:xvfb xdotool:xdotool dbus-run-session:dbus orca:orca /usr/libexec/at-spi-bus-launcher:at-spi2-core; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1 && [ ! -x "${tool%%:*}" ]; then
        missing="$missing ${tool##*:}"
    fi
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || missing="$missing python3-pyatspi"
if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y --no-install-recommends $missing || exit 1
    else
        echo "missing:$missing (apt-get install$missing)" >&2
        exit 1
    fi
fi
# Orca runs once per user and leaves at once when another Orca of the user runs.
if pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
    echo "another Orca of this user runs (pgrep -x orca); it would stop this one at its start" >&2
    exit 1
fi
gallery=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
if [ -n "${3:-}" ]; then
    WORK=$3; rm -rf "$WORK"; mkdir -p "$WORK"
else
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
fi
export WORK
# Everything Orca, the gallery and D-Bus write lands in WORK.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
       XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No speech-dispatcher is started or spoken to: speech goes to the stub server (and a client that
# looked for a speech-dispatcher anyway would find none of another session's). Orca's settings
# changes (accessibility turned on) stay in memory.
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd-none" GSETTINGS_BACKEND=memory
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
dbus-run-session -- sh "$0" --inside "$gallery" "$out" >"$WORK/out.log" 2>&1
status=$?
grep -v 'Failed to set fd limit\|DeprecationWarning' "$WORK/out.log"
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
exit $status
