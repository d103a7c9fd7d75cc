#!/usr/bin/env bash
# Applications built against the installed package as their users build them, then run
# offscreen with an empty user registry, so that the controls come from the installed one:
#   - tests/consumer with CMake (find_package(CtlHost)): a clock and a compass, their
#     properties, their pixels;
#   - docs/examples/embed_clock, the sample of docs/embedding.md, with its own CMakeLists.txt
#     (built only: it opens a window);
#   - the same consumer with pkg-config (ctlqt), and a program that links the runtime alone
#     (ctlrt) and loads a control.
# The package's CMake and pkg-config files name no folder of the build machine.
#
#   consumer_test.sh PREFIX SOURCE_DIR SCRATCH_DIR CXX [SANITIZE]
set -euo pipefail
prefix=$1
source=$2
scratch=$3/consumer
cxx=$4
sanitize=${5:-OFF}
rm -rf "$scratch"
mkdir -p "$scratch/data"
export XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH

flags=""
if [[ $sanitize == ON ]]; then flags="-fsanitize=address,undefined -fno-omit-frame-pointer"; fi

echo "== the package files are relative to their own folder"
if grep -rlF -e "$source" -e "$(cd "$source" && pwd -P)" -e "$prefix" \
        "$prefix"/lib*/cmake/CtlHost "$prefix"/lib*/pkgconfig; then
    echo "the files above name a folder of the build machine" >&2
    exit 1
fi

echo "== CMake: tests/consumer and the embedding sample"
for project in tests/consumer docs/examples/embed_clock; do
    build=$scratch/$(basename "$project")
    cmake -S "$source/$project" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" >"$build.log" 2>&1 ||
        { cat "$build.log" >&2; exit 1; }
    cmake --build "$build" -j 2 >>"$build.log" 2>&1 || { cat "$build.log" >&2; exit 1; }
done
"$scratch/consumer/consumer"

echo "== pkg-config: the consumer (ctlqt), and the runtime alone (ctlrt)"
export PKG_CONFIG_PATH=$(echo "$prefix"/lib*/pkgconfig)
libdir=$(pkg-config --variable=libdir ctlrt)
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags -o "$scratch/consumer-pc" "$source/tests/consumer/consumer.cpp" \
    $(pkg-config --cflags --libs ctlqt) -Wl,-rpath,"$libdir"
"$scratch/consumer-pc"
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags -o "$scratch/runtime-only" "$source/tests/consumer/runtime_only.cpp" \
    $(pkg-config --cflags --libs ctlrt) -Wl,-rpath,"$libdir"
if ldd "$scratch/runtime-only" | grep -q -e libQt6 -e libctlqt; then
    echo "the runtime-only program links Qt or the Qt container" >&2
    exit 1
fi
"$scratch/runtime-only"
