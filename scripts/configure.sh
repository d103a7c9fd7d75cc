#!/usr/bin/env bash
# Configures a build folder. run.sh and test.sh both configure build/ through here, with the
# same settings, so that test.sh reuses every object run.sh built instead of building it
# again with other flags.
#
#   scripts/configure.sh BUILD_DIR [CMAKE_ARGS...]
set -euo pipefail
dir=$1
shift
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja -DCTL_WERROR=ON "$@" >/dev/null
