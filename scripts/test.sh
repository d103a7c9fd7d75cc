#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole
# test suite; then builds the manual page and a control server with CMake's default
# generator (Unix Makefiles), which makes no folder for a command's output as Ninja does;
# then builds and runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the runtime, headless and server tests under
# ThreadSanitizer (about two minutes on two cores); then, when clang with libFuzzer is there,
# gives every fuzz target a short run (scripts/fuzz.sh; docs/fuzzing.md). build/ is configured
# as run.sh configures it, so what run.sh built there is reused, not built again.
#
# The build folders together take about 7 GB. Under CI (CI set), where nothing reuses them,
# each is removed once its stage has passed, so that no more than about 4 GB is in use at once.
#
#   scripts/test.sh           the above
#   scripts/test.sh --tsan    only the ThreadSanitizer suite
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
free_mb=$(df -Pm . | awk 'NR == 2 { print $4 }')
if [ "${free_mb:-0}" -lt 5000 ]; then
    echo "warning: only ${free_mb} MB free on $(df -P . | awk 'NR == 2 { print $6 }'); the builds need about 4 GB under CI, 7 GB otherwise" >&2
fi

# Removes a build folder that no later stage needs, under CI only: a developer's folders stay
# for the next incremental run.
done_with() {
    if [ -n "${CI:-}" ]; then
        rm -rf "$@"
    fi
}
run_suite() {
    local dir=$1
    shift
    bash scripts/configure.sh "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

default_generator_build() {
    echo "== the manual page and a control server with CMake's default generator =="
    cmake -S . -B build-make -G "Unix Makefiles" -DCTL_WERROR=ON -DCTL_BENCH=OFF >/dev/null
    cmake --build build-make -j "$jobs" --target man_page sorvent -- --no-print-directory >/dev/null
    for file in build-make/man/ctlhost.1 build-make/man/ctlhost.1.gz build-make/bin/libsorvent.so; do
        [ -s "$file" ] || { echo "the default generator's build made no $file" >&2; exit 1; }
    done
}

run_tsan_suite() {
    echo "== the runtime, headless and server tests under ThreadSanitizer =="
    cmake -S . -B build-tsan -G Ninja -DCTL_WERROR=ON -DCTL_TSAN=ON -DCTL_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build build-tsan -j "$jobs" --target runtime_tests headless_tests server_registry_test \
        server_registration_test server_loader_test gauge_server
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
        ctest --test-dir build-tsan -L 'runtime|headless|server' --output-on-failure -j "$jobs" --timeout 300
}

if [ "${1:-}" = "--tsan" ]; then
    run_tsan_suite
    exit 0
fi

echo "== build and test =="
run_suite build
default_generator_build
done_with build build-make
echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-asan -DCTL_SANITIZE=ON -DCTL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
done_with build-asan
run_tsan_suite
done_with build-tsan
if command -v clang++ >/dev/null 2>&1 && compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null; then
    echo "== a short run of every fuzz target (15 s on 2 workers each, from the seeds) =="
    rm -rf build-fuzz/short-run
    FUZZ_OUT=build-fuzz/short-run FUZZ_BUILD_JOBS=$jobs bash scripts/fuzz.sh 15 2
else
    echo "== no clang with libFuzzer: the fuzz targets ran only over their seeds and kept findings =="
fi
