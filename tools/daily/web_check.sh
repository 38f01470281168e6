#!/usr/bin/env bash
# Holds the browser's build of the daily puzzle to the desktop's: the generator (the game's code
# below the scenes, with tools/daily/main_daily.cpp) compiled with Emscripten to WebAssembly and
# run by node must make the same level, byte for byte, for every day of tests/daily/fingerprints.txt
# and of the year docs/daily.md covers, as the native linklings-daily does; it also times each
# day of the table. CI does not run it (it needs Emscripten); the desktop test DailyPuzzleTest
# holds the native build to the same table.
#
#   tools/daily/web_check.sh [OUT.jsonl]    (default build/daily-web/times.jsonl)
#
# The JSON lines it writes (day, milliseconds, same) go to tools/daily/daily_report.py --web.
set -euo pipefail
cd "$(dirname "$0")/../.."
out_dir=build/daily-web
times=${1:-$out_dir/times.jsonl}
table=tests/daily/fingerprints.txt
mkdir -p "$out_dir/obj"
command -v em++ >/dev/null || { echo "web_check: em++ not found (scripts/setup.sh web installs emscripten)" >&2; exit 1; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} EM_CACHE_QUIET=1

# Everything the generator can reach, as the web build compiles it; the SDL backend and the apps stay out.
sources=$(find platform level pieces effects board bot daily hud play audio ads scenes -maxdepth 2 -name '*.cpp' \
    -not -path 'platform/sdl/*' | sort)
flags="-std=c++20 -O2 -I. -isystem web/compat -Wno-deprecated-experimental-coroutine -fexceptions"
objects=""
for src in $sources tools/daily/main_daily.cpp; do objects="$objects $out_dir/obj/$(echo "$src" | tr / _).o"; done
for src in $sources tools/daily/main_daily.cpp; do echo "$src $out_dir/obj/$(echo "$src" | tr / _).o"; done |
    FLAGS=$flags xargs -P3 -n2 sh -c 'em++ $FLAGS -c "$0" -o "$1"'
em++ $flags $objects -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -o "$out_dir/linklings-daily.js"

cmake --build build/release --target linklings-daily -j3 >/dev/null
days=$(awk '!/^#/ && NF { print $1 }' "$table")
build/release/linklings-daily --text $days > "$out_dir/native.txt"
node "$out_dir/linklings-daily.js" --text $days > "$out_dir/web.txt"
if cmp -s "$out_dir/native.txt" "$out_dir/web.txt"; then
    echo "web_check: the texts of $(echo $days | wc -w) days are the same byte for byte ($out_dir/web.txt)"
else
    echo "web_check: the texts differ: diff $out_dir/native.txt $out_dir/web.txt" >&2
fi
# The year the report covers, every day's text from both builds at once.
year=$(python3 -c 'import datetime as d; print(" ".join(str(d.date(2026, 11, 1) + d.timedelta(n)) for n in range(365)))')
build/release/linklings-daily --text $year > "$out_dir/native-year.txt"
node "$out_dir/linklings-daily.js" --text $year > "$out_dir/web-year.txt"
if cmp -s "$out_dir/native-year.txt" "$out_dir/web-year.txt"; then
    echo "web_check: the texts of the 365 days from 2026-11-01 are the same byte for byte too"
else
    echo "web_check: the year's texts differ: diff $out_dir/native-year.txt $out_dir/web-year.txt" >&2
fi
# Each day on its own, timed in the browser's build, with its fingerprint against the table's.
: > "$times"
while read -r day expected; do
    case "$day" in ''|\#*) continue ;; esac
    node "$out_dir/linklings-daily.js" "$day" | python3 -c '
import json, sys
made = json.loads(sys.stdin.read())
print(json.dumps({"day": made["day"], "milliseconds": made["milliseconds"], "same": made["fingerprint"] == sys.argv[1]}))
' "$expected" >> "$times"
done < "$table"
python3 - "$times" <<'PY'
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
times = sorted(r["milliseconds"] for r in rows)
print(f"web_check: {sum(r['same'] for r in rows)} of {len(rows)} fingerprints as in the table; "
      f"median {times[len(times) // 2]:.0f} ms, longest {times[-1]:.0f} ms ({sys.argv[1]})")
PY
cmp -s "$out_dir/native.txt" "$out_dir/web.txt" && cmp -s "$out_dir/native-year.txt" "$out_dir/web-year.txt"
