#!/usr/bin/env bash
# Installs what is missing, builds what the main job needs (ctlhost, the runtime, the two
# control servers and the registry beside ctlhost: the target main_job; tests and benchmarks
# are left to test.sh) and runs it: the sample form (a clock and a compass) in a window.
# Without a display it renders the form to out/sample-form.png and out/sample-form.svg
# instead and prints their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/configure.sh build
cmake --build build --target main_job -j "$(nproc)"
exec build/bin/ctlhost run "$@"
