#!/usr/bin/env bash
# The long form of the reliability tests (not run in CI): 2,000 kills and
# 1,000 power cuts per flow and every statement point of each flow's document, on a seed of its
# own (give WEXA_SEED to repeat a run). Prints the time each part took.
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
prepared="$(mktemp -d)/reliability.db"
tests/reliability_tests --prepare-tenant="$prepared" >/dev/null
WEXA_PREPARED_TENANT="$prepared" tests/reliability_tests --gtest_print_time=1
