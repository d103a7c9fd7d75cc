#!/usr/bin/env bash
# Runs a command as on a desktop where assistive technology listens: in a fresh X server
# (Xvfb, on a display number it picks itself) with a session bus of its own, on which the
# accessibility bus starts when first asked for, and with Qt's accessibility bridge on.
#
#   in_session.sh OUTPUT_DIR COMMAND [ARG...]
#
# OUTPUT_DIR receives the X server's log. The command's status is the script's.
set -euo pipefail
if [ "${1:-}" = --on-the-bus ]; then
    # Inside the session: start the accessibility bus, as a desktop session does when it
    # starts, so that applications find it there; then the command.
    shift
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    exec "$@"
fi
out=$1
shift
mkdir -p "$out"
trap stop_xvfb EXIT
# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$out/xvfb.log" 1024x768x24
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The buses' sockets and the runtime files of this session only.
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
status=0
dbus-run-session -- "$0" --on-the-bus "$@" || status=$?
exit "$status"
