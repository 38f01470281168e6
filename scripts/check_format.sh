#!/usr/bin/env bash
# The layout of every C++ file in the tree against .clang-format. Exits 1 and names the files that
# differ (clang-format -i FILE puts one right).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "check_format: clang-format is not installed (scripts/packages/style.list)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
differ=$(printf '%s\n' "${files[@]}" | xargs -P4 -n40 clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u || true)
if [[ -n $differ ]]; then
    echo "check_format: these files differ from .clang-format:"
    echo "$differ" | sed 's/^/    /'
    exit 1
fi
echo "check_format: ${#files[@]} files match .clang-format"
