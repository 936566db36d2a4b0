#!/usr/bin/env bash
# Two pupils start the real program on one computer, each with a home and a zolt.ini of their
# own naming the same class folder, after the teacher published task 42 there: neither working
# folder holds a reference once the window is up, the published task is not copied into it (it
# is read from the class folder), and the references an older version left in a pupil's
# "Задачи" are gone from it (the library's, byte for byte the installed ones) or moved into the
# private data (the teacher's own).
source "$(dirname "$0")/xvfb_lib.sh"
ZOLT=$1
SHOT_PROBE=$2
DATA=$3

E2E_WORK=$(mktemp -d)
trap e2e_stop EXIT
class="$E2E_WORK/Общая/8 Б"
mkdir -p "$class/Задачи" "$class/Эталоны" "$class/Сданные работы"
iconv -f UTF-8 -t CP1251 <<<$'Нарисуй уголок: вдоль края до угла и вверх\r' >"$class/Задачи/Zadacha42.zl"
program=$'программа Уголок\r\nначало\r\nПока впереди не край повторять\r\nнц\r\nшаг\r\nкц\r\nконец\r\n'
{
  printf '#zolt-reference 1\r\n25 2 7\r\n'
  printf '%s' "$program" | iconv -f UTF-8 -t CP1251
} >"$class/Эталоны/Zadacha42.zle"

# What an older launcher copied into boris's folder: a library solution as a project, and the
# teacher's task 42 with its reference.
old="$E2E_WORK/boris/Zolt/Задачи"
mkdir -p "$old"
tail -c +20 "$DATA/Эталоны/Zadacha7.zle" >"$old/Zadacha7.zlt"
head -c 19 "$DATA/Эталоны/Zadacha7.zle" | grep -q '^#zolt-reference 1' ||
  { echo "FAIL: the installed reference has no marker line of 19 bytes" >&2; exit 1; }
tail -c +20 "$class/Эталоны/Zadacha42.zle" >"$old/Zadacha42.zlt"
cp "$class/Задачи/Zadacha42.zl" "$old/Zadacha42.zl"

references_in() {  # every file in the folder that is, or opens as, a reference
  find "$1" -type f \( -iname '*.zle' -o -iname 'zadacha*.zlt' \) -print
  grep -rlas '^#zolt-reference' "$1" || true
}

e2e_start_xvfb
for pupil in anna boris; do
  home="$E2E_WORK/$pupil"
  mkdir -p "$home/config/zolt"
  printf '[places]\nclassFolder=%s\n' "$class" >"$home/config/zolt/zolt.ini"
  HOME="$home" XDG_CONFIG_HOME="$home/config" "$ZOLT" --data "$DATA" --work "$home/Zolt" >"$E2E_WORK/zolt.log" 2>&1 &
  E2E_ZOLT=$!
  e2e_wait_main_window
  found=$(references_in "$home/Zolt")
  [ -z "$found" ] || { echo "FAIL: $pupil's working folder holds references:" >&2; echo "$found" >&2; exit 1; }
  [ -f "$home/Zolt/Задачи/Zadacha1.zl" ] ||
    { echo "FAIL: $pupil's first start did not copy the library's tasks" >&2; exit 1; }
  if [ "$pupil" = anna ] && [ -e "$home/Zolt/Задачи/Zadacha42.zl" ]; then
    echo "FAIL: the published task was copied into anna's folder" >&2
    exit 1
  fi
  kill "$E2E_ZOLT"
  wait "$E2E_ZOLT" 2>/dev/null || true
  E2E_ZOLT=
  # Cleaned by the first start, then as the window came: nothing of them came back.
  found=$(references_in "$home/Zolt")
  [ -z "$found" ] || { echo "FAIL: $pupil's working folder holds references:" >&2; echo "$found" >&2; exit 1; }
done
# The teacher's reference from boris's old folder is kept, away from where he works.
find "$E2E_WORK/boris/config" -type f -name 'Zadacha42.zle' | grep -q . ||
  { echo "FAIL: the moved reference of task 42 is not in boris's private data" >&2; find "$E2E_WORK/boris" >&2; exit 1; }
echo "passed"
