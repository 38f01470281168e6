#!/usr/bin/env bash
# clang-tidy's configured checks (.clang-tidy: bug-prone code, performance, naming) over the C++
# files, in parallel. Exits 1 and lists what it found; a finding that is a false alarm gets a
# NOLINT(check) comment with its reason on its line.
#
#   scripts/lint.sh             the whole tree
#   scripts/lint.sh --changed   the files changed since the branch left main, committed or not; with
#                               nothing changed (on main itself), those of the latest commit that
#                               touched C++ code; with none found, the whole tree
#   scripts/lint.sh FILE...     these files
#
# A header is checked through the sources that include it. JOBS sets how many files are checked
# at once (default: the cores, at most 8). The compilation database is build/lint's, configured
# here with the benchmarks (nothing is built). web/ is compiled only by Emscripten and is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/lint
cores=$(nproc)
jobs=${JOBS:-$((cores > 8 ? 8 : cores))}

if ! command -v clang-tidy >/dev/null; then
    echo "lint: clang-tidy is not installed (scripts/packages/style.list)" >&2
    exit 1
fi
if ! cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DLINKLINGS_BENCHMARKS=ON >"$build_dir.log" 2>&1; then
    echo "lint: cannot configure $build_dir (see $build_dir.log)" >&2
    exit 1
fi

# Every source the database compiles, relative to the tree.
mapfile -t all_sources < <(python3 - "$build_dir/compile_commands.json" "$PWD" <<'EOF'
import json, sys
root = sys.argv[2] + "/"
print("\n".join(sorted({e["file"][len(root):] for e in json.load(open(sys.argv[1])) if e["file"].startswith(root)})))
EOF
)

main_ref() {
    local ref
    for ref in main origin/main; do
        git rev-parse --verify -q "$ref" >/dev/null && { echo "$ref"; return; }
    done
}

changed_files() {
    local base ref commit
    ref=$(main_ref)
    base=$([[ -n $ref ]] && git merge-base HEAD "$ref" 2>/dev/null || true)
    {
        [[ -n $base ]] && git diff --name-only --diff-filter=ACMR "$base" -- '*.h' '*.cpp'
        git ls-files --others --exclude-standard -- '*.h' '*.cpp'
    } | sort -u | while read -r f; do [[ -f $f ]] && echo "$f"; done | grep . && return
    # Nothing changed: the latest commit that touched C++ code, so the check never checks nothing.
    for commit in $(git rev-list --first-parent -n 200 HEAD); do
        files=$(git diff-tree --no-commit-id --name-only -r --root --diff-filter=ACMR "$commit" -- '*.h' '*.cpp' |
            while read -r f; do [[ -f $f ]] && echo "$f"; done)
        [[ -n $files ]] && { echo "$files"; return; }
    done
}

# The sources that check these files: a source itself, a header through its own source and the
# sources that include it.
sources_for() {
    local f
    for f in "$@"; do
        case $f in
        *.cpp) echo "$f" ;;
        *.h)
            [[ -f ${f%.h}.cpp ]] && echo "${f%.h}.cpp"
            grep -rlF --include='*.cpp' --exclude-dir=build --exclude-dir=.git "#include \"$f\"" . | sed 's|^\./||'
            # Headers in the tests are included by their folder-relative name.
            [[ $f == tests/* ]] && grep -rlF --include='*.cpp' "#include \"${f#tests/}\"" tests
            ;;
        esac
    done | sort -u | grep -Fx -f <(printf '%s\n' "${all_sources[@]}") || true
}

if [[ $# -eq 0 ]]; then
    sources=("${all_sources[@]}")
elif [[ $# -eq 1 && $1 == --changed ]]; then
    mapfile -t files < <(changed_files)
    mapfile -t sources < <(sources_for "${files[@]}")
    [[ ${#sources[@]} -eq 0 ]] && sources=("${all_sources[@]}")
else
    mapfile -t sources < <(sources_for "$@")
fi
if [[ ${#sources[@]} -eq 0 ]]; then
    echo "lint: none of these files is compiled in $build_dir" >&2
    exit 1
fi

layers='ads|audio|board|bot|effects|fuzz|game|hud|level|pieces|platform|play|scenes|sim|tests|tools|window'
start=$SECONDS
found=$(printf '%s\n' "${sources[@]}" | xargs -P"$jobs" -n2 clang-tidy -p "$build_dir" --quiet \
    --header-filter="^$PWD/($layers)/" 2>/dev/null | grep -E '(warning|error):' | sed "s|^$PWD/||" | sort -u || true)
if [[ -n $found ]]; then
    echo "$found"
    echo "lint: $(wc -l <<<"$found") finding(s) in ${#sources[@]} files ($((SECONDS - start)) s)"
    exit 1
fi
echo "lint: ${#sources[@]} files, no findings ($((SECONDS - start)) s)"
