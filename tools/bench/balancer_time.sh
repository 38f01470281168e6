#!/bin/sh
# Wall time of the balancer: 120 levels x 100 bot games on two cores, into a scratch folder so
# the shipped report in docs/ is left alone.
#   tools/bench/balancer_time.sh [OUT_DIR]    (default: a new temporary folder)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
goal_s=30
start=$(date +%s.%N)
taskset -c 0,1 python3 "$root/tools/balance/balance.py" --out "$out" >"$out/balance.log" 2>&1
end=$(date +%s.%N)
seconds=$(echo "$end - $start" | bc)
echo "balancer, 120 levels x 100 games on 2 cores: ${seconds} s (goal <= ${goal_s} s); report in $out"
if cmp -s "$out/balance.csv" "$root/docs/balance.csv"; then
    echo "balance.csv is byte-identical to docs/balance.csv"
else
    echo "balance.csv differs from docs/balance.csv"
fi
