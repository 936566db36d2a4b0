#!/usr/bin/env bash
# Runs two builds of zolt-run over the same inputs and reports every difference in the JSON,
# the messages, the exit status, the PNG and the SVG: for a change that must not alter what a
# run shows. The inputs are the task references, the benchmark projects, the fuzz corpora
# (the program corpora also wrapped as projects in both modes) and the real-world project
# forms, plus a class check of each reference against its own task.
# Usage: compare-zolt-run.sh OLD_ZOLT_RUN NEW_ZOLT_RUN [EXTRA_PROJECT_OR_FOLDER...]
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"

# The inputs, copied under plain names so that both builds see the same paths.
n=0
add() {  # add FILE
  n=$((n + 1))
  cp "$1" "$work/in/$(printf '%04d' "$n")-$(basename "$1" | tr -c 'A-Za-z0-9._\n-' '_')"
}
wrap() {  # wrap FILE: a program text as a project in program mode and in manual mode
  local base
  base=$(basename "$1" | tr -c 'A-Za-z0-9._\n-' '_')
  for mode in 2 1; do
    n=$((n + 1))
    { printf '25 %s 0\r\n' "$mode"; cat "$1"; } > "$work/in/$(printf '%04d' "$n")-wrapped$mode-$base.zlt"
  done
}
# The references as the projects they hold (after their marker line).
mkdir -p "$work/references"
for f in "$src/data/Эталоны"/*.zle; do
  tail -n +2 "$f" >"$work/references/$(basename "$f" .zle).zlt"
done
while IFS= read -r -d '' f; do add "$f"; done < <(find "$work/references" "$src/bench/data" "$src/fuzz/corpus" -type f \( -name '*.zlt' -o -path '*/corpus/*' \) -print0 | sort -z)
while IFS= read -r -d '' f; do wrap "$f"; done < <(find "$src/fuzz/corpus/run" "$src/fuzz/corpus/lang" -type f -print0 | sort -z)
for extra in "$@"; do
  while IFS= read -r -d '' f; do add "$f"; done < <(find "$extra" -type f -name '*.zlt' -print0 | sort -z)
done
# The real-world project forms.
crlf() { sed 's/$/\r/'; }
rw="$work/rw"
mkdir -p "$rw"
printf '25 2 2\nпрограмма 1\nначало\nконец\n' | iconv -f UTF-8 -t CP1251 | crlf > "$rw/crlf.zlt"
printf '25 2 2\nпрограмма 1\nначало\nконец\n' | iconv -f UTF-8 -t CP1251 > "$rw/lf.zlt"
printf '25 2 2\rпрограмма 1\rначало\rшаг\rконец\r' | iconv -f UTF-8 -t CP1251 > "$rw/cr.zlt"
printf '\xef\xbb\xbf25 2 2\nпрограмма 1\nначало\nконец\n' > "$rw/bom.zlt"
printf '25 2 2\nпрограмма 1\nначало\nшаг\nконец\n' > "$rw/utf8-text.zlt"
printf '25 2 2\nпрограмма 1\nнач\0ало\nконец\n' | iconv -f UTF-8 -t CP1251 > "$rw/nul.zlt"
{ printf '10 2 70001\r\n'; printf 'программа длинная\r\nначало\r\n' | iconv -f UTF-8 -t CP1251
  head -n 69998 < <(yes "$(printf 'поворот' | iconv -f UTF-8 -t CP1251)") | crlf
  printf 'конец\r\n' | iconv -f UTF-8 -t CP1251; } > "$rw/70000-lines.zlt"
{ printf '10 2 0\r\n'; head -c 10000000 < <(yes "$(printf 'шаг' | iconv -f UTF-8 -t CP1251)"); } > "$rw/10mb-steps.zlt"
{ printf '10 2 0\r\n'; head -c 2000000 < <(yes $'\r'); } > "$rw/million-empty-lines.zlt"
printf 'x 2 2\r\n' > "$rw/letters.zlt"
printf '0 2 2\r\n' > "$rw/cell0.zlt"
: > "$rw/empty.zlt"
for f in "$rw"/*.zlt; do add "$f"; done

runall() {  # runall ZOLT_RUN OUTDIR
  local out=$2
  mkdir -p "$out"
  for f in "$work"/in/*; do
    local b status=0
    b=$(basename "$f")
    (cd "$work/in" && timeout 120 "$1" --png "$out/$b.png" --svg "$out/$b.svg" "$b" \
      > "$out/$b.json" 2> "$out/$b.err") || status=$?
    echo "$status" > "$out/$b.rc"
  done
  # The class check of every reference against its own task, in the folder that holds them.
  for t in $(seq 1 41); do
    local status=0
    (cd "$src/data" && timeout 120 "$1" --task "$t" "$work/references/Zadacha$t.zlt" \
      > "$out/task$t.json" 2> "$out/task$t.err") || status=$?
    echo "$status" > "$out/task$t.rc"
  done
}
runall "$old" "$work/old"
runall "$new" "$work/new"
files=$(find "$work/in" -type f | wc -l)
if diff -r "$work/old" "$work/new" > "$work/diff.txt"; then
  echo "identical: $files inputs run, 41 references checked against their tasks ($(find "$work/old" -type f | wc -l) outputs compared)"
else
  cat "$work/diff.txt" | head -n 60
  echo "DIFFERENT ($files inputs)"
  exit 1
fi
