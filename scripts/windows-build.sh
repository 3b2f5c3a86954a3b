#!/usr/bin/env bash
# Cross-builds the Windows host (wexa_desk.exe), the stand-in application
# module and the host's tests with MinGW-w64 into build-windows/ (or the folder
# given first; extra CMake options may follow).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
shift || true
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S host/windows -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
