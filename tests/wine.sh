#!/usr/bin/env bash
# Runs a Windows program under Wine, in a prefix of the build's own.
# Usage: wine.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1
shift
# A program that must not share the display's focus with the others (a second shard of a test
# run beside the first) gets a prefix of its own, whose Wine server is its own, and a display of
# its own.
if [ -n "${WINE_OWN_DISPLAY:-}" ]; then
    WINEPREFIX=$WINEPREFIX-$WINE_OWN_DISPLAY
fi
export WINEDEBUG=${WINEDEBUG:--all}
# A new prefix would offer to install .NET and Gecko, which nothing here needs.
# WINE_DLL_OVERRIDES adds to them.
export WINEDLLOVERRIDES="mscoree=;mshtml=${WINE_DLL_OVERRIDES:+;$WINE_DLL_OVERRIDES}"
loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ ! -d "$WINEPREFIX" ]; then
    mkdir -p "$WINEPREFIX"
    "$loader" wineboot --init >/dev/null 2>&1 || true
    # The prefix is finished only once its server has written it out and ended: before that,
    # a program finds no input method for its windows, among other gaps.
    "${loader%/*}/wineserver" -w || true
fi
if [ -n "${WINE_OWN_DISPLAY:-}" ]; then
    # Managed by openbox, as the tier's own display is; the program starts once it runs.
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
        openbox >/dev/null 2>&1 &
        for _ in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
        exec "$@"' wine "$loader" "$@"
fi
exec "$loader" "$@"
