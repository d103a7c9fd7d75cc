#!/usr/bin/env bash
# End to end in a real X server: starts Xvfb, runs `ctlhost run` on the sample form in a real
# window, takes a screenshot of the screen and checks that both controls are drawn: the
# compass's light green background (0xC0FFC0) and the clock's grey border (0x878787).
#
#   run_sample_form.sh CTLHOST OUTPUT_DIR
set -euo pipefail
ctlhost=$1
out=$2
mkdir -p "$out"
shot="$out/sample-form-screen.png"
rm -f "$shot"

app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    stop_xvfb
    wait 2>/dev/null || true
}
trap cleanup EXIT
# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$out/xvfb.log" 800x600x24

# Leaks inside the X and font libraries are theirs, not ours; the unit tests watch ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/system_leaks.supp"
# The controls come from the registry the build wrote beside ctlhost, whatever this user
# has registered.
export XDG_DATA_HOME="$out/data"
"$ctlhost" run --quit-after 8000 >"$out/ctlhost-run.log" 2>&1 &
app=$!

# Wait for the window, then for the first paint to settle.
for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "Clock and compass" && break
    sleep 0.1
done
xwininfo -root -tree | grep -q "Clock and compass" || { echo "no window" >&2; cat "$out/ctlhost-run.log" >&2; exit 1; }
sleep 2
import -window root "$shot"

count() {  # pixels of exactly this colour in the screenshot
    convert "$shot" -format %c histogram:info:- | awk -v c="$1" 'toupper($0) ~ c { sum += $1 } END { print sum + 0 }'
}
green=$(count "#C0FFC0")
border=$(count "#878787")
echo "compass background pixels: $green, clock border pixels: $border (screenshot $shot)"
[ "$green" -gt 5000 ] || { echo "the compass is not drawn" >&2; exit 1; }
[ "$border" -gt 50 ] || { echo "the clock is not drawn" >&2; exit 1; }

# ctlhost closes its window when --quit-after runs out and ends cleanly.
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || { echo "ctlhost run ended with status $status" >&2; cat "$out/ctlhost-run.log" >&2; exit 1; }
