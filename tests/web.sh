#!/usr/bin/env bash
# The browser: the site built by scripts/build-web, the calculation's and the core's tests
# compiled to WebAssembly and run under node, then the site in Chromium, Firefox and WebKit,
# each driven by trusted input; the window's cases in each engine, with trusted input through
# its driver, and the walk's cases against the model in the page (Chromium).
# Usage: web.sh TEST_SEQUENCES_WEB TEST_WINDOW_WEB   (the native programs of the walk and of the
# window's cases)
# Exits 77 (skipped) only where the packages are missing and cannot be installed without a
# password.
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
cd "$(dirname "$0")/.."
source scripts/packages.sh
tier_packages "${WEB_BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
# npm comes with Debian's package, or with a node installed otherwise.
command -v npm >/dev/null || tier_packages npm
web_environment

scratch=$(mktemp -d)
source tests/tier.sh

if ! scripts/build-web >"$scratch/build.log" 2>&1; then
    tail -n 40 "$scratch/build.log"
    fail "scripts/build-web failed"
    finish "web"
fi
site=build/web/site
size=$(du -sb "$site" | cut -f1)
[ "$size" -lt 1048576 ] && pass "the site is $size bytes" || fail "the site is $size bytes, 1 MB or more"
# Nothing is fetched from anywhere but the page's own origin.
if grep -l -E "https?://" "$site"/*.html "$site"/sw.js \
    "$site"/manifest.webmanifest; then
    fail "the site names another origin"
else
    pass "the site names no other origin"
fi

if ctest --preset web >"$scratch/ctest.log" 2>&1; then
    pass "the calculation's and the core's tests passed under node"
else
    cat "$scratch/ctest.log"
    fail "the tests under node"
fi
# The service worker as the site's build made it, with the caches and the network played.
if node tests/web/worker_test.js "$site/sw.js" >"$scratch/worker.log" 2>&1; then
    pass "the service worker's answers, under node"
else
    cat "$scratch/worker.log"
    fail "the service worker's answers"
fi

# Firefox's driver, at the version the lock file pins; it downloads no browser.
driver=tests/web/driver
if ! cmp -s "$driver/package-lock.json" "$driver/node_modules/.package-lock.json" 2>/dev/null; then
    (cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund \
        --loglevel=error) >"$scratch/npm.log" 2>&1 || { cat "$scratch/npm.log"; fail "npm ci"; }
fi
# WebKitGTK draws on an X display of its own. The test of a real input method runs there once
# more, alone, with ibus in a D-Bus session of its own: under an input method every key arrives
# a little later, which the other tests need not wait for.
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
browser_test=(/usr/bin/python3 tests/web/test_browser.py)
for run_name in chromium firefox webkit webkit-with-ibus; do
    case $run_name in
    webkit) run=("${xvfb[@]}" "${browser_test[@]}" --engine webkit "$site") ;;
    webkit-with-ibus)
        run=("${xvfb[@]}" dbus-run-session -- tests/web/with_input_method.sh env
            WEB_TESTS=Refusal.test_a_letter_a_real_input_method_holds_is_checked_in_its_field
            "${browser_test[@]}" --engine webkit "$site") ;;
    *) run=("${browser_test[@]}" --engine "$run_name" "$site") ;;
    esac
    if timeout 600 "${run[@]}" >"$scratch/browser-$run_name.log" 2>&1; then
        grep -E "^Ran|^OK" "$scratch/browser-$run_name.log"
        grep -o -E "skipped '[^']*'" "$scratch/browser-$run_name.log" | sort | uniq -c
        pass "the site in $run_name"
    else
        # What failed and why, short enough to be read whole in a CI log: the tests that did
        # not pass and unittest's account of each, or the whole log where it ended before that.
        log=$scratch/browser-$run_name.log
        if grep -q -E '^(ERROR|FAIL): ' "$log"; then
            grep -E '\.\.\. (ERROR|FAIL)$' "$log"
            sed -n '/^\(ERROR\|FAIL\): /,$p' "$log" | grep -v -E 'ResourceWarning|^  if method'
        else
            cat "$log"
        fi
        fail "the site in $run_name"
    fi
done

# The window's cases (cases/window_cases.cpp) in each engine, and the walk's cases
# (model/walk_cases.cpp), each process with a browser of its own, all side by side: the reset
# proof, every pair and the sequences found at fault; and every sequence of up to three actions
# against the model, in two shards.
walk_runs=(window_chromium window_firefox window_webkit cases shard_0 shard_1)
walk_pids=()
for run in "${walk_runs[@]}"; do
    if [[ $run == window_* ]]; then
        engine=${run#window_}
        window=(env WINDOW_ENGINE="$engine" WINDOW_PAGE="$PWD/build/web/tests"
                WINDOW_DRIVER="$PWD/tests/web/window_driver.py")
        [ "$engine" = webkit ] && window+=("${xvfb[@]}")
        "${window[@]}" "$2" >"$scratch/walk_$run.log" 2>&1 &
        walk_pids+=($!)
        pids+=($!)
        continue
    elif [ "$run" = cases ]; then
        walk=(env SEQUENCE_SHARD=0 SEQUENCE_SHARDS=1 "$1"
              --gtest_filter='*ResetGivesTheStartOfANewWindow:*EveryPairAgreesWithTheModel:*Found*')
    else
        walk=(env SEQUENCE_SHARD="${run#shard_}" SEQUENCE_SHARDS=2 "$1"
              --gtest_filter='*EverySequenceOfEachKindAgreesWithTheModel')
    fi
    SEQUENCE_PAGE=$PWD/build/web/tests SEQUENCE_DRIVER=$PWD/tests/web/sequence_driver.py \
        "${walk[@]}" >"$scratch/walk_$run.log" 2>&1 &
    walk_pids+=($!)
    pids+=($!)
done
for i in "${!walk_runs[@]}"; do
    run=${walk_runs[$i]}
    case $run in
    window_*) what="the window's cases in ${run#window_}" ;;
    *) what="the walk's cases in the browser: $run" ;;
    esac
    if wait "${walk_pids[$i]}"; then
        grep -E "^shard|^\[  PASSED" "$scratch/walk_$run.log"
        pass "$what"
    else
        cat "$scratch/walk_$run.log"
        fail "$what"
    fi
done

finish "web"
