#!/usr/bin/env bash
# Start-up of rechenblatt.exe against a bare Win32 window built the same way, both under Wine,
# alternating on one virtual X display; then against the same controls written by hand.
# Usage: bench/startup-windows.sh [RUNS]   (default 60 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}" libx11-dev
cmake --preset windows >/dev/null
cmake --build --preset windows --target rechenblatt bare_window_win32 controls_win32 >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release --target measure_startup >/dev/null

scratch=$(mktemp -d)
export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
trap '"${loader%/*}/wineserver" -k 2>/dev/null; rm -rf "$scratch"' EXIT
# Each program is started through Wine's loader, which becomes the Windows process.
for name in rechenblatt bare_window_win32 controls_win32; do
    printf '#!/bin/sh\nexec %s %s\n' "$loader" "$PWD/build/windows/$name.exe" >"$scratch/$name"
    chmod +x "$scratch/$name"
done
# The prefix exists and Wine's server stays up between the starts, as on a running desktop.
tests/wine.sh "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 || true
"${loader%/*}/wineserver" -k 2>/dev/null || true
"${loader%/*}/wineserver" -p
for yardstick in bare_window_win32 controls_win32; do
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        build/release/bench/measure_startup "${1:-60}" "$scratch/rechenblatt" "$scratch/$yardstick"
done
