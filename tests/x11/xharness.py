# SPDX-License-Identifier: MIT
"""Drives the real program on a private X server, as a person and a window manager would.

XServer starts an Xvfb (optionally with openbox and an Xft.dpi resource), App starts the program
on it with a clean environment and finds its window, and Window gives real input through XTEST
and reads pixels, geometry and properties back from the server. Everything started here is
stopped again when the test ends, also when it fails, and is killed by the kernel when the test's
process dies without cleaning up (a ctest timeout kills it with SIGKILL).
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from Xlib import XK, X, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

# The window's layout in 96-dpi units.
WINDOW_POS = (335, 30)
WINDOW_SIZE = (679, 478)
LIST_POS = (192, 8)  # the list's top left corner inside the window
LIST_SIZE = (466, 456)
VIEW_HEIGHT = 456
CARD_COUNT = 31
CARD_WIDTH = 434
CARD_HEIGHT = 50
OPEN_HEIGHT = 250
CARD_GAP = 5
BUTTON_RECT = (394, 8, 32, 32)  # the expand button inside a card
TITLE_RECT = (50, 12, 336, 30)  # the title label inside a card
ICON_RECT = (8, 8, 32, 32)  # the icon slot inside a card

RED = (0xFF, 0x00, 0x00)
MAROON = (0x80, 0x00, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)

# X11 window states (ICCCM 4.1.3.1).
NORMAL_STATE = 1
ICONIC_STATE = 3

DEFAULT_TIMEOUT = 10.0
START_TIMEOUT = 30.0
LOOK_COLUMN = 45  # a list-x inside every card where nothing but the card's own colour is drawn


# What the list should show. A layout is [(list top, height)] for every card; the view shows the
# list's rows [scroll, scroll + VIEW_HEIGHT).

def card_top(n):
    """List-y of card n's top while every card is closed."""
    return CARD_GAP + (CARD_HEIGHT + CARD_GAP) * n


_NAMES = {RED: "red", MAROON: "maroon", WHITE: "white", BLACK: "black"}


def look(frame, fill):
    """How a card looks, e.g. "red/maroon" for the selected one; a colour without a name is shown as
    its value. fill is None when the card shows too few rows to have an inside."""
    def name(rgb):
        return _NAMES.get(rgb, "#%02x%02x%02x" % rgb)
    return name(frame) if fill is None else f"{name(fill)}/{name(frame)}"


def closed_layout():
    """The layout while every card is closed."""
    return [(card_top(n), CARD_HEIGHT) for n in range(CARD_COUNT)]


def opened_layout(n):
    """The layout after card n was opened from closed_layout()."""
    return [(top + (OPEN_HEIGHT - CARD_HEIGHT if i > n else 0), OPEN_HEIGHT if i == n else height)
            for i, (top, height) in enumerate(closed_layout())]


def expected_cards(layout, selected, scroll=0):
    """What visible_cards() shows for a layout scrolled by scroll with card selected chosen."""
    cards = []
    for n, (top, height) in enumerate(layout):
        t, b = max(top - scroll, 0), min(top + height - scroll, VIEW_HEIGHT)
        if t < b:
            frame = MAROON if n == selected else BLACK
            fill = (RED if n == selected else WHITE) if b - t > 4 else None
            cards.append((t, b, look(frame, fill)))
    return cards


def scrolled_into_view(scroll, top, bottom):
    """The list's scroll position after a card at list rows [top, bottom) is scrolled just into view."""
    if top < scroll:
        return top
    if bottom > scroll + VIEW_HEIGHT:
        return top if bottom - top > VIEW_HEIGHT else bottom - VIEW_HEIGHT
    return scroll


def is_dark(rgb):
    """A pixel of black text, antialiased edges included, on a red, white or grey ground."""
    return max(rgb) < 128


def card_point(n, x, y, layout=None, scroll=0):
    """Window coordinates of the point (x, y) inside card n."""
    top = (layout or closed_layout())[n][0]
    return LIST_POS[0] + x, LIST_POS[1] + top - scroll + y


def program_path():
    """The program under test, from $CARDLIST."""
    path = os.environ.get("CARDLIST")
    if not path:
        raise RuntimeError("set CARDLIST to the program's path")
    return path


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, interval=0.01):
    """Polls predicate until it returns a true value, which is returned; None on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)


def wait_for(predicate, what, timeout=DEFAULT_TIMEOUT, pump=None):
    """Like wait_until, but fails naming what it waited for; pump, when given, runs before each try."""
    def ready():
        if pump:
            pump()
        return predicate()
    value = wait_until(ready, timeout)
    if not value:
        raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
    return value


_PR_SET_PDEATHSIG = 1  # from <linux/prctl.h>
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """Has the kernel send SIGKILL to the calling process when its parent dies. As preexec_fn of a
    Popen, it ties a child to the test. The kernel sends it when the thread that forked ends, not
    the process: these tests start everything from their main thread."""
    if _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_PDEATHSIG) failed")


class XServer:
    """A private Xvfb on a display number it picks itself, with optional openbox and Xft.dpi, and a
    session bus for its clients (bus_address), on which a test may start other services too."""

    def __init__(self, screen="1280x1024x24", wm=False, dpi=None):
        self.screen = screen
        self.wm = wm
        self.dpi = dpi
        self.xvfb = None
        self.openbox = None
        self.bus = None
        self.name = None
        self.display = None
        self.home = None
        self.bus_address = None

    def start(self):
        self.home = tempfile.mkdtemp(prefix="cardlist-x11-")
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True, preexec_fn=die_with_parent)
            os.close(write_end)
            write_end = None
            number = b""
            with os.fdopen(read_end, "rb") as pipe:
                read_end = None
                number = pipe.readline().strip()
            if not number:
                raise RuntimeError("Xvfb did not report a display number")
        finally:
            for fd in (read_end, write_end):
                if fd is not None:
                    os.close(fd)
        self.name = ":" + number.decode()
        self.display = display.Display(self.name)
        if not self.display.has_extension("XTEST"):
            raise RuntimeError("the X server has no XTEST extension")
        # A session bus of the server's own. Without any, the program's D-Bus library starts one
        # through dbus-launch, which outlives the test. The daemon stays a child of the test, so
        # that it gets the death signal too; it prints its address once it listens.
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home},
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True,
            preexec_fn=die_with_parent)
        self.bus_address = self.bus.stdout.readline().strip()
        self.bus.stdout.close()
        if not self.bus_address:
            raise RuntimeError("dbus-daemon did not report its address")
        if self.dpi is not None:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n".encode(),
                           env=self.env(), check=True)
        if self.wm:
            self.openbox = subprocess.Popen(
                ["openbox", "--sm-disable"], env=self.env(), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, start_new_session=True, preexec_fn=die_with_parent)
            if not wait_until(self._wm_running):
                raise RuntimeError("openbox did not start")
        return self

    def _wm_running(self):
        # openbox announces itself (_NET_SUPPORTING_WM_CHECK) early in its start-up; it sets its
        # theme property once its configuration is loaded, just before it manages windows. A
        # window mapped in between can stay unmapped, so both are awaited.
        root = self.display.screen().root
        check = root.get_full_property(self.display.intern_atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
        theme = root.get_full_property(self.display.intern_atom("_OB_THEME"), X.AnyPropertyType)
        return check is not None and len(check.value) > 0 and theme is not None

    def env(self):
        """A clean environment for a client of this server, with a HOME of its own."""
        return {"DISPLAY": self.name, "HOME": self.home, "LANG": "C.UTF-8",
                "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                "DBUS_SESSION_BUS_ADDRESS": self.bus_address}

    @property
    def root(self):
        return self.display.screen().root

    def atom(self, name):
        return self.display.intern_atom(name)

    def kill(self, sig=signal.SIGKILL):
        """Ends the X server with sig: SIGKILL as in a crash, SIGTERM as at the end of a session."""
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
            self.display = None
        if self.xvfb is not None and self.xvfb.poll() is None:
            os.killpg(self.xvfb.pid, sig)
            self.xvfb.wait(timeout=10)

    def stop(self):
        if self.openbox is not None and self.openbox.poll() is None:
            os.killpg(self.openbox.pid, signal.SIGTERM)
            try:
                self.openbox.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.openbox.pid, signal.SIGKILL)
                self.openbox.wait()
        self.kill(signal.SIGTERM)
        if self.bus is not None:
            if self.bus.poll() is None:
                self.bus.terminate()
                try:
                    self.bus.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    self.bus.kill()
                    self.bus.wait()
            self.bus = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None


class App:
    """The program running on an XServer, with a private XDG_RUNTIME_DIR and HOME, and the
    variables of extra_env on top (None unsets one); args are its command-line arguments."""

    def __init__(self, server, program=None, extra_env=None, args=()):
        self.server = server
        self.program = program or program_path()
        self.extra_env = dict(extra_env or {})
        self.args = list(args)
        self.process = None
        self.runtime = None
        self.window = None
        self.log = None

    def launch(self):
        """Starts the program without waiting for anything."""
        self.runtime = tempfile.mkdtemp(prefix="cardlist-runtime-")  # created 0700
        env = self.server.env()
        env["XDG_RUNTIME_DIR"] = self.runtime
        env.update(self.extra_env)
        env = {name: value for name, value in env.items() if value is not None}
        # Output goes to a file: a pipe read only at the end could fill up and stall the program.
        self.log = open(os.path.join(self.runtime, "output.log"), "w+b")
        self.process = subprocess.Popen([self.program, *self.args], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True,
                                        preexec_fn=die_with_parent)
        return self

    def start(self):
        """Starts the program and waits until its window is mapped and painted."""
        self.launch()
        # A loaded machine can be slow to start a program and map its window.
        xid = wait_until(self._find_window, timeout=START_TIMEOUT)
        if not xid:
            raise AssertionError(f"no mapped window named Form1 appeared in {START_TIMEOUT:.0f} s; the "
                                 f"program is still running; the server's named windows: {self._window_names()}; "
                                 f"program output so far: {self._log_text()!r}")
        self.window = Window(self.server, xid)
        if not wait_until(self.window.is_painted):
            raise AssertionError("the window was mapped but never painted")
        return self

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program exited with {self.process.returncode} before its window "
                                 f"appeared; output: {self.output()}")
        return self.mapped_window()

    def mapped_window(self):
        """The id of a mapped window named Form1 on the server, None when there is none."""
        try:
            return self._search(self.server.root)
        except error.XError:
            return None  # a window went away while the tree was read

    def _window_names(self):
        """(name, map state) of every named window on the server, to tell what was there instead."""
        names = []

        def walk(parent):
            for child in parent.query_tree().children:
                names.append((child.get_wm_name(), child.get_attributes().map_state))
                walk(child)
        try:
            walk(self.server.root)
        except error.XError:
            pass
        return [n for n in names if n[0]]

    def _search(self, parent):
        for child in parent.query_tree().children:
            if child.get_wm_name() == "Form1" and child.get_attributes().map_state == X.IsViewable:
                return child.id
            found = self._search(child)
            if found:
                return found
        return None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """The exit status once the program has ended, None when it is still running after timeout."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        """What the program printed, once it has ended."""
        if self.process is None or self.process.poll() is None:
            return ""
        return self._log_text()

    def output_so_far(self):
        """What the program has printed up to now, while it may still run."""
        return self._log_text()

    def _log_text(self):
        # Read through a file of its own: the program writes through the log's file offset.
        if self.log is None:
            return ""
        with open(self.log.name, "rb") as log:
            return log.read().decode(errors="replace")

    def stop(self):
        if self.process is not None:
            if self.process.poll() is None:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        if self.log is not None:
            self.log.close()
            self.log = None
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
            self.runtime = None


class Window:
    """The program's top-level window as seen from outside: input, pixels, geometry, properties."""

    def __init__(self, server, xid):
        self.server = server
        self.d = server.display
        self.xid = xid
        self.win = self.d.create_resource_object("window", xid)

    # Geometry and properties

    def geometry(self):
        """(x, y, width, height) of the client area, x and y on the root window."""
        g = self.win.get_geometry()
        origin = self.server.root.translate_coords(self.win, 0, 0)
        return (origin.x, origin.y, g.width, g.height)

    def property(self, name, kind=X.AnyPropertyType):
        prop = self.win.get_full_property(self.server.atom(name), kind)
        return None if prop is None else prop.value

    def wm_state(self):
        value = self.property("WM_STATE")
        return None if value is None or len(value) == 0 else value[0]

    def is_painted(self):
        """Whether the program has drawn the window: a fresh window shows black until then, and Qt
        draws the whole window at once."""
        _, _, width, height = self.geometry()
        try:
            return self.is_viewable() and BLACK not in (self.pixel(2, 2), self.pixel(width - 3, height - 3))
        except error.BadMatch:
            return False  # unmapped again while being read

    def is_viewable(self):
        return self.win.get_attributes().map_state == X.IsViewable

    # Pixels

    def area(self, x, y, width, height):
        """An Image of the window's pixels in the given rectangle of window coordinates."""
        raw = self.win.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image(raw.data, width, height, x, y)

    def pixel(self, x, y):
        return self.area(x, y, 1, 1).at(x, y)

    # The list, read from the screen

    def list_column(self, list_x):
        """The colours down the list's view at list-x list_x, one per view row."""
        x = LIST_POS[0] + list_x
        column = self.area(x, LIST_POS[1], 1, VIEW_HEIGHT)
        return [column.at(x, LIST_POS[1] + row) for row in range(VIEW_HEIGHT)]

    def visible_cards(self):
        """The cards the view shows, top to bottom, as (top, bottom, look) in view rows [top, bottom).
        None while the window cannot be read. A card's left edge is all frame, so the frame's rows in
        the list's first column give the cards' extents; the gaps between them show the list's white
        background."""
        try:
            edge = self.list_column(0)
            inside = self.list_column(LOOK_COLUMN)
        except error.BadMatch:
            return None  # the window is not (or no longer) viewable
        cards = []
        row = 0
        while row < VIEW_HEIGHT:
            if edge[row] == WHITE:
                row += 1
                continue
            top = row
            while row < VIEW_HEIGHT and edge[row] != WHITE:
                row += 1
            cards.append((top, row, look(edge[top], inside[(top + row) // 2] if row - top > 4 else None)))
        return cards

    def wait_cards(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until the view shows exactly the expected cards; returns what it showed last."""
        seen = [None]

        def shown():
            seen[0] = self.visible_cards()
            return seen[0] == expected

        wait_until(shown, timeout)
        return seen[0]

    # Input

    def focus(self):
        """Gives the window the X input focus, which without a window manager nobody else does."""
        self.win.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.d.sync()

    def root_point(self, x, y):
        gx, gy, _, _ = self.geometry()
        return gx + x, gy + y

    def move_pointer(self, x, y):
        """Moves the pointer to window coordinates (x, y)."""
        rx, ry = self.root_point(x, y)
        xtest.fake_input(self.d, X.MotionNotify, x=rx, y=ry)
        self.d.sync()

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        xtest.fake_input(self.d, X.ButtonPress, button)
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()

    def keycode(self, keysym_name):
        code = self.d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        if not code:
            raise ValueError(f"no key for {keysym_name}")
        return code

    def key_press(self, keysym_name):
        xtest.fake_input(self.d, X.KeyPress, self.keycode(keysym_name))
        self.d.sync()

    def key_release(self, keysym_name):
        xtest.fake_input(self.d, X.KeyRelease, self.keycode(keysym_name))
        self.d.sync()

    def key(self, keysym_name):
        self.key_press(keysym_name)
        self.key_release(keysym_name)

    # Window management

    def close(self):
        """Asks the window to close as a window manager's close button would."""
        protocols = self.server.atom("WM_PROTOCOLS")
        delete = self.server.atom("WM_DELETE_WINDOW")
        ev = xevent.ClientMessage(window=self.win, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.win.send_event(ev)
        self.d.sync()

    def _root_message(self, type_name, data):
        ev = xevent.ClientMessage(window=self.win, client_type=self.server.atom(type_name),
                                  data=(32, data + [0] * (5 - len(data))))
        mask = X.SubstructureRedirectMask | X.SubstructureNotifyMask
        self.server.root.send_event(ev, event_mask=mask)
        self.d.sync()

    def iconify(self):
        """Asks the window manager to minimise the window."""
        self._root_message("WM_CHANGE_STATE", [ICONIC_STATE])

    def restore(self):
        """Maps the window again and asks the window manager to activate it, as a task bar does."""
        self.win.map()
        self._root_message("_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])


class Image:
    """Pixels read with XGetImage in ZPixmap format from a 24-bit TrueColor window."""

    def __init__(self, data, width, height, x0=0, y0=0):
        if len(data) < width * height * 4:
            raise ValueError("expected 32 bits per pixel")
        self.data = data
        self.width = width
        self.height = height
        self.x0 = x0
        self.y0 = y0

    def at(self, x, y):
        """The (r, g, b) at window coordinates (x, y)."""
        i = ((y - self.y0) * self.width + (x - self.x0)) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)

    def points(self):
        for y in range(self.y0, self.y0 + self.height):
            for x in range(self.x0, self.x0 + self.width):
                yield x, y, self.at(x, y)

    def dark_box(self):
        """(left, top, right, bottom), inclusive, around the dark pixels; None when there are none."""
        dark = [(x, y) for x, y, rgb in self.points() if is_dark(rgb)]
        if not dark:
            return None
        xs, ys = [x for x, _ in dark], [y for _, y in dark]
        return (min(xs), min(ys), max(xs), max(ys))

    def arrow(self):
        """"down" for a ▼ (widest at its top), "up" for a ▲, None when no glyph is drawn."""
        box = self.dark_box()
        if box is None or box[3] - box[1] < 2:
            return None
        left, top, right, bottom = box
        width = [sum(1 for x in range(left, right + 1) if is_dark(self.at(x, y))) for y in (top, bottom)]
        if width[0] > width[1]:
            return "down"
        return "up" if width[1] > width[0] else None


class ProgramTestCase(unittest.TestCase):
    """A test that runs the program on its own X server; both are stopped when the test ends."""

    def start_program(self, **server_options):
        server = XServer(**server_options)
        self.addCleanup(server.stop)
        server.start()
        app = App(server)
        self.addCleanup(app.stop)
        return app.start()

    def assertCards(self, window, expected, what):
        seen = window.wait_cards(expected)
        self.assertEqual(seen, expected, f"{what}: the view should show the cards (top, bottom, look) "
                         f"{expected}, it shows {seen}")
