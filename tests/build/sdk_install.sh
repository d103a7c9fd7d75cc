#!/usr/bin/env bash
# Installs the build into a fresh scratch prefix for the tests of the installed package
# (public_headers_test.sh, consumer_test.sh), which share it.
#
#   sdk_install.sh BUILD_DIR SCRATCH_DIR      (the prefix is SCRATCH_DIR/prefix)
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; exit 1; }
echo "installed into $scratch/prefix"
