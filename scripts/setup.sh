#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Every scripts/packages/*.list is always installed; scripts/setup.sh NAME ... also installs the
# optional sets scripts/packages/extra/NAME.list (a benchmark's or the web build's tools).
# One package a line; '#' starts a comment. Safe to run again: when everything is there it
# changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/packages/*.list)
for extra in "$@"; do
    file="scripts/packages/extra/$extra.list"
    if [ ! -f "$file" ]; then
        echo "setup: no package set named '$extra' ($file)" >&2
        exit 2
    fi
    lists+=("$file")
done

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "${lists[@]}" | grep -v '^$' | sort -u)

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all build packages are installed"
    exit 0
fi

echo "setup: installing ${missing[*]}"
apt_install=(apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends)
if [ "$(id -u)" -eq 0 ]; then
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive "${apt_install[@]}" "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    sudo DEBIAN_FRONTEND=noninteractive "${apt_install[@]}" "${missing[@]}"
else
    echo "setup: cannot install packages: run as root or with password-less sudo, or install: ${missing[*]}" >&2
    exit 1
fi
