#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own, which Wine makes on
# first use (that first start is the slow part):
#   scripts/wine-run.sh [--display] PREFIX [PROGRAM.exe ARGUMENTS...]
# Without a program it only makes or updates the prefix. --display runs the
# program on a virtual X display (xvfb-run). It waits for Wine's server to end,
# so the next run in the same prefix starts clean, and exits with the program's code.
set -euo pipefail
display=0
if [ "${1:-}" = --display ]; then
    display=1
    shift
fi
export WINEPREFIX=$1
shift
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: Wine would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$WINEPREFIX")"

if [ $# -eq 0 ]; then
    DISPLAY='' wineboot --init
    wineserver -w
    exit 0
fi
if [ "$display" -eq 1 ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" sh -c 'wine "$@"; code=$?; wineserver -w; exit $code' wine-run "$@"
fi
code=0
DISPLAY='' wine "$@" || code=$?
wineserver -w
exit $code
