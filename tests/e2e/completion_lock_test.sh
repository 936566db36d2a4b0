#!/usr/bin/env bash
# The real program under Xvfb with real keys: Ctrl+Space on an empty line of the program opens
# the list of completions, F9 starts a long run, Enter follows at once. Nothing is inserted into the
# program while the run is held, so the next run draws the same square of ten cells a side
# again, not one of eleven.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
e2e_start "$ZOLT" "10 2"

# Ten thousand squares, one over the other: a run long enough to be held while the keys come.
{
  printf '%s\n' "Процедура кв" "нач" ""
  for _ in $(seq 10); do echo "шаг"; done
  printf '%s\n' "поворот" "кон"
  previous=кв
  for name in р1 р2 р3 р4; do
    printf '%s\n' "Процедура $name" "нач"
    for _ in $(seq 10); do echo "сделай $previous"; done
    echo "кон"
    previous=$name
  done
  printf '%s\n' "программа квадрат" "начало" "сделай р4" "конец"
} | e2e_replace_program
# To the empty line, the third.
xdotool key --clearmodifiers ctrl+Home Down Down
xdotool key --clearmodifiers ctrl+space
completion_list_shown() {
  [ "$(xdotool search --onlyvisible --class zolt 2>/dev/null | wc -l)" -ge 2 ]
}
e2e_wait "the list of completions to open" completion_list_shown
xdotool key F9 Return

# The bottom side of the square: ten cells from the start point (10, 390), and white beyond.
square_of_ten=(15 391 "0 0 0" 105 391 "0 0 0" 115 391 "255 255 255")
e2e_wait_screen first "the first run's square" "${square_of_ten[@]}" >/dev/null
xdotool key Escape
xdotool key F9
e2e_wait_screen again "the next run's square, drawn afresh" "${square_of_ten[@]}" >/dev/null
xdotool key Escape
# What a step inserted into the loop would have drawn by now, at the latest.
shot=$(e2e_shot stopped)
e2e_expect_pixel "$shot" 115 391 "255 255 255" "nothing was inserted: the square has ten cells a side"
e2e_expect_pixel "$shot" 105 391 "0 0 0" "the square is drawn"
echo "completion lock end-to-end: ok"
