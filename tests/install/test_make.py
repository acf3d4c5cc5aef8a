# SPDX-License-Identifier: MIT
"""`make test` runs every suite, also after one failed, and names at the end each suite that failed
with its failed tests. The Makefile runs from a copy in a scratch folder, with stand-ins for
tools/install-deps.sh, cmake and ctest: cmake configures and builds nothing (a build may be made to
fail), ctest fails in the build folders it is told to, listing failed tests as ctest does.

Usage: test_make.py MAKEFILE
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

MAKEFILE = sys.argv[1]

# Each stand-in appends its command line to $FAKE_LOG.
FAKES = {
    "cmake": r'''echo "cmake $*" >> "$FAKE_LOG"
case "$1" in
    -S) touch "$4/build.ninja" 2>/dev/null || { mkdir -p "$4" && touch "$4/build.ninja"; } ;;
    --build) case " $FAKE_BROKEN_BUILDS " in *" $2 "*) exit 1 ;; esac ;;
esac''',
    "ctest": r'''echo "ctest $*" >> "$FAKE_LOG"
folder=$2
case " $FAKE_FAILING " in
    *" $folder "*)
        mkdir -p "$folder/Testing/Temporary"
        printf '3:%s.first\n9:%s.second\n' "$folder" "$folder" > "$folder/Testing/Temporary/LastTestsFailed.log"
        exit 8 ;;
esac''',
}


class MakeTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="cardlist-make-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        shutil.copy(MAKEFILE, os.path.join(self.scratch, "Makefile"))
        os.mkdir(os.path.join(self.scratch, "tools"))
        bin_folder = os.path.join(self.scratch, "bin")
        os.mkdir(bin_folder)
        for path, body in [(os.path.join(bin_folder, name), body) for name, body in FAKES.items()] + [
                (os.path.join(self.scratch, "tools", "install-deps.sh"), "exit 0")]:
            with open(path, "w") as f:
                f.write("#!/bin/sh\n" + body + "\n")
            os.chmod(path, 0o755)
        self.log = os.path.join(self.scratch, "log")
        self.path = f"{bin_folder}:/usr/bin:/bin"

    def make_test(self, failing=(), broken=()):
        """make test's status and error output, and the suites ctest ran."""
        open(self.log, "w").close()
        # A stale list from an earlier run, which a build that fails must not show.
        stale = os.path.join(self.scratch, "build-asan/Testing/Temporary")
        os.makedirs(stale, exist_ok=True)
        with open(os.path.join(stale, "LastTestsFailed.log"), "w") as f:
            f.write("1:unit.from_an_earlier_run\n")
        env = {"PATH": self.path, "FAKE_LOG": self.log, "FAKE_FAILING": " ".join(failing),
               "FAKE_BROKEN_BUILDS": " ".join(broken)}
        result = subprocess.run(["make", "--no-print-directory", "test", "JOBS=2"], cwd=self.scratch, env=env,
                                capture_output=True, text=True, timeout=60)
        with open(self.log) as f:
            ran = [line.split()[2] for line in f if line.startswith("ctest")]
        return result.returncode, result.stderr, ran

    def test_every_suite_runs_and_each_failed_one_is_named(self):
        build = "ctest in build: build.first build.second"
        asan = "sanitizer build's unit suite in build-asan: build-asan.first build-asan.second"
        broken_asan = "sanitizer build's unit suite in build-asan: no test ran"
        for failing, broken, ran, named in (
                ((), (), ["build", "build-asan"], []),
                (["build"], (), ["build", "build-asan"], [build]),
                (["build-asan"], (), ["build", "build-asan"], [asan]),
                (["build", "build-asan"], (), ["build", "build-asan"], [build, asan]),
                (["build"], ["build-asan"], ["build"], [build, broken_asan])):
            with self.subTest(failing=failing, broken=broken):
                status, errors, suites = self.make_test(failing, broken)
                self.assertEqual(suites, ran, "the suites ctest ran")
                if not named:
                    self.assertEqual(status, 0, errors)
                    self.assertNotIn("failed", errors)
                    continue
                self.assertNotEqual(status, 0, "make test should fail")
                summary = errors[errors.index("make test: suites that failed:"):].splitlines()
                self.assertEqual([line.strip() for line in summary[1:] if line.startswith("    ")], named, errors)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
