#!/usr/bin/env bash
# Installs the Debian packages Zolt needs to build, run and test, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  qt6-svg-dev poppler-utils  # the tests read exported SVG and PDF files back
  libjpeg62-turbo-dev
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy git
  xvfb xauth xdotool xclip x11-utils imagemagick
  # The screen reader's test: a private session bus, the AT-SPI bus and its Python client.
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-dejavu-core fonts-liberation fonts-urw-base35
  file debootstrap dpkg-dev appstream desktop-file-utils
  lintian man-db  # the package test: Debian's package checker, the manual pages rendered
  # The class report's test opens the page in a real, headless browser.
  chromium
  # The Windows edition: cross compiler, Qt's and libjpeg's sources unpacked, Wine to run its
  # tests, wixl for the MSI, zip for the portable copy.
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  dpkg-dev wine fonts-wine msitools wixl zip unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
