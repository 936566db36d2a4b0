# Shared by the end-to-end tests: a private X server, the real program in a fresh working
# directory, real input through xdotool, screenshots read back through shot_probe.
set -euo pipefail
# The program must open a real window on the private X server, whatever the caller set.
unset QT_QPA_PLATFORM

e2e_start() {  # e2e_start ZOLT_BINARY SETTINGS
  E2E_WORK=$(mktemp -d)
  printf '%s' "$2" > "$E2E_WORK/size.ini"
  local fifo="$E2E_WORK/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  E2E_XVFB=$!
  read -r display_number < "$fifo"
  export DISPLAY=":$display_number"
  trap e2e_stop EXIT
  (cd "$E2E_WORK" && exec "$1") >"$E2E_WORK/zolt.log" 2>&1 &
  E2E_ZOLT=$!
  E2E_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zolt$' | head -n 1)
  xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$E2E_WINDOW"
  sleep 0.5
}

e2e_stop() {
  kill "${E2E_ZOLT:-0}" "${E2E_XVFB:-0}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "${E2E_WORK:-/nonexistent}"
}

e2e_click_field_offset() {  # click at window client coordinates
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" click 1
  sleep 0.3
}

# Text from standard input into the focused control, through the clipboard: typing Cyrillic
# through a virtual keyboard loses letters on some X servers.
e2e_paste() {
  xclip -selection clipboard
  xclip -selection clipboard -o >/dev/null
  xdotool key --clearmodifiers ctrl+v
}

e2e_replace_program() {  # the program editor's whole text replaced by standard input
  e2e_click_field_offset 100 200
  xdotool key --clearmodifiers ctrl+Home ctrl+shift+End
  e2e_paste
}

e2e_shot() {  # e2e_shot NAME -> path
  local path="$E2E_WORK/$1.png"
  import -window root "$path"
  if [ -n "${E2E_KEEP:-}" ]; then cp "$path" "$E2E_KEEP/"; fi
  echo "$path"
}

e2e_expect_pixel() {  # e2e_expect_pixel SHOT X Y "R G B" WHAT
  local got
  got=$("$SHOT_PROBE" "$1" "$2" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAIL: $5: field pixel ($2, $3) is '$got', expected '$4'" >&2
    exit 1
  fi
}
