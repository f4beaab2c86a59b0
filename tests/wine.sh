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
    # Managed by openbox, as the tier's own display is, and made the same way; the tier's
    # cleanup ends it with the program.
    # The tier's helpers expect to decide about failures themselves.
    set +e
    scratch=$(mktemp -d)
    source "$(dirname "$0")/tier.sh"
    open_display 1024x768
    status=0
    "$loader" "$@" || status=$?
    exit "$status"
fi
exec "$loader" "$@"
