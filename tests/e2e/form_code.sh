#!/usr/bin/env bash
# End to end in a real X server, as a user would: opens the designer on a copy of the sample
# form, double-clicks the clock (the Code dock gets its Clock1_CambioZona handler, the cursor
# in it), types a handler that turns the compass to the clock's zone, double-clicks the compass
# (which has no events: Form_Load) and types a caption for the form, runs with F5, picks a
# zone from the running clock's menu with the keys and sees the compass's needle move, ends
# the run with Shift+F5, saves, quits and reopens: the code is there. Then `ctlhost run` on the
# saved form does the same by its code alone, its Form_Load giving the window its caption.
#
#   form_code.sh CTLHOST SAMPLE_FORM OUTPUT_DIR
set -euo pipefail
ctlhost=$1
sample=$2
out=$3
mkdir -p "$out"
form="$out/coded.json"
geometry="$out/code-geometry.txt"
rm -f "$form" "$geometry"
cp "$sample" "$form"
handler='Bussola1.ImpostaAnglo = Clock1.FusoOrario * 15 + 90; Bussola1.DisegnaLancetta();'
load="Form.Caption = 'Loaded by its code';"

app=""
log="$out/ctlhost-code.log"
# shellcheck source=tests/e2e/designer_session.sh
source "$(dirname "$0")/designer_session.sh"
begin_session 1280x1024x24
# The compass of the form in window ID (at 228,8 and 180x180 pixels), as RGB bytes.
compass_pixels() { import -window "$1" -crop 180x180+228+8 +repage rgb:- | sha256sum; }
# Takes the keyboard into window ID and picks Roma (row 13) from its clock's zone menu: Tab
# reaches the clock, Space opens its menu.
choose_zone() {
    xdotool mousemove --window "$1" 419 204 click 1
    sleep 0.3
    xdotool key Tab
    sleep 0.2
    xdotool key space
    sleep 0.5
    xdotool key --delay 30 --repeat 14 Down
    xdotool key Return
    sleep 1
}

# 1. The designer on the form; a double-click on the clock goes to its handler.
CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design "$form" >"$out/ctlhost-code.log" 2>&1 &
app=$!
wait_for item Clock1
read -r clockX clockY < <(centre item Clock1)
xdotool mousemove "$clockX" "$clockY" click --repeat 2 --delay 60 1
wait_for widget codeEditor  # the form has no code yet: the double-click opens the Code dock
sleep 0.5
xdotool type --delay 15 "$handler"
sleep 0.3
wait_for item Bussola1
read -r compassX compassY < <(centre item Bussola1)
xdotool mousemove "$compassX" "$compassY" click --repeat 2 --delay 60 1
sleep 0.5
xdotool type --delay 15 "$load"
sleep 0.3

# 2. F5 runs it: a zone from the running clock's menu moves the compass's needle.
xdotool key F5
run=$(window_named "running")
sleep 1.5
before=$(compass_pixels "$run")
choose_zone "$run"
after=$(compass_pixels "$run")
[ "$before" != "$after" ] || fail "the compass did not move when the zone changed in the run"
xdotool key shift+F5
sleep 0.5

# 3. Save, quit; the code is in the document.
wait_for widget designForm
read -r formX formY < <(centre widget designForm)
xdotool mousemove "$formX" $((formY + 150)) click 1
xdotool key ctrl+s
for _ in $(seq 50); do grep -q '^saved ' "$out/ctlhost-code.log" && break; sleep 0.1; done
grep -q "^saved $form" "$out/ctlhost-code.log" || fail "Ctrl+S did not save to $form"
xdotool key ctrl+q
ended
grep -qF '"code": "function Clock1_CambioZona() {\n    '"$handler"'\n}\n\nfunction Form_Load() {\n    '"$load"'\n}\n"' "$form" ||
    fail "no handlers in $form"

# 4. Reopened, the designer has it; quitting leaves the file as it was.
reopen_unchanged "$form" widget codeEditor

# 5. ctlhost run on the saved form: its code turns the compass too.
"$ctlhost" run "$form" --quit-after 20000 >"$out/ctlhost-code.log" 2>&1 &
app=$!
window=$(window_named "Loaded by its code")
sleep 1.5
before=$(compass_pixels "$window")
choose_zone "$window"
after=$(compass_pixels "$window")
[ "$before" != "$after" ] || fail "the compass did not move when the zone changed in ctlhost run"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=""
echo "the handler was written, ran, saved and reopened in $form"
