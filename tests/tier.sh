# What the display tiers share; sourced by each, after setting $scratch.

# Processes the tier started; they end, and the scratch folder goes, when the tier ends.
pids=()
cleanup() {
    local pid deadline=$((SECONDS + 10))
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    # A process that ignores the request is not waited for without end.
    for pid in "${pids[@]}"; do
        while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 1" INT TERM

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# finish NAME: the tier's verdict and exit status.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failed"
        exit 1
    fi
    echo "$1: all passed"
    exit 0
}

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# The worked example and the refusals' texts; the columns as copied out of them, a line each.
source "$(dirname "${BASH_SOURCE[0]}")/worked_example.txt"
expected_halving=${HALVING//|/$'\n'}
expected_doubling=${DOUBLING//|/$'\n'}
expected_sums=${SUMS//|/$'\n'}

# red_pixels IMAGE X Y WIDTH HEIGHT: how many clearly red pixels the rectangle holds.
red_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx 'r>0.7 && g<0.3 && b<0.3 ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# A display of our own, WIDTHxHEIGHT, with openbox managing it; with TWO_MONITORS set, an X
# server (Xorg's dummy driver: Xvfb shows one monitor whatever it is told) with two monitors of
# that size side by side, the left one primary.
xvfb=0
wm=0
open_display() {
    rm -f "$scratch/displayfd"
    exec 3>"$scratch/displayfd"
    if [ -n "${TWO_MONITORS:-}" ]; then
        local width=${1%x*} height=${1#*x}
        cat >"$scratch/xorg.conf" <<CONF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam 64000
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual $((2 * width)) $height
    EndSubSection
EndSection
CONF
        /usr/lib/xorg/Xorg -displayfd 3 -noreset -nolisten tcp -config "$scratch/xorg.conf" \
            -logfile "$scratch/xorg.log" >"$scratch/xvfb.log" 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    fi
    xvfb=$!
    pids+=($xvfb)
    exec 3>&-
    if ! wait_for 10 test -s "$scratch/displayfd"; then
        echo "SKIP: no X server could be started here"
        cat "$scratch/xvfb.log"
        exit 77
    fi
    export DISPLAY=":$(head -n 1 "$scratch/displayfd")"
    if [ -n "${TWO_MONITORS:-}" ]; then
        xrandr --addmode DUMMY1 "$1" &&
            xrandr --output DUMMY0 --mode "$1" --primary --output DUMMY1 --mode "$1" --right-of DUMMY0 &&
            [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] ||
            { fail "two monitors: the second monitor could not be set up"; return 1; }
    fi
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm=$!
    pids+=($wm)
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window' ||
        { echo "openbox did not start"; exit 1; }
    # The check window comes before openbox manages windows; one mapped before then stays
    # unmapped.
    sleep 1
}
close_display() {
    kill "$wm" "$xvfb" 2>/dev/null
    wait "$wm" "$xvfb" 2>/dev/null
}

# right_monitor_box LOW HIGH SHOT: the box that a refusal opened is centred on the right monitor,
# with the window, whichever monitor the pointer is on: its centre (the tier's box_centre_x)
# lies from LOW to HIGH. The screen is kept as SHOT.png in $SCREENSHOT_DIR, when that is set;
# Return closes the box.
right_monitor_box() {
    local centre
    if ! wait_for 5 box_open; then
        fail "two monitors: no box"
        return
    fi
    centre=$(box_centre_x)
    [ "$centre" -ge "$1" ] && [ "$centre" -le "$2" ] &&
        pass "two monitors: the box is centred on the right monitor, with the window" ||
        fail "two monitors: the box's centre is at x = $centre, not on the right monitor's"
    import -window root "$scratch/two-monitors.png" 2>/dev/null
    [ -n "${SCREENSHOT_DIR:-}" ] && cp "$scratch/two-monitors.png" "$SCREENSHOT_DIR/$3.png"
    key Return
}

# What the desktop tiers check alike, through the helpers each defines: start_program,
# stop_program, type_text, key, click, copied (the focused field's text) and box_open.
box_closed() { ! box_open; }

# expect_box_then_close WHAT: a box opens; Return closes it.
expect_box_then_close() {
    if wait_for 5 box_open; then
        key Return
        wait_for 5 box_closed || fail "$1: the box did not close"
        sleep 0.2
    else
        fail "$1: no box"
    fi
}

# check_refusals X Y: a refusal by Tab, then one by a click on the second field at X Y (as the
# tier's click takes them). Each time the first field is emptied and keeps the focus, and the
# other field is never entered.
check_refusals() {
    start_program
    type_text abc
    key Tab
    expect_box_then_close "refusal by Tab"
    type_text 7
    [ "$(copied)" = 7 ] && pass "refusal by Tab: the field was emptied and kept the focus" ||
        fail "refusal by Tab: the field holds '$(copied)'"
    # What copied selected, typed over.
    type_text abc
    click "$1" "$2"
    expect_box_then_close "refusal by click"
    type_text 8
    [ "$(copied)" = 8 ] && pass "refusal by click: the field was emptied and kept the focus" ||
        fail "refusal by click: the field holds '$(copied)'"
    key Tab
    [ "$(copied)" = "$FACTOR_TWO" ] && pass "refusal by click: the other field is as it was" ||
        fail "refusal by click: the other field holds '$(copied)'"
    stop_program
}
