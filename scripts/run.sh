#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the sample form (a clock and a
# compass) in a window. Without a display it renders the form to out/sample-form.png and
# out/sample-form.svg instead and prints their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/ctlhost run "$@"
