#!/usr/bin/env bash
# Builds what the Windows edition links against, for x86_64-w64-mingw32, from Debian's own
# sources: Qt (Core, Gui, Widgets, PrintSupport, Test, the windows platform plugin and style)
# and libjpeg-turbo. The result is kept in a cache outside the checkout, one folder per source
# version, so a later run only prints where it is.
#
#   scripts/windows-toolchain.sh          build what is missing, print the prefix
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
jobs=${ZOLT_JOBS:-$(nproc)}

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work"
mkdir -p "$work"

fetch_sources() {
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
    ! (cd "$work" && apt-get "${opts[@]}" -qq source --download-only "qt6-base=$qt_version" \
      "libjpeg-turbo=$jpeg_version"); then
    echo "windows-toolchain: the sources of qt6-base $qt_version and libjpeg-turbo $jpeg_version could not" >&2
    echo "be fetched, and nothing is cached in $cache; the Windows edition cannot be built" >&2
    exit 1
  fi
  (cd "$work" && dpkg-source -x --no-check ./qt6-base_*.dsc qtbase >/dev/null 2>&1 &&
    dpkg-source -x --no-check ./libjpeg-turbo_*.dsc libjpeg >/dev/null 2>&1)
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

echo "windows-toolchain: building Qt $qt_version and libjpeg-turbo for Windows into $prefix" >&2
echo "(about 30 CPU-minutes and 80 MB, once)" >&2
trap 'echo "windows-toolchain: the build failed; its logs are in $work" >&2' ERR
fetch_sources
rm -rf "$prefix"
build_jpeg
build_qt
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
