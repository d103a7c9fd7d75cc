#!/usr/bin/env bash
# tests/typed_consumer built against the installed package as its users build it, with a
# third class (the tests' gauge server) registered in a scratch user registry and wrapped
# by ctlhost_wrap_control() in the consumer's build, then run offscreen.
#
#   typed_consumer_test.sh PREFIX SOURCE_DIR SCRATCH_DIR CXX GAUGE_SERVER [SANITIZE]
set -euo pipefail
prefix=$1
source=$2
scratch=$3/typed_consumer
cxx=$4
gauge=$5
sanitize=${6:-OFF}
rm -rf "$scratch"
mkdir -p "$scratch/data/controls"
export XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH
registry=$XDG_DATA_HOME/controls/registry.json

flags=""
if [[ $sanitize == ON ]]; then flags="-fsanitize=address,undefined -fno-omit-frame-pointer"; fi

# The installed ctlhost registers the gauge; the consumer's build wraps it from there.
"$prefix/bin/ctlhost" --registry "$registry" register "$gauge" >/dev/null
build=$scratch/build
cmake -S "$source/tests/typed_consumer" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DGAUGE_REGISTRY="$registry" >"$build.log" 2>&1 ||
    { cat "$build.log" >&2; exit 1; }
cmake --build "$build" -j 2 >>"$build.log" 2>&1 || { cat "$build.log" >&2; exit 1; }
# No internal header or namespace, and no member by its string name.
if grep -n -E '"(container|host|runtime)/|(^|[^a-z])(qthost|rt|host|doc)::|\b(get|put|call)\(' \
    "$source/tests/typed_consumer/typed_consumer.cpp"; then
    echo "the typed consumer reaches past the public API" >&2
    exit 1
fi
"$build/typed_consumer"
