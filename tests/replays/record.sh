#!/bin/sh
# Remakes the expected outputs of cases.txt with the simulator given (default build/release's).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sim=${1:-$here/../../build/release/linklings-sim}
cd "$here"
grep -v '^#' cases.txt | grep -v '^$' | while read -r name args; do
    # shellcheck disable=SC2086 # the arguments are words of our own table
    "$sim" --data data $args > "$name.out"
    echo "$name.out"
done
