#!/usr/bin/env bash
# The launcher, the program and zolt-run with no locale at all (only PATH, HOME and the display,
# as a minimal install gives them) and with LANG=C: the task folder "Задачи" is found and copied,
# and a project saved under a Cyrillic title is found again by its name and loads.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
ZOLT_RUN=$2
SHOT_PROBE=$3
LAUNCHER=$4
DATA=$5

E2E_WORK=$(mktemp -d)
trap e2e_stop EXIT
home="$E2E_WORK/home"
workdir="$home/.local/share/zolt"
mkdir -p "$workdir"
printf '50 2' > "$workdir/size.ini"

# zolt-run on a Cyrillic file name, in both environments.
program=$'Программа Домик\nначало\nшаг\nповорот\nшаг\nконец\n'
iconv -f UTF-8 -t CP1251 <<<"50 2"$'\n'"$program" > "$E2E_WORK/Домик.zlt"
for env in "" "LANG=C"; do
  json=$(env -i PATH="$PATH" HOME="$home" $env "$ZOLT_RUN" "$E2E_WORK/Домик.zlt")
  grep -q '"error": "", "fault": "", "x": 100, "y": 300' <<<"$json" ||
    { echo "FAIL: zolt-run with '${env:-no locale}': $json" >&2; exit 1; }
done

fifo="$E2E_WORK/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
E2E_XVFB=$!
read -r display_number < "$fifo"
export DISPLAY=":$display_number"
env -i PATH="$PATH" HOME="$home" DISPLAY="$DISPLAY" \
  "$LAUNCHER" --program "$ZOLT" --data "$DATA" >"$E2E_WORK/zolt.log" 2>&1 &
E2E_ZOLT=$!
E2E_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zolt$' | head -n 1)
xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$E2E_WINDOW"
sleep 0.5
[ -f "$workdir/Задачи/Zadacha1.zl" ] || { echo "FAIL: the launcher did not copy Задачи" >&2; exit 1; }

paste() {
  printf '%s' "$1" | e2e_paste
  sleep 0.3
}

printf '%s' "$program" | e2e_replace_program
sleep 0.3
xdotool key F9 && sleep 0.5   # the run takes the title "домик" from the header
xdotool key F1 && sleep 0.5   # "Сохранить": the title as the file name
[ -f "$workdir/домик.zlt" ] || { echo "FAIL: F1 did not write домик.zlt:" >&2; ls "$workdir" >&2; exit 1; }

xdotool key F4 && sleep 0.5 && xdotool key Return && sleep 0.5
cleared=$(e2e_shot cleared)
# The 3-pixel lines cover a pixel beside the 1-pixel grid lines; the marker stays left of x 90.
e2e_expect_pixel "$cleared" 95 351 "255 255 255" "the new program wiped the step right"
e2e_expect_pixel "$cleared" 101 325 "255 255 255" "the new program wiped the step up"

# Without a window manager nobody gives the focus back once a question box has closed.
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key F3 && sleep 0.5 && xdotool key Return && sleep 1  # "Загрузить", past its question
e2e_shot load_dialog >/dev/null  # the file dialog lists the Cyrillic name
paste "домик.zlt"
xdotool key Return && sleep 0.5
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key F9 && sleep 0.5
loaded=$(e2e_shot loaded)
e2e_expect_pixel "$loaded" 95 351 "0 0 0" "the loaded program stepped right"
e2e_expect_pixel "$loaded" 101 325 "0 0 0" "and then up"
if grep -q "not UTF-8" "$E2E_WORK/zolt.log"; then
  echo "FAIL: the program ran without a UTF-8 locale:" >&2; cat "$E2E_WORK/zolt.log" >&2; exit 1
fi
echo "no locale end-to-end: ok"
