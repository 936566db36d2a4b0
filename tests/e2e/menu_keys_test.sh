#!/usr/bin/env bash
# The real program under Xvfb driven by real key presses: F9 runs the program typed into the
# editor, F4 and then Enter (OK in the question) start a new program.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
e2e_start "$ZOLT" "50 2"

printf 'Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nповорот\nконец\n' |
  e2e_replace_program
xdotool key F9
e2e_wait_screen after_f9 "the loop to draw the bottom row and turn up at its end" \
  60 350 "0 0 0" 150 350 "0 0 0" 250 350 "0 0 0" 350 350 "0 0 0" 440 350 "0 0 0" \
  450 330 "0 128 0" >/dev/null

xdotool key F4
e2e_wait_dialog '^Information$' >/dev/null
xdotool key Return
# The grid line y 350 stays dotted at x 250; the marker is back at the start, facing right.
e2e_wait_screen after_f4 "the new program to wipe the field" \
  250 350 "0 0 0" 257 350 "255 255 255" 440 351 "255 255 255" 70 350 "0 128 0" >/dev/null
echo "menu keys end-to-end: ok"
