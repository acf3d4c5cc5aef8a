# SPDX-License-Identifier: MIT
"""Runs the accessibility test where its event checks run: on the xcb platform of a private X
server, with Qt's AT-SPI bridge on an accessibility bus of its own, which turns accessibility on.
openbox activates the test's windows as they are shown, as on a desktop; without a window manager
no window of the test becomes active.

Usage: accessibility_events.py TST_ACCESSIBILITY [ARGUMENT...]; the arguments go to the test as
they are. It fails when the test fails, and when an event check skipped for want of accessibility,
which on the offscreen platform they do.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import xharness as h

# How the test's event checks begin their message when they skip.
INACTIVE_SKIP = "accessibility is not active"


def skips_for_want_of_accessibility(log_path):
    """The event checks, as "function(row)", that skipped for want of accessibility in a log of Qt
    Test's xml format."""
    skipped = []
    for function in ElementTree.parse(log_path).getroot().iter("TestFunction"):
        for incident in function:
            description = incident.findtext("Description") or ""
            if incident.get("type") == "skip" and description.startswith(INACTIVE_SKIP):
                skipped.append(f"{function.get('name')}({incident.findtext('DataTag') or ''})")
    return skipped


def run(test, args):
    server = h.XServer(wm=True).start()
    launcher = None
    folder = tempfile.mkdtemp(prefix="cardlist-a11y-events-")  # created 0700
    try:
        # The launcher puts the accessibility bus's socket in its runtime folder; without a display
        # it announces the bus on the server's session bus only, where Qt's bridge looks for it.
        # Not tied to the test by a death signal: it stops the bus it started only when it ends in
        # order, which it does once the session bus goes away.
        bus_runtime = os.path.join(folder, "bus")
        os.mkdir(bus_runtime, 0o700)
        launcher_env = server.env()
        del launcher_env["DISPLAY"]
        launcher_env["XDG_RUNTIME_DIR"] = bus_runtime
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=launcher_env, stdout=subprocess.DEVNULL)

        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        env = server.env()
        env.update(XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log_path = os.path.join(folder, "log.xml")
        # A log of its own beside the test's output, plain text on stdout unless the arguments ask
        # for other output.
        shown = [] if "-o" in args else ["-o", "-,txt"]
        status = subprocess.run([test, *args, *shown, "-o", f"{log_path},xml"], env=env,
                                preexec_fn=h.die_with_parent).returncode
        if status != 0:
            return status
        if not os.path.exists(log_path):
            return 0  # nothing ran, as with -functions
        skipped = skips_for_want_of_accessibility(log_path)
    finally:
        if launcher is not None:
            launcher.terminate()
            launcher.wait()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    if skipped:
        print(f"FAIL: the event checks must run on the xcb platform with Qt's AT-SPI bridge; these "
              f"skipped for want of accessibility: {', '.join(skipped)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2:]))
