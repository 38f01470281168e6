#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60), side by side, one
# core each. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: LevelData StoreFile SimScript)
# The growing corpus lives in build/fuzz/corpus/TARGET (seeded from fuzz/corpus/TARGET); crashers
# land in build/fuzz/crashes/TARGET: copy one into fuzz/corpus/TARGET and it replays in ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(LevelData StoreFile SimScript)
if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is not installed (scripts/setup.sh fuzz)" >&2
    exit 1
fi
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Asan -DLINKLINGS_FUZZ=ON -DLINKLINGS_TESTS=OFF >/dev/null
cmake --build build/fuzz -j"${FUZZ_BUILD_JOBS:-4}" --target "${targets[@]/#/Fuzz}" >/dev/null

declare -A max_len=([LevelData]=8192 [StoreFile]=8192 [SimScript]=1024)
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
    cp -n "fuzz/corpus/$t"/* "build/fuzz/corpus/$t"/ 2>/dev/null || true
    # A slow input is a finding too: -timeout makes it a crasher.
    "build/fuzz/Fuzz$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t/" "build/fuzz/corpus/$t" \
        >"build/fuzz/$t.log" 2>&1 &
done
status=0
wait || status=1

for t in "${targets[@]}"; do
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo 0)
    crashes=$(find "build/fuzz/crashes/$t" -type f | wc -l)
    printf 'fuzz %-10s %10s runs in %ss, %s crashers (log build/fuzz/%s.log)\n' "$t" "${runs:-0}" "$seconds" "$crashes" "$t"
    [ "$crashes" -eq 0 ] || status=1
done
exit $status
