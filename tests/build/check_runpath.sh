#!/usr/bin/env bash
# Fails when an executable or shared library under one of the folders has an empty entry in
# its library search path (RUNPATH or RPATH): the loader reads an empty entry as the current
# folder, so a libstdc++.so.6 in the folder a program is started from would be loaded.
#
#   check_runpath.sh FOLDER...
set -euo pipefail

checked=0
faults=0
for folder in "$@"; do
    while IFS= read -r -d '' file; do
        type=$(readelf -h "$file" 2>/dev/null | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p') || true
        [ "$type" = EXEC ] || [ "$type" = DYN ] || continue
        checked=$((checked + 1))
        while IFS= read -r path; do
            if [ -z "$path" ] || [[ $path == :* || $path == *: || $path == *::* ]]; then
                echo "empty entry in the search path of $file: [$path]" >&2
                faults=$((faults + 1))
            fi
        done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
    done < <(find "$folder" -path '*/CMakeFiles' -prune -o -type f \
                 \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
done

echo "checked $checked binaries under $*: $faults with an empty search path entry"
[ "$checked" -gt 0 ] || { echo "no binaries found under $*" >&2; exit 1; }
[ "$faults" -eq 0 ]
