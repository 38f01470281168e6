#!/usr/bin/env bash
# The window benchmark, on a virtual display (xvfb, installed by scripts/setup.sh window-bench) with
# SDL's software renderer at 480 x 800: the time to the first drawn frame of a level, the CPU share
# of a still level, of the level with its hint beating, of a chain dragged to and fro by synthetic mouse events (and the CPU per drawn
# frame), of the pause popup, of home and of the level map; beside them, in the same run, two bare
# SDL programs: one clearing and presenting 60 times a second, one waiting on events. The machine
# may be shared: read the game's figures against the bare programs of the same run. Builds a
# release tree in build/bench, runs everything RUNS times and prints each run and the medians, each
# figure with its goal.
#   tools/bench/window_bench.sh [SECONDS per measurement, default 5] [RUNS, default 3]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-5}"
runs="${2:-3}"
jobs=$(( $(nproc) > 3 ? 3 : $(nproc) ))
scripts/setup.sh window-bench >/dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF -DLINKLINGS_BENCHMARKS=ON >/dev/null
cmake --build build/bench -j"$jobs" --target linklings_window_bench linklings_bare_sdl >/dev/null
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_VIDEO_EGL_DRIVER
onDisplay() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@" 2>/dev/null; }
onDisplay build/bench/linklings_window_bench 1 level >/dev/null || true  # warms the file cache
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for run in $(seq "$runs"); do
    echo "run $run:"
    for part in level front; do
        onDisplay build/bench/linklings_window_bench "$seconds" "$part" | tee -a "$results" | grep -v '^{' | sed 's/^/  /'
    done
    for mode in present wait; do
        onDisplay build/bench/linklings_bare_sdl "$mode" "$seconds" | tee -a "$results" | sed 's/^/  bare SDL: /'
    done
done
python3 - "$results" <<'PY'
import json, statistics, sys
lines = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
def median(key, mode=None):
    values = [r[key] for r in lines if key in r and r.get("mode") == mode]
    return statistics.median(values) if values else float("nan")
print(f"median of {len(lines) // 4} runs:")
rows = [
    ("first frame", median("firstFrameMs"), "ms", "<= 80 ms"),
    ("  CPU until the first frame", median("firstFrameCpuMs"), "ms", "-"),
    ("still level", median("stillLevelCpuPercent"), "% of a core", "<= 0.3 %"),
    ("level with the hint beating", median("hintCpuPercent"), "% of a core", "<= 2 %"),
    ("dragging a chain", median("dragCpuPercent"), "% of a core", "<= 20 %"),
    ("  drawn frames while dragging", median("dragDrawnPerSecond"), "per second", "-"),
    ("  CPU per drawn frame", median("dragCpuMsPerDrawn"), "ms", "<= 2.5 ms"),
    ("pause popup", median("pauseCpuPercent"), "% of a core", "<= 0.3 %"),
    ("home", median("homeCpuPercent"), "% of a core", "<= 0.3 %"),
    ("level map", median("mapCpuPercent"), "% of a core", "<= 0.3 %"),
    ("bare SDL, presenting at 60 Hz", median("cpuPercent", "present"), "% of a core", "reference"),
    ("bare SDL, waiting on events", median("cpuPercent", "wait"), "% of a core", "reference"),
]
for name, value, unit, goal in rows:
    told = "" if goal == "-" else " (for reference)" if goal == "reference" else f" (goal {goal})"
    print(f"  {name}: {value:.2f} {unit}{told}")
PY
