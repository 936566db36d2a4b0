#!/usr/bin/env bash
# Installs what is missing, builds Zolt and starts it in the pupil's working directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/locale.sh"
"$root/scripts/deps.sh"
source "$root/scripts/configure.sh"
configure "$root" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target zolt zolt-run -j2
exec "$root/tools/zolt-launch" --program "$root/build/app/zolt" --data "$root/data" "$@"
