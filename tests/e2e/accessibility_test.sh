#!/bin/bash
# A lesson heard through the accessibility stack: Zolt on a private X server with its own
# session bus and AT-SPI bus, driven by keys, and atspi_lesson.py asserting what a screen
# reader is told. Skipped (77) only where that stack is not installed.
# accessibility_test.sh ZOLT_BINARY SHOT_PROBE DATA_DIR
ZOLT=$1
SHOT_PROBE=$2
DATA=$3
HERE=$(dirname "$0")
source "$HERE/xvfb_lib.sh"

launcher=/usr/libexec/at-spi-bus-launcher
for need in Xvfb xdotool dbus-daemon /usr/bin/python3 "$launcher"; do
  if ! command -v "$need" >/dev/null 2>&1; then
    echo "SKIP: $need is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: python3-pyatspi is not installed (scripts/deps.sh installs it)"
  exit 77
fi

E2E_WORK=$(mktemp -d)
a11y_stop() {
  # Only processes this test started ("kill 0" would end ctest's whole process group).
  local pid
  for pid in "${E2E_LAUNCHER:-}" "${E2E_ZOLT:-}" "${E2E_XVFB:-}" "${E2E_BUS:-}"; do
    if [[ $pid =~ ^[1-9][0-9]*$ ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap a11y_stop EXIT

e2e_start_xvfb
# A session bus of the test's own: nothing of the caller's desktop hears or answers it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_WORK/bus" 2>/dev/null &
E2E_BUS=$!
e2e_wait "the session bus" test -s "$E2E_WORK/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
# Its own zolt.ini too: the runs go at the usual speed, whatever the caller chose.
export XDG_RUNTIME_DIR="$E2E_WORK/run" XDG_CONFIG_HOME="$E2E_WORK/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$launcher" --launch-immediately >/dev/null 2>&1 &
E2E_LAUNCHER=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

lesson() {  # lesson NAME [PROJECT]: Zolt started afresh, then the lesson NAME of atspi_lesson.py
  (cd "$E2E_WORK" && exec "$ZOLT" --work "$E2E_WORK" --data "$DATA" "${@:2}") >"$E2E_WORK/zolt.log" 2>&1 &
  E2E_ZOLT=$!
  e2e_wait_main_window
  if ! /usr/bin/python3 "$HERE/atspi_lesson.py" "$1"; then
    echo "the program said:" >&2
    cat "$E2E_WORK/zolt.log" >&2
    exit 1
  fi
  kill "$E2E_ZOLT"
  wait "$E2E_ZOLT" 2>/dev/null || true
}

# Manual mode, from size.ini, with the task library; then a program with a mistake.
printf '25 1' >"$E2E_WORK/size.ini"
cp -r "$DATA/Задачи" "$E2E_WORK/"
lesson manual
printf '25 2 4\r\n%s\r\n%s\r\n%s\r\n%s\r\n' "программа ошибка" "начало" "шагни" "конец" |
  iconv -f UTF-8 -t CP1251 >"$E2E_WORK/error.zlt"
lesson error "$E2E_WORK/error.zlt"
