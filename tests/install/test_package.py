# SPDX-License-Identifier: MIT
"""The Debian package as `make package` builds it: tools/package.sh in two copies of the source
tree at different places, each a git checkout of one commit with a fixed date. The test compares
the two packages byte for byte, runs lintian on one, reads its control fields, checks the
hardening of its program, unpacks it into a scratch folder (it is never installed on the machine)
and starts the unpacked program on a private X server through the x11 suite's harness
(xharness.py on PYTHONPATH).

Usage: test_package.py SOURCE_DIR APP_ID VERSION
"""

import configparser
import datetime
import gzip
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import xharness as h

SOURCE_DIR, APP_ID, VERSION = sys.argv[1:4]

# The date of the commit in both copies; every file of the package carries it.
COMMIT_TIME = 1735689600  # 2025-01-01 00:00 UTC
LINTIAN_REMARK = re.compile(r"^[EWIPX]: ", re.MULTILINE)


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


def copy_source(destination, umask):
    """The working tree's files that git tracks or would track, committed in a new repository, with
    the modes a checkout made under umask has."""
    listed = subprocess.run(["git", "-C", SOURCE_DIR, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], check=True, capture_output=True, text=True).stdout
    for name in filter(None, listed.split("\0")):
        source = os.path.join(SOURCE_DIR, name)
        if os.path.isfile(source):  # tracked files deleted in the working tree are left out
            os.makedirs(os.path.dirname(os.path.join(destination, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(destination, name))
    date = f"@{COMMIT_TIME} +0000"
    env = dict(os.environ, GIT_AUTHOR_DATE=date, GIT_COMMITTER_DATE=date, GIT_AUTHOR_NAME="test",
               GIT_AUTHOR_EMAIL="test@example.org", GIT_COMMITTER_NAME="test",
               GIT_COMMITTER_EMAIL="test@example.org")
    for command in (["init", "-q"], ["add", "-A"], ["commit", "-q", "--no-gpg-sign", "-m", "snapshot"]):
        subprocess.run(["git", "-C", destination, *command], check=True, env=env, stdout=subprocess.DEVNULL)
    for folder, _, files in os.walk(destination):
        for path in [folder, *(os.path.join(folder, name) for name in files)]:
            os.chmod(path, os.stat(path).st_mode & ~umask)


def linked_packages(program):
    """The packages that ship the libraries a program names in its NEEDED entries, as dpkg on this
    machine knows them: {library: {package}}. Their names differ between releases (Debian 13's
    libqt6core6t64 is Debian 12's libqt6core6)."""
    multiarch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], check=True, capture_output=True,
                               text=True).stdout.strip()
    packages = {}
    for library in re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", elf_info(program, "--dynamic")):
        listed = subprocess.run(["dpkg", "-S", f"*/{library}"], capture_output=True, text=True).stdout
        # Only the copy the dynamic linker loads: the system's library folders, not lib32 and the like.
        place = re.compile(rf"(/usr)?/lib(64)?(/{re.escape(multiarch)})?/{re.escape(library)}")
        packages[library] = {package.split(":")[0] for line in listed.splitlines()
                             for package, _, path in [line.partition(": ")] if place.fullmatch(path)}
    return packages


def elf_info(path, *options):
    return subprocess.run(["readelf", "-W", *options, path], check=True, capture_output=True,
                          text=True).stdout


def imported_functions(path):
    """The names of the undefined dynamic symbols of a program, without their versions."""
    return {name.split("@")[0] for name in re.findall(r"\bUND\s+(\S+)", elf_info(path, "--dyn-syms"))}


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="cardlist-package-")
        # Two trees at paths of different lengths, with their files written at different times, the
        # second checked out and built by a builder whose umask keeps files from others (027).
        cls.trees = [os.path.join(cls.scratch, "one", "cardlist"),
                     os.path.join(cls.scratch, "second-copy", "cardlist-source")]
        builds = []
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        for tree, umask in zip(cls.trees, (0o022, 0o027)):
            copy_source(tree, umask)
            log = open(os.path.join(cls.scratch, os.path.basename(tree) + ".log"), "w+")
            builds.append((subprocess.Popen([os.path.join(tree, "tools/package.sh")], cwd=tree, env=env,
                                            stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=lambda umask=umask: os.umask(umask)), log))
        for process, log in builds:
            status = process.wait()
            log.seek(0)
            output = log.read()
            log.close()
            if status != 0:
                raise AssertionError(f"tools/package.sh failed with {status}:\n{output[-4000:]}")
        cls.debs = []
        for tree in cls.trees:
            folder = os.path.join(tree, "build-deb")
            debs = [f for f in os.listdir(folder) if f.endswith(".deb")]
            if len(debs) != 1:
                raise AssertionError(f"tools/package.sh made {debs} in {folder}, not one package")
            cls.debs.append(os.path.join(folder, debs[0]))
        cls.deb = cls.debs[0]
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.fields = control_fields(cls.deb)
        cls.program = os.path.join(cls.root, "usr/bin/cardlist")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_two_builds_of_one_commit_give_the_same_bytes(self):
        with open(self.debs[0], "rb") as one, open(self.debs[1], "rb") as other:
            if one.read() == other.read():
                return
        # Which files differ, by the checksums the packages carry, and which modes.
        sums = [subprocess.run(["sh", "-c", f"dpkg-deb --ctrl-tarfile '{deb}' | tar -xO ./md5sums"],
                               capture_output=True, text=True).stdout.splitlines() for deb in self.debs]
        modes = [set(re.findall(r"^(\S+) .* (\./\S*)$", subprocess.run(["dpkg-deb", "-c", deb], capture_output=True,
                                                                   text=True).stdout, re.MULTILINE))
                 for deb in self.debs]
        self.fail("the two packages differ (the second built under umask 027); files with different "
                  f"contents: {sorted(set(sums[0]) ^ set(sums[1]))}; modes: {sorted(modes[0] ^ modes[1])}")

    def test_every_file_is_dated_with_the_commit(self):
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", self.deb], check=True, capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as tar:
            dates = {member.name: member.mtime for member in tar.getmembers()}
        self.assertEqual({n: t for n, t in dates.items() if t != COMMIT_TIME}, {},
                         f"files not dated {COMMIT_TIME}, the commit's time")
        self.assertEqual(list(dates), sorted(dates), "the files are not in the order of their names")

    def test_control_fields(self):
        architecture = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                                      text=True).stdout.strip()
        for field, expected in (("Package", "cardlist"), ("Version", VERSION + "-1"),
                                ("Architecture", architecture), ("Section", "utils"),
                                ("Priority", "optional"), ("Suggests", "qt6-wayland"),
                                ("Recommends", "qt6-translations-l10n")):
            with self.subTest(field=field):
                self.assertEqual(self.fields.get(field), expected)
        self.assertRegex(self.fields.get("Maintainer", ""), r"^[^<>]+ <[^@<>\s]+@[^<>\s]+>$")
        summary, _, long_description = self.fields.get("Description", "").partition("\n")
        self.assertTrue(summary and long_description, "the description lacks a summary or a body")
        self.assertTrue(all(len(line) < 80 for line in long_description.splitlines()),
                        "the description has lines too long for package tools")

    def test_depends_on_the_libraries_the_program_links(self):
        depends = self.fields.get("Depends", "")
        linked = linked_packages(self.program)
        self.assertTrue({"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libc.so.6"} <= set(linked),
                        f"the program links {sorted(linked)}")
        for library, packages in linked.items():
            with self.subTest(library=library):
                self.assertTrue(packages, f"dpkg knows no package that ships {library}")
                missing = packages - depended_packages(depends)
                self.assertFalse(missing, f"Depends lacks {sorted(missing)}, which ships {library}: {depends!r}")
                # dpkg-shlibdeps gives each library the lowest version whose symbols the program uses.
                for package in packages:
                    self.assertRegex(depends, rf"(^|, ){re.escape(package)} \(>= [0-9][^)]*\)")

    def test_files(self):
        expected = ["usr/bin/cardlist",
                    f"usr/share/applications/{APP_ID}.desktop",
                    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
                    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                    "usr/share/doc/cardlist/copyright",
                    "usr/share/doc/cardlist/changelog.Debian.gz",
                    "usr/share/man/man1/cardlist.1.gz",
                    "usr/share/man/de/man1/cardlist.1.gz",
                    "usr/share/lintian/overrides/cardlist"]
        expected += [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"
                     for n in (16, 24, 32, 48, 64, 128, 256)]
        for path in expected:
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(os.path.join(self.root, path)), f"the package lacks {path}")
        self.assertEqual(os.listdir(self.root), ["usr"], "the package installs outside /usr")
        self.assertTrue(os.access(os.path.join(self.root, "usr/bin/cardlist"), os.X_OK))

    def test_unpacked_program_speaks_german(self):
        # Its translations are built into it: nothing of the package but the program is needed.
        for locale, words in (({"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}, "Aufruf: cardlist [Qt-Optionen]"),
                              ({"LANG": "C.UTF-8"}, "Usage: cardlist [Qt options]")):
            with self.subTest(**locale):
                result = subprocess.run([self.program, "--help"], capture_output=True, text=True,
                                        env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **locale})
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(words + "\n"), f"--help printed {result.stdout!r}")

    def test_lintian_pedantic_has_no_remarks(self):
        result = subprocess.run(["lintian", "--pedantic", "--display-info", "--display-experimental",
                                 self.deb], capture_output=True, text=True)
        remarks = LINTIAN_REMARK.findall(result.stdout)
        self.assertEqual((result.returncode, remarks), (0, []), f"lintian:\n{result.stdout}{result.stderr}")

    def test_program_is_hardened(self):
        header = elf_info(self.program, "--file-header")
        dynamic = elf_info(self.program, "--dynamic")
        segments = elf_info(self.program, "--segments")
        imports = imported_functions(self.program)
        for feature, present in (
                ("PIE: a position-independent executable", re.search(r"Type:\s+DYN", header)
                 and re.search(r"FLAGS_1.*\bPIE\b", dynamic)),
                ("RELRO: relocations read-only after start-up", "GNU_RELRO" in segments),
                ("BIND_NOW: every symbol bound at start-up, for full RELRO",
                 re.search(r"\(FLAGS\).*\bBIND_NOW\b", dynamic)),
                ("stack protector", "__stack_chk_fail" in imports)):
            with self.subTest(feature=feature):
                self.assertTrue(present, f"the packaged program lacks {feature}")

    def test_program_has_no_library_search_path(self):
        # The program finds its libraries where the system keeps them; a RUNPATH would let a
        # folder next to it come first.
        paths = re.findall(r"\((RUNPATH|RPATH)\).*", elf_info(self.program, "--dynamic"))
        self.assertEqual(paths, [], "the packaged program carries a library search path")

    def test_program_is_fortified(self):
        # -D_FORTIFY_SOURCE turns the calls of libc functions whose buffer sizes the compiler knows
        # into calls of their checking __*_chk variants. Of those functions (lintian's list) the
        # program may import only the checking variants.
        with open("/usr/share/lintian/data/binaries/hardened-functions") as f:
            fortifiable = {line.strip() for line in f if line.strip() and not line.startswith("#")}
        imports = imported_functions(self.program)
        self.assertEqual(imports & fortifiable, set(), "the program calls libc functions unchecked")
        # The program happens to call none of them with sizes the compiler could check, so the
        # proof that fortify was on is in how every file of it was compiled.
        with open(os.path.join(self.trees[0], "build-deb/compile_commands.json")) as f:
            commands = json.load(f)
        self.assertTrue(commands, "no compile commands")
        unfortified = [os.path.relpath(entry["file"], self.trees[0]) for entry in commands
                       if not {"-D_FORTIFY_SOURCE=2", "-O2"} <= set(entry["command"].split())]
        self.assertEqual(unfortified, [], "files compiled without -D_FORTIFY_SOURCE=2 -O2 "
                         "(fortify needs the optimiser)")

    def test_changelog_names_this_version(self):
        path = os.path.join(self.root, "usr/share/doc/cardlist/changelog.Debian.gz")
        with open(path, "rb") as f:
            header = f.read(10)
        # gzip's header: flags byte (3) without FNAME, modification time (4..7) zero.
        self.assertEqual((header[3] & 0x08, header[4:8]), (0, bytes(4)),
                         "the changelog is compressed with its name or time: gzip -n gives the same bytes")
        with gzip.open(path, "rt", encoding="utf-8") as f:
            changelog = f.read()
        version, timestamp = (subprocess.run(["dpkg-parsechangelog", "-l-", "-S", field], input=changelog,
                                             check=True, capture_output=True, text=True).stdout.strip()
                              for field in ("Version", "Timestamp"))
        self.assertEqual(version, self.fields.get("Version"), "the newest changelog entry is another version")
        metainfo = ElementTree.parse(os.path.join(self.root, f"usr/share/metainfo/{APP_ID}.metainfo.xml"))
        release = metainfo.getroot().find("releases/release")
        day = datetime.datetime.fromtimestamp(int(timestamp), datetime.timezone.utc).date().isoformat()
        self.assertEqual((release.get("version"), release.get("date")), (VERSION, day),
                         "the AppStream release and the changelog's newest entry disagree")

    def test_unpacked_program_shows_its_window_under_the_entry_class(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop"), encoding="utf-8")
        server = h.XServer()
        self.addCleanup(server.stop)
        server.start()
        app = h.App(server, self.program)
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
