#!/bin/sh
# Redraws every task picture from its reference solution with zolt-run.
# Usage: data/make_pictures.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target zolt-run make_task_pictures -j2 >/dev/null
"$build/tests/files/make_task_pictures" "$build/tools/zolt-run" "$root/data"
