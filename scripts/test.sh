#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole
# test suite; then builds and runs it again under AddressSanitizer and
# UndefinedBehaviorSanitizer. build/ is configured as run.sh configures it, so what run.sh
# built there is reused, not built again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
run_suite() {
    local dir=$1
    shift
    bash scripts/configure.sh "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== build and test =="
run_suite build
echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-asan -DCTL_SANITIZE=ON -DCTL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
