# SPDX-License-Identifier: MIT
"""The program's words in its user's language, as the environment names it: --help, --version and
the line when no display opens are German where LANG or LANGUAGE ask for German, English under C,
English and a language without a translation (French), and English without any locale set. No
German glibc locale need exist: the program reads the language from the variables. A start
without any locale says nothing, whatever Qt would say about the character type."""

import os
import subprocess
import tempfile
import unittest

import xharness as h

DEAD_DISPLAY = ":4245"  # nobody serves it: Xvfb -displayfd takes the lowest free number

GERMAN = {
    "help": "Aufruf: cardlist [Qt-Optionen]\nZeigt eine scrollbare Liste von Eintragskarten in einem Fenster.\n",
    "licence": "MIT-Lizenz: frei zu nutzen, zu kopieren, zu ändern und weiterzugeben, ohne jede Gewähr.",
    "no display": f"cardlist: das X-Display „{DEAD_DISPLAY}“ lässt sich nicht öffnen",
}
ENGLISH = {
    "help": "Usage: cardlist [Qt options]\nShows a scrolling list of entry cards in a window.\n",
    "licence": "MIT License: free to use, copy, change and pass on, without any warranty.",
    "no display": f'cardlist: cannot open X display "{DEAD_DISPLAY}"',
}

# The user's locale variables, and the words the program says there.
LOCALES = {
    "LANG=de_DE.UTF-8 LANGUAGE=de": ({"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}, GERMAN),
    "LANG=de_DE.UTF-8": ({"LANG": "de_DE.UTF-8"}, GERMAN),
    "LC_ALL=de_AT.UTF-8": ({"LC_ALL": "de_AT.UTF-8"}, GERMAN),
    "LANGUAGE=fr:de": ({"LANG": "fr_FR.UTF-8", "LANGUAGE": "fr:de"}, GERMAN),
    "LANG=C": ({"LANG": "C"}, ENGLISH),
    "LANG=C.UTF-8": ({"LANG": "C.UTF-8"}, ENGLISH),
    "LANG=en_US.UTF-8": ({"LANG": "en_US.UTF-8"}, ENGLISH),
    "LANG=fr_FR.UTF-8 LANGUAGE=fr": ({"LANG": "fr_FR.UTF-8", "LANGUAGE": "fr"}, ENGLISH),
    "no locale": ({}, ENGLISH),
}


def run_program(args, locale, display=None):
    """Status, standard output and error of the program in a clean environment with the locale
    variables given and, where given, DISPLAY."""
    with tempfile.TemporaryDirectory(prefix="cardlist-runtime-") as runtime:
        os.chmod(runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime, "XDG_RUNTIME_DIR": runtime,
               "DBUS_SESSION_BUS_ADDRESS": f"unix:path={runtime}/no-bus", **locale}
        if display:
            env["DISPLAY"] = display
        result = subprocess.run([h.program_path(), *args], capture_output=True, timeout=h.DEFAULT_TIMEOUT,
                                env=env, preexec_fn=h.die_with_parent)
        return result.returncode, result.stdout.decode(), result.stderr.decode()


class LanguageTest(unittest.TestCase):
    def test_help_version_and_no_display_line_in_the_users_language(self):
        version = os.environ["CARDLIST_VERSION"]
        for name, (locale, words) in LOCALES.items():
            with self.subTest(name):
                status, out, err = run_program(["--help"], locale)
                self.assertEqual((status, err), (0, ""), f"{name}: --help")
                self.assertTrue(out.startswith(words["help"]), f"{name}: --help printed {out!r}")
                self.assertIn("cardlist(1)", out, f"{name}: --help names no manual page")

                status, out, err = run_program(["--version"], locale)
                self.assertEqual((status, err), (0, ""), f"{name}: --version")
                lines = out.splitlines()
                self.assertEqual((lines[:1], lines[2:]), ([f"cardlist {version}"], [words["licence"]]),
                                 f"{name}: --version printed {out!r}")

                status, out, err = run_program([], locale, display=DEAD_DISPLAY)
                self.assertEqual((status, out, err), (1, "", words["no display"] + "\n"),
                                 f"{name}: without a display, expected status 1 and one line")

    def test_start_without_a_locale_says_nothing(self):
        server = h.XServer()
        self.addCleanup(server.stop)
        server.start()
        app = h.App(server, extra_env={"LANG": None})
        self.addCleanup(app.stop)
        app.start()
        app.window.close()
        self.assertEqual(app.wait_exit(), 0, "the program did not end after its window closed")
        self.assertEqual(app.output(), "", "the program said something")

if __name__ == "__main__":
    unittest.main()
