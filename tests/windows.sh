#!/usr/bin/env bash
# The Windows build: cross-built for 64 and 32 bits, the 64-bit tests run under Wine, the
# installer package installed, upgraded and removed again under Wine, then the
# real rechenblatt.exe on Xvfb under openbox, driven by real X input, with its state read by a
# probe program in the same Wine prefix.
# Usage: windows.sh
# Exits 77 (skipped) only where the packages are missing and cannot be installed without a
# password, or no X server can be started.
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
cd "$(dirname "$0")/.."
source scripts/packages.sh
tier_packages "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"

scratch=$(mktemp -d)
source tests/tier.sh

# --- The builds, and what the executables need beside them: nothing but Windows itself.
build_log=$scratch/build.log
for preset in windows windows-i686; do
    if ! { cmake --preset $preset && cmake --build --preset $preset; } >"$build_log" 2>&1; then
        tail -n 40 "$build_log"
        fail "the $preset build failed"
        finish "windows"
    fi
done
exe=$PWD/build/windows/rechenblatt.exe
size=$(stat -c %s "$exe")
[ "$size" -lt 1048576 ] && pass "rechenblatt.exe is $size bytes" ||
    fail "rechenblatt.exe is $size bytes, 1 MB or more"
system_dlls='^(KERNEL32|USER32|GDI32|COMCTL32|IMM32|ole32|OLEAUT32|SHELL32|ADVAPI32|msvcrt)\.dll$'
for pair in "windows x86_64" "windows-i686 i686"; do
    read -r preset arch <<<"$pair"
    imports=$($arch-w64-mingw32-objdump -p "build/$preset/rechenblatt.exe" |
        sed -n 's/^\s*DLL Name: //p' | sort -u | tr '\n' ' ')
    others=$(tr ' ' '\n' <<<"$imports" | grep -v -i -E "$system_dlls" | grep . | tr '\n' ' ')
    [ -n "$imports" ] && [ -z "$others" ] && pass "$preset imports only Windows: $imports" ||
        fail "$preset imports more than Windows: $others"
done

# --- What the program carries, and how it was built: hardened where MinGW-w64 can.
# Both programs: the 32-bit one's headers are laid out otherwise.
for program in "$exe" build/windows-i686/rechenblatt.exe; do
    echo "$program:"
    /usr/bin/python3 tests/windows_resources.py "$program" >"$scratch/resources.log" 2>&1
    cat "$scratch/resources.log"
    grep -q '^ok:' "$scratch/resources.log" || fail "resources of $program: the check did not run"
    failures=$((failures + $(grep -c '^FAIL' "$scratch/resources.log")))
    grep -a -q 'stack smashing detected' "$program" &&
        pass "$program ends when its stack is overwritten (stack protector)" ||
        fail "$program was built without the stack protector"
done

# --- Signing with a school's certificate, by the build command the README names.
msi_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
source tests/windows_signing.sh

# --- A display of our own with openbox managing it; Wine draws its windows there.
open_display 1024x768
# Under an English locale, so that every German text is proven to come from the program.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
prefix=$PWD/build/windows/wine
wine_run() { tests/wine.sh "$prefix" "$@"; }
probe() { timeout 60 tests/wine.sh "$prefix" "$PWD/build/windows/tests/probe.exe" "$@" 2>/dev/null | tr -d '\r'; }

# --- The unit tests under Wine.
if ctest --preset windows >"$scratch/ctest.log" 2>&1; then
    pass "the Windows unit tests passed under Wine"
else
    cat "$scratch/ctest.log"
    fail "the Windows unit tests"
fi

# --- The program itself.
app=0
win=0
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
start_program() {
    # Wine's server ends soon after the last program in its prefix has, and a program started
    # while it is ending can be ended with it, silently. A start right after a close waits for
    # that end instead, as a Windows session that goes on never needs to.
    WINEPREFIX=$prefix timeout 30 "$wineserver" -w 2>/dev/null
    xdotool mousemove 1 1
    wine_run "$exe" >"$scratch/program.log" 2>&1 &
    app=$!
    pids+=($app)
    win=$(timeout 20 xdotool search --sync --onlyvisible --name Multiplizieren | head -n 1)
    if [ -z "$win" ]; then
        local how=runs
        if program_ended; then
            wait "$app"
            how="ended with $?"
        fi
        fail "the window did not appear (the program $how)"
        cat "$scratch/program.log"
        # What Wine was doing meanwhile, for the failure's reader.
        ps -eo pid,etime,stat,args | grep -i -E '[w]ine|[.]exe' | head -n 20
        return 1
    fi
    wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $win ]"
    sleep 0.3
}
program_ended() { ! kill -0 "$app" 2>/dev/null; }
stop_program() {
    probe close
    wait_for 10 program_ended || { fail "the program did not end when closed"; kill "$app"; }
    wait "$app" 2>/dev/null
}
# Moves the pointer to a control's centre (plus an offset) and clicks there.
click() {
    local x y
    read -r x y < <(probe where "$1")
    xdotool mousemove $((x + ${2:-0})) $((y + ${3:-0})) click 1
    sleep 0.3
}
key() { xdotool key --delay 30 "$@"; sleep 0.2; }
type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }
# A box is open once it shows and the window manager has made it the active window, so that
# the keys that close it reach it.
box_open() {
    [ "$(probe box)" != none ] &&
        [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = rechenblatt ]
}
box_centre_x() {
    local cx cy
    read -r cx cy < <(probe boxcentre)
    echo "$cx"
}
expect() { # expect WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] && pass "$1" || fail "$1: '$2', expected '$3'"
}

# --- The installer package: install, upgrade, downgrade and uninstall in a prefix of its own.
source tests/windows_msi.sh

start_program || finish "windows"
expect "start: the focus is in the first field" "$(probe focus)" Faktor_eins
expect "start: the first field" "$(probe text Faktor_eins)" "$FACTOR_ONE"
# Nothing of accessibility is loaded for a user without assistive technology; a screen
# reader's first question loads it.
sleep 1
expect "start: the accessibility library is not loaded" "$(probe loaded oleacc.dll)" "not loaded"
expect "start: UI Automation is not loaded" "$(probe loaded uiautomationcore.dll)" "not loaded"
expect "a screen reader's first question is answered" "$(probe ask Faktor_eins)" answered
expect "after the first question the names are given" "$(probe loaded oleacc.dll)" loaded
# --- The worked example, by a click, and its colours.
click Button1
expect "worked example: halving column" "$(probe text RE)" "$HALVING|"
expect "worked example: doubling column" "$(probe text RE2)" "$DOUBLING|"
expect "worked example: sum column" "$(probe text RE3)" "$SUMS|"
# The columns answer UI Automation themselves, so that each line is read with what it means.
expect "worked example: UI Automation reads the halving column from its own provider" \
    "$(probe automation RE)" "Halbierungsspalte|50004"
import -window root "$scratch/screen.png"
# The window alone, as the README shows it.
[ -n "${SCREENSHOT_DIR:-}" ] && import -window "$win" "$SCREENSHOT_DIR/windows-worked-example.png"
column_red() {
    local x y w h
    read -r x y w h < <(probe rect "$1")
    red_pixels "$scratch/screen.png" "$x" "$y" "$w" "$h"
}
halving_red=$(column_red RE)
sums_red=$(column_red RE3)
[ "${halving_red:-0}" -gt 20 ] && [ "${sums_red:-1}" -eq 0 ] &&
    pass "worked example: red rows in the halving column, none in the sum column" ||
    fail "worked example: red pixels: halving column ${halving_red:-?}, sum column ${sums_red:-?}"

# --- Refusal by Tab: the box, then the field empty with the focus in it.
click Faktor_eins
key ctrl+a
type_text abc
key Tab
if wait_for 5 box_open; then
    expect "refusal by Tab: the box" "$(probe box)" "rechenblatt: $REFUSAL"
    key Return
    wait_for 5 sh -c "! tests/wine.sh '$prefix' '$PWD/build/windows/tests/probe.exe' box | grep -q :"
    expect "refusal by Tab: the field was emptied" "$(probe text Faktor_eins)" ""
    expect "refusal by Tab: the field kept the focus" "$(probe focus)" Faktor_eins
else
    fail "refusal by Tab: no box"
fi

# --- Refusal by click into the other field: that field is not entered.
type_text 5000
click Faktor_zwei
if wait_for 5 box_open; then
    key Return
    wait_for 5 sh -c "! tests/wine.sh '$prefix' '$PWD/build/windows/tests/probe.exe' box | grep -q :"
    expect "refusal by click: the field kept the focus" "$(probe focus)" Faktor_eins
    type_text 8
    expect "refusal by click: the click did not reach the other field" "$(probe text Faktor_zwei)" 24
    expect "refusal by click: typing goes on in the refused field" "$(probe text Faktor_eins)" 8
else
    fail "refusal by click: no box"
fi

# --- A click on the button from a refused field presses nothing.
key ctrl+a
type_text 1001
click Button1
if wait_for 5 box_open; then
    key Return
    sleep 0.5
    expect "refused press: nothing was calculated" "$(probe box)" none
    expect "refused press: the columns are as they were" "$(probe text RE)" "$HALVING|"
else
    fail "refused press: no box"
fi

# --- An assistive press and edit act as the user would: through the exit rule.
type_text 12
probe press Button1
wait_for 5 sh -c "[ \"\$(tests/wine.sh '$prefix' '$PWD/build/windows/tests/probe.exe' text RE | tr -d '\r')\" = '12|6|3|1|' ]" &&
    pass "assistive press on valid factors: 12 times 24 was calculated" ||
    fail "assistive press: the halving column reads '$(probe text RE)'"
click Faktor_eins
key ctrl+a
type_text 5000
probe press Button1
if wait_for 5 box_open; then
    key Return
    sleep 0.3
    expect "assistive press from a refused field: nothing was calculated" "$(probe text RE)" "12|6|3|1|"
else
    fail "assistive press from a refused field: no box"
fi
key ctrl+a
type_text 5000
probe settext Faktor_zwei 7 &
settext=$!
if wait_for 5 box_open; then
    key Return
    wait "$settext"
    expect "assistive edit while the first field is refused: nothing changed" "$(probe text Faktor_zwei)" 24
else
    wait "$settext"
    fail "assistive edit while the first field is refused: no box"
fi

# --- The same press and edit sent from the screen reader's own process, which waits for the
# answer: it comes at once, while the refusal box is still open.
click Faktor_eins
key ctrl+a
type_text 5000
expect "sent press from a refused field: answered within a second" "$(probe sendpress Button1)" answered
if wait_for 5 box_open; then
    key Return
    sleep 0.3
    expect "sent press from a refused field: the button is not left pushed" "$(probe pushed Button1)" up
    expect "sent press from a refused field: nothing was calculated" "$(probe text RE)" "12|6|3|1|"
else
    fail "sent press from a refused field: no box"
fi
key ctrl+a
type_text 5000
expect "sent edit from a refused field: answered within a second" "$(probe sendtext Faktor_zwei 7)" answered
if wait_for 5 box_open; then
    key Return
    sleep 0.3
    expect "sent edit from a refused field: nothing changed" "$(probe text Faktor_zwei)" 24
else
    fail "sent edit from a refused field: no box"
fi
key ctrl+a
type_text 12
expect "sent edit: answered" "$(probe sendtext Faktor_zwei 35)" answered
sleep 0.3
type_text 1
expect "sent edit: the caret stands after the new text" "$(probe text Faktor_zwei)" 351
click Faktor_eins

# --- Keypad Enter presses the focused button.
key ctrl+a
type_text 3
key Tab Tab
key KP_Enter
expect "keypad Enter pressed the focused button" "$(probe text RE)" "3|1|"

# --- A hint where the pointer rests, after a pause.
read -r x y < <(probe where Faktor_eins)
xdotool mousemove $((x - 10)) $y
sleep 0.2
xdotool mousemove $((x - 5)) $((y + 2))
# Each look at the hint takes its time under Wine, the more on a busy machine: the times below
# are bounds from when looks began and ended, never from a fixed sleep. The hint came after the
# start of the last look that did not find it.
now() { date +%s.%N; }
later_than() { awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { exit !(b - a >= s) }'; }
not_before=$(now)
seen_at=
until [ -n "$seen_at" ] || later_than "$not_before" "$(now)" 3; do
    look=$(now)
    if probe hint | grep -q '^[0-9]'; then
        seen_at=$(now)
    else
        not_before=$look
        sleep 0.05
    fi
done
if [ -n "$seen_at" ]; then
    read -r hx hy < <(probe hint)
    dx=$((hx - x + 5))
    dy=$((hy - y - 2))
    [ "${dx#-}" -le 60 ] && [ "$dy" -ge -10 ] && [ "$dy" -le 60 ] &&
        pass "a hint appeared at the pointer ($hx,$hy)" ||
        fail "the hint is at $hx,$hy, the pointer at $((x - 5)),$((y + 2))"
    [ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/windows-hint.png"
    # Hidden again 2.5 s after it came, while the pointer stays: looked at until it goes.
    gone_at=
    until [ -n "$gone_at" ] || later_than "$seen_at" "$(now)" 8; do
        if [ "$(probe hint)" = none ]; then
            gone_at=$(now)
        else
            sleep 0.1
        fi
    done
    if [ -z "$gone_at" ]; then
        fail "the hint stayed longer than 8 s"
    else
        stayed=$(awk -v a="$not_before" -v b="$gone_at" 'BEGIN { printf "%.1f", b - a }')
        later_than "$not_before" "$gone_at" 2 &&
            pass "the hint stays while the pointer rests (gone $stayed s after it came at the earliest)" ||
            fail "the hint went within $stayed s"
        later_than "$seen_at" "$gone_at" 5.5 &&
            fail "the hint stayed longer than 5.5 s" ||
            pass "the hint was hidden again within 5.5 s"
    fi
else
    fail "no hint appeared"
fi
stop_program

# --- A library planted beside the portable program, as anyone may save one into a downloads
# folder: Wine then looks for it as Windows does, in the program's folder first. A program that
# loads the rich edit by name takes the planted one (the hand-written yardstick, which proves the
# plant works); Rechenblatt takes the system's.
downloads=$scratch/downloads
mkdir -p "$downloads"
cp "$exe" build/windows/controls_win32.exe build/windows/tests/Msftedit.dll "$downloads/"
WINE_DLL_OVERRIDES=msftedit=n,b tests/wine.sh "$prefix" "$downloads/controls_win32.exe" \
    >/dev/null 2>&1 &
yardstick=$!
pids+=($yardstick)
wait_for 10 test -e "$downloads/planted-library-loaded" &&
    pass "planted library: a program that loads it by name takes the planted one" ||
    fail "planted library: not even a load by name took it; the check proves nothing"
kill "$yardstick" 2>/dev/null
wait "$yardstick" 2>/dev/null
rm -f "$downloads/planted-library-loaded"
program_exe=$exe
exe=$downloads/rechenblatt.exe
if WINE_DLL_OVERRIDES=msftedit=n,b start_program; then
    [ ! -e "$downloads/planted-library-loaded" ] &&
        pass "planted library: Rechenblatt did not load it" ||
        fail "planted library: Rechenblatt loaded the library planted beside it"
    click Button1
    expect "planted library: the system's rich edit shows the columns" "$(probe text RE)" \
        "$HALVING|"
    stop_program
fi
exe=$program_exe

# --- Every close ends the process: the close box's message and Alt+F4, in turn.
ended=0
for i in $(seq 1 20); do
    start_program || break
    if [ $((i % 2)) -eq 0 ]; then probe close; else key alt+F4; fi
    if wait_for 10 program_ended; then
        ended=$((ended + 1))
    else
        kill "$app" 2>/dev/null
    fi
    wait "$app" 2>/dev/null
done
expect "every close of 20 ended the process" "$ended" 20
close_display

# --- A screen too small for the designed place: the whole window is on it.
open_display 640x480
start_program && {
    read -r left top right bottom < <(probe window)
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 640 ] && [ "$bottom" -le 480 ] &&
        pass "640 x 480: the window is on the screen ($left,$top to $right,$bottom)" ||
        fail "640 x 480: the window leaves the screen ($left,$top to $right,$bottom)"
    stop_program
}
close_display

# --- Screens of 120 and 192 pixels per inch, as Wine's setting makes them, each in a copy of
# the prefix: the program is aware of them, so the layout grows with the form's font instead of
# being stretched. The first field is designed 113 x 28 at 96 pixels per inch; the stand-in
# font's height sets the exact factor.
program_prefix=$prefix
for setting in "120 125 170 32" "192 180 240 45"; do
    read -r ppi least_width most_width least_height <<<"$setting"
    prefix=$program_prefix-$ppi
    WINEPREFIX=$program_prefix timeout 30 "$wineserver" -w 2>/dev/null
    rm -rf "$prefix"
    cp -a "$program_prefix" "$prefix"
    for key in 'HKCU\Control Panel\Desktop' \
        'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        wine_run reg add "$key" /v LogPixels /t REG_DWORD /d "$ppi" /f >/dev/null 2>&1
    done
    WINEPREFIX=$prefix timeout 30 "$wineserver" -w 2>/dev/null
    open_display 1600x1000
    start_program && {
        read -r _ _ field_width field_height < <(probe rect Faktor_eins)
        read -r button_left _ button_width _ < <(probe rect Button1)
        read -r left top right bottom < <(probe window)
        [ "$field_width" -ge "$least_width" ] && [ "$field_width" -le "$most_width" ] &&
            [ "$field_height" -ge "$least_height" ] &&
            pass "$ppi ppi: the first field is ${field_width} x ${field_height}, scaled with the font" ||
            fail "$ppi ppi: the first field is ${field_width} x ${field_height}, not scaled"
        [ $((button_left + button_width)) -le "$right" ] && [ "$right" -le 1600 ] &&
            [ "$bottom" -le 1000 ] && [ "$left" -ge 0 ] && [ "$top" -ge 0 ] &&
            pass "$ppi ppi: the button is inside the window, and the window on the screen" ||
            fail "$ppi ppi: the button ends at $((button_left + button_width)), the window at $left,$top to $right,$bottom"
        # A window just started in a new prefix may lose the first click while the window
        # manager is still framing it; the press is the same however often it is made.
        sums=""
        for _ in 1 2 3; do
            click Button1
            sums=$(probe text RE3)
            [ -n "$sums" ] && break
            sleep 1
        done
        expect "$ppi ppi: the worked example" "$sums" "$SUMS|"
        [ -n "${SCREENSHOT_DIR:-}" ] && import -window "$win" "$SCREENSHOT_DIR/windows-${ppi}ppi.png"
        stop_program
    }
    close_display
done
prefix=$program_prefix

# --- Two monitors: the box is centred on the monitor that shows the window, not the pointer's.
if TWO_MONITORS=1 open_display 1024x768 && start_program; then
    xdotool windowmove "$win" 1300 100
    sleep 0.5
    xdotool mousemove 100 100 # the pointer stays on the left monitor
    click Faktor_eins
    key ctrl+a
    type_text abc
    key Tab
    right_monitor_box 1500 1572 windows-two-monitors
    stop_program
    close_display
fi

finish "windows"
