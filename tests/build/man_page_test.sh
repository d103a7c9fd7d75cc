#!/usr/bin/env bash
# ctlhost's manual page formats without a warning, has a section for every command that
# `ctlhost --help` lists and names every option of every command's --help.
#
#   man_page_test.sh CTLHOST PAGE
set -euo pipefail
ctlhost=$1
page=$2
command -v man >/dev/null || { echo "man is not installed: nothing to check"; exit 0; }

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$page formats with warnings:" >&2; echo "$warnings" >&2; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g')

faults=0
commands=$("$ctlhost" --help | awk '/^commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
for command in $commands; do
    grep -q "^\.SS $command$" "$page" || { echo "no section for $command in $page" >&2; faults=$((faults + 1)); }
    for option in $("$ctlhost" "$command" --help | grep -o -- '--[a-z-]*' | sort -u); do
        grep -qF -- "$option" <<<"$text" || { echo "$page does not name $command $option" >&2; faults=$((faults + 1)); }
    done
done
echo "$page: $(wc -w <<<"$commands") commands, $faults faults"
[ "$faults" -eq 0 ]
