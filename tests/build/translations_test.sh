#!/usr/bin/env bash
# The Italian translation is complete: lupdate, run on the sources of ctlhost and of the Qt
# host (container/qt) against a copy of the shipped .ts file, finds no text that is new,
# unfinished or gone (vanished) there.
#
#   translations_test.sh LUPDATE SOURCE_ROOT
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ts in "$root"/apps/ctlhost/translations/ctlhost_it.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -locations none -I "$root" "$root/apps/ctlhost" "$root/container/qt" -ts "$copy" >"$work/lupdate.log" 2>&1 ||
        { cat "$work/lupdate.log" >&2; exit 1; }
    grep -q "0 new and" "$work/lupdate.log" || { echo "lupdate found new texts for $ts:" >&2; cat "$work/lupdate.log" >&2; }
    if grep -n -B3 'type="\(unfinished\|vanished\|obsolete\)"' "$copy" >&2 ||
        ! grep -q "0 new and" "$work/lupdate.log"; then
        echo "$ts is not complete: translate the texts above (lupdate: cmake --build build --target update_translations)" >&2
        exit 1
    fi
    echo "$(basename "$ts"): $(grep -c '<source>' "$copy") texts, all translated"
done
