#!/usr/bin/env bash
# The window benchmark: time from start to the first drawn frame, and the CPU share of the idle
# game at the start of a level and on the pause popup, measured on a virtual display (xvfb,
# installed by scripts/setup.sh window-bench). Builds a release tree in build/bench, runs the
# measurement RUNS times and prints each run and the medians.
#   tools/bench/window_bench.sh [SECONDS per idle measurement, default 5] [RUNS, default 3]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-5}"
runs="${2:-3}"
scripts/setup.sh window-bench >/dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF -DLINKLINGS_BENCHMARKS=ON >/dev/null
cmake --build build/bench -j4 --target linklings_window_bench >/dev/null
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_VIDEO_EGL_DRIVER
bench() { xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/linklings_window_bench "$@" 2>/dev/null; }
bench 1 >/dev/null || true  # warms the file cache
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for run in $(seq "$runs"); do
    echo "run $run:"
    bench "$seconds" | tee -a "$results" | grep -v '^{' | sed 's/^/  /'
done
python3 - "$results" <<'PY'
import json, statistics, sys
runs = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
def median(key):
    return statistics.median(r[key] for r in runs)
print(f"median of {len(runs)}: first frame {median('firstFrameMs'):.1f} ms (goal <= 150), "
      f"idle at level start {median('idleStartCpuPercent'):.2f} % of a core, "
      f"on the pause popup {median('idlePauseCpuPercent'):.2f} % (goal <= 1)")
PY
