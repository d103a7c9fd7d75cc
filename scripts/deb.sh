#!/usr/bin/env bash
# Builds the Debian packages libctlhost1, libctlhost-dev and ctlhost (cmake/packaging.cmake)
# in their own build folder, configured for the prefix /usr, copies them to out/deb/ and
# checks them with lintian, which must report no error.
#
#   scripts/deb.sh [BUILD_DIR]        (default: build-deb; JOBS=N to limit the build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
bash scripts/deps.sh

# What building and checking packages needs beyond the build itself.
tools=(dpkg-dev lintian)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCTL_WERROR=ON -DCTL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target packaged -j "${JOBS:-$(nproc)}"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB)
rm -rf out/deb
mkdir -p out/deb
cp "$build"/packages/*.deb out/deb/
echo "== lintian"
lintian --fail-on error --info out/deb/*.deb
ls -l out/deb
