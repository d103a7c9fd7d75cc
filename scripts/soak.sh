#!/usr/bin/env bash
# Long runs that show the heap stays flat: a virtual day on the headless host (86 400 ticks
# with random clicks, zone choices, resizes, property writes and compass turns), then the
# same mix on the Qt container offscreen in real time. Each prints the heap in use after a
# warm-up and at the end (mallinfo2). Not part of scripts/test.sh: the Qt soak takes
# SECONDS of wall time (ctest runs a short headless soak with a bound).
#
#   scripts/soak.sh [TICKS] [SECONDS] [BUILD_DIR]    (defaults: 86400, 600, build)
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-86400}
seconds=${2:-600}
build=${3:-build}

cmake -S . -B "$build" -G Ninja -DCTL_BENCH=ON -DCTL_WERROR=ON >/dev/null
cmake --build "$build" --target soak_headless soak_qt bundled_registry -j 3

echo "== headless: $ticks virtual seconds =="
"$build/bin/soak_headless" --registry "$build/bin/registry.json" --ticks "$ticks" --bound 65536
echo "== Qt offscreen: $seconds real seconds (a minute of warm-up first) =="
QT_QPA_PLATFORM=offscreen "$build/bin/soak_qt" --seconds $((seconds + 60)) --bound 1048576 2>&1 |
    grep -v -e 'does not support' -e XDG_RUNTIME_DIR
