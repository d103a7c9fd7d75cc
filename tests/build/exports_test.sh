#!/usr/bin/env bash
# Checks the interface of a public shared library: it carries its SONAME, and what it
# exports is the public API listed in LIST (one class or function per line, # comments):
# every symbol of its dynamic table that it defines, global or weak, belongs to an entry
# (the entry itself or a member of it, counting its type information and vtable), and
# every entry is exported.
#
#   exports_test.sh LIBRARY SONAME LIST
set -euo pipefail
library=$1
soname=$2
list=$3

faults=0
actual=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]$/\1/p')
if [ "$actual" != "$soname" ]; then
    echo "$library: SONAME [$actual], expected [$soname]" >&2
    faults=$((faults + 1))
fi

# What each exported symbol belongs to: its qualified name without parameters, ABI tags,
# version, or the "typeinfo for" and the like before it.
exported=$(readelf --dyn-syms -W "$library" |
    awk '($5 == "GLOBAL" || $5 == "WEAK") && $7 != "UND" { print $8 }' |
    sed 's/@.*//' | c++filt |
    sed -E 's/^(typeinfo name for|typeinfo for|vtable for|VTT for|non-virtual thunk to|virtual thunk to) //;
            s/\[abi:[a-z0-9]+\]//g; s/\(.*//' |
    sort -u)
entries=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$list" | sort -u)

covered() {  # name: whether an entry is the name or an enclosing scope of it
    local name=$1 entry
    while IFS= read -r entry; do
        [[ $name == "$entry" || $name == "$entry::"* ]] && return 0
    done <<<"$entries"
    return 1
}

count=0
while IFS= read -r name; do
    [ -n "$name" ] || continue
    count=$((count + 1))
    if ! covered "$name"; then
        echo "$library exports $name, which $list does not list" >&2
        faults=$((faults + 1))
    fi
done <<<"$exported"

while IFS= read -r entry; do
    if ! awk -v e="$entry" '$0 == e || index($0, e "::") == 1 { found = 1 } END { exit !found }' \
            <<<"$exported"; then
        echo "$list lists $entry, which $library does not export" >&2
        faults=$((faults + 1))
    fi
done <<<"$entries"

echo "$library ($actual): $count exported names, $(wc -l <<<"$entries") listed entries, $faults faults"
[ "$faults" -eq 0 ]
