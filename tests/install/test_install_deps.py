# SPDX-License-Identifier: MIT
"""tools/install-deps.sh with stand-ins on PATH: id (the user), sudo (what it allows), dpkg-query
(what is installed) and apt-get (records its arguments and installs nothing). The installer runs
from a copy next to small package lists of its own, once without a terminal and, where sudo would
ask for a password, once with one.

Usage: test_install_deps.py INSTALL_DEPS_SH
"""

import fcntl
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import termios
import unittest

INSTALLER = sys.argv[1]
LISTS = {"run": "# building and running\nalpha\nbeta\n\n", "test": "gamma\n# comment\nalpha\n"}

# Each stand-in appends its command line to $FAKE_LOG.
FAKES = {
    "id": r'''[ "$1" = -u ] && echo "$FAKE_UID"''',
    "dpkg-query": r'''for pkg; do :; done
case " $FAKE_INSTALLED " in
    *" $pkg "*) printf 'install ok installed' ;;
    *) echo "dpkg-query: no packages found matching $pkg" >&2; exit 1 ;;
esac''',
    "apt-get": r'''echo "apt-get $*" >> "$FAKE_LOG"''',
    # FAKE_SUDO: "yes" runs anything, "password" wants a password (which -v reads from the
    # terminal and accepts), "refused" wants a password and then refuses this user.
    "sudo": r'''echo "sudo $*" >> "$FAKE_LOG"
case "$FAKE_SUDO:$1" in
    yes:-n|yes:-v) exit 0 ;;
    password:-n|refused:-n) echo "sudo: a password is required" >&2; exit 1 ;;
    password:-v) exit 0 ;;
    refused:-v) echo "Sorry, user tester may not run sudo on host." >&2; exit 1 ;;
    yes:*|password:*) exec "$@" ;;
    *) exit 1 ;;
esac''',
}


class InstallDeps(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="cardlist-install-deps-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        tools = os.path.join(self.scratch, "tools")
        os.mkdir(tools)
        self.installer = shutil.copy(INSTALLER, tools)
        for name, text in LISTS.items():
            with open(os.path.join(tools, f"packages-{name}.txt"), "w") as f:
                f.write(text)
        self.bin = os.path.join(self.scratch, "bin")
        os.mkdir(self.bin)
        # The few real programs the installer needs besides the stand-ins.
        for program in ("dirname", "grep"):
            os.symlink(shutil.which(program), os.path.join(self.bin, program))
        self.log = os.path.join(self.scratch, "log")

    def run_installer(self, *lists, uid=1000, sudo="yes", installed="", terminal=False):
        """The installer's exit status and output, and the commands it ran through the stand-ins."""
        for name, body in FAKES.items():
            path = os.path.join(self.bin, name)
            if name == "sudo" and sudo is None:  # not installed
                if os.path.exists(path):
                    os.remove(path)
                continue
            with open(path, "w") as f:
                f.write("#!/bin/sh\n" + body + "\n")
            os.chmod(path, 0o755)
        open(self.log, "w").close()
        env = {"PATH": self.bin, "FAKE_UID": str(uid), "FAKE_SUDO": sudo or "", "FAKE_INSTALLED": installed,
               "FAKE_LOG": self.log}
        command = ["/bin/bash", self.installer, *lists]
        if terminal:
            # A terminal of its own, as sudo would find it for the password prompt.
            controller, tty = pty.openpty()
            self.addCleanup(os.close, controller)

            def take_terminal():
                os.setsid()
                fcntl.ioctl(tty, termios.TIOCSCTTY, 0)

            result = subprocess.run(command, env=env, stdin=tty, capture_output=True, text=True,
                                    preexec_fn=take_terminal, timeout=30)
            os.close(tty)
        else:
            # A session of its own has no controlling terminal: /dev/tty cannot be opened.
            result = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                    text=True, start_new_session=True, timeout=30)
        with open(self.log) as f:
            ran = f.read().splitlines()
        return result.returncode, result.stdout + result.stderr, ran

    def assert_installed(self, ran, packages, through_sudo):
        prefix = "sudo apt-get" if through_sudo else "apt-get"
        installs = [line for line in ran if line.startswith(prefix)]
        self.assertEqual(installs, [f"{prefix} update -q",
                                    f"{prefix} install --no-install-recommends {packages} -y -q"])

    def assert_told_to_run_as_root(self, status, output, ran, packages):
        self.assertEqual(status, 1, output)
        self.assertIn(f"missing: {packages}", output, "the message does not name the missing packages")
        self.assertIn(f"\n    apt-get update && apt-get install --no-install-recommends {packages}\n", output,
                      "the message does not give the command to run as root, package lists updated first")
        self.assertNotIn("command not found", output)
        self.assertFalse([line for line in ran if "apt-get" in line], "apt-get ran")

    def test_does_nothing_when_everything_is_installed(self):
        status, output, ran = self.run_installer("run", "test", uid=1000, installed="alpha beta gamma")
        self.assertEqual((status, output, ran), (0, "", []))

    def test_root_installs_the_missing_packages_of_the_named_lists_itself(self):
        for lists, installed, missing in ((["run"], "alpha", "beta"),
                                          (["run", "test"], "beta", "alpha gamma"),
                                          (["test"], "", "gamma alpha")):
            with self.subTest(lists=lists, installed=installed):
                status, output, ran = self.run_installer(*lists, uid=0, installed=installed)
                self.assertEqual(status, 0, output)
                self.assertIn(f"Installing: {missing}", output)
                self.assertFalse([line for line in ran if line.startswith("sudo")], "root used sudo")
                self.assert_installed(ran, missing, through_sudo=False)

    def test_user_installs_through_sudo_when_it_allows(self):
        for sudo, terminal in (("yes", False), ("password", True)):
            with self.subTest(sudo=sudo, terminal=terminal):
                status, output, ran = self.run_installer("run", sudo=sudo, installed="alpha",
                                                         terminal=terminal)
                self.assertEqual(status, 0, output)
                self.assert_installed(ran, "beta", through_sudo=True)

    def test_user_without_working_sudo_is_told_the_command_to_run_as_root(self):
        for sudo, terminal, reason in ((None, False, "sudo is not installed"),
                                       ("refused", False, "no terminal"),
                                       ("password", False, "no terminal"),
                                       ("refused", True, "did not allow")):
            with self.subTest(sudo=sudo, terminal=terminal):
                status, output, ran = self.run_installer("run", "test", sudo=sudo, installed="alpha",
                                                         terminal=terminal)
                self.assert_told_to_run_as_root(status, output, ran, "beta gamma")
                self.assertIn(reason, output)

    def test_unknown_list_is_an_error(self):
        status, output, ran = self.run_installer("run", "docs", uid=0)
        self.assertEqual(status, 2, output)
        self.assertIn("no package list 'docs'", output)
        self.assertEqual(ran, [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
