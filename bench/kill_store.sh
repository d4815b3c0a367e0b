#!/usr/bin/env bash
# kill -9 against the saves: at random moments of autoplay runs, and at each write of the store
# in a run (strace's fault injection sends SIGKILL at the Nth write). After every kill the store
# must pass PRAGMA integrity_check, and the diamonds and stars saved must never go back.
# Usage: bench/kill_store.sh [RANDOM_KILLS] [PROGRAM]   (needs sqlite3 and strace)
set -euo pipefail
kills=${1:-200}
program=${2:-"$(dirname "$(readlink -f "$0")")/../build/release/src/app/rescue-drive"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

corrupt=0
backwards=0
checked=0
last_diamonds=0
last_stars=0

# Reads the saved diamonds and stars (0 when not saved yet) and checks them against the last.
check_store() {
    local file="$data/prefs.sqlite3"
    [[ -f "$file" ]] || return 0
    checked=$((checked + 1))
    local verdict
    verdict=$(sqlite3 "file:$file?mode=ro" "PRAGMA integrity_check" 2>&1 || true)
    if [[ "$verdict" != "ok" ]]; then
        corrupt=$((corrupt + 1))
        echo "corrupt store after kill $checked: $verdict" >&2
        cp "$file" "$work/../corrupt-$checked.sqlite3" 2>/dev/null || true
        return 0
    fi
    local diamonds stars
    diamonds=$(sqlite3 "file:$file?mode=ro" \
        "SELECT value FROM prefs WHERE key = 'GuestTotalDiamonds'" 2>/dev/null || true)
    stars=$(sqlite3 "file:$file?mode=ro" \
        "SELECT count(*) FROM prefs WHERE key LIKE 'GuestCityLevelMissionCompleted%' AND value = 1" \
        2>/dev/null || true)
    diamonds=${diamonds:-0}
    stars=${stars:-0}
    if ((diamonds < last_diamonds || stars < last_stars)); then
        backwards=$((backwards + 1))
        echo "values went back after kill $checked: diamonds $last_diamonds -> $diamonds," \
            "stars $last_stars -> $stars" >&2
    fi
    last_diamonds=$diamonds
    last_stars=$stars
}

# 1. Random moments: a long autoplay session killed after 0.05 to 1.5 s, then started again.
for ((i = 1; i <= kills; i++)); do
    "$program" --headless --autoplay --runs 1000 --seed "$i" --data-dir "$data" \
        >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + (r % 1450) / 1000 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    check_store
done
random_checked=$checked

# 2. Every write: count the store's writes (pwrite64) of one autoplay run, then kill a
# run at each of them in turn.
writes=$(strace -f -qq -e trace=pwrite64 -o "$work/count.trace" \
    "$program" --headless --autoplay --seed 1 --data-dir "$data" >/dev/null 2>&1 &&
    grep -c pwrite64 "$work/count.trace" || true)
writes=${writes:-0}
for ((n = 1; n <= writes; n++)); do
    strace -f -qq -o /dev/null -e trace=pwrite64 \
        -e inject=pwrite64:signal=KILL:when="$n" \
        "$program" --headless --autoplay --seed "$n" --data-dir "$data" >/dev/null 2>&1 || true
    check_store
done

# 3. Every write of a first start, which creates the store: each kill on a fresh folder.
first=$(strace -f -qq -e trace=pwrite64 -o "$work/first.trace" \
    "$program" --headless --autoplay --seed 1 --data-dir "$work/first" >/dev/null 2>&1 &&
    grep -c pwrite64 "$work/first.trace" || true)
first=${first:-0}
for ((n = 1; n <= first; n++)); do
    rm -rf "$work/first"
    strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when="$n" \
        "$program" --headless --autoplay --seed 1 --data-dir "$work/first" >/dev/null 2>&1 || true
    file="$work/first/prefs.sqlite3"
    if [[ -f "$file" ]] && [[ "$(sqlite3 "file:$file?mode=ro" "PRAGMA integrity_check" 2>&1)" != "ok" ]]; then
        corrupt=$((corrupt + 1))
        echo "corrupt fresh store after a kill at write $n" >&2
    fi
done

echo "random kills: $kills ($random_checked stores checked); kills at writes: $writes," \
    "and $first at the writes of a first start;" \
    "corrupt stores: $corrupt; values going back: $backwards;" \
    "final diamonds $last_diamonds, stars $last_stars"
((corrupt == 0 && backwards == 0))
