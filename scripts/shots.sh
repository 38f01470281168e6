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
