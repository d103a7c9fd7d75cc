#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS with JOBS parallel workers (-jobs/-workers), starting from the
# seeds in tests/fuzz/corpus and the kept findings in tests/fuzz/regressions. What the runs
# learn stays in out/fuzz/TARGET/corpus for the next run; a finding is written to
# out/fuzz/TARGET/ (crash-*, leak-*, timeout-*, oom-*) and makes the script fail. It ends
# with a table of executions, coverage and findings. docs/fuzzing.md says more.
#
#   scripts/fuzz.sh [SECONDS] [JOBS] [TARGET...]   (defaults: 600 s, 2 workers, every target)
#
# Targets: form_reader form_reader_differential registry_reader script clock_properties svg_writer wrap_generator png_check.
# Environment: FUZZ_BUILD (build folder, default build-fuzz), FUZZ_OUT (default out/fuzz),
# FUZZ_BUILD_JOBS (compile jobs, default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-2}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(form_reader form_reader_differential registry_reader script clock_properties svg_writer wrap_generator png_check)
build=${FUZZ_BUILD:-build-fuzz}
root=$(pwd)
out=$(realpath -m "${FUZZ_OUT:-out/fuzz}")

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ is not installed (scripts/deps.sh installs clang and libclang-rt-14-dev)" >&2
    exit 2
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCTL_FUZZ=ON -DCTL_QT=OFF -DCTL_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_targets -j "${FUZZ_BUILD_JOBS:-3}"

# Options of each target beyond the common ones.
options_of() {
    case $1 in
        script) echo "-dict=$root/tests/fuzz/dict/script.dict -max_len=2048" ;;
        form_reader | form_reader_differential) echo "-dict=$root/tests/fuzz/dict/form_reader.dict -max_len=16384" ;;
        registry_reader) echo "-dict=$root/tests/fuzz/dict/registry_reader.dict -max_len=16384" ;;
        wrap_generator) echo "-max_len=16384" ;;
        *) echo "-max_len=4096" ;;
    esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
table=()
failed=0
for target in "${targets[@]}"; do
    binary=$root/$build/bin/fuzz_$target
    work=$out/$target
    seeds=$target  # a target that compares two readers starts from the seeds of the one it checks
    [ "$target" = form_reader_differential ] && seeds=form_reader
    mkdir -p "$work/corpus"
    rm -f "$work"/fuzz-*.log
    echo "== fuzz_$target: $seconds s, $jobs workers, in $work"
    # shellcheck disable=SC2046
    (cd "$work" && "$binary" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" $(options_of "$target") \
        corpus "$root/tests/fuzz/corpus/$seeds" "$root/tests/fuzz/regressions/$seeds" >run.log 2>&1) || true
    runs=$(cat "$work"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
           awk '{n += $1} END {print n + 0}')
    # Coverage of everything the corpus now holds: one pass over it.
    coverage=$(cd "$work" && "$binary" -runs=0 $(options_of "$target") corpus 2>&1 |
               sed -n 's/.*INITED cov: \([0-9]*\) ft: \([0-9]*\).*/\1 edges, \2 features/p' | tail -1)
    findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    inputs=$(find "$work/corpus" -type f | wc -l)
    table+=("$(printf '%-18s %14s  %-28s %7s  %s' "$target" "$runs" "${coverage:-?}" "$inputs" "$findings")")
    if [ "$findings" -gt 0 ]; then
        failed=1
        find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) -print
        grep -h -m1 -E '==fuzz finding==|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' \
            "$work"/fuzz-*.log 2>/dev/null | head -3 || true
    fi
done

echo
printf '%-18s %14s  %-28s %7s  %s\n' "target" "executions" "coverage" "corpus" "findings"
printf '%s\n' "${table[@]}"
exit $failed
