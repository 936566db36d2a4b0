#!/usr/bin/env bash
# Builds the Windows edition into build-windows/ and runs its tests under Wine: Qt,
# libjpeg-turbo and libxlsxwriter for Windows come from scripts/windows-toolchain.sh (built once
# into a cache),
# GoogleTest is built from Debian's own source inside the cross build. The tests run with
# ctest through Wine in a private prefix inside build-windows/, with Wine's fonts in it. Then
# the layout is installed into build-windows/install, and packaged when the packaging script
# is there.
#
#   scripts/windows.sh            build, test, install, package
#   ZOLT_WINDOWS_TESTS=0 ...      build, install and package only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/locale.sh"
source "$root/scripts/configure.sh"
jobs=${ZOLT_JOBS:-2}
build="$root/build-windows"

prefixes=$("$root/scripts/windows-toolchain.sh")
prefix=$(tail -n 1 <<<"$prefixes")
export ZOLT_WINDOWS_PREFIX="$prefix"
ZOLT_XLSXWRITER_PREFIX=$(tail -n 2 <<<"$prefixes" | head -n 1)
export ZOLT_XLSXWRITER_PREFIX

# Wine's own prefix, made once per build folder: a new one takes a few seconds and ~700 MB.
# Qt under Debian's Wine finds no fonts of its own: Wine's are copied into the prefix.
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$build"
if [ ! -f "$WINEPREFIX/.ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || wine wineboot --init >/dev/null 2>&1
  wineserver -w
  # The window tests read fonts from that folder (offscreen), so the look-alikes the windows
  # fall back on where Windows' own fonts are missing go there too.
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/liberation/*.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSerif*.ttf \
    /usr/share/fonts/opentype/urw-base35/P052-*.otf "$fonts/"
  touch "$WINEPREFIX/.ready"
fi

# One server for the prefix, and Wine's background programs (services, the desktop), for the
# whole build and test run, started holding none of our output. Started by a test instead,
# they would keep that test's output open until they quit, and ctest and the test discovery
# would wait on it; and each test starts quicker in a Wine that is already running.
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1 || true
trap 'WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true' EXIT

configure "$root" "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DZOLT_WINDOWS_PREFIX="$prefix" -DZOLT_BENCHMARKS=OFF -DZOLT_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j"$jobs"

if [ "${ZOLT_WINDOWS_TESTS:-1}" != 0 ]; then
  # The test programs find Qt's and the compiler's DLLs through WINEPATH.
  (cd "$build" && ctest --output-on-failure --timeout "${ZOLT_TEST_TIMEOUT:-300}" -j"$jobs")
fi

rm -rf "$build/install"
cmake --install "$build" --prefix "$build/install" --strip >/dev/null
if [ -x "$root/scripts/windows-package.sh" ]; then
  "$root/scripts/windows-package.sh" "$build/install" "$build/dist"
fi
