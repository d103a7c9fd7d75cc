#!/usr/bin/env bash
# The designer from the keyboard alone, in a real X server with a window manager (openbox):
# places two clocks and a compass from the toolbox (Ctrl+Alt+X, arrows, Return), types a
# colour into the colour dialog and a position into the property sheet (F4 goes to a
# property), selects all and aligns them (the Format menu by its mnemonics), sets the tab
# order (Ctrl+Shift+T, Tab, Return), saves (Ctrl+S), quits (Ctrl+Q), opens the saved form
# again and quits; then checks the saved document field by field. Not one mouse event.
#
# The geometry report ($CTLHOST_DESIGN_GEOMETRY) only tells the script when the designer is
# ready; xdotool sends key events to whatever window has the focus.
#
#   design_by_keys.sh CTLHOST OUTPUT_DIR
set -euo pipefail
ctlhost=$1
out=$2
mkdir -p "$out"
saved="$out/keys.json"
geometry="$out/keys-geometry.txt"
rm -f "$saved" "$geometry"

app=""
log="$out/ctlhost-keys.log"
# shellcheck source=tests/e2e/designer_session.sh
source "$(dirname "$0")/designer_session.sh"
begin_session 1280x1024x24
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; end_session' EXIT
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

dialog_shown() {  # TITLE: until a window of that title shows, then time for it to take the keys
    window_named "$1" >/dev/null
    sleep 0.3
}
keys() {  # KEY...: one by one, each given time to land
    for k in "$@"; do xdotool key "$k"; sleep 0.15; done
}
type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }
go_to_property() {  # NAME: F4, the name, Return
    keys F4
    dialog_shown "Go to a property"
    keys ctrl+a
    type_text "$1"
    keys Return
}

# 1. A new form; the window manager gives the new window the focus.
CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design --save "$saved" >"$out/ctlhost-keys.log" 2>&1 &
app=$!
wait_for toolbox Delvaro.Clock
wait_for widget designForm
sleep 0.5

# 2. Two clocks and a compass: the toolbox, down to the class, Return.
keys ctrl+alt+x Down Return
wait_for item Clock1
keys ctrl+alt+x Down Return
wait_for item Clock2
keys ctrl+alt+x Down Down Return
wait_for item Bussola1

# 3. Clock1 (Tab from the compass, the last, goes round to the first): its hour colour
#    typed into the colour dialog, its left edge typed into the sheet.
keys shift+F7 Tab
go_to_property HourColor
keys space                   # the colour button's menu
sleep 0.5
keys Down Return             # its first item, Choose colour...
dialog_shown "Colour"
keys alt+h ctrl+a
type_text "#0000ff"
keys Return
sleep 0.3
go_to_property Left
keys ctrl+a
type_text "1200"
keys Return

# 4. All selected, aligned left to Clock1 (selected first): Format > Align Left.
keys shift+F7 ctrl+a alt+o l
sleep 0.3

# 5. The tab order: nothing selected, the mode on, Shift+Tab to the last control (the
#    compass) and Return gives it the first place; Tab, Tab to Clock2, Return: the second.
keys Escape ctrl+shift+t shift+Tab Return Tab Tab Return Escape

# 6. Save and quit.
keys ctrl+s
for _ in $(seq 50); do grep -q '^saved ' "$out/ctlhost-keys.log" && break; sleep 0.1; done
grep -q "^saved $saved" "$out/ctlhost-keys.log" || fail "Ctrl+S did not save to $saved"
keys ctrl+q
ended

# 7. The saved document, field by field.
python3 - "$saved" <<'PY' || fail "the saved document is not what the keys made"
import json, sys
doc = json.load(open(sys.argv[1]))
form = doc["form"]
controls = doc["controls"]
problems = []
def expect(what, got, wanted):
    if got != wanted:
        problems.append(f"{what}: {got!r}, not {wanted!r}")
expect("format", doc["format"], "ctl-form")
expect("form name", form["name"], "Form1")
expect("controls", [(c["name"], c["class"]) for c in controls],
       [("Clock1", "Delvaro.Clock"), ("Clock2", "Delvaro.Clock"), ("Bussola1", "Sorvent.Bussola")])
for c in controls:
    expect(c["name"] + " left", c["left"], 1200)
clock1 = {p["key"]: p for p in controls[0]["properties"]}
expect("Clock1 HourColor", clock1.get("HourColor"), {"key": "HourColor", "type": "I4", "value": 0xFF0000})
clock2 = {p["key"]: p for p in controls[1]["properties"]}
expect("Clock2 HourColor", "HourColor" in clock2, False)
expect("Bussola1 properties", controls[2]["properties"], [])
expect("tab order", form.get("tabOrder"), ["Bussola1", "Clock2", "Clock1"])
expect("form size", (form["width"], form["height"]), (7200, 5400))
expect("form caption", form["caption"], "Form1")
# Placed at free spots a grid step (120 twips) from the edge and from each other (on a form
# too small for three, the compass one step below and right of the last), then aligned.
expect("tops", [c["top"] for c in controls], [120, 120, 240])
expect("sizes", [(c["width"], c["height"]) for c in controls], [(3060, 2895), (3060, 2895), (2700, 2700)])
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

# 8. Opened again, the form shows the three aligned, and quitting leaves the file as it was.
before=$(sha256sum <"$saved")
rm -f "$geometry"
CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design "$saved" >"$out/ctlhost-keys.log" 2>&1 &
app=$!
wait_for item Bussola1
lefts=$(awk '$1 == "item" { print $3 }' "$geometry" | sort -u | wc -l)
[ "$lefts" -eq 1 ] || fail "the reopened controls are not aligned"
sleep 0.3
keys ctrl+q
ended
[ "$(sha256sum <"$saved")" = "$before" ] || fail "reopening changed $saved"
echo "placed, coloured, moved, aligned, ordered, saved and reopened $saved by keys alone"
