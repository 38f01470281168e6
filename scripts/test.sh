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
# The layout of the whole tree: a file that differs from .clang-format fails the run.
scripts/check_format.sh
# clang-tidy's checks over what this branch changed (the whole tree takes about ten minutes on
# two cores; scripts/lint.sh alone checks it all): a finding fails the run.
scripts/lint.sh --changed
# Each fuzz target briefly, when clang and its fuzzer library are there (scripts/setup.sh fuzz).
if command -v clang++ >/dev/null && compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
    scripts/fuzz.sh 20
fi
cd build/asan
ctest --output-on-failure -j"$jobs" --timeout 300
