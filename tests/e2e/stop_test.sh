#!/usr/bin/env bash
# The real program under Xvfb with real keys: F9 starts a long program (bench/data/stress.zlt,
# 200,000 steps), Esc a second later stops it. The partial drawing stays, the marker stands where
# the executor stopped, the error line says the pupil stopped it, and the window answers again.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
STRESS=$3
e2e_start "$ZOLT" "10 2"

# The program without its header line.
tail -n +2 "$STRESS" | iconv -f CP1251 -t UTF-8 | tr -d '\r' | e2e_replace_program
sleep 0.5
xdotool key F9
sleep 1
xdotool key Escape
sleep 0.5
stopped=$(e2e_shot stopped)
# The first ten steps go right from the start point (10, 390): the 3-pixel line covers y 391,
# which the dotted grid line at y 390 leaves white.
for x in 15 45 95; do e2e_expect_pixel "$stopped" "$x" 391 "0 0 0" "the drawing so far stays"; done

# The error line (client area 8,480 to 1001,504; the field starts at 248,24) holds dark text.
points=()
for y in 462 466 470; do for x in $(seq -236 2 100); do points+=("$x" "$y"); done; done
dark=$("$SHOT_PROBE" "$stopped" "${points[@]}" | awk '$1 < 100 && $2 < 100 && $3 < 100' | wc -l)
[ "$dark" -gt 20 ] || { echo "FAIL: the error line is empty after the stop" >&2; exit 1; }

# The window answers again: F4 asks, and Return resets the field.
xdotool key F4 && sleep 0.5 && xdotool key Return && sleep 0.5
reset=$(e2e_shot reset)
e2e_expect_pixel "$reset" 45 391 "255 255 255" "the field is wiped after the stop"
e2e_expect_pixel "$reset" 16 390 "0 128 0" "the marker is back at the start, facing right"
echo "stop end-to-end: ok"
