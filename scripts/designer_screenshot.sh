#!/usr/bin/env bash
# Makes docs/designer-plugin.png: Qt Designer on a virtual X display with the build tree's
# plugin (QT_PLUGIN_PATH=build/plugins), the plugin tests' form of a clock and a compass
# open, the clock selected, the widget box showing the registered controls and the property
# editor showing the clock's properties. Designer starts with settings and a user registry
# of its own, so the picture is the same on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j 3 --target ctl_designer_plugin bundled_registry

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

display=99
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
width=1280
height=900
Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Every standard widget-box category closed, so the registered controls are in sight.
mkdir -p "$work/config/QtProject"
cat >"$work/config/QtProject/Designer.conf" <<'EOF'
[newFormDialog]
ShowOnStartup=false

[WidgetBox]
Closed%20categories=Layouts, Spacers, Buttons, Item Views (Model-Based), Item Widgets (Item-Based), Containers, Input Widgets, Display Widgets
EOF

cp tests/designer_plugin/two_controls.ui "$work/"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_PLUGIN_PATH="$root/build/plugins" \
    /usr/lib/qt6/bin/designer "$work/two_controls.ui" >"$work/designer.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name "Qt Designer" | head -1)
xdotool windowsize "$window" "$width" "$height"
sleep 2

# Give the property editor the height of the right column: the object inspector shrinks,
# the dock below the editor goes to the bottom.
drag() {  # from x y to x y, in steps, as a hand does
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove "$(($1 + ($3 - $1) * step / 8))" "$(($2 + ($4 - $2) * step / 8))"
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}
drag 1020 316 1020 200
drag 1020 601 1020 885
# Select the clock, then scroll the property list to its end: the clock's own properties.
xdotool mousemove 380 240 click 1
sleep 0.5
xdotool mousemove 1000 600
for _ in $(seq 40); do xdotool click 5; done
sleep 1

mkdir -p docs
import -window root docs/designer-plugin.png
echo "wrote $root/docs/designer-plugin.png"
