# SPDX-License-Identifier: MIT
"""What `cmake --install` puts in place for the desktop: the program, its desktop entry, its icon
at every size and its AppStream metadata, each file valid and each naming the others correctly.

Usage: test_install.py BUILD_DIR APP_ID VERSION
"""

import configparser
import os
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

    def test_metainfo_passes_the_validator(self):
        self.run_validator(["appstreamcli", "validate", "--no-net", "--explain", self.metainfo_path])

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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
