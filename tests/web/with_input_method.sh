#!/usr/bin/env bash
# Runs a command in a D-Bus session of its own with ibus as the input method of GTK programs on
# the X display in DISPLAY: its plain US engine in use, m17n's postfix Latin engine (which holds
# a typed letter pending until the next key) there for a test to switch to. Without ibus it runs
# the command as it is, and says so.
# Usage: with_input_method.sh COMMAND...
set -uo pipefail
if ! command -v ibus-daemon >/dev/null; then
    echo "no ibus: the command runs without an input method" >&2
    exec "$@"
fi
export XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d) # ibus publishes its address there
trap 'kill "$ibus" 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT
ibus-daemon --panel=disable --emoji-extension=disable --config=disable >"$XDG_CONFIG_HOME/ibus.log" 2>&1 &
ibus=$!
# `ibus engine NAME` fails even when it set the engine: the engine is read back.
use_engine() {
    for _ in $(seq 30); do
        ibus engine "$1" 2>/dev/null
        [ "$(ibus engine 2>/dev/null)" = "$1" ] && return 0
        sleep 0.5
    done
    return 1
}
# Both engines must answer; the plain one (keys pass as they are) is in use until a test takes
# the postfix one for itself.
if use_engine m17n:t:latn-post && use_engine xkb:us::eng; then
    export GTK_IM_MODULE=ibus WEB_INPUT_METHOD=ibus
else
    echo "ibus did not start: $(tail -n 3 "$XDG_CONFIG_HOME/ibus.log")" >&2
fi
"$@"
