#!/usr/bin/env bash
# The example of docs/embedding.md runs: offscreen, with an empty user registry, it creates
# its controls and keeps its window open (it is stopped after a few seconds) without a
# warning of the typed classes.
#
#   embedding_example_test.sh EXAMPLE SCRATCH_DIR
set -euo pipefail
example=$1
scratch=$2/embedding_example
rm -rf "$scratch"
mkdir -p "$scratch/data"
export XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen
status=0
timeout 3 "$example" 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
if [ "$status" -ne 124 ]; then
    echo "$example ended by itself with status $status" >&2
    exit 1
fi
if grep -e 'ctlhost.control' -e 'cannot create' "$scratch/stderr"; then
    echo "$example warned" >&2
    exit 1
fi
echo "$example ran until stopped"
