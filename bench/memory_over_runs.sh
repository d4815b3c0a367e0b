#!/usr/bin/env bash
# Peak memory of the automatic driver after 2 runs and after many runs in a row: the growth per
# run must stay within 1 MB in all. Usage: bench/memory_over_runs.sh [RUNS] [PROGRAM]
set -euo pipefail
runs=${1:-3000}
program=${2:-"$(dirname "$(readlink -f "$0")")/../build/release/src/app/rescue-drive"}

peak_kib() {
    local folder
    folder=$(mktemp -d)
    # GNU time's %M: the peak resident set, in KiB.
    /usr/bin/time -f "%M" -o "$folder/peak" \
        "$program" --headless --autoplay --seed 3 --runs "$1" --data-dir "$folder/data" >/dev/null
    cat "$folder/peak"
    rm -rf "$folder"
}

few=$(peak_kib 2)
many=$(peak_kib "$runs")
growth=$((many - few))
echo "peak after 2 runs: $few KiB; after $runs runs: $many KiB; growth: $growth KiB"
if ((growth > 1024)); then
    echo "memory grew by more than 1 MB over $runs runs" >&2
    exit 1
fi
