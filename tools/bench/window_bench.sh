#!/usr/bin/env bash
# The window benchmark: time to the first drawn frame and the CPU share of the idle game (level
# start, pause popup), measured on a virtual display. Installs its tools (xvfb) with
# scripts/setup.sh window-bench, builds a release tree in build/bench and prints the figures.
#   tools/bench/window_bench.sh [SECONDS per idle measurement, default 5]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh window-bench >/dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF -DLINKLINGS_BENCHMARKS=ON >/dev/null
cmake --build build/bench -j4 --target linklings_window_bench >/dev/null
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
# Once to warm the file cache, then the run that counts.
xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/linklings_window_bench 1 >/dev/null 2>&1 || true
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/linklings_window_bench "${1:-5}" 2>/dev/null
