#!/usr/bin/env bash
# The Windows packages as a school uses them, under Wine on a private X server:
# - the MSI installed silently (msiexec /i /qn) into a fresh prefix;
# - the program started from where its Start-menu entry points, a program typed, F9: the field
#   must equal the Linux build's field pixel for pixel;
# - saved with F2 under a Cyrillic name into the pupil's folder, opened again by a double-click
#   (the .zlt association starts the program with the project), run again: the same field;
# - the next version's MSI installed over it: one Zolt, the new version, the project kept;
# - uninstalled silently: the program, its entry and the association are gone, the pupil's
#   project and working folder stay;
# - the portable copy, unpacked onto a "stick", keeps its working folder beside itself.
# Screenshots stay in WORK/shots; the prefix (~700 MB) is removed at the end.
#
#   msi_end_to_end_test.sh DIST LINUX_BUILD WORK NEXT_DIST   (NEXT_DIST: the next version's)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$(realpath "$1")
linux=$(realpath "$2")
work=$3
next=$(realpath "$4")
# Wine's first start of a Qt program in a new prefix takes several seconds.
E2E_TIMEOUT=${E2E_TIMEOUT:-90}
source "$here/../e2e/xvfb_lib.sh"
source "$here/wine_lib.sh"
SHOT_PROBE=$linux/tests/e2e/shot_probe
for f in "$dist/zolt.msi" "$dist/zolt-portable.zip" "$next/zolt.msi" "$linux/app/zolt" "$SHOT_PROBE"; do
  if [ ! -e "$f" ]; then
    echo "FAIL: $f is missing: the Windows packages and a Linux build (cmake --build build) are needed" >&2
    exit 1
  fi
done

rm -rf "$work"
mkdir -p "$work/shots"
work=$(realpath "$work")
E2E_WORK="$work/shots"
cleanup() {
  # Only processes this test started: E2E_ZOLT is 0 while Wine's start holds the program, and
  # "kill 0" would end the whole process group, ctest with it.
  local pid
  for pid in "${E2E_ZOLT:-}"; do
    if [[ $pid =~ ^[1-9][0-9]*$ ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wine_stop
  if [[ ${E2E_XVFB:-} =~ ^[1-9][0-9]*$ ]]; then kill "$E2E_XVFB" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work/prefix"
}
trap cleanup EXIT
e2e_start_xvfb
wine_prefix "$work"

field() {  # field SHOT OUT: the field's 500 x 400 pixels of a screenshot
  perl "$here/field_crop.pl" "$1" "$2" >/dev/null
}
same_pixels() { cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-); }

# The program the pupil types: along the bottom row to the edge, then a turn.
program='Программа Линия
начало
Пока впереди не край повторять
нц
шаг
кц
поворот
конец
'
# With 25-pixel cells: the row y 375 drawn up to the right edge, the marker there
# facing up.
drawn=(250 375 "0 0 0" 460 375 "0 0 0" 475 363 "0 128 0")

run_typed_program() {  # run_typed_program NAME: types the program, F9, the field when drawn
  e2e_replace_program <<<"$program"
  xdotool key F9
  e2e_wait_screen "$1" "the typed program to draw the bottom row and turn" "${drawn[@]}" >/dev/null
}

# The field must equal the Linux one; a repaint may still be on its way, so it is taken again
# until it does or the time is up.
expect_linux_field() {  # expect_linux_field NAME
  local end=$((SECONDS + E2E_TIMEOUT))
  while :; do
    field "$(e2e_shot "$1")" "$work/shots/$1-field.png" || true
    if [ -f "$work/shots/$1-field.png" ] && same_pixels "$work/shots/$1-field.png" "$work/shots/linux-field.png"; then
      return 0
    fi
    if ((SECONDS >= end)); then
      local differ
      differ=$(compare -metric AE "$work/shots/$1-field.png" "$work/shots/linux-field.png" \
        "$work/shots/$1-difference.png" 2>&1 || true)
      echo "FAIL: $1: the field under Wine differs from the Linux build's in $differ pixels" \
        "(see $work/shots/$1-difference.png)" >&2
      exit 1
    fi
    sleep 0.2
  done
}

# --- Installed silently, as group policy does.
msi_windows=$(winepath -w "$dist/zolt.msi")
if ! wine msiexec /i "$msi_windows" /qn; then
  echo "FAIL: msiexec /i zolt.msi /qn failed" >&2
  exit 1
fi
installed="$WINEPREFIX/drive_c/Program Files/Zolt"
for f in zolt.exe zolt-run.exe data/size.ini "data/Задачи" "data/Эталоны" translations/qtbase_ru.qm platforms/qwindows.dll; do
  [ -e "$installed/$f" ] || { echo "FAIL: the installation has no $f" >&2; exit 1; }
done
# Windows puts a per-machine entry into the common Start menu; Wine 8 into the user's.
entry=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Zolt.lnk' | head -n 1)
[ -n "$entry" ] || { echo "FAIL: no Start-menu entry Zolt.lnk" >&2; exit 1; }
target=$(strings "$entry" | grep -m 1 -iE '^[a-z]:\\.*\\zolt\.exe$' || true)
target_unix=$(winepath -u "$target" 2>/dev/null || true)
if [ -z "$target" ] || ! [ "$target_unix" -ef "$installed/zolt.exe" ]; then
  echo "FAIL: the Start-menu entry points to '$target', not to the installed zolt.exe" >&2
  exit 1
fi
if [ "$(wine reg query 'HKLM\Software\Classes\Zolt.Project\shell\open\command' 2>/dev/null |
  grep -c 'zolt.exe" "%1"')" != 1 ]; then
  echo "FAIL: .zlt files are not opened by zolt.exe with the file on its command line" >&2
  exit 1
fi

# The teacher's settings, program mode with 25-pixel cells, are in the pupil's working folder
# before the first start, which completes the folder but never replaces a file.
settings='25 2'
profile=$(winepath -u "$(wine cmd /c echo '%USERPROFILE%' | tr -d '\r')")
# Wine links Documents and the other user folders to HOME, which is the test's.
mkdir -p "$profile/Documents/Zolt"
printf '%s' "$settings" >"$profile/Documents/Zolt/size.ini"

# --- The Linux build's field for the same program and settings.
# The installed data (the tasks) is the MSI's; the working folder the test's.
mkdir -p "$work/linux/data/zolt"
printf '%s' "$settings" >"$work/linux/data/zolt/size.ini"
(cd "$work/linux" && HOME="$work/linux" XDG_DATA_HOME="$work/linux/data" \
  XDG_CONFIG_HOME="$work/linux/config" exec "$linux/app/zolt" --data "$installed/data") \
  >"$E2E_WORK/zolt.log" 2>&1 &
E2E_ZOLT=$!
e2e_wait_main_window
run_typed_program linux
field "$(e2e_shot linux)" "$work/shots/linux-field.png"
kill "$E2E_ZOLT"
wait "$E2E_ZOLT" 2>/dev/null || true

# --- Started from where the Start-menu entry points, in its working folder.
(cd "$installed" && exec wine "$target") >"$E2E_WORK/zolt.log" 2>&1 &
E2E_ZOLT=$!
e2e_wait_main_window
run_typed_program wine
expect_linux_field wine

# F2: saved under a Cyrillic name, in the folder the dialog offers: the pupil's own.
name='Моя линия.zlt'
# The dialog is Wine's own file dialog: a window with no title, owned by the main one, which
# Wine gives the keyboard itself (the X focus stays on the main window).
file_dialog() {
  local w geometry
  for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    read -r width height <<<"$geometry"
    if ((width > 300 && width < 1200 && height > 200)); then
      echo "$w"
      return 0
    fi
  done
  return 1
}
xdotool key F2
e2e_wait "the save dialog" file_dialog
dialog=$(file_dialog)
# The name offered is replaced: Wine's edit field knows no Ctrl+A.
xdotool key --clearmodifiers Home shift+End
printf '%s' "$name" | e2e_paste
xdotool key Return
saved="$profile/Documents/Zolt/$name"
e2e_wait "the project saved as $saved, in the pupil's working folder" test -s "$saved"
e2e_window_hidden "$dialog" || e2e_wait "the save dialog to close" e2e_window_hidden "$dialog"
kill "$E2E_ZOLT"
wait "$E2E_ZOLT" 2>/dev/null || true

# A double-click on the project: the shell's "open" of a .zlt file.
(cd "$profile" && exec wine start /unix "$saved") >"$E2E_WORK/zolt.log" 2>&1
# start hands the program to Wine and returns: wine_stop ends it.
E2E_ZOLT=0
e2e_wait_main_window
xdotool key F9
e2e_wait_screen reopened "the project opened by a double-click to draw when run" "${drawn[@]}" >/dev/null
expect_linux_field reopened
wine_stop

# --- The next version over it, as a room is updated: it replaces the installed one.
installed_versions() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | awk '$1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" && name == "Zolt" { print $3; name = "" }'
}
first_version=$(installed_versions)
[ -n "$first_version" ] || { echo "FAIL: the installed Zolt is not among the installed programs" >&2; exit 1; }
next_windows=$(winepath -w "$next/zolt.msi")
if ! wine msiexec /i "$next_windows" /qn; then
  echo "FAIL: msiexec /i of the next version failed" >&2
  exit 1
fi
versions=$(installed_versions)
if [ "$(wc -l <<<"$versions")" != 1 ] || [ "$versions" = "$first_version" ] || [ ! -f "$installed/zolt.exe" ]; then
  echo "FAIL: after the next version's MSI the installed Zolt versions are '$versions' (before: '$first_version')" >&2
  exit 1
fi
[ -s "$saved" ] || { echo "FAIL: the upgrade removed the pupil's project $saved" >&2; exit 1; }

# --- Uninstalled silently.
msi_windows=$next_windows
if ! wine msiexec /x "$msi_windows" /qn; then
  echo "FAIL: msiexec /x zolt.msi /qn failed" >&2
  exit 1
fi
wine_stop
if [ -e "$installed" ] || [ -e "$entry" ]; then
  echo "FAIL: uninstalling left behind:" >&2
  find "$installed" "$entry" 2>/dev/null | head -n 20 >&2
  exit 1
fi
if wine reg query 'HKLM\Software\Classes\.zlt' >/dev/null 2>&1; then
  echo "FAIL: uninstalling left the .zlt association" >&2
  exit 1
fi
[ -s "$saved" ] || { echo "FAIL: uninstalling removed the pupil's project $saved" >&2; exit 1; }
[ -d "$(dirname "$saved")/Задачи" ] || { echo "FAIL: the tasks the first start copied for the pupil are gone" >&2; exit 1; }
if find "$(dirname "$saved")" -iname '*.zle' -o -ipath '*/Задачи/*.zlt' | grep -q .; then
  echo "FAIL: a reference solution in the pupil's working folder" >&2
  exit 1
fi

# --- The portable copy on a stick: its working folder beside itself, nothing in the user's.
mkdir -p "$work/stick"
(cd "$work/stick" && unzip -q "$dist/zolt-portable.zip")
portable=$(find "$work/stick" -maxdepth 2 -name zolt.exe -printf '%h\n')
[ -f "$portable/portable.txt" ] || { echo "FAIL: the portable copy has no portable.txt" >&2; exit 1; }
user_files() { find -L "$profile" "$HOME" | sort | md5sum; }
before=$(user_files)
(cd "$work/stick" && exec wine "$(winepath -w "$portable/zolt.exe")") >"$E2E_WORK/zolt.log" 2>&1 &
E2E_ZOLT=$!
e2e_wait_main_window
[ -f "$portable/Работы/size.ini" ] || { echo "FAIL: the portable copy made no working folder beside itself" >&2; exit 1; }
kill "$E2E_ZOLT"
wait "$E2E_ZOLT" 2>/dev/null || true
wine_stop
if [ "$(user_files)" != "$before" ]; then
  echo "FAIL: the portable copy wrote into the user's folders" >&2
  exit 1
fi
echo "MSI end-to-end under Wine: ok, upgraded from $first_version to $versions (screenshots in $work/shots)"
