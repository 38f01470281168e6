#!/usr/bin/env bash
# The house style of the C++ files: clang-format's layout (.clang-format) and clang-tidy's naming
# rules (.clang-tidy). Exits 1 when a file breaks a rule, listing what it found.
#
#   scripts/check_style.sh            the lines changed since main (or since the last commit), and
#                                     the names in the files that hold them
#   scripts/check_style.sh --all      the whole tree
#   scripts/check_style.sh FILE...    these files
#
# Naming needs a compilation database: BUILD_DIR (default build/asan) with compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build/asan}

for tool in clang-format clang-tidy; do
    if ! command -v "$tool" >/dev/null; then
        echo "check_style: $tool is not installed (scripts/packages/style.list); skipped" >&2
        exit 0
    fi
done

if [[ $# -eq 1 && $1 == --all ]]; then
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
elif [[ $# -gt 0 ]]; then
    files=("$@")
else
    base=$(git merge-base HEAD main 2>/dev/null || git rev-parse --verify -q HEAD~1 || true)
    changed_lines_only=1
    mapfile -t files < <({ [[ -n $base ]] && git diff --name-only --diff-filter=ACMR "$base" -- '*.h' '*.cpp';
                           git ls-files --others --exclude-standard -- '*.h' '*.cpp'; } | sort -u)
fi
existing=()
for f in "${files[@]}"; do [[ -f $f ]] && existing+=("$f"); done
if [[ ${#existing[@]} -eq 0 ]]; then
    echo "check_style: no C++ files to check"
    exit 0
fi

status=0
if [[ -n ${changed_lines_only:-} && -n ${base:-} ]]; then
    # Only what changed is held to the layout, so a small edit never asks for a whole file.
    layout=$(git clang-format --diff --extensions h,cpp "$base" -- "${existing[@]}" 2>&1 || true)
    grep -qE 'did not modify|no modified files' <<<"$layout" && layout=
else
    layout=$(clang-format --dry-run "${existing[@]}" 2>&1 | grep 'warning:' | cut -d: -f1 | sort | uniq -c || true)
fi
if [[ -n $layout ]]; then
    echo "check_style: layout differs from .clang-format (clang-format -i FILE shows how):"
    echo "$layout"
    status=1
fi

# A header is checked through the source files of its name; sources outside the database
# (a file not yet built) are left out.
sources=()
for f in "${existing[@]}"; do
    source=${f%.h}.cpp
    [[ -f $source ]] && grep -q "\"file\": \"$PWD/$source\"" "$build_dir/compile_commands.json" 2>/dev/null &&
        sources+=("$source")
done
if [[ ${#sources[@]} -gt 0 ]]; then
    mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
    layers='ads|audio|board|bot|effects|game|hud|level|pieces|platform|play|scenes|sim|tests|tools|window'
    naming=$(printf '%s\n' "${sources[@]}" | xargs -P4 -n8 clang-tidy -p "$build_dir" --quiet \
        --checks='-*,readability-identifier-naming' --header-filter="^$PWD/($layers)/" 2>/dev/null |
        grep 'warning:' | sort -u || true)
    if [[ -n $naming ]]; then
        echo "check_style: names break the rules of .clang-tidy:"
        echo "$naming"
        status=1
    fi
fi
[[ $status -eq 0 ]] && echo "check_style: ${#existing[@]} files keep the house style"
exit $status
