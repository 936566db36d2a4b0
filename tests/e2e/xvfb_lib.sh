# Shared by the end-to-end tests: a private X server, the real program in a fresh working
# directory, real input through xdotool, screenshots read back through shot_probe.
#
# A test never sleeps for a fixed time: it waits for what it needs to see (a window shown and
# focused, pixels on screen, a file written), polling until E2E_TIMEOUT seconds have passed,
# and then fails saying what it waited for. Input needs no wait of its own: X delivers a
# client's events in the order they were sent, so keys pressed after a click or a paste reach
# the program after it.
set -euo pipefail
# The program must open a real window on the private X server, whatever the caller set.
unset QT_QPA_PLATFORM
E2E_TIMEOUT=${E2E_TIMEOUT:-20}

e2e_wait() {  # e2e_wait WHAT COMMAND [ARGS...]: until COMMAND succeeds, or fail naming WHAT
  local what=$1
  shift
  local end=$((SECONDS + E2E_TIMEOUT))
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= end)); then
      echo "FAIL: waited ${E2E_TIMEOUT} s for $what" >&2
      exit 1
    fi
    sleep 0.05
  done
}

e2e_start_xvfb() {  # a private X server, DISPLAY set to it; E2E_WORK must exist
  local fifo="$E2E_WORK/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  E2E_XVFB=$!
  local display_number
  read -r display_number < "$fifo"
  export DISPLAY=":$display_number"
}

# After the program was started: waits for its main window, gives it the focus, and waits until
# the field shows in a screenshot.
e2e_wait_main_window() {
  if ! E2E_WINDOW=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Zolt( |$)' |
                    head -n 1) || [ -z "$E2E_WINDOW" ]; then
    echo "FAIL: no window named Zolt appeared within $E2E_TIMEOUT s; the program said:" >&2
    cat "$E2E_WORK/zolt.log" >&2
    exit 1
  fi
  xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$E2E_WINDOW"
  e2e_wait "the field to show on screen" e2e_field_shown
}

e2e_start() {  # e2e_start ZOLT_BINARY SETTINGS
  E2E_WORK=$(mktemp -d)
  trap e2e_stop EXIT
  printf '%s' "$2" > "$E2E_WORK/size.ini"
  e2e_start_xvfb
  # Its settings and data in the test's own folder: the developer's zolt.ini (a run speed, a
  # class folder) must neither change what the test sees nor be written by it. A session bus
  # that is not there keeps D-Bus from starting one and noting it in ~/.dbus.
  (cd "$E2E_WORK" && XDG_CONFIG_HOME="$E2E_WORK/config" XDG_DATA_HOME="$E2E_WORK/data" \
     DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_WORK/no-session-bus" \
     exec "$1" --work "$E2E_WORK") >"$E2E_WORK/zolt.log" 2>&1 &
  E2E_ZOLT=$!
  e2e_wait_main_window
}

e2e_stop() {
  # Only the processes this test started: "kill 0" would end the test's whole process group,
  # ctest with it, when a test fails before it started one of them.
  local pid
  for pid in "${E2E_ZOLT:-}" "${E2E_XVFB:-}"; do
    if [[ $pid =~ ^[1-9][0-9]*$ ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "${E2E_WORK:-/nonexistent}"
}

e2e_click_field_offset() {  # click at window client coordinates
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" click 1
}

# Text from standard input into the focused control, through the clipboard: typing Cyrillic
# through a virtual keyboard loses letters on some X servers. Reading the clipboard back waits
# until xclip serves it.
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

e2e_field_shown() {  # true when a screenshot shows the field's frame
  "$SHOT_PROBE" "$(e2e_shot window)" >/dev/null
}

e2e_expect_pixel() {  # e2e_expect_pixel SHOT X Y "R G B" WHAT
  local got
  got=$("$SHOT_PROBE" "$1" "$2" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAIL: $5: field pixel ($2, $3) is '$got', expected '$4'" >&2
    exit 1
  fi
}

# e2e_wait_screen NAME WHAT X Y "R G B" [X Y "R G B" ...] -> the path of the first screenshot
# whose field pixels all have the colours given; fails naming those the last one got wrong.
e2e_wait_screen() {
  local name=$1 what=$2
  shift 2
  local points=() wanted=()
  while (($# >= 3)); do
    points+=("$1" "$2")
    wanted+=("$3")
    shift 3
  done
  local end=$((SECONDS + E2E_TIMEOUT)) next_press=$((SECONDS + 3)) path got wrong i
  while :; do
    path=$(e2e_shot "$name")
    mapfile -t got < <("$SHOT_PROBE" "$path" "${points[@]}" || true)
    wrong=()
    for i in "${!wanted[@]}"; do
      if [ "${got[i]:-}" != "${wanted[i]}" ]; then
        wrong+=("field pixel (${points[2 * i]}, ${points[2 * i + 1]}) is '${got[i]:-${got[0]:-}}', expected '${wanted[i]}'")
      fi
    done
    if ((${#wrong[@]} == 0)); then
      echo "$path"
      return 0
    fi
    if ((SECONDS >= end)); then
      echo "FAIL: waited ${E2E_TIMEOUT} s for $what:" >&2
      printf '  %s\n' "${wrong[@]}" >&2
      exit 1
    fi
    if [ -n "${E2E_REPEAT_KEY:-}" ] && ((SECONDS >= next_press)); then
      xdotool key "$E2E_REPEAT_KEY"
      next_press=$((SECONDS + 3))
    fi
    sleep 0.05
  done
}

# e2e_press_until_screen KEY NAME WHAT X Y "R G B" ...: presses KEY, then again every 3 s
# until the field shows the pixels (as e2e_wait_screen). For a key right after a dialog has
# closed: with no window manager the main window gets the keyboard at once, but Qt makes it
# the active window a moment later, and a key pressed before that is no shortcut. Only for
# keys whose second press changes nothing (F9 draws the same program again).
e2e_press_until_screen() {
  local key=$1
  shift
  xdotool key "$key"
  E2E_REPEAT_KEY=$key e2e_wait_screen "$@"
}

# e2e_wait_dialog NAME_PATTERN -> the id of a window whose name matches, once it is shown and
# has the keyboard focus, so that the keys pressed next reach it. Without a window manager the
# program gives the focus to its dialogs itself, a moment after they are shown.
e2e_wait_dialog() {
  e2e_wait "a window named '$1' with the keyboard focus" e2e_dialog_focused "$1"
  xdotool getwindowfocus
}

e2e_dialog_focused() {
  local focused
  focused=$(xdotool getwindowfocus) || return 1
  [ "$focused" != "$E2E_WINDOW" ] || return 1
  xdotool search --onlyvisible --name "$1" | grep -qx "$focused"
}

e2e_window_hidden() {  # e2e_window_hidden ID: the window is gone or no longer shown
  ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Without a window manager nobody gives the focus back once a dialog has closed.
e2e_refocus_main_window() {  # e2e_refocus_main_window DIALOG_ID
  e2e_wait "the dialog to close" e2e_window_hidden "$1"
  xdotool windowfocus --sync "$E2E_WINDOW"
}
