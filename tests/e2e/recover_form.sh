#!/usr/bin/env bash
# End to end in a real X server: the designer is killed (SIGKILL) in the middle of editing
# a form, and the next `ctlhost design` of the same file offers the journalled edits and
# restores them. Opens a copy of the sample form, selects all with Ctrl+A, moves the
# controls three grid steps right, waits for the recovery journal, kills the designer,
# starts it again on the file, takes Restore with Return, saves with Ctrl+S, quits with
# Ctrl+Q, and finds the moved positions in the file and no journal left.
#
#   recover_form.sh CTLHOST SAMPLE_FORM OUTPUT_DIR
set -euo pipefail
ctlhost=$1
sample=$2
out=$3/recover
rm -rf "$out"
mkdir -p "$out"
form="$out/form.json"
cp "$sample" "$form"
geometry="$out/design-geometry.txt"
app=""
# shellcheck source=tests/e2e/designer_session.sh
source "$(dirname "$0")/designer_session.sh"
begin_session 1280x1024x24
recovery="$XDG_DATA_HOME/ctlhost/recovery"

lefts() {  # FILE: "NAME LEFT" of every control
    python3 -c 'import json, sys
for c in json.load(open(sys.argv[1]))["controls"]: print(c["name"], c["left"])' "$1"
}
start() {
    rm -f "$geometry"
    CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design "$form" >>"$out/ctlhost-design.log" 2>&1 &
    app=$!
}

# 1. Edit the form, then kill the designer once the edit is journalled.
start
wait_for item Clock1
read -r formX formY < <(centre widget designForm)
xdotool mousemove "$formX" $((formY + 150)) click 1  # the window takes the keyboard
xdotool key ctrl+a Right Right Right
# Three grid steps of 8 pixels, 120 twips each, for every control.
wanted=$(lefts "$form" | awk '{ s += $2 + 3 * 120 } END { print s }')
journal=""
for _ in $(seq 100); do
    journal=$(find "$recovery" -name 'form-*.recovery.json' 2>/dev/null | head -1)
    [ -n "$journal" ] && [ "$(lefts "$journal" | awk '{ s += $2 } END { print s }')" = "$wanted" ] && break
    sleep 0.1
done
[ -n "$journal" ] || fail "no recovery journal in $recovery after the edits"
expected=$(lefts "$journal")
[ "$expected" != "$(lefts "$form")" ] || fail "the journal does not hold the moves"
kill -9 "$app"
wait "$app" 2>/dev/null || true
app=""
[ -f "$journal" ] || fail "the kill took the journal away"

# 2. Start again on the same file: the recovery is offered; Return restores.
start
dialog=$(timeout 20 xdotool search --sync --name "Recover unsaved edits" | head -1) ||
    fail "no recovery offered"
xdotool windowfocus --sync "$dialog" key Return
sleep 0.5
wait_for item Clock1
read -r formX formY < <(centre widget designForm)
xdotool mousemove "$formX" $((formY + 150)) click 1
xdotool key ctrl+s
for _ in $(seq 50); do grep -q '^saved ' "$out/ctlhost-design.log" && break; sleep 0.1; done
grep -q "^saved $form" "$out/ctlhost-design.log" || fail "Ctrl+S did not save the restored form"
xdotool key ctrl+q
ended

# 3. The file holds the restored edits; nothing is left to recover.
[ "$(lefts "$form")" = "$expected" ] || fail "the saved form is not the journalled one: $(lefts "$form") / $expected"
[ -z "$(find "$recovery" -name '*.recovery.json')" ] || fail "a journal is left after the clean close"
echo "killed, recovered and saved $form"
