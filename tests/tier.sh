# What the real-display and the Wayland tiers share; sourced by both, after setting $scratch.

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

# The worked example's columns, as copied out of them.
expected_halving=$'149\n74\n37\n18\n9\n4\n2\n1'
expected_doubling=$'24\n48\n96\n192\n384\n768\n1536\n3072'
expected_sums=$'24\n\n120\n\n504\n\n\n3576\n===='

# red_pixels IMAGE X Y WIDTH HEIGHT: how many clearly red pixels the rectangle holds.
red_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx 'r>0.7 && g<0.3 && b<0.3 ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
