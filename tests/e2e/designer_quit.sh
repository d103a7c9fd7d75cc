#!/usr/bin/env bash
# Qt Designer with the build tree's plugin, on a private X server, opens (File > Open) a
# form whose compass animates for hours (Delay 214000, ImpostaAnglo 32767: a busy count of
# 2.14e9 between two needle steps). While the animation runs, Ctrl+Q quits Designer at once.
# A test of a hang: the cap of 2 s on the exit is generous for what takes some 50 ms.
#
#   designer_quit.sh DESIGNER PLUGIN_DIR FORM WORKDIR
set -euo pipefail
designer=$1 plugins=$2 form=$3 work=$4
rm -rf "$work" && mkdir -p "$work/config/QtProject"
# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    stop_xvfb
}
trap cleanup EXIT
start_xvfb "$work/xvfb.log" 1280x900x24

fail() {
    echo "FAIL: $1"
    import -window root "$work/screen.png" 2>/dev/null || true
    cat "$work/designer.log"
    exit 1
}
designerWindow() { xdotool search --onlyvisible --name "Qt Designer" 2>/dev/null | head -1 || true; }

# Designer's own settings and a user registry of its own; no new-form dialog at start.
printf '[newFormDialog]\nShowOnStartup=false\n' >"$work/config/QtProject/Designer.conf"
cp "$form" "$work/form.ui"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_PLUGIN_PATH="$plugins" \
    "$designer" >"$work/designer.log" 2>&1 &
pid=$!
window=
for _ in $(seq 100); do
    window=$(designerWindow)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no Designer window"
sleep 1

# Opened from the running application, as a user opens a form.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+o
sleep 1.5
xdotool type --delay 10 "$work/form.ui"
xdotool key Return

# The animation runs: Designer spends most of each second of wall time on the processor.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 1.5
before=$(ticks)
sleep 1
busy=$(($(ticks) - before))
hz=$(getconf CLK_TCK)
[ "$busy" -ge $((hz * 7 / 10)) ] || fail "Designer is not busy with the animation ($busy of $hz ticks in a second)"

xdotool windowfocus --sync "$(designerWindow)"
start=$(date +%s%N)
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
kill -0 "$pid" 2>/dev/null && fail "Designer still runs 2 s after Ctrl+Q"
wait "$pid" || true
pid=
echo "Designer quit $((($(date +%s%N) - start) / 1000000)) ms after Ctrl+Q, during an animation of Delay 214000 and angle 32767"
