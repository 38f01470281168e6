#!/usr/bin/env bash
# Sanitizer soak: every level K times (default 10) with the bot, built under the address and
# undefined-behaviour sanitizers, the pieces compared with the board's model after every rule and
# the board's rules checked after every settle.
# Usage: scripts/soak.sh [K] [JOBS]   JOBS processes (default 1) share the K seeds of each level.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-10}
jobs=${2:-1}
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Asan >/dev/null
cmake --build build/asan -j4 --target linklings-soak >/dev/null
mkdir -p build/soak
rm -f build/soak/part*.log
status=0
pids=()
for ((j = 0; j < jobs; j++)); do
    share=$(( games / jobs + (j < games % jobs ? 1 : 0) ))
    first_seed=$(( 1 + j * (games / jobs) + (j < games % jobs ? j : games % jobs) ))
    [ "$share" -gt 0 ] || continue
    build/asan/linklings-soak --games "$share" --seed "$first_seed" >"build/soak/part$j.log" 2>&1 &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
grep -h -v '^soak:' build/soak/part*.log | head -50 || true
awk -v failed="$status" '/^soak:/ { games += $2; won += $8; boards += $10; broken += $14; calls += $17; differ += $21 }
     END { printf "soak: %d games, %d won, %d settled boards checked, %d broken rules, %d rule calls compared, %d differences, %s\n",
           games, won, boards, broken, calls, differ,
           failed ? "a run FAILED (sanitizer report, broken rule or difference above)" : "no sanitizer report" }' build/soak/part*.log
exit $status
