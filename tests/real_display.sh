#!/usr/bin/env bash
# The built program on a real X server (Xvfb) under a window manager (openbox), driven by real X
# input through XTEST (xdotool) and read back through the clipboard and screenshots.
# Usage: real_display.sh PROGRAM LAYER_TESTS
# LAYER_TESTS (the layer's Qt Test program) runs the cases that need assistive technology to
# listen. Exits 77 (skipped) only where no X server can be started at all.
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
program=$(realpath "$1")
layer_tests=$(realpath "$2")
cd "$(dirname "$0")/.."
source scripts/packages.sh
tier_packages "${DISPLAY_TEST_PACKAGES[@]}"

scratch=$(mktemp -d)
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
source tests/tier.sh

open_display 1024x768

app=0
win=0
scale=1
SCALE_FACTOR=
start_program() {
    # The pointer waits off the window: a hint of a field under it would be a window of the
    # program's too.
    xdotool mousemove 1 1
    env QT_QPA_PLATFORM=xcb ${SCALE_FACTOR:+QT_SCALE_FACTOR=$SCALE_FACTOR} \
        ${ACCESSIBLE:+QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1} ${INPUT_METHOD:+QT_IM_MODULE=$INPUT_METHOD} \
        "$program" \
        >"$scratch/program.log" 2>&1 &
    app=$!
    pids+=($app)
    win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" --name Multiplizieren | head -n 1)
    if [ -z "$win" ]; then
        echo "the window did not appear"
        cat "$scratch/program.log"
        xdotool search --name . getwindowname %@ 2>&1 | head
        exit 1
    fi
    wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $win ]"
    # Coordinates below are the designed ones; a scaled layout scales them.
    local width
    width=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=//p')
    scale=$(awk -v w="$width" 'BEGIN { printf "%.4f", w / 557 }')
    sleep 0.3
}
stop_program() {
    if ! kill "$app" 2>/dev/null; then
        fail "the program ended before it was stopped"
        tail -n 20 "$scratch/program.log"
    fi
    wait "$app" 2>/dev/null
}
at() { awk -v s="$scale" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'; }
click() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1; sleep 0.2; }
key() { xdotool key --delay 30 "$@"; sleep 0.15; }
type_text() { xdotool type --delay 30 "$1"; sleep 0.1; }

# The text of the focused control, read as a user would copy it.
copied() {
    printf '' | timeout 5 xclip -selection clipboard >/dev/null 2>&1
    key ctrl+a ctrl+c
    timeout 5 xclip -o -selection clipboard 2>/dev/null | sed -e '$a\' | sed -e '${/^$/d}'
}
box_open() { xdotool search --onlyvisible --name '^rechenblatt$' >/dev/null 2>&1; }
# Controls, by the centre of their designed rectangles (client coordinates).
FIELD1="80 22"
FIELD2="272 22"
BUTTON="460 20"

check_columns() { # from the button: Tab, Tab, Tab through the three columns
    local what=$1 before=$failures
    key Tab
    [ "$(copied)" = "$expected_halving" ] || fail "$what: the halving column reads '$(copied)'"
    key Tab
    [ "$(copied)" = "$expected_doubling" ] || fail "$what: the doubling column"
    key Tab
    [ "$(copied)" = "$expected_sums" ] || fail "$what: the sum column reads '$(copied)'"
    [ "$failures" -eq "$before" ]
}

# Red pixels in a designed rectangle of the window, on a screenshot taken now.
red_pixels_now() {
    import -window "$win" "$scratch/shot.png" 2>/dev/null
    local x y w h
    read -r x y w h < <(awk -v s="$scale" -v x="$1" -v y="$2" -v w="$3" -v h="$4" \
        'BEGIN { printf "%d %d %d %d", x * s, y * s, w * s, h * s }')
    red_pixels "$scratch/shot.png" "$x" "$y" "$w" "$h"
}

# --- The worked example, pressed by a click; the colours.
start_program
click $BUTTON
check_columns "worked example"
halving_red=$(red_pixels_now 16 48 121 257)
sums_red=$(red_pixels_now 400 48 121 257)
if [ "${halving_red:-0}" -gt 20 ] && [ "${sums_red:-1}" -eq 0 ]; then
    pass "worked example, with red rows in the halving column and none in the sum column"
else
    fail "worked example colours: $halving_red red pixels in RE, $sums_red in RE3"
fi
import -window "$win" "$scratch/worked.png" 2>/dev/null
[ -n "${SCREENSHOT_DIR:-}" ] && cp "$scratch/worked.png" "$SCREENSHOT_DIR/real-display-worked.png"
stop_program

# --- A refusal by Tab, then a refusal by a click; the other field is never entered.
check_refusals $FIELD2

# --- A drop onto a field: the text dragged out of a column never reaches the field.
start_program
click 272 150 # into the doubling column
type_text 5000
key ctrl+a
drag_owner() { /usr/bin/python3 tests/selection_owner.py XdndSelection; }
[ "$(drag_owner)" = 0 ] || fail "drop: a drag was under way before it began"
# Press on the selected text, drag it onto the second field and let go.
xdotool mousemove --window "$win" $(at 318 60) mousedown 1
sleep 0.2
for step in 70 60 50 40 30 22; do
    xdotool mousemove --window "$win" $(at 300 "$step")
    sleep 0.05
done
xdotool mousemove --window "$win" $(at 272 22)
sleep 0.2
# The field is judged only if the text really was being dragged: the drag owns its selection.
[ "$(drag_owner)" != 0 ] && pass "drop: the drag began" || fail "drop: no drag began"
xdotool mouseup 1
sleep 0.4
box_open && { fail "drop: a box appeared"; key Return; }
key Tab Tab Tab Tab Tab # RE2 (or wherever the focus is) round to Faktor_zwei
for _ in 1 2 3 4 5 6; do
    [ "$(copied)" = "24" ] && break
    key Tab
done
[ "$(copied)" = "24" ] && pass "drop onto a field: the field still reads 24" ||
    fail "drop onto a field: the field reads '$(copied)'"
stop_program

# --- A drag out of a column must not leave the window deaf to clicks.
start_program
click $BUTTON
xdotool mousemove --window "$win" $(at 125 60) click --repeat 2 --delay 80 1 # select "149"
sleep 0.8 # past the double-click interval: the next press is a press of its own
xdotool mousemove --window "$win" $(at 125 60) mousedown 1
sleep 0.1
xdotool mousemove --window "$win" $(at 125 41) # up out of the column in one move
sleep 0.1
xdotool mousemove --window "$win" $(at 170 120)
sleep 0.1
xdotool mousemove --window "$win" $(at 175 200) # the window's background
sleep 0.1
xdotool mouseup 1
sleep 0.6
click $FIELD2
key End
type_text 5
if [ "$(copied)" = "245" ]; then
    pass "after a drag out of a column, the next click and keys landed"
else
    fail "after a drag out of a column, the second field reads '$(copied)'"
fi
kill -0 "$app" 2>/dev/null || fail "the program died after the column drag"
stop_program

# --- Keypad Enter presses the focused button.
start_program
key Tab Tab # Faktor_eins -> Faktor_zwei -> Button1
key KP_Enter
check_columns "keypad Enter" && pass "keypad Enter pressed the focused button"
stop_program

# --- Assistive technology, over AT-SPI: what it does to a control acts as the user would, so
# the focus goes there first, through the exit check.
start_accessibility_bus() {
    local launcher
    launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
        2>/dev/null | head -n 1)
    [ -n "$launcher" ] || return 1
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
        >"$scratch/dbus.log" 2>&1 &
    pids+=($!)
    wait_for 5 test -S "$scratch/session-bus" || return 1
    "$launcher" --launch-immediately >"$scratch/at-spi.log" 2>&1 &
    pids+=($!)
    wait_for 10 sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true'
}
at_spi() { timeout 20 /usr/bin/python3 tests/assistive.py "$app" "$@"; }
if start_accessibility_bus; then
    # The layer's cases that need a listener, on this display.
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 120 "$layer_tests" \
        refusalLeavesAssistiveFocusInField >"$scratch/layer.log" 2>&1
    if grep -q "Totals: [1-9][0-9]* passed, 0 failed, 0 skipped" "$scratch/layer.log"; then
        pass "after a refusal, assistive technology was last told of the field"
    else
        fail "the layer's assistive cases: $(grep -E '^(FAIL|SKIP|Totals)' "$scratch/layer.log" | head -n 5)"
    fi

    ACCESSIBLE=1 start_program
    description=$(at_spi describe berechnen)
    [ "$description" = "Aktion auslösen" ] && pass "the button's action is described in German" ||
        fail "the button's action is described as '$description'"
    type_text 5000 # the first field starts with its text selected
    at_spi press berechnen
    expect_box_then_close "assistive press with a refused factor"
    halving=$(at_spi text Halbierungsspalte)
    [ -z "$halving" ] && pass "assistive press with a refused factor: nothing was calculated" ||
        fail "assistive press with a refused factor: the halving column reads '$halving'"
    type_text abc
    at_spi settext "2. Faktor" 7
    expect_box_then_close "assistive edit while the first field is refused"
    second=$(at_spi text "2. Faktor")
    [ "$second" = 24 ] && pass "assistive edit while the first field is refused: nothing changed" ||
        fail "assistive edit while the first field is refused: the second field reads '$second'"
    type_text 12
    at_spi settext "2. Faktor" 7
    second=$(at_spi text "2. Faktor")
    at_spi press berechnen
    sleep 0.3
    halving=$(at_spi text Halbierungsspalte | head -n 1)
    box_open && { fail "assistive actions on valid factors: a box appeared"; key Return; }
    # A screen reader reads the even row's line with what it means.
    [ "$second" = 7 ] && [ "$halving" = "12, zählt nicht" ] &&
        pass "assistive edit and press on valid factors: 12 times 7 was calculated" ||
        fail "assistive actions on valid factors: second field '$second', halving column '$halving'"
    stop_program
else
    fail "the accessibility bus did not start: $(tail -n 3 "$scratch/at-spi.log")"
fi

# --- An input method's pending text belongs to the field it was typed into: the exit check sees
# it, and it follows the focus nowhere. ibus with m17n's postfix Latin engine holds a letter
# pending until the next key, which may add an accent to it. (Screen reader on, to read the
# fields while the box is open.)
start_input_method() {
    export XDG_CONFIG_HOME=$scratch/config # ibus publishes its address there
    ibus-daemon --panel=disable --emoji-extension=disable --config=disable \
        >"$scratch/ibus.log" 2>&1 &
    pids+=($!)
    # `ibus engine NAME` fails even when it set the engine: the engine is read back.
    wait_for 15 sh -c 'ibus engine m17n:t:latn-post; [ "$(ibus engine)" = m17n:t:latn-post ]'
}
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && start_input_method; then
    INPUT_METHOD=ibus ACCESSIBLE=1 start_program
    type_text 12a # over the first field's selected text; the "a" stays pending
    sleep 0.3
    click $FIELD2
    if wait_for 5 box_open; then
        first=$(at_spi text "1. Faktor")
        second=$(at_spi text "2. Faktor")
        [ "$first" = 12a ] && [ "$second" = 24 ] &&
            pass "input method: the pending letter was checked in its field, once" ||
            fail "input method: with the box open, the fields read '$first' and '$second'"
        key Return
        wait_for 5 sh -c "! xdotool search --onlyvisible --name '^rechenblatt\$'"
        type_text 7
        [ "$(copied)" = 7 ] && pass "input method: the refused field kept the focus" ||
            fail "input method: after the box, the focused control holds '$(copied)'"
        key Tab
        [ "$(copied)" = 24 ] && pass "input method: the other field is as it was" ||
            fail "input method: the other field holds '$(copied)'"
    else
        fail "input method: a field left with a pending letter showed no box"
    fi
    stop_program
else
    fail "ibus did not start: $(tail -n 3 "$scratch/ibus.log" 2>/dev/null)"
fi

# --- A box minimised through the window manager comes back.
start_program
type_text abc
key Tab
if wait_for 5 box_open; then
    box=$(xdotool search --onlyvisible --name '^rechenblatt$' | head -n 1)
    xdotool windowminimize "$box"
    sleep 1
    if wait_for 5 box_open; then
        pass "a minimised box came back"
    else
        fail "the box stayed minimised behind a dead window"
        xdotool windowmap "$box"
    fi
    key Return
else
    fail "minimise: no box"
fi
stop_program

# --- Closing hands the copied text to the clipboard manager.
/usr/bin/python3 tests/clipboard_manager.py >"$scratch/clipboard.log" 2>&1 &
pids+=($!)
wait_for 5 grep -q ready "$scratch/clipboard.log" || fail "the clipboard manager did not start"
start_program
key ctrl+a ctrl+c # "149"
key alt+F4 # openbox closes the active window
if wait_for 10 sh -c "! kill -0 $app"; then
    pass "closing ended the program"
else
    fail "closing left the program running"
    kill -KILL "$app" 2>/dev/null
fi
wait "$app" 2>/dev/null
saved=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
[ "$saved" = "$FACTOR_ONE" ] && pass "the copied text outlived the program" ||
    fail "after closing, the clipboard holds '$saved' ($(tr '\n' ' ' <"$scratch/clipboard.log"))"

# --- On a screen too small for the designed place, and on one scaled by 2, the whole window,
# frame included, is on the screen.
on_screen() {
    local what=$1 width=$2 height=$3 info x y w h left right top bottom
    info=$(xwininfo -id "$win")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *//p' | tr -d ,)
    # A window larger than the screen starts at its edge (a scaled frame's thin border may be
    # rounded away in the window's own units: a pixel or two).
    local fw=$((left + w + right)) fh=$((top + h + bottom)) fx=$((x - left)) fy=$((y - top))
    if { { [ "$fw" -gt "$width" ] && [ "$fx" -ge 0 ] && [ "$fx" -le 2 ]; } ||
        { [ "$fx" -ge 0 ] && [ $((fx + fw)) -le "$width" ]; }; } &&
        { { [ "$fh" -gt "$height" ] && [ "$fy" -ge 0 ] && [ "$fy" -le 2 ]; } ||
            { [ "$fy" -ge 0 ] && [ $((fy + fh)) -le "$height" ]; }; }; then
        pass "$what: the window is on the screen (client at $x,$y, $w x $h)"
    else
        fail "$what: the window leaves the screen (client at $x,$y, $w x $h, frame $left $right $top $bottom)"
    fi
    import -window root "$scratch/screen.png" 2>/dev/null
    [ -n "${SCREENSHOT_DIR:-}" ] && cp "$scratch/screen.png" "$SCREENSHOT_DIR/real-display-$4.png"
    return 0
}
close_display
open_display 640x480
start_program
on_screen "640 x 480" 640 480 small
# A refusal on the small screen: the box shows, and OK closes it.
type_text abc
key Tab
expect_box_then_close "refusal on a small screen"
stop_program
close_display
open_display 1024x768
SCALE_FACTOR=2
start_program
SCALE_FACTOR=
on_screen "1024 x 768 at scale 2" 1024 768 scaled
stop_program
close_display

# --- Two monitors: a box is centred on the monitor that shows the window, whichever monitor
# the pointer is on.
box_centre_x() {
    local box x w
    box=$(xdotool search --onlyvisible --name '^rechenblatt$' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$box")"
    x=$X w=$WIDTH
    echo $((x + w / 2))
}
if TWO_MONITORS=1 open_display 1024x768; then
    start_program
    on_screen "two monitors, the left one" 1024 768 two-monitors-start
    xdotool windowmove "$win" 1300 100
    wait_for 5 sh -c "xdotool getwindowgeometry --shell $win | grep -qx 'X=13[0-9][0-9]'" ||
        fail "two monitors: the window did not move to the right monitor"
    xdotool mousemove 100 100 # the pointer stays on the left monitor
    type_text abc
    key Tab
    right_monitor_box 1526 1546 real-display-two-monitors
    stop_program
    close_display
fi

finish "real display"
