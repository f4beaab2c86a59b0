#!/usr/bin/env bash
# Times the sequence check on both platforms: every shard's sequences per second, and the whole
# run's time with both cores. Linux from build/default, Windows from build/windows under Wine
# on a display of its own. Build both first (./test does).
# Usage: bench/sequences.sh [linux|windows|both]
set -uo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
scratch=$(mktemp -d)

report() { # report LOG: each shard's line, then the total
    grep -ho 'shard [0-9]* of [0-9]*, \([0-9]* actions, \)\?length up to [0-9]*: [0-9]* sequences, [0-9]* actions played in [0-9.]* s ([0-9]* sequences/s)' "$1"
}

if [ "$which" != windows ]; then
    start=$(date +%s.%N)
    (cd build/default && ctest -R '^test_sequences_shard_' -j2 -V) >"$scratch/linux.log" 2>&1
    end=$(date +%s.%N)
    echo "Linux (offscreen Qt):"
    report "$scratch/linux.log"
    awk -v a="$start" -v b="$end" 'BEGIN { printf "whole run, ctest -j2: %.0f s\n", b - a }'
fi

if [ "$which" != linux ]; then
    source tests/tier.sh
    open_display 1024x768
    export LC_ALL=C.UTF-8 LANG=C.UTF-8
    start=$(date +%s.%N)
    ctest --preset windows -R '^test_sequences_win32_shard_' -j2 -V >"$scratch/windows.log" 2>&1
    end=$(date +%s.%N)
    close_display
    echo "Windows (Win32 under Wine on Xvfb):"
    report "$scratch/windows.log"
    awk -v a="$start" -v b="$end" 'BEGIN { printf "whole run, ctest -j2: %.0f s\n", b - a }'
fi
rm -rf "$scratch"
