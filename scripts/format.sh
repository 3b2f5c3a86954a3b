#!/usr/bin/env bash
# Formats every C++ source of the project in place with .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
find src host tools tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null \
    | xargs -0 -r clang-format -i
