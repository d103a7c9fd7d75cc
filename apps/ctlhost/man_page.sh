#!/usr/bin/env bash
# Writes ctlhost's manual page: the hand-written TEMPLATE with @OPTIONS@ and @COMMANDS@
# filled in from ctlhost's own help texts (`ctlhost --help`, `ctlhost COMMAND --help`), so
# the page lists every command and option as ctlhost itself does, and the other @NAME@s
# from NAME=VALUE arguments.
#
#   man_page.sh CTLHOST TEMPLATE OUTPUT [NAME=VALUE ...]
set -euo pipefail
ctlhost=$1
template=$2
output=$3
shift 3

# Help rows ("  SYNTAX  description", continued on more deeply indented lines) as .TP
# entries: option names bold, their values italic. With "commands", -h, --help is left out:
# the page says once that every command takes it.
rows_to_roff() {
    awk -v commands="${1:-}" '
    function escape(text) { gsub(/\\/, "\\e", text); gsub(/-/, "\\-", text); return text }
    function syntax(text,    out, n, i, words, word) {
        n = split(text, words, " ")
        for (i = 1; i <= n; ++i) {
            word = words[i]
            if (word ~ /^-/) out = out (i > 1 ? " " : "") "\\fB" escape(word) "\\fR"
            else out = out (i > 1 ? " " : "") "\\fI" escape(word) "\\fR"
        }
        return out
    }
    function flush() {
        if (name != "" && !(commands && name ~ /--help$/)) printf ".TP\n%s\n%s\n", syntax(name), escape(text)
        name = ""; text = ""
    }
    /^  [^ ]/ {
        flush()
        line = substr($0, 3)
        split_at = match(line, /  +/)
        if (split_at) { name = substr(line, 1, split_at - 1); text = substr(line, split_at + RLENGTH) }
        else { name = line; text = "" }
        next
    }
    /^   +[^ ]/ { sub(/^ +/, ""); text = (text == "" ? $0 : text " " $0); next }
    { flush() }
    END { flush() }'
}

# The lines of one section ("options:", "arguments:", "commands:") of a help text.
section() { awk -v title="$1:" '$0 == title { on = 1; next } /^[^ ]/ { on = 0 } on'; }

help=$("$ctlhost" --help)
options=$(section options <<<"$help" | rows_to_roff)
commands=""
for command in $(section commands <<<"$help" | awk '/^  [a-z]/ { print $1 }'); do
    text=$("$ctlhost" "$command" --help)
    usage=$(sed -n 's/^usage: ctlhost \[--registry FILE\] //p' <<<"$text" | head -n 1)
    summary=$(sed -n '3p' <<<"$text")
    commands+=".SS $command"$'\n'
    commands+=$(awk -v usage="$usage" 'BEGIN {
        gsub(/\\/, "\\e", usage); gsub(/-/, "\\-", usage)
        print ".B ctlhost"; print "[\\fB\\-\\-registry\\fR \\fIFILE\\fR] " usage }')$'\n'
    commands+=".PP"$'\n'"${summary^}."$'\n'
    commands+=$( { section arguments <<<"$text"; section options <<<"$text"; } | rows_to_roff commands)$'\n'
done

page=$(<"$template")
page=${page//@OPTIONS@/$options}
page=${page//@COMMANDS@/${commands%$'\n'}}
for definition in "$@"; do
    page=${page//@${definition%%=*}@/${definition#*=}}
done
if [[ $page =~ @[A-Z]+@ ]]; then
    echo "man_page.sh: ${BASH_REMATCH[0]} in $template has no value" >&2
    exit 1
fi
printf '%s\n' "$page" >"$output"
