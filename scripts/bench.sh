#!/usr/bin/env bash
# Builds and runs the benchmarks, then counts instructions per frame with callgrind, which
# repeat from run to run where times on a busy machine do not. Prints a table at the end.
#
#   scripts/bench.sh [BUILD_DIR]      (default: build)
#
# Environment: BENCH_FILTER narrows the Google Benchmark runs (a regex); NO_TIMES=1 skips
# them and only counts instructions.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$build" -G Ninja -DCTL_BENCH=ON -DCTL_WERROR=ON >/dev/null
cmake --build "$build" --target bench_qt_frames bench_instructions bench_reference bare_png bundled_registry -j 3
if cmake --build "$build" --target help | grep -q '^bench_compass:'; then
    cmake --build "$build" --target bench_compass -j 3
fi
bin=$build/bin

if [ "${NO_TIMES:-0}" != 1 ]; then
    echo "== times (Google Benchmark; noisy on a shared machine) =="
    "$bin/bench_qt_frames" --benchmark_filter="${BENCH_FILTER:-.}"
    [ -x "$bin/bench_compass" ] && "$bin/bench_compass" --benchmark_filter="${BENCH_FILTER:-.}"
fi

echo "== instructions (callgrind, counted only around the measured repeats) =="
# scene, repeats
scenes=(
    "clock-tick 20"
    "clock-frame-without-layer 20"
    "clock-form-100 3"
    "compass-step 2"
    "reference-clock-full 20"
    "reference-clock-cached 20"
    "reference-compass-full 360"
    "reference-compass-cached 360"
)
aim_tick=250000
table=()
for entry in "${scenes[@]}"; do
    read -r scene repeats <<<"$entry"
    out=$(mktemp)
    log=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
        "$bin/bench_instructions" "$scene" "$repeats" >"$log.stdout" 2>"$log"
    collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    read -r _ counted units <"$log.stdout"
    frames=$((counted * units))
    per=$((collected / frames))
    table+=("$(printf '| %-26s | %6d | %14d | %12d |' "$scene" "$frames" "$collected" "$per")")
    if [ "$scene" = clock-tick ]; then tick=$per; fi
    rm -f "$out" "$log" "$log.stdout"
done

echo
echo "| scene                      | frames | instructions   | per frame    |"
echo "|----------------------------|--------|----------------|--------------|"
printf '%s\n' "${table[@]}"
echo
if [ "${tick:-0}" -le "$aim_tick" ]; then
    echo "clock tick: $tick instructions, within the aim of $aim_tick"
else
    echo "clock tick: $tick instructions, above the aim of $aim_tick (see docs/performance.md)"
fi
