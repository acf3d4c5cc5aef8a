#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshot: starts the program on a private virtual display, opens and selects
# the fourth card with a click on its button and saves the window to docs/screenshot.png.
# Builds nothing.
#
# Usage: tools/screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/src/cardlist)
#   OUTPUT   the PNG to write (default: docs/screenshot.png)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath "${1:-$repo/build/src/cardlist}")
output=${2:-$repo/docs/screenshot.png}
if [[ ! -x $program ]]; then
    echo "No program at $program; build it first." >&2
    exit 1
fi

work=$(mktemp -d)
cleanup() {
    [[ -n ${app:-} ]] && kill "$app" 2>/dev/null
    [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a command until it succeeds, for at most ten seconds.
wait_for() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    echo "Gave up waiting for: $*" >&2
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" >/dev/null 2>&1 &
xvfb=$!
wait_for test -s "$work/display"
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

mkdir -m 0700 "$work/runtime" "$work/home"
env -i DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LANG=C.UTF-8 PATH="$PATH" \
    "$program" >/dev/null 2>&1 &
app=$!

find_window() {
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1) && [[ -n $window ]]
}
wait_for find_window

# The colour of the window's pixel at x, y, as #RRGGBB.
pixel() {
    import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1
}
is() { [[ $(pixel "$1" "$2") == "$3" ]]; }

# In the window: the list starts at 192,8; card n's top is 5 + 55n in it; a card's button is at
# 394,8 (32x32) in the card. Card 0 is red once the list is drawn.
wait_for is 237 38 '#FF0000'
xdotool mousemove --window "$window" 602 202 click 1
# Card 3 turns red and grows to 250 pixels: card 4's frame moves down to 425 in the list.
wait_for is 237 203 '#FF0000'
wait_for is 192 433 '#000000'
# The pointer leaves the window, and the button its hover look: it matches card 2's button again.
xdotool mousemove 0 0
same_buttons() { [[ $(pixel 591 136) == $(pixel 591 191) ]]; }
wait_for same_buttons

mkdir -p "$(dirname "$output")"
import -window "$window" "$work/shot.png"
# Without the creation time in it, the picture changes only when the window does.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$output"
echo "$output"
