#!/usr/bin/env bash
# The install step waits while another program holds the package manager's lock, says so, and
# gives up after its time instead of failing at once or waiting for ever.
set -uo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
holder=0
trap 'kill $holder 2>/dev/null; rm -rf "$scratch"' EXIT
source scripts/packages.sh
PACKAGE_LOCKS=("$scratch/lock-frontend" "$scratch/lists-lock")
touch "${PACKAGE_LOCKS[@]}"
failures=0
check() { # check WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

# Holds LOCK for SECONDS as dpkg and apt do (an fcntl write lock), from another process.
hold() {
    rm -f "$scratch/held"
    python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "w")
fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(float(sys.argv[3]))' "$1" "$scratch/held" "$2" &
    holder=$!
    for _ in $(seq 100); do [ -e "$scratch/held" ] && return; sleep 0.05; done
    echo "FAIL: the lock holder did not start"
    exit 1
}

# Free: no wait, no word.
started=$SECONDS
PACKAGE_LOCK_WAIT=5 wait_for_package_manager 2>"$scratch/said"
status=$?
check "free: goes on at once" [ $status -eq 0 ]
check "free: no wait" [ $((SECONDS - started)) -le 1 ]
check "free: says nothing" [ ! -s "$scratch/said" ]

# Held for three seconds by the automatic updates: waits, says so, then goes on.
hold "$scratch/lists-lock" 3
started=$SECONDS
PACKAGE_LOCK_WAIT=30 wait_for_package_manager 2>"$scratch/said"
status=$?
check "held: goes on once free" [ $status -eq 0 ]
check "held: waited for it" [ $((SECONDS - started)) -ge 2 ]
check "held: says it waits" grep -q 'Waiting for the package manager' "$scratch/said"
wait $holder

# Held past the time allowed: an error, and apt is never started.
mkdir "$scratch/bin"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho %s "$@" >>%s\n' "$tool" "$scratch/called" >"$scratch/bin/$tool"
    chmod +x "$scratch/bin/$tool"
done
hold "$scratch/lock-frontend" 30
started=$SECONDS
PATH="$scratch/bin:$PATH" PACKAGE_LOCK_WAIT=2 \
    ensure_packages rechenblatt-no-such-package >/dev/null 2>"$scratch/said"
status=$?
check "held too long: an error" [ $status -ne 0 ]
check "held too long: gave up after its time" [ $((SECONDS - started)) -le 6 ]
check "held too long: says why" grep -q 'still in use' "$scratch/said"
check "held too long: apt was not started" [ ! -e "$scratch/called" ]

[ $failures -eq 0 ] && echo "package lock: all passed" || exit 1
