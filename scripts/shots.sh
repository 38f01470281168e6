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
cmake --build "$build" -j"$jobs" --target linklings linklings-sim >/dev/null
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

# Plans the chains of a level with the simulator: the longest chains of the objectives' colours
# to win, the shortest of other colours to lose, until the level ends or MOVES chains are made.
# plan LEVEL SEED win|lose [MOVES]; prints the script's drag lines.
plan() {
    python3 - "$build/linklings-sim" "$@" <<'PY'
import json, subprocess, sys

sim, level, seed, goal = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
moves = int(sys.argv[5]) if len(sys.argv) > 5 else 60

def state_after(script):
    run = subprocess.run([sim, "--level", level, "--seed", seed, "--script", "-"], input=script + "dump\n",
                         capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])

def longest_chains(board):
    grid = [row.split() for row in board]
    def colour(r, c):
        ok = 0 <= r < 8 and 0 <= c < 6 and grid[r][c][0] in "MBHV"
        return int(grid[r][c][1:]) if ok else None
    best = {}
    def grow(path, col):
        if len(path) > len(best.get(col, [])):
            best[col] = list(path)
        if len(path) == 8:
            return
        r, c = path[-1]
        for n in ((r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)):
            if n not in path and colour(*n) == col:
                path.append(n)
                grow(path, col)
                path.pop()
    for r in range(8):
        for c in range(6):
            if colour(r, c) is not None:
                grow([(r, c)], colour(r, c))
    return {col: path for col, path in best.items() if len(path) >= 3}

script = ""
for _ in range(moves):
    state = state_after(script)
    if state["result"] != "playing":
        break
    wanted = {i for i, n in enumerate(state["objectives"][:5]) if n > 0}
    choices = longest_chains(state["board"]).items()
    if goal == "win":
        col, path = max(choices, key=lambda kv: (kv[0] in wanted, len(kv[1])))
    else:
        col, path = min(choices, key=lambda kv: (kv[0] in wanted, len(kv[1])))
    script += "drag " + " ".join(f"{r},{c}" for r, c in path) + "\n"
sys.stdout.write(script)
PY
}

# Crystals, shovels and the eggs that the refill has dropped in, five chains into level 63.
{ plan 63 1 win 5; echo "frames 1"; } > "$work/eggs-plan.txt"
shot crystals-and-eggs 63 1 < "$work/eggs-plan.txt"

# The victory popup with its stars, after the moves left have become bonus stars.
{ plan 1 1 win; echo "seconds 2"; } > "$work/victory-plan.txt"
shot victory 1 1 < "$work/victory-plan.txt"

# The failure popup naming the limit that ran out and the objectives not met.
{ plan 1 1 lose; echo "seconds 1"; } > "$work/failure-plan.txt"
shot failure 1 1 < "$work/failure-plan.txt"

# The pause popup over the dimmed board.
shot pause 1 1 <<'EOF2'
pause
seconds 1
EOF2

# The same chain on a small phone's screen (360 x 600): every piece must still read at a glance.
shot phone-chain 1 1 --size 360x600 <<EOF2
pointer down $(cell 3 0)
pointer move $(cell 4 0)
pointer move $(cell 4 1)
pointer move $(cell 5 0)
frames 6
EOF2

# The same game on other shapes: a small and a tall phone, a tablet and a desktop window. The HUD
# and the banner span the window, the backdrops cover it, and every letter and button stays large
# enough on the smallest screen.
for size in 360x640 390x844 768x1024 1280x720; do
    shot "shape-$size-level" 29 1 --size "$size" <<<"frames 1"
    shot "shape-$size-victory" 1 1 --size "$size" < "$work/victory-plan.txt"
done

# A bomb and blitzes on a small phone's board, each to be told at a glance.
shot specials-360x640 105 1 --size 360x640 <<<"frames 1"

# The contact sheet: every piece in both looks, the specials in both looks, crystals over their
# shovels, the ice stages and the egg, drawn through SDL_image as the game draws them.
cmake --build "$build" -j"$jobs" --target linklings-contact-sheet >/dev/null
sprites=assets/sprites
pieces=()
for kind in MonsterNormal MonsterSelected Bomb BombSelected HBlitz HBlitzSelected VBlitz VBlitzSelected Mineral Shovel; do
    for colour in 0 1 2 3 4; do pieces+=("$sprites/$kind-$colour.svg"); done
done
pieces+=("$sprites/Ice-3.svg" "$sprites/Ice-2.svg" "$sprites/Ice-1.svg" "$sprites/Ice-0.svg" "$sprites/Egg.svg")
"$build/linklings-contact-sheet" "$out/pieces.png" 96 5 "${pieces[@]}"
echo "$out/pieces.png"

# The game as a player meets it, from the start-up loading screen (no --level).
# front_shot NAME SEED [PROGRESS [linklings options...]] < script: PROGRESS is saved progress
# ("key<TAB>value" lines).
front_shot() {
    local name="$1" seed="$2" progress="${3:-}"
    shift 2
    if [ $# -gt 0 ]; then shift; fi
    { cat; echo "shot $out/$name.png"; } > "$work/$name.txt"
    printf '%b' "$progress" > "$work/$name-progress.txt"
    "$build/linklings" --seed "$seed" --store "$work/$name-progress.txt" "$@" --script "$work/$name.txt" \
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
for size in 360x640 390x844 768x1024 1280x720; do
    front_shot "shape-$size-home" 1 "" --size "$size" <<<"seconds 3.5"
    front_shot "shape-$size-map" 1 "$won" --size "$size" <<'EOF2'
seconds 3.2
tap PlayButton
seconds 1.5
EOF2
done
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

# The motion strips: rows of frames of the game in motion.
scripts/strips.sh "$out"
