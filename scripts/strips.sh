#!/usr/bin/env bash
# Writes the motion strips into docs/screens/ (or the folder given) and prints their paths: each
# motion-NAME.png is a row of frames of the game, left to right, so a motion reads at a glance.
# Like the screenshots they need no display (SDL's offscreen driver, exact 1/60 s frames) and the
# same build gives the same strips anywhere.
#   scripts/strips.sh [OUT_DIR] [WxH]     (default docs/screens at 480x800;
#                                          LINKLINGS_BUILD=build/xyz to use another build tree)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
size="${2:-480x800}"
build="${LINKLINGS_BUILD:-build/release}"
jobs=$(( $(nproc) > 3 ? 3 : $(nproc) ))
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target linklings linklings-sim linklings-join-frames >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_VIDEO_EGL_DRIVER=none
sim="$build/linklings-sim"
seasoned="FirstHintShown\t1\n"  # a player past the first hint: the board stays still until idle

# World coordinates of the centre of cell ROW,COL (the board's top left corner is at -2.22, 2.46).
cell() { awk -v r="$1" -v c="$2" 'BEGIN { printf "%.2f %.2f", -2.22 + c * 0.74 + 0.37, 2.46 - (r * 0.74 + 0.37) }'; }

# hold "R,C R,C ...": press on the first cell and move through the others, one frame each.
hold() {
    local first=1 rc
    for rc in $1; do
        if [ $first = 1 ]; then echo "pointer down $(cell "${rc%,*}" "${rc#*,}")"; first=0
        else echo "pointer move $(cell "${rc%,*}" "${rc#*,}")"; fi
    done
}

# snaps FRAMES COUNT: COUNT frames of the strip, FRAMES frames apart.
snaps() {
    local i
    for (( i = 0; i < $2; ++i )); do echo "frames $1"; echo "snap"; done
}

# plan LEVEL SEED GOAL: the drag lines that lead to the goal (scripts/strip_plans.py).
plan() { python3 scripts/strip_plans.py "$sim" "$@"; }

# The first seed from 1 whose board comes to the goal: prints "SEED".
seed_for() {
    local level="$1" goal="$2" seed
    for seed in $(seq 1 12); do
        if plan "$level" "$seed" "$goal" >/dev/null 2>&1; then echo "$seed"; return; fi
    done
    echo "strips: no seed of level $level comes to a $goal" >&2
    exit 1
}

# strip NAME LEVEL SEED PROGRESS < script: each "snap" line of the script is one frame of the strip.
# PROGRESS is saved progress ("key<TAB>value" lines); LEVEL "-" starts at the start-up screen.
strip() {
    local name="$1" level="$2" seed="$3" progress="$4"
    awk -v stem="$work/$name" '$0 == "snap" { printf "shot %s-%02d.png\n", stem, ++n; next } { print }' \
        > "$work/$name.txt"
    printf '%b' "$progress" > "$work/$name-progress.txt"
    local start=(--level "$level")
    [ "$level" = "-" ] && start=()
    "$build/linklings" "${start[@]}" --seed "$seed" --size "$size" --store "$work/$name-progress.txt" \
        --script "$work/$name.txt" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
    "$build/linklings-join-frames" "$out/motion-$name.png" "$work/$name"-*.png
    echo "$out/motion-$name.png"
}

# The last drag line of a plan as held pointer moves, the lines before it as they are.
held_last() {
    local lines="$1"
    echo "$lines" | sed '$d'
    hold "$(echo "$lines" | tail -1 | cut -d' ' -f2-)"
}

# A chain of six blue monsters: held, let go, its pieces popping and flying, its points rising.
strip chain 1 1 "$seasoned" <<EOF2
$(hold "3,0 4,0 4,1 5,0 6,1 7,0")
frames 4
snap
pointer up
$(snaps 4 7)
EOF2

# A bomb and a blitz taken in a chain, held a moment as a finger does while the beam reaches the
# special, then their blasts across the board.
for special in bomb hblitz; do
    seed=$(seed_for 1 "$special")
    strip "${special#h}" 1 "$seed" "$seasoned" <<EOF2
$(held_last "$(plan 1 "$seed" "$special")")
frames 12
snap
pointer up
$(snaps 3 7)
EOF2
done

# The hint: the board idle for five seconds, then the suggested chain glows and pulses.
strip hint 1 1 "$seasoned" <<EOF2
seconds 4.6
snap
$(snaps 12 1)
$(snaps 14 6)
EOF2

# The first time level 1 is played: the hint at once, a hand drawing the chain.
strip first-hint 1 1 "" <<EOF2
$(snaps 10 8)
EOF2

# A chain of two, let go: the pieces shake their heads.
seed=$(seed_for 1 pair)
strip refused 1 "$seed" "$seasoned" <<EOF2
$(held_last "$(plan 1 "$seed" pair)")
frames 3
snap
pointer up
$(snaps 2 6)
EOF2

# Collected pieces fly over the HUD and land on their icon, which bounces as its number ticks down.
strip flight 1 1 "$seasoned" <<EOF2
$(hold "3,0 4,0 4,1 5,0 6,1 7,0")
pointer up
$(snaps 6 8)
EOF2

# The won level's end hurried by a tap: the banner comes and goes, the first bonus stars fly, a
# tap, and the rest runs four times as fast to the results.
strip hurry 1 1 "$seasoned" <<EOF2
$(held_last "$(plan 1 1 win)")
pointer up
seconds 2.2
snap
seconds 1.9
snap
seconds 0.8
snap
pointer down 0 -3.2
pointer up
$(snaps 6 5)
seconds 1.2
snap
EOF2

# A level opened on the map: the marker walks to it, its lock breaks, a burst shines, the button
# pops, the marker hops.
strip unlock 1 1 "$seasoned" <<EOF2
$(plan 1 1 win)
seconds 2
tap MenuButton
seconds 1.5
tap AdClose
seconds 1.6
$(snaps 5 8)
EOF2
