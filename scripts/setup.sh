#!/usr/bin/env bash
# Installs the Debian 12 packages the program, its tests and its tools need,
# skipping what is already there. Uses sudo when not run as root.
set -euo pipefail

packages=(qt6-base-dev cmake g++ make libbenchmark-dev clang libclang-rt-14-dev
          fonts-dejavu-core fonts-liberation libgl1-mesa-dev xdg-utils
          qt6-translations-l10n hunspell-ru chromium chromium-driver python3-selenium
          qxw
          xvfb xauth dbus-daemon at-spi2-core python3-pyatspi python3-gi
          mythes-ru fortunes-ru manpages-ru libqt6sql6-sqlite
          lintian dpkg-dev file help2man librsvg2-bin appstream desktop-file-utils
          zlib1g-dev time)
# Node.js with npm runs the independent ipuz reader check; a Node.js that
# already brings its own npm (not Debian's build) is used as it is.
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
    packages+=(nodejs npm)
fi
if [ "${ZCROSSWORD_WITH_XVFB:-0}" = 1 ]; then
    packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" != 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
