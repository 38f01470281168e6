#!/usr/bin/env bash
# Installs what is missing, builds under the address and undefined-behaviour sanitizers, and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Asan -DLINKLINGS_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
# The level generator's own checks: the shipped files match their source, and its rules hold.
python3 tools/levels/make_levels.py --check
python3 tools/levels/make_levels.py --self-test
cd build/asan
ctest --output-on-failure -j"$jobs" --timeout 300
