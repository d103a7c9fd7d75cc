#!/usr/bin/env bash
# Builds the Debian packages libctlrt1, libctlqt1, ctlhost-controls, libctlhost-dev and
# ctlhost (cmake/packaging.cmake) in their own build folder, configured for the prefix /usr,
# copies them to out/deb/ and checks them:
#   - every package carries the copyright file, the project's MIT license;
#   - a library package's shlibs file names each SONAME it holds, and only those, with
#     this version as the least one that satisfies it;
#   - libctlhost-dev depends on the packages that hold what its CMake package names;
#   - every binary in them is hardened (tests/build/hardening_test.sh);
#   - lintian, with its pedantic and informational tags, reports nothing but what the
#     packages' overrides justify (docs/packaging.md); its output is in out/deb/lintian.txt.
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

# CPack gives a package with a library in the linker's folders a postinst and a postrm that
# only run ldconfig. The library packages activate dpkg's ldconfig trigger instead
# (cmake/packaging/triggers), as Debian's packages do (lintian: maintscript-calls-ldconfig),
# so those two scripts are taken out again; any other content in them stops the build.
repack=$(mktemp -d)
for deb in out/deb/*.deb; do
    dpkg-deb -I "$deb" triggers 2>/dev/null | grep -qx 'activate-noawait ldconfig' || continue
    rm -rf "$repack/tree"
    dpkg-deb -R "$deb" "$repack/tree"
    for script in postinst postrm; do
        [ -f "$repack/tree/DEBIAN/$script" ] || continue
        if grep -Evx '#!/bin/sh|set -e|if \[ "\$1" = "(configure|remove)" \]; then|[[:space:]]*ldconfig|fi|' \
                "$repack/tree/DEBIAN/$script" >&2; then
            echo "deb.sh: $(basename "$deb"): its $script does more than run ldconfig" >&2
            exit 1
        fi
        rm "$repack/tree/DEBIAN/$script"
    done
    dpkg-deb --root-owner-group -Zgzip -b "$repack/tree" "$deb" >/dev/null
done
rm -rf "$repack"

version=$(sed -n 's/^project(controls VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
faults=0
binaries=$contents/binaries.txt
: >"$binaries"
for deb in out/deb/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    root=$contents/$package
    dpkg-deb -x "$deb" "$root"
    dpkg-deb -e "$deb" "$root/DEBIAN"
    bash tests/build/copyright_test.sh "$root/usr/share/doc/$package/copyright" LICENSE || faults=$((faults + 1))
    # What the shlibs file should say: one line for each library with a versioned SONAME.
    expected=$(find "$root" -name 'lib*.so.*' -type f | while read -r library; do
        readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\.so\.\(.*\)\]$/\1 \2/p'
    done | sort | sed "s/\$/ $package (>= $version)/")
    actual=$(sort "$root/DEBIAN/shlibs" 2>/dev/null || true)
    if [ "$actual" != "$expected" ]; then
        echo "$package: shlibs [$actual], expected [$expected]" >&2
        faults=$((faults + 1))
    fi
    if [ -d "$root/usr/bin" ]; then
        find "$root/usr/bin" -type f | sed 's/^/EXECUTABLE /' >>"$binaries"
    fi
    if [ -d "$root/usr/lib" ]; then
        find "$root/usr/lib" -type f -name '*.so*' | sed 's/^/SHARED_LIBRARY /' >>"$binaries"
    fi
done
# What the CMake package names (the libraries, and the ctlhost that ctlhost_wrap_control()
# runs) is in libctlhost-dev or in a package it depends on at exactly this version.
dev=$contents/libctlhost-dev
dev_depends=$(sed -n 's/^Depends: //p' "$dev/DEBIAN/control")
for path in $(grep -rhoE '\$\{(_IMPORT_PREFIX|_ctlhost_prefix)\}/[^" )]+' "$dev"/usr/lib/*/cmake/CtlHost/ |
        sed 's|^[^}]*}|/usr|' | sort -u); do
    holder=""
    for root in "$contents"/*/; do
        if [ -e "$root$path" ]; then holder=$(basename "$root"); fi
    done
    if [ -z "$holder" ]; then
        echo "libctlhost-dev's CMake package names $path, which no package holds" >&2
        faults=$((faults + 1))
    elif [ "$holder" != libctlhost-dev ] && ! grep -qE "(^|, )$holder \(= $version\)" <<<"$dev_depends"; then
        echo "libctlhost-dev's CMake package names $path, from $holder, which it does not depend on" >&2
        faults=$((faults + 1))
    fi
done
echo "== hardening of the packaged binaries"
bash tests/build/hardening_test.sh "$binaries" || faults=$((faults + 1))
[ "$faults" -eq 0 ] || { echo "deb.sh: $faults faults in the packages" >&2; exit 1; }

echo "== lintian --pedantic --info"
lintian_status=0
lintian --pedantic --info --show-overrides --fail-on error,warning,info,pedantic out/deb/*.deb \
    >out/deb/lintian.txt 2>&1 || lintian_status=$?
cat out/deb/lintian.txt
# Status 2 is a tag at or past --fail-on; with --show-overrides an overridden one (O:) counts
# as well, so the tags that fail the packages are those lintian prints as not overridden.
if [ "$lintian_status" -ne 0 ] && [ "$lintian_status" -ne 2 ]; then
    echo "lintian failed (status $lintian_status)" >&2
    exit 1
fi
if grep -q '^[EWIPX]: ' out/deb/lintian.txt; then
    echo "lintian reports what no override justifies" >&2
    exit 1
fi
ls -l out/deb
