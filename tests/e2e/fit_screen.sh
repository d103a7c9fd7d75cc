#!/usr/bin/env bash
# The designer's window on a small screen: at QT_SCALE_FACTOR=2 on a 1280x1024 screen (640 by
# 512 device-independent pixels) it opens within the screen, its property sheet too, and
# made as large as the screen the canvas keeps a usable part of the width.
#
#   fit_screen.sh CTLHOST SAMPLE_FORM OUTPUT_DIR
set -euo pipefail
ctlhost=$1
sample=$2
out=$3/fit
rm -rf "$out"
mkdir -p "$out"
geometry="$out/design-geometry.txt"
app=""
# shellcheck source=tests/e2e/designer_session.sh
source "$(dirname "$0")/designer_session.sh"
begin_session 1280x1024x24

QT_SCALE_FACTOR=2 CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design "$sample" >"$out/ctlhost-design.log" 2>&1 &
app=$!
wait_for widget propertySheet
sleep 0.5
read -r x y w h < <(part window designerWindow)
[ $((x + w)) -le 640 ] && [ $((y + h)) -le 512 ] || fail "the window ($x $y $w $h) is larger than the screen (640 x 512)"
read -r x y w h < <(part widget propertySheet)
[ $((x + w)) -le 640 ] && [ $((y + h)) -le 512 ] || fail "the property sheet ($x $y $w $h) is off the screen"

# As large as the screen (what maximising does; Xvfb has no window manager to ask).
xdotool windowsize "$(xdotool search --name 'ctlhost design' | head -1)" 1280 1024
for _ in $(seq 50); do
    read -r x y w h < <(part window designerWindow)
    [ "$w" -ge 630 ] && break
    sleep 0.1
done
[ "$w" -ge 630 ] || fail "the window did not take the screen's width"
sleep 0.5
read -r x y w h < <(part widget designCanvas)
[ "$w" -ge 213 ] && [ "$h" -ge 200 ] || fail "the canvas ($w x $h) is under a third of the screen's width or 200 high"
echo "the window fits 640 x 512; made as large, its canvas is $w x $h"
