# SPDX-License-Identifier: MIT
"""A private X server for a test, and the program's window on it.

XServer starts an Xvfb that picks a free display itself (-displayfd), start_program() starts the
program there with its own runtime folder, and the window helpers find the window by its title,
read its properties and close it as a window manager would. Whatever is started is stopped by
close(), also when a test fails.
"""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, display
from Xlib.protocol import event as xevent

TIMEOUT = 20.0  # seconds; generous, as the machine may be busy


def wait_for(condition, what, timeout=TIMEOUT, step=0.05, pump=None):
    """Polls condition() until it returns something true and returns that; fails naming what."""
    deadline = time.monotonic() + timeout
    while True:
        if pump:
            pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(step)


class XServer:
    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="cardlist-x-")
        os.chmod(self.runtime, 0o700)
        self.programs = []
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            self.xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.display = display.Display(self.name)

    def environment(self, **extra):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(DISPLAY=self.name, XDG_RUNTIME_DIR=self.runtime)
        env.update(extra)
        return env

    def start_program(self, path, **extra_env):
        program = subprocess.Popen([path], env=self.environment(**extra_env))
        self.programs.append(program)
        return program

    def find_window(self, title):
        """The mapped top-level window with that title, or None."""
        for window in self.display.screen().root.query_tree().children:
            try:
                if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
                    return window
            except Exception:  # the window went away while we looked
                continue
        return None

    def wait_for_window(self, title, program):
        def shown():
            if program.poll() is not None:
                raise AssertionError(f"the program exited with {program.returncode} before its window showed")
            return self.find_window(title)
        return wait_for(shown, f"a window titled {title!r}")

    def close_window(self, window):
        """Asks the window to close, by WM_DELETE_WINDOW, as a window manager's close button does."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.display.sync()

    def close(self):
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()
        try:
            self.display.close()
        except Exception:
            pass
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

