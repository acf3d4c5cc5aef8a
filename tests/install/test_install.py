# SPDX-License-Identifier: MIT
"""What `cmake --install` puts in place: the program, its desktop entry, its icon at every size,
its AppStream metadata and its manual page, each file valid and each naming the others correctly;
the entry, the metadata and the manual page in German too.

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
from dataclasses import dataclass

BUILD_DIR, APP_ID, VERSION = sys.argv[1:4]
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


@dataclass
class ManualPage:
    """A manual page in one language: where it is installed, its headings and its words for the
    expand button."""
    path: str
    name: str
    options: str
    exit_status: str
    files: str
    button: str


MANUAL_PAGES = {
    "en": ManualPage("share/man/man1/cardlist.1.gz", "NAME", "OPTIONS", "EXIT STATUS", "FILES",
                     "expand button, an arrow pointing down"),
    "de": ManualPage("share/man/de/man1/cardlist.1.gz", "BEZEICHNUNG", "OPTIONEN", "EXIT-STATUS", "DATEIEN",
                     "Ausklappknopf, ein Pfeil nach unten"),
}
# The languages of the desktop entry and the metadata besides English.
LANGUAGES = ("de",)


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

    def test_desktop_entry_is_translated(self):
        entry = read_desktop_entry(self.desktop_path)
        for language in LANGUAGES:
            for key in ("Name", "GenericName", "Comment", "Keywords"):
                with self.subTest(language=language, key=key):
                    self.assertTrue(entry.get(f"{key}[{language}]"), f"the entry has no {key}[{language}]")
            with self.subTest(language=language, key="Keywords"):
                self.assertEqual(len(entry[f"Keywords[{language}]"].split(";")), len(entry["Keywords"].split(";")),
                                 "the keywords are not all translated")

    def test_metainfo_is_translated(self):
        component = ElementTree.parse(self.metainfo_path).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for language in LANGUAGES:
            for path in ("name", "summary", "description/p", "description/ul/li", "screenshots/screenshot/caption"):
                with self.subTest(language=language, element=path):
                    elements = component.findall(path)
                    english = [e for e in elements if lang not in e.attrib]
                    translated = [e for e in elements if e.get(lang) == language and (e.text or "").strip()]
                    self.assertTrue(english, f"no {path}")
                    self.assertEqual(len(translated), len(english), f"not every {path} has a {language} one")
            with self.subTest(language=language, element="languages"):
                self.assertIn(language, [e.text for e in component.findall("languages/lang")],
                              f"the languages the program speaks leave out {language}")

    def test_manual_page_renders_without_warnings(self):
        for language, page in MANUAL_PAGES.items():
            with self.subTest(language):
                path = self.path(page.path)
                self.assertTrue(os.path.isfile(path), f"no {path}")
                # As lintian renders manual pages: every warning of groff and man goes to stderr.
                env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
                result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", path],
                                        capture_output=True, text=True, env=env)
                self.assertEqual((result.returncode, result.stderr), (0, ""), "man reports problems")
                text = subprocess.run(["man", "-l", "-P", "cat", path], capture_output=True, text=True,
                                      env=dict(env, MAN_KEEP_FORMATTING="")).stdout
                self.assertRegex(text, page.name + r"\s+cardlist - \S", "the NAME line is not 'cardlist - summary'")
                self.assertIn(f"cardlist {VERSION}", text, "the page footer does not name this version")
                options = text.split(page.options, 1)[-1].split(page.exit_status, 1)[0]
                for option in ("-h, --help", "--version"):
                    self.assertIn(option, options, f"{page.options} does not list {option}")

    def test_man_finds_the_page_of_the_language(self):
        for language, page in MANUAL_PAGES.items():
            with self.subTest(language):
                result = subprocess.run(["man", "-L", "C" if language == "en" else language, "-w", "cardlist"],
                                        capture_output=True, text=True,
                                        env=dict(os.environ, MANPATH=self.path("share/man")))
                self.assertEqual((result.returncode, result.stdout.strip()), (0, self.path(page.path)),
                                 f"man -L {language} finds another page: {result.stderr}")

    def test_manual_page_shows_the_expand_button_in_every_locale(self):
        # The C locale (a minimal Debian's) renders to ASCII, which has no arrows: the button is
        # described in words, and the arrows are shown where the output has them. groff's ASCII
        # device has no German letters (man turns them into ASCII ones), so the German page is not
        # read with it.
        for language, page in MANUAL_PAGES.items():
            with gzip.open(self.path(page.path), "rb") as f:
                source = f.read()
            for what, command, locale, arrows in (
                    ("man, C locale", ["man", "--warnings", "-l", "-"], "C", False),
                    ("man, UTF-8 locale", ["man", "--warnings", "-l", "-"], "C.UTF-8", True),
                    ("groff -Tascii", ["groff", "-man", "-ww", "-Tascii", "-P-cbou", "-k"], "C", False),
                    ("groff -Tutf8", ["groff", "-man", "-ww", "-Tutf8", "-P-cbou", "-k"], "C", True)):
                if language != "en" and what == "groff -Tascii":
                    continue
                with self.subTest(language=language, output=what):
                    result = subprocess.run(command, input=source, capture_output=True,
                                            env=dict(os.environ, LC_ALL=locale, MANWIDTH="80", MANPAGER="cat",
                                                     PAGER="cat"))
                    self.assertEqual((result.returncode, result.stderr.decode(errors="replace")), (0, ""),
                                     f"{what}: warnings")
                    text = " ".join(result.stdout.decode().split())
                    self.assertIn(page.button, text, f"{what}: the button is not described")
                    self.assertEqual(("\u25bc" in text, "\u25b2" in text), (arrows, arrows),
                                     f"{what}: the arrows should {'' if arrows else 'not '}be shown")

    def test_manual_page_lists_the_installed_files(self):
        for language, page in MANUAL_PAGES.items():
            with gzip.open(self.path(page.path), "rt", encoding="utf-8") as f:
                source = f.read()
            files = source.split(f".SH {page.files}", 1)[1].split(".SH", 1)[0]
            paths = re.findall(r"^\.I (/usr/\S+)$", files, re.MULTILINE)
            with self.subTest(language):
                self.assertGreaterEqual(len(paths), 3, f"{page.files} lists {paths}")
            for path in paths:
                with self.subTest(language=language, path=path):
                    self.assertTrue(glob.glob(self.path(path.removeprefix("/usr/"))),
                                    f"the manual page names {path}, which is not installed")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
