#!/usr/bin/env bash
# End to end in a real X server, driven from outside as a user would: starts Xvfb, opens the
# designer on a new empty form, drags a clock from the toolbox onto the form, types a zone
# caption into the property sheet, saves with Ctrl+S to the --save path, quits with Ctrl+Q,
# reopens the saved form, and finds the control and the value in the saved document.
#
# The designer writes where its parts are on the screen to $CTLHOST_DESIGN_GEOMETRY (see
# container/qt/designer/geometry_report.h); the mouse goes there with xdotool.
#
#   design_form.sh CTLHOST OUTPUT_DIR
set -euo pipefail
ctlhost=$1
out=$2
mkdir -p "$out"
saved="$out/designed.json"
geometry="$out/design-geometry.txt"
rm -f "$saved" "$geometry"
zone="[GMT +02] Atene"

app=""
# shellcheck source=tests/e2e/designer_session.sh
source "$(dirname "$0")/designer_session.sh"
begin_session 1280x1024x24

# 1. A new empty form.
CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design --save "$saved" >"$out/ctlhost-design.log" 2>&1 &
app=$!
wait_for toolbox Delvaro.Clock
wait_for widget designForm
read -r formX formY < <(centre widget designForm)
xdotool mousemove "$formX" "$formY" click 1  # the window takes the keyboard
grep -q '^item ' "$geometry" && fail "the new form is not empty"

# 2. Drag a clock from the toolbox to the form's upper left part.
read -r fromX fromY < <(centre toolbox Delvaro.Clock)
toX=$((formX - 150)); toY=$((formY - 120))
xdotool mousemove "$fromX" "$fromY"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((fromX + (toX - fromX) * step / 8)) $((fromY + (toY - fromY) * step / 8))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
wait_for item Clock1

# 3. The new clock is selected: type its zone caption into the property sheet.
wait_for widget property_ZonaFusoOrario
sleep 0.5  # the sheet settles (its rows, the object list) before the field is read
read -r fieldX fieldY < <(centre widget property_ZonaFusoOrario)
xdotool mousemove "$fieldX" "$fieldY" click 1
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$zone"
xdotool key Return
sleep 0.5

# 4. Save and quit.
xdotool mousemove "$formX" $((formY + 150)) click 1  # back on the form
xdotool key ctrl+s
for _ in $(seq 50); do grep -q '^saved ' "$out/ctlhost-design.log" && break; sleep 0.1; done
grep -q "^saved $saved" "$out/ctlhost-design.log" || fail "Ctrl+S did not save to $saved"
xdotool key ctrl+q
ended

# 5. The saved document holds the control and the value.
grep -q '"name": "Clock1"' "$saved" || fail "no Clock1 in $saved"
grep -q '"class": "Delvaro.Clock"' "$saved" || fail "no Delvaro.Clock in $saved"
grep -qF "{\"key\": \"ZonaFusoOrario\", \"type\": \"BSTR\", \"value\": \"$zone\"}" "$saved" ||
    fail "no zone caption \"$zone\" in $saved"

# 6. Reopened, the designer shows the clock again; quitting leaves the file as it was.
reopen_unchanged "$saved" item Clock1
echo "designed, saved and reopened $saved"
