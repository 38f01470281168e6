#!/usr/bin/env bash
# Installs what is missing, builds the game and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLINKLINGS_TESTS=OFF >/dev/null
cmake --build build/release -j"$jobs" --target linklings-sim
exec build/release/linklings-sim --level 1 --seed 1 --board "$@"
