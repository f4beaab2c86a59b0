#!/usr/bin/env bash
# Runs a Windows program under Wine, in a prefix of the build's own.
# Usage: wine.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# A new prefix would offer to install .NET and Gecko, which nothing here needs.
export WINEDLLOVERRIDES="mscoree=;mshtml="
loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ ! -d "$WINEPREFIX" ]; then
    mkdir -p "$WINEPREFIX"
    "$loader" wineboot --init >/dev/null 2>&1 || true
fi
exec "$loader" "$@"
