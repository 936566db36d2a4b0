#!/usr/bin/env bash
# Fails, naming the lines, when a C++ file differs from what clang-format makes of it:
# formatting is the tool's business, not a reviewer's. Fix with: clang-format -i FILE...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t sources < <(find app bench field files fuzz interp lang tests tools windows \
  \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort)
clang-format --dry-run --Werror "${sources[@]}"
echo "formatting: ${#sources[@]} files clean"
