#!/usr/bin/env bash
# The real program under Xvfb with real keys: F9 starts a long program (bench/data/stress.zlt,
# 200,000 steps), Esc once its first steps show stops it. The partial drawing stays, the marker
# stands where the executor stopped, the error line says the pupil stopped it, and the window
# answers again.
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
STRESS=$3
e2e_start "$ZOLT" "10 2"

# The program without its header line.
tail -n +2 "$STRESS" | iconv -f CP1251 -t UTF-8 | tr -d '\r' | e2e_replace_program
xdotool key F9
# The first ten steps go right from the start point (10, 390): the 3-pixel line covers y 391,
# which the dotted grid line at y 390 leaves white.
e2e_wait_screen running "the run's first steps" \
  15 391 "0 0 0" 45 391 "0 0 0" 95 391 "0 0 0" >/dev/null
xdotool key Escape

# The error line (client area 8,480 to 1001,504; the field starts at 248,24) holds dark text.
error_line=()
for y in 462 466 470; do for x in $(seq -236 2 100); do error_line+=("$x" "$y"); done; done
error_line_written() {
  local dark
  dark=$("$SHOT_PROBE" "$(e2e_shot stopped)" "${error_line[@]}" |
    awk '$1 < 100 && $2 < 100 && $3 < 100' | wc -l)
  [ "$dark" -gt 20 ]
}
e2e_wait "the error line to say the run was stopped" error_line_written
for x in 15 45 95; do
  e2e_expect_pixel "$E2E_WORK/stopped.png" "$x" 391 "0 0 0" "the drawing so far stays"
done

# The window answers again: F4 asks, and Return resets the field.
xdotool key F4
e2e_wait_dialog '^Information$' >/dev/null
xdotool key Return
e2e_wait_screen reset "the field wiped and the marker back at the start, facing right" \
  45 391 "255 255 255" 16 390 "0 128 0" >/dev/null
echo "stop end-to-end: ok"
