#!/usr/bin/env bash
# Applications built against the installed package as their users build them, then run
# offscreen with an empty user registry, so that the controls come from the installed one:
#   - tests/consumer with CMake (find_package(CtlHost)): a clock and a compass, their
#     properties, their pixels;
#   - docs/examples/embed_clock, the sample of docs/embedding.md, with its own CMakeLists.txt
#     (built only: it opens a window);
#   - the same consumer with pkg-config (ctlqt), and a program that links the runtime alone
#     (ctlrt) and loads a control.
# The package's CMake and pkg-config files name no folder of the build machine (the source
# and the prefix, or the folders in CTL_BUILD_PATHS when a package was built elsewhere).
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
read -r -a build_paths <<<"${CTL_BUILD_PATHS:-$source $(cd "$source" && pwd -P) $prefix}"
patterns=()
for path in "${build_paths[@]}"; do patterns+=(-e "$path"); done
pcfile=$(find "$prefix"/lib* -name ctlrt.pc | head -n 1)
[ -n "$pcfile" ] || { echo "no ctlrt.pc under $prefix" >&2; exit 1; }
mapfile -t package_files < <(find "$prefix"/lib* -type f \( -path '*/cmake/CtlHost/*' -o -path '*/pkgconfig/ctl*.pc' \))
[ ${#package_files[@]} -ge 4 ] || { echo "the CMake package or the pkg-config files are missing under $prefix" >&2; exit 1; }
if grep -lF "${patterns[@]}" "${package_files[@]}"; then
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
PKG_CONFIG_PATH=$(dirname "$pcfile")
export PKG_CONFIG_PATH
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
