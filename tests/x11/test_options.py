# SPDX-License-Identifier: MIT
"""--help and --version: the usage or the version on standard output and status 0, before any
window system is asked: alike with a display, without one and with one that nobody serves."""

import os
import subprocess
import tempfile
import unittest

import xharness as h

VERSION = os.environ["CARDLIST_VERSION"]
USAGE_START = "Usage: cardlist [Qt options]\n"


class InformationOptionsTest(unittest.TestCase):
    def setUp(self):
        self.server = h.XServer()
        self.addCleanup(self.server.stop)
        self.server.start()

    def run_program(self, args, env):
        with tempfile.TemporaryDirectory(prefix="cardlist-runtime-") as runtime:
            os.chmod(runtime, 0o700)
            env = {**env, "XDG_RUNTIME_DIR": runtime}
            return subprocess.run([h.program_path(), *args], capture_output=True, text=True,
                                  timeout=h.DEFAULT_TIMEOUT, env={k: v for k, v in env.items() if v is not None},
                                  preexec_fn=h.die_with_parent)

    def test_prints_and_exits_without_a_window(self):
        displays = {"no display": {"DISPLAY": None, "WAYLAND_DISPLAY": None},
                    "X display": {},
                    "dead X display": {"DISPLAY": ":4244"}}
        for args, starts in ((["--help"], USAGE_START), (["-h"], USAGE_START),
                             (["--version"], f"cardlist {VERSION}\n"),
                             # other arguments are ignored, before and after
                             (["-style", "Fusion", "--version", "extra"], f"cardlist {VERSION}\n"),
                             (["--version", "--help"], f"cardlist {VERSION}\n")):
            for where, env in displays.items():
                what = f"{' '.join(args)}, {where}"
                with self.subTest(what):
                    result = self.run_program(args, {**self.server.env(), **env})
                    self.assertEqual((result.returncode, result.stderr), (0, ""),
                                     f"{what}: expected status 0 and nothing on stderr")
                    self.assertTrue(result.stdout.startswith(starts),
                                    f"{what}: expected output starting {starts!r}, got {result.stdout!r}")
                    if starts == USAGE_START:
                        for option in ("--help", "--version", "cardlist(1)"):
                            self.assertIn(option, result.stdout, f"{what}: the usage lacks {option}")
                    else:
                        # The version alone on the first line, for scripts; then the copyright and
                        # the licence.
                        lines = result.stdout.splitlines()
                        self.assertEqual(len(lines), 3, f"{what}: expected the version, the copyright and "
                                         f"the licence, got {result.stdout!r}")
                        self.assertIn("MIT", lines[2], f"{what}: the licence is not named")


if __name__ == "__main__":
    unittest.main()
