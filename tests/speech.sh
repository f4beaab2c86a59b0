#!/usr/bin/env bash
# What a blind pupil hears: Orca, in German, reads the program on a real X server (Xvfb) under a
# window manager, driven by real X input (xdotool); every utterance is taken where the speech
# server hands it to a synthesizer.
# Usage: speech.sh PROGRAM [SITE | --site]
# With SITE (the built site's folder), or --site (the site built here by scripts/build-web), the
# site is heard too, in Firefox ESR and in WebKitGTK's MiniBrowser ($SPEECH_ENGINES, both by
# default).
# Exits 77 (skipped) only where no X server or no Orca of its own can be started.
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
program=$(realpath "$1")
cd "$(dirname "$0")/.."
root=$PWD
if [ "${2:-}" = --site ]; then
    build_log=$(mktemp)
    scripts/build-web >"$build_log" 2>&1 || { cat "$build_log"; echo "FAIL: scripts/build-web"; exit 1; }
    rm "$build_log"
    set -- "$1" build/web/site
fi
site=${2:+$(realpath "$2")}

# Orca refuses to start beside another Orca of the same user: the tier runs in a process
# namespace of its own where it can have one, and a session bus of its own in any case.
if [ -z "${SPEECH_INSIDE:-}" ]; then
    source scripts/packages.sh
    tier_packages "${SPEECH_TEST_PACKAGES[@]}" ${site:+"${WEB_TEST_PACKAGES[@]}"}
    export SPEECH_INSIDE=1
    inside=("$0" "$@")
    if [ "$(id -u)" -eq 0 ] && unshare --pid --fork --mount-proc true 2>/dev/null; then
        exec unshare --pid --fork --mount-proc "${inside[@]}"
    elif unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
        exec unshare --user --map-root-user --pid --fork --mount-proc "${inside[@]}"
    elif ! pgrep -u "$(id -u)" -x orca >/dev/null; then
        exec "${inside[@]}"
    fi
    echo "SKIP: another Orca of this user runs, and no process namespace can be had here"
    exit 77
fi

# A session bus of the tier's own, from a shell that outlives it (and, first in a process
# namespace, takes in whatever the tier leaves behind).
if [ -z "${SPEECH_BUS:-}" ]; then
    SPEECH_BUS=1 dbus-run-session -- "$0" "$@" 2>&1 | grep --line-buffered -v "^dbus-"
    exit "${PIPESTATUS[0]}"
fi

scratch=$(mktemp -d)
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
source tests/tier.sh

# German needs a real locale; one of the tier's own changes nothing on the system.
mkdir "$scratch/locale"
localedef -i de_DE -f UTF-8 "$scratch/locale/de_DE.UTF-8" 2>/dev/null ||
    { echo "FAIL: no German locale could be made"; exit 1; }
export LOCPATH=$scratch/locale
# (The shell itself keeps its own locale, and says so.)
{ export LANG=de_DE.UTF-8 LANGUAGE=de LC_ALL=de_DE.UTF-8; } 2>/dev/null
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
export XDG_DATA_HOME=$scratch/home/.local/share XDG_CACHE_HOME=$scratch/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# Settings that nobody asked for stay in memory; the speech server's audio goes nowhere.
export GSETTINGS_BACKEND=memory
echo 'default_driver=null' >"$HOME/.libao"

# The speech server, with one synthesizer: a script that writes down each utterance and then
# takes as long as espeak-ng needs to say it, so that Orca cuts and queues speech as it would
# for a pupil. With $scratch/fast present it does not wait: Orca at full speed.
said=$scratch/said.txt
: >"$said"
mkdir -p "$scratch/speechd/modules"
cat >"$scratch/speak" <<SPEAK
#!/bin/sh
printf '%s\n' "\$1" >>"$said"
[ -e "$scratch/fast" ] && exit 0
espeak-ng -v de -w "$scratch/utterance.wav" "\$1" 2>/dev/null || exit 0
seconds=\$(awk "BEGIN { print (\$(stat -c %s "$scratch/utterance.wav") - 44) / 44100 }")
# Until when the synthesizer speaks, unless it is stopped first.
awk "BEGIN { printf \"%.3f\\\\n\", \$(date +%s.%N) + \$seconds }" >"$scratch/speaking-until"
sleep "\$seconds"
SPEAK
chmod +x "$scratch/speak"
cat >"$scratch/speechd/speechd.conf" <<CONF
AddModule "written" "sd_generic" "written.conf"
DefaultModule written
DefaultLanguage "de"
AudioOutputMethod "libao"
Timeout 0
CONF
cat >"$scratch/speechd/modules/written.conf" <<CONF
GenericExecuteSynth "$scratch/speak \'\$DATA\'"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
DefaultVoice "de"
CONF

open_display 1024x768

mkdir "$scratch/speechd-log"
speech-dispatcher -s -t 0 -C "$scratch/speechd" -c unix_socket -S "$XDG_RUNTIME_DIR/speechd.sock" \
    -L "$scratch/speechd-log" >"$scratch/speechd.log" 2>&1 &
pids+=($!)
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speechd.sock
wait_for 10 test -S "$XDG_RUNTIME_DIR/speechd.sock" ||
    { echo "FAIL: the speech server did not start"; cat "$scratch/speechd.log"; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
pids+=($!)
# Speech only: a braille display that is not there would be looked for again and again.
mkdir "$scratch/orca"
cat >"$scratch/orca/user-settings.conf" <<'SETTINGS'
{"general": {"enableBraille": false, "enableBrailleMonitor": false},
 "profiles": {"default": {"profile": ["Default", "default"], "enableBraille": false}},
 "pronunciations": {}, "keybindings": {}}
SETTINGS
orca -u "$scratch/orca" --debug-file "$scratch/orca.debug" >"$scratch/orca.log" 2>&1 &
orca=$!
pids+=($orca)
# Orca greets once it listens.
if ! wait_for 30 grep -q . "$said"; then
    echo "FAIL: Orca said nothing"
    tail -20 "$scratch/orca.log"
    exit 1
fi
sleep 1

# What was heard from here on; heard PATTERN SECONDS: whether a line matching PATTERN (an
# extended regular expression) was heard since the last mark, within SECONDS.
mark=0
set_mark() { mark=$(wc -l <"$said"); }
since_mark() { tail -n +$((mark + 1)) "$said"; }
# The speech server may hand a long utterance over in parts: PATTERN matches a line, or the
# lines run together.
heard_now() {
    since_mark | grep -Eq -- "$1" || since_mark | tr -d '\n' | grep -Eq -- "$1"
}
heard() {
    local deadline=$((SECONDS + $2))
    until heard_now "$1"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
# expect WHAT PATTERN SECONDS: passes when heard, fails with what was heard.
expect() {
    if heard "$2" "$3"; then
        pass "$1"
    else
        fail "$1: not heard /$2/; heard:"
        since_mark | sed 's/^/    | /'
    fi
}
# expect_not WHAT PATTERN: nothing since the mark matches.
expect_not() {
    if since_mark | grep -Eq -- "$2"; then
        fail "$1: heard /$2/:"
        since_mark | sed 's/^/    | /'
    else
        pass "$1"
    fi
}
# Keys as the pupil presses them, each given the time to be heard.
press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
}
type_text() { xdotool type --delay 80 "$1"; sleep 0.4; }
speaking() {
    [ -e "$scratch/speaking-until" ] &&
        awk -v now="$(date +%s.%N)" '{ exit !(now < $1) }' "$scratch/speaking-until"
}
# settle: until all that was to be said has been said and nothing new came for a second (at
# most 30).
settle() {
    local before after deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        before=$(wc -l <"$said")
        sleep 1
        after=$(wc -l <"$said")
        [ "$before" = "$after" ] && ! speaking && return 0
    done
}

# The worked example's rows: which count and which do not.
IFS='|' read -r -a halving <<<"$HALVING"
IFS='|' read -r -a doubling <<<"$DOUBLING"
IFS='|' read -r -a sums <<<"$SUMS"
not_counting="zählt nicht"

# check_rows WHERE COLUMN...: each line of the halving column, read upwards from its end, is
# heard with "zählt nicht" exactly where its row does not count.
# With a second argument, what is known not to be heard there: the lines that do not count are
# reported, not checked.
check_column_lines() {
    local where=$1 unheard=${2:-} i line
    for ((i = ${#halving[@]} - 1; i >= 0; i--)); do
        set_mark
        press Up
        line=${halving[$i]}
        if [ -z "${sums[$i]}" ] && [ -n "$unheard" ]; then
            echo "known: $where: the halving column's line $line: $unheard"
        elif [ -z "${sums[$i]}" ]; then
            expect "$where: the halving column's line $line is heard as not counting" \
                "^$line, $not_counting" 5
        else
            if heard "^$line\b" 5 && ! since_mark | grep -q "$not_counting"; then
                pass "$where: the halving column's line $line is heard as counting"
            else
                fail "$where: the halving column's line $line: heard:"
                since_mark | sed 's/^/    | /'
            fi
        fi
        settle
    done
}

# Orca+F: the text attributes where the caret is.
orca_attributes() {
    xdotool keydown Insert
    sleep 0.2
    xdotool key f
    sleep 0.2
    xdotool keyup Insert
    sleep 0.4
}
# check_line_colours WHERE: from the halving column's first line, which counts, Orca+F tells
# its colour, and on the next, which does not, the next line's own.
check_line_colours() {
    set_mark
    orca_attributes
    expect "$1: Orca+F tells the colour of a line that counts" "[Ss]chwarz" 10
    settle
    press Down
    settle
    set_mark
    orca_attributes
    expect "$1: Orca+F tells the colour of a line that does not count" "\\b[Rr]ot\\b" 10
    settle
}

# The Linux program.
echo "== the Linux program"
set_mark
env QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
app=$!
pids+=($app)
expect "the window is announced with its caption" "Multiplizieren durch Halbieren und Verdoppeln" 20
expect "the window is announced as a window" "Rahmen|Fenster" 5
# The caption is long: the field comes after it.
expect "the first field is announced with its name" "Faktor Text" 20
settle

# The worked example by ear: both factors typed, "berechnen" pressed with the keyboard.
press ctrl+a
type_text 149
press Tab
type_text 24
set_mark
press Tab
expect "the button is announced" "berechnen" 5
settle
set_mark
press space
expect "the press of berechnen tells the product" "Ergebnis 3576" 10
expect "the press of berechnen tells that the table is there" "Tabelle berechnet: 8 Zeilen" 1
settle

# The halving column line by line: the caret stands after its last line.
press Tab
settle
check_column_lines "Linux"
check_line_colours "Linux"

# Reading all from the column's first line, and reviewing the screen's line there.
press ctrl+Home
settle
set_mark
press KP_Add
expect "Linux: reading all, a row that does not count is heard so" "74, $not_counting" 20
expect "Linux: reading all, a row that counts is heard plainly" "^37|[^0-9]37([^,0-9]|$)" 20
settle
press ctrl+Home
settle
press Down
settle
set_mark
press KP_Up
expect "Linux: reviewing the screen, a row's halving line that does not count is heard so" \
    "74, $not_counting" 10
expect "Linux: reviewing the screen, its doubling line too" "48, $not_counting" 10
expect "Linux: reviewing the screen, its empty sum line too" "^ ?$not_counting" 10
settle

# A refusal by ear: the box's text, then, once it is closed, the emptied field by its name.
# refuse WHERE: from the second field.
refuse() {
    set_mark
    press ctrl+a
    type_text 5000
    press Tab
    expect "$1: the refusal box reads its text" "Bitte nur Zahlen.*1000 eingeben" 10
    settle
    set_mark
    press Return
    expect "$1: after the box the emptied field is heard by its name" "2\. Faktor Text" 10
    settle
    # The field is empty again for the next round.
    press ctrl+a BackSpace
    type_text 24
}
press shift+Tab
press shift+Tab
settle
refuse "Linux"
# At full speed Orca takes events in other orders: again and again.
touch "$scratch/fast"
for round in $(seq "${SPEECH_ROUNDS:-8}"); do
    refuse "Linux, at full speed, round $round"
done
rm "$scratch/fast"
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null

# The site, in a browser on the same display, served from here.
start_browser() {
    case $1 in
    firefox)
        mkdir -p "$scratch/firefox"
        # A profile that asks nothing at its first start.
        cat >"$scratch/firefox/user.js" <<'PREFS'
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("intl.accept_languages", "de");
PREFS
        GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$scratch/firefox" \
            "$url" >"$scratch/browser.log" 2>&1 &
        ;;
    webkit)
        GNOME_ACCESSIBILITY=1 "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/webkit2gtk-4.1/MiniBrowser" \
            "$url" >"$scratch/browser.log" 2>&1 &
        ;;
    esac
    browser=$!
    pids+=($browser)
}
# refuse_on_site WHERE: from the first field, which then holds 149 again.
refuse_on_site() {
    local where=$1 typed
    set_mark
    press ctrl+a
    type_text 5000
    press Tab
    expect "$where: the refusal box reads its text" "Bitte nur Zahlen.*1000 eingeben" 15
    settle
    set_mark
    press Return
    expect "$where: after the box the emptied field is heard by its name" "1\\. Faktor" 15
    settle
    type_text 149
    settle
    typed=$(timeout 20 /usr/bin/python3 "$root/tests/accessible_text.py" "1. Faktor")
    if [ "$typed" = 149 ]; then
        pass "$where: the digits typed next go into the field"
    else
        fail "$where: the digits typed next did not go into the field: it holds '$typed'; heard:"
        since_mark | sed 's/^/    | /'
    fi
}
hear_site() {
    local where=$1
    echo "== the site in $where"
    set_mark
    start_browser "$1"
    expect "$where: the first field is announced with its name" "1\\. Faktor" 60
    settle
    # The worked example: the product told after the press.
    press Tab
    press Tab
    settle
    set_mark
    press space
    # Orca's script for WebKitGTK presents no live region: there the pupil reads the product
    # in the table.
    if [ "$where" = webkit ]; then
        echo "known: $where: the announcement after berechnen is not presented by Orca here"
    else
        expect "$where: the press of berechnen tells the product" "Ergebnis 3576" 15
    fi
    settle
    # The halving column line by line, from after its last line, as on the desktop.
    press Tab
    settle
    check_column_lines "$where"
    check_line_colours "$where"
    # The product, read in the sum column above its rule, where the pupil reads it without
    # the announcement.
    press Tab Tab
    settle
    press Up
    settle
    set_mark
    press Up
    expect "$where: the sum column's product line is heard" "^3576" 5
    settle
    press shift+Tab shift+Tab shift+Tab
    settle
    # A refusal by ear, and then the pupil types on; at full speed too, again.
    press shift+Tab
    press shift+Tab
    settle
    refuse_on_site "$where"
    touch "$scratch/fast"
    for round in $(seq "${SPEECH_SITE_ROUNDS:-3}"); do
        refuse_on_site "$where, at full speed, round $round"
    done
    rm "$scratch/fast"
    kill "$browser" 2>/dev/null
    wait "$browser" 2>/dev/null
}
if [ -n "$site" ]; then
    port=$((20000 + RANDOM % 20000))
    python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" \
        >"$scratch/server.log" 2>&1 &
    pids+=($!)
    url=http://127.0.0.1:$port/
    wait_for 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port"
    for engine in ${SPEECH_ENGINES:-firefox webkit}; do
        hear_site "$engine"
    done
fi

if [ -n "${SPEECH_LOG:-}" ]; then
    kill -INT "$orca"
    wait_for 10 sh -c "! kill -0 $orca"
    cp "$said" "$SPEECH_LOG"
    cp "$scratch/orca.debug" "$SPEECH_LOG.orca"
fi
finish "speech"
