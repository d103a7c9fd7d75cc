#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the container need. As root it
# installs what is missing; otherwise it prints the apt-get line to run and fails.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev zlib1g-dev
    qt6-base-dev libgl-dev qt6-declarative-dev
    qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools designer-qt6
    qt6-tools-private-dev qt6-base-private-dev libqt6opengl6-dev
    qt6-l10n-tools qt6-translations-l10n
    fonts-liberation fontconfig
    librsvg2-bin xvfb xauth x11-utils imagemagick valgrind xdotool openbox
    clang libclang-rt-14-dev
    tzdata dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    doxygen
    qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtquick-controls
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-templates
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qttest
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
