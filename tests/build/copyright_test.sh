#!/usr/bin/env bash
# Checks a Debian copyright file against the project's LICENSE: the machine-readable format,
# one Files paragraph for the whole source with LICENSE's copyright holders under the MIT
# (Expat) license, and LICENSE's text as the license paragraph (indented by one space, an
# empty line written as " .").
#
#   copyright_test.sh COPYRIGHT LICENSE
set -euo pipefail
copyright=$1
license=$2

faults=0
fault() { echo "$copyright: $*" >&2; faults=$((faults + 1)); }

head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fault "not in the machine-readable format (no Format line first)"
grep -q '^Upstream-Contact: .*<[^@>]*@[^>]*\.invalid>$' "$copyright" ||
    fault "no Upstream-Contact on the reserved .invalid domain"
grep -qx 'Files: \*' "$copyright" || fault "no Files paragraph for the whole source"
holders=$(sed -n 's/^Copyright (c) //p' "$license")
[ -n "$holders" ] || { echo "$license: no Copyright (c) line" >&2; exit 1; }
grep -qx "Copyright: $holders" "$copyright" || fault "no [Copyright: $holders]"
[ "$(grep -cx 'License: Expat' "$copyright")" -eq 2 ] ||
    fault "not [License: Expat] in the Files paragraph and as a paragraph of its own"
# The last paragraph's text, unindented, is LICENSE's text from its first line after the
# copyright line on.
if ! cmp -s <(awk '/^License: Expat$/ { n = NR } { line[NR] = $0 } END { for (i = n + 1; i <= NR; i++) print line[i] }' \
                  "$copyright" | sed 's/^ //; s/^\.$//') \
            <(sed -n '/^Copyright (c) /,$p' "$license" | tail -n +3); then
    fault "its license paragraph is not the text of $license"
fi
echo "$copyright: $faults faults against $license"
[ "$faults" -eq 0 ]
