#!/usr/bin/env bash
# The test suite under the address and undefined-behaviour sanitizers (not run
# in CI: it builds everything a second time, in build-asan/). Skips the long
# reliability runs and the disk-error tests, as a developer's quick run does;
# arguments after the script go to ctest (for example `-R archive`). Any
# sanitizer report fails its test: undefined behaviour stops the program too.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${WEXA_JOBS:-$(nproc)}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXA_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
cd build-asan
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# Qt and fontconfig keep caches for the life of the process: leaks at exit
# are theirs, not a fault of a test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
ctest -LE 'slow|faults' --parallel "$jobs" --output-on-failure "$@"
