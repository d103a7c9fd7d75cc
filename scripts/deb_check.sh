#!/usr/bin/env bash
# The Debian packages on a clean Debian 12 root: builds them (scripts/deb.sh), makes a
# fresh bookworm root with debootstrap from the mirror apt is configured with, and in it
#   - with OLD_DEBS=DIR, first installs the packages of an earlier release from DIR (1.0:
#     libctlhost1, libctlhost-dev, ctlhost), so that the rest checks the upgrade from them,
#   - installs the packages with apt install ./...deb,
#   - runs ctlhost render from there,
#   - builds and runs the consumers (tests/build/consumer_test.sh) against the installed
#     libctlhost-dev, and checks that dpkg-shlibdeps gives a consumer dependencies on
#     libctlrt1 and libctlqt1 at this version or later, from their shlibs files,
#   - builds and runs the typed consumer (tests/build/typed_consumer_test.sh), which wraps
#     the tests' gauge server, built beside the packages, with ctlhost_wrap_control(),
#   - purges the packages and what they pulled in, and checks that no file is left behind.
# Prints how long each step took. Needs root (debootstrap, chroot, mounts) and the network
# to the mirror. Not part of the ordinary test run.
#
#   scripts/deb_check.sh [WORK_DIR]     (default /var/tmp/ctlhost-deb-check; KEEP=1 keeps
#                                        the root afterwards, JOBS=N limits the build)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd -P)
work=${1:-/var/tmp/ctlhost-deb-check}
root=$work/root
[ "$(id -u)" -eq 0 ] || { echo "deb_check.sh needs root (debootstrap, chroot)" >&2; exit 1; }

started=$SECONDS
step_started=$SECONDS
step() {
    echo "== [$((SECONDS - started)) s] $*"
    step_started=$SECONDS
}
took() { echo "   took $((SECONDS - step_started)) s"; }

# The first mirror of bookworm among apt's sources (one-line or deb822 format).
mirror() {
    local file files=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && files+=("$file")
    done
    [ ${#files[@]} -gt 0 ] || return 0
    awk '
        /^deb / && $3 ~ /^bookworm$/ { print $2; exit }
        /^URIs:/ { uri = $2 } /^Suites:/ && / bookworm( |$)/ && uri != "" { print uri; exit }' "${files[@]}"
}

mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    if [ "${KEEP:-0}" != 1 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT
in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
                DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

step "building the packages, and the tests' gauge server for the typed consumer"
bash scripts/deb.sh
debs=(out/deb/*.deb)
cmake --build build-deb --target gauge_server -j "${JOBS:-$(nproc)}" >/dev/null
gauge=$(find build-deb -name libgauge_server.so -type f | head -n 1)
[ -n "$gauge" ] || { echo "no libgauge_server.so in build-deb" >&2; exit 1; }
took

step "a clean bookworm root in $root"
command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
url=$(mirror)
[ -n "$url" ] || { echo "no bookworm mirror in /etc/apt/sources.list*" >&2; exit 1; }
echo "   mirror $url"
rm -rf "$root"
mkdir -p "$root" "$work/cache"
debootstrap --variant=minbase --cache-dir="$work/cache" bookworm "$root" "$url" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
for folder in proc sys dev; do
    mkdir -p "$root/$folder"
    case $folder in
        proc) mount -t proc proc "$root/proc" ;;
        *) mount --rbind "/$folder" "$root/$folder" ;;
    esac
    mounted+=("$root/$folder")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get update -qq
took

step "the tools a developer has: compiler, CMake, Ninja, pkg-config, dpkg-dev"
in_root apt-get install -y -qq --no-install-recommends g++ cmake ninja-build pkg-config dpkg-dev >/dev/null
# What is on the root now; after the purge it must be the same.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
        -o -path ./run -o -path ./root -o -path ./var/cache -o -path ./var/log \
        -o -path ./var/lib/apt -o -path ./var/lib/dpkg \) -prune -o -print | sort)
}
snapshot >"$work/before.txt"
took

packages=()
for deb in "${debs[@]}"; do packages+=("$(dpkg-deb -f "$deb" Package)"); done
if [ -n "${OLD_DEBS:-}" ]; then
    step "the earlier release from $OLD_DEBS"
    mkdir -p "$root/tmp/old-debs"
    cp "$OLD_DEBS"/*.deb "$root/tmp/old-debs/"
    in_root sh -c 'apt-get install -y -qq /tmp/old-debs/*.deb' >"$work/install-old.log" 2>&1 ||
        { tail -n 30 "$work/install-old.log" >&2; exit 1; }
    in_root dpkg-query -W $(for deb in "$OLD_DEBS"/*.deb; do dpkg-deb -f "$deb" Package; done)
    took
fi

step "apt install ${packages[*]}"
mkdir -p "$root/tmp/debs"
cp "${debs[@]}" "$root/tmp/debs/"
in_root sh -c 'apt-get install -y -qq /tmp/debs/*.deb' >"$work/install.log" 2>&1 ||
    { tail -n 30 "$work/install.log" >&2; exit 1; }
in_root dpkg-query -W "${packages[@]}"
if [ -n "${OLD_DEBS:-}" ]; then
    # What the new packages replace is gone, and the files it had are theirs now.
    if in_root dpkg-query -W -f='${db:Status-Status}\n' libctlhost1 2>/dev/null | grep -qx installed; then
        echo "libctlhost1 is still installed beside the packages that replace it" >&2
        exit 1
    fi
    in_root apt-get autoremove --purge -y -qq >/dev/null
    for file in /usr/lib/x86_64-linux-gnu/libctlrt.so.1 /usr/share/ctlhost/registry.json; do
        in_root dpkg -S "$file"
    done
fi
for package in "${packages[@]}"; do
    in_root cmp "/usr/share/doc/$package/copyright" "/usr/share/doc/${packages[0]}/copyright"
    grep -q "^License: Expat" "$root/usr/share/doc/$package/copyright" ||
        { echo "$package: no MIT (Expat) license in its copyright file" >&2; exit 1; }
done
took

step "ctlhost render from the installed package"
in_root ctlhost --version
in_root ctlhost list
in_root ctlhost render Delvaro.Clock --png /tmp/clock.png --svg /tmp/clock.svg --time 10:08:30
in_root ctlhost render Sorvent.Bussola --png /tmp/bussola.png
for picture in clock.png bussola.png; do
    file "$root/tmp/$picture" | grep -q "PNG image data" ||
        { echo "ctlhost render wrote no PNG at /tmp/$picture" >&2; exit 1; }
done
took

step "the consumers, built against the installed libctlhost-dev"
mkdir -p "$root/tmp/src/tests" "$root/tmp/src/docs/examples"
cp -r tests/consumer "$root/tmp/src/tests/"
cp -r docs/examples/embed_clock "$root/tmp/src/docs/examples/"
cp tests/build/consumer_test.sh "$root/tmp/src/"
in_root env CTL_BUILD_PATHS="$source_dir $source_dir/build-deb" \
    bash /tmp/src/consumer_test.sh /usr /tmp/src /tmp/scratch g++
# What a Debian package of that consumer would depend on, from the libraries' shlibs files.
version=$(dpkg-deb -f "${debs[0]}" Version)
mkdir -p "$root/tmp/app/debian/app/usr/bin" "$root/tmp/app/debian/app/DEBIAN"
printf 'Source: app\n\nPackage: app\nArchitecture: any\n' >"$root/tmp/app/debian/control"
cp "$root/tmp/scratch/consumer/consumer-pc" "$root/tmp/app/debian/app/usr/bin/"
depends=$(in_root sh -c 'cd /tmp/app && dpkg-shlibdeps -O debian/app/usr/bin/consumer-pc 2>&1')
echo "   $depends"
for library in libctlrt1 libctlqt1; do
    grep -q "[=, ]$library (>= $version)" <<<"$depends" ||
        { echo "dpkg-shlibdeps gives no dependency on $library (>= $version)" >&2; exit 1; }
done
! grep -q warning <<<"$depends" || { echo "dpkg-shlibdeps warns" >&2; exit 1; }
took

step "the typed consumer, with a third class wrapped by ctlhost_wrap_control()"
cp -r tests/typed_consumer "$root/tmp/src/tests/"
cp tests/build/typed_consumer_test.sh "$root/tmp/src/"
cp "$gauge" "$root/tmp/src/libgauge_server.so"
in_root bash /tmp/src/typed_consumer_test.sh /usr /tmp/src /tmp/scratch g++ /tmp/src/libgauge_server.so
took

step "apt purge: the packages and what they pulled in"
# Every path the packages brought that was not there before must go.
# (dpkg-built packages list the root itself as "/.", which is no path of theirs.)
in_root dpkg-query -L "${packages[@]}" | grep -vx '/\.' | sed 's|^|.|' | sort -u >"$work/ours.txt"
comm -13 "$work/before.txt" "$work/ours.txt" >"$work/ours-new.txt"
in_root apt-get purge -y -qq "${packages[@]}" >/dev/null
# What they pulled in goes too, recommended packages included.
in_root apt-get autoremove --purge -y -qq -o APT::AutoRemove::RecommendsImportant=false \
    -o APT::AutoRemove::SuggestsImportant=false >/dev/null
snapshot >"$work/after.txt"
left=$(cd "$root" && while IFS= read -r path; do [ ! -e "$path" ] || echo "$path"; done <"$work/ours-new.txt")
if [ -n "$left" ]; then
    echo "the packages left these behind:" >&2
    echo "$left" >&2
    exit 1
fi
# Otherwise the root is as before, but for what Debian's own packages leave when they are
# purged: systemd (which D-Bus, used by Qt, pulls in) writes /etc/machine-id, /etc/hosts,
# /etc/mtab and folders in /var/lib, and the system users it adds leave /etc/shadow- and
# /etc/gshadow- behind.
others='^\./(etc/(machine-id|hosts|mtab|passwd-|group-|shadow-|gshadow-)|var/lib/(private|systemd(/.*)?))$'
changed=$(diff "$work/before.txt" "$work/after.txt" | sed -n 's/^[<>] //p' |
    grep -Ev "$others" || true)
if [ -n "$changed" ]; then
    echo "paths that are new or gone after the purge and autoremove:" >&2
    diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' | grep -Ev "^[<>] ${others#^}" >&2 || true
    exit 1
fi
echo "   nothing left behind: the $(wc -l <"$work/ours-new.txt") paths the packages brought are gone"
echo "   and the root is as before (but for $(diff "$work/before.txt" "$work/after.txt" | grep -c '^>') paths systemd's purge leaves)"
took

echo "== deb_check passed in $((SECONDS - started)) s"
