#!/usr/bin/env bash
# The whole test suite under the address and undefined-behaviour sanitizers
# (not run in CI: it builds everything a second time, in build-asan/, and runs
# several times slower). Arguments after the script go to ctest, for example
# `-R archive`, or `-LE 'slow|faults'` for a quicker run without the kill and
# disk-error tests. WEXA_JOBS sets the parallel jobs (default: all cores).
#
# Every program writes its sanitizer reports to build-asan/sanitizer-reports/
# rather than to its output: the kill and disk-error tests start programs of
# their own and read their output, so a report there could be lost or be read
# as the program's. The run fails when any report was written, and prints them.
# Undefined behaviour stops the program as an address fault does. Leaks are
# looked for at each program's exit; the ones of the libraries below us are
# listed, each with its reason, in sanitize.supp. A program killed on purpose
# (SIGKILL, or _exit at a statement point) ends without a leak check.
#
# The Windows host is left out: it is cross-built with MinGW, which has no
# sanitizers, and the normal build runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${WEXA_JOBS:-$(nproc)}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXA_SANITIZE=ON \
    -DWEXA_BUILD_WINDOWS_HOST=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
reports="$root/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
cd build-asan
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="log_path=$reports/ubsan:halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
status=0
ctest --parallel "$jobs" --output-on-failure "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do
        echo "=== $report"
        cat "$report"
    done
    echo "sanitizer reports were written: see above" >&2
    exit 1
fi
exit "$status"
