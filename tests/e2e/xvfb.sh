# Sourced by the end-to-end scripts: a private X server for one test.
#
#   start_xvfb LOG SCREEN    starts Xvfb on a display number it picks itself (so that tests
#                            running at once never race for one), waits until it takes
#                            connections, and points DISPLAY at it, away from Qt's offscreen
#                            platform; its output goes to LOG; SCREEN is WIDTHxHEIGHTxDEPTH
#   stop_xvfb                ends it
start_xvfb() {
    local log=$1 screen=$2 displayfile
    displayfile=$(mktemp)
    # Xvfb writes the display number to fd 3 once it is ready.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$displayfile" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
    if [ ! -s "$displayfile" ]; then
        echo "Xvfb did not start" >&2
        cat "$log" >&2
        rm -f "$displayfile"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$displayfile")"
    rm -f "$displayfile"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}
