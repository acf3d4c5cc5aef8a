#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Follows the README on a fresh machine of a Debian release: makes a minimal root of the release
# (debootstrap --variant=minbase, with make, from this machine's Debian mirror, with the release's
# updates and security suites), puts a clean clone of this checkout's HEAD into /root/cardlist
# there, and runs `make run`, then `make test`, in it as root. Reports each command's result and
# time, and the packages each installed with their download size.
#
#   tools/fresh-root.sh [--keep] RELEASE    e.g. bookworm, trixie
#
# Everything lands in build-fresh-root/RELEASE/ of the checkout: the logs, make run's screenshot,
# report.txt, and root/ while it runs (removed at the end unless --keep). Needs root; installs
# tools/packages-fresh-root.txt first. Exits with 0 when both commands passed.
#
# The work runs in mount and PID namespaces of its own: the root's /proc, /sys, /dev and /run are
# mounted only there, and every process started in the root ends with the namespace, so nothing is
# left mounted or running when the script ends, whichever way it ends.
set -euo pipefail

checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
keep=
if [[ ${1:-} == --keep ]]; then
    keep=1
    shift
fi
release=${1:-}
if [[ -z $release || $# -ne 1 ]]; then
    echo "usage: $0 [--keep] RELEASE (a Debian release's code name: bookworm, trixie)" >&2
    exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
    echo "fresh-root.sh: debootstrap and chroot need root" >&2
    exit 2
fi
out=$checkout/build-fresh-root/$release
root=$out/root
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# In the namespaces: builds the root, mounts what the commands need and runs them. Each step
# appends "name status seconds" to steps.txt; the report is written outside.
if [[ ${CARDLIST_FRESH_ROOT_INSIDE:-} == 1 ]]; then
    step() {
        local name=$1 start status
        shift
        start=$(date +%s)
        echo "== $name: $*"
        set +e
        "$@" >"$out/$name.log" 2>&1
        status=$?
        set -e
        echo "$name $status $(($(date +%s) - start))" >>"$out/steps.txt"
        echo "   status $status after $(($(date +%s) - start)) s; log: $out/$name.log"
        return "$status"
    }
    in_root() {
        # A new user's login: root's home, the system's PATH, no display, no locale set (minbase
        # has none), no terminal.
        chroot "$root" /usr/bin/env -i HOME=/root PATH="$path" SHELL=/bin/bash \
            /bin/bash -c "cd /root/cardlist && $1" </dev/null
    }
    mount --make-rprivate /
    step debootstrap debootstrap --variant=minbase --include=make "$release" "$root" "$MIRROR"
    cat >"$root/etc/apt/sources.list" <<EOF
deb $MIRROR $release main
deb $MIRROR $release-updates main
deb $SECURITY_MIRROR $release-security main
EOF
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=0755 tmpfs "$root/run"
    git clone -q --no-hardlinks "$checkout" "$root/root/cardlist"
    git -C "$root/root/cardlist" checkout -q --detach "$COMMIT"
    # What each command installed: the number of packages and apt's download size.
    chroot "$root" dpkg-query -W -f='${Package}\n' >"$out/packages-minbase.txt"
    status=0
    step make-run in_root "make run" || status=1
    chroot "$root" dpkg-query -W -f='${Package}\n' >"$out/packages-run.txt"
    cp "$root/root/cardlist/cardlist-screenshot.png" "$out/screenshot.png" 2>/dev/null || true
    step make-test in_root "make test" || status=1
    chroot "$root" dpkg-query -W -f='${Package}\n' >"$out/packages-test.txt"
    exit "$status"
fi

"$checkout/tools/install-deps.sh" fresh-root

# This machine's Debian mirror and security mirror, as its apt sources name them.
targets=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' | sort -u)
host=$(. /etc/os-release && echo "$VERSION_CODENAME")
MIRROR=$(awk -v r="$host" '$2 == r { print $1; exit }' <<<"$targets")
SECURITY_MIRROR=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$targets")
if [[ -z $MIRROR || -z $SECURITY_MIRROR ]]; then
    echo "fresh-root.sh: no Debian mirror for $host and its security suite in the apt sources:" >&2
    echo "$targets" >&2
    exit 1
fi
COMMIT=$(git -C "$checkout" rev-parse HEAD)
export MIRROR SECURITY_MIRROR COMMIT

rm -rf "$out"
mkdir -p "$out"
inside=
cleanup() {
    # unshare ignores SIGTERM while it waits. Killed, it has the namespace's first process killed
    # (--kill-child), which takes every other process of the namespace with it, and the mounts go
    # with the namespace; the root is removed once that first process is gone.
    if [[ -n $inside ]] && kill -0 "$inside" 2>/dev/null; then
        local first
        first=$(cat "/proc/$inside/task/$inside/children" 2>/dev/null || true)
        kill -KILL "$inside" 2>/dev/null || true
        wait "$inside" 2>/dev/null || true
        for pid in $first; do
            for _ in $(seq 100); do
                [[ -e /proc/$pid ]] || break
                sleep 0.1
            done
        done
    fi
    if [[ -z $keep ]]; then
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

echo "Fresh $release root from $MIRROR and $SECURITY_MIRROR, commit $COMMIT, in $out"
set +e
CARDLIST_FRESH_ROOT_INSIDE=1 unshare --mount --pid --fork --kill-child "$0" "$release" &
inside=$!
wait "$inside"
status=$?
inside=
set -e

# The report: each step's result and time; the packages of each command, counted in the root
# before and after it, with the size apt said it would download.
count() { [[ -f $out/$1 ]] && wc -l <"$out/$1" || echo 0; }
download() {
    sed -n 's/^Need to get \([0-9.,]* [kMG]\?B\)\( of archives\|\/\).*/\1/p' "$out/$1" 2>/dev/null | tail -n1
}
{
    echo "Debian $release ($(cat "$root/etc/debian_version" 2>/dev/null || echo '?')), commit $COMMIT"
    [[ -f $out/steps.txt ]] || echo "no step ran"
    while read -r name step_status seconds; do
        result=passed
        [[ $step_status == 0 ]] || result="FAILED (status $step_status)"
        line="$name: $result in $((seconds / 60)) min $((seconds % 60)) s"
        case $name in
        debootstrap) line+=", $(count packages-minbase.txt) packages" ;;
        make-run) line+=", installed $(($(count packages-run.txt) - $(count packages-minbase.txt))) packages, $(download make-run.log) download" ;;
        make-test) line+=", installed $(($(count packages-test.txt) - $(count packages-run.txt))) more packages, $(download make-test.log) download" ;;
        esac
        echo "$line"
        if [[ $name == make-test && -f $out/make-test.log ]]; then
            grep -E '^[0-9]+% tests passed|^make: \*\*\*|^Suites that failed' "$out/make-test.log" | sed 's/^/    /' || true
        fi
    done < <(cat "$out/steps.txt" 2>/dev/null)
    [[ -s $out/screenshot.png ]] && echo "make run's screenshot: $out/screenshot.png"
} | tee "$out/report.txt"
exit "$status"
