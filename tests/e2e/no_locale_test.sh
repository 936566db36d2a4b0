#!/usr/bin/env bash
# The launcher, the program and zolt-run with no locale at all (only PATH, HOME and the display,
# as a minimal install gives them) and with LANG=C: the task folder "Задачи" is found and copied,
# and a project saved under a Cyrillic title is found again by its name and loads. The pupil's
# earlier hidden working folder moves into the documents folder whole, and no reference
# solution lands in it.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
ZOLT_RUN=$2
SHOT_PROBE=$3
LAUNCHER=$4
DATA=$5

E2E_WORK=$(mktemp -d)
trap e2e_stop EXIT
home="$E2E_WORK/home"
oldworkdir="$home/.local/share/zolt"
workdir="$home/Documents/Zolt"
mkdir -p "$oldworkdir"
printf '50 2' > "$oldworkdir/size.ini"

# zolt-run on a Cyrillic file name, in both environments.
program=$'Программа Домик\nначало\nшаг\nповорот\nшаг\nконец\n'
iconv -f UTF-8 -t CP1251 <<<"50 2"$'\n'"$program" > "$E2E_WORK/Домик.zlt"
for env in "" "LANG=C"; do
  json=$(env -i PATH="$PATH" HOME="$home" $env "$ZOLT_RUN" "$E2E_WORK/Домик.zlt")
  grep -q '"error": "", "fault": "", "x": 100, "y": 300' <<<"$json" ||
    { echo "FAIL: zolt-run with '${env:-no locale}': $json" >&2; exit 1; }
done

e2e_start_xvfb
env -i PATH="$PATH" HOME="$home" DISPLAY="$DISPLAY" \
  "$LAUNCHER" --program "$ZOLT" --data "$DATA" >"$E2E_WORK/zolt.log" 2>&1 &
E2E_ZOLT=$!
e2e_wait_main_window
[ -f "$workdir/Задачи/Zadacha1.zl" ] || { echo "FAIL: the first start did not copy Задачи" >&2; exit 1; }
[ "$(cat "$workdir/size.ini")" = "50 2" ] && [ ! -e "$oldworkdir" ] ||
  { echo "FAIL: the old working folder did not move into $workdir" >&2; exit 1; }
if find "$workdir" -iname '*.zlt' -o -iname '*.zle' | grep -q .; then
  echo "FAIL: a reference solution in the working folder:" >&2; find "$workdir" >&2; exit 1
fi

printf '%s' "$program" | e2e_replace_program
xdotool key F9  # the run takes the title "домик" from the header
e2e_wait_screen ran "the typed program to step right and then up" \
  95 351 "0 0 0" 101 325 "0 0 0" >/dev/null
xdotool key F1  # "Сохранить": the title as the file name
e2e_wait "F1 to write домик.zlt" test -f "$workdir/домик.zlt"

xdotool key F4
question=$(e2e_wait_dialog '^Information$')
xdotool key Return
# The 3-pixel lines cover a pixel beside the 1-pixel grid lines; the marker stays left of x 90.
e2e_wait_screen cleared "the new program to wipe the step right and the step up" \
  95 351 "255 255 255" 101 325 "255 255 255" >/dev/null
e2e_refocus_main_window "$question"

xdotool key F3  # "Загрузить", past its question
question=$(e2e_wait_dialog '^Information$')
xdotool key Return
e2e_wait "the question to close" e2e_window_hidden "$question"
files_dialog=$(e2e_wait_dialog '.')
e2e_shot load_dialog >/dev/null  # the file dialog lists the Cyrillic name
printf '%s' "домик.zlt" | e2e_paste
xdotool key Return
e2e_refocus_main_window "$files_dialog"
e2e_press_until_screen F9 loaded "the loaded program to step right and then up" \
  95 351 "0 0 0" 101 325 "0 0 0" >/dev/null
if grep -q "not UTF-8" "$E2E_WORK/zolt.log"; then
  echo "FAIL: the program ran without a UTF-8 locale:" >&2; cat "$E2E_WORK/zolt.log" >&2; exit 1
fi
echo "no locale end-to-end: ok"
