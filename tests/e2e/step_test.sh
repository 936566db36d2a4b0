#!/usr/bin/env bash
# The real program under Xvfb: a real click on "шаг" draws a black segment on the grid and
# moves the green marker, facing right.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
e2e_start "$ZOLT" "25 1"

# Dotted grid lines at x 25 and y 375; the marker's shaft ahead of the start point.
e2e_wait_screen before "the grid and the marker at the start" \
  25 102 "0 0 0" 25 105 "255 255 255" 96 375 "0 0 0" 37 375 "0 128 0" >/dev/null

# "шаг" sits at 432,440 (129 x 25) in the client area, below the menu bar.
menu=$(( $(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 509 ))
e2e_click_field_offset $((432 + 64)) $((menu + 440 + 12))

# A 3-pixel segment from (25,375) to (50,375); the marker at (50,375) faces right, not up.
segment=()
for x in 27 30 36 40 45 48; do segment+=("$x" 375 "0 0 0" "$x" 374 "0 0 0"); done
e2e_wait_screen after "the step to draw its segment and move the marker" \
  "${segment[@]}" 62 375 "0 128 0" 49 366 "255 255 255" >/dev/null
echo "step end-to-end: ok"
