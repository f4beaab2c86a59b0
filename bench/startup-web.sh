#!/usr/bin/env bash
# The site in headless Chromium against a bare page with one <input>, and a press of
# "berechnen"; then the site's size, file by file.
# Usage: bench/startup-web.sh [RUNS] [python|busybox]   (default 30 runs of each, Python's server)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${WEB_BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
[ "${2:-python}" = busybox ] && ensure_packages busybox
scripts/build-web >/dev/null
/usr/bin/python3 bench/web/startup_web.py build/web/site "${1:-30}" "${2:-python}"
du -ab build/web/site | sort -n
