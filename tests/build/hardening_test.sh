#!/usr/bin/env bash
# Checks binaries for the hardening of an optimised build (cmake/hardening.cmake), with readelf:
#   relro          a GNU_RELRO segment (relocations read-only after start-up)
#   bindnow        BIND_NOW (every symbol bound at load, so the GOT can be read-only)
#   pie            an executable is position-independent (type DYN, flag PIE)
#   stack          the stack protector's __stack_chk_fail is called
#   fortify        a binary that calls libc functions which have a fortified __X_chk form
#                  calls at least one such form. memcpy, memmove and memset do not count:
#                  the standard library's inline code calls them on pointers into the heap,
#                  whose size the compiler does not know, so a binary built with FORTIFY may
#                  call only their plain forms (and what calls none has nothing to fortify)
#
#   hardening_test.sh [--no-fortify] LIST     LIST: one "TYPE PATH" a line (EXECUTABLE,
#                                             SHARED_LIBRARY or MODULE_LIBRARY), every one built
#   hardening_test.sh --self-test COMPILER    the checks find every fault in a binary built
#                                             without hardening, and none in a hardened one
set -euo pipefail

export LC_ALL=C

libc=$(ldconfig -p | awk '$1 == "libc.so.6" { print $NF; exit }')
# The names libc has a fortified form of: X for each __X_chk it exports.
fortifiable=$(readelf --dyn-syms -W "$libc" | awk '$7 != "UND" { print $8 }' |
    sed -n 's/@.*//; s/^__\(.*\)_chk$/\1/p' | grep -vx 'memcpy\|memmove\|memset' | sort -u)

# faults TYPE FILE [no-fortify]: prints the checks FILE fails, one a line.
faults() {
    local type=$1 file=$2 fortify=${3:-fortify} dynamic imported
    dynamic=$(readelf -dW "$file")
    readelf -lW "$file" | grep -q GNU_RELRO || echo relro
    grep -Eq '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || echo bindnow
    if [ "$type" = EXECUTABLE ]; then
        readelf -hW "$file" | grep -Eq 'Type: *DYN' && grep -Eq '\(FLAGS_1\).*PIE' <<<"$dynamic" ||
            echo pie
    fi
    imported=$(readelf --dyn-syms -W "$file" | awk '$7 == "UND" { print $8 }' | sed 's/@.*//' | sort -u)
    grep -qx '__stack_chk_fail' <<<"$imported" || echo stack
    if [ "$fortify" = fortify ] && [ -n "$(comm -12 <(echo "$imported") <(echo "$fortifiable"))" ] &&
        ! grep -q '^__.*_chk$' <<<"$imported"; then
        echo fortify
    fi
}

if [ "${1:-}" = --self-test ]; then
    compiler=$2
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cat >"$scratch/probe.cpp" <<'EOF'
#include <cstdio>
#include <cstring>
int main(int argc, char** argv) {
    char name[64];
    std::strcpy(name, argc > 1 ? argv[1] : "probe");
    std::printf("%s %zu\n", name, std::strlen(name));
    return 0;
}
EOF
    "$compiler" -O2 -fPIE -pie -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 \
        -Wl,-z,relro -Wl,-z,now "$scratch/probe.cpp" -o "$scratch/hardened"
    "$compiler" -O2 -fno-PIE -no-pie -fno-stack-protector -U_FORTIFY_SOURCE \
        -Wl,-z,norelro -Wl,-z,lazy "$scratch/probe.cpp" -o "$scratch/plain"
    found=$(faults EXECUTABLE "$scratch/hardened")
    [ -z "$found" ] || { echo "the hardened probe fails: $found" >&2; exit 1; }
    found=$(faults EXECUTABLE "$scratch/plain" | tr '\n' ' ')
    [ "$found" = "relro bindnow pie stack fortify " ] ||
        { echo "the unhardened probe fails [$found], expected [relro bindnow pie stack fortify ]" >&2; exit 1; }
    echo "self-test: the hardened probe passes; the unhardened one fails: $found"
    exit 0
fi

fortify=fortify
if [ "${1:-}" = --no-fortify ]; then
    fortify=no-fortify
    shift
fi
list=$1
checked=0
failed=0
while read -r type file; do
    [ -n "$file" ] || continue
    [ -f "$file" ] || { echo "$file ($type) was not built" >&2; failed=$((failed + 1)); continue; }
    checked=$((checked + 1))
    found=$(faults "$type" "$file" "$fortify" | tr '\n' ' ')
    if [ -n "$found" ]; then
        echo "$file: not hardened: $found" >&2
        failed=$((failed + 1))
    fi
done <"$list"
echo "checked $checked binaries ($fortify): $failed not hardened"
[ "$checked" -gt 0 ] || { echo "no binaries listed in $list" >&2; exit 1; }
[ "$failed" -eq 0 ]
