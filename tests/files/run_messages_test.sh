#!/usr/bin/env bash
# zolt-run's file messages name the file and say why, in Russian: a picture that cannot be
# written, a project that is not there, and --task run outside a working folder.
# Usage: run_messages_test.sh ZOLT_RUN
set -u
zolt_run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '20 1 2\r\nпрограмма 1\r\nшаг\r\nконец\r\n' > a.zlt
mkfifo fifo.png
mkdir folder.png

# expect EXIT_STATUS STDERR_PART ARGUMENTS...
expect() {
  local status=$1 part=$2
  shift 2
  local err
  err=$("$zolt_run" "$@" 2>&1 >/dev/null)
  local got=$?
  [ "$got" = "$status" ] || fail "$*: exit $got, not $status ($err)"
  case $err in
    *"$part"*) ;;
    *) fail "$*: said \"$err\", not \"$part\"" ;;
  esac
}

expect 2 'Не удалось записать файл "fifo.png": это канал (FIFO), а не файл' --png fifo.png a.zlt
expect 2 'Не удалось записать файл "folder.png": это папка, а не файл' --png folder.png a.zlt
expect 2 'Не удалось записать файл "none/x.png": такого файла или папки нет' --png none/x.png a.zlt
long=$(printf 'n%.0s' $(seq 300)).png
expect 2 "Не удалось записать файл \"$long\": имя файла или пути слишком длинное" --png "$long" a.zlt
expect 2 'Не удалось открыть проект "missing.zlt": такого файла или папки нет (имя отсчитано от рабочей папки "'"$dir"'")' missing.zlt
ln -s loop.zlt loop.zlt
expect 2 'Не удалось открыть проект "loop.zlt": символические ссылки замкнуты в петлю' loop.zlt
# No task folder here: the teacher learns which file was looked for, and where.
expect 2 'Задачи\Zadacha7.zl": такого файла или папки нет (имя отсчитано от рабочей папки "'"$dir"'")' --task 7 a.zlt
[ -z "$(find . -name '.zolt-*')" ] || fail "a temporary file was left"
echo "zolt-run's file messages: all cases pass"
