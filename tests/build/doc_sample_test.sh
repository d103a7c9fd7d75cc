#!/usr/bin/env bash
# docs/embedding.md shows the sample as the build compiles it: its C++ block is
# docs/examples/embed_clock/main.cpp and its CMake block that folder's CMakeLists.txt, each
# without the comment lines at its top.
#
#   doc_sample_test.sh SOURCE_DIR
set -euo pipefail
source=$1
doc=$source/docs/embedding.md
sample=$source/docs/examples/embed_clock

block() {  # language: the first fenced block of it in the page
    awk -v fence="\`\`\`$1" '$0 == fence { on = 1; next } on && $0 == "```" { exit } on' "$doc"
}
body() {  # file, comment marker: the file without the comments and blank lines at its top
    awk -v marker="$2" 'top && (index($0, marker) == 1 || $0 == "") { next } { top = 0; print }' top=1 "$1"
}

faults=0
for entry in "cpp main.cpp //" "cmake CMakeLists.txt #"; do
    read -r language file marker <<<"$entry"
    if ! diff -u <(body "$sample/$file" "$marker") <(block "$language") >/dev/null; then
        echo "the $language block of $doc is not $sample/$file:" >&2
        diff -u <(body "$sample/$file" "$marker") <(block "$language") >&2 || true
        faults=$((faults + 1))
    fi
done
echo "$doc: $faults of its blocks differ from the sample"
[ "$faults" -eq 0 ]
