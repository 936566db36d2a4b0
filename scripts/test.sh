#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole program,
# then the display-free core again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Formatting is checked first; both builds fail on any compiler warning; the second also runs
# clang-tidy on the product's own code (the core libraries and tools), failing on any finding;
# the first build checks the windows with clang-tidy as they compile. Last comes the Windows
# edition (scripts/windows.sh): cross-built against Qt made from Debian's own source (once,
# then cached outside the checkout), its tests run under Wine, its MSI and portable zip made,
# installed and compared with the Linux build in "build".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/locale.sh"
"$root/scripts/deps.sh"
"$root/scripts/check-format.sh"
source "$root/scripts/configure.sh"

jobs=${ZOLT_JOBS:-2}
# A test that hangs fails on its own after this long (those that need longer set their own
# TIMEOUT), so one hang cannot use up the whole run and leave no word of which test it was.
test_timeout=300
export ZOLT_TEST_TIMEOUT=$test_timeout
configure "$root" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLT_WARNINGS_AS_ERRORS=ON \
  -DZOLT_CLANG_TIDY_WINDOWS=ON
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest --output-on-failure --timeout "$test_timeout" -j"$jobs")

configure "$root" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DZOLT_CORE_ONLY=ON \
  -DZOLT_SANITIZE=ON -DZOLT_WARNINGS_AS_ERRORS=ON -DZOLT_CLANG_TIDY=ON
cmake --build "$root/build-asan" -j"$jobs"
(cd "$root/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --timeout "$test_timeout" -j"$jobs")

"$root/scripts/windows.sh"
