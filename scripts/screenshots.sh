#!/usr/bin/env bash
# Pictures every screen and dialog of the tour in the dark and the light theme
# at each window width: builds, then runs the screenshot tour under a virtual
# display on a scratch tenant in a scratch home, and writes one PNG per
# screen, width and theme.
# Usage: scripts/screenshots.sh [output folder]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
scripts/build.sh >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out" "$scratch/Documents"
rm -f "$out"/*.png

env -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$scratch" XDG_DATA_HOME="$scratch/.local/share" \
    XDG_CONFIG_HOME="$scratch/.config" XDG_CACHE_HOME="$scratch/.cache" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 \
    xvfb-run -a -s "-screen 0 1600x900x24" build/bin/wexa_screenshot_tour "$out"
echo "Screenshots in $out:"
ls "$out"
