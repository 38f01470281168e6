#!/bin/sh
# Peak resident memory of the simulator over one balancer job: a level's bot games in one
# process (level 100: eggs, time, five colours), one game against a hundred, and a long scripted
# replay. The goal: memory does not grow with the games played (a hundred within 10 % of one).
#   tools/bench/sim_peak_rss.sh [SIMULATOR]    (default build/release/linklings-sim)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
sim=${1:-$root/build/release/linklings-sim}
measure() {
    /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}
one=$(measure "$sim" --level 100 --autoplay --games 1)
hundred=$(measure "$sim" --level 100 --autoplay --games 100)
replay=$(measure "$sim" --level 100 --seed 10 --script "$root/tools/bench/replays/replay-100-10.txt")
limit=$((one + one / 10))
echo "simulator peak RSS, 1 bot game of level 100: ${one} KiB"
echo "simulator peak RSS, 100 bot games of level 100: ${hundred} KiB (goal <= ${limit} KiB, one game's + 10 %)"
echo "simulator peak RSS, replay-100-10: ${replay} KiB"
