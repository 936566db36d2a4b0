#!/usr/bin/env bash
# zolt-run's options as its --help, its parser, its manual page and the README know them: the
# help lists the options (each once, the usage lines no other), the parser takes every listed
# option in a real run or class check, and the manual page and the README name exactly those.
# Usage: options_test.sh ZOLT_RUN MANUAL_PAGE README TASK_FOLDER
set -euo pipefail
zolt_run=$(realpath "$1")
manual=$(realpath "$2")
readme=$(realpath "$3")
tasks=$(realpath "$4")
source "$(dirname "$0")/../../scripts/locale.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

status=0
"$zolt_run" --help >help.txt 2>help.err || status=$?
[ "$status" -eq 0 ] || fail "--help exits with $status"
[ ! -s help.err ] || fail "--help writes to standard error: $(cat help.err)"
[ "$(wc -L <help.txt)" -le 80 ] || fail "--help has lines wider than 80 columns"

# The option list: "  --name VALUE   text" under a heading that says which command it is for.
# The value names are those of the usage lines: N and ФАЙЛ.
awk '/^[^ ].*:$/ { section = $0 }
     /^  --[a-z-]+/ { print section "\t" $1 "\t" ($2 ~ /^(N|ФАЙЛ)$/ ? $2 : "") }' \
  help.txt >listed.tsv
cut -f2 listed.tsv | sort >listed.txt
[ -s listed.txt ] || fail "--help lists no options"
[ -z "$(uniq -d listed.txt)" ] || fail "--help lists an option twice: $(uniq -d listed.txt)"
grep -o -- '--[a-z][a-z-]*' help.txt | sort -u >mentioned.txt
diff -u listed.txt mentioned.txt >/dev/null ||
  fail "--help mentions options it does not list: $(comm -13 listed.txt mentioned.txt)"

# Every listed option, given to a real command with a value of the kind its help names.
printf '25 2 3\r\n%s\r\n' "$(printf 'программа Линия\r\nначало\r\nшаг\r\nконец' | iconv -f UTF-8 -t CP1251)" \
  >project.zlt
mkdir -p Задачи Эталоны class
cp "$tasks/Zadacha1.zl" Задачи/
cp "$tasks/../Эталоны/Zadacha1.zle" Эталоны/
tail -n +2 "$tasks/../Эталоны/Zadacha1.zle" >class/pupil.zlt  # the project after the marker
while IFS=$'\t' read -r section name value; do
  args=("$name")
  case "$value" in
    "") ;;
    N) args+=(1) ;;
    *) args+=("out${name}") ;;
  esac
  case "$section" in
    Запуск*) args+=(project.zlt) ;;
    Проверка*) [ "$name" = --task ] || args=(--task 1 "${args[@]}"); args+=(class) ;;
  esac
  status=0
  "$zolt_run" "${args[@]}" >out.txt 2>err.txt || status=$?
  if [ "$status" -ne 0 ] || [ ! -s out.txt ] || grep -q 'неизвестный параметр' err.txt; then
    fail "zolt-run ${args[*]} exits with $status: $(cat err.txt)"
  fi
  if [ -n "$value" ] && [ "$value" != N ] && [ ! -s "out${name}" ]; then
    fail "zolt-run ${args[*]} wrote nothing to out${name}"
  fi
done <listed.tsv

# What is not listed is refused as a usage error, on standard error.
status=0
"$zolt_run" --unlisted project.zlt >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] && [ ! -s out.txt ] && grep -q '^zolt-run: неизвестный параметр --unlisted' err.txt ||
  fail "an unlisted option is not refused as a usage error (status $status)"

# The manual page's OPTIONS section, rendered, tags exactly the listed options.
MANWIDTH=200 man -E UTF-8 -l "$manual" 2>/dev/null |
  awk '/^[A-Z]/ { section = $0; next } section == "OPTIONS" && /^       --[a-z]/ { print $1 }' |
  sort >manual.txt
diff -u listed.txt manual.txt >&2 || fail "the manual page's options differ from --help's"

# The README names every option.
while read -r name; do
  grep -q -- "$name" "$readme" || fail "README.md does not mention $name"
done <listed.txt

[ "$failed" -eq 0 ] && echo "options listed, accepted and documented alike: $(tr '\n' ' ' <listed.txt)"
exit "$failed"
