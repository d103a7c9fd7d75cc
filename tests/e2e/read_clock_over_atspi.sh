#!/usr/bin/env bash
# End to end with assistive technology: `ctlhost run` on the sample form in a real X server
# with a session bus (in_session.sh), on a computer in New York, and an AT-SPI client
# (read_clock_over_atspi.py, python3-pyatspi) that finds the clock by its name and reads the
# zones' time as its value.
#
#   read_clock_over_atspi.sh CTLHOST OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --in-session ]; then
    exec "$here/in_session.sh" "$2" "$here/read_clock_over_atspi.sh" --in-session "$@"
fi
ctlhost=$2
out=$3

# Leaks inside the X, D-Bus and font libraries are theirs, not ours; the unit tests watch ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/system_leaks.supp"
# The controls come from the registry the build wrote beside ctlhost.
export XDG_DATA_HOME="$out/data"
TZ=America/New_York LC_ALL=C "$ctlhost" run --quit-after 60000 >"$out/ctlhost-atspi.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true' EXIT

status=0
/usr/bin/python3 "$here/read_clock_over_atspi.py" || status=$?
[ "$status" -eq 0 ] || cat "$out/ctlhost-atspi.log" >&2
exit "$status"
