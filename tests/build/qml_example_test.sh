#!/usr/bin/env bash
# The QML example (docs/examples/qml_gauges) renders: a clock and a compass drawn, each with
# the many colours of antialiased hands and ticks, in a window of the example's size.
#
#   qml_example_test.sh LAUNCHER QML_IMPORT_DIR OUT_DIR
# or, built against an installed prefix as its users build it:
#   qml_example_test.sh --install PREFIX SOURCE_DIR OUT_DIR CXX [SANITIZE]
# (SANITIZE ON: the prefix holds sanitized libraries, so the example is built with the
# sanitizers too)
set -euo pipefail
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
if [[ $1 == --install ]]; then
    prefix=$2 source=$3 out=$4/qml_example cxx=$5 sanitize=${6:-OFF}
    rm -rf "$out"
    mkdir -p "$out"
    unset LD_LIBRARY_PATH QML_IMPORT_PATH QML2_IMPORT_PATH
    flags=""
    if [[ $sanitize == ON ]]; then flags="-fsanitize=address,undefined -fno-omit-frame-pointer"; fi
    cmake -S "$source/docs/examples/qml_gauges" -B "$out/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
        >"$out/build.log" 2>&1 || { cat "$out/build.log" >&2; exit 1; }
    cmake --build "$out/build" >>"$out/build.log" 2>&1 || { cat "$out/build.log" >&2; exit 1; }
    launcher=$out/build/qml_gauges
    qmldir=$(find "$prefix" -path '*/qml/CtlHost/qmldir' | head -1)
    [[ -n $qmldir ]] || { echo "no CtlHost module installed under $prefix" >&2; exit 1; }
    imports=$(dirname "$(dirname "$qmldir")")
    # A fresh user registry: only the bundled one of the prefix.
    export XDG_DATA_HOME=$out/data
else
    launcher=$1 imports=$2 out=$3/qml_example_tree
    rm -rf "$out"
    mkdir -p "$out"
fi
png=$out/example.png
QML_IMPORT_PATH=$imports "$launcher" --png "$png"
[[ -s $png ]] || { echo "no picture written" >&2; exit 1; }

size=$(identify -format '%wx%h' "$png")
[[ $size == 260x560 ]] || { echo "the window is $size, not 260x560" >&2; exit 1; }
# The clock (8,8 240x240) and, below it and the zone text, the compass (8,~318 200x200).
for area in 240x240+8+8 200x190+8+325; do
    colours=$(convert "$png" -crop "$area" +repage -unique-colors -format '%w' info:)
    if (( colours < 30 )); then
        echo "only $colours colours in $area: no control drawn there" >&2
        exit 1
    fi
done
echo "rendered $png"
