#!/usr/bin/env bash
# The site in headless Chromium against a bare page with one <input>, and a press of
# "berechnen"; then the site's size, file by file.
# Usage: bench/startup-web.sh [RUNS]   (default 30 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${WEB_BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
scripts/build-web >/dev/null
/usr/bin/python3 bench/web/startup_web.py build/web/site "${1:-30}"
du -ab build/web/site | sort -n
