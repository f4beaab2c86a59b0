#!/usr/bin/env bash
# Start-up of rechenblatt against a bare Qt window, alternating on one virtual X display.
# Usage: bench/startup.sh [RUNS]   (default 60 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" xvfb xauth libx11-dev
cmake --preset release >/dev/null
cmake --build --preset release --target rechenblatt bare_window measure_startup >/dev/null
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export XDG_RUNTIME_DIR
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    build/release/bench/measure_startup "${1:-60}" build/release/rechenblatt \
    build/release/bench/bare_window
