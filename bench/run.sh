#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks of a build and prints each figure with its goal: start-up, up to the first
# complete frame as the X server's pixels show it, and peak memory against a bare Qt window on a
# private Xvfb (bench/startup.py), and the cost of building the list and of one interaction with
# it, offscreen, for lists from 31 to 100,000 cards (31 and 10,000 also pinned to one CPU, for
# comparison), each in turn with the same steps on the same list built as a QListView
# over a list model (bench_listview), for the ratio of the two. Writes bench.md and
# bench-interactions.png into OUT-DIR, by default BUILD-DIR/bench-results: `make bench` leaves the
# checkout as it was, `make bench-docs` writes the committed docs/. Builds nothing: both build first.
#
#   bench/run.sh BUILD-DIR [OUT-DIR]
#
# CARDLIST_BENCH_PAIRS (default 40) sets the number of start-up pairs, CARDLIST_BENCH_RUNS
# (default 3) the number of runs of the interaction benchmark for each list length.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD-DIR [OUT-DIR]}
out=${2:-$build/bench-results}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3 # Debian's, with matplotlib
pairs=${CARDLIST_BENCH_PAIRS:-40}
runs=${CARDLIST_BENCH_RUNS:-3}

bin=$build/bench
for program in bench_startup_window bench_startup_bare bench_interactions bench_listview; do
    if [[ ! -x $bin/$program ]]; then
        echo "bench/run.sh: $bin/$program is missing; build with CARDLIST_BENCH=ON (make bench)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/cardlist-bench.XXXXXX")
xvfb=
cleanup() {
    if [[ -n $xvfb ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# The programs' environment is the same for both sides of each comparison and free of the caller's
# Qt settings.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_STYLE_OVERRIDE QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# A private X server; -displayfd tells the display number it found free.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
if [[ ! -s $work/display ]]; then
    echo "bench/run.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
display=$(head -n1 "$work/display")
export DISPLAY=:$display

echo "Start-up: $pairs pairs of runs on display $DISPLAY, watched from the server ..."
"$python" "$here/startup.py" --pairs "$pairs" --warmup 3 \
    "$bin/bench_startup_window" "$bin/bench_startup_bare" >"$work/startup.json"
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=
unset DISPLAY

echo "Interactions: $runs runs for each list length, offscreen, the program's and a list view's in turn ..."
# Repetitions per run: fewer for the long lists, whose steps take longer (an expand at 1,000,000
# cards some tens of ms, building it under a second). The two programs take turns, so that both see
# the same load on the machine and their ratio is a fair one.
for entry in 31:300 100:300 1000:150 3000:80 10000:40 100000:30 1000000:10; do
    cards=${entry%%:*}
    repetitions=${entry##*:}
    for _ in $(seq "$runs"); do
        QT_QPA_PLATFORM=offscreen "$bin/bench_interactions" "$cards" "$repetitions" >>"$work/interactions.jsonl"
        QT_QPA_PLATFORM=offscreen "$bin/bench_listview" "$cards" "$repetitions" >>"$work/listview.jsonl"
    done
done

# The same on one CPU: on a busy machine, handing parts of a paint to Qt's thread pool and waiting
# for them can take longer than the paint itself; the pinned run shows the cost without that.
if command -v taskset >/dev/null; then
    echo "Interactions pinned to one CPU: 31 and 10,000 cards ..."
    for entry in 31:300 10000:40; do
        for _ in $(seq "$runs"); do
            QT_QPA_PLATFORM=offscreen taskset -c 0 "$bin/bench_interactions" "${entry%%:*}" "${entry##*:}" \
                >>"$work/pinned.jsonl"
        done
    done
fi

echo
mkdir -p "$out"
pinned=()
[[ -s $work/pinned.jsonl ]] && pinned=(--pinned "$work/pinned.jsonl")
"$python" "$here/report.py" --startup "$work/startup.json" --interactions "$work/interactions.jsonl" \
    --listview "$work/listview.jsonl" "${pinned[@]}" \
    --plot "$out/bench-interactions.png" --markdown "$out/bench.md"
