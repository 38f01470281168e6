#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it in a window: level 1, or the options
# given (see build/release/linklings --help). On a machine with no display it says so and writes
# the screenshots instead (scripts/shots.sh), printing their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF >/dev/null
cmake --build build/release -j"$jobs" --target linklings linklings-sim
headless_driver=false
case "${SDL_VIDEODRIVER:-}" in offscreen | dummy) headless_driver=true ;; esac
if $headless_driver || { [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; then
    echo "play: no display to open a window on, so here are screenshots of the game instead:"
    exec scripts/shots.sh
fi
exec build/release/linklings "$@"
