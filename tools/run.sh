#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the program on $DISPLAY. Without a display it starts it on a virtual one, saves a
# screenshot of its window and prints the screenshot's path.
set -euo pipefail

program=$1
if [[ -n ${DISPLAY:-} ]]; then
    exec "$program"
fi

shot=${CARDLIST_SCREENSHOT:-$PWD/cardlist-screenshot.png}
runtime=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$runtime"' EXIT

exec 3> "$runtime/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $runtime/displayfd ]] && break
    sleep 0.05
done
DISPLAY=:$(head -n1 "$runtime/displayfd")
export DISPLAY
export XDG_RUNTIME_DIR=$runtime

"$program" &
app=$!
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1 || true)
    [[ -n $window ]] && break
    sleep 0.1
done
if [[ -z ${window:-} ]]; then
    echo "The window did not appear." >&2
    exit 1
fi
# The colour of the window's pixel at x, y, as #RRGGBB.
pixel() {
    import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1
}
# Card 0 (its inside at 237,38 in the window) is red once the window is painted.
for _ in $(seq 100); do
    [[ $(pixel 237 38 || true) == '#FF0000' ]] && break
    sleep 0.1
done
if [[ $(pixel 237 38 || true) != '#FF0000' ]]; then
    echo "The window was not painted." >&2
    exit 1
fi
import -window "$window" "$shot"
echo "No display: the program ran on a virtual display; its window is in $shot"
