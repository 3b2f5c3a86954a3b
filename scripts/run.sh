#!/usr/bin/env bash
# Installs what is missing, builds, binds this user's installation to a demo
# tenant when it is unbound, and starts wexa_desk.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

if ! build/bin/wexa_provision --check >/dev/null; then
    build/bin/wexa_provision \
        --tenant-key demo-pharmacy --tenant-name "صيدلية العرض" \
        --branch-id demo-main --branch-key main --branch-name "الفرع الرئيسي" --home-is-main
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found; run it under a virtual display instead: xvfb-run -a scripts/run.sh"
    exit 1
fi
exec build/bin/wexa_desk "$@"
