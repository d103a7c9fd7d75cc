# Sourced by the end-to-end scripts that drive `ctlhost design` from outside: a private X
# server, settings and data of the test's own, and the designer's report of where its parts
# are (CTLHOST_DESIGN_GEOMETRY, geometry_report.h).
#
#   out=DIR; geometry=FILE; app=PID of the designer once started
#   begin_session SCREEN     Xvfb of WIDTHxHEIGHTxDEPTH; XDG folders under $out; ends all at exit
#   part KIND NAME           "x y width height" of a part in the latest report
#   centre KIND NAME         "x y" of its centre
#   wait_for KIND NAME       until the report lists it, or fail
#   fail MESSAGE             says it with the report, the designer's output and a screenshot
begin_session() {
    export XDG_DATA_HOME="$out/data" XDG_CONFIG_HOME="$out/config"
    trap end_session EXIT
    # shellcheck source=tests/e2e/xvfb.sh
    source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
    start_xvfb "$out/xvfb.log" "$1"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "${BASH_SOURCE[0]}")/system_leaks.supp"
}
end_session() {
    [ -n "${app:-}" ] && kill -9 "$app" 2>/dev/null || true
    stop_xvfb
    wait 2>/dev/null || true
}
fail() {
    echo "$1" >&2
    [ -f "$geometry" ] && { echo "--- last geometry:" >&2; cat "$geometry" >&2; }
    [ -f "$out/ctlhost-design.log" ] && { echo "--- ctlhost:" >&2; cat "$out/ctlhost-design.log" >&2; }
    import -window root "$out/failed.png" 2>/dev/null || true
    exit 1
}
part() {
    awk -v kind="$1" -v name="$2" '$1 == kind && $2 == name { print $3, $4, $5, $6; exit }' "$geometry" 2>/dev/null
}
centre() {
    part "$1" "$2" | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}
wait_for() {
    for _ in $(seq 100); do
        [ -n "$(part "$1" "$2")" ] && return 0
        sleep 0.1
    done
    fail "the designer shows no $1 $2"
}
