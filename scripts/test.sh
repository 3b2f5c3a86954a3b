#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (ctest).
# Arguments are CMake options for the build (CI passes -DWEXA_DEBUG_INFO=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
