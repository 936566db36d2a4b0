#!/usr/bin/env bash
# Fails, naming the lines, when a C++ file differs from what clang-format makes of it:
# formatting is the tool's business, not a reviewer's. Fix with: clang-format -i FILE...
#
# The files come from git, so a new folder is checked the day it is added: every tracked C++
# file, and every new one not yet added that git does not ignore (build folders are ignored).
# Outside a git checkout (an unpacked source archive) every C++ file below the root is checked,
# build folders left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$root" ]]; then
  # A tracked file deleted in the working tree is still listed by git: keep those that exist.
  mapfile -t sources < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while IFS= read -r -d '' file; do if [[ -f "$file" ]]; then printf '%s\n' "$file"; fi; done |
    LC_ALL=C sort -u)
else
  mapfile -t sources < <(find . \( -name '.?*' -o -type d -name 'build*' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
fi
if ((${#sources[@]} == 0)); then
  echo "formatting: no C++ files found under $root" >&2
  exit 1
fi
clang-format --dry-run --Werror "${sources[@]}"
echo "formatting: ${#sources[@]} files clean"
