# SPDX-License-Identifier: MIT
"""The screen reader Orca on a private X server, and what it says.

ScreenReader starts, for one XServer: the accessibility bus on the server's session bus, a speech
server whose only voice writes each utterance into a file, and Orca with preferences of its own, on
a pseudo-terminal so that its debug log, whose "SPEECH OUTPUT" lines are what it says, reaches the
log file line by line. said() reads those lines; wait_said() polls them, as the screen reader
answers in its own time. A monitor of the accessibility bus records the events that the program
sends, so that wait_handled() can wait until Orca has taken in the last of them and presented all
it has taken in: Orca runs its events by priority, not in their order, and answers its own
commands at once.

Orca looks for other processes named orca of the same user: with --replace it kills them, without
it it refuses to start while one runs. So that neither a person's own screen reader nor a test's
disturbs the other, Orca runs in a process namespace of its own, which also ends with the test.
Where no namespace can be made, it runs beside the others only when there are none (other_orcas()
tells), and the test is skipped otherwise.
"""

import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

from Xlib import XK, X
from Xlib.ext import xtest

import xharness as h

ORCA_TIMEOUT = 60.0  # seconds for Orca to start, on a busy machine
SPEECH_TIMEOUT = 20.0  # seconds for an utterance to come
# How long the program sends no event once it has sent all those of one step: it sends them from
# the event loop right after the handler.
QUIET = 0.3  # seconds

# The events of the program that wait_handled() follows: those that Orca 43 and 48 both listen to
# and log as they come in ("EVENT MANAGER: TYPE for SOURCE ..."), whatever they do with them then.
FOLLOWED = ("object:state-changed:focused", "object:state-changed:selected", "object:state-changed:expanded",
            "object:property-change:accessible-name")

# What Orca says for its "present the time" command (Orca+T; pressed twice, the date), in place of
# the time: checkpoint() has it said to know that Orca has said all it had to say before.
CHECKPOINT = "checkpoint"

# Orca's preferences that every test wants: speech only, no key echo (a key says nothing by
# itself), no sounds or braille, which have no device here. A test adds its own on top.
BASE_SETTINGS = {
    "enableSpeech": True,
    "enableBraille": False,
    "enableBrailleMonitor": False,
    "enableSound": False,
    "enableKeyEcho": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
    "enableTutorialMessages": False,
    "enableMouseReview": False,
    "enablePositionSpeaking": False,
    "speakDescription": True,
    "onlySpeakDisplayedText": False,
    "speechVerbosityLevel": 1,  # verbose
    "keyboardLayout": 1,  # desktop: the keypad reviews the screen
    "orcaModifierKeys": ["Insert", "KP_Insert"],
    "presentTimeFormat": CHECKPOINT,
    "presentDateFormat": CHECKPOINT,
}

# A line of the log: SPEECH OUTPUT: 'TEXT', the voice's name where it is not the default one, and
# the voice's settings.
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:[\[{].*)?$")
_NAMESPACE = None  # the unshare command line that gives Orca a process namespace, [] where none


def _namespace_command():
    """unshare's options for a process namespace of Orca's own (with its own /proc, in which Orca
    looks for others), killed with everything in it when the test ends; [] when this machine
    lets the test make none."""
    global _NAMESPACE
    if _NAMESPACE is None:
        command = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
        if os.geteuid() != 0:
            command[1:1] = ["--user", "--map-current-user"]
        try:
            ok = subprocess.run(command + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=30).returncode == 0
        except (OSError, subprocess.TimeoutExpired):
            ok = False
        _NAMESPACE = command if ok else []
    return _NAMESPACE


def other_orcas():
    """The ids of the processes named orca that this user runs, as Orca itself looks for them
    (pgrep -u UID -x orca), read from /proc."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
            if name == "orca" and os.stat(f"/proc/{pid}").st_uid == os.getuid():
                found.append(int(pid))
        except OSError:
            continue  # ended meanwhile
    return found


def holds(speech, words):
    """Whether words, a whole word or phrase, occur in the speech, in any case."""
    return re.search(r"(?<!\w)" + re.escape(words) + r"(?!\w)", speech, re.IGNORECASE) is not None


def cannot_run():
    """Why Orca cannot run for this test, None when it can."""
    if shutil.which("orca") is None or shutil.which("speech-dispatcher") is None:
        return "Orca or speech-dispatcher is not installed (tools/packages-test.txt)"
    if not _namespace_command() and other_orcas():
        return (f"another Orca of this user runs (pids {other_orcas()}) and no process namespace can "
                "be made to keep this test's Orca apart; Orca would refuse to start beside it")
    return None


def settings_file(settings):
    """The content of Orca's user-settings.conf for these general settings."""
    return json.dumps({"general": settings,
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, indent=4)


class ScreenReader:
    """Orca and its buses and speech server for the clients of one XServer. settings are Orca's
    preferences over BASE_SETTINGS; extra_env, variables over the server's environment for Orca
    (its language: the speech server stays in C.UTF-8, as it ends where the locale named is not
    generated), and greeting, what Orca says first in that language."""

    def __init__(self, server, settings=None, extra_env=None, greeting="Screen reader on."):
        self.server = server
        self.settings = dict(BASE_SETTINGS, **(settings or {}))
        self.extra_env = dict(extra_env or {})
        self.greeting = greeting
        self.dir = None
        self.processes = []
        self.orca = None
        self.log_path = None
        self.spoken_path = None
        self.monitor_path = None
        self.mark_at = 0

    def start(self):
        self.dir = tempfile.mkdtemp(prefix="cardlist-orca-")  # created 0700
        for sub in ("home", "runtime", "prefs", "speech/modules", "bus"):
            os.makedirs(os.path.join(self.dir, sub), mode=0o700)
        self.log_path = os.path.join(self.dir, "orca.log")
        self.spoken_path = os.path.join(self.dir, "spoken.txt")
        self.monitor_path = os.path.join(self.dir, "monitor.txt")
        self._start_accessibility_bus()
        self._start_monitor()
        self._start_speech()
        self._start_orca()
        return self

    def env(self):
        """The environment of Orca and its services: the server's, with a home and runtime folder of
        their own."""
        env = self.server.env()
        env.update({"HOME": os.path.join(self.dir, "home"), "XDG_RUNTIME_DIR": os.path.join(self.dir, "runtime"),
                    "GSETTINGS_BACKEND": "memory"})
        return env

    def _spawn(self, command, env, **options):
        process = subprocess.Popen(_namespace_command() + command, env=env, start_new_session=True,
                                   preexec_fn=h.die_with_parent, **options)
        self.processes.append(process)
        return process

    def _start_accessibility_bus(self):
        # Without a display the launcher announces the accessibility bus on the session bus only,
        # where the program and Orca look for it. It puts its socket into its runtime folder.
        env = self.env()
        del env["DISPLAY"]
        env["XDG_RUNTIME_DIR"] = os.path.join(self.dir, "bus")
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # What a desktop does when its screen reader is turned on: Qt programs read it and turn on
        # their accessibility. Tried until the launcher answers.
        command = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                   "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                   "string:ScreenReaderEnabled", "variant:boolean:true"]
        h.wait_for(lambda: subprocess.run(command, env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL).returncode == 0,
                   "the accessibility bus launcher", timeout=ORCA_TIMEOUT)

    def _start_monitor(self):
        # dbus-monitor on the accessibility bus, whose address its launcher tells on the session
        # bus, writing the events sent there into a file.
        env = self.env()
        reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env, check=True,
                               capture_output=True, text=True).stdout.strip()
        with open(self.monitor_path, "w") as out:
            self._spawn(["stdbuf", "-oL", "dbus-monitor", "--address", reply,
                         "type='signal',path_namespace='/org/a11y/atspi/accessible'"], env,
                        stdout=out, stderr=subprocess.DEVNULL)
        h.wait_for(lambda: os.path.getsize(self.monitor_path) > 0, "the monitor of the accessibility bus",
                   timeout=ORCA_TIMEOUT)

    def sent(self):
        """The events sent on the accessibility bus so far, as AT-SPI names them
        (object:state-changed:selected, focus:, ...), in order."""
        try:
            with open(self.monitor_path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        events = []
        for match in re.finditer(r"^signal .*interface=org\.a11y\.atspi\.Event\.(\w+); member=(\w+)\n"
                                 r"(?:\s+string \"([^\"]*)\")?", text, re.MULTILINE):
            kind, member, detail = match.groups()
            name = re.sub(r"(?<!^)([A-Z])", r"-\1", member).lower()
            events.append(f"{kind.lower()}:{name}" + (f":{detail}" if detail else "")
                          if kind != "Focus" else "focus:")
        return events

    def wait_handled(self, timeout=SPEECH_TIMEOUT):
        """Waits until the program has sent all the events of what it was last given to do (none
        for QUIET seconds), until Orca has taken in the last of those it listens to, and until it
        has presented everything it has taken in."""
        h.wait_for(lambda: time.time() - os.path.getmtime(self.monitor_path) > QUIET,
                   "the program to send its events", timeout=timeout)
        followed = [e for e in self.sent() if e in FOLLOWED]
        if followed:
            last, count = followed[-1], followed.count(followed[-1])
            h.wait_for(lambda: self.log().count(f"EVENT MANAGER: {last} for ") >= count,
                       f"Orca to take in the program's {last} event number {count}", timeout=timeout)
        h.wait_for(self.idle, "Orca to present the events it has taken in", timeout=timeout)

    def _start_speech(self):
        # speech-dispatcher with one output module, the generic one, whose synthesizer appends the
        # text to a file; there is no sound device, so the server's own audio goes to ALSA's null
        # device.
        conf = os.path.join(self.dir, "speech")
        socket = os.path.join(self.dir, "runtime", "speechd.sock")
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(f'CommunicationMethod "unix_socket"\nSocketPath "{socket}"\nTimeout 0\nLogLevel 3\n'
                    f'LogDir "{conf}"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                    f'DefaultLanguage "en"\nDefaultVoiceType "MALE1"\n'
                    f'AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\n')
        with open(os.path.join(conf, "modules", "file.conf"), "w") as f:
            f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.spoken_path}"\n'
                    'AddVoice "en" "MALE1" "file"\nGenericLanguage "en" "en" "utf-8"\n')
        self.speech_address = f"unix_socket:{socket}"
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                     "--communication-method", "unix_socket", "--socket-path", socket], self.env(),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        h.wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket", timeout=ORCA_TIMEOUT)

    def _start_orca(self):
        prefs = os.path.join(self.dir, "prefs")
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            f.write(settings_file(self.settings))
        env = self.env()
        env["SPEECHD_ADDRESS"] = self.speech_address
        env.update(self.extra_env)
        # On a terminal, Python writes the debug log line by line; script copies what the terminal
        # shows into the log file as it comes. Its input is a pipe held open until the end.
        orca = shlex.join(["orca", "--user-prefs", prefs, "--debug-file", "/dev/tty"])
        self.orca = self._spawn(["script", "--quiet", "--flush", "--command", orca, self.log_path], env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_said(self.greeting, timeout=ORCA_TIMEOUT, what="Orca to start")
        # What it says reaches the speech server's voice.
        h.wait_for(lambda: self.greeting in self.spoken(), "Orca's first words to reach the speech "
                   "server", timeout=ORCA_TIMEOUT)
        # It listens to the accessibility bus from here on ("Starting ATSPI registry" in Orca 43,
        # "Starting Atspi main event loop" in Orca 47).
        h.wait_for(lambda: "ORCA: Starting ATSPI".lower() in self.log().lower(), "Orca to listen to the bus",
                   timeout=ORCA_TIMEOUT)

    def stop(self, keep_log=None):
        """Ends everything; keep_log, when given, is a file name to copy Orca's log to."""
        if keep_log and self.log_path and os.path.exists(self.log_path):
            shutil.copyfile(self.log_path, keep_log)
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            if process.stdin:
                process.stdin.close()
        self.processes = []
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None

    # What Orca says

    def log(self):
        """Orca's debug log so far."""
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace").replace("\r\n", "\n")
        except FileNotFoundError:
            return ""

    def said_all(self):
        """Every utterance so far, in order."""
        said = []
        for line in self.log().split("\n"):
            match = _SPEECH.search(line)
            if match:
                said.append(match.group(1))
        return said

    def mark(self):
        """Forgets what was said up to now for said()."""
        self.mark_at = len(self.said_all())

    def said(self):
        """The utterances since the last mark()."""
        return self.said_all()[self.mark_at:]

    def spoken(self):
        """What reached the speech server's voice, line by line."""
        try:
            with open(self.spoken_path, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def checkpoint(self, timeout=SPEECH_TIMEOUT):
        """The utterances since the last mark(), once Orca has said them all. Orca answers a command
        key at once, while it presents the events that came before it from its queue, in turn: so
        after its answer to Orca+T comes, the queue is awaited to run empty."""
        before = self.said().count(CHECKPOINT)
        d = self.server.display
        insert, t = (d.keysym_to_keycode(XK.string_to_keysym(name)) for name in ("Insert", "t"))
        for kind, code in ((X.KeyPress, insert), (X.KeyPress, t), (X.KeyRelease, t), (X.KeyRelease, insert)):
            xtest.fake_input(d, kind, code)
        d.sync()
        h.wait_for(lambda: self.said().count(CHECKPOINT) > before, "Orca to answer Orca+T", timeout=timeout)
        h.wait_for(self.idle, "Orca to present the events it has taken in", timeout=timeout)
        return [u for u in self.said() if u != CHECKPOINT]

    def idle(self):
        """Whether Orca has presented every event that it has queued: its log tells of each event
        queued, taken out of the queue (or pruned, in a flood) and presented."""
        log = self.log()
        return (log.count("EVENT MANAGER: Queueing ") == log.count("EVENT MANAGER: Dequeued ")
                + log.count("EVENT MANAGER: Pruning ")
                # Orca 43's words, and Orca 48's
                and log.count("vvvvv PROCESS OBJECT EVENT") == log.count("^^^^^ PROCESS OBJECT EVENT")
                and log.count("vvvvv START PRIORITY-") == log.count("^^^^^ FINISHED PRIORITY-"))

    def wait_said(self, words, timeout=SPEECH_TIMEOUT, what=None):
        """Waits until an utterance since the last mark() holds words (case-insensitive); returns the
        utterances up to then."""
        def heard():
            said = self.said() if what is None else self.said_all()
            return said if any(words.lower() in u.lower() for u in said) else None
        if self.orca is not None and self.orca.poll() is not None:
            raise AssertionError(f"Orca has ended; its log ends: {self.log()[-3000:]}")
        found = h.wait_until(heard, timeout, interval=0.05)
        if found is None:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what or repr(words)} to be "
                                 f"said; it said {self.said()}")
        return found
