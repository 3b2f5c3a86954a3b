#!/usr/bin/env bash
# The long form of the reliability tests (not run in CI): 2,000 kills and
# 1,000 power cuts per flow and every statement point of each flow's document, on a seed of its
# own (give WEXA_SEED to repeat a run). Runs the tests labelled slow side by side
# through ctest (arguments after the script go to ctest, for example
# `-R KillFlow` to run only some) and prints the time each took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
export QT_QPA_PLATFORM=offscreen
export WEXA_KILLS="${WEXA_KILLS:-2000}"
export WEXA_CUTS="${WEXA_CUTS:-1000}"
export WEXA_STATEMENT_STRIDE="${WEXA_STATEMENT_STRIDE:-1}"
export WEXA_SEED="${WEXA_SEED:-$(date +%s)}"
echo "soak: WEXA_SEED=$WEXA_SEED kills per flow $WEXA_KILLS cuts per flow $WEXA_CUTS statement stride $WEXA_STATEMENT_STRIDE"
ctest -L slow --parallel "$(nproc)" --timeout 36000 --output-on-failure "$@"
