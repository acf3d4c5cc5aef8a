# SPDX-License-Identifier: MIT
"""Which window system the program runs on: in a Wayland session (a headless sway beside the
test's Xvfb) it still opens its window on the X server; natively on Wayland when the user asks for
it or, without a word, when there is no X server; and one line with status 1 when neither answers."""

import glob
import os
import pwd
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest

import xharness as h

# Displays nobody serves: Xvfb -displayfd takes the lowest free number, so no test's server
# gets them.
DEAD_DISPLAY = ":4242"
OTHER_DEAD_DISPLAY = ":4243"


class Compositor:
    """A headless sway on a socket of its own, drawing with pixman, so that its screenshots (taken
    with grim through the wlroots screen-copy protocol) show what its clients draw. sway refuses to
    run as root: under root it runs as nobody, in a runtime folder of nobody's."""

    SIZE = (1024, 768)

    def __init__(self):
        self.runtime = None
        self.socket = None
        self.process = None
        self.clients = None

    def start(self):
        self.runtime = tempfile.mkdtemp(prefix="cardlist-sway-")
        width, height = self.SIZE
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {width}x{height}\nxwayland disable\n")
        os.chmod(config, 0o644)
        user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
        if user:
            os.chown(self.runtime, user.pw_uid, user.pw_gid)

        def become_user():
            if user:
                os.setgroups([])
                os.setgid(user.pw_gid)
                os.setuid(user.pw_uid)
            h.die_with_parent()  # after the change of user, which clears it

        self.log = open(os.path.join(tempfile.gettempdir(), os.path.basename(self.runtime) + ".log"), "w+")
        self.process = subprocess.Popen(
            ["sway", "--config", config],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.runtime,
                 "XDG_RUNTIME_DIR": self.runtime, "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                 "WLR_LIBINPUT_NO_DEVICES": "1"},
            stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True, preexec_fn=become_user)
        if not h.wait_until(self._listening):
            raise RuntimeError(f"sway did not start; its log: {self._log()!r}")
        # Where a client finds the socket under libwayland's default name, wayland-0, in a runtime
        # folder of the test's own user (Qt warns about one owned by another).
        self.clients = tempfile.mkdtemp(prefix="cardlist-wayland-client-")
        os.symlink(self.socket, os.path.join(self.clients, "wayland-0"))
        return self

    def _listening(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"sway exited with {self.process.returncode}; its log: {self._log()!r}")
        # sway names its socket itself, wayland-1 or the next free name.
        for path in glob.glob(os.path.join(self.runtime, "wayland-*[0-9]")):
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(path)
                except OSError:
                    continue
            self.socket = path
            return True
        return False

    def _log(self):
        self.log.seek(0)
        return self.log.read()[-2000:]

    def screenshot(self):
        """The whole output as an Image."""
        shot = subprocess.run(["grim", "-t", "ppm", "-"], check=True, capture_output=True,
                              timeout=h.DEFAULT_TIMEOUT,
                              env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                                   "XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket}).stdout
        pixels = subprocess.run(["convert", "-", "-depth", "8", "bgra:-"], input=shot, check=True,
                                capture_output=True, timeout=h.DEFAULT_TIMEOUT).stdout
        return h.Image(pixels, *self.SIZE)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        for folder in (self.runtime, self.clients):
            if folder:
                shutil.rmtree(folder, ignore_errors=True)
        self.runtime = self.clients = None
        if self.process is not None:
            self.log.close()
            os.unlink(self.log.name)
            self.process = None


RED_PIXEL = bytes((0x00, 0x00, 0xFF, 0xFF))  # as convert writes BGRA


def red_box(image):
    """(left, top, width, height) around the pure red pixels of a screenshot; None without any."""
    stride = image.width * 4
    left, right, rows = image.width, -1, []
    for y in range(image.height):
        row = image.data[y * stride:(y + 1) * stride]
        first = row.find(RED_PIXEL)
        while first >= 0 and first % 4:
            first = row.find(RED_PIXEL, first + 1)
        if first < 0:
            continue
        last = row.rfind(RED_PIXEL)
        while last >= first and last % 4:
            last = row.rfind(RED_PIXEL, 0, last + 3)
        left, right = min(left, first // 4), max(right, last // 4)
        rows.append(y)
    return None if not rows else (left, rows[0], right - left + 1, rows[-1] - rows[0] + 1)


class WaylandSessionTest(unittest.TestCase):
    """The program's own Xvfb and a headless sway side by side, as in a Wayland session."""

    def setUp(self):
        self.server = h.XServer()
        self.addCleanup(self.server.stop)
        self.server.start()
        self.compositor = Compositor()
        self.addCleanup(self.compositor.stop)
        self.compositor.start()

    def launch(self, extra_env, args=()):
        return h.App(self.server, extra_env=extra_env, args=args).launch()

    def assertRunsNatively(self, app, what):
        """The program shows its selected card on the compositor's output, has no window on the X
        server, and keeps running."""
        inside = (h.CARD_WIDTH - 4, h.CARD_HEIGHT - 4)
        shot = [None]

        def card_shown():
            if app.process.poll() is not None:
                raise AssertionError(f"{what}: the program exited with {app.process.returncode}; "
                                     f"output: {app.output()!r}")
            shot[0] = self.compositor.screenshot()
            box = red_box(shot[0])
            return box is not None and box[2:] == inside

        self.assertTrue(h.wait_until(card_shown, timeout=h.START_TIMEOUT, interval=0.2),
                        f"{what}: the compositor should show the selected card ({inside[0]} x {inside[1]} "
                        f"red inside); the red area it shows is {red_box(shot[0]) if shot[0] else None}")
        left, top, _, height = red_box(shot[0])
        self.assertEqual(shot[0].at(left - 1, top + height // 2), h.MAROON,
                         f"{what}: the selected card should have its maroon frame")
        time.sleep(1)
        self.assertIsNone(app.process.poll(), f"{what}: the program should keep running; "
                          f"output: {app.output()!r}")
        self.assertIsNone(app.mapped_window(), f"{what}: the program should have no X window")

    def stop_native(self, app):
        """Ends the program and waits until its window has gone from the compositor's output."""
        app.stop()
        self.assertTrue(h.wait_until(lambda: red_box(self.compositor.screenshot()) is None, interval=0.2),
                        "the window should go when the program ends")

    def test_window_opens_on_the_x_server_at_its_place(self):
        for name, session in (
            ("compositor named", {}),
            ("Wayland session", {"XDG_SESSION_TYPE": "wayland"}),
            ("GNOME on Wayland", {"XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME"}),
        ):
            with self.subTest(name):
                app = h.App(self.server, extra_env={"WAYLAND_DISPLAY": self.compositor.socket, **session})
                try:
                    window = app.start().window
                    self.assertEqual(window.geometry(), (*h.WINDOW_POS, *h.WINDOW_SIZE),
                                     f"{name}: the window on the X server should be at its place")
                    window.close()
                    status = app.wait_exit()
                    self.assertEqual(status, 0, f"{name}: closing the window should end the program "
                                     f"with status 0; output: {app.output()!r}")
                finally:
                    app.stop()  # also after a failure, so that the next case finds only its own window

    def test_wayland_chosen_by_the_user_runs_natively(self):
        session = {"WAYLAND_DISPLAY": self.compositor.socket, "XDG_SESSION_TYPE": "wayland"}
        for name, env, args in (
            ("QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}, ()),
            ("-platform wayland", {}, ("-platform", "wayland")),
            ("--platform wayland", {}, ("--platform", "wayland")),
        ):
            with self.subTest(name):
                app = self.launch({**session, **env}, args)
                try:
                    self.assertRunsNatively(app, name)
                finally:
                    self.stop_native(app)

    def test_without_an_x_server_it_starts_natively(self):
        for name, env in (
            ("Wayland session", {"DISPLAY": None, "WAYLAND_DISPLAY": self.compositor.socket,
                                 "XDG_SESSION_TYPE": "wayland"}),
            # libwayland's default socket, wayland-0 in XDG_RUNTIME_DIR
            ("nothing named", {"DISPLAY": None, "XDG_RUNTIME_DIR": self.compositor.clients}),
            ("X server gone", {"DISPLAY": DEAD_DISPLAY, "WAYLAND_DISPLAY": self.compositor.socket}),
        ):
            with self.subTest(name):
                app = self.launch(env)
                try:
                    self.assertRunsNatively(app, name)
                    # The fallback is silent: Qt is not let try X11 and warn about it first.
                    self.assertEqual(app.output_so_far(), "", f"{name}: the program should print nothing")
                finally:
                    self.stop_native(app)


class NoDisplayTest(unittest.TestCase):
    def test_one_line_naming_the_display_and_status_one(self):
        self.assertFalse(os.path.exists(f"/tmp/.X11-unix/X{DEAD_DISPLAY[1:]}"),
                         f"this test needs display {DEAD_DISPLAY} unused")
        missing = "/nonexistent/wayland-socket"
        for env, args, line in (
            ({}, (), "cardlist: cannot open an X display (DISPLAY is not set)"),
            ({"DISPLAY": DEAD_DISPLAY}, (), f'cardlist: cannot open X display "{DEAD_DISPLAY}"'),
            ({"DISPLAY": OTHER_DEAD_DISPLAY}, ("-display", DEAD_DISPLAY), f'cardlist: cannot open X display "{DEAD_DISPLAY}"'),
            ({}, ("--display", DEAD_DISPLAY), f'cardlist: cannot open X display "{DEAD_DISPLAY}"'),
            ({"DISPLAY": DEAD_DISPLAY, "WAYLAND_DISPLAY": missing}, (),
             f'cardlist: cannot open X display "{DEAD_DISPLAY}" nor Wayland display "{missing}"'),
            ({"QT_QPA_PLATFORM": "xcb", "DISPLAY": DEAD_DISPLAY, "WAYLAND_DISPLAY": missing}, (),
             f'cardlist: cannot open X display "{DEAD_DISPLAY}"'),
            ({"QT_QPA_PLATFORM": "wayland", "DISPLAY": DEAD_DISPLAY}, (),
             'cardlist: cannot open Wayland display "wayland-0"'),
        ):
            what = " ".join([*(f"{k}={v}" for k, v in env.items()), *args]) or "nothing set"
            with self.subTest(what), tempfile.TemporaryDirectory(prefix="cardlist-runtime-") as runtime:
                os.chmod(runtime, 0o700)
                result = subprocess.run(
                    [h.program_path(), *args], capture_output=True, text=True, timeout=h.DEFAULT_TIMEOUT,
                    env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime,
                         "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": runtime,
                         "DBUS_SESSION_BUS_ADDRESS": f"unix:path={runtime}/no-bus", **env},
                    preexec_fn=h.die_with_parent)
                self.assertEqual((result.returncode, result.stderr, result.stdout), (1, line + "\n", ""),
                                 f"{what}: expected status 1 and the one line {line!r} on stderr")


if __name__ == "__main__":
    unittest.main()
