#!/usr/bin/env bash
# Runs clang-tidy (the first argument) on a source the project wrote and skips the code that
# Qt's moc generated: its output is the generator's business, and a finding there could only
# be silenced, not fixed. CMake calls it as: TIDY [options] SOURCE -- COMPILER ARGS...
set -euo pipefail
for arg in "${@:2}"; do
  [[ "$arg" == -- ]] && break
  [[ "$arg" == *_autogen/* ]] && exit 0
done
exec "$@"
