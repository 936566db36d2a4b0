#!/usr/bin/env bash
# The real program under Xvfb driven by real key presses: F9 runs the program typed into the
# editor, F4 and then Enter (OK in the question) start a new program.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
e2e_start "$ZOLT" "50 2"

printf 'Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nповорот\nконец\n' |
  e2e_replace_program
sleep 0.3
xdotool key F9
sleep 0.5
run=$(e2e_shot after_f9)
for x in 60 150 250 350 440; do
  e2e_expect_pixel "$run" "$x" 350 "0 0 0" "the loop drew the bottom row"
done
e2e_expect_pixel "$run" 450 330 "0 128 0" "the marker faces up at (450,350)"

xdotool key F4
sleep 0.5
xdotool key Return
sleep 0.5
reset=$(e2e_shot after_f4)
e2e_expect_pixel "$reset" 250 350 "0 0 0" "the grid line y 350 is still dotted there"
e2e_expect_pixel "$reset" 257 350 "255 255 255" "the drawing is gone"
e2e_expect_pixel "$reset" 440 351 "255 255 255" "the drawing is gone at its end"
e2e_expect_pixel "$reset" 70 350 "0 128 0" "the marker is back at the start, facing right"
echo "menu keys end-to-end: ok"
