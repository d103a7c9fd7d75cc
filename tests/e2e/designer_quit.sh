#!/usr/bin/env bash
# Qt Designer with the build tree's plugin, on a private X server, with a form whose
# compass animates for hours (Delay 214000, ImpostaAnglo 32767: a busy count of 2.14e9
# between two needle steps). Tests of a hang, with generous caps:
#   1. opened through File > Open, while the animation runs Ctrl+Q quits Designer at once
#      (the exit must come within 2 s; it takes some 50 ms);
#   2. named on the command line, the form loads before Designer runs its event loop, when
#      Qt does nothing on a quit: Ctrl+Q ends the animation (Designer falls idle within a
#      second) and a second Ctrl+Q quits.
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
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
# Processor ticks Designer spends in the second after SECONDS more.
busyIn() {
    sleep "$1"
    local before
    before=$(ticks)
    sleep 1
    echo $(($(ticks) - before))
}
start() {  # start ARGS...: Designer with its own settings, no new-form dialog
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_PLUGIN_PATH="$plugins" \
        "$designer" "$@" >"$work/designer.log" 2>&1 &
    pid=$!
    local window=
    for _ in $(seq 100); do
        window=$(designerWindow)
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    fail "no Designer window"
}
pressInDesigner() {
    xdotool windowfocus --sync "$(designerWindow)"
    xdotool key --clearmodifiers "$1"
}
# Presses Ctrl+Q and waits up to 2 s for the exit; prints the milliseconds it took.
quitNow() {
    local begin
    begin=$(date +%s%N)
    pressInDesigner ctrl+q
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -0 "$pid" 2>/dev/null && fail "Designer still runs 2 s after Ctrl+Q"
    wait "$pid" || true
    pid=
    echo $((($(date +%s%N) - begin) / 1000000))
}

printf '[newFormDialog]\nShowOnStartup=false\n' >"$work/config/QtProject/Designer.conf"
cp "$form" "$work/form.ui"

# 1. Opened from the running application, as a user opens a form.
start
sleep 1
pressInDesigner ctrl+o
sleep 1.5
xdotool type --delay 10 "$work/form.ui"
xdotool key Return
busy=$(busyIn 1.5)
[ "$busy" -ge $((hz * 3 / 10)) ] || fail "Designer is not busy with the animation ($busy of $hz ticks in a second)"
echo "Designer quit $(quitNow) ms after Ctrl+Q, during an animation of Delay 214000 and angle 32767"

# 2. Named on the command line.
start "$work/form.ui"
busy=$(busyIn 1)
[ "$busy" -ge $((hz * 3 / 10)) ] || fail "Designer is not busy with the animation ($busy of $hz ticks in a second)"
pressInDesigner ctrl+q
busy=$(busyIn 0.5)
[ "$busy" -le $((hz * 2 / 10)) ] || fail "the animation goes on after Ctrl+Q ($busy of $hz ticks in a second)"
echo "Designer loading the form fell idle at Ctrl+Q; the second quit $(quitNow) ms after the key"
