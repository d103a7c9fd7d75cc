#!/usr/bin/env bash
# Builds and runs the benchmarks, then counts instructions with callgrind, which repeat from
# run to run where times on a busy machine do not. Every figure stands beside its reference
# measured in the same run: the same primitives drawn by plain QPainter widgets
# (bench/reference), and a bare Qt program that writes one PNG. Prints a table at the end.
#
#   scripts/bench.sh [BUILD_DIR]      (default: build)
#
# Environment: BENCH_FILTER narrows the Google Benchmark runs (a regex); NO_TIMES=1 skips
# them (and the share of a core that 1000 ticking clocks take, offscreen and under Xvfb) and
# only counts; XCB_SECONDS sets how long each of the three runs under Xvfb lasts (60).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$build" -G Ninja -DCTL_BENCH=ON -DCTL_WERROR=ON >/dev/null
cmake --build "$build" -j 3 --target bench_qt_frames bench_instructions bench_quick bench_memory bench_script bench_compass \
    bench_reference bare_png ctlhost bundled_registry bench_designer
bin=$build/bin

if [ "${NO_TIMES:-0}" != 1 ]; then
    echo "== times (Google Benchmark; noisy on a shared machine) =="
    "$bin/bench_qt_frames" --benchmark_filter="${BENCH_FILTER:-.}"
    "$bin/bench_compass" --benchmark_filter="${BENCH_FILTER:-.}"
    "$bin/bench_script" --benchmark_filter="${BENCH_FILTER:-.}"

    echo "== 1000 clocks ticking on a real X server (Xvfb, xcb), beside the plain cached widgets =="
    # Three interleaved runs of each, XCB_SECONDS seconds each (default 60); the median of
    # each program's share of a core, and the X server's share while it ran.
    # shellcheck source=../tests/e2e/xvfb.sh
    source tests/e2e/xvfb.sh
    xlog=$(mktemp)
    start_xvfb "$xlog" 2400x2000x24
    trap stop_xvfb EXIT
    shares() {  # BENCHMARK: prints "cpu_share server_share"
        CTL_BENCH_XSERVER_PID=$xvfb_pid CTL_BENCH_SECONDS=${XCB_SECONDS:-60} QT_QPA_PLATFORM=xcb \
            "$bin/bench_qt_frames" --benchmark_filter="^$1/1000" 2>/dev/null |
            sed -n 's/.*cpu_share=\([0-9.e-]*[mu]\?\).*server_share=\([0-9.e-]*[mu]\?\).*/\1 \2/p'
    }
    oursX=() refX=() oursServerX=() refServerX=()
    for _ in 1 2 3; do
        read -r c x < <(shares BM_ClocksTickingForOneSecond)
        oursX+=("$c") oursServerX+=("$x")
        read -r c x < <(shares BM_PlainClocksTickingForOneSecond)
        refX+=("$c") refServerX+=("$x")
    done
    stop_xvfb
    trap - EXIT
    rm -f "$xlog"
    export QT_QPA_PLATFORM=offscreen
fi

echo "== instructions (callgrind, counted only around the measured repeats) =="
# Instructions per frame of a scene of bench_instructions: SCENE REPEATS
count() { count2 bench_instructions "$1" "$2"; }
# Instructions per frame of a scene of a counter (bench_instructions, bench_quick): PROGRAM SCENE REPEATS
count2() {
    local out log collected counted units
    out=$(mktemp)
    log=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
        "$bin/$1" "$2" "$3" >"$log.stdout" 2>"$log"
    collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    read -r _ counted units <"$log.stdout"
    rm -f "$out" "$log" "$log.stdout"
    echo $((collected / (counted * units)))
}
# Instructions of a whole process.
whole() {
    local out log
    out=$(mktemp)
    log=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | tail -n 1
    rm -f "$out" "$log"
}
k() { echo "$(($1 / 1000)) k"; }

# A clock tick costs more while its hands' rectangle takes in the read-out (which is then
# painted again): a whole minute of ticks, so that every second's position counts once.
tick=$(count clock-tick 60)
sampleTick=$(count sample-clock-tick 60)
tickFull=$(count clock-frame-without-layer 20)
refTickCached=$(count reference-clock-cached 60)
refTickFull=$(count reference-clock-full 60)
step=$(count compass-step 2)
refStepCached=$(count reference-compass-cached 360)
refStepFull=$(count reference-compass-full 360)
# The same two seconds on every form.
form10=$(count clock-form-10 2)
form100=$(count clock-form-100 2)
form1000=$(count clock-form-1000 2)
# The Qt Quick host (software backend) beside a plain QQuickPaintedItem clock.
quickTick=$(count2 bench_quick quick-clock-tick 60)
refQuickTick=$(count2 bench_quick reference-quick-clock 60)
quick1000=$(count2 bench_quick quick-clock-1000 2)
refQuick1000=$(count2 bench_quick reference-quick-clock-1000 2)
# Saving a form of 1000 clocks beside a plain indented dump of the same JSON.
save=$(count document-save-1000 3)
refDump=$(count reference-json-dump-1000 3)
# Reading the same document beside a plain parse of its text into the JSON library's tree.
read=$(count document-read-1000 3)
refParse=$(count reference-json-parse-1000 3)
# The headline ticks on a real X server as well (Xvfb, xcb), where each repaint is also sent
# to the server.
# shellcheck source=../tests/e2e/xvfb.sh
source tests/e2e/xvfb.sh
xlog=$(mktemp)
start_xvfb "$xlog" 1600x1200x24
trap stop_xvfb EXIT
xSampleTick=$(QT_QPA_PLATFORM=xcb count sample-clock-tick 60)
xTick=$(QT_QPA_PLATFORM=xcb count clock-tick 60)
xStep=$(QT_QPA_PLATFORM=xcb count compass-step 2)
stop_xvfb
trap - EXIT
rm -f "$xlog"
export QT_QPA_PLATFORM=offscreen
# Loading a form of 1000 clocks beside QUiLoader loading a .ui of 1000 QDials.
formLoad=$(count form-load-1000 1)
refUiLoad=$(count reference-uiloader-1000 1)

echo "== the designer's operations on every control of a form of 3 / 100 / 500 clocks, selected =="
# One callgrind dump per operation (bench/designer); prints OPERATION INSTRUCTIONS lines.
designer() {
    local dir
    dir=$(mktemp -d)
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$dir/cg.%p" \
        "$bin/bench_designer" ops "$1" >/dev/null 2>"$dir/log"
    for dump in "$dir"/cg.*.*; do
        name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
        [ -n "$name" ] && echo "$name $(sed -n 's/^summary: //p' "$dump")"
    done
    rm -rf "$dir"
}
declare -A designer3 designer100 designer500
while read -r op n; do designer3[$op]=$n; done < <(designer 3)
while read -r op n; do designer100[$op]=$n; done < <(designer 100)
while read -r op n; do designer500[$op]=$n; done < <(designer 500)

echo "== memory (heap and images per control on a form of 1000, less the window's backing store) =="
declare -A memory
while read -r scene _ bytes; do memory[$scene]=$bytes; done < <("$bin/bench_memory" 1000)

echo "== ctlhost render of one clock against a bare Qt program writing one PNG (whole process) =="
png=$(mktemp --suffix=.png)
render=$(whole "$bin/ctlhost" render Delvaro.Clock --png "$png" --time 10:08:15)
bare=$(whole "$bin/bare_png" "$png")
rm -f "$png"

# A Google Benchmark counter (1.5m, 0.03) as a number.
num() { awk -v v="$1" 'BEGIN { m = 1; if (v ~ /m$/) m = 1e-3; if (v ~ /u$/) m = 1e-6; sub(/[mu]$/, "", v); printf "%.6f", v * m }'; }
median() { printf '%s\n' "$@" | while read -r v; do num "$v"; echo; done | sort -g | sed -n 2p; }
pct() { awk -v v="$1" 'BEGIN { printf "%.2f %%", v * 100 }'; }
kib() { awk -v b="$1" 'BEGIN { printf "%.1f KiB", b / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo
echo "| scene | ours | reference in the same run | aim |"
echo "|---|---|---|---|"
echo "| clock tick end to end, per tick over a minute | $(k "$tick") | plain QPainter, face cached: $(k "$refTickCached"); drawn in full: $(k "$refTickFull") | ≤ 125 k |"
echo "| the sample form's clock tick (zone caption, read-out), real timer path, under Xvfb / offscreen | $(k "$xSampleTick") / $(k "$sampleTick") | the bare clock: $(k "$xTick") / $(k "$tick") (aim ≤ 80 k) | ≤ 100 k |"
echo "| compass step under Xvfb | $(k "$xStep") | | ≤ 60 k |"
echo "| Qt Quick: a tick of one clock item, rendered (software backend) | $(k "$quickTick") | plain QQuickPaintedItem, face cached: $(k "$refQuickTick"); the widget host above: $(k "$tick") | |"
echo "| Qt Quick: 1000 clock items (68 x 64) in one window, per clock | $(k "$quick1000") | plain QQuickPaintedItem: $(k "$refQuick1000") | |"
echo "| the same frame, every operation painted (no layer) | $(k "$tickFull") | | |"
echo "| compass step without its pause | $(k "$step") | plain QPainter, face cached: $(k "$refStepCached"); drawn in full: $(k "$refStepFull") | ≤ 70 k |"
echo "| a round of the shared timer on a form of 10 / 100 / 1000 clocks, per clock | $(k "$form10") / $(k "$form100") / $(k "$form1000") | | the same for all |"
echo "| memory per clock on a form of 1000 | $(kib "${memory[clock-form]}") | plain widget: $(kib "${memory[reference-clock-form]}") | ≤ 32 KiB |"
echo "| memory per compass on a form of 1000 | $(kib "${memory[compass-form]}") | plain widget: $(kib "${memory[reference-compass-form]}") | ≤ 16 KiB |"
echo "| peak resident size per shown clock, 401 overlapping against 1 | $(kib "${memory[clock-peak-rss]}") | the heap figure above: $(kib "${memory[clock-form]}"); the process showing 1: $(kib "${memory[clock-peak-rss-one]}") (median of five pairs) | ≤ 32 KiB |"
echo "| peak resident size per shown compass, 401 overlapping against 1 | $(kib "${memory[compass-peak-rss]}") | the heap figure above: $(kib "${memory[compass-form]}"); the process showing 1: $(kib "${memory[compass-peak-rss-one]}") (median of five pairs) | ≤ 16 KiB |"
echo "| FormWidget::loadFile of 1000 clocks, hidden form | $(k "$formLoad") | QUiLoader, 1000 QDials: $(k "$refUiLoad") ($(ratio "$formLoad" "$refUiLoad") ×) | ≤ 2 × |"
echo "| a form document of 1000 clocks checked and written as text | $(k "$save") | nlohmann::json dump of the same document: $(k "$refDump") ($(ratio "$save" "$refDump") ×) | ≤ 2 × |"
echo "| a form document of 1000 clocks read from its text and checked | $(k "$read") | nlohmann::json parse of the same text: $(k "$refParse") ($(ratio "$read" "$refParse") ×) | |"
if [ "${NO_TIMES:-0}" != 1 ]; then
    ours=$(median "${oursX[@]}") ref=$(median "${refX[@]}")
    echo "| 1000 clocks ticking under Xvfb (xcb), share of a core, median of 3 | $(pct "$ours"); X server $(pct "$(median "${oursServerX[@]}")") | plain cached widgets: $(pct "$ref"); X server $(pct "$(median "${refServerX[@]}")") ($(ratio "$ours" "$ref") ×) | ≤ 1.0 × |"
fi
echo "| ctlhost render of one clock, whole process | $(k "$render") | bare Qt program writing one PNG: $(k "$bare") ($(ratio "$render" "$bare") ×) | ≤ 1.1 × |"
echo
echo "| designer operation on all N selected clocks, settled | N = 3 | N = 100 | N = 500 | per control, 100 to 500 |"
echo "|---|---|---|---|---|"
for op in move move-undo move-redo resize resize-undo resize-redo align align-undo align-redo select-all \
    delete delete-undo delete-redo paste paste-undo paste-redo; do
    per=$(awk -v a="${designer100[$op]}" -v b="${designer500[$op]}" 'BEGIN { printf "%.0f k", (b - a) / 400 / 1000 }')
    echo "| $op | $(k "${designer3[$op]}") | $(k "${designer100[$op]}") | $(k "${designer500[$op]}") | $per |"
done
