# SPDX-License-Identifier: MIT
"""Every translation is complete and current: lupdate reads the program's sources into a copy of
each committed .ts file, as `cmake --build build --target update_translations` would into the file
itself, and every message of the copy has to be translated. A word of the code without a
translation comes out unfinished; a translation whose word left the code comes out vanished (or
obsolete, as older files call it); both fail, as does a translation left empty.

Usage: check_translations.py LUPDATE SOURCES TS_FILE...
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

LUPDATE, SOURCES, *TS_FILES = sys.argv[1:]

# What a translation's type says about it.
FAULTS = {"unfinished": "has no translation", "vanished": "is no longer in the code",
          "obsolete": "is no longer in the code"}


def faults_of(ts_file):
    """What is wrong with the translations of ts_file, updated from the sources, one line each."""
    with tempfile.TemporaryDirectory(prefix="cardlist-ts-") as scratch:
        copy = os.path.join(scratch, os.path.basename(ts_file))
        shutil.copyfile(ts_file, copy)
        result = subprocess.run([LUPDATE, "-locations", "none", SOURCES, "-ts", copy],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return [f"lupdate failed with {result.returncode}: {result.stdout}{result.stderr}"]
        root = ElementTree.parse(copy).getroot()
    faults = []
    for context in root.iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None:
                translation = ElementTree.Element("translation", type="unfinished")
            forms = translation.findall("numerusform") or [translation]
            if translation.get("type") in FAULTS:
                why = FAULTS[translation.get("type")]
            elif not all((form.text or "").strip() for form in forms):
                why = "has an empty translation"
            else:
                continue
            faults.append(f"{context.findtext('name')}: {message.findtext('source')!r} {why}")
    return faults


class TranslationsTest(unittest.TestCase):
    def test_every_translation_is_complete_and_current(self):
        self.assertTrue(TS_FILES, "no translation given")
        for ts_file in TS_FILES:
            with self.subTest(os.path.basename(ts_file)):
                faults = faults_of(ts_file)
                self.assertEqual(faults, [], f"{ts_file}: run `cmake --build build --target "
                                 "update_translations`, then translate:\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
