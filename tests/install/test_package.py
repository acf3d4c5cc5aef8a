# SPDX-License-Identifier: MIT
"""The Debian package: CPack builds it from the build tree, and the test reads its control fields,
unpacks it into a scratch folder (it is never installed on the machine) and starts the unpacked
program on a private X server through the x11 suite's harness (xharness.py on PYTHONPATH).

Usage: test_package.py BUILD_DIR APP_ID VERSION
"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import xharness as h

BUILD_DIR, APP_ID, VERSION = sys.argv[1:4]

# Libraries the program links, by the packages that ship them.
LINKED_PACKAGES = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")


def control_fields(deb):
    """The control fields of a package, continuation lines joined with newlines."""
    text = subprocess.run(["dpkg-deb", "-f", deb], check=True, capture_output=True, text=True).stdout
    fields, name = {}, None
    for line in text.splitlines():
        if line[:1].isspace() and name:
            fields[name] += "\n" + line.strip()
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields


def depended_packages(depends):
    """The names in a Depends field, alternatives included, without their versions."""
    return {re.match(r"[^\s(]*", alternative.strip()).group(0)
            for item in depends.split(",") for alternative in item.split("|")} - {""}


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="cardlist-package-")
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.scratch, "--config",
                        os.path.join(BUILD_DIR, "CPackConfig.cmake")],
                       cwd=BUILD_DIR, check=True, stdout=subprocess.DEVNULL)
        debs = [f for f in os.listdir(cls.scratch) if f.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError(f"cpack made {debs}, not one package")
        cls.deb = os.path.join(cls.scratch, debs[0])
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.fields = control_fields(cls.deb)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_control_fields(self):
        architecture = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                                      text=True).stdout.strip()
        for field, expected in (("Package", "cardlist"), ("Version", VERSION + "-1"),
                                ("Architecture", architecture), ("Section", "utils"),
                                ("Priority", "optional")):
            with self.subTest(field=field):
                self.assertEqual(self.fields.get(field), expected)
        self.assertRegex(self.fields.get("Maintainer", ""), r"^[^<>]+ <[^@<>\s]+@[^<>\s]+>$")
        summary, _, long_description = self.fields.get("Description", "").partition("\n")
        self.assertTrue(summary and long_description, "the description lacks a summary or a body")
        self.assertTrue(all(len(line) < 80 for line in long_description.splitlines()),
                        "the description has lines too long for package tools")

    def test_depends_on_the_libraries_the_program_links(self):
        depends = self.fields.get("Depends", "")
        missing = set(LINKED_PACKAGES) - depended_packages(depends)
        self.assertFalse(missing, f"Depends lacks {sorted(missing)}: {depends!r}")
        # dpkg-shlibdeps gives each library the lowest version whose symbols the program uses.
        self.assertRegex(depends, r"libqt6widgets6 \(>= [0-9.]+\)")

    def test_files(self):
        expected = ["usr/bin/cardlist",
                    f"usr/share/applications/{APP_ID}.desktop",
                    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
                    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                    "usr/share/doc/cardlist/copyright"]
        expected += [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"
                     for n in (16, 24, 32, 48, 64, 128, 256)]
        for path in expected:
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(os.path.join(self.root, path)), f"the package lacks {path}")
        self.assertEqual(os.listdir(self.root), ["usr"], "the package installs outside /usr")
        self.assertTrue(os.access(os.path.join(self.root, "usr/bin/cardlist"), os.X_OK))

    def test_unpacked_program_shows_its_window_under_the_entry_class(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop"), encoding="utf-8")
        server = h.XServer()
        self.addCleanup(server.stop)
        server.start()
        app = h.App(server, os.path.join(self.root, "usr/bin/cardlist"))
        self.addCleanup(app.stop)
        app.start()
        # Task bars match windows to desktop entries by this class.
        self.assertEqual(app.window.win.get_wm_class()[1], entry["Desktop Entry"]["StartupWMClass"])
        app.window.close()
        status = app.wait_exit(timeout=20)
        self.assertEqual(status, 0, "the program should exit with 0 after its window closed; "
                         + ("it still runs 20 s later" if status is None else f"it exited with {status}"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
