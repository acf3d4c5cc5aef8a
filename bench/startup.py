#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Start-up time and peak memory of the program and of a bare Qt window, seen from the X server.

Both run in alternation on the current display, which is to be a private X server with nothing else
on it and no window manager (bench/run.sh starts one): each pair runs both once, the order swapping
from pair to pair (A B, B A, A B, ...), so that a machine that slows down or speeds up during the run
weighs on both alike.

A run is timed from the spawn to the moment the server's pixels show the window's first complete
frame, read back with GetImage once the window is mapped, a read starting at most every half
millisecond (each takes about a tenth of one):

* the program (bench_startup_window): every card in the list's view in its colours, top to bottom,
  the selected first card with its 2-pixel maroon frame and red face, the others black and white on
  the list's white ground, down to the last card in view; and the _NET_WM_ICON property on the
  window, as a task bar waits for it before it shows the window's button;
* the bare window (bench_startup_bare): the window's background all down its left column, from
  corner to corner, and the dark text of its label in the label's box. It sets no icon: the icon
  is work the program chooses to do, and its cost counts against the program.

The script then closes the window as a window manager's close button does (WM_DELETE_WINDOW) and
waits for the program to end; peak memory is the child's maximum resident set (getrusage). Both
programs run with CARDLIST_BENCH_UNTIL_CLOSED set, which makes them print the moment they saw their
own last paint flushed (CLOCK_MONOTONIC) and wait to be closed; spawn to that moment is the
in-process figure, given beside the one seen from outside.

Prints one JSON object.
"""
import argparse
import json
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error
from Xlib.protocol import event as xevent

POLL_S = 0.0005  # between two reads of the window's pixels
TIMEOUT_S = 10.0  # for a frame, and for the program to end once closed

# The window's layout in 96-dpi units, as tests/x11/xharness.py has it.
WINDOW_SIZE = (679, 478)
LIST_POS = (192, 8)  # the list's view inside the window
VIEW_HEIGHT = 456
CARD_HEIGHT = 50
CARD_GAP = 5
FRAME = 2  # a card's frame, in pixels
LOOK_COLUMN = 45  # a list-x inside every card where nothing but the card's own colour is drawn

RED = (0xFF, 0x00, 0x00)
MAROON = (0x80, 0x00, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)

# The bare window's label, at (200, 20) in bench/startup_bare.cpp, lies inside this box.
LABEL_BOX = (200, 20, 100, 30)


def monotonic_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def list_columns():
    """What the list's first column (the cards' left frames) and its LOOK_COLUMN show, row by row of
    the view, when the first card is selected and none is open."""
    edge, inside = [], []
    for row in range(VIEW_HEIGHT):
        top = (row - CARD_GAP) % (CARD_HEIGHT + CARD_GAP) if row >= CARD_GAP else None
        if top is None or top >= CARD_HEIGHT:
            edge.append(WHITE)
            inside.append(WHITE)
            continue
        first = row < CARD_GAP + CARD_HEIGHT
        frame = MAROON if first else BLACK
        face = RED if first else WHITE
        edge.append(frame)
        inside.append(frame if top < FRAME or top >= CARD_HEIGHT - FRAME else face)
    return edge, inside


def channels(pixels):
    """Red, green and blue of RGB tuples as three byte strings, the way rgb() splits an image."""
    return tuple(bytes(p[i] for p in pixels) for i in range(3))


def rgb(data):
    """Red, green and blue of a 32-bit ZPixmap of depth 24, least significant byte first."""
    return data[2::4], data[1::4], data[0::4]


class Screen:
    """The X server, watched through one connection."""

    def __init__(self):
        self.d = display.Display()
        info = self.d.display.info
        formats = {f.depth: f.bits_per_pixel for f in info.pixmap_formats}
        if self.d.screen().root_depth != 24 or formats.get(24) != 32 or info.image_byte_order != X.LSBFirst:
            sys.exit("startup.py: needs a 24-bit screen read as 32-bit pixels, least significant byte first")
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.icon_atom = self.d.intern_atom("_NET_WM_ICON")
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.delete_window = self.d.intern_atom("WM_DELETE_WINDOW")
        self.expected_edge = channels(list_columns()[0])
        self.expected_inside = channels(list_columns()[1])

    def events(self, wait_s):
        """The events that came, after waiting up to wait_s for the first."""
        if not self.d.pending_events():
            select.select([self.d.fileno()], [], [], wait_s)
        found = []
        while self.d.pending_events():
            found.append(self.d.next_event())
        return found

    def image(self, window, x, y, width, height):
        return rgb(window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data)

    def has_icon(self, window):
        prop = window.get_property(self.icon_atom, X.AnyPropertyType, 0, 0)
        return prop is not None and prop.property_type != X.NONE

    def cards_shown(self, window):
        x, y = LIST_POS
        return (self.image(window, x + LOOK_COLUMN, y, 1, VIEW_HEIGHT) == self.expected_inside
                and self.image(window, x, y, 1, VIEW_HEIGHT) == self.expected_edge)

    def label_shown(self, window):
        # Two reads, as for the cards: the window's left column, all background, then the label.
        red, green, blue = self.image(window, 0, 0, 1, WINDOW_SIZE[1])
        ground = (red[0], green[0], blue[0])
        if max(ground) == 0 or (red, green, blue) != tuple(bytes([c]) * WINDOW_SIZE[1] for c in ground):
            return False  # not drawn yet: a fresh window shows the black of the screen beneath
        red, green, blue = self.image(window, *LABEL_BOX)
        return any(max(p) < 128 for p in zip(red, green, blue))

    def close(self, window):
        message = xevent.ClientMessage(window=window, client_type=self.protocols,
                                       data=(32, [self.delete_window, X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.d.flush()


def run_once(screen, command, kind):
    """One run: (ms from the spawn to the frame on the screen, ms from the spawn to the program's own
    sight of it, peak resident KiB)."""
    screen.events(0)  # what the last run left
    env = dict(os.environ, CARDLIST_BENCH_UNTIL_CLOSED="1")
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = monotonic_ns()
        child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err, env=env)

        def fail(what):
            if child.poll() is None:
                child.kill()
                child.wait()
            err.seek(0)
            sys.exit(f"{command[0]}: {what}: {err.read().decode(errors='replace').strip()}")

        deadline = time.monotonic() + TIMEOUT_S
        window = None
        while window is None:
            for ev in screen.events(0.01):
                if ev.type == X.MapNotify and not ev.override:
                    window = ev.window
            if window is None and (child.poll() is not None or time.monotonic() > deadline):
                fail("no window was mapped")
        geometry = window.get_geometry()
        if (geometry.width, geometry.height) != WINDOW_SIZE:
            fail(f"the window is {geometry.width}x{geometry.height}, not {WINDOW_SIZE[0]}x{WINDOW_SIZE[1]}")

        icon = kind == "baseline"  # the bare window sets none
        seen = None
        while seen is None:
            polled = monotonic_ns()
            try:
                icon = icon or screen.has_icon(window)
                drawn = screen.cards_shown(window) if kind == "program" else screen.label_shown(window)
            except error.XError:
                drawn = False  # unmapped again, or gone
            if icon and drawn:
                seen = monotonic_ns()
                break
            if child.poll() is not None or time.monotonic() > deadline:
                fail("the window never showed its first complete frame" + ("" if icon else " with its icon"))
            time.sleep(max(0.0, POLL_S - (monotonic_ns() - polled) / 1e9))

        screen.close(window)
        while True:
            pid, status, usage = os.wait4(child.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline + TIMEOUT_S:
                fail("did not end when its window was closed")
            time.sleep(0.001)
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            fail(f"exited with {code}")
        # The window has to be gone from the server before the next run maps one in its place: a
        # window shows what lies beneath it until it is drawn.
        while not any(ev.type == X.DestroyNotify and ev.window.id == window.id for ev in screen.events(0.01)):
            if time.monotonic() > deadline + 2 * TIMEOUT_S:
                fail("its window stayed on the server")
        out.seek(0)
        marks = [line.split()[1] for line in out.read().decode().splitlines()
                 if line.startswith("first-frame ")]
        if not marks:
            fail("printed no first-frame line")
    return (seen - start) / 1e6, (int(marks[0]) - start) / 1e6, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pairs", type=int, default=40)
    parser.add_argument("--warmup", type=int, default=3, help="untimed pairs first")
    parser.add_argument("program")
    parser.add_argument("baseline")
    args = parser.parse_args()

    screen = Screen()
    commands = {"program": [args.program], "baseline": [args.baseline]}
    for _ in range(args.warmup):
        for name, command in commands.items():
            run_once(screen, command, name)

    seen = {name: [] for name in commands}
    inside = {name: [] for name in commands}
    memory = {name: [] for name in commands}
    for pair in range(args.pairs):
        order = ["program", "baseline"] if pair % 2 == 0 else ["baseline", "program"]
        for name in order:
            screen_ms, own_ms, kib = run_once(screen, commands[name], name)
            seen[name].append(screen_ms)
            inside[name].append(own_ms)
            memory[name].append(kib)

    def ratio(times):
        return statistics.median(p / b for p, b in zip(times["program"], times["baseline"]))

    result = {
        "pairs": args.pairs,
        "poll_ms": POLL_S * 1000,
        # Spawn to the first complete frame on the screen: the figure the goal is judged on.
        "time_ms": {name: statistics.median(values) for name, values in seen.items()},
        "time_ratio": ratio(seen),
        # Spawn to the program's own sight of its last paint flushed, in the same runs.
        "in_process_ms": {name: statistics.median(values) for name, values in inside.items()},
        "in_process_ratio": ratio(inside),
        # How long after that the server's pixels showed it, polling included.
        "lag_ms": {name: statistics.median(s - i for s, i in zip(seen[name], inside[name]))
                   for name in commands},
        "maxrss_kib": {name: statistics.median(values) for name, values in memory.items()},
        "samples_ms": seen,
        "in_process_samples_ms": inside,
    }
    json.dump(result, sys.stdout)
    print()


if __name__ == "__main__":
    main()
