#!/usr/bin/env bash
# Writes the screenshots of the game into docs/screens/ (or the folder given) and prints their
# paths. Runs with no display and no sound card: SDL's offscreen video driver, the software
# renderer and exact 1/60 s frames, so the pictures are the same on every machine.
#   scripts/shots.sh [OUT_DIR]      (LINKLINGS_BUILD=build/xyz to use another build tree)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
build="${LINKLINGS_BUILD:-build/release}"
jobs=$(( $(nproc) > 4 ? 4 : $(nproc) ))
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target linklings >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_VIDEO_EGL_DRIVER=none

# World coordinates of the centre of cell ROW,COL (the board's top left corner is at -2.22, 2.46).
cell() { awk -v r="$1" -v c="$2" 'BEGIN { printf "%.2f %.2f", -2.22 + c * 0.74 + 0.37, 2.46 - (r * 0.74 + 0.37) }'; }

# shot NAME LEVEL SEED [linklings options...] < script
shot() {
    local name="$1" level="$2" seed="$3"
    shift 3
    { cat; echo "shot $out/$name.png"; } > "$work/$name.txt"
    "$build/linklings" --level "$level" --seed "$seed" --store "$work/$name-progress.txt" "$@" \
        --script "$work/$name.txt" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
    echo "$out/$name.png"
}

# The objective banner dropping in at the start of level 1.
shot start-banner 1 1 --from-start <<<"frames 40"

# A chain of six blue monsters held under the finger, with the beam between them.
shot chain 1 1 <<EOF2
pointer down $(cell 3 0)
pointer move $(cell 4 0)
pointer move $(cell 4 1)
pointer move $(cell 5 0)
pointer move $(cell 6 1)
pointer move $(cell 7 0)
frames 6
EOF2

# The same chain let go: pieces pop, fly to the objective panel and the board refills.
shot cascade 1 1 <<EOF2
pointer down $(cell 3 0)
pointer move $(cell 4 0)
pointer move $(cell 4 1)
pointer move $(cell 5 0)
pointer move $(cell 6 1)
pointer move $(cell 7 0)
pointer up
frames 14
EOF2

# Blocked cells, ice, crystals and shovels; water and ice.
shot ice-and-crystals 29 1 <<<"frames 1"
shot water 60 1 <<<"frames 1"

# The pause popup over the dimmed board.
shot pause 1 1 <<'EOF2'
pause
seconds 1
EOF2

# The game as a player meets it, from the start-up loading screen (no --level).
# front_shot NAME SEED [PROGRESS] < script: PROGRESS is saved progress ("key<TAB>value" lines).
front_shot() {
    local name="$1" seed="$2" progress="${3:-}"
    { cat; echo "shot $out/$name.png"; } > "$work/$name.txt"
    printf '%b' "$progress" > "$work/$name-progress.txt"
    "$build/linklings" --seed "$seed" --store "$work/$name-progress.txt" --script "$work/$name.txt" \
        >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
    echo "$out/$name.png"
}

# Twelve levels won with mixed stars: the map after some wins.
won=""
for level in $(seq 1 12); do won+="LevelStar-$level\t$(( level % 3 + 1 ))\nLevelUnlocked-$(( level + 1 ))\t1\n"; done

front_shot loading 1 <<<"seconds 1"
front_shot home 1 <<<"seconds 3.5"
front_shot tutorial 1 <<'EOF2'
seconds 3.2
tap TutorialButton
tap TutorialNext
seconds 0.7
EOF2
front_shot map-fresh 1 <<'EOF2'
seconds 3.2
tap PlayButton
seconds 1.5
EOF2
front_shot map-after-wins 1 "$won" <<'EOF2'
seconds 3.2
tap PlayButton
seconds 1.5
EOF2
front_shot play-dialog 1 "$won" <<'EOF2'
seconds 3.2
tap PlayButton
seconds 1.5
tap Level-13
seconds 0.7
EOF2
# The house ads of the local stand-in: the banner shows on every screen above; the interstitial
# comes on the way out of a level, its close button after a moment.
front_shot ad-interstitial 1 "$won" <<'EOF2'
seconds 3.2
tap PlayButton
seconds 1.5
tap Level-13
seconds 0.7
tap PlayButton
seconds 3.5
tap PauseButton
seconds 0.6
tap MenuButton
seconds 1.2
EOF2
