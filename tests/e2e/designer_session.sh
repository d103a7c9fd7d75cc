# Sourced by the end-to-end scripts that drive `ctlhost design` from outside: a private X
# server, settings and data of the test's own, and the designer's report of where its parts
# are (CTLHOST_DESIGN_GEOMETRY, geometry_report.h).
#
#   out=DIR; geometry=FILE; app=PID of ctlhost once started
#   log=FILE                 ctlhost's output (default $out/ctlhost-design.log)
#   saved=FILE               optional: the document the test saves, shown by fail
#   begin_session SCREEN     Xvfb of WIDTHxHEIGHTxDEPTH; XDG folders under $out; ends all at exit
#   part KIND NAME           "x y width height" of a part in the latest report
#   centre KIND NAME         "x y" of its centre
#   wait_for KIND NAME       until the report lists it, or fail
#   window_named TEXT        the id of a shown window whose title holds TEXT, once there is one
#   ended                    until ctlhost has quit, or fail; fails too unless its status is 0
#   reopen_unchanged FILE KIND NAME
#                            opens FILE in $ctlhost's designer, waits for KIND NAME, quits
#                            with Ctrl+Q, and fails unless FILE is byte for byte as before
#   fail MESSAGE             says it with the report, ctlhost's output, the saved document and
#                            a screenshot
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
log=${log:-$out/ctlhost-design.log}
fail() {
    echo "$1" >&2
    [ -f "$geometry" ] && { echo "--- last geometry:" >&2; cat "$geometry" >&2; }
    [ -f "$log" ] && { echo "--- ctlhost:" >&2; cat "$log" >&2; }
    [ -n "${saved:-}" ] && [ -f "$saved" ] && { echo "--- saved:" >&2; cat "$saved" >&2; }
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
window_named() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window \"$1\""
}
ended() {
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "ctlhost did not quit"
    local status=0
    wait "$app" || status=$?
    app=""
    [ "$status" -eq 0 ] || fail "ctlhost ended with status $status"
}
reopen_unchanged() {
    local file=$1 before formX formY
    before=$(sha256sum <"$file")
    rm -f "$geometry"
    CTLHOST_DESIGN_GEOMETRY="$geometry" "$ctlhost" design "$file" >"$log" 2>&1 &
    app=$!
    wait_for "$2" "$3"
    wait_for widget designForm
    read -r formX formY < <(centre widget designForm)
    xdotool mousemove "$formX" $((formY + 150)) click 1  # the window takes the keyboard
    xdotool key ctrl+q
    ended
    [ "$(sha256sum <"$file")" = "$before" ] || fail "reopening changed $file"
}
