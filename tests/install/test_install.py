# SPDX-License-Identifier: MIT
"""What `cmake --install` puts in place: the program, its desktop entry, its icon at every size,
its AppStream metadata and its manual page, each file valid and each naming the others correctly.

Usage: test_install.py BUILD_DIR APP_ID VERSION
"""

import configparser
import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD_DIR, APP_ID, VERSION = sys.argv[1:4]
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


class InstalledFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="cardlist-install-")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix],
                       check=True, stdout=subprocess.DEVNULL)
        cls.desktop_path = cls.path("share/applications", APP_ID + ".desktop")
        cls.metainfo_path = cls.path("share/metainfo", APP_ID + ".metainfo.xml")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    @classmethod
    def path(cls, *parts):
        return os.path.join(cls.prefix, *parts)

    def run_validator(self, command):
        result = subprocess.run(command, capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, f"{command[0]} failed:\n{result.stdout}{result.stderr}")
        return result.stdout + result.stderr

    def test_desktop_entry_passes_the_validator_without_remarks(self):
        output = self.run_validator(["desktop-file-validate", self.desktop_path])
        self.assertEqual(output.strip(), "", "desktop-file-validate has remarks")

    def test_metainfo_passes_the_validator_without_remarks(self):
        # appstreamcli exits with 0 whatever it found below an error; its remarks are the lines
        # that start with a severity letter: E, W, I or P (pedantic).
        output = self.run_validator(["appstreamcli", "validate", "--pedantic", "--no-net", "--explain",
                                     self.metainfo_path])
        remarks = [line for line in output.splitlines() if re.match(r"[EWIP]: ", line)]
        self.assertEqual(remarks, [], f"appstreamcli validate --pedantic has remarks:\n{output}")

    def test_desktop_entry_starts_the_installed_program(self):
        entry = read_desktop_entry(self.desktop_path)
        self.assertEqual(entry.get("Type"), "Application")
        self.assertEqual(entry.get("Terminal"), "false")
        program = entry.get("Exec", "").split()[0]
        self.assertTrue(os.access(self.path("bin", program), os.X_OK),
                        f"Exec names {program!r}, which is not an installed program")

    def test_icon_the_entry_names_is_installed_at_every_size(self):
        icon = read_desktop_entry(self.desktop_path).get("Icon")
        self.assertEqual(icon, APP_ID)
        for size in ICON_SIZES:
            with self.subTest(size=size):
                png = self.path(f"share/icons/hicolor/{size}x{size}/apps", icon + ".png")
                self.assertTrue(os.path.isfile(png), f"no {png}")
                self.assertEqual(png_size(png), (size, size), f"{png} is not a {size}x{size} PNG")
        svg = self.path("share/icons/hicolor/scalable/apps", icon + ".svg")
        self.assertTrue(os.path.isfile(svg), f"no {svg}")
        self.assertTrue(ElementTree.parse(svg).getroot().tag.endswith("svg"), f"{svg} is no SVG image")

    def test_metainfo_describes_this_program(self):
        component = ElementTree.parse(self.metainfo_path).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        launchable = component.findtext("launchable[@type='desktop-id']")
        self.assertEqual(launchable, os.path.basename(self.desktop_path),
                         "the metadata launches another desktop entry")
        binary = component.findtext("provides/binary")
        self.assertTrue(os.access(self.path("bin", binary), os.X_OK), f"provides {binary!r}, not installed")
        self.assertEqual([r.get("version") for r in component.iter("release")][:1], [VERSION],
                         "the newest release listed is not the project's version")
        self.assertEqual(component.findtext("project_license"), "MIT")

    def test_manual_page_renders_without_warnings(self):
        page = self.path("share/man/man1/cardlist.1.gz")
        self.assertTrue(os.path.isfile(page), f"no {page}")
        # As lintian renders manual pages: every warning of groff and man goes to stderr.
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                                capture_output=True, text=True, env=env)
        self.assertEqual((result.returncode, result.stderr), (0, ""), "man reports problems")
        text = subprocess.run(["man", "-l", "-P", "cat", page], capture_output=True, text=True,
                              env=dict(env, MAN_KEEP_FORMATTING="")).stdout
        self.assertRegex(text, r"NAME\s+cardlist - \S", "the NAME line is not 'cardlist - summary'")
        self.assertIn(f"cardlist {VERSION}", text, "the page footer does not name this version")
        options = text.split("OPTIONS", 1)[-1].split("EXIT STATUS", 1)[0]
        for option in ("-h, --help", "--version"):
            self.assertIn(option, options, f"OPTIONS does not list {option}")

    def test_manual_page_shows_the_expand_button_in_every_locale(self):
        # The C locale (a minimal Debian's) renders to ASCII, which has no arrows: the button is
        # described in words, and the arrows are shown where the output has them.
        with gzip.open(self.path("share/man/man1/cardlist.1.gz"), "rb") as f:
            source = f.read()
        for what, command, locale, arrows in (
                ("man, C locale", ["man", "--warnings", "-l", "-"], "C", False),
                ("man, UTF-8 locale", ["man", "--warnings", "-l", "-"], "C.UTF-8", True),
                ("groff -Tascii", ["groff", "-man", "-ww", "-Tascii", "-P-cbou"], "C", False),
                ("groff -Tutf8", ["groff", "-man", "-ww", "-Tutf8", "-P-cbou"], "C", True)):
            with self.subTest(what):
                result = subprocess.run(command, input=source, capture_output=True,
                                        env=dict(os.environ, LC_ALL=locale, MANWIDTH="80", MANPAGER="cat",
                                                 PAGER="cat"))
                self.assertEqual((result.returncode, result.stderr.decode(errors="replace")), (0, ""),
                                 f"{what}: warnings")
                text = " ".join(result.stdout.decode().split())
                self.assertIn("expand button, an arrow pointing down", text, f"{what}: the button is not described")
                self.assertEqual(("\u25bc" in text, "\u25b2" in text), (arrows, arrows),
                                 f"{what}: the arrows should {'' if arrows else 'not '}be shown")

    def test_manual_page_lists_the_installed_files(self):
        with gzip.open(self.path("share/man/man1/cardlist.1.gz"), "rt", encoding="utf-8") as f:
            source = f.read()
        files = source.split(".SH FILES", 1)[1].split(".SH", 1)[0]
        paths = re.findall(r"^\.I (/usr/\S+)$", files, re.MULTILINE)
        self.assertGreaterEqual(len(paths), 3, f"FILES lists {paths}")
        for path in paths:
            with self.subTest(path=path):
                self.assertTrue(glob.glob(self.path(path.removeprefix("/usr/"))),
                                f"the manual page names {path}, which is not installed")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
