#!/usr/bin/env bash
# The real program under Xvfb: a real click on "шаг" draws a black segment on the grid and
# moves the green marker, facing right.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
e2e_start "$ZOLT" "25 1"

before=$(e2e_shot before)
e2e_expect_pixel "$before" 25 102 "0 0 0" "dotted grid line at x 25"
e2e_expect_pixel "$before" 25 105 "255 255 255" "the grid line is dotted"
e2e_expect_pixel "$before" 96 375 "0 0 0" "dotted grid line at y 375"
e2e_expect_pixel "$before" 37 375 "0 128 0" "marker shaft ahead of the start point"

# "шаг" sits at 432,440 (129 x 25) in the client area, below the menu bar.
menu=$(( $(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 509 ))
e2e_click_field_offset $((432 + 64)) $((menu + 440 + 12))

after=$(e2e_shot after)
for x in 27 30 36 40 45 48; do
  e2e_expect_pixel "$after" "$x" 375 "0 0 0" "segment from (25,375) to (50,375)"
  e2e_expect_pixel "$after" "$x" 374 "0 0 0" "segment is 3 pixels wide"
done
e2e_expect_pixel "$after" 62 375 "0 128 0" "marker moved to (50,375) facing right"
e2e_expect_pixel "$after" 49 366 "255 255 255" "marker does not face up"
echo "step end-to-end: ok"
