#!/bin/sh
# Builds every fuzz target and runs each for SECONDS; prints what each found.
# Usage: fuzz/run.sh SECONDS   (build folder: $FUZZ_BUILD_DIR, default build-fuzz)
set -eu
seconds=${1:?usage: fuzz/run.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root/fuzz" -B "$build" >/dev/null
cmake --build "$build" -j2 >/dev/null

found=0
while read -r name seeds; do
  [ -n "$name" ] || continue
  # New inputs go to the build folder; the corpus in the repository stays small.
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  log="$build/$name.log"
  echo "== $name: ${seconds}s"
  status=0
  "$build/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$seeds" >"$log" 2>&1 || status=$?
  grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::peak_rss_mb' "$log" || true
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true
  findings=$(find "$artifacts" -type f | wc -l)
  echo "   corpus: $(find "$work" -type f | wc -l) inputs, findings: $findings, exit: $status"
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    found=1
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" || true
    find "$artifacts" -type f
  fi
done <"$build/fuzzers.txt"
exit $found
