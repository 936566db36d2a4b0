#!/usr/bin/env bash
# Builds what the Windows edition links against, for x86_64-w64-mingw32, from Debian's own
# sources: Qt (Core, Gui, Widgets, PrintSupport, Test, the windows platform plugin and style)
# and libjpeg-turbo, and libxlsxwriter (static, with the zlib of Debian's libz-mingw-w64-dev).
# The result is kept in a cache outside the checkout, one folder per source version (libxlsxwriter
# in a folder of its own, so adding it never rebuilds Qt), so a later run only prints where it is.
#
#   scripts/windows-toolchain.sh          build what is missing, print the prefixes:
#                                         libxlsxwriter's, then Qt's and libjpeg's (last line)
#
# The sources come through apt-get with a private list made from this machine's own deb lines
# (as deb-src), so the machine's apt configuration is never changed.
set -Eeuo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/locale.sh"

qt_version=6.4.2+dfsg-10
jpeg_version=1:2.1.5-2
cache=${ZOLT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zolt-windows}
key="qt-${qt_version//[:+]/_}-jpeg-${jpeg_version//[:+]/_}"
prefix="$cache/$key"
xlsx_version=1.1.4-2
xlsx_key="xlsxwriter-${xlsx_version//[:+]/_}"
xlsx_prefix="$cache/$xlsx_key"
jobs=${ZOLT_JOBS:-$(nproc)}

if [ -f "$prefix/.complete" ] && [ -f "$xlsx_prefix/.complete" ]; then
  echo "$xlsx_prefix"
  echo "$prefix"
  exit 0
fi

# fetch_sources WORK PACKAGE=VERSION@FOLDER...: each source package unpacked into WORK/FOLDER.
fetch_sources() {
  local work=$1
  shift
  local specs=() folders=() arg
  for arg in "$@"; do
    specs+=("${arg%%@*}")
    folders+=("${arg##*@}")
  done
  local apt="$work/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  local f found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
    found=1
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
    [ -s "$apt/sources.list" ] && found=1
  fi
  if [ "$found" = 0 ]; then
    echo "windows-toolchain: this machine lists no Debian package sources, so Qt's source cannot be fetched" >&2
    exit 1
  fi
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  if ! apt-get "${opts[@]}" -qq update ||
    ! (cd "$work" && apt-get "${opts[@]}" -qq source --download-only "${specs[@]}"); then
    echo "windows-toolchain: the sources ${specs[*]} could not be fetched, and nothing is" >&2
    echo "cached in $cache; the Windows edition cannot be built" >&2
    exit 1
  fi
  local i
  for i in "${!specs[@]}"; do
    (cd "$work" && dpkg-source -x --no-check ./"${specs[$i]%%=*}"_*.dsc "${folders[$i]}" >/dev/null 2>&1)
  done
}

# Static, so that no DLL of it is carried; minizip and tmpfileplus come with its source.
build_xlsxwriter() {
  cmake -S "$work/xlsxwriter" -B "$work/build-xlsxwriter" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$xlsx_prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF \
    -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -Wno-dev >"$work/xlsxwriter-configure.log" 2>&1
  cmake --build "$work/build-xlsxwriter" -j"$jobs" >"$work/xlsxwriter-build.log" 2>&1
  cmake --install "$work/build-xlsxwriter" >/dev/null
}

build_jpeg() {
  cmake -S "$work/libjpeg" -B "$work/build-jpeg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=OFF -DWITH_JPEG8=OFF -Wno-dev >"$work/jpeg-configure.log" 2>&1
  cmake --build "$work/build-jpeg" -j"$jobs" >"$work/jpeg-build.log" 2>&1
  cmake --install "$work/build-jpeg" >/dev/null
}

build_qt() {
  # Only what Zolt uses. tabletevent needs wintab.h, which mingw-w64 lacks. Direct2D and OpenGL
  # stay on: 6.4.2's qwindows plugin neither links nor compiles without them. No ICU: text
  # conversions go through the project's own Windows-1251 table.
  cmake -S "$work/qtbase" -B "$work/build-qt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
    -DFEATURE_network=OFF -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -Wno-dev >"$work/qt-configure.log" 2>&1
  cmake --build "$work/build-qt" -j"$jobs" >"$work/qt-build.log" 2>&1
  cmake --install "$work/build-qt" >/dev/null
}

if [ ! -f "$prefix/.complete" ]; then
  work="$cache/work-$key"
  rm -rf "$work"
  mkdir -p "$work"
  echo "windows-toolchain: building Qt $qt_version and libjpeg-turbo for Windows into $prefix" >&2
  echo "(about 30 CPU-minutes and 80 MB, once)" >&2
  trap 'echo "windows-toolchain: the build failed; its logs are in $work" >&2' ERR
  fetch_sources "$work" "qt6-base=$qt_version@qtbase" "libjpeg-turbo=$jpeg_version@libjpeg"
  rm -rf "$prefix"
  build_jpeg
  build_qt
  touch "$prefix/.complete"
  rm -rf "$work"
fi

if [ ! -f "$xlsx_prefix/.complete" ]; then
  work="$cache/work-$xlsx_key"
  rm -rf "$work"
  mkdir -p "$work"
  echo "windows-toolchain: building libxlsxwriter $xlsx_version for Windows into $xlsx_prefix" >&2
  trap 'echo "windows-toolchain: the build failed; its logs are in $work" >&2' ERR
  fetch_sources "$work" "libxlsxwriter=$xlsx_version@xlsxwriter"
  rm -rf "$xlsx_prefix"
  build_xlsxwriter
  touch "$xlsx_prefix/.complete"
  rm -rf "$work"
fi
echo "$xlsx_prefix"
echo "$prefix"
