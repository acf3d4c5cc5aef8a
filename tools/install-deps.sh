#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the missing Debian packages of the named lists, tools/packages-<name>.txt:
#   tools/install-deps.sh run test
# as root, or through sudo. When neither can install them (not root, and sudo missing, not allowed,
# or asking for a password without a terminal to type it on), it names the missing packages, prints
# the command to run as root and exits with status 1. Does nothing when everything is there.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ $# -eq 0 ]]; then
    echo "usage: $0 LIST... (lists: run, test, dev, clang, fresh-root)" >&2
    exit 2
fi
wanted=()
for list in "$@"; do
    file=$here/packages-$list.txt
    if [[ ! -f $file ]]; then
        echo "install-deps.sh: no package list '$list' ($file)" >&2
        exit 2
    fi
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$file")
done

# A package on several of the lists is named once.
missing=()
declare -A seen=()
for pkg in "${wanted[@]}"; do
    [[ -z ${seen[$pkg]:-} ]] || continue
    seen[$pkg]=1
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install=(apt-get install --no-install-recommends "${missing[@]}")
# Prints why the packages cannot be installed and what to do instead, and exits. The command
# updates the package lists first, as the installer itself does: a fresh machine has none yet.
cannot() {
    {
        echo "install-deps.sh: these Debian packages are missing: ${missing[*]}"
        echo "They cannot be installed from here: $1."
        echo "Run this as root, then run the make command again:"
        echo "    apt-get update && ${install[*]}"
    } >&2
    exit 1
}

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        cannot "not root, and sudo is not installed"
    fi
    if ! sudo -n true 2>/dev/null; then
        # sudo wants a password (or refuses this user); it asks on the terminal, if there is one.
        if ! { : </dev/tty; } 2>/dev/null; then
            cannot "not root, and sudo needs a password but there is no terminal to ask it on"
        fi
        sudo -v || cannot "not root, and sudo did not allow this user"
    fi
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" "${install[@]}" -y -q
