#!/usr/bin/env bash
# The house style of the C++ files in one command: the layout of the whole tree
# (scripts/check_format.sh, .clang-format) and clang-tidy's checks, naming among them
# (scripts/lint.sh, .clang-tidy), with lint.sh's arguments: none for the whole tree, --changed,
# or files.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
scripts/check_format.sh || status=1
scripts/lint.sh "$@" || status=1
exit $status
