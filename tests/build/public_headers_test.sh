#!/usr/bin/env bash
# Every installed public header compiles on its own: included alone into an empty file, with
# nothing but the installed include folder (and Qt's) on the include path, warnings as
# errors. A header that needs another one it does not include, or one that is not
# installed, fails here.
#
#   public_headers_test.sh PREFIX CXX
set -euo pipefail
prefix=$1
cxx=$2
include=$prefix/include/ctlhost
[ -d "$include" ] || { echo "no $include" >&2; exit 1; }
qt=$(pkg-config --cflags Qt6Widgets)

compile() {  # header, relative to the include folder
    printf '#include "%s"\n' "$1" |
        "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -fPIC \
            -I"$include" $qt -x c++ - ||
        { echo "$1 does not compile on its own" >&2; return 1; }
}
export -f compile
export cxx include qt

headers=$(cd "$include" && find . -name '*.h' | sed 's|^\./||' | sort)
count=$(wc -l <<<"$headers")
# Two at a time: the machine is shared.
xargs -P 2 -I{} bash -c 'compile "$1"' _ {} <<<"$headers"
echo "$count installed headers compile on their own"
