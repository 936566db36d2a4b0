#!/usr/bin/env bash
# Installs the Debian package, as the test package_is_built left it, with apt-get into a clean
# Debian root that has never seen the project, then runs zolt-run and the program (through its
# launcher, as the desktop entry does) from there, the program on a private X server.
# Usage: package_test.sh BUILD_DIR SHOT_PROBE SAMPLE_PROJECT
# Exit status 77 (skipped) when not run as root, with the reason on stderr.
set -euo pipefail
# Run with nothing but PATH and HOME, as a minimal Debian root or a CI runner gives it: a locale
# on the developer's machine must not hide a step that needs one. The cache folder is passed on.
if [ -z "${ZOLT_PACKAGE_TEST_CLEAN_ENV:-}" ]; then
  exec env -i PATH="$PATH" HOME="$HOME" ZOLT_PACKAGE_TEST_CLEAN_ENV=1 \
    ${ZOLT_TEST_ROOT_CACHE:+ZOLT_TEST_ROOT_CACHE="$ZOLT_TEST_ROOT_CACHE"} \
    ${E2E_KEEP:+E2E_KEEP="$E2E_KEEP"} "$0" "$@"
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "needs root: the package is installed into a clean Debian root made with debootstrap," \
    "with mount and chroot; run ctest as root to include this test" >&2
  exit 77
fi
build=$(realpath "$1")
probe=$(realpath "$2")
sample=$(realpath "$3")
cache=${ZOLT_TEST_ROOT_CACHE:-/var/cache/zolt-package-test}
suite=bookworm

source "$(dirname "$0")/../../scripts/locale.sh"
# What is started inside the root gets no locale at all, as on a minimal install.
unset LC_ALL
deb=$(ls -t "$build"/zolt_*.deb | head -n 1)

# The clean root is made once and kept as a tarball; every run unpacks a fresh copy.
# The mirror is the one this machine's apt uses.
# A fresh Debian root may have either file and not the other: neither lookup may end the script.
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 || true)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(http[^ ]*\) .*/\1/p' /etc/apt/sources.list 2>/dev/null | head -n 1 || true)
if [ ! -f "$cache/$suite.tar" ]; then
  mkdir -p "$cache"
  rm -rf "$cache/root"
  debootstrap --variant=minbase "$suite" "$cache/root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; exit 1; }
  tar -C "$cache/root" -cf "$cache/$suite.tar.part" . && mv "$cache/$suite.tar.part" "$cache/$suite.tar"
  rm -rf "$cache/root"
fi

root=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  pkill -f "^$root" 2>/dev/null || true
  for m in "$root/tmp/.X11-unix" "$root/proc" "$root/dev"; do umount -l "$m" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$cache/$suite.tar"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/zolt.deb"
tail -n +2 "$sample" >"$root/tmp/Образец.zlt"  # the reference's project, after its marker
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/zolt.deb >/dev/null
echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version}' zolt)"

json=$(in_root zolt-run /tmp/Образец.zlt)
echo "zolt-run in the clean root: $json"
grep -q '"error": "", "fault": ""' <<<"$json"
# The installed references are found where they lie, from a working folder that holds only
# the tasks.
json=$(in_root sh -c 'mkdir -p /tmp/w && cp -r /usr/share/zolt/Задачи /tmp/w/ && cd /tmp/w &&
  zolt-run --task 21 /tmp/Образец.zlt')
echo "zolt-run --task 21 in the clean root: $json"
grep -q '"verdict": "solved"' <<<"$json"

# The program, started the way the desktop entry starts it, on an X server outside the root.
mkdir -p "$root/tmp/.X11-unix"
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display < "$fifo"
rm -f "$fifo"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
# As the desktop starts it with no file chosen: the field code (%f) goes.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/ru.zolt.Zolt.desktop" |
  sed 's/ %[fFuU]//')
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY=":$display" $exec_line \
  >/dev/null 2>&1 &
DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible --name '^Zolt( |$)' >/dev/null
sleep 1
shot=$(mktemp --suffix=.png)
DISPLAY=":$display" import -window root "$shot"
[ -n "${E2E_KEEP:-}" ] && cp "$shot" "$E2E_KEEP/package_window.png"
# The default settings give 25-pixel cells: the marker at (25, 375) facing right.
[ "$("$probe" "$shot" 37 375)" = "0 128 0" ]
rm -f "$shot"
test -f "$root/root/Documents/Zolt/size.ini"
test -f "$root/root/Documents/Zolt/Задачи/Zadacha1.zl"
# No reference solution reaches the pupil's folder.
if find "$root/root/Documents/Zolt" -iname '*.zlt' -o -iname '*.zle' | grep -q .; then
  echo "FAIL: a reference solution in the pupil's working folder" >&2
  exit 1
fi
echo "package end-to-end: ok"
