#!/usr/bin/env bash
# The built program natively on Wayland: a headless sway compositor, run as an unprivileged user,
# with a virtual pointer and keyboard that wayvnc keeps on the seat. The pointer is driven through
# sway, keys by wtype; results are read back through the clipboard and screenshots.
# Usage: wayland.sh PROGRAM
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
program=$(realpath "$1")
cd "$(dirname "$0")/.."
source scripts/packages.sh
tier_packages "${WAYLAND_TEST_PACKAGES[@]}"

# sway refuses to run as root: as root, the compositor and the program run as a user of their own.
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    user=rechenblatt-wayland
    if ! id "$user" >/dev/null 2>&1; then
        useradd --system --create-home --shell /usr/sbin/nologin "$user"
        created_user=1
    fi
fi
scratch=$(mktemp -d)
chmod 755 "$scratch"
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
chown "$user" "$runtime"
cat >"$scratch/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1024x768 position 0 0
for_window [title=".*"] floating enable
default_border none
default_floating_border none
EOF
chmod 644 "$scratch/sway.conf"
# The build may lie in a folder only its owner can enter.
cp "$program" "$scratch/rechenblatt"
chmod 755 "$scratch/rechenblatt"
program=$scratch/rechenblatt

as_user() {
    local run=()
    [ "$(id -u)" -eq 0 ] && run=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups)
    local vars=(HOME="$(getent passwd "$user" | cut -d: -f6)" PATH=/usr/bin:/bin
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1)
    # Set only once sway has made it: sway itself would take an empty one as its own.
    [ -n "${swaysock:-}" ] && vars+=(SWAYSOCK="$swaysock")
    # Started in the background, the command takes the place of the shell, so that $! is its pid.
    if [ -n "${AS_USER_EXEC:-}" ]; then
        exec "${run[@]}" env -i "${vars[@]}" "$@"
    fi
    "${run[@]}" env -i "${vars[@]}" "$@"
}

source tests/tier.sh
if [ "$(id -u)" -eq 0 ]; then
    # Whatever the tier's own user still runs ends with the tier, and the user goes again when
    # the tier made it.
    trap 'pkill -KILL -u "$user" 2>/dev/null; cleanup
        [ -n "${created_user:-}" ] && userdel --remove "$user" 2>/dev/null' EXIT
fi

AS_USER_EXEC=1 as_user env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$scratch/sway.conf" >"$scratch/sway.log" 2>&1 &
pids+=($!)
wait_for 15 sh -c "ls '$runtime'/sway-ipc.*.sock && test -S '$runtime/wayland-1'" ||
    { echo "sway did not start"; ls -la "$runtime"; tail -3 "$scratch/sway.log"; exit 1; }
swaysock=$(ls "$runtime"/sway-ipc.*.sock)
# A virtual pointer and keyboard that stay on the seat for the whole run.
AS_USER_EXEC=1 as_user wayvnc -u "$runtime/vnc.sock" >"$scratch/wayvnc.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c "test -S '$runtime/vnc.sock'" || { echo "wayvnc did not start"; exit 1; }

# The program's windows as sway sees them: "name<TAB>shell<TAB>x<TAB>y" for the given pid.
windows_of() {
    as_user swaymsg -t get_tree | jq -r --argjson pid "$1" \
        '.. | select(type == "object" and .pid? == $pid) | [.name, .shell, .rect.x, .rect.y] | @tsv'
}
export -f windows_of as_user
export runtime user swaysock

app=0
left=0
top=0
start_program() {
    AS_USER_EXEC=1 as_user env QT_QPA_PLATFORM=wayland "$program" >"$scratch/program.log" 2>&1 &
    app=$!
    pids+=($app)
    wait_for 10 bash -c "windows_of $app | grep -q Multiplizieren"
    local line
    line=$(windows_of "$app" | grep Multiplizieren | head -n 1)
    if [ -z "$line" ]; then
        echo "the window did not appear"
        cat "$scratch/program.log"
        exit 1
    fi
    IFS=$'\t' read -r _ shell left top <<<"$line"
    [ "$shell" = xdg_shell ] || fail "the window is not a native Wayland window ($shell)"
    sleep 0.5
}
stop_program() {
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
}
pointer() { as_user swaymsg -q seat seat0 cursor set $((left + $1)) $((top + $2)); }
click() {
    pointer "$1" "$2"
    as_user swaymsg -q seat seat0 cursor press button1
    as_user swaymsg -q seat seat0 cursor release button1
    sleep 0.3
}
key() {
    local k
    for k in "$@"; do
        as_user wtype -k "$k"
        sleep 0.1
    done
}
type_text() { as_user wtype -d 20 "$1"; sleep 0.2; }
copied() {
    as_user wtype -M ctrl a c -m ctrl
    sleep 0.2
    as_user timeout 5 wl-paste -n 2>/dev/null | sed -e '$a\' | sed -e '${/^$/d}'
}
box_open() { windows_of "$app" | grep -q "^rechenblatt	"; }
screenshot() { as_user grim -g "$((left)),$((top)) 557x309" - >"$1"; }
# --- The worked example with its colours.
start_program
click 460 20
key Tab
halving=$(copied)
key Tab
doubling=$(copied)
key Tab
sums=$(copied)
if [ "$halving" = "$expected_halving" ] && [ "$doubling" = "$expected_doubling" ] &&
    [ "$sums" = "$expected_sums" ]; then
    pass "worked example"
else
    fail "worked example: '$halving' / '$doubling' / '$sums'"
fi
screenshot "$scratch/worked.png"
[ -n "${SCREENSHOT_DIR:-}" ] && cp "$scratch/worked.png" "$SCREENSHOT_DIR/wayland-worked.png"
if [ "$(red_pixels "$scratch/worked.png" 216 48 113 257)" -gt 20 ] &&
    [ "$(red_pixels "$scratch/worked.png" 400 48 121 257)" -eq 0 ]; then
    pass "worked example colours: red rows in the doubling column, none in the sum column"
else
    fail "worked example colours"
fi
stop_program

# --- A refusal by Tab, then a refusal by a click; the other field is never entered.
check_refusals 272 22

# --- A hint appears where the pointer rests. The toolkit's idea of the cursor position follows
# presses only; before the first one it is the window's corner.
start_program
# From outside the window straight onto the field: the window learns of the pointer by its
# entry alone, with no move inside.
as_user swaymsg -q seat seat0 cursor set 1015 760
sleep 0.3
pointer 60 22
sleep 0.15
screenshot "$scratch/before-hint.png"
sleep 1.2
screenshot "$scratch/hint.png"
[ -n "${SCREENSHOT_DIR:-}" ] && cp "$scratch/hint.png" "$SCREENSHOT_DIR/wayland-hint.png"
# The hint is what changed; it must start close below and right of the pointer.
where=$(convert "$scratch/before-hint.png" "$scratch/hint.png" -compose difference -composite \
    -threshold 5% -format '%@' info: 2>/dev/null)
hint_x=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1/' <<<"$where")
hint_y=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\2/' <<<"$where")
if [[ "$where" =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] && [ "$hint_x" -ge 40 ] && [ "$hint_x" -le 110 ] &&
    [ "$hint_y" -ge 10 ] && [ "$hint_y" -le 70 ]; then
    pass "the hint appeared at the pointer ($where)"
else
    fail "the hint is not at the pointer: changed region '$where', pointer at 60,22"
fi
stop_program

# --- Every close ends the process.
closes=${WAYLAND_CLOSES:-40}
stuck=0
for run in $(seq 1 "$closes"); do
    start_program
    as_user swaymsg -q "[pid=$app] kill"
    if ! wait_for 5 sh -c "! kill -0 $app"; then
        stuck=$((stuck + 1))
        kill -9 "$app" 2>/dev/null
    fi
    wait "$app" 2>/dev/null
done
[ "$stuck" -eq 0 ] && pass "$closes closes ended the program $closes times" ||
    fail "$stuck of $closes closes left the process running"

finish wayland
