#!/usr/bin/env bash
# zolt-run.exe from the portable zip, under Wine, against the Linux build's zolt-run on the same
# inputs: the 41 reference projects (with and without the marker), the task texts and pictures
# given as projects, the benchmark projects, every fuzz corpus file, hostile files made here
# (empty, truncated, noise, huge numbers, a folder, a missing file), and class checks of a
# folder of them against three tasks. JSON, messages, exit status, PNG, SVG, CSV and HTML must
# be byte for byte the same (the page's line with the time of the check aside). The one
# difference allowed: a file-system message whose cause (after the file's quoted name) is
# worded from Windows' error, with the same exit status 2.
# Every Windows run happens in one Wine process start (a batch file in one cmd).
#
#   zolt_run_same_as_linux_test.sh DIST LINUX_BUILD SOURCE WORK [FOLDER...]
# Each FOLDER, and each folder in ZOLT_COMPARE_MORE (separated by ":"), adds its .zlt files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$(realpath "$1")
linux=$(realpath "$2")
source_dir=$(realpath "$3")
work=$4
shift 4
source "$here/wine_lib.sh"
for f in "$dist/zolt-portable.zip" "$linux/tools/zolt-run"; do
  if [ ! -e "$f" ]; then
    echo "FAIL: $f is missing: the Windows packages and a Linux build (cmake --build build) are needed" >&2
    exit 1
  fi
done
rm -rf "$work"
mkdir -p "$work/cases"
work=$(realpath "$work")
trap 'wine_stop; rm -rf "$work/prefix"' EXIT
wine_prefix "$work"

# --- The inputs, under plain names, all in one folder, so that a message naming a file reads
# the same on both sides.
cases="$work/cases"
tasks="$source_dir/data/Задачи"
for f in "$tasks"/*; do
  base=$(basename "$f")
  cp "$f" "$cases/task_${base//./_}.zlt"
done
# The references as the projects they hold (after their marker line).
for f in "$source_dir/data/Эталоны"/*.zle; do
  base=$(basename "$f" .zle)
  tail -n +2 "$f" >"$cases/ref_$base.zlt"
done
for f in "$source_dir"/bench/data/*.zlt; do cp "$f" "$cases/bench_$(basename "$f")"; done
IFS=: read -ra more <<<"${ZOLT_COMPARE_MORE:-}"
for folder in "$@" "${more[@]}"; do
  [ -n "$folder" ] || continue
  for f in "$folder"/*.zlt; do [ -f "$f" ] && cp "$f" "$cases/extra_$(basename "$f")"; done
done
for f in "$source_dir"/fuzz/corpus/*/*; do
  corpus=$(basename "$(dirname "$f")")
  cp "$f" "$cases/fuzz_${corpus}_$(basename "$f" | tr -c 'A-Za-z0-9_\n' _).zlt"
done
# Hostile files.
ref="$cases/ref_Zadacha41.zlt"
size=$(stat -c %s "$ref")
for part in 1 10 50 90; do head -c $((size * part / 100)) "$ref" >"$cases/hostile_cut$part.zlt"; done
: >"$cases/hostile_empty.zlt"
pictures=("$tasks"/*.jpg)
head -c 3000 "${pictures[0]}" >"$cases/hostile_noise.zlt"
printf '99999999999999999999 1 5\nпрограмма а\nначало\nшаг\nконец\n' | iconv -f utf-8 -t cp1251 >"$cases/hostile_huge_cell.zlt"
printf -- '-25 1 5\nпрограмма а\nначало\nшаг\nконец\n' | iconv -f utf-8 -t cp1251 >"$cases/hostile_negative.zlt"
printf '25 1 5\r\nпрограмма а\r\nначало\r\nшаг\r\nконец\r\n' | iconv -f utf-8 -t cp1251 >"$cases/hostile_crlf.zlt"
printf '\xef\xbb\xbf25 1 5\nпрограмма а\nначало\nшаг\nконец\n' >"$cases/hostile_utf8.zlt"
printf '25 1 5\nпрограмма а\nначало\nшаг\0шаг\nконец\n' | iconv -f utf-8 -t cp1251 >"$cases/hostile_nul.zlt"
{
  printf '25 1 5\nпрограмма а\nначало\n' | iconv -f utf-8 -t cp1251
  head -c 200000 /dev/zero | tr '\0' 'x'
  printf '\nконец\n'
} >"$cases/hostile_long_line.zlt"
{
  printf '25 1 5\nпрограмма а\nначало\n'
  for _ in $(seq 60); do printf 'повторять 3 раз\nнц\n'; done
  printf 'шаг\n'
  for _ in $(seq 60); do printf 'кц\n'; done
  printf 'конец\n'
} | iconv -f utf-8 -t cp1251 >"$cases/hostile_deep_loops.zlt"
mkdir "$cases/hostile_folder.zlt"
mkdir "$cases/class"
cp "$cases"/ref_*.zlt "$cases"/hostile_cut*.zlt "$cases/hostile_empty.zlt" "$cases/class/"
cp -r "$tasks" "$source_dir/data/Эталоны" "$cases/"

# --- One command per line: NAME<TAB>ARGUMENTS (NAME names the outputs).
commands="$work/commands"
: >"$commands"
for f in "$cases"/*.zlt; do
  name=$(basename "$f" .zlt)
  printf '%s\t--png %s.png --svg %s.svg %s.zlt\n' "$name" "$name" "$name" "$name" >>"$commands"
done
for f in "$cases"/ref_*.zlt; do
  name=$(basename "$f" .zlt)
  printf '%s-marker\t--marker --png %s-marker.png %s.zlt\n' "$name" "$name" "$name" >>"$commands"
done
printf 'missing\t--png missing.png missing.zlt\n' >>"$commands"
printf 'unwritable\t--png no_such_folder/out.png ref_Zadacha1.zlt\n' >>"$commands"
for task in 1 5 41; do
  printf 'class%s\t--task %s --csv class%s.csv --html class%s.html class\n' "$task" "$task" "$task" "$task" >>"$commands"
done
printf 'bad_task\t--task 0 class\n' >>"$commands"
count=$(wc -l <"$commands")

cp -r "$cases" "$work/linux"
cp -r "$cases" "$work/windows"

# --- Linux.
(
  cd "$work/linux"
  while IFS=$'\t' read -r name args; do
    read -ra argv <<<"$args"
    rc=0
    "$linux/tools/zolt-run" "${argv[@]}" >"$name.out" 2>"$name.err" || rc=$?
    echo "$rc" >"$name.rc"
  done <"$commands"
)

# --- Windows: one batch file, run by one cmd. Names are ASCII, which a batch file keeps.
portable="$work/stick"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$dist/zolt-portable.zip")
exe=$(winepath -w "$(find "$portable" -maxdepth 2 -name zolt-run.exe)")
{
  echo '@echo off'
  while IFS=$'\t' read -r name args; do
    printf '"%s" %s >%s.out 2>%s.err\r\n' "$exe" "$args" "$name" "$name"
    printf '>%s.rc echo %%ERRORLEVEL%%\r\n' "$name"
  done <"$commands"
} >"$work/windows/run.bat"
start=$SECONDS
(cd "$work/windows" && wine cmd /c run.bat) >"$work/cmd.log" 2>&1 || true
# Now and then Wine's cmd fails to start one line's program at all ("Can't recognize ... as an
# internal or external command", status 9009, which zolt-run never returns). Such lines are
# run once more, in a second cmd; their results are compared like all the others.
{
  echo '@echo off'
  while IFS=$'\t' read -r name args; do
    [ "$(tr -d '\r ' <"$work/windows/$name.rc" 2>/dev/null)" = 9009 ] || continue
    echo "cmd could not start zolt-run.exe for $name: run again" >&2
    printf '"%s" %s >%s.out 2>%s.err\r\n' "$exe" "$args" "$name" "$name"
    printf '>%s.rc echo %%ERRORLEVEL%%\r\n' "$name"
  done <"$commands"
} >"$work/windows/retry.bat"
if [ "$(wc -l <"$work/windows/retry.bat")" -gt 1 ]; then
  (cd "$work/windows" && wine cmd /c retry.bat) >>"$work/cmd.log" 2>&1 || true
fi
rm -f "$work/windows/retry.bat"
windows_seconds=$((SECONDS - start))

# --- Compared.
failures=0 allowed=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
cause_removed() { sed -E 's/^(zolt-run: [^"]*"[^"]*"): .*$/\1: .../' "$1"; }
while IFS=$'\t' read -r name args; do
  l="$work/linux/$name" w="$work/windows/$name"
  if [ ! -f "$w.rc" ]; then
    fail "$name ($args): zolt-run.exe did not finish"
    continue
  fi
  lrc=$(cat "$l.rc") wrc=$(tr -d '\r ' <"$w.rc")
  [ "$lrc" = "$wrc" ] || fail "$name ($args): exit status $wrc under Wine, $lrc on Linux"
  cmp -s "$l.out" "$w.out" || fail "$name ($args): the JSON differs: $(diff "$l.out" "$w.out" | head -n 4)"
  if ! cmp -s "$l.err" "$w.err"; then
    if [ "$lrc" = 2 ] && [ "$wrc" = 2 ] && [ "$(cause_removed "$l.err")" = "$(cause_removed "$w.err")" ]; then
      allowed=$((allowed + 1))
      echo "allowed, a file-system cause worded from Windows: $name"
      echo "  Linux: $(cat "$l.err")"
      echo "  Wine:  $(cat "$w.err")"
    else
      fail "$name ($args): the messages differ: $(diff "$l.err" "$w.err" | head -n 4)"
    fi
  fi
  for ext in png svg csv html; do
    for f in "$work/linux/$name"*."$ext"; do
      [ -f "$f" ] || continue
      other="$work/windows/${f#"$work/linux/"}"
      if [ ! -f "$other" ]; then
        fail "$name: $(basename "$f") is written on Linux, not under Wine"
      elif [ "$ext" = html ]; then
        # The page says when the class was checked: the two runs are minutes apart.
        cmp -s <(grep -v '<p class="date">' "$f") <(grep -v '<p class="date">' "$other") ||
          fail "$name: $(basename "$f") differs"
      elif ! cmp -s "$f" "$other"; then
        fail "$name: $(basename "$f") differs"
      fi
    done
  done
done <"$commands"
# A file only Windows wrote is a difference too.
while IFS= read -r f; do
  [ -e "$work/linux/$f" ] || fail "$f is written under Wine, not on Linux"
done < <(cd "$work/windows" && find . -type f ! -name run.bat | sed 's|^\./||')
if ((failures)); then
  echo "$failures of $count runs differ" >&2
  exit 1
fi
echo "zolt-run.exe under Wine and zolt-run on Linux: $count runs the same" \
  "($allowed with a file-system cause worded from Windows); the Windows runs took ${windows_seconds} s"
